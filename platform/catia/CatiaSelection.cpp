// The selection of a drawing: search, delete, and copy and paste through
// the session clipboard.
#include "platform/catia/CatiaDocuments.h"

#include "platform/catia/DocumentReader.h"
#include "platform/catia/DocumentWriter.h"
#include "platform/catia/ElementAccess.h"

namespace catia {
namespace {

const QString kLinesAndTexts = QStringLiteral("(CATDrwSearch.2DLine + CATDrwSearch.DrwText),scr");
const QString kLinesTextsPictures =
    QStringLiteral("((CATDrwSearch.2DLine + CATDrwSearch.DrwText) + CATDrwSearch.DrwPicture),scr");

template <class Data>
void SelectAll(QList<Selected>& selection, Selected::Type type, qint64 view, const QList<Data>& items)
{
    for (const Data& item : items)
        selection.append({type, view, item.id});
}

template <class Data>
bool IsSelected(const QList<Selected>& selection, Selected::Type type, qint64 view, const Data& item)
{
    return selection.contains(Selected{type, view, item.id});
}

// The selected elements of one kind, in collection order.
template <class Data>
QList<Data> Picked(const QList<Selected>& selection, Selected::Type type, const DrawingData& drawing,
                   QList<Data> ViewData::*items)
{
    QList<Data> picked;
    for (const SheetData& sheet : drawing.sheets) {
        for (const ViewData& view : sheet.views) {
            for (const Data& item : view.*items) {
                if (IsSelected(selection, type, view.id, item))
                    picked.append(item);
            }
        }
    }
    return picked;
}

template <class Data>
void PasteInto(QList<Selected>& selection, Selected::Type type, DrawingData& drawing, ViewData& view,
               QList<Data> ViewData::*items, const QList<Data>& pasted)
{
    for (Data item : pasted) {
        item.id = drawing.NewId();
        (view.*items).append(item);
        selection.append({type, view.id, item.id});
    }
}

} // namespace

Status Selection::Clear() const
{
    if (auto document = Doc(); !document)
        return document.Error();
    m_session->Selection(m_document).clear();
    return Success();
}

Result<int> Selection::Count() const
{
    if (auto document = Doc(); !document)
        return document.Error();
    return static_cast<int>(m_session->Selection(m_document).size());
}

Status Selection::Add(const Sheet& sheet) const
{
    if (auto name = sheet.Name(); !name)
        return name.Error();
    m_session->Selection(m_document).append({Selected::Type::Sheet, 0, sheet.m_id});
    return Success();
}

Status Selection::Add(const View& view) const
{
    if (auto name = view.Name(); !name)
        return name.Error();
    m_session->Selection(m_document).append({Selected::Type::View, 0, view.m_id});
    return Success();
}

template <class Element>
static Status AddElement(const std::shared_ptr<Session>& session, const QString& document, const Element& element,
                         Selected::Type type)
{
    if (auto data = ElementAccess::Find(element); !data)
        return data.Error();
    session->Selection(document).append({type, ElementAccess::Owner(element), ElementAccess::Id(element)});
    return Success();
}

Status Selection::Add(const Text& text) const { return AddElement(m_session, m_document, text, Selected::Type::Text); }
Status Selection::Add(const Picture& picture) const
{
    return AddElement(m_session, m_document, picture, Selected::Type::Picture);
}
Status Selection::Add(const Line& line) const { return AddElement(m_session, m_document, line, Selected::Type::Line); }

Status Selection::Search(const QString& query) const
{
    auto drawing = Drawing();
    if (!drawing)
        return drawing.Error();
    const bool withPictures = query == kLinesTextsPictures;
    if (!withPictures && query != kLinesAndTexts)
        return Failure(QStringLiteral("Search: unsupported query"));
    QList<Selected>& selection = m_session->Selection(m_document);
    selection.clear();
    SheetData* sheet = drawing.Value()->FindSheet(drawing.Value()->activeSheet);
    ViewData* view = sheet ? drawing.Value()->FindView(sheet->activeView) : nullptr;
    if (!view)
        return Success();
    SelectAll(selection, Selected::Type::Line, view->id, view->lines);
    SelectAll(selection, Selected::Type::Text, view->id, view->texts);
    if (withPictures)
        SelectAll(selection, Selected::Type::Picture, view->id, view->pictures);
    return Success();
}

Status Selection::Delete() const
{
    auto drawing = Faulted(Drawing(), QStringLiteral("Selection.Delete"));
    if (!drawing)
        return drawing.Error();
    QList<Selected>& selection = m_session->Selection(m_document);
    bool removed = false;
    for (SheetData& sheet : drawing.Value()->sheets) {
        for (ViewData& view : sheet.views) {
            const auto drop = [&](Selected::Type type) {
                return [&, type](const auto& item) { return IsSelected(selection, type, view.id, item); };
            };
            removed = view.lines.removeIf(drop(Selected::Type::Line)) > 0 || removed;
            removed = view.texts.removeIf(drop(Selected::Type::Text)) > 0 || removed;
            removed = view.pictures.removeIf(drop(Selected::Type::Picture)) > 0 || removed;
            removed = view.dimensions.removeIf(drop(Selected::Type::Dimension)) > 0 || removed;
        }
    }
    selection.clear();
    if (removed)
        Changed();
    return Success();
}

Status Selection::Copy() const
{
    auto drawing = Drawing();
    if (!drawing)
        return drawing.Error();
    const QList<Selected>& selection = m_session->Selection(m_document);
    ClipboardData clipboard;
    clipboard.lines = Picked(selection, Selected::Type::Line, *drawing.Value(), &ViewData::lines);
    clipboard.texts = Picked(selection, Selected::Type::Text, *drawing.Value(), &ViewData::texts);
    clipboard.pictures = Picked(selection, Selected::Type::Picture, *drawing.Value(), &ViewData::pictures);
    clipboard.dimensions = Picked(selection, Selected::Type::Dimension, *drawing.Value(), &ViewData::dimensions);
    if (clipboard.Empty())
        return Failure(QStringLiteral("Copy: nothing selected"));
    if (const Status saved = m_session->SaveSideFile(QStringLiteral("clipboard.json"), WriteClipboard(clipboard)); !saved)
        return Failure(QStringLiteral("Copy: ") + saved.Description());
    return Success();
}

Status Selection::Paste() const
{
    auto drawing = Faulted(Drawing(), QStringLiteral("Selection.Paste"));
    if (!drawing)
        return drawing.Error();
    DrawingData& data = *drawing.Value();
    QList<Selected>& selection = m_session->Selection(m_document);
    ViewData* target = nullptr;
    for (const Selected& selected : std::as_const(selection)) {
        if (selected.type == Selected::Type::View)
            target = data.FindView(selected.id);
        else if (selected.type == Selected::Type::Sheet)
            target = data.FindSheet(selected.id) ? data.FindView(data.FindSheet(selected.id)->activeView) : nullptr;
        if (target)
            break;
    }
    if (!target)
        return Failure(QStringLiteral("Paste: no sheet or view selected"));
    const auto bytes = m_session->LoadSideFile(QStringLiteral("clipboard.json"));
    if (!bytes)
        return Failure(QStringLiteral("Paste: the clipboard is empty"));
    const auto clipboard = ReadClipboard(*bytes, QStringLiteral("clipboard"));
    if (!clipboard)
        return Failure(QStringLiteral("Paste: ") + clipboard.Description());
    if (clipboard.Value().Empty())
        return Failure(QStringLiteral("Paste: the clipboard is empty"));
    selection.clear();
    PasteInto(selection, Selected::Type::Line, data, *target, &ViewData::lines, clipboard.Value().lines);
    PasteInto(selection, Selected::Type::Text, data, *target, &ViewData::texts, clipboard.Value().texts);
    PasteInto(selection, Selected::Type::Picture, data, *target, &ViewData::pictures, clipboard.Value().pictures);
    PasteInto(selection, Selected::Type::Dimension, data, *target, &ViewData::dimensions,
              clipboard.Value().dimensions);
    Changed();
    return Success();
}

} // namespace catia
