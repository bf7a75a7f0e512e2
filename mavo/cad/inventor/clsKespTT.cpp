// The technical requirements of an Inventor drawing: one sketch
// "Технические требования" on the active sheet, tagged with the attribute
// set "TT", holding block 1 (above the title block) and block 2 (left of
// it) as text boxes. Sheet positions in cm, offsets in mm.
#include "mavo/cad/inventor/KespSheetTools.h"
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/catia/CommonMCADTT.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/engine/SpecItems.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/desktop/Windows.h"

#include <cmath>

namespace {

const QString kTTSketch = QStringLiteral("Технические требования");
const QString kTT = QStringLiteral("TT");

// The blocks' anchors in the sheet's cm.
constexpr double kBlock1FromRight = kTTBlock1FromRight / 10;
constexpr double kBlock1Up = kTTBlock1Up / 10;
constexpr double kBlock2FromRight = kTTBlock2FromRight / 10;
constexpr double kBlock2Up = kTTBlock2Up / 10;

// How far a text box stands right of and above its anchor, mm; 0 where it
// stands left of or below it. Rounded to a millionth of a mm, so that the
// cm-to-mm conversion leaves no binary noise in the editor's boxes.
double TTOffset(double origin, double anchor)
{
    const double mm = std::round((origin - anchor) * 10 * 1e6) / 1e6;
    return mm > 0 ? mm : 0;
}

} // namespace

QList<inventor::DrawingSketch> SketchesWithAttribSet(const inventor::Sheet& oSheet, const QString& sAttribSetName)
{
    QList<inventor::DrawingSketch> found;
    const inventor::DrawingSketches sketches = oSheet.Sketches();
    for (int i = 1, count = Take(sketches.Count()); i <= count; ++i) {
        const inventor::DrawingSketch sketch = Take(sketches.Item(i));
        if (Take(sketch.AttributeSets().NameIsUsed(sAttribSetName)))
            found.append(sketch);
    }
    return found;
}

void SketchesWithAttribSetDelete(const inventor::Sheet& oSheet, const QString& sAttribSetName)
{
    for (const inventor::DrawingSketch& sketch : SketchesWithAttribSet(oSheet, sAttribSetName))
        Take(sketch.Delete());
}

qint32 TT_StarredCount(const QStringList& dimensionTexts, qint32& a1c, qint32& a2c, qint32& a3c, qint32& a4c)
{
    a1c = a2c = a3c = a4c = 0;
    qint32* counts[] = {&a1c, &a2c, &a3c, &a4c};
    qint32 total = 0;
    for (const QString& text : dimensionTexts) {
        if (text.isEmpty())
            continue;
        if (const int stars = TT_DimensionStars(text))
            ++*counts[stars - 1];
        ++total;
    }
    return total;
}

std::optional<inventor::DrawingDocument> clsKesp::ActiveDrawing()
{
    if (!oAipApp)
        return std::nullopt;
    const std::optional<inventor::Document> active = Take(oAipApp->ActiveDocument());
    return active ? inventor::AsDrawing(*active) : std::nullopt;
}

qint32 clsKesp::TT_DimensionsCount(const inventor::DrawingDocument& oDrawDoc, qint32& a1c, qint32& a2c, qint32& a3c,
                                   qint32& a4c, forms::Panel* pnStatus)
{
    StatusTextSet(pnStatus, QStringLiteral("Анализ текста в размерах..."));
    const qint32 total = TT_StarredCount(DimensionTexts(oDrawDoc), a1c, a2c, a3c, a4c);
    StatusTextSet(pnStatus, QString());
    return total;
}

QStringList clsKesp::DimensionTexts(const inventor::DrawingDocument& oDrawDoc)
{
    // The counting patterns expect a text closed by a brace: each plain text
    // ("120*") gets one.
    QStringList texts;
    const inventor::Sheets sheets = oDrawDoc.Sheets();
    for (int s = 1, sheetCount = Take(sheets.Count()); s <= sheetCount; ++s) {
        const inventor::DrawingDimensions dimensions = Take(sheets.Item(s)).DrawingDimensions();
        for (int d = 1, count = Take(dimensions.Count()); d <= count; ++d) {
            const QString text = Take(Take(dimensions.Item(d)).Text().Text());
            texts.append(text.isEmpty() ? text : text + QLatin1Char('}'));
        }
    }
    return texts;
}

qint32 clsKesp::TT_AllAsteriksRemove()
{
    const std::optional<inventor::DrawingDocument> oDrawDoc = ActiveDrawing();
    if (!oDrawDoc)
        return 0;
    qint32 changed = 0;
    const inventor::Sheets sheets = oDrawDoc->Sheets();
    for (int s = 1, sheetCount = Take(sheets.Count()); s <= sheetCount; ++s) {
        const inventor::DrawingDimensions dimensions = Take(sheets.Item(s)).DrawingDimensions();
        for (int d = 1, count = Take(dimensions.Count()); d <= count; ++d) {
            const inventor::DimensionText text = Take(dimensions.Item(d)).Text();
            QString formatted = Take(text.FormattedText());
            if (!formatted.contains(QLatin1Char('*')))
                continue;
            Take(text.FormattedText(formatted.remove(QLatin1Char('*'))));
            ++changed;
        }
    }
    return changed;
}

void clsKesp::TT_Insert(QStringList& arrTextTT, qint32 iRowsCount1, double dXoffset1, double dYoffset1,
                        double dXoffset2, double dYoffset2, forms::Panel* pnStatus)
{
    const std::optional<inventor::DrawingDocument> oDrawDoc = ActiveDrawing();
    if (!oDrawDoc) {
        desktop::MsgBox(QStringLiteral("Чертеж не доступен"), desktop::vbExclamation);
        return;
    }
    KespRedrawLock lock(*oAipApp);
    qint32 a1c = 0, a2c = 0, a3c = 0, a4c = 0;
    const qint32 nDimsCount = TT_DimensionsCount(*oDrawDoc, a1c, a2c, a3c, a4c, pnStatus);
    QString sTT1, sTT2;
    if (!TT_TextBlocks(arrTextTT, sTT1, sTT2, nDimsCount, a1c, a2c, a3c, a4c, iRowsCount1))
        return;

    const std::optional<inventor::Sheet> oSheet = Take(oDrawDoc->Sheets().ActiveSheet());
    if (!oSheet)
        return;
    const double W = Take(oSheet->Width());
    // The new sketch is built whole before the old one goes: a failure keeps
    // the requirements the drawing had and is reported, never lost unseen.
    const QList<inventor::DrawingSketch> oldSketches = SketchesWithAttribSet(*oSheet, kTT);
    std::optional<inventor::DrawingSketch> oSketch;
    desktop::Guarded(desktop::OnError(QStringLiteral("TT_Insert"), desktop::vbOKOnly), [&] {
        try {
            oSketch = Take(oSheet->Sketches().Add());
            Take(oSketch->Name(kTTSketch));
            const inventor::AttributeSets sets = oSketch->AttributeSets();
            const inventor::AttributeSet set =
                Take(sets.NameIsUsed(kTT)) ? Take(sets.Item(kTT)) : Take(sets.Add(kTT));
            if (Take(set.Count()) == 0)
                Take(set.Add(kTT, inventor::kStringType, kTT));
            Take(oSketch->Edit());
            const struct {
                const QString& text;
                double x, y;
            } blocks[] = {
                {sTT1, W - kBlock1FromRight + dXoffset1 * 0.1, kBlock1Up + dYoffset1 * 0.1},
                {sTT2, W - kBlock2FromRight + dXoffset2 * 0.1, kBlock2Up + dYoffset2 * 0.1},
            };
            for (const auto& block : blocks) {
                if (block.text.isEmpty())
                    continue;
                const inventor::TextBox box =
                    Take(oSketch->TextBoxes().AddFitted(inventor::Point2{block.x, block.y}, block.text));
                // The anchor is the block's lower left corner: a centred
                // box would straddle the title block's left edge.
                Take(box.HorizontalJustification(inventor::kLeftJustify));
                Take(box.VerticalJustification(inventor::kLowerJustify));
                Take(box.LineSpacingType(inventor::kMultipleSpacing));
                Take(box.LineSpacing(gdTTLineSpacing));
            }
            Take(oSketch->ExitEdit());
        } catch (...) {
            if (oSketch)
                Try([&] { Take(oSketch->Delete()); });
            throw;
        }
        for (const inventor::DrawingSketch& old : oldSketches)
            Try([&] { Take(old.Delete()); });
    });
}

bool clsKesp::TT_Read(QStringList& arrTextTT, bool bCheckDimAster, qint32& iRowsCount1, qint32& iRowsCount2,
                      double& dXoffset1, double& dYoffset1, double& dXoffset2, double& dYoffset2,
                      forms::Panel* pnStatus)
{
    arrTextTT = QStringList{QString()};
    if (!IsDrawDoc(pnStatus))
        return false;
    qint32 a1c = 0, a2c = 0, a3c = 0, a4c = 0;
    const qint32 nDimsCount = TT_DimensionsCount(*oCurDrawDoc, a1c, a2c, a3c, a4c, pnStatus);
    const std::optional<inventor::Sheet> oSheet = Take(oCurDrawDoc->Sheets().ActiveSheet());
    if (!oSheet)
        return false;
    const double W = Take(oSheet->Width());
    std::optional<inventor::DrawingSketch> oSketch;
    const inventor::DrawingSketches sketches = oSheet->Sketches();
    for (int i = 1, count = Take(sketches.Count()); i <= count && !oSketch; ++i) {
        const inventor::DrawingSketch sketch = Take(sketches.Item(i));
        const inventor::AttributeSets sets = sketch.AttributeSets();
        if (Take(sets.Count()) > 0 && Take(Take(sets.Item(1)).Name()) == kTT)
            oSketch = sketch;
    }
    if (!oSketch)
        return false;
    struct Box {
        QString text;
        inventor::Point2 at;
        int block;
    };
    QList<Box> found;
    const inventor::TextBoxes boxes = oSketch->TextBoxes();
    for (int i = 1, count = Take(boxes.Count()); i <= count; ++i) {
        const inventor::TextBox box = Take(boxes.Item(i));
        const QString text = Take(box.FormattedText()).replace(QStringLiteral("&quot;"), QStringLiteral("\""),
                                                               Qt::CaseInsensitive);
        const inventor::Point2 at = Take(box.Origin());
        found.append({text, at, at[0] >= W - kBlock1FromRight ? 1 : 2});
    }
    // Two boxes taken for one block would lose one of them: block 1 moved
    // left of its anchor, or block 2 far right. Block 2 always stands left
    // of block 1, so the right one is block 1.
    if (found.size() == 2 && found[0].block == found[1].block) {
        const bool firstRight = found[0].at[0] >= found[1].at[0];
        found[0].block = firstRight ? 1 : 2;
        found[1].block = firstRight ? 2 : 1;
    }
    QString sTT1, sTT2;
    for (const Box& box : found) {
        if (box.block == 1) {
            sTT1 = box.text;
            dXoffset1 = TTOffset(box.at[0], W - kBlock1FromRight);
            dYoffset1 = TTOffset(box.at[1], kBlock1Up);
        } else {
            sTT2 = box.text;
            dXoffset2 = TTOffset(box.at[0], W - kBlock2FromRight);
            dYoffset2 = TTOffset(box.at[1], kBlock2Up);
        }
    }
    iRowsCount1 = TT_RowsCount(sTT1);
    if (!sTT2.isEmpty())
        iRowsCount2 = TT_RowsCount(sTT2);
    arrTextTT = TT_TextToItems(sTT1, sTT2, bCheckDimAster, nDimsCount, a1c, a2c, a3c, a4c);
    return !sTT1.isEmpty() || !sTT2.isEmpty();
}

QList<qint16> clsKesp::TT_FindReferences(forms::Panel* pnStatus)
{
    QList<qint16> result{0};
    if (!IsDrawDoc(pnStatus))
        return result;
    const QStringList prefixes{QStringLiteral("п."), QStringLiteral("пп.")};
    ItemNumberList numbers{};
    const auto gather = [&](const QString& text) { ItemNumbersMerge(numbers, ItemRangesParse(text, prefixes)); };
    const auto gatherSketches = [&](const inventor::DrawingSketches& sketches) {
        for (int k = 1, sketchCount = Take(sketches.Count()); k <= sketchCount; ++k) {
            const inventor::TextBoxes boxes = Take(sketches.Item(k)).TextBoxes();
            for (int b = 1, boxCount = Take(boxes.Count()); b <= boxCount; ++b)
                gather(Take(Take(boxes.Item(b)).Text()));
        }
    };
    const inventor::Sheets sheets = oCurDrawDoc->Sheets();
    for (int s = 1, sheetCount = Take(sheets.Count()); s <= sheetCount; ++s) {
        const inventor::Sheet sheet = Take(sheets.Item(s));
        const inventor::SketchedSymbols symbols = sheet.SketchedSymbols();
        for (int y = 1, symbolCount = Take(symbols.Count()); y <= symbolCount; ++y) {
            const inventor::SketchedSymbol symbol = Take(symbols.Item(y));
            const inventor::TextBoxes boxes = Take(symbol.Definition()).Sketch().TextBoxes();
            for (int b = 1, boxCount = Take(boxes.Count()); b <= boxCount; ++b)
                gather(Take(symbol.GetResultText(Take(boxes.Item(b)))));
        }
        const inventor::DrawingNotes notes = sheet.DrawingNotes();
        for (int n = 1, noteCount = Take(notes.Count()); n <= noteCount; ++n)
            gather(Take(Take(notes.Item(n)).Text()));
        gatherSketches(sheet.Sketches());
        const inventor::DrawingViews views = sheet.DrawingViews();
        for (int v = 1, viewCount = Take(views.Count()); v <= viewCount; ++v)
            gatherSketches(Take(views.Item(v)).Sketches());
    }
    return TT_ReferencesSorted(numbers);
}
