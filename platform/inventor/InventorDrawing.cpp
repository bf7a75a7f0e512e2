/*
 * Reads and changes the content of drawings through light handles that hold a session, a document
 * id and element ids. Each call finds its element anew, from the document to the sheet or sketch
 * and on to the part, and a failed step is passed on as an error. Methods that write through a
 * found pointer report the change themselves afterwards, while the others leave the write to
 * helpers such as Changing, SetField and Append. Adding or changing text boxes, images and lines
 * needs their sketch in edit mode. That mode is an entry in the session's `editing` map, made by
 * Edit and removed by ExitEdit, which holds the sketch as it was before.
 */
#include "platform/inventor/InventorDrawing.h"

#include "platform/cadsession/Files.h"
#include "platform/inventor/DocumentReader.h"
#include "platform/inventor/DrawingLookup.h"
#include "platform/inventor/FormattedText.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace inventor {
namespace {

using namespace lookup;

// The 1-based position of a sheet and the number of sheets counted.
int SheetNumber(const DrawingData& drawing, qint64 id)
{
    // An excluded sheet does not raise the number, so it shares that of the counted sheet before
    // it: counted, excluded, counted gives 1, 1, 2. An excluded sheet in first place gives 0, and
    // so does an unknown id.
    int number = 0;
    for (const SheetData& sheet : drawing.sheets) {
        if (!sheet.excludeFromCount)
            ++number;
        if (sheet.id == id)
            return number;
    }
    return 0;
}

// Leaves out the same sheets as SheetNumber, so the last counted sheet has a number equal to this
// count.
int CountedSheets(const DrawingData& drawing)
{
    return int(std::count_if(drawing.sheets.begin(), drawing.sheets.end(),
                             [](const SheetData& sheet) { return !sheet.excludeFromCount; }));
}

// Relies on the codes from A0 to A4 being consecutive, since every code between the two ends is
// accepted.
bool ValidSize(int code) { return code == kUserSheetSize || (code >= kA0SheetSize && code <= kA4SheetSize); }

// A side of a sheet of a size of its own set to `value` cm, as `member`
// (Width or Height) does it.
Status SetUserSide(SheetData& sheet, double SheetData::*side, double value, const char* member)
{
    if (sheet.size != kUserSheetSize)
        return Failure(QStringLiteral("%1: the sheet has a standard size").arg(QLatin1String(member)));
    // The negated form also refuses NaN, for which every comparison is false.
    if (!(value > 0))
        return Failure(QStringLiteral("%1: not a positive size").arg(QLatin1String(member)));
    sheet.*side = value;
    return Success();
}

// `handle` when the sheet has that part (a border, a title block), else none.
template <class T, class Part>
Result<std::optional<T>> PartOf(const Result<SheetData*>& sheet, std::optional<Part> SheetData::*part, T handle)
{
    // Three outcomes are kept apart: a sheet that cannot be found is an error, a sheet without the
    // part is a success holding nothing, and otherwise the caller's ready-made handle is returned.
    if (!sheet)
        return sheet.Error();
    if (!(sheet.Value()->*part))
        return std::optional<T>();
    return std::optional<T>(std::move(handle));
}

// Estimates the size from character counts, without font metrics: 0.7 of the font size for each
// character of the longest line, and 1.4 of it for each line, times the spacing. Two lines, the
// longer of 10 characters, at font 0.5 and spacing 1 give 3.5 by 1.4.
Point2 FittedSize(const QString& formatted, double font, double spacing)
{
    // Markup does not count towards the width, unless the text cannot be read as formatted text;
    // then it is measured as written. Empty text still splits into one line, so it has a height
    // but no width.
    const auto plain = PlainText(formatted);
    const QStringList lines = plain.ValueOr(formatted).split(QStringLiteral("\r\n"));
    qsizetype longest = 0;
    for (const QString& line : lines)
        longest = std::max(longest, line.size());
    return {longest * 0.7 * font, lines.size() * 1.4 * font * spacing};
}

} // namespace

std::optional<std::pair<double, double>> SheetPaper(int code) { return PaperSides(code); }

// A document whose kind cannot be had gives none as well, not an error.
std::optional<DrawingDocument> AsDrawing(const Document& document)
{
    if (document.DocumentKind().ValueOr(Kind::None) != Kind::Drawing)
        return std::nullopt;
    return DrawingDocument(document.SessionPointer(), document.DocumentId());
}

// --- the drawing

Sheets DrawingDocument::Sheets() const { return inventor::Sheets(m_session, m_document); }

TitleBlockDefinitions DrawingDocument::TitleBlockDefinitions() const
{
    return inventor::TitleBlockDefinitions(m_session, m_document);
}

Result<QString> DrawingDocument::BrowserPaneName() const
{
    // The content is asked for only so that its error comes through; the result is a constant. The
    // Type methods below that return a constant work the same way.
    return Data().Map([&](const auto&) { return QStringLiteral("DlHierarchy"); });
}

Result<BrowserNodeData> DrawingDocument::BrowserTopNode() const
{
    auto document = Doc();
    if (!document)
        return document.Error();
    const DrawingData& drawing = document.Value()->data.drawing;
    // The tree is built from the inside out, because a node copies its children: what is added to
    // `blocks` after it has gone into `resources` would not show.
    BrowserNodeData blocks{QStringLiteral("Основные надписи"), {}};
    for (const TitleBlockDefinitionData& definition : drawing.titleBlockDefinitions)
        blocks.nodes.append({definition.name, {}});
    BrowserNodeData resources{QStringLiteral("Ресурсы чертежа"),
                              {{QStringLiteral("Форматы листов"), {}},
                               {QStringLiteral("Рамки"), {}},
                               blocks,
                               {QStringLiteral("Эскизные обозначения"), {}}}};
    BrowserNodeData top{document.Value()->name, {resources}};
    for (qsizetype s = 0; s < drawing.sheets.size(); ++s)
        top.nodes.append({drawing.sheets[s].name + QLatin1Char(':') + QString::number(s + 1), {}});
    return top;
}

// --- sheets

template class Elements<Sheet>;

Result<std::optional<Sheet>> Sheets::ActiveSheet() const
{
    auto data = Data();
    if (!data)
        return data.Error();
    const qint64 active = data.Value()->drawing.activeSheet;
    // The stored id may match no sheet, as when Sheet::Delete has removed the last one and left 0.
    // That counts as having no active sheet, not as an error.
    if (!data.Value()->drawing.FindSheet(active))
        return std::optional<Sheet>();
    return std::optional<Sheet>(Sheet(m_session, m_document, active));
}

Result<Sheet> Sheets::Add() const
{
    auto document = Doc();
    if (!document)
        return document.Error();
    DocumentData& data = document.Value()->data;
    SheetData sheet;
    sheet.id = data.NewId();
    // The paper follows the last sheet in the list, not the active one. Name, border and title
    // block are not taken over.
    if (!data.drawing.sheets.isEmpty()) {
        const SheetData& last = data.drawing.sheets.last();
        sheet.size = last.size;
        sheet.orientation = last.orientation;
        sheet.width = last.width;
        sheet.height = last.height;
    }
    data.drawing.sheets.append(sheet);
    data.drawing.activeSheet = sheet.id;
    Changed();
    return Sheet(m_session, m_document, sheet.id);
}

// Hides the Data of Handle: in this class plain Data() is the sheet, and Handle::Data() is the
// content of the whole document. The argument is ignored, as a sheet has no edit mode to check.
Result<SheetData*> Sheet::Data(const char*) const { return SheetIn(Handle::Data(), m_id); }

Result<QString> Sheet::Name() const
{
    auto data = Handle::Data();
    if (!data)
        return data.Error();
    const auto& sheets = data.Value()->drawing.sheets;
    for (qsizetype s = 0; s < sheets.size(); ++s) {
        // The suffix is the position among all sheets, excluded ones too, so it can differ from
        // the number a title block shows. It is not stored: when the first sheet is deleted,
        // "Plan:2" reads "Plan:1".
        if (sheets[s].id == m_id)
            return sheets[s].name + QLatin1Char(':') + QString::number(s + 1);
    }
    return Failure(kDeleted);
}

Status Sheet::Name(const QString& base) const
{
    return Changing(Data(), [&](auto& sheet) -> Status {
        // The getter puts a colon before the position, so a stored name must not hold one. A name
        // read from the getter has to lose its suffix before it can be written back.
        if (base.isEmpty() || base.contains(QLatin1Char(':')))
            return Failure(QStringLiteral("Name: '%1' is no sheet name").arg(base));
        sheet.name = base;
        return Success();
    });
}

Status Sheet::Activate() const
{
    if (auto sheet = Data(); !sheet)
        return sheet.Error();
    // The ids are copied so that the lambda does not depend on this handle. Activation is a change
    // of the session state and, unlike the edits of a sheet, does not call Changed().
    const QString document = m_document;
    const qint64 id = m_id;
    m_session->SessionChange([document, id](SessionState& state) { ActivateSheet(state, document, id); });
    return Success();
}

Status Sheet::Delete() const
{
    auto data = Handle::Data();
    if (!data)
        return data.Error();
    DrawingData& drawing = data.Value()->drawing;
    const auto it = std::find_if(drawing.sheets.begin(), drawing.sheets.end(),
                                 [this](const SheetData& sheet) { return sheet.id == m_id; });
    if (it == drawing.sheets.end())
        return Failure(kDeleted);
    // The index is kept because the removal invalidates the iterator, and the choice of the next
    // active sheet needs the old position.
    const qsizetype index = it - drawing.sheets.begin();
    drawing.sheets.removeAt(index);
    // A view whose parent went with the sheet becomes a base view.
    QSet<qint64> views;
    // The ids are gathered from all remaining sheets before any view is changed, since a parent
    // may be on another sheet than its view.
    for (const SheetData& sheet : std::as_const(drawing.sheets)) {
        for (const ViewData& view : sheet.views)
            views.insert(view.id);
    }
    for (SheetData& sheet : drawing.sheets) {
        for (ViewData& view : sheet.views) {
            // Only views directly under a removed view are reset; views below those still find
            // their parent and keep it. A base view has parent 0 already and stays so.
            if (!views.contains(view.parent))
                view.parent = 0;
        }
    }
    // Only the loss of the active sheet moves the activation, to the sheet before it or to the new
    // first one. Of three sheets, deleting the third activates the second, and deleting the first
    // activates what was the second. With no sheet left the id is 0.
    if (drawing.activeSheet == m_id)
        drawing.activeSheet = drawing.sheets.isEmpty() ? 0 : drawing.sheets[std::max<qsizetype>(index - 1, 0)].id;
    Changed();
    return Success();
}

Result<int> Sheet::Size() const { return Field(Data(), &SheetData::size); }

Status Sheet::Size(int code) const
{
    return Changing(Data(), [&](auto& sheet) -> Status {
        if (!ValidSize(code))
            return Failure(QStringLiteral("Size: unknown size %1").arg(code));
        // When a sheet leaves a standard size, its present sides are written into its own fields,
        // so the paper stays the same until Width or Height changes it. This has to happen before
        // the new code is set, while the accessors still answer for the old size.
        if (code == kUserSheetSize && sheet.size != kUserSheetSize) {
            sheet.width = sheet.Width();
            sheet.height = sheet.Height();
        }
        sheet.size = code;
        return Success();
    });
}

Result<int> Sheet::Orientation() const { return Field(Data(), &SheetData::orientation); }

Status Sheet::Orientation(int code) const
{
    // SetCode gets the complete list of accepted codes, and the message names the refused one. The
    // setters of justification and line spacing type use it in the same way.
    return SetCode(Data(), &SheetData::orientation, code,
                   {kDefaultOrientation, kLandscapeOrientation, kPortraitOrientation},
                   QStringLiteral("Orientation: unknown orientation %1"));
}

// Asks the accessor and not the field: setting a standard size leaves the width and height fields
// untouched, so they need not match the paper.
Result<double> Sheet::Width() const { return Reading<double>(Data(), [](const SheetData& sheet) { return sheet.Width(); }); }
Result<double> Sheet::Height() const { return Reading<double>(Data(), [](const SheetData& sheet) { return sheet.Height(); }); }

Status Sheet::Width(double width) const
{
    // The sheet must first be given the user size through Size; with a standard size both sides
    // are refused.
    return Changing(Data(), [&](SheetData& sheet) { return SetUserSide(sheet, &SheetData::width, width, "Width"); });
}

Status Sheet::Height(double height) const
{
    return Changing(Data(), [&](SheetData& sheet) { return SetUserSide(sheet, &SheetData::height, height, "Height"); });
}

Result<bool> Sheet::ExcludeFromCount() const { return Field(Data(), &SheetData::excludeFromCount); }
Status Sheet::ExcludeFromCount(bool exclude) const { return SetField(Data(), &SheetData::excludeFromCount, exclude); }

Result<std::optional<Border>> Sheet::Border() const
{
    // A sheet has at most one border, so the border has no id of its own and its handle carries
    // the sheet's id. The title block is handled in the same way.
    return PartOf(Data(), &SheetData::border, inventor::Border(m_session, m_document, m_id));
}

Result<Border> Sheet::AddDefaultBorder(bool, bool, double top, double bottom, double left, double right) const
{
    auto sheet = Data();
    if (!sheet)
        return sheet.Error();
    if (sheet.Value()->border)
        return Failure(QStringLiteral("AddDefaultBorder: the sheet has a border"));
    // Each margin must be less than half the shorter side, so two opposite margins always leave
    // room between them. On a sheet of 42 by 29.7, a margin of 14 passes and one of 15 does not.
    // The negated test also refuses NaN.
    for (double margin : {top, bottom, left, right}) {
        if (!(margin >= 0) || margin * 2 >= std::min(sheet.Value()->Width(), sheet.Value()->Height()))
            return Failure(QStringLiteral("AddDefaultBorder: a margin does not fit the sheet"));
    }
    sheet.Value()->border = BorderData{top, bottom, left, right};
    Changed();
    return inventor::Border(m_session, m_document, m_id);
}

// A deleted sheet and a sheet without a border give the same error, so deleting twice fails the
// second time. As the handle knows only the sheet, it works again once that sheet has a new
// border.
Status Border::Delete() const
{
    return Changing(Data(), [&](auto& data) -> Status {
        SheetData* sheet = data.drawing.FindSheet(m_id);
        if (!sheet || !sheet->border)
            return Failure(kDeleted);
        sheet->border.reset();
        return Success();
    });
}

Result<std::optional<TitleBlock>> Sheet::TitleBlock() const
{
    return PartOf(Data(), &SheetData::titleBlock, inventor::TitleBlock(m_session, m_document, m_id));
}

Result<TitleBlock> Sheet::AddTitleBlock(const TitleBlockDefinition& definition, const QStringList& promptStrings) const
{
    auto sheet = Data();
    if (!sheet)
        return sheet.Error();
    // Ids are handed out per document, so the id of a definition in another drawing could match
    // something unrelated here. CopyTo brings such a definition over first.
    if (definition.DocumentId() != m_document)
        return Failure(QStringLiteral("AddTitleBlock: the definition is not of this drawing"));
    auto found = definition.Definition();
    if (!found)
        return found.Error();
    if (sheet.Value()->titleBlock)
        return Failure(QStringLiteral("AddTitleBlock: the sheet has a title block"));
    // Worked out before the block is made, so refused prompt strings leave the sheet as it was.
    auto prompts = PromptResults(found.Value()->sketch, promptStrings, "AddTitleBlock");
    if (!prompts)
        return prompts.Error();
    TitleBlockData block;
    // The block refers to the definition by id and keeps only its prompt texts itself. A change to
    // the definition therefore reaches every sheet that uses it, while each sheet keeps its own
    // answers.
    block.definition = found.Value()->id;
    block.prompts = prompts.Value();
    sheet.Value()->titleBlock = block;
    Changed();
    return inventor::TitleBlock(m_session, m_document, m_id);
}

// --- title blocks

DrawingSketches Sheet::Sketches() const { return DrawingSketches(m_session, m_document, m_id); }
DrawingDimensions Sheet::DrawingDimensions() const { return inventor::DrawingDimensions(m_session, m_document, m_id); }
DrawingNotes Sheet::DrawingNotes() const { return inventor::DrawingNotes(m_session, m_document, m_id); }
DrawingViews Sheet::DrawingViews() const { return inventor::DrawingViews(m_session, m_document, m_id); }
SketchedSymbols Sheet::SketchedSymbols() const { return inventor::SketchedSymbols(m_session, m_document, m_id); }

// --- views and sketched symbols

template class Elements<DrawingView>;
template class SheetElement<DrawingView, ViewData>;

Result<QString> DrawingView::Name() const { return Field(Element(), &ViewData::name); }

Result<int> DrawingView::Type() const
{
    return Name().Map([](const auto&) { return kDrawingViewObject; });
}

template class Elements<SketchedSymbol>;
template class SheetElement<SketchedSymbol, SymbolData>;


Result<int> SketchedSymbol::Type() const
{
    return Element().Map([](const auto&) { return kSketchedSymbolObject; });
}

Result<SketchedSymbolDefinition> SketchedSymbol::Definition() const
{
    return Reading<SketchedSymbolDefinition>(Element(), [&](auto& symbol) {
        return SketchedSymbolDefinition(m_session, m_document, symbol.definition);
    });
}

Result<QString> SketchedSymbol::GetResultText(const TextBox& box) const
{
    auto symbol = Element();
    if (!symbol)
        return symbol.Error();
    // Element() has already gone through the same document, so Data() has a value here.
    const SketchedSymbolDefinitionData* definition =
        FindById(Data().Value()->drawing.sketchedSymbolDefinitions, symbol.Value()->definition);
    const TextBoxData* found = BoxIn(definition ? &definition->sketch : nullptr, box, m_document);
    if (!found)
        return Failure(QStringLiteral("GetResultText: the text box is not of this sketched symbol"));
    // The answer to a prompt belongs to this symbol and is found by the id of the box; it is empty
    // when none is stored. Other text comes from the definition, without the sheet number and
    // count that a title block supplies.
    if (PromptOf(found->text))
        return symbol.Value()->prompts.value(found->id);
    return PlainText(found->text);
}

Result<QString> SketchedSymbolDefinition::Name() const
{
    return Field(ElementIn(DrawingIn(Data()), &DrawingData::sketchedSymbolDefinitions, m_id),
                 &SketchedSymbolDefinitionData::name);
}

// Of a deleted definition, a handle to no sketch.
DrawingSketch SketchedSymbolDefinition::Sketch() const
{
    // The return type has no room for an error, so a failed lookup becomes id 0, and the caller
    // meets the error on using the sketch.
    const qint64 sketch = Reading<qint64>(ElementIn(DrawingIn(Data()), &DrawingData::sketchedSymbolDefinitions, m_id),
                                          [](const SketchedSymbolDefinitionData& definition) {
                                              return definition.sketch.id;
                                          }).ValueOr(0);
    // The last argument is the sketch's owner: here the definition, but for the sketches made by
    // DrawingSketches the sheet.
    return DrawingSketch(m_session, m_document, sketch, m_id);
}

// --- dimensions and notes

template class Elements<DrawingDimension>;
template class SheetElement<DrawingDimension, DimensionData>;

Result<int> DrawingDimension::Type() const { return Field(Element(), &DimensionData::type); }

Result<DimensionData*> DimensionText::Dimension() const
{
    // The text has no id of its own: m_id is the dimension it belongs to and m_owner the sheet.
    return ElementIn(SheetIn(Data(), m_owner), &SheetData::dimensions, m_id);
}

Result<QString> DimensionText::Text() const
{
    auto dimension = Dimension();
    if (!dimension)
        return dimension.Error();
    TextContext context;
    // The dimension's value is stored apart from its text, so it is handed over for PlainText to
    // use where the formatted text refers to it.
    context.dimensionValue = dimension.Value()->value;
    return PlainText(dimension.Value()->text, context);
}

Result<QString> DimensionText::FormattedText() const { return Field(Dimension(), &DimensionData::text); }

Status DimensionText::FormattedText(const QString& formatted) const
{
    return Changing(Dimension(), [&](DimensionData& dimension) { return WriteFormatted(dimension.text, formatted, false); });
}

Result<int> DimensionText::Type() const
{
    return Dimension().Map([](const auto&) { return kDimensionTextObject; });
}

template class Elements<DrawingNote>;
template class SheetElement<DrawingNote, NoteData>;

Result<QString> DrawingNote::Text() const
{
    return Reading<QString>(Element(), [&](auto& note) { return PlainText(note.text); });
}

Result<QString> DrawingNote::FormattedText() const { return Field(Element(), &NoteData::text); }
Result<Point2> DrawingNote::Position() const { return Field(Element(), &NoteData::at); }

Result<int> DrawingNote::Type() const
{
    // Both kinds of note share one class and one data type; the leader flag alone tells them
    // apart.
    return Reading<int>(Element(), [&](auto& note) { return note.leader ? kLeaderNoteObject : kGeneralNoteObject; });
}

// Finds the sheet and the definition its title block refers to. On success both pointers are set
// and the sheet has a title block, which the callers rely on without testing again. The pointers
// lead into the document's content, so they must not be kept beyond a change to its lists.
Result<std::pair<SheetData*, TitleBlockDefinitionData*>> TitleBlock::Parts() const
{
    auto data = Data();
    if (!data)
        return data.Error();
    SheetData* sheet = data.Value()->drawing.FindSheet(m_id);
    if (!sheet || !sheet->titleBlock)
        return Failure(kDeleted);
    TitleBlockDefinitionData* definition = data.Value()->drawing.FindDefinition(sheet->titleBlock->definition);
    if (!definition)
        return Failure(kDeleted);
    return std::pair{sheet, definition};
}

Result<TitleBlockDefinition> TitleBlock::Definition() const
{
    auto parts = Parts();
    if (!parts)
        return parts.Error();
    return TitleBlockDefinition(m_session, m_document, parts.Value().second->id);
}

Status TitleBlock::Delete() const
{
    auto parts = Parts();
    if (!parts)
        return parts.Error();
    // Only the placement on this sheet and its prompt texts go. The definition stays, and can be
    // deleted once no other sheet uses it.
    parts.Value().first->titleBlock.reset();
    Changed();
    return Success();
}

Result<int> TitleBlock::Type() const
{
    return Parts().Map([](const auto&) { return kTitleBlockObject; });
}

Sheet TitleBlock::Parent() const { return Sheet(m_session, m_document, m_id); }

Result<QString> TitleBlock::GetResultText(const TextBox& box) const
{
    auto parts = Parts();
    if (!parts)
        return parts.Error();
    const auto [sheet, definition] = parts.Value();
    const TextBoxData* data = BoxIn(&definition->sketch, box, m_document);
    if (!data)
        return Failure(QStringLiteral("GetResultText: the text box is not of this title block"));
    // The answer to a prompt is this sheet's own text and is returned as stored, with nothing
    // filled in.
    if (PromptOf(data->text))
        return sheet->titleBlock->prompts.value(data->id);
    auto document = Handle::Data();
    // Number and count are worked out at each reading, so adding, deleting or excluding a sheet
    // shows at once. On the third of three sheets whose second is excluded, they are 2 and 2.
    TextContext context;
    context.sheetNumber = SheetNumber(document.Value()->drawing, sheet->id);
    context.sheetCount = CountedSheets(document.Value()->drawing);
    return PlainText(data->text, context);
}

Status TitleBlock::SetPromptResultText(const TextBox& box, const QString& text) const
{
    auto parts = Parts();
    if (!parts)
        return parts.Error();
    const auto [sheet, definition] = parts.Value();
    // The text goes into the block of this sheet and not into the definition, so other sheets with
    // the same definition keep theirs.
    return SetPromptResultIn(&definition->sketch, box, sheet->titleBlock->prompts, text);
}

// --- definitions

template class Elements<TitleBlockDefinition>;

Result<TitleBlockDefinition> TitleBlockDefinitions::Item(const QString& name) const
{
    auto data = Data();
    if (!data)
        return data.Error();
    if (const TitleBlockDefinitionData* definition = data.Value()->drawing.FindDefinition(name))
        return TitleBlockDefinition(m_session, m_document, definition->id);
    return Failure(QStringLiteral("Item: no title block definition named '%1'").arg(name));
}

Result<TitleBlockDefinition> TitleBlockDefinitions::Add(const QString& name) const
{
    auto document = Doc();
    if (!document)
        return document.Error();
    DocumentData& data = document.Value()->data;
    if (name.isEmpty())
        return Failure(QStringLiteral("Add: a title block definition needs a name"));
    // Names must be unique within a drawing because Item finds a definition by its name; CopyTo
    // keeps the same rule.
    if (data.drawing.FindDefinition(name))
        return Failure(QStringLiteral("Add: the name '%1' is already used").arg(name));
    const qint64 id = data.AddDefinition(name);
    Changed();
    return TitleBlockDefinition(m_session, m_document, id);
}

Result<TitleBlockDefinitionData*> TitleBlockDefinition::Definition() const
{
    return ElementIn(DrawingIn(Data()), &DrawingData::titleBlockDefinitions, m_id);
}

Result<QString> TitleBlockDefinition::Name() const { return Field(Definition(), &TitleBlockDefinitionData::name); }

Result<bool> TitleBlockDefinition::IsReferenced() const
{
    auto data = Data();
    if (!data)
        return data.Error();
    // Without this test a deleted definition would look merely unused, and Delete would report
    // success with nothing to remove.
    if (!data.Value()->drawing.FindDefinition(m_id))
        return Failure(kDeleted);
    for (const SheetData& sheet : data.Value()->drawing.sheets) {
        if (sheet.titleBlock && sheet.titleBlock->definition == m_id)
            return true;
    }
    return false;
}

Status TitleBlockDefinition::Delete() const
{
    auto referenced = IsReferenced();
    if (!referenced)
        return referenced.Error();
    // IsReferenced has just found both the document and the definition, so neither lookup is
    // tested again.
    auto data = Data();
    // Were a definition in use removed, the sheets would keep an id that finds nothing, and their
    // title blocks would answer as if deleted.
    if (referenced.Value())
        return Failure(QStringLiteral("Delete: the title block definition '%1' is in use")
                           .arg(data.Value()->drawing.FindDefinition(m_id)->name));
    data.Value()->drawing.titleBlockDefinitions.removeIf(
        [this](const TitleBlockDefinitionData& definition) { return definition.id == m_id; });
    Changed();
    return Success();
}

Result<TitleBlockDefinition> TitleBlockDefinition::CopyTo(const DrawingDocument& drawing) const
{
    auto definition = Definition();
    if (!definition)
        return definition.Error();
    if (const auto fault = m_session->Fault(QStringLiteral("CopyTo")))
        return *fault;
    // Copied by value, so that nothing after the target is fetched depends on a pointer into the
    // source's content.
    const TitleBlockDefinitionData source = *definition.Value();
    auto target = m_session->Document(drawing.DocumentId());
    if (!target)
        return target.Error();
    if (target.Value()->kind != Kind::Drawing)
        return Failure(QStringLiteral("CopyTo: the target is no drawing"));
    DocumentData& data = target.Value()->data;
    // A copy into the same drawing is refused here too, since the source itself has the name.
    if (data.drawing.FindDefinition(source.name))
        return Failure(QStringLiteral("CopyTo: the drawing has a definition named '%1'").arg(source.name));
    TitleBlockDefinitionData copy = source;
    // The old ids may already be in use in the target, so the definition and everything in its
    // sketch get new ones from the target's counter. A sketch with one line and two text boxes
    // takes five: definition, sketch, line and two boxes.
    copy.id = data.NewId();
    copy.sketch.id = data.NewId();
    for (LineData& line : copy.sketch.lines)
        line.id = data.NewId();
    for (TextBoxData& box : copy.sketch.textBoxes)
        box.id = data.NewId();
    for (ImageData& image : copy.sketch.images)
        image.id = data.NewId();
    data.drawing.titleBlockDefinitions.append(copy);
    // Changed() would report the document of this handle, which is the source; the target is the
    // one that changed.
    m_session->ContentChanged(*target.Value());
    return TitleBlockDefinition(m_session, drawing.DocumentId(), copy.id);
}

DrawingSketch TitleBlockDefinition::Sketch() const
{
    auto definition = Definition();
    // A definition that cannot be found gives sketch id 0, as in SketchedSymbolDefinition::Sketch.
    return DrawingSketch(m_session, m_document, definition ? definition.Value()->sketch.id : 0, m_id);
}

Result<DrawingSketch> TitleBlockDefinition::Edit() const
{
    auto definition = Definition();
    if (!definition)
        return definition.Error();
    auto& editing = m_session->Selection(m_document).editing;
    // Edits go straight into the content; this entry is the state to return to, and its presence
    // is what marks edit mode. A second Edit keeps the first snapshot, so leaving without saving
    // undoes everything since the first call.
    if (!editing.contains(definition.Value()->sketch.id))
        editing.insert(definition.Value()->sketch.id, definition.Value()->sketch);
    return DrawingSketch(m_session, m_document, definition.Value()->sketch.id, m_id);
}

Status TitleBlockDefinition::ExitEdit(bool save) const
{
    auto definition = Definition();
    if (!definition)
        return definition.Error();
    auto& editing = m_session->Selection(m_document).editing;
    const auto it = editing.find(definition.Value()->sketch.id);
    if (it == editing.end())
        return Failure(QStringLiteral("ExitEdit: the sketch is not in edit mode"));
    // Saving needs no work, as the edits are in the content already. Otherwise the snapshot is put
    // back, but only when something differs, so that an edit session without changes does not mark
    // the document as changed.
    if (!save && !(definition.Value()->sketch == it.value())) {
        definition.Value()->sketch = it.value();
        Changed();
    }
    // Removed last, because the snapshot restored above is read through this iterator.
    editing.erase(it);
    return Success();
}

// --- sketches

Result<QString> DrawingSketch::Name() const { return Field(SketchIn(Data(), m_id), &SketchData::name); }
Status DrawingSketch::Name(const QString& name) const { return SetField(SketchIn(Data(), m_id), &SketchData::name, name); }

Status DrawingSketch::Edit() const
{
    auto sketch = SketchIn(Data(), m_id);
    if (!sketch)
        return sketch.Error();
    auto& editing = m_session->Selection(m_document).editing;
    // Here the stored copy serves only as the mark of edit mode: ExitEdit of a sketch drops it
    // without comparing or restoring, so the edits stay.
    if (!editing.contains(m_id))
        editing.insert(m_id, *sketch.Value());
    return Success();
}

Status DrawingSketch::ExitEdit() const
{
    // The number of removed entries answers the question by itself: 0 means the sketch was not in
    // edit mode. The sketch is not looked up.
    if (m_session->Selection(m_document).editing.remove(m_id) == 0)
        return Failure(QStringLiteral("ExitEdit: the sketch is not in edit mode"));
    return Success();
}

Status DrawingSketch::Delete() const
{
    const Status removed =
        Removing(SketchListIn(Data(), m_owner), [this](const SketchData& sketch) { return sketch.id == m_id; });
    // Edit mode ends with the sketch; otherwise an entry would remain for an id that no longer has
    // one. A failed removal leaves the mode alone.
    if (removed)
        m_session->Selection(m_document).editing.remove(m_id);
    return removed;
}

template class Elements<DrawingSketch>;

Result<DrawingSketch> DrawingSketches::Add() const
{
    auto data = Data();
    if (!data)
        return data.Error();
    auto found = SketchListIn(data, m_id);
    if (!found)
        return found.Error();
    QList<SketchData>& sketches = *found.Value();
    // The new number follows the highest one in this list, not the count, so Sketch1 and Sketch3
    // are followed by Sketch4. A name such as "SketchA" has no number after its first six
    // characters and counts as 0.
    int highest = 0;
    for (const SketchData& sketch : sketches) {
        if (sketch.name.startsWith(QLatin1String("Sketch")))
            highest = std::max(highest, sketch.name.mid(6).toInt());
    }
    SketchData sketch;
    sketch.name = QStringLiteral("Sketch%1").arg(highest + 1);
    return DrawingSketch(m_session, m_document, Append(*data.Value(), sketches, sketch), m_id);
}

Result<int> DrawingSketch::Type() const
{
    return Name().Map([](const auto&) { return kSketchObject; });
}

TextBoxes DrawingSketch::TextBoxes() const { return inventor::TextBoxes(m_session, m_document, m_id); }
SketchImages DrawingSketch::SketchImages() const { return inventor::SketchImages(m_session, m_document, m_id); }
SketchLines DrawingSketch::SketchLines() const { return inventor::SketchLines(m_session, m_document, m_id); }
AttributeSets DrawingSketch::AttributeSets() const
{
    return inventor::AttributeSets(m_session, m_document, m_id, SetOwner::Sketch);
}

// The sketch of a collection or an element in a document's content, and,
// for a change by `member`, whether it may change now.
namespace {

// A null member stands for reading, which needs no edit mode. With a member the sketch must be in
// `editing`, and the name opens the message. A failed lookup is returned first, so a deleted
// sketch is not reported as one outside edit mode.
Result<SketchData*> SketchIn(const std::shared_ptr<Session>& session, const QString& document,
                             const Result<DocumentData*>& data, qint64 sketch, const char* member)
{
    auto found = lookup::SketchIn(data, sketch);
    if (found && member && !session->Selection(document).editing.contains(sketch))
        return Failure(QStringLiteral("%1: the sketch is not in edit mode").arg(QLatin1String(member)));
    return found;
}

} // namespace

template class Elements<TextBox>;

Result<TextBox> TextBoxes::AddBox(const char* member, const QString& formatted, Point2 at, Point2 size) const
{
    auto data = Data();
    auto sketch = SketchIn(m_session, m_document, data, m_id, member);
    if (!sketch)
        return sketch.Error();
    // Refused before a box is made, so bad text leaves the sketch as it was.
    if (const Status checked = CheckFormattedText(formatted); !checked)
        return checked.Error();
    TextBoxData box;
    box.text = formatted;
    box.at = at;
    box.size = size;
    return TextBox(m_session, m_document, Append(*data.Value(), sketch.Value()->textBoxes, box), m_id);
}

Result<TextBox> TextBoxes::AddFitted(Point2 at, const QString& formatted) const
{
    const TextBoxData fresh; // the font and spacing a new box takes
    // The size is worked out once and stored; a later change of the text does not fit the box
    // again.
    return AddBox("AddFitted", formatted, at, FittedSize(formatted, fresh.font, fresh.spacing));
}

Result<TextBox> TextBoxes::AddByRectangle(Point2 a, Point2 b, const QString& formatted) const
{
    // Any two opposite corners will do, in either order. The origin is the upper left one, with y
    // growing upwards: (6, 1) and (2, 4) give the origin (2, 4) and a size of 4 by 3.
    return AddBox("AddByRectangle", formatted, {std::min(a[0], b[0]), std::max(a[1], b[1])},
                  {std::abs(a[0] - b[0]), std::abs(a[1] - b[1])});
}

Result<TextBoxData*> TextBox::Box(const char* member) const
{
    return ElementIn(SketchIn(m_session, m_document, Data(), m_owner, member), &SketchData::textBoxes, m_id);
}

Result<QString> TextBox::Text() const
{
    return Reading<QString>(Box(), [&](auto& box) { return PlainText(box.text); });
}

// Plain text is turned into formatted text and takes the same path, so it needs edit mode too, and
// an error speaks of FormattedText.
Status TextBox::Text(const QString& plain) const { return FormattedText(FormattedFromPlain(plain)); }

Result<QString> TextBox::FormattedText() const { return Field(Box(), &TextBoxData::text); }

Status TextBox::FormattedText(const QString& formatted) const
{
    return Changing(Box("FormattedText"), [&](TextBoxData& box) { return WriteFormatted(box.text, formatted); });
}

Result<Point2> TextBox::Origin() const { return Field(Box(), &TextBoxData::at); }
Status TextBox::Origin(Point2 at) const { return SetField(Box("Origin"), &TextBoxData::at, at); }

Result<double> TextBox::Width() const
{
    return Reading<double>(Box(), [&](auto& box) {
        // A box without a stored size is measured from its present text, so its width and height
        // follow that text. The size given by AddFitted or AddByRectangle stays fixed.
        return box.size ? (*box.size)[0] : FittedSize(box.text, box.font, box.spacing)[0];
    });
}

Result<double> TextBox::Height() const
{
    return Reading<double>(Box(), [&](auto& box) {
        return box.size ? (*box.size)[1] : FittedSize(box.text, box.font, box.spacing)[1];
    });
}

Result<int> TextBox::HorizontalJustification() const { return Field(Box(), &TextBoxData::horizontal); }

Status TextBox::HorizontalJustification(int code) const
{
    return SetCode(Box("HorizontalJustification"), &TextBoxData::horizontal, code,
                   {kLeftJustify, kCenterJustify, kRightJustify}, QStringLiteral("HorizontalJustification: unknown code %1"));
}

Result<int> TextBox::VerticalJustification() const { return Field(Box(), &TextBoxData::vertical); }

Status TextBox::VerticalJustification(int code) const
{
    return SetCode(Box("VerticalJustification"), &TextBoxData::vertical, code,
                   {kUpperJustify, kMiddleJustify, kLowerJustify}, QStringLiteral("VerticalJustification: unknown code %1"));
}

Result<int> TextBox::LineSpacingType() const { return Field(Box(), &TextBoxData::spacingType); }

Status TextBox::LineSpacingType(int code) const
{
    return SetCode(Box("LineSpacingType"), &TextBoxData::spacingType, code,
                   {kSingleSpacing, kMultipleSpacing, kExactSpacing}, QStringLiteral("LineSpacingType: unknown code %1"));
}

Status TextBox::LineSpacing(double spacing) const
{
    // The spacing also scales the estimated height of a box that has no stored size.
    return SetPositive(Box("LineSpacing"), spacing, QStringLiteral("LineSpacing: not above 0"),
                       [](TextBoxData& box, double value) { box.spacing = value; });
}

Result<double> TextBox::LineSpacing() const { return Field(Box(), &TextBoxData::spacing); }
Result<double> TextBox::Rotation() const { return Field(Box(), &TextBoxData::rotation); }

// --- images and lines

template class Elements<SketchImage>;

Result<SketchImage> SketchImages::Add(const QString& file, Point2 topLeft, bool) const
{
    auto data = Data();
    // Checked before the picture is read, so a sketch outside edit mode is refused without
    // touching the file.
    auto sketch = SketchIn(m_session, m_document, data, m_id, "Add");
    if (!sketch)
        return sketch.Error();
    auto picture = cadsession::PictureRecord<ImageData>(file);
    if (!picture)
        return picture.Error();
    ImageData& image = picture.Value();
    image.at = topLeft;
    // Every picture starts as 1 by 1, whatever its proportions. Width and Height each change their
    // own side and keep no ratio, so the caller sets both.
    image.size = {1, 1};
    return SketchImage(m_session, m_document, Append(*data.Value(), sketch.Value()->images, image), m_id);
}

Result<ImageData*> SketchImage::Image(const char* member) const
{
    return ElementIn(SketchIn(m_session, m_document, Data(), m_owner, member), &SketchData::images, m_id);
}

Result<double> SketchImage::Width() const
{
    return Reading<double>(Image(), [](const ImageData& image) { return image.size[0]; });
}

Status SketchImage::Width(double width) const
{
    return SetPositive(Image("Width"), width, QStringLiteral("Width: not a positive size"),
                       [](ImageData& image, double value) { image.size[0] = value; });
}

Result<double> SketchImage::Height() const
{
    return Reading<double>(Image(), [](const ImageData& image) { return image.size[1]; });
}

Status SketchImage::Height(double height) const
{
    return SetPositive(Image("Height"), height, QStringLiteral("Height: not a positive size"),
                       [](ImageData& image, double value) { image.size[1] = value; });
}

Status SketchImage::Delete() const
{
    // Deleting passes its name to SketchIn as the setters do, and so needs the sketch in edit
    // mode.
    return Removing(ListIn(SketchIn(m_session, m_document, Data(), m_owner, "Delete"), &SketchData::images),
                    [this](const ImageData& image) { return image.id == m_id; });
}

Result<int> SketchLines::Count() const
{
    // Counting is reading, so it uses the lookup without the edit mode test.
    return CountIn(SketchIn(Data(), m_id), &SketchData::lines);
}

Status SketchLines::AddByTwoPoints(Point2 from, Point2 to, double weight) const
{
    auto data = Data();
    auto sketch = SketchIn(m_session, m_document, data, m_id, "AddByTwoPoints");
    if (!sketch)
        return sketch.Error();
    // The id starts at 0 and is left to Append, as with boxes and images. The id it returns is not
    // used, because the caller gets a status and no handle to the line.
    Append(*data.Value(), sketch.Value()->lines, LineData{0, from, to, weight});
    return Success();
}

} // namespace inventor
