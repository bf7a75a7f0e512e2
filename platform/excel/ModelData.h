#pragma once
// The objects behind the handles. Storage is sparse: the rows that hold
// anything, sorted by number, cells sorted by column within a row; row 0 and
// column 0 are virtual and hold only the edges above row 1 and left of
// column A.
#include "platform/basic/Variant.h"
#include "platform/com/ComObject.h"
#include "platform/excel/EdgeStyle.h"
#include "platform/excel/FormatStore.h"
#include "platform/excel/Formula.h"
#include "platform/excel/Host.h"
#include "platform/excel/MergeList.h"
#include "platform/excel/Rect.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace excel::detail {

struct Run {
    int start = 0; // 0-based character
    int length = 0;
    Formats format;
};

struct CellData {
    int col = 0;
    basic::Variant value;
    std::shared_ptr<Formula> formula; // with its cached value; value stays empty
    Formats format;
    std::vector<Run> runs;
    Edge bottom; // the edge below the cell
    Edge right;  // the edge right of the cell
    bool ownsEdge = false; // an edge was set through a range holding the cell
};

struct RowData {
    double height = -1; // points; -1 the default, 0 hidden
    Formats format;
    Edge bottom;   // row level: the edge below the whole row
    Edge vertical; // row level: every vertical edge of the row
    std::vector<CellData> cells;

    CellData* Find(int col);
    const CellData* Find(int col) const;
    CellData& Get(int col);
    // Holds nothing: reads as a row never written.
    bool IsEmpty() const;
};

// The rows of a sheet by number. Only the rows written to are stored, so a
// value far down the sheet costs one entry, and an insert or delete of rows
// renumbers the stored rows after it alone. Row 0 is always there. size()
// counts as a vector of every row up to the last one written would.
class RowStore {
public:
    using Entry = std::pair<int, RowData>;
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    RowStore() { Reset(); }

    size_t size() const { return size_t(m_end); }
    // A row not stored reads as an empty one.
    const RowData& operator[](size_t r) const;
    const RowData* Find(int r) const;
    RowData* Find(int r);
    // The row, stored from now on.
    RowData& Get(int r);

    iterator begin() { return m_rows.begin(); }
    iterator end() { return m_rows.end(); }
    const_iterator begin() const { return m_rows.begin(); }
    const_iterator end() const { return m_rows.end(); }
    // The stored rows first..last.
    std::pair<iterator, iterator> Between(int first, int last);
    std::pair<const_iterator, const_iterator> Between(int first, int last) const;

    // Rows at..at+count-1 come in as copies of `proto`, and those from `at`
    // move down; past the end they come only when `append` says so.
    void Insert(int at, int count, const RowData& proto, bool append);
    // Rows at..at+count-1 go, and those after them move up.
    void Erase(int at, int count);
    // Rows after `last` go.
    void DropAfter(int last);
    // Row 0 alone, empty.
    void Reset();

private:
    std::vector<Entry> m_rows; // ascending by number
    int m_end = 1;
    // Where the last look-up ended: reads mostly go down row by row, so the
    // next one mostly finds its row there or right after it.
    mutable size_t m_hint = 0;
};

struct ColumnData {
    double width = -1; // characters; -1 the default, 0 hidden
    Formats format;
    Edge right;      // column level: the edge right of the whole column
    Edge horizontal; // column level: every horizontal edge of the column

    bool IsDefault() const { return width < 0 && format.Empty() && !right.IsSet() && !horizontal.IsSet(); }
};

struct LinkData {
    int row = 0, col = 0;
    QString address, subAddress, screenTip, textToDisplay;
};

// A picture anchored to cells: offsets in points from the anchor cells'
// top-left corners.
struct ShapeData {
    QString name;
    QByteArray bytes;
    QString format; // "png", "jpeg", "bmp", "gif"
    int fromRow = 1, fromCol = 1, toRow = 1, toCol = 1;
    double fromX = 0, fromY = 0, toX = 0, toY = 0;
    bool alive = true;
};

struct ViewData {
    int splitRow = 0, splitCol = 0; // frozen rows and columns
    bool gridlines = true;
    bool zeros = true;
    int view = 1;
    int zoom = 100;
    int scrollRow = 1, scrollCol = 1;
    Rect selection;
    int activeRow = 1, activeCol = 1;
    bool automaticPageBreaks = true;
};

struct PageSetupData {
    double left = 50.4, right = 50.4, top = 54, bottom = 54; // points: Excel's 0.7 and 0.75 inch
    bool centerH = false, centerV = false;
    int orientation = 1; // xlPortrait
    int paperSize = 9;   // xlPaperA4
    int zoom = 100;
    std::vector<int> manualBreaks; // rows that start a page, ascending
    bool lastRegionFixed = false;  // DragOff removed the break that ended it
};

struct WorkbookData;
struct RangeRef;
struct SheetData;

// A formula put into a cell, with the sheet that holds it. A formula lives in
// one cell only (copies and moves make new ones); once no cell holds it the
// entry is dead and is dropped when met. While a cell holds it, that cell's
// sheet exists.
struct PlacedFormula {
    const SheetData* sheet = nullptr;
    std::weak_ptr<Formula> formula;

    bool Dead() const { return formula.expired(); }
};


// A defined name. It refers to one area of a sheet, moved by the shift map,
// or to #REF! once that is deleted; any other RefersTo is kept as text.
struct NameData {
    QString name;
    std::weak_ptr<SheetData> scope; // a sheet-level name's sheet; null for the workbook
    bool isArea = true;
    std::weak_ptr<SheetData> sheet; // the area's sheet
    Rect area;
    bool deleted = false; // #REF!
    QString text;         // "=..." when it is not an area
    bool alive = true;
};

struct SheetData {
    std::weak_ptr<WorkbookData> book;
    QString name;
    bool alive = true;
    RowStore rows;
    std::vector<ColumnData> cols = std::vector<ColumnData>(1); // [0] virtual
    Formats layer; // sheet level
    double defaultRowHeight = 12.75; // points, of the Normal style's font
    double defaultColWidth = 8.43;   // characters
    Edge layerHorizontal, layerVertical;
    MergeList merges;
    std::vector<LinkData> links;
    std::vector<std::shared_ptr<ShapeData>> shapes;
    int pictureCounter = 0;
    ViewData view;
    PageSetupData page;
    std::vector<std::weak_ptr<RangeRef>> liveRanges;
    // The formulas of the workbook with a reference into this sheet, so that
    // an insert or delete here visits those alone; kept through
    // PlaceFormula.
    std::vector<PlacedFormula> pointing;
    size_t pointingKept = 0; // entries after the last sweep of dead ones
    // The used area as last computed, at the workbook's change count then:
    // every change bumps the count, so a read between changes is free.
    mutable quint64 usedGeneration = 0;
    mutable std::optional<Rect> used;
    // The page starts as last cut, at the change count then: all of them,
    // or the first ones where the cut stopped early.
    mutable quint64 startsGeneration = 0;
    mutable std::vector<int> starts;
    mutable bool startsComplete = false;
    // The change count right after the zoom was last fitted to the breaks.
    quint64 fittedGeneration = 0;

    // Null when the row is not stored (so reads as empty).
    RowData* Row(int r) { return rows.Find(r); }
    // Null past the last row written; an empty row for one not stored.
    const RowData* Row(int r) const { return r < int(rows.size()) ? &rows[size_t(r)] : nullptr; }
    RowData& GetRow(int r);
    const ColumnData* Column(int c) const { return c < int(cols.size()) ? &cols[size_t(c)] : nullptr; }
    ColumnData& GetColumn(int c);
    const CellData* Cell(int r, int c) const;
    CellData& GetCell(int r, int c) { return GetRow(r).Get(c); }
};

enum class RangeKind : int { Cells, Rows, Columns };

struct RangeRef {
    std::weak_ptr<SheetData> sheet;
    Rect rect;
    RangeKind kind = RangeKind::Cells;
    bool deleted = false;
};

struct ApplicationData;

struct WorkbookData {
    std::weak_ptr<ApplicationData> app;
    QString name;
    QString fullName; // empty while never saved
    bool alive = true;
    std::vector<std::shared_ptr<SheetData>> sheets;
    std::weak_ptr<SheetData> active;
    std::vector<std::shared_ptr<NameData>> names; // in the order added
    bool saved = true;
    quint64 generation = 1; // counts changes, for recalculation
    bool readOnly = false;
    int fileFormat = 51;
    QStringList droppedParts; // what the file held beyond the model, by kind
    // Counts the inserts, deletes and cuts that moved references: a formula
    // computed before the last of them is computed again when read, in
    // either calculation mode.
    quint64 moves = 0;
};

struct FindSettings {
    int lookIn = -4123;    // xlFormulas
    int lookAt = 2;        // xlPart
    int searchOrder = 1;   // xlByRows
    basic::Variant what;
    bool matchCase = false;
    int direction = 1;
};

struct ApplicationData : com::IObject {
    ~ApplicationData() override;

    bool alive = true;
    int cookie = 0; // in the table of running objects
    std::vector<std::shared_ptr<WorkbookData>> books;
    std::weak_ptr<WorkbookData> active;
    int bookCounter = 0;
    Host host;
    QStringList hostLog;
    bool visible = false;
    bool displayAlerts = true;
    bool screenUpdating = true;
    QString caption = QStringLiteral("Microsoft Excel");
    double left = 0, top = 0, width = 800, height = 600;
    int windowState = -4143; // xlNormal
    int calculation = -4105; // xlCalculationAutomatic
    int sheetsInNewWorkbook = 1;
    int referenceStyle = 1; // xlA1
    QString defaultFilePath;
    FindSettings find;
};

// Marks the sheet's workbook changed.
void Touch(SheetData& sheet);
// The same for a change that leaves the sheet's cells and links as they
// are (page set-up, breaks, pictures, the name): the used area stays known.
void TouchLayout(SheetData& sheet);
// The same for a change that can only make the cells of `grown` used (a
// cell format, an owned edge): a known used area takes them in.
void TouchGrowing(SheetData& sheet, const Rect& grown);
// Puts a new formula into a cell of the sheet and enters it in the lists
// of the sheets it refers to.
void PlaceFormula(SheetData& sheet, CellData& cell, std::shared_ptr<Formula> formula);
// Enters a formula of `own` in the list of a sheet it now refers to.
void EnterPointing(SheetData& target, const SheetData& own, const std::shared_ptr<Formula>& formula);
// The sheet's application; raises 424 when it is gone.
ApplicationData& AppOf(const SheetData& sheet);

} // namespace excel::detail
