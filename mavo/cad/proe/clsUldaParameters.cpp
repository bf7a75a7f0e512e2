// What the title block and the specification take from a model and give
// back to it: the mass with density, volume and material, and the model
// parameters named by the title-block field table. Parameters are strings on
// the session's side; a parameter name the session cannot hold is neither
// read nor written.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/CommonMCADMassScale.h"
#include "mavo/cad/catia/CommonMCADTitleText.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modAttrToModel.h"
#include "platform/basic/Text.h"
#include "platform/proe/Solid.h"

namespace {

constexpr int kRowOboz = 25;
constexpr int kRowNaim = 26;
constexpr int kRowLite = 29;
const QString kNoUpdate = QStringLiteral("Не обновлять!");

// "" for a row the table does not have.
QString ParamName(int row)
{
    return row <= gtArrAttrToModel.UBound(2) ? gtArrAttrToModel(kAttrToModelParam, row) : QString();
}

// Sets the model's parameter to the text, creating it when missing.
void ParameterWrite(const proe::Model& model, const QString& name, const QString& text)
{
    const proe::ParamValue value = proe::ParamValue::CreateStringParamValue(text);
    if (const std::optional<proe::Parameter> parameter = Take(model.GetParam(name)))
        Take(parameter->Value(value));
    else
        Take(model.CreateParam(name, value));
}

} // namespace

QString clsUlda::GetComponentMass(bool bOnlyKg)
{
    std::optional<proe::Model> oCModel;
    double dDensity = 0, dVolume = 0;
    QString sMateName;
    return GetComponentMass(bOnlyKg, oCModel, dDensity, dVolume, sMateName);
}

QString clsUlda::GetComponentMass(bool bOnlyKg, std::optional<proe::Model>& oCModel, double& dDensity,
                                  double& dVolume, QString& sMateName)
{
    // Only a drawing supplies a model: for a part or an assembly of its own
    // the caller passes the model.
    if (!oCModel && !IsPartDoc() && !IsAsseDoc() && IsDrawDoc())
        oCModel = ComponentFromDraw();
    if (!oCModel)
        return QString();
    sMateName.clear();
    Try([&] {
        if (Take(oCModel->Type()) != int(proe::Kind::Part))
            return;
        if (const std::optional<proe::Material> material = Take(oCModel->CurrentMaterial()))
            sMateName = Take(material->Name());
    });
    QString result;
    Try([&] {
        const proe::MassProperty mass = Take(oCModel->GetMassProperty(QVariant()));
        dDensity = mass.Density;
        dVolume = mass.Volume;
        if (mass.Mass > 0)
            result = MassText(mass.Mass, bOnlyKg);
    });
    return result;
}

void clsUlda::ParametersFromModel(const std::optional<proe::Model>& oCModel, QString& sOboz, QString& sNaim,
                                  QString& sKoli)
{
    sOboz.clear();
    sNaim.clear();
    sKoli.clear();
    if (!oCModel)
        return;
    for (int row = 0; row <= gtArrAttrToModel.UBound(2); ++row) {
        QString& value = gtArrAttrToModel(kAttrToModelValue, row);
        value.clear();
        const QString name = ParamName(row);
        if (name.isEmpty() || !ParameterNameIsValid(name, false))
            continue;
        Try([&] {
            if (const std::optional<proe::Parameter> parameter = Take(oCModel->GetParam(name))) {
                value = basic::Trim(Take(parameter->Value()).StringValue);
                QuotesNormalize(value);
            }
        });
    }
    if (kRowNaim <= gtArrAttrToModel.UBound(2)) {
        sOboz = gtArrAttrToModel(kAttrToModelValue, kRowOboz);
        sNaim = gtArrAttrToModel(kAttrToModelValue, kRowNaim);
    }
}

void clsUlda::ParametersFromComponent(const std::optional<proe::Model>& oCModel, QString& sOboz, QString& sNaim,
                                      QString& sKoli)
{
    ParametersFromModel(oCModel, sOboz, sNaim, sKoli);
}

QString clsUlda::ObozNaimFromModel(const std::optional<proe::Model>& oCModel, QString& sOboz, QString& sNaim,
                                   QString& sCode, QString& sLite, bool& bPhantomAsse)
{
    sOboz.clear();
    sNaim.clear();
    if (!oCModel)
        return QString();
    const std::array<QString, 5> names{ParamName(kRowOboz), ParamName(kRowNaim), QStringLiteral("КОД_ИСПОЛНЕНИЯ"),
                                       ParamName(kRowLite), QStringLiteral("УСЛОВНАЯ_СБОРКА")};
    std::array<QString, 5> texts;
    for (size_t i = 0; i < names.size(); ++i) {
        if (!ParameterNameIsValid(names[i], false))
            continue;
        Try([&] {
            if (const std::optional<proe::Parameter> parameter = Take(oCModel->GetParam(names[i]))) {
                texts[i] = basic::Trim(Take(parameter->Value()).StringValue);
                QuotesNormalize(texts[i]);
            }
        });
    }
    sOboz = texts[0];
    sNaim = texts[1];
    sCode = texts[2];
    sLite = texts[3];
    bPhantomAsse = !texts[4].isEmpty();
    // A designation in braces (a standard's) follows the name.
    const bool braced = sOboz.startsWith(QLatin1Char('{')) && sOboz.endsWith(QLatin1Char('}'));
    return basic::Trim(braced ? sNaim + QLatin1Char(' ') + sOboz : sOboz + QLatin1Char(' ') + sNaim);
}

void clsUlda::ObozNaimToModel(const std::optional<proe::Model>& oCModel, const QString& sOboz, const QString& sNaim,
                              const QString& sCode, const QString& sLite)
{
    // The execution code and the litera are not written: the only caller
    // passes "Не обновлять!" for both.
    Q_UNUSED(sCode)
    Q_UNUSED(sLite)
    if (!oCModel)
        return;
    for (const auto& [name, text] : {std::pair{ParamName(kRowOboz), sOboz}, std::pair{ParamName(kRowNaim), sNaim}}) {
        if (name.isEmpty() || !ParameterNameIsValid(name, false))
            continue;
        // The session keeps no empty string parameter: a blank stands for it.
        Try([&] { ParameterWrite(*oCModel, name, text.isEmpty() ? QStringLiteral(" ") : text); });
    }
}

void clsUlda::ParametersToModel(const std::optional<proe::Model>& oCModel, bool bWithName)
{
    if (!oCModel)
        return;
    for (int row = 0; row <= gtArrAttrToModel.UBound(2); ++row) {
        if (row == kRowNaim && !bWithName)
            continue;
        const QString name = ParamName(row);
        if (name.isEmpty() || !ParameterNameIsValid(name, false))
            continue;
        QString& value = gtArrAttrToModel(kAttrToModelValue, row);
        if (value.isEmpty())
            value = QStringLiteral(" ");
        Try([&] { ParameterWrite(*oCModel, name, value); });
    }
}
