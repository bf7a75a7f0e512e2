/*
 * Reads and edits the tables stored on a drawing sheet through handles that hold ids and 0-based
 * positions rather than pointers. A call on a column, row or cell looks up the sheet, then the
 * table by id, then checks the position against the lists as they now stand. Structural edits also
 * pass a check that the table is a custom one, and keep one cell per column in the rows they
 * touch. After a direct edit Changed() is called, once the data is consistent again. Cell text is
 * stored plain in custom tables and formatted in the other kinds, so readers and writers convert
 * by kind.
 */
#include "platform/inventor/InventorTables.h"

#include "platform/inventor/DrawingLookup.h"
#include "platform/inventor/FormattedText.h"

namespace inventor {

using namespace lookup;

namespace {

Result<TableData*> TableIn(Result<DocumentData*> data, qint64 sheet, qint64 id)
{
    return ElementIn(SheetIn(data, sheet), &SheetData::tables, id);
}

// The table while its columns or rows (`list`) still have position `index`
// (0-based); else the column or row is gone.
template <class T>
Result<TableData*> Standing(Result<TableData*> table, QList<T> TableData::*list, int index)
{
    // The member pointer lets one check serve both columns and rows. A failed lookup skips the
    // test and is returned as it came, so callers see the first error. Only the upper bound is
    // tested: with 3 rows, index 2 passes and index 3 counts as deleted.
    if (table && index >= (table.Value()->*list).size())
        return Failure(kDeleted);
    return table;
}

// The table of a change to the columns or rows, which only a custom table
// takes.
Result<TableData*> CustomOnly(Result<TableData*> table, const char* member)
{
    // An earlier failure passes through untouched; the kind is read only from a table that was
    // found.
    if (table && table.Value()->kind != TableKind::Custom)
        return Failure(QStringLiteral("%1: only a custom table changes its columns and rows").arg(QLatin1String(member)));
    return table;
}

bool ValidJustification(int code) { return code == kLeftJustify || code == kCenterJustify || code == kRightJustify; }

} // namespace

// The inventor:: qualifier is needed because inside Sheet the plain name means this member
// function, not the class. The lists are built without looking the sheet up; a sheet that is gone
// shows when the list is used.
CustomTables Sheet::CustomTables() const { return inventor::CustomTables(m_session, m_document, m_id); }
HoleTables Sheet::HoleTables() const { return inventor::HoleTables(m_session, m_document, m_id); }
RevisionTables Sheet::RevisionTables() const { return inventor::RevisionTables(m_session, m_document, m_id); }

// --- the lists

Result<int> TableList::Count() const
{
    auto sheet = SheetIn(Data(), m_id);
    if (!sheet)
        return sheet.Error();
    // The sheet keeps its tables of all kinds in one list, so the count has to filter by kind.
    return int(std::count_if(sheet.Value()->tables.begin(), sheet.Value()->tables.end(),
                             [this](const TableData& table) { return table.kind == m_kind; }));
}

Result<DrawingTable> TableList::At(int index) const
{
    auto sheet = SheetIn(Data(), m_id);
    if (!sheet)
        return sheet.Error();
    int n = 0;
    // Counts only tables of this list's kind, in sheet order. With hole, custom, custom on the
    // sheet, index 2 of the custom list is the third table. The counter is 1 at the first match,
    // so an index of 0 or below matches nothing and ends in the failure.
    for (const TableData& table : sheet.Value()->tables) {
        if (table.kind == m_kind && ++n == index)
            return DrawingTable(m_session, m_document, table.id, m_id);
    }
    return Failure(QStringLiteral("Item: no table %1").arg(index));
}

template <class Table, TableKind kind>
Result<Table> TablesOf<Table, kind>::Item(int index) const
{
    // At() has already matched the kind, so wrapping the general handle in the kind's own class
    // needs no further test.
    return At(index).Map([](const DrawingTable& table) { return Table(table); });
}

// Item's body stands in this source file, so these instantiations are what other source files link
// against. A new kind of table needs its own line here.
template class TablesOf<CustomTable, TableKind::Custom>;
template class TablesOf<HoleTable, TableKind::Hole>;
template class TablesOf<RevisionTable, TableKind::Revision>;

// Checks all arguments before building anything, so a refused call leaves the sheet as it was. The
// table is put together in a local and appended in one step.
Result<CustomTable> CustomTables::Add(const QString& title, Point2 at, int columns, int rows,
                                      const QStringList& titles, const QStringList& contents,
                                      const QList<double>& widths, const QList<double>& heights) const
{
    auto data = Data();
    auto sheet = SheetIn(data, m_id);
    if (!sheet)
        return sheet.Error();
    // A table may start without rows but not without columns.
    if (columns < 1 || rows < 0)
        return Failure(QStringLiteral("Add: %1 columns and %2 rows make no table").arg(columns).arg(rows));
    // Titles must match the columns exactly, while contents, widths and heights may be shorter and
    // are filled with defaults below. The product is taken in qsizetype so that large int counts
    // do not overflow.
    if (titles.size() != columns || contents.size() > qsizetype(columns) * rows || widths.size() > columns
        || heights.size() > rows)
        return Failure(QStringLiteral("Add: the titles, contents, widths or heights do not fit %1 × %2")
                           .arg(columns)
                           .arg(rows));
    for (double size : widths + heights) {
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // sizes.
        if (!(size > 0))
            return Failure(QStringLiteral("Add: not a positive size"));
    }
    // The kind is not assigned here, so the new table has the one TableData starts with.
    TableData table;
    table.title = title;
    table.at = at;
    // A column beyond the given widths gets 2; all columns start left-justified.
    for (int c = 0; c < columns; ++c)
        table.columns.append({titles[c], kLeftJustify, widths.value(c, 2)});
    for (int r = 0; r < rows; ++r) {
        TableRowData row;
        row.height = heights.value(r, 0.7);
        // Contents run row by row: with 3 columns, row 1 and column 2 (both 0-based) read entry 5.
        // An entry past the end gives an empty cell, so each row still gets one cell per column.
        for (int c = 0; c < columns; ++c)
            row.cells.append(contents.value(qsizetype(r) * columns + c));
        table.rows.append(row);
    }
    // Append supplies the id for the handle; m_id is the sheet, which the table handle keeps as
    // its owner.
    return CustomTable(DrawingTable(m_session, m_document, Append(*data.Value(), sheet.Value()->tables, table), m_id));
}

// --- a table

template class SheetElement<DrawingTable, TableData>;

Result<QString> DrawingTable::Title() const { return Field(Element(), &TableData::title); }
Status DrawingTable::Title(const QString& title) const { return SetField(Element(), &TableData::title, title); }
Result<bool> DrawingTable::ShowTitle() const { return Field(Element(), &TableData::showTitle); }
Status DrawingTable::ShowTitle(bool shown) const { return SetField(Element(), &TableData::showTitle, shown); }
Result<Point2> DrawingTable::Position() const { return Field(Element(), &TableData::at); }

Result<int> DrawingTable::Type() const
{
    auto table = Element();
    if (!table)
        return table.Error();
    switch (table.Value()->kind) {
    case TableKind::Custom: return kCustomTableObject;
    case TableKind::Hole: return kHoleTableObject;
    case TableKind::Revision: return kRevisionTableObject;
    }
    // Reached only if the stored kind is none of the enumerators above; it then reports a custom
    // table.
    return kCustomTableObject;
}

AttributeSets DrawingTable::AttributeSets() const
{
    return inventor::AttributeSets(m_session, m_document, m_id, SetOwner::Table);
}

Status DrawingTable::Delete() const
{
    // Matches by id, so the table's position in the sheet's list does not matter.
    return Removing(ListIn(SheetIn(Data(), m_owner), &SheetData::tables),
                    [this](const TableData& table) { return table.id == m_id; });
}

// --- columns

template class Elements<TableColumn>;

Result<TableColumn> TableColumns::Add(const QString& title, int target, bool insertBefore, double width) const
{
    auto table = CustomOnly(TableIn(Data(), m_owner, m_id), "Add");
    if (!table)
        return table.Error();
    TableData& data = *table.Value();
    // Unlike TableRows::Add, a target past the last column is an error rather than an append.
    if (target < 0 || target > data.columns.size())
        return Failure(QStringLiteral("Add: no column %1").arg(target));
    if (!(width > 0))
        return Failure(QStringLiteral("Add: not a positive size"));
    // Turns the 1-based target into a 0-based insert position. With 4 columns, target 2 gives 1
    // when inserting before and 2 when inserting after; target 0 gives 4, the end, whatever
    // insertBefore says.
    const int at = target == 0 ? int(data.columns.size()) : (insertBefore ? target - 1 : target);
    data.columns.insert(at, {title, kLeftJustify, width});
    // Each row takes an empty cell at the same position, or the cells to the right would fall
    // under the wrong titles.
    for (TableRowData& row : data.rows)
        row.cells.insert(at, QString());
    Changed();
    return TableColumn(m_session, m_document, m_id, m_owner, at);
}

Result<TableData*> TableColumn::Table(const char*) const
{
    // The position is tested on each call, but it is only a position: once a column to the left is
    // removed, the same handle refers to the next column along.
    return Standing(TableIn(Data(), m_owner, m_id), &TableData::columns, m_index);
}

Result<QString> TableColumn::Title() const
{
    return Reading<QString>(Table(nullptr), [&](auto& table) { return table.columns[m_index].title; });
}

Status TableColumn::Title(const QString& title) const
{
    return Changing(Table("Title"), [&](auto& table) -> Status {
        table.columns[m_index].title = title;
        return Success();
    });
}

Result<int> TableColumn::ValueHorizontalJustification() const
{
    return Reading<int>(Table(nullptr), [&](auto& table) { return table.columns[m_index].justify; });
}

Status TableColumn::ValueHorizontalJustification(int code) const
{
    return Changing(Table("ValueHorizontalJustification"), [&](auto& table) -> Status {
        // Tested before the write, so an unknown code leaves the stored justification as it was.
        if (!ValidJustification(code))
            return Failure(QStringLiteral("ValueHorizontalJustification: unknown code %1").arg(code));
        table.columns[m_index].justify = code;
        return Success();
    });
}

Result<double> TableColumn::Width() const
{
    return Reading<double>(Table(nullptr), [&](auto& table) { return table.columns[m_index].width; });
}

Status TableColumn::Delete() const
{
    // The position is checked first and the kind second, so a column that is gone is reported as
    // deleted even in a table that refuses the change.
    auto table = CustomOnly(Table("Delete"), "Delete");
    if (!table)
        return table.Error();
    TableData& data = *table.Value();
    data.columns.removeAt(m_index);
    // The cells go with their column so that cell positions keep matching column positions.
    for (TableRowData& row : data.rows)
        row.cells.removeAt(m_index);
    Changed();
    return Success();
}

// --- rows and cells

template class Elements<TableRow>;

Result<TableRow> TableRows::Add(int target, bool insertBefore, double height) const
{
    auto table = CustomOnly(TableIn(Data(), m_owner, m_id), "Add");
    if (!table)
        return table.Error();
    TableData& data = *table.Value();
    if (target < 0)
        return Failure(QStringLiteral("Add: no row %1").arg(target));
    if (!(height > 0))
        return Failure(QStringLiteral("Add: not a positive size"));
    const int count = int(data.rows.size());
    // Target 0 and targets past the end append. With 3 rows, target 2 gives position 1 before and
    // 2 after, and target 9 gives 3.
    const int at = target == 0 || target > count ? count : (insertBefore ? target - 1 : target);
    TableRowData row;
    row.height = height;
    // The new row needs one cell per existing column, since cells are addressed by column
    // position.
    for (qsizetype c = 0; c < data.columns.size(); ++c)
        row.cells.append(QString());
    data.rows.insert(at, row);
    Changed();
    return TableRow(m_session, m_document, m_id, m_owner, at);
}

Result<TableCell> TableRow::Item(int column) const
{
    auto table = TableIn(Data(), m_owner, m_id);
    if (!table)
        return table.Error();
    // The row is checked before the column, so a vanished row reports deletion and not a bad
    // column number.
    if (m_index >= table.Value()->rows.size())
        return Failure(kDeleted);
    if (column < 1 || column > table.Value()->columns.size())
        return Failure(QStringLiteral("Item: no column %1").arg(column));
    return TableCell(m_session, m_document, m_id, m_owner, m_index, column - 1);
}

Result<double> TableRow::Height() const
{
    return Reading<double>(Standing(TableIn(Data(), m_owner, m_id), &TableData::rows, m_index),
                           [this](const TableData& table) { return table.rows[m_index].height; });
}

Status TableRow::Delete() const
{
    // Here the kind is checked before the position, the reverse of TableColumn::Delete.
    auto table = Standing(CustomOnly(TableIn(Data(), m_owner, m_id), "Delete"), &TableData::rows, m_index);
    if (!table)
        return table.Error();
    table.Value()->rows.removeAt(m_index);
    Changed();
    return Success();
}

Status TableRow::MoveTo(int target) const
{
    auto table = Standing(CustomOnly(TableIn(Data(), m_owner, m_id), "MoveTo"), &TableData::rows, m_index);
    if (!table)
        return table.Error();
    TableData& data = *table.Value();
    if (target < 1 || target > data.rows.size())
        return Failure(QStringLiteral("MoveTo: no row %1").arg(target));
    // The row is taken out and put back so that it ends at the target: moving A in A B C D to 3
    // gives B C A D. This handle keeps its old position and so then refers to B.
    data.rows.move(m_index, target - 1);
    Changed();
    return Success();
}

// Returns the table along with the cell's text because callers need the kind to know whether the
// text is plain or formatted. Both pointers lead into the document's own data, so use them at once
// and not after rows or columns have changed.
Result<std::pair<TableData*, QString*>> TableCell::Cell(const char*) const
{
    auto table = TableIn(Data(), m_owner, m_id);
    if (!table)
        return table.Error();
    TableData& data = *table.Value();
    if (m_row >= data.rows.size() || m_column >= data.rows[m_row].cells.size())
        return Failure(kDeleted);
    return std::pair<TableData*, QString*>(&data, &data.rows[m_row].cells[m_column]);
}

Result<QString> TableCell::Value() const
{
    auto cell = Cell(nullptr);
    if (!cell)
        return cell.Error();
    // A custom cell is returned as stored, so markup-like characters in it stay literal; other
    // kinds are reduced to plain text.
    if (cell.Value().first->kind == TableKind::Custom)
        return *cell.Value().second;
    return PlainText(*cell.Value().second);
}

Status TableCell::Value(const QString& value) const
{
    auto cell = Cell("Value");
    if (!cell)
        return cell.Error();
    *cell.Value().second = cell.Value().first->kind == TableKind::Custom ? value : FormattedFromPlain(value);
    // Plain input is converted for text cells before it is stored, which keeps their content in
    // formatted form.
    Changed();
    return Success();
}

Result<QString> TableCell::Text() const { return Value(); }

Result<QString> TableCell::FormattedText() const
{
    auto cell = Cell(nullptr);
    if (!cell)
        return cell.Error();
    // A custom cell's plain value is converted on the way out; the stored text does not change.
    if (cell.Value().first->kind == TableKind::Custom)
        return FormattedFromPlain(*cell.Value().second);
    return *cell.Value().second;
}

Status TableCell::FormattedText(const QString& formatted) const
{
    auto cell = Cell("FormattedText");
    if (!cell)
        return cell.Error();
    if (cell.Value().first->kind == TableKind::Custom)
        return Failure(QStringLiteral("FormattedText: a custom table's cell takes a Value"));
    // A refused text returns here, before the change is announced.
    if (const Status written = WriteFormatted(*cell.Value().second, formatted); !written)
        return written;
    Changed();
    return Success();
}

Result<int> TableCell::Type() const
{
    auto cell = Cell(nullptr);
    if (!cell)
        return cell.Error();
    switch (cell.Value().first->kind) {
    case TableKind::Custom: return kCustomTableCellObject;
    case TableKind::Hole: return kHoleTableCellObject;
    case TableKind::Revision: return kRevisionTableCellObject;
    }
    return kCustomTableCellObject;
}

} // namespace inventor
