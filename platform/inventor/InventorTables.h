#pragma once
// The custom, hole and revision tables of a sheet: a title over columns
// (their titles, value justification and widths) and rows of cells. A
// custom table (117461248) is placed by its top-left corner and its cells
// (117445376) hold plain values; the cells of hole tables (117469952) and
// revision tables (117466624) are text objects (117469440, 117471232) with
// formatted text. Hole and revision tables are stored data: their columns
// and rows are not added or removed here.
#include "platform/inventor/InventorDrawing.h"

namespace inventor {

constexpr int kCustomTableObject = 117461248;
constexpr int kCustomTableCellObject = 117445376;
constexpr int kHoleTableObject = 117469952;
constexpr int kHoleTableCellObject = 117469440;
constexpr int kRevisionTableObject = 117466624;
constexpr int kRevisionTableCellObject = 117471232;

class TableColumn : public Handle {
public:
    Result<QString> Title() const;
    Status Title(const QString& title) const;
    // 19969 left, 19970 centre, 19971 right.
    Result<int> ValueHorizontalJustification() const;
    Status ValueHorizontalJustification(int code) const;
    Result<double> Width() const;
    // A custom table's column only; its cells go with it.
    Status Delete() const;

private:
    friend class TableColumns;
    friend class Elements<TableColumn>;
    TableColumn(std::shared_ptr<Session> session, QString document, qint64 table, qint64 sheet, int index)
        : Handle(std::move(session), std::move(document), table, sheet), m_index(index)
    {
    }
    Result<TableData*> Table(const char* member) const;
    int m_index = 0; // 0-based, resolved at each call
};

class TableColumns : public Elements<TableColumn> {
public:
    // A custom table's: an empty column titled `title`, before or after
    // column `target` (1-based; 0 appends).
    Result<TableColumn> Add(const QString& title, int target = 0, bool insertBefore = true, double width = 2) const;

private:
    friend class DrawingTable;
    using Elements::Elements;
};

class TableCell : public Handle {
public:
    // A custom table's value; a text cell's plain text.
    Result<QString> Value() const;
    Status Value(const QString& value) const;
    Result<QString> Text() const;
    // A text cell's formatted text; a custom cell's value as formatted text.
    Result<QString> FormattedText() const;
    // Text cells only; refused with an unknown tag.
    Status FormattedText(const QString& formatted) const;
    Result<int> Type() const;

private:
    friend class TableRow;
    TableCell(std::shared_ptr<Session> session, QString document, qint64 table, qint64 sheet, int row, int column)
        : Handle(std::move(session), std::move(document), table, sheet), m_row(row), m_column(column)
    {
    }
    Result<std::pair<TableData*, QString*>> Cell(const char* member) const;
    int m_row = 0, m_column = 0; // 0-based
};

class TableRow : public Handle {
public:
    // The cell of column `column` (1-based).
    Result<TableCell> Item(int column) const;
    Result<double> Height() const;
    // A custom table's row only.
    Status Delete() const;
    // Moves a custom table's row to position `target` (1-based).
    Status MoveTo(int target) const;

private:
    friend class TableRows;
    friend class Elements<TableRow>;
    TableRow(std::shared_ptr<Session> session, QString document, qint64 table, qint64 sheet, int index)
        : Handle(std::move(session), std::move(document), table, sheet), m_index(index)
    {
    }
    int m_index = 0; // 0-based
};

class TableRows : public Elements<TableRow> {
public:
    // A custom table's: a row of empty cells before or after row `target`
    // (1-based; 0 or past the end appends).
    Result<TableRow> Add(int target = 0, bool insertBefore = true, double height = 0.7) const;

private:
    friend class DrawingTable;
    using Elements::Elements;
};

// What the three kinds share.
class DrawingTable : public SheetElement<DrawingTable, TableData> {
public:
    Result<QString> Title() const;
    Status Title(const QString& title) const;
    Result<bool> ShowTitle() const;
    Status ShowTitle(bool shown) const;
    // By kind: 117461248, 117469952, 117466624.
    Result<int> Type() const;
    // The top-left corner, cm.
    Result<Point2> Position() const;
    inventor::AttributeSets AttributeSets() const;
    Status Delete() const;
    // "Columns" and "Rows" of a custom table, "HoleTableColumns" … of the others.
    TableColumns Columns() const { return TableColumns(m_session, m_document, m_id, m_owner); }
    TableRows Rows() const { return TableRows(m_session, m_document, m_id, m_owner); }

protected:
    friend class TableList;
    friend class CustomTables;
    friend class DrawingObject;
    using SheetElement::SheetElement;
};

class CustomTable : public DrawingTable {
public:
    explicit CustomTable(const DrawingTable& table) : DrawingTable(table) {}
};

class HoleTable : public DrawingTable {
public:
    explicit HoleTable(const DrawingTable& table) : DrawingTable(table) {}
    TableColumns HoleTableColumns() const { return Columns(); }
    TableRows HoleTableRows() const { return Rows(); }
};

class RevisionTable : public DrawingTable {
public:
    explicit RevisionTable(const DrawingTable& table) : DrawingTable(table) {}
    TableColumns RevisionTableColumns() const { return Columns(); }
    TableRows RevisionTableRows() const { return Rows(); }
};

// The tables of one kind on a sheet, 1-based.
class TableList : public Handle {
public:
    Result<int> Count() const;

protected:
    TableList(std::shared_ptr<Session> session, QString document, qint64 sheet, TableKind kind)
        : Handle(std::move(session), std::move(document), sheet), m_kind(kind)
    {
    }
    Result<DrawingTable> At(int index) const;
    TableKind m_kind;
};

// The tables of one kind as that kind's handles.
template <class Table, TableKind kind>
class TablesOf : public TableList {
public:
    Result<Table> Item(int index) const;

protected:
    friend class Sheet;
    TablesOf(std::shared_ptr<Session> session, QString document, qint64 sheet)
        : TableList(std::move(session), std::move(document), sheet, kind)
    {
    }
};

class CustomTables : public TablesOf<CustomTable, TableKind::Custom> {
public:
    // A table titled `title` with its top-left corner at `at`: `columns`
    // titles and widths, `rows` heights, and the contents row by row.
    Result<CustomTable> Add(const QString& title, Point2 at, int columns, int rows, const QStringList& titles,
                            const QStringList& contents = {}, const QList<double>& widths = {},
                            const QList<double>& heights = {}) const;

private:
    using TablesOf::TablesOf;
};

class HoleTables : public TablesOf<HoleTable, TableKind::Hole> {
    using TablesOf::TablesOf;
};

class RevisionTables : public TablesOf<RevisionTable, TableKind::Revision> {
    using TablesOf::TablesOf;
};

} // namespace inventor
