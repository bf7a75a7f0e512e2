#include "platform/fs/FileLock.h"

#include "platform/fs/PlainFileLock.h"

#include <QFile>

namespace fs {

std::unique_ptr<FileLock> FileLock::Take(const QString& path, int waitMs, Outcome* outcome)
{
    PlainLockOutcome taken = PlainLockOutcome::NoFile;
    const int fd = TakePlainLock(QFile::encodeName(path).toStdString(), waitMs, &taken);
    if (outcome)
        *outcome = taken == PlainLockOutcome::Taken           ? Outcome::Taken
                   : taken == PlainLockOutcome::HeldElsewhere ? Outcome::HeldElsewhere
                                                              : Outcome::NoFile;
    return fd < 0 ? nullptr : std::unique_ptr<FileLock>(new FileLock(fd, path));
}

FileLock::~FileLock()
{
    GivePlainLockBack(m_fd, QFile::encodeName(m_path).toStdString());
}

} // namespace fs
