// What the specification reads of a model and writes back into it: its
// designation, name, execution code and litera parameters (named by the
// title-block field table), the phantom-assembly mark and its mass.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/CommonMCADMassScale.h"
#include "mavo/cad/catia/CommonMCADTitleText.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/startup/modAttrToModel.h"
#include "platform/basic/Text.h"

namespace {

constexpr int kRowOboz = 25;
constexpr int kRowNaim = 26;
constexpr int kRowLite = 29;

QString AttrParamName(int row) { return gtArrAttrToModel(kAttrToModelParam, row); }

} // namespace

QString clsUlda::ObozNaimFromModel(const std::optional<proe::Model>& oCModel, QString& sOboz, QString& sNaim,
                                   QString& sCode, QString& sLite, bool& bPhantomAsse)
{
    sOboz.clear();
    sNaim.clear();
    if (!oCModel)
        return QString();
    const auto read = [&](const QString& name) {
        QString value;
        if (!ParameterNameIsValid(name, false))
            return value;
        Try([&] {
            if (const std::optional<proe::Parameter> parameter = Take(oCModel->GetParam(name))) {
                value = basic::Trim(Take(parameter->Value()).StringValue);
                QuotesNormalize(value);
            }
        });
        return value;
    };
    sOboz = read(AttrParamName(kRowOboz));
    sNaim = read(AttrParamName(kRowNaim));
    sCode = read(QStringLiteral("КОД_ИСПОЛНЕНИЯ"));
    sLite = read(AttrParamName(kRowLite));
    bPhantomAsse = !read(QStringLiteral("УСЛОВНАЯ_СБОРКА")).isEmpty();
    const bool braced = sOboz.startsWith(u'{') && sOboz.endsWith(u'}');
    return basic::Trim(braced ? sNaim + u' ' + sOboz : sOboz + u' ' + sNaim);
}

void clsUlda::ObozNaimToModel(const std::optional<proe::Model>& model, const QString& sOboz, const QString& sNaim,
                              const QString& sCode, const QString& sLite)
{
    // Only designation and name are written; the execution code and the
    // litera stay as the model has them.
    Q_UNUSED(sCode);
    Q_UNUSED(sLite);
    if (!model)
        return;
    for (const auto& [row, value] : {std::pair{kRowOboz, sOboz}, std::pair{kRowNaim, sNaim}}) {
        const QString name = AttrParamName(row);
        if (name.isEmpty() || !ParameterNameIsValid(name, false))
            continue;
        const proe::ParamValue text = proe::ParamValue::CreateStringParamValue(value.isEmpty() ? QStringLiteral(" ") : value);
        Try([&] {
            if (const std::optional<proe::Parameter> parameter = Take(model->GetParam(name)))
                Take(parameter->Value(text));
            else
                Take(model->CreateParam(name, text));
        });
    }
}

QString clsUlda::GetComponentMass(bool bOnlyKg, std::optional<proe::Model>& oCModel, double& dDensity,
                                  double& dVolume, QString& sMateName)
{
    QString result;
    if (!oCModel)
        return result;
    sMateName.clear();
    Try([&] {
        if (Take(oCModel->Type()) == int(proe::Kind::Part)) {
            if (const std::optional<proe::Material> material = Take(oCModel->CurrentMaterial()))
                sMateName = Take(material->Name());
        }
    });
    Try([&] {
        const proe::MassProperty mass = Take(oCModel->GetMassProperty(QVariant()));
        dDensity = mass.Density;
        dVolume = mass.Volume;
        if (mass.Mass > 0)
            result = MassText(mass.Mass, bOnlyKg);
    });
    return result;
}
