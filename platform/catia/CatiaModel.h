#pragma once
// The content of the stand-in's documents as plain data: what the readers
// fill, the writers and the painter read and the handles change. It knows
// no file format. Coordinates in mm, angles in degrees counter-clockwise.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace catia {

enum class Kind { Drawing, Part, Product, None };

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct RunData {
    int property = 0;
    int first = 0;
    int length = 0;
    int value = 0;
    bool operator==(const RunData&) const = default;
};

struct TextData {
    qint64 id = 0;
    QString name;
    QString text; // LF between lines
    Point at;
    double angle = 0;
    int anchor = 1;   // 1..9 by columns, 1 top-left
    int display = 1;
    double fontSize = 3.5; // mm
    double wrappingWidth = 0; // mm; a longer line is wrapped, then condensed; 0: none
    int propertiesDisplay = 1;
    QList<RunData> runs;
    bool operator==(const TextData&) const = default;
};

struct PictureData {
    qint64 id = 0;
    QString name;
    Point at; // lower-left corner
    double width = 0;
    double height = 0;
    QString media;
    QByteArray data;
    bool operator==(const PictureData&) const = default;
};

struct LineData {
    qint64 id = 0;
    QString name;
    Point from;
    Point to;
    double thickness = 0.35; // mm
    bool operator==(const LineData&) const = default;
};

struct DimensionTextData {
    QString before;
    QString after;
    bool operator==(const DimensionTextData&) const = default;
};

struct DimensionData {
    qint64 id = 0;
    QString name;
    int filter = 0; // 0 = examined
    Point from;
    Point to;
    double value = 0;
    QList<DimensionTextData> texts;
    bool operator==(const DimensionData&) const = default;
};

constexpr int kMainViewKind = 0;
constexpr int kBackgroundViewKind = 13;

struct ViewData {
    qint64 id = 0;
    QString name;
    int kind = kMainViewKind;
    // Generated and user-drawn views only: origin in paper mm, own scale,
    // the outline of their box and the 3D document they show.
    Point origin;
    double scale = 1;
    Point outline;
    std::optional<QString> link; // as written; relative to the drawing's folder
    QList<LineData> lines;
    QList<TextData> texts;
    QList<PictureData> pictures;
    QList<DimensionData> dimensions;
    bool Fixed() const { return kind == kMainViewKind || kind == kBackgroundViewKind; }
};

// ISO paper codes of a sheet; any other code behaves as a user size.
enum PaperCode { kPaperUser = 1, kPaperA0 = 2, kPaperA1 = 3, kPaperA2 = 4, kPaperA3 = 5, kPaperA4 = 6 };

struct SheetData {
    qint64 id = 0;
    QString name;
    int paperSize = kPaperA4;
    int orientation = 0; // 0 portrait, 1 landscape
    std::optional<double> width;  // mm, user size only
    std::optional<double> height; // mm, user size only
    double scale = 1;
    qint64 activeView = 0;
    QList<ViewData> views;

    // Paper size in mm as the sheet reports it.
    double PaperWidth() const;
    double PaperHeight() const;
    // "A3", "user"
    QString PaperName() const;
};

struct DrawingData {
    qint64 nextId = 1;
    qint64 activeSheet = 0;
    QList<SheetData> sheets;

    qint64 NewId() { return nextId++; }
    // A sheet named "Sheet.1" on A4 portrait at scale 1 with both fixed views,
    // the Main View active.
    SheetData NewSheet(const QString& name, int paperSize = kPaperA4, int orientation = 0, double scale = 1);
    SheetData* FindSheet(qint64 id);
    ViewData* FindView(qint64 id, SheetData** sheet = nullptr);
};

struct MaterialData {
    QString name;
    double density = 0; // kg/m³
    bool operator==(const MaterialData&) const = default;
};

struct PartData {
    double volume = 0; // m³
    std::optional<MaterialData> material;
};

struct ComponentData {
    QString document; // as written; relative to the product's folder
    int count = 1;
};

struct ProductData {
    QList<ComponentData> components;
};

struct DocumentData {
    Kind kind = Kind::Drawing;
    DrawingData drawing;
    PartData part;
    ProductData product;
};

// What Copy puts on the session clipboard, each kind in collection order.
struct ClipboardData {
    QList<LineData> lines;
    QList<TextData> texts;
    QList<PictureData> pictures;
    QList<DimensionData> dimensions;
    bool Empty() const { return lines.isEmpty() && texts.isEmpty() && pictures.isEmpty() && dimensions.isEmpty(); }
};

// The kind that a file name's extension gives (case ignored).
Kind KindOfPath(const QString& path);
// ".CATDrawing", ".CATPart", ".CATProduct"
QString KindExtension(Kind kind);
// "mavo-catia-drawing", …
QString KindFormat(Kind kind);
// "drawing", "part", "product"; empty for none.
QString KindName(Kind kind);
// The kind of that name; none for another name.
std::optional<Kind> KindNamed(const QString& name);

} // namespace catia
