/*
 * Keeps opened documents in one AccessState and hands out small objects that share it and name a
 * document by its index in the list. A reference edits the document in memory only; the disk
 * changes when ExecuteSave runs over the pairs that AddFileToSave has queued. References are
 * stored relative to the folder of the document holding them, so paths are resolved against that
 * folder before they are compared. Documents are appended and not removed, which keeps the indexes
 * valid, and CloseAll swaps in a new state instead of emptying the old one.
 */
#include "platform/inventor/DocumentAccess.h"

#include "platform/inventor/DocumentReader.h"
#include "platform/inventor/DocumentWriter.h"
#include "platform/inventor/InventorComponents.h"

#include <QDir>
#include <QFileInfo>

namespace inventor {

struct AccessState {
    struct Entry {
        QString path; // clean absolute
        DocumentData data;
    };
    int version = 14;
    QList<Entry> documents;
    // An index into documents and the clean target path, in the order added. The same document may
    // stand here more than once.
    QList<std::pair<int, QString>> saveSet;
};

namespace {

QString Relative(const QString& folder, const QString& path) { return QDir(folder).relativeFilePath(path); }

} // namespace

// Uses are matched by comparing whole strings, so `old` must have the form ResolvedPath gives.
// With the folder C:/job, a use of C:/job/a.ipt repointed to C:/lib/b.ipt is stored as
// "../lib/b.ipt".
void RepointReferences(DocumentData& data, const QString& folder, const QString& old, const QString& path)
{
    for (OccurrenceData& occurrence : data.assembly.occurrences) {
        // An occurrence with a virtual definition has no file, so there is nothing to resolve.
        if (!occurrence.virtualDefinition && ResolvedPath(folder, occurrence.file) == old)
            occurrence.file = Relative(folder, path);
    }
    for (DerivedData& derived : data.part.derived) {
        if (ResolvedPath(folder, derived.file) == old)
            derived.file = Relative(folder, path);
    }
    for (SheetData& sheet : data.drawing.sheets) {
        for (ViewData& view : sheet.views) {
            if (!view.model.isEmpty() && ResolvedPath(folder, view.model) == old)
                view.model = Relative(folder, path);
        }
    }
}

// --- references

QString AccessReference::FullFileName() const { return QDir::toNativeSeparators(m_path); }

int AccessReference::Status() const { return QFileInfo(m_path).isFile() ? kFileResolved : kFileMissing; }

// The first use of the file decides, occurrences before derived sources, even when later uses
// differ. A file that only drawing views use counts as not suppressed.
bool AccessReference::Suppressed() const
{
    const AccessState::Entry& entry = m_state->documents[m_document];
    const QString folder = QFileInfo(entry.path).path();
    for (const OccurrenceData& occurrence : entry.data.assembly.occurrences) {
        if (!occurrence.virtualDefinition && ResolvedPath(folder, occurrence.file) == m_path)
            return occurrence.suppressed;
    }
    for (const DerivedData& derived : entry.data.part.derived) {
        if (ResolvedPath(folder, derived.file) == m_path)
            return derived.suppressed;
    }
    return false;
}

// Both checks come before the first change, so a refusal leaves the document and this reference as
// they were. The change stays in memory until a save.
cadsession::Status AccessReference::ReplaceReference(const QString& path)
{
    const QString clean = CleanPath(path);
    if (!QFileInfo(clean).isFile())
        return cadsession::Failure(QStringLiteral("ReplaceReference: the file '%1' is missing").arg(path));
    if (KindOfPath(clean) != KindOfPath(m_path))
        return cadsession::Failure(QStringLiteral("ReplaceReference: '%1' is another kind of document").arg(path));
    AccessState::Entry& entry = m_state->documents[m_document];
    RepointReferences(entry.data, QFileInfo(entry.path).path(), m_path, clean);
    // The reference follows the file, so Status, Suppressed or a second replacement on it look for
    // the new path.
    m_path = clean;
    return cadsession::Success();
}

// --- documents

QString AccessDocument::FullFileName() const { return QDir::toNativeSeparators(m_state->documents[m_index].path); }

Kind AccessDocument::DocumentKind() const { return m_state->documents[m_index].data.kind; }

qint64 AccessDocument::SaveCount() const { return m_state->documents[m_index].data.saves; }

// Positions count from 1: set 1, position 3 reads names[2], the author. Set 3 is keyed by the
// position itself, and set 4 counts custom properties in file order.
QString AccessDocument::PropertyValue(int set, int position) const
{
    const PropertiesData& properties = m_state->documents[m_index].data.properties;
    const DocumentData& data = m_state->documents[m_index].data;
    switch (set) {
    case 1: {
        static const QStringList names{"Title", "Subject", "Author", "Keywords", "Comments"};
        return position >= 1 && position <= names.size() ? properties.summary.value(names[position - 1]) : QString();
    }
    case 2: {
        static const QStringList names{"Category", "Manager", "Company"};
        return position >= 1 && position <= names.size() ? properties.documentSummary.value(names[position - 1])
                                                         : QString();
    }
    case 3:
        // The material is stored with the part and not among the design tracking texts, so other
        // kinds have none.
        if (position == 10)
            return data.kind == Kind::Part ? data.part.material : QString();
        return properties.designTracking.value(position);
    case 4: return position >= 1 && position <= properties.custom.size() ? properties.custom[position - 1].value : QString();
    default: return QString();
    }
}

QList<AccessSheet> AccessDocument::Sheets() const
{
    QList<AccessSheet> sheets;
    const DrawingData& drawing = m_state->documents[m_index].data.drawing;
    for (qsizetype i = 0; i < drawing.sheets.size(); ++i) {
        const SheetData& sheet = drawing.sheets[i];
        // The number is the sheet's place in the drawing, from 1, whatever its name: a third sheet
        // "Plan" becomes "Plan:3".
        sheets.append({QStringLiteral("%1:%2").arg(sheet.name).arg(i + 1), sheet.Width(), sheet.Height()});
    }
    return sheets;
}

QList<AccessReference> AccessDocument::ReferencedFileDescriptors() const
{
    const AccessState::Entry& entry = m_state->documents[m_index];
    QList<AccessReference> references;
    for (const QString& path : ReferencesOf(entry.data, QFileInfo(entry.path).path()))
        references.append(AccessReference(m_state, m_index, path));
    return references;
}

// --- the save set

void AccessSaveSet::AddFileToSave(const AccessDocument& document, const QString& path)
{
    // An index means something only in its own state. A document of another component, or one
    // opened before CloseAll, is left out without an error.
    if (document.m_state == m_state)
        m_state->saveSet.append({document.m_index, CleanPath(path)});
}

// The set is emptied before the first write, so it is empty after a failure too. The first refused
// write ends the run: files already written stay, later ones are not tried.
cadsession::Status AccessSaveSet::ExecuteSave()
{
    const auto saves = m_state->saveSet;
    m_state->saveSet.clear();
    for (const auto& [index, path] : saves) {
        AccessState::Entry& entry = m_state->documents[index];
        // The counter is raised on a copy because the file must carry the new number while the
        // entry takes it only after the write. With 7 saves the file gets 8, and a refused write
        // leaves the entry at 7.
        DocumentData data = entry.data;
        ++data.saves;
        if (const auto saved = SaveBytes(QDir::toNativeSeparators(path), WriteDocument(data)); !saved)
            return cadsession::Failure(QStringLiteral("ExecuteSave: ") + saved.Description());
        entry.data.saves = data.saves;
    }
    return cadsession::Success();
}

// --- the component

DocumentAccess::DocumentAccess() : m_state(std::make_shared<AccessState>())
{
    // Read once, here; CloseAll carries the number over to the new state.
    if (auto session = Session::Attach())
        m_state->version = session->State().extra.version;
}

int DocumentAccess::Version() const { return m_state->version; }

// Opening the same path twice gives two entries, and a change to one does not show in the other.
std::optional<AccessDocument> DocumentAccess::Open(const QString& path)
{
    if (KindOfPath(path) == Kind::None)
        return std::nullopt;
    const QString clean = CleanPath(path);
    auto data = ReadDocumentFile(QDir::toNativeSeparators(clean));
    if (!data)
        return std::nullopt;
    m_state->documents.append({clean, data.Value()});
    return AccessDocument(m_state, int(m_state->documents.size() - 1));
}

// The options are not used. A failure means the call itself is refused; a file that cannot be read
// is a success holding no document.
cadsession::Result<std::optional<AccessDocument>> DocumentAccess::Open(const QString& path, const NameValueMap&)
{
    if (m_state->version == 10)
        return cadsession::Failure(QStringLiteral("Open: not available in version 10"));
    return Open(path);
}

// The sets handed out share one list in the state, so a file added through one is saved by
// another.
AccessSaveSet DocumentAccess::SaveSet() { return AccessSaveSet(m_state); }

// Emptying the list in place would leave the indexes of documents handed out pointing past its
// end. Saves still queued stay with the old state.
void DocumentAccess::CloseAll()
{
    // Documents handed out keep their content; the component starts afresh.
    m_state = std::make_shared<AccessState>(AccessState{m_state->version, {}, {}});
}

} // namespace inventor
