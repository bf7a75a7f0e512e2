#pragma once
// Drawings: sheets with their paper, borders and title blocks; the title
// block definitions with their sketches (text boxes, images, lines); the
// drawing browser.
//
// A sheet's Name is its base name, ":" and its 1-based position ("Лист:2").
// An added sheet becomes the active one; the last sheet may be deleted.
// A title block definition's sketch is in cm relative to the lower-right
// corner of the border's inner rectangle (of the sheet without a border);
// it can be read at any time and changed only between Edit and ExitEdit
// (edit mode lives in this process). A sheet's title block keeps the
// results of the definition's prompted entries by text box id.
#include "platform/inventor/InventorDocuments.h"

namespace inventor {

constexpr int kTitleBlockObject = 117447424;
constexpr int kSheetSketchObject = 117441280;
constexpr int kSketchObject = 117443328;

class DrawingDocument;
class Sheet;
class TitleBlockDefinition;
class DrawingSketch;
// Views' labels and models, notes' leaders, balloons, tables and the
// drawing objects of the select set (InventorAnnotations.h, InventorTables.h).
class DrawingViewLabel;
class DocumentDescriptor;
class AttachedEntity;
class NoteLeader;
class Balloons;
class CustomTables;
class HoleTables;
class RevisionTables;
class PartsLists;
class SketchedSymbolDefinitions;
class DrawingObject;

// The elements of one kind that a drawing, a sheet, a view, a sketch or an
// element of a sheet holds: Count and Item (1-based), resolved at each call.
// The collection's id names the owner (and its owner the owner's sheet).
// Elements with an id of their own are named by it; the others (a
// balloon's values, a table's columns and rows, a parts list's columns) by
// their position.
template <class Element>
class Elements : public Handle {
public:
    Result<int> Count() const;
    Result<Element> Item(int index) const;

protected:
    using Handle::Handle;
};

class Sheet;

// An element of a sheet's list (a view, a note, a dimension, a sketched
// symbol, a balloon, a table, a parts list): its data looked up at each
// call, and the sheet it stands on. The handle's owner is the sheet.
template <class Self, class ElementData>
class SheetElement : public Handle {
public:
    Result<Sheet> Parent() const;

protected:
    using Handle::Handle;
    // The element's data, or why it is gone.
    Result<ElementData*> Element() const;
};

class TextBox : public Handle {
public:
    Result<QString> Text() const;
    // Escapes the text and writes <Br/> for each line break.
    Status Text(const QString& plain) const;
    Result<QString> FormattedText() const;
    // Refused with an unknown tag.
    Status FormattedText(const QString& formatted) const;
    // The justification point, cm.
    Result<Point2> Origin() const;
    Status Origin(Point2 at) const;
    Result<double> Width() const;
    Result<double> Height() const;
    Result<int> HorizontalJustification() const;
    Status HorizontalJustification(int code) const;
    Result<int> VerticalJustification() const;
    Status VerticalJustification(int code) const;
    Result<int> LineSpacingType() const;
    Status LineSpacingType(int code) const;
    Result<double> LineSpacing() const;
    Status LineSpacing(double spacing) const;
    Result<double> Rotation() const;
    qint64 Id() const { return m_id; }

private:
    friend class TextBoxes;
    friend class TitleBlock;
    using Handle::Handle;
    // The box and whether its sketch may change now (for a change, `member` names it).
    Result<TextBoxData*> Box(const char* member = nullptr) const;
};

class TextBoxes : public Elements<TextBox> {
public:
    // Fitted: width = the longest line × 0.7 × font, height = lines × 1.4 ×
    // font × spacing; font 0.35 cm; justified left and upper at `at`.
    Result<TextBox> AddFitted(Point2 at, const QString& formatted) const;
    // c/g: a box between two corners, justified left and upper.
    Result<TextBox> AddByRectangle(Point2 a, Point2 b, const QString& formatted) const;

private:
    friend class DrawingSketch;
    using Elements::Elements;
    // A box of `size` cm justified left and upper at `at`, as `member` adds it.
    Result<TextBox> AddBox(const char* member, const QString& formatted, Point2 at, Point2 size) const;
};

class SketchImage : public Handle {
public:
    Result<double> Width() const;
    Status Width(double width) const;
    Result<double> Height() const;
    Status Height(double height) const;
    Status Delete() const;

private:
    friend class SketchImages;
    using Handle::Handle;
    Result<ImageData*> Image(const char* member = nullptr) const;
};

class SketchImages : public Elements<SketchImage> {
public:
    // A PNG, JPEG, BMP or GIF file (known by its first bytes), at most
    // 16 MiB, embedded with its top-left corner at `topLeft`.
    Result<SketchImage> Add(const QString& file, Point2 topLeft, bool embed = true) const;

private:
    friend class DrawingSketch;
    using Elements::Elements;
};

class SketchLines : public Handle {
public:
    Result<int> Count() const;
    // c/g: a segment of a weight in cm.
    Status AddByTwoPoints(Point2 from, Point2 to, double weight) const;

private:
    friend class DrawingSketch;
    using Handle::Handle;
};

class DrawingSketch : public Handle {
public:
    Result<QString> Name() const;
    Status Name(const QString& name) const;
    Result<int> Type() const;
    // A sheet's sketch: its text boxes, images and lines change only between
    // Edit and ExitEdit (edit mode lives in this process).
    Status Edit() const;
    Status ExitEdit() const;
    // A sheet's sketch only.
    Status Delete() const;
    inventor::TextBoxes TextBoxes() const;
    inventor::SketchImages SketchImages() const;
    inventor::SketchLines SketchLines() const;
    inventor::AttributeSets AttributeSets() const;
    // The sheet (117441280), the view (117441536) or the definition it belongs to.
    Result<DrawingObject> Parent() const;

private:
    friend class TitleBlockDefinition;
    friend class DrawingSketches;
    friend class DrawingObject;
    friend class SketchedSymbolDefinition;
    using Handle::Handle;
};

// The sketches of a sheet or a view, 1-based.
class DrawingSketches : public Elements<DrawingSketch> {
public:
    // An empty sketch "SketchN", N one past the highest used on the sheet.
    Result<DrawingSketch> Add() const;

private:
    friend class Sheet;
    using Elements::Elements;
};

class TitleBlockDefinition : public Handle {
public:
    Result<QString> Name() const;
    // Whether a sheet's title block is of it.
    Result<bool> IsReferenced() const;
    // An error while a sheet uses it.
    Status Delete() const;
    // Copies the sketch and its images into the other drawing; an error
    // when that drawing has a definition of this name.
    Result<TitleBlockDefinition> CopyTo(const DrawingDocument& drawing) const;
    DrawingSketch Sketch() const;
    // Opens the sketch for changes; ExitEdit(false) drops them.
    Result<DrawingSketch> Edit() const;
    Status ExitEdit(bool save) const;
    qint64 Id() const { return m_id; }

private:
    friend class TitleBlockDefinitions;
    friend class TitleBlock;
    friend class Sheet;
    using Handle::Handle;
    Result<TitleBlockDefinitionData*> Definition() const;
};

class TitleBlockDefinitions : public Elements<TitleBlockDefinition> {
public:
    using Elements::Item;
    Result<TitleBlockDefinition> Item(const QString& name) const;
    // c/g: an empty definition; an error when the name is used.
    Result<TitleBlockDefinition> Add(const QString& name) const;

private:
    friend class DrawingDocument;
    using Elements::Elements;
};

class TitleBlock : public Handle {
public:
    Result<TitleBlockDefinition> Definition() const;
    Status Delete() const;
    Result<int> Type() const;
    Sheet Parent() const;
    // A prompted entry gives this sheet's result, a property field its
    // value here, any other box its plain text.
    Result<QString> GetResultText(const TextBox& box) const;
    // An error for a box that is no prompted entry.
    Status SetPromptResultText(const TextBox& box, const QString& text) const;

private:
    friend class Sheet;
    friend class DrawingObject;
    using Handle::Handle;
    Result<std::pair<SheetData*, TitleBlockDefinitionData*>> Parts() const;
};

constexpr int kDimensionTextObject = 117464320;
constexpr int kGeneralNoteObject = 117472000;
constexpr int kLeaderNoteObject = 117473024;

// The text of a dimension: plain with the value filled in ("120*"),
// formatted as stored ("<DimensionValue/>*").
class DimensionText : public Handle {
public:
    Result<QString> Text() const;
    Result<QString> FormattedText() const;
    // Refused with an unknown tag.
    Status FormattedText(const QString& formatted) const;
    Result<int> Type() const;

private:
    friend class DrawingDimension;
    using Handle::Handle;
    Result<DimensionData*> Dimension() const;
};

class DrawingDimension : public SheetElement<DrawingDimension, DimensionData> {
public:
    Result<int> Type() const;
    DimensionText Text() const { return DimensionText(m_session, m_document, m_id, m_owner); }

private:
    friend class DrawingDimensions;
    friend class DrawingObject;
    using SheetElement::SheetElement;
};

class DrawingDimensions : public Elements<DrawingDimension> {
private:
    friend class Sheet;
    using Elements::Elements;
};

// A general note (117472000) or a leader note (117473024).
class DrawingNote : public SheetElement<DrawingNote, NoteData> {
public:
    Result<QString> Text() const;
    Result<QString> FormattedText() const;
    Result<Point2> Position() const;
    Result<int> Type() const;
    // Escapes the text and writes <Br/> for each line break.
    Status Text(const QString& plain) const;
    // Refused with an unknown tag.
    Status FormattedText(const QString& formatted) const;
    inventor::AttributeSets AttributeSets() const;
    // The view the note itself is attached to; none when it is not, or when
    // the view is reached through the leader's first leaf.
    Result<std::optional<inventor::AttachedEntity>> AttachedEntity() const;
    // An error for a general note.
    Result<NoteLeader> Leader() const;

private:
    friend class DrawingNotes;
    friend class DrawingObject;
    using SheetElement::SheetElement;
};

class DrawingNotes : public Elements<DrawingNote> {
private:
    friend class Sheet;
    using Elements::Elements;
};

constexpr int kDrawingViewObject = 117441536;
constexpr int kSketchedSymbolObject = 117448704;

// A drawing view with its own sketches.
class DrawingView : public SheetElement<DrawingView, ViewData> {
public:
    Result<QString> Name() const;
    Result<int> Type() const;
    DrawingSketches Sketches() const { return DrawingSketches(m_session, m_document, m_id); }
    Status Name(const QString& name) const;
    // 10501 standard, 10502 projected.
    Result<int> ViewType() const;
    Result<double> Scale() const;
    // Left = centre x − width / 2, Top = centre y + height / 2; cm.
    Result<double> Left() const;
    Result<double> Top() const;
    Result<double> Width() const;
    Result<double> Height() const;
    Result<bool> ShowLabel() const;
    Status ShowLabel(bool shown) const;
    // Type 117479936; its name and scale tags are filled in.
    DrawingViewLabel Label() const;
    // None for a base view; the parent may stand on another sheet.
    Result<std::optional<DrawingView>> ParentView() const;
    // The model the view shows, absolute; an error for a view of none.
    Result<DocumentDescriptor> ReferencedFile() const;
    Result<DocumentDescriptor> ReferencedDocumentDescriptor() const;
    qint64 Id() const { return m_id; }

private:
    friend class DrawingViews;
    friend class DrawingViewLabel;
    friend class AttachedGeometry;
    friend class DrawingObject;
    using SheetElement::SheetElement;
};

class DrawingViews : public Elements<DrawingView> {
private:
    friend class Sheet;
    using Elements::Elements;
};

class SketchedSymbolDefinition : public Handle {
public:
    Result<QString> Name() const;
    // Relative to the point a symbol is placed at.
    DrawingSketch Sketch() const;
    qint64 Id() const { return m_id; }

private:
    friend class SketchedSymbol;
    friend class SketchedSymbolDefinitions;
    using Handle::Handle;
};

// A sketched symbol placed on a sheet.
class SketchedSymbol : public SheetElement<SketchedSymbol, SymbolData> {
public:
    Result<SketchedSymbolDefinition> Definition() const;
    // A prompted entry gives this symbol's result, any other box its plain
    // text.
    Result<QString> GetResultText(const TextBox& box) const;
    Result<int> Type() const;
    // An error for a box that is no prompted entry of its definition.
    Status SetPromptResultText(const TextBox& box, const QString& text) const;

private:
    friend class SketchedSymbols;
    friend class DrawingObject;
    using SheetElement::SheetElement;
};

class SketchedSymbols : public Elements<SketchedSymbol> {
public:
    // c/g: a symbol of a definition of this drawing at `at`; the k-th string
    // goes to the k-th prompted entry.
    Result<SketchedSymbol> Add(const SketchedSymbolDefinition& definition, Point2 at,
                               const QStringList& promptStrings = {}) const;

private:
    friend class Sheet;
    using Elements::Elements;
};

class Border : public Handle {
public:
    Status Delete() const;

private:
    friend class Sheet;
    using Handle::Handle;
};

class Sheet : public Handle {
public:
    // The base name, ":" and the position.
    Result<QString> Name() const;
    // Stores the base name.
    Status Name(const QString& base) const;
    Status Activate() const;
    // Deleting the active sheet activates the one before it.
    Status Delete() const;
    // 9993..9997 A0..A4, 9990 a size of its own.
    Result<int> Size() const;
    Status Size(int code) const;
    // 10241 default, 10242 landscape, 10243 portrait.
    Result<int> Orientation() const;
    Status Orientation(int code) const;
    // cm, with the orientation applied.
    Result<double> Width() const;
    Result<double> Height() const;
    // A sheet of a size of its own (9990): the paper as seen with the
    // orientation applied, cm; refused for another size.
    Status Width(double width) const;
    Status Height(double height) const;
    Result<bool> ExcludeFromCount() const;
    Status ExcludeFromCount(bool exclude) const;
    Result<std::optional<inventor::Border>> Border() const;
    // The margins in cm; an error when the sheet has a border.
    Result<inventor::Border> AddDefaultBorder(bool zones, bool centreMarks, double top, double bottom, double left,
                                              double right) const;
    Result<std::optional<inventor::TitleBlock>> TitleBlock() const;
    // At the default place; the k-th string goes to the k-th prompted
    // entry, missing ones give "". An error with a title block present or
    // more strings than prompted entries.
    Result<inventor::TitleBlock> AddTitleBlock(const TitleBlockDefinition& definition,
                                               const QStringList& promptStrings = {}) const;
    DrawingSketches Sketches() const;
    inventor::DrawingDimensions DrawingDimensions() const;
    inventor::DrawingNotes DrawingNotes() const;
    inventor::DrawingViews DrawingViews() const;
    inventor::SketchedSymbols SketchedSymbols() const;
    qint64 Id() const { return m_id; }
    inventor::Balloons Balloons() const;
    inventor::CustomTables CustomTables() const;
    inventor::HoleTables HoleTables() const;
    inventor::RevisionTables RevisionTables() const;
    inventor::PartsLists PartsLists() const;

private:
    friend class Sheets;
    friend class DrawingObject;
    friend class TitleBlock;
    friend class DrawingView;
    friend class DrawingDimension;
    friend class DrawingNote;
    friend class SketchedSymbol;
    friend class Balloon;
    friend class DrawingTable;
    friend class PartsList;
    using Handle::Handle;
    Result<SheetData*> Data(const char* member = nullptr) const;
};

class Sheets : public Elements<Sheet> {
public:
    // None for a drawing without sheets.
    Result<std::optional<Sheet>> ActiveSheet() const;
    // Appends "Лист" with the last sheet's size and orientation; it becomes active.
    Result<Sheet> Add() const;

private:
    friend class DrawingDocument;
    using Elements::Elements;
};

// A node of the drawing browser as the walk sees it.
struct BrowserNodeData {
    QString label;
    QList<BrowserNodeData> nodes; // BrowserNodes, 1-based in the host
};

class DrawingDocument : public Document {
public:
    DrawingDocument(std::shared_ptr<Session> session, QString document) : Document(std::move(session), std::move(document)) {}

    inventor::Sheets Sheets() const;
    inventor::TitleBlockDefinitions TitleBlockDefinitions() const;
    // Pane 1 ("DlHierarchy"): the top node (the DisplayName) holds
    // "Ресурсы чертежа" → {"Форматы листов", "Рамки", "Основные надписи"
    // (a node per definition), "Эскизные обозначения"}, then a node per sheet.
    Result<BrowserNodeData> BrowserTopNode() const;
    Result<QString> BrowserPaneName() const;
    inventor::SketchedSymbolDefinitions SketchedSymbolDefinitions() const;
};

// The drawing of a document, none for another kind.
std::optional<DrawingDocument> AsDrawing(const Document& document);

// The paper of a size code in cm, long side first.
std::optional<std::pair<double, double>> SheetPaper(int code);

} // namespace inventor
