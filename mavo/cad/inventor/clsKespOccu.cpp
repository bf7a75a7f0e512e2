// The record of one occurrence: read from the model for the first
// occurrence of a file in an execution, copied from that first record for
// the others, whose placements count on the substitute and the blank.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/catia/CommonMCADMassScale.h"
#include "mavo/cad/catia/CommonMCADTitleText.h"
#include "mavo/cad/inventor/KespOccuTools.h"
#include "mavo/cad/inventor/KespProgress.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/engine/SpecItems.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/Format.h"

namespace {

// A placement whose name sorts after the dash (as "—" with more after it
// does) is one excluded from the specification: it counts on nothing.
bool CountsOnLinks(const QString& name) { return !(name > QStringLiteral("—")); }

// The first record of the file in the execution, 0 for none.
qint32 FirstRecordOfFile(const QString& ffnOccu, const QString& sVar, qint32 oc)
{
    for (qint32 e = 1; e <= oc; ++e) {
        const clsOccu* record = OccuAt(e);
        if (record && record->FullFileName == ffnOccu && record->VarNumb == sVar)
            return e;
    }
    return 0;
}

} // namespace

bool clsKesp::SP_OccurrencesQuery3(const QString& ffnOccu, const QString& fnOccu, const QString& dirAsseDoc,
                                   const QString& sOccuName, const QString& sParentName, qint32& i,
                                   qint16& OccuPosition, qint32& oc, bool bVirtComp,
                                   const std::array<QString, 5>& arrAttrNames, const QString& sPnum,
                                   const QString& sSnum, const QString& sDesc, const QString& sProjIsp,
                                   const QString& sCode, const QString& sVar, const QString& sLite,
                                   basic::StrArray2& arrSyzeAndFile, bool bFindDraw, const QString& sZagotNaimFrom,
                                   qint32& lLevel, forms::StatusBar* sbOccu, qint32& appVer)
{
    Q_UNUSED(sParentName);
    clsOccu* record = OccuAt(i);
    if (!record)
        return false;
    QString fileName = fnOccu;
    if (!bVirtComp) {
        Try([&] {
            QString projDir, dirProjects;
            record->ProjName = SP_ProjectNameFromFullFileName(ffnOccu, projDir, dirProjects);
            record->DirProjects = dirProjects;
        });
        fileName = FileNameFromPath(ffnOccu);
        if (!record->SubstitutePath.isEmpty())
            record->SubstitutePath = PathCombine(record->DirProjects, record->SubstitutePath);
    } else {
        record->ProjName = sProjIsp;
    }
    record->OccuID = i;
    record->VarCode = sCode;
    record->VarNumb = sVar;
    record->VarLite = sLite;
    const QString name = sOccuName.isEmpty() ? fileName : sOccuName;
    record->LineOld = record->ForWiring() ? QStringLiteral("ЭМ ") + name : name;

    KespPanelText(sbOccu, QStringLiteral("rec"), ProgressText({QString::number(i), QStringLiteral(" / "), QString::number(oc)}).trimmed());
    KespPanelText(sbOccu, QStringLiteral("state"),
                  ProgressText({QStringLiteral("Найдено  "), sCode, QStringLiteral("  >  "), QStringLiteral("\""),
                                name.trimmed(), QStringLiteral("\""), QStringLiteral("...")}));
    if (LoopStopRequested())
        return false;

    QString lineNew = name;
    QuotesNormalize(lineNew);
    record->LineNew = lineNew;
    const qint32 e = bVirtComp ? 0 : FirstRecordOfFile(ffnOccu, sVar, oc);
    record->FileName = fileName;
    record->FullFileName = ffnOccu;

    if (e == 0) {
        if (bFindDraw) {
            QString occuFileName = fileName, refDocFullName = ffnOccu;
            Try([&] { SP_ReadDrawingSize(dirAsseDoc, i, arrSyzeAndFile, occuFileName, refDocFullName, sbOccu, appVer); });
        }
        DocumentForReading document(oAipApp.get(), bVirtComp ? QString() : ffnOccu);
        QString pnum = sPnum, snum = sSnum, desc = sDesc;
        if (document.Document()) {
            Try([&] { SP_OccuPropertySets(*document.Document(), i, arrAttrNames, pnum, snum, desc); });
            record->Pieces = QStringLiteral("1");
        }
        if (bVirtComp && lLevel > 0) {
            // Inside a phantom the designation of a virtual component loses
            // its execution suffix.
            const qsizetype dot = pnum.lastIndexOf(QLatin1Char('.'));
            if (dot > 0 && dot < pnum.size() - 1)
                pnum = pnum.left(dot);
            if (!pnum.isEmpty())
                record->LineNew = pnum;
        }
        record->ObozOld = pnum;
        record->SnumOld = snum;
        record->DescOld = desc;
        QuotesNormalize(pnum);
        QuotesNormalize(snum);
        record->ObozNew = pnum;
        record->SnumNew = snum;
        record->DescNew = desc;
        if (document.Document()) {
            double mass = 0, volume = 0;
            Try([&] {
                const inventor::MassProperties properties = Take(document.Document()->ComponentDefinition()).MassProperties();
                mass = Take(properties.Mass());
                volume = Take(properties.Volume());
            });
            if (record->Mass.isEmpty() && mass > 0)
                record->Mass = MassText(mass, false);
            if (volume > 0)
                record->Density = basic::Format(mass * 1000 / volume, QStringLiteral("0.00"));
            Try([&] {
                SP_ZagotAdd(*document.Document(), name, i, OccuPosition, oc, arrAttrNames, sProjIsp, sCode, sVar,
                            sLite, bFindDraw, sZagotNaimFrom, sbOccu);
            });
        }
        document.Close();
        LoopStopRequested();
        return true;
    }

    OccuDrawFieldsCopy(i, e);
    const clsOccu& first = *OccuAt(e);
    if (first.ThisDetachable) {
        record->SubstitutePathOld(first.SubstitutePathOld());
        record->ThisDetachable = true;
        record->SubstituteID = first.SubstituteID;
        clsOccu* substitute = first.SubstituteID > 0 ? OccuAt(first.SubstituteID) : nullptr;
        if (substitute && CountsOnLinks(name)) {
            PiecesRaise(substitute->Pieces);
            // A substitute counted by a placement is in use again.
            if (substitute->LineNew.startsWith(QStringLiteral("—")))
                substitute->LineNew.remove(0, 1);
            if (clsOccu* blank = substitute->ZagotID != 0 ? OccuAt(substitute->ZagotID) : nullptr)
                blank->Pieces = substitute->Pieces;
        }
    }
    if (first.ThisFinished) {
        record->ZagotPath = first.ZagotPath;
        record->ThisFinished = true;
        record->ZagotID = first.ZagotID;
        clsOccu* blank = first.ZagotID > 0 ? OccuAt(first.ZagotID) : nullptr;
        if (blank && CountsOnLinks(name))
            PiecesRaise(blank->Pieces);
    }
    record->PoziAsPrevOld(first.PoziAsPrev);
    return false;
}
