#pragma once
// Inventor's session: the session layer's template over InventorModel.
// A document with no unsaved changes keeps no working copy; the manifest
// holds its file's fingerprint, and a load that finds the file changed
// reads it again and counts a reload. Per document the manifest keeps the
// window, the explicit invisible opens, the active sheet and the select
// set; session-wide the version, the projects folder, the add-ins and the
// diagnostics.
#include "platform/cadsession/Files.h"
#include "platform/cadsession/Session.h"
#include "platform/cadsession/SessionState.h"
#include "platform/inventor/InventorModel.h"

#include <QHash>
#include <QJsonObject>
#include <QStringList>

namespace inventor {

using cadsession::Failure;
using cadsession::Result;
using cadsession::Status;
using cadsession::Success;

// A file's size, modification time and SHA-256, to see it changed on disk.
struct Fingerprint {
    qint64 size = -1;
    qint64 modified = 0; // ms since the epoch
    QString sha256;
    bool operator==(const Fingerprint&) const = default;

    static Fingerprint Of(const QString& path);
};

// Reads a document file once for both its content and its fingerprint, so
// that the two agree; `print` is set only when the content was read.
Result<DocumentData> ReadFingerprinted(const QString& path, Fingerprint& print);

struct DocumentEntry {
    bool window = false; // shown in a window of its own
    int opens = 0;       // explicit invisible opens
    qint64 activeSheet = 0;
    QStringList selectSet; // "kind:id"
    Fingerprint file;      // of the file its clean content was read from
    qint64 reloads = 0;    // reads that found the file changed
};

struct AddInEntry {
    QString name;
    bool activated = true;
};

struct InventorExtra {
    int version = 14;
    QString projectsFolder;
    QList<AddInEntry> addins;
    qint64 commands2344 = 0;
    qint64 zooms = 0;
    qint64 refreshes = 0;
    qint64 updates = 0;
    qint64 addinSwitches = 0;
    QStringList opens; // the last 100 files opened
    qint64 drops = 0;  // documents that left when nothing held them
};

struct InventorModel {
    using Kind = inventor::Kind;
    using Data = DocumentData;
    using DocumentState = DocumentEntry;
    using Extra = InventorExtra;
    // In process memory: the title block definitions open for editing, with
    // their sketches as they were at Edit (the select set is in the manifest).
    struct Selection {
        QHash<qint64, SketchData> editing; // definition id -> its sketch at Edit
    };

    static constexpr const char* kFolder = "inventor/session";
    static constexpr const char* kManifestFormat = "mavo-inventor-session";
    static constexpr bool kCopyUnchanged = false;

    static QString KindName(Kind kind);
    static std::optional<Kind> KindFromName(const QString& name);
    static Result<DocumentData> Read(const QByteArray& bytes, Kind kind, const QString& file);
    static QByteArray Write(const DocumentData& data);
    // Puts the manifest's active sheet over the content just read.
    static void Loaded(cadsession::OpenDocument<InventorModel>& document);
    // Reads the file of a document without unsaved changes.
    static Status ReadClean(cadsession::OpenDocument<InventorModel>& document);
    // The working copy was dropped after a save: the file is the content.
    static void Cleaned(cadsession::OpenDocument<InventorModel>& document);
    static void WriteEntry(const cadsession::OpenDocument<InventorModel>& document, QJsonObject& entry);
    static void ReadEntry(const QJsonObject& entry, cadsession::OpenDocument<InventorModel>& document);
    static void WriteExtra(const InventorExtra& extra, QJsonObject& top);
    static void ReadExtra(const QJsonObject& top, InventorExtra& extra);
};

using OpenDocument = cadsession::OpenDocument<InventorModel>;
using SessionState = cadsession::SessionState<InventorModel>;
using Session = cadsession::Session<InventorModel>;

// The absolute, cleaned paths a document references (occurrence files,
// derived sources and the models of drawing views), relative ones resolved
// against `folder`; distinct, in file order.
QStringList ReferencesOf(const DocumentData& data, const QString& folder);
using cadsession::CleanPath;
// The loaded document whose file has that absolute cleaned path, or null.
const OpenDocument* LoadedDocument(const SessionState& state, const QString& clean);

using cadsession::ActivateSheet;

// What a new document of the kind is named after, with its number:
// "Part", "Assembly", "Drawing".
QString KindCounter(Kind kind);

// Drops every document that no window, explicit open or held document's
// reference holds any more; the number dropped.
int DropUnheld(SessionState& state);

} // namespace inventor

extern template class cadsession::Session<inventor::InventorModel>;
