#pragma once
// The one quicksort of the specification engine. It is unstable on purpose:
// callers see the order in which it leaves equal keys, so every sort of
// records, lists and table rows goes through this procedure and none
// through std::sort. The middle pivot is (first + last) / 2 rounded half to
// even, as the whole-number conversion of the runtime rounds.
#include "platform/basic/Numbers.h"

#include <utility>

// keyAt(i) gives the key at index i, less(a, b) compares two keys, and
// swap(i, j) exchanges the items (and their keys) at i and j.
template <class KeyAt, class Less, class Swap>
void SpecQuickSort(int first, int last, bool pivotAtFirst, const KeyAt& keyAt, const Less& less, const Swap& swap)
{
    if (first >= last)
        return;
    const auto pivot = keyAt(pivotAtFirst ? first : basic::CLng((double(first) + double(last)) / 2.0));
    int i = first;
    int j = last;
    while (i <= j) {
        while (less(keyAt(i), pivot) && i < last)
            ++i;
        while (less(pivot, keyAt(j)) && j > first)
            --j;
        if (i <= j) {
            swap(i, j);
            ++i;
            --j;
        }
    }
    if (first < j)
        SpecQuickSort(first, j, pivotAtFirst, keyAt, less, swap);
    if (i < last)
        SpecQuickSort(i, last, pivotAtFirst, keyAt, less, swap);
}
