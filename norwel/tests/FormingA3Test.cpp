// The forming of the A3 ledgers: the grid of 46 columns with each kind's
// merges, the line numbers of each page, the first page's title block, the
// page loop and when it ends, the sheet numbers and the double rule between
// the totals of purchased items.
#include "FormingFixture.h"

namespace {

class FormingA3Test : public norwel::tests::FormingFixture {
protected:
    // A ledger with a text in column B (the first text column) of the rows.
    excel::Worksheet Ledger(qint32 sod, const std::vector<int>& rows)
    {
        excel::Worksheet ws = EditSheet(sod, rows, 2);
        Form(norwel, ws);
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
        return ws;
    }
};

TEST_F(FormingA3Test, EachLedgerGetsItsHeadingMergesAndRowGroups)
{
    const struct {
        qint32 edit, formed;
        std::vector<const char*> merges; // a cell and its merged area
    } cases[] = {
        {5, 6, {"D1:N2", "O1:AB2", "AC1:AI1", "AC2:AH2", "AK1:AT2", "D3:N3", "O3:AB3", "AC3:AH3", "AI3:AI3",
                "AJ3:AJ3", "AK3:AT3", "D25:N25", "AK40:AT40", "D67:N67"}},
        {10, 11, {"D1:N2", "O1:Q2", "R1:Z2", "AA1:AD2", "AE1:AJ2", "AK1:AQ1", "AK2:AK2", "AL2:AL2", "AM2:AO2",
                  "AP2:AQ2", "AR1:AT2", "D3:N3", "O3:Q3", "R3:Z3", "AA3:AD3", "AE3:AJ3", "AK3:AK3", "AM3:AO3",
                  "AP3:AQ3", "AR3:AT3", "AR67:AT67"}},
        {12, 13, {"D1:P2", "Q1:Y2", "Z1:AE2", "AF1:AH2", "AI1:AO2", "AP1:AT2", "D3:P3", "Q3:Y3", "Z3:AE3",
                  "AF3:AH3", "AI3:AO3", "AP3:AT3", "AP40:AT40"}},
    };
    for (const auto& c : cases) {
        excel::Worksheet ws = Ledger(c.edit, {3, 30});
        EXPECT_EQ(norwel.StateOfDocument(&ws), c.formed) << c.edit;
        for (const char* merge : c.merges) {
            const QString area = QString::fromLatin1(merge);
            const QString first = area.section(':', 0, 0);
            const QString expected = area.section(':', 0, 0) == area.section(':', 1, 1) ? first : area;
            EXPECT_EQ(Merge(ws, first), expected) << c.edit;
        }
        // The heading's texts stay visible over their merged columns.
        EXPECT_EQ(Shown(ws, "C1"), "№ строки") << c.edit;
        EXPECT_EQ(Shown(ws, "D3"), "строка 3") << c.edit;
        EXPECT_EQ(Shown(ws, "D44"), "строка 30") << c.edit << ": on page 2 below its two heading rows";
    }
    const excel::Worksheet vi = Ledger(12, {3});
    EXPECT_EQ(Shown(vi, "AP1"), "Приме-\nчание");
    EXPECT_EQ(Shown(vi, "AI1"), "Куда входит\n(обозначение)");
    const excel::Worksheet vsa = Ledger(5, {3});
    EXPECT_EQ(Shown(vsa, "AC1"), "Куда входит");
    EXPECT_EQ(Shown(vsa, "AK1"), "Примечание");
}

TEST_F(FormingA3Test, LinesAreNumberedAgainOnEveryPageAndTheColumnsHaveTheirWidths)
{
    const excel::Worksheet ws = Ledger(5, {3, 40, 60});
    const struct {
        const char* cell;
        const char* number;
    } numbers[] = {{"C3", "1"}, {"C25", "23"}, {"C40", "1"}, {"C67", "28"}, {"C75", "1"}, {"C102", "28"}};
    for (const auto& n : numbers) {
        EXPECT_EQ(Shown(ws, n.cell), n.number) << n.cell;
        EXPECT_TRUE(ws.Range(n.cell).Value().IsText()) << n.cell << ": a text";
    }
    EXPECT_EQ(Shown(ws, "D81"), "строка 60") << "page 3";
    // Printed, the frame of A3 and the title block's columns.
    const struct {
        const char* columns;
        double millimetres;
    } gost[] = {{"C1:AT1", 395}, {"AB1:AT1", 185}, {"AB1", 7},   {"AC1", 10},  {"AD1:AE1", 23},
                {"AF1", 15},     {"AG1", 10},      {"AH1:AM1", 70}, {"AN1", 5}, {"AO1", 5},
                {"AP1", 5},      {"AQ1:AR1", 15},  {"AS1:AT1", 20}, {"AH1:AS1", 110}};
    for (const auto& g : gost)
        EXPECT_NEAR(PrintedMm(ws.Range(g.columns).Width()), g.millimetres, 0.05) << g.columns;
    EXPECT_EQ(Shown(ws, "AT70"), "2") << "the sheet number of page 2";
    EXPECT_EQ(Shown(ws, "AH72"), "Копировал:");
    EXPECT_EQ(Shown(ws, "AN72"), "Формат А3");
}

TEST_F(FormingA3Test, TheFirstPageHasItsOwnTitleBlock)
{
    record.ObozLU("АБВГ.123456.001ЛУ");
    record.aOboz("АБВГ.123456.001ВС");
    record.aNaim("Изделие");
    record.aDesi("Разработчиков-Длинный");
    record.aChec("Проверкин");
    record.aIzme("1");
    record.aLite("О1");
    record.aLitePos("2");
    record.aInvz("Invz");
    record.aFirm("Организация");
    record.aTdoc("Ведомость спецификаций");
    const excel::Worksheet ws = Ledger(5, {3});
    const ShownCell cells[] = {
        {"AB26", "АБВГ.123456.001ЛУ", "AB26:AG28"}, {"C26", "", "C26:AA36"},
        {"AH29", "АБВГ.123456.001ВС", "AH29:AT31"}, {"AH32", "Изделие", "AH32:AM35"},
        {"AH36", "Ведомость спецификаций", "AH36:AM36"}, {"AB30", "1", "AB30"},
        {"AB31", "Изм.", "AB31"},                   {"AD31", "№ докум.", "AD31:AE31"},
        {"AB32", "Разраб.", "AB32:AC32"},           {"AD32", "Разработчиков-Длинный", "AD32:AF32"},
        {"AD33", "Проверкин", "AD33:AE33"},         {"AB36", "Утв.", "AB36:AC36"},
        {"AN32", "Лит.", "AN32:AP32"},              {"AP33", "О1", "AP33"},
        {"AQ33", "", "AQ33:AR33"},                  {"AS33", "1", "AS33:AT33"},
        {"AN34", "Организация", "AN34:AT36"},       {"AH37", "Копировал:", "AH37:AM37"},
        {"AN37", "Формат А3", "AN37:AT37"},         {"A23", "Взам. инв. №", "A23:A26"},
        {"B23", "Invz", "B23:B26"},
    };
    ExpectCells(ws, cells);
    const struct {
        const char* cell;
        double size;
    } sizes[] = {{"AB30", 10}, {"AB31", 11}, {"AG30", 7}, {"AG32", 7}, {"AB26", 13}, {"AH29", 20}, {"AH36", 12}};
    for (const auto& s : sizes)
        EXPECT_EQ(ws.Range(s.cell).Font().Size().toDouble(), s.size) << s.cell;
    EXPECT_FALSE(ws.Range("AB30").ShrinkToFit().toBool());
    EXPECT_TRUE(ws.Range("AG30").ShrinkToFit().toBool());
    EXPECT_EQ(ws.Range("AG32").NumberFormat().toString(), "dd.mm.yy");
    EXPECT_EQ(ws.Range("B23").VerticalAlignment().toDouble(), excel::xlCenter);
    EXPECT_TRUE(ws.Range("AP33").Characters(2, 1).Font().Subscript().toBool());
    const struct {
        const char* rows;
        double millimetres;
    } heights[] = {{"1:36", 287}, {"29:36", 40}, {"29", 5}, {"36", 5}};
    for (const auto& h : heights)
        EXPECT_NEAR(PrintedMm(ws.Rows(h.rows).Height()), h.millimetres, 0.05) << h.rows;
    EXPECT_LT(PrintedMm(ws.Rows(37).Height()), 5) << "the line below the frame within its 5 mm";
    // The frame, the thin lines between the content rows and the document
    // type joined to the name above it.
    EXPECT_EQ(ws.Range("AT20").Borders(excel::xlEdgeRight).Weight().toDouble(), excel::xlThick);
    EXPECT_EQ(ws.Range("D10").Borders(excel::xlEdgeBottom).Weight().toDouble(), excel::xlThin);
    EXPECT_EQ(ws.Range("D2").Borders(excel::xlEdgeBottom).Weight().toDouble(), excel::xlThick);
    EXPECT_EQ(ws.Range("AH36").Borders(excel::xlEdgeTop).LineStyle().toDouble(), excel::xlNone);
    EXPECT_EQ(ws.Range("AB27").Borders(excel::xlEdgeLeft).LineStyle().toDouble(), excel::xlNone);
}

TEST_F(FormingA3Test, TheCustomersFieldsAreHiddenWhenSwitchedOff)
{
    record.aIcus("Заказчик");
    for (const bool shown : {true, false}) {
        excel::Worksheet ws = EditSheet(10, {3}, 2);
        Form(norwel, ws, false, false, 1, "ISOCPEUR", QString(), true, shown);
        EXPECT_EQ(Shown(ws, "AH28"), "Заказчик");
        EXPECT_EQ(ws.Range("AH28").Font().Color().toDouble(), shown ? 0 : 0xFFFFFF) << shown;
        EXPECT_EQ(ws.Range("AI26").Borders(excel::xlEdgeBottom).LineStyle().toDouble() == excel::xlNone, !shown);
    }
}

TEST_F(FormingA3Test, PagesAreFormedWhileLinesFollowAndNumberedAfterTheTitlePage)
{
    const struct {
        const char* what;
        std::vector<int> rows;
        const char* titYes;
        bool pageRevi;
        qint32 first;
        int pages;  // printed pages
        const char* sheet, *sheets;
        const char* lastLine; // a cell that shows the last line
    } cases[] = {
        {"one page", {3, 25}, "", false, 1, 1, "", "1", "D25"},
        {"one page and a title page", {3}, "Да", false, 5, 2, "6", "6", "D3"},
        {"a line in the fifteenth row after the page", {3, 40}, "", false, 1, 2, "1", "2", "D54"},
        {"empty lines longer than the look-ahead", {3, 50}, "", false, 1, 2, "1", "2", "D64"},
        {"a line on the fifth page after empty ones", {3, 110}, "", false, 1, 5, "1", "5", "D145"},
        {"title page and registration sheet", {3, 30, 60}, "Да", true, 5, 5, "6", "9", "D81"},
    };
    for (const auto& c : cases) {
        excel::Worksheet ws = EditSheet(5, c.rows, 2);
        record.TitYes(c.titYes);
        Form(norwel, ws, true, c.pageRevi, c.first);
        ASSERT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
        EXPECT_EQ(Shown(ws, "AQ33"), c.sheet) << c.what;
        EXPECT_EQ(Shown(ws, "AS33"), c.sheets) << c.what;
        EXPECT_EQ(Shown(ws, c.lastLine), QString("строка %1").arg(c.rows.back())) << c.what;
        EXPECT_EQ(ws.HPageBreaks().Count(), c.pages - 1) << c.what;
        EXPECT_EQ(ws.PageSetup().PrintArea(), "$A:$AT") << c.what;
        EXPECT_EQ(ws.PageSetup().Orientation(), excel::xlLandscape) << c.what;
        EXPECT_EQ(ws.PageSetup().PaperSize(), excel::xlPaperA3) << c.what;
        EXPECT_EQ(app.ActiveWindow().Zoom(), 75) << c.what;
        EXPECT_TRUE(app.ScreenUpdating()) << c.what;
    }
}

TEST_F(FormingA3Test, TheRegistrationSheetOfALedgerSaysFormatA4)
{
    excel::Worksheet ws = EditSheet(5, {3, 30, 60}, 2);
    Form(norwel, ws, true, true, 1);
    ASSERT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
    // The ledger's own pages say A3; the registration sheet after them is an
    // A4 form and says so.
    EXPECT_EQ(Shown(ws, "AN37"), "Формат А3");
    const excel::Range a4 = ws.Cells().Find("Формат А4", excel::Range(), excel::xlValues, excel::xlWhole);
    ASSERT_FALSE(a4.IsNothing());
    EXPECT_GT(a4.Row(), 37);
}

TEST_F(FormingA3Test, TwoTotalsArePartedByADoubleRule)
{
    excel::Worksheet ws = EditSheet(10, {}, 2);
    // Edit columns: B name, F where used, G to I quantities, J total.
    const struct {
        int row;
        const char* name;
        const char* where;
        const char* kit;
        const char* total;
    } lines[] = {
        {6, "Болт", "АБВГ.1", "", "5"}, {7, "", "", "", "7"},   // a total under a total
        {9, "Гайка", "", "", ""},        {10, "", "", "", "3"}, // a total under no total
        {12, "Шайба", "", "", "2"},      {13, "", "", "1", "4"}, // a kit quantity: no
        {15, "Винт", "", "", "1"},       {16, "", "", "", "2"}, {17, "", "", "", "3"},
    };
    for (const auto& l : lines) {
        ws.Cells(l.row, 2).setValue(l.name);
        ws.Cells(l.row, 6).setValue(l.where);
        ws.Cells(l.row, 8).setValue(l.kit);
        ws.Cells(l.row, 10).setValue(l.total);
    }
    Form(norwel, ws);
    ASSERT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
    QStringList doubled;
    for (int r = 3; r <= 25; ++r)
        if (ws.Range(QString("AP%1").arg(r)).Borders(excel::xlEdgeBottom).LineStyle().toDouble() == excel::xlDouble)
            doubled << QString::number(r);
    EXPECT_EQ(doubled.join(' '), "6 15 16");
    EXPECT_EQ(ws.Range("AQ6").Borders(excel::xlEdgeBottom).LineStyle().toDouble(), excel::xlDouble);
    EXPECT_EQ(ws.Range("AP7").VerticalAlignment().toDouble(), excel::xlCenter);
}

} // namespace
