#pragma once
// Finding an element of a document's content in one of its lists by id, as
// every stand-in's model keeps its elements: each with a unique `id`.
#include <QList>

namespace cadsession {

// The element of that id; null when the list holds none.
template <class T>
T* FindById(QList<T>& items, qint64 id)
{
    for (T& item : items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

template <class T>
const T* FindById(const QList<T>& items, qint64 id)
{
    return FindById(const_cast<QList<T>&>(items), id);
}

} // namespace cadsession
