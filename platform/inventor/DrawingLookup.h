#pragma once
// Finding the elements of a drawing's content that a handle names: by id,
// in a sheet's lists, with "The object has been deleted" when gone; and the
// members of the collection and sheet-element templates (InventorDrawing.h),
// which each kind's own .cpp instantiates. For the handles of drawings only.
#include "platform/cadsession/FindById.h"
#include "platform/inventor/FormattedText.h"
#include "platform/inventor/InventorDrawing.h"

#include <QDir>
#include <QFileInfo>

namespace inventor {
class Balloon;
class BalloonValueSet;
class PartsList;
class PartsListColumn;
class DrawingTable;
class TableColumn;
class TableRow;
} // namespace inventor

namespace inventor::lookup {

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

using cadsession::FindById;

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

// The length of one of the lists of a sheet, a sketch or an element.
template <class Owner, class T>
Result<int> CountIn(Result<Owner*> owner, QList<T> Owner::*list)
{
    if (!owner)
        return owner.Error();
    return int((owner.Value()->*list).size());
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

// The results of a sketch's prompted entries as `member` places a title
// block or a symbol: the k-th string goes to the k-th entry, an empty one
// leaves it out; more strings than entries are refused.
inline Result<QMap<qint64, QString>> PromptResults(const SketchData& sketch, const QStringList& strings,
                                                   const char* member)
{
    QList<qint64> prompted;
    for (const TextBoxData& box : sketch.textBoxes) {
        if (PromptOf(box.text))
            prompted.append(box.id);
    }
    if (strings.size() > prompted.size())
        return Failure(QStringLiteral("%1: %2 strings for %3 prompted entries")
                           .arg(QLatin1String(member))
                           .arg(strings.size())
                           .arg(prompted.size()));
    QMap<qint64, QString> results;
    for (qsizetype k = 0; k < strings.size(); ++k) {
        if (!strings[k].isEmpty())
            results.insert(prompted[k], strings[k]);
    }
    return results;
}

// The text box of a definition's sketch that `box` names; null for a box of
// another sketch or another document, or for no sketch.
inline const TextBoxData* BoxIn(const SketchData* sketch, const TextBox& box, const QString& document)
{
    if (!sketch || box.DocumentId() != document)
        return nullptr;
    for (const TextBoxData& candidate : sketch->textBoxes) {
        if (candidate.id == box.Id())
            return &candidate;
    }
    return nullptr;
}

// The result of a title block's or a symbol's prompted entry set to `text`;
// an empty text clears it.
inline void SetPromptResult(QMap<qint64, QString>& prompts, qint64 box, const QString& text)
{
    if (text.isEmpty())
        prompts.remove(box);
    else
        prompts.insert(box, text);
}

// The drawing of a document's content, or why not.
inline Result<DrawingData*> DrawingIn(const Result<DocumentData*>& data)
{
    return data.Map([](DocumentData* document) { return &document->drawing; });
}

// One of a sheet's or a sketch's lists, or why not.
template <class Owner, class T>
Result<QList<T>*> ListIn(Result<Owner*> owner, QList<T> Owner::*list)
{
    if (!owner)
        return owner.Error();
    return &(owner.Value()->*list);
}

// A sketch of a document's content by id, or why not.
inline Result<SketchData*> SketchIn(Result<DocumentData*> data, qint64 sketch)
{
    if (!data)
        return data.Error();
    SketchData* found = FindSketch(*data.Value(), sketch);
    if (!found)
        return Failure(kDeleted);
    return found;
}

// Where the elements of each kind stand: `In` finds the list that a
// collection names by its id and owner (a sheet's, a sketch's, the
// drawing's, a sheet element's); `what` is what Item's refusal calls one;
// `byPosition`, whether a handle holds the element's position (its list's
// items have no id). For an element of a sheet, `list` is the sheet's list
// it stands in.
template <class Element>
struct ListOf;

template <auto List>
struct OnSheet {
    static constexpr auto list = List;
    static constexpr bool byPosition = false;
    static auto In(Result<DocumentData*> data, qint64 sheet, qint64) { return ListIn(SheetIn(data, sheet), List); }
};

template <auto List>
struct InSketch {
    static constexpr bool byPosition = false;
    static auto In(Result<DocumentData*> data, qint64 sketch, qint64) { return ListIn(SketchIn(data, sketch), List); }
};

template <auto List>
struct OfDrawing {
    static constexpr bool byPosition = false;
    static auto In(Result<DocumentData*> data, qint64, qint64) { return ListIn(DrawingIn(data), List); }
};

struct SheetOrViewSketches {
    static constexpr bool byPosition = false;
    static auto In(Result<DocumentData*> data, qint64 owner, qint64) { return SketchListIn(data, owner); }
};

// One of the lists of an element of a sheet (in the sheet's list `Elements`).
template <auto Elements, auto List>
struct OfSheetElement {
    static constexpr bool byPosition = true;
    static auto In(Result<DocumentData*> data, qint64 element, qint64 sheet)
    {
        return ListIn(ElementIn(SheetIn(data, sheet), Elements, element), List);
    }
};

template <> struct ListOf<Sheet> : OfDrawing<&DrawingData::sheets> { static constexpr char what[] = "sheet"; };
template <> struct ListOf<TitleBlockDefinition> : OfDrawing<&DrawingData::titleBlockDefinitions> {
    static constexpr char what[] = "title block definition";
};
template <> struct ListOf<SketchedSymbolDefinition> : OfDrawing<&DrawingData::sketchedSymbolDefinitions> {
    static constexpr char what[] = "sketched symbol definition";
};
template <> struct ListOf<DrawingSketch> : SheetOrViewSketches { static constexpr char what[] = "sketch"; };
template <> struct ListOf<TextBox> : InSketch<&SketchData::textBoxes> { static constexpr char what[] = "text box"; };
template <> struct ListOf<SketchImage> : InSketch<&SketchData::images> { static constexpr char what[] = "image"; };
template <> struct ListOf<DrawingView> : OnSheet<&SheetData::views> { static constexpr char what[] = "view"; };
template <> struct ListOf<SketchedSymbol> : OnSheet<&SheetData::symbols> { static constexpr char what[] = "sketched symbol"; };
template <> struct ListOf<DrawingDimension> : OnSheet<&SheetData::dimensions> { static constexpr char what[] = "dimension"; };
template <> struct ListOf<DrawingNote> : OnSheet<&SheetData::notes> { static constexpr char what[] = "note"; };
template <> struct ListOf<Balloon> : OnSheet<&SheetData::balloons> { static constexpr char what[] = "balloon"; };
template <> struct ListOf<PartsList> : OnSheet<&SheetData::partsLists> { static constexpr char what[] = "parts list"; };
template <> struct ListOf<DrawingTable> : OnSheet<&SheetData::tables> {};
template <> struct ListOf<BalloonValueSet> : OfSheetElement<&SheetData::balloons, &BalloonData::values> {
    static constexpr char what[] = "balloon value";
};
template <> struct ListOf<TableColumn> : OfSheetElement<&SheetData::tables, &TableData::columns> {
    static constexpr char what[] = "column";
};
template <> struct ListOf<TableRow> : OfSheetElement<&SheetData::tables, &TableData::rows> {
    static constexpr char what[] = "row";
};
template <> struct ListOf<PartsListColumn> : OfSheetElement<&SheetData::partsLists, &PartsListData::columns> {
    static constexpr char what[] = "column";
};

} // namespace inventor::lookup

namespace inventor {

// The members of every collection, instantiated beside each element kind's
// own code.
template <class Element>
Result<int> Elements<Element>::Count() const
{
    return Reading<int>(lookup::ListOf<Element>::In(Data(), m_id, m_owner),
                        [](const auto& list) { return int(list.size()); });
}

template <class Element>
Result<Element> Elements<Element>::Item(int index) const
{
    using Where = lookup::ListOf<Element>;
    auto list = Where::In(Data(), m_id, m_owner);
    if (!list)
        return list.Error();
    if (index < 1 || index > list.Value()->size())
        return Failure(QStringLiteral("Item: no %1 %2").arg(QLatin1String(Where::what)).arg(index));
    if constexpr (Where::byPosition)
        return Element(m_session, m_document, m_id, m_owner, index - 1);
    else
        return Element(m_session, m_document, (*list.Value())[index - 1].id, m_id);
}

template <class Self, class ElementData>
Result<ElementData*> SheetElement<Self, ElementData>::Element() const
{
    return lookup::ElementIn(lookup::SheetIn(Data(), m_owner), lookup::ListOf<Self>::list, m_id);
}

template <class Self, class ElementData>
Result<Sheet> SheetElement<Self, ElementData>::Parent() const
{
    return Element().Map([this](const auto&) { return Sheet(m_session, m_document, m_owner); });
}

} // namespace inventor
