// The record editor's texts without a window: the line count and the blank
// reference of a line.
#include "mavo/specification/window/RecordLineTexts.h"

#include <gtest/gtest.h>

TEST(RecordLineTexts, LineCountAgreesTheWordWithTheNumberAndStopsAtTwenty)
{
    const auto lines = [](int n) {
        QStringList parts;
        for (int i = 0; i < n; ++i)
            parts << QStringLiteral("строка");
        return parts.join(QStringLiteral("\r\n"));
    };
    const struct {
        QString text;
        const char* count;
        qint32 n;
    } cases[] = {
        {QString(), "Текст отсутствует", 0},
        {QStringLiteral("Вал"), "1 строка", 1},
        {lines(2), "2 строки", 2},
        {lines(4), "4 строки", 4},
        {lines(5), "5 строк", 5},
        {lines(20), "20 строк", 20},
        {lines(21), "Больше двадцати строк", 21},
        {QStringLiteral("Вал\r\n"), "2 строки", 2},
        // A lone line feed is no break of the box's texts.
        {QStringLiteral("Вал\nВтулка"), "1 строка", 1},
    };
    for (const auto& c : cases) {
        qint32 n = -1;
        EXPECT_EQ(LineCount(c.text, &n), QString::fromUtf8(c.count)) << c.text.toStdString();
        EXPECT_EQ(n, c.n) << c.text.toStdString();
    }
}

TEST(RecordLineTexts, BlankReferenceIsThePartUpToTheFirstClosingBracketBehindIt)
{
    const struct {
        const char* line;
        const char* part;
        const char* oboz;
        const char* without;
    } cases[] = {
        {"Лист Б5 (Заготовка для АБВГ.711141.001, АБВГ.711141.002) [сталь]",
         "(Заготовка для АБВГ.711141.001, АБВГ.711141.002)", "АБВГ.711141.001, АБВГ.711141.002", "Лист Б5 [сталь]"},
        {"Пруток (Заготовка для АБВГ.711141.001) {X}: 2", "(Заготовка для АБВГ.711141.001)", "АБВГ.711141.001",
         "Пруток {X}: 2"},
        // The first ")" behind it ends the part, even inside the designations.
        {"Лист (Заготовка для А (1)) Б", "(Заготовка для А (1)", "А (1", "Лист ) Б"},
        {"Лист (Заготовка для АБВГ.711141.001", "", "", ""},
        {"Лист (сталь) Б", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        QString oboz = QStringLiteral("x");
        QString without = QStringLiteral("x");
        EXPECT_EQ(ZagotForOboz(QString::fromUtf8(c.line), &oboz, &without), QString::fromUtf8(c.part)) << c.line;
        EXPECT_EQ(oboz, QString::fromUtf8(c.oboz)) << c.line;
        EXPECT_EQ(without, QString::fromUtf8(c.without)) << c.line;
    }
}
