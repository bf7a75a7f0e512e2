#pragma once
// One process's view of a running CAD session: the manifest and the
// content of every loaded document, kept in memory and flushed to the
// session folder (working copies, then the manifest as the commit point).
// Another process's flush is picked up at the next sync; the manifest is
// merged by re-reading it under the lock and replaying this process's own
// session changes, and for a document changed on both sides the later
// flush wins.
//
// `Model` (see SessionState.h) also gives the codec and the load hooks:
//   static Result<Data> Read(const QByteArray&, Kind, const QString& file);
//   static QByteArray Write(const Data&);
//   static void Loaded(OpenDocument<Model>&);   // the content was just read
//   static Status ReadClean(OpenDocument<Model>&); // only without kCopyUnchanged:
//                                               // read a document that has no copy
//   static void Cleaned(OpenDocument<Model>&);  // only without kCopyUnchanged:
//                                               // its working copy was dropped
// and, if it has one, the title of the box that says a failed flush:
//   static constexpr const char* kProductName;
// Each stand-in instantiates the template once, in one .cpp that includes
// SessionImpl.h.
#include "platform/cadsession/FaultPlan.h"
#include "platform/cadsession/Result.h"
#include "platform/cadsession/SessionState.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace cadsession {

// What tells one manifest file from the next: every write replaces the
// file, so a new one has a new inode, and its time is in ns.
struct FileStamp {
    quint64 inode = 0;
    qint64 size = -1; // -1: no file
    qint64 seconds = 0;
    qint64 nanoseconds = 0;

    bool IsEmpty() const { return size < 0; }
    bool operator==(const FileStamp&) const = default;
};

template <class Model>
class Session : public std::enable_shared_from_this<Session<Model>> {
public:
    // The session folder under the platform root.
    static QString Folder();

    // Starts a session hosted by this process: clears the folder and writes
    // a new manifest (after `seed` has set the model's initial state).
    // Fails when the folder cannot be written.
    static Status Start(bool visible, const std::function<void(SessionState<Model>&)>& seed = {});
    // Marks the session ended (the host need not be this process).
    static Status End();
    // The manifest as it is on disk.
    static Result<SessionState<Model>> LoadManifest();
    // Success when there is no manifest or it reads; else why the one there
    // cannot be read. A damaged manifest is not the absence of a session.
    static Status ManifestReadable();

    // This process's view of the running session; null when none runs (no
    // manifest, unreadable, ended, or its host is gone).
    static std::shared_ptr<Session> Attach(std::shared_ptr<FaultPlan> faults = {});

    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // "The session has ended" once the host is gone or the session ended.
    Status Live();
    // Picks up another process's flush (after flushing this one's changes).
    Status Sync();
    // The check at the start of a member call, cheap enough for every one:
    // the host lives, and a manifest another process moved since is picked
    // up (one stat of it; read only when it moved).
    Status Touch();
    // Writes what changed; writes nothing when nothing did.
    Status Flush();

    // What `read` gives once the session is live, or after a sync; else
    // why not.
    template <class T, class Read>
    Result<T> WhenLive(Read read)
    {
        if (const Status live = Live(); !live)
            return live.Error();
        return read();
    }
    template <class T, class Read>
    Result<T> WhenSynced(Read read)
    {
        if (const Status synced = Sync(); !synced)
            return synced.Error();
        return read();
    }
    // `change` as a session change once the session is live.
    template <class Change>
    Status ChangeWhenLive(Change change)
    {
        if (const Status live = Live(); !live)
            return live;
        SessionChange(change);
        return Success();
    }

    // `change(state, document)` on the document of that id as a session
    // change; nothing once the document has left the session.
    template <class Change>
    void DocumentChange(const QString& id, Change change)
    {
        SessionChange([id, change](SessionState<Model>& state) {
            if (OpenDocument<Model>* document = state.Find(id))
                change(state, *document);
        });
    }

    SessionState<Model>& State() { return m_state; }
    const QString& SessionId() const { return m_state.sessionId; }
    // The loaded document of that id with its content, or "The object has
    // been deleted".
    Result<OpenDocument<Model>*> Document(const QString& id);

    // Reads every working copy not read yet; the names of the documents
    // whose copy cannot be read ("Drawing1"). Those documents stay in the
    // session, unread, so their files are never touched and each use gives
    // the same message ("Drawing1: the working copy is damaged: …").
    QStringList DamagedCopies();

    // A change to a document's content: marks it unsaved and arms a flush.
    void ContentChanged(OpenDocument<Model>& document);
    // A change to the session (open, close, activate, window state): applied
    // now and replayed onto a manifest that another process moved.
    void SessionChange(const std::function<void(SessionState<Model>&)>& change);

    // Holds back the flushes after changes while it lives, for a caller
    // that makes many changes in one go and pumps events meanwhile (a whole
    // assembly read or written back); when the last hold goes, what changed
    // is flushed once. A sync that finds another process's flush, an
    // explicit Flush and the end of the run still write.
    [[nodiscard]] std::shared_ptr<void> HoldFlushes();

    // Counts the changes seen by this process: every change to a document's
    // content or to the session, and every state picked up from another
    // process; `DocumentChanges` only those that may add, remove or rename
    // documents. What is derived from the content stays true while they stand.
    qint64 Changes() const { return m_changes; }
    qint64 DocumentChanges() const { return m_documentChanges; }
    // Values the model's code derives from the content, kept for as long as
    // this view of the session lives (it checks the counters itself).
    std::shared_ptr<void>& Derived() { return m_derived; }

    // Per-document state of this process only.
    typename Model::Selection& Selection(const QString& documentId) { return m_selections[documentId]; }

    // A file of the session folder beside the manifest ("clipboard.json").
    Status SaveSideFile(const QString& name, const QByteArray& bytes);
    std::optional<QByteArray> LoadSideFile(const QString& name) const;

    // The test's failure of a member, as its error.
    std::optional<basic::ErrObject> Fault(const QString& member);

    // The id of a new document, unique in the session.
    static QString NewDocumentId();

private:
    explicit Session(std::shared_ptr<FaultPlan> faults);
    Status Merge(const SessionState<Model>& disk);
    // Reads a document's content on first use.
    Status Load(OpenDocument<Model>& document);
    void ArmFlush();
    void ReleaseHold();
    // What Flush does.
    Status WriteChanges();
    // A flush that no caller reports (after a change, at a sync, at the end
    // of a run): a failure is said once, until a flush succeeds again; what
    // failed stays pending for the next flush. At the end of a run there is
    // none, so its failure is said unless Flush just gave it to a caller.
    Status FlushOrSay(bool last = false);
    bool ChangesNothing() const;
    FileStamp ManifestStamp() const;

    SessionState<Model> m_state;
    qint64 m_seenGeneration = 0;
    QList<std::function<void(SessionState<Model>&)>> m_pending;
    QHash<QString, typename Model::Selection> m_selections;
    std::shared_ptr<FaultPlan> m_faults;
    QObject m_timerContext;
    bool m_flushArmed = false;
    int m_holds = 0;
    bool m_flushHeld = false; // a change came while a hold lived
    FileStamp m_manifestStamp; // of the manifest when last seen
    FileStamp m_writtenStamp;  // of the manifest this process wrote last
    QByteArray m_written;    // that manifest
    QString m_flushFailure; // the failure said last
    QString m_returned;     // the failure Flush gave its caller last
    qint64 m_changes = 0;
    qint64 m_documentChanges = 0;
    std::shared_ptr<void> m_derived;
};

} // namespace cadsession
