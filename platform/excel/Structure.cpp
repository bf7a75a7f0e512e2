#include "platform/excel/Structure.h"

#include "platform/excel/CellValues.h"
#include "platform/excel/DefinedNames.h"
#include "platform/excel/ExcelErrors.h"
#include "platform/excel/FormulaRefs.h"
#include "platform/excel/SheetOps.h"

#include <algorithm>

namespace excel::detail {
namespace {

// What an inserted line takes from its neighbour: formats and edges, no
// value, run or link.
CellData FormatOnly(const CellData& cell)
{
    CellData copy;
    copy.col = cell.col;
    copy.format = cell.format;
    copy.bottom = cell.bottom;
    copy.right = cell.right;
    copy.ownsEdge = cell.ownsEdge;
    return copy;
}

RowData RowFormatOnly(const RowData& row)
{
    RowData copy;
    copy.height = row.height;
    copy.format = row.format;
    copy.bottom = row.bottom;
    copy.vertical = row.vertical;
    for (const CellData& cell : row.cells)
        copy.cells.push_back(FormatOnly(cell));
    return copy;
}

// Everything positioned that is not a cell: merges, links, pictures, live
// ranges and the view.
void MoveTheRest(SheetData& sheet, const ShiftMap& map)
{
    MoveReferences(sheet, map);

    sheet.merges.Move(map);

    std::erase_if(sheet.links, [&](LinkData& link) { return !map.MapCell(link.row, link.col); });

    MoveNames(sheet, map);
    PageSetupData& page = sheet.page;
    if (map.rows && map.FullBand()) {
        std::vector<int> breaks;
        for (const int row : page.manualBreaks) {
            const int moved = map.Map(row);
            if (moved > 1)
                breaks.push_back(moved);
        }
        page.manualBreaks = std::move(breaks);
    }

    if (map.FullBand()) {
        std::erase_if(sheet.shapes, [&](const std::shared_ptr<ShapeData>& shape) {
            const bool kept = map.rows ? map.MapSpan(shape->fromRow, shape->toRow)
                                       : map.MapSpan(shape->fromCol, shape->toCol);
            shape->alive = kept;
            return !kept;
        });
    }

    std::erase_if(sheet.liveRanges, [&](const std::weak_ptr<RangeRef>& weak) {
        const auto ref = weak.lock();
        if (!ref)
            return true;
        if (!ref->deleted && !map.MapRect(ref->rect))
            ref->deleted = true;
        return false;
    });

    ViewData& view = sheet.view;
    if (!map.MapRect(view.selection))
        view.selection = Rect{map.rows ? map.at : 1, map.rows ? 1 : map.at, map.rows ? map.at : 1, map.rows ? 1 : map.at};
    if (!map.MapCell(view.activeRow, view.activeCol)) {
        view.activeRow = view.selection.r1;
        view.activeCol = view.selection.c1;
    }
    if (map.FullBand()) {
        int& split = map.rows ? view.splitRow : view.splitCol;
        if (split > 0 && map.at <= split) {
            int first = 1, last = split;
            split = map.MapSpan(first, last) ? last : 0;
        }
    }
}

// The edge left between the neighbours of deleted lines: the upper (left)
// one's if it has a line, else the lower (right) one's.
void JoinEdges(Edge& upper, const Edge& lower)
{
    if (!upper.HasLine() && lower.HasLine())
        upper = lower;
}

void InsertRows(SheetData& sheet, int at, int count)
{
    auto& rows = sheet.rows;
    const bool takesAbove = at >= 2 && at - 1 < int(rows.size());
    const RowData proto = takesAbove ? RowFormatOnly(rows[size_t(at - 1)]) : RowData();
    rows.Insert(at, count, proto, takesAbove);
    const bool topEdges = rows[0].bottom.IsSet() || !rows[0].cells.empty();
    if (at == 1 && topEdges) {
        // The top edges of the old row 1 go down with it.
        RowData& below = sheet.GetRow(count);
        RowData& top = sheet.GetRow(0);
        below.bottom = top.bottom;
        top.bottom = Edge();
        for (CellData& cell : top.cells) {
            below.Get(cell.col).bottom = cell.bottom;
            cell.bottom = Edge();
        }
    }
    rows.DropAfter(kMaxRows);
}

void DeleteRows(SheetData& sheet, int at, int count)
{
    auto& rows = sheet.rows;
    const int lowerIndex = at + count - 1;
    if (lowerIndex < int(rows.size())) {
        const RowData lower = rows[size_t(lowerIndex)];
        RowData& upper = sheet.GetRow(at - 1);
        JoinEdges(upper.bottom, lower.bottom);
        for (const CellData& cell : lower.cells) {
            if (cell.bottom.HasLine())
                JoinEdges(upper.Get(cell.col).bottom, cell.bottom);
        }
    }
    rows.Erase(at, count);
}

void InsertColumnsInRow(RowData& row, int at, int count, bool takesLeft)
{
    auto& cells = row.cells;
    std::optional<CellData> proto;
    if (takesLeft) {
        if (const CellData* left = row.Find(at - 1))
            proto = FormatOnly(*left);
    }
    const auto first = std::lower_bound(cells.begin(), cells.end(), at,
                                        [](const CellData& c, int v) { return c.col < v; });
    for (auto it = first; it != cells.end(); ++it)
        it->col += count;
    std::erase_if(cells, [](const CellData& c) { return c.col > kMaxColumns; });
    if (proto) {
        std::vector<CellData> added;
        for (int i = 0; i < count && at + i <= kMaxColumns; ++i) {
            CellData cell = *proto;
            cell.col = at + i;
            added.push_back(std::move(cell));
        }
        const auto pos = std::lower_bound(cells.begin(), cells.end(), at,
                                          [](const CellData& c, int v) { return c.col < v; });
        cells.insert(pos, added.begin(), added.end());
    }
    if (at == 1 && count <= kMaxColumns) {
        // The left edges of the old column A go right with it.
        if (CellData* virtualCell = row.Find(0)) {
            const Edge left = virtualCell->right;
            virtualCell->right = Edge();
            if (left.IsSet())
                row.Get(count).right = left;
        }
    }
}

void InsertColumns(SheetData& sheet, int at, int count)
{
    const bool takesLeft = at >= 2;
    for (auto& [r, row] : sheet.rows)
        InsertColumnsInRow(row, at, count, takesLeft);
    auto& cols = sheet.cols;
    const ColumnData proto = takesLeft && at - 1 < int(cols.size()) ? cols[size_t(at - 1)] : ColumnData();
    if (at < int(cols.size()))
        cols.insert(cols.begin() + at, size_t(count), proto);
    else if (!proto.IsDefault()) {
        cols.resize(size_t(at));
        cols.insert(cols.end(), size_t(count), proto);
    }
    if (cols.size() > size_t(kMaxColumns) + 1)
        cols.resize(size_t(kMaxColumns) + 1);
}

void DeleteColumns(SheetData& sheet, int at, int count)
{
    const int last = at + count - 1;
    for (auto& [r, row] : sheet.rows) {
        if (const CellData* right = row.Find(last); right && right->right.HasLine()) {
            const Edge lower = right->right;
            JoinEdges(row.Get(at - 1).right, lower);
        }
        std::erase_if(row.cells, [&](const CellData& c) { return c.col >= at && c.col <= last; });
        for (CellData& cell : row.cells) {
            if (cell.col > last)
                cell.col -= count;
        }
    }
    auto& cols = sheet.cols;
    const ColumnData* upper = sheet.Column(at - 1);
    const ColumnData* lower = sheet.Column(last);
    if (upper && lower) {
        Edge joined = upper->right;
        JoinEdges(joined, lower->right);
        cols[size_t(at - 1)].right = joined;
    }
    if (at < int(cols.size()))
        cols.erase(cols.begin() + at, cols.begin() + std::min<int>(int(cols.size()), at + count));
}

// Cells of a band moved along one axis: those at or past `at` move by
// count; deleted ones go, and inserted ones take the neighbour's formats.
void ShiftBand(SheetData& sheet, const ShiftMap& map)
{
    struct Moved {
        int r;
        CellData cell;
    };
    std::vector<Moved> moved;
    for (auto& [r, stored] : sheet.rows) {
        auto& cells = stored.cells;
        for (auto it = cells.begin(); it != cells.end();) {
            int row = r, col = it->col;
            const int along = map.rows ? row : col;
            const int across = map.rows ? col : row;
            if (along >= map.at && across >= map.lo && across <= map.hi && along >= 1 && col >= 1) {
                if (map.MapCell(row, col)) {
                    CellData cell = std::move(*it);
                    cell.col = col;
                    moved.push_back({row, std::move(cell)});
                }
                it = cells.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Moved& m : moved) {
        RowData& row = sheet.GetRow(m.r);
        const int col = m.cell.col;
        row.Get(col) = std::move(m.cell);
    }
    if (!map.Insert() || map.at < 2)
        return;
    for (int across = map.lo; across <= map.hi; ++across) {
        const int r = map.rows ? map.at - 1 : across;
        const int c = map.rows ? across : map.at - 1;
        const CellData* neighbour = sheet.Cell(r, c);
        if (!neighbour)
            continue;
        const CellData proto = FormatOnly(*neighbour);
        for (int i = 0; i < map.count; ++i) {
            const int nr = map.rows ? map.at + i : across;
            const int nc = map.rows ? across : map.at + i;
            CellData cell = proto;
            cell.col = nc;
            sheet.GetRow(nr).Get(nc) = std::move(cell);
        }
    }
}

} // namespace

void InsertLines(SheetData& sheet, bool rows, int at, int count)
{
    if (rows)
        InsertRows(sheet, at, count);
    else
        InsertColumns(sheet, at, count);
    MoveTheRest(sheet, ShiftMap{rows, at, count, 1, rows ? kMaxColumns : kMaxRows});
    Touch(sheet);
}

void DeleteLines(SheetData& sheet, bool rows, int at, int count)
{
    if (rows)
        DeleteRows(sheet, at, count);
    else
        DeleteColumns(sheet, at, count);
    MoveTheRest(sheet, ShiftMap{rows, at, -count, 1, rows ? kMaxColumns : kMaxRows});
    Touch(sheet);
}

void InsertCells(SheetData& sheet, const Rect& rect, bool down)
{
    const ShiftMap map = down ? ShiftMap{true, rect.r1, rect.Rows(), rect.c1, rect.c2}
                              : ShiftMap{false, rect.c1, rect.Columns(), rect.r1, rect.r2};
    ShiftBand(sheet, map);
    MoveTheRest(sheet, map);
    Touch(sheet);
}

void DeleteCells(SheetData& sheet, const Rect& rect, bool up)
{
    const ShiftMap map = up ? ShiftMap{true, rect.r1, -rect.Rows(), rect.c1, rect.c2}
                            : ShiftMap{false, rect.c1, -rect.Columns(), rect.r1, rect.r2};
    ShiftBand(sheet, map);
    MoveTheRest(sheet, map);
    Touch(sheet);
}

void DeleteEverything(SheetData& sheet)
{
    sheet.rows.Reset();
    sheet.cols.assign(1, ColumnData());
    sheet.layer.Clear();
    sheet.layerHorizontal = Edge();
    sheet.layerVertical = Edge();
    sheet.defaultRowHeight = SheetData().defaultRowHeight;
    sheet.defaultColWidth = SheetData().defaultColWidth;
    sheet.merges.clear();
    sheet.links.clear();
    // Manual page breaks belong to their rows and go with them: a sheet
    // blanked and formed again starts without the pages of its old form.
    sheet.page.manualBreaks.clear();
    sheet.page.lastRegionFixed = false;
    for (const auto& shape : sheet.shapes)
        shape->alive = false;
    sheet.shapes.clear();
    Touch(sheet);
}

namespace {

// One source cell as the copy writes it.
struct CellCopy {
    int dr = 0, dc = 0;
    basic::Variant value;
    std::shared_ptr<Formula> formula;
    std::vector<Run> runs;
    std::vector<std::pair<Prop, PropValue>> props;
    Edge top, left, bottom, right;
};

struct Block {
    Rect from;
    std::vector<CellCopy> cells;
    std::vector<RowData> wholeRows; // for whole rows: the rows themselves
    RowData above;                  // for whole rows: the row above them, for the line on top
    std::vector<double> widths;     // for whole columns
    std::vector<Rect> merges;       // relative to the block
    std::vector<LinkData> links;    // relative to the block
    int dr = 0, dc = 0;             // how far relative formula parts move
};

// A copy moves formulas' relative parts with the block; a cut keeps every
// formula pointing where it pointed.
Block TakeBlock(const SheetData& sheet, const Rect& from, const SheetData& target, int toRow, int toCol, bool cut)
{
    Block block;
    block.from = from;
    if (!cut) {
        block.dr = toRow - from.r1;
        block.dc = toCol - from.c1;
    }
    if (from.WholeRows()) {
        for (int r = from.r1; r <= from.r2; ++r) {
            const RowData* row = sheet.Row(r);
            block.wholeRows.push_back(row ? *row : RowData());
        }
        if (const RowData* above = sheet.Row(from.r1 - 1))
            block.above = *above;
    } else {
        const int lastRow = std::min(from.r2, std::max(int(sheet.rows.size()) - 1, 1));
        for (int r = from.r1; r <= lastRow; ++r) {
            for (int c = from.c1; c <= from.c2; ++c) {
                CellCopy copy;
                copy.dr = r - from.r1;
                copy.dc = c - from.c1;
                if (const CellData* cell = sheet.Cell(r, c)) {
                    copy.value = cell->value;
                    if (cell->formula)
                        copy.formula = ShiftedCopy(*cell->formula, block.dr, block.dc);
                    copy.runs = cell->runs;
                }
                const int tr = toRow + copy.dr, tc = toCol + copy.dc;
                for (int p = 0; p < kPropCount; ++p) {
                    const Prop prop = Prop(p);
                    if (EffectiveEntry(sheet, r, c, prop) || EffectiveEntry(target, tr, tc, prop))
                        copy.props.emplace_back(prop, EffectiveProp(sheet, r, c, prop));
                }
                copy.top = HorizontalEdge(sheet, r - 1, c);
                copy.bottom = HorizontalEdge(sheet, r, c);
                copy.left = VerticalEdge(sheet, r, c - 1);
                copy.right = VerticalEdge(sheet, r, c);
                block.cells.push_back(std::move(copy));
            }
        }
    }
    if (from.WholeColumns()) {
        for (int c = from.c1; c <= from.c2; ++c)
            block.widths.push_back(ColumnWidth(sheet, c));
    }
    for (const int i : sheet.merges.Meeting(from)) {
        const Rect& m = sheet.merges.Slot(i);
        if (from.Contains(m))
            block.merges.push_back(Rect{m.r1 - from.r1, m.c1 - from.c1, m.r2 - from.r1, m.c2 - from.c1});
    }
    for (const LinkData& link : sheet.links) {
        if (from.Contains(link.row, link.col)) {
            LinkData copy = link;
            copy.row -= from.r1;
            copy.col -= from.c1;
            block.links.push_back(copy);
        }
    }
    return block;
}

void PutEdge(Edge& slot, const Edge& edge, quint64 stamp)
{
    if (!edge.HasLine() && !slot.HasLine())
        return;
    slot = edge;
    slot.stamp = stamp;
}

// A line on the border of a pasted block: the source's where a copied cell
// holds it, else what the cell outside holds of the line there; nothing when
// neither has one.
std::optional<Edge> BorderLine(const Edge& source, const Edge& existing, quint8 inside)
{
    const quint8 outside = quint8(kOwnersBoth & ~inside);
    if (source.HeldBy(inside)) {
        Edge edge = source;
        edge.owners = existing.HeldBy(outside) ? kOwnersBoth : inside;
        return edge;
    }
    if (existing.HeldBy(outside)) {
        Edge edge = existing;
        edge.owners = outside;
        return edge;
    }
    if (existing.HasLine()) {
        Edge none = existing;
        none.style = EdgeStyle::None;
        return none;
    }
    return std::nullopt;
}

void PutBorderLine(Edge& slot, const Edge& source, const Edge& existing, quint8 inside, quint64 stamp)
{
    if (const std::optional<Edge> edge = BorderLine(source, existing, inside)) {
        slot = *edge;
        slot.stamp = stamp;
    }
}

// The lines above and below pasted whole rows: each row's bottom slots hold
// the line below it, at cell and row level. Where neither side holds a
// line, the slot keeps what it held before the paste.
void PutRowBorder(RowData& holder, const RowData& source, const RowData& existing, quint8 inside, quint64 stamp)
{
    const auto put = [&](Edge& slot, const Edge& sourceLine, const Edge& existingLine, const Edge& before) {
        if (const std::optional<Edge> edge = BorderLine(sourceLine, existingLine, inside)) {
            slot = *edge;
            slot.stamp = stamp;
        } else {
            slot = before;
        }
    };
    put(holder.bottom, source.bottom, existing.bottom, existing.bottom);
    std::vector<int> cols;
    for (const CellData& cell : source.cells)
        cols.push_back(cell.col);
    for (const CellData& cell : existing.cells)
        cols.push_back(cell.col);
    std::sort(cols.begin(), cols.end());
    cols.erase(std::unique(cols.begin(), cols.end()), cols.end());
    for (const int c : cols) {
        const CellData* from = source.Find(c);
        const CellData* was = existing.Find(c);
        const Edge sourceLine = from && from->bottom.stamp >= source.bottom.stamp ? from->bottom : source.bottom;
        const Edge existingLine = was && was->bottom.stamp >= existing.bottom.stamp ? was->bottom : existing.bottom;
        put(holder.Get(c).bottom, sourceLine, existingLine, was ? was->bottom : Edge());
    }
}

void PutBlock(SheetData& target, const Block& block, int toRow, int toCol)
{
    const Rect to{toRow, toCol, toRow + block.from.Rows() - 1, toCol + block.from.Columns() - 1};
    if (to.r2 > kMaxRows || to.c2 > kMaxColumns)
        Raise(Fault::OutsideSheet);
    target.merges.EraseWithin(to);
    std::erase_if(target.links, [&](const LinkData& l) { return to.Contains(l.row, l.col); });
    const quint64 stamp = NextStamp();
    if (!block.wholeRows.empty()) {
        const int lastRow = toRow + int(block.wholeRows.size()) - 1;
        const RowData* below = target.Row(lastRow);
        const RowData existingBelow = below ? *below : RowData();
        for (size_t i = 0; i < block.wholeRows.size(); ++i) {
            RowData& row = target.GetRow(toRow + int(i)) = block.wholeRows[i];
            for (CellData& cell : row.cells) {
                if (cell.formula)
                    PlaceFormula(target, cell, ShiftedCopy(*cell.formula, block.dr, 0));
            }
        }
        // The rows bring the lines they hold: their top line, and the line
        // below only where their last row holds it.
        PutRowBorder(target.GetRow(lastRow), block.wholeRows.back(), existingBelow, kOwnerBefore, stamp);
        RowData& above = target.GetRow(toRow - 1);
        const RowData existingAbove = above;
        PutRowBorder(above, block.above, existingAbove, kOwnerAfter, stamp);
    }
    for (const CellCopy& copy : block.cells) {
        const int r = toRow + copy.dr, c = toCol + copy.dc;
        CellData& cell = target.GetCell(r, c);
        cell.value = copy.value;
        PlaceFormula(target, cell, copy.formula);
        cell.runs = copy.runs;
        for (const auto& [prop, value] : copy.props)
            cell.format.Set(prop, value, stamp);
        // Inner lines come with the cell above or left of them; the lines on
        // the block's border only where a copied cell holds them.
        const bool lastRow = copy.dr == block.from.Rows() - 1;
        const bool lastColumn = copy.dc == block.from.Columns() - 1;
        if (lastRow)
            PutBorderLine(cell.bottom, copy.bottom, HorizontalEdge(target, r, c), kOwnerBefore, stamp);
        else
            PutEdge(cell.bottom, copy.bottom, stamp);
        if (lastColumn)
            PutBorderLine(target.GetCell(r, c).right, copy.right, VerticalEdge(target, r, c), kOwnerBefore, stamp);
        else
            PutEdge(target.GetCell(r, c).right, copy.right, stamp);
        if (copy.dr == 0)
            PutBorderLine(target.GetCell(r - 1, c).bottom, copy.top, HorizontalEdge(target, r - 1, c), kOwnerAfter,
                          stamp);
        if (copy.dc == 0)
            PutBorderLine(target.GetCell(r, c - 1).right, copy.left, VerticalEdge(target, r, c - 1), kOwnerAfter,
                          stamp);
        if (copy.top.HasLine() || copy.bottom.HasLine() || copy.left.HasLine() || copy.right.HasLine())
            target.GetCell(r, c).ownsEdge = true;
    }
    for (size_t i = 0; i < block.widths.size(); ++i)
        target.GetColumn(toCol + int(i)).width = block.widths[i];
    for (const Rect& m : block.merges)
        target.merges.push_back(Rect{m.r1 + toRow, m.c1 + toCol, m.r2 + toRow, m.c2 + toCol});
    for (LinkData link : block.links) {
        link.row += toRow;
        link.col += toCol;
        target.links.push_back(link);
    }
    Touch(target);
}

void RefuseCutThroughMerge(const SheetData& target, const Rect& to)
{
    for (const int i : target.merges.Meeting(to)) {
        if (!to.Contains(target.merges.Slot(i)))
            Raise(Fault::MergedArea);
    }
}

Rect Destination(const Rect& from, int toRow, int toCol)
{
    return Rect{toRow, toCol, toRow + from.Rows() - 1, toCol + from.Columns() - 1};
}

} // namespace

void CopyCells(const SheetData& source, const Rect& from, SheetData& target, int toRow, int toCol)
{
    RefuseCutThroughMerge(target, Destination(from, toRow, toCol));
    const Block block = TakeBlock(source, from, target, toRow, toCol, false);
    PutBlock(target, block, toRow, toCol);
}

void CutCells(SheetData& source, const Rect& from, SheetData& target, int toRow, int toCol)
{
    const Rect to = Destination(from, toRow, toCol);
    RefuseCutThroughMerge(target, to);
    const Block block = TakeBlock(source, from, target, toRow, toCol, true);
    // The source is emptied first, so the block lands whole where the two
    // overlap.
    ClearAll(source, from);
    if (from.WholeRows()) {
        for (int r = from.r1; r <= from.r2; ++r) {
            if (RowData* row = source.Row(r))
                *row = RowData();
        }
    }
    PutBlock(target, block, toRow, toCol);
    RedirectReferences(source, from, target, toRow, toCol);
    RedirectNames(source, from, target, toRow, toCol);
}

void MergeCells(SheetData& sheet, Rect rect)
{
    std::vector<int> meeting;
    for (bool grown = true; grown;) {
        grown = false;
        meeting = sheet.merges.Meeting(rect);
        for (const int i : meeting) {
            const Rect& m = sheet.merges.Slot(i);
            if (!rect.Contains(m)) {
                rect = Rect{std::min(rect.r1, m.r1), std::min(rect.c1, m.c1), std::max(rect.r2, m.r2),
                            std::max(rect.c2, m.c2)};
                grown = true;
            }
        }
    }
    if (rect.IsCell())
        return;
    // The areas it met last all lie inside it, and go.
    sheet.merges.EraseAt(meeting);
    // Only the top-left value stays.
    for (auto [it, past] = sheet.rows.Between(rect.r1, rect.r2); it != past; ++it) {
        const int r = it->first;
        for (CellData& cell : it->second.cells) {
            if (cell.col >= rect.c1 && cell.col <= rect.c2 && (r != rect.r1 || cell.col != rect.c1)) {
                cell.value = basic::Variant();
                cell.runs.clear();
            }
        }
    }
    sheet.merges.push_back(rect);
    Touch(sheet);
}

void UnmergeCells(SheetData& sheet, const Rect& rect)
{
    sheet.merges.EraseMeeting(rect);
    Touch(sheet);
}

} // namespace excel::detail
