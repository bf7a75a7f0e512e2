#include "platform/cadsession/Files.h"

#include "platform/cadsession/Json.h"

#include "platform/fs/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <sys/file.h>
#include <unistd.h>

namespace cadsession {

Status SaveBytes(const QString& path, const QByteArray& bytes, Keep keep)
{
    fs::SaveFile file(path);
    file.setSynced(keep == Keep::ThroughMachineCrash);
    if (!file.open(QIODevice::WriteOnly))
        return Failure(file.errorString());
    (void)file.write(bytes); // a refused write is named by the commit
    QString error;
    if (!file.commit(&error))
        return Failure(error);
    return Success();
}

Status SaveNewBytes(const QString& path, const QByteArray& bytes)
{
    // Written beside the target first, then linked in: the link fails
    // rather than replace what another writer put there meanwhile.
    // Named after the file and locked while it is written, as the safe
    // writer's are, so that the next save of this file removes what a
    // killed writer left.
    fs::RemoveStaleTemporaries(path);
    QTemporaryFile file(path + QLatin1String(fs::kTemporaryMark) + QStringLiteral("XXXXXX"));
    if (!file.open())
        return Failure(path + QStringLiteral(": ") + fs::SystemReason(errno));
    (void)::flock(file.handle(), LOCK_EX | LOCK_NB);
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        // The refused write has long given up its reason: a full disk is
        // the one that a complete write meets.
        return Failure(path + QStringLiteral(": ") + fs::SystemReason(errno != 0 ? errno : ENOSPC));
    }
    if (::link(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return Failure(path + (errno == EEXIST ? QStringLiteral(": exists") : QStringLiteral(": ") + fs::SystemReason(errno)));
    return Success();
}

QString CleanPath(const QString& path)
{
    // An absolute path skips the file information: it is asked for every
    // document at every look-up of a file.
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QFileInfo(path).absoluteFilePath());
}

Result<QByteArray> ReadDocumentBytes(const QString& path, const QString& unreadable)
{
    QFile file(path);
    if (QString reason; !fs::OpenForReading(file, &reason))
        return Failure(unreadable.isEmpty() ? reason : path + unreadable);
    if (file.size() > kMaxDocumentBytes)
        return Failure(path + QStringLiteral(": larger than 64 MiB"));
    return file.readAll();
}

Result<PictureFile> ReadPictureFile(const QString& path)
{
    QByteArray bytes;
    QString error;
    if (!fs::ReadFileBytes(path, &bytes, &error))
        return Failure(QStringLiteral("Add: cannot read '%1'").arg(path) + (error.isEmpty() ? QString() : QStringLiteral(": ") + error));
    if (bytes.size() > kMaxPictureBytes)
        return Failure(QStringLiteral("Add: '%1' is larger than 16 MiB").arg(path));
    PictureFile picture;
    picture.data = std::move(bytes);
    picture.media = PictureMedia(picture.data);
    if (picture.media.isEmpty())
        return Failure(QStringLiteral("Add: '%1' is no PNG, JPEG, BMP or GIF picture").arg(path));
    return picture;
}

} // namespace cadsession
