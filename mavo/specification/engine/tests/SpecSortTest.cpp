// Specification order: sections, the sorts inside them with the sorting
// settings, the unstable quicksort, the manual block moves and the
// rewriting of item-number references.
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/SpecSort.h"
#include "mavo/specification/engine/tests/EngineTestDb.h"
#include "mavo/specification/tests/SortLikeTheBuilder.h"
#include "platform/desktop/MsgBox.h"

#include <gtest/gtest.h>

namespace {

using engine_test::EngineTest;

class Sorting : public EngineTest {
protected:
    static std::string Order() { return Names().join(QStringLiteral("; ")).toStdString(); }

    // One mixed assembly: two executions, every sorted section.
    static void AddAssembly()
    {
        AddOccu("Болт М8х30 ГОСТ 7798-70:1", "4");
        AddOccu("АБВГ.711141.002 Вал:1", "3", "01");
        AddOccu("Гайка М12-6Н.5 ГОСТ 5915-70:1", "4");
        AddOccu("Подшипник 205 ГОСТ 8338-75:1", "5");
        AddOccu("АБВГ.741124.003 Крышка:1", "3");
        AddOccu("Болт М12х60 ГОСТ 7798-70:1", "4");
        AddOccu("Электродвигатель АИР80А4 ТУ 16-525.564-84:1", "5");
        AddOccu("АБВГ.301122.001 Корпус:1", "2");
        AddOccu("Болт М12х40 ГОСТ 7798-70:1", "4");
        AddOccu("Заклепка 3х10 ОСТ 1 31100-80:1", "5");
        AddOccu("Шайба 12 65Г ГОСТ 6402-70:1", "4");
        AddOccu("АБВГ.711141.001 Вал:1", "3");
        AddOccu("Лист Б-ПН-2 ГОСТ 19903-74:1", "6");
        AddOccu("Подшипник 204 ГОСТ 8338-75:1", "5");
        AddOccu("Круг 20 ГОСТ 2590-2006:1", "6");
        AddOccu("Лист Б-ПН-1 ГОСТ 19903-74:1", "6");
        AddOccu("Ящик:1", "7");
        AddOccu("Корпус:1", "9");
        AddOccu("АБВГ.711141.001 Вал:2", "3", "01");
    }
};

TEST_F(Sorting, TheMixedAssemblyFollowsTheSortingSettings)
{
    // The defaults sort every section by its rules; without autosorting only
    // assembly units and details are sorted; without grouping other items
    // and materials go by name.
    const bool autosorting = gbAutosorting;
    const bool groupPrch = gbGroupPrch;
    const bool groupMate = gbGroupMate;
    const struct {
        bool autosorting, groupPrch, groupMate;
        const char* golden;
    } cases[] = {
        {autosorting, groupPrch, groupMate, "sort_defaults.txt"},
        {false, groupPrch, groupMate, "sort_no_autosorting.txt"},
        {autosorting, false, false, "sort_no_grouping.txt"},
    };
    SetExecutions({{"00", "АБВГ.301121.001"}, {"01", "АБВГ.301121.001"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        gbAutosorting = c.autosorting;
        gbGroupPrch = c.groupPrch;
        gbGroupMate = c.groupMate;
        goArrOccu.resize(1);
        AddAssembly();
        SortLikeTheBuilder();
        EXPECT_EQ(Order(), engine_test::Golden(c.golden));
    }
}

TEST_F(Sorting, OtherItemsOfOneDocumentStayTogetherAndSortByTheNameBeforeIt)
{
    AddOccu("Подшипник 205 ГОСТ 8338-75", "5");
    AddOccu("Заклепка 3х10 ОСТ 1 31100-80", "5");
    AddOccu("Подшипник 204 ГОСТ 8338-75", "5");
    AddOccu("Втулка 12 ОСТ 1 31100-80", "5");
    SortLikeTheBuilder();
    EXPECT_EQ(Order(), "Подшипник 204 ГОСТ 8338-75/00; Подшипник 205 ГОСТ 8338-75/00; "
                       "Втулка 12 ОСТ 1 31100-80/00; Заклепка 3х10 ОСТ 1 31100-80/00");
    goArrOccu.resize(1);
    AddOccu("Подшипник 205 ГОСТ 8338-75", "5");
    AddOccu("Подшипник 10 ГОСТ 8338-75", "5");
    gsPrchSortBy = "1";
    SortLikeTheBuilder();
    EXPECT_EQ(Order(), "Подшипник 10 ГОСТ 8338-75/00; Подшипник 205 ГОСТ 8338-75/00")
        << "numbers before the document compare by value";
}

TEST_F(Sorting, TheBaseExecutionComesFirstInsideASection)
{
    SetExecutions({{"00", "А"}, {"01", "А"}});
    AddOccu("АБВГ.711141.001 Вал", "3", "01");
    AddOccu("АБВГ.711141.005 Ось", "3", "00");
    AddOccu("АБВГ.711141.002 Шкив", "3", "01");
    AddOccu("АБВГ.711141.003 Втулка", "3", "00");
    SortLikeTheBuilder();
    EXPECT_EQ(Order(), "АБВГ.711141.003 Втулка/00; АБВГ.711141.005 Ось/00; АБВГ.711141.001 Вал/01; "
                       "АБВГ.711141.002 Шкив/01");
}

TEST_F(Sorting, EqualKeysEndInTheOrderTheQuicksortLeavesThem)
{
    // Keys c, a, b, a: the middle of 1..4 is 2 (2.5 to even). A stable sort
    // would keep the two "a" in order, and a pivot rounded up to 3 would too.
    AddOccu("c", "3", "1");
    AddOccu("a", "3", "first");
    AddOccu("b", "3", "1");
    AddOccu("a", "3", "second");
    OccuSortByLine(1, 4);
    EXPECT_EQ(Order(), "a/second; a/first; b/1; c/1");
}

TEST_F(Sorting, AnUnknownSectionIsReportedAndPlacedLast)
{
    AddOccu("АБВГ.711141.001 Вал", "3");
    AddOccu("Комплекс", "1");
    AddOccu("Корпус", "9");
    AddOccu("АБВГ.301122.001 Корпус", "2");
    desktop::MsgBoxRecorder boxes;
    OccuSections();
    EXPECT_EQ(Order(), "АБВГ.301122.001 Корпус/00; АБВГ.711141.001 Вал/00; Корпус/00; Комплекс/00");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt, "He определен раздел для Комплекс");
    EXPECT_EQ(boxes.Boxes()[0].IconName(), "warning");
}

TEST_F(Sorting, EqualNamesAreBroughtTogetherAndThenOrderedByExecutionAndInstance)
{
    AddOccu("Вал:2", "3", "01");
    AddOccu("Болт:1", "4");
    AddOccu("—", "4");
    AddOccu("Вал:1", "3", "01");
    AddOccu("Болт :3", "4");
    AddOccu("Вал:10", "3", "00");
    AddOccu("Вал:9", "3", "00");
    OccuGroupByLine();
    EXPECT_EQ(Order(), "/00; Вал/01; Вал/01; Вал/00; Вал/00; Болт/00; Болт/00");
    OccuSortByName();
    QStringList lines;
    for (size_t i = 1; i < goArrOccu.size(); ++i)
        lines << goArrOccu[i]->LineNew;
    EXPECT_EQ(lines.join("; ").toStdString(), "—; Вал:9; Вал:10; Вал:1; Вал:2; Болт:1; Болт :3");
}

TEST_F(Sorting, ReadingOrderComesBackAndAnEmptyArrayReportsFailure)
{
    EXPECT_FALSE(SortingByOccuIndex());
    AddOccu("a", "3");
    AddOccu("b", "3");
    AddOccu("c", "3");
    std::swap(goArrOccu[1], goArrOccu[3]);
    EXPECT_TRUE(SortingByOccuIndex());
    EXPECT_EQ(Order(), "a/00; b/00; c/00");
}

TEST_F(Sorting, BlocksMoveInsideTheirSectionAndStopAtItsEdges)
{
    AddOccu("АБВГ.301122.001 Корпус", "2");
    AddOccu("А Вал:1", "3");
    AddOccu("А Вал:2", "3");
    AddOccu("Б Ось", "3");
    AddOccu("В Шкив:1", "3");
    AddOccu("В Шкив:2", "3");
    AddOccu("Болт", "4");
    EXPECT_FALSE(OccuBlockMove(2, true)) << "the first block of a section does not move up";
    EXPECT_FALSE(OccuBlockMove(6, false)) << "the last block of a section does not move down";
    EXPECT_FALSE(OccuBlockMove(1, true));
    EXPECT_TRUE(OccuBlockMove(5, true));
    EXPECT_EQ(Order(), "АБВГ.301122.001 Корпус/00; А Вал/00; А Вал/00; В Шкив/00; В Шкив/00; Б Ось/00; Болт/00");
    EXPECT_TRUE(OccuBlockMove(3, false));
    EXPECT_EQ(Order(), "АБВГ.301122.001 Корпус/00; В Шкив/00; В Шкив/00; А Вал/00; А Вал/00; Б Ось/00; Болт/00");
}

class ItemsReplace : public EngineTest {
protected:
    static void Renumber(const QStringList& oldNew)
    {
        for (const QString& pair : oldNew) {
            clsOccu& rec = AddOccu("x", "3");
            rec.PoziOld(pair.section('>', 0, 0));
            rec.Pozi = pair.section('>', 1, 1);
        }
    }
};

TEST_F(ItemsReplace, ReferencesAreRewrittenFromOldToNewNumbers)
{
    const struct {
        QStringList records;
        QString text, replacement, out;
        bool rewritten;
    } cases[] = {
        {{"3>4", "5>6", "6>7", "7>8"}, "см. поз. 3, 5-7 и далее", "", "см. поз. 4, 6—8 и далее", true},
        {{"5>10", "6>11", "7>12"}, "см. поз. 3, 5-7 и далее", "", "см. поз. 10—12 и далее", true},
        {{"8>9"}, "см. поз. 3, 5-7 и далее", "", "см. поз. ? и далее", true},
        {{"3>4"}, "поз. 3, см. 5, 6", "", "поз. 4, см. 5, 6", true},
        {{"5>7", "6>"}, "поз. 5...6", "", "поз. 7  [X] ", true},
        {{"3>3", "4>4", "5>5", "6>8"}, "поз. 6–3", "", "поз. 3—5, 8", true},
        {{"3>4", "5>6"}, "поз. 3, см. выше, 5", "", "поз. 4, 6, см. выше", true},
        {{"3>4"}, "Поз. 3 и поз. 3", "", "Поз. 4 и поз. 4", true},
        {{}, "Поз. 5, 7", "12", "Поз. 12, 7", true},
        {{"3>4"}, "дет.поз.3", "", "дет.поз.4", true},
        {{"3>4"}, "поз. А3", "", "поз. А3", false},
        {{"3>4"}, "без ссылок", "", "без ссылок", false},
        {{"3>4"}, "   ", "", "   ", false},
    };
    for (const auto& c : cases) {
        goArrOccu.resize(1);
        Renumber(c.records);
        QString text = c.text;
        EXPECT_EQ(SP_ItemsReplace(text, c.replacement), c.rewritten) << c.text.toStdString();
        EXPECT_EQ(text.toStdString(), c.out.toStdString());
    }
}

TEST_F(ItemsReplace, OldNumbersThatAreNoNaturalNumbersAreReported)
{
    Renumber({"3а>4", "б>5", ">6"});
    desktop::MsgBoxRecorder boxes({desktop::vbCancel});
    QString text = "поз. 3";
    EXPECT_TRUE(SP_ItemsReplace(text, ""));
    EXPECT_EQ(text, "поз. 4") << "the answer changes nothing";
    ASSERT_EQ(boxes.Prompts().size(), 2);
    EXPECT_EQ(boxes.Prompts()[0], "В Parts List номер позиции 3а не является натуральном числом.\r\n"
                                  "Номера позициии 3а будет обновлен как номер 3.");
    EXPECT_EQ(boxes.Prompts()[1], "В Parts List номер позиции б должен быть натуральным числом");
    EXPECT_EQ(boxes.Boxes()[0].buttons, desktop::vbExclamation | desktop::vbOKCancel);
}

TEST(QuickSortRowsByColumn, RowsGoByTheWholeNumberOfTheColumn)
{
    basic::StrArray2 table(2, 3);
    const QStringList keys{"10", "", "2", "x"};
    for (int r = 0; r <= 3; ++r) {
        table(1, r) = keys[r];
        table(0, r) = QString::number(r);
        table(2, r) = "c" + QString::number(r);
    }
    QuickSortRowsByColumn(table, 0, 3, 1);
    QStringList order;
    for (int r = 0; r <= 3; ++r)
        order << table(0, r) + table(1, r) + table(2, r);
    EXPECT_EQ(order.join(",").toStdString(), "1c1,3xc3,22c2,010c0");
}

} // namespace
