/*
 * Builds small, fixed models in memory that tests adjust and then write to files or retrieve. The
 * models refer to each other by file name and by id: the drawing shows reduktor.asm and uses the
 * format eskd_a3h1.frm, the assembly places korpus.prt, and a symbol leader in the drawing reaches
 * a surface of that part through the assembly. The tests rely on the literal ids, so a changed id
 * has to be changed wherever it is referred to. Each model's nextId stays above the ids it already
 * uses.
 */
#pragma once
// Small models of every kind, written in code, for the tests.
#include "platform/proe/ModelWriter.h"
#include "platform/proe/ProeModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <ostream>

// Readable texts in the tests' messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace proe_fixtures {

using namespace proe;

inline ModelData Part(const QString& name = QStringLiteral("AB301234001_KORPUS"))
{
    ModelData part;
    part.kind = Kind::Part;
    part.name = name;
    part.volume = 125000;
    part.parameters = {{QStringLiteral("ОБОЗНАЧЕНИЕ"), ParamType::Text, QStringLiteral("АБВГ.301234.001"), false, 0},
                       {QStringLiteral("L"), ParamType::Double, QString(), false, 120}};
    // Has to match an entry of the materials list below. With that density the mass comes to
    // 125000 × 7.85e-06 = 0.98125 kg, taking the volume in mm^3.
    part.material = QStringLiteral("STEEL_45");
    part.materials = {{QStringLiteral("STEEL_45"), 7.85e-06, QStringLiteral("kg/mm^3")}};
    part.datums = {{2, kItemDatumPlane, QStringLiteral("FRONT"), true}};
    part.surfaces = {{6, 0}, {7, 8}};
    // Edge 5 refers to surfaces 6 and 7, so those ids have to stay in the surface list. Surface 7
    // is also the target of the symbol leader in Drawing().
    part.edges = {{5, kCurveCircle, 4.5, {6, 7}}};
    part.modelNotes = {{9, QStringLiteral("HOLMAR_TT1"), {QStringLiteral("1. HRC 40…45.")}}};
    part.crossSections = {{10, QStringLiteral("A")}};
    part.nextId = 20;
    return part;
}

inline ModelData Assembly(const QStringList& components = {QStringLiteral("korpus.prt")})
{
    ModelData assembly;
    assembly.kind = Kind::Assembly;
    assembly.name = QStringLiteral("AB301234005_REDUKTOR");
    assembly.parameters = {{QStringLiteral("ОБОЗНАЧЕНИЕ"), ParamType::Text, QStringLiteral("АБВГ.301234.005"), false, 0}};
    // Components are numbered from 12, so up to 18 of them fit before the model note's id 30. The
    // pick tests and the drawing's leader count on the first one being 12.
    qint64 id = 12;
    for (const QString& model : components) {
        ComponentData component;
        component.id = id++;
        // The size is read before the append, so the numbers start at 1.
        component.number = int(assembly.components.size()) + 1;
        component.model = model;
        // Takes the part before the first dot in upper case: "korpus.prt" becomes "KORPUS".
        component.instance = model.section(QLatin1Char('.'), 0, 0).toUpper();
        component.parameters = {{QStringLiteral("РАЗДЕЛ_СПЕЦИФ"), ParamType::Text, QStringLiteral("ДЕ"), false, 0},
                                {QStringLiteral("НОМЕР_ПОЗ_КАК_ПРЕДЫДУЩИЙ"), ParamType::Bool, QString(), false, 0}};
        assembly.components.append(component);
    }
    assembly.modelNotes = {{30, QStringLiteral("HOLMAR_SP_12"), {QString(), QStringLiteral("ДЕ")}}};
    assembly.crossSections = {{31, QStringLiteral("A")}};
    assembly.datums = {{32, kItemDatumPlane, QStringLiteral("ASM_FRONT"), true}};
    assembly.nextId = 40;
    return assembly;
}

// A title-block table of `rows` × `columns` with one cell note.
inline void AddTable(ModelData& model, qint64 table, qint64 note, int sheet, Point origin, const QString& text)
{
    TableData data;
    data.id = table;
    data.sheet = sheet;
    data.origin = origin;
    data.rows = {5, 5, 8};
    data.columns = {20, 30, 40};
    // Joins columns 2 and 3 of row 1. The cell entry below names the first of the two, and rows
    // and columns are counted from 1.
    data.merges = {{{1, 2, 1, 3}}};
    data.cells = {{1, 2, note}};
    model.tables.append(data);
    NoteData cell;
    cell.id = note;
    cell.sheet = sheet;
    // The link runs both ways: the table's cell holds the note's id and the note holds the
    // table's, so the two must be changed together.
    cell.cellOf = table;
    cell.lines = {{{text, 5}}};
    cell.justification = 1;
    // The x is the middle of the merged cell: column 1 is 20 wide and columns 2 and 3 take 70, so
    // 20 + 70 / 2 = 55, matching the centred justification.
    cell.attach.at = {origin[0] + 55, origin[1] + 14.5}; // the merged cell of row 1
    model.notes.append(cell);
}

inline ModelData Format(const QString& name = QStringLiteral("ESKD_A3h1"))
{
    ModelData format;
    format.kind = Kind::Format;
    format.name = name;
    format.paper = kPaperA3;
    format.orientation = kLandscape;
    AddTable(format, 3, 4, 1, {235, 0}, QStringLiteral("Лист"));
    // The frame: four lines 20 mm from the left edge, 5 mm from the others.
    const QList<std::array<Point, 2>> sides{{{{20, 5}, {415, 5}}}, {{{415, 5}, {415, 292}}},
                                            {{{415, 292}, {20, 292}}}, {{{20, 292}, {20, 5}}}};
    qint64 id = 5;
    for (const auto& side : sides) {
        EntityData line;
        // The first line gets id 2 and leaves the counter alone, the others get 5, 6 and 7,
        // because 3 and 4 already belong to the table and its note.
        line.id = format.entities.isEmpty() ? 2 : id++;
        line.line = side;
        line.width = 0.7;
        format.entities.append(line);
    }
    format.nextId = 40;
    return format;
}

inline ModelData Drawing()
{
    ModelData drawing;
    drawing.kind = Kind::Drawing;
    drawing.name = QStringLiteral("AB301234005_SB_REDUKTOR");
    drawing.currentModel = QStringLiteral("reduktor.asm");
    drawing.parameters = {{QStringLiteral("G1"), ParamType::Text, QStringLiteral("ГОСТ 2.109"), false, 0}};
    SheetData first;
    first.format = FormatRefData{QStringLiteral("ESKD_A3h1"), QStringLiteral("eskd_a3h1.frm.1")};
    SheetData second;
    second.number = 2;
    second.paper = kPaperA4;
    second.orientation = kPortrait;
    second.m00 = 0.5;
    second.origin = {10, 20};
    second.scale = 2;
    drawing.sheets = {first, second};
    drawing.views = {{2, QStringLiteral("MAIN"), 1, QStringLiteral("reduktor.asm"), 1, {{{60, 120}, {220, 260}}}},
                     {8, QStringLiteral("DETAIL"), 2, QString(), 2, {{{10, 10}, {80, 90}}}}};
    AddTable(drawing, 3, 4, 1, {235, 0}, QStringLiteral("АБВГ.301234.005СБ"));
    // Marks the table added just above, so this has to follow AddTable. The table has the same ids
    // and origin as the one in Format().
    drawing.tables[0].fromFormat = 1;
    NoteData note;
    note.id = 20;
    note.lines = {{{QStringLiteral("1. *Размеры для справок.")}}, {{QStringLiteral("2. См. поз. 3"), 0, true}}};
    note.attach.at = {227, 85};
    drawing.notes.append(note);
    NoteData scaled;
    scaled.id = 21;
    scaled.sheet = 2;
    scaled.lines = {{{QStringLiteral("Масштаб 1:2"), 5}}, {{QStringLiteral("—"), 5}}};
    scaled.justification = 2;
    scaled.attach.at = {300, 100};
    drawing.notes.append(scaled);
    SymbolDefinitionData item;
    item.id = 30;
    item.name = QStringLiteral("HOLMAR_ITEM_TEXT_R");
    item.height = 5;
    item.variableTexts = {QStringLiteral("POZ")};
    item.attachments = {{0, {0, 0}}};
    item.groups = {{QStringLiteral("1"), {{QStringLiteral("9"), {}}}}};
    EntityData line;
    line.id = 31;
    line.line = {{{0, 0}, {10, 0}}};
    // A group path: sub-group 9 of group 1, as declared in the groups above. The symbol below
    // chooses the same path.
    line.group = QStringLiteral("1/9");
    item.entities = {line};
    drawing.definitions = {item};
    SymbolData symbol;
    symbol.id = 40;
    symbol.definition = 30;
    // Values follow the order of the definition's variable texts, so this "1" is the value of POZ.
    symbol.values = {QStringLiteral("1")};
    symbol.groups = {QStringLiteral("1/9")};
    symbol.attach = {kAttachFree, {250, 150}, 2, std::nullopt};
    RefData surface;
    surface.kind = kItemSurface;
    surface.id = 7;
    surface.view = 2;
    surface.at = Point{180, 200};
    surface.root = QStringLiteral("reduktor.asm");
    // Resolves only if the assembly has a component 12 that is korpus.prt, as Assembly() gives by
    // default.
    surface.path = {12};
    symbol.leaders = {{kAttachParametric, {180, 200}, 2, surface}};
    drawing.symbols = {symbol};
    drawing.dimensions = {{50, 2, true, {QStringLiteral("{0:@D}{1:*}")}}};
    // Note 20 is the layer's only item; a test deletes the note and expects the layer to be empty.
    drawing.layers = {{60, QStringLiteral("HOLMAR_TT"), {{{kItemDetailNote, 20}}}}};
    // New items are numbered from here. A test tells a copied definition from the file's own by an
    // id of at least 90.
    drawing.nextId = 90;
    return drawing;
}

// A definition as stored in a symbol file, with ids of its own that are independent of a
// drawing's. Tests change the name or the height before writing it, to tell apart which file was
// read.
inline SymbolFileData Symbol()
{
    SymbolFileData symbol;
    symbol.definition.name = QStringLiteral("HOLMAR_HOLE");
    symbol.definition.height = 5;
    symbol.definition.attachments = {{5, {0, 0}}};
    symbol.definition.variableTexts = {QStringLiteral("EDGE_ID")};
    symbol.definition.groups = {{QStringLiteral("1"), {{QStringLiteral("9"), {}}, {QStringLiteral("10"), {}}}}};
    EntityData circle;
    circle.id = 2;
    circle.curve = kCurveCircle;
    circle.radius = 1.5;
    circle.group = QStringLiteral("1/9");
    symbol.definition.entities = {circle};
    symbol.nextId = 30;
    return symbol;
}

inline TableTemplateData TableTemplate() { return {QStringLiteral("TT_12"), 1, {0.12}, {185}}; }

inline bool WriteFixture(const QString& path, const QByteArray& bytes)
{
    // Creates the folders first, because QFile does not create them when it opens a file for
    // writing. The result is false if the file can't be opened or takes fewer bytes than given.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace proe_fixtures
