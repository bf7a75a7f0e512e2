// The draw list of small in-memory sheets: where edges, fills, texts and
// pictures land on the paper, in points.
#include "platform/excel/render/FontMapping.h"
#include "platform/excel/render/DrawListBuilder.h"
#include "platform/excel/render/TextLayout.h"
#include "platform/excel/tests/GuiApplication.h"
#include "platform/excel/tests/ModelFixture.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

namespace {

using excel::render::DrawList;
using excel::render::DrawPage;
using excel::render::LineItem;

class DrawListTest : public ModelTest {
protected:
    void SetUp() override
    {
        EnsureGuiApplication();
        ModelTest::SetUp();
        // No margins: paper points equal sheet points. Columns are 48 pt
        // wide, rows 12.75 pt high.
        sheet.Columns(QStringLiteral("A:Z")).setColumnWidth(48 / 5.55 - 5.0 / 7);
        excel::PageSetup page = sheet.PageSetup();
        page.setLeftMargin(0);
        page.setTopMargin(0);
        page.setRightMargin(0);
        page.setBottomMargin(0);
    }
    DrawPage OnlyPage()
    {
        const DrawList list = excel::render::BuildDrawList(sheet);
        EXPECT_EQ(list.pages.size(), 1u);
        return list.pages.empty() ? DrawPage() : list.pages.front();
    }
    static int CountAt(const DrawPage& page, QPointF from, QPointF to)
    {
        int n = 0;
        for (const LineItem& l : page.lines)
            n += std::abs(l.from.x() - from.x()) < 0.01 && std::abs(l.from.y() - from.y()) < 0.01
                && std::abs(l.to.x() - to.x()) < 0.01 && std::abs(l.to.y() - to.y()) < 0.01;
        return n;
    }
};

TEST_F(DrawListTest, AFramedRangeGivesEachEdgeOnceAtItsWidth)
{
    sheet.Range(QStringLiteral("A1")).setValue(QStringLiteral("x"));
    sheet.Range(QStringLiteral("B2:C3")).Borders().setLineStyle(excel::xlContinuous);
    sheet.Range(QStringLiteral("B2:C3")).Borders(excel::xlEdgeBottom).setWeight(excel::xlMedium);
    const DrawPage page = OnlyPage();
    EXPECT_NEAR(page.width, 595.28, 0.01);
    EXPECT_NEAR(page.height, 841.89, 0.01);
    ASSERT_EQ(page.lines.size(), 12u); // 3 horizontal and 3 vertical lines of two segments

    struct Case { const char* what; QPointF from, to; double width; };
    const Case cases[] = {
        {"top of B2", {48, 12.75}, {96, 12.75}, 0.75},
        {"inner line between rows 2 and 3", {96, 25.5}, {144, 25.5}, 0.75},
        {"medium bottom of C3", {96, 38.25}, {144, 38.25}, 1.5},
        {"left of B3", {48, 25.5}, {48, 38.25}, 0.75},
        {"right of C2", {144, 12.75}, {144, 25.5}, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(CountAt(page, c.from, c.to), 1);
        for (const LineItem& l : page.lines) {
            if (l.from == c.from && l.to == c.to) {
                EXPECT_DOUBLE_EQ(l.width, c.width);
            }
        }
    }
}

TEST_F(DrawListTest, APagePrintsTheLinesItsOwnCellsHoldOnItsBorder)
{
    // Two pages at the break before row 4: the frame of the second begins
    // at row 4, and row 3 above it holds no line.
    sheet.Range(QStringLiteral("B1:C2")).Borders().setLineStyle(excel::xlContinuous);
    sheet.Range(QStringLiteral("B3")).setValue(QStringLiteral("Копировал:"));
    sheet.Range(QStringLiteral("B4:C5")).Borders().setLineStyle(excel::xlContinuous);
    sheet.HPageBreaks().Add(sheet.Range(QStringLiteral("A4")));
    const DrawList list = excel::render::BuildDrawList(sheet);
    ASSERT_EQ(list.pages.size(), 2u);
    const DrawPage& first = list.pages[0];
    const DrawPage& second = list.pages[1];
    EXPECT_EQ(CountAt(first, {48, 38.25}, {96, 38.25}), 0) << "nothing below the line row of page 1";
    EXPECT_EQ(CountAt(first, {48, 25.5}, {96, 25.5}), 1) << "its frame's bottom";
    EXPECT_EQ(CountAt(second, {48, 0}, {96, 0}), 1) << "page 2 closed at its top";
}

TEST_F(DrawListTest, ALandscapePageOfTextsReadingDownIsPutUprightOnPortraitPaper)
{
    sheet.PageSetup().setOrientation(excel::xlLandscape);
    for (const char* cell : {"B2", "C2", "D2"}) {
        sheet.Range(QString::fromLatin1(cell)).setValue(QStringLiteral("Изм."));
        sheet.Range(QString::fromLatin1(cell)).setOrientation(-90);
    }
    sheet.Range(QStringLiteral("A1")).setValue(QStringLiteral("Инв. № подл."));
    sheet.Range(QStringLiteral("B1:D2")).Borders(excel::xlEdgeTop).setLineStyle(excel::xlContinuous);
    DrawPage page = OnlyPage();
    EXPECT_NEAR(page.width, 595.28, 0.01) << "portrait";
    EXPECT_NEAR(page.height, 841.89, 0.01);
    int level = 0, up = 0;
    for (const auto& text : page.texts) {
        level += text.rotation == 0;
        up += text.rotation == 90;
    }
    EXPECT_EQ(level, 3) << "the texts that read down read across";
    EXPECT_EQ(up, 1) << "the one across reads up, as a margin strip";
    // The top line of B1:D1 runs down the left of the turned page.
    EXPECT_EQ(CountAt(page, {0, 841.89 - 48}, {0, 841.89 - 96}), 1);

    // A page with a text reading up stays as it is.
    sheet.Range(QStringLiteral("E2")).setValue(QStringLiteral("Поз."));
    sheet.Range(QStringLiteral("E2")).setOrientation(90);
    page = OnlyPage();
    EXPECT_NEAR(page.width, 841.89, 0.01);
}

TEST_F(DrawListTest, AMergedAreaIsOneBoxWithoutInnerEdges)
{
    excel::Range area = sheet.Range(QStringLiteral("B2:C3"));
    area.Borders().setLineStyle(excel::xlContinuous);
    area.Merge();
    area.setValue(QStringLiteral("Обозначение"));
    area.setHorizontalAlignment(excel::xlCenter);
    const DrawPage page = OnlyPage();
    EXPECT_EQ(page.lines.size(), 8u);
    EXPECT_EQ(CountAt(page, {96, 12.75}, {96, 25.5}), 0);
    EXPECT_EQ(CountAt(page, {48, 25.5}, {96, 25.5}), 0);
    ASSERT_EQ(page.texts.size(), 1u);
    EXPECT_EQ(page.texts[0].box, QRectF(48, 12.75, 96, 25.5));
    EXPECT_EQ(page.texts[0].hAlign, 0);
}

TEST_F(DrawListTest, TextsTakeTheirAlignmentRotationAndMappedFont)
{
    struct Case {
        const char* cell;
        basic::Variant value;
        QString font;
        int orientation;
        QString family;
        int hAlign;
        int rotation;
    };
    // The drafting font is the program's own where it is installed for the
    // user, else the free font it is made from.
    bool substituted = false;
    const QString drafting = excel::render::MappedFamily(QStringLiteral("ISOCPEUR"), &substituted);
    EXPECT_TRUE(drafting == QStringLiteral("ISOCPEUR") || drafting == QStringLiteral("osifont"));
    const Case cases[] = {
        {"A1", basic::Variant(QStringLiteral("Изм.")), QStringLiteral("ISOCPEUR"), excel::xlHorizontal, drafting, -1, 0},
        {"A2", basic::Variant(12.5), QStringLiteral("Arial"), excel::xlHorizontal, QStringLiteral("Liberation Sans"), 1, 0},
        {"A3", basic::Variant(QStringLiteral("Инв. № подл.")), QStringLiteral("ISOCPEUR"), 90, drafting, -1, 90},
        {"A4", basic::Variant(QStringLiteral("вниз")), QStringLiteral("Courier"), excel::xlDownward,
         QStringLiteral("DejaVu Sans"), -1, -90},
    };
    for (const Case& c : cases) {
        excel::Range cell = sheet.Range(QString::fromLatin1(c.cell));
        cell.setValue(c.value);
        cell.Font().setName(c.font);
        cell.setOrientation(c.orientation);
    }
    const DrawList list = excel::render::BuildDrawList(sheet);
    ASSERT_EQ(list.pages.size(), 1u);
    const DrawPage& page = list.pages[0];
    ASSERT_EQ(page.texts.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].cell);
        const auto& t = page.texts[i];
        ASSERT_EQ(t.runs.size(), 1u);
        EXPECT_EQ(t.runs[0].family, cases[i].family);
        EXPECT_EQ(t.hAlign, cases[i].hAlign);
        EXPECT_EQ(t.rotation, cases[i].rotation);
        EXPECT_EQ(t.box, QRectF(0, 12.75 * double(i), 48, 12.75));
    }
    // The turned texts are longer than their rows are high: the log says so.
    EXPECT_EQ(list.log, QStringList({QStringLiteral("шрифт «Courier» заменён на DejaVu Sans"),
                                     QStringLiteral("Лист1, страница 1: текст «Инв. № подл.» не помещается (58.2 пт из 12.8)"),
                                     QStringLiteral("Лист1, страница 1: текст «вниз» не помещается (24.2 пт из 12.8)")}));
}

TEST_F(DrawListTest, ASubscriptRunIsSmallerAndLowered)
{
    excel::Range cell = sheet.Range(QStringLiteral("A1"));
    cell.setValue(QStringLiteral("О1"));
    cell.Font().setSize(12);
    cell.Characters(2, 1).Font().setSubscript(true);
    const DrawPage page = OnlyPage();
    ASSERT_EQ(page.texts.size(), 1u);
    const auto& runs = page.texts[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, QStringLiteral("О"));
    EXPECT_DOUBLE_EQ(runs[0].size, 12);
    EXPECT_EQ(runs[1].text, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(runs[1].size, 8);
    EXPECT_LT(runs[1].baselineShift, 0);
}

TEST_F(DrawListTest, HiddenZerosFillsAndWhiteTexts)
{
    sheet.Range(QStringLiteral("A1")).setValue(0);
    sheet.Range(QStringLiteral("A2")).setValue(QStringLiteral("скрыто"));
    sheet.Range(QStringLiteral("A2")).Font().setColorIndex(2);
    sheet.Range(QStringLiteral("B1")).Interior().setColorIndex(3);
    app.ActiveWindow().setDisplayZeros(false);
    const DrawPage page = OnlyPage();
    ASSERT_EQ(page.texts.size(), 1u);
    EXPECT_EQ(page.texts[0].runs[0].colour, QColor(Qt::white));
    ASSERT_EQ(page.fills.size(), 1u);
    EXPECT_EQ(page.fills[0].rect, QRectF(48, 0, 48, 12.75));
    EXPECT_EQ(page.fills[0].colour, QColor(255, 0, 0));
}

TEST_F(DrawListTest, APictureIsStretchedToItsAnchors)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("logo.png"));
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(file));
    sheet.Shapes().AddPicture(file, false, true, 48, 12.75, 96, 25.5);
    sheet.Range(QStringLiteral("D3")).setValue(QStringLiteral("до угла"));
    const DrawPage page = OnlyPage();
    ASSERT_EQ(page.pictures.size(), 1u);
    EXPECT_NEAR(page.pictures[0].rect.left(), 48, 0.01);
    EXPECT_NEAR(page.pictures[0].rect.top(), 12.75, 0.01);
    EXPECT_NEAR(page.pictures[0].rect.width(), 96, 0.01);
    EXPECT_NEAR(page.pictures[0].rect.height(), 25.5, 0.01);
    EXPECT_FALSE(page.pictures[0].bytes.isEmpty());
}

TEST_F(DrawListTest, ShrinkToFitLowersTheSizeUntilTheLineFits)
{
    excel::Range cell = sheet.Range(QStringLiteral("A1"));
    cell.setValue(QStringLiteral("Наименование изделия"));
    cell.Font().setName(QStringLiteral("Arial"));
    cell.setShrinkToFit(true);
    sheet.Range(QStringLiteral("A2")).setValue(QStringLiteral("Эта ячейка не сжимается"));
    sheet.Range(QStringLiteral("A2")).setShrinkToFit(true);
    sheet.Range(QStringLiteral("A2")).setWrapText(true);
    const DrawPage page = OnlyPage();
    ASSERT_EQ(page.texts.size(), 2u);
    const auto& shrunk = page.texts[0];
    EXPECT_LT(shrunk.runs[0].size, 10);
    EXPECT_GT(shrunk.runs[0].size, 3);
    EXPECT_LE(excel::render::RunsWidth(shrunk.runs), 48 - 2 * excel::render::kTextPadding);
    EXPECT_EQ(shrunk.clip, shrunk.box) << "a shrunk text does not spill";
    EXPECT_DOUBLE_EQ(page.texts[1].runs[0].size, 10) << "wrapped text is never shrunk";
}

TEST_F(DrawListTest, LongTextsSpillIntoEmptyNeighboursOnly)
{
    // Columns are 48 pt wide; each text needs about two and a half.
    const QString text = QStringLiteral("Сборочный чертёж изделия");
    struct Case {
        const char* cell;
        int hAlign;
        const char* blocker; // a neighbour's text, or none
        double left, right;  // expected clip, points
    };
    const Case cases[] = {
        {"B1", excel::xlLeft, nullptr, 48, 192},   // to the right over C1 and D1
        {"B2", excel::xlLeft, "C2", 48, 96},       // blocked at once: clipped at its cell
        {"C3", excel::xlLeft, "E3", 96, 192},      // over D3 up to E3's text
        {"D4", excel::xlRight, nullptr, 48, 192},  // to the left over C4 and B4
        {"C5", excel::xlCenter, nullptr, 48, 192}, // to both sides
        {"B6", excel::xlLeft, nullptr, 48, 192},   // a formula's text spills too
    };
    for (const Case& c : cases) {
        excel::Range cell = sheet.Range(QString::fromLatin1(c.cell));
        if (std::string_view(c.cell) == "B6")
            cell.setFormula(QStringLiteral("=\"") + text + QStringLiteral("\""));
        else
            cell.setValue(text);
        cell.Font().setName(QStringLiteral("Arial"));
        cell.setHorizontalAlignment(c.hAlign);
        if (c.blocker)
            sheet.Range(QString::fromLatin1(c.blocker)).setValue(QStringLiteral("x"));
    }
    // A wrapped, a rotated and a merged long text stay in their boxes.
    for (const char* address : {"A7", "A8", "A9:B9"}) {
        excel::Range cell = sheet.Range(QString::fromLatin1(address));
        cell.setValue(text);
        cell.Font().setName(QStringLiteral("Arial"));
    }
    sheet.Range(QStringLiteral("A7")).setWrapText(true);
    sheet.Range(QStringLiteral("A8")).setOrientation(90);
    sheet.Range(QStringLiteral("A9:B9")).Merge();

    const DrawPage page = OnlyPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const excel::Range cell = sheet.Range(QString::fromLatin1(c.cell));
        const auto found = std::find_if(page.texts.begin(), page.texts.end(), [&](const auto& t) {
            return std::abs(t.box.top() - cell.Top()) < 0.01 && t.runs[0].text == text;
        });
        ASSERT_NE(found, page.texts.end());
        EXPECT_NEAR(found->clip.left(), c.left, 0.01);
        EXPECT_NEAR(found->clip.right(), c.right, 0.01);
        EXPECT_DOUBLE_EQ(found->clip.top(), found->box.top());
    }
    for (const auto& t : page.texts) {
        if (t.box.top() >= 12.75 * 6) {
            SCOPED_TRACE(t.box.top());
            EXPECT_EQ(t.clip, t.box);
        }
    }
}

TEST_F(DrawListTest, RotatedTextsAreLaidOutInsideTheirTurnedBox)
{
    // A tall narrow box, as the binding strip's captions have.
    sheet.Rows(QStringLiteral("1:4")).setRowHeight(30);
    excel::Range box = sheet.Range(QStringLiteral("A1:A4"));
    box.Merge();
    box.setValue(QStringLiteral("Инв. № подл."));
    box.setHorizontalAlignment(excel::xlCenter);
    box.setVerticalAlignment(excel::xlBottom);
    const QRectF area(0, 0, 48, 120);
    struct Case {
        int orientation;
        QPointF along; // where the reading direction points on the paper
        bool startsAtBottom;
    };
    const Case cases[] = {{90, {0, -1}, true}, {-90, {0, 1}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        box.setOrientation(c.orientation);
        const DrawPage page = OnlyPage();
        ASSERT_EQ(page.texts.size(), 1u);
        const auto& item = page.texts[0];
        EXPECT_EQ(item.box, area);
        EXPECT_EQ(item.rotation, c.orientation);
        const excel::render::TextLayout layout = excel::render::LayOutText(item);
        EXPECT_EQ(layout.frame, QSizeF(120, 48));
        // The frame's corners land on the area's corners.
        const QRectF mapped = layout.transform.mapRect(QRectF(QPointF(0, 0), layout.frame));
        EXPECT_NEAR(mapped.left(), 0, 0.01);
        EXPECT_NEAR(mapped.top(), 0, 0.01);
        EXPECT_NEAR(mapped.width(), 48, 0.01);
        EXPECT_NEAR(mapped.height(), 120, 0.01);
        const QPointF direction = layout.transform.map(QPointF(1, 0)) - layout.transform.map(QPointF(0, 0));
        EXPECT_NEAR(direction.x(), c.along.x(), 1e-9);
        EXPECT_NEAR(direction.y(), c.along.y(), 1e-9);
        // Aligned at the cell's bottom: the text starts near the bottom when
        // it reads up and ends there when it reads down; centred across.
        ASSERT_FALSE(layout.runs.empty());
        const QPointF start = layout.transform.map(layout.runs[0].baseline);
        const double advance = excel::render::RunsWidth(item.runs);
        const QPointF end = layout.transform.map(layout.runs[0].baseline + QPointF(advance, 0));
        EXPECT_TRUE(area.contains(start) && area.contains(end));
        const double bottomEnd = c.startsAtBottom ? start.y() : end.y();
        EXPECT_NEAR(bottomEnd, 120 - excel::render::kTextPadding, 0.01);
        EXPECT_GT(start.x(), 12);
        EXPECT_LT(start.x(), 36);
    }
}

TEST_F(DrawListTest, WrappedTextsBreakAtSpacesAndLineFeedsInsideTheirCell)
{
    sheet.Rows(1).setRowHeight(60);
    excel::Range cell = sheet.Range(QStringLiteral("A1"));
    cell.setValue(QStringLiteral("Болт М8 ГОСТ 7798-70\nсталь"));
    cell.Font().setName(QStringLiteral("Arial"));
    const DrawPage page = OnlyPage();
    ASSERT_EQ(page.texts.size(), 1u);
    EXPECT_TRUE(page.texts[0].wrap) << "a line feed turns wrapping on";
    const excel::render::TextLayout layout = excel::render::LayOutText(page.texts[0]);
    QStringList words;
    QList<double> lines;
    for (const auto& run : layout.runs) {
        words << run.text;
        if (!lines.contains(run.baseline.y()))
            lines << run.baseline.y();
        EXPECT_GE(run.baseline.x(), excel::render::kTextPadding - 0.01);
        EXPECT_LE(run.baseline.x(), 48);
    }
    EXPECT_EQ(words.join(QLatin1Char(' ')), QStringLiteral("Болт М8 ГОСТ 7798-70 сталь"));
    EXPECT_GE(lines.size(), 3) << "the line feed and the narrow cell both break";
    EXPECT_LE(lines.back(), 60);
}

} // namespace
