// The session's documents: opening, adding, closing, saving, the casts by
// kind, and the mass and material of parts and products.
#include "platform/catia/CatiaDocuments.h"

#include "platform/catia/CatiaMass.h"

#include "platform/catia/DocumentReader.h"
#include "platform/catia/DocumentWriter.h"
#include "platform/catia/Session.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace catia {
namespace {

using cadsession::CleanPath;

} // namespace

Result<QString> Document::Name() const
{
    if (IsStub())
        return QFileInfo(m_stub).fileName();
    auto document = Doc();
    if (!document)
        return document.Error();
    return document.Value()->name;
}

Result<QString> Document::FullName() const
{
    if (IsStub())
        return m_stub;
    auto document = Doc();
    if (!document)
        return document.Error();
    return document.Value()->FullName();
}

Result<Kind> Document::DocumentKind() const
{
    if (IsStub())
        return KindOfPath(m_stub);
    auto document = Doc();
    if (!document)
        return document.Error();
    return document.Value()->kind;
}

Status Document::Activate() const
{
    if (IsStub())
        return Failure(QStringLiteral("Activate: the document is not loaded"));
    auto document = Doc();
    if (!document)
        return document.Error();
    return ActivateDocument();
}

Status Document::Close() const
{
    if (IsStub())
        return Failure(QStringLiteral("Close: the document is not loaded"));
    // Closing reads nothing: a document whose working copy is damaged can
    // be closed too.
    if (const Status live = m_session->Live(); !live)
        return live;
    if (!m_session->State().Find(m_document))
        return Failure(cadsession::kDeleted);
    const QString id = m_document;
    m_session->Selection(id).clear();
    m_session->SessionChange([id](SessionState& state) { state.Remove(id); });
    return Success();
}

Status Document::Save() const
{
    auto document = Doc();
    if (!document)
        return document.Error();
    if (document.Value()->fullName.isEmpty())
        return Failure(QStringLiteral("Save: the document has never been saved"));
    return SaveAs(document.Value()->fullName);
}

Status Document::SaveAs(const QString& path) const
{
    auto document = SaveTarget(path, KindOfPath, KindExtension);
    if (!document)
        return document.Error();
    OpenDocument& open = *document.Value();
    const QString fullName = QDir::toNativeSeparators(CleanPath(path));
    if (const Status saved = SaveBytes(fullName, WriteDocument(open.data)); !saved)
        return Failure(QStringLiteral("SaveAs: ") + saved.Description());
    return SavedAs(fullName);
}

Result<bool> Document::Saved() const
{
    return Reading<bool>(Doc(), [&](auto& document) { return !document.unsaved; });
}

std::optional<DrawingDocument> Document::AsDrawing() const
{
    if (DocumentKind().ValueOr(Kind::None) != Kind::Drawing)
        return std::nullopt;
    return DrawingDocument(m_session, m_document, m_stub);
}

std::optional<PartDocument> Document::AsPart() const
{
    if (DocumentKind().ValueOr(Kind::None) != Kind::Part)
        return std::nullopt;
    return PartDocument(m_session, m_document, m_stub);
}

std::optional<ProductDocument> Document::AsProduct() const
{
    if (DocumentKind().ValueOr(Kind::None) != Kind::Product)
        return std::nullopt;
    return ProductDocument(m_session, m_document, m_stub);
}

catia::Sheets DrawingDocument::Sheets() const { return catia::Sheets(m_session, m_document); }
catia::Selection DrawingDocument::Selection() const { return catia::Selection(m_session, m_document); }

Result<double> Inertia::Mass() const
{
    if (m_of.IsStub())
        return 0.0;
    auto document = m_of.Doc();
    if (!document)
        return document.Error();
    return MassOf(m_of.m_session.get(), document.Value()->data, document.Value()->fullName);
}

Result<Inertia> Product::GetTechnologicalObject(const QString& name) const
{
    if (name != QLatin1String("Inertia"))
        return Failure(QStringLiteral("GetTechnologicalObject: no object named '%1'").arg(name));
    return catia::Inertia(m_of);
}

catia::Product PartDocument::Product() const { return catia::Product(*this); }
catia::Product ProductDocument::Product() const { return catia::Product(*this); }

Result<Part> PartDocument::Part() const
{
    if (IsStub())
        return Failure(QStringLiteral("Part: the document is not loaded"));
    auto document = Doc();
    if (!document)
        return document.Error();
    return catia::Part(m_session, m_document);
}

Result<MaterialManager> Part::GetItem(const QString& name) const
{
    if (name != QLatin1String("CATMatManagerVBExt"))
        return Failure(QStringLiteral("GetItem: no item named '%1'").arg(name));
    auto document = Doc();
    if (!document)
        return document.Error();
    return MaterialManager();
}

Result<double> Part::Density() const
{
    auto document = Doc();
    if (!document)
        return document.Error();
    const auto& material = document.Value()->data.part.material;
    return material ? material->density : 1000.0;
}

Result<std::optional<Material>> MaterialManager::MaterialOnPart(const Part& part) const
{
    auto document = part.Doc();
    if (!document)
        return document.Error();
    const auto& material = document.Value()->data.part.material;
    if (!material)
        return std::optional<Material>();
    return std::optional<Material>(Material(*material));
}

Result<int> Documents::Count() const
{
    return m_session->WhenLive<int>([&] { return static_cast<int>(m_session->State().documents.size()); });
}

Result<Document> Documents::Item(int index) const
{
    return DocumentAt(m_session->Live(), index, [this](const QString& id) { return Document(m_session, id); });
}

Result<Document> Documents::Item(const QString& name) const
{
    if (const Status live = m_session->Live(); !live)
        return live.Error();
    for (const OpenDocument& open : std::as_const(m_session->State().documents)) {
        if (open.name == name || (!open.fullName.isEmpty() && open.fullName == name))
            return Document(m_session, open.id);
    }
    return Failure(QStringLiteral("Item: no document named '%1'").arg(name));
}

Result<DrawingDocument> Documents::Add(const QString& type) const
{
    if (const Status live = Faulted(m_session->Live(), QStringLiteral("Documents.Add")); !live)
        return live.Error();
    if (type != QLatin1String("Drawing"))
        return Failure(QStringLiteral("Add: cannot add a document of the type '%1'").arg(type));
    OpenDocument document;
    document.id = Session::NewDocumentId();
    document.kind = Kind::Drawing;
    document.data.kind = Kind::Drawing;
    DrawingData& drawing = document.data.drawing;
    drawing.sheets.append(drawing.NewSheet(QStringLiteral("Sheet.1")));
    drawing.activeSheet = drawing.sheets[0].id;
    document.unsaved = true;
    document.changed = true;
    document.loaded = true;
    EnterNew(document, type, true);
    return DrawingDocument(m_session, document.id);
}

Result<Document> Documents::Open(const QString& path) const
{
    if (const Status live = m_session->Live(); !live)
        return live.Error();
    const Kind kind = KindOfPath(path);
    if (kind == Kind::None)
        return Failure(QStringLiteral("Open: '%1' is no CATIA document").arg(path));
    const QString fullName = QDir::toNativeSeparators(CleanPath(path));
    for (const OpenDocument& open : std::as_const(m_session->State().documents)) {
        if (!open.fullName.isEmpty() && CleanPath(open.fullName) == CleanPath(path)) {
            Document document(m_session, open.id);
            (void)document.Activate();
            return document;
        }
    }
    auto data = ReadDocumentFile(fullName);
    if (!data)
        return Failure(QStringLiteral("Open: ") + data.Description());
    OpenDocument document;
    document.id = Session::NewDocumentId();
    document.kind = kind;
    document.fullName = fullName;
    document.name = QFileInfo(fullName).fileName();
    document.changed = true; // it needs its working copy
    document.loaded = true;
    const bool alerts = m_session->State().extra.displayFileAlerts;
    document.data = std::move(data.Value());
    m_session->SessionChange([document, alerts](SessionState& state) {
        if (!state.Find(document.id))
            state.documents.append(document);
        state.Activate(document.id);
        cadsession::AppendKeepingLast(state.extra.opens, {document.fullName, alerts}, cadsession::kLastOpens);
    });
    return Document(m_session, document.id);
}

} // namespace catia
