/*
 * Reads and edits drawing tables: cell texts, row and column sizes, position, and removal of rows
 * and columns. A cell record holds no text, only its row, its column and the id of a note in the
 * model's note list, so text changes and deletions touch both lists. Cells and merges count from
 * 1; a merge is held as top row, left column, bottom row, right column, and its content sits on
 * the top-left cell. A table here has the single segment 0. Edits check their arguments first and
 * report the change to the session last.
 */
#include "platform/proe/Table.h"

#include <numeric>

namespace proe {

Result<std::pair<OpenModel*, TableData*>> Table::Data(const char* member) const
{
    return Entering("Table", member, {}, [this](ModelData& data) { return data.FindTable(m_id); });
}

// Has three outcomes: an error for a position outside the table, a null pointer for a valid cell
// with no record yet, and otherwise the record. Callers must test for both. The pointer points
// into the table's cell list, so it must not be used after cells are added or removed.
Result<const CellData*> Table::Cell(const OpenModel&, const TableData& table, const CellDescriptor& cell,
                                    const char* member) const
{
    if (cell.Row < 1 || cell.Row > table.rows.size() || cell.Column < 1 || cell.Column > table.columns.size())
        return MemberFailure(QLatin1String(member), QStringLiteral("cell %1, %2 outside the table").arg(cell.Row).arg(cell.Column));
    int row = cell.Row;
    int column = cell.Column;
    // A position inside a merge is redirected to the merge's top-left cell. With a merge of 1, 1,
    // 2, 3, asking for cell 2, 2 looks up cell 1, 1.
    for (const auto& merge : table.merges) {
        if (row >= merge[0] && row <= merge[2] && column >= merge[1] && column <= merge[3]) {
            row = merge[0];
            column = merge[1];
        }
    }
    for (const CellData& data : table.cells) {
        if (data.row == row && data.column == column)
            return &data;
    }
    // A successful result holding null: the cell exists but has never been given a text.
    return static_cast<const CellData*>(nullptr);
}

// Needs a table with a live link but does not compare the row and column with its size. That check
// happens in Cell, when the descriptor is used.
Result<CellDescriptor> CellDescriptor::Create(const Table& of, int row, int column)
{
    if (!of.LinkOf())
        return Failure(cadsession::kDeleted);
    if (const Status entered = of.LinkOf()->Enter(QStringLiteral("CellDescriptor.Create")); !entered)
        return entered.Error();
    return CellDescriptor{row, column};
}

Result<qint64> Table::ID() const
{
    auto table = Data("ID");
    return table ? Result<qint64>(m_id) : table.Error();
}

Result<int> Table::GetRowCount() const
{
    auto table = Data("GetRowCount");
    return table ? Result<int>(int(table.Value().second->rows.size())) : table.Error();
}

Result<int> Table::GetColumnCount() const
{
    auto table = Data("GetColumnCount");
    return table ? Result<int>(int(table.Value().second->columns.size())) : table.Error();
}

Result<double> Table::GetRowSize(int segment, int row) const { return LineSize("GetRowSize", segment, row, true); }

Result<double> Table::GetColumnSize(int segment, int column) const
{
    return LineSize("GetColumnSize", segment, column, false);
}

Result<double> Table::LineSize(const char* member, int segment, int index, bool row) const
{
    auto table = Data(member);
    if (!table)
        return table.Error();
    const QList<double>& sizes = row ? table.Value().second->rows : table.Value().second->columns;
    // Indexes count from 0 here, unlike cell positions: a table of three rows takes 0 to 2, and
    // row 0 is the one that cells call row 1.
    if (segment != 0 || index < 0 || index >= sizes.size())
        return MemberFailure(QLatin1String(member), QStringLiteral("no %1 %2 in segment %3")
                                                        .arg(row ? QStringLiteral("row") : QStringLiteral("column"))
                                                        .arg(index)
                                                        .arg(segment));
    return sizes[index];
}

Result<QStringList> Table::GetText(const CellDescriptor& cell, int mode) const
{
    auto table = Data("GetText");
    if (!table)
        return table.Error();
    if (mode != 0)
        return MemberFailure(QStringLiteral("GetText"), QStringLiteral("mode %1 not supported").arg(mode));
    auto found = Cell(*table.Value().first, *table.Value().second, cell, "GetText");
    if (!found)
        return found.Error();
    // Stays empty for a cell without a note, which is not an error. Otherwise each note line
    // becomes one string, its runs joined without a separator.
    QStringList lines;
    if (const CellData* data = found.Value()) {
        if (const NoteData* note = table.Value().first->data.FindNote(data->note)) {
            for (const TextLine& line : note->lines) {
                QString text;
                for (const TextData& run : line)
                    text += run.text;
                lines.append(text);
            }
        }
    }
    return lines;
}

Result<std::optional<qint64>> Table::GetCellNoteId(const CellDescriptor& cell) const
{
    // Errors carry the name GetCellNote because that member gets its answer through this one.
    auto table = Data("GetCellNote");
    if (!table)
        return table.Error();
    auto found = Cell(*table.Value().first, *table.Value().second, cell, "GetCellNote");
    if (!found)
        return found.Error();
    return found.Value() ? std::optional<qint64>(found.Value()->note) : std::nullopt;
}

Result<std::optional<Note>> Table::GetCellNote(const CellDescriptor& cell) const
{
    auto id = GetCellNoteId(cell);
    if (!id)
        return id.Error();
    return id.Value() ? std::optional<Note>(Note(m_link, m_document, *id.Value())) : std::nullopt;
}

Result<bool> Table::CheckIfIsFromFormat(int sheet) const
{
    auto table = Data("CheckIfIsFromFormat");
    // A fromFormat of 0 means the table comes from no format, so it is ruled out first; otherwise
    // asking about sheet 0 would match it.
    return table ? Result<bool>(table.Value().second->fromFormat != 0 && table.Value().second->fromFormat == sheet)
                 : table.Error();
}

Result<std::pair<OpenModel*, TableData*>> Table::Segment(const char* member, int segment) const
{
    auto table = Data(member);
    // A failed lookup is passed on as it is; the segment number is judged only once the table has
    // been found.
    if (table && segment != 0)
        return MemberFailure(QLatin1String(member), QStringLiteral("no segment %1").arg(segment));
    return table;
}

Result<int> Table::SegmentSheet(int segment) const
{
    return Segment("SegmentSheet", segment).Map([](const auto& table) { return table.second->sheet; });
}

Result<Point> Table::SegmentOrigin(int segment) const
{
    return Segment("SegmentOrigin", segment).Map([](const auto& table) { return table.second->origin; });
}

namespace {

// The anchor of a cell's note: the middle of the cell (of its merge).
Point CellMiddle(const TableData& table, int row, int column)
{
    // The row and column must be the top-left cell when the cell is merged, since only a merge
    // starting there widens the area. Without one, the area is the single cell.
    int lastRow = row, lastColumn = column;
    for (const auto& merge : table.merges) {
        if (merge[0] == row && merge[1] == column) {
            lastRow = merge[2];
            lastColumn = merge[3];
        }
    }
    // Rows count downwards while y grows upwards from the table's origin at the lower left, so
    // distances from the top are taken off the full height. With rows 10 and 20, a first column of
    // 30 and origin 0, 0, cell 2, 1 spans 10 to 30 from the top and its middle is 15, 10.
    const double height = std::accumulate(table.rows.begin(), table.rows.end(), 0.0);
    const double left = std::accumulate(table.columns.begin(), table.columns.begin() + (column - 1), 0.0);
    const double right = std::accumulate(table.columns.begin(), table.columns.begin() + lastColumn, 0.0);
    const double top = std::accumulate(table.rows.begin(), table.rows.begin() + (row - 1), 0.0);
    const double bottom = std::accumulate(table.rows.begin(), table.rows.begin() + lastRow, 0.0);
    return {table.origin[0] + (left + right) / 2, table.origin[1] + height - (top + bottom) / 2};
}

// Removes row or column `index` (1-based) of the cells and merges: a
// merge's top-left cell in it moves to the next; the notes of the cells
// that go are removed.
void DeleteLine(ModelData& drawing, TableData& table, int index, bool row)
{
    const auto first = [row](const std::array<int, 4>& merge) { return row ? merge[0] : merge[1]; };
    const auto last = [row](const std::array<int, 4>& merge) { return row ? merge[2] : merge[3]; };
    // Collects note ids, which identify both the cells and the notes to remove, so the two lists
    // stay in step.
    QSet<qint64> gone;
    for (CellData& cell : table.cells) {
        int& at = row ? cell.row : cell.column;
        if (at != index)
            continue;
        bool moved = false;
        for (const auto& merge : table.merges) {
            // A merge that reaches past the deleted line survives, and so must its text. Its cell
            // steps to the next line here and is pulled back by the shift below: for rows 2 to 4
            // with row 2 deleted, the cell goes from 2 to 3 and back to 2.
            if (first(merge) == index && last(merge) > index && merge[0] == cell.row && merge[1] == cell.column)
                moved = true;
        }
        if (moved)
            ++at;
        else
            gone.insert(cell.note);
    }
    table.cells.removeIf([&gone](const CellData& cell) { return gone.contains(cell.note); });
    drawing.notes.removeIf([&gone](const NoteData& note) { return gone.contains(note.id); });
    // Runs after the removal, so the cells left over lie before or after the deleted line, and
    // those after it close the gap.
    for (CellData& cell : table.cells) {
        int& at = row ? cell.row : cell.column;
        if (at > index)
            --at;
    }
    for (auto& merge : table.merges) {
        int& from = row ? merge[0] : merge[1];
        int& to = row ? merge[2] : merge[3];
        // The two ends are treated differently on purpose. A merge starting on the deleted line
        // keeps its start, because the next line moves into that place, while its end moves up:
        // rows 2 to 4 become 2 to 3 when row 2 goes.
        if (from > index)
            --from;
        if (to >= index)
            --to;
    }
    // A merge lying wholly in the deleted line now ends before it starts, and one shrunk to a
    // single cell merges nothing; both are dropped.
    table.merges.removeIf([](const std::array<int, 4>& merge) {
        return merge[2] < merge[0] || merge[3] < merge[1] || (merge[0] == merge[2] && merge[1] == merge[3]);
    });
    (row ? table.rows : table.columns).removeAt(index - 1);
    drawing.PruneReferences();
}

} // namespace

Status Table::SetText(const CellDescriptor& cell, const QStringList& lines) const
{
    auto table = Data("SetText");
    if (!table)
        return table.Error();
    auto [model, data] = table.Value();
    auto found = Cell(*model, *data, cell, "SetText");
    if (!found)
        return found.Error();
    QList<TextLine> text;
    // An empty line is stored as one space, so GetText returns " " for it and not an empty string.
    for (const QString& line : lines)
        text.append({TextData{line.isEmpty() ? QStringLiteral(" ") : line, 0, false}});
    // A cell that already has a note keeps it, with its id, position and other settings; only the
    // lines are replaced.
    if (found.Value()) {
        model->data.FindNote(found.Value()->note)->lines = text;
    } else {
        // A merged cell's text lives on its top-left cell.
        int row = cell.Row, column = cell.Column;
        // Cell follows the merge for its own search but hands back only null, so the top-left
        // position is worked out again for the new record.
        for (const auto& merge : data->merges) {
            if (row >= merge[0] && row <= merge[2] && column >= merge[1] && column <= merge[3]) {
                row = merge[0];
                column = merge[1];
            }
        }
        // The note and the cell record are made together: cellOf ties the note to the table, which
        // lets MoveSegment find it, and the cell record holds the note's id for later lookups.
        NoteData note;
        note.id = model->data.NewId();
        note.sheet = data->sheet;
        note.cellOf = data->id;
        note.lines = text;
        note.justification = 1;
        note.attach.at = CellMiddle(*data, row, column);
        model->data.notes.append(note);
        data->cells.append({row, column, note.id});
    }
    m_session->ContentChanged(*model);
    return Success();
}

Status Table::DeleteRow(int row, bool) const { return DeleteLineAt("DeleteRow", row, true); }
Status Table::DeleteColumn(int column, bool) const { return DeleteLineAt("DeleteColumn", column, false); }

Status Table::DeleteLineAt(const char* member, int index, bool row) const
{
    auto table = Data(member);
    if (!table)
        return table.Error();
    auto [model, data] = table.Value();
    const qsizetype count = row ? data->rows.size() : data->columns.size();
    const QString line = row ? QStringLiteral("row") : QStringLiteral("column");
    // A table keeps at least one row and one column. With a single line left that reason is given
    // whatever the index, even one out of range.
    if (index < 1 || index > count || count == 1)
        return MemberFailure(QLatin1String(member), count == 1 ? QStringLiteral("the last %1 cannot go").arg(line)
                                                               : QStringLiteral("no %1 %2").arg(line).arg(index));
    DeleteLine(model->data, *data, index, row);
    m_session->ContentChanged(*model);
    return Success();
}

Status Table::MoveSegment(int segment, const Point& origin, bool) const
{
    auto table = Segment("MoveSegment", segment);
    if (!table)
        return table.Error();
    auto [model, data] = table.Value();
    // The shift must be worked out before the origin is overwritten. Moving from 10, 20 to 15, 18
    // gives 5 and -2.
    const double dx = origin[0] - data->origin[0];
    const double dy = origin[1] - data->origin[1];
    data->origin = origin;
    // Cell notes hold absolute positions, so each note of this table moves by the same shift;
    // otherwise the texts would stay at the old place.
    for (NoteData& note : model->data.notes) {
        if (note.cellOf == data->id) {
            note.attach.at[0] += dx;
            note.attach.at[1] += dy;
        }
    }
    m_session->ContentChanged(*model);
    return Success();
}

} // namespace proe
