/*
 * Checks the text rules of the SQL layer at two levels. The free functions jet::SqlLike and
 * jet::CompareText are called directly, without a database. The SqlFunctions fixture then opens an
 * in-memory database with one collated text column and runs real statements, so the same rules are
 * seen through comparison, DISTINCT, ORDER BY, LIKE and the scalar functions. A change to matching
 * or case folding should therefore show up in both halves.
 */
#include "platform/jet/Connection.h"
#include "platform/jet/SqlText.h"

#include <gtest/gtest.h>

namespace {

// The texts are char16_t literals, so the Cyrillic rows do not depend on the compiler's narrow
// character set; QString::fromUtf16 takes them as they are.
struct LikeCase {
    const char16_t* text;
    const char16_t* pattern;
    bool match;
};

TEST(SqlLike, PatternsOfTheStatements)
{
    const LikeCase cases[] = {
        {u"abc", u"abc", true},
        {u"ABC", u"abc", true},             // case ignored
        {u"Сталь 45", u"сталь%", true},     // Cyrillic case ignored
        {u"abc", u"a_c", true},
        {u"ac", u"a_c", false},
        {u"", u"%", true},
        {u"", u"_", false},
        {u"abc", u"%c", true},
        {u"abcd", u"%c", false},
        {u"a b", u"% %", true},
        {u"ab", u"% %", false},
        {u"x.12.0", u"%[0-9].0", true},
        {u"x.12.00", u"%[0-9].0", false},
        {u"АБВГ", u"[А-Я][А-Я][А-Я][А-Я]", true},
        {u"абвг", u"[А-Я][А-Я][А-Я][А-Я]", true},   // a range ignores case too
        {u"ЁЖ", u"[А-Я]Ж", false},                    // Ё lies outside А-Я by code
        {u"ёж", u"[а-я]ж", false},
        {u"7", u"[!А-Яа-яA-Za-z]", true},
        {u"б", u"[!А-Яа-яA-Za-z]", false},
        {u"q", u"[!А-Я]", true},
        {u"ab", u"[abc][!a]", true},
        {u"aa", u"[abc][!a]", false},
        {u"АБВГ.716001.001", u"[А-Я][А-Я][А-Я][А-Я].7[123456][0-9][0-9][0-9][0-9].[0-9][0-9][0-9]", true},
        {u"АБВГ.776001.001", u"[А-Я][А-Я][А-Я][А-Я].7[123456][0-9][0-9][0-9][0-9].[0-9][0-9][0-9]", false},
        {u"АБВГ.12345.000", u"____._____.000", true},
        {u"a[b", u"a[b", true},             // an unclosed bracket stands for itself
        {u"ST07", u"ST%", true},
        {u"aXbXc", u"%X%X%", true},
        {u"aXb", u"%X%X%", false},
        {u"it's", u"%'%", true},
    };
    for (const LikeCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const QString pattern = QString::fromUtf16(c.pattern);
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the message
        // names the row, since all of them share this line.
        EXPECT_EQ(jet::SqlLike(text, pattern), c.match) << text.toStdString() << " LIKE " << pattern.toStdString();
    }
}

TEST(CompareText, FoldsLatinAndCyrillic)
{
    EXPECT_EQ(jet::CompareText(u"сталь"_qs, u"Сталь"_qs), 0);
    EXPECT_EQ(jet::CompareText(u"ЁЛКА"_qs, u"ёлка"_qs), 0);
    EXPECT_EQ(jet::CompareText(u"Steel"_qs, u"STEEL"_qs), 0);
    // By raw code the small а (U+0430) comes after the capital Б (U+0411). A result below zero
    // therefore shows that case is folded before the order is decided.
    EXPECT_LT(jet::CompareText(u"а"_qs, u"Б"_qs), 0);
    // Only case is folded: a trailing space still makes two texts differ.
    EXPECT_NE(jet::CompareText(u"сталь"_qs, u"сталь "_qs), 0);
}

class SqlFunctions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running on a closed connection. The
        // fixture is built anew for each test, so rows of one test are not seen by another.
        ASSERT_TRUE(db.Open(":memory:", QString(), jet::Connection::Mode::Create));
        db.ExecuteScript("CREATE TABLE T (ID INTEGER PRIMARY KEY, V TEXT COLLATE " + jet::TextCollation() + ");");
    }
    QVariant One(const QString& sql, const QVariantList& params = {})
    {
        // Gives the first column of the record the new recordset stands on, so it suits queries
        // whose first row is the answer. SQL NULL arrives as an invalid QVariant, which the tests
        // check with isValid().
        jet::Recordset rs = db.Query(sql, params);
        return rs.Value(0);
    }
    jet::Connection db;
};

TEST_F(SqlFunctions, TextColumnsCompareWithoutCase)
{
    db.Execute("INSERT INTO T (V) VALUES (?);", {u"Сталь 45"_qs});
    db.Execute("INSERT INTO T (V) VALUES (?);", {u"сталь 45"_qs});
    db.Execute("INSERT INTO T (V) VALUES (?);", {u"Латунь"_qs});
    EXPECT_EQ(One("SELECT COUNT(*) FROM T WHERE V = ?;", {u"СТАЛЬ 45"_qs}).toInt(), 2);
    // DISTINCT goes by the column's collation: the two spellings of Сталь 45 count once and Латунь
    // once, which makes 2.
    EXPECT_EQ(One("SELECT COUNT(DISTINCT V) FROM T;").toInt(), 2);
    EXPECT_EQ(One("SELECT COUNT(*) FROM T WHERE V LIKE ?;", {u"%ЛАТ%"_qs}).toInt(), 1);
    EXPECT_EQ(One("SELECT V FROM T ORDER BY V;").toString(), u"Латунь"_qs);
}

TEST_F(SqlFunctions, LenNullNumericAndDateTests)
{
    db.Execute("INSERT INTO T (V) VALUES (NULL), (''), ('абв'), ('12'), ('1,5'), ('16.12.2026'), ('Ш1');");
    EXPECT_EQ(One("SELECT COUNT(*) FROM T WHERE IS_NULL(V);").toInt(), 1);
    // Of the seven rows, the empty text has length 0 and the NULL row gives no true condition,
    // which leaves 5.
    EXPECT_EQ(One("SELECT COUNT(*) FROM T WHERE LEN(V) > 0 AND NOT IS_NULL(V);").toInt(), 5);
    EXPECT_EQ(One("SELECT LEN(?);", {u"абв"_qs}).toInt(), 3);
    EXPECT_FALSE(One("SELECT LEN(NULL);").isValid());
    EXPECT_EQ(One("SELECT ISNUMERIC(?);", {u"12"_qs}).toInt(), 1);
    EXPECT_EQ(One("SELECT ISNUMERIC(?);", {u"1,5"_qs}).toInt(), 1);
    EXPECT_EQ(One("SELECT ISNUMERIC(?);", {u"Ш1"_qs}).toInt(), 0);
    EXPECT_EQ(One("SELECT ISNUMERIC(?);", {u""_qs}).toInt(), 0);
    EXPECT_EQ(One("SELECT ISNUMERIC(NULL);").toInt(), 0);
    EXPECT_EQ(One("SELECT ISNUMERIC(7);").toInt(), 1);
    EXPECT_EQ(One("SELECT ISDATE(?);", {u"16.12.2026"_qs}).toInt(), 1);
    EXPECT_EQ(One("SELECT ISDATE(?);", {u"абв"_qs}).toInt(), 0);
    EXPECT_EQ(One("SELECT ISDATE(?);", {u""_qs}).toInt(), 0);
    EXPECT_EQ(One("SELECT ISDATE(NULL);").toInt(), 0);
}

TEST_F(SqlFunctions, LikeOfTheEngineIsOurs)
{
    db.Execute("INSERT INTO T (V) VALUES ('абвг'), ('ЁЖИК'), ('a b');");
    // "ЁЖИК" starts outside А-Я.
    EXPECT_EQ(One("SELECT COUNT(*) FROM T WHERE V LIKE '[А-Я][А-Я][А-Я][А-Я]';").toInt(), 1);
    // Only 'a b' holds a space, so the other two of the three rows are counted.
    EXPECT_EQ(One("SELECT COUNT(*) FROM T WHERE V NOT LIKE '% %';").toInt(), 2);
    EXPECT_FALSE(One("SELECT NULL LIKE '%';").isValid());
}

} // namespace
