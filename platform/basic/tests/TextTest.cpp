#include "platform/basic/BasicError.h"
#include "platform/basic/Compare.h"
#include "platform/basic/Text.h"

#include "platform/basic/tests/QtPrinters.h"

#include <gtest/gtest.h>

using namespace basic;

TEST(Text, PositionsAreOneBasedAndZeroMeansAbsent)
{
    EXPECT_EQ(InStr("ABC_12", "_"), 4);
    EXPECT_EQ(InStr("ABC", "_"), 0);
    EXPECT_EQ(InStr(5, "ab_cd_ef", "_"), 6);
    EXPECT_EQ(InStr("Болт", "болт"), 0);
    EXPECT_EQ(InStr("Болт", "БОЛТ", CompareMethod::Text), 1);
    EXPECT_EQ(InStr("abc", ""), 1); // an empty text stands at the start
    EXPECT_EQ(InStr("", ""), 0);
    EXPECT_EQ(InStr(4, "abc", "c"), 0);
    EXPECT_EQ(InStrRev("a-b-c", "-"), 4);
    EXPECT_EQ(InStrRev("a-b-c", "-", 3), 2);
    EXPECT_EQ(InStrRev("abcabc", "bc", 5), 2); // the match must end by start
    EXPECT_EQ(InStrRev("abc", "x"), 0);
    EXPECT_THROW(InStr(0, "abc", "a"), BasicError);
}

TEST(Text, MidLeftRightCountFromOne)
{
    EXPECT_EQ(Mid("ABCDEF", 2, 3), "BCD");
    EXPECT_EQ(Mid("ABCDEF", 4), "DEF");
    EXPECT_EQ(Mid("ABC", 7), "");
    EXPECT_EQ(Mid("ABC", 2, 10), "BC");
    EXPECT_EQ(Left("Лист", 2), "Ли");
    EXPECT_EQ(Right("Лист", 3), "ист");
    EXPECT_EQ(Left("ab", 5), "ab");
    EXPECT_EQ(Len("Ёж"), 2);
    try {
        (void)Mid("abc", 0);
        FAIL() << "no error";
    } catch (const BasicError& e) {
        EXPECT_EQ(e.Number, 5);
        EXPECT_EQ(e.Description, "Invalid procedure call or argument");
    }
    EXPECT_THROW((void)Left("abc", -1), BasicError);
}

TEST(Text, TrimRemovesBlanksOnly)
{
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(Trim(" \r\na "), "\r\na");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim("  a "), "  a");
    EXPECT_EQ(Space(3), "   ");
}

TEST(Text, ReplaceStartsTheResultAtStart)
{
    EXPECT_EQ(Replace("a  b  c", "  ", " "), "a b c");
    EXPECT_EQ(Replace("abcabc", "b", "x", 3), "caxc");
    EXPECT_EQ(Replace("aaaa", "a", "b", 1, 2), "bbaa");
    EXPECT_EQ(Replace("ГОСТ гост", "гост", "", 1, -1, CompareMethod::Text), " ");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
}

TEST(Text, SplitOfEmptyTextHasNoElements)
{
    EXPECT_TRUE(Split("").isEmpty());
    EXPECT_EQ(Split("GOST,ГОСТ,ОСТ", ","), QStringList({"GOST", "ГОСТ", "ОСТ"}));
    EXPECT_EQ(Split("a,,b", ","), QStringList({"a", "", "b"}));
    EXPECT_EQ(Split("a b c", " ", 2), QStringList({"a", "b c"}));
    EXPECT_EQ(Split("abc", ""), QStringList({"abc"}));
}

TEST(Text, AnsiCodesAreWindows1251)
{
    EXPECT_EQ(Chr(192), "А");
    EXPECT_EQ(Chr(168), "Ё");
    EXPECT_EQ(Chr(13) + Chr(10), "\r\n");
    EXPECT_EQ(Asc("я"), 255);
    EXPECT_EQ(Asc("Ё"), 168);
    EXPECT_EQ(Asc("A"), 65);
    EXPECT_EQ(Asc(QString(QChar(0x4E2D))), 63); // not in the code page
    EXPECT_EQ(AscW("Я"), 0x042F);
    EXPECT_EQ(ChrW(0x0451), "ё");
    EXPECT_THROW(Chr(256), BasicError);
    EXPECT_THROW(Asc(""), BasicError);
}

TEST(Compare, ExactAndCaseFoldedCyrillic)
{
    EXPECT_EQ(StrComp("а", "б"), -1);
    EXPECT_EQ(StrComp("Б", "а"), -1); // by code unit, upper case first
    EXPECT_EQ(StrComp("Б", "а", CompareMethod::Text), 1);
    EXPECT_EQ(StrComp("ГОСТ", "гост", CompareMethod::Text), 0);
    EXPECT_TRUE(TextEquals("Ёлка", "ёЛКА"));
    EXPECT_FALSE(TextEquals("Елка", "Ёлка"));
    EXPECT_FALSE(TextEquals("abc ", "abc"));
}
