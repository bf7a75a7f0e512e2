#pragma once
// The members of cadsession::Session; included by the one .cpp of each
// stand-in that instantiates the template.
#include "platform/cadsession/Files.h"
#include "platform/cadsession/Manifest.h"
#include "platform/cadsession/Session.h"
#include "platform/cadsession/SessionSupport.h"
#include "platform/desktop/MsgBox.h"
#include "platform/fs/SafeFile.h"
#include "platform/registry/PlatformRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTimer>

#include <sys/stat.h>

namespace cadsession {
namespace detail {

inline const QString& EndedText()
{
    static const QString text = QStringLiteral("The session has ended");
    return text;
}

} // namespace detail

template <class Model>
QString Session<Model>::Folder()
{
    return registry::PlatformPath(QString::fromLatin1(Model::kFolder));
}

template <class Model>
QString Session<Model>::NewDocumentId()
{
    return cadsession::NewDocumentId();
}

template <class Model>
Result<SessionState<Model>> Session<Model>::LoadManifest()
{
    const QString path = Folder() + QStringLiteral("/session.json");
    QFile file(path);
    if (QString reason; !fs::OpenForReading(file, &reason))
        return Failure(reason);
    return ReadManifest<Model>(file.readAll(), path);
}

template <class Model>
Status Session<Model>::ManifestReadable()
{
    if (!QFileInfo::exists(Folder() + QStringLiteral("/session.json")))
        return Success();
    const auto manifest = LoadManifest();
    return manifest ? Success() : Failure(manifest.Description());
}

template <class Model>
Status Session<Model>::Start(bool visible, const std::function<void(SessionState<Model>&)>& seed)
{
    QDir folder(Folder());
    folder.removeRecursively();
    if (!QDir().mkpath(Folder() + QStringLiteral("/docs")))
        return Failure(Folder() + QStringLiteral(": cannot be created"));
    SessionState<Model> state;
    state.sessionId = NewSessionId();
    state.hostPid = QCoreApplication::applicationPid();
    state.generation = 1;
    state.visible = visible;
    if (seed)
        seed(state);
    return SaveBytes(Folder() + QStringLiteral("/session.json"), WriteManifest(state), Keep::ThroughProgramCrash);
}

template <class Model>
Status Session<Model>::End()
{
    FolderLock lock(Folder());
    auto manifest = LoadManifest();
    if (!manifest)
        return Failure(manifest.Description());
    if (manifest.Value().ended)
        return Success();
    manifest.Value().ended = true;
    return SaveBytes(Folder() + QStringLiteral("/session.json"), WriteManifest(manifest.Value()),
                     Keep::ThroughProgramCrash);
}

template <class Model>
std::shared_ptr<Session<Model>> Session<Model>::Attach(std::shared_ptr<FaultPlan> faults)
{
    auto manifest = LoadManifest();
    if (!manifest || manifest.Value().ended || !HostLives(manifest.Value().hostPid))
        return nullptr;
    std::shared_ptr<Session> session(new Session(std::move(faults)));
    session->m_state.sessionId = manifest.Value().sessionId;
    session->m_state.hostPid = manifest.Value().hostPid;
    if (!session->Merge(manifest.Value()))
        return nullptr;
    return session;
}

template <class Model>
Session<Model>::Session(std::shared_ptr<FaultPlan> faults) : m_faults(std::move(faults))
{
}

template <class Model>
Session<Model>::~Session()
{
    // The end of a program run: what it changed is there for the next one.
    (void)FlushOrSay(true);
}

template <class Model>
Status Session<Model>::FlushOrSay(bool last)
{
    const Status flushed = WriteChanges();
    if (flushed) {
        m_flushFailure.clear();
        return flushed;
    }
    const QString& failure = flushed.Description();
    if (failure == detail::EndedText() || (last ? failure == m_returned : failure == m_flushFailure))
        return flushed;
    m_flushFailure = flushed.Description();
    QString title;
    if constexpr (requires { Model::kProductName; })
        title = QString::fromUtf8(Model::kProductName);
    desktop::MsgBox(QStringLiteral("Изменения не записаны. ") + m_flushFailure
                        + (last ? QStringLiteral(". Они потеряны.")
                                : QStringLiteral(". Они сохранены в программе и будут записаны при следующем изменении.")),
                    desktop::vbCritical, title);
    return flushed;
}

template <class Model>
Status Session<Model>::Live()
{
    if (m_state.ended || !HostLives(m_state.hostPid)) {
        m_state.ended = true;
        return Failure(detail::EndedText());
    }
    return Success();
}

template <class Model>
Status Session<Model>::Sync()
{
    if (const Status live = Live(); !live)
        return live;
    // Every write replaces the manifest: while it stands as last seen, no
    // other process has moved it.
    const FileStamp stamp = ManifestStamp();
    if (!stamp.IsEmpty() && stamp == m_manifestStamp)
        return Success();
    auto manifest = LoadManifest();
    if (!manifest || manifest.Value().sessionId != m_state.sessionId || manifest.Value().ended) {
        m_state.ended = true;
        return Failure(detail::EndedText());
    }
    if (manifest.Value().generation == m_seenGeneration) {
        m_manifestStamp = stamp;
        return Success();
    }
    // A failure to write this process's changes is said; the call goes on
    // with what this process holds.
    const Status flushed = FlushOrSay();
    return flushed || flushed.Description() != detail::EndedText() ? Success() : flushed;
}

template <class Model>
FileStamp Session<Model>::ManifestStamp() const
{
    struct stat info {};
    if (::stat(QFile::encodeName(Folder() + QStringLiteral("/session.json")).constData(), &info) != 0)
        return FileStamp();
    return FileStamp{quint64(info.st_ino), qint64(info.st_size), qint64(info.st_mtim.tv_sec),
                     qint64(info.st_mtim.tv_nsec)};
}

template <class Model>
Status Session<Model>::Touch()
{
    return Sync();
}

// Takes the disk's state as the base: its documents (this process's content
// where it changed them, or where the disk holds no newer copy; the others
// are read on first use) and then this process's own session changes in
// order.
template <class Model>
Status Session<Model>::Merge(const SessionState<Model>& disk)
{
    SessionState<Model> merged = disk;
    QSet<QString> onDisk;
    for (OpenDocument<Model>& document : merged.documents) {
        onDisk.insert(document.id);
        OpenDocument<Model>* mine = m_state.Find(document.id);
        if (mine && mine->changed) {
            const QString copy = document.copyFile;
            const qint64 generation = document.generation;
            document = *mine;
            document.copyFile = copy;
            document.generation = generation;
        } else if (mine && mine->loaded && mine->generation == document.generation) {
            document.data = mine->data;
            document.loaded = true;
            Model::Loaded(document);
        }
    }
    for (const auto& change : std::as_const(m_pending))
        change(merged);
    // Documents this process opened since its last flush come with its content.
    for (OpenDocument<Model>& document : merged.documents) {
        const OpenDocument<Model>* mine = m_state.Find(document.id);
        if (mine && !onDisk.contains(document.id))
            document = *mine;
    }
    m_state = std::move(merged);
    ++m_changes;
    ++m_documentChanges;
    m_seenGeneration = disk.generation;
    return Success();
}

template <class Model>
Status Session<Model>::Load(OpenDocument<Model>& document)
{
    if (document.loaded)
        return Success();
    if constexpr (!Model::kCopyUnchanged) {
        if (document.copyFile.isEmpty()) {
            if (const Status read = Model::ReadClean(document); !read)
                return read;
            document.loaded = true;
            return Success();
        }
    }
    const QString path = Folder() + QStringLiteral("/docs/") + document.copyFile;
    const auto damaged = [&document](const QString& reason) {
        return Failure(document.name + QStringLiteral(": the working copy is damaged: ") + reason);
    };
    // A working copy is a file of the session folder: a link that leads
    // elsewhere is refused, as a name with ".." is.
    if (QFileInfo(path).isSymLink())
        return damaged(path + QStringLiteral(": a link, not a file of the session"));
    QFile file(path);
    if (QString reason; !fs::OpenForReading(file, &reason))
        return damaged(reason);
    auto data = Model::Read(file.readAll(), document.kind, path);
    if (!data)
        return damaged(data.Description());
    document.data = std::move(data.Value());
    Model::Loaded(document);
    document.loaded = true;
    return Success();
}

// Session changes that leave the state on disk as it stands (a document
// activated that is the active one already) have their outcome there: they
// are neither written nor wait for the folder's lock.
template <class Model>
bool Session<Model>::ChangesNothing() const
{
    if (m_pending.isEmpty())
        return false;
    for (const OpenDocument<Model>& document : m_state.documents) {
        const bool copied = !document.copyFile.isEmpty();
        const bool wantsCopy = Model::kCopyUnchanged || document.unsaved;
        if (document.changed || copied != wantsCopy)
            return false;
    }
    // The manifest as this process wrote it last: compared without reading.
    if (!m_writtenStamp.IsEmpty() && ManifestStamp() == m_writtenStamp)
        return WriteManifest(m_state) == m_written;
    const auto disk = LoadManifest();
    if (!disk)
        return false;
    const SessionState<Model>& now = disk.Value();
    if (now.sessionId != m_state.sessionId || now.ended || now.generation != m_seenGeneration)
        return false;
    SessionState<Model> replayed = now;
    for (const auto& change : m_pending)
        change(replayed);
    return WriteManifest(replayed) == WriteManifest(now);
}

template <class Model>
Status Session<Model>::Flush()
{
    const Status flushed = WriteChanges();
    m_returned = flushed ? QString() : flushed.Description();
    return flushed;
}

template <class Model>
Status Session<Model>::WriteChanges()
{
    if (m_state.ended)
        return Success();
    bool dirty = !m_pending.isEmpty();
    for (const OpenDocument<Model>& document : std::as_const(m_state.documents))
        dirty = dirty || document.changed;
    if (ChangesNothing()) {
        m_pending.clear();
        return Success();
    }
    // Without changes of its own a flush only reads; it needs the lock
    // (whose file a full disk may refuse) when it writes.
    FolderLock lock(Folder());
    if (!lock.Locked() && dirty)
        return Failure(QStringLiteral("flush: ") + lock.Failure());
    // A manifest that stands as this process last saw it holds nothing new.
    const FileStamp stamp = ManifestStamp();
    if (stamp.IsEmpty() || stamp != m_manifestStamp) {
        auto disk = LoadManifest();
        if (!disk || disk.Value().sessionId != m_state.sessionId || disk.Value().ended) {
            m_state.ended = true;
            return Failure(detail::EndedText());
        }
        if (disk.Value().generation != m_seenGeneration) {
            if (const Status merged = Merge(disk.Value()); !merged)
                return merged;
        }
        m_manifestStamp = stamp;
    }
    if (!dirty)
        return Success();
    const qint64 generation = m_seenGeneration + 1;
    SessionState<Model> next = m_state;
    for (OpenDocument<Model>& document : next.documents) {
        if constexpr (!Model::kCopyUnchanged) {
            // Without unsaved changes the file is the content: no copy.
            if (!document.unsaved) {
                if (document.changed || !document.copyFile.isEmpty()) {
                    document.copyFile.clear();
                    document.generation = generation;
                    Model::Cleaned(document);
                }
                document.changed = false;
                continue;
            }
        }
        if (!document.changed && !document.copyFile.isEmpty())
            continue;
        document.loaded = true; // changed, or new with its content in memory
        document.generation = generation;
        document.copyFile = QStringLiteral("%1-%2.json").arg(document.id).arg(generation);
        if (const Status saved = SaveBytes(Folder() + QStringLiteral("/docs/") + document.copyFile,
                                           Model::Write(document.data), Keep::ThroughProgramCrash);
            !saved)
            return saved;
        document.changed = false;
    }
    if (const auto fault = Fault(QStringLiteral("flush.manifest")))
        return *fault;
    next.generation = generation;
    QByteArray manifest = WriteManifest(next);
    if (const Status saved = SaveBytes(Folder() + QStringLiteral("/session.json"), manifest, Keep::ThroughProgramCrash);
        !saved)
        return saved;
    // Under the lock the manifest is still the one just written.
    m_manifestStamp = m_writtenStamp = ManifestStamp();
    m_written = std::move(manifest);
    m_state = std::move(next);
    m_seenGeneration = generation;
    m_pending.clear();
    QSet<QString> named;
    for (const OpenDocument<Model>& document : std::as_const(m_state.documents))
        named.insert(document.copyFile);
    RemoveOrphans(Folder() + QStringLiteral("/docs"), named);
    return Success();
}

template <class Model>
Result<OpenDocument<Model>*> Session<Model>::Document(const QString& id)
{
    if (const Status live = Live(); !live)
        return live.Error();
    OpenDocument<Model>* document = m_state.Find(id);
    if (!document)
        return Failure(QStringLiteral("The object has been deleted"));
    if (const Status loaded = Load(*document); !loaded)
        return loaded.Error();
    return document;
}

template <class Model>
QStringList Session<Model>::DamagedCopies()
{
    QStringList damaged;
    for (OpenDocument<Model>& document : m_state.documents) {
        if (document.copyFile.isEmpty())
            continue;
        if (const Status loaded = Load(document); !loaded)
            damaged.append(document.name);
    }
    return damaged;
}

template <class Model>
void Session<Model>::ContentChanged(OpenDocument<Model>& document)
{
    document.changed = true;
    document.unsaved = true;
    ++m_changes;
    ArmFlush();
}

template <class Model>
void Session<Model>::SessionChange(const std::function<void(SessionState<Model>&)>& change)
{
    change(m_state);
    ++m_changes;
    ++m_documentChanges;
    m_pending.append(change);
    ArmFlush();
}

template <class Model>
void Session<Model>::ArmFlush()
{
    if (m_holds > 0) {
        m_flushHeld = true;
        return;
    }
    if (m_flushArmed || !QCoreApplication::instance())
        return;
    m_flushArmed = true;
    QTimer::singleShot(0, &m_timerContext, [this] {
        m_flushArmed = false;
        if (m_holds > 0)
            m_flushHeld = true;
        else
            (void)FlushOrSay();
    });
}

template <class Model>
std::shared_ptr<void> Session<Model>::HoldFlushes()
{
    ++m_holds;
    // The hold keeps the session: its end flushes into it.
    return std::shared_ptr<void>(nullptr, [session = this->shared_from_this()](void*) { session->ReleaseHold(); });
}

template <class Model>
void Session<Model>::ReleaseHold()
{
    if (--m_holds > 0 || !m_flushHeld)
        return;
    m_flushHeld = false;
    (void)FlushOrSay();
}

template <class Model>
Status Session<Model>::SaveSideFile(const QString& name, const QByteArray& bytes)
{
    return SaveBytes(Folder() + QLatin1Char('/') + name, bytes, Keep::ThroughProgramCrash);
}

template <class Model>
std::optional<QByteArray> Session<Model>::LoadSideFile(const QString& name) const
{
    QFile file(Folder() + QLatin1Char('/') + name);
    if (!fs::OpenForReading(file))
        return std::nullopt;
    return file.readAll();
}

template <class Model>
std::optional<basic::ErrObject> Session<Model>::Fault(const QString& member)
{
    if (!m_faults)
        return std::nullopt;
    if (const auto description = m_faults->Take(member))
        return Failure(*description);
    return std::nullopt;
}

} // namespace cadsession
