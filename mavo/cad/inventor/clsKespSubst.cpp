// Substitutes: another model that production may use in place of a
// component. Its record follows the records already read and is linked
// with the records of the component it replaces.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/inventor/KespOccuTools.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/clsOccu.h"

namespace {

// The substitute's line in the specification by the setting "ObozNaimFrom".
QString SubstituteLine(const QString& ffnSubstitute, const clsOccu& record)
{
    QString line;
    if (gsObozNaimFrom == QLatin1String("0")) {
        line = FileNameFromPath(ffnSubstitute);
        const qsizetype dot = line.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            line.truncate(dot);
    } else if (gsObozNaimFrom == QLatin1String("1")) {
        line = record.ObozNew;
    } else if (gsObozNaimFrom == QLatin1String("2")) {
        line = record.ObozNew + QLatin1Char(' ') + record.DescNew;
    }
    return line.trimmed();
}

} // namespace

void clsKesp::SP_SubstituteAdd(QString& ffnSubstitute, const QString& ffnDetachable,
                               const std::array<QString, 5>& gsArrAttrNames, const QString& sCode,
                               const QString& sVarN, const QString& sLite, bool bFindDraw,
                               const QString& sZagotNaimFrom, forms::StatusBar* sbOccu, qint32 appVer,
                               bool bAddFromMenu)
{
    const qint32 u = qint32(goArrOccu.size()) - 1;
    goArrOccu.push_back(std::make_unique<clsOccu>());
    qint32 i = u + 1, oc = u + 1, lLevel = 0;
    qint16 OccuPosition = qint16(u);
    basic::StrArray2 arrSyzeAndFile(3, 0);
    SP_OccurrencesQuery3(ffnSubstitute, QString(), QString(), QString(), QString(), i, OccuPosition, oc, false,
                         gsArrAttrNames, QString(), QString(), QString(), QString(), sCode, sVarN, sLite,
                         arrSyzeAndFile, bFindDraw, sZagotNaimFrom, lLevel, sbOccu, appVer);
    if (gbStop) {
        goArrOccu.resize(size_t(i) + 1);
        return;
    }

    int count = 0;
    if (bAddFromMenu) {
        for (qint32 r = 1; r <= oc; ++r) {
            clsOccu* record = OccuAt(r);
            if (!record || record->VarNumb != sVarN)
                continue;
            if (record->FullFileName == ffnDetachable) {
                if (!record->LineNew.startsWith(QStringLiteral("—")))
                    ++count;
                record->ThisDetachable = true;
                record->SubstitutePath = ffnSubstitute;
            } else if (record->FinishedPath == ffnDetachable) {
                record->ThisDetachable = true;
            }
        }
    }
    const QString pieces = bAddFromMenu ? QString::number(count) : QStringLiteral("1");

    // The builder may have appended the substitute's blank after it.
    clsOccu* substitute = OccuAt(i);
    if (clsOccu* last = oc > i ? OccuAt(oc) : nullptr; last && last->ThisZagot) {
        last->ThisSubstitute = true;
        last->Pieces = pieces;
    }
    if (!substitute)
        return;
    const QString line = SubstituteLine(ffnSubstitute, *substitute);
    substitute->Pieces = pieces;
    substitute->LineNew = line;
    substitute->LineOld = line;
    substitute->ThisSubstitute = true;
    substitute->DetachablePath = ffnDetachable;
}
