#pragma once
// A drawing table: rows and columns with their sizes in mm (size indexes
// from 0), cells from 1 whose text is a cell note, merged cells keeping
// theirs on the top-left cell; one segment (0).
#include "platform/proe/Note.h"

#include <QStringList>

namespace proe {

class Table;

struct CellDescriptor {
    int Row = 1;
    int Column = 1;
    static CellDescriptor Create(int row, int column) { return {row, column}; }
    // Made through the session of `of`, as the toolkit's creatable cell
    // class is: it fails once the connection is lost.
    static Result<CellDescriptor> Create(const Table& of, int row, int column);
};

// What CreateTable takes: sizes in mm ("SizeType" 1).
struct TableCreateInstructions {
    int SizeType = 1;
    QList<double> ColumnData; // widths
    QList<double> RowHeights;
    Point Origin{0, 0};
};

// What RetrieveTable takes: the template's name and folder, the origin.
struct TableRetrieveInstructions {
    QString Name;
    QString Path;
    Point Origin{0, 0};
};

class Table : public Handle {
public:
    Table() = default;
    Table(std::shared_ptr<Link> link, QString model, qint64 id) : Handle(std::move(link), std::move(model), kItemTable, id) {}
    Result<qint64> ID() const;
    Result<int> GetRowCount() const;
    Result<int> GetColumnCount() const;
    Result<double> GetRowSize(int segment, int row) const;
    Result<double> GetColumnSize(int segment, int column) const;
    // The cell's lines; mode 0 only.
    Result<QStringList> GetText(const CellDescriptor& cell, int mode) const;
    // The id of the cell's note (a merged cell's on its top-left cell);
    // none for a cell without text.
    Result<std::optional<qint64>> GetCellNoteId(const CellDescriptor& cell) const;
    // The cell's note; none for a cell without text.
    Result<std::optional<Note>> GetCellNote(const CellDescriptor& cell) const;
    // True exactly for the sheet whose format copied it.
    Result<bool> CheckIfIsFromFormat(int sheet) const;
    Result<int> SegmentSheet(int segment) const;
    Result<Point> SegmentOrigin(int segment) const;
    // The cell's text becomes the lines (its note made when it has none);
    // an empty line is stored as one blank.
    Status SetText(const CellDescriptor& cell, const QStringList& lines) const;
    // 1-based; the last row or column cannot go.
    Status DeleteRow(int row, bool repaint) const;
    Status DeleteColumn(int column, bool repaint) const;
    Status MoveSegment(int segment, const Point& origin, bool repaint) const;

private:
    Result<std::pair<OpenModel*, TableData*>> Data(const char* member) const;
    // Data, for a member on a segment: refused for any but the one (0).
    Result<std::pair<OpenModel*, TableData*>> Segment(const char* member, int segment) const;
    // GetRowSize (`row`) and GetColumnSize.
    Result<double> LineSize(const char* member, int segment, int index, bool row) const;
    // DeleteRow (`row`) and DeleteColumn.
    Status DeleteLineAt(const char* member, int index, bool row) const;
    Result<const CellData*> Cell(const OpenModel& model, const TableData& table, const CellDescriptor& cell,
                                 const char* member) const;
};

} // namespace proe
