// From a row of a specification array to its record and back: first rows
// and continuation rows, the execution of a row in both forms, full
// designations of bare execution suffixes, the record search with its
// lenient notes and the variable data of one execution, the group heading
// of a record, and the way there and back on the engine's own arrays.
#include "mavo/specification/builder/GridNavigation.h"
#include "mavo/specification/builder/tests/GridTestSupport.h"
#include "mavo/specification/builder/tests/NavigationTestSupport.h"
#include "mavo/specification/engine/SpecArray.h"
#include "platform/desktop/MsgBox.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using nav_test::Executions;
using nav_test::kBase;
using nav_test::RowsArray;

class GridNavigation : public ::testing::Test {
protected:
    // A form-A array: documentation, a three-row detail, a borrowed one, and
    // the variable data of execution 01 and of the base execution.
    static SpecArray FormA()
    {
        return RowsArray({
            {"Формат", "Зона", "Поз.", "Обозначение", "Наименование", "Кол.", "Примечание"}, // 0
            {"", "", "", "", "Документация"},                                               // 1
            {"A1", "", "", kBase + "СБ", "Сборочный чертеж"},                                // 2
            {},                                                                              // 3
            {"", "", "", "", "Детали"},                                                     // 4
            {},                                                                              // 5
            {"A4", "", "1", "АБВГ.711141.001", "Вал", "1", "Прим1"},                        // 6
            {"", "", "", "", "длинный", "", "прим2"},                                        // 7
            {"", "", "", "", "третий"},                                                      // 8
            {},                                                                              // 9
            {"A4", "", " 2", "АБВГ.711141.002", "Ось", "1", "1"},                           // 10
            {},                                                                              // 11
            {"", "", "", "Переменные данные", "для исполнений"},                             // 12
            {},                                                                              // 13
            {"", "", "", "", kBase + "-01"},                                                 // 14
            {},                                                                              // 15
            {"", "", "3", "АБВГ.711141.003", "Шайба", "2"},                                  // 16
            {"", "", "4", "-02", "Шайба увеличенная", "1", "кг"},                            // 17
            {},                                                                              // 18
            {"", "", "", "", kBase},                                                         // 19
            {},                                                                              // 20
            {"", "", "5", "АБВГ.711141.003", "Шайба", "3"},                                  // 21
            {"", "", "", "", "хвост"},                                                       // 22
        });
    }

    nav_test::NavigationGlobals globals;
    desktop::MsgBoxRecorder boxes;
};

struct RecordCase {
    int row;
    int first;
    QString pozi, oboz, naim, prim;
    int tab;
};

TEST_F(GridNavigation, EveryRowOfARecordGivesItsFirstRowTextsAndExecution)
{
    const SpecArray arr = FormA();
    const RecordCase cases[] = {
        // The title row ends every walk; the documentation heading below it
        // continues it.
        {0, 0, "Поз.", "Обозначение", "Наименование Документация", "Примечание", 0},
        {1, 0, "Поз.", "Обозначение", "Наименование Документация", "Примечание", 0},
        {2, 2, "", kBase + "СБ", "Сборочный чертеж", "", 0},
        // A blank row ends the walk up from a section heading, which then
        // continues the blank row.
        {4, 3, "", "", " Детали", "", 0},
        // Any row of the three-row record: names and notes joined by blanks.
        {6, 6, "1", "АБВГ.711141.001", "Вал длинный третий", "Прим1 прим2", 0},
        {7, 6, "1", "АБВГ.711141.001", "Вал длинный третий", "Прим1 прим2", 0},
        {8, 6, "1", "АБВГ.711141.001", "Вал длинный третий", "Прим1 прим2", 0},
        // The position trimmed; the borrowed-item mark is no note.
        {10, 10, "2", "АБВГ.711141.002", "Ось", "", 0},
        // Under the heading of execution 01, also past a record's name.
        {16, 16, "3", "АБВГ.711141.003", "Шайба", "", 2},
        {17, 17, "4", "-02", "Шайба увеличенная", "кг", 2},
        // Under the base designation; the last row continues the row just above it.
        {21, 21, "5", "АБВГ.711141.003", "Шайба хвост", "", 1},
        {22, 21, "5", "АБВГ.711141.003", "Шайба хвост", "", 1},
    };
    for (const RecordCase& c : cases) {
        QString pozi, oboz, naim, prim;
        int nVar = 0;
        EXPECT_EQ(FisrtRowRecFromSp(arr, c.row, pozi, oboz, naim, prim, kNoteColumnFormA, nVar), c.first) << c.row;
        EXPECT_EQ(pozi, c.pozi) << c.row;
        EXPECT_EQ(oboz, c.oboz) << c.row;
        EXPECT_EQ(naim, c.naim) << c.row;
        EXPECT_EQ(prim, c.prim) << c.row;
        EXPECT_EQ(nVar, c.tab) << c.row;
    }
    EXPECT_TRUE(boxes.Prompts().isEmpty());
}

TEST_F(GridNavigation, AFormAHeadingTellsTheExecutionByItsNumber)
{
    struct Case {
        QStringList numbers;
        QString heading;
        int tab; // 7: left as the caller passed it
    };
    const Case cases[] = {
        {{"00", "01", "02"}, kBase, 1},
        {{"01", "000"}, kBase, 2},
        {{"01", "00.00", "00"}, kBase, 2},
        {{"00", "01", "02"}, kBase + "-02", 3},
        {{"00", "01", "02"}, kBase + "—01", 2},
        {{"00", "01.01", "01.02"}, kBase + "-01.02", 3},
        {{"00", "010", "011"}, kBase + "-011", 3},
        // A heading whose execution is missing, or a name of another kind,
        // does not tell.
        {{"00", "01"}, kBase + "-05", 7},
        {{"01", "02"}, kBase, 7},
        {{"00", "01"}, kBase + "-1", 7},
        {{"00", "01"}, "АБВГ.301121.002-01", 7},
    };
    for (const Case& c : cases) {
        Executions(c.numbers);
        const SpecArray arr = RowsArray({{"Формат"}, {"", "", "", "", c.heading}, {"", "", "1", "АБВГ.1", "Вал"}});
        QString pozi, oboz, naim, prim;
        int nVar = 7;
        FisrtRowRecFromSp(arr, 2, pozi, oboz, naim, prim, kNoteColumnFormA, nVar);
        EXPECT_EQ(nVar, c.tab) << c.heading.toStdString() << " " << c.numbers.join(',').toStdString();
    }
}

TEST_F(GridNavigation, AGroupRowBelongsToItsFirstFilledQuantityColumn)
{
    Executions({"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11"});
    struct Case {
        std::vector<int> filled;
        int tab;
    };
    const Case cases[] = {
        {{5}, 1},
        {{7, 9}, 3},
        {{14}, 10},
        // Executions 10 and 11 stand right of the note column.
        {{16}, 11},
        {{17}, 12},
        {{15, 17}, 12},
        {{15}, 7},
    };
    for (const Case& c : cases) {
        SpecArray arr(2, 17);
        arr(2, 2) = "1";
        arr(2, 3) = "АБВГ.1";
        arr(2, 4) = "Вал";
        for (int col : c.filled)
            arr(2, col) = col == kNoteColumnFormB ? QStringLiteral("Прим") : QStringLiteral("1");
        QString pozi, oboz, naim, prim;
        int nVar = 7;
        FisrtRowRecFromSp(arr, 2, pozi, oboz, naim, prim, kNoteColumnFormB, nVar);
        EXPECT_EQ(nVar, c.tab) << c.filled.front();
    }
}

TEST_F(GridNavigation, AFailureShowsItsBoxAndAnswersTheRowFoundSoFar)
{
    // A seven-column array read with the group form's note column.
    const SpecArray arr = FormA();
    QString pozi, oboz, naim, prim;
    int nVar = 0;
    EXPECT_EQ(FisrtRowRecFromSp(arr, 6, pozi, oboz, naim, prim, kNoteColumnFormB, nVar), 6);
    EXPECT_EQ(FisrtRowRecFromSp(arr, 9, pozi, oboz, naim, prim, kNoteColumnFormB, nVar), 0);
    EXPECT_EQ(FindFlexGridRow(arr, "1", "АБВГ.711141.001", "Вал", "", kNoteColumnFormB, ""), 0);
    ASSERT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_TRUE(boxes.Prompts()[0].startsWith("FisrtRowRecFromSp: ")) << boxes.Prompts()[0].toStdString();
    EXPECT_TRUE(boxes.Prompts()[2].startsWith("FindFlexGridRow: ")) << boxes.Prompts()[2].toStdString();
    for (const auto& box : boxes.Boxes())
        EXPECT_EQ(box.buttons, desktop::vbOKOnly);
}

TEST_F(GridNavigation, ABareSuffixTakesTheDesignationAboveIt)
{
    struct Case {
        std::vector<QString> above; // column 3 of rows 1 to r - 1
        QString suffix;
        QString full;
    };
    const Case cases[] = {
        {{kBase}, "-01", kBase + "-01"},
        {{kBase + "-01"}, "-02", kBase + "-02"},
        {{kBase + "—01"}, "—02", kBase + "—02"},
        {{kBase + "-01.01"}, "-01.02", kBase + "-01.02"},
        {{kBase + "-001"}, "-002", kBase + "-002"},
        // Empty rows and shorter designations are passed; the nearest longer
        // one is taken whole.
        {{"АБВГ", "", "-3"}, "-01", "АБВГ-01"},
        {{kBase, "АБВГ.3"}, "-01", "АБВГ.3-01"},
        // Row 0's title is never read.
        {{}, "-01", "-01"},
        {{"", "-1"}, "-01", "-01"},
    };
    for (const Case& c : cases) {
        SpecArray arr(int(c.above.size()) + 1, 6);
        arr(0, 3) = "Обозначение";
        for (size_t k = 0; k < c.above.size(); ++k)
            arr(int(k) + 1, 3) = c.above[k];
        const int r = int(c.above.size()) + 1;
        arr(r, 3) = c.suffix;
        EXPECT_EQ(FindFullOboz(arr, r, c.suffix), c.full) << c.full.toStdString();
    }
    for (const char* bare : {"-01", " —001 ", "-01.02"})
        EXPECT_TRUE(IsBareExecutionSuffix(bare)) << bare;
    for (const char* other : {"-1", "01", "-0102", "-01.2", kBase.toUtf8().constData(), "-01-02"})
        EXPECT_FALSE(IsBareExecutionSuffix(QString::fromUtf8(other))) << other;
}

TEST_F(GridNavigation, ARecordIsFoundByItsTextsWithLenientNotesAndVariableData)
{
    const SpecArray arr = FormA();
    struct Case {
        QString oboz, naim, prim, varOboz;
        int row;
    };
    const Case cases[] = {
        {"АБВГ.711141.001", "Вал длинный третий", "Прим1 прим2", "", 6},
        // Either name may hold the other; the position is not compared.
        {"АБВГ.711141.001", "Вал", "Прим1 прим2", "", 6},
        {"АБВГ.711141.001", "Вал длинный третий и ещё", "Прим1 прим2", "", 6},
        {"АБВГ.711141.001", "", "Прим1 прим2", "", 6},
        {"АБВГ.711141.001", "Ось", "Прим1 прим2", "", 0},
        {"АБВГ.711141.001", "Вал", "прим1", "", 0},
        {"абвг.711141.001", "Вал", "Прим1 прим2", "", 0},
        // A borrowed-item mark is no note.
        {"АБВГ.711141.002", "Ось", "", "", 10},
        // A bare suffix is looked up as its full designation; a unit note
        // matches any note.
        {"АБВГ.711141.003-02", "Шайба увеличенная", "Прочее", "", 17},
        {"-02", "Шайба увеличенная", "кг", "", 0},
        // The first of equal records, unless the search goes to one execution.
        {"АБВГ.711141.003", "Шайба", "", "", 16},
        {"АБВГ.711141.003", "Шайба", "", kBase, 21},
        {"АБВГ.711141.003", "Шайба", "", kBase + "-01", 16},
        {"АБВГ.711141.003", "Шайба", "", kBase + "-07", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindFlexGridRow(arr, "9", c.oboz, c.naim, c.prim, kNoteColumnFormA, c.varOboz), c.row)
            << c.oboz.toStdString() << " " << c.naim.toStdString() << " " << c.varOboz.toStdString();
    EXPECT_TRUE(boxes.Prompts().isEmpty());
}

TEST_F(GridNavigation, NotesThatTellAQuantityMatchAnyNote)
{
    struct Case {
        QString note;
        bool lenient;
    };
    const Case cases[] = {
        {"4 шт.", true}, {"См. поз. 12", true}, {"кг", true}, {"КГ", true}, {"М3", true}, {"м2", true},
        {"см", true},    {"т", true},          {"г", true},  {"kg", true}, {"M3", true}, {"mg", true},
        {"кгс", false},  {"м4", false},        {"См. поз.12", false},       {"шт", false}, {"2 кг", false},
    };
    for (const Case& c : cases) {
        const SpecArray arr = RowsArray({{"Формат"}, {"", "", "1", "АБВГ.1", "Вал", "1", c.note}});
        EXPECT_EQ(FindFlexGridRow(arr, "", "АБВГ.1", "Вал", "Другое", kNoteColumnFormA, ""), c.lenient ? 1 : 0)
            << c.note.toStdString();
        EXPECT_EQ(FindFlexGridRow(arr, "", "АБВГ.1", "Вал", c.note, kNoteColumnFormA, ""), 1) << c.note.toStdString();
    }
}

TEST_F(GridNavigation, AGroupRecordUnderAHeadingHasItsHeadingAndSizeLines)
{
    SpecArray arr(12, 15);
    const std::vector<std::pair<QString, QString>> rows = {
        // position, name
        {"", "Детали"},       // 1
        {},                   // 2
        {"", "Винт"},         // 3
        {"", "ГОСТ 1491-80"}, // 4
        {"3", "М4×10"},       // 5
        {"", "оцинк."},       // 6
        {"4", "М4×12"},       // 7
        {},                   // 8
        {"5", "Шайба"},       // 9
        {"", "плоская"},      // 10
        {},                   // 11
    };
    for (size_t k = 0; k < rows.size(); ++k) {
        arr(int(k) + 1, 2) = rows[k].first;
        arr(int(k) + 1, 4) = rows[k].second;
    }
    QString group, size;
    HeadGroupOfRecord(arr, 5, group, size);
    EXPECT_EQ(group, "Винт\r\nГОСТ 1491-80");
    EXPECT_EQ(size, "М4×10\r\nоцинк.");
    HeadGroupOfRecord(arr, 7, group, size);
    EXPECT_EQ(group, "Винт\r\nГОСТ 1491-80");
    EXPECT_EQ(size, "М4×12");
    // A record alone, and one whose heading line carries a note.
    HeadGroupOfRecord(arr, 9, group, size);
    EXPECT_EQ(group, "");
    EXPECT_EQ(size, "");
    arr(3, 15) = "Прим.";
    HeadGroupOfRecord(arr, 5, group, size);
    EXPECT_EQ(group, "");
    EXPECT_EQ(size, "");
}

// The engine's own arrays: every record row of form A leads to its row in
// the group form and back to itself, in the constant and the variable data.
class GridNavigationOnEngine : public grid_test::GridTest {};

TEST_F(GridNavigationOnEngine, EveryFormARecordIsFoundInBothForms)
{
    NumberedExecutions(3);
    AddOccu("АБВГ.711141.001 Вал", "3", "00");
    AddOccu("АБВГ.711141.001 Вал", "3", "01");
    AddOccu("АБВГ.711141.001 Вал", "3", "02");
    AddOccu("АБВГ.711141.002 Ось", "3", "01");
    AddOccu("АБВГ.711141.003 Втулка", "3", "02");
    AddOccu("АБВГ.301141.001 Узел", "2", "00");
    Rebuild();
    const SpecArray& A = st.arrSpA;
    const SpecArray& B = st.arrSpB;
    ASSERT_FALSE(A.IsEmpty());
    int records = 0;
    for (int r = 1; r <= A.UBoundRow(); ++r) {
        if (A(r, 2).trimmed().isEmpty())
            continue;
        ++records;
        QString pozi, oboz, naim, prim;
        int tab = 0;
        ASSERT_EQ(FisrtRowRecFromSp(A, r, pozi, oboz, naim, prim, kNoteColumnFormA, tab), r);
        if (IsBareExecutionSuffix(oboz))
            oboz = FindFullOboz(A, r, oboz);
        // A record of the constant data stands under no execution heading.
        QString heading;
        if (tab > 0) {
            const QString numb = gsArrVar(6, tab - 1);
            heading = numb == "00" ? gsArrVar(4, tab - 1) : gsArrVar(4, tab - 1) + "-" + numb;
        }
        EXPECT_EQ(FindFlexGridRow(A, pozi, oboz, naim, prim, kNoteColumnFormA, heading), r) << oboz.toStdString();
        const int R = FindFlexGridRow(B, pozi, oboz, naim, prim, kNoteColumnFormB, "");
        ASSERT_GT(R, 0) << oboz.toStdString();
        QString bPozi, bOboz, bNaim, bPrim;
        int bTab = 0;
        FisrtRowRecFromSp(B, R, bPozi, bOboz, bNaim, bPrim, kNoteColumnFormB, bTab);
        if (IsBareExecutionSuffix(bOboz))
            bOboz = FindFullOboz(B, R, bOboz);
        // Each form numbers its positions itself.
        EXPECT_EQ(bOboz, oboz);
        EXPECT_FALSE(bPozi.isEmpty());
        EXPECT_GT(bTab, 0);
    }
    EXPECT_EQ(records, 4) << engine_test::Dump(A);
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join('\n').toStdString();
}

} // namespace
