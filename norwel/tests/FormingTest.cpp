// The forming of an edit sheet into A4 pages: the state before and after,
// the dispatch by kind, the grid, the page loop and its stop rule, the
// sheet numbers, the print set-up, the rolled-metal joins, a failure that
// the user is told about, and the way back to the edit sheet.
#include "FormingFixture.h"
#include "SampleBooks.h"
#include "platform/excel/CellAddress.h"
#include "platform/excel/PagePlan.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using norwel::tests::RecordingNorwel;

// The empty subclass only gives these tests their own suite name. The helpers and state they use,
// such as EditSheet, Form, Merge, Shown, norwel, app, boxes, book and record, come from the
// fixture.
class FormingTest : public norwel::tests::FormingFixture {};

TEST_F(FormingTest, EveryA4KindIsFormedOnceAndASecondCallChangesNothing)
{
    // Two edit states can end in one formed state: 7 and 8 both become 9. The formed number alone
    // therefore does not tell which edit sheet it came from.
    const struct {
        qint32 edit, formed;
    } cases[] = {{1, 2}, {7, 9}, {8, 9}, {14, 15}, {16, 17}, {18, 19}, {20, 21}, {22, 23}};
    for (const auto& c : cases) {
        excel::Worksheet ws = EditSheet(c.edit, {2, 5});
        Form(norwel, ws);
        EXPECT_EQ(norwel.StateOfDocument(&ws), c.formed) << c.edit;
        EXPECT_TRUE(boxes.Boxes().empty()) << c.edit << " " << boxes.Prompts().join("|").toStdString();
        EXPECT_TRUE(app.ScreenUpdating()) << c.edit;
        // The snapshot is taken between the two calls: all cell texts, and the merged areas at
        // three sample cells. Whatever the second call writes or merges there shows up as a
        // difference.
        const QMap<QString, QString> texts = norwel::tests::CellTexts(ws);
        const QString merges = Merge(ws, "M29") + Merge(ws, "B1") + Merge(ws, "C23");
        // A second handle on the same sheet goes into the repeated call. The comparison after it
        // fails if the call left the handle on another sheet; the texts are then read through the
        // first handle.
        excel::Worksheet again = ws;
        Form(norwel, again);
        EXPECT_TRUE(again == ws);
        EXPECT_EQ(norwel::tests::CellTexts(ws), texts) << c.edit;
        EXPECT_EQ(Merge(ws, "M29") + Merge(ws, "B1") + Merge(ws, "C23"), merges) << c.edit;
        EXPECT_TRUE(boxes.Boxes().empty()) << c.edit;
    }
}

TEST_F(FormingTest, TheStateDecidesTheCarryOverAndTheForming)
{
    // %1 takes the second field of the carry-over call. For state 1 it is empty without peda and
    // "Переменные данные" with it, so this state gets its carry-over either way and only that
    // field changes.
    const QString spa = "Moving D|%1|24|29|1|Устанавливают п|G";
    const QString a4 = "Moving |Переменные данные|24|29|1||";
    const QString a3 = "Moving |Переменные данные|25|28|2||";
    const struct {
        qint32 sod;
        bool peda;
        // The expected calls in order, the carry-over before the forming. State 3 makes the same
        // two calls with or without peda. States 5 and 10 make the A3 carry-over only in their
        // peda rows, and in the rows from 7 to 22 the A4 carry-over likewise comes only with peda.
        QStringList calls;
    } cases[] = {
        {1, false, {spa.arg(""), "FormingA4 1"}},
        {1, true, {spa.arg("Переменные данные"), "FormingA4 1"}},
        {3, false, {"Moving D||12|17|4|Устанавливают п|P", "FormingSPB Код 1"}},
        {3, true, {"Moving D||12|17|4|Устанавливают п|P", "FormingSPB Код 1"}},
        {5, false, {"FormingA3 5"}},
        {5, true, {a3, "FormingA3 5"}},
        {10, true, {a3, "FormingA3 10"}},
        {12, false, {"FormingA3 12"}},
        {7, false, {"FormingA4 7"}},
        {8, true, {a4, "FormingA4 8"}},
        {14, true, {a4, "FormingA4 14"}},
        {16, false, {"FormingA4 16"}},
        {18, true, {a4, "FormingA4 18"}},
        {20, true, {a4, "FormingA4 20"}},
        {22, true, {a4, "FormingA4 22"}},
    };
    for (const auto& c : cases) {
        // A new recorder for each row, so that its list of calls starts empty and can be compared
        // as a whole.
        RecordingNorwel lib;
        lib.formA4 = false;
        excel::Worksheet ws = EditSheet(c.sod);
        // Calculation starts as manual so that the check for automatic below proves that Forming
        // sets it. Starting from automatic, the check would pass even if Forming never touched it.
        app.setCalculation(excel::xlCalculationManual);
        EXPECT_FALSE(lib.Forming(record, ws, "Код", 1, true, true, false, false, "1", "3", "ISOCPEUR", true, true,
                                 c.peda, ""));
        EXPECT_EQ(lib.calls, c.calls) << c.sod << " " << c.peda;
        EXPECT_EQ(app.Calculation(), excel::xlCalculationAutomatic);
        EXPECT_TRUE(lib.FontItalic());
    }
    // Formed sheets and sheets that are no document stay as they are.
    for (qint32 formed : {2, 9, 15, 23}) {
        RecordingNorwel lib;
        // Leads from the formed state back to an edit state that produces it: 2 from 1, 9 from 8,
        // 15 from 14, 23 from 22. The real norwel forms the sheet first, and only then does the
        // recorder get it.
        excel::Worksheet ws = EditSheet(formed == 2 ? 1 : formed - 1);
        Form(norwel, ws);
        // An ASSERT, because the empty call list checked next means something only if the sheet
        // really is formed. On a sheet still in its edit state the recorder would rightly log
        // calls.
        ASSERT_EQ(norwel.StateOfDocument(&ws), formed);
        Form(lib, ws);
        EXPECT_TRUE(lib.calls.isEmpty()) << formed;
    }
    RecordingNorwel lib;
    // A new sheet with nothing but a text in A1 stands for a sheet that is no document. It must
    // cause no call, keep its text and raise no message box.
    excel::Worksheet empty = book.Worksheets().Add();
    empty.Range("A1").setValue("не документ");
    Form(lib, empty);
    EXPECT_TRUE(lib.calls.isEmpty());
    EXPECT_EQ(Shown(empty, "A1"), "не документ");
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(FormingTest, TheGridHasTheWidthsAndEachKindItsMergedGroups)
{
    excel::Worksheet ws = EditSheet(1);
    Form(norwel, ws);
    // Printed, the millimetres of the standards: the margin strip, the frame,
    // the title block's columns and the specification's designation and
    // note columns (the columns both forms share follow the title block).
    const struct {
        // The ranges overlap on purpose, since several tables share one set of columns. The title
        // block's parts add up to the frame: 7+10+23+15+10+70+5+5+5+15+20 = 185 mm. Widening one
        // column therefore breaks several rows of this table at once.
        const char* columns;
        double millimetres;
    } gost[] = {{"A1", 5},    {"B1", 7},     {"C1:Z1", 185}, {"C1", 7},     {"D1:E1", 10}, {"F1:H1", 23},
                {"I1:J1", 15}, {"K1:L1", 10}, {"M1:R1", 70},  {"S1", 5},     {"T1", 5},     {"U1", 5},
                {"V1:X1", 15}, {"Y1:Z1", 20}, {"M1:Y1", 110}, {"E1:F1", 8},  {"G1:O1", 70}, {"X1:Z1", 22}};
    // Widths are compared as printed millimetres with a tolerance of 0.05 mm.
    for (const auto& g : gost)
        EXPECT_NEAR(PrintedMm(ws.Range(g.columns).Width()), g.millimetres, 0.05) << g.columns;

    const struct {
        qint32 sod;
        const char* groups; // the merged areas of content row 2, and of the heading
        const char* title;
    } cases[] = {
        {1, "E2:F2 G2:O2 P2:U2 V2:W2 X2:Z2", ""},
        {7, "D2:G2 H2:T2 U2:V2 W2:Z2", "Перечень элементов"},
        {8, "C2:F2 G2:T2 U2:V2 W2:Z2", "Перечень элементов"},
        {14, "D2:O2 P2:V2 W2:Z2", "Ведомость документов на носителях данных"},
        {16, "C2:F2 G2:H2 I2:O2 P2:R2 S2:V2 W2:Z2", "Таблица соединений"},
        {18, "C2:L2 M2:R2 S2:T2 U2:V2 W2:Z2", "Ведомость эксплуатационных документов"},
        {20, "D2:O2 P2:V2 W2:Z2", "Ведомость файлов"},
        {22, "C2:K2 L2:O2 P2:Q2 R2:U2 V2:Z2", "Удостоверяющий лист"},
    };
    for (const auto& c : cases) {
        excel::Worksheet kind = EditSheet(c.sod);
        Form(norwel, kind);
        // A group is found through its first cell: for "G2:O2" the merged area at G2 must be
        // exactly G2:O2. A group that is too wide or too narrow fails as well as a missing one.
        for (const QString& group : QString(c.groups).split(' ')) {
            EXPECT_EQ(Merge(kind, group.section(':', 0, 0)), group) << c.sod;
            QString head = group;
            // The replacement changes every 2 in the address, which works because the row number
            // is the only digit in these strings: "G2:O2" becomes "G1:O1" here and "G24:O24"
            // below. A group given on another row would need other replacements.
            head.replace('2', '1');
            EXPECT_EQ(Merge(kind, head.section(':', 0, 0)), head) << c.sod;
            QString last = group;
            last.replace('2', "24");
            if (c.sod != 22) { // its last rows are one cell
                EXPECT_EQ(Merge(kind, last.section(':', 0, 0)), last) << c.sod;
            }
        }
        EXPECT_EQ(Shown(kind, "M36"), c.title) << c.sod;
        EXPECT_EQ(Merge(kind, "M36"), "M36:R36");
    }
}

TEST_F(FormingTest, TheLedgersOfCarriersAndFilesNumberTheirLines)
{
    for (qint32 sod : {14, 20}) {
        excel::Worksheet ws = EditSheet(sod, {2}, 3);
        // An old number left in the edit sheet must not survive: C2 is still expected to show 1
        // after the forming.
        ws.Range("A2").setValue("старый номер");
        Form(norwel, ws);
        // Row r shows r - 1, so row 2 shows 1 and row 24 shows 23. Only row 2 was asked for as a
        // record, so the numbers run through the empty rows too and stop before row 25.
        for (int r = 2; r <= 24; ++r)
            EXPECT_EQ(Shown(ws, QString("C%1").arg(r)), QString::number(r - 1)) << sod << " row " << r;
        EXPECT_EQ(Shown(ws, "C25"), "");
    }
}

TEST_F(FormingTest, TheCertifyingSheetGoesInGroupsOfThree)
{
    excel::Worksheet ws = EditSheet(22);
    Form(norwel, ws);
    const auto bottom = [&](const char* cell) {
        return ws.Range(cell).Borders(excel::xlEdgeBottom).LineStyle().toDouble();
    };
    // Content starts at row 2, so the groups are rows 2 to 4, 5 to 7 and so on up to 20 to 22. A
    // row closes its group when it is 4 plus a multiple of 3; the rows here are not, so they have
    // no line below them.
    for (const char* inside : {"C2", "C3", "L6", "P18", "V21"})
        EXPECT_EQ(bottom(inside), excel::xlNone) << inside;
    // The first, second and last group ends: 4, 4+3 and 4+18. The merged area checked below starts
    // right after the last one, at row 23.
    for (const char* between : {"C4", "L7", "V22"})
        EXPECT_EQ(bottom(between), excel::xlContinuous) << between;
    EXPECT_EQ(Merge(ws, "C23"), "C23:Z25");
}

TEST_F(FormingTest, FramesAndRulesTakeTheirWeights)
{
    excel::Worksheet ws = EditSheet(1);
    Form(norwel, ws);
    // Weight and line style are read separately because they answer different questions: the
    // weight tells thick from thin, the style tells whether there is a line at all.
    const auto weight = [&](const char* cell, int side) { return ws.Range(cell).Borders(side).Weight().toDouble(); };
    const auto style = [&](const char* cell, int side) {
        return ws.Range(cell).Borders(side).LineStyle().toDouble();
    };
    EXPECT_EQ(weight("C1", excel::xlEdgeLeft), excel::xlThick);
    EXPECT_EQ(weight("Z20", excel::xlEdgeRight), excel::xlThick);
    EXPECT_EQ(weight("G1", excel::xlEdgeBottom), excel::xlThick) << "under the heading";
    EXPECT_EQ(weight("G2", excel::xlEdgeBottom), excel::xlThin) << "between content rows";
    EXPECT_EQ(weight("G24", excel::xlEdgeBottom), excel::xlThick);
    EXPECT_EQ(weight("C29", excel::xlEdgeBottom), excel::xlThin);
    EXPECT_EQ(weight("C30", excel::xlEdgeBottom), excel::xlThick) << "above the change heading row";
    EXPECT_EQ(weight("F33", excel::xlEdgeBottom), excel::xlThin);
    EXPECT_EQ(weight("A13", excel::xlEdgeBottom), excel::xlThick) << "margin strip";
    EXPECT_EQ(style("M33", excel::xlEdgeBottom), excel::xlNone) << "inside the name box";
    EXPECT_EQ(style("M35", excel::xlEdgeBottom), excel::xlNone) << "above the document type";
    EXPECT_EQ(style("C25", excel::xlEdgeBottom), excel::xlNone) << "customer's fields shown";
    EXPECT_EQ(style("O26", excel::xlEdgeBottom), excel::xlContinuous);

    excel::Worksheet hidden = EditSheet(1);
    // The same kind of sheet with the last two flags off. The line under O26, continuous above,
    // must now be absent.
    Form(norwel, hidden, false, false, 1, "ISOCPEUR", "", false, false);
    EXPECT_EQ(hidden.Range("A14").Borders(excel::xlEdgeBottom).LineStyle().toDouble(), excel::xlNone);
    EXPECT_EQ(hidden.Range("O26").Borders(excel::xlEdgeBottom).LineStyle().toDouble(), excel::xlNone);
    // Hidden labels are recognised by their white font, not by an empty cell. M29 must stay black
    // (0), which shows that the whitening does not spread to its neighbour below M28.
    EXPECT_EQ(hidden.Range("M28").Font().Color().toDouble(), 0xFFFFFF);
    EXPECT_EQ(hidden.Range("B1").Font().Color().toDouble(), 0xFFFFFF);
    EXPECT_EQ(hidden.Range("A30").Font().Color().toDouble(), 0xFFFFFF);
    EXPECT_EQ(hidden.Range("M29").Font().Color().toDouble(), 0);
}

// The edit rows of the first page are 1 to 24, of each following page 29.
TEST_F(FormingTest, AnotherPageIsMadeWhileTheNext59RowsShowText)
{
    const struct {
        // Page 1 holds rows up to 24, and each test for another page looks at the 59 rows after
        // the pages made so far. Text in row 83 is within 25 to 83, then within 54 to 112, then
        // within 83 to 141, so there are 4 pages. Text in row 84 is just outside the first window,
        // so there is 1.
        int textRow; // of the edit sheet; 0 none
        bool emptyFormula;
        int pages;
    } cases[] = {
        {0, false, 1}, {24, false, 1}, {25, false, 2}, {53, false, 2}, {54, false, 3},
        {83, false, 4}, {84, false, 1}, {30, true, 1},
    };
    for (const auto& c : cases) {
        RecordingNorwel lib;
        excel::Worksheet ws = EditSheet(1, {});
        // A formula that yields an empty string fills the cell but shows nothing. It must not
        // count as text, so row 30 makes no second page here.
        if (c.textRow && c.emptyFormula)
            ws.Cells(c.textRow, 5).setFormulaR1C1("=IF(1=1,\"\",\"x\")");
        else if (c.textRow)
            ws.Cells(c.textRow, 5).setValue("запись");
        Form(lib, ws);
        // PageNextA4 is called once for each page after the first, hence the added 1. The total
        // printed in Y33 must agree with it.
        const int pages = int(lib.calls.filter("PageNextA4").size()) + 1;
        EXPECT_EQ(pages, c.pages) << c.textRow;
        EXPECT_EQ(Shown(ws, "Y33"), QString::number(c.pages)) << c.textRow;
    }
}

TEST_F(FormingTest, SheetsAreNumberedWithTheRegistrationSheetAndTheTitlePage)
{
    const struct {
        int pages;
        bool revi;
        bool title;
        // Numbering starts at first, and a title page takes that number although it is made late.
        // With first 7 the title page is 7 and the first form page 8. With three pages, a title
        // page and first 1, the sheets are title 1, pages 2 to 4 and registration 5.
        qint32 first;
        // Each following part starts 35 rows below the one before: 37, 72, 107, 142. The
        // registration sheet appears in the row with three pages, but not in those with one or
        // two, even when revi is set.
        QStringList calls;
        // The first page's own number stays blank when it is the only sheet, even if the total
        // beside it is 4. With a title page or a second page it is filled in.
        const char* sheet;
        const char* sheets;
    } cases[] = {
        {1, false, false, 1, {"FormingRolledMetal"}, "", "1"},
        {1, true, false, 4, {"FormingRolledMetal"}, "", "4"},
        {1, false, true, 7, {"TitlePage row 37 first 7 last 36 block 1", "FormingRolledMetal"}, "8", "8"},
        {2, true, false, 1, {"PageNextA4 2 row 37", "FormingRolledMetal"}, "1", "2"},
        {3, true, true, 1,
         {"PageNextA4 3 row 37", "PageNextA4 4 row 72", "PageReviA4 5 row 107 last 36",
          "TitlePage row 142 first 1 last 36 block 1", "FormingRolledMetal"},
         "2", "5"},
        {3, false, false, 10, {"PageNextA4 11 row 37", "PageNextA4 12 row 72", "FormingRolledMetal"}, "10", "12"},
    };
    for (const auto& c : cases) {
        RecordingNorwel lib;
        std::vector<int> rows{2};
        // Puts a record on the first edit row of each following page, 25 for page 2 and 54 for
        // page 3. That is just enough text to call for the wanted number of pages.
        for (int p = 2; p <= c.pages; ++p)
            rows.push_back(25 + 29 * (p - 2));
        excel::Worksheet ws = EditSheet(1, rows, 5);
        // The record is shared by all rows of the table, so the title page is switched on or off
        // anew on each pass.
        record.TitYes(c.title ? "Да" : "");
        Form(lib, ws, false, c.revi, c.first);
        // The carry-over calls belong to the dispatch test. Taking them out leaves only the calls
        // that add sheets and the rolled-metal step that closes each list.
        lib.calls.removeIf([](const QString& call) { return call.startsWith("Moving"); });
        EXPECT_EQ(lib.calls, c.calls) << c.pages << c.revi << c.title;
        EXPECT_EQ(Shown(ws, "V33"), c.sheet) << c.pages << c.revi << c.title;
        EXPECT_EQ(Shown(ws, "Y33"), c.sheets) << c.pages << c.revi << c.title;
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

TEST_F(FormingTest, TheFollowingPagesGetTheirMergesFramesAndTheLineBelow)
{
    RecordingNorwel lib;
    excel::Worksheet ws = EditSheet(1, {2, 25}, 5);
    Form(lib, ws);
    // Page 2: the range from row 37; heading at 38, content 39 to 67,
    // title block 68 to 71, the line below the frame at 72.
    EXPECT_EQ(Shown(ws, "P39"), "строка 25");
    EXPECT_EQ(Merge(ws, "P39"), "P39:U39");
    EXPECT_EQ(Merge(ws, "G67"), "G67:O67");
    EXPECT_EQ(Merge(ws, "G38"), "G38:O38") << "the heading row of a specification is merged again";
    EXPECT_EQ(ws.Range("C38").Borders(excel::xlEdgeTop).Weight().toDouble(), excel::xlThick);
    EXPECT_EQ(ws.Range("Z71").Borders(excel::xlEdgeBottom).Weight().toDouble(), excel::xlThick);
    EXPECT_EQ(ws.Range("G40").Borders(excel::xlEdgeBottom).Weight().toDouble(), excel::xlThin);
    EXPECT_EQ(ws.Range("A54").Borders(excel::xlEdgeLeft).Weight().toDouble(), excel::xlThick);
    EXPECT_EQ(Shown(ws, "M72"), "Копировал:");
    EXPECT_EQ(Shown(ws, "S72"), "Формат А4");
    EXPECT_LT(PrintedMm(ws.Rows(72).Height()), 5) << "the line below the frame within its 5 mm";
}

TEST_F(FormingTest, PrintSetUpPutsTheBreaksAndEachFailingStepIsSkipped)
{
    excel::Worksheet one = EditSheet(1);
    // A zoom other than 100 is set first, so that the 100 expected below can only come from the
    // print set-up.
    app.ActiveWindow().setZoom(60);
    Form(norwel, one, true);
    const excel::PageSetup setup = one.PageSetup();
    EXPECT_EQ(setup.PrintArea(), "$A:$Z");
    // The frame 20 mm from the left edge (the margin strip before it), 5 mm
    // from the right and the top; the page is centred in the rest.
    const double mm = 25.4 / 72;
    EXPECT_NEAR(setup.LeftMargin() * mm + PrintedMm(one.Range("A1:B1").Width()), 20, 0.15);
    EXPECT_NEAR(setup.RightMargin() * mm, 5, 0.15);
    EXPECT_NEAR(setup.TopMargin() * mm, 5, 0.15);
    EXPECT_EQ(setup.BottomMargin(), 0) << "the line below the frame prints in the 5 mm below it";
    EXPECT_TRUE(setup.CenterHorizontally());
    EXPECT_TRUE(setup.CenterVertically());
    EXPECT_EQ(setup.Orientation(), excel::xlPortrait);
    EXPECT_EQ(setup.PaperSize(), excel::xlPaperA4);
    // This is the scale on paper. The window's zoom checked further down is the scale on screen
    // and is a separate setting.
    EXPECT_EQ(setup.Zoom(), 97) << "the page fits at the print zoom";
    EXPECT_EQ(one.HPageBreaks().Count(), 0) << "the one page's break dragged off";
    const excel::Window window = app.ActiveWindow();
    EXPECT_EQ(window.View(), excel::xlPageBreakPreview);
    EXPECT_FALSE(window.DisplayGridlines());
    EXPECT_FALSE(window.DisplayZeros());
    EXPECT_EQ(window.Zoom(), 100);
    EXPECT_EQ(window.ScrollRow(), 1);

    // Three pages: the third break lies beyond the last page and fails;
    // the view's last settings still follow.
    RecordingNorwel lib;
    excel::Worksheet three = EditSheet(1, {2, 25, 54}, 5);
    app.ActiveWindow().setZoom(60);
    Form(lib, three, true);
    // An ASSERT, because the two breaks are read by index right after. They stand before rows 38
    // and 73, so the lines below the frames at 37 and 72 still print with the page above them.
    ASSERT_EQ(three.HPageBreaks().Count(), 2);
    EXPECT_EQ(three.HPageBreaks()(1).Location().Row(), 38);
    EXPECT_EQ(three.HPageBreaks()(2).Location().Row(), 73);
    EXPECT_EQ(app.ActiveWindow().Zoom(), 100);
    EXPECT_TRUE(app.ScreenUpdating());
    EXPECT_TRUE(boxes.Boxes().empty());

    // Viewing only: no print set-up.
    excel::Worksheet view = EditSheet(1);
    Form(norwel, view, false);
    EXPECT_EQ(view.PageSetup().PrintArea(), "");
}

TEST_F(FormingTest, RolledMetalEntriesOfTwoRowsReadAsOneCell)
{
    const struct {
        const char* names; // rows 2 to 6 of the name column, "-" none
        const char* positions;
        // A row is joined to the next when both names contain ГОСТ and the row has no position.
        // Three such rows in succession give "2 3"; a gap ends the run, so rows 2, 3, 5 and 6 give
        // "2 5". A position in row 2 keeps that row apart.
        const char* joined; // rows whose bottom edge is removed
    } cases[] = {
        {"ГОСТ;ГОСТ;-;-;-", "-;-;-;-;-", "2"},
        {"ГОСТ;ГОСТ;ГОСТ;-;-", "-;-;-;-;-", "2 3"},
        {"ГОСТ;ГОСТ;-;ГОСТ;ГОСТ", "-;-;-;-;-", "2 5"},
        {"ГОСТ;ГОСТ;-;-;-", "1;-;-;-;-", ""},
        {"ГОСТ;-;ГОСТ;-;-", "-;-;-;-;-", ""},
        {"-;-;-;-;-", "-;-;-;-;-", ""},
    };
    for (const auto& c : cases) {
        excel::Worksheet ws = book.Worksheets().Add();
        // The two headings are written by hand because FormingRolledMetal is called here directly,
        // without the rest of the forming. The sheet at the end of this test has neither heading,
        // and there nothing is joined.
        ws.Range("E1").setValue("Поз.");
        ws.Range("P1").setValue("Наименование");
        const QStringList names = QString(c.names).split(';');
        const QStringList positions = QString(c.positions).split(';');
        for (int i = 0; i < 5; ++i) {
            ws.Range(QString("P%1:U%1").arg(i + 2)).Merge();
            if (names[i] != "-")
                ws.Range(QString("P%1").arg(i + 2)).setValue("Круг 20 " + names[i] + " 2590-2006");
            if (positions[i] != "-")
                ws.Range(QString("E%1").arg(i + 2)).setValue(positions[i]);
        }
        // All borders are drawn beforehand, so a missing bottom edge can only be the work of the
        // join.
        ws.Range("C1:Z7").Borders().setLineStyle(excel::xlContinuous);
        norwel.FormingRolledMetal(ws);
        EXPECT_EQ(basic::Err().Number, 0);
        QStringList joined;
        for (int r = 2; r <= 6; ++r)
            if (ws.Range(QString("R%1").arg(r)).Borders(excel::xlEdgeBottom).LineStyle().toDouble() == excel::xlNone)
                joined << QString::number(r);
        EXPECT_EQ(joined.join(' '), c.joined) << c.names << " " << c.positions;
        // The join is limited to the name column: the position column keeps its line even in a
        // joined row.
        EXPECT_EQ(ws.Range("E2").Borders(excel::xlEdgeBottom).LineStyle().toDouble(), excel::xlContinuous);
    }
    excel::Worksheet none = book.Worksheets().Add();
    none.Range("P2").setValue("Круг ГОСТ");
    none.Range("P3").setValue("Круг ГОСТ");
    none.Range("C1:Z7").Borders().setLineStyle(excel::xlContinuous);
    norwel.FormingRolledMetal(none);
    EXPECT_EQ(none.Range("P2").Borders(excel::xlEdgeBottom).LineStyle().toDouble(), excel::xlContinuous)
        << "no position column, nothing joined";
}

TEST_F(FormingTest, AFailureIsShownAndTheScreenComesBack)
{
    const struct {
        qint32 sod;
        // Passed where the dispatch test passes "1". The real Forming then reports a failure, for
        // an A4 kind as well as for an A3 one.
        const char* inner;
        const char* prompt;
    } cases[] = {
        {1, "7", "Forming: "},
        {10, "7", "Forming: "},
    };
    for (const auto& c : cases) {
        excel::Worksheet ws = EditSheet(c.sod);
        app.setScreenUpdating(true);
        EXPECT_FALSE(norwel.Forming(record, ws, "Код", 1, true, true, true, false, c.inner, "3", "ISOCPEUR", true));
        // An ASSERT, because the first box is read by index below and would not exist if no
        // message had been shown.
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.sod;
        EXPECT_TRUE(boxes.Boxes()[0].prompt.startsWith(c.prompt)) << boxes.Boxes()[0].prompt.toStdString();
        EXPECT_EQ(boxes.Boxes()[0].title, "Norwel.dll");
        EXPECT_EQ(boxes.Boxes()[0].IconName(), "warning");
        EXPECT_TRUE(app.ScreenUpdating()) << c.sod;
        // The boxes collect over the passes; without this the second pass would count two.
        boxes.Clear();
    }
}

TEST_F(FormingTest, AFormedDocumentRollsBackToItsEditSheet)
{
    const struct {
        // The first row covers the most to undo: records down to row 80 need three pages, and the
        // title page and registration sheet come on top. The others go back from one or two pages
        // and from other kinds.
        qint32 edit;
        int rows;
        bool title;
    } cases[] = {{1, 80, true}, {1, 10, false}, {7, 40, false}, {22, 10, false}};
    for (const auto& c : cases) {
        std::vector<int> rows;
        // Records stand on every third row: 2, 5, 8 and so on. Each text names its own row, so a
        // rollback that drops a gap or shifts a page's rows is noticed at the first wrong row.
        for (int r = 2; r <= c.rows; r += 3)
            rows.push_back(r);
        excel::Worksheet ws = EditSheet(c.edit, rows, 2);
        record.TitYes(c.title ? "Да" : "");
        Form(norwel, ws, true, true);
        ASSERT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
        norwel.Rollback(ws, "ISOCPEUR");
        EXPECT_EQ(basic::Err().Number, 0) << basic::Err().Description.toStdString();
        EXPECT_EQ(norwel.StateOfDocument(&ws), c.edit) << c.edit;
        for (int r : rows)
            EXPECT_EQ(Shown(ws, QString("B%1").arg(r)), QString("строка %1").arg(r)) << c.edit << " row " << r;
    }
}

} // namespace

// A stray value far below the records, in the last row or the last column
// of the sheet, changes nothing of the formed pages: their texts, merged
// areas, page breaks and printed pages, also after a save, are those of
// the same sheet formed without it.
TEST_F(FormingTest, AStrayValueFarBelowLeavesTheFormedPagesAsTheyAre)
{
    // Builds and forms the same specification on each call, the stray value being the only
    // difference. Its check is an EXPECT because ASSERT returns without a value, which a lambda
    // returning a sheet does not allow.
    const auto specification = [&](const char* stray) {
        excel::Worksheet ws = EditSheet(1, {});
        for (int r = 2; r <= 70; r += 2) {
            ws.Cells(r, 4).setValue(QStringLiteral("АБВГ.%1").arg(300000 + r));
            ws.Cells(r, 5).setValue(QStringLiteral("Деталь %1").arg(r));
            ws.Cells(r, 6).setValue(QStringLiteral("1"));
        }
        ws.Cells(9, 4).setValue(QStringLiteral("АБВГ.000001"));
        // The text begins like the "Устанавливают п" that the carry-over step is given for
        // specifications, and it names the designation in row 9. This replaces the designation
        // written to row 40 by the loop.
        ws.Cells(40, 4).setValue(QStringLiteral("Устанавливают по АБВГ.000001"));
        if (stray)
            ws.Range(QString::fromLatin1(stray)).setValue(QStringLiteral("далеко"));
        Form(norwel, ws, true);
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join("|").toStdString();
        return ws;
    };
    // The printed pages as the page plan gives them: cells, scale, place.
    const auto planned = [](const excel::Worksheet& ws) {
        // One string for each page, so that a list comparison covers the number of pages, their
        // order, cells, scale and position together.
        QStringList pages;
        for (const excel::detail::PlannedPage& page : excel::detail::PlanPages(ws.Model()))
            pages << QStringLiteral("%1 %2 %3,%4").arg(excel::detail::AreaAddress(page.cells, false, false))
                         .arg(page.scale).arg(page.offsetX).arg(page.offsetY);
        return pages;
    };
    // The same after a save and a reading of the file.
    QTemporaryDir dir;
    const auto plannedAfterSave = [&](const excel::Worksheet& ws, const QString& name) {
        ws.Parent().SaveAs(dir.filePath(name));
        const QString copy = dir.filePath(QStringLiteral("read-") + name);
        // QFile::copy does not overwrite, and the stray file's name is used again for each value,
        // so the previous copy has to go first. The file is read under another name because the
        // saved workbook is still open under its own.
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(dir.filePath(name), copy));
        const excel::Workbook read = app.Workbooks().Open(copy);
        const QStringList pages = planned(read.Worksheets()(ws.Name()));
        read.Close(false);
        return pages;
    };
    const excel::Worksheet plain = specification(nullptr);
    const int lastRow = plain.UsedRange().Rows().Count();
    // With a single page the comparisons below would say little about breaks, so the sample must
    // have at least two.
    ASSERT_GT(plain.HPageBreaks().Count(), 1);
    const QStringList plainPages = planned(plain);
    // The plain sheet must itself come through a save unchanged. Otherwise a difference found for
    // a stray sheet could come from the saving and not from the stray value.
    EXPECT_EQ(plannedAfterSave(plain, QStringLiteral("plain.xlsx")), plainPages);
    // The sheet's far corner, the last column part way down, the last row just past column Z, the
    // last row within the form's columns, and the last column in the heading row.
    for (const char* stray : {"XFD1048576", "XFD300000", "AA1048576", "C1048576", "XFD1"}) {
        SCOPED_TRACE(stray);
        const excel::Worksheet ws = specification(stray);
        // Compares columns A to Z and 60 rows beyond the plain sheet's used range. That is more
        // than the 35 rows of a page, so a wrongly added page would be seen.
        ExpectSamePages(ws, plain, lastRow + 60, 26);
        EXPECT_EQ(ws.PageSetup().PrintArea(), plain.PageSetup().PrintArea());
        EXPECT_EQ(planned(ws), plainPages);
        EXPECT_EQ(plannedAfterSave(ws, QStringLiteral("stray.xlsx")), plainPages);
    }
}

// A stray value at the sheet's last row lies far below every page: it makes
// no page of its own, and the forming ends as it does without it.
TEST_F(FormingTest, AValueAtTheSheetsLastRowMakesNoPageAndTheFormingEnds)
{
    // Rows 2, 30 and 60 fall on pages 1, 2 and 3 (to 24, 25 to 53, 54 to 82), hence the total of 3
    // expected below.
    excel::Worksheet ws = EditSheet(1, {2, 30, 60});
    // 1048576 is the last row a sheet has. The value is far outside the 59 rows searched after
    // page 3, so the page loop must stop there.
    ws.Cells(1048576, 3).setValue("далеко");
    Form(norwel, ws);
    EXPECT_EQ(norwel.StateOfDocument(&ws), 2);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join("|").toStdString();
    EXPECT_EQ(Shown(ws, "Y33"), "3");
}
