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

} // namespace excel
