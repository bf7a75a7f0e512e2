#include "platform/excel/Rect.h"

#include <algorithm>

namespace excel::detail {

int ShiftMap::Map(int index) const
{
    const int limit = rows ? kMaxRows : kMaxColumns;
    if (index < at)
        return index;
    if (count > 0)
        return index + count <= limit ? index + count : 0;
    if (index < at - count)
        return 0;
    return index + count;
}

bool ShiftMap::MapSpan(int& first, int& last) const
{
    const int limit = rows ? kMaxRows : kMaxColumns;
    if (count > 0) {
        if (first >= at)
            first += count;
        if (last >= at || (last == limit && first <= limit))
            last = std::min(last + count, limit);
        if (first > limit)
            return false;
        // A span reaching the sheet's end keeps reaching it (whole columns).
        return true;
    }
    const int deletedLast = at - count - 1;
    const bool wholeAxis = first == 1 && last == limit;
    if (first >= at && last <= deletedLast)
        return false;
    const auto shift = [&](int i, bool isLast) {
        if (i < at)
            return i;
        if (i <= deletedLast)
            return isLast ? at - 1 : at;
        return i + count;
    };
    first = shift(first, false);
    last = wholeAxis ? limit : shift(last, true);
    return first <= last;
}

bool ShiftMap::MapCell(int& r, int& c) const
{
    int& along = rows ? r : c;
    const int across = rows ? c : r;
    if (across < lo || across > hi)
        return true;
    const int moved = Map(along);
    if (moved == 0)
        return false;
    along = moved;
    return true;
}

bool ShiftMap::MapRect(Rect& rect) const
{
    const int acrossFirst = rows ? rect.c1 : rect.r1;
    const int acrossLast = rows ? rect.c2 : rect.r2;
    if (acrossFirst < lo || acrossLast > hi)
        return true;
    return rows ? MapSpan(rect.r1, rect.r2) : MapSpan(rect.c1, rect.c2);
}

} // namespace excel::detail
