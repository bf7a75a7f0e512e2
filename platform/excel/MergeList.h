#pragma once
// The merged areas of a sheet, in the order they were made, with a lookup of
// the area that holds a cell. The lookup's index is built when first needed
// and dropped by every change of the list.
#include "platform/excel/Rect.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace excel::detail {

class MergeList {
public:
    using const_iterator = std::vector<Rect>::const_iterator;

    MergeList() = default;
    MergeList(const MergeList& other) : m_rects(other.m_rects) {}
    MergeList& operator=(const MergeList& other)
    {
        Assign(other.m_rects);
        return *this;
    }
    MergeList& operator=(std::vector<Rect> rects)
    {
        Assign(std::move(rects));
        return *this;
    }

    const_iterator begin() const { return m_rects.begin(); }
    const_iterator end() const { return m_rects.end(); }
    std::size_t size() const { return m_rects.size(); }
    bool empty() const { return m_rects.empty(); }

    // A new area goes to the end of the list, and into the index as it is.
    void push_back(const Rect& rect);
    void clear() { Assign({}); }
    // The index keeps up with the erasure rather than being built again, so
    // merging over areas already merged stays cheap on a large sheet.
    template <class Pred>
    std::size_t EraseIf(Pred pred)
    {
        std::vector<char> erased(m_rects.size(), 0);
        std::size_t count = 0;
        for (std::size_t i = 0; i < m_rects.size(); ++i) {
            if (pred(m_rects[i])) {
                erased[i] = 1;
                ++count;
            }
        }
        if (count > 0)
            EraseMarked(erased);
        return count;
    }

    // Erases the areas at these places (from Meeting).
    void EraseAt(const std::vector<int>& places)
    {
        std::vector<char> erased(m_rects.size(), 0);
        for (const int i : places)
            erased[size_t(i)] = 1;
        if (!places.empty())
            EraseMarked(erased);
    }

    // The first area in the list that holds the cell, or null.
    const Rect* At(int r, int c) const;
    // The places in the list of the areas that meet the rectangle, in order.
    std::vector<int> Meeting(const Rect& rect) const;

private:
    void Assign(std::vector<Rect> rects)
    {
        m_rects = std::move(rects);
        m_indexed = false;
    }
    void BuildIndex() const;
    void EraseMarked(const std::vector<char>& erased);
    void IndexLast() const;

    std::vector<Rect> m_rects;
    // Areas of a few rows by each of their rows, (row, place in the list),
    // sorted; the taller ones by their place alone.
    mutable bool m_indexed = false;
    mutable std::vector<std::pair<int, int>> m_byRow;
    mutable std::vector<int> m_tall;
};

} // namespace excel::detail
