#pragma once
// How the handles of a view's elements find their data: each element kind
// with its collection in the view. Inside the library only.
#include "platform/catia/CatiaDrawing.h"
#include "platform/catia/Session.h"

namespace catia {

// An element kind: its data and the view's collection of them.
template <class ElementData, QList<ElementData> ViewData::*collection>
struct ElementKind {
    using Data = ElementData;
    static QList<ElementData>& Of(ViewData& view) { return view.*collection; }
};

template <class Element>
struct ElementTrait;
template <>
struct ElementTrait<Text> : ElementKind<TextData, &ViewData::texts> {};
template <>
struct ElementTrait<Picture> : ElementKind<PictureData, &ViewData::pictures> {};
template <>
struct ElementTrait<Line> : ElementKind<LineData, &ViewData::lines> {};
template <>
struct ElementTrait<Dimension> : ElementKind<DimensionData, &ViewData::dimensions> {};

class ElementAccess {
public:
    // `at`: where the element stands in its collection now.
    template <class Element>
    static Element Make(const std::shared_ptr<Session>& session, const QString& document, qint64 view, qint64 id,
                        qsizetype at)
    {
        Element element(session, document, id, view);
        element.m_at = at;
        return element;
    }

    // Where the handle last found it first, so that working through a
    // collection of n elements costs n steps, not n².
    template <class Element>
    static Result<typename ElementTrait<Element>::Data*> Find(const Element& element)
    {
        auto view = element.ViewOf(element.m_owner);
        if (!view)
            return view.Error();
        auto& items = ElementTrait<Element>::Of(*view.Value());
        if (element.m_at >= 0 && element.m_at < items.size() && items[element.m_at].id == element.m_id)
            return &items[element.m_at];
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items[i].id == element.m_id) {
                element.m_at = i;
                return &items[i];
            }
        }
        return Failure(cadsession::kDeleted);
    }

    template <class Element, class Get>
    static auto Read(const Element& element, Get get) -> Result<decltype(get(std::declval<typename ElementTrait<Element>::Data&>()))>
    {
        auto data = Find(element);
        if (!data)
            return data.Error();
        return get(*data.Value());
    }

    // A content change: applies `set` and marks the document unsaved.
    template <class Element, class Set>
    static Status Write(const Element& element, Set set)
    {
        auto data = Find(element);
        if (!data)
            return data.Error();
        set(*data.Value());
        element.Changed();
        return Success();
    }

    template <class Element>
    static QString SessionDocument(const Element& element) { return element.m_document; }
    template <class Element>
    static qint64 Id(const Element& element) { return element.m_id; }
    template <class Element>
    static qint64 Owner(const Element& element) { return element.m_owner; }
};

} // namespace catia
