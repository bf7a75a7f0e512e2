#pragma once
// What stands on a drawing's sheets beside its sketches: the labels and
// models of views, the leaders of notes, balloons, the drawing's sketched
// symbol definitions, and the select set of a document with the drawing
// objects it holds.
//
// A view's label is formatted text whose <DrawingViewName/> and
// <DrawingViewScale/> ("1:2") are filled in. A leader note's view is
// reached through the note or through its leader's first leaf, as its file
// says. A balloon value's ItemNumber is its BOM row's (InventorPartsLists.h);
// Value is the override, else the item number. The select set lives in the session
// (no content change); an item whose object was deleted is none.
#include "platform/inventor/InventorBom.h"
#include "platform/inventor/InventorDrawing.h"

namespace inventor {

constexpr int kDrawingViewLabelObject = 117479936;
constexpr int kBalloonObject = 117463040;
constexpr int kStandardView = 10501;
constexpr int kProjectedView = 10502;
// Ours: the parents of a definition's sketch.
constexpr int kTitleBlockDefinitionObject = 117446912;
constexpr int kSketchedSymbolDefinitionObject = 117448448;

class DrawingViewLabel : public Handle {
public:
    // With the view's name and scale filled in.
    Result<QString> Text() const;
    Result<QString> FormattedText() const;
    // Refused with an unknown tag.
    Status FormattedText(const QString& formatted) const;
    Result<int> Type() const;
    Result<DrawingView> Parent() const;

private:
    friend class DrawingView;
    friend class DrawingObject;
    using Handle::Handle;
    Result<ViewData*> View() const;
};

// A file that a drawing refers to (a view's model, a balloon's component).
class DocumentDescriptor : public Handle {
public:
    // Absolute, also for a missing file.
    Result<QString> FullFileName() const;
    // Refused in version 10.
    Result<QString> FullDocumentName() const;
    // 49665 resolved, 49668 missing.
    Result<int> FileStatus() const;
    // The loaded document of the file; an error when it is missing.
    Result<Document> ReferencedDocument() const;

private:
    friend class DrawingView;
    friend class BalloonValueSet;
    friend class PartsListRow;
    DocumentDescriptor(std::shared_ptr<Session> session, QString document, QString path)
        : Handle(std::move(session), std::move(document)), m_path(std::move(path))
    {
    }
    QString m_path; // absolute, cleaned
};

// Geometry of a view that a leader is attached to.
class AttachedGeometry : public Handle {
public:
    Result<DrawingView> Parent() const;

private:
    friend class AttachedEntity;
    using Handle::Handle;
};

class AttachedEntity : public Handle {
public:
    AttachedGeometry Geometry() const { return AttachedGeometry(m_session, m_document, m_id, m_owner); }

private:
    friend class DrawingNote;
    friend class LeaderNode;
    using Handle::Handle;
};

class LeaderNode : public Handle {
public:
    // The view when the note's file reaches it through the leaf.
    Result<std::optional<inventor::AttachedEntity>> AttachedEntity() const;

private:
    friend class LeaderNodes;
    using Handle::Handle;
};

// A leader's leaf nodes: the one point it ends at.
class LeaderNodes : public Handle {
public:
    Result<int> Count() const;
    Result<LeaderNode> Item(int index) const;

private:
    friend class NoteLeader;
    using Handle::Handle;
};

class NoteLeader : public Handle {
public:
    LeaderNodes AllLeafNodes() const { return LeaderNodes(m_session, m_document, m_id, m_owner); }

private:
    friend class DrawingNote;
    using Handle::Handle;
};

// A balloon value's item number is its BOM row's (see InventorPartsLists.h).
class BalloonValueSet : public Handle {
public:
    Result<QString> ItemNumber() const;
    Status ItemNumber(const QString& item) const;
    Result<QString> OverrideValue() const;
    Status OverrideValue(const QString& text) const;
    // The override, else the item number.
    Result<QString> Value() const;
    // The component's file; none for a virtual component or a value of none.
    Result<QList<DocumentDescriptor>> ReferencedFiles() const;
    // The row of the BOM that numbers the value; an error when there is none.
    Result<BOMRow> ReferencedRow() const;

private:
    friend class Elements<BalloonValueSet>;
    // The assembly whose BOM numbers the value and the value's row there; none without one.
    Result<std::optional<std::pair<QString, BomRowData>>> Row() const;
    BalloonValueSet(std::shared_ptr<Session> session, QString document, qint64 balloon, qint64 sheet, int index)
        : Handle(std::move(session), std::move(document), balloon, sheet), m_index(index)
    {
    }
    Result<BalloonValueData*> Data(const char* member) const;
    int m_index = 0; // 0-based
};

class BalloonValueSets : public Elements<BalloonValueSet> {
private:
    friend class Balloon;
    using Elements::Elements;
};

class Balloon : public SheetElement<Balloon, BalloonData> {
public:
    inventor::BalloonValueSets BalloonValueSets() const
    {
        return inventor::BalloonValueSets(m_session, m_document, m_id, m_owner);
    }
    // The centre of its circle.
    Result<Point2> Position() const;
    Result<int> Type() const;

private:
    friend class Balloons;
    friend class DrawingObject;
    using SheetElement::SheetElement;
};

class Balloons : public Elements<Balloon> {
private:
    friend class Sheet;
    using Elements::Elements;
};

class SketchedSymbolDefinitions : public Elements<SketchedSymbolDefinition> {
public:
    using Elements::Item;
    Result<SketchedSymbolDefinition> Item(const QString& name) const;

private:
    friend class DrawingDocument;
    using Elements::Elements;
};

class DrawingTable;
class PartsList;

// An object of a drawing as the select set or a sketch's Parent gives it:
// its Type, and the object itself as the kind it is.
class DrawingObject : public Handle {
public:
    enum class Kind { Sheet, View, Label, Sketch, Note, Balloon, Dimension, Table, PartsList, Symbol, TitleBlock,
                      TitleBlockDefinition, SymbolDefinition };

    // The host's object type (a dimension's own, a table's by its kind).
    Result<int> Type() const;
    DrawingObject::Kind ObjectKind() const { return m_kind; }

    std::optional<inventor::Sheet> Sheet() const;
    std::optional<DrawingView> View() const;
    std::optional<DrawingViewLabel> Label() const;
    std::optional<DrawingSketch> Sketch() const;
    std::optional<DrawingNote> Note() const;
    std::optional<inventor::Balloon> Balloon() const;
    std::optional<DrawingDimension> Dimension() const;
    std::optional<DrawingTable> Table() const;
    std::optional<inventor::PartsList> PartsList() const;
    std::optional<SketchedSymbol> Symbol() const;
    std::optional<inventor::TitleBlock> TitleBlock() const;

    // The object named "kind:id" in a document's content (a title block by
    // its sheet's id); none when there is none. Kinds: note, view, label,
    // sketch, balloon, dimension, table (a parts list too), symbol, titleblock.
    static std::optional<DrawingObject> Find(const std::shared_ptr<Session>& session, const QString& document,
                                             const QString& name);

private:
    friend class DrawingSketch;
    DrawingObject(std::shared_ptr<Session> session, QString document, Kind kind, qint64 id, qint64 owner)
        : Handle(std::move(session), std::move(document), id, owner), m_kind(kind)
    {
    }
    // The object as a `T` of that owner, none when it is of another kind.
    template <class T>
    std::optional<T> As(Kind kind, qint64 owner) const;
    Kind m_kind = Kind::Sheet;
};

class SelectSet : public Handle {
public:
    Result<int> Count() const;
    // None when the object was deleted.
    Result<std::optional<DrawingObject>> Item(int index) const;
    // c/g: adds the object "kind:id" (see DrawingObject::Find); an error for none.
    Status Select(const QString& name) const;
    Status Clear() const;

private:
    friend class Document;
    using Handle::Handle;
};

// "1:2", "2:1", "1:1", "1:2.5": the ratio with at most 3 decimals.
QString ScaleText(double scale);

} // namespace inventor
