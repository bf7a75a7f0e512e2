// A filed specification read back: through the user's open workbook or a
// hidden application of the reader's own, from edit sheets and formed
// pages, and the round trip from the lists through the workbook file back
// into the lists.
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/SpecFiledRead.h"
#include "mavo/specification/engine/SpecFormA.h"
#include "mavo/specification/engine/SpecFormB.h"
#include "mavo/specification/engine/SpecSort.h"
#include "mavo/specification/engine/tests/SpecWorkbookFixture.h"
#include "mavo/specification/tests/SortLikeTheBuilder.h"
#include "norwel/IclsNorwel.h"
#include "platform/basic/tests/QtPrinters.h"
#include "quorvanet/IclsAttDoc.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QFile>

namespace {

using workbook_test::SpecWorkbookTest;

// A document of the lists: execution number, code, format, note.
struct FiledDoc {
    QString numb, code, format, note;
    bool operator==(const FiledDoc&) const = default;
};

std::vector<FiledDoc> FiledDocs(const basic::StrArray2& doku)
{
    std::vector<FiledDoc> docs;
    for (int d = 0; !doku.IsEmpty() && d <= doku.UBound(2); ++d)
        if (!doku(4, d).isEmpty())
            docs.push_back({doku(1, d), doku(4, d), doku(7, d), doku(8, d)});
    return docs;
}

void PrintTo(const FiledDoc& d, std::ostream* os)
{
    *os << (d.numb + "|" + d.code + "|" + d.format + "|" + d.note).toStdString();
}

// Kits as "execution|format|designation|name|quantity|note".
QStringList FiledKits(const basic::StrArray2& komt)
{
    QStringList kits;
    for (int k = 0; !komt.IsEmpty() && k <= komt.UBound(2); ++k)
        if (!komt(5, k).isEmpty())
            kits << QStringList{komt(1, k), komt(3, k), komt(4, k), komt(5, k), komt(6, k), komt(7, k)}.join('|');
    return kits;
}

class ReadSpec : public SpecWorkbookTest, protected engine_test::SpecLists {
protected:
    void SetUp() override
    {
        SpecWorkbookTest::SetUp();
        types = std::get<basic::StrArray2>(goQuorvanet->DocTypeFromDB(QString(), true, true));
        goArrOccu[0]->DrawOboz = "АБВГ.301121.001";
    }
    void AddDoc(const FiledDoc& d)
    {
        const int row = doku(4, 0).isEmpty() ? 0 : doku.UBound(2) + 1;
        doku.ReDimPreserve(11, row);
        doku(1, row) = d.numb;
        doku(4, row) = d.code;
        for (int t = 0; t <= types.UBound(2); ++t)
            if (types(4, t) == d.code)
                doku(5, row) = types(5, t);
        doku(7, row) = d.format;
        doku(8, row) = d.note;
    }
    void AddKit(const QString& numb, const QString& oboz, const QString& name, const QString& qty)
    {
        const int row = komt(5, 0).isEmpty() ? 0 : komt.UBound(2) + 1;
        komt.ReDimPreserve(8, row);
        komt(1, row) = numb;
        komt(3, row) = "А4";
        komt(4, row) = oboz;
        komt(5, row) = name;
        komt(6, row) = qty;
        komt(8, row) = "7";
    }
    // The builder's road, then the writer: form A cut to its seven columns,
    // or form B; saved and left open.
    void BuildAndFile(bool formB, bool forming = false)
    {
        SortLikeTheBuilder();
        SpecArray arrB, arrA;
        ArraySpBFromOccu(arrB, doku, komt, notes);
        SpecArray out = arrB;
        if (!formB) {
            ArraySpAFromSpB(arrB, arrA);
            out.ReDim(arrA.UBoundRow(), 6);
            for (int r = 0; r <= arrA.UBoundRow(); ++r)
                for (int c = 0; c <= 6; ++c)
                    out(r, c) = arrA(r, c);
        }
        ASSERT_TRUE(Write(out, true, forming));
        Running().ActiveWorkbook().Save();
        ASSERT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join('\n').toStdString();
    }
    // Reads into fresh lists, as the loading gives them.
    void ReadBack()
    {
        readDoku.ReDim(11, 0);
        readKomt.ReDim(8, 0);
        readNotes = QStringList{QString()};
        DocKomtNoteFromFiledSpec(*goAttDoc, folder, project, gsArrVar, types, readDoku, readKomt, readNotes, nullptr,
                                 gsExcelFontName);
    }
    void FillLists()
    {
        AddOccu("АБВГ.301122.001 Корпус", "2");
        AddDoc({"", "СБ", "А1", ""});
        AddDoc({"", "ПЗ", "А4", "Прим. к записке"});
        AddKit("", "АБВГ.323111.001", "Комплект ЗИП", "1");
        notes = QStringList{"1 Размеры для справок.", "2 Маркировать."};
    }

    basic::StrArray2 types, readDoku, readKomt;
    QStringList readNotes;
};

// Written as the edit sheet, and formed for print: the forming of the
// library gives printed pages once it forms them, the edit sheet until then;
// either reads back the same.
TEST_F(ReadSpec, AWrittenFormASheetGivesBackItsDocumentsKitsAndNotes)
{
    for (bool forming : {false, true}) {
        SCOPED_TRACE(forming ? "formed" : "edit sheet");
        QuitAll();
        QFile::remove(ProjectFile());
        goAttDoc->aOboz("АБВГ.301121.001");
        doku.ReDim(11, 0);
        komt.ReDim(8, 0);
        goArrOccu.resize(1);
        FillLists();
        BuildAndFile(false, forming);
        QuitAll();
        boxes.Clear();
        ReadBack();
        EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join('\n').toStdString();
        EXPECT_EQ(FiledDocs(readDoku), FiledDocs(doku));
        EXPECT_EQ(readDoku(2, 0), "АБВГ.301121.001");
        EXPECT_EQ(readDoku(5, 1), "Пояснительная записка");
        EXPECT_EQ(FiledKits(readKomt), QStringList{"|А4|АБВГ.323111.001|Комплект ЗИП|1|"});
        EXPECT_EQ(readNotes, notes);
        EXPECT_EQ(goAttDoc->aOboz(), "АБВГ.301121.001") << "the record comes from the register";
        EXPECT_TRUE(Running().IsNothing()) << "the reader's own application is quit";
    }
}

// Printed pages as the forming lays them out: the heading from column C
// (the frame's first two columns before it), 37 rows on the first page and
// 35 on each further one, each with its heading row and title block.
TEST_F(ReadSpec, FormedPagesAreReadFromTheirFormatColumnWithoutHeadingsAndTitleBlocks)
{
    {
        excel::Application app = excel::Application::Create();
        excel::Workbook book = app.Workbooks().Add();
        excel::Worksheet sheet = AddRegisteredSheet(book, goAttDoc->aOboz());
        const QStringList heading{"C1:Формат", "D1:Зона", "E1:Поз.", "G1:Обозначение", "P1:Наименование", "V1:Кол.",
                                  "X1:Приме-\nчание"};
        for (const QString& cell : heading) {
            const QString address = cell.section(':', 0, 0);
            sheet.Range(address).setValue(cell.section(':', 1));
            sheet.Range(address).Offset(37, 0).setValue(cell.section(':', 1)); // the second page's heading
        }
        sheet.Range("P3").setValue("Документация");
        sheet.Range("C5").setValue("А1");
        sheet.Range("G5").setValue("АБВГ.301121.001 СБ");
        sheet.Range("P5").setValue("Сборочный чертеж");
        sheet.Range("G33").setValue("АБВГ.301121.001 ПЗ"); // the first page's title block
        sheet.Range("C40").setValue("А4");
        sheet.Range("G40").setValue("АБВГ.301121.001 ПЗ");
        sheet.Range("P40").setValue("Пояснительная записка");
        sheet.Range("G70").setValue("АБВГ.301121.001 СБ"); // the second page's title block
        sheet.Range("G75").setValue("   Примечания.");
        sheet.Range("G76").setValue("   1 Размеры для справок.");
        ASSERT_EQ(goNorwel->StateOfDocument(&sheet), goNorwel->SPA_FORM());
        book.SaveAs(ProjectFile());
        app.Quit();
    }
    ReadBack();
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join('\n').toStdString();
    EXPECT_EQ(FiledDocs(readDoku), (std::vector<FiledDoc>{{"", "СБ", "А1", ""}, {"", "ПЗ", "А4", ""}}));
    EXPECT_EQ(readNotes, QStringList{"1 Размеры для справок."});
}

TEST_F(ReadSpec, AFormBSheetCollapsesDocumentsOfEveryExecutionToCommonOnes)
{
    SetExecutions({{"00", "АБВГ.301121.001"}, {"01", "АБВГ.301121.001"}, {"02", "АБВГ.301121.001"}});
    AddOccu("АБВГ.301122.001 Корпус", "2", "00");
    AddOccu("АБВГ.301122.001 Корпус", "2", "01");
    AddOccu("АБВГ.301122.001 Корпус", "2", "02");
    AddDoc({"", "СБ", "А1", ""});
    AddDoc({"01", "ПЗ", "А4", ""});
    AddDoc({"02", "ПЗ", "А4", ""});
    notes = QStringList{"1 Размеры для справок."};
    BuildAndFile(true);
    QuitAll();
    ReadBack();
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join('\n').toStdString();
    EXPECT_EQ(FiledDocs(readDoku), (std::vector<FiledDoc>{{"", "СБ", "А1", ""}, {"01", "ПЗ", "А4", ""}, {"02", "ПЗ", "А4", ""}}));
    EXPECT_EQ(readNotes, notes);
}

TEST_F(ReadSpec, TheUsersOpenWorkbookIsReadWhereItIsAndStaysOpen)
{
    FillLists();
    BuildAndFile(false);
    excel::Application user = Running();
    ASSERT_EQ(user.ActiveWorkbook().FullName(), ProjectFile());
    ReadBack();
    EXPECT_EQ(FiledDocs(readDoku), FiledDocs(doku));
    EXPECT_EQ(Running(), user) << "the user's application is not quit";
    EXPECT_EQ(user.Workbooks().Count(), 1);
    user.Quit();
    EXPECT_TRUE(Running().IsNothing()) << "no application of the reader's own is left";
}

TEST_F(ReadSpec, WithoutARegisteredSheetTheListsStayAndNoApplicationIsLeftRunning)
{
    FillLists();
    BuildAndFile(false);
    QuitAll();
    goAttDoc->aOboz("АБВГ.999999.999");
    ReadBack();
    EXPECT_EQ(boxes.Prompts().last(), "Спецификация, размещенная по системе ДоврелДок, не найдена");
    EXPECT_TRUE(FiledDocs(readDoku).empty());
    EXPECT_EQ(readNotes, QStringList{QString()});
    EXPECT_TRUE(Running().IsNothing()) << "a later attach must not find the reader's hidden application";
}

// Reading the cells themselves: edit-sheet and formed-page tables.
class ReadCells : public ::testing::Test, protected engine_test::SpecLists {
protected:
    void SetUp() override
    {
        gbSpecEdit = true;
        gnHeadRowsCount = 1;
        gnContentRows1 = 24;
        gnContentRows2 = 29;
        gnRows1 = 37;
        gnRows2 = 36;
        gsPageApprovalNote = "Прим. ЛУ";
        arrVar.ReDim(15, 0);
        arrVar(4, 0) = "АБВГ.301121.001";
        arrVar(6, 0) = "00";
        types.ReDim(11, 1);
        const QStringList sb{"11", "", "", "", "СБ", "Сборочный чертеж", "Сборочный чертеж", "", "", "1", "001", "1,2"};
        const QStringList pz{"12", "", "", "", "ПЗ", "Пояснительная записка", "Записка", "", "", "3", "007", "3,2"};
        for (int c = 0; c <= 11; ++c) {
            types(c, 0) = sb[c];
            types(c, 1) = pz[c];
        }
    }
    // A form-A edit sheet: the heading row, then the rows as given
    // (format, zone, position, designation, name, quantity, note).
    static SpecValues EditSheet(const std::vector<QStringList>& rows)
    {
        SpecValues v(int(rows.size()) + 1, 7);
        const QStringList heading{"Формат", "Зона", "Поз.", "Обозначение", "Наименование", "Кол.", "Приме-\nчание"};
        for (int c = 0; c < 7; ++c)
            v(1, c + 1) = heading[c];
        for (size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                v(int(r) + 2, c + 1) = rows[r][c];
        return v;
    }
    void Read(const SpecValues& v) { DocKomtNoteFromSpec(v, 1, arrVar, types, doku, komt, notes); }

    desktop::MsgBoxRecorder boxes;
    basic::StrArray2 arrVar, types;
};

TEST_F(ReadCells, ApprovalSheetsAndNotesOnSeveralRows)
{
    Read(EditSheet({{"", "", "", "", "Документация"},
                    {"А1", "", "", "АБВГ.301121.001 СБ", "Сборочный чертеж", "", "Первая"},
                    {"", "", "", "", "", "", "вторая строка"},
                    {"", "", "", "АБВГ.301121.001 ПЗ-ЛУ", "Записка"},
                    {"", "", "", "АБВГ.301121.001 ТУ", "Не тип таблицы"},
                    {"", "", "", "", "Детали"},
                    {"А4", "", "1", "АБВГ.301122.001 ПЗ", "Не документ"}}));
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join('\n').toStdString();
    ASSERT_EQ(doku.UBound(2), 1);
    EXPECT_EQ(doku(0, 0), "11");
    EXPECT_EQ(doku(8, 0), "Первая вторая строка");
    EXPECT_EQ(doku(10, 0), "001");
    const QStringList approval{doku(0, 1), doku(4, 1), doku(5, 1), doku(6, 1), doku(7, 1), doku(8, 1), doku(9, 1)};
    EXPECT_EQ(approval, (QStringList{"12", "ПЗ-ЛУ", "Пояснительная записка Лист утверждения",
                                     "Записка Лист утверждения", "А4", "Прим. ЛУ", ""}));
}

TEST_F(ReadCells, KitsKeepTheirOwnRowsAndGatherContinuationLinesAndTheNotesFollow)
{
    Read(EditSheet({{"", "", "", "", "Комплекты"},
                    {"А4", "", "5", "АБВГ.323111.001", "Комплект", "1", "к изд."},
                    {"", "", "", "", "ЗИП", "", "00"},
                    {"А3", "", "6", "АБВГ.323111.002", "Комплект монтажный", "2"},
                    {},
                    {"", "", "", "Примечания."},
                    {"", "", "", "1 Прочее."}}));
    EXPECT_EQ(FiledKits(komt), (QStringList{"|А4|АБВГ.323111.001|Комплект ЗИП|1|к изд. 00", "|А3|АБВГ.323111.002|Комплект монтажный|2|"}));
    EXPECT_EQ(komt(2, 1), "6");
    EXPECT_EQ(notes, QStringList{"1 Прочее."}) << "the notes after the kits are read, not passed over";
}

TEST_F(ReadCells, BothNoteCaptions)
{
    struct Case {
        std::vector<QStringList> rows;
        QStringList notes;
    } cases[] = {
        {{{"", "", "", "Примечание — Размер для справок."}}, {"Размер для справок."}},
        {{{"", "", "", "Примечания."}, {"", "", "", "1 Первое."}, {"", "", "", "2 Второе."}, {"", "", "", "", "Текст"}, {"", "", "", "Прочее"}},
         {"1 Первое.", "2 Второе."}},
        {{{"", "", "", "Примечание — Общее."}, {"", "", "", "Ещё одно."}}, {"Общее.", "Ещё одно."}},
    };
    for (const Case& c : cases) {
        notes = QStringList{QString()};
        Read(EditSheet(c.rows));
        EXPECT_EQ(notes, c.notes);
    }
}

TEST_F(ReadCells, TheHeadingAndTitleBlockRowsOfFormedPagesAreNotContent)
{
    gbSpecEdit = false;
    // Formed A4 pages: content rows 2-24 on the first page (37 rows), 39-67
    // on the second; the rows between hold the title blocks and headings.
    SpecValues v(80, 7);
    const QStringList heading{"Формат", "Зона", "Поз.", "Обозначение", "Наименование", "Кол.", "Приме-\nчание"};
    for (int c = 0; c < 7; ++c) {
        v(1, c + 1) = heading[c];
        v(38, c + 1) = heading[c];
    }
    v(22, 5) = "Документация";
    v(24, 1) = "А1";
    v(24, 4) = "АБВГ.301121.001 СБ";
    v(24, 5) = "Сборочный чертеж";
    for (int r : {25, 30, 37})
        v(r, 4) = "АБВГ.301121.001 ПЗ"; // title-block cells of the first page
    v(39, 4) = "АБВГ.301121.001 ПЗ";
    v(39, 5) = "Пояснительная записка";
    v(39, 7) = "на второй";
    v(68, 4) = "АБВГ.301121.001 СБ"; // the second page's title block
    Read(v);
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join('\n').toStdString();
    EXPECT_EQ(FiledDocs(doku), (std::vector<FiledDoc>{{"", "СБ", "А1", ""}, {"", "ПЗ", "", "на второй"}}));
}

TEST_F(ReadCells, ASheetWithoutTheNeededHeadingsShowsTheReadersError)
{
    SpecValues v(3, 7);
    v(1, 4) = "Обозначение";
    v(1, 5) = "Наименование";
    v(2, 5) = "Документация";
    v(3, 4) = "АБВГ.301121.001 СБ";
    Read(v);
    ASSERT_FALSE(boxes.Prompts().isEmpty());
    EXPECT_TRUE(boxes.Prompts().first().startsWith("DocKomtNoteFromSpec: ") || boxes.Prompts().first().startsWith("SectDokuRead: "))
        << boxes.Prompts().first().toStdString();
}

} // namespace
