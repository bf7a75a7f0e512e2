#include "platform/basic/BasicError.h"
#include "platform/basic/Convert.h"

#include "platform/basic/tests/LocaleScope.h"
#include "platform/basic/tests/QtPrinters.h"

#include <gtest/gtest.h>

using namespace basic;

TEST(Convert, IsNumericFollowsTheLocale)
{
    const struct { const char* text; bool russian; bool english; } cases[] = {
        {"7,85", true, true},    // in English the comma groups digits, loosely
        {"7.85", false, true},   // the point is no separator in Russian
        {" 12 ", true, true},
        {"-3", true, true},
        {"+3", true, true},
        {"1E5", true, true},
        {"1E", false, false},
        {"&H1F", true, true},
        {"", false, false},
        {" ", false, false},
        {",", false, false},
        {"abc", false, false},
        {"12abc", false, false},
        {"1\u00A0000,5", true, false},
        {"1,000.5", false, true},
    };
    for (const auto& c : cases) {
        {
            LocaleScope ru(Locale::Russian());
            EXPECT_EQ(IsNumeric(QString::fromUtf8(c.text)), c.russian) << c.text;
        }
        {
            LocaleScope en(Locale::English());
            EXPECT_EQ(IsNumeric(QString::fromUtf8(c.text)), c.english) << c.text << " (English)";
        }
    }
}

TEST(Convert, CDblConvertsOrRaisesTypeMismatch)
{
    EXPECT_DOUBLE_EQ(CDbl("7,85"), 7.85);
    EXPECT_DOUBLE_EQ(CDbl("&H10"), 16);
    try {
        (void)CDbl("7.85");
        FAIL() << "no error";
    } catch (const BasicError& e) {
        EXPECT_EQ(e.Number, 13);
        EXPECT_EQ(e.Description, "Type mismatch");
    }
    LocaleScope en(Locale::English());
    EXPECT_DOUBLE_EQ(CDbl("7.85"), 7.85);
}

TEST(Convert, ValKnowsOnlyThePointAndStopsEarly)
{
    const struct { const char* text; double value; } cases[] = {
        {"12,5", 12}, {"12.5", 12.5}, {"  1 2 3", 123}, {".5", 0.5}, {"-3e2", -300},
        {"abc", 0}, {"", 0}, {"2.5.6", 2.5}, {"7 мм", 7}, {"&HFF", 255}, {"&HFFFF", -1}, {"1e", 1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(Convert, CStrWritesUpToFifteenDigits)
{
    EXPECT_EQ(CStr(7.85), "7,85");
    EXPECT_EQ(CStr(1.0 / 3), "0,333333333333333");
    EXPECT_EQ(CStr(100), "100");
    EXPECT_EQ(CStr(1e-5), "1E-05");
    EXPECT_EQ(CStr(-0.0), "0");
    LocaleScope en(Locale::English());
    EXPECT_EQ(CStr(7.85), "7.85");
}

TEST(Convert, DatesInTheLocaleOrder)
{
    const struct { const char* text; bool isDate; QDateTime value; } cases[] = {
        {"16.12.2026", true, QDateTime(QDate(2026, 12, 16), QTime(0, 0))},
        {"16.12.26", true, QDateTime(QDate(2026, 12, 16), QTime(0, 0))},
        {"01.02.45", true, QDateTime(QDate(1945, 2, 1), QTime(0, 0))},
        {"16.12.2026 15:31:52", true, QDateTime(QDate(2026, 12, 16), QTime(15, 31, 52))},
        {"2026-12-16", true, QDateTime(QDate(2026, 12, 16), QTime(0, 0))},
        {"15:30", true, QDateTime(QDate(1899, 12, 30), QTime(15, 30))},
        {"31.02.2026", false, {}},
        {"12.13.2026", false, {}},
        {"abc", false, {}},
        {"", false, {}},
        {"25:00", false, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsDate(c.text), c.isDate) << c.text;
        if (c.isDate)
            EXPECT_EQ(CDate(c.text), c.value) << c.text;
        else
            EXPECT_THROW((void)CDate(c.text), BasicError) << c.text;
    }
    LocaleScope en(Locale::English());
    EXPECT_EQ(CDate("12/16/2026").date(), QDate(2026, 12, 16));
    EXPECT_FALSE(IsDate("16/12/2026"));
}
