// Find and FindNext with the settings the application holds.
#include "platform/basic/Compare.h"
#include "platform/basic/Text.h"
#include "platform/excel/ExcelErrors.h"
#include "platform/excel/ModelAccess.h"
#include "platform/excel/Range.h"
#include "platform/excel/SheetOps.h"

#include <algorithm>

namespace excel {

using namespace detail;

namespace {

struct Position {
    int r, c;
};

bool Matches(const QString& text, const FindSettings& find)
{
    const QString what = find.what.IsEmpty() ? QString() : find.what.toString();
    if (find.lookAt == xlWhole)
        return find.matchCase ? text == what : basic::TextEquals(text, what);
    if (what.isEmpty())
        return true;
    return basic::InStr(1, text, what, find.matchCase ? basic::CompareMethod::Binary : basic::CompareMethod::Text) > 0;
}

// The cells of the area that can match, in search order.
std::vector<Position> Candidates(const SheetData& sheet, const Rect& area, bool byColumns)
{
    std::vector<Position> cells;
    for (auto [it, past] = sheet.rows.Between(area.r1, area.r2); it != past; ++it) {
        const int r = it->first;
        for (const CellData& cell : it->second.cells) {
            if (cell.col >= area.c1 && cell.col <= area.c2 && (!cell.value.IsEmpty() || cell.formula) &&
                !IsCovered(sheet, r, cell.col))
                cells.push_back({r, cell.col});
        }
    }
    if (byColumns) {
        std::stable_sort(cells.begin(), cells.end(),
                         [](const Position& a, const Position& b) { return a.c != b.c ? a.c < b.c : a.r < b.r; });
    }
    return cells;
}

bool CellMatches(const SheetData& sheet, const CellData& cell, int r, const FindSettings& find)
{
    const QString text = find.lookIn == xlFormulas && cell.formula ? FormulaText(*cell.formula, r, cell.col, false)
                                                                   : DisplayText(sheet, r, cell.col);
    return Matches(text, find);
}

// The forward search by rows, straight through the rows' sorted cells: the
// cells after (r, c) to the end of the area, then from its start up to
// (r, c) itself.
std::optional<Position> SearchByRows(const SheetData& sheet, const Rect& area, int r, int c, const FindSettings& find)
{
    // Cells of row `row` from column `from` to column `to`, in the area.
    const auto scan = [&](int row, const RowData& stored, int from, int to) -> std::optional<Position> {
        const std::vector<CellData>& cells = stored.cells;
        const int lo = std::max(from, area.c1), hi = std::min(to, area.c2);
        auto it = std::lower_bound(cells.begin(), cells.end(), lo,
                                   [](const CellData& cell, int col) { return cell.col < col; });
        for (; it != cells.end() && it->col <= hi; ++it) {
            if ((it->value.IsEmpty() && !it->formula) || IsCovered(sheet, row, it->col))
                continue;
            if (CellMatches(sheet, *it, row, find))
                return Position{row, it->col};
        }
        return std::nullopt;
    };
    // Only stored rows hold cells.
    for (auto [it, past] = sheet.rows.Between(std::max(r, area.r1), area.r2); it != past; ++it) {
        const int row = it->first;
        if (const auto found = scan(row, it->second, row == r ? c + 1 : area.c1, area.c2))
            return found;
    }
    for (auto [it, past] = sheet.rows.Between(area.r1, std::min(r, area.r2)); it != past; ++it) {
        const int row = it->first;
        if (const auto found = scan(row, it->second, area.c1, row == r ? c : area.c2))
            return found;
    }
    return std::nullopt;
}

// The first match after (r, c) in search order, wrapping; (r, c) itself
// comes last.
std::optional<Position> Search(const SheetData& sheet, const Rect& area, int r, int c, const FindSettings& find)
{
    const bool byColumns = find.searchOrder == xlByColumns;
    if (!byColumns && find.direction != xlPrevious)
        return SearchByRows(sheet, area, r, c, find);
    std::vector<Position> cells = Candidates(sheet, area, byColumns);
    if (find.direction == xlPrevious)
        std::reverse(cells.begin(), cells.end());
    const auto before = [&](const Position& a) {
        const auto key = [&](int row, int col) { return byColumns ? std::pair(col, row) : std::pair(row, col); };
        return find.direction == xlPrevious ? key(a.r, a.c) < key(r, c) : key(a.r, a.c) > key(r, c);
    };
    const auto start = std::find_if(cells.begin(), cells.end(), before);
    std::rotate(cells.begin(), start, cells.end());
    for (const Position& p : cells) {
        if (CellMatches(sheet, *sheet.Cell(p.r, p.c), p.r, find))
            return p;
    }
    return std::nullopt;
}

} // namespace

excel::Range Range::Find(const basic::Variant& What, const excel::Range& After, std::optional<int> LookIn,
                         std::optional<int> LookAt, std::optional<int> SearchOrder, int SearchDirection,
                         bool MatchCase) const
{
    const RangeRef& ref = Ref();
    SheetData& sheet = SheetOf(ref);
    FindSettings& find = AppOf(sheet).find;
    if (LookIn)
        find.lookIn = *LookIn;
    if (LookAt)
        find.lookAt = *LookAt;
    if (SearchOrder)
        find.searchOrder = *SearchOrder;
    find.what = What;
    find.matchCase = MatchCase;
    find.direction = SearchDirection;
    return FindNext(After);
}

excel::Range Range::FindNext(const excel::Range& After) const
{
    const RangeRef& ref = Ref();
    SheetData& sheet = SheetOf(ref);
    const FindSettings& find = AppOf(sheet).find;
    int r = ref.rect.r1, c = ref.rect.c1;
    if (!After.IsNothing()) {
        r = After.Ref().rect.r1;
        c = After.Ref().rect.c1;
    }
    const std::optional<Position> found = Search(sheet, ref.rect, r, c, find);
    return found ? Derived(Rect{found->r, found->c, found->r, found->c}) : excel::Range();
}

excel::Range Range::SpecialCells(int Type) const
{
    if (Type != xlCellTypeLastCell)
        Raise(Fault::BadValue);
    const std::optional<Rect> used = UsedRect(SheetOf(Ref()));
    const Rect last = used ? Rect{used->r2, used->c2, used->r2, used->c2} : Rect{};
    return Derived(last);
}

} // namespace excel
