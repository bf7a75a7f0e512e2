#pragma once
// The parts of the session that do not depend on the model: the folder
// lock, the host's liveness, orphaned working copies and new ids.
#include <QLockFile>
#include <QSet>
#include <QString>

namespace cadsession {

// Held only while a flush writes or a merge re-reads the manifest.
class FolderLock {
public:
    explicit FolderLock(const QString& folder);
    bool Locked() const { return m_locked; }
    // Why it could not be taken: the lock file and the reason.
    const QString& Failure() const { return m_failure; }

private:
    QLockFile m_lock;
    bool m_locked = false;
    QString m_failure;
};

// The process exists (one of another user counts).
bool HostLives(qint64 pid);

// Removes every file of the docs folder whose name is not named.
void RemoveOrphans(const QString& docsFolder, const QSet<QString>& named);

// A working-copy name must stay inside docs/.
bool PlainFileName(const QString& name);

// The id of a new document, unique in the session.
QString NewDocumentId();
// The id of a new session.
QString NewSessionId();

} // namespace cadsession
