#pragma once
// A rectangle of cells, 1-based and inclusive, and the shift map of one
// insert or delete of rows or columns.
#include "platform/excel/ExcelConstants.h"

namespace excel::detail {

struct Rect {
    int r1 = 1, c1 = 1, r2 = 1, c2 = 1;

    int Rows() const { return r2 - r1 + 1; }
    int Columns() const { return c2 - c1 + 1; }
    bool WholeRows() const { return c1 == 1 && c2 == kMaxColumns; }
    bool WholeColumns() const { return r1 == 1 && r2 == kMaxRows; }
    bool Contains(int r, int c) const { return r >= r1 && r <= r2 && c >= c1 && c <= c2; }
    bool Contains(const Rect& o) const { return o.r1 >= r1 && o.r2 <= r2 && o.c1 >= c1 && o.c2 <= c2; }
    bool Intersects(const Rect& o) const { return o.r1 <= r2 && o.r2 >= r1 && o.c1 <= c2 && o.c2 >= c1; }
    bool IsCell() const { return r1 == r2 && c1 == c2; }
    bool operator==(const Rect&) const = default;
};

// Inserting (count > 0) or deleting (count < 0) |count| rows at `at` (or
// columns, when `rows` is false), limited to the band lo..hi of the other
// axis: a partial insert shifts only the range's columns.
struct ShiftMap {
    bool rows = true;
    int at = 1;
    int count = 0;
    int lo = 1;
    int hi = kMaxColumns;

    bool Insert() const { return count > 0; }
    bool FullBand() const { return lo == 1 && hi == (rows ? kMaxColumns : kMaxRows); }
    // The new index, or 0 when the index was deleted (or pushed off the sheet).
    int Map(int index) const;
    // A span that grows over an insertion point and shrinks over a deleted
    // part; false when all of it was deleted.
    bool MapSpan(int& first, int& last) const;
    // A cell of the band moves; others stay. False when it was deleted.
    bool MapCell(int& r, int& c) const;
    // A rectangle within the band is moved or resized; one crossing the
    // band's edge stays. False when all of it was deleted.
    bool MapRect(Rect& rect) const;
};

} // namespace excel::detail
