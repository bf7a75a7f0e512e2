/*
 * Carries Inventor documents between disk, the JSON manifest and the session's open documents, and
 * works out which of them may leave. A clean document is loaded by ReadClean, which reads through
 * ReadFingerprinted, compares the new fingerprint with the recorded one and then lets Loaded
 * restore the active sheet. ReadEntry and WriteEntry, like ReadExtra and WriteExtra, must agree on
 * their JSON keys. ReferencesOf turns content into absolute paths, and DropUnheld follows those
 * from document to document to find what is still held.
 */
#include "platform/inventor/InventorSession.h"

#include "platform/cadsession/Diagnostics.h"
#include "platform/cadsession/SessionImpl.h"
#include "platform/fs/SafeFile.h"
#include "platform/inventor/DocumentReader.h"
#include "platform/inventor/DocumentWriter.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSet>

#include <sys/stat.h>

namespace inventor {
namespace {

// The document kinds: their names in the manifest, and what a new one is
// named after.
struct KindRow {
    Kind kind;
    const char* name;
    const char* counter;
};
// KindName, KindFromName and KindCounter all read these rows, so a new kind needs its row here.
// KindFromName matches the second column, so a changed word no longer matches entries already
// saved.
const KindRow kKinds[] = {
    {Kind::Part, "part", "Part"},
    {Kind::Assembly, "assembly", "Assembly"},
    {Kind::Drawing, "drawing", "Drawing"},
};

// Pairs each JSON key with the member that holds its value. ReadExtra and WriteExtra both go
// through this table, so a counter without a row here is neither saved nor restored.
const cadsession::DiagnosticCounter<InventorExtra> kCounters[] = {
    {"commands2344", &InventorExtra::commands2344},
    {"zooms", &InventorExtra::zooms},
    {"refreshes", &InventorExtra::refreshes},
    {"updates", &InventorExtra::updates},
    {"addinSwitches", &InventorExtra::addinSwitches},
    {"drops", &InventorExtra::drops},
};

// A file's modification time in ms since the epoch, 0 when it has none;
// straight from the file system, without a detour through local time.
qint64 ModifiedMs(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    // Seconds and nanoseconds are joined and cut down to whole ms: 5 s and 250999999 ns give 5000
    // + 250 = 5250.
    return qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
}

} // namespace

// A size of -1 stands for "no fingerprint". That is what comes back for a missing path, a
// directory or a file that does not open, and ReadClean and WriteEntry test for it.
Fingerprint Fingerprint::Of(const QString& path)
{
    Fingerprint print;
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile() || !fs::OpenForReading(file))
        return print;
    print.size = info.size();
    print.modified = ModifiedMs(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Hashes straight from the open file, so the content need not be held in memory as a whole.
    hash.addData(&file);
    print.sha256 = QString::fromLatin1(hash.result().toHex());
    return print;
}

Result<DocumentData> ReadFingerprinted(const QString& path, Fingerprint& print)
{
    // The time is taken before the read: a write in between leaves a time
    // older than the content, which the next look takes for a change.
    const qint64 modified = ModifiedMs(path);
    QByteArray bytes;
    auto data = ReadDocumentFile(path, bytes);
    if (data) {
        // Size and hash come from the very bytes that were parsed, not from a second look at the
        // file, which could have changed by then.
        print.size = bytes.size();
        print.modified = modified;
        print.sha256 = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    }
    return data;
}

QString InventorModel::KindName(Kind kind) { return cadsession::KindWord(kKinds, kind, &KindRow::name); }

std::optional<Kind> InventorModel::KindFromName(const QString& name)
{
    return cadsession::KindWhere(kKinds, &KindRow::name, name);
}

QString KindCounter(Kind kind) { return cadsession::KindWord(kKinds, kind, &KindRow::counter); }

Result<DocumentData> InventorModel::Read(const QByteArray& bytes, Kind kind, const QString& file)
{
    return ReadDocument(bytes, kind, file);
}

QByteArray InventorModel::Write(const DocumentData& data) { return WriteDocument(data); }

// The recorded sheet wins only if the drawing still has it. If it was removed from the file, the
// active sheet that came with the content stays.
void InventorModel::Loaded(OpenDocument& document)
{
    DrawingData& drawing = document.data.drawing;
    if (document.kind == Kind::Drawing && drawing.FindSheet(document.state.activeSheet))
        drawing.activeSheet = document.state.activeSheet;
}

Status InventorModel::ReadClean(OpenDocument& document)
{
    Fingerprint now;
    auto data = ReadFingerprinted(document.fullName, now);
    // A failed read returns before anything is assigned, so the document keeps its former content
    // and fingerprint.
    if (!data)
        return data.Error();
    // Without a recorded fingerprint (size -1) there is nothing to compare, so a first read is not
    // a reload. The comparison covers the time too: a file written again with the same bytes
    // counts as changed.
    if (document.state.file.size >= 0 && !(document.state.file == now))
        ++document.state.reloads;
    document.state.file = now;
    document.data = std::move(data.Value());
    // Comes after the move, because it looks up the sheet in the new content and would otherwise
    // be overwritten.
    Loaded(document);
    return Success();
}

// Taking the fingerprint afresh keeps the session's own save from being counted as a reload by the
// next ReadClean.
void InventorModel::Cleaned(OpenDocument& document) { document.state.file = Fingerprint::Of(document.fullName); }

// Expects a fresh document: the select set is appended to, not replaced. Keys that are absent give
// false, 0 or empty values.
void InventorModel::ReadEntry(const QJsonObject& entry, OpenDocument& document)
{
    DocumentEntry& state = document.state;
    state.window = entry.value("window").toBool();
    state.opens = entry.value("opens").toInt();
    state.activeSheet = entry.value("activeSheet").toInteger();
    for (const QJsonValue& item : entry.value("selectSet").toArray())
        state.selectSet.append(item.toString());
    const QJsonObject file = entry.value("file").toObject();
    // The default is -1 and not 0, since 0 is the valid size of an empty file and would pass for a
    // recorded fingerprint.
    state.file.size = file.value("size").toInteger(-1);
    state.file.modified = file.value("modified").toInteger();
    state.file.sha256 = file.value("sha256").toString();
    state.reloads = entry.value("reloads").toInteger();
    // Set ahead of any load, so that code choosing by the content's kind, as ReferencesOf does,
    // finds the right one.
    document.data.kind = document.kind;
}

void InventorModel::WriteEntry(const OpenDocument& document, QJsonObject& entry)
{
    const DocumentEntry& state = document.state;
    entry.insert("window", state.window);
    entry.insert("opens", state.opens);
    // In a loaded drawing the content has the current sheet. Otherwise the value read from the
    // manifest is written back, so that an entry never loaded here does not lose it.
    entry.insert("activeSheet", QJsonValue(document.loaded && document.kind == Kind::Drawing
                                               ? document.data.drawing.activeSheet
                                               : state.activeSheet));
    entry.insert("selectSet", QJsonArray::fromStringList(state.selectSet));
    // Left out when there is no fingerprint; ReadEntry then arrives at -1 again.
    if (state.file.size >= 0)
        entry.insert("file", QJsonObject{{"size", QJsonValue(state.file.size)},
                                         {"modified", QJsonValue(state.file.modified)},
                                         {"sha256", state.file.sha256}});
    entry.insert("reloads", QJsonValue(state.reloads));
}

void InventorModel::ReadExtra(const QJsonObject& top, InventorExtra& extra)
{
    extra.version = top.value("softwareVersion").toInt(14);
    extra.projectsFolder = top.value("projectsFolder").toString();
    for (const QJsonValue& value : top.value("addins").toArray())
        extra.addins.append({value.toObject().value("name").toString(), value.toObject().value("activated").toBool()});
    const QJsonObject diagnostics = top.value("diagnostics").toObject();
    cadsession::ReadCounters(diagnostics, kCounters, extra);
    for (const QJsonValue& value : diagnostics.value("opens").toArray())
        extra.opens.append(value.toString());
}

void InventorModel::WriteExtra(const InventorExtra& extra, QJsonObject& top)
{
    QJsonArray addins;
    for (const AddInEntry& addin : extra.addins)
        addins.append(QJsonObject{{"name", addin.name}, {"activated", addin.activated}});
    top.insert("softwareVersion", extra.version);
    top.insert("projectsFolder", extra.projectsFolder);
    top.insert("addins", addins);
    QJsonObject diagnostics = cadsession::CountersJson(kCounters, extra);
    // The list must go in before the object is inserted below, because QJsonObject is a value and
    // later additions would not reach `top`.
    diagnostics.insert("opens", QJsonArray::fromStringList(extra.opens));
    top.insert("diagnostics", diagnostics);
}

const OpenDocument* LoadedDocument(const SessionState& state, const QString& clean)
{
    // Cleaning keeps a file's own name: only a document of that name is
    // cleaned to compare (the lookup runs for every occurrence read).
    const QStringView name = QStringView(clean).mid(clean.lastIndexOf(QLatin1Char('/')) + 1);
    for (const OpenDocument& open : state.documents) {
        // The suffix test is only a cheap filter: "/work/xa.ipt" also ends with "a.ipt", and the
        // full comparison then rejects it. Documents without a file name never match.
        if (!open.fullName.isEmpty() && QDir::fromNativeSeparators(open.fullName).endsWith(name)
            && CleanPath(open.fullName) == clean)
            return &open;
    }
    return nullptr;
}

QStringList ReferencesOf(const DocumentData& data, const QString& folder)
{
    QStringList files;
    const auto add = [&](const QString& file) {
        // Backslashes are turned first, as QDir works with forward slashes. With folder
        // "/work/asm", "..\parts\a.ipt" becomes "/work/asm/../parts/a.ipt" and then
        // "/work/parts/a.ipt".
        const QString path = QDir::cleanPath(QDir(folder).absoluteFilePath(QString(file).replace('\\', '/')));
        if (!files.contains(path))
            files.append(path);
    };
    if (data.kind == Kind::Assembly) {
        for (const OccurrenceData& occurrence : data.assembly.occurrences) {
            // A virtual component is defined inside the assembly and has no file to refer to.
            if (!occurrence.virtualDefinition)
                add(occurrence.file);
        }
    } else if (data.kind == Kind::Part) {
        for (const DerivedData& derived : data.part.derived)
            add(derived.file);
    } else if (data.kind == Kind::Drawing) {
        for (const SheetData& sheet : data.drawing.sheets) {
            for (const ViewData& view : sheet.views) {
                if (!view.model.isEmpty())
                    add(view.model);
            }
        }
    }
    return files;
}

// Marks what is held, spreading from the documents with a window or an open, then removes the
// rest. If shown A references B and B references C, all three stay, while an unreferenced D goes
// and 1 is returned.
int DropUnheld(SessionState& state)
{
    // Held: a window or an explicit open, and what a held loaded document references.
    QSet<QString> held;
    // Points into state.documents, so nothing may be added to or removed from that list until the
    // walk is over.
    QList<const OpenDocument*> pending;
    for (const OpenDocument& document : std::as_const(state.documents)) {
        if (document.state.window || document.state.opens > 0) {
            held.insert(document.id);
            pending.append(&document);
        }
    }
    while (!pending.isEmpty()) {
        const OpenDocument* document = pending.takeLast();
        if (!document->loaded)
            continue; // the references of content not read here are kept by the record below
        const QStringList references =
            ReferencesOf(document->data, QFileInfo(document->fullName).path());
        for (const OpenDocument& other : std::as_const(state.documents)) {
            // Testing `held` first puts each document in the queue at most once, which also ends
            // the walk when documents reference each other in a circle.
            if (!held.contains(other.id) && !other.fullName.isEmpty()
                && references.contains(CleanPath(other.fullName))) {
                held.insert(other.id);
                pending.append(&other);
            }
        }
    }
    // A document whose holder's content is not loaded here cannot be judged: keep it.
    bool unknown = false;
    for (const OpenDocument& document : std::as_const(state.documents))
        unknown = unknown || (held.contains(document.id) && !document.loaded);
    // One held document without content is enough to drop nothing at all, since its references
    // could lead to any of the others.
    if (unknown)
        return 0;
    const qsizetype before = state.documents.size();
    // The ids are gathered first because removing inside the loop would change the list being
    // walked.
    QStringList gone;
    for (const OpenDocument& document : std::as_const(state.documents)) {
        if (!held.contains(document.id))
            gone.append(document.id);
    }
    for (const QString& id : gone)
        state.Remove(id);
    return int(before - state.documents.size());
}

} // namespace inventor

// The one place where the template is instantiated, matching the extern declaration in the header.
// It stands outside the namespace because an explicit instantiation must be in a namespace that
// encloses the template.
template class cadsession::Session<inventor::InventorModel>;
