#include "platform/cadsession/SessionSupport.h"

#include "platform/fs/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QUuid>

#include <cerrno>
#include <csignal>

namespace cadsession {

FolderLock::FolderLock(const QString& folder) : m_lock(folder + QStringLiteral("/session.lock"))
{
    errno = 0;
    m_locked = m_lock.lock();
    if (m_locked)
        return;
    // lock() waits for another holder, so a failure is the lock file that
    // cannot be made (a full disk, a folder without rights); the system's
    // reason is what its write or creation left.
    const int reason = errno;
    m_failure = fs::WriteFailure(folder + QStringLiteral("/session.lock"),
                                 reason != 0 ? fs::SystemReason(reason) : QStringLiteral("файл блокировки не создан"));
}

bool HostLives(qint64 pid)
{
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

void RemoveOrphans(const QString& docsFolder, const QSet<QString>& named)
{
    const QDir docs(docsFolder);
    for (const QString& name : docs.entryList(QDir::Files)) {
        if (!named.contains(name))
            QFile::remove(docs.filePath(name));
    }
}

bool PlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.startsWith(QLatin1Char('.'));
}

QString NewDocumentId() { return QUuid::createUuid().toString(QUuid::Id128).left(16); }

QString NewSessionId()
{
    return QString::number(QRandomGenerator::system()->generate64(), 16)
           + QString::number(QRandomGenerator::system()->generate64(), 16);
}

} // namespace cadsession
