// Page set-up, the page plan and the horizontal page breaks.
#include "platform/excel/tests/ModelFixture.h"

using namespace excel;

namespace {

// A formed A4 document: pages of rows 1-37 (852.5 pt) and 35 rows (857 pt)
// on the columns A:Z (535.5 pt), margins 0, centred.
class PageTest : public ModelTest {
protected:
    void Form(int pages)
    {
        for (int c = 1; c <= 26; ++c)
            sheet.Columns(c).setColumnWidth(c <= 20 ? 3.14 : 3.43);
        for (int r = 1; r <= 37 + 35 * (pages - 1); ++r) {
            const bool lastOfPage = r == 37 || (r > 37 && (r - 37) % 35 == 0);
            sheet.Rows(r).setRowHeight(r <= 37 ? (lastOfPage ? 24.5 : 23) : (lastOfPage ? 24 : 24.5));
            sheet.Cells(r, 3).setValue(QStringLiteral("строка %1").arg(r));
        }
        const excel::PageSetup page = sheet.PageSetup();
        page.setPrintArea(QStringLiteral("$A:$Z"));
        for (const auto set : {&excel::PageSetup::setLeftMargin, &excel::PageSetup::setRightMargin,
                               &excel::PageSetup::setTopMargin, &excel::PageSetup::setBottomMargin})
            (page.*set)(0);
        page.setCenterHorizontally(true);
        page.setPaperSize(xlPaperA4);
    }

    // The forming's print set-up: the i-th break moved to 35i + 3 while
    // there is one.
    void PrintSetUp(int pages)
    {
        for (int i = 1; i <= pages; ++i) {
            const int number = ErrorOf([&] { sheet.HPageBreaks()(i).setLocation(sheet.Rows(35 * i + 3)); });
            EXPECT_EQ(number, i < pages ? 0 : 9) << i;
        }
    }
};

TEST_F(PageTest, ThreeFormedPagesGetManualBreaksAndZoom98)
{
    Form(3);
    EXPECT_EQ(sheet.PageSetup().Zoom(), 100);
    EXPECT_EQ(sheet.HPageBreaks()(1).Location().Row(), 37) << "automatic: page 1 overflows at 100 %";
    PrintSetUp(3);
    EXPECT_EQ(sheet.PageSetup().Zoom(), 98);
    ASSERT_EQ(sheet.HPageBreaks().Count(), 2);
    EXPECT_EQ(sheet.HPageBreaks()(1).Location().Row(), 38);
    EXPECT_EQ(sheet.HPageBreaks()(2).Location().Row(), 73);
    EXPECT_EQ(ErrorOf([&] { sheet.HPageBreaks()(3); }), 9);
}

TEST_F(PageTest, OnePageWithDragOffHasNoBreakAndZoom98)
{
    Form(1);
    ASSERT_EQ(sheet.HPageBreaks().Count(), 1);
    sheet.HPageBreaks()(1).DragOff(xlDown, 1);
    EXPECT_EQ(sheet.HPageBreaks().Count(), 0);
    EXPECT_EQ(sheet.PageSetup().Zoom(), 98);
}

TEST_F(PageTest, ThePrintAreaAndManualBreaksMoveWithTheShiftMap)
{
    Form(2);
    sheet.HPageBreaks().Add(sheet.Rows(38));
    sheet.Columns(1).Insert();
    EXPECT_EQ(sheet.PageSetup().PrintArea(), QStringLiteral("$B:$AA"));
    sheet.PageSetup().setZoom(50); // no automatic break before the manual one
    sheet.Rows(QStringLiteral("10:11")).Insert();
    EXPECT_EQ(sheet.HPageBreaks()(1).Location().Row(), 40);
}

TEST_F(PageTest, PageSetUpRefusesValuesOutsideExcelsRanges)
{
    const excel::PageSetup page = sheet.PageSetup();
    EXPECT_EQ(ErrorOf([&] { page.setZoom(9); }), 1004);
    EXPECT_EQ(ErrorOf([&] { page.setZoom(401); }), 1004);
    EXPECT_EQ(ErrorOf([&] { page.setLeftMargin(-1); }), 1004);
    EXPECT_EQ(ErrorOf([&] { page.setPaperSize(777); }), 1004);
    EXPECT_EQ(ErrorOf([&] { page.setOrientation(3); }), 1004);
    EXPECT_EQ(ErrorOf([&] { page.setPrintArea(QStringLiteral("$A:")); }), 1004);
    page.setOrientation(xlLandscape);
    page.setPaperSize(xlPaperA3);
    EXPECT_EQ(page.PaperSize(), xlPaperA3);
    EXPECT_DOUBLE_EQ(app.InchesToPoints(0.5), 36);
}

} // namespace
