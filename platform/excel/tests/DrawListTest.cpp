// The draw list of small in-memory sheets: where edges, fills, texts and
// pictures land on the paper, in points.
#include "platform/excel/render/DrawListBuilder.h"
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
        ModelTest::SetUp();
        // No margins: paper points equal sheet points. Default columns are
        // 64 px = 48 pt wide, rows 12.75 pt high.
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
    const Case cases[] = {
        {"A1", basic::Variant(QStringLiteral("Изм.")), QStringLiteral("ISOCPEUR"), excel::xlHorizontal,
         QStringLiteral("osifont"), -1, 0},
        {"A2", basic::Variant(12.5), QStringLiteral("Arial"), excel::xlHorizontal, QStringLiteral("Liberation Sans"), 1, 0},
        {"A3", basic::Variant(QStringLiteral("Инв. № подл.")), QStringLiteral("ISOCPEUR"), 90,
         QStringLiteral("osifont"), -1, 90},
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
    EXPECT_EQ(list.log, QStringList{QStringLiteral("шрифт «Courier» заменён на DejaVu Sans")});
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

} // namespace
