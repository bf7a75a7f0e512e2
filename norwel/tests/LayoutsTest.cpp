// What sets each edit layout apart: the link cell, the edit flag, the
// executions of the group specification, the font sizes, the columns that
// are cleared, the first entry of the ledger of operating documents and
// the guarded failure.
#include "NorwelFixture.h"

namespace {

class LayoutsTest : public NorwelTest {
protected:
    double Size(const QString& cell) const { return sheet.Range(cell).Font().Size().toDouble(); }
    double Width(const QString& column) const { return sheet.Columns(column).ColumnWidth().toDouble(); }
};

TEST_F(LayoutsTest, TheLinkToTheRegisterIsOneCellOrTwoMerged)
{
    struct Case {
        qint32 code;
        const char* link;
        const char* column;
    } cases[] = {{1, "H1", "H"}, {3, "Q1", "Q"}, {5, "H1:H2", "H"}, {7, "F1", "F"},  {8, "E1", "E"},
                 {10, "L1:L2", "L"}, {12, "H1:H2", "H"}, {14, "E1", "E"}, {16, "G1", "G"}, {18, "F1", "F"},
                 {20, "E1", "E"}, {22, "F1", "F"}};
    for (const Case& c : cases) {
        excel::Worksheet ws = book.Worksheets().Add();
        norwel.DocumentBlank(ws, c.code, "Arial", true);
        const excel::Range link = ws.Range(c.link);
        EXPECT_EQ(ws.Columns(c.column).ColumnWidth().toDouble(), 7) << c.code;
        EXPECT_EQ(link.Font().Size().toDouble(), 12) << c.code;
        EXPECT_EQ(link.VerticalAlignment().toDouble(), excel::xlCenter) << c.code;
        EXPECT_EQ(link.MergeArea().Address(), link.Address()) << c.code;
        ASSERT_EQ(ws.Hyperlinks().Count(), 1) << c.code;
        const excel::Hyperlink h = ws.Hyperlinks()(1);
        EXPECT_EQ(h.Range().Address(), link.Cells(1, 1).Address()) << c.code;
        EXPECT_EQ(h.Address(), "");
        EXPECT_EQ(h.SubAddress(), "список!A1");
        EXPECT_EQ(link.Cells(1, 1).Text().toString(), "список");
    }
}

TEST_F(LayoutsTest, FormAOnARolledBackSheetKeepsTheSheetsOrientationAndAlignment)
{
    norwel.Blank("ISOCPEUR", true, sheet);
    sheet.Range("A1:G1").setOrientation(0);
    sheet.Range("A1:G1").setHorizontalAlignment(excel::xlRight);
    sheet.Columns("D:E").setHorizontalAlignment(excel::xlRight);
    norwel.ColumnsWidthAndHead_SPA("ISOCPEUR", true);
    EXPECT_EQ(norwel.StateOfDocument(&sheet), 1);
    EXPECT_EQ(Width("D"), 30);
    EXPECT_EQ(Size("A1"), 11);
    for (const char* cell : {"A1", "C1", "F1"})
        EXPECT_EQ(sheet.Range(cell).Orientation().toDouble(), 0) << cell;
    for (const char* cell : {"C1", "G1", "D5", "E5"})
        EXPECT_EQ(sheet.Range(cell).HorizontalAlignment().toDouble(), excel::xlRight) << cell;

    norwel.ColumnsWidthAndHead_SPA("ISOCPEUR", false);
    for (const char* cell : {"A1", "B1", "C1", "F1"})
        EXPECT_EQ(sheet.Range(cell).Orientation().toDouble(), 90) << cell;
    EXPECT_EQ(sheet.Range("E1").HorizontalAlignment().toDouble(), excel::xlCenter);
    EXPECT_EQ(sheet.Range("E5").HorizontalAlignment().toDouble(), excel::xlLeft);
}

TEST_F(LayoutsTest, FormAHeadingSizesFollowTheFont)
{
    struct Case {
        const char* font;
        double a1, b1, c1, columnA;
    } cases[] = {{"Arial", 9, 11, 11, 13}, {"ISOCPEUR", 11, 14, 14, 13}};
    for (const Case& c : cases) {
        norwel.Blank_SPA(sheet, c.font, true);
        EXPECT_EQ(Size("A1"), c.a1) << c.font;
        EXPECT_EQ(Size("B1"), c.b1) << c.font;
        EXPECT_EQ(Size("C1"), c.c1) << c.font;
        EXPECT_EQ(Size("A7"), c.columnA) << c.font;
        EXPECT_EQ(Text("G1"), "Приме-\nчание");
        EXPECT_TRUE(sheet.Range("G1").WrapText().toBool());
    }
}

TEST_F(LayoutsTest, GroupSpecificationExecutionsAndTheSheetNameOfARolledBackSheet)
{
    sheet.setName("АБВГ.123456.001");
    norwel.Blank_SPB(sheet, "ISOCPEUR", true);
    EXPECT_EQ(Text("J1"), "");
    EXPECT_EQ(sheet.Range("F1").MergeArea().Address(), "$F$1:$I$1");
    EXPECT_EQ(sheet.Range("J1").MergeArea().Address(), "$J$1:$O$1");
    EXPECT_EQ(sheet.Range("F2:O2").NumberFormat().toString(), "@");
    EXPECT_EQ(sheet.Rows(4).RowHeight().toDouble(), 57);
    EXPECT_EQ(sheet.Rows(4).Orientation().toDouble(), 90);

    norwel.ColumnsWidthAndHead_SPB("ISOCPEUR", true, 0);
    EXPECT_EQ(Text("J1"), "АБВГ.123456.001-");
    EXPECT_EQ(sheet.Hyperlinks().Count(), 1) << "none to ten executions keep the link in Q1";

    norwel.Blank_SPB(sheet, "ISOCPEUR", true, 12);
    EXPECT_EQ(Width("Q"), 4.5);
    EXPECT_EQ(Width("R"), 4.5);
    EXPECT_EQ(sheet.Range("R2").NumberFormat().toString(), "@");
    EXPECT_EQ(sheet.Hyperlinks().Count(), 0);
    EXPECT_EQ(norwel.StateOfDocument(&sheet), 3);
}

TEST_F(LayoutsTest, LedgerLineNumbersGoWheneverTheLayoutRuns)
{
    struct Case {
        qint32 code;
        void (clsNorwel::*layout)(const QString&, bool);
        double headSize;
    } cases[] = {{5, &clsNorwel::ColumnsWidthAndHead_VSA, 12}, {10, &clsNorwel::ColumnsWidthAndHead_VPA, 12},
                 {12, &clsNorwel::ColumnsWidthAndHead_VI, 12}, {14, &clsNorwel::ColumnsWidthAndHead_VN, 8},
                 {20, &clsNorwel::ColumnsWidthAndHead_VF, 8}};
    for (const Case& c : cases)
        for (const bool bEdit : {false, true}) {
            norwel.DocumentBlank(sheet, c.code, "Arial", true);
            sheet.Range("A3:A9").setValue(5);
            (norwel.*c.layout)("Arial", bEdit);
            EXPECT_EQ(Text("A5"), "") << c.code;
            EXPECT_EQ(Text("A1"), "№ строки") << c.code;
            EXPECT_EQ(Size("A1"), c.headSize) << c.code;
            EXPECT_EQ(sheet.Range("A1").Orientation().toDouble(), 90) << c.code;
            EXPECT_EQ(norwel.StateOfDocument(&sheet), c.code);
        }
    norwel.Blank_VSA(sheet, "ISOCPEUR", true);
    EXPECT_EQ(Size("A1"), 11);
    EXPECT_EQ(Size("B1"), 14);
    EXPECT_TRUE(sheet.Range("A9").Font().Italic().toBool()) << "the line numbers take the italic flag";
}

TEST_F(LayoutsTest, PurchasedItemsKeepTheirHeadingFrozenAlsoWhenLaidAgain)
{
    norwel.Blank_VPA(sheet, "ISOCPEUR", true);
    app.ActiveWindow().setFreezePanes(false);
    norwel.ColumnsWidthAndHead_VPA("ISOCPEUR", true);
    EXPECT_EQ(app.ActiveWindow().SplitRow(), 2);
    EXPECT_EQ(app.Selection().Address(), "$3:$3");
    EXPECT_EQ(Text("J2"), "всего");
}

TEST_F(LayoutsTest, ListOfElementsWithZoneColumn)
{
    norwel.Blank_PE(sheet, true, "ISOCPEUR", true);
    EXPECT_EQ(Text("A1"), "Зона");
    EXPECT_EQ(Text("E1"), "Примечание");
    EXPECT_EQ(sheet.Range("A1").Orientation().toDouble(), 90);
    EXPECT_EQ(Width("A"), 3);
    EXPECT_EQ(Width("F"), 7);
    EXPECT_EQ(Text("F1"), "список");
    EXPECT_EQ(app.Selection().Address(), "$2:$2");
    EXPECT_EQ(sheet.Range("C5").HorizontalAlignment().toDouble(), excel::xlLeft);
}

TEST_F(LayoutsTest, OperatingDocumentsWriteTheirFirstEntryOnANewSheetOnly)
{
    struct Case {
        const char* sheetName;
        const char* oboz;
    } cases[] = {{"АБВГ.123456.001ЭД (2)", "АБВГ.123456.001ЭД"}, {"АБВГ.123456.002ЭД", "АБВГ.123456.002ЭД"}};
    for (const Case& c : cases) {
        excel::Worksheet ws = book.Worksheets().Add();
        ws.setName(c.sheetName);
        norwel.Blank_VE(ws, "ISOCPEUR", true);
        EXPECT_EQ(ws.Range("A5").Text().toString(), c.oboz);
        EXPECT_EQ(ws.Range("B3").Text().toString(), "Документация общая");
        EXPECT_EQ(ws.Range("B3").HorizontalAlignment().toDouble(), excel::xlCenter);
        EXPECT_EQ(ws.Range("B3").Font().Underline().toDouble(), excel::xlUnderlineStyleSingle);
        EXPECT_EQ(ws.Range("B6").Text().toString(), "документов");
        EXPECT_EQ(ws.Range("C5").Value().toDouble(), 1);
    }
    excel::Worksheet ws = book.Worksheets()(1);
    ws.Range("A5").setValue("своё");
    ws.Range("B3").ClearContents();
    ws.Range("C5").setValue(7);
    norwel.Blank("ISOCPEUR", true, ws);
    ws.Range("A5").setValue("своё");
    norwel.ColumnsWidthAndHead_VE("ISOCPEUR", true);
    EXPECT_EQ(ws.Range("A5").Text().toString(), "своё");
    EXPECT_EQ(ws.Range("B3").Text().toString(), "");
    EXPECT_EQ(ws.Range("C5").Value().toDouble(), 1);
}

TEST_F(LayoutsTest, TheCertificationSheetIsTheSameWhateverTheFlag)
{
    norwel.Blank_UD(sheet, "Arial", true);
    sheet.Columns("A").setHorizontalAlignment(excel::xlRight);
    norwel.ColumnsWidthAndHead_UD("Arial", true);
    EXPECT_EQ(Size("A5"), 12);
    EXPECT_EQ(Size("C1"), 11);
    EXPECT_EQ(Width("C"), 16);
    EXPECT_EQ(sheet.Range("A1").HorizontalAlignment().toDouble(), excel::xlCenter);
}

TEST_F(LayoutsTest, AFailingLayoutShowsItsBoxAndKeepsWhatItLaid)
{
    clsNorwel fresh;
    fresh.ColumnsWidthAndHead_SPA("ISOCPEUR", false);
    fresh.ColumnsWidthAndHead_VE("ISOCPEUR", false);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_TRUE(boxes.Boxes()[0].prompt.startsWith("ColumnsWidthAndHead_SPA: ")) << boxes.Boxes()[0].prompt.toStdString();
    EXPECT_GT(boxes.Boxes()[0].prompt.size(), QString("ColumnsWidthAndHead_SPA: ").size());
    EXPECT_EQ(boxes.Boxes()[0].title, "Norwel.dll");
    EXPECT_EQ(boxes.Boxes()[0].IconName(), "warning");
    EXPECT_TRUE(boxes.Boxes()[1].prompt.startsWith("VE_ColumnsWidthAndHead: "));

    // A sheet that is not active refuses the selection at the end: the
    // columns laid before stay.
    boxes.Clear();
    excel::Worksheet other = book.Worksheets().Add();
    norwel.Blank("ISOCPEUR", true, sheet);
    other.Activate();
    norwel.ColumnsWidthAndHead_PE_NoZona("ISOCPEUR", false);
    ASSERT_EQ(boxes.Boxes().size(), 0u) << "the list activates its sheet before it selects";
    EXPECT_EQ(norwel.StateOfDocument(&sheet), 8);
}

TEST_F(LayoutsTest, SpaColumnsReadFindsTheExactTitlesRightmostFirst)
{
    norwel.Blank_SPA(sheet, "ISOCPEUR", true);
    SpaColumns cols;
    cols.nKoli = 99;
    norwel.SpaColumnsRead(sheet, cols);
    EXPECT_EQ(cols.nFrmt, 1);
    EXPECT_EQ(cols.nZona, 2);
    EXPECT_EQ(cols.nPozi, 3);
    EXPECT_EQ(cols.nOboz, 4);
    EXPECT_EQ(cols.nNaim, 5);
    EXPECT_EQ(cols.nKoli, 6);
    EXPECT_EQ(cols.nPrim, 7);

    sheet.Range("A1").setValue("формат");
    sheet.Range("J1").setValue("Обозначение ");
    SpaColumns other;
    other.nFrmt = 42;
    norwel.SpaColumnsRead(sheet, other);
    EXPECT_EQ(other.nFrmt, 42) << "another letter case is no title";
    EXPECT_EQ(other.nOboz, 10) << "a trailing blank is trimmed, and the rightmost counts";
}

} // namespace
