// Page set-up, the page plan and the horizontal page breaks.
#include "platform/excel/CellAddress.h"
#include "platform/excel/PagePlan.h"
#include "platform/excel/tests/ModelFixture.h"

#include <functional>

using namespace excel;

namespace {

// A formed A4 document: pages of rows 1-37 (852.5 pt) and 35 rows (857 pt)
// on the columns A:Z (566 pt), margins 0, centred.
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
        NoMargins();
        page.setCenterHorizontally(true);
        page.setPaperSize(xlPaperA4);
    }

    void NoMargins()
    {
        const excel::PageSetup page = sheet.PageSetup();
        for (const auto set : {&excel::PageSetup::setLeftMargin, &excel::PageSetup::setRightMargin,
                               &excel::PageSetup::setTopMargin, &excel::PageSetup::setBottomMargin})
            (page.*set)(0);
    }

    // The forming's print set-up: the i-th break moved to 35i + 3 while
    // there is one.
    void PrintSetUp(int pages)
    {
        for (int i = 1; i <= pages; ++i)
            EXPECT_EQ(MoveBreak(i), i < pages ? 0 : 9) << i;
    }
    int MoveBreak(int i)
    {
        return ErrorOf([&] { sheet.HPageBreaks()(i).setLocation(sheet.Rows(35 * i + 3)); });
    }

    std::vector<excel::detail::PlannedPage> Pages() const { return excel::detail::PlanPages(sheet.Model()); }
    // The pages' first and last rows: "1-37 38-72".
    QString RowsOf(const std::vector<excel::detail::PlannedPage>& pages) const
    {
        QStringList rows;
        for (const auto& page : pages)
            rows << QStringLiteral("%1-%2").arg(page.cells.r1).arg(page.cells.r2);
        return rows.join(QLatin1Char(' '));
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
    EXPECT_EQ(RowsOf(Pages()), QStringLiteral("1-37"));
}

TEST_F(PageTest, TheFormedPagesLieCentredOnA4At98Percent)
{
    Form(3);
    PrintSetUp(3);
    const auto pages = Pages();
    EXPECT_EQ(RowsOf(pages), QStringLiteral("1-37 38-72 73-107"));
    for (const auto& page : pages) {
        EXPECT_EQ(page.cells.c1, 1);
        EXPECT_EQ(page.cells.c2, 26);
        EXPECT_DOUBLE_EQ(page.scale, 0.98);
        EXPECT_NEAR(page.paperWidth, 595.28, 0.01);
        EXPECT_NEAR(page.paperHeight, 841.89, 0.01);
        EXPECT_NEAR(page.offsetX, (595.28 - sheet.Range(QStringLiteral("A:Z")).Width() * 0.98) / 2, 0.01) << "centred across";
        EXPECT_NEAR(page.offsetY, 0, 0.01) << "a page 1.9 pt short of the paper still starts at the top";
    }
}

TEST_F(PageTest, WithoutManualBreaksPagesEndWhereTheNextRowWouldOverflow)
{
    Form(3);
    const auto pages = Pages();
    EXPECT_EQ(pages.front().cells.r1, 1);
    EXPECT_EQ(pages.front().cells.r2, 36) << "36 rows of 23 pt fit, the 37th of 24.5 does not";
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            EXPECT_EQ(pages[i].cells.r1, pages[i - 1].cells.r2 + 1);
        }
        double height = 0;
        for (int r = pages[i].cells.r1; r <= pages[i].cells.r2; ++r)
            height += sheet.Rows(r).RowHeight().toDouble();
        EXPECT_LE(height, 841.89) << "page " << i + 1;
    }
    EXPECT_EQ(pages.back().cells.r2, 107);

    sheet.Rows(5).setRowHeight(0);
    EXPECT_EQ(Pages().front().cells.r2, 37) << "a hidden row takes no room";
}

TEST_F(PageTest, ATrailingPageThatPrintsNothingIsDropped)
{
    Form(3);
    const Range below = sheet.Range(QStringLiteral("C110"));
    struct Case {
        const char* what;
        std::function<void()> put;
        QString rows;
    } cases[] = {
        {"a number format only", [&] { below.setNumberFormat(QStringLiteral("@")); },
         QStringLiteral("1-37 38-72 73-107")},
        {"a zero hidden with the zeros", [&] {
             below.setValue(0);
             app.ActiveWindow().setDisplayZeros(false);
         }, QStringLiteral("1-37 38-72 73-107")},
        {"a text", [&] { below.setValue(QStringLiteral("x")); }, QStringLiteral("1-37 38-72 73-107 108-110")},
        {"a fill", [&] { below.Interior().setColorIndex(36); }, QStringLiteral("1-37 38-72 73-107 108-110")},
        {"a line", [&] { below.Borders(xlEdgeBottom).setLineStyle(xlContinuous); },
         QStringLiteral("1-37 38-72 73-107 108-110")},
    };
    for (const Case& c : cases) {
        below.Clear();
        app.ActiveWindow().setDisplayZeros(true);
        c.put();
        // The used rows now run past the third page, so the forming's third
        // break exists and goes to 108.
        for (int i = 1; i <= 3; ++i)
            ASSERT_EQ(MoveBreak(i), 0) << c.what << ", break " << i;
        EXPECT_EQ(RowsOf(Pages()), c.rows) << c.what;
    }
}

// Only pages that print something come out, leading and middle ones as
// well as trailing ones, unless a manual break ending them or a print area
// naming its rows asks for them.
TEST_F(PageTest, PagesThatPrintNothingAreLeftOutUnlessAskedFor)
{
    struct Case {
        const char* what;
        std::function<void(const Worksheet&)> put;
        QString pages; // first and last cell of each page
    } cases[] = {
        {"an empty sheet", [](const Worksheet&) {}, QString()},
        {"a format without print", [](const Worksheet& ws) { ws.Range(QStringLiteral("D4")).Font().setBold(true); }, QString()},
        {"one cell at Z1000", [](const Worksheet& ws) { ws.Range(QStringLiteral("Z1000")).setValue(QStringLiteral("z")); },
         QStringLiteral("S970:Z1000")},
        {"one cell at A100000", [](const Worksheet& ws) { ws.Range(QStringLiteral("A100000")).setValue(QStringLiteral("a")); },
         QStringLiteral("A99979:A100000")},
        {"a fill far right", [](const Worksheet& ws) { ws.Range(QStringLiteral("AD3")).Interior().setColorIndex(36); },
         QStringLiteral("AB1:AD3")},
        {"a blank page a manual break ends",
         [](const Worksheet& ws) {
             ws.Range(QStringLiteral("A1")).setValue(QStringLiteral("1"));
             ws.Range(QStringLiteral("A30")).setValue(QStringLiteral("3"));
             ws.HPageBreaks().Add(ws.Range(QStringLiteral("A10")));
             ws.HPageBreaks().Add(ws.Range(QStringLiteral("A20")));
         },
         QStringLiteral("A1:A9 A10:A19 A20:A30")},
        {"a blank page after the last manual break",
         [](const Worksheet& ws) {
             ws.Range(QStringLiteral("A1")).setValue(QStringLiteral("1"));
             ws.Range(QStringLiteral("A25")).setNumberFormat(QStringLiteral("@"));
             ws.HPageBreaks().Add(ws.Range(QStringLiteral("A20")));
         },
         QStringLiteral("A1:A19")},
        {"a print area naming its rows",
         [](const Worksheet& ws) {
             ws.Range(QStringLiteral("B2")).setValue(QStringLiteral("2"));
             ws.PageSetup().setPrintArea(QStringLiteral("$A$1:$B$120"));
         },
         QStringLiteral("A1:B57 A58:B114 A115:B120")},
    };
    for (const Case& c : cases) {
        const Worksheet ws = book.Worksheets().Add();
        c.put(ws);
        QStringList pages;
        for (const auto& page : excel::detail::PlanPages(ws.Model()))
            pages << excel::detail::AreaAddress(page.cells, false, false);
        EXPECT_EQ(pages.join(QLatin1Char(' ')), c.pages) << c.what;
    }
}

TEST_F(PageTest, GroupSpecificationPagesAtZoom98KeepTheirZoom)
{
    for (int c = 1; c <= 31; ++c)
        sheet.Columns(c).setColumnWidth(3.71);
    for (int r = 1; r <= 79; ++r) {
        sheet.Rows(r).setRowHeight(r <= 27 ? 21.27 : 21.86);
        sheet.Cells(r, 5).setValue(QStringLiteral("строка %1").arg(r));
    }
    const excel::PageSetup page = sheet.PageSetup();
    page.setPrintArea(QStringLiteral("$A:$AE"));
    NoMargins();
    page.setOrientation(xlLandscape);
    page.setZoom(98);
    for (int i = 1; 26 * i + 2 <= 79; ++i)
        sheet.HPageBreaks().Add(sheet.Rows(26 * i + 2));
    EXPECT_EQ(page.Zoom(), 98);
    const auto pages = Pages();
    EXPECT_EQ(RowsOf(pages), QStringLiteral("1-27 28-53 54-79"));
    EXPECT_NEAR(pages.front().paperWidth, 841.89, 0.01) << "landscape";
    EXPECT_EQ(pages.front().cells.c2, 31);
}

TEST_F(PageTest, AValueOutsideThePrintAreasColumnsAddsNoBreakAndNoPage)
{
    Form(3);
    const int automatic = sheet.HPageBreaks().Count();
    const QString automaticPages = RowsOf(Pages());
    PrintSetUp(3);
    const QString formedPages = RowsOf(Pages());
    struct Case {
        const char* cell;
    };
    const Case cases[] = {{"XFD1048576"}, {"XFD300000"}, {"AA1048576"}, {"AA108"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const excel::Range stray = sheet.Range(QString::fromLatin1(c.cell));
        stray.setValue(QStringLiteral("далеко"));
        EXPECT_EQ(sheet.HPageBreaks().Count(), 2);
        EXPECT_EQ(sheet.PageSetup().Zoom(), 98);
        EXPECT_EQ(RowsOf(Pages()), formedPages);
        stray.ClearContents();
    }

    // Before the print set-up only automatic breaks cut the print area.
    sheet = book.Worksheets().Add();
    Form(3);
    sheet.Range(QStringLiteral("XFD1048576")).setValue(QStringLiteral("далеко"));
    EXPECT_EQ(sheet.HPageBreaks().Count(), automatic);
    EXPECT_EQ(RowsOf(Pages()), automaticPages);
}

TEST_F(PageTest, AValueFarDownInsideThePrintAreaPrintsOnItsOwnPage)
{
    Form(3);
    PrintSetUp(3);
    sheet.Range(QStringLiteral("E300000")).setValue(QStringLiteral("далеко"));
    EXPECT_GT(sheet.HPageBreaks().Count(), 2) << "automatic breaks run down to it";
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 4u) << "the empty pages between are left out";
    EXPECT_EQ(RowsOf({pages.begin(), pages.begin() + 3}), QStringLiteral("1-37 38-72 73-107"));
    EXPECT_LE(pages.back().cells.r1, 300000);
    EXPECT_EQ(pages.back().cells.r2, 300000);
}

TEST_F(PageTest, BreaksReadBetweenChangesAreThoseOfAFreshPagination)
{
    Form(4);
    const auto fresh = [&] {
        sheet.Model().startsGeneration = 0; // forgets the starts known
        return excel::detail::PageStarts(sheet.Model());
    };
    const auto read = [&] {
        std::vector<int> rows;
        for (int i = 1; i <= sheet.HPageBreaks().Count(); ++i)
            rows.push_back(sheet.HPageBreaks()(i).Location().Row());
        return rows;
    };
    const auto breaks = [&] { return sheet.HPageBreaks(); };
    // Break i, or the last one when there are fewer, moved to the row.
    const auto move = [&](int i, int row) { breaks()(std::min(i, breaks().Count())).setLocation(sheet.Rows(row)); };
    struct Step {
        const char* what;
        std::function<void()> change;
        bool breaks = true; // a change of the breaks, which fits the zoom
    };
    const Step steps[] = {
        {"the second moved down", [&] { move(2, 80); }},
        {"the second moved far down: its region grows", [&] { move(2, 100); }},
        {"the first moved up", [&] { move(1, 20); }},
        {"one added above all", [&] { breaks().Add(sheet.Rows(5)); }},
        {"the last dragged off", [&] { breaks()(breaks().Count()).DragOff(xlDown, 1); }},
        {"a row made taller", [&] { sheet.Rows(30).setRowHeight(200); }, false},
        {"a break moved above the taller row", [&] { move(3, 25); }},
        {"a row above the moved break made taller", [&] { sheet.Rows(10).setRowHeight(300); }, false},
        {"a break moved below it", [&] { move(breaks().Count(), 120); }},
        {"the zoom lowered", [&] { sheet.PageSetup().setZoom(60); }, false},
        {"one moved past the end", [&] { move(2, 140); }},
        {"the first dragged off", [&] { breaks()(1).DragOff(xlDown, 1); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ErrorOf([&] { (void)breaks()(1); }); // only the first start is known before the change
        step.change();
        if (breaks().Count() >= 2)
            (void)breaks()(2);
        const std::vector<int> known = read();
        EXPECT_EQ(known, fresh());
        if (!step.breaks)
            continue;
        // Every fixed region fits at the zoom: a fit over all of them
        // leaves it as it is.
        const int zoom = sheet.PageSetup().Zoom();
        excel::detail::FitZoom(const_cast<excel::detail::SheetData&>(sheet.Model()));
        EXPECT_EQ(sheet.PageSetup().Zoom(), zoom);
    }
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

// Long runs of rows never written, between rows of other heights, hidden
// rows and breaks set by hand, at several zooms: the page starts are those
// of a pagination that adds the rows one by one.
TEST_F(PageTest, StartsOverLongEmptyStretchesAreThoseOfARowByRowPagination)
{
    struct Case {
        const char* name;
        int lastRow; // the value that makes the sheet this long
        int zoom;
        std::vector<std::pair<int, double>> heights;
        std::vector<int> manual;
    };
    const Case cases[] = {
        {"one stretch", 20000, 100, {}, {}},
        {"stretches between taller, hidden and lower rows", 20000, 37,
         {{2, 30}, {5000, 200}, {5001, 0}, {5002, 3}, {12000, 409}, {19999, 1}}, {}},
        {"breaks by hand within stretches", 20000, 100, {{100, 50}}, {7000, 7001, 15000, 19990}},
        {"many rows a page", 30000, 10, {{29000, 409}}, {}},
        {"rows taller than a page", 20000, 400, {{8000, 409}, {8001, 300}}, {}},
        {"a break by hand after them", 20000, 400, {{8000, 409}, {8001, 300}}, {8001}},
        {"the last rows of the sheet", 1048576, 100, {{1048000, 100}}, {1047000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Worksheet ws = book.Sheets().Add();
        const excel::PageSetup page = ws.PageSetup();
        for (const auto set : {&excel::PageSetup::setLeftMargin, &excel::PageSetup::setRightMargin,
                               &excel::PageSetup::setTopMargin, &excel::PageSetup::setBottomMargin})
            (page.*set)(0);
        page.setPaperSize(xlPaperA4);
        page.setZoom(c.zoom);
        ws.Cells(c.lastRow, 5).setValue(QStringLiteral("далеко"));
        for (const auto& [row, height] : c.heights)
            ws.Rows(row).setRowHeight(height);
        for (const int row : c.manual)
            ws.HPageBreaks().Add(ws.Rows(row));
        // Breaks set by hand fit the zoom to the pages they end.
        const double limit = 841.89 / (ws.PageSetup().Zoom() / 100.0);
        std::vector<int> expected;
        double filled = 0;
        const int from = c.lastRow > 100000 ? c.lastRow - 100000 : 1; // rows above hold nothing taller
        for (int r = 1; r <= c.lastRow; ++r) {
            const double h = r < from ? 12.75 : ws.Rows(r).RowHeight().toDouble();
            const bool manual = std::find(c.manual.begin(), c.manual.end(), r) != c.manual.end();
            if (manual || (filled > 0 && filled + h > limit + 1e-9)) {
                expected.push_back(r);
                filled = 0;
            }
            filled += h;
        }
        ASSERT_EQ(ws.Rows(c.lastRow / 2).RowHeight().toDouble(), 12.75) << "the default height";
        EXPECT_EQ(excel::detail::PageStarts(ws.Model()), expected);
    }
}
