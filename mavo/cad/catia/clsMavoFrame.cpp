// Frames on drawing sheets: a template sheet's frame and title block are
// copied from the template drawing into a sheet's Background View, the
// sheets are numbered, and a sheet is deleted.
#include "mavo/cad/catia/clsMavo.h"

#include "mavo/cad/catia/CommonMCADFormats.h"
#include "mavo/cad/catia/CommonMCADProgram.h"
#include "mavo/cad/catia/CommonMCADTT.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/basic/Like.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/desktop/Windows.h"
#include "platform/forms/StatusBar.h"
#include "quorvanet/IclsAttDoc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kBackgroundView = QStringLiteral("Background View");
const QString kMainView = QStringLiteral("Main View");
const QString kFrameToolCaption = QStringLiteral("Маво 1.01 Вставка рамки");
const QString kLinesAndTexts = QStringLiteral("(CATDrwSearch.2DLine + CATDrwSearch.DrwText),scr");
const QString kLinesTextsPictures =
    QStringLiteral("((CATDrwSearch.2DLine + CATDrwSearch.DrwText) + CATDrwSearch.DrwPicture),scr");

bool IsTTText(const QString& name) { return name == QLatin1String("HOLMAR_TT1") || name == QLatin1String("HOLMAR_TT2"); }

// Releases CATIA's window from the update lock on every way out.
class UpdateLock {
public:
    ~UpdateLock() { desktop::LockWindowUpdate(0); }
};

} // namespace

qint32 clsMavo::ActiveSheetNumber(const catia::Sheets& sheets)
{
    const qint32 count = Take(sheets.Count());
    const catia::Sheet active = Take(sheets.ActiveSheet());
    for (qint32 i = 1; i <= count; ++i) {
        if (Take(sheets.Item(i)) == active)
            return i;
    }
    return count + 1;
}

void clsMavo::TitleBlockInsert(IclsAttDoc& oAD, const QString& ffnPAMKA, const QString& sTitBlkName,
                               qint32 nSheetIndex, bool bSheetAdd, const QString& ffnLogo, forms::Panel* pnStatus)
{
    if (!IsDrawDoc(pnStatus))
        return;
    StatusTextSet(pnStatus, QString());
    if (sTitBlkName.isEmpty() || !basic::Like(sTitBlkName, QStringLiteral("*[hv][12]")))
        return;
    UpdateLock lock;
    std::optional<catia::DrawingDocument> oTemplate;
    // The template drawing is only read: it is closed on every way out.
    const auto closeTemplate = [&] {
        if (oTemplate)
            Try([&] { Take(oTemplate->Close()); });
        oTemplate.reset();
    };
    desktop::OnError how(QStringLiteral("TitleBlockIsInsert"), desktop::vbExclamation, gsProductTitle);
    desktop::Guarded(how, [&] {
        StatusTextSet(pnStatus, QStringLiteral("Вставка рамки ") + sTitBlkName + QStringLiteral("..."));
        desktop::ActivateWindow(Take(mApplication->Caption()));
        QCoreApplication::processEvents();
        const desktop::WindowHandle catiaWindow = desktop::ForegroundWindow();
        desktop::ActivateWindow(kFrameToolCaption);
        desktop::LockWindowUpdate(catiaWindow);

        if (!TitleBlockDefIsExist(oTemplate, ffnPAMKA, sTitBlkName)) {
            closeTemplate();
            desktop::LockWindowUpdate(0);
            desktop::ActivateWindow(kFrameToolCaption);
            desktop::MsgBox(QStringLiteral("Рамка ") + sTitBlkName + QStringLiteral(" не доступна"),
                            desktop::vbExclamation);
            return;
        }
        Take(mDrawingDocument->Activate());
        AttribsFromTitleBlock(oAD, pnStatus, gsZagotNaimFrom, QString(), false, false);

        const catia::Sheets sheets = mDrawingDocument->Sheets();
        std::optional<catia::Text> oTT1, oTT2;
        double dXoffset1 = 0, dYoffset1 = 0, dXoffset2 = 0, dYoffset2 = 0;
        if (!bSheetAdd)
            (void)TT_Texts(Take(sheets.Item(1)), oTT1, oTT2, dXoffset1, dYoffset1, dXoffset2, dYoffset2);
        qint32 nSheet = 0;
        if (bSheetAdd) {
            // The stand-in appends a new sheet and makes it the active one, so
            // an added sheet can only be the last: it gets the frame whatever
            // the index says, and no existing sheet is replaced by an add.
            (void)Take(sheets.Add());
            nSheet = Take(sheets.Count());
        } else {
            nSheet = SheetIndexChoose(ActiveSheetNumber(sheets), Take(sheets.Count()), nSheetIndex, false);
        }
        if (nSheet == 0) {
            closeTemplate();
            return;
        }
        const catia::Sheet sheet = Take(sheets.Item(nSheet));
        Take(sheet.Activate());
        static const struct {
            const char* pattern;
            int code;
        } kSizes[] = {{"*A0*", catia::kPaperA0}, {"*A1*", catia::kPaperA1}, {"*A2*", catia::kPaperA2},
                      {"*A3*", catia::kPaperA3}, {"*A4*", catia::kPaperA4}};
        for (const auto& size : kSizes) {
            if (basic::Like(sTitBlkName, QString::fromLatin1(size.pattern))) {
                Take(sheet.PaperSize(size.code));
                break;
            }
        }
        if (basic::Like(sTitBlkName, QStringLiteral("*h*")))
            Take(sheet.Orientation(1));
        else if (basic::Like(sTitBlkName, QStringLiteral("*v*")))
            Take(sheet.Orientation(0));
        // A multiple format gets its own paper from the format table, so that
        // the whole frame is printed and the sheet reads back as that format.
        const QString format = sTitBlkName.mid(5, sTitBlkName.size() - 7);
        if (format.contains(u'x')) {
            for (int i = 0; i < kFormatsCount; ++i) {
                if (gsArrFormatNames[std::size_t(i)] != format)
                    continue;
                const auto& [shortSide, longSide] = gdArrFormatSizes[std::size_t(i)];
                const bool landscape = basic::Like(sTitBlkName, QStringLiteral("*h?"));
                Take(sheet.SetPaperSize(landscape ? longSide : shortSide, landscape ? shortSide : longSide));
                break;
            }
        }

        if (!TitleBlockDelete(sheet)) {
            closeTemplate();
            desktop::MsgBox(QStringLiteral("Не могу удалить основную надпись"), desktop::vbExclamation, gsProductTitle);
            return;
        }
        const bool inserted = TitleBlockDefIsInsert(*mDrawingDocument, *oTemplate, sTitBlkName);
        oTemplate.reset(); // closed by the insertion
        if (!inserted) {
            desktop::MsgBox(QStringLiteral("Не могу вставить основную надпись"), desktop::vbExclamation,
                            gsProductTitle);
            return;
        }
        if (!bSheetAdd && nSheet == 1)
            TT_MoveAfterFrame(oTT1, oTT2, Take(sheet.GetPaperWidth()), Take(sheet.Scale()), dXoffset1, dYoffset1,
                              dXoffset2, dYoffset2);
        AttribsToTitleBlocks(oAD, basic::Like(sTitBlkName, QStringLiteral("*1")) ? ffnLogo : QString(), true);
        PageNumbersUpdate(*mDrawingDocument);
        const qint32 count = Take(sheets.Count());
        oAD.aPage(count == 1 ? QString() : QStringLiteral("1"));
        oAD.aPags(QString::number(count));
        Take(mApplication->Reframe());
    });
    closeTemplate();
    StatusTextSet(pnStatus, QString());
}

bool clsMavo::TitleBlockDefIsExist(std::optional<catia::DrawingDocument>& oTemplate, const QString& ffnPAMKA,
                                   const QString& sTitBlkName)
{
    const desktop::OnError onError(QStringLiteral("TitleBlockDefIsExist"), desktop::vbOKOnly, gsProductTitle);
    return desktop::Guarded(onError, false, [&] {
        QString file = ffnPAMKA;
        const QFileInfo info(ffnPAMKA);
        if (info.fileName().compare(QLatin1String("PAMKA.CATDrawing"), Qt::CaseInsensitive) == 0) {
            const QString copy = QDir(info.dir().filePath(QStringLiteral("PAMKA")))
                                     .filePath(sTitBlkName + QStringLiteral(".CATDrawing"));
            if (QFileInfo::exists(copy))
                file = copy;
        }
        if (!QFileInfo::exists(file))
            return false;
        Take(mApplication->DisplayFileAlerts(false));
        std::optional<catia::Document> opened;
        Try([&] { opened = Take(Take(mApplication->Documents()).Open(file)); });
        Try([&] { Take(mApplication->DisplayFileAlerts(true)); });
        if (!opened)
            return false;
        oTemplate = opened->AsDrawing();
        if (oTemplate && oTemplate->Sheets().Item(sTitBlkName))
            return true;
        Try([&] { Take(opened->Close()); });
        oTemplate.reset();
        return false;
    });
}

bool clsMavo::TitleBlockDelete(const catia::Sheet& oSheet)
{
    const desktop::OnError onError(QStringLiteral("TitleBlockDelete"), desktop::vbOKOnly, gsProductTitle);
    return desktop::Guarded(onError, false, [&] {
        const catia::DrawingDocument drawing = Take(Take(oSheet.Parent()).Parent());
        Take(drawing.Activate());
        Take(oSheet.Activate());
        const catia::View background = Take(oSheet.Views().Item(kBackgroundView));
        Take(background.Activate());
        const catia::Selection selection = drawing.Selection();
        Take(mApplication->Reframe());
        Take(selection.Search(kLinesAndTexts));
        // The technical requirements that the editor put into the Background
        // View belong to the drawing, not to the frame: they stay, so that
        // they can be moved after the new frame.
        const catia::ViewData content = Take(background.Data());
        bool tt = false;
        for (const catia::TextData& text : content.texts)
            tt = tt || IsTTText(text.name);
        if (tt) {
            Take(selection.Clear());
            for (int i = 1; i <= content.lines.size(); ++i)
                Take(selection.Add(Take(background.Lines().Item(i))));
            for (int i = 1; i <= content.texts.size(); ++i) {
                if (!IsTTText(content.texts[i - 1].name))
                    Take(selection.Add(Take(background.Texts().Item(i))));
            }
        }
        for (int i = 1; i <= content.pictures.size(); ++i)
            Take(selection.Add(Take(background.Pictures().Item(i))));
        if (Take(selection.Count()) > 0)
            Take(selection.Delete());
        const bool result = Take(selection.Count()) == 0;
        Take(selection.Clear());
        return result;
    });
}

bool clsMavo::TitleBlockDefIsInsert(const catia::DrawingDocument& oTarget, const catia::DrawingDocument& oTemplate,
                                    const QString& sTitBlkName)
{
    bool result = false;
    desktop::Guarded(desktop::OnError(QStringLiteral("TitleBlockDefIsInsert"), desktop::vbOKOnly), [&] {
        const catia::Selection source = oTemplate.Selection();
        Take(source.Clear());
        Take(oTemplate.Activate());
        const catia::Sheet templateSheet = Take(oTemplate.Sheets().Item(sTitBlkName));
        Take(templateSheet.Activate());
        Take(Take(templateSheet.Views().Item(kMainView)).Activate());
        Take(mApplication->Reframe());
        Take(source.Search(kLinesTextsPictures));
        Take(source.Copy());
        Take(oTarget.Activate());
        const catia::Selection target = oTarget.Selection();
        Take(target.Clear());
        const catia::Sheet sheet = Take(oTarget.Sheets().ActiveSheet());
        Take(sheet.Activate());
        std::optional<catia::View> background;
        Try([&] {
            background = Take(sheet.Views().Item(kBackgroundView));
            Take(background->Activate());
        });
        if (!background)
            Try([&] { Take(Take(sheet.Views().Item(kMainView)).Activate()); });
        Try([&] {
            Take(target.Add(sheet));
            Take(target.Paste());
        });
        Try([&] {
            const catia::ViewData content = Take(background->Data());
            result = content.texts.size() > 2 && content.lines.size() + content.pictures.size() > 3;
        });
        if (background)
            Try([&] { Take(Take(sheet.Views().Item(kMainView)).Activate()); });
        Try([&] { Take(mApplication->Reframe()); });
    });
    Try([&] { Take(oTemplate.Close()); });
    return result;
}

void clsMavo::TT_MoveAfterFrame(const std::optional<catia::Text>& oTT1, const std::optional<catia::Text>& oTT2,
                                double dWidth, double dScale, double dXoffset1, double dYoffset1, double dXoffset2,
                                double dYoffset2)
{
    if (oTT1) {
        const TTBlockPlace place = TT_BlockPlace(1, dWidth, dXoffset1, dYoffset1);
        Take(oTT1->x(place.x / dScale));
        Take(oTT1->y(place.y / dScale));
        Take(oTT1->WrappingWidth(place.width));
    }
    if (oTT2) {
        const TTBlockPlace place = TT_BlockPlace(2, dWidth, dXoffset2, dYoffset2);
        Take(oTT2->x(place.x / dScale));
        Take(oTT2->y(place.y / dScale));
        Take(oTT2->WrappingWidth(place.width));
    }
}

void clsMavo::PageNumbersUpdate(const catia::DrawingDocument& oDrawDoc)
{
    Try([&] {
        const catia::Sheets sheets = oDrawDoc.Sheets();
        const int n = Take(sheets.Count());
        for (int s = 1; s <= n; ++s) {
            Try([&] {
                const catia::Texts texts = Take(Take(sheets.Item(s)).Views().Item(kBackgroundView)).Texts();
                for (int i = 1, count = Take(texts.Count()); i <= count; ++i) {
                    const catia::Text text = Take(texts.Item(i));
                    const QString name = Take(text.Name());
                    if (name == QLatin1String("PAGE"))
                        Take(text.Content(s > 1 ? QString::number(s) : n > 1 ? QStringLiteral("1") : QString()));
                    else if (name == QLatin1String("PAGS"))
                        Take(text.Content(QString::number(n)));
                }
            });
        }
    });
}

bool clsMavo::FR_SheetIsDelete(qint32 nSheetIndex)
{
    const catia::Sheets sheets = mDrawingDocument->Sheets();
    const qint32 count = Take(sheets.Count());
    if (count == 1) {
        desktop::MsgBox(QStringLiteral("Единственный лист не может быть удален"), desktop::vbExclamation,
                        gsProductTitle);
        return false;
    }
    const qint32 nSheet = SheetIndexChoose(ActiveSheetNumber(sheets), count, nSheetIndex, false);
    if (nSheet == 0)
        return false;
    Take(sheets.Remove(nSheet));
    const qint32 left = Take(sheets.Count());
    if (left >= count)
        return false;
    PageNumbersUpdate(*mDrawingDocument);
    goAttDoc->aPage(left == 1 ? QString() : QStringLiteral("1"));
    goAttDoc->aPags(QString::number(left));
    Take(mApplication->Reframe());
    return true;
}
