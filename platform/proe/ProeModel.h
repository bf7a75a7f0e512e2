#pragma once
// The content of the Pro/ENGINEER stand-in's files as plain data: drawings,
// assemblies, parts, drawing formats, symbol definitions and table
// templates, with the toolkit's codes. What the readers fill, the writers
// and the painter read and the handles change; it knows no file format.
// Drawing and sheet units mm, model lengths mm, mass kg.
#include "platform/cadsession/FindById.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace proe {

using cadsession::FindById;

// Model kinds.
enum class Kind { Assembly = 0, Part = 1, Drawing = 2, Format = 5 };

// Model item kinds.
constexpr int kItemFeature = 0;
constexpr int kItemDatumPlane = 1;
constexpr int kItemEdge = 2;
constexpr int kItemSurface = 3;
constexpr int kItemDatumAxis = 4;
constexpr int kItemLayer = 8;
constexpr int kItemModelNote = 9;
constexpr int kItemDimension = 10;
constexpr int kItemTable = 14;
constexpr int kItemDetailNote = 16;
constexpr int kItemSymbolInstance = 19;

// Detail item kinds.
constexpr int kDetailNote = 1;
constexpr int kDetailSymbolDefinition = 2;
constexpr int kDetailSymbolInstance = 3;
constexpr int kDetailEntity = 6;

// Feature types, attachments, curves, justification.
constexpr int kFeatureComponent = 89;
constexpr int kAttachFree = 0;
constexpr int kAttachParametric = 1;
constexpr int kAttachOffset = 3;
constexpr int kCurveLine = 1;
constexpr int kCurveCircle = 4;
constexpr int kCurveArc = 7;

// Papers and orientations.
constexpr int kPaperA4 = 5;
constexpr int kPaperA3 = 6;
constexpr int kPaperA2 = 7;
constexpr int kPaperA1 = 8;
constexpr int kPaperA0 = 9;
constexpr int kPaperUser = 10;
constexpr int kPortrait = 0;
constexpr int kLandscape = 1;

using Point = std::array<double, 2>;

enum class ParamType { Text, Bool, Double, Int };

struct ParameterData {
    QString name;
    ParamType type = ParamType::Text;
    QString text;
    bool boolean = false;
    double number = 0; // double and int
    bool operator==(const ParameterData&) const = default;
};

// An item of this drawing ([kind, id]) or, with a path, of the model at its
// end; with a view and a point where it was picked.
struct RefData {
    int kind = 0;
    qint64 id = 0;
    qint64 view = 0; // 0: none
    std::optional<Point> at;
    QString root; // the path's root model, empty: no path
    QList<qint64> path;
    bool operator==(const RefData&) const = default;
};

struct AttachData {
    int type = kAttachFree;
    Point at{0, 0};
    qint64 view = 0;
    std::optional<RefData> to;
    bool operator==(const AttachData&) const = default;
};

struct TextData {
    QString text;
    double height = 0; // 0: the drawing's text height
    bool underline = false;
    bool operator==(const TextData&) const = default;
};
using TextLine = QList<TextData>;

struct NoteData {
    qint64 id = 0;
    int sheet = 1;
    qint64 cellOf = 0;     // the table whose cell note it is
    qint64 definition = 0; // the symbol definition it belongs to
    QList<TextLine> lines;
    bool displayed = true;
    int justification = 0;
    std::optional<std::array<double, 3>> color;
    double angle = 0;
    AttachData attach;
    QList<AttachData> leaders;
    bool operator==(const NoteData&) const = default;
};

struct CellData {
    int row = 0; // from 1
    int column = 0;
    qint64 note = 0;
    bool operator==(const CellData&) const = default;
};

struct TableData {
    qint64 id = 0;
    int sheet = 1;
    int fromFormat = 0; // the sheet whose format copied it, 0: none
    Point origin{0, 0};
    QList<double> rows;    // heights, mm
    QList<double> columns; // widths, mm
    QList<std::array<int, 4>> merges; // row1, col1, row2, col2
    QList<CellData> cells;
    bool operator==(const TableData&) const = default;
};

struct FormatRefData {
    QString name;
    QString file;
    bool operator==(const FormatRefData&) const = default;
};

struct SheetData {
    int number = 1;
    int paper = kPaperA3;
    int orientation = kLandscape;
    double width = 0; // a user paper only
    double height = 0;
    double m00 = 1;
    Point origin{0, 0};
    double scale = 1;
    std::optional<FormatRefData> format;
    bool operator==(const SheetData&) const = default;
};

struct ViewData {
    qint64 id = 0;
    QString name;
    int sheet = 1;
    QString model; // FileName as written; empty: an empty view
    double scale = 1;
    std::array<Point, 2> outline{};
    qint64 section = 0; // the id of the cross section of its model it shows ("&xsec_name"), 0: none
    bool operator==(const ViewData&) const = default;
};

struct EntityData {
    qint64 id = 0;
    int curve = kCurveLine;
    std::array<Point, 2> line{}; // a line
    Point at{0, 0};               // a circle or an arc
    double radius = 0;
    double start = 0, end = 0; // an arc's angles, degrees
    double width = 0;
    std::optional<int> color; // a standard colour number; none: the default
    QString group;
    bool operator==(const EntityData&) const = default;
};

struct GroupData {
    QString name;
    QList<GroupData> groups;
    bool operator==(const GroupData& other) const; // recursive, so not defaulted
};

struct DefinitionAttachData {
    int kind = 0;
    Point at{0, 0};
    bool operator==(const DefinitionAttachData&) const = default;
};

struct SymbolDefinitionData {
    qint64 id = 0;
    QString name;
    double height = 0;
    int sheet = 1;
    QStringList variableTexts;
    QList<DefinitionAttachData> attachments;
    QList<GroupData> groups;
    QList<EntityData> entities;
    bool operator==(const SymbolDefinitionData&) const = default;
};

struct SymbolData {
    qint64 id = 0;
    int sheet = 1;
    qint64 definition = 0;
    bool displayed = true;
    QStringList values;
    QStringList groups; // chosen, "a/b"
    AttachData attach;
    QList<AttachData> leaders;
    bool operator==(const SymbolData&) const = default;
};

struct DimensionData {
    qint64 id = 0;
    qint64 view = 0;
    bool displayed = true;
    QStringList texts;
    bool operator==(const DimensionData&) const = default;
};

struct LayerData {
    qint64 id = 0;
    QString name;
    QList<std::array<qint64, 2>> items; // [kind, id]
    bool operator==(const LayerData&) const = default;
};

struct ComponentData {
    qint64 id = 0;
    int number = 0;
    QString model; // relative to the assembly's folder or absolute, without version
    QString instance;
    bool bulk = false;
    bool visible = true;
    QList<qint64> children;
    QList<qint64> parents;
    QList<ParameterData> parameters;
    bool operator==(const ComponentData&) const = default;
};

struct ModelNoteData {
    qint64 id = 0;
    QString name;
    QStringList lines;
    bool operator==(const ModelNoteData&) const = default;
};

struct NamedItemData {
    qint64 id = 0;
    QString name;
    bool operator==(const NamedItemData&) const = default;
};

struct DatumData {
    qint64 id = 0;
    int kind = kItemDatumPlane;
    QString name;
    bool visible = true;
    bool operator==(const DatumData&) const = default;
};

struct EdgeData {
    qint64 id = 0;
    int curve = kCurveLine;
    double radius = 0;
    QList<qint64> surfaces;
    bool operator==(const EdgeData&) const = default;
};

struct SurfaceData {
    qint64 id = 0;
    qint64 owner = 0; // 0: none
    bool operator==(const SurfaceData&) const = default;
};

struct MaterialData {
    QString name;
    double density = 0;
    QString densityUnit;
    bool operator==(const MaterialData&) const = default;
};

// A model of any kind; the members its kind does not have stay empty.
struct ModelData {
    Kind kind = Kind::Part;
    QString name; // "FullName": the model name stored in the file
    qint64 nextId = 1;
    QList<ParameterData> parameters;
    // Drawings and formats.
    double textHeight = 3.5;
    int currentSheet = 1;
    QString currentModel;
    int paper = kPaperA3; // a format's own paper
    int orientation = kLandscape;
    double width = 0; // a format's user paper, mm
    double height = 0;
    QList<SheetData> sheets;
    QList<ViewData> views;
    QList<TableData> tables;
    QList<NoteData> notes;
    QList<SymbolDefinitionData> definitions;
    QList<SymbolData> symbols;
    QList<DimensionData> dimensions;
    QList<LayerData> layers;
    QList<EntityData> entities; // a format's own lines
    // Assemblies and parts.
    QList<ComponentData> components;
    QList<ModelNoteData> modelNotes;
    QList<NamedItemData> crossSections;
    QList<DatumData> datums;
    double volume = 0;
    QString material;
    QList<MaterialData> materials;
    QList<EdgeData> edges;
    QList<SurfaceData> surfaces;
    bool operator==(const ModelData&) const = default;

    // The items of a drawing by id; null when none.
    SheetData* FindSheet(int number);
    TableData* FindTable(qint64 id) { return FindById(tables, id); }
    NoteData* FindNote(qint64 id) { return FindById(notes, id); }
    ViewData* FindView(qint64 id) { return FindById(views, id); }
    LayerData* FindLayer(qint64 id) { return FindById(layers, id); }
    DimensionData* FindDimension(qint64 id) { return FindById(dimensions, id); }
    SymbolData* FindSymbol(qint64 id) { return FindById(symbols, id); }
    SymbolDefinitionData* FindDefinition(qint64 id) { return FindById(definitions, id); }
    const SheetData* FindSheet(int number) const { return const_cast<ModelData*>(this)->FindSheet(number); }
    const TableData* FindTable(qint64 id) const { return const_cast<ModelData*>(this)->FindTable(id); }
    const NoteData* FindNote(qint64 id) const { return const_cast<ModelData*>(this)->FindNote(id); }
    const ViewData* FindView(qint64 id) const { return const_cast<ModelData*>(this)->FindView(id); }
    const SymbolDefinitionData* FindDefinition(qint64 id) const { return const_cast<ModelData*>(this)->FindDefinition(id); }
    qint64 NewId() { return nextId++; }
    // Whether a drawing holds an item of that kind (8, 10, 14, 16, 19) and id.
    bool HasItem(int kind, qint64 id) const;
    // After items went: what pointed at them lets go (layer members, cells
    // without their note, dimensions of a view that went, attachments to a
    // view or item that went become free), so the file still reads.
    void PruneReferences();
    // An item that moved by delta takes the notes and symbols attached at an
    // offset from it along (and theirs in turn): an offset is kept from its
    // item, not from the sheet.
    void MoveOffsetItems(int kind, qint64 id, const Point& delta);

};

// A table template (.tbl).
struct TableTemplateData {
    QString name;
    int sizeType = 1;
    QList<double> rows;
    QList<double> columns;
    bool operator==(const TableTemplateData&) const = default;
};

// A symbol definition file (.sym).
struct SymbolFileData {
    SymbolDefinitionData definition; // its id 0
    qint64 nextId = 1;
    bool operator==(const SymbolFileData&) const = default;
};

// A text line's height: its highest run's, else `fallback` (the
// drawing's text height).
double TextLineHeight(const TextLine& line, double fallback);
// A parameter's value as text: "1.5", "12", "True", the text itself.
QString ParameterText(const ParameterData& parameter);

// A parameter type's word in files and records: "text", "bool", "double", "int".
QString ParamTypeWord(ParamType type);

// The width and height of a paper, mm, in its orientation; a user paper
// gives its own.
Point PaperSize(const SheetData& sheet);
// "A4" … "A0", "user".
QString PaperName(int paper);
// 0, 1, 2 or 5.
inline bool IsModelKind(int code) { return code == 0 || code == 1 || code == 2 || code == 5; }
// The kind's word in records: "assembly", "part", "drawing", "format".
QString KindWord(Kind kind);
// The file extension of a kind: "asm", "prt", "drw", "frm".
QString KindExtension(Kind kind);
std::optional<Kind> KindOfExtension(const QString& extension);
// The kind of that word; none for another.
std::optional<Kind> KindOfWord(const QString& word);

} // namespace proe
