#pragma once
// The merged areas of a sheet, in the order they were made, with a lookup of
// the areas that hold a cell or meet a rectangle.
//
// Each area keeps its slot in the list from its making: an area removed
// leaves its slot empty until enough are empty to close them up, so that
// removing one does not renumber the others. The lookup's index is built
// when first needed and kept up with additions, removals and inserts or
// deletes of whole rows; other changes drop it.
#include "platform/excel/Rect.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace excel::detail {

class MergeList {
public:
    // Visits the areas in list order, skipping the empty slots.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Rect;
        using difference_type = std::ptrdiff_t;
        using pointer = const Rect*;
        using reference = const Rect&;

        const_iterator() = default;
        const Rect& operator*() const { return m_list->m_slots[m_slot]; }
        const Rect* operator->() const { return &m_list->m_slots[m_slot]; }
        const_iterator& operator++()
        {
            ++m_slot;
            Skip();
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_slot == other.m_slot; }

    private:
        friend class MergeList;
        const_iterator(const MergeList* list, std::size_t slot) : m_list(list), m_slot(slot) { Skip(); }
        void Skip()
        {
            while (m_slot < m_list->m_slots.size() && m_list->m_dead[m_slot])
                ++m_slot;
        }

        const MergeList* m_list = nullptr;
        std::size_t m_slot = 0;
    };

    MergeList() = default;
    MergeList(const MergeList& other) { Assign(std::vector<Rect>(other.begin(), other.end())); }
    MergeList& operator=(const MergeList& other)
    {
        if (this != &other)
            Assign(std::vector<Rect>(other.begin(), other.end()));
        return *this;
    }
    MergeList& operator=(std::vector<Rect> rects)
    {
        Assign(std::move(rects));
        return *this;
    }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_slots.size()); }
    std::size_t size() const { return m_live; }
    bool empty() const { return m_live == 0; }

    // A new area goes to the end of the list, and into the index as it is.
    void push_back(const Rect& rect);
    void clear() { Assign({}); }
    template <class Pred>
    std::size_t EraseIf(Pred pred)
    {
        std::size_t count = 0;
        for (std::size_t i = 0; i < m_slots.size(); ++i) {
            if (!m_dead[i] && pred(m_slots[i])) {
                Kill(i);
                ++count;
            }
        }
        CloseUp();
        return count;
    }

    // The area in a slot that Meeting gave.
    const Rect& Slot(int slot) const { return m_slots[std::size_t(slot)]; }
    // Erases the areas in these slots (from Meeting).
    void EraseAt(const std::vector<int>& chosen);

    // Erases the areas that meet the rectangle, or only those within it.
    void EraseMeeting(const Rect& rect);
    void EraseWithin(const Rect& rect);

    // The first area in the list that holds the cell, or null.
    const Rect* At(int r, int c) const;
    // The slots of the areas that meet the rectangle, in list order.
    std::vector<int> Meeting(const Rect& rect) const;

    // Moves the areas with an insert or delete: an area deleted, or left a
    // single cell, goes.
    void Move(const ShiftMap& map);

private:
    void Assign(std::vector<Rect> rects)
    {
        m_slots = std::move(rects);
        m_dead.assign(m_slots.size(), 0);
        m_live = m_slots.size();
        m_cells = std::size_t(std::count_if(m_slots.begin(), m_slots.end(), [](const Rect& m) { return m.IsCell(); }));
        m_indexed = false;
    }
    void Kill(std::size_t slot)
    {
        m_dead[slot] = 1;
        --m_live;
        m_cells -= m_slots[slot].IsCell() ? 1 : 0;
    }
    // Closes up the empty slots once they outnumber the areas.
    void CloseUp();
    void BuildIndex() const;
    void IndexLast() const;
    void ShiftIndex(const ShiftMap& map);

    std::vector<Rect> m_slots;
    std::vector<char> m_dead;
    std::size_t m_live = 0;
    std::size_t m_cells = 0; // areas of one cell, which any move drops (a file may hold them)
    // Areas of a few rows by each of their rows, (row, slot), sorted; the
    // taller ones by their slot alone. Entries of empty slots may stay and
    // are passed over.
    mutable bool m_indexed = false;
    mutable std::vector<std::pair<int, int>> m_byRow;
    mutable std::vector<int> m_tall;
};

} // namespace excel::detail
