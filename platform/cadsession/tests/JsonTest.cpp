// The JSON conventions: what the readers refuse, and where they say it is.
#include "platform/cadsession/Json.h"
#include "platform/cadsession/JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace cadsession {
namespace {

// Reads a toy file of one point list and one id per item.
Status JsonToyRead(const QByteArray& bytes)
{
    try {
        const JsonIn top(ReadTop(bytes, QStringLiteral("mavo-toy")), QString());
        top.Keys({"format", "version", "items", "flag"});
        (void)top.Boolean("flag", false);
        IdSet ids;
        for (const JsonIn& item : top.Items("items")) {
            item.Keys({"id", "at", "size", "name"});
            ids.Take(item);
            (void)item.Pair("at");
            (void)item.Triple("size", "not a size");
            (void)item.Text("name", QString());
        }
        return Success();
    } catch (const JsonRefusal& refusal) {
        return JsonRefused(QStringLiteral("toy.json"), refusal);
    }
}

TEST(JsonConventions, RefusalsNameThePlace)
{
    const QByteArray head = R"({"format":"mavo-toy","version":1,)";
    const struct {
        QByteArray body;
        const char* message;
    } cases[] = {
        {R"({"format":"other","version":1})", "toy.json: format: not a mavo-toy file"},
        {R"({"format":"mavo-toy","version":2})", "toy.json: version: made by a newer version (2); this one reads up to 1"},
        {R"({"format":"mavo-toy","version":0})", "toy.json: version: unknown version 0"},
        {R"([1,2])", "toy.json: not an object"},
        {head + R"("extra":1})", "toy.json: extra: unknown key"},
        {head + R"("flag":"yes"})", "toy.json: flag: not true or false"},
        {head + R"("items":{}})", "toy.json: items: not a list"},
        {head + R"("items":[{"id":1,"at":[0,0],"size":[1,1,1]},{"id":1,"at":[0,0],"size":[1,1,1]}]})",
         "toy.json: items[2].id: duplicate id 1"},
        {head + R"("items":[{"id":0.5,"at":[0,0],"size":[1,1,1]}]})", "toy.json: items[1].id: not an id"},
        {head + R"("items":[{"id":1,"at":[0],"size":[1,1,1]}]})", "toy.json: items[1].at: not a point"},
        {head + R"("items":[{"id":1,"at":[0,"x"],"size":[1,1,1]}]})", "toy.json: items[1].at: not a finite number"},
        {head + R"("items":[{"id":1,"at":[0,0],"size":[1,1]}]})", "toy.json: items[1].size: not a size"},
        {head + R"("items":[{"id":1,"at":[0,0],"size":[1,1,1],"name":3}]})", "toy.json: items[1].name: not a text"},
        {head + R"("items":[{"at":[0,0]}]})", "toy.json: items[1].id: missing"},
        {head + R"("items":[7]})", "toy.json: items[1]: not an object"},
        {head + R"("items":[{"id":1,"at":[0,0],"size":[1,1,1],"name":"a)" + QByteArray(1, '\0') + R"(b"}]})",
         "toy.json: offset 85: a control character not written as an escape"},
        {head + R"("items":[{"id":1,"at":[0,0],"size":[1,1,1],"name":"a)" + QByteArray("\x1f") + R"(b"}]})",
         "toy.json: offset 85: a control character not written as an escape"},
    };
    for (const auto& c : cases) {
        const Status read = JsonToyRead(c.body);
        ASSERT_FALSE(read) << c.body.constData();
        EXPECT_EQ(read.Description(), QString::fromUtf8(c.message)) << c.body.constData();
    }
    EXPECT_TRUE(JsonToyRead(head + R"("items":[{"id":3,"at":[1.5,-2],"size":[1,2,3]}]})"));
    EXPECT_TRUE(JsonToyRead(QByteArray(1, '{') + "\"format\":\"mavo-toy\",\"version\":1}"));
    EXPECT_TRUE(JsonToyRead(head + "\r\n\t" + R"("items":[{"id":1,"at":[0,0],"size":[1,1,1],"name":"a\u0000b"}]})"))
        << "escaped, and whitespace between the tokens";
}

// A size read as positive or as not negative: 0 is the line between them.
TEST(JsonConventions, PositiveAndNotNegativeNumbersAreRefusedAtTheirPlace)
{
    const struct {
        const char* item;
        const char* positive;    // null: read
        const char* notNegative; // null: read
    } cases[] = {
        {R"({"w":2.5})", nullptr, nullptr},
        {R"({"w":0})", "items[1].w: not a positive number", nullptr},
        {R"({"w":-0.5})", "items[1].w: not a positive number", "items[1].w: negative"},
        {R"({"w":"x"})", "items[1].w: not a finite number", "items[1].w: not a finite number"},
        {R"({})", "items[1].w: missing", "items[1].w: missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const JsonIn item(QJsonDocument::fromJson(QByteArray("[") + c.item + "]").array().at(0),
                          QStringLiteral("items[1]"));
        const auto refusal = [](auto read) -> QString {
            try {
                read();
                return QString();
            } catch (const JsonRefusal& refused) {
                return refused.place + ": " + refused.reason;
            }
        };
        EXPECT_EQ(refusal([&] { (void)item.Positive("w"); }), QString::fromUtf8(c.positive ? c.positive : ""));
        EXPECT_EQ(refusal([&] { (void)item.NotNegative("w"); }), QString::fromUtf8(c.notNegative ? c.notNegative : ""));
    }
    const JsonIn empty(QJsonObject(), QStringLiteral("top"));
    EXPECT_EQ(empty.Positive("w", 1.5), 1.5) << "the fallback of a missing key";
    EXPECT_EQ(empty.NotNegative("w", 0), 0);
}

// Reads the names of a toy file's items, compared without regard to case.
Status JsonToyNames(const QByteArray& items)
{
    try {
        const JsonIn top(ReadTop(R"({"format":"mavo-toy","version":1,"items":)" + items + "}", QStringLiteral("mavo-toy")),
                         QString());
        NameSet names;
        for (const JsonIn& item : top.Items("items"))
            names.Take(item, item.Text("name", QString()).toUpper());
        if (!names.Contains(QStringLiteral("ВАЛ")))
            return Failure(QStringLiteral("no ВАЛ"));
        return Success();
    } catch (const JsonRefusal& refusal) {
        return JsonRefused(QStringLiteral("toy.json"), refusal);
    }
}

TEST(JsonConventions, ANameListRefusesAnEmptyNameAndOneUsedTwice)
{
    const struct {
        QByteArray items;
        const char* message; // null: read
    } cases[] = {
        {R"([{"name":"Ось"},{"name":"Вал"}])", nullptr},
        {R"([{"name":"Вал"},{"name":""}])", "toy.json: items[2].name: empty or used twice"},
        {R"([{"name":"Вал"},{}])", "toy.json: items[2].name: empty or used twice"},
        {R"([{"name":"Ось"},{"name":"Вал"},{"name":"ОСЬ"}])", "toy.json: items[3].name: empty or used twice"},
        {R"([{"name":"Ось"}])", "no ВАЛ"},
    };
    for (const auto& c : cases) {
        const Status read = JsonToyNames(c.items);
        if (!c.message)
            EXPECT_TRUE(read) << c.items.constData() << ": " << read.Description().toStdString();
        else
            EXPECT_EQ(read.Description(), QString::fromUtf8(c.message)) << c.items.constData();
    }
}

// Reads a toy file nested three deep: items, each with a box of rows;
// `where` gets each row's place.
Status JsonToyNested(const QByteArray& items, QStringList* where = nullptr)
{
    try {
        const JsonIn top(ReadTop(R"({"format":"mavo-toy","version":1,"items":)" + items + "}", QStringLiteral("mavo-toy")),
                         QString());
        for (const JsonIn& item : top.Items("items")) {
            item.Keys({"box", "id", "box"}); // a list that names a key twice
            const JsonIn box = item.Child("box");
            box.Keys({"rows"});
            for (const JsonIn& row : box.Items("rows")) {
                if (where)
                    where->append(row.Where());
                row.Keys({"n", "t"});
                (void)row.Number("n");
            }
        }
        return Success();
    } catch (const JsonRefusal& refusal) {
        return JsonRefused(QStringLiteral("toy.json"), refusal);
    }
}

TEST(JsonConventions, ThePlaceOfANestedValueNamesEveryLevel)
{
    const struct {
        QByteArray items;
        const char* message;
    } cases[] = {
        {R"([{"box":{"rows":[{"n":1},{"n":"x"}]}}])", "toy.json: items[1].box.rows[2].n: not a finite number"},
        {R"([{"box":{"rows":[]}},{"box":{"rows":[{"n":1,"u":2}]}}])", "toy.json: items[2].box.rows[1].u: unknown key"},
        {R"([{"box":{"rows":[{"n":1}]},"zz":1}])", "toy.json: items[1].zz: unknown key"},
        {R"([{"box":{"rows":[{"n":1}]},"id":1,"zz":1}])", "toy.json: items[1].zz: unknown key"},
        {R"([{"box":7}])", "toy.json: items[1].box: not an object"},
        {R"([{"box":{"rows":[3]}}])", "toy.json: items[1].box.rows[1]: not an object"},
        {R"([{"box":{"rows":{}}}])", "toy.json: items[1].box.rows: not a list"},
        {R"([{"box":{"rows":[{"t":1}]}}])", "toy.json: items[1].box.rows[1].n: missing"},
        {R"([{"box":{"rows":[{"n":null}]}}])", "toy.json: items[1].box.rows[1].n: missing"},
    };
    for (const auto& c : cases) {
        const Status read = JsonToyNested(c.items);
        ASSERT_FALSE(read) << c.items.constData();
        EXPECT_EQ(read.Description(), QString::fromUtf8(c.message)) << c.items.constData();
    }

    QStringList where;
    EXPECT_TRUE(JsonToyNested(R"([{"box":{"rows":[{"n":1},{"n":2,"t":0}]},"id":1},{"box":{"rows":[{"n":3}]}}])", &where));
    EXPECT_EQ(where, (QStringList{"items[1].box.rows[1]", "items[1].box.rows[2]", "items[2].box.rows[1]"}));

    // Items kept after the objects they were read from are gone still
    // know their place.
    const QList<JsonIn> rows = [] {
        const JsonIn top(ReadTop(R"({"format":"mavo-toy","version":1,"items":[{"box":{"rows":[{"n":"x"}]}}]})",
                                 QStringLiteral("mavo-toy")),
                         QString());
        return top.Items("items").first().Child("box").Items("rows");
    }();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().Place("n"), "items[1].box.rows[1].n");
}

TEST(JsonConventions, SizeAndSyntaxAreRefusedBeforeAnyKey)
{
    const Status big = JsonToyRead(QByteArray(kMaxDocumentBytes + 1, ' '));
    EXPECT_EQ(big.Description(), "toy.json: larger than 64 MiB");
    const Status broken = JsonToyRead(R"({"format":)");
    ASSERT_FALSE(broken);
    EXPECT_TRUE(broken.Description().startsWith("toy.json: offset ")) << broken.Description().toStdString();
}

TEST(JsonConventions, WritingIsSortedCompactAndLeavesEmptyListsOut)
{
    QJsonObject out = JsonHeader(QStringLiteral("mavo-toy"));
    out.insert("zeta", 0.1);
    PutList(out, "empty", QList<int>{}, [](int v) { return QJsonValue(v); });
    PutList(out, "items", QList<int>{3, 1}, [](int v) { return QJsonValue(v); });
    EXPECT_EQ(JsonBytes(out), QByteArray(R"({"format":"mavo-toy","items":[3,1],"version":1,"zeta":0.1})") + "\n");
}

// A text with half of a surrogate pair (a name cut between the halves)
// reads back as it was written, never with a "?".
TEST(JsonConventions, HalfASurrogatePairReadsBackAsItWasWritten)
{
    const QString texts[] = {
        QStringLiteral("Корпус ") + QChar(0xD83D) + QStringLiteral(" \"А\"?"),
        QChar(0xDE00) + QStringLiteral("Крышка\n"),
        QStringLiteral("Знак ") + QChar(0xD83D) + QChar(0xDE00),
        QString(QChar(0xDBFF)),
    };
    for (const QString& text : texts) {
        const QByteArray json = "[" + JsonText::String(text) + "]";
        EXPECT_FALSE(json.contains('?') && !text.contains(u'?')) << json.toStdString();
        EXPECT_EQ(QJsonDocument::fromJson(json).array().at(0).toString(), text) << json.toStdString();
    }
}

} // namespace
} // namespace cadsession
