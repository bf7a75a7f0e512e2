#include "platform/basic/Format.h"

#include "platform/basic/tests/LocaleScope.h"
#include "platform/basic/tests/QtPrinters.h"

#include <gtest/gtest.h>

using namespace basic;

namespace {

struct FormatCase {
    double value;
    const char* pattern;
    const char* russian;
    const char* english;
};

const FormatCase kFormatCases[] = {
    {1.5, "0.00", "1,50", "1.50"},
    {0.07, "0.00", "0,07", "0.07"},
    {63, "0", "63", "63"},
    {2.5, "0", "3", "3"},             // Format rounds a half away from zero
    {-2.5, "0", "-3", "-3"},
    {0.125, "0.00", "0,13", "0.13"},
    {2.675, "0.00", "2,68", "2.68"},   // on the 15-digit decimal form
    {1.3, "0.0", "1,3", "1.3"},
    {0.000001, "0.000000", "0,000001", "0.000001"},
    {1234567.891, "#,##0.0", "1\u00A0234\u00A0567,9", "1,234,567.9"},
    {999.96, "#,##0.0", "1\u00A0000,0", "1,000.0"},
    {0.5, "#.##", ",5", ".5"},
    {5, "#.##", "5,", "5."},
    {1.5, "0.0#", "1,5", "1.5"},
    {1.257, "0.0#", "1,26", "1.26"},
    {7, "000", "007", "007"},
    {0.256, "0%", "26%", "26%"},
    {-4, "0;(0)", "(4)", "(4)"},
    {0, "0.0;-0.0;\"нуль\"", "нуль", "нуль"},
    {12, "0\" мм\"", "12 мм", "12 мм"},
    {-0.001, "0.00", "0,00", "0.00"},  // no minus on a zero result
};

} // namespace

TEST(Format, NumberPatternsUseTheLocaleSeparator)
{
    for (const FormatCase& c : kFormatCases) {
        {
            LocaleScope ru(Locale::Russian());
            EXPECT_EQ(Format(c.value, c.pattern), QString::fromUtf8(c.russian)) << c.value << " " << c.pattern;
        }
        {
            LocaleScope en(Locale::English());
            EXPECT_EQ(Format(c.value, c.pattern), QString::fromUtf8(c.english)) << c.value << " " << c.pattern;
        }
    }
}

TEST(Format, RussianIsTheDefaultLocale)
{
    EXPECT_EQ(CurrentLocale().decimalSeparator, u',');
    EXPECT_EQ(CurrentLocale().shortDateFormat, "dd.MM.yyyy");
    EXPECT_EQ(Format(1.5, "Fixed"), "1,50");
    EXPECT_EQ(Format(1.5, ""), "1,5");
}

TEST(Format, DatePatterns)
{
    const QDateTime t(QDate(2026, 3, 7), QTime(9, 5, 4));
    EXPECT_EQ(Format(t, "dd.mm.yyyy"), "07.03.2026");
    EXPECT_EQ(Format(t, "d/m/yy"), "7.3.26"); // "/" is the locale's separator
    EXPECT_EQ(Format(t, "hh:mm:ss"), "09:05:04"); // mm after hh is minutes
    EXPECT_EQ(Format(t, "yyyymmdd_hhnnss"), "20260307_090504");
    EXPECT_EQ(Format(t, "mmmm"), "Март");
    EXPECT_EQ(Format(t, "Short Date"), "07.03.2026");
    EXPECT_EQ(Format(t, "General Date"), "07.03.2026 9:05:04");
    EXPECT_EQ(GeneralDate(QDateTime(QDate(2026, 3, 7), QTime(0, 0))), "07.03.2026");
    LocaleScope en(Locale::English());
    EXPECT_EQ(Format(t, "General Date"), "3/7/2026 9:05:04 AM");
    EXPECT_EQ(Format(t, "d/m/yyyy h:nn AM/PM"), "7/3/2026 9:05 AM");
}

TEST(Format, HalfDayMarkersTakeTheCaseOfTheirFirstLetter)
{
    const QDateTime morning(QDate(2026, 3, 7), QTime(9, 5));
    const QDateTime evening(QDate(2026, 3, 7), QTime(21, 5));
    const struct { const char* pattern; const char* morning; const char* evening; } cases[] = {
        {"h:nn AM/PM", "9:05 AM", "9:05 PM"},
        {"h:nn am/pm", "9:05 am", "9:05 pm"},
        {"h:nn A/P", "9:05 A", "9:05 P"},
        {"h:nn a/p", "9:05 a", "9:05 p"},
        {"hh:nn", "09:05", "21:05"},          // without a marker: the day's hours
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(morning, c.pattern), c.morning) << c.pattern;
        EXPECT_EQ(Format(evening, c.pattern), c.evening) << c.pattern;
    }
}

TEST(Format, NowAndTodayUseTheLocaleForms)
{
    EXPECT_EQ(DateText(), QDate::currentDate().toString("dd.MM.yyyy"));
    EXPECT_TRUE(Now().startsWith(QDate::currentDate().toString("dd.MM.yyyy") + " ") || Now().size() == 10);
}
