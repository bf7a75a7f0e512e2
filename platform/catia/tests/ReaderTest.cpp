// The readers and writers of the stand-in's files.
#include "platform/catia/DocumentReader.h"
#include "platform/catia/DocumentWriter.h"
#include "platform/catia/tests/CatiaTestData.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace catia {
namespace {

QByteArray Fixture(const QString& name)
{
    QFile file(kCatiaTestData + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
    return file.readAll();
}

// The drawing with a third view on its first sheet that is another Main View.
QByteArray SecondMainView(const QByteArray& drawing)
{
    QJsonObject top = QJsonDocument::fromJson(drawing).object();
    QJsonArray sheets = top["sheets"].toArray();
    QJsonObject sheet = sheets[0].toObject();
    QJsonArray views = sheet["views"].toArray();
    views.append(QJsonObject{{"id", 999}, {"kind", 0}, {"name", "Main View"}});
    sheet["views"] = views;
    sheets[0] = sheet;
    top["sheets"] = sheets;
    top["nextId"] = 1000;
    return QJsonDocument(top).toJson(QJsonDocument::Compact);
}

TEST(Reader, EachFixtureReadsAndWritesBackToTheSameBytes)
{
    for (const char* name : {"sheets.CATDrawing", "part.CATPart", "plain.catpart", "product.CATProduct"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = Fixture(QString::fromLatin1(name));
        const auto document = ReadDocument(bytes, KindOfPath(QString::fromLatin1(name)), QString::fromLatin1(name));
        ASSERT_TRUE(document) << qPrintable(document.Description());
        EXPECT_EQ(WriteDocument(document.Value()), bytes);
    }
}

TEST(Reader, RefusesBrokenAndHostileInputWithItsPlace)
{
    const QByteArray valid = Fixture(QStringLiteral("sheets.CATDrawing"));
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* message; // nullptr: read
    };
    QByteArray big = valid;
    big.replace("\"data\":\"", "\"data\":\"" + QByteArray(22 << 20, 'A'));
    const Case cases[] = {
        {"valid", valid, nullptr},
        {"newer", QByteArray(valid).replace("\"version\":1}", "\"version\":2}"),
         "d: version: made by a newer version (2); this one reads up to 1"},
        {"truncated", valid.left(valid.size() / 2), "d: offset"},
        {"wrong type", Fixture(QStringLiteral("part.CATPart")), "d: format: not a mavo-catia-drawing file"},
        {"unknown key", QByteArray(valid).replace("\"activeSheet\":", "\"colour\":1,\"activeSheet\":"),
         "d: colour: unknown key"},
        {"dangling active sheet", QByteArray(valid).replace("{\"activeSheet\":25", "{\"activeSheet\":99999"),
         "d: activeSheet: no such sheet"},
        {"NaN", QByteArray(valid).replace("\"scale\":2", "\"scale\":NaN"), "d: offset"},
        {"infinite", QByteArray(valid).replace("\"scale\":2", "\"scale\":1e999"), "d: offset"},
        {"oversized picture", big, "d: sheets[1].views[2].pictures[1].data: picture larger than 16 MiB"},
        {"duplicate id", QByteArray(valid).replace("\"id\":2,", "\"id\":1,"), "d: sheets[1].views[2].texts[2].id: duplicate id 1"},
        {"wrong media", QByteArray(valid).replace("image/png", "image/svg+xml"),
         "d: sheets[1].views[2].pictures[1].media: unknown media type"},
        {"not an object", "[1,2]", "d: not an object"},
        {"negative frame width", QByteArray(valid).replace("\"wrappingWidth\":30", "\"wrappingWidth\":-30"),
         "d: sheets[2].views[2].texts[2].wrappingWidth: negative"},
        {"raw NUL in a text", QByteArray(valid).replace("\"text\":\"", QByteArray("\"text\":\"\0", 9)), "d: offset"},
        {"anchor out of range", QByteArray(valid).replace("\"anchor\":5", "\"anchor\":99"),
         "d: sheets[1].views[1].texts[1].anchor: not 1 to 9"},
        {"a second Main View", SecondMainView(valid), "d: sheets[1].views[4].kind: a sheet has one Main View"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto document = ReadDocument(c.bytes, Kind::Drawing, QStringLiteral("d"));
        if (!c.message) {
            EXPECT_TRUE(document) << qPrintable(document.Description());
            continue;
        }
        ASSERT_FALSE(document);
        EXPECT_TRUE(document.Description().startsWith(QString::fromUtf8(c.message)))
            << qPrintable(document.Description());
        EXPECT_EQ(document.Error().Number, kAutomationError);
    }
}

// Random byte mutations of every fixture, bounded and seeded: each gives a
// document or a message, never a crash.
TEST(Reader, MutatedFixturesGiveADocumentOrAMessage)
{
    QRandomGenerator random(20260101);
    for (const char* name : {"sheets.CATDrawing", "part.CATPart", "product.CATProduct"}) {
        const QByteArray bytes = Fixture(QString::fromLatin1(name));
        const Kind kind = KindOfPath(QString::fromLatin1(name));
        for (int round = 0; round < 400; ++round) {
            QByteArray mutated = bytes;
            const int edits = 1 + random.bounded(4);
            for (int e = 0; e < edits; ++e) {
                const int at = random.bounded(static_cast<int>(mutated.size()));
                switch (random.bounded(3)) {
                case 0: mutated[at] = static_cast<char>(random.bounded(256)); break;
                case 1: mutated.remove(at, 1 + random.bounded(8)); break;
                default: mutated.insert(at, "{[\"1e308,-0:"[random.bounded(12)]); break;
                }
            }
            const auto document = ReadDocument(mutated, kind, QStringLiteral("m"));
            if (!document) {
                EXPECT_FALSE(document.Description().isEmpty());
            }
        }
    }
}

TEST(Reader, ClipboardRoundTrips)
{
    const auto document = ReadDocument(Fixture(QStringLiteral("sheets.CATDrawing")), Kind::Drawing, "d");
    ASSERT_TRUE(document);
    const ViewData& view = document.Value().drawing.sheets[0].views[1];
    const ClipboardData clipboard{view.lines, view.texts, view.pictures, view.dimensions};
    const auto read = ReadClipboard(WriteClipboard(clipboard), QStringLiteral("c"));
    ASSERT_TRUE(read) << qPrintable(read.Description());
    EXPECT_EQ(read.Value().texts, view.texts);
    EXPECT_EQ(read.Value().pictures, view.pictures);
    EXPECT_EQ(WriteClipboard(read.Value()), WriteClipboard(clipboard));
}

} // namespace
} // namespace catia
