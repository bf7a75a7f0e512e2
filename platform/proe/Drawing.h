#pragma once
// A drawing's sheets, their papers, transforms and formats, its views and
// tables. Sheets are numbered from 1; table cells from 1, the size
// indexes from 0; sizes in mm.
#include "platform/proe/Model.h"

namespace proe {

struct SheetInfo {
    int SheetSize = kPaperA3;
    int Orientation = kLandscape;
    double Width = 0;
    double Height = 0;
};

struct SheetTransform {
    double m00 = 1;
    Point Origin{0, 0};
};

struct CellDescriptor {
    int Row = 1;
    int Column = 1;
    static CellDescriptor Create(int row, int column) { return {row, column}; }
};

class View : public Handle {
public:
    View() = default;
    View(std::shared_ptr<Link> link, QString model, qint64 id) : Handle(std::move(link), std::move(model), -2, id) {}
    Result<QString> Name() const;
    Result<int> Sheet() const;
    // None for an empty view.
    Result<std::optional<proe::Model>> Model() const;
    Result<double> Scale() const;
    // Two corners in drawing units.
    Result<std::array<Point, 2>> Outline() const;

private:
    Result<const ViewData*> Data(const char* member) const;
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
    // True exactly for the sheet whose format copied it.
    Result<bool> CheckIfIsFromFormat(int sheet) const;
    Result<int> SegmentSheet(int segment) const;
    Result<Point> SegmentOrigin(int segment) const;

private:
    Result<std::pair<OpenModel*, TableData*>> Data(const char* member) const;
    Result<const CellData*> Cell(const OpenModel& model, const TableData& table, const CellDescriptor& cell,
                                 const char* member) const;
};

class Drawing : public Model {
public:
    Drawing() = default;
    // The drawing that a model of kind 2 is; an error for another kind.
    static Result<Drawing> From(const proe::Model& model);

    Result<int> NumberOfSheets() const;
    Result<int> CurrentSheetNumber() const;
    Status CurrentSheetNumber(int sheet) const;
    // Appends a sheet with the last one's paper, transform and format (its
    // format tables copied with new ids); its number. The current sheet stays.
    Result<int> AddSheet() const;
    Status ReorderSheet(int from, int to) const;
    Status DeleteSheet(int sheet) const;
    // Puts the format's tables on the sheet in place of its old format's
    // (new ids), with the format's paper and orientation.
    Status SetSheetFormat(int sheet, const proe::Model& format) const;
    // The sheet format's FullName; none without a format.
    Result<std::optional<QString>> SheetFormat(int sheet) const;
    Result<SheetInfo> GetSheetData(int sheet) const;
    Result<SheetTransform> GetSheetTransform(int sheet) const;
    Result<double> GetSheetScale(int sheet, const QVariant& view) const;
    Result<double> TextHeight() const;
    Status Regenerate() const;
    Status RegenerateSheet(int sheet) const;

    Result<Sequence<View>> List2DViews() const;
    Result<Sequence<Table>> ListTables() const;

private:
    Drawing(std::shared_ptr<Link> link, QString id) : Model(std::move(link), std::move(id)) {}
    Result<OpenModel*> Sheeted(const char* member, int sheet) const;
};

// The copies of a format's tables and cell notes on a sheet of a drawing,
// with new ids.
void CopyFormatTables(ModelData& drawing, const ModelData& format, int sheet);

} // namespace proe
