#pragma once
// The quick sort that orders rows of the library's (cell, row) tables by a
// text key: document types by weight, standard items by their sort keys.
#include "platform/basic/Numbers.h"
#include "platform/basic/StrArray2.h"

#include <QString>
#include <utility>

namespace quorvanet {

// Sorts rows l to h in place by key(row), moving cells 0 to ub1 of a row.
// Keys compare by character code. Not stable on purpose: callers rely on the
// order of equal keys that exactly this sequence of exchanges gives.
template <class Key>
void QuickSortRows(basic::StrArray2& arr, int ub1, int l, int h, const Key& key)
{
    if (l >= h)
        return;
    int lo = l;
    int hi = h;
    // The middle row: (l + h) / 2 rounded to a whole row, halves to the even one.
    const QString pivot = key(basic::CLng((l + h) / 2.0));
    while (lo <= hi) {
        while (key(lo) < pivot && lo < h)
            ++lo;
        while (pivot < key(hi) && hi > l)
            --hi;
        if (lo <= hi) {
            for (int cell = 0; cell <= ub1; ++cell)
                std::swap(arr(cell, lo), arr(cell, hi));
            ++lo;
            --hi;
        }
    }
    if (l < hi)
        QuickSortRows(arr, ub1, l, hi, key);
    if (lo < h)
        QuickSortRows(arr, ub1, lo, h, key);
}

} // namespace quorvanet
