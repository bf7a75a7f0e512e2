#pragma once
// The content of the Inventor stand-in's documents as plain data: parts,
// assemblies and drawings, with their property and attribute sets. What
// the readers fill, the writers and the painter read and the handles
// change; it knows no file format. Lengths in cm, the sheet origin at the
// lower left with y up; angles in degrees counter-clockwise.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace inventor {

// Document types (DocumentType).
enum class Kind { Part, Assembly, Drawing, None };
constexpr int kPartDocumentObject = 12290;
constexpr int kAssemblyDocumentObject = 12291;
constexpr int kDrawingDocumentObject = 12292;

// Attribute value types.
constexpr int kIntegerType = 14593;
constexpr int kStringType = 14595;

// Sheet sizes and orientations.
constexpr int kUserSheetSize = 9990;
constexpr int kA0SheetSize = 9993;
constexpr int kA4SheetSize = 9997;
constexpr int kDefaultOrientation = 10241;
constexpr int kLandscapeOrientation = 10242;
constexpr int kPortraitOrientation = 10243;

// Text justification and line spacing.
constexpr int kLeftJustify = 19969;
constexpr int kCenterJustify = 19970;
constexpr int kRightJustify = 19971;
constexpr int kUpperJustify = 25601;
constexpr int kMiddleJustify = 25602;
constexpr int kLowerJustify = 25603;
constexpr int kSingleSpacing = 29185;
constexpr int kMultipleSpacing = 29186;
constexpr int kExactSpacing = 29187;

// BOM structures.
constexpr int kNormalBom = 51970;
constexpr int kPhantomBom = 51971;
constexpr int kReferenceBom = 51972;
constexpr int kPurchasedBom = 51973;
constexpr int kInseparableBom = 51974;

using Point2 = std::array<double, 2>;
using Point3 = std::array<double, 3>;

struct AttributeData {
    QString name;
    int type = kStringType; // kIntegerType or kStringType
    qint64 number = 0;      // the value of an integer attribute
    QString text;           // the value of a text attribute
    bool operator==(const AttributeData&) const = default;
};

struct AttributeSetData {
    QString name;
    QList<AttributeData> attributes;
    bool operator==(const AttributeSetData&) const = default;
};

struct PropertyData {
    QString name;
    QString value;
    bool operator==(const PropertyData&) const = default;
};

// Property sets 1 ("Summary"), 2 ("Document Summary"), 3 ("Design
// Tracking", by position; 10, the material, is computed and not stored)
// and 4 ("Custom", the file's user properties in order).
struct PropertiesData {
    QMap<QString, QString> summary;         // Title, Subject, Author, Keywords, Comments
    QMap<QString, QString> documentSummary; // Category, Manager, Company
    QMap<int, QString> designTracking;      // position 1..40 -> value
    QList<PropertyData> custom;
    bool operator==(const PropertiesData&) const = default;
};

struct MaterialData {
    QString name;
    double density = 1.0; // g/cm³
    bool operator==(const MaterialData&) const = default;
};

struct WorkPointData {
    qint64 id = 0;
    QString name;
    Point3 at{};
    bool visible = true;
    QList<AttributeSetData> attributeSets;
    bool operator==(const WorkPointData&) const = default;
};

struct DerivedData {
    QString kind; // "part" or "assembly"
    QString file; // as written; relative to the part's folder
    bool linked = true;
    bool suppressed = false;
    bool operator==(const DerivedData&) const = default;
};

struct PartData {
    QString material = QStringLiteral("Default");
    QList<MaterialData> materials; // the part's own additions to the library
    double volume = 0;             // cm³
    Point3 centreOfMass{};
    int bomStructure = kNormalBom;
    std::optional<QString> family; // "member", "factory"
    QList<DerivedData> derived;
    QList<WorkPointData> workPoints;
    bool operator==(const PartData&) const = default;
};

struct VirtualData {
    qint64 id = 0;
    QString displayName;
    PropertiesData properties;
    QString bomQuantity = QStringLiteral("1");
    double mass = 0; // kg
    QList<AttributeSetData> attributeSets;
    bool operator==(const VirtualData&) const = default;
};

struct OccurrenceData {
    qint64 id = 0;
    QString name;
    QString file; // as written, relative to the assembly's folder; empty for a virtual one
    std::optional<VirtualData> virtualDefinition;
    Point3 at{};
    std::optional<int> bomStructure; // overrides the definition's
    bool suppressed = false;
    QList<AttributeSetData> attributeSets;
    bool operator==(const OccurrenceData&) const = default;
};

struct BomItemData {
    QString file;       // a file row
    qint64 virtualId = 0; // or a virtual definition's row
    QString item;
    bool operator==(const BomItemData&) const = default;
};

struct BomData {
    bool structuredView = false;
    bool partsOnlyView = false;
    QList<BomItemData> items;
    bool operator==(const BomData&) const = default;
};

// An entry of the assembly browser: an occurrence, or a folder of them.
struct BrowserEntryData {
    qint64 occurrence = 0;
    QString folder;
    QList<qint64> nodes; // a folder's occurrences
    bool operator==(const BrowserEntryData&) const = default;
};

struct AssemblyData {
    int bomStructure = kNormalBom;
    std::optional<QString> family;
    QList<OccurrenceData> occurrences;
    BomData bom;
    QList<BrowserEntryData> browser; // empty: the occurrences in order
    bool operator==(const AssemblyData&) const = default;
};

struct LineData {
    qint64 id = 0;
    Point2 from{};
    Point2 to{};
    double weight = 0.035; // cm
    bool operator==(const LineData&) const = default;
};

struct TextBoxData {
    qint64 id = 0;
    QString text; // formatted text
    Point2 at{};  // the justification point
    std::optional<Point2> size; // width, height; none: fitted to the text
    int horizontal = kLeftJustify;
    int vertical = kUpperJustify;
    int spacingType = kSingleSpacing;
    double spacing = 1;
    double font = 0.35; // cm
    double rotation = 0; // degrees
    bool operator==(const TextBoxData&) const = default;
};

struct ImageData {
    qint64 id = 0;
    Point2 at{}; // the top-left corner
    Point2 size{};
    QString media;
    QByteArray data;
    bool operator==(const ImageData&) const = default;
};

struct SketchData {
    qint64 id = 0;
    QString name;
    QList<AttributeSetData> attributeSets;
    QList<LineData> lines;
    QList<TextBoxData> textBoxes;
    QList<ImageData> images;
    bool operator==(const SketchData&) const = default;
};

// A title block definition: its sketch is in cm relative to the lower-right
// corner of the border's inner rectangle (of the sheet without a border).
struct TitleBlockDefinitionData {
    qint64 id = 0;
    QString name;
    SketchData sketch;
    bool operator==(const TitleBlockDefinitionData&) const = default;
};

struct BorderData {
    double top = 0.5, bottom = 0.5, left = 2, right = 0.5; // cm
    bool operator==(const BorderData&) const = default;
};

struct TitleBlockData {
    qint64 definition = 0;
    QMap<qint64, QString> prompts; // prompted text box id -> this sheet's result
    bool operator==(const TitleBlockData&) const = default;
};

// A dimension of a sheet: its value as shown and its formatted text
// ("<DimensionValue/>*"), drawn between two points of a view.
struct DimensionData {
    qint64 id = 0;
    int type = 117454848; // the object type of a linear dimension
    double value = 0;
    QString text = QStringLiteral("<DimensionValue/>");
    qint64 view = 0; // the view it measures, 0 none
    Point2 from{};
    Point2 to{};
    bool operator==(const DimensionData&) const = default;
};

// The leader of a note or a balloon: where it points and the view it is
// attached to there (0 none). A leader note's view is reached through the
// note itself or through the leader's first leaf node, as the file says.
struct LeaderData {
    Point2 to{};
    qint64 view = 0;
    bool viaLeaf = false;
    bool operator==(const LeaderData&) const = default;
};

// A note of a sheet: its formatted text where it stands; with a leader it
// is a leader note, without one a general note.
struct NoteData {
    qint64 id = 0;
    Point2 at{};
    QString text;
    std::optional<LeaderData> leader;
    QList<AttributeSetData> attributeSets;
    bool operator==(const NoteData&) const = default;
};

// One value of a balloon: the component it stands for (a file, as written
// relative to the drawing's folder, or a virtual component by its display
// name, or neither), the item number and the text shown instead of it.
struct BalloonValueData {
    QString file;
    QString virtualName;
    QString item;
    QString overrideValue;
    bool operator==(const BalloonValueData&) const = default;
};

struct BalloonData {
    qint64 id = 0;
    Point2 at{}; // the centre of the circle
    std::optional<LeaderData> leader;
    QList<BalloonValueData> values;
    bool operator==(const BalloonData&) const = default;
};

// Custom, hole and revision tables: titled columns over rows of cells. A
// custom table's cells hold plain values, the others' formatted texts.
enum class TableKind { Custom, Hole, Revision };

struct TableColumnData {
    QString title;
    int justify = kLeftJustify; // ValueHorizontalJustification
    double width = 2;           // cm
    bool operator==(const TableColumnData&) const = default;
};

struct TableRowData {
    double height = 0.7; // cm
    QStringList cells;   // one a column
    bool operator==(const TableRowData&) const = default;
};

struct TableData {
    qint64 id = 0;
    TableKind kind = TableKind::Custom;
    QString title;
    bool showTitle = true;
    Point2 at{}; // the top-left corner
    QList<TableColumnData> columns;
    QList<TableRowData> rows;
    QList<AttributeSetData> attributeSets;
    bool operator==(const TableData&) const = default;
};

// A column of a parts list: its title and the BOM property it shows
// ("ITEM", "QTY", "PART NUMBER", "DESCRIPTION"); a column of no property
// holds values written into the list itself.
struct PartsListColumnData {
    QString title;
    QString property;
    bool operator==(const PartsListColumnData&) const = default;
};

// A row of a parts list as the list keeps it: the BOM row it shows (a
// file, as written relative to the drawing's folder, or a virtual
// definition by its id in its assembly, "" the list's model, else as
// written) and the values of its columns of no property by 1-based column.
struct PartsListRowData {
    QString file;
    qint64 virtualId = 0;
    QString owner;
    QMap<int, QString> values;
    bool operator==(const PartsListRowData&) const = default;
};

// A parts list over the BOM of a view's model, placed by its top-left
// corner. Its rows keep their order; BOM rows it does not hold yet follow.
struct PartsListData {
    qint64 id = 0;
    qint64 view = 0;
    Point2 at{};
    QString title = QStringLiteral("PARTS LIST");
    QList<PartsListColumnData> columns;
    QList<PartsListRowData> rows;
    bool operator==(const PartsListData&) const = default;
};

// A sketched symbol placed on a sheet: the results of its definition's
// prompted entries by text box id.
struct SymbolData {
    qint64 id = 0;
    qint64 definition = 0;
    Point2 at{};
    QMap<qint64, QString> prompts;
    bool operator==(const SymbolData&) const = default;
};

// A drawing view as far as its own sketches go: they are in sheet cm
// relative to the view's centre, unscaled.
struct ViewData {
    qint64 id = 0;
    QString name;
    Point2 centre{};
    QList<SketchData> sketches;
    int viewType = 10501; // standard (10502 projected)
    double scale = 1;
    Point2 size{}; // width, height, cm
    bool labelShown = true;
    QString label = QStringLiteral("<DrawingViewName/>"); // formatted
    qint64 parent = 0; // the parent view, on any sheet; 0 none
    QString model;     // as written, relative to the drawing's folder; empty none
    bool operator==(const ViewData&) const = default;
};

struct SheetData {
    qint64 id = 0;
    QString name = QStringLiteral("Лист"); // the base; Name adds ":" and the position
    int size = 9996;
    int orientation = kLandscapeOrientation;
    double width = 0, height = 0; // only for kUserSheetSize, cm
    bool excludeFromCount = false;
    std::optional<BorderData> border;
    std::optional<TitleBlockData> titleBlock;
    QList<SketchData> sketches;
    QList<DimensionData> dimensions;
    QList<NoteData> notes;
    QList<SymbolData> symbols;
    QList<ViewData> views;
    QList<BalloonData> balloons;
    QList<TableData> tables;
    QList<PartsListData> partsLists;
    bool operator==(const SheetData&) const = default;

    // The paper in cm with the orientation applied.
    double Width() const;
    double Height() const;
};

// A sketched symbol's definition: its sketch is relative to the point a
// symbol is placed at.
struct SketchedSymbolDefinitionData {
    qint64 id = 0;
    QString name;
    SketchData sketch;
    bool operator==(const SketchedSymbolDefinitionData&) const = default;
};

struct DrawingData {
    qint64 activeSheet = 0; // 0: none
    QList<TitleBlockDefinitionData> titleBlockDefinitions;
    QList<SketchedSymbolDefinitionData> sketchedSymbolDefinitions;
    QList<SheetData> sheets;
    // The columns a new parts list takes; none: ITEM, QTY, PART NUMBER, DESCRIPTION.
    QList<PartsListColumnData> partsListColumns;
    bool operator==(const DrawingData&) const = default;

    SheetData* FindSheet(qint64 id);
    const SheetData* FindSheet(qint64 id) const;
    TitleBlockDefinitionData* FindDefinition(qint64 id);
    const TitleBlockDefinitionData* FindDefinition(qint64 id) const;
    const TitleBlockDefinitionData* FindDefinition(const QString& name) const;
};

struct DocumentData {
    Kind kind = Kind::None;
    qint64 nextId = 1;
    qint64 saves = 0; // the file's save counter
    QByteArray preview; // the picture thumbnails show (PNG, JPEG, BMP or GIF); empty none
    PropertiesData properties;
    QList<AttributeSetData> attributeSets;
    PartData part;
    AssemblyData assembly;
    DrawingData drawing;
    bool operator==(const DocumentData&) const = default;

    qint64 NewId() { return nextId++; }
    // `element` appended to one of the content's lists with the next id;
    // the id.
    template <class T>
    qint64 Append(QList<T>& list, T element)
    {
        element.id = NewId();
        list.append(std::move(element));
        return list.last().id;
    }
    // A new title block definition of that name, its sketch empty, each
    // with the next id; the definition's id.
    qint64 AddDefinition(const QString& name);
};

// The long and short side of a sheet size code in cm; none for another code.
std::optional<std::pair<double, double>> PaperSides(int size);
// "A0".."A4", "user".
QString PaperName(int size);

// By extension, case ignored: .ipt, .iam, .idw.
Kind KindOfPath(const QString& path);
QString KindFormat(Kind kind);
QString KindExtension(Kind kind);
int KindCode(Kind kind);

} // namespace inventor
