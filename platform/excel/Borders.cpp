// Borders as shared grid edges, written at the layer the range's shape
// gives: the sheet, whole rows, whole columns or cells.
#include "platform/excel/Borders.h"

#include "platform/excel/Colour.h"
#include "platform/excel/ExcelErrors.h"
#include "platform/excel/ModelAccess.h"
#include "platform/excel/Range.h"
#include "platform/excel/SheetOps.h"

#include <functional>

namespace excel {

using namespace detail;

namespace {

using EdgeChange = std::function<Edge(const Edge& current)>;

const Edge& Later(const Edge& a, const Edge& b) { return a.stamp >= b.stamp ? a : b; }

bool HasHorizontal(int index)
{
    return index == 0 || index == xlEdgeTop || index == xlEdgeBottom || index == xlInsideHorizontal;
}

bool HasVertical(int index)
{
    return index == 0 || index == xlEdgeLeft || index == xlEdgeRight || index == xlInsideVertical;
}

// The rows r whose edge (r | r+1) the side covers, and the columns c whose
// edge (c | c+1) it covers, each with the cells that hold it: the range's
// top line is its first row's, the bottom line its last row's, an inner line
// both rows'.
struct Line {
    int at;
    quint8 owners;
};

// The lines of one direction between the rows (or columns) first to last:
// the leading edge before the first, the inner ones, the trailing edge
// after the last, as far as the side takes them.
std::vector<Line> LinesAcross(int first, int last, int index, int leading, int inner, int trailing)
{
    std::vector<Line> lines;
    if (index == 0 || index == leading)
        lines.push_back({first - 1, kOwnerAfter});
    if (index == 0 || index == inner) {
        for (int at = first; at < last; ++at)
            lines.push_back({at, kOwnersBoth});
    }
    if (index == 0 || index == trailing)
        lines.push_back({last, kOwnerBefore});
    return lines;
}

std::vector<Line> HorizontalLines(const Rect& rect, int index)
{
    return LinesAcross(rect.r1, rect.r2, index, xlEdgeTop, xlInsideHorizontal, xlEdgeBottom);
}

std::vector<Line> VerticalLines(const Rect& rect, int index)
{
    return LinesAcross(rect.c1, rect.c2, index, xlEdgeLeft, xlInsideVertical, xlEdgeRight);
}

void CheckIndex(int index)
{
    if (index != 0 && (index < xlDiagonalDown || index > xlInsideHorizontal))
        Raise(Fault::BadValue);
}

// The cells beside the side's edges own them; gives those cells.
Rect MarkOwners(SheetData& sheet, const Rect& rect, int index)
{
    Rect owners = rect;
    if (index == xlEdgeTop)
        owners.r2 = rect.r1;
    else if (index == xlEdgeBottom)
        owners.r1 = rect.r2;
    else if (index == xlEdgeLeft)
        owners.c2 = rect.c1;
    else if (index == xlEdgeRight)
        owners.c1 = rect.c2;
    for (int r = owners.r1; r <= owners.r2; ++r) {
        RowData& row = sheet.GetRow(r);
        for (int c = owners.c1; c <= owners.c2; ++c)
            row.Get(c).ownsEdge = true;
    }
    return owners;
}

void ChangeEdges(SheetData& sheet, const Rect& rect, int index, const EdgeChange& change)
{
    CheckIndex(index);
    if (index == xlDiagonalDown || index == xlDiagonalUp)
        return; // no caller draws diagonals: kept nowhere
    const quint64 stamp = NextStamp();
    // A line written over one that a neighbour holds is held by both; the
    // grid shows one line, and a line taken off goes from both cells.
    const auto apply = [&](Edge& slot, const Edge& current, quint8 owners) {
        Edge edge = change(current);
        edge.stamp = stamp;
        edge.owners = current.HasLine() && edge.HasLine() ? quint8(current.owners | owners) : owners;
        slot = edge;
    };
    if (rect.WholeRows() && rect.WholeColumns()) {
        if (HasHorizontal(index))
            apply(sheet.layerHorizontal, sheet.layerHorizontal, kOwnersBoth);
        if (HasVertical(index))
            apply(sheet.layerVertical, sheet.layerVertical, kOwnersBoth);
    } else if (rect.WholeRows()) {
        for (const Line& line : HorizontalLines(rect, index)) {
            RowData& row = sheet.GetRow(line.at);
            apply(row.bottom, Later(row.bottom, sheet.layerHorizontal), line.owners);
        }
        if (HasVertical(index)) {
            for (int r = rect.r1; r <= rect.r2; ++r) {
                RowData& row = sheet.GetRow(r);
                apply(row.vertical, Later(row.vertical, sheet.layerVertical), kOwnersBoth);
            }
        }
    } else if (rect.WholeColumns()) {
        for (const Line& line : VerticalLines(rect, index)) {
            ColumnData& col = sheet.GetColumn(line.at);
            apply(col.right, Later(col.right, sheet.layerVertical), line.owners);
        }
        if (HasHorizontal(index)) {
            for (int c = rect.c1; c <= rect.c2; ++c) {
                ColumnData& col = sheet.GetColumn(c);
                apply(col.horizontal, Later(col.horizontal, sheet.layerHorizontal), kOwnersBoth);
            }
        }
    } else {
        for (const Line& line : HorizontalLines(rect, index)) {
            for (int c = rect.c1; c <= rect.c2; ++c) {
                const Edge current = HorizontalEdge(sheet, line.at, c);
                apply(sheet.GetCell(line.at, c).bottom, current, line.owners);
            }
        }
        for (const Line& line : VerticalLines(rect, index)) {
            for (int r = rect.r1; r <= rect.r2; ++r) {
                const Edge current = VerticalEdge(sheet, r, line.at);
                apply(sheet.GetCell(r, line.at).right, current, line.owners);
            }
        }
        TouchGrowing(sheet, MarkOwners(sheet, rect, index));
        return;
    }
    // Lines of whole rows, columns or the sheet make no cell used.
    TouchLayout(sheet);
}

basic::Variant ReadEdges(const SheetData& sheet, const Rect& rect, int index,
                         const std::function<basic::Variant(const Edge&)>& read)
{
    CheckIndex(index);
    if (index == xlDiagonalDown || index == xlDiagonalUp)
        return read(Edge());
    std::optional<basic::Variant> common;
    const auto take = [&](const Edge& edge) {
        const basic::Variant v = read(edge);
        if (common && !(*common == v))
            return false;
        common = v;
        return true;
    };
    // Edges below the stored rows are all alike: one of them stands for all.
    const int lastRow = int(sheet.rows.size()) - 1;
    bool pastStored = false;
    for (const Line& line : HorizontalLines(rect, index)) {
        const int r = line.at;
        if (r > lastRow) {
            if (pastStored)
                continue;
            pastStored = true;
        }
        for (const int c : RepresentativeColumns(sheet, r, rect.c1, rect.c2)) {
            if (!take(HorizontalEdge(sheet, r, c)))
                return basic::Variant::MakeNull();
        }
    }
    for (const Line& line : VerticalLines(rect, index)) {
        for (const int r : RepresentativeRows(sheet, rect.r1, rect.r2)) {
            if (!take(VerticalEdge(sheet, r, line.at)))
                return basic::Variant::MakeNull();
        }
    }
    return common.value_or(read(Edge()));
}

Edge WithLineStyle(const Edge& current, int lineStyle)
{
    EdgeStyle style;
    const bool plain = current.style == EdgeStyle::None || current.style == EdgeStyle::Double;
    if (!StyleOf(lineStyle, plain ? xlThin : WeightOf(current.style), &style))
        Raise(Fault::BadValue);
    Edge edge = current;
    edge.style = style;
    // A border taken off loses its colour with it, as in Excel: a line drawn
    // there later is of the automatic colour, not of the one removed.
    if (style == EdgeStyle::None)
        edge.colour = Edge().colour;
    return edge;
}

Edge WithWeight(const Edge& current, int weight)
{
    EdgeStyle style;
    const int lineStyle = current.style == EdgeStyle::None ? xlContinuous : LineStyleOf(current.style);
    if (!StyleOf(lineStyle, weight, &style))
        Raise(Fault::BorderWeight);
    Edge edge = current;
    edge.style = style;
    return edge;
}

// The edge's line in another colour (a colour code).
EdgeChange WithColour(int code)
{
    return [code](const Edge& current) {
        Edge edge = current;
        edge.colour = code;
        return edge;
    };
}

} // namespace

basic::Variant BorderLines::LineStyle() const
{
    return ReadEdges(SheetOf(*m_range), m_range->rect, m_index,
                     [](const Edge& e) { return basic::Variant(LineStyleOf(e.style)); });
}

void BorderLines::setLineStyle(int value) const
{
    ChangeEdges(SheetOf(*m_range), m_range->rect, m_index,
                [value](const Edge& e) { return WithLineStyle(e, value); });
}

basic::Variant BorderLines::Weight() const
{
    return ReadEdges(SheetOf(*m_range), m_range->rect, m_index,
                     [](const Edge& e) { return basic::Variant(WeightOf(e.style)); });
}

void BorderLines::setWeight(int value) const
{
    ChangeEdges(SheetOf(*m_range), m_range->rect, m_index, [value](const Edge& e) { return WithWeight(e, value); });
}

basic::Variant BorderLines::ColorIndex() const
{
    return ReadEdges(SheetOf(*m_range), m_range->rect, m_index,
                     [](const Edge& e) { return basic::Variant(Colour::FromCode(e.colour).ColorIndex()); });
}

void BorderLines::setColorIndex(int value) const
{
    ChangeEdges(SheetOf(*m_range), m_range->rect, m_index, WithColour(LineColourOfIndex(value).Code()));
}

basic::Variant Border::Color() const
{
    return ReadEdges(SheetOf(*m_range), m_range->rect, m_index,
                     [](const Edge& e) { return basic::Variant(Colour::FromCode(e.colour).VbColor()); });
}

void Border::setColor(int value) const
{
    ChangeEdges(SheetOf(*m_range), m_range->rect, m_index, WithColour(Colour::Rgb(value).Code()));
}

excel::Border Borders::Item(int index) const
{
    SheetOf(*m_range);
    CheckIndex(index);
    return excel::Border(m_range, index);
}

excel::Borders Range::Borders() const
{
    Ref();
    return excel::Borders(m_ref);
}

excel::Border Range::Borders(int index) const { return Borders().Item(index); }

} // namespace excel
