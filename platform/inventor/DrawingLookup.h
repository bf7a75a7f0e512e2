#pragma once
// Finding the elements of a drawing's content that a handle names: by id,
// in a sheet's lists, with "The object has been deleted" when gone. For the
// handles of drawings only.
#include "platform/inventor/InventorSession.h"

#include <QDir>
#include <QFileInfo>

namespace inventor::lookup {

inline const QString kDeleted = QStringLiteral("The object has been deleted");

// The folder a document's relative paths resolve against: its file's, or
// the current one before the first save.
inline QString DocumentFolder(const OpenDocument& document)
{
    return document.fullName.isEmpty() ? QDir::currentPath() : QFileInfo(document.fullName).path();
}

inline SketchData* FindSketch(DocumentData& data, qint64 id)
{
    for (TitleBlockDefinitionData& definition : data.drawing.titleBlockDefinitions) {
        if (definition.sketch.id == id)
            return &definition.sketch;
    }
    for (SketchedSymbolDefinitionData& definition : data.drawing.sketchedSymbolDefinitions) {
        if (definition.sketch.id == id)
            return &definition.sketch;
    }
    for (SheetData& sheet : data.drawing.sheets) {
        for (SketchData& sketch : sheet.sketches) {
            if (sketch.id == id)
                return &sketch;
        }
        for (ViewData& view : sheet.views) {
            for (SketchData& sketch : view.sketches) {
                if (sketch.id == id)
                    return &sketch;
            }
        }
    }
    return nullptr;
}

template <class T>
T* FindById(QList<T>& items, qint64 id)
{
    for (T& item : items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

// The sheet of a document's content, or why not.
inline Result<SheetData*> SheetIn(Result<DocumentData*> data, qint64 sheet)
{
    if (!data)
        return data.Error();
    SheetData* found = data.Value()->drawing.FindSheet(sheet);
    if (!found)
        return Failure(kDeleted);
    return found;
}

// The sketches of a sheet or of a view, or why not.
inline Result<QList<SketchData>*> SketchListIn(Result<DocumentData*> data, qint64 owner)
{
    if (!data)
        return data.Error();
    if (SheetData* sheet = data.Value()->drawing.FindSheet(owner))
        return &sheet->sketches;
    for (SheetData& sheet : data.Value()->drawing.sheets) {
        if (ViewData* view = FindById(sheet.views, owner))
            return &view->sketches;
    }
    return Failure(kDeleted);
}

// The id of item `index` (1-based) of a sheet's list.
template <class T>
Result<qint64> IdAt(const QList<T>& items, int index, const char* what)
{
    if (index < 1 || index > items.size())
        return Failure(QStringLiteral("Item: no %1 %2").arg(QLatin1String(what)).arg(index));
    return items[index - 1].id;
}

// The length of one of a sheet's or a sketch's lists.
template <class Owner, class T>
Result<int> CountIn(Result<Owner*> owner, QList<T> Owner::*list)
{
    if (!owner)
        return owner.Error();
    return int((owner.Value()->*list).size());
}

// The id of item `index` (1-based) of one of a sheet's or a sketch's lists.
template <class Owner, class T>
Result<qint64> IdIn(Result<Owner*> owner, QList<T> Owner::*list, int index, const char* what)
{
    if (!owner)
        return owner.Error();
    return IdAt(owner.Value()->*list, index, what);
}

// An element of a sheet's or a sketch's list by its id.
template <class Owner, class T>
Result<T*> ElementIn(Result<Owner*> owner, QList<T> Owner::*list, qint64 id)
{
    if (!owner)
        return owner.Error();
    T* found = FindById(owner.Value()->*list, id);
    if (!found)
        return Failure(kDeleted);
    return found;
}

} // namespace inventor::lookup
