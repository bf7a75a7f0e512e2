// What the specification adds to a component beyond its model's own
// designation and name is kept on the component in its assembly: six
// parameters of the component feature, so that one part can be listed
// differently in different assemblies. Read, written and deleted here; an
// older store of the same data, one model note per component, is read and
// deleted too.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/CommonMCADTitleText.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/specification/engine/SpecNaimLine.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/Text.h"

namespace {

// The parameters in their fixed order; the names are as the stored
// assemblies have them, the third one's spelling included.
const QString kSect = QStringLiteral("РАЗДЕЛ_СПЕЦИФ");
const QString kPrim = QStringLiteral("ПРИМЕЧАНИЕ_СПЕЦИФ");
const QString kWiring = QStringLiteral("ОБОЗ_ДОК_ДЛЯ_ЭЛЕКТРОМОТАЖА");
const QString kSubstitute = QStringLiteral("ПУТЬ_К_ПТ_ВАРИАНТУ");
const QString kPoziAsPrev = QStringLiteral("НОМЕР_ПОЗ_КАК_ПРЕДЫДУЩИЙ");
const QString kAdapted = QStringLiteral("ЭТО_ДОРАБАТЫВАЕМАЯ_СБОРКА");

const QStringList& ParamNames()
{
    static const QStringList kNames{kSect, kPrim, kWiring, kSubstitute, kPoziAsPrev, kAdapted};
    return kNames;
}

bool IsTextParam(const QString& name) { return name == kSect || name == kPrim || name == kWiring || name == kSubstitute; }

// A number taken as a truth value (0 False, any other True); none for a
// text that is no number.
std::optional<bool> NumberAsBoolean(const QString& text)
{
    bool ok = false;
    const double value = basic::Trim(text).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value != 0;
}

std::optional<proe::Parameter> ComponentParam(const proe::Feature& component, const QString& name)
{
    return Take(component.GetParam(name));
}

QString SpecItemName(const proe::Feature& component)
{
    return QStringLiteral("HOLMAR_SP_") + QString::number(Take(component.ID()));
}

} // namespace

bool clsUlda::SP_ComponentParamRead(const proe::Feature& oCComp, const QString& sParamName, QString& sParamValue)
{
    sParamValue.clear();
    bool found = false;
    Try([&] {
        const std::optional<proe::Parameter> parameter = ComponentParam(oCComp, sParamName);
        if (!parameter)
            return;
        found = true;
        const proe::ParamValue value = Take(parameter->Value());
        if (IsTextParam(sParamName)) {
            sParamValue = basic::Trim(value.StringValue);
            QuotesNormalize(sParamValue);
        } else if (sParamName == kPoziAsPrev) {
            if (value.BoolValue)
                sParamValue = QStringLiteral("1");
        } else if (sParamName == kAdapted) {
            sParamValue = value.BoolValue ? QStringLiteral("1") : QStringLiteral("0");
        }
    });
    return found;
}

bool clsUlda::SP_ComponentParamsRead(const proe::Feature& oCComp, QString& sSymNoSp, QString& sSect, QString& sPrim,
                                     QString& sObozForWiring, QString& sPoziAsPrev, QString& sSubstitutePath,
                                     QString& sAdaptedAsse)
{
    QString* const outputs[] = {&sSect, &sPrim, &sObozForWiring, &sSubstitutePath, &sPoziAsPrev, &sAdaptedAsse};
    for (int p = 0; p < ParamNames().size(); ++p) {
        if (!SP_ComponentParamRead(oCComp, ParamNames()[p], *outputs[p])) {
            sSymNoSp = QStringLiteral("—");
            break;
        }
    }
    return false;
}

bool clsUlda::ComponentParamSet(const proe::Feature& component, const QString& name, const QString& value)
{
    bool set = false;
    Try([&] {
        proe::ParamValue parameterValue;
        if (IsTextParam(name)) {
            parameterValue = proe::ParamValue::CreateStringParamValue(value);
        } else if (name == kPoziAsPrev) {
            parameterValue = proe::ParamValue::CreateBoolParamValue(!value.isEmpty());
        } else {
            const std::optional<bool> truth = NumberAsBoolean(value);
            if (!truth)
                return;
            parameterValue = proe::ParamValue::CreateBoolParamValue(*truth);
        }
        if (const std::optional<proe::Parameter> parameter = ComponentParam(component, name))
            Take(parameter->Value(parameterValue));
        else
            Take(component.CreateParam(name, parameterValue));
        set = true;
    });
    return set;
}

bool clsUlda::ComponentParamsWrite(const proe::Feature& component, const clsOccu& record)
{
    QString sect;
    if (record.LineNew.startsWith(QStringLiteral("СБ ")))
        sect = QStringLiteral("СБ");
    else if (record.LineNew.startsWith(QStringLiteral("ДЕ ")))
        sect = QStringLiteral("ДЕ");
    QString sBrace, sBracket, sZagot, sTail;
    NaimFromNaimLine(record.LineNew, sBrace, sBracket, sZagot, sTail);
    // The substitute is kept relative to the projects folder, so that the
    // projects can move as a whole.
    QString substitute = record.SubstitutePath;
    if (!basic::Trim(substitute).isEmpty() && !record.DirProjects.isEmpty()
        && substitute.startsWith(record.DirProjects, Qt::CaseInsensitive))
        substitute.remove(record.DirProjects, Qt::CaseInsensitive);

    const QString values[] = {sect, sBracket, record.ObozForWiring, substitute, record.PoziAsPrev,
                              QString::number(record.ThisAdaptedAsse)};
    bool all = true;
    for (int p = 0; p < ParamNames().size(); ++p)
        all = ComponentParamSet(component, ParamNames()[p], values[p]) && all;
    return all;
}

bool clsUlda::SP_ComponentParamDel(const proe::Feature& oCComp, const QString& sParamName)
{
    bool gone = false;
    Try([&] {
        const std::optional<proe::Parameter> parameter = ComponentParam(oCComp, sParamName);
        if (parameter)
            Try([&] { Take(parameter->Delete()); });
        gone = !ComponentParam(oCComp, sParamName).has_value();
    });
    return gone;
}

bool clsUlda::SP_ComponentParamsDel(const proe::Feature& oCComp)
{
    bool all = true;
    for (const QString& name : ParamNames())
        all = SP_ComponentParamDel(oCComp, name) && all;
    return all;
}

void clsUlda::SP_ComponentItemRead(const proe::Model& assembly, const proe::Feature& component, QString& sSymNoSp,
                                   QString& sSect, QString& sPrim, QString& sObozForWiring, QString& sPoziAsPrev,
                                   QString& sSubstitutePath, QString& sAdaptedAsse)
{
    for (QString* output : {&sSymNoSp, &sSect, &sPrim, &sObozForWiring, &sPoziAsPrev, &sSubstitutePath})
        output->clear();
    Try([&] {
        const std::optional<proe::Item> item = Take(assembly.GetItemByName(proe::kItemModelNote, SpecItemName(component)));
        if (!item) {
            sSymNoSp = QStringLiteral("—");
            return;
        }
        const QStringList lines = Take(proe::ModelNote(*item).Lines());
        QString* const byLine[] = {&sPrim, &sSect, &sObozForWiring, &sPoziAsPrev, &sSubstitutePath};
        for (int l = 0; l < std::min<int>(int(lines.size()), 5); ++l)
            *byLine[l] = basic::Trim(lines[l]);
        if (lines.size() > 5 && basic::Trim(lines[5]) == QLatin1String("1"))
            sAdaptedAsse = QStringLiteral("1");
    });
}

bool clsUlda::SP_ComponentItemDel(const proe::Model& assembly, const proe::Feature& component)
{
    bool gone = false;
    Try([&] {
        const QString name = SpecItemName(component);
        if (const std::optional<proe::Item> item = Take(assembly.GetItemByName(proe::kItemModelNote, name)))
            Try([&] { Take(proe::ModelNote(*item).Delete()); });
        gone = !Take(assembly.GetItemByName(proe::kItemModelNote, name)).has_value();
    });
    return gone;
}
