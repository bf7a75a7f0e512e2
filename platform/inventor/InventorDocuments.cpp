/*
 * Opens, creates, saves and closes the session's documents. Opening reads the wanted file and its
 * references into a list first and enters them into the session state in one change at the end, so
 * a failed read adds nothing. A Document carries a session and an id, and its methods look the
 * entry up when they are called. Save follows references between loaded documents to find what
 * else must be written. Close only releases holds, and DropUnheld then removes what nothing keeps
 * loaded.
 */
#include "platform/inventor/InventorDocuments.h"

#include "platform/inventor/DocumentReader.h"
#include "platform/inventor/DocumentWriter.h"
#include "platform/inventor/FixtureMaker.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace inventor {
namespace {

// One file read by LoadTree that is not yet a session document. Documents::Open makes an
// OpenDocument of each, and the first is the file that was asked for.
struct Loaded {
    QString path; // clean
    DocumentData data;
    // Taken by the same read as the data; Open stores it in the document's state.
    Fingerprint file;
};

// Reads a file and, depth first, each referenced file not loaded yet; a
// missing reference does not load.
Status LoadTree(const SessionState& state, const QString& path, QStringList chain, QList<Loaded>& out)
{
    Fingerprint file;
    auto data = ReadFingerprinted(QDir::toNativeSeparators(path), file);
    if (!data)
        return data.Error();
    // The chain runs from the root down to this file and is passed by value, so sibling branches
    // do not see each other. A holding B and D, with B also holding D, loads; A holding B holding
    // A is an error.
    chain.append(path);
    // Appended before its references, which puts the root at index 0, where Open expects it.
    out.append({path, data.Value(), file});
    for (const QString& reference : ReferencesOf(data.Value(), QFileInfo(path).path())) {
        // This test must come before the one for known files: a file of the chain is already in
        // the list, so the other order would skip it and miss the cycle.
        if (chain.contains(reference))
            return Failure(QStringLiteral("'%1' contains itself").arg(QDir::toNativeSeparators(reference)));
        // The session does not change during the read, so files read earlier in this same load
        // have to be looked for in the list.
        bool known = LoadedDocument(state, reference) != nullptr;
        for (const Loaded& loaded : std::as_const(out))
            known = known || loaded.path == reference;
        // A reference that is not on disk is skipped and the load goes on, but one that exists and
        // cannot be read fails the whole load.
        if (known || !QFileInfo(reference).isFile())
            continue;
        if (const Status read = LoadTree(state, reference, chain, out); !read)
            return read;
    }
    return Success();
}

// Inverts KindCode by trying part, assembly and drawing; any other code gives none, which Add
// reports as an unknown type.
std::optional<Kind> KindOfCode(int code)
{
    for (Kind kind : {Kind::Part, Kind::Assembly, Kind::Drawing}) {
        if (KindCode(kind) == code)
            return kind;
    }
    return std::nullopt;
}

} // namespace

Result<QString> Document::FullFileName() const { return Field(Doc(), &OpenDocument::fullName); }

Result<QString> Document::FullDocumentName() const
{
    return FullDocumentNameOr(Doc().Map([](const OpenDocument* document) { return document->FullName(); }));
}

Result<QString> Document::DisplayName() const { return Field(Doc(), &OpenDocument::name); }

Result<int> Document::DocumentType() const
{
    return Reading<int>(Doc(), [&](auto& document) { return KindCode(document.kind); });
}

Result<Kind> Document::DocumentKind() const { return Field(Doc(), &OpenDocument::kind); }

Result<bool> Document::Saved() const
{
    return Reading<bool>(Doc(), [&](auto& document) { return !document.unsaved; });
}

PropertySets Document::PropertySets() const { return inventor::PropertySets(m_session, m_document, 0, SetOwner::Document); }

AttributeSets Document::AttributeSets() const
{
    return inventor::AttributeSets(m_session, m_document, 0, SetOwner::Document);
}

Status Document::Update() const
{
    if (auto document = Doc(); !document)
        return document.Error();
    m_session->SessionChange([](SessionState& state) { ++state.extra.updates; });
    return Success();
}

Status Document::Activate() const
{
    auto document = Doc();
    if (!document)
        return document.Error();
    // A document loaded invisibly or as a reference has no window; opening it again with `visible`
    // gives it one.
    if (!document.Value()->state.window)
        return Failure(QStringLiteral("Activate: the document has no window"));
    return ActivateDocument();
}

Status Document::Save() const
{
    auto document = Faulted(Doc(), QStringLiteral("Save"));
    if (!document)
        return document.Error();
    if (document.Value()->fullName.isEmpty())
        return Failure(QStringLiteral("Save: the document has never been saved"));
    // The document, then its loaded dependents with unsaved changes, also
    // those below a clean sub-assembly.
    // Sets beside the list: an assembly of many occurrences in a session
    // of many documents would otherwise compare every pair.
    QList<std::pair<QString, QString>> saved; // id, clean full name
    // Only a document with a file can be referenced by path. Each path is cleaned once here, so
    // that it can be compared with the references below.
    for (const OpenDocument& other : std::as_const(m_session->State().documents)) {
        if (!other.fullName.isEmpty())
            saved.append({other.id, CleanPath(other.fullName)});
    }
    QStringList ids{m_document};
    QSet<QString> taken{m_document};
    // The list is also the queue: it grows while it is walked, so references are followed to any
    // depth. With A holding B and B holding C, the first step adds B and the second adds C.
    for (qsizetype i = 0; i < ids.size(); ++i) {
        auto open = m_session->Document(ids[i]);
        if (!open)
            return open.Error();
        const QStringList references = ReferencesOf(open.Value()->data, QFileInfo(open.Value()->fullName).path());
        const QSet<QString> referenced(references.cbegin(), references.cend());
        for (const auto& [id, path] : std::as_const(saved)) {
            if (!taken.contains(id) && referenced.contains(path)) {
                ids.append(id);
                taken.insert(id);
            }
        }
    }
    for (const QString& id : std::as_const(ids)) {
        auto open = m_session->Document(id);
        if (!open)
            return open.Error();
        // Clean dependents are in the list only so that their own references were followed. The
        // document itself is written even when it has no unsaved changes.
        if (id != m_document && !open.Value()->unsaved)
            continue;
        // The save count rises in a copy, so a failed write leaves the loaded content as it was.
        DocumentData data = open.Value()->data;
        ++data.saves;
        if (const Status saved = SaveBytes(open.Value()->fullName, WriteDocument(data)); !saved)
            return Failure(QStringLiteral("Save: ") + saved.Description());
        open.Value()->data.saves = data.saves;
        open.Value()->changed = true; // the content is the file's now
        // Done for each document right after its own write, so an error on a later one leaves the
        // earlier ones correctly marked as saved.
        m_session->DocumentChange(id, [](SessionState&, OpenDocument& document) { document.unsaved = false; });
    }
    return Success();
}

Status Document::SaveAs(const QString& path, bool copy) const
{
    auto document = SaveTarget(path, KindOfPath, KindExtension);
    if (!document)
        return document.Error();
    OpenDocument& open = *document.Value();
    const QString fullName = QDir::toNativeSeparators(CleanPath(path));
    DocumentData data = open.data;
    ++data.saves;
    if (const Status saved = SaveBytes(fullName, WriteDocument(data)); !saved)
        return Failure(QStringLiteral("SaveAs: ") + saved.Description());
    // The copy on disk has the raised save count, while the open document keeps its own count,
    // name and unsaved changes.
    if (copy)
        return Success();
    open.data.saves = data.saves;
    open.changed = true;
    return SavedAs(fullName);
}

Status Document::Close(bool) const
{
    auto document = Doc();
    if (!document)
        return document.Error();
    // Every content is needed to weigh the references.
    for (const OpenDocument& open : std::as_const(m_session->State().documents)) {
        // A document that cannot be read stops the close before anything is released.
        if (auto loaded = m_session->Document(open.id); !loaded)
            return loaded.Error();
    }
    const QString id = m_document;
    m_session->DocumentChange(id, [](SessionState& state, OpenDocument& document) {
        document.state.window = false;
        // A document opened with a window starts with no counted open, so the count must not go
        // below zero here.
        if (document.state.opens > 0)
            --document.state.opens;
        // Runs after the window and the open are released, because it judges the state as it
        // stands then.
        state.extra.drops += DropUnheld(state);
    });
    return Success();
}

Result<int> Documents::Count() const
{
    return m_session->WhenSynced<int>([&] { return int(m_session->State().documents.size()); });
}

Result<Document> Documents::Item(int index) const
{
    return DocumentAt(m_session->Sync(), index, [this](const QString& id) { return Document(m_session, id); });
}

Result<Document> Documents::ItemByName(const QString& fullFileName) const
{
    if (const Status synced = m_session->Sync(); !synced)
        return synced.Error();
    if (const OpenDocument* open = LoadedDocument(m_session->State(), CleanPath(fullFileName)))
        return Document(m_session, open->id);
    return Failure(QStringLiteral("ItemByName: no open document '%1'").arg(fullFileName));
}

Result<Document> Documents::Open(const QString& path, bool visible) const
{
    if (const Status synced = Faulted(m_session->Sync(), QStringLiteral("Documents.Open")); !synced)
        return synced.Error();
    if (KindOfPath(path) == Kind::None)
        return Failure(QStringLiteral("Open: '%1' is no Inventor document").arg(path));
    const QString clean = CleanPath(path);
    // The file may be loaded already, perhaps only as a reference. The same entry is returned and
    // the file is not read again, so unsaved changes stay.
    if (const OpenDocument* open = LoadedDocument(m_session->State(), clean)) {
        // Copied out first, because `open` points into the state that the change is about to
        // alter.
        const QString id = open->id;
        const QString opened = open->fullName;
        m_session->DocumentChange(id, [opened, visible](SessionState& state, OpenDocument& document) {
            cadsession::AppendKeepingLast(state.extra.opens, opened, cadsession::kLastOpens);
            if (visible) {
                document.state.window = true;
                state.Activate(document.id);
            } else {
                // Invisible opens are counted: two of them need two calls of Close. A repeated
                // visible open only sets the window again.
                ++document.state.opens;
            }
        });
        return Document(m_session, id);
    }
    QList<Loaded> loaded;
    if (const Status read = LoadTree(m_session->State(), clean, {}, loaded); !read)
        return Failure(QStringLiteral("Open: ") + read.Description());
    QList<OpenDocument> entries;
    for (const Loaded& item : std::as_const(loaded)) {
        OpenDocument document;
        document.id = Session::NewDocumentId();
        document.kind = item.data.kind;
        document.fullName = QDir::toNativeSeparators(item.path);
        document.name = QFileInfo(item.path).fileName();
        document.data = item.data;
        document.loaded = true;
        document.state.file = item.file;
        document.state.activeSheet = item.data.drawing.activeSheet;
        entries.append(document);
    }
    // Only the root gets a hold of its own. The other entries have neither window nor open and
    // stay loaded through the documents that reference them.
    entries[0].state.window = visible;
    entries[0].state.opens = visible ? 0 : 1;
    const QString root = entries[0].id;
    const QString opened = entries[0].fullName;
    m_session->SessionChange([entries, root, opened, visible](SessionState& state) {
        for (const OpenDocument& entry : entries) {
            // The ids are made outside the lambda, so applying it to a state that already has the
            // entries adds no duplicates.
            if (!state.Find(entry.id))
                state.documents.append(entry);
        }
        if (visible)
            state.Activate(root);
        cadsession::AppendKeepingLast(state.extra.opens, opened, cadsession::kLastOpens);
    });
    return Document(m_session, root);
}

Result<Document> Documents::Add(int documentType, const QString& templateFile, bool visible) const
{
    if (const Status synced = Faulted(m_session->Sync(), QStringLiteral("Documents.Add")); !synced)
        return synced.Error();
    const auto kind = KindOfCode(documentType);
    if (!kind)
        return Failure(QStringLiteral("Add: unknown document type %1").arg(documentType));
    OpenDocument document;
    document.id = Session::NewDocumentId();
    document.kind = *kind;
    if (!templateFile.isEmpty()) {
        if (KindOfPath(templateFile) != *kind)
            return Failure(QStringLiteral("Add: '%1' is no template of this type").arg(templateFile));
        auto data = ReadDocumentFile(templateFile);
        if (!data)
            return Failure(QStringLiteral("Add: ") + data.Description());
        document.data = data.Value();
        // The template gives its content but not its save history. The full name also stays empty,
        // so Save refuses the new document until it has a file.
        document.data.saves = 0;
    } else if (*kind == Kind::Drawing) {
        document.data = FixtureMaker::Drawing(1);
    } else {
        document.data.kind = *kind;
    }
    // The session keeps an active sheet beside the one in the content; it starts from the
    // content's, as in Open.
    document.state.activeSheet = document.data.drawing.activeSheet;
    document.unsaved = true;
    document.changed = true;
    document.loaded = true;
    document.state.window = visible;
    document.state.opens = visible ? 0 : 1;
    EnterNew(document, KindCounter(*kind), visible);
    return Document(m_session, document.id);
}

} // namespace inventor
