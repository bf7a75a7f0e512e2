/*
 * Checks, table by table, the text helpers of clsFunc: quantities put into a readable unit,
 * standards and numbers found in product names, sort keys, fixed-length concatenation and an array
 * search. Each table row holds an input with its expected return value and outputs, and the loop
 * below it prints the input on a mismatch. Decimal commas depend on the process's locale, so the
 * fixture sets Russian around each test. Calls that fail do not throw; they leave a number in
 * basic::Err(), which ErrorNumberOf reads after planting an older error there.
 */
#include "quorvanet/clsFunc.h"

#include "platform/basic/BasicError.h"
#include "platform/basic/Locale.h"
#include "platform/basic/tests/QtPrinters.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The order matters: "ОСТ" is also the tail of "ГОСТ", so "ГОСТ" has to stand before it for a ГОСТ
// name to be reported as ГОСТ.
const QStringList kStandards = {"GOST", "ГОСТ", "ОСТ", "СТП", "СТО", "ANSI", "BSI", "DIN", "GB", "ISO", "JIS"};

class Func : public ::testing::Test {
protected:
    void SetUp() override { basic::SetLocale(basic::Locale::Russian()); }
    // Needed because a test may switch the locale, which is global and would otherwise reach tests
    // outside this fixture.
    void TearDown() override { basic::SetLocale(basic::Locale::Russian()); }
    clsFunc f;
};

// The number a call leaves in the process's error value, which holds a stale
// error before it; the call itself must not throw.
template <class Call>
qint32 ErrorNumberOf(Call call)
{
    // The planted error is what makes a result of 0 meaningful: it shows that the call cleared the
    // error, not that none was there before.
    basic::Err() = basic::BasicError(basic::errTypeMismatch);
    EXPECT_NO_THROW(call());
    // Read after the call returns, so checks placed inside the lambda run first and cannot hide
    // the number.
    return basic::Err().Number;
}

} // namespace

TEST_F(Func, MaterialQuantityInAReadableUnit)
{
    // The unit goes in and out: the call picks a unit that suits the value and writes its Russian
    // name back, also for a Latin input. For example, 25000 mm^2 / 10000 gives 2,5 дм2, printed as
    // "2,50". With lenOnlyMetr a length ends in metres whatever its size: 0,05 мм is 0,00005 м,
    // printed as "0,000050", whereas without the flag it becomes 50 мкм.
    const struct { float val; const char* unit; bool lenOnlyMetr; const char* text; const char* unitOut; } cases[] = {
        {1500, "mm", false, "1,50", "м"},   // 1500 мм, 150 см, 1,5 м in single precision
        {0.0625f, "кг", false, "63", "г"},  // 62,5 г rounded up
        {8.25f, "мм", false, "9", "мм"},
        {12.5f, "мм", false, "1,3", "см"},
        {2, "кг", false, "2", "кг"},        // a fraction of zeros goes
        {250.5f, "т", false, "250", "т"},   // three whole digits keep no fraction
        {0.0625f, "м", true, "0,07", "м"},  // 6,25 см back to metres, rounded up
        {1500, "mm", true, "1,50", "м"},
        {2500, "м", false, "2,50", "км"},
        {2500, "м", true, "2500", "м"},
        {0.05f, "мм", true, "0,000050", "м"},
        {0.05f, "мм", false, "50", "мкм"},
        {25000, "mm^2", false, "2,50", "дм2"},
        {0.5f, "m^3", false, "500", "дм3"},
        {1500000, "мм3", false, "1,50", "дм3"},
        {0.25f, "км2", false, "250000", "м2"},
        {12.34f, "шт", false, "12,4", "шт"}, // another unit: rounded up to one decimal
        {3.001f, "шт", false, "3,01", "шт"},
        {0.5f, "g", false, "1", "г"},
        {1234, "kg", false, "1,24", "т"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each row, since the call overwrites its unit argument.
        QString unit = QString::fromUtf8(c.unit);
        EXPECT_EQ(f.FormatedMaterialQuantity(c.val, unit, c.lenOnlyMetr), QString::fromUtf8(c.text))
            << c.val << " " << c.unit << " " << c.lenOnlyMetr;
        EXPECT_EQ(unit, QString::fromUtf8(c.unitOut)) << c.val << " " << c.unit;
    }
}

TEST_F(Func, MaterialQuantityOfNothingLeavesTheUnit)
{
    // Two separate ways to an empty text: a quantity of zero with a valid unit, and a quantity of
    // 5 with no unit. Neither writes to the unit, so a caller can't tell from the unit that
    // nothing was formatted.
    QString unit = "mm";
    EXPECT_EQ(f.FormatedMaterialQuantity(0, unit, false), "");
    EXPECT_EQ(unit, "mm");
    unit.clear();
    EXPECT_EQ(f.FormatedMaterialQuantity(5, unit, true), "");
    EXPECT_EQ(unit, "");
}

TEST_F(Func, MaterialQuantityWithAPointLocaleKeepsItsFraction)
{
    // Under the Russian locale the same 2 кг gives "2". Dropping a fraction of zeros takes effect
    // with the decimal comma only, so here "2.00" stays whole.
    basic::SetLocale(basic::Locale::English());
    QString unit = "кг";
    EXPECT_EQ(f.FormatedMaterialQuantity(2, unit, false), "2.00");
}

TEST_F(Func, StandardsOfNames)
{
    // refers and stan come from a search for the abbreviation anywhere in the name, while
    // withNumber also wants a blank before it. With the list {"ОСТ", "ГОСТ"} the name "Болт М12
    // ГОСТ 7798-70" matches "ОСТ" inside "ГОСТ"; the character before that match is "Г", so the
    // abbreviation is "ОСТ" but the standard with its number is empty.
    const struct { const char* naim; QStringList standards; bool refers; const char* stan; const char* withNumber; } cases[] = {
        {"Болт М12 ГОСТ 7798-70", kStandards, true, "ГОСТ", "ГОСТ 7798-70"},
        {"Шнур ГОСТ", kStandards, false, "", ""},           // no digit after the abbreviation
        {"Шайба ОСТ 1 00000", kStandards, true, "ОСТ", "ОСТ 1 00000"},
        {"Болт М12 гост 7798-70", kStandards, false, "", ""}, // exact compare
        {"Винт ГОСТ17473", kStandards, true, "ГОСТ", "ГОСТ17473"},
        {"ГОСТ 1 болт", kStandards, true, "ГОСТ", ""},        // no blank before it
        {"Болт М12 ГОСТ 7798-70", {"ОСТ", "ГОСТ"}, true, "ОСТ", ""}, // the order of the list decides
        {"Гайка DIN 934", kStandards, true, "DIN", "DIN 934"},
        {"", kStandards, false, "", ""},
    };
    for (const auto& c : cases) {
        // Prefilled so that a name without a standard proves that the output is emptied and not
        // just left alone.
        QString stan = "stale";
        EXPECT_EQ(f.StandardProduct(c.naim, c.standards, &stan), c.refers) << c.naim;
        EXPECT_EQ(stan, QString::fromUtf8(c.stan)) << c.naim;
        // AbbrStanOrg has to agree with the output of StandardProduct, hence the same expected
        // text for both.
        EXPECT_EQ(f.AbbrStanOrg(c.naim, c.standards), QString::fromUtf8(c.stan)) << c.naim;
        EXPECT_EQ(f.StandardWithNumber(c.naim, c.standards), QString::fromUtf8(c.withNumber)) << c.naim;
    }
    // An unclosed bracket would be a malformed character class if the entry were used as a search
    // pattern.
    EXPECT_TRUE(f.StandardProduct("Кольцо [2] ОСТ 5", {"[2"})); // list entries are literal texts
}

TEST_F(Func, StandardsListWithoutElementsFailsTheCall)
{
    // An empty list raises error 9 inside the call. The caller sees no exception, only the neutral
    // result (false or an empty text), so the error number is what tells this failure from a name
    // without a standard.
    QString stan = "stale";
    EXPECT_EQ(ErrorNumberOf([&] { EXPECT_FALSE(f.StandardProduct("Болт ГОСТ 1", {}, &stan)); }), 9);
    // Still readable here because nothing has reset the error value since the call above.
    EXPECT_EQ(basic::Err().Description, "Subscript out of range");
    EXPECT_EQ(ErrorNumberOf([&] { EXPECT_EQ(f.AbbrStanOrg("Болт ГОСТ 1", {}), ""); }), 9);
    EXPECT_EQ(ErrorNumberOf([&] { EXPECT_EQ(f.StandardWithNumber("Болт ГОСТ 1", {}), ""); }), 9);
    EXPECT_EQ(ErrorNumberOf([&] { EXPECT_EQ(f.StanForSort("Болт ГОСТ 1", {}), ""); }), 9);
    EXPECT_EQ(ErrorNumberOf([&] { EXPECT_EQ(f.NaimBeforeStanForSort("Болт ГОСТ 1", {}), ""); }), 9);
    // A call that succeeds clears the error of an earlier one.
    EXPECT_EQ(ErrorNumberOf([&] { EXPECT_TRUE(f.StandardProduct("Болт ГОСТ 1", kStandards)); }), 0);
    EXPECT_EQ(ErrorNumberOf([&] { EXPECT_EQ(f.StanForSort("Болт М6 ГОСТ 7798-70", kStandards).size(), 25); }), 0);
}

TEST_F(Func, BaseOfADesignation)
{
    // The designation is split at the blank into a main part and a code, and the execution after
    // the last hyphen or dash of the main part is cut off. "ABCD.123456.001-101 Э3" gives the base
    // "ABCD.123456.001", the execution "101" and the code "Э3"; the result joins base and code
    // again as "ABCD.123456.001 Э3". An execution has at least two digits, otherwise the hyphen
    // stays part of the base.
    const struct { const char* oboz; const char* result; const char* base; const char* isp; const char* code; } cases[] = {
        {"ABCD.123456.001-01 СБ", "ABCD.123456.001 СБ", "ABCD.123456.001", "01", "СБ"},
        {"ABCD.123456.001-01", "ABCD.123456.001", "ABCD.123456.001", "01", ""},
        {"ABCD.123456.001 СБ", "ABCD.123456.001 СБ", "ABCD.123456.001", "", "СБ"},
        {"ABCD.123456.001", "ABCD.123456.001", "ABCD.123456.001", "", ""},
        {"ABCD.123456.001—02", "ABCD.123456.001", "ABCD.123456.001", "02", ""},
        {"ABCD.123456.001-101 Э3", "ABCD.123456.001 Э3", "ABCD.123456.001", "101", "Э3"},
        {"ABCD.123456.001-01.05 СБ", "ABCD.123456.001 СБ", "ABCD.123456.001", "01.05", "СБ"},
        {"AB-12-345", "AB-12", "AB-12", "345", ""},              // the last hyphen marks the execution
        {"ABCD.123456.001 Д-УД", "ABCD.123456.001 Д-УД", "ABCD.123456.001", "", "УД"},
        {"ABCD.123456.001-1", "ABCD.123456.001-1", "ABCD.123456.001-1", "", ""}, // one digit is no execution
        {"ABCD.001 X1-01", "ABCD.001 X1-01", "ABCD.001", "", "X1-01"}, // the hyphen after the blank is not searched
        {" X1-01", " X1-01", "", "", "X1-01"}, // a leading blank leaves nothing before it to search
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        // Stale texts show that parts absent from the designation are written as empty.
        QString base = "stale", isp = "stale", code = "stale";
        EXPECT_EQ(f.BaseOboz(c.oboz, &base, &isp, &code), QString::fromUtf8(c.result)) << c.oboz;
        EXPECT_EQ(base, QString::fromUtf8(c.base)) << c.oboz;
        EXPECT_EQ(isp, QString::fromUtf8(c.isp)) << c.oboz;
        EXPECT_EQ(code, QString::fromUtf8(c.code)) << c.oboz;
    }
    EXPECT_EQ(f.BaseOboz("ABCD.123456.001-01 СБ"), "ABCD.123456.001 СБ"); // outputs are optional
}

TEST_F(Func, NaturalNumbers)
{
    // The number starts at the first digit from 1 to 9, so leading zeros fall into the prefix:
    // "0012" gives "00" and "12". Later zeros count, as in "105". If there is no such digit,
    // prefix and suffix both receive the whole text.
    const struct { const char* str; const char* number; const char* prefix; const char* suffix; } cases[] = {
        {"Болт М10", "10", "Болт М", ""},
        {"0012", "12", "00", ""},
        {"abc 0 def", "", "abc 0 def", "abc 0 def"},
        {"М12х1,5", "12", "М", "х1,5"},
        {"105 мм", "105", "", " мм"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        QString prefix = "stale", suffix = "stale";
        EXPECT_EQ(f.ExtractNaturalNumber(c.str, &prefix, &suffix), QString::fromUtf8(c.number)) << c.str;
        EXPECT_EQ(prefix, QString::fromUtf8(c.prefix)) << c.str;
        EXPECT_EQ(suffix, QString::fromUtf8(c.suffix)) << c.str;
    }
}

TEST_F(Func, RealNumbersAndTheirUnits)
{
    // The number comes back in normal form: a point becomes a comma, a missing whole part becomes
    // 0 and trailing zeros go, so ".5" gives "0,5" and "3,00" gives "3". In "0,050 m" the first 0
    // goes to the prefix, ",050" is read as 0,050 and returned as "0,05". The unit comes without
    // the blank before it, while the suffix keeps that blank and the rest of the text. A second
    // comma ends the number, so "2,5,6" leaves ",6".
    const struct { const char* str; const char* number; const char* unit; const char* prefix; const char* suffix; } cases[] = {
        {"Лист 2,50 мм", "2,5", "мм", "Лист ", " мм"},
        {"Масса 3,00 т", "3", "т", "Масса ", " т"},
        {"Труба .5 м", "0,5", "м", "Труба ", " м"},
        {"Труба .5 мм", "0,5", "мм", "Труба ", " мм"},   // the unit follows what the number took
        {"Лист 2.5мм2 ГОСТ 19903", "2,5", "мм2", "Лист ", "мм2 ГОСТ 19903"},
        {"Площадь 12 м^2 всего", "12", "м^2", "Площадь ", " м^2 всего"},
        {"Площадь 12 mm^2", "12", "mm^2", "Площадь ", " mm^2"},
        {"Масса 100 kg нетто", "100", "kg", "Масса ", " kg нетто"},
        {"Груз 5 tn", "5", "tn", "Груз ", " tn"},
        {"Груз 5 грамм", "5", "г", "Груз ", " грамм"},
        {"7 штук", "7", "штук", "", " штук"},
        {"10, шт", "10", "шт", "", " шт"},
        {"2,5,6", "2,5", ",6", "", ",6"},
        {"0,050 m", "0,05", "m", "0", " m"},           // a 0 cannot start the number
        {"Длина 100", "100", "", "Длина ", ""},
        {"abc", "", "", "abc", "abc"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        QString unit = "stale", prefix = "stale", suffix = "stale";
        EXPECT_EQ(f.ExtractRealNumber(c.str, &unit, &prefix, &suffix), QString::fromUtf8(c.number)) << c.str;
        EXPECT_EQ(unit, QString::fromUtf8(c.unit)) << c.str;
        EXPECT_EQ(prefix, QString::fromUtf8(c.prefix)) << c.str;
        EXPECT_EQ(suffix, QString::fromUtf8(c.suffix)) << c.str;
    }
}

TEST_F(Func, FindsARowWithoutRegardToCase)
{
    // The arguments are upper bounds, not sizes: two columns (0 to 1) by three rows (0 to 2). The
    // first index is the column, and the search returns the second index, the row.
    basic::StrArray2 arr(1, 2);
    arr(0, 0) = "key0";
    arr(1, 0) = "x";
    arr(0, 1) = "key1";
    arr(1, 1) = "ABC";
    arr(0, 2) = "key2";
    arr(1, 2) = "БОЛТ";
    EXPECT_EQ(f.FindTwoDimArray(arr, "abc", 1), 1);
    EXPECT_EQ(f.FindTwoDimArray(arr, "болт", 1), 2);
    EXPECT_EQ(f.FindTwoDimArray(arr, "abc", 0), -1);
    // The whole cell is compared, so a trailing blank is enough to miss.
    EXPECT_EQ(f.FindTwoDimArray(arr, "abc ", 1), -1);
    EXPECT_EQ(f.FindTwoDimArray(basic::StrArray2(), "abc", 0), -1); // no elements: nothing found
    // Column 2 lies beyond the upper bound 1. The result is -1, just as for a text not found; only
    // error 9 tells the two apart.
    EXPECT_EQ(ErrorNumberOf([&] { EXPECT_EQ(f.FindTwoDimArray(arr, "abc", 2), -1); }), 9);
    EXPECT_EQ(ErrorNumberOf([&] { EXPECT_EQ(f.FindTwoDimArray(arr, "abc", 1), 1); }), 0);
}

TEST_F(Func, StrConWritesIntoAFixedLength)
{
    // The target's length on entry is the room available and never changes: "abcdef" is cut to
    // five characters.
    QString s = "     ";
    f.StrCon(s, "ab", "cd", "ef");
    EXPECT_EQ(s, "abcde");

    // The rest of the target is overwritten with blanks, so no old "x" survives behind "ab".
    s = "xxxxxxx";
    f.StrCon(s, "ab", "", "cd"); // stops at the first empty text
    EXPECT_EQ(s, "ab     ");

    s = "xyz";
    f.StrCon(s, "a", "b", "c", "d", "e");
    EXPECT_EQ(s, "abc");

    // Two letters and 510 blanks make up the 512 characters; the remaining 600 - 512 = 88 keep
    // their old contents.
    s = QString(600, u'x'); // the work buffer blanks 512 characters at most
    f.StrCon(s, "a", "b");
    EXPECT_EQ(s, "ab" + QString(510, u' ') + QString(88, u'x'));

    s = "";
    f.StrCon(s, "ab", "cd");
    EXPECT_EQ(s, "");
}

TEST_F(Func, StandardSortKey)
{
    // Builds the expected key from its three parts, with the blanks given as a count so that a row
    // can be checked by adding up: 4 for "ГОСТ", 17 blanks and 4 for "7798" make 25.
    const auto key = [](const char* abbr, int blanks, const char* number) {
        return QString::fromUtf8(abbr) + QString(blanks, u' ') + QString::fromUtf8(number);
    };
    // Padding on the left aligns the numbers at their last digit, so "934" sorts before "7798"
    // within one abbreviation. What follows a hyphen or colon, the year, stays out of the key. A
    // number too long for the room loses characters at both ends: of 26 digits, the 5th to the
    // 25th remain, 21 digits that with "ГОСТ" again make 25.
    const struct { const char* naim; QString key; const char* withNumb; const char* before; const char* numb; } cases[] = {
        {"Болт М12 ГОСТ 7798-70", key("ГОСТ", 17, "7798"), "ГОСТ 7798", "Болт М12", "ГОСТ 7798-70"},
        {"Винт ГОСТ 1491 - 80", key("ГОСТ", 17, "1491"), "ГОСТ 1491", "Винт", "ГОСТ 1491 - 80"},
        // Without a hyphen the number keeps the blank it stood after.
        {"Шайба ОСТ 1 00000", key("ОСТ", 15, "1 00000"), "ОСТ  1 00000", "Шайба", "ОСТ 1 00000"},
        {"Гайка DIN 934:2012", key("DIN", 19, "934"), "DIN 934", "Гайка", "DIN 934:2012"},
        {"Болт", "", "Болт", "", "Болт"},
        {"", "", "", "", ""},
        {"Штифт ГОСТ 12345678901234567890123456", key("ГОСТ", 0, "567890123456789012345"),
         "ГОСТ  12345678901234567890123456", "Штифт", "ГОСТ 12345678901234567890123456"},
    };
    for (const auto& c : cases) {
        QString withNumb = "stale", before = "stale", numb = "stale";
        const QString result = f.StanForSort(c.naim, kStandards, &withNumb, &before, &numb);
        EXPECT_EQ(result, c.key) << c.naim;
        // A name without a standard gives an empty key, which is exempt from the fixed length.
        if (!result.isEmpty()) {
            EXPECT_EQ(result.size(), 25) << c.naim;
        }
        EXPECT_EQ(withNumb, QString::fromUtf8(c.withNumb)) << c.naim;
        EXPECT_EQ(before, QString::fromUtf8(c.before)) << c.naim;
        EXPECT_EQ(numb, QString::fromUtf8(c.numb)) << c.naim;
    }
}

TEST_F(Func, NameSortKeysPadTheirNumbers)
{
    // Runs of digits are padded to ten places and a closing ",0000000000" follows the last run of
    // a number. "М12" becomes "М0000000012,0000000000"; in "2,5" both 2 and 5 are padded, then the
    // closing group follows. beforeStan covers the part before the standard and is empty when the
    // name has none, while document covers the whole name.
    const struct { const char* naim; const char* beforeStan; const char* document; } cases[] = {
        {"Болт М12 ГОСТ 7798-70", "Болт М0000000012,0000000000",
         "Болт М0000000012,0000000000 ГОСТ 0000007798,0000000000-0000000070,0000000000"},
        {"Лист 2,5 ГОСТ 19903-74", "Лист 0000000002,0000000005,0000000000",
         "Лист 0000000002,0000000005,0000000000 ГОСТ 0000019903,0000000000-0000000074,0000000000"},
        {"Болт М12х1,25 ГОСТ 7798", "Болт М0000000012,0000000000х0000000001,0000000025,0000000000",
         "Болт М0000000012,0000000000х0000000001,0000000025,0000000000 ГОСТ 0000007798,0000000000"},
        {"Труба", "", "Труба"},
        {"12 болтов", "", "12 болтов0000000012,0000000000 болтов"}, // a number first keeps the whole name
    };
    for (const auto& c : cases) {
        EXPECT_EQ(f.NaimBeforeStanForSort(c.naim, kStandards), QString::fromUtf8(c.beforeStan)) << c.naim;
        EXPECT_EQ(f.NaimBeforeDocumForSort(c.naim), QString::fromUtf8(c.document)) << c.naim;
    }
    // Keys stay in the order of the numbers, not of their digits.
    EXPECT_LT(f.NaimBeforeDocumForSort("Болт М8"), f.NaimBeforeDocumForSort("Болт М10"));
    // Eleven digits exceed a signed 32-bit number (2147483647) and end in error 6 with an empty
    // key, whereas the ten digits of 1234567890 further down still fit and need no padding.
    EXPECT_EQ(ErrorNumberOf([&] { EXPECT_EQ(f.NaimBeforeDocumForSort("Код 12345678901"), ""); }), 6);
    EXPECT_EQ(ErrorNumberOf([&] { EXPECT_EQ(f.NaimBeforeStanForSort("Болт М12345678901 ГОСТ 1", kStandards), ""); }),
              6);
    EXPECT_EQ(f.NaimBeforeDocumForSort("Код 1234567890"), "Код 1234567890,0000000000");
}

TEST_F(Func, ConstantAndFactory)
{
    EXPECT_EQ(f.ZAGOTOV_DLYA(), " (Заготовка для ");
    // Create hands over a raw pointer that the caller has to release, so the smart pointer takes
    // it at once.
    std::unique_ptr<com::IObject> object(clsFunc::Create());
    ASSERT_NE(dynamic_cast<IclsFunc*>(object.get()), nullptr);
    // Compares the characters, since ProgID is a C string and an ordinary equality check would
    // compare addresses.
    EXPECT_STREQ(clsFunc::ProgID, "quorvanet.clsFunc");
}
