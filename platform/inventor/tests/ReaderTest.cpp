// The readers and writers: round trips of each kind, what they refuse and
// where, and a bounded fuzz run over mutated files.
#include "platform/inventor/DocumentReader.h"
#include "platform/inventor/DocumentWriter.h"
#include "platform/inventor/FixtureMaker.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <gtest/gtest.h>

namespace inventor {
namespace {

DocumentData InvRichPart()
{
    DocumentData part = FixtureMaker::Part(300, "Сталь 3", "АБВГ.301001.000", "Плита");
    part.properties.custom.append(PropertyData{"L", "200 мм"});
    part.properties.summary.insert("Author", "Иванов");
    part.part.centreOfMass = {10, 7.5, 0.5};
    part.part.derived.append(DerivedData{"part", "Заготовки/Лист 10 ГОСТ 19903-2015.ipt", true, false});
    part.part.materials.append(MaterialData{"Капролон особый", 1.2});
    WorkPointData point;
    point.id = part.NewId();
    point.name = "Центр масс:1";
    point.at = {10, 7.5, 0.5};
    point.attributeSets.append(AttributeSetData{"Kesp", {{"CenterOfMass", kIntegerType, 1, {}}}});
    part.part.workPoints.append(point);
    part.saves = 2;
    part.preview = QByteArray("\x89PNG\r\n\x1a\n....", 12);
    return part;
}

DocumentData InvRichAssembly()
{
    DocumentData assembly = FixtureMaker::Assembly("АБВГ.301000.000", "Кронштейн");
    const qint64 plate = FixtureMaker::AddOccurrence(assembly, "АБВГ.301001.000 Плита:1", "АБВГ.301001.000 Плита.ipt");
    const qint64 fasteners = FixtureMaker::AddOccurrence(assembly, "Крепеж:1", "Крепеж.iam", kPhantomBom);
    const qint64 support = FixtureMaker::AddOccurrence(assembly, "Опора:1", "Опора.ipt", kReferenceBom);
    OccurrenceData glue;
    glue.id = assembly.NewId();
    glue.name = "Клей БФ-2 ГОСТ 12172-74:1";
    VirtualData definition;
    definition.id = assembly.NewId();
    definition.displayName = "Клей БФ-2 ГОСТ 12172-74";
    definition.properties.designTracking.insert(14, "Клей БФ-2 ГОСТ 12172-74");
    definition.attributeSets.append(AttributeSetData{"Kesp", {{"Quantity", kStringType, 0, "0,05 кг"}}});
    glue.virtualDefinition = definition;
    assembly.assembly.occurrences.append(glue);
    assembly.assembly.occurrences[0].attributeSets.append(AttributeSetData{"Kesp", {{"OccuPosition", kIntegerType, 1, {}}}});
    assembly.assembly.bom.items = {{"АБВГ.301001.000 Плита.ipt", 0, "1"}, {QString(), definition.id, "9"}};
    assembly.assembly.browser = {{plate, {}, {}}, {0, "ДЕТАЛИ", {fasteners, support}}, {glue.id, {}, {}}};
    return assembly;
}

DocumentData InvRichDrawing()
{
    DocumentData drawing = FixtureMaker::Drawing(2);
    const qint64 definitionId = FixtureMaker::AddDefinition(drawing, "ESKD_A3h1");
    TitleBlockDefinitionData& definition = drawing.drawing.titleBlockDefinitions[0];
    FixtureMaker::AddLine(drawing, definition.sketch, {-18.5, 0}, {0, 0}, 0.07);
    const qint64 oboz = FixtureMaker::AddTextBox(drawing, definition.sketch, "<Prompt>OBOZ</Prompt>", {-6, 4.75}, 0.7);
    FixtureMaker::AddTextBox(drawing, definition.sketch, "<Property Name='Number of sheets'/>", {-1, 0.4});
    definition.sketch.textBoxes[0].size = Point2{12, 1.5};
    definition.sketch.textBoxes[0].horizontal = kCenterJustify;
    definition.sketch.textBoxes[0].vertical = kMiddleJustify;
    SheetData& sheet = drawing.drawing.sheets[1];
    sheet.border = BorderData{};
    sheet.titleBlock = TitleBlockData{definitionId, {{oboz, "АБВГ.301000.000 СБ"}}};
    SketchData tt;
    tt.id = drawing.NewId();
    tt.name = "Технические требования";
    tt.attributeSets.append(AttributeSetData{"TT", {{"TT", kStringType, 0, "TT"}}});
    FixtureMaker::AddTextBox(drawing, tt, "1. *Размеры для справок.<Br/>2. Сварные швы по ГОСТ 5264-80.", {22.7, 7.5});
    tt.textBoxes[0].spacingType = kMultipleSpacing;
    tt.textBoxes[0].rotation = 90;
    ImageData image;
    image.id = drawing.NewId();
    image.at = {1, 2};
    image.size = {4.95, 1.45};
    image.media = "image/png";
    image.data = QByteArray("\x89PNG\r\n\x1a\n....", 12);
    tt.images.append(image);
    sheet.sketches.append(tt);
    drawing.drawing.sheets[0].size = kUserSheetSize;
    drawing.drawing.sheets[0].width = 63;
    drawing.drawing.sheets[0].height = 29.7;
    drawing.drawing.sheets[0].excludeFromCount = true;
    drawing.drawing.activeSheet = sheet.id;
    drawing.attributeSets.append(AttributeSetData{"OBOZ_LU", {{"OBOZ", kStringType, 0, "АБВГ.301000.000 СБ-ЛУ"}}});
    return drawing;
}

TEST(InventorFiles, EachKindRoundTrips)
{
    for (const DocumentData& original : {InvRichPart(), InvRichAssembly(), InvRichDrawing(), FixtureMaker::Drawing(0)}) {
        const QByteArray bytes = WriteDocument(original);
        const auto read = ReadDocument(bytes, original.kind, "file");
        ASSERT_TRUE(read) << read.Description().toStdString();
        EXPECT_EQ(read.Value(), original) << bytes.constData();
        EXPECT_EQ(WriteDocument(read.Value()), bytes);
    }
    const auto project = ReadProject(WriteProject("Кронштейн"), "Кронштейн.ipj");
    EXPECT_EQ(project.ValueOr(QString()), "Кронштейн");
}

TEST(InventorFiles, TheTemplateShapeHasNoSheets)
{
    DocumentData templ = FixtureMaker::Drawing(0);
    FixtureMaker::AddDefinition(templ, "ESKD_A3h2");
    const QByteArray bytes = WriteDocument(templ);
    EXPECT_TRUE(bytes.contains("\"activeSheet\":null")) << bytes.constData();
    EXPECT_FALSE(bytes.contains("\"sheets\""));
    EXPECT_TRUE(ReadDocument(bytes, Kind::Drawing, "PAMKA.idw"));
}

// Rewrites one value of a written fixture and expects the refusal.
struct InvRefusalCase {
    Kind kind;
    QByteArray from;
    QByteArray to;
    const char* message;
};

TEST(InventorFiles, RefusalsNameThePlace)
{
    const InvRefusalCase cases[] = {
        {Kind::Part, "\"version\":1", "\"version\":2", "f: version: made by a newer version (2); this one reads up to 1"},
        {Kind::Part, "mavo-inventor-part", "mavo-inventor-assembly", "f: format: not a mavo-inventor-part file"},
        {Kind::Part, "\"volume\":300", "\"volume\":-1", "f: volume: negative"},
        {Kind::Part, "\"volume\":300", "\"volume\":300,\"colour\":1", "f: colour: unknown key"},
        {Kind::Part, "\"2\":\"АБВГ", "\"10\":\"АБВГ", "f: designTracking.10: not a writable position"},
        {Kind::Part, "\"2\":\"АБВГ", "\"02\":\"АБВГ", "f: designTracking.02: not a writable position"},
        {Kind::Part, "\"2\":\"АБВГ.301001.000\"", "\"2\":7", "f: designTracking.2: not a text"},
        {Kind::Part, "\"type\":14593,\"value\":1", "\"type\":14593,\"value\":\"1\"",
         "f: workPoints[1].attributeSets[1].attributes[1].value: not a finite number"},
        {Kind::Part, "\"type\":14593", "\"type\":14594", "f: workPoints[1].attributeSets[1].attributes[1].type: unknown code 14594"},
        {Kind::Part, "\"family\":null", "\"family\":\"cousin\"", "f: family: not member or factory"},
        {Kind::Part, "\"preview\":\"iVBOR", "\"preview\":\"AVBOR",
         "f: preview: not a PNG, JPEG, BMP or GIF picture in base64"},
        {Kind::Assembly, "\"name\":\"Крепеж:1\"", "\"name\":\"абвг.301001.000 плита:1\"",
         "f: occurrences[2].name: empty or used twice"},
        {Kind::Assembly, "\"bomStructure\":51971", "\"bomStructure\":51999", "f: occurrences[2].bomStructure: unknown code 51999"},
        {Kind::Assembly, "\"virtual\":5}", "\"virtual\":4}", "f: bom.items[2].virtual: no such virtual definition"},
        {Kind::Assembly, "\"nodes\":[2,3]", "\"nodes\":[2,1]", "f: browser[2].nodes[2]: no occurrence, or one placed twice"},
        {Kind::Assembly, "\"nodes\":[2,3]", "\"nodes\":[2]", "f: browser: not every occurrence is placed"},
        {Kind::Assembly, "\"nodes\":[2,3]", "\"nodes\":[2,\"x\"]", "f: browser[2].nodes[2]: not a finite number"},
        {Kind::Assembly, "\"browser\":[1,", "\"browser\":[1.5,", "f: browser[1]: no occurrence, or one placed twice"},
        {Kind::Assembly, "\"browser\":[1,", "\"browser\":[null,", "f: browser[1]: not a finite number"},
        {Kind::Assembly, "\"file\":\"Крепеж.iam\",", "", "f: occurrences[2].file: either a file or a virtual definition"},
        {Kind::Drawing, "\"nextId\":11", "\"nextId\":10", "f: nextId: not above every id"},
        {Kind::Drawing, "\"activeSheet\":2", "\"activeSheet\":5", "f: activeSheet: no such sheet"},
        {Kind::Drawing, "\"size\":9996", "\"size\":9998", "f: sheets[2].size: unknown code 9998"},
        {Kind::Drawing, "{\"definition\":3,", "{\"definition\":2,", "f: sheets[2].titleBlock.definition: no such title block definition"},
        {Kind::Drawing, "\"prompts\":{\"6\"", "\"prompts\":{\"7\"", "f: sheets[2].titleBlock.prompts.7: no prompted entry of the definition"},
        {Kind::Drawing, "<Prompt>OBOZ</Prompt>", "<Promt>OBOZ</Promt>",
         "f: titleBlockDefinitions[1].sketch.textBoxes[1].text: FormattedText: unknown tag '<Promt'"},
        {Kind::Drawing, "\"id\":5,\"to\"", "\"id\":3,\"to\"", "f: titleBlockDefinitions[1].sketch.lines[1].id: duplicate id 3"},
        {Kind::Drawing, "\"media\":\"image/png\"", "\"media\":\"image/tiff\"", "f: sheets[2].sketches[1].images[1].media: unknown media type"},
        {Kind::Drawing, "\"width\":63", "\"width\":0", "f: sheets[1].width: not a positive number"},
    };
    const QByteArray part = WriteDocument(InvRichPart());
    const QByteArray assembly = WriteDocument(InvRichAssembly());
    const QByteArray drawing = WriteDocument(InvRichDrawing());
    for (const InvRefusalCase& c : cases) {
        QByteArray bytes = c.kind == Kind::Part ? part : c.kind == Kind::Assembly ? assembly : drawing;
        EXPECT_TRUE(bytes.contains(c.from)) << c.from.constData() << " in " << bytes.constData();
        bytes.replace(c.from, c.to);
        const auto read = ReadDocument(bytes, c.kind, "f");
        EXPECT_FALSE(read) << c.message;
        EXPECT_EQ(read.Description().toStdString(), std::string(c.message));
    }
}

TEST(InventorFiles, PartsListsRoundTripAndTheirRowsAreChecked)
{
    DocumentData drawing = FixtureMaker::Drawing(1);
    drawing.drawing.partsListColumns = {{"Поз.", "ITEM"}, {"Примечание", {}}};
    const qint64 view = FixtureMaker::AddView(drawing, 0, "А", "Узел.iam", {14, 18}, {18, 12});
    PartsListData list;
    list.id = drawing.NewId();
    list.view = view;
    list.at = {100, 100};
    list.columns = drawing.drawing.partsListColumns;
    list.rows = {{"Плита.ipt", 0, {}, {{2, "см. ТУ"}}}, {{}, 7, "Крепеж.iam", {}}};
    drawing.drawing.sheets[0].partsLists.append(list);
    const QByteArray bytes = WriteDocument(drawing);
    const auto read = ReadDocument(bytes, Kind::Drawing, "f");
    ASSERT_TRUE(read) << read.Description().toStdString();
    EXPECT_EQ(read.Value(), drawing);
    EXPECT_EQ(WriteDocument(read.Value()), bytes);

    const InvRefusalCase cases[] = {
        {Kind::Drawing, "\"values\":{\"2\"", "\"values\":{\"1\"", "f: sheets[1].partsLists[1].rows[1].values.1: no column of values"},
        {Kind::Drawing, "\"values\":{\"2\"", "\"values\":{\"3\"", "f: sheets[1].partsLists[1].rows[1].values.3: no column of values"},
        {Kind::Drawing, "[{\"property\":\"ITEM\",\"title\":\"Поз.\"},{\"title\":\"Примечание\"}],\"rows",
         "[{\"property\":\"POS\",\"title\":\"Поз.\"},{\"title\":\"Примечание\"}],\"rows",
         "f: sheets[1].partsLists[1].partsListColumns[1].property: not ITEM, QTY, PART NUMBER or DESCRIPTION"},
        {Kind::Drawing, "{\"file\":\"Плита.ipt\",", "{", "f: sheets[1].partsLists[1].rows[1].file: a file or a virtual component"},
        {Kind::Drawing, "\"view\":2}", "\"view\":1}", "f: sheets[1].partsLists[1].view: no such view on the sheet"},
    };
    for (const InvRefusalCase& c : cases) {
        QByteArray changed = bytes;
        EXPECT_TRUE(changed.contains(c.from)) << c.from.constData() << " in " << bytes.constData();
        changed.replace(c.from, c.to);
        EXPECT_EQ(ReadDocument(changed, c.kind, "f").Description().toStdString(), std::string(c.message));
    }
}

TEST(InventorFiles, AFileOfAnotherKindOrExtensionIsRefused)
{
    const QByteArray part = WriteDocument(InvRichPart());
    EXPECT_EQ(ReadDocument(part, Kind::Drawing, "a.idw").Description(), "a.idw: format: not a mavo-inventor-drawing file");
    EXPECT_EQ(ReadDocument(part, Kind::None, "a.txt").Description(), "a.txt: not an Inventor document");
    EXPECT_EQ(ReadDocumentFile("/nonexistent/a.IPT").Description(),
              "Файл /nonexistent/a.IPT не может быть прочитан: файл не найден");
}

// A pipe would block the read for ever: only regular files are opened.
TEST(InventorFiles, APipeOrAFolderUnderADocumentsNameCannotBeRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath("Деталь.ipt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(ReadDocumentFile(pipe).Description(),
              "Файл " + pipe + " не может быть прочитан: это именованный канал, а не обычный файл");
    const QString folder = dir.filePath("Узел.iam");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(ReadDocumentFile(folder).Description(), "Файл " + folder + " не может быть прочитан: это папка, а не файл");
}

// Bounded: mutated files are refused or read into a document that writes
// and reads back unchanged; nothing crashes or hangs.
TEST(InventorFiles, FuzzedFilesAreRefusedOrReadConsistently)
{
    QRandomGenerator random(20261217);
    const QList<DocumentData> seeds{InvRichPart(), InvRichAssembly(), InvRichDrawing()};
    const QByteArray alphabet = "{}[]:,\"0123456789.-eE truefalsnul<>/";
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        const DocumentData& seed = seeds[round % seeds.size()];
        QByteArray bytes = WriteDocument(seed);
        const int edits = 1 + random.bounded(4);
        for (int e = 0; e < edits; ++e) {
            const int at = random.bounded(int(bytes.size()));
            switch (random.bounded(4)) {
            case 0: bytes[at] = alphabet[random.bounded(int(alphabet.size()))]; break;
            case 1: bytes.remove(at, 1 + random.bounded(8)); break;
            case 2: bytes.insert(at, alphabet.mid(random.bounded(int(alphabet.size()) - 4), 4)); break;
            case 3: bytes.truncate(at); break;
            }
        }
        const auto read = ReadDocument(bytes, seed.kind, "fuzz");
        if (!read) {
            EXPECT_TRUE(read.Description().startsWith("fuzz: ")) << read.Description().toStdString();
            continue;
        }
        ++accepted;
        const QByteArray again = WriteDocument(read.Value());
        const auto reread = ReadDocument(again, seed.kind, "again");
        ASSERT_TRUE(reread) << bytes.constData() << "\n" << reread.Description().toStdString();
        EXPECT_EQ(reread.Value(), read.Value());
    }
    EXPECT_GT(accepted, 0) << "some mutations keep the file valid (a number changed)";
}

} // namespace
} // namespace inventor
