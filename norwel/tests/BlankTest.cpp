// The blank of an edit sheet, and each kind laid on it: the round trip
// through recognition, the frozen heading and the first data row.
#include "NorwelFixture.h"
#include "norwel/NorwelErrors.h"

namespace {

void Fill(const excel::Worksheet& ws)
{
    ws.Range("A1:F30").setValue("данные");
    ws.Range("B2:D3").Merge();
    ws.Range("A5:C9").Borders().setLineStyle(excel::xlContinuous);
    ws.Rows(4).setRowHeight(60);
}

TEST_F(NorwelTest, BlankEmptiesAFullSheetWithoutAskingAndKeepsTheAlertsFlag)
{
    for (const bool alerts : {true, false}) {
        excel::Worksheet ws = book.Worksheets().Add();
        Fill(ws);
        app.setDisplayAlerts(alerts);
        norwel.Blank("ISOCPEUR", true, ws);
        EXPECT_EQ(basic::Err().Number, 0);
        EXPECT_EQ(app.DisplayAlerts(), alerts);
        EXPECT_EQ(ws.UsedRange().Address(), "$A$1");
        EXPECT_EQ(ws.Range("A1").Text().toString(), "");
        EXPECT_FALSE(ws.Range("A1:F30").MergeCells().toBool());
        EXPECT_EQ(ws.Range("A5:C9").Borders().LineStyle().toDouble(), excel::xlNone);
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_TRUE(app.HostLog().isEmpty()) << app.HostLog().join('\n').toStdString();
    }
}

TEST_F(NorwelTest, BlankFormatsEveryRowByTheFont)
{
    struct Case {
        const char* font;
        double size;
    } cases[] = {{"ISOCPEUR", 14}, {"Arial", 12}};
    for (const Case& c : cases) {
        norwel.Blank(c.font, false, sheet);
        for (const char* cell : {"A1", "C2", "Z500"}) {
            const excel::Range r = sheet.Range(cell);
            EXPECT_EQ(r.Font().Size().toDouble(), c.size) << c.font << cell;
            EXPECT_EQ(r.Font().Name().toString(), c.font);
            EXPECT_FALSE(r.Font().Italic().toBool());
            EXPECT_EQ(r.HorizontalAlignment().toDouble(), excel::xlCenter);
            EXPECT_EQ(r.VerticalAlignment().toDouble(), excel::xlBottom);
        }
        EXPECT_EQ(sheet.Rows(1).RowHeight().toDouble(), 43);
        EXPECT_EQ(sheet.Rows(2).RowHeight().toDouble(), 26);
        EXPECT_EQ(sheet.Rows(900).RowHeight().toDouble(), 26);
        EXPECT_FALSE(app.ActiveWindow().DisplayZeros());
        EXPECT_TRUE(app.ActiveWindow().DisplayGridlines());
        EXPECT_EQ(app.Selection().Address(), "$A$1");
    }
    EXPECT_FALSE(norwel.FontItalic());
}

TEST_F(NorwelTest, BlankWithoutASheetBlanksTheLastSheetLaidOut)
{
    excel::Worksheet other = book.Worksheets().Add();
    norwel.Blank_SPA(sheet, "ISOCPEUR", true);
    sheet.Range("D5").setValue("запись");
    other.Range("D5").setValue("чужое");
    norwel.Blank("Arial", true);
    EXPECT_EQ(Text("D5"), "");
    EXPECT_EQ(Text("A1"), "") << "the layout's heading goes too";
    EXPECT_EQ(other.Range("D5").Text().toString(), "чужое");
    EXPECT_TRUE(norwel.FontItalic());
}

TEST_F(NorwelTest, BlankWithoutAnySheetKeepsItsFailureForTheCaller)
{
    norwel.Blank("ISOCPEUR", true);
    EXPECT_EQ(basic::Err().Number, 91);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Each entry: the sheet of its kind comes back as that kind's edit code,
// with its heading rows frozen and its first data row selected.
TEST_F(NorwelTest, EveryBlankIsRecognisedAsTheEditSheetOfItsKind)
{
    using Entry = std::function<void(clsNorwel&, const excel::Worksheet&)>;
    const struct {
        const char* name;
        Entry blank;
        qint32 code;
        int firstRow;
    } cases[] = {
        {"SPA", [](clsNorwel& n, const excel::Worksheet& ws) { n.Blank_SPA(ws, "ISOCPEUR", true); }, 1, 2},
        {"SPB", [](clsNorwel& n, const excel::Worksheet& ws) { n.Blank_SPB(ws, "ISOCPEUR", true); }, 3, 5},
        {"VSA", [](clsNorwel& n, const excel::Worksheet& ws) { n.Blank_VSA(ws, "ISOCPEUR", true); }, 5, 3},
        {"PE zone", [](clsNorwel& n, const excel::Worksheet& ws) { n.Blank_PE(ws, true, "ISOCPEUR", true); }, 7, 2},
        {"PE", [](clsNorwel& n, const excel::Worksheet& ws) { n.Blank_PE(ws, false, "Arial", false); }, 8, 2},
        {"VPA", [](clsNorwel& n, const excel::Worksheet& ws) { n.Blank_VPA(ws, "ISOCPEUR", true); }, 10, 3},
        {"VI", [](clsNorwel& n, const excel::Worksheet& ws) { n.Blank_VI(ws, "Arial", true); }, 12, 3},
        {"VN", [](clsNorwel& n, const excel::Worksheet& ws) { n.Blank_VN(ws, "ISOCPEUR", true); }, 14, 2},
        {"TB", [](clsNorwel& n, const excel::Worksheet& ws) { n.Blank_TB(ws, "ISOCPEUR", true); }, 16, 2},
        {"VE", [](clsNorwel& n, const excel::Worksheet& ws) { n.Blank_VE(ws, "ISOCPEUR", true); }, 18, 2},
        {"VF", [](clsNorwel& n, const excel::Worksheet& ws) { n.Blank_VF(ws, "ISOCPEUR", true); }, 20, 2},
        {"UD", [](clsNorwel& n, const excel::Worksheet& ws) { n.Blank_UD(ws, "Arial", true); }, 22, 2},
        {"SPB by code", [](clsNorwel& n, const excel::Worksheet& ws) { n.DocumentBlank(ws, 3, "Arial", true, 12); },
         3, 5},
    };
    for (const auto& c : cases) {
        excel::Worksheet ws = book.Worksheets().Add();
        Fill(ws);
        app.setScreenUpdating(true);
        c.blank(norwel, ws);
        EXPECT_TRUE(boxes.Boxes().empty()) << c.name << ": " << boxes.Prompts().join('\n').toStdString();
        EXPECT_EQ(norwel.StateOfDocument(&ws), c.code) << c.name;
        EXPECT_TRUE(norwel.CurrentWorksheet() == ws);
        EXPECT_EQ(app.ActiveWindow().SplitRow(), c.firstRow - 1) << c.name;
        EXPECT_EQ(app.ActiveWindow().SplitColumn(), 0) << c.name;
        EXPECT_EQ(app.Selection().Address(), QString("$%1:$%1").arg(c.firstRow)) << c.name;
        EXPECT_TRUE(app.ScreenUpdating()) << c.name;
        EXPECT_EQ(app.ActiveWindow().View(), excel::xlNormalView);
        boxes.Clear();
    }
}

TEST_F(NorwelTest, ACodeWithoutLayoutOnlyBlanksTheSheet)
{
    Fill(sheet);
    norwel.DocumentBlank(sheet, 2, "ISOCPEUR", true);
    EXPECT_EQ(sheet.UsedRange().Address(), "$A$1");
    EXPECT_EQ(app.Selection().Address(), "$A$1");
    EXPECT_EQ(app.ActiveWindow().SplitRow(), 0);
    EXPECT_EQ(norwel.StateOfDocument(&sheet), 0);
}

TEST_F(NorwelTest, TheLedgersCellsTakeTheirOwnSizeBeforeTheLayout)
{
    norwel.Blank_VSA(sheet, "ISOCPEUR", true);
    EXPECT_EQ(sheet.Range("Z40").Font().Size().toDouble(), 12);
    EXPECT_EQ(sheet.Range("B40").Font().Size().toDouble(), 14) << "the designation column is laid in 14";
}

// The flag comes back on every way out, an error included.
TEST_F(NorwelTest, AnApplicationFlagIsRestoredWhenTheScopeFails)
{
    app.setScreenUpdating(true);
    app.setDisplayAlerts(false);
    try {
        norwel::AppFlagScope updating(app, norwel::AppFlagScope::ScreenUpdating, false);
        norwel::AppFlagScope alerts(app, norwel::AppFlagScope::DisplayAlerts, true);
        EXPECT_FALSE(app.ScreenUpdating());
        EXPECT_TRUE(app.DisplayAlerts());
        throw basic::BasicError(1004);
    } catch (const basic::BasicError&) {
    }
    EXPECT_TRUE(app.ScreenUpdating());
    EXPECT_FALSE(app.DisplayAlerts());
}

} // namespace
