#include "mavo/cad/catia/CommonMCADTT.h"

#include "mavo/common/modSettings.h"
#include "platform/basic/tests/TestTexts.h"
#include "platform/desktop/MsgBox.h"

#include <gtest/gtest.h>

namespace {

QStringList L(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list.append(U(item));
    return list;
}

const QString kBr = QStringLiteral("<Br/>");

// Restores the indent setting that a test changes.
class CommonMCADTT : public ::testing::Test {
protected:
    void TearDown() override { gbTTIndentedLine = false; }
};

} // namespace

TEST_F(CommonMCADTT, TextAssembleNumbersIndentsAndTidies)
{
    struct Case {
        bool indentedLine;
        QStringList items;
        const char* text;
    };
    const Case cases[] = {
        {false, L({"P", "Q"}), "   1. P<Br/>   2. Q"},
        // The first point's continuation rows get the indent twice.
        {false, L({"A<Br/>B", "C"}), "   1. A<Br/>          B<Br/>   2. C"},
        {false, L({"A", "B<Br/>C<Br/>D"}), "   1. A<Br/>   2. B<Br/>     C<Br/>     D"},
        {true, L({"A<Br/>B", "C"}), "   1. A<Br/>B<Br/>   2. C"},
        // The editor's blank, pilcrow, blank is a line break too.
        {false, L({"A \xc2\xb6 B", "C"}), "   1. A<Br/>          B<Br/>   2. C"},
        // One point: no number; alone in its list it is indented once.
        {false, L({"A<Br/>B"}), "   A<Br/>     B"},
        {false, L({"", "A<Br/>B", ""}), "   A<Br/>          B"},
        // Empty points take no number.
        {false, L({"P", "", "Q"}), "   1. P<Br/>   2. Q"},
        {false, L({"", "P", "", "", "Q"}), "   1. P<Br/>   2. Q"},
        // Trailing empty points: no separator at the end, no leading blanks.
        {false, L({"P", "Q", ""}), "1. P<Br/>   2. Q"},
        {false, L({"", ""}), ""},
        {false, L({""}), ""},
        {false, QStringList(), ""},
        // Lettered sub-points stand five blanks in; capitals do not.
        {true, L({"Текст<Br/>а) один<Br/>я) два", "C"}), "   1. Текст<Br/>     а) один<Br/>     я) два<Br/>   2. C"},
        {true, L({"Текст<Br/>А) один", "C"}), "   1. Текст<Br/>А) один<Br/>   2. C"},
    };
    for (const Case& c : cases) {
        gbTTIndentedLine = c.indentedLine;
        EXPECT_EQ(TT_TextAssemble(c.items, kBr), U(c.text)) << c.items.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(CommonMCADTT, RowsCountCountsTheRowsOfTheTrimmedText)
{
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"   ", 0}, {"a", 1}, {"  a<Br/>b  ", 2}, {"   1. A<Br/>          B<Br/>   2. C", 3}, {"<Br/>", 2},
    };
    for (const auto& [text, rows] : cases)
        EXPECT_EQ(TT_RowsCount(U(text)), rows) << text;
}

TEST_F(CommonMCADTT, TextBlocksSplitAfterTheGivenRow)
{
    struct Case {
        int rows1;
        const char* tt1;
        const char* tt2;
    };
    // Points A-B and C give three rows.
    const Case cases[] = {
        {0, "unchanged", "   1. A<Br/>          B<Br/>   2. C"},
        {1, "   1. A", "          B<Br/>   2. C"},
        {2, "   1. A<Br/>          B", "   2. C"},
        {3, "   1. A<Br/>          B<Br/>   2. C", "unchanged"},
        {9, "   1. A<Br/>          B<Br/>   2. C", "unchanged"},
    };
    for (const Case& c : cases) {
        QStringList items = L({"A<Br/>B", "C"});
        QString tt1 = QStringLiteral("unchanged");
        QString tt2 = QStringLiteral("unchanged");
        EXPECT_TRUE(TT_TextBlocks(items, tt1, tt2, 0, 0, 0, 0, 0, c.rows1));
        EXPECT_EQ(tt1, U(c.tt1)) << c.rows1;
        EXPECT_EQ(tt2, U(c.tt2)) << c.rows1;
    }
    QStringList empty = L({"", ""});
    QString tt1 = QStringLiteral("old 1");
    QString tt2 = QStringLiteral("old 2");
    EXPECT_FALSE(TT_TextBlocks(empty, tt1, tt2, 0, 0, 0, 0, 0, 1));
    EXPECT_EQ(tt1, QStringLiteral("old 1"));
    EXPECT_EQ(tt2, QStringLiteral("old 2"));
}

TEST_F(CommonMCADTT, BlocksReadBackIntoThePointsWithEitherIndentSetting)
{
    const QStringList lists[] = {
        L({"A<Br/>B", "C"}),
        L({"P", "", "Q", ""}),
        L({"Один<Br/>два<Br/>три", "Четыре<Br/>пять", "Шесть"}),
        L({"Текст<Br/>а) один<Br/>б) два", "C"}),
        L({"Только один<Br/>пункт"}),
        L({"", "Один среди пустых<Br/>строк"}),
        L({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}),
    };
    for (const bool indentedLine : {false, true}) {
        gbTTIndentedLine = indentedLine;
        for (const QStringList& list : lists) {
            // Lettered sub-points keep their form only without the indent.
            if (!indentedLine && list[0].contains(U("а) ")))
                continue;
            QStringList expected = list;
            expected.removeAll(QString());
            const int rows = TT_RowsCount(TT_TextAssemble(list, kBr));
            for (int rows1 = 0; rows1 <= rows; ++rows1) {
                desktop::MsgBoxRecorder recorder;
                QStringList items = list;
                QString tt1;
                QString tt2;
                ASSERT_TRUE(TT_TextBlocks(items, tt1, tt2, 0, 0, 0, 0, 0, rows1));
                EXPECT_EQ(TT_TextToItems(tt1, tt2, true, 0, 0, 0, 0, 0), expected)
                    << list.join(QLatin1Char('|')).toStdString() << " split after " << rows1
                    << (indentedLine ? " indented line" : "");
                EXPECT_TRUE(recorder.Boxes().empty());
            }
        }
    }
}

TEST_F(CommonMCADTT, TextToItemsStripsNumbersOnlyNearTheStart)
{
    desktop::MsgBoxRecorder recorder;
    EXPECT_EQ(TT_TextToItems(U("   1. A<Br/>   Сталь 45. Нормализация<Br/>   Без номера"), QString(), false, 0, 0, 0,
                             0, 0),
              L({"A", "Сталь 45. Нормализация", "Без номера"}));
    EXPECT_EQ(TT_TextToItems(U("   123. A<Br/>   1234. B"), QString(), false, 0, 0, 0, 0, 0),
              L({"A", "1234. B"}));
    // A single point is neither stripped nor checked.
    EXPECT_EQ(TT_TextToItems(U("   1. Один  "), QString(), true, 0, 0, 0, 0, 0), L({"1. Один"}));
    EXPECT_EQ(TT_TextToItems(QString(), QString(), true, 0, 0, 0, 0, 0), QStringList{QString()});
    EXPECT_TRUE(recorder.Boxes().empty());
}

TEST_F(CommonMCADTT, ItemCheckMatchesTheWordToTheStarredDimensions)
{
    struct Case {
        const char* item;
        int a1c;
        int a2c;
        const char* result;
    };
    const Case cases[] = {
        {"*Размеры для справок", 1, 0, "*Размер для справок"},
        {"*Размеры для справок", 3, 0, "*Размеры для справок"},
        {"*Размер для справок", 3, 0, "*Размеры для справок"},
        {"*Размер для справок", 1, 0, "*Размер для справок"},
        {"**Размер обеспеч. инстр.", 0, 2, "**Размеры обеспеч. инстр."},
        // Stars apart from the word: neither form is touched.
        {"** Размер для справок", 0, 2, "** Размер для справок"},
        // Not starred points: never asked about.
        {"*****Размеры для справок", 0, 0, "*****Размеры для справок"},
        {"*Прочие требования", 0, 0, "*Прочие требования"},
        {"Размеры для справок", 0, 0, "Размеры для справок"},
    };
    for (const Case& c : cases) {
        desktop::MsgBoxRecorder recorder;
        EXPECT_EQ(TT_ItemCheck(U(c.item), 5, c.a1c, c.a2c, 0, 0), U(c.result)) << c.item;
        EXPECT_TRUE(recorder.Boxes().empty()) << c.item;
    }
}

TEST_F(CommonMCADTT, ItemCheckAsksBeforeDroppingAPointWithoutDimensions)
{
    struct Case {
        int dims;
        int answer;
        const char* question;
        const char* result;
    };
    const Case cases[] = {
        {0, desktop::vbYes, "Исключить из техничеких требований пункт: ", ""},
        {0, desktop::vbNo, "Исключить из техничеких требований пункт: ", "*Размеры для справок"},
        {4, desktop::vbYes, "Исключить из ТТ пункт: ", ""},
        {4, desktop::vbNo, "Исключить из ТТ пункт: ", "*Размеры для справок"},
    };
    for (const Case& c : cases) {
        desktop::MsgBoxRecorder recorder({c.answer});
        EXPECT_EQ(TT_ItemCheck(U("*Размеры для справок"), c.dims, 0, 3, 0, 0), U(c.result));
        ASSERT_EQ(recorder.Boxes().size(), 1u);
        const desktop::MsgBoxRequest& box = recorder.Boxes()[0];
        EXPECT_EQ(box.prompt, U("Внимание! Размеры для пункта \"*Размеры для справок\" не найдены.\r\n\r\n") +
                                  U(c.question) + U("\"*Размеры для справок\" ?"));
        EXPECT_EQ(box.IconName(), QLatin1String("warning"));
        EXPECT_EQ(box.Buttons(), (QList<int>{desktop::vbYes, desktop::vbNo}));
        EXPECT_EQ(box.title, desktop::AppTitle());
    }
    // A dropped point becomes an empty element of the caller's list.
    desktop::MsgBoxRecorder recorder({desktop::vbYes});
    QStringList items = L({"*Размеры для справок", "Q"});
    QString tt1;
    QString tt2;
    EXPECT_TRUE(TT_TextBlocks(items, tt1, tt2, 0, 0, 0, 0, 0, 5));
    EXPECT_EQ(items, L({"", "Q"}));
    EXPECT_EQ(tt1, QStringLiteral("   Q"));
}

TEST_F(CommonMCADTT, DimsCheckReportNamesEveryLevelThatDoesNotMatch)
{
    desktop::MsgBoxRecorder recorder;
    const QString expected = U("Внимание!\r\n"
                               "\r\nНе найдены размеры для пункта ТТ: \"2. *Размеры для справок\"\r\n"
                               "\r\nОтсутствует пункт ТТ для размеров, помеченных \"**\"\r\n"
                               "\r\nОтсутствует пункт ТТ для размеров, помеченных \"****\"");
    EXPECT_EQ(TT_DimsCheckReport(L({"Общий", "*Размеры для справок", "", "***Размер", "*Размер второй"}), 0, 2, 1, 7),
              expected);
    ASSERT_EQ(recorder.Boxes().size(), 1u);
    EXPECT_EQ(recorder.Boxes()[0].prompt, expected);
    EXPECT_EQ(recorder.Boxes()[0].IconName(), QLatin1String("warning"));
    EXPECT_EQ(recorder.Boxes()[0].Buttons(), QList<int>{desktop::vbOK});

    recorder.Clear();
    EXPECT_EQ(TT_DimsCheckReport(L({"*Размер", "***Размер"}), 1, 0, 4, 0), QString());
    EXPECT_EQ(TT_DimsCheckReport(L({"*****Размеры для справок"}), 0, 0, 0, 0), QString());
    EXPECT_TRUE(recorder.Boxes().empty());
}

TEST_F(CommonMCADTT, TextToItemsChecksOnRequestAndAlwaysReports)
{
    const QString text = U("   1. *Размеры для справок<Br/>   2. Q");
    {
        desktop::MsgBoxRecorder recorder;
        EXPECT_EQ(TT_TextToItems(text, QString(), true, 3, 1, 0, 0, 0), L({"*Размер для справок", "Q"}));
        EXPECT_TRUE(recorder.Boxes().empty());
    }
    {
        desktop::MsgBoxRecorder recorder;
        EXPECT_EQ(TT_TextToItems(text, QString(), false, 3, 0, 0, 0, 0), L({"*Размеры для справок", "Q"}));
        ASSERT_EQ(recorder.Boxes().size(), 1u);
        EXPECT_EQ(recorder.Boxes()[0].prompt,
                  U("Внимание!\r\n\r\nНе найдены размеры для пункта ТТ: \"1. *Размеры для справок\""));
    }
    {
        // A single point is not checked, yet the report still runs.
        desktop::MsgBoxRecorder recorder;
        EXPECT_EQ(TT_TextToItems(U("   *Размеры для справок"), QString(), true, 0, 0, 0, 0, 0),
                  L({"*Размеры для справок"}));
        ASSERT_EQ(recorder.Boxes().size(), 1u);
        EXPECT_EQ(recorder.Boxes()[0].Buttons(), QList<int>{desktop::vbOK});
    }
}

TEST_F(CommonMCADTT, StarsCountCountsLeadingStars)
{
    const std::pair<const char*, int> cases[] = {{"", 0}, {"***a", 3}, {"a*", 0}, {"*****", 5}, {" *", 0}};
    for (const auto& [text, stars] : cases)
        EXPECT_EQ(StarsCount(U(text)), stars) << text;
}

TEST_F(CommonMCADTT, ReferencesSortedEndAtTheFirstZero)
{
    struct Case {
        const char* what;
        std::vector<qint16> numbers;
        QList<qint16> sorted;
    };
    const Case cases[] = {
        {"none found", {0, 0, 0}, {0}},
        {"one", {4, 0, 0}, {4}},
        {"ascending, the rest after the 0 ignored", {7, 3, 5, 0, 2}, {3, 5, 7}},
        {"a full list", {9, 1, 4}, {1, 4, 9}},
    };
    for (const Case& c : cases) {
        std::vector<qint16> numbers = c.numbers;
        EXPECT_EQ(TT_ReferencesSorted(numbers), c.sorted) << c.what;
    }
}
