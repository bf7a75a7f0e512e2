// Values, displayed texts, the used range and relative addressing.
#include "platform/basic/Locale.h"
#include "platform/excel/tests/ModelFixture.h"

#include <functional>

using namespace excel;

namespace {

// Drives one live worksheet through the object model and checks what reads back: values as stored,
// texts as shown, the extent of the used area, and addresses worked out from a range. Within a
// test the steps share the same sheet and build on one another, so moving or dropping one changes
// what the later checks see. Expected texts follow the Russian locale, with a decimal comma and
// ИСТИНА for true; the one test that switches to English switches back before it ends.
TEST_F(ModelTest, TextsStayTextsAndTextShowsWhatTheCellShows)
{
    // An empty format stands for General. Strings such as "01" and "=5" must come back as text,
    // not as a number or a formula, and 2.5 under "0.00" is still expected as "2,5".
    struct Case {
        basic::Variant value;
        QString format;
        QString text;
    } cases[] = {
        {"01", QString(), QStringLiteral("01")},
        {"1,5", QString(), QStringLiteral("1,5")},
        {"=5", QString(), QStringLiteral("=5")},
        {2.5, QString(), QStringLiteral("2,5")},
        {2.5, QStringLiteral("@"), QStringLiteral("2,5")},
        {1.0 / 3, QString(), QStringLiteral("0,333333333333333")},
        {123456789012345.0, QString(), QStringLiteral("123456789012345")},
        {1e15, QString(), QStringLiteral("1E+15")},
        {1e-10, QString(), QStringLiteral("1E-10")},
        {-0.5, QString(), QStringLiteral("-0,5")},
        {true, QString(), QStringLiteral("ИСТИНА")},
        {basic::Variant::MakeError(xlErrRef), QString(), QStringLiteral("#REF!")},
        {45366.0, QStringLiteral("dd.mm.yy"), QStringLiteral("15.03.24")},
        {"неизвестный формат", QStringLiteral("0.00"), QStringLiteral("неизвестный формат")},
        {2.5, QStringLiteral("0.00"), QStringLiteral("2,5")},
    };
    // One cell serves every case, so each case has to set its own format first; otherwise the "@"
    // of one row would still be there for the next.
    const Range cell = sheet.Range(QStringLiteral("B2"));
    for (const Case& c : cases) {
        cell.setNumberFormat(c.format.isEmpty() ? QStringLiteral("General") : c.format);
        cell.setValue(c.value);
        // The format touches the shown text only: 45366.0 reads back as that number while its text
        // is 15.03.24.
        EXPECT_EQ(cell.Value(), c.value) << c.text.toStdString();
        EXPECT_EQ(cell.Text().toString(), c.text);
    }
    // Relies on the last row of the table, which leaves "0.00" on the cell.
    EXPECT_EQ(cell.NumberFormat().toString(), QStringLiteral("0.00")) << "kept though shown as General";

    // The locale is not part of the sheet, so it would outlast this test; it is set back below
    // even if the check between fails, as EXPECT does not leave the function.
    basic::SetLocale(basic::Locale::English());
    cell.setValue(2.5);
    EXPECT_EQ(cell.Text().toString(), QStringLiteral("2.5"));
    basic::SetLocale(basic::Locale::Russian());
}

TEST_F(ModelTest, HiddenZerosCoveredCellsAndLineFeeds)
{
    sheet.Range(QStringLiteral("A1")).setValue(0);
    EXPECT_EQ(sheet.Range(QStringLiteral("A1")).Text().toString(), QStringLiteral("0"));
    // The setting belongs to the window, yet the text of a range follows it: the same 0 reads "0"
    // before and nothing after.
    app.ActiveWindow().setDisplayZeros(false);
    EXPECT_EQ(sheet.Range(QStringLiteral("A1")).Text().toString(), QString());

    // The two arguments are the lower and upper bound, so this array has elements 1 and 2, both
    // unset, one for each cell.
    sheet.Range(QStringLiteral("C1:D1")).setValue(basic::Variant(basic::VariantArray(1, 2)));
    sheet.Range(QStringLiteral("C1:D1")).Merge();
    // Written after the merge, so that the text goes to a cell already covered by C1.
    sheet.Range(QStringLiteral("D1")).setValue("скрыто");
    EXPECT_EQ(sheet.Range(QStringLiteral("D1")).Text().toString(), QString()) << "a covered cell shows nothing";

    const Range cell = sheet.Range(QStringLiteral("E1"));
    EXPECT_EQ(cell.WrapText(), basic::Variant(false));
    // The line feed alone turns wrapping on; no call here sets it.
    cell.setValue("две\nстроки");
    EXPECT_EQ(cell.WrapText(), basic::Variant(true));
    cell.setValue("");
    EXPECT_TRUE(cell.Value().IsEmpty()) << "an empty text empties the value";
    EXPECT_EQ(cell.WrapText(), basic::Variant(true)) << "and keeps the formats";
}

TEST_F(ModelTest, ArraysGoToRowsFirstWhateverTheirBounds)
{
    // Bounds 0 to 2 give three titles for the four cells below. Element 0 goes to A1 and element 2
    // to C1, which leaves D1 without a source and so #N/A.
    basic::VariantArray titles(0, 2);
    for (int i = 0; i <= 2; ++i)
        titles(i) = QStringLiteral("Т%1").arg(i);
    sheet.Range(QStringLiteral("A1:D1")).setValue(titles);
    EXPECT_EQ(sheet.Range(QStringLiteral("C1")).Value(), basic::Variant("Т2"));
    EXPECT_EQ(sheet.Range(QStringLiteral("D1")).Value(), basic::Variant::MakeError(xlErrNA)) << "past the array";

    basic::VariantArray grid(0, 2, 0, 1); // three rows, two columns
    grid(2, 1) = 5;
    grid(0, 0) = "a";
    // The range has two rows and the array three: rows 0 and 1 land in rows 3 and 4, and row 2 has
    // no cell to go to.
    sheet.Range(QStringLiteral("B3:C4")).setValue(grid);
    EXPECT_EQ(sheet.Range(QStringLiteral("B3")).Value(), basic::Variant("a"));
    EXPECT_TRUE(sheet.Range(QStringLiteral("B5")).Value().IsEmpty()) << "a larger array is cut";

    // An array that is read counts from 1 in both dimensions, whatever the bounds of those
    // written. Hence (1, 2) is B1, which took titles(1), and (3, 2) is B3, which took grid(0, 0).
    const basic::Variant read = sheet.Range(QStringLiteral("A1:C4")).Value();
    EXPECT_EQ(read.array().LBound(1), 1);
    EXPECT_EQ(read.array().UBound(1), 4);
    EXPECT_EQ(read.array().UBound(2), 3);
    EXPECT_EQ(read.array()(1, 2), basic::Variant("Т1"));
    EXPECT_EQ(read.array()(3, 2), basic::Variant("a"));

    // A scalar over exactly a merged area goes to its top-left cell only.
    sheet.Range(QStringLiteral("F1:G2")).Merge();
    sheet.Range(QStringLiteral("F1:G2")).setValue("м");
    EXPECT_EQ(sheet.Range(QStringLiteral("F1")).Value(), basic::Variant("м"));
    EXPECT_TRUE(sheet.Range(QStringLiteral("G2")).Value().IsEmpty());
    // The contrast to the merged area: over plain cells a scalar fills every one.
    sheet.Range(QStringLiteral("H1:H2")).setValue(7);
    EXPECT_EQ(sheet.Range(QStringLiteral("H2")).Value(), basic::Variant(7));
}

TEST_F(ModelTest, TextOfSeveralCellsIsTheCommonTextElseNull)
{
    for (int r = 1; r <= 27; ++r)
        sheet.Cells(r, 1).setValue("x");
    EXPECT_EQ(sheet.Range(QStringLiteral("A1:A27")).Text(), basic::Variant("x"));
    sheet.Range(QStringLiteral("A2:A3")).Merge(); // A3 is now covered and shows ""
    EXPECT_TRUE(sheet.Range(QStringLiteral("A1:A27")).Text().IsNull());
    EXPECT_TRUE(sheet.Range(QStringLiteral("A2:A3")).Text().IsNull()) << "exactly a merged area reads cell by cell";
    // Pushes the filled cells into column B, so that A1:A27 is blank throughout and has a common
    // text again, the empty one.
    sheet.Columns(1).Insert();
    EXPECT_EQ(sheet.Range(QStringLiteral("A1:A27")).Text(), basic::Variant(""));
    EXPECT_EQ(sheet.Rows(40).Text(), basic::Variant("")) << "an empty row";
    // One filled cell among the blank ones of the row is enough for Null.
    sheet.Range(QStringLiteral("C40")).setValue("y");
    EXPECT_TRUE(sheet.Rows(40).Text().IsNull());
}

TEST_F(ModelTest, UsedRangeCountsContentCellFormatsAndOwnedEdgesOnly)
{
    EXPECT_EQ(sheet.UsedRange().Address(), QStringLiteral("$A$1"));
    sheet.Rows(QStringLiteral("1:60")).Font().setBold(true);
    sheet.Rows(60).Borders(xlEdgeBottom).setLineStyle(xlDashDot);
    sheet.Columns(QStringLiteral("C")).setColumnWidth(20);
    sheet.Rows(30).setRowHeight(40);
    EXPECT_EQ(sheet.UsedRange().Address(), QStringLiteral("$A$1")) << "layers, marks and sizes never count";

    sheet.Range(QStringLiteral("F3")).Font().setItalic(true);
    EXPECT_EQ(sheet.UsedRange().Address(), QStringLiteral("$F$3"));
    // The line lies under row 4, so B4:C4 hold it and rows 2 and 3 of the range add nothing.
    // Together with F3 this gives B3:F4; had row 2 counted, the area would start at B2.
    sheet.Range(QStringLiteral("B2:C4")).Borders(xlEdgeBottom).setLineStyle(xlContinuous);
    EXPECT_EQ(sheet.UsedRange().Address(), QStringLiteral("$B$3:$F$4")) << "owned by the bottom row only";
    sheet.Range(QStringLiteral("H9")).setValue(1);
    // Rows 3 to 9, so 7: the count starts at the first used row, not at row 1.
    EXPECT_EQ(sheet.UsedRange().Rows().Count(), 7);
    EXPECT_EQ(sheet.Cells().SpecialCells(xlCellTypeLastCell).Address(), QStringLiteral("$H$9"));
    sheet.Rows(9).Delete();
    EXPECT_EQ(sheet.UsedRange().Address(), QStringLiteral("$B$3:$F$4")) << "shrinks at once";

    // Page set-up, breaks and the name leave the area as it was, and a
    // value written just before them still counts.
    sheet.Range(QStringLiteral("J12")).setValue(2);
    sheet.PageSetup().setZoom(90);
    sheet.HPageBreaks().Add(sheet.Range(QStringLiteral("A20")));
    sheet.setName(QStringLiteral("Другой"));
    EXPECT_EQ(sheet.UsedRange().Address(), QStringLiteral("$B$3:$J$12"));
    sheet.PageSetup().setZoom(80);
    EXPECT_EQ(sheet.UsedRange().Address(), QStringLiteral("$B$3:$J$12"));
    // J12 never had a format of its own, so emptying it takes it out of the area.
    sheet.Range(QStringLiteral("J12")).ClearContents();
    sheet.PageSetup().setZoom(70);
    EXPECT_EQ(sheet.UsedRange().Address(), QStringLiteral("$B$3:$F$4"));

    // A known area takes in what a cell format or an owned edge adds, and
    // stays as it is for lines and formats of whole rows; computed afresh
    // (after a delete far below) it is the same.
    struct Step {
        std::function<void()> change;
        const char* used;
    };
    // The steps add up, so their order matters. A25:A26 shows that setting a top edge to none
    // counts too, and for its top row only: the area reaches A and row 25, not 26.
    const Step steps[] = {
        {[&] { sheet.Range(QStringLiteral("K20")).Font().setBold(true); }, "$B$3:$K$20"},
        {[&] { sheet.Rows(40).Borders(xlEdgeBottom).setLineStyle(xlDashDot); }, "$B$3:$K$20"},
        {[&] { sheet.Rows(41).Font().setColorIndex(3); }, "$B$3:$K$20"},
        {[&] { sheet.Range(QStringLiteral("A25:A26")).Borders(xlEdgeTop).setLineStyle(xlNone); }, "$A$3:$K$25"},
        {[&] { sheet.Range(QStringLiteral("C30:D31")).Interior().setColorIndex(6); }, "$A$3:$K$31"},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(sheet.UsedRange().Address(), QString::fromLatin1(step.used));
        sheet.Rows(5000).Delete();
        EXPECT_EQ(sheet.UsedRange().Address(), QString::fromLatin1(step.used)) << "computed afresh";
    }
}

TEST_F(ModelTest, AddressingIsRelativeToTheRange)
{
    // The page starts at A37, so a relative row r is sheet row 36 + r and columns keep their
    // letters: C2 becomes C38 and Z35 becomes Z71.
    const Range page = sheet.Range(QStringLiteral("A37:Z71"));
    EXPECT_EQ(page.SubRange(QStringLiteral("C2:Z35")).Address(), QStringLiteral("$C$38:$Z$71"));
    EXPECT_EQ(page.Cells(2, 3).Address(), QStringLiteral("$C$38"));
    EXPECT_EQ(page.Rows(3).Address(), QStringLiteral("$A$39:$Z$39"));
    EXPECT_EQ(page.Rows().Count(), 35);
    EXPECT_EQ(page.Columns().Count(), 26);
    EXPECT_EQ(page.Columns(2).Address(), QStringLiteral("$B$37:$B$71"));
    EXPECT_EQ(page.Cells(40, 1).Address(), QStringLiteral("$A$76")) << "a reference may leave the range";
    EXPECT_EQ(page.Offset(1, 2).Resize(1, 2).Address(), QStringLiteral("$C$38:$D$38"));
    EXPECT_EQ(page.EntireRow().Address(), QStringLiteral("$37:$71"));
    EXPECT_EQ(sheet.Range(QStringLiteral("D5")).EntireColumn().Address(), QStringLiteral("$D:$D"));
    EXPECT_EQ(sheet.Range(QStringLiteral("$A:$Z")).Columns().Count(), 26);
    EXPECT_EQ(sheet.Range(QStringLiteral("1:2")).Rows().Count(), 2);
    // BK is column 2 * 26 + 11 = 63.
    EXPECT_EQ(sheet.Range(QStringLiteral("A1"), QStringLiteral("BK1")).Count(), 63);
    EXPECT_EQ(sheet.Columns(QStringLiteral("A:B")).Address(), QStringLiteral("$A:$B"));
    // Items count along a row before going down: B2, C2, then B3.
    EXPECT_EQ(sheet.Range(QStringLiteral("B2:C3")).Item(3).Address(), QStringLiteral("$B$3"));
    EXPECT_EQ(sheet.Range(QStringLiteral("D5")).Address(false, false), QStringLiteral("D5"));
    // One row above row 1 does not exist, and the call must raise 1004 rather than clamp.
    EXPECT_EQ(ErrorOf([&] { sheet.Range(QStringLiteral("A1")).Offset(-1, 0); }), 1004);
    QStringList cells;
    for (const Range cell : sheet.Range(QStringLiteral("A1:B2")))
        cells << cell.Address();
    EXPECT_EQ(cells.join(QLatin1Char(' ')), QStringLiteral("$A$1 $B$1 $A$2 $B$2"));
}

TEST_F(ModelTest, ClearContentsKeepsFormatsAndClearRemovesThem)
{
    const Range area = sheet.Range(QStringLiteral("B2:C3"));
    area.setValue("т");
    area.Font().setBold(true);
    area.Borders().setLineStyle(xlContinuous);
    sheet.Range(QStringLiteral("B2:C2")).Merge();
    sheet.Rows(2).setRowHeight(30);
    area.ClearContents();
    EXPECT_TRUE(sheet.Range(QStringLiteral("B2")).Value().IsEmpty());
    EXPECT_EQ(area.Font().Bold(), basic::Variant(true));
    // Takes away the font, the borders and the merge, which ClearContents leaves alone.
    area.Clear();
    EXPECT_EQ(area.Font().Bold(), basic::Variant(false));
    EXPECT_EQ(area.Borders().LineStyle(), basic::Variant(xlLineStyleNone));
    EXPECT_EQ(sheet.Range(QStringLiteral("B2")).MergeCells(), basic::Variant(false));
    EXPECT_EQ(sheet.Rows(2).RowHeight(), basic::Variant(30.0)) << "heights stay";
    // With no content and no cell format left the area falls back to A1, although row 2 still has
    // its own height.
    EXPECT_EQ(sheet.UsedRange().Address(), QStringLiteral("$A$1"));
}

} // namespace
