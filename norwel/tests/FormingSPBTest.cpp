// The group specification formed: the executions beyond the tenth found and
// laid out as blocks on edit pages of their own, the printed grid, the
// first sheet's cells from a plain record, from the register and without a
// record, the switched-off fields, and a formed sheet rolled back and
// formed again.
#include "FormingFixture.h"
#include "SampleBooks.h"
#include "norwel/FormingSPBGroups.h"
#include "quorvanet/clsFunc.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The library with the group specification's forming open to the tests
// and the carry-over recorded: the rows it was asked to carry.
class SpbNorwel : public clsNorwel {
public:
    using clsNorwel::FormingSPB;
    qint32 CarryOverOnNewPage(excel::Worksheet&, qint32& r, qint32, qint32, qint32) override
    {
        carried << r;
        return 0;
    }
    void PageSpliterUpdate(excel::Worksheet& ws, const com::ObjectPtr& oShip, bool& gbNoWorkSheetChange,
                           bool bCarryRec) override
    {
        pageEnds << QStringLiteral("update %1 %2 %3").arg(!oShip).arg(gbNoWorkSheetChange).arg(bCarryRec);
        clsNorwel::PageSpliterUpdate(ws, oShip, gbNoWorkSheetChange, bCarryRec);
    }
    void PageSpliterDelete(excel::Worksheet* ws) override
    {
        pageEnds << QStringLiteral("delete");
        clsNorwel::PageSpliterDelete(ws);
    }
    QList<int> carried;
    QStringList pageEnds;
};

int ExecutionColumn(int i) { return i <= 10 ? 5 + i : 6 + i; }

class FormingSPBTest : public norwel::tests::FormingFixture {
protected:
    // An edit sheet of the executions with content rows 5 to lastRow: a
    // designation and a name in each, and in each execution's column its
    // own number as the quantity.
    excel::Worksheet SpbSheet(int executions, int lastRow = 12)
    {
        excel::Worksheet ws = book.Worksheets().Add();
        norwel.DocumentBlank(ws, 3, QStringLiteral("ISOCPEUR"), true, executions);
        for (int i = 1; i <= executions; ++i) {
            const int c = ExecutionColumn(i);
            ws.Cells(2, c).setValue(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
            ws.Cells(3, c).setValue(QStringLiteral("Л%1").arg(i));
            ws.Cells(4, c).setValue(QStringLiteral("код %1").arg(i));
        }
        for (int r = 5; r <= lastRow; ++r) {
            ws.Cells(r, 4).setValue(QStringLiteral("АБВГ.7%1").arg(r, 5, 10, QLatin1Char('0')));
            ws.Cells(r, 5).setValue(QStringLiteral("Деталь %1").arg(r));
            ws.Cells(r, 16).setValue(QStringLiteral("прим. %1").arg(r));
            for (int i = 1; i <= executions; ++i)
                ws.Cells(r, ExecutionColumn(i)).setValue(QString::number(i));
        }
        return ws;
    }
    void Plain()
    {
        for (const char* name : {"aIzme", "aIzml", "aNdoc", "aIzmd", "aDesi", "aChec", "aAddb", "aAddf", "aNcon",
                                 "aAppr", "aDesd", "aChed", "aAddd", "aNcod", "aAppd", "aAlit", "aAdoc", "aIcus",
                                 "aSpra", "aIndd", "aIndu", "aInvz", "aInpd", "aInpo"})
            ASSERT_TRUE(record.SetProperty(name, QString::fromLatin1(name).mid(1)));
        record.aOboz("АБВГ.123456.001");
        record.aNaim("Блок\r\nпитания");
        record.aFirm("ООО \"Завод\"");
        record.aLite("О1");
        record.aLitePos("1");
        record.aPerv("АБВГ.100000.001");
        record.aProj("Проект");
        record.ObozLU("АБВГ.123456.001ЛУ");
    }
    QString Logo()
    {
        const QString png = dir.filePath("logo.png");
        QFile file(png);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromBase64(
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg=="));
        return png;
    }
    static QString At(const excel::Worksheet& ws, int row, int column)
    {
        return ws.Cells(row, column).Text().toString();
    }
    QTemporaryDir dir;
};

TEST_F(FormingSPBTest, ExecutionsBeyondTheTenthAreFoundInGroupsOfTen)
{
    const struct {
        int executions;
        const char* q2; // replaces the first further execution's number
        std::vector<std::pair<int, int>> groups;
    } cases[] = {
        {10, nullptr, {}},
        {15, nullptr, {{17, 21}}},
        {20, nullptr, {{17, 26}}},
        {21, nullptr, {{17, 26}, {27, 27}}},
        {25, nullptr, {{17, 26}, {27, 31}}},
        {15, "1", {}},
        {15, "аб", {}},
        {15, "111", {}},
    };
    for (const auto& c : cases) {
        const excel::Worksheet ws = SpbSheet(c.executions);
        if (c.q2)
            ws.Range("Q2").setValue(QString::fromUtf8(c.q2));
        EXPECT_EQ(norwel::ExecutionGroups(ws), c.groups) << c.executions << " " << (c.q2 ? c.q2 : "");
    }
    // A number that is not two digits ends the scan where it stands.
    const excel::Worksheet ws = SpbSheet(25);
    ws.Range("AA2").setValue("9");
    EXPECT_EQ(norwel::ExecutionGroups(ws), (std::vector<std::pair<int, int>>{{17, 26}}));
}

TEST_F(FormingSPBTest, EachBlockBeginsOnTheEditPageAfterTheRowsAboveIt)
{
    const struct {
        int lastRow, next;
    } pages[] = {{5, 13}, {12, 13}, {13, 30}, {29, 30}, {30, 47}, {46, 47}, {47, 64}};
    for (const auto& p : pages)
        EXPECT_EQ(norwel::NextEditPageRow(p.lastRow), p.next) << p.lastRow;

    // Content to row 20 (16 rows): the first block from row 30 to 45, the
    // second from the page after it, row 47.
    const excel::Worksheet ws = SpbSheet(25, 20);
    norwel::LayOutExecutionBlocks(ws, norwel::ExecutionGroups(ws), 20);
    const struct {
        int row;
        const char* d;
        const char* e;
        const char* f;
        const char* j;
        const char* o;
        const char* p;
    } rows[] = {
        {30, "0", "Деталь 5", "11", "15", "20", "прим. 5"},
        {31, "АБВГ.700006", "Деталь 6", "11", "15", "20", "прим. 6"},
        {45, "АБВГ.700020", "Деталь 20", "11", "15", "20", "прим. 20"},
        {46, "", "", "", "", "", ""},
        {47, "1", "Деталь 5", "21", "25", "", "прим. 5"},
        {62, "АБВГ.700020", "Деталь 20", "21", "25", "", "прим. 20"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(At(ws, r.row, 4), r.d) << r.row;
        EXPECT_EQ(At(ws, r.row, 5), r.e) << r.row;
        EXPECT_EQ(At(ws, r.row, 6), r.f) << r.row;
        EXPECT_EQ(At(ws, r.row, 10), r.j) << r.row;
        EXPECT_EQ(At(ws, r.row, 15), r.o) << r.row;
        EXPECT_EQ(At(ws, r.row, 16), r.p) << r.row;
    }
    EXPECT_EQ(At(ws, 30, 7), "12") << "the marker row holds the execution numbers";
    EXPECT_EQ(At(ws, 31, 7), "12") << "the quantities of execution 12";
    // The further executions' own columns are emptied; the sheet's first
    // ten stay.
    for (int c = 17; c <= 31; ++c) {
        EXPECT_EQ(At(ws, 2, c), "") << c;
        EXPECT_EQ(At(ws, 5, c), "") << c;
        EXPECT_EQ(At(ws, 20, c), "") << c;
    }
    EXPECT_EQ(At(ws, 3, 17), "Л11") << "the per-execution rows stay";
    EXPECT_EQ(At(ws, 5, 15), "10");
}
TEST_F(FormingSPBTest, TheGridHasItsThirtyOneColumnsAndTheEditColumnsStandInIt)
{
    excel::Worksheet ws = SpbSheet(10);
    Form(norwel, ws);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
    const double widths[31] = {1.94, 0.88, 0.59, 1.94, 3.44, 0.88, 14.86, 11.39, 3.44, 2.93, 4.5,
                               11.27, 2.14, 4.25, 4.5, 4.44, 1.85, 2.08, 4.44, 4.44, 4.44, 4.44,
                               2.95, 0.98, 1.89, 1.89, 1.89, 1.89, 4.5, 4.5, 4.5};
    for (int c = 1; c <= 31; ++c)
        EXPECT_DOUBLE_EQ(ws.Columns(c).ColumnWidth().toDouble(), widths[c - 1]) << c;
    EXPECT_EQ(norwel.StateOfDocument(&ws), 4);
    // Each execution's quantity in its grid column, the note in AC.
    const char* const columns[] = {"O", "P", "Q", "S", "T", "U", "V", "W", "Y", "AA"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Shown(ws, QString::fromLatin1(columns[i]) + "5"), QString::number(i + 1)) << columns[i];
    EXPECT_EQ(Shown(ws, "AC5"), "прим. 5");
    EXPECT_EQ(Shown(ws, "F12"), "АБВГ.700012");
    EXPECT_EQ(Shown(ws, "I12"), "Деталь 12");
    EXPECT_EQ(Shown(ws, "A13"), "") << "no executions beyond the tenth, no references";
}

TEST_F(FormingSPBTest, TheFirstSheetTakesThePlainRecordIntoItsCells)
{
    Plain();
    auto func = std::make_shared<clsFunc>();
    norwel.Func(func);
    excel::Worksheet ws = SpbSheet(15);
    Form(norwel, ws);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
    const ShownCell cells[] = {
        // The margin strip.
        {"A1", "Инв. № подл.", "A1:F1"}, {"G1", "Подп. и дата", "G1"}, {"H1", "Взам. инв. №", "H1"},
        {"I1", "Инв. № дубл.", "I1:K1"}, {"L1", "Подп. и дата", "L1:N1"}, {"P1", "Справ. №", "P1:V1"},
        {"W1", "Перв. примен.", "W1:AE1"}, {"A2", "Inpo", "A2:F2"}, {"G2", "Inpd", "G2"}, {"H2", "Invz", "H2"},
        {"I2", "Indu", "I2:K2"}, {"L2", "Indd", "L2:N2"}, {"P2", "Spra", "P2:V2"},
        {"W2", "АБВГ.100000.001     Проект", "W2:AE2"},
        // The heading with the executions 1 to 10.
        {"A3", "Формат", "A3:B4"}, {"C3", "Зона", "C3:D4"}, {"E3", "Поз.", "E3:E4"},
        {"F3", "Обозначение", "F3:H4"}, {"I3", "Наименование", "I3:N4"}, {"O3", "Кол. на исполн.", "O3:S3"},
        {"T3", "АБВГ.123456.001-", "T3:AB3"}, {"AC3", "Примечание", "AC3:AE4"}, {"O4", "01", "O4"},
        {"Q4", "03", "Q4:R4"}, {"W4", "08", "W4:X4"}, {"Y4", "09", "Y4:Z4"}, {"AA4", "10", "AA4:AB4"},
        // Content, the per-execution rows beside the reference box.
        {"F5", "АБВГ.700005", "F5:H5"}, {"I5", "Деталь 5", "I5:N5"}, {"AA12", "10", "AA12:AB12"},
        {"AC12", "прим. 12", "AC12:AE12"}, {"A13", "Исполнения 11...15 - см. лист 2", "A13:I26"}, {"J13", "", "J13:M16"},
        {"N13", "Лит.", "N13:N15"}, {"N16", "Код", "N16"}, {"O15", "Л1", "O15"}, {"Q15", "Л3", "Q15:R15"},
        {"AA16", "код 10", "AA16:AB16"}, {"AC15", "", "AC15:AE15"},
        // The customer's fields and the approval sheet.
        {"P17", "", "P17:Q17"}, {"R17", "Alit", "R17:W17"}, {"X17", "Adoc", "X17:AE17"},
        {"P18", "Icus", "P18:AE18"}, {"J17", "АБВГ.123456.001ЛУ", "J17:O18"},
        // The change lines and the signature rows.
        {"J20", "Izme", "J20"}, {"K20", "Izml", "K20"}, {"L20", "Ndoc", "L20"}, {"M20", "", "M20:N20"},
        {"O20", "Izmd", "O20"}, {"J21", "Изм.", "J21"}, {"K21", "Лист", "K21"}, {"L21", "№ докум.", "L21"},
        {"M21", "Подп.", "M21:N21"}, {"O21", "Дата", "O21"}, {"J22", "Разраб.", "J22:K22"},
        {"L22", "Desi", "L22"}, {"M22", "", "M22:N22"}, {"O22", "Desd", "O22"}, {"J23", "Пров.", "J23:K23"},
        {"L23", "Chec", "L23"}, {"J24", "Addb", "J24:K24"}, {"L24", "Addf", "L24"}, {"O24", "Addd", "O24"},
        {"J25", "Н. контр.", "J25:K25"}, {"L25", "Ncon", "L25"}, {"J26", "Утв.", "J26:K26"},
        {"L26", "Appr", "L26"}, {"O26", "Appd", "O26"},
        // The main fields.
        {"P19", "АБВГ.123456.001", "P19:AE21"}, {"P22", "Блок питания", "P22:X26"}, {"Y22", "Лит.", "Y22:AA22"},
        {"Y23", "", "Y23"}, {"Z23", "О1", "Z23"}, {"AB22", "Лист", "AB22:AC22"}, {"AB23", "1", "AB23:AC23"},
        {"AD22", "Листов", "AD22:AE22"}, {"AD23", "2", "AD23:AE23"}, {"Y24", "ООО \"Завод\"", "Y24:AE26"},
        {"A27", "", "A27:O27"}, {"P27", "Копировал:", "P27:X27"}, {"Y27", "Формат А4", "Y27:AE27"},
    };
    ExpectCells(ws, cells);
    const struct {
        const char* cell;
        double size;
    } sizes[] = {{"A1", 11}, {"A2", 12}, {"A13", 14}, {"R17", 11}, {"P18", 20}, {"J17", 13}, {"J21", 10},
                 {"J22", 11}, {"O20", 8}, {"O22", 8}, {"P19", 20}, {"P22", 20}, {"Y24", 12}};
    for (const auto& s : sizes)
        EXPECT_DOUBLE_EQ(ws.Range(s.cell).Font().Size().toDouble(), s.size) << s.cell;
    EXPECT_EQ(ws.Range("N13").Orientation().toDouble(), 90);
    EXPECT_EQ(ws.Range("O16").Orientation().toDouble(), 90) << "the second per-execution row keeps its turn";
    EXPECT_EQ(ws.Range("J20").Orientation().toDouble(), 0);
    EXPECT_TRUE(ws.Range("Z23").Characters(2, 1).Font().Subscript().toBool());
    EXPECT_EQ(ws.Range("Z23").VerticalAlignment().toDouble(), excel::xlBottom);
    EXPECT_EQ(ws.Range("G2").HorizontalAlignment().toDouble(), excel::xlRight);
    EXPECT_EQ(ws.Range("L22").HorizontalAlignment().toDouble(), excel::xlLeft);
    EXPECT_EQ(ws.Range("P27").HorizontalAlignment().toDouble(), excel::xlLeft);
    EXPECT_EQ(ws.Range("Y27").HorizontalAlignment().toDouble(), excel::xlRight);
    EXPECT_EQ(ws.Range("O22").NumberFormat().toString(), "dd.mm.yy");
    const struct {
        int row;
        double height;
    } heights[] = {{1, 14.45}, {2, 20.25}, {3, 27.2}, {4, 31.3}, {13, 15}, {15, 15}, {16, 53.75},
                   {17, 40}, {18, 23}, {19, 14.45}, {26, 14.45}, {27, 13.9}};
    for (const auto& h : heights)
        EXPECT_DOUBLE_EQ(ws.Rows(h.row).RowHeight().toDouble(), h.height) << h.row;
    // The frames: the table, the execution block, the title block.
    for (const char* cell : {"A3", "AE12", "N13", "AE16", "J19", "AE26", "A26"})
        EXPECT_EQ(ws.Range(cell).Borders(excel::xlEdgeBottom).LineStyle().toDouble(), excel::xlContinuous) << cell;
    EXPECT_EQ(ws.Range("P3").Borders(excel::xlEdgeRight).LineStyle().toDouble(), excel::xlNone)
        << "no rules between the executions' title cells";
    EXPECT_EQ(ws.Range("F5").Borders(excel::xlEdgeBottom).Weight().toDouble(), excel::xlThin);
    EXPECT_EQ(ws.Range("F12").Borders(excel::xlEdgeBottom).Weight().toDouble(), excel::xlThick);
    EXPECT_EQ(ws.Range("A13").Borders(excel::xlEdgeLeft).Weight().toDouble(), excel::xlThick);
    EXPECT_EQ(ws.Range("P22").Borders(excel::xlEdgeTop).Weight().toDouble(), excel::xlThick);
    EXPECT_EQ(ws.Range("J22").Borders(excel::xlEdgeBottom).Weight().toDouble(), excel::xlThin);
}

TEST_F(FormingSPBTest, RegisterReferencesFollowTheRegisterOnTheFirstSheet)
{
    excel::Workbook project = norwel::tests::MakeProjectWorkbook(app, norwel);
    excel::Worksheet ws = project.Sheets()(QStringLiteral("АБВГ.123456.001"));
    norwel.DocumentBlank(ws, 3, QStringLiteral("ISOCPEUR"), true, 10);
    ws.Range("F2").setValue("01");
    ws.Range("D5").setValue("АБВГ.700005");
    Form(norwel, ws);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
    const excel::Worksheet spis = project.Sheets()(QStringLiteral("список"));
    EXPECT_EQ(ws.Range("T3").FormulaR1C1(), "=список!R2C3&\"-\"");
    EXPECT_EQ(Shown(ws, "T3"), "АБВГ.123456.001-");
    EXPECT_EQ(ws.Range("P19").FormulaR1C1(), "=список!R2C3");
    EXPECT_EQ(ws.Range("W2").FormulaR1C1(), "=список!R2C6&\"     \"&список!R2C5");
    EXPECT_EQ(Shown(ws, "L22"), spis.Range("G2").Text().toString());
    EXPECT_TRUE(ws.Range("J17").FormulaR1C1().startsWith("=список!"));
    spis.Range("C2").setValue("АБВГ.123456.009");
    EXPECT_EQ(Shown(ws, "T3"), "АБВГ.123456.009-");
    EXPECT_EQ(Shown(ws, "P19"), "АБВГ.123456.009");
}

TEST_F(FormingSPBTest, WithoutARecordOnlyTheFixedCaptionsAndTheLogoAppear)
{
    Plain();
    SpbNorwel lib;
    excel::Worksheet ws = SpbSheet(10);
    ws.Range("J1").setValue("ПРЕФИКС-");
    lib.FormingSPB(nullptr, ws, "Код", 1, true, true, false, false, "1", "3", "ISOCPEUR", Logo(), false);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
    const struct {
        const char* cell;
        const char* text;
    } cells[] = {
        {"A1", "Инв. № подл."}, {"W1", "Перв. примен."}, {"A2", ""},    {"W2", ""},          {"T3", "ПРЕФИКС-"},
        {"N13", "Лит."},        {"N16", "Код"},          {"R17", ""},   {"P18", ""},         {"J17", ""},
        {"J20", ""},            {"J21", "Изм."},         {"J22", "Разраб."}, {"J23", "Пров."}, {"J24", ""},
        {"J25", "Н. контр."},   {"J26", "Утв."},         {"L22", ""},   {"P19", ""},         {"P22", ""},
        {"Y22", "Лит."},        {"Y23", ""},             {"AB22", "Лист"}, {"AD23", "1"},    {"Y24", ""},
        {"P27", "Копировал:"},  {"Y27", "Формат А4"},
    };
    for (const auto& c : cells)
        EXPECT_EQ(Shown(ws, c.cell), QString::fromUtf8(c.text)) << c.cell;
    ASSERT_EQ(ws.Shapes().Count(), 1);
    EXPECT_EQ(ws.Shapes()(1).Name(), "LOGO");
    const excel::Range box = ws.Range("Y24:AE26");
    EXPECT_NEAR(ws.Shapes()(1).Left(), box.Left() + box.Width() * 0.01, 0.01);
    EXPECT_EQ(record.aOboz(), "АБВГ.123456.001") << "the record is not touched";
}

TEST_F(FormingSPBTest, SwitchedOffFieldsAreWrittenInWhiteWithoutTheirRules)
{
    Plain();
    const struct {
        bool acco, cust;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        excel::Worksheet ws = SpbSheet(10);
        Form(norwel, ws, false, false, 1, "ISOCPEUR", "", c.acco, c.cust);
        const int strip = c.acco ? 0 : 0xFFFFFF;
        const int customer = c.cust ? 0 : 0xFFFFFF;
        for (const char* cell : {"A1", "W1", "A2", "P2"}) {
            EXPECT_FALSE(Shown(ws, cell).isEmpty()) << cell;
            EXPECT_EQ(ws.Range(cell).Font().Color().toDouble(), strip) << cell << c.acco;
        }
        EXPECT_EQ(ws.Range("A1").Borders(excel::xlEdgeTop).LineStyle().toDouble(),
                  c.acco ? excel::xlContinuous : excel::xlNone);
        EXPECT_EQ(ws.Range("H1").Borders(excel::xlEdgeRight).LineStyle().toDouble(),
                  c.acco ? excel::xlContinuous : excel::xlNone);
        for (const char* cell : {"R17", "X17", "P18"}) {
            EXPECT_FALSE(Shown(ws, cell).isEmpty()) << cell;
            EXPECT_EQ(ws.Range(cell).Font().Color().toDouble(), customer) << cell << c.cust;
        }
        EXPECT_EQ(ws.Range("P17").Borders(excel::xlEdgeLeft).LineStyle().toDouble(),
                  c.cust ? excel::xlContinuous : excel::xlNone);
        EXPECT_EQ(ws.Range("R17").Borders(excel::xlEdgeBottom).LineStyle().toDouble(),
                  c.cust ? excel::xlContinuous : excel::xlNone);
        EXPECT_EQ(ws.Range("AE17").Borders(excel::xlEdgeRight).LineStyle().toDouble(), excel::xlContinuous);
        for (const char* cell : {"P19", "J22", "A3"})
            EXPECT_EQ(ws.Range(cell).Font().Color().toDouble(), 0) << cell;
    }
}

TEST_F(FormingSPBTest, AFormedSheetRolledBackAndFormedAgainCarriesItsBlocksToPageStarts)
{
    excel::Worksheet ws = SpbSheet(15);
    Form(norwel, ws);
    norwel.Rollback(ws, QStringLiteral("ISOCPEUR"));
    ASSERT_EQ(norwel.StateOfDocument(&ws), 3);
    QList<int> markers;
    for (int r = 5; r <= 60; ++r)
        if (norwel::IsGroupMarker(ws.Cells(r, 4).Text().toString()))
            markers << r;
    ASSERT_FALSE(markers.isEmpty());
    SpbNorwel lib;
    lib.FormingSPB(&record, ws, "Код", 1, true, true, false, false, "1", "3", "ISOCPEUR", QString(), false);
    EXPECT_EQ(lib.carried, markers);
    EXPECT_EQ(lib.StateOfDocument(&ws), 4);
    // The block's sheet shows its executions again.
    EXPECT_EQ(Shown(ws, "O32"), "11");
    EXPECT_EQ(Shown(ws, "T32"), "15");
    EXPECT_EQ(Shown(ws, "U32"), "");
    EXPECT_EQ(Shown(ws, "A13"), "Исполнения 11...15 - см. лист 2");
}

TEST_F(FormingSPBTest, ThePageNumbersOfAGroupAreAppendedToItsReference)
{
    const struct {
        qint32 k, tfpn, first;
        const char* appended;
    } cases[] = {
        {3, 3, 1, " - см. лист 3"},      {4, 3, 1, " - см. лист 3, 4"},   {5, 3, 1, " - см. лист 3...5"},
        {9, 3, 1, " - см. лист 3...9"},  {2, 3, 1, " - см. лист 3"},      {-4, 3, 1, " - см. лист 3"},
        {4, 3, 5, " - см. лист 7, 8"},   {6, 3, 5, " - см. лист 7...10"}, {1, 1, 0, " - см. лист 0"},
    };
    for (const auto& c : cases) {
        QString text = QStringLiteral("Исполнения 11...20");
        norwel.FormingSPB_AddPageNumber(text, c.k, c.tfpn, c.first);
        EXPECT_EQ(text, QStringLiteral("Исполнения 11...20") + QString::fromUtf8(c.appended))
            << c.k << " " << c.tfpn << " " << c.first;
    }
    EXPECT_EQ(basic::Err().Number, 0);
}

TEST_F(FormingSPBTest, AGroupsExecutionsAreListedWithRunsOfThreeOrMoreShortened)
{
    const struct {
        std::vector<const char*> numbers;
        const char* list;
    } cases[] = {
        {{"11", "12", "13", "14", "15"}, "11...15"}, {{"11", "12"}, "11, 12"},
        {{"11", "13", "14", "15"}, "11, 13...15"},   {{"11", "12", "14"}, "11, 12, 14"},
        {{"11", "12", "13", "15"}, "11...13, 15"},   {{"17"}, "17"},
    };
    for (const auto& c : cases) {
        excel::Worksheet ws = SpbSheet(10 + int(c.numbers.size()));
        for (std::size_t i = 0; i < c.numbers.size(); ++i)
            ws.Cells(2, 17 + int(i)).setValue(QString::fromLatin1(c.numbers[i]));
        Form(norwel, ws);
        EXPECT_EQ(Shown(ws, "A13"), QStringLiteral("Исполнения ") + c.list + QStringLiteral(" - см. лист 2"));
        EXPECT_EQ(Shown(ws, "O31"), QString::fromLatin1(c.numbers[0])) << "the heading of the group's sheet";
    }
}

TEST_F(FormingSPBTest, TwoGroupsOnSixSheetsAreReferencedAndHeadTheirSheets)
{
    Plain();
    excel::Worksheet ws = norwel::tests::MakeGroupSpecification(app, norwel, 25, 11);
    Form(norwel, ws);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
    EXPECT_EQ(Shown(ws, "A13"), QStringLiteral("Исполнения 11...20 - см. лист 3, 4\n") + QString(14, ' ') +
                                    QStringLiteral("21...25 - см. лист 5, 6"));
    EXPECT_DOUBLE_EQ(ws.Range("A13").VerticalAlignment().toDouble(), excel::xlCenter);
    EXPECT_EQ(Shown(ws, "AB23"), "1");
    EXPECT_EQ(Shown(ws, "AD23"), "6");
    // Sheet k stands in rows 26 (k - 1) + 2 to 26 k + 1; its heading's
    // numbers in its fifth row, its number in AE of its 25th.
    const struct {
        int sheet;
        const char* first;  // O, the first execution of the heading
        const char* fifth;  // T
        const char* sixth;  // U
    } sheets[] = {{2, "01", "05", "06"}, {3, "11", "15", "16"}, {4, "11", "15", "16"},
                  {5, "21", "25", ""},   {6, "21", "25", ""}};
    for (const auto& s : sheets) {
        const int top = 26 * (s.sheet - 1) + 1;
        EXPECT_EQ(Shown(ws, QStringLiteral("O%1").arg(top + 4)), s.first) << s.sheet;
        EXPECT_EQ(Shown(ws, QStringLiteral("T%1").arg(top + 4)), s.fifth) << s.sheet;
        EXPECT_EQ(Shown(ws, QStringLiteral("U%1").arg(top + 4)), s.sixth) << s.sheet;
        EXPECT_EQ(Shown(ws, QStringLiteral("AE%1").arg(top + 24)), QString::number(s.sheet)) << s.sheet;
        EXPECT_EQ(Shown(ws, QStringLiteral("AE%1").arg(top + 22)), "Лист") << s.sheet;
        EXPECT_EQ(Shown(ws, QStringLiteral("P%1").arg(top + 22)), "АБВГ.123456.001") << s.sheet;
        EXPECT_EQ(Shown(ws, QStringLiteral("A%1").arg(top + 1)), "Инв. № подл.") << s.sheet;
        EXPECT_EQ(Shown(ws, QStringLiteral("Y%1").arg(top + 26)), "Формат А4") << s.sheet;
        EXPECT_EQ(Shown(ws, QStringLiteral("J%1").arg(top + 25)), "Изм.") << s.sheet;
        EXPECT_EQ(Merge(ws, QStringLiteral("P%1").arg(top + 22)),
                  QStringLiteral("P%1:AD%2").arg(top + 22).arg(top + 25)) << s.sheet;
        EXPECT_EQ(Merge(ws, QStringLiteral("I%1").arg(top + 5)),
                  QStringLiteral("I%1:N%1").arg(top + 5)) << s.sheet;
        EXPECT_DOUBLE_EQ(ws.Rows(top + 23).RowHeight().toDouble(), 5.8) << s.sheet;
        EXPECT_DOUBLE_EQ(ws.Rows(top + 4).RowHeight().toDouble(), 31.3) << s.sheet;
    }
    // The block's marker rows print empty.
    EXPECT_EQ(ws.Range("F58").Font().Color().toDouble(), 0xFFFFFF);
    EXPECT_EQ(ws.Range("O58").Font().Color().toDouble(), 0xFFFFFF);
    // With plain change texts the following sheets show them as they are.
    EXPECT_EQ(Shown(ws, "J50"), "Izme");
    EXPECT_EQ(Shown(ws, "L50"), "Ndoc");
}

// A stray value in the sheet's last row, far below the records, leaves the
// group specification's pages as they are without it.
TEST_F(FormingSPBTest, AStrayValueInTheLastRowLeavesThePagesAsTheyAre)
{
    Plain();
    excel::Worksheet plain = SpbSheet(3, 40);
    Form(norwel, plain, true);
    excel::Worksheet ws = SpbSheet(3, 40);
    ws.Range("D1048576").setValue(QStringLiteral("далеко"));
    Form(norwel, ws, true);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join("|").toStdString();
    ExpectSamePages(ws, plain, plain.UsedRange().Rows().Count() + 40, 40);
}

TEST_F(FormingSPBTest, FormedOverAnA4DocumentItPrintsAsAtItsFirstForming)
{
    Plain();
    excel::Worksheet first = norwel::tests::MakeGroupSpecification(app, norwel, 15, 11);
    Form(norwel, first, true);
    // The sheet as the A4 forming left it: portrait pages ending at 37,
    // 72 and 107 at the A4 print zoom.
    excel::Worksheet again = norwel::tests::MakeGroupSpecification(app, norwel, 15, 11, [](excel::Worksheet& ws) {
        ws.Range("A200").setValue(QStringLiteral("x"));
        ws.PageSetup().setOrientation(excel::xlPortrait);
        for (const char* row : {"A38", "A73", "A108"})
            ws.HPageBreaks().Add(ws.Range(row));
        ws.PageSetup().setZoom(97);
    });
    Form(norwel, again, true);
    EXPECT_EQ(again.PageSetup().Zoom(), 98);
    EXPECT_EQ(again.PageSetup().Zoom(), first.PageSetup().Zoom());
    ASSERT_EQ(again.HPageBreaks().Count(), first.HPageBreaks().Count());
    for (int i = 1; i <= first.HPageBreaks().Count(); ++i)
        EXPECT_EQ(again.HPageBreaks()(i).Location().Row(), first.HPageBreaks()(i).Location().Row()) << i;
}

TEST_F(FormingSPBTest, ThreeSheetsOrMoreGetTheTurnedRegistrationSheetWhenAskedFor)
{
    Plain();
    const QString logo = Logo();
    const struct {
        int lastRow; // of the edit sheet's content
        bool revi;
        int sheets;
        bool registration;
    } cases[] = {{20, true, 2, false}, {40, true, 3, true}, {40, false, 3, false}, {60, true, 4, true}};
    for (const auto& c : cases) {
        excel::Worksheet ws = SpbSheet(10, c.lastRow);
        Form(norwel, ws, true, c.revi, 1, "ISOCPEUR", logo);
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
        SCOPED_TRACE(c.lastRow);
        EXPECT_EQ(norwel.StateOfDocument(&ws), 4);
        EXPECT_EQ(ws.PageSetup().PrintArea(), c.registration ? "$A:$AF" : "$A:$AE");
        EXPECT_EQ(ws.HPageBreaks()(1).Location().Row(), 28);
        EXPECT_EQ(ws.HPageBreaks()(c.sheets - 1).Location().Row(), 26 * c.sheets - 24);
        // The registration sheet prints on a page of its own.
        EXPECT_EQ(ws.HPageBreaks().Count(), c.registration ? c.sheets : c.sheets - 1);
        if (c.registration) {
            EXPECT_EQ(ws.HPageBreaks()(c.sheets).Location().Row(), 26 * c.sheets + 2);
        }
        const excel::Shape picture = ws.Shapes()(1);
        if (!c.registration) {
            EXPECT_EQ(Shown(ws, "A1"), "Инв. № подл.");
            EXPECT_EQ(Shown(ws, "AD23"), QString::number(c.sheets));
            EXPECT_EQ(Shown(ws, QStringLiteral("A%1").arg(26 * c.sheets + 4)), "");
            EXPECT_NEAR(picture.Left(), ws.Range("Y24").Left() + ws.Range("Y24:AE26").Width() * 0.01, 0.01);
            continue;
        }
        // Everything moved one column right; the count takes the
        // registration sheet in.
        EXPECT_EQ(Shown(ws, "A1"), "");
        EXPECT_EQ(Shown(ws, "B1"), "Инв. № подл.");
        EXPECT_EQ(Shown(ws, "AE23"), QString::number(c.sheets + 1));
        EXPECT_EQ(Shown(ws, "AC23"), "1");
        EXPECT_NEAR(picture.Left(), ws.Range("Z24").Left() + ws.Range("Z24:AF26").Width() * 0.01, 0.01)
            << "the logo moved along";
        const int top = 26 * c.sheets + 1; // the row before the block
        const auto at = [&](const char* cell, int blockRow) { return QStringLiteral("%1%2").arg(cell).arg(top + blockRow); };
        const struct {
            const char* column;
            int row;
            const char* text;
            const char* merge; // columns and last block row
        } cells[] = {
            {"AF", 3, "Лист регистрации изменений", "AF:39"}, {"AE", 6, "Номера листов (страниц)", "AE:18"},
            {"AB", 3, "Изм.", "AE:5"},                       {"AB", 6, "изменен-\nных", "AD:8"},
            {"AB", 19, "Всего\nлистов\n(страниц)\nв докум.", "AE:22"},
            {"B", 3, "Изм.", "B:4"},                         {"C", 3, "Izme", "D:4"},
            {"C", 7, "Ndoc", "D:11"},                        {"B", 17, "АБВГ.123456.001", "E:37"},
            {"D", 38, "Лист", "E:39"},
            {"F", 3, "Izme", "AA:5"},                        {"F", 6, "-", "AA:8"},
            {"F", 9, "-", "AA:12"},                          {"F", 13, "Все", "AA:15"},
            {"F", 27, "-", "AA:32"},                         {"F", 36, "Izmd", "AA:39"},
            {"A", 17, "Копировал:", "A:26"},                 {"A", 27, "Формат А4", "A:39"},
            {"B", 1, "Инв. № подл.", "G:1"},
        };
        for (const auto& cell : cells) {
            EXPECT_EQ(Shown(ws, at(cell.column, cell.row)), QString::fromUtf8(cell.text)) << cell.column << cell.row;
            const QStringList merge = QString::fromLatin1(cell.merge).split(':');
            EXPECT_EQ(Merge(ws, at(cell.column, cell.row)),
                      QStringLiteral("%1%2:%3%4").arg(cell.column).arg(top + cell.row).arg(merge[0]).arg(top + merge[1].toInt()))
                << cell.column << cell.row;
        }
        EXPECT_EQ(Shown(ws, at("B", 38)), QString::number(c.sheets + 1)) << "the registration sheet's number";
        EXPECT_EQ(Merge(ws, at("B", 38)), QStringLiteral("B%1:C%2").arg(top + 38).arg(top + 39));
        EXPECT_DOUBLE_EQ(ws.Range(at("AF", 3)).Orientation().toDouble(), -90);
        EXPECT_DOUBLE_EQ(ws.Range(at("A", 17)).Orientation().toDouble(), -90);
        EXPECT_DOUBLE_EQ(ws.Columns(1).ColumnWidth().toDouble(), 2);
        EXPECT_EQ(ws.Range(at("F", 6)).FormulaR1C1(), "=IF(R[-3]C=\"\",\"\",\"-\")");
        EXPECT_EQ(ws.Range(at("F", 40)).Borders(excel::xlEdgeTop).Weight().toDouble(), excel::xlThick);
    }
}

TEST_F(FormingSPBTest, PageEndsAreRedrawnAndRemovedOnlyWhenAskedForAndBlocksWereLaidOut)
{
    const struct {
        int executions;
        bool update;
        QStringList pageEnds;
    } cases[] = {
        {15, true, {"update 1 0 1", "delete"}},
        {15, false, {}},
        {10, true, {}},
    };
    for (const auto& c : cases) {
        SpbNorwel lib;
        excel::Worksheet ws = SpbSheet(c.executions);
        lib.FormingSPB(&record, ws, "Код", 1, true, true, false, false, "1", "3", "ISOCPEUR", QString(), c.update);
        EXPECT_EQ(lib.pageEnds, c.pageEnds) << c.executions << c.update;
        EXPECT_EQ(lib.StateOfDocument(&ws), 4);
        EXPECT_TRUE(app.ScreenUpdating());
    }
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
}

TEST_F(FormingSPBTest, ABlockCarriedBelowAnEmptyRowStillHeadsItsSheet)
{
    // The second row of edit page 2 holds a marker, as the carry-over
    // leaves a block whose rows above do not end a page.
    excel::Worksheet ws = SpbSheet(10, 12);
    ws.Range("D14").setValue("0");
    for (int i = 0; i < 5; ++i)
        ws.Cells(14, 6 + i).setValue(QString::number(11 + i));
    ws.Range("D15").setValue("АБВГ.700015");
    ws.Range("F15").setValue("3");
    SpbNorwel lib;
    lib.FormingSPB(&record, ws, "Код", 1, true, true, false, false, "1", "3", "ISOCPEUR", QString(), false);
    EXPECT_EQ(lib.carried, QList<int>{14});
    EXPECT_EQ(Shown(ws, "A13"), "Исполнения 11...15 - см. лист 2");
    EXPECT_EQ(Shown(ws, "O31"), "11");
    EXPECT_EQ(Shown(ws, "T31"), "15");
    EXPECT_EQ(Shown(ws, "U31"), "");
    EXPECT_EQ(ws.Range("F33").Font().Color().toDouble(), 0xFFFFFF);
    EXPECT_EQ(Shown(ws, "O34"), "3");
    EXPECT_EQ(ws.Range("O34").Font().Color().toDouble(), 0);
}

} // namespace
