#include "platform/proe/tool/ProeDemo.h"

#include "platform/cadsession/Files.h"
#include "platform/proe/ModelWriter.h"
#include "platform/proe/ProeModel.h"

#include <QDir>
#include <QFileInfo>

namespace proe {

const char* const kDemoGroupDrawing = "project/ab301234005_sb_reduktor.drw.1";

namespace {

using cadsession::Failure;
using cadsession::Status;

ParameterData Text(const QString& name, const QString& value)
{
    return {name, ParamType::Text, value, false, 0};
}

ParameterData Flag(const QString& name, bool value)
{
    return {name, ParamType::Bool, QString(), value, 0};
}

ParameterData Number(const QString& name, double value)
{
    return {name, ParamType::Double, QString(), false, value};
}

// The six specification parameters a component carries in its assembly.
QList<ParameterData> SpecParameters(const QString& section)
{
    return {Text(QStringLiteral("РАЗДЕЛ_СПЕЦИФ"), section),
            Text(QStringLiteral("ПРИМЕЧАНИЕ_СПЕЦИФ"), QString()),
            Text(QStringLiteral("ОБОЗ_ДОК_ДЛЯ_ЭЛЕКТРОМОТАЖА"), QString()),
            Text(QStringLiteral("ПУТЬ_К_ПТ_ВАРИАНТУ"), QString()),
            Flag(QStringLiteral("НОМЕР_ПОЗ_КАК_ПРЕДЫДУЩИЙ"), false),
            Flag(QStringLiteral("ЭТО_ДОРАБАТЫВАЕМАЯ_СБОРКА"), false)};
}

QList<ParameterData> Names(const QString& designation, const QString& name)
{
    return {Text(QStringLiteral("ОБОЗНАЧЕНИЕ"), designation), Text(QStringLiteral("НАИМЕНОВАНИЕ"), name)};
}

const MaterialData kSteel{QStringLiteral("STEEL_45"), 7.85e-06, QStringLiteral("kg/mm^3")};
const MaterialData kAluminium{QStringLiteral("ALUM_D16T"), 2.78e-09, QStringLiteral("tonne/mm^3")};

ModelData Part(const QString& name, const QList<ParameterData>& parameters, double volume,
               const std::optional<MaterialData>& material = std::nullopt)
{
    ModelData part;
    part.kind = Kind::Part;
    part.name = name;
    part.parameters = parameters;
    part.volume = volume;
    part.datums = {{part.NewId(), kItemDatumPlane, QStringLiteral("FRONT"), true}};
    // One surface, where the leaders of the group drawing point.
    part.surfaces = {{part.NewId(), 0}};
    if (material) {
        part.material = material->name;
        part.materials = {*material};
    }
    return part;
}

// The id of the first surface of a part that Part made.
constexpr qint64 kPartSurface = 2;

struct Component {
    QString model;
    QList<ParameterData> parameters;
};

ModelData Assembly(const QString& name, const QList<ParameterData>& parameters, const QList<Component>& components)
{
    ModelData assembly;
    assembly.kind = Kind::Assembly;
    assembly.name = name;
    assembly.parameters = parameters;
    assembly.datums = {{assembly.NewId(), kItemDatumPlane, QStringLiteral("ASM_FRONT"), true}};
    for (const Component& component : components) {
        ComponentData data;
        data.id = assembly.NewId();
        data.number = int(assembly.components.size()) + 1;
        data.model = component.model;
        // The instance name is the file's model name, as an assembled component has it.
        data.instance = QFileInfo(component.model).baseName().toUpper();
        data.parameters = component.parameters;
        assembly.components.append(data);
    }
    return assembly;
}

// The component ids an Assembly gets: the datum takes 1, component n takes n + 1.
constexpr qint64 ComponentId(int number) { return number + 1; }

// The execution's components; `kryshka` is the cover's part file, `wires` adds the wire harness (a
// sub-assembly of its own design, listed with its designation; its wires belong to its own list).
QList<Component> ReduktorComponents(const QString& kryshka, bool wires)
{
    const QList<ParameterData> part = SpecParameters(QStringLiteral("ДЕ"));
    const QList<ParameterData> none = SpecParameters(QString());
    QList<Component> components{{QStringLiteral("ab301234001_korpus.prt"), part},
                                {kryshka, part},
                                {QStringLiteral("ab301234003_val.prt"), part},
                                {QStringLiteral("ab301234004_prokladka.prt"), part},
                                // The second gasket carries no specification data, so it is left out.
                                {QStringLiteral("ab301234004_prokladka.prt"), {}},
                                // The fastener set is opened up into its bolts and washers; its own line
                                // carries no specification data, so it is left out of the list.
                                {QStringLiteral("krepezh/ab301234010_krepezh.asm"), {}}};
    if (wires)
        components.append({QStringLiteral("wires/ab685611001_zhgut.asm"), none});
    components.append({QStringLiteral("../library/dvigatel_air56.prt"), none});
    return components;
}

// Component numbers in both executions.
constexpr int kKorpus = 1, kKryshka = 2, kVal = 3, kProkladka = 4, kKrepezh = 6;
// Components of the fastener set: four bolts, then four washers.
constexpr int kBolt = 1, kWasher = 5;

// A cell note of `table` in row, column, centred in the cell.
void CellNote(ModelData& drawing, TableData& table, int row, int column, const QStringList& lines, double textHeight)
{
    NoteData note;
    note.id = drawing.NewId();
    note.sheet = table.sheet;
    note.cellOf = table.id;
    for (const QString& line : lines)
        note.lines.append({{line, textHeight}});
    note.justification = 1;
    // The cell, or the merged cells it begins.
    int lastRow = row, lastColumn = column;
    for (const auto& merge : table.merges) {
        if (merge[0] == row && merge[1] == column) {
            lastRow = merge[2];
            lastColumn = merge[3];
        }
    }
    double left = table.origin[0], width = 0, bottom = table.origin[1], height = 0;
    for (int c = 1; c <= lastColumn; ++c)
        (c < column ? left : width) += table.columns[c - 1];
    for (int r = int(table.rows.size()); r >= row; --r)
        (r > lastRow ? bottom : height) += table.rows[r - 1];
    note.attach.at = {left + width / 2, bottom + height / 2};
    drawing.notes.append(note);
    table.cells.append({row, column, note.id});
}

// The cells of the main title block (GOST 2.104 form 1) that carry a text
// besides the designation (row 1, column 6) and the name (row 4, column 6):
// the change columns, the signatures and their dates, the document type,
// the litera, mass, scale, sheet, material and firm.
constexpr int kMainBlockCells[][2] = {
    {4, 1}, {4, 2}, {4, 3}, {4, 5}, {5, 7}, {5, 8}, {5, 9}, {5, 10}, {5, 12}, {6, 3},  {6, 5},
    {7, 3}, {7, 5}, {8, 3}, {8, 5}, {8, 6}, {8, 10}, {9, 1}, {9, 3}, {9, 5}, {9, 6}, {9, 7},
    {10, 3}, {10, 5}, {11, 3}, {11, 5},
};
// Those of the following sheets' block (form 2): the change columns.
constexpr int kFollowingBlockCells[][2] = {{2, 1}, {2, 2}, {2, 3}, {2, 5}};

// A title block copied from the sheet's format: the main block (11 × 13)
// on a first sheet, the block of the following sheets (4 × 7) otherwise,
// with the designation in row 1, column 6, and the name on a first sheet.
void TitleBlock(ModelData& drawing, int sheet, bool first, const QString& designation, const QStringList& name)
{
    TableData table;
    table.id = drawing.NewId();
    table.sheet = sheet;
    table.fromFormat = sheet;
    // 185 mm wide in the frame's lower right corner (the right edge 5 mm
    // inside the paper's); the columns along the title block's lines.
    const double right = PaperSize(*drawing.FindSheet(sheet))[0] - 5;
    if (first) {
        table.rows = QList<double>(11, 5);
        table.columns = {7, 10, 23, 15, 10, 70, 5, 5, 5, 5, 12, 9, 9};
        // Designation, name, mass, scale, material and firm.
        table.merges = {{1, 6, 3, 13}, {4, 6, 7, 6}, {5, 10, 5, 11}, {5, 12, 5, 13}, {9, 6, 11, 6}, {9, 7, 11, 13}};
    } else {
        table.rows = {3.75, 3.75, 3.75, 3.75};
        table.columns = {7, 10, 23, 15, 10, 110, 10};
        table.merges = {{1, 6, 4, 6}};
    }
    table.origin = {right - 185, 5};
    CellNote(drawing, table, 1, 6, {designation}, 7);
    if (first)
        CellNote(drawing, table, 4, 6, name, 5);
    drawing.tables.append(table);
}

// Every other cell of the drawing's title blocks holds one blank, as a new
// format's do; made last, so that the drawing's other items keep their ids.
void TitleBlockBlanks(ModelData& drawing)
{
    for (TableData& table : drawing.tables) {
        const auto blanks = [&](const auto& cells) {
            for (const auto& [row, column] : cells)
                CellNote(drawing, table, row, column, {QStringLiteral(" ")}, 3.5);
        };
        if (table.rows.size() == 11)
            blanks(kMainBlockCells);
        else if (table.rows.size() == 4)
            blanks(kFollowingBlockCells);
    }
}

SheetData Sheet(int number, int paper, int orientation, const QString& format)
{
    SheetData sheet;
    sheet.number = number;
    sheet.paper = paper;
    sheet.orientation = orientation;
    sheet.format = FormatRefData{format, format.toLower() + QStringLiteral(".frm")};
    return sheet;
}

ModelData DrawingOf(const QString& name, const QString& model)
{
    ModelData drawing;
    drawing.kind = Kind::Drawing;
    drawing.name = name;
    drawing.currentModel = model;
    return drawing;
}

ViewData View(ModelData& drawing, const QString& name, int sheet, const QString& model, std::array<Point, 2> outline)
{
    ViewData view;
    view.id = drawing.NewId();
    view.name = name;
    view.sheet = sheet;
    view.model = model;
    view.outline = outline;
    drawing.views.append(view);
    return view;
}

SymbolDefinitionData& Definition(ModelData& drawing, const QString& name, const QStringList& texts, Point attach,
                                 const QList<std::array<Point, 2>>& lines)
{
    SymbolDefinitionData definition;
    definition.id = drawing.NewId();
    definition.name = name;
    definition.height = 5;
    definition.variableTexts = texts;
    definition.attachments = {{0, attach}};
    for (const auto& line : lines) {
        EntityData entity;
        entity.id = drawing.NewId();
        entity.line = line;
        definition.entities.append(entity);
    }
    drawing.definitions.append(definition);
    return drawing.definitions.last();
}

// A leader symbol at `at` in `view` whose leader ends on the first surface
// of the component at `path` of the view's model.
qint64 Leader(ModelData& drawing, qint64 definition, const ViewData& view, Point at, Point end, const QList<qint64>& path)
{
    SymbolData leader;
    leader.id = drawing.NewId();
    leader.sheet = view.sheet;
    leader.definition = definition;
    leader.attach = {kAttachFree, at, view.id, std::nullopt};
    RefData to;
    to.kind = kItemSurface;
    to.id = kPartSurface;
    to.view = view.id;
    to.at = end;
    to.root = view.model;
    to.path = path;
    leader.leaders = {{kAttachParametric, end, view.id, to}};
    drawing.symbols.append(leader);
    return leader.id;
}

// A symbol placed with an offset from the leader symbol `leader`.
void OnLeader(ModelData& drawing, qint64 definition, int sheet, qint64 leader, Point at, const QStringList& values)
{
    SymbolData symbol;
    symbol.id = drawing.NewId();
    symbol.sheet = sheet;
    symbol.definition = definition;
    symbol.values = values;
    RefData to;
    to.kind = kItemSymbolInstance;
    to.id = leader;
    symbol.attach = {kAttachOffset, at, 0, to};
    drawing.symbols.append(symbol);
}

NoteData& FreeNote(ModelData& drawing, int sheet, Point at, const QStringList& lines)
{
    NoteData note;
    note.id = drawing.NewId();
    note.sheet = sheet;
    for (const QString& line : lines)
        note.lines.append({{line}});
    note.attach.at = at;
    drawing.notes.append(note);
    return drawing.notes.last();
}

// The group drawing: execution 00 on sheet 1, execution 01 on sheet 2.
ModelData GroupDrawing()
{
    const QString designation = QStringLiteral("АБВГ.301234.005СБ");
    ModelData drawing = DrawingOf(QStringLiteral("AB301234005_SB_REDUKTOR"), QStringLiteral("ab301234005_reduktor.asm"));
    drawing.sheets = {Sheet(1, kPaperA3, kLandscape, QStringLiteral("ESKD_A3h1")),
                      Sheet(2, kPaperA3, kLandscape, QStringLiteral("ESKD_A3h2"))};
    TitleBlock(drawing, 1, true, designation, {QStringLiteral("Редуктор"), QStringLiteral("Сборочный чертеж")});
    TitleBlock(drawing, 2, false, designation, {});
    const ViewData main = View(drawing, QStringLiteral("MAIN"), 1, QStringLiteral("ab301234005_reduktor.asm"),
                               {{{40, 120}, {200, 260}}});
    View(drawing, QStringLiteral("VAR01"), 2, QStringLiteral("ab301234005-01_reduktor.asm"), {{{40, 120}, {200, 260}}});

    const qint64 text = Definition(drawing, QStringLiteral("HOLMAR_ITEM_TEXT_R"), {QStringLiteral("POZ")}, {0, 0},
                                   {{{{0, 0}, {10, 0}}}}).id;
    const qint64 leader = Definition(drawing, QStringLiteral("HOLMAR_LEADER_10_R"), {}, {10, 0}, {{{{0, 0}, {10, 0}}}}).id;
    const qint64 elbow = Definition(drawing, QStringLiteral("HOLMAR_ITEM_ELBOW_R"),
                                    {QStringLiteral("POZ"), QStringLiteral("NAME")}, {0, 0}, {{{{0, 0}, {10, 0}}}}).id;
    // Positions 1 to 4 right of the view, one leader each.
    const QList<std::pair<int, Point>> parts{
        {kKorpus, {120, 160}}, {kKryshka, {150, 230}}, {kVal, {180, 200}}, {kProkladka, {140, 200}}};
    for (int i = 0; i < parts.size(); ++i) {
        const Point at{230, 250 - 25.0 * i};
        const qint64 id = Leader(drawing, leader, main, at, parts[i].second, {ComponentId(parts[i].first)});
        OnLeader(drawing, text, 1, id, at, {QString::number(i + 1)});
    }
    // Bolt and washer of the fastener set on one leader, an elbow each.
    const Point at{230, 150};
    const qint64 fasteners =
        Leader(drawing, leader, main, at, {100, 140}, {ComponentId(kKrepezh), ComponentId(kBolt)});
    OnLeader(drawing, elbow, 1, fasteners, at, {QStringLiteral("5"), QStringLiteral("BOLT_M8X30")});
    OnLeader(drawing, elbow, 1, fasteners, {at[0], at[1] - 8}, {QStringLiteral("6"), QStringLiteral("SHAIBA_8")});

    const NoteData& requirements = FreeNote(drawing, 1, {40, 100},
                                            {QStringLiteral("1. *Размеры для справок."),
                                             QStringLiteral("2. Крепеж поз. 5, 6 затянуть равномерно.")});
    LayerData layer;
    layer.id = drawing.NewId();
    layer.name = QStringLiteral("HOLMAR_TT");
    layer.items = {{kItemDetailNote, requirements.id}};
    drawing.layers.append(layer);
    FreeNote(drawing, 1, {40, 70}, {QStringLiteral("См. поз. 3")});
    DimensionData dimension;
    dimension.id = drawing.NewId();
    dimension.view = main.id;
    dimension.texts = {QStringLiteral("{0:@D}{1:*}")};
    drawing.dimensions.append(dimension);
    TitleBlockBlanks(drawing);
    return drawing;
}

// A part drawing: one sheet per format name, the part's view on sheet 1.
ModelData PartDrawing(const QString& name, const QString& part, const QString& designation, const QString& title,
                      const QList<std::pair<int, QString>>& sheets)
{
    ModelData drawing = DrawingOf(name, part);
    for (int i = 0; i < sheets.size(); ++i) {
        const int number = i + 1;
        const bool landscape = sheets[i].first != kPaperA4;
        drawing.sheets.append(Sheet(number, sheets[i].first, landscape ? kLandscape : kPortrait, sheets[i].second));
        TitleBlock(drawing, number, number == 1, designation, {title});
    }
    View(drawing, QStringLiteral("MAIN"), 1, part, {{{30, 150}, {150, 260}}});
    TitleBlockBlanks(drawing);
    return drawing;
}

class Writer {
public:
    explicit Writer(const QString& folder) : m_folder(folder) {}

    void Bytes(const QString& file, const QByteArray& bytes)
    {
        if (!m_status)
            return;
        const QString path = m_folder.filePath(file);
        if (!QDir().mkpath(QFileInfo(path).path())) {
            m_status = Failure(QStringLiteral("%1: cannot make the folder").arg(QFileInfo(path).path()));
            return;
        }
        m_status = cadsession::SaveBytes(path, bytes);
    }
    // A model at version 1.
    void Model(const QString& file, const ModelData& model) { Bytes(file + QStringLiteral(".1"), WriteModel(model)); }
    const Status& Result() const { return m_status; }

private:
    QDir m_folder;
    Status m_status = cadsession::Success();
};

} // namespace

Status WriteDemo(const QString& folder)
{
    Writer out(folder);
    out.Bytes(QStringLiteral("config.pro"), "! The demo product's session options.\n"
                                            "pro_format_dir    ./formats/\n"
                                            "pro_library_dir   ./library/\n"
                                            "pro_symbol_dir    ./symbols/\n"
                                            "pro_material_dir  ./materials\n"
                                            "search_path_file  ./search.pro\n");
    // The absolute folder, as the adapter appends to it.
    out.Bytes(QStringLiteral("search.pro"),
              (QDir(QDir(folder).absoluteFilePath(QStringLiteral("project"))).absolutePath() + QStringLiteral("/\r\n")).toUtf8());
    out.Bytes(QStringLiteral("install/bin/pro_build_library_ctg.bat"), "@echo off\r\n");
    // Filled on first use from the program's formats and symbol files.
    for (const char* empty : {"formats", "symbols"})
        QDir(folder).mkpath(QString::fromLatin1(empty));
    out.Bytes(QStringLiteral("materials/STEEL_45.mtl"), "Name = STEEL_45\n"
                                                         "  PARAMETERS\n"
                                                         "  Name = PTC_MASS_DENSITY\n"
                                                         "    Default = 7.85e-06 kg/mm^3\n"
                                                         "    Access = FULL\n");
    out.Bytes(QStringLiteral("materials/al/alum_d16t.mat"), "MATERIAL ALUM_D16T\n"
                                                             "MASS_DENSITY = 2.78e-09 tonne/mm^3\n");
    out.Bytes(QStringLiteral("project/reduktor.ipj"), QByteArray());

    const QList<ParameterData> part = SpecParameters(QStringLiteral("ДЕ"));
    out.Model(QStringLiteral("project/ab301234005_reduktor.asm"),
              Assembly(QStringLiteral("AB301234005_REDUKTOR"),
                       Names(QStringLiteral("АБВГ.301234.005"), QStringLiteral("Редуктор"))
                           + QList<ParameterData>{Text(QStringLiteral("КОД_ИСПОЛНЕНИЯ"), QStringLiteral("00"))},
                       ReduktorComponents(QStringLiteral("ab301234002_kryshka.prt"), true)));
    out.Model(QStringLiteral("project/ab301234005-01_reduktor.asm"),
              Assembly(QStringLiteral("AB301234005-01_REDUKTOR"),
                       Names(QStringLiteral("АБВГ.301234.005-01"), QStringLiteral("Редуктор"))
                           + QList<ParameterData>{Text(QStringLiteral("КОД_ИСПОЛНЕНИЯ"), QStringLiteral("01"))},
                       ReduktorComponents(QStringLiteral("ab301234002-01_kryshka.prt"), false)));

    ModelData korpus = Part(QStringLiteral("AB301234001_KORPUS"),
                            Names(QStringLiteral("АБВГ.731234.001"), QStringLiteral("Корпус")), 125000, kSteel);
    // A circular edge and a thread edge for the hole symbols.
    const qint64 inner = korpus.NewId();
    korpus.surfaces.append({inner, 0});
    korpus.edges = {{korpus.NewId(), kCurveCircle, 4.5, {kPartSurface, inner}},
                    {korpus.NewId(), kCurveCircle, 4, {inner}}};
    out.Model(QStringLiteral("project/ab301234001_korpus.prt"), korpus);
    out.Model(QStringLiteral("project/ab301234002_kryshka.prt"),
              Part(QStringLiteral("AB301234002_KRYSHKA"), Names(QStringLiteral("АБВГ.731234.002"), QStringLiteral("Крышка")),
                   40000, kAluminium));
    out.Model(QStringLiteral("project/ab301234002-01_kryshka.prt"),
              Part(QStringLiteral("AB301234002-01_KRYSHKA"),
                   Names(QStringLiteral("АБВГ.731234.002-01"), QStringLiteral("Крышка")), 42000, kAluminium));
    out.Model(QStringLiteral("project/ab301234003_val.prt"),
              Part(QStringLiteral("AB301234003_VAL"),
                   Names(QStringLiteral("АБВГ.711234.003"), QStringLiteral("Вал"))
                       + QList<ParameterData>{Number(QStringLiteral("L"), 120)},
                   30000, kSteel));
    out.Model(QStringLiteral("project/ab301234004_prokladka.prt"),
              Part(QStringLiteral("AB301234004_PROKLADKA"),
                   Names(QStringLiteral("АБВГ.754234.004"), QStringLiteral("Прокладка")), 2000));

    QList<Component> fasteners;
    for (int i = 0; i < 4; ++i)
        fasteners.append({QStringLiteral("../../library/bolt_m8x30.prt"), SpecParameters(QString())});
    for (int i = 0; i < 4; ++i)
        fasteners.append({QStringLiteral("../../library/shaiba_8.prt"), SpecParameters(QString())});
    out.Model(QStringLiteral("project/krepezh/ab301234010_krepezh.asm"),
              Assembly(QStringLiteral("AB301234010_KREPEZH"),
                       Names(QStringLiteral("АБВГ.301234.010"), QStringLiteral("Комплект крепежа"))
                           + QList<ParameterData>{Text(QStringLiteral("УСЛОВНАЯ_СБОРКА"), QStringLiteral("1"))},
                       fasteners));
    out.Model(QStringLiteral("library/bolt_m8x30.prt"),
              Part(QStringLiteral("BOLT_M8X30"), Names(QString(), QStringLiteral("Болт М8-6gx30.58 ГОСТ 7798-70")),
                   1800, kSteel));
    out.Model(QStringLiteral("library/shaiba_8.prt"),
              Part(QStringLiteral("SHAIBA_8"), Names(QString(), QStringLiteral("Шайба 8 65Г ГОСТ 6402-70")), 150,
                   kSteel));
    out.Model(QStringLiteral("library/dvigatel_air56.prt"),
              Part(QStringLiteral("DVIGATEL_AIR56"),
                   Names(QString(), QStringLiteral("Электродвигатель АИР56А4 ТУ 16-525.564-84")), 450000));

    // The harness's wires: one part, two lengths.
    QList<Component> wires;
    for (double length : {1500, 2500}) {
        QList<ParameterData> parameters = SpecParameters(QString());
        parameters.append(Number(QStringLiteral("L"), length));
        wires.append({QStringLiteral("provod_mgshv.prt"), parameters});
    }
    out.Model(QStringLiteral("project/wires/ab685611001_zhgut.asm"),
              Assembly(QStringLiteral("AB685611001_ZHGUT"),
                       Names(QStringLiteral("АБВГ.685611.001"), QStringLiteral("Жгут питания")), wires));
    out.Model(QStringLiteral("project/wires/provod_mgshv.prt"),
              Part(QStringLiteral("PROVOD_MGSHV"), Names(QString(), QStringLiteral("Провод МГШВ 0,5 ТУ 16-505.437-82")),
                   300));

    out.Model(QStringLiteral("project/ab301234005_sb_reduktor.drw"), GroupDrawing());
    out.Model(QStringLiteral("project/ab301234001_korpus.drw"),
              PartDrawing(QStringLiteral("AB301234001_KORPUS"), QStringLiteral("ab301234001_korpus.prt"),
                          QStringLiteral("АБВГ.731234.001"), QStringLiteral("Корпус"),
                          {{kPaperA3, QStringLiteral("ESKD_A3h1")}}));
    out.Model(QStringLiteral("project/ab301234002_kryshka.drw"),
              PartDrawing(QStringLiteral("AB301234002_KRYSHKA"), QStringLiteral("ab301234002_kryshka.prt"),
                          QStringLiteral("АБВГ.731234.002"), QStringLiteral("Крышка"),
                          {{kPaperA4, QStringLiteral("ESKD_A4v1")}, {kPaperA3, QStringLiteral("ESKD_A3h2")}}));
    return out.Result();
}

} // namespace proe
