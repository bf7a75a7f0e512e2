// The technical requirements of a drawing: the texts "HOLMAR_TT1" (block 1,
// above the title block) and "HOLMAR_TT2" (block 2, left of it) on sheet 1,
// in the Main View or the Background View. Placement in paper mm from the
// lower left corner; a text's view position is the paper position divided
// by the sheet's scale.
#include "mavo/cad/catia/clsMavo.h"

#include "mavo/cad/catia/CommonMCADTT.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/desktop/MsgBox.h"

namespace {

const QString kTT1 = QStringLiteral("HOLMAR_TT1");
const QString kTT2 = QStringLiteral("HOLMAR_TT2");
const QString kMainView = QStringLiteral("Main View");
const QString kBackgroundView = QStringLiteral("Background View");
const QString kBr = QStringLiteral("<Br/>");

// The number of leading stars of a dimension's text, 1 to 4; 0 for none or
// a longer run.
int StarMark(const QString& text)
{
    int stars = 0;
    while (stars < text.size() && text[stars] == QLatin1Char('*'))
        ++stars;
    return stars >= 1 && stars <= 4 ? stars : 0;
}

} // namespace

bool clsMavo::TT_IsFirstSheetSizeA4(forms::Panel* pnStatus)
{
    bool result = false;
    Try([&] {
        if (IsDrawDoc(pnStatus))
            result = Take(Take(mDrawingDocument->Sheets().Item(1)).PaperSize()) == catia::kPaperA4;
    });
    return result;
}

qint32 clsMavo::TT_DimsAsterCount(qint32& a1c, qint32& a2c, qint32& a3c, qint32& a4c, forms::Panel* pnStatus)
{
    a1c = a2c = a3c = a4c = 0;
    StatusTextSet(pnStatus, QStringLiteral("Анализ текста в размерах..."));
    qint32 examined = 0;
    qint32* counts[] = {&a1c, &a2c, &a3c, &a4c};
    const catia::Sheets sheets = mDrawingDocument->Sheets();
    for (int s = 1, sheetCount = Take(sheets.Count()); s <= sheetCount; ++s) {
        const catia::Views views = Take(sheets.Item(s)).Views();
        for (int v = 1, viewCount = Take(views.Count()); v <= viewCount; ++v) {
            const catia::Dimensions dimensions = Take(views.Item(v)).Dimensions();
            for (int d = 1, count = Take(dimensions.Count()); d <= count; ++d) {
                const catia::Dimension dimension = Take(dimensions.Item(d));
                if (Take(dimension.Filter()) != 0)
                    continue;
                ++examined;
                QString before, after;
                Take(dimension.TextPair(1, before, after));
                if (const int stars = StarMark(after))
                    ++*counts[stars - 1];
            }
        }
    }
    StatusTextSet(pnStatus, QString());
    return examined;
}

bool clsMavo::TT_Read(QStringList& arrTextTT, bool bCheckDimAster, qint32& iRowsCount1, qint32& iRowsCount2,
                      double& dXoffset1, double& dYoffset1, double& dXoffset2, double& dYoffset2,
                      forms::Panel* pnStatus)
{
    arrTextTT = QStringList{QString()};
    if (!IsDrawDoc(pnStatus))
        return false;
    qint32 a1c = 0, a2c = 0, a3c = 0, a4c = 0;
    const qint32 nDimsCount = TT_DimsAsterCount(a1c, a2c, a3c, a4c, pnStatus);
    bool result = false;
    Try([&] {
        StatusTextSet(pnStatus, QStringLiteral("Поиск ТТ..."));
        std::optional<catia::Text> oTT1, oTT2;
        Try([&] {
            const catia::Sheet sheet =
                Take(Take(mApplication->ActiveDocument()).AsDrawing().value().Sheets().Item(1));
            (void)TT_Texts(sheet, oTT1, oTT2, dXoffset1, dYoffset1, dXoffset2, dYoffset2);
        });
        QString sTT1, sTT2;
        Try([&] {
            if (oTT1)
                sTT1 = Take(oTT1->Content());
        });
        Try([&] {
            if (oTT2)
                sTT2 = Take(oTT2->Content());
        });
        if (!sTT1.isEmpty()) {
            sTT1.replace(QLatin1Char('\n'), kBr);
            iRowsCount1 = TT_RowsCount(sTT1);
        }
        if (!sTT2.isEmpty()) {
            sTT2.replace(QLatin1Char('\n'), kBr);
            iRowsCount2 = TT_RowsCount(sTT2);
        }
        result = !sTT1.isEmpty() || !sTT2.isEmpty();
        if (result)
            arrTextTT = TT_TextToItems(sTT1, sTT2, bCheckDimAster, nDimsCount, a1c, a2c, a3c, a4c);
    });
    StatusTextSet(pnStatus, QString());
    return result;
}

bool clsMavo::TT_Texts(const catia::Sheet& sheet, std::optional<catia::Text>& oTT1, std::optional<catia::Text>& oTT2,
                       double& dXoffset1, double& dYoffset1, double& dXoffset2, double& dYoffset2)
{
    oTT1.reset();
    oTT2.reset();
    try {
        const double W = Take(sheet.GetPaperWidth());
        const double S = Take(sheet.Scale());
        const catia::Views views = sheet.Views();
        TT_TextsInView(Take(views.Item(kMainView)), W, S, oTT1, oTT2, dXoffset1, dYoffset1, dXoffset2, dYoffset2);
        TT_TextsInView(Take(views.Item(kBackgroundView)), W, S, oTT1, oTT2, dXoffset1, dYoffset1, dXoffset2,
                       dYoffset2);
        return oTT1 || oTT2;
    } catch (const basic::BasicError& error) {
        desktop::MsgBox(QStringLiteral("TT_Texts: ") + error.Description, desktop::vbExclamation);
    }
    return false;
}

void clsMavo::TT_TextsInView(const std::optional<catia::View>& oView, double W, double S,
                             std::optional<catia::Text>& oTT1, std::optional<catia::Text>& oTT2, double& dXoffset1,
                             double& dYoffset1, double& dXoffset2, double& dYoffset2)
{
    if (!oView)
        return;
    const catia::Texts texts = oView->Texts();
    for (int i = 1, count = Take(texts.Count()); i <= count; ++i) {
        const catia::Text text = Take(texts.Item(i));
        const QString name = Take(text.Name());
        if (name != kTT1 && name != kTT2)
            continue;
        const double xs = Take(text.x()) * S;
        const double ys = Take(text.y()) * S;
        // Block 1 stands at or right of its base line, block 2 left of it.
        if (name == kTT1 && !oTT1 && xs >= W - kTTBlock1FromRight) {
            TT_BlockOffsets(1, W, xs, ys, dXoffset1, dYoffset1);
            oTT1 = text;
        } else if (name == kTT2 && !oTT2 && xs < W - kTTBlock1FromRight) {
            TT_BlockOffsets(2, W, xs, ys, dXoffset2, dYoffset2);
            oTT2 = text;
        }
    }
}

bool clsMavo::TT_Insert(QStringList& arrTextTT, qint32 iRowsCount1, double dXoffset1, double dYoffset1,
                        double dXoffset2, double dYoffset2, bool /*bModelTT*/, forms::Panel* pnStatus,
                        const QString& sSheetView)
{
    if (!IsDrawDoc(pnStatus))
        return false;
    qint32 a1c = 0, a2c = 0, a3c = 0, a4c = 0;
    const qint32 nDimsCount = TT_DimsAsterCount(a1c, a2c, a3c, a4c, pnStatus);
    StatusTextSet(pnStatus, QStringLiteral("Вставка ТТ..."));
    QString sTT1, sTT2;
    bool result = false;
    if (TT_TextBlocks(arrTextTT, sTT1, sTT2, nDimsCount, a1c, a2c, a3c, a4c, iRowsCount1)) {
        Try([&] {
            const catia::Sheet sheet = Take(mDrawingDocument->Sheets().Item(1));
            const catia::Views views = sheet.Views();
            std::optional<catia::View> target, main, background;
            Try([&] { target = Take(views.Item(sSheetView)); });
            Try([&] { main = Take(views.Item(kMainView)); });
            Try([&] { background = Take(views.Item(kBackgroundView)); });
            std::optional<catia::Text> oTT1, oTT2;
            if (main)
                Try([&] { TT_TextsOldRemove(*main, sSheetView, sTT1, sTT2, oTT1, oTT2); });
            if (background)
                Try([&] { TT_TextsOldRemove(*background, sSheetView, sTT1, sTT2, oTT1, oTT2); });
            const double W = Take(sheet.GetPaperWidth());
            const double S = Take(sheet.Scale());
            const TTBlockPlace place1 = TT_BlockPlace(1, W, dXoffset1, dYoffset1);
            const TTBlockPlace place2 = TT_BlockPlace(2, W, dXoffset2, dYoffset2);
            if (target && !sTT1.isEmpty())
                result = TT_TextPut(*target, oTT1, kTT1, sTT1, place1.x / S, place1.y / S, place1.width);
            if (target && !sTT2.isEmpty())
                result = TT_TextPut(*target, oTT2, kTT2, sTT2, place2.x / S, place2.y / S, place2.width) || result;
            if (main)
                Try([&] { Take(Take(Take(main->Parent()).Parent()).Update()); });
        });
    }
    StatusTextSet(pnStatus, QString());
    return result;
}

void clsMavo::TT_TextsOldRemove(const catia::View& oView, const QString& sSheetView, const QString& sTT1,
                                const QString& sTT2, std::optional<catia::Text>& oTT1,
                                std::optional<catia::Text>& oTT2)
{
    const catia::Texts texts = oView.Texts();
    const bool target = Take(oView.Name()) == sSheetView;
    for (int i = Take(texts.Count()); i >= 1; --i) {
        Try([&] {
            const catia::Text text = Take(texts.Item(i));
            const QString name = Take(text.Name());
            if (name != kTT1 && name != kTT2)
                return;
            const bool block1 = name == kTT1;
            if (!target || (block1 ? sTT1 : sTT2).isEmpty())
                Take(texts.Remove(i));
            else
                (block1 ? oTT1 : oTT2) = text; // the lowest index is met last
        });
    }
}

bool clsMavo::TT_TextPut(const catia::View& oView, std::optional<catia::Text> oText, const QString& sName,
                         const QString& sText, double x, double y, double dWidth)
{
    const QString content = QString(sText).replace(kBr, QStringLiteral("\n"));
    Try([&] {
        if (!oText) {
            oText = Take(oView.Texts().Add(content, x, y));
            Take(oText->Name(sName));
        } else {
            Take(oText->Content(content));
            Take(oText->x(x));
            Take(oText->y(y));
        }
    });
    if (!oText)
        return false;
    bool exists = false;
    Try([&] {
        Take(oText->AnchorPosition(3));
        Take(oText->WrappingWidth(dWidth));
        Take(oText->SetDisplayProperty(0));
        Take(oText->SetPropertiesDisplayProperty(0));
        exists = true;
    });
    return exists;
}
