// Reading the specification of every execution: its assembly drawing into
// the executions table, its assembly into the occurrence records; from an
// active assembly drawing also the leader-note items and the item numbers
// its parts lists show.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/inventor/KespOccuTools.h"
#include "mavo/cad/inventor/KespProgress.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/engine/SpecItems.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/BasicError.h"
#include "platform/basic/Like.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Timer.h"
#include "platform/inventor/InventorDrawing.h"

#include <QDir>

namespace {

// A cell of the executions table; "" outside it.
QString Cell(const basic::StrArray2& arrVar, int cell, int v)
{
    return cell <= arrVar.UBound(1) && v <= arrVar.UBound(2) ? arrVar(cell, v) : QString();
}

// The first drawing in the folder named by the designation, a blank and
// any title, or with one or two characters in brackets after it.
QString DrawingOfDesignation(const QString& folder, const QString& designation)
{
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    const QString literal = basic::LikeLiteral(designation);
    for (const char* tail : {" *.idw", "(?) *.idw", "(?" "?) *.idw"}) {
        const QString pattern = literal + QString::fromLatin1(tail);
        for (const QString& file : files)
            if (basic::Like(file, pattern, basic::CompareMethod::Text))
                return file;
    }
    return QString();
}

} // namespace

QString clsKesp::SP_FullFileNameVarDrawSB(const QString& sBase, const QString& sVar, const QString& ffnAsse,
                                          QString& sBaseVar)
{
    const QString folder = ffnAsse.left(ffnAsse.lastIndexOf(QDir::separator()) + 1);
    sBaseVar.clear();
    QString found;
    if (basic::Like(sVar, QStringLiteral("##.##"))) {
        sBaseVar = sBase + QLatin1Char('-') + sVar + QStringLiteral(" СБ");
        found = DrawingOfDesignation(folder, sBaseVar);
    } else {
        // An execution number that is no whole number names no drawing.
        bool number = false;
        const int N = sVar.trimmed().toInt(&number);
        if (!number)
            return QString();
        if (N > 0) {
            sBaseVar = sBase + QLatin1Char('-') + QStringLiteral("%1").arg(N, int(sVar.size()), 10, QLatin1Char('0'))
                + QStringLiteral(" СБ");
            found = DrawingOfDesignation(folder, sBaseVar);
        }
        if (found.isEmpty() && N >= 0) {
            sBaseVar = sBase + QStringLiteral(" СБ");
            found = DrawingOfDesignation(folder, sBaseVar);
        }
    }
    return found.isEmpty() ? QString() : folder + found;
}

bool clsKesp::SP_OccurrencesQuery(IclsFunc* oFunc, basic::StrArray2& arrVar, basic::StrArray2& arrDoku,
                                  QString& ffnAsseDoc, int& vv, const std::array<QString, 5>& arrAttrNames,
                                  bool bFindPartDraw, const QString& sZagotNaimFrom, const QString& sTitleItem,
                                  forms::StatusBar* sbOccu, qint32& appVer, forms::Timer* oTimer)
{
    goArrOccu.clear();
    goArrOccu.push_back(std::make_unique<clsOccu>());
    goArrOccu.push_back(std::make_unique<clsOccu>());

    // The adapter's own attachment: without one there is no active document.
    std::optional<inventor::Document> active;
    if (oAipApp) {
        Try([&] { active = Take(oAipApp->ActiveDocument()); });
        Try([&] { appVer = Take(oAipApp->SoftwareVersionMajor()); });
    }
    if (!active) {
        desktop::MsgBox(QStringLiteral("Должны быть активными сборочный чертеж или сборочная единица"),
                        desktop::vbExclamation | desktop::vbOKOnly);
        return false;
    }
    // The session is written once for the whole read, not at every pump.
    const std::shared_ptr<void> held = oAipApp->HoldFlushes();
    const ProjectFoldersListedOnce listedOnce;
    QString dirProjects;
    Try([&] { dirProjects = RES_DirProjects(); });
    const int n = arrVar.UBound(2);
    int type = 0;
    Try([&] { type = Take(active->DocumentType()); });

    std::optional<inventor::DrawingDocument> drawing;
    qint32 k = 0;
    if (type == inventor::kDrawingDocumentObject) {
        drawing = inventor::AsDrawing(*active);
        if (drawing)
            k = SP_LeaderNotesQuery(*drawing, oFunc, arrVar, sbOccu, appVer);
    } else if (type != inventor::kAssemblyDocumentObject) {
        return false;
    }

    basic::StrArray2 arrSyzeAndFile(3, 0);
    qint32 oc = k;
    const qint32 i = k + 1;
    qint32 lLevel = -1;
    for (vv = 0; vv <= n; ++vv) {
        ffnAsseDoc = Cell(arrVar, 15, vv);
        if (oTimer)
            oTimer->Enabled(true);
        qint16 OccuPosition = 0;

        // An execution number that names no drawing gives no drawing: the
        // previous execution's one is not this execution's.
        QString drawOboz;
        const QString drawPath =
            SP_FullFileNameVarDrawSB(Cell(arrVar, 4, vv), Cell(arrVar, 6, vv), ffnAsseDoc, drawOboz);
        if (!drawPath.isEmpty()) {
            KespPanelText(sbOccu, QStringLiteral("state"),
                          QStringLiteral("Определение формата сборочного чертежа ") + Cell(arrVar, 5, vv)
                              + QStringLiteral("..."));
            if (LoopStopRequested())
                return true;
            Try([&] {
                QString drawPrim;
                const QString drawSize = SP_DrawingSheetsSize(drawPath, drawOboz, drawPrim, appVer);
                arrVar(13, vv) = drawSize;
                arrVar(11, vv) = drawPath;
                arrVar(12, vv) = drawOboz;
                arrVar(14, vv) = drawPrim;
                if (vv == 0) {
                    clsOccu& top = *goArrOccu[0];
                    top.DrawSize = drawSize;
                    top.DrawOboz = drawOboz;
                    top.DrawPrim = drawPrim;
                    top.DrawPath = drawPath;
                }
            });
        }

        DocumentForReading assembly(oAipApp.get(), ffnAsseDoc);
        if (const std::optional<inventor::Document>& document = assembly.Document()) {
            Try([&] { arrVar(9, vv) = DesignTracking(*document, 2).trimmed(); });
            Try([&] { arrVar(10, vv) = DesignTracking(*document, 14).trimmed(); });
            Try([&] {
                const inventor::ComponentDefinition definition = Take(document->ComponentDefinition());
                QString sParentName, sWireUnitQuantity, sWirePartNumber;
                SP_OccurrencesQuery2(definition, dirProjects, ParentFolderGet(ffnAsseDoc), oFunc, sParentName, i,
                                     OccuPosition, oc, arrAttrNames, arrDoku, Cell(arrVar, 3, vv),
                                     Cell(arrVar, 5, vv), Cell(arrVar, 6, vv), Cell(arrVar, 7, vv), arrSyzeAndFile,
                                     bFindPartDraw, sZagotNaimFrom, lLevel, sbOccu, appVer, false,
                                     &sWireUnitQuantity, &sWirePartNumber);
            });
        }
        assembly.Close();
        if (LoopStopRequested())
            return true;
    }

    if (drawing) {
        KespPanelText(sbOccu, QStringLiteral("rec"), QString());
        KespPanelText(sbOccu, QStringLiteral("state"), QStringLiteral("Считывание текущих номеров позиций..."));
        if (LoopStopRequested())
            return true;
        Try([&] { SP_PartsListsQuery(*drawing, arrVar, sTitleItem, sbOccu); });
        LoopStopRequested();
    }
    KespPanelText(sbOccu, QStringLiteral("rec"), QString());
    KespPanelText(sbOccu, QStringLiteral("state"), QString());
    return true;
}
