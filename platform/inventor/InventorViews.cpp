// Views with their labels and models, the parents of sheet objects, and
// the sketched symbols' prompts and definitions.
#include "platform/inventor/DrawingLookup.h"
#include "platform/inventor/FormattedText.h"
#include "platform/inventor/InventorAnnotations.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace inventor {

using namespace lookup;

namespace {

// A view of the drawing by id, on any sheet, with the sheet it stands on.
std::pair<SheetData*, ViewData*> FindView(DocumentData& data, qint64 id)
{
    // The two pointers are either both set or both null, so callers need to test only the view.
    for (SheetData& sheet : data.drawing.sheets) {
        if (ViewData* view = FindById(sheet.views, id))
            return {&sheet, view};
    }
    return {nullptr, nullptr};
}

// Collects what a label can draw from its view. It is built at each read, so a renamed or rescaled
// view is reflected without touching the stored label.
TextContext LabelContext(const ViewData& view)
{
    TextContext context;
    context.viewName = view.name;
    context.viewScale = ScaleText(view.scale);
    return context;
}

} // namespace

// Puts the 1 on the smaller side: 2 gives "2:1", 0.5 gives "1:2" and 0.3 gives "1:3.333". A scale
// that is zero, negative or NaN gives "0", which also keeps the division below from dividing by
// zero.
QString ScaleText(double scale)
{
    const auto number = [](double value) {
        // Rounds to three decimals; the 'g' format then drops trailing zeros, so 2.0 prints as
        // "2".
        return QString::number(std::round(value * 1000) / 1000, 'g', 12);
    };
    if (!(scale > 0))
        return QStringLiteral("0");
    if (scale >= 1)
        return number(scale) + QStringLiteral(":1");
    return QStringLiteral("1:") + number(1 / scale);
}

// --- views

Status DrawingView::Name(const QString& name) const { return SetField(Element(), &ViewData::name, name); }
Result<int> DrawingView::ViewType() const { return Field(Element(), &ViewData::viewType); }
Result<double> DrawingView::Scale() const { return Field(Element(), &ViewData::scale); }

Result<double> DrawingView::Left() const
{
    // Views store their centre and full size, so an edge is half the size away: centre 10 and
    // width 6 give 7.
    return Reading<double>(Element(), [](const ViewData& view) { return view.centre[0] - view.size[0] / 2; });
}

Result<double> DrawingView::Top() const
{
    // The vertical axis points up, so the top is the centre plus half the height: 12 and 4 give
    // 14.
    return Reading<double>(Element(), [](const ViewData& view) { return view.centre[1] + view.size[1] / 2; });
}

Result<double> DrawingView::Width() const
{
    return Reading<double>(Element(), [](const ViewData& view) { return view.size[0]; });
}

Result<double> DrawingView::Height() const
{
    return Reading<double>(Element(), [](const ViewData& view) { return view.size[1]; });
}

Result<bool> DrawingView::ShowLabel() const { return Field(Element(), &ViewData::labelShown); }
Status DrawingView::ShowLabel(bool shown) const { return SetField(Element(), &ViewData::labelShown, shown); }

// The label has no id of its own; its handle carries the view's id and sheet and finds the view
// again at each call.
DrawingViewLabel DrawingView::Label() const { return DrawingViewLabel(m_session, m_document, m_id, m_owner); }

Result<std::optional<DrawingView>> DrawingView::ParentView() const
{
    auto view = Element();
    if (!view)
        return view.Error();
    // No parent, and a parent id that matches no view, both give an empty result; only a failure
    // to find this view is an error.
    if (!view.Value()->parent)
        return std::optional<DrawingView>();
    const auto [sheet, parent] = FindView(*Data().Value(), view.Value()->parent);
    if (!parent)
        return std::optional<DrawingView>();
    // The handle takes the sheet the parent was found on, which may differ from this view's.
    return std::optional<DrawingView>(DrawingView(m_session, m_document, parent->id, sheet->id));
}

// Yields a descriptor even when the model file does not exist; whether it does is answered later
// by FileStatus(). Only a view without a model is refused.
Result<DocumentDescriptor> DrawingView::ReferencedFile() const
{
    auto document = Doc();
    if (!document)
        return document.Error();
    // Starts from the open document rather than Data(), because the document's folder is needed as
    // well to resolve the model's path.
    auto view = ElementIn(SheetIn(&document.Value()->data, m_owner), &SheetData::views, m_id);
    if (!view)
        return view.Error();
    if (view.Value()->model.isEmpty())
        return Failure(QStringLiteral("ReferencedFile: the view shows no model"));
    const QString folder = DocumentFolder(*document.Value());
    // The path keeps forward slashes inside the descriptor, which converts to native separators
    // when it hands the path out. The replacement works on a copy of the stored model.
    const QString path =
        QDir::cleanPath(QDir(folder).absoluteFilePath(QString(view.Value()->model).replace('\\', '/')));
    return DocumentDescriptor(m_session, m_document, path);
}

Result<DocumentDescriptor> DrawingView::ReferencedDocumentDescriptor() const { return ReferencedFile(); }

// --- labels

Result<ViewData*> DrawingViewLabel::View() const
{
    return ElementIn(SheetIn(Data(), m_owner), &SheetData::views, m_id);
}

Result<QString> DrawingViewLabel::Text() const
{
    // Reads the stored formatted text as plain text, with the view's current name and scale
    // supplied as context.
    return Reading<QString>(View(), [&](auto& view) { return PlainText(view.label, LabelContext(view)); });
}

Result<QString> DrawingViewLabel::FormattedText() const
{
    return Reading<QString>(View(), [&](auto& view) { return view.label; });
}

Status DrawingViewLabel::FormattedText(const QString& formatted) const
{
    // The status of WriteFormatted is passed on as the outcome of the change, so a refused text
    // reaches the caller as an error.
    return Changing(View(), [&](ViewData& view) { return WriteFormatted(view.label, formatted); });
}

Result<int> DrawingViewLabel::Type() const
{
    // The value is constant; the view is looked up only so that a label whose view is gone gives
    // an error.
    return View().Map([](const auto&) { return kDrawingViewLabelObject; });
}

Result<DrawingView> DrawingViewLabel::Parent() const
{
    return View().Map([&](const auto&) { return DrawingView(m_session, m_document, m_id, m_owner); });
}

// --- referenced files

Result<QString> DocumentDescriptor::FullFileName() const
{
    // Doc() is asked only so that a descriptor fails once its drawing is gone; the path itself
    // comes from the handle.
    return Doc().Map([&](const auto&) { return QDir::toNativeSeparators(m_path); });
}

Result<QString> DocumentDescriptor::FullDocumentName() const
{
    return FullDocumentNameOr(Doc().Map([this](const auto&) { return QDir::toNativeSeparators(m_path); }));
}

Result<int> DocumentDescriptor::FileStatus() const
{
    // Looks at the disk on each call, so the answer follows files that appear or vanish. A folder
    // at that path counts as missing.
    return Doc().Map([&](const auto&) { return QFileInfo(m_path).isFile() ? kFileResolved : kFileMissing; });
}

Result<Document> DocumentDescriptor::ReferencedDocument() const
{
    // Comes first so that a handle without its document returns an error before the session's
    // state is read below.
    if (auto document = Doc(); !document)
        return document.Error();
    if (!QFileInfo(m_path).isFile())
        return Failure(QStringLiteral("ReferencedDocument: the file '%1' is missing").arg(QDir::toNativeSeparators(m_path)));
    // Finds only a document that is already loaded and opens nothing; a file that exists but is
    // not open ends in the last failure.
    if (const OpenDocument* open = LoadedDocument(m_session->State(), m_path))
        return Document(m_session, open->id);
    return Failure(QStringLiteral("ReferencedDocument: no open document '%1'").arg(QDir::toNativeSeparators(m_path)));
}

// --- parents of sheet objects




Result<DrawingObject> DrawingSketch::Parent() const
{
    auto data = Data();
    if (!data)
        return data.Error();
    // Confirms that the sketch still exists before its parent is sought, as the owner may outlive
    // it.
    if (!FindSketch(*data.Value(), m_id))
        return Failure(kDeleted);
    DrawingData& drawing = data.Value()->drawing;
    // The owner id may be that of a sheet or of a view, so both are tried in turn. A sheet's
    // object has 0 as its own owner, a view's has the sheet it stands on.
    if (SheetData* sheet = drawing.FindSheet(m_owner))
        return DrawingObject(m_session, m_document, DrawingObject::Kind::Sheet, sheet->id, 0);
    if (const auto [sheet, view] = FindView(*data.Value(), m_owner); view)
        return DrawingObject(m_session, m_document, DrawingObject::Kind::View, view->id, sheet->id);
    // A sketch inside a definition is recognised by its own id, not by the owner id, so these
    // searches run only after the sheet and view lookups have failed.
    for (const TitleBlockDefinitionData& definition : drawing.titleBlockDefinitions) {
        if (definition.sketch.id == m_id)
            return DrawingObject(m_session, m_document, DrawingObject::Kind::TitleBlockDefinition, definition.id, 0);
    }
    for (const SketchedSymbolDefinitionData& definition : drawing.sketchedSymbolDefinitions) {
        if (definition.sketch.id == m_id)
            return DrawingObject(m_session, m_document, DrawingObject::Kind::SymbolDefinition, definition.id, 0);
    }
    return Failure(kDeleted);
}

// --- sketched symbols

namespace {

SketchedSymbolDefinitionData* FindSymbolDefinition(DrawingData& drawing, qint64 id)
{
    return FindById(drawing.sketchedSymbolDefinitions, id);
}

} // namespace

Status SketchedSymbol::SetPromptResultText(const TextBox& box, const QString& text) const
{
    auto symbol = Element();
    if (!symbol)
        return symbol.Error();
    const SketchedSymbolDefinitionData* definition =
        FindSymbolDefinition(Data().Value()->drawing, symbol.Value()->definition);
    // A symbol whose definition is not found passes a null sketch, leaving it to SetPromptResultIn
    // to deal with that case.
    return SetPromptResultIn(definition ? &definition->sketch : nullptr, box, symbol.Value()->prompts, text);
}

Result<SketchedSymbol> SketchedSymbols::Add(const SketchedSymbolDefinition& definition, Point2 at,
                                            const QStringList& promptStrings) const
{
    auto sheet = SheetIn(Data(), m_id);
    if (!sheet)
        return sheet.Error();
    DocumentData& data = *Data().Value();
    // The document is compared before the id is looked up, because an id from another drawing
    // could match an unrelated definition here.
    const SketchedSymbolDefinitionData* found =
        definition.DocumentId() == m_document ? FindSymbolDefinition(data.drawing, definition.Id()) : nullptr;
    if (!found)
        return Failure(QStringLiteral("Add: the definition is not of this drawing"));
    // The prompts are worked out before the symbol is built, so a failure here adds nothing to the
    // sheet.
    auto prompts = PromptResults(found->sketch, promptStrings, "Add");
    if (!prompts)
        return prompts.Error();
    SymbolData symbol;
    // The symbol refers to its definition by id, which SetPromptResultText uses to find the sketch
    // again.
    symbol.definition = found->id;
    symbol.at = at;
    symbol.prompts = prompts.Value();
    return SketchedSymbol(m_session, m_document, Append(data, sheet.Value()->symbols, symbol), m_id);
}

SketchedSymbolDefinitions DrawingDocument::SketchedSymbolDefinitions() const
{
    // The qualifier picks the class; unqualified, the name would mean this member function.
    return inventor::SketchedSymbolDefinitions(m_session, m_document);
}

template class Elements<SketchedSymbolDefinition>;

Result<SketchedSymbolDefinition> SketchedSymbolDefinitions::Item(const QString& name) const
{
    auto data = Data();
    if (!data)
        return data.Error();
    for (const SketchedSymbolDefinitionData& definition : data.Value()->drawing.sketchedSymbolDefinitions) {
        // The comparison is exact and case-sensitive, and the first definition of that name wins.
        if (definition.name == name)
            return SketchedSymbolDefinition(m_session, m_document, definition.id);
    }
    return Failure(QStringLiteral("Item: no sketched symbol definition named '%1'").arg(name));
}

} // namespace inventor
