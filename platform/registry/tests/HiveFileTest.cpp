/*
 * Builds hives in memory, turns them into text or bytes and reads these into a second HiveFile, so
 * that a comparison of the two shows what the stored form keeps. No test here loads or saves a
 * file. The tests fill keys through Create and look at them through Find and Children, which take
 * paths with backslashes and ignore case. The last test goes the other way and feeds hand-written
 * text to Parse, which has to refuse it with a reason.
 */
#include "platform/registry/HiveFile.h"

#include <gtest/gtest.h>

using namespace registry;

namespace {

// One value to store and read back; an empty name stands for the key's default value, and the
// label tells which case failed.
struct RoundTripCase {
    const char* what;
    QString name;
    Value value;
};

TEST(HiveFile, ValuesSurviveTheFileForm)
{
    // All cases go into one key, so each name must differ. The binary case gives its length, as
    // its first byte is zero and a plain C string would end there.
    const std::vector<RoundTripCase> cases = {
        {"plain text", QStringLiteral("Name"), Value::Text(QStringLiteral("ISOCPEUR"))},
        {"default value", QString(), Value::Text(QStringLiteral("{ABC}"))},
        {"quotes and backslashes", QStringLiteral("a\"b\\c"), Value::Text(QStringLiteral("C:\\x \"y\"\\"))},
        {"line breaks and tabs", QStringLiteral("multi"), Value::Text(QStringLiteral("one\r\ntwo\tthree\n"))},
        {"control characters", QStringLiteral("ctl"), Value::Text(QString(QChar(1)) + QChar(0x7F))},
        {"Cyrillic", QStringLiteral("Шрифт"), Value::Text(QStringLiteral("Размножать по особому указанию"))},
        {"empty text", QStringLiteral("empty"), Value::Text(QString())},
        {"number", QStringLiteral("n"), Value::Number(0xFFFFFFFFu)},
        {"binary", QStringLiteral("b"), Value{REG_BINARY, {}, 0, QByteArray("\x00\x01\xff", 3)}},
        {"expandable text", QStringLiteral("e"), Value{REG_EXPAND_SZ, QStringLiteral("%WINDIR%"), 0, {}}},
        {"unknown type", QStringLiteral("t"), Value{11, {}, 0, QByteArray("\x08", 1)}},
    };
    HiveFile hive;
    // Create is called again for the same path on every round and has to hand back the key that
    // exists; the count checked below would be wrong if it began a new one.
    for (const RoundTripCase& c : cases)
        hive.Create(QStringLiteral("Software\\Test")).values.append({c.name, c.value});

    HiveFile back;
    QString error;
    ASSERT_TRUE(back.Parse(hive.Serialize(), &error)) << error.toStdString();
    const HiveKey* key = back.Find(QStringLiteral("Software\\Test"));
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->values.size(), static_cast<qsizetype>(cases.size()));
    // Comparing by index also checks that the values come back in the order in which they were
    // appended.
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(key->values[i].first, cases[i].name) << cases[i].what;
        EXPECT_EQ(key->values[i].second, cases[i].value) << cases[i].what;
    }
}

// The hive files of earlier runs are read again: a text keeps the stored
// form of its escapes, name and value alike.
TEST(HiveFile, TextsKeepTheStoredFormOfTheirEscapes)
{
    HiveFile hive;
    hive.Create(QStringLiteral("Software\\Test"))
        .values.append({QStringLiteral("a\"b\\c"),
                        Value::Text(QStringLiteral("C:\\x\r\n\t") + QChar(1) + QChar(0x7F) + QStringLiteral("Шрифт"))});
    // The name a"b\c is stored as a\"b\\c. Line ends and the tab get their letter escapes, other
    // control characters \x and four hex digits (1 becomes \x0001), and Cyrillic stands as it is.
    EXPECT_TRUE(hive.Serialize().contains(
        QStringLiteral("\"a\\\"b\\\\c\"=sz:\"C:\\\\x\\r\\n\\t\\x0001\\x007fШрифт\"\n")))
        << hive.Serialize().toStdString();
}

// Half a surrogate pair (a name cut in the middle of a character) has no
// UTF-8 form: the stored file keeps it, never a question mark.
TEST(HiveFile, HalfASurrogatePairIsKeptInTheStoredFile)
{
    const QString pair = QString::fromUcs4(U"\U0001D11E");
    // A first half at the end, a second half at the start, one of each between letters, and a
    // first half between two whole pairs, where only the middle one is without a partner.
    const QString texts[] = {
        QStringLiteral("Вал") + QChar(0xD834),
        QChar(0xDD1E) + QStringLiteral("Вал"),
        QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xDC00) + QStringLiteral("c"),
        pair + QChar(0xD834) + pair,
    };
    HiveFile hive;
    // The first code unit of the text makes the names differ. For the second and fourth text that
    // unit is itself half a pair, so names are tested with it too.
    for (const QString& text : texts)
        hive.Create(QStringLiteral("Software\\Test")).values.append({QStringLiteral("v") + text.left(1), Value::Text(text)});
    const QByteArray bytes = hive.ToBytes();
    // None of the texts holds a question mark, so one among the bytes could only stand for a half
    // that was lost.
    EXPECT_FALSE(bytes.contains('?'));
    HiveFile back;
    QString error;
    ASSERT_TRUE(back.FromBytes(bytes, &error)) << error.toStdString();
    const HiveKey* key = back.Find(QStringLiteral("Software\\Test"));
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->values.size(), qsizetype(std::size(texts)));
    for (qsizetype i = 0; i < key->values.size(); ++i)
        EXPECT_EQ(key->values[i].second.text, texts[i]) << i;
    EXPECT_EQ(back.ToBytes(), bytes) << "stored again unchanged";
}

TEST(HiveFile, KeysAreFoundWithoutRegardToCaseAndKeepTheirCase)
{
    HiveFile hive;
    // The leading, doubled and trailing backslashes vanish: the key's path becomes
    // SOFTWARE\Mavo\Настройки, with the letters as first written.
    hive.Create(QStringLiteral("\\SOFTWARE\\Mavo\\\\Настройки\\"));
    ASSERT_NE(hive.Find(QStringLiteral("software\\MAVO\\настройки")), nullptr);
    EXPECT_EQ(hive.Find(QStringLiteral("software\\mavo\\НАСТРОЙКИ"))->path, QStringLiteral("SOFTWARE\\Mavo\\Настройки"));
    // The keys above are created with it.
    EXPECT_NE(hive.Find(QStringLiteral("Software")), nullptr);
    // Children gives the names one level down, not whole paths; the empty path gives the topmost
    // keys.
    EXPECT_EQ(hive.Children(QStringLiteral("software")), QStringList{QStringLiteral("Mavo")});
    EXPECT_EQ(hive.Children(QString()), QStringList{QStringLiteral("SOFTWARE")});
}

TEST(HiveFile, RemoveTakesTheSubtreeButNotANameThatOnlyStartsAlike)
{
    HiveFile hive;
    hive.Create(QStringLiteral("CLSID\\{A}\\InprocServer32"));
    // This path begins with the text of the removed one, but no backslash follows it, so it is a
    // sibling and not a part of the subtree.
    hive.Create(QStringLiteral("CLSID\\{A}x"));
    hive.Remove(QStringLiteral("clsid\\{a}"));
    EXPECT_EQ(hive.Find(QStringLiteral("CLSID\\{A}")), nullptr);
    EXPECT_EQ(hive.Find(QStringLiteral("CLSID\\{A}\\InprocServer32")), nullptr);
    EXPECT_NE(hive.Find(QStringLiteral("CLSID\\{A}x")), nullptr);
}

TEST(HiveFile, RefusesWhatItCannotRead)
{
    // Apart from the first two, each text has a good header and a single fault after it, so the
    // refusal comes from that fault.
    const std::vector<std::pair<const char*, QString>> cases = {
        {"no header", QStringLiteral("[a]\n")},
        {"newer version", QStringLiteral("MAVO-HIVE 2\n[a]\n")},
        {"value before any key", QStringLiteral("MAVO-HIVE 1\n\"x\"=sz:\"1\"\n")},
        {"unterminated text", QStringLiteral("MAVO-HIVE 1\n[a]\n\"x\"=sz:\"1\n")},
        {"unknown type word", QStringLiteral("MAVO-HIVE 1\n[a]\n\"x\"=word:1\n")},
        {"number that is none", QStringLiteral("MAVO-HIVE 1\n[a]\n\"x\"=dword:z\n")},
        {"bad escape", QStringLiteral("MAVO-HIVE 1\n[a]\n\"x\"=sz:\"\\q\"\n")},
    };
    for (const auto& [what, text] : cases) {
        HiveFile hive;
        QString error;
        EXPECT_FALSE(hive.Parse(text, &error)) << what;
        EXPECT_FALSE(error.isEmpty()) << what;
    }
}

} // namespace
