#pragma once
// Enumeration of a collection handle (For Each): items by position, 1-based.
namespace excel {

template <class Coll, class Item>
class CollectionIterator {
public:
    CollectionIterator(const Coll& coll, int index) : m_coll(coll), m_index(index) {}
    Item operator*() const { return m_coll.Item(m_index); }
    CollectionIterator& operator++()
    {
        ++m_index;
        return *this;
    }
    bool operator!=(const CollectionIterator& other) const { return m_index != other.m_index; }

private:
    Coll m_coll;
    int m_index;
};

// For Each over a collection handle Coll that has Count() and Item(index):
// a handle derives from Enumerable<itself, its item>.
template <class Coll, class Item>
class Enumerable {
public:
    CollectionIterator<Coll, Item> begin() const { return {Self(), 1}; }
    CollectionIterator<Coll, Item> end() const { return {Self(), Self().Count() + 1}; }

private:
    const Coll& Self() const { return static_cast<const Coll&>(*this); }
};

} // namespace excel
