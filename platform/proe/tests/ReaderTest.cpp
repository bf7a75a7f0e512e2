// The readers and writers of the six formats: what they read back, what
// they refuse and where, the kinds each format id fits, and a bounded fuzz
// run over mutated files.
#include "platform/cadsession/Files.h"
#include "platform/proe/ModelReader.h"
#include "platform/proe/ModelWriter.h"
#include "ProeFixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace proe;
namespace fx = proe_fixtures;

struct ReaderCase {
    const char* name;
    Kind kind;
    ModelData model;
};

QList<ReaderCase> ModelCases()
{
    return {{"drawing", Kind::Drawing, fx::Drawing()},
            {"assembly", Kind::Assembly, fx::Assembly()},
            {"part", Kind::Part, fx::Part()},
            {"format", Kind::Format, fx::Format()}};
}

// The bytes with one top-level key set to a value.
QByteArray WithKey(const QByteArray& bytes, const char* key, const QJsonValue& value)
{
    QJsonObject object = QJsonDocument::fromJson(bytes).object();
    object.insert(QLatin1String(key), value);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A model written and read back as its kind: the same model, and the same
// bytes when written again.
void ExpectProeModelReadsBack(const ModelData& model, Kind kind, const char* name)
{
    const QByteArray bytes = WriteModel(model);
    const auto read = ReadModel(bytes, kind, QStringLiteral("x"));
    ASSERT_TRUE(read) << name << ": " << read.Description().toStdString();
    EXPECT_EQ(read.Value(), model) << name;
    EXPECT_EQ(WriteModel(read.Value()), bytes) << name;
}

TEST(ProeFiles, EveryFormatReadsBackAndWritesTheSameBytes)
{
    for (const ReaderCase& c : ModelCases()) {
        ExpectProeModelReadsBack(c.model, c.kind, c.name);
        EXPECT_TRUE(WriteModel(c.model).endsWith("}\n")) << c.name;
    }
    const QByteArray symbol = WriteSymbol(fx::Symbol());
    const auto readSymbol = ReadSymbol(symbol, QStringLiteral("s"));
    ASSERT_TRUE(readSymbol) << readSymbol.Description().toStdString();
    EXPECT_EQ(readSymbol.Value(), fx::Symbol());
    EXPECT_EQ(WriteSymbol(readSymbol.Value()), symbol);
    // A colour of 0 is a colour, not its absence.
    SymbolFileData coloured = fx::Symbol();
    coloured.definition.entities[0].color = 0;
    const auto readColoured = ReadSymbol(WriteSymbol(coloured), QStringLiteral("s"));
    ASSERT_TRUE(readColoured) << readColoured.Description().toStdString();
    EXPECT_EQ(readColoured.Value(), coloured);
    const QByteArray table = WriteTableTemplate(fx::TableTemplate());
    const auto readTable = ReadTableTemplate(table, QStringLiteral("t"));
    ASSERT_TRUE(readTable) << readTable.Description().toStdString();
    EXPECT_EQ(readTable.Value(), fx::TableTemplate());
    EXPECT_EQ(WriteTableTemplate(readTable.Value()), table);
}

TEST(ProeFiles, AFeatureNumbered0IsKept)
{
    // Such a feature belongs to the assembly without being listed in it.
    ModelData assembly = fx::Assembly({QStringLiteral("korpus.prt"), QStringLiteral("skelet.prt")});
    assembly.components[1].number = 0;
    ExpectProeModelReadsBack(assembly, Kind::Assembly, "assembly");
}

TEST(ProeFiles, AScaleOf0IsKept)
{
    // The session leaves a view's or a sheet's scale unset as 0.
    ModelData drawing = fx::Drawing();
    drawing.views[0].scale = 0;
    drawing.sheets[0].scale = 0;
    ExpectProeModelReadsBack(drawing, Kind::Drawing, "drawing");
}

TEST(ProeFiles, EachKindTakesOnlyItsOwnFormatId)
{
    for (const ReaderCase& file : ModelCases()) {
        for (Kind kind : {Kind::Assembly, Kind::Part, Kind::Drawing, Kind::Format}) {
            const auto read = ReadModel(WriteModel(file.model), kind, QStringLiteral("f.x"));
            if (kind == file.kind) {
                EXPECT_TRUE(read) << file.name;
            } else {
                ASSERT_FALSE(read) << file.name << " as " << KindWord(kind).toStdString();
                EXPECT_EQ(read.Description(),
                          QStringLiteral("f.x: wrong kind: a %1, not a %2").arg(QLatin1String(file.name), KindWord(kind)));
            }
        }
    }
    EXPECT_EQ(ReadSymbol(WriteModel(fx::Part()), QStringLiteral("h.sym")).Description(),
              QStringLiteral("h.sym: wrong kind: a part, not a symbol"));
}

TEST(ProeFiles, BrokenFilesAreRefusedNamingFileAndPlace)
{
    const QByteArray drawing = WriteModel(fx::Drawing());
    const QByteArray assembly = WriteModel(fx::Assembly());
    const QByteArray part = WriteModel(fx::Part());
    QJsonObject top = QJsonDocument::fromJson(drawing).object();
    const auto edited = [&top](const std::function<void(QJsonObject&)>& edit) {
        QJsonObject copy = top;
        edit(copy);
        return QJsonDocument(copy).toJson(QJsonDocument::Compact);
    };
    const auto setIn = [](QJsonObject& object, const char* list, int index, const char* key, const QJsonValue& value) {
        QJsonArray array = object.value(QLatin1String(list)).toArray();
        QJsonObject item = array.at(index).toObject();
        item.insert(QLatin1String(key), value);
        array.replace(index, item);
        object.insert(QLatin1String(list), array);
    };
    struct Case {
        const char* name;
        Kind kind;
        QByteArray bytes;
        const char* message;
    };
    const QList<Case> cases{
        {"newer", Kind::Drawing, WithKey(drawing, "version", 2),
         "d: version: made by a newer version (2); this one reads up to 1"},
        {"truncated", Kind::Drawing, drawing.left(drawing.size() / 2), nullptr},
        {"unknown key", Kind::Part, WithKey(part, "colour", 1), "d: colour: unknown key"},
        {"duplicate id", Kind::Drawing, edited([&](QJsonObject& o) { setIn(o, "views", 1, "id", 2); }),
         "d: views[2].id: duplicate id 2"},
        {"id at nextId", Kind::Drawing, WithKey(drawing, "nextId", 60), "d: nextId: not above the highest id 60"},
        {"dangling cell note", Kind::Drawing, edited([&](QJsonObject& o) {
             QJsonArray tables = o.value("tables").toArray();
             QJsonObject table = tables.at(0).toObject();
             table.insert("cells", QJsonArray{QJsonObject{{"row", 1}, {"column", 2}, {"note", 20}}});
             tables.replace(0, table);
             o.insert("tables", tables);
         }),
         "d: tables[1].cells[1].note: no cell note 20 of this table"},
        {"dangling view", Kind::Drawing, edited([&](QJsonObject& o) { setIn(o, "dimensions", 0, "view", 77); }),
         "d: dimensions[1].view: no view 77"},
        {"dangling definition", Kind::Drawing, edited([&](QJsonObject& o) { setIn(o, "symbols", 0, "definition", 31); }),
         "d: symbols[1].definition: no symbol definition 31"},
        {"group not of the definition", Kind::Drawing,
         edited([&](QJsonObject& o) { setIn(o, "symbols", 0, "groups", QJsonArray{"1/10"}); }),
         "d: symbols[1].groups: no group '1/10' in HOLMAR_ITEM_TEXT_R"},
        {"layer member", Kind::Drawing,
         edited([&](QJsonObject& o) { setIn(o, "layers", 0, "items", QJsonArray{QJsonArray{16, 3}}); }),
         "d: layers[1].items: no item 16:3"},
        {"a definition's group named twice", Kind::Drawing,
         edited([&](QJsonObject& o) {
             setIn(o, "symbolDefinitions", 0, "groups", QJsonArray{QJsonObject{{"name", "1"}}, QJsonObject{{"name", "1"}}});
         }),
         "d: symbolDefinitions[1].groups[2].name: used twice"},
        {"a subgroup named twice", Kind::Drawing,
         edited([&](QJsonObject& o) {
             const QJsonObject nine{{"name", "9"}};
             setIn(o, "symbolDefinitions", 0, "groups", QJsonArray{QJsonObject{{"name", "1"}, {"groups", QJsonArray{nine, nine}}}});
         }),
         "d: symbolDefinitions[1].groups[1].groups[2].name: used twice"},
        {"layer member of three values", Kind::Drawing,
         edited([&](QJsonObject& o) { setIn(o, "layers", 0, "items", QJsonArray{QJsonArray{16, 3, 1}}); }),
         "d: layers[1].items[1]: not [kind, id]"},
        {"merge of three cells", Kind::Drawing,
         edited([&](QJsonObject& o) { setIn(o, "tables", 0, "merges", QJsonArray{QJsonArray{1, 1, 2}}); }),
         "d: tables[1].merges[1]: not [row1, column1, row2, column2]"},
        {"sheet out of order", Kind::Drawing, edited([&](QJsonObject& o) { setIn(o, "sheets", 1, "number", 3); }),
         "d: sheets[2].number: sheets are numbered 1, 2, … in order"},
        {"paper code", Kind::Drawing, edited([&](QJsonObject& o) { setIn(o, "sheets", 0, "paper", 4); }),
         "d: sheets[1].paper: code 4 not supported"},
        {"negative view scale", Kind::Drawing, edited([&](QJsonObject& o) { setIn(o, "views", 0, "scale", -1); }),
         "d: views[1].scale: negative"},
        {"negative sheet scale", Kind::Drawing, edited([&](QJsonObject& o) { setIn(o, "sheets", 1, "scale", -0.5); }),
         "d: sheets[2].scale: negative"},
        {"current sheet", Kind::Drawing, WithKey(drawing, "currentSheet", 3), "d: currentSheet: no sheet 3"},
        {"component relation", Kind::Assembly, edited([&](QJsonObject& o) {
             o = QJsonDocument::fromJson(assembly).object();
             setIn(o, "components", 0, "children", QJsonArray{30});
         }),
         "d: components[1].children: no component 30"},
        {"versioned component", Kind::Assembly, edited([&](QJsonObject& o) {
             o = QJsonDocument::fromJson(assembly).object();
             setIn(o, "components", 0, "model", "korpus.prt.2");
         }),
         "d: components[1].model: not a part or assembly file name without version"},
        {"negative component number", Kind::Assembly, edited([&](QJsonObject& o) {
             o = QJsonDocument::fromJson(assembly).object();
             setIn(o, "components", 0, "number", -1);
         }),
         "d: components[1].number: not a whole number from 0"},
        {"material", Kind::Part, WithKey(part, "material", "ALUM"), "d: material: no material 'ALUM' in the part"},
        {"negative volume", Kind::Part, WithKey(part, "volume", -5), "d: volume: negative"},
    };
    for (const Case& c : cases) {
        const auto read = ReadModel(c.bytes, c.kind, QStringLiteral("d"));
        ASSERT_FALSE(read) << c.name;
        if (c.message)
            EXPECT_EQ(read.Description().toStdString(), c.message) << c.name;
        else
            EXPECT_TRUE(read.Description().startsWith(QStringLiteral("d: offset "))) << read.Description().toStdString();
        EXPECT_EQ(read.Error().Number, cadsession::kAutomationError);
    }
}

// Reads bytes as one format: what the writer writes of it, or the refusal.
using FuzzRead = std::function<cadsession::Result<QByteArray>(const QByteArray&, const QString&)>;

template <class Read, class Write>
FuzzRead FuzzReader(Read read, Write write)
{
    return [read, write](const QByteArray& bytes, const QString& file) -> cadsession::Result<QByteArray> {
        auto data = read(bytes, file);
        if (!data)
            return data.Error();
        return write(data.Value());
    };
}

FuzzRead FuzzModelReader(Kind kind)
{
    return FuzzReader([kind](const QByteArray& bytes, const QString& file) { return ReadModel(bytes, kind, file); },
                      [](const ModelData& model) { return WriteModel(model); });
}

TEST(ProeFiles, FuzzedFilesAreRefusedOrReadConsistently)
{
    struct Seed {
        FuzzRead read;
        QByteArray bytes;
    };
    const QList<Seed> seeds{
        {FuzzModelReader(Kind::Drawing), WriteModel(fx::Drawing())},
        {FuzzModelReader(Kind::Assembly), WriteModel(fx::Assembly())},
        {FuzzModelReader(Kind::Part), WriteModel(fx::Part())},
        {FuzzModelReader(Kind::Format), WriteModel(fx::Format())},
        {FuzzReader(ReadSymbol, [](const SymbolFileData& symbol) { return WriteSymbol(symbol); }), WriteSymbol(fx::Symbol())},
        {FuzzReader(ReadTableTemplate, [](const TableTemplateData& table) { return WriteTableTemplate(table); }),
         WriteTableTemplate(fx::TableTemplate())}};
    QRandomGenerator random(76);
    for (int round = 0; round < 3000; ++round) {
        const Seed& seed = seeds[round % seeds.size()];
        QByteArray bytes = seed.bytes;
        const int edits = 1 + int(random.bounded(3));
        for (int e = 0; e < edits; ++e) {
            const int at = int(random.bounded(int(bytes.size())));
            switch (random.bounded(3)) {
            case 0: bytes[at] = char(random.bounded(256)); break;
            case 1: bytes.remove(at, 1 + int(random.bounded(8))); break;
            default: bytes.insert(at, bytes.mid(int(random.bounded(int(bytes.size()))), 6)); break;
            }
        }
        const auto read = seed.read(bytes, QStringLiteral("fuzz"));
        if (!read) {
            EXPECT_TRUE(read.Description().startsWith(QStringLiteral("fuzz: "))) << read.Description().toStdString();
            continue;
        }
        // What was read writes a file that reads back to the same bytes.
        const auto again = seed.read(read.Value(), QStringLiteral("again"));
        ASSERT_TRUE(again) << again.Description().toStdString() << "\n" << read.Value().toStdString();
        EXPECT_EQ(again.Value(), read.Value());
    }
}

} // namespace
