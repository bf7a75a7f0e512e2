// Notes with their leaders, balloons, and the select set with the drawing
// objects it names.
#include "platform/inventor/InventorAnnotations.h"

#include "platform/inventor/DerivedContent.h"
#include "platform/inventor/DrawingLookup.h"
#include "platform/inventor/FormattedText.h"
#include "platform/inventor/InventorPartsLists.h"
#include "platform/inventor/InventorTables.h"

#include <QDir>
#include <QFileInfo>

namespace inventor {

using namespace lookup;

// --- notes

Status DrawingNote::Text(const QString& plain) const { return FormattedText(FormattedFromPlain(plain)); }

Status DrawingNote::FormattedText(const QString& formatted) const
{
    return Changing(Element(), [&](NoteData& note) { return WriteFormatted(note.text, formatted); });
}

AttributeSets DrawingNote::AttributeSets() const
{
    return inventor::AttributeSets(m_session, m_document, m_id, SetOwner::Note);
}

Result<std::optional<AttachedEntity>> DrawingNote::AttachedEntity() const
{
    auto note = Element();
    if (!note)
        return note.Error();
    const auto& leader = note.Value()->leader;
    if (!leader || !leader->view || leader->viaLeaf)
        return std::optional<inventor::AttachedEntity>();
    return std::optional<inventor::AttachedEntity>(inventor::AttachedEntity(m_session, m_document, leader->view, m_owner));
}

Result<NoteLeader> DrawingNote::Leader() const
{
    auto note = Element();
    if (!note)
        return note.Error();
    if (!note.Value()->leader)
        return Failure(QStringLiteral("Leader: a general note has no leader"));
    return NoteLeader(m_session, m_document, m_id, m_owner);
}

Result<int> LeaderNodes::Count() const
{
    return ElementIn(SheetIn(Data(), m_owner), &SheetData::notes, m_id).Map([&](const auto&) { return 1; });
}

Result<LeaderNode> LeaderNodes::Item(int index) const
{
    if (auto note = ElementIn(SheetIn(Data(), m_owner), &SheetData::notes, m_id); !note)
        return note.Error();
    if (index != 1)
        return Failure(QStringLiteral("Item: no leaf node %1").arg(index));
    return LeaderNode(m_session, m_document, m_id, m_owner);
}

Result<std::optional<AttachedEntity>> LeaderNode::AttachedEntity() const
{
    auto note = ElementIn(SheetIn(Data(), m_owner), &SheetData::notes, m_id);
    if (!note)
        return note.Error();
    const auto& leader = note.Value()->leader;
    if (!leader || !leader->view || !leader->viaLeaf)
        return std::optional<inventor::AttachedEntity>();
    return std::optional<inventor::AttachedEntity>(inventor::AttachedEntity(m_session, m_document, leader->view, m_owner));
}

Result<DrawingView> AttachedGeometry::Parent() const
{
    return ElementIn(SheetIn(Data(), m_owner), &SheetData::views, m_id).Map([&](const auto&) { return DrawingView(m_session, m_document, m_id, m_owner); });
}

// --- balloons

Balloons Sheet::Balloons() const { return inventor::Balloons(m_session, m_document, m_id); }

template class Elements<Balloon>;

template class SheetElement<Balloon, BalloonData>;

Result<Point2> Balloon::Position() const { return Field(Element(), &BalloonData::at); }
Result<int> Balloon::Type() const { return Element().Map([](const auto&) { return kBalloonObject; }); }

template class Elements<BalloonValueSet>;

Result<BalloonValueData*> BalloonValueSet::Data(const char*) const
{
    auto balloon = ElementIn(SheetIn(Handle::Data(), m_owner), &SheetData::balloons, m_id);
    if (!balloon)
        return balloon.Error();
    if (m_index >= balloon.Value()->values.size())
        return Failure(kDeleted);
    return &balloon.Value()->values[m_index];
}

Result<std::optional<std::pair<QString, BomRowData>>> BalloonValueSet::Row() const
{
    auto value = Data(nullptr);
    if (!value)
        return value.Error();
    OpenDocument& drawing = *Doc().Value();
    SheetData& sheet = *drawing.data.drawing.FindSheet(m_owner);
    const BalloonData& balloon = *FindById(sheet.balloons, m_id);
    const QString folder = DocumentFolder(drawing);
    const ContentOf content = SessionContent(m_session);
    const QString assembly = BalloonAssembly(sheet, balloon, folder, content);
    if (assembly.isEmpty())
        return std::optional<std::pair<QString, BomRowData>>();
    auto rows = SessionBomRows(m_session, LoadedDocumentId(m_session, assembly));
    if (!rows)
        return rows.Error();
    const auto row = BalloonRow(rows.Value(), *value.Value(), folder);
    if (!row)
        return std::optional<std::pair<QString, BomRowData>>();
    return std::optional(std::pair(assembly, *row));
}

Result<QString> BalloonValueSet::ItemNumber() const
{
    auto row = Row();
    if (!row)
        return row.Error();
    if (row.Value())
        return row.Value()->second.item;
    return Data(nullptr).Value()->item;
}

Status BalloonValueSet::ItemNumber(const QString& item) const
{
    auto row = Row();
    if (!row)
        return row.Error();
    if (row.Value()) {
        const auto& [assembly, bom] = *row.Value();
        const QString id = LoadedDocumentId(m_session, assembly);
        if (auto open = m_session->Document(id); !open)
            return open.Error();
        if (const Status set = SetSessionItemNumber(m_session, id, bom.Key(), item); !set)
            return set;
    }
    // The balloon keeps the number too, for a reading of the drawing without its assembly.
    BalloonValueData& value = *Data(nullptr).Value();
    if (value.item != item) {
        value.item = item;
        Changed();
    }
    return Success();
}

Result<BOMRow> BalloonValueSet::ReferencedRow() const
{
    auto row = Row();
    if (!row)
        return row.Error();
    if (!row.Value())
        return Failure(QStringLiteral("ReferencedRow: the component is not in the BOM"));
    const QString assembly = LoadedDocumentId(m_session, row.Value()->first);
    return BOMRow(m_session, assembly, kStructuredBomView, row.Value()->second.Key());
}

Result<QString> BalloonValueSet::OverrideValue() const
{
    return Reading<QString>(Data(nullptr), [&](auto& value) { return value.overrideValue; });
}

Status BalloonValueSet::OverrideValue(const QString& text) const
{
    return Changing(Data("OverrideValue"), [&](auto& value) -> Status {
        value.overrideValue = text;
        return Success();
    });
}

Result<QString> BalloonValueSet::Value() const
{
    auto value = Data(nullptr);
    if (!value)
        return value.Error();
    if (!value.Value()->overrideValue.isEmpty())
        return value.Value()->overrideValue;
    return ItemNumber();
}

Result<QList<DocumentDescriptor>> BalloonValueSet::ReferencedFiles() const
{
    auto value = Data(nullptr);
    if (!value)
        return value.Error();
    QList<DocumentDescriptor> files;
    if (value.Value()->file.isEmpty())
        return files;
    const QString folder = DocumentFolder(*Doc().Value());
    files.append(DocumentDescriptor(
        m_session, m_document,
        QDir::cleanPath(QDir(folder).absoluteFilePath(QString(value.Value()->file).replace('\\', '/')))));
    return files;
}

// --- drawing objects

namespace {

struct Found {
    DrawingObject::Kind kind;
    qint64 id = 0;
    qint64 owner = 0;
};

// Whether one of a sheet's lists holds an element of the id.
template <auto list>
bool Holds(SheetData& sheet, qint64 id)
{
    return FindById(sheet.*list, id) != nullptr;
}

// The objects of a sheet's lists by the word that names their kind in a
// select-set name ("note:12"), in the order they are looked for: a "table"
// is a custom table, else a parts list.
struct SheetObjectKind {
    const char* word;
    DrawingObject::Kind kind;
    bool (*holds)(SheetData&, qint64);
};
const SheetObjectKind kSheetObjectKinds[] = {
    {"note", DrawingObject::Kind::Note, &Holds<&SheetData::notes>},
    {"view", DrawingObject::Kind::View, &Holds<&SheetData::views>},
    {"label", DrawingObject::Kind::Label, &Holds<&SheetData::views>},
    {"balloon", DrawingObject::Kind::Balloon, &Holds<&SheetData::balloons>},
    {"dimension", DrawingObject::Kind::Dimension, &Holds<&SheetData::dimensions>},
    {"table", DrawingObject::Kind::Table, &Holds<&SheetData::tables>},
    {"table", DrawingObject::Kind::PartsList, &Holds<&SheetData::partsLists>},
    {"symbol", DrawingObject::Kind::Symbol, &Holds<&SheetData::symbols>},
};

std::optional<Found> FindObject(DocumentData& data, const QString& kind, qint64 id)
{
    using Kind = DrawingObject::Kind;
    for (SheetData& sheet : data.drawing.sheets) {
        const qint64 s = sheet.id;
        if (kind == QLatin1String("titleblock") && s == id && sheet.titleBlock)
            return Found{Kind::TitleBlock, id, 0};
        for (const SheetObjectKind& object : kSheetObjectKinds) {
            if (kind == QLatin1String(object.word) && object.holds(sheet, id))
                return Found{object.kind, id, s};
        }
        if (kind == QLatin1String("sketch")) {
            if (FindById(sheet.sketches, id))
                return Found{Kind::Sketch, id, s};
            for (const ViewData& view : sheet.views) {
                if (std::any_of(view.sketches.begin(), view.sketches.end(),
                                [id](const SketchData& sketch) { return sketch.id == id; }))
                    return Found{Kind::Sketch, id, view.id};
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<DrawingObject> DrawingObject::Find(const std::shared_ptr<Session>& session, const QString& document,
                                                 const QString& name)
{
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    bool ok = false;
    const qint64 id = name.mid(colon + 1).toLongLong(&ok);
    if (colon < 0 || !ok)
        return std::nullopt;
    auto open = session->Document(document);
    if (!open || open.Value()->kind != inventor::Kind::Drawing)
        return std::nullopt;
    const auto found = FindObject(open.Value()->data, name.left(colon), id);
    if (!found)
        return std::nullopt;
    return DrawingObject(session, document, found->kind, found->id, found->owner);
}

Result<int> DrawingObject::Type() const
{
    switch (m_kind) {
    case Kind::Sheet: {
        auto data = Data();
        if (!data)
            return data.Error();
        if (!data.Value()->drawing.FindSheet(m_id))
            return Failure(kDeleted);
        return kSheetSketchObject;
    }
    case Kind::View: return View()->Type();
    case Kind::Label: return Label()->Type();
    case Kind::Sketch: return Sketch()->Type();
    case Kind::Note: return Note()->Type();
    case Kind::Balloon: return Balloon()->Type();
    case Kind::Dimension: return Dimension()->Type();
    case Kind::Table: return Table()->Type();
    case Kind::PartsList: return PartsList()->Type();
    case Kind::Symbol: return Symbol()->Type();
    case Kind::TitleBlock: return TitleBlock()->Type();
    case Kind::TitleBlockDefinition: return kTitleBlockDefinitionObject;
    case Kind::SymbolDefinition: return kSketchedSymbolDefinitionObject;
    }
    return Failure(kDeleted);
}

template <class T>
std::optional<T> DrawingObject::As(Kind kind, qint64 owner) const
{
    if (m_kind != kind)
        return std::nullopt;
    return T(m_session, m_document, m_id, owner);
}

std::optional<Sheet> DrawingObject::Sheet() const { return As<inventor::Sheet>(Kind::Sheet, 0); }
std::optional<DrawingView> DrawingObject::View() const { return As<DrawingView>(Kind::View, m_owner); }
std::optional<DrawingViewLabel> DrawingObject::Label() const { return As<DrawingViewLabel>(Kind::Label, m_owner); }
std::optional<DrawingSketch> DrawingObject::Sketch() const { return As<DrawingSketch>(Kind::Sketch, m_owner); }
std::optional<DrawingNote> DrawingObject::Note() const { return As<DrawingNote>(Kind::Note, m_owner); }
std::optional<Balloon> DrawingObject::Balloon() const { return As<inventor::Balloon>(Kind::Balloon, m_owner); }
std::optional<DrawingDimension> DrawingObject::Dimension() const { return As<DrawingDimension>(Kind::Dimension, m_owner); }
std::optional<DrawingTable> DrawingObject::Table() const { return As<DrawingTable>(Kind::Table, m_owner); }
std::optional<PartsList> DrawingObject::PartsList() const { return As<inventor::PartsList>(Kind::PartsList, m_owner); }
std::optional<SketchedSymbol> DrawingObject::Symbol() const { return As<SketchedSymbol>(Kind::Symbol, m_owner); }
std::optional<TitleBlock> DrawingObject::TitleBlock() const { return As<inventor::TitleBlock>(Kind::TitleBlock, 0); }

// --- the select set

SelectSet Document::SelectSet() const { return inventor::SelectSet(m_session, m_document); }

Result<int> SelectSet::Count() const
{
    return Reading<int>(Doc(), [&](auto& document) { return int(document.state.selectSet.size()); });
}

Result<std::optional<DrawingObject>> SelectSet::Item(int index) const
{
    auto document = Doc();
    if (!document)
        return document.Error();
    const QStringList& names = document.Value()->state.selectSet;
    if (index < 1 || index > names.size())
        return Failure(QStringLiteral("Item: no selected object %1").arg(index));
    return DrawingObject::Find(m_session, m_document, names[index - 1]);
}

Status SelectSet::Select(const QString& name) const
{
    auto document = Doc();
    if (!document)
        return document.Error();
    if (!DrawingObject::Find(m_session, m_document, name))
        return Failure(QStringLiteral("Select: no object '%1'").arg(name));
    const QString id = m_document;
    m_session->DocumentChange(id, [name](SessionState&, OpenDocument& open) {
        if (!open.state.selectSet.contains(name))
            open.state.selectSet.append(name);
    });
    return Success();
}

Status SelectSet::Clear() const
{
    if (auto document = Doc(); !document)
        return document.Error();
    const QString id = m_document;
    m_session->DocumentChange(id, [](SessionState&, OpenDocument& open) { open.state.selectSet.clear(); });
    return Success();
}

} // namespace inventor
