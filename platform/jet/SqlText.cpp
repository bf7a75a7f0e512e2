#include "platform/jet/SqlText.h"

#include "platform/basic/Compare.h"
#include "platform/basic/Convert.h"

#include <QStringDecoder>
#include <sqlite3.h>

#include <vector>

namespace jet {

namespace {

// The text columns declare the engine's NOCASE, so that the file needs
// nothing beyond a standard engine; this library replaces it on its own
// connections by the program's comparison (Cyrillic folded too). No index
// lies on a text column, so the two foldings never meet in one index.
const char kCollation[] = "NOCASE";
const char kOldCollation[] = "MAVO_NOCASE";

struct Token {
    enum Kind { Any, One, Set, Literal } kind = Literal;
    QChar ch;                                // Literal
    std::vector<std::pair<QChar, QChar>> ranges; // Set: inclusive code ranges
    bool negated = false;                    // Set
};

std::vector<Token> Tokenize(const QString& pattern)
{
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        Token t;
        if (c == u'%') {
            // Runs of '%' mean the same as one.
            if (!tokens.empty() && tokens.back().kind == Token::Any)
                continue;
            t.kind = Token::Any;
        } else if (c == u'_') {
            t.kind = Token::One;
        } else if (c == u'[' && pattern.indexOf(u']', i + 1) > i) {
            const qsizetype close = pattern.indexOf(u']', i + 1);
            t.kind = Token::Set;
            qsizetype j = i + 1;
            if (j < close && pattern[j] == u'!') {
                t.negated = true;
                ++j;
            }
            while (j < close) {
                if (j + 2 < close && pattern[j + 1] == u'-') {
                    t.ranges.emplace_back(pattern[j], pattern[j + 2]);
                    j += 3;
                } else {
                    t.ranges.emplace_back(pattern[j], pattern[j]);
                    ++j;
                }
            }
            i = close;
        } else {
            t.ch = c;
        }
        tokens.push_back(std::move(t));
    }
    return tokens;
}

bool InRanges(const Token& t, QChar c)
{
    for (const auto& [lo, hi] : t.ranges) {
        if (lo <= c && c <= hi)
            return true;
    }
    return false;
}

bool Matches(const Token& t, QChar c)
{
    switch (t.kind) {
    case Token::Any:
    case Token::One:
        return true;
    case Token::Literal:
        return t.ch.toCaseFolded() == c.toCaseFolded();
    case Token::Set: {
        // Case is ignored: a character belongs to the set when it, its small
        // or its capital form does.
        const bool in = InRanges(t, c) || InRanges(t, c.toLower()) || InRanges(t, c.toUpper());
        return in != t.negated;
    }
    }
    return false;
}

QString ArgText(sqlite3_value* v)
{
    const auto* data = static_cast<const char16_t*>(sqlite3_value_text16(v));
    const int bytes = sqlite3_value_bytes16(v);
    return data ? QString::fromUtf16(data, bytes / 2) : QString();
}

void LikeFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // x LIKE y calls like(y, x).
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, SqlLike(ArgText(argv[1]), ArgText(argv[0])) ? 1 : 0);
}

void LenFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, ArgText(argv[0]).size());
}

void IsNullFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? 1 : 0);
}

void IsNumericFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    bool result = false;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        result = true;
        break;
    case SQLITE_TEXT:
        result = basic::IsNumeric(ArgText(argv[0]));
        break;
    default:
        break;
    }
    sqlite3_result_int(ctx, result ? 1 : 0);
}

void IsDateFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const bool result = sqlite3_value_type(argv[0]) == SQLITE_TEXT && basic::IsDate(ArgText(argv[0]));
    sqlite3_result_int(ctx, result ? 1 : 0);
}

// A stored text as it is: a leading byte-order mark stays a character
// (QString::fromUtf8 would drop it, and two keys would compare equal).
QString StoredText(const void* data, int bytes)
{
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decode(QByteArrayView(static_cast<const char*>(data), bytes));
}

int CollationCompare(void*, int lenA, const void* a, int lenB, const void* b)
{
    return CompareText(StoredText(a, lenA), StoredText(b, lenB));
}

} // namespace

int CompareText(const QString& a, const QString& b)
{
    // Text columns compare as the program compares texts.
    return basic::StrComp(a, b, basic::CompareMethod::Text);
}

bool SqlLike(const QString& text, const QString& pattern)
{
    const std::vector<Token> tokens = Tokenize(pattern);
    // Greedy match with one point of return: the last '%' seen.
    qsizetype t = 0, p = 0;
    qsizetype starToken = -1, starText = 0;
    while (t < text.size()) {
        if (p < qsizetype(tokens.size()) && tokens[p].kind == Token::Any) {
            starToken = p++;
            starText = t;
        } else if (p < qsizetype(tokens.size()) && Matches(tokens[p], text[t])) {
            ++p;
            ++t;
        } else if (starToken >= 0) {
            p = starToken + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (p < qsizetype(tokens.size()) && tokens[p].kind == Token::Any)
        ++p;
    return p == qsizetype(tokens.size());
}

void RegisterSqlText(sqlite3* db)
{
    // In the file's own encoding, so that it takes the place of the
    // engine's NOCASE, which exists in that encoding only.
    sqlite3_create_collation(db, kCollation, SQLITE_UTF8, nullptr, CollationCompare);
    sqlite3_create_collation(db, kOldCollation, SQLITE_UTF8, nullptr, CollationCompare);
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "like", 2, pure, nullptr, LikeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "LEN", 1, pure, nullptr, LenFunction, nullptr, nullptr);
    sqlite3_create_function(db, "IS_NULL", 1, pure, nullptr, IsNullFunction, nullptr, nullptr);
    // The two tests follow the locale, which the program may change.
    sqlite3_create_function(db, "ISNUMERIC", 1, SQLITE_UTF8, nullptr, IsNumericFunction, nullptr, nullptr);
    sqlite3_create_function(db, "ISDATE", 1, SQLITE_UTF8, nullptr, IsDateFunction, nullptr, nullptr);
}

QString TextCollation()
{
    return QString::fromLatin1(kCollation);
}

QString OldTextCollation()
{
    return QString::fromLatin1(kOldCollation);
}

} // namespace jet
