// The form-A grid: record cells and their look, the variable data of the
// executions with their placeholders, the notes below the rows, the growth
// of the grid and its stop, the kept scroll position, and the section
// colours.
#include "mavo/specification/builder/GridCells.h"
#include "mavo/specification/builder/tests/GridTestSupport.h"

#include <gtest/gtest.h>

namespace {

using grid_test::GridTest;
using spec_grid::kBlue;
using spec_grid::kRed;
using spec_grid::kSilver;
using spec_grid::kWindowText;

class FormAGrid : public GridTest {
protected:
    // A form-A array of `rows` rows with the engine's titles in row 0.
    static SpecArray TitledArray(int rows)
    {
        SpecArray arr(rows - 1, 7);
        const char* titles[] = {"Формат", "Зона", "Поз.", "Обозначение", "Наименование", "Кол.", "Приме-\nчание"};
        for (int c = 0; c < 7; ++c)
            arr(0, c) = QString::fromUtf8(titles[c]);
        return arr;
    }
    static void Row(SpecArray& arr, int i, const QString& format, const QString& pozi, const QString& oboz,
                    const QString& naim, const QString& quantity = QString(), const QString& note = QString())
    {
        arr(i, 0) = format;
        arr(i, 2) = pozi;
        arr(i, 3) = oboz;
        arr(i, 4) = naim;
        arr(i, 5) = quantity;
        arr(i, 6) = note;
    }
    void Fill(const SpecArray& arr) { FillGridA(arr, A(), gsArrVar, view->bGridFill); }
    // The last grid row whose name or note shows.
    static int LastFilledRow(const forms::FlexGrid& fg)
    {
        for (int r = fg.Rows() - 1; r > 0; --r)
            if (!fg.TextMatrix(r, 4).isEmpty() || !fg.TextMatrix(r, 6).isEmpty())
                return r;
        return 0;
    }
    static QString Color(quint32 bgr) { return QStringLiteral("%1").arg(bgr, 8, 16, QLatin1Char('0')); }
};

TEST_F(FormAGrid, RecordCellsShowRepeatedBasesAsBlanksAndMarkWhatDoesNotFit)
{
    const QString longOboz = "АБВГ.711141.002-01 Сборочный чертеж изменённый";
    const QString longNaim = "Кронштейн крепления кожуха привода левый усиленный";
    SpecArray arr = TitledArray(40);
    Row(arr, 2, "", "", "", "Детали");
    Row(arr, 4, "A4", "1", "АБВГ.711141.001", "Вал", "1");
    Row(arr, 5, "A4", " 2", "АБВГ.711141.001-01", "Вал", "1");
    Row(arr, 6, "A4", "3  ", longOboz, longNaim, "2", "по указанию");
    Row(arr, 8, "", "", "", "Стандартные изделия");
    Row(arr, 10, "A4", "4", "АБВГ.758121.001", "Шпилька", "1", "1");
    Row(arr, 11, "A4", "5", "АБВГ.758121.001-01", "?", "2", "0");
    Fill(arr);
    forms::FlexGrid& fg = A();

    // The expectations of the fit rule come from the grid's own measure.
    auto fits = [&](int col, const QString& text) { return fg.ColWidth(col) - fg.TextWidth(text) >= 65; };
    ASSERT_FALSE(fits(3, longOboz));
    ASSERT_FALSE(fits(4, longNaim));
    ASSERT_TRUE(fits(3, "АБВГ.711141.001-01"));
    ASSERT_FALSE(fits(6, "по указанию")) << "marked blue either way";

    // A repeated base: no format, and blanks at least as wide as the base.
    EXPECT_EQ(fg.TextMatrix(4, 0), "A4");
    EXPECT_EQ(fg.TextMatrix(5, 0), "");
    const QString shortened = fg.TextMatrix(5, 3);
    ASSERT_TRUE(shortened.endsWith("-01"));
    const QString run = shortened.chopped(3);
    EXPECT_EQ(run.trimmed(), "");
    EXPECT_GE(fg.TextWidth(run), fg.TextWidth("АБВГ.711141.001"));
    EXPECT_LT(fg.TextWidth(run.chopped(1)), fg.TextWidth("АБВГ.711141.001")) << "no wider than needed";
    // Among standard items the format goes but the designation stays whole.
    EXPECT_EQ(fg.TextMatrix(11, 0), "");
    EXPECT_EQ(fg.TextMatrix(11, 3), "АБВГ.758121.001-01");

    const struct {
        int r, c;
        QString text;
        QString look; // alignment, bold, underline, size, colour
    } cells[] = {
        {2, 4, "Детали", "4 - u 9.75 80000008"},
        {4, 2, "1", "4 - - 9.75 " + Color(kWindowText)},
        {5, 2, "2", "4 - - 9.75 " + Color(kSilver)},      // new: one blank
        {6, 2, "3", "4 - - 9.75 " + Color(kRed)},         // changed: two blanks
        {4, 3, "АБВГ.711141.001", "1 - - 9.75 " + Color(kWindowText)},
        {6, 3, longOboz, "1 - - 9 " + Color(kBlue)},
        {6, 4, longNaim, "1 - - 9 " + Color(kBlue)},
        {6, 6, "по указанию", "1 - - 9 " + Color(kBlue)},
        {4, 5, "1", "4 - - 9.75 80000008"},
        {10, 6, "1", "7 - - 9.75 " + Color(kWindowText)}, // a "1" beside a format stands right
        {11, 6, "0", "1 - - 9.75 " + Color(kWindowText)}, // no format in the row: left
        {11, 4, "?", "1 b - 15 " + Color(kRed)},
    };
    for (const auto& c : cells) {
        EXPECT_EQ(fg.TextMatrix(c.r, c.c), c.text) << c.r << "," << c.c;
        EXPECT_EQ(Look(fg, c.r, c.c), c.look) << c.r << "," << c.c << " " << c.text.toStdString();
    }
}

TEST_F(FormAGrid, TheDesignationIsShortenedOnlyAfterAnEarlierDesignationOfItsSection)
{
    SpecArray arr = TitledArray(40);
    Row(arr, 2, "", "", "", "Сборочные единицы");
    Row(arr, 4, "A3", "1", "АБВГ.301122.001", "Корпус", "1");
    Row(arr, 6, "", "", "", "Детали");
    // The same base as the last assembly unit, but the first row of its section.
    Row(arr, 8, "A4", "2", "АБВГ.301122.001-01", "Корпус", "1");
    Row(arr, 10, "A4", "3", "АБВГ.301122.001-02", "Корпус", "1");
    Fill(arr);
    EXPECT_EQ(A().TextMatrix(8, 0), "");
    EXPECT_EQ(A().TextMatrix(8, 3), "АБВГ.301122.001-01");
    EXPECT_EQ(A().TextMatrix(10, 3).trimmed(), "-02") << "an earlier designation two rows up";

    // The same on the engine's rows: a detail and its -01 right below it.
    AddOccu("АБВГ.711141.001 Вал", "3");
    AddOccu("АБВГ.711141.001-01 Вал", "3");
    Rebuild();
    const int first = RowOf(A(), 3, "АБВГ.711141.001");
    ASSERT_GT(first, 0);
    EXPECT_EQ(A().TextMatrix(first + 1, 3).trimmed(), "-01");
}

TEST_F(FormAGrid, TwoHeadingLinesOfAStandardGroupReadAsOne)
{
    SpecArray arr = TitledArray(40);
    Row(arr, 2, "", "", "", "Стандартные изделия");
    Row(arr, 4, "", "", "", "Винты ГОСТ 17473-80,");
    Row(arr, 5, "", "", "", "ГОСТ 17475-80");
    Row(arr, 6, "", "1", "", "М4х10", "4");
    Row(arr, 8, "", "", "", "Болты ГОСТ 7798-70");
    Row(arr, 9, "", "2", "", "М12х40 ГОСТ 7798-70", "2");
    Fill(arr);
    forms::FlexGrid& fg = A();
    EXPECT_EQ(Look(fg, 3, 4), "4 - - 9.75 80000008");
    EXPECT_EQ(Look(fg, 4, 4), "5 - u 9.75 " + Color(kWindowText));
    EXPECT_EQ(Look(fg, 5, 4), "3 - - 9.75 " + Color(kWindowText));
    const QString dump = fg.Dump();
    EXPECT_TRUE(dump.contains("4 4 \"Винты ГОСТ 17473-80,\" 5 - 1 - 80000008 - 00FFFFFF/0,0,0,1,0,0\n"))
        << dump.toStdString();
    // A heading followed by a numbered line is one line: nothing changes.
    EXPECT_EQ(Look(fg, 8, 4), "1 - - 9.75 " + Color(kWindowText));
    EXPECT_EQ(Look(fg, 9, 4), "1 - - 9.75 " + Color(kWindowText));
}

// Three executions with their codes shown; the second has no line of its own.
class FormAVariableData : public FormAGrid {
protected:
    void SetUp() override
    {
        FormAGrid::SetUp();
        gbViewCodes = true;
        NumberedExecutions(3);
        for (const char* numb : {"00", "01", "02"})
            AddOccu("АБВГ.301122.001 Корпус", "2", numb);
        AddOccu("АБВГ.711141.001 Вал", "3", "00");
        AddOccu("АБВГ.711141.003 Шкив", "3", "02");
    }
};

TEST_F(FormAVariableData, EveryExecutionKeepsItsHeadingAndOneWithoutLinesShowsThePlaceholder)
{
    Rebuild();
    forms::FlexGrid& fg = A();
    const int block = RowOf(fg, 3, "Переменные данные для исполнений");
    ASSERT_GT(block, 0);
    EXPECT_EQ(fg.TextMatrix(block, 4), "Переменные данные для исполнений");
    EXPECT_TRUE(fg.Dump().contains(QString("merge %1 3 %1 4").arg(block)));
    const QStringList headings = {"АБВГ.301121.001", "АБВГ.301121.001-01", "АБВГ.301121.001-02"};
    int previous = block;
    for (int j = 0; j < 3; ++j) {
        // Each heading where the array has it, then its litera and code rows.
        const int h = RowOf(fg, 4, headings[j]);
        ASSERT_GT(h, previous) << j;
        EXPECT_EQ(st.arrSpA(h, 4), headings[j]) << j;
        EXPECT_EQ(Look(fg, h, 4), "4 - u 9.75 80000008") << j;
        EXPECT_EQ(fg.TextMatrix(h + 2, 4), "Лит. \"О\"") << j;
        EXPECT_EQ(fg.TextMatrix(h + 4, 4), QString("К%1").arg(j)) << j;
        previous = h;
    }
    // Only the second execution has nothing of its own.
    const int missing = RowOf(fg, 4, "Отсутствуют");
    ASSERT_GT(missing, 0);
    EXPECT_EQ(missing, RowOf(fg, 4, headings[2]) - 1);
    EXPECT_EQ(RowOf(fg, 4, "Отсутствуют", missing + 1), -1);
    EXPECT_EQ(fg.TextMatrix(RowOf(fg, 4, headings[0]) + 6, 4), "Детали");
    EXPECT_NE(RowOf(fg, 4, "Шкив", RowOf(fg, 4, headings[2])), -1);
}

TEST_F(FormAVariableData, NotesStandTheSettingsNumberOfEmptyRowsBelowTheLastFilledRow)
{
    st.arrNote = QStringList{"1 Размеры для справок.", "2 Маркировать."};
    for (int between : {1, 3, 20}) {
        gnEmptyRowsBeteenSections[8] = between;
        Rebuild();
        forms::FlexGrid& fg = A();
        const int opening = RowOf(fg, 3, "   Примечания.");
        ASSERT_GT(opening, 0) << between;
        const int shkiv = RowOf(fg, 4, "Шкив");
        EXPECT_EQ(opening, shkiv + between + 1) << between;
        const QString dump = fg.Dump();
        for (int k = 0; k < 3; ++k) {
            const int r = opening + k;
            EXPECT_EQ(fg.TextMatrix(r, 3), fg.TextMatrix(r, 4)) << between;
            EXPECT_TRUE(dump.contains(QString("merge %1 3 %1 4").arg(r))) << between << " " << r;
            EXPECT_EQ(Look(fg, r, 3), "1 - - 9.75 80000008") << between;
        }
        EXPECT_EQ(fg.TextMatrix(opening + 2, 3), "   2 Маркировать.");
        EXPECT_TRUE(opening + 3 >= fg.Rows() || fg.TextMatrix(opening + 3, 3).isEmpty()) << between;
        // Nothing above them was written over.
        EXPECT_EQ(fg.TextMatrix(shkiv - 2, 4), "Детали") << between;
    }
}

TEST_F(FormAGrid, TheGridGrowsBeyondRow31AndStopsAtTenEmptyRows)
{
    for (int n = 1; n <= 30; ++n)
        AddOccu(QString("АБВГ.711141.%1 Деталь %2").arg(100 + n).arg(n), "3");
    Rebuild();
    forms::FlexGrid& fg = A();
    const SpecArray& arr = st.arrSpA;
    int lastFilled = 0;
    for (int i = 0; i <= arr.UBoundRow(); ++i)
        if (!arr(i, 4).isEmpty() || !arr(i, 6).isEmpty())
            lastFilled = i;
    ASSERT_GT(lastFilled, 31);
    // The engine leaves the rows that end the filling.
    EXPECT_GE(arr.UBoundRow() - lastFilled, 10);
    for (int i = 1; i <= lastFilled; ++i)
        EXPECT_EQ(fg.TextMatrix(i, 3), arr(i, 3)) << i;
    EXPECT_EQ(LastFilledRow(fg), lastFilled);
    // The tenth empty row ends it, and the two spare rows go.
    EXPECT_EQ(fg.Rows(), lastFilled + 10 + 1);

    // A short array keeps the prepared rows but the two spare ones.
    goArrOccu.resize(4);
    Rebuild();
    // Here the engine leaves fewer than ten empty rows: all prepared rows stay.
    EXPECT_EQ(fg.Rows(), 34);
    EXPECT_EQ(fg.TextMatrix(12, 3), "");
}

TEST_F(FormAGrid, ARebuildKeepsTheTopAndCurrentRowsAndMovesTheCursorOnlyUnderTheFillFlag)
{
    for (int n = 1; n <= 30; ++n)
        AddOccu(QString("АБВГ.711141.%1 Деталь %2").arg(100 + n).arg(n), "3");
    Rebuild();
    forms::FlexGrid& fg = A();
    fg.TopRow(12);
    fg.Row(20);
    int unguarded = 0;
    fg.RowChange = [&] { unguarded += view->bGridFill ? 0 : 1; };
    Rebuild();
    EXPECT_EQ(fg.TopRow(), 12);
    EXPECT_EQ(fg.Row(), 20);
    EXPECT_EQ(B().TopRow(), 12) << "the group grid stands at the same place";
    EXPECT_EQ(B().Row(), 20);
    EXPECT_EQ(unguarded, 0);
    EXPECT_FALSE(view->bGridFill);

    // Rows that the new grid no longer has are not asked for.
    fg.TopRow(30);
    fg.Row(40);
    unguarded = 0;
    goArrOccu.resize(3);
    Rebuild();
    EXPECT_LT(fg.TopRow(), fg.Rows());
    EXPECT_LT(fg.Row(), fg.Rows());
    EXPECT_EQ(unguarded, 0);
}

TEST_F(FormAGrid, AnArrayWithoutColumnsLeavesThePreparedEmptyRows)
{
    A().Rows(10);
    A().TextMatrix(5, 3, "old");
    Fill(SpecArray());
    EXPECT_EQ(A().Rows(), 34);
    EXPECT_EQ(A().TextMatrix(5, 3), "");
    EXPECT_FALSE(view->bGridFill);
}

TEST(FormAColours, EachSectionCodeHasItsColour)
{
    const struct {
        const char* sect;
        quint32 color;
    } cases[] = {
        {"1", spec_grid::Rgb(0, 217, 255)},  {"2", spec_grid::Rgb(102, 204, 51)},
        {"3", spec_grid::Rgb(218, 218, 7)},  {"4", spec_grid::Rgb(201, 76, 255)},
        {"5", spec_grid::Rgb(0, 153, 255)},  {"6", spec_grid::Rgb(255, 153, 51)},
        {"0", 0}, {"7", 0}, {"9", 0}, {"", 0}, {"22", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ForeColorBySect(c.sect), c.color) << c.sect;
    EXPECT_EQ(spec_grid::Rgb(0, 217, 255), 0xFFD900u) << "&H00BBGGRR";
}

} // namespace
