#include "platform/excel/PagePlan.h"

#include "platform/excel/Colour.h"
#include "platform/excel/DefinedNames.h"
#include "platform/excel/SheetOps.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace excel::detail {
namespace {

// The rows and columns that print: the print area's, down to the last row
// used within its columns (or the lowest picture) where it gives whole
// columns, so that a value outside the print area adds no page.
Rect PrintedCells(const SheetData& sheet)
{
    const std::optional<Rect> printArea = PrintAreaOf(sheet);
    const Rect used = UsedRect(sheet).value_or(Rect{});
    Rect cells = used;
    cells.r1 = 1;
    cells.c1 = std::min(cells.c1, 1);
    // The used rows are walked from the bottom only when the used area
    // reaches beyond the print area's columns.
    if (printArea && printArea->WholeColumns() && used.r2 > 1 && (used.c1 < printArea->c1 || used.c2 > printArea->c2))
        cells.r2 = LastUsedRowWithin(sheet, printArea->c1, printArea->c2).value_or(1);
    for (const auto& shape : sheet.shapes)
        cells.r2 = std::max(cells.r2, shape->toRow);
    if (printArea) {
        const Rect& area = *printArea;
        cells.c1 = area.c1;
        cells.c2 = area.c2;
        if (!area.WholeColumns()) {
            cells.r1 = area.r1;
            cells.r2 = area.r2;
        }
    }
    return cells;
}

struct Printable {
    double width, height; // points at 100 %
};

Printable PrintableSize(const SheetData& sheet, int zoom)
{
    double w = 0, h = 0;
    PaperPoints(sheet.page.paperSize, &w, &h);
    if (sheet.page.orientation == xlLandscape)
        std::swap(w, h);
    const double scale = zoom / 100.0;
    return {(w - sheet.page.left - sheet.page.right) / scale, (h - sheet.page.top - sheet.page.bottom) / scale};
}

// Lines from `first` laid one after another on pages of `limit` points: a
// line starts a page when it is a forced start (but the first line) or when
// it does not fit on the page begun.
struct PageFill {
    int first;
    double limit;
    const std::vector<int>& forced;
    std::vector<int> starts;
    double filled = 0;

    void Add(int i, double s)
    {
        const bool manual = std::binary_search(forced.begin(), forced.end(), i) && i > first;
        if (manual || (filled > 0 && filled + s > limit + 1e-9)) {
            starts.push_back(i);
            filled = 0;
        }
        filled += s;
    }
};

// Page starts along rows (or columns) first..last within `limit` points,
// with the forced starts given; the first `most` of them.
std::vector<int> Cut(int first, int last, double limit, const std::vector<int>& forced,
                     const std::function<double(int)>& size, size_t most = SIZE_MAX)
{
    PageFill fill{first, limit, forced, {}};
    for (int i = first; i <= last && fill.starts.size() < most; ++i)
        fill.Add(i, size(i));
    return std::move(fill.starts);
}

// Page starts along rows first..last as Cut gives them, with the rows not
// stored taken a stretch at a time: they all have the default height, so
// after the first page start within a stretch every page holds the same
// number of them, and only the rows before that start and after the last
// one are added one by one.
std::vector<int> CutRows(const SheetData& sheet, int first, int last, double limit, const std::vector<int>& forced,
                         size_t most)
{
    PageFill fill{first, limit, forced, {}};
    std::vector<int>& starts = fill.starts;
    const double h = sheet.defaultRowHeight;
    // The rows of the default height a page holds, counted once.
    int perPage = 0;
    if (h > 0) {
        double page = h;
        for (perPage = 1; !(page + h > limit + 1e-9); ++perPage)
            page += h;
    }
    auto [stored, past] = sheet.rows.Between(first, last);
    auto nextForced = std::upper_bound(forced.begin(), forced.end(), first);
    int i = first;
    while (i <= last && starts.size() < most) {
        while (stored != past && stored->first < i)
            ++stored;
        while (nextForced != forced.end() && *nextForced < i)
            ++nextForced;
        const int nextStored = stored != past ? stored->first : last + 1;
        const int end = std::min({nextStored, nextForced != forced.end() ? *nextForced : last + 1, last + 1}) - 1;
        if (end < i || perPage == 0) {
            fill.Add(i, RowHeight(sheet, i));
            ++i;
            continue;
        }
        // Rows i..end are not stored and start no page by hand.
        size_t before = starts.size();
        while (i <= end && starts.size() == before) {
            fill.Add(i, h);
            ++i;
        }
        if (starts.size() == before)
            continue;
        int start = starts.back();
        while (start + perPage <= end && starts.size() < most) {
            start += perPage;
            starts.push_back(start);
        }
        if (starts.size() >= most)
            break;
        fill.filled = 0;
        for (i = start; i <= end; ++i)
            fill.filled += h;
    }
    return std::move(fill.starts);
}

// Whether the page's cells print anything: a text, a fill, a line or a
// picture. The line above the page's first row belongs to the page above.
bool PrintsAnything(const SheetData& sheet, const Rect& cells)
{
    for (int r = cells.r1; r <= cells.r2; ++r) {
        const RowData* row = sheet.Row(r);
        if (!row)
            continue;
        for (const CellData& cell : row->cells) {
            if (cell.col >= cells.c1 && cell.col <= cells.c2 && !DisplayText(sheet, r, cell.col).isEmpty())
                return true;
        }
    }
    bool found = false;
    ForEachPosition(sheet, cells, [&](int r, int c) {
        const Colour fill = Colour::FromCode(int(EffectiveProp(sheet, r, c, Prop::Fill).num));
        found = (!fill.IsNone() && !fill.IsAutomatic()) || HorizontalEdge(sheet, r, c).HasLine() ||
                VerticalEdge(sheet, r, c).HasLine() || VerticalEdge(sheet, r, cells.c1 - 1).HasLine();
        return !found;
    });
    for (const auto& shape : sheet.shapes)
        found = found || cells.Intersects(Rect{shape->fromRow, shape->fromCol, shape->toRow, shape->toCol});
    return found;
}

} // namespace

bool PaperPoints(int paperSize, double* width, double* height)
{
    struct Paper {
        int code;
        double w, h;
    };
    static const Paper kPapers[] = {
        {1, 612, 792},        // Letter
        {5, 612, 1008},       // Legal
        {8, 841.89, 1190.55}, // A3
        {9, 595.28, 841.89},  // A4
        {11, 419.53, 595.28}, // A5
        {12, 708.66, 1000.63}, // B4
        {13, 498.9, 708.66},  // B5
    };
    for (const Paper& p : kPapers) {
        if (p.code == paperSize) {
            *width = p.w;
            *height = p.h;
            return true;
        }
    }
    return false;
}

std::vector<int> PageStarts(const SheetData& sheet, size_t most)
{
    const auto book = sheet.book.lock();
    const bool known = book && sheet.startsGeneration == book->generation;
    if (!known) {
        sheet.starts.clear();
        sheet.startsComplete = false;
    }
    std::vector<int>& starts = sheet.starts;
    if (!sheet.startsComplete && starts.size() < most) {
        // A page start depends on the rows and breaks above it alone: the
        // cut goes on from the last start known.
        const Rect cells = PrintedCells(sheet);
        const Printable printable = PrintableSize(sheet, sheet.page.zoom);
        const int from = starts.empty() ? cells.r1 : starts.back();
        const std::vector<int> more =
            CutRows(sheet, from, cells.r2, printable.height, sheet.page.manualBreaks, most - starts.size());
        sheet.startsComplete = more.size() < most - starts.size();
        starts.insert(starts.end(), more.begin(), more.end());
        if (book)
            sheet.startsGeneration = book->generation;
    }
    return std::vector<int>(starts.begin(), starts.begin() + std::ptrdiff_t(std::min(most, starts.size())));
}

void KeepStartsAbove(SheetData& sheet, int row, int zoomBefore)
{
    const auto book = sheet.book.lock();
    if (!book || sheet.startsGeneration != book->generation || sheet.page.zoom != zoomBefore) {
        sheet.startsGeneration = 0;
        return;
    }
    std::erase_if(sheet.starts, [&](int start) { return start >= row; });
    sheet.startsComplete = false;
}

void StartsStayKnown(SheetData& sheet)
{
    if (const auto book = sheet.book.lock(); book && sheet.startsGeneration != 0)
        sheet.startsGeneration = book->generation;
}

namespace {

bool Shows(const Edge& e) { return e.HasLine(); }

bool ShowsFill(const Formats& layer)
{
    const Entry* e = layer.Find(Prop::Fill);
    const Colour fill = e ? Colour::FromCode(int(e->value.num)) : Colour::None();
    return !fill.IsNone() && !fill.IsAutomatic();
}

// The band holding index i, of bands starting at `starts`.
size_t BandOf(const std::vector<int>& starts, int i)
{
    return size_t(std::upper_bound(starts.begin(), starts.end(), i) - starts.begin()) - 1;
}

// The pages that may print something, as (column band, row band) pairs: the
// bands of what is stored, and of rows, columns or the sheet filled or
// edged as a whole. Only those are looked at, never the whole grid.
class Candidates {
public:
    Candidates(const SheetData& sheet, const Rect& cells, const std::vector<int>& rowStarts,
               const std::vector<int>& colStarts)
        : m_rows(rowStarts), m_cols(colStarts), m_wholeRows(rowStarts.size()), m_wholeCols(colStarts.size())
    {
        m_all = ShowsFill(sheet.layer) || Shows(sheet.layerHorizontal) || Shows(sheet.layerVertical);
        const auto col = [&](int c, size_t i) {
            if (c >= cells.c1 && c <= cells.c2)
                m_pairs.insert({BandOf(m_cols, c), i});
            // The line left of a page's first column is the page's.
            if (c + 1 >= cells.c1 && c + 1 <= cells.c2)
                m_pairs.insert({BandOf(m_cols, c + 1), i});
        };
        for (auto [it, past] = sheet.rows.Between(cells.r1, cells.r2); it != past; ++it) {
            const RowData& row = it->second;
            const size_t i = BandOf(m_rows, it->first);
            if (ShowsFill(row.format) || Shows(row.bottom) || Shows(row.vertical))
                m_wholeRows[i] = true;
            for (const CellData& cell : row.cells)
                col(cell.col, i);
        }
        const int lastCol = std::min(cells.c2 + 1, int(sheet.cols.size()) - 1);
        for (int c = std::max(cells.c1 - 1, 0); c <= lastCol; ++c) {
            const ColumnData& column = sheet.cols[size_t(c)];
            if (c >= cells.c1 && c <= cells.c2 && (ShowsFill(column.format) || Shows(column.horizontal)))
                m_wholeCols[BandOf(m_cols, c)] = true;
            if (Shows(column.right)) {
                if (c >= cells.c1 && c <= cells.c2)
                    m_wholeCols[BandOf(m_cols, c)] = true;
                if (c + 1 >= cells.c1 && c + 1 <= cells.c2)
                    m_wholeCols[BandOf(m_cols, c + 1)] = true;
            }
        }
        for (const auto& shape : sheet.shapes) {
            const Rect anchor{shape->fromRow, shape->fromCol, shape->toRow, shape->toCol};
            if (!shape->alive || !cells.Intersects(anchor))
                continue;
            for (size_t j = BandOf(m_cols, std::max(anchor.c1, cells.c1)); j <= BandOf(m_cols, std::min(anchor.c2, cells.c2)); ++j)
                for (size_t i = BandOf(m_rows, std::max(anchor.r1, cells.r1)); i <= BandOf(m_rows, std::min(anchor.r2, cells.r2)); ++i)
                    m_pairs.insert({j, i});
        }
    }

    // Marks every page of a row band.
    void WholeRowBand(size_t i) { m_wholeRows[i] = true; }
    void Everything() { m_all = true; }

    // Visits the candidates down, then over, until `visit` returns false.
    template <class Visit>
    void ForEach(Visit visit) const
    {
        std::vector<size_t> wholeRows;
        for (size_t i = 0; i < m_wholeRows.size(); ++i)
            if (m_wholeRows[i])
                wholeRows.push_back(i);
        for (size_t j = 0; j < m_cols.size(); ++j) {
            if (m_all || m_wholeCols[j]) {
                for (size_t i = 0; i < m_rows.size(); ++i)
                    if (!visit(j, i))
                        return;
                continue;
            }
            std::set<size_t> rows(wholeRows.begin(), wholeRows.end());
            for (auto it = m_pairs.lower_bound({j, 0}); it != m_pairs.end() && it->first == j; ++it)
                rows.insert(it->second);
            for (const size_t i : rows)
                if (!visit(j, i))
                    return;
        }
    }

private:
    const std::vector<int>& m_rows;
    const std::vector<int>& m_cols;
    std::vector<bool> m_wholeRows, m_wholeCols;
    std::set<std::pair<size_t, size_t>> m_pairs;
    bool m_all = false;
};

} // namespace

std::vector<PlannedPage> PlanPages(const SheetData& sheet)
{
    const Rect cells = PrintedCells(sheet);
    const Printable printable = PrintableSize(sheet, sheet.page.zoom);
    std::vector<int> rowStarts = PageStarts(sheet);
    rowStarts.insert(rowStarts.begin(), cells.r1);
    std::vector<int> colStarts = Cut(cells.c1, cells.c2, printable.width, {},
                                     [&](int c) { return ColumnWidthPoints(ColumnWidth(sheet, c)); });
    colStarts.insert(colStarts.begin(), cells.c1);
    double paperW = 0, paperH = 0;
    PaperPoints(sheet.page.paperSize, &paperW, &paperH);
    if (sheet.page.orientation == xlLandscape)
        std::swap(paperW, paperH);
    const double scale = sheet.page.zoom / 100.0;
    // Pages that print nothing are left out, unless they are asked for: by
    // a print area that names its rows, or by a manual break ending them.
    // The page after the last manual break is not asked for.
    Candidates candidates(sheet, cells, rowStarts, colStarts);
    const std::optional<Rect> printArea = PrintAreaOf(sheet);
    const bool areaRows = printArea && !printArea->WholeColumns();
    std::vector<bool> asked(rowStarts.size(), areaRows);
    for (size_t i = 0; i + 1 < rowStarts.size(); ++i) {
        if (std::binary_search(sheet.page.manualBreaks.begin(), sheet.page.manualBreaks.end(), rowStarts[i + 1]))
            asked[i] = true;
        if (asked[i])
            candidates.WholeRowBand(i);
    }
    if (areaRows)
        candidates.Everything();
    std::vector<PlannedPage> pages;
    candidates.ForEach([&](size_t j, size_t i) {
        PlannedPage page;
        page.cells = Rect{rowStarts[i], colStarts[j], i + 1 < rowStarts.size() ? rowStarts[i + 1] - 1 : cells.r2,
                          j + 1 < colStarts.size() ? colStarts[j + 1] - 1 : cells.c2};
        if (!asked[i] && !PrintsAnything(sheet, page.cells))
            return true;
        page.scale = scale;
        page.paperWidth = paperW;
        page.paperHeight = paperH;
        double w = 0;
        for (int c = page.cells.c1; c <= page.cells.c2; ++c)
            w += ColumnWidthPoints(ColumnWidth(sheet, c));
        const double h = RowsHeight(sheet, page.cells.r1, page.cells.r2);
        const double freeW = paperW - sheet.page.left - sheet.page.right - w * scale;
        const double freeH = paperH - sheet.page.top - sheet.page.bottom - h * scale;
        page.offsetX = sheet.page.left + (sheet.page.centerH ? std::max(0.0, freeW / 2) : 0);
        page.offsetY = sheet.page.top + (sheet.page.centerV ? std::max(0.0, freeH / 2) : 0);
        pages.push_back(page);
        return pages.size() < size_t(kMaxPlannedPages);
    });
    return pages;
}

void FitZoom(SheetData& sheet, int from)
{
    const Rect cells = PrintedCells(sheet);
    const Printable full = PrintableSize(sheet, 100);
    const auto& breaks = sheet.page.manualBreaks;
    double needed = sheet.page.zoom;
    int start = cells.r1;
    for (size_t i = 0; i <= breaks.size(); ++i) {
        const bool last = i == breaks.size();
        if (last && !sheet.page.lastRegionFixed)
            break;
        const int end = last ? cells.r2 : breaks[i] - 1;
        if (last || breaks[i] >= from) {
            const double h = RowsHeight(sheet, start, end);
            if (h > 0)
                needed = std::min(needed, std::floor(100 * full.height / h + 1e-9));
        }
        if (!last)
            start = breaks[i];
    }
    sheet.page.zoom = std::max(10, int(needed));
}

} // namespace excel::detail
