#include "platform/cadsession/Files.h"

#include "platform/cadsession/Json.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace cadsession {

namespace {

// The temporary of a save is "<file name>.mavo-XXXXXX" beside the file, a
// name nothing else uses.
const QString kTemporaryMark = QStringLiteral(".mavo-");

QString SystemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A save killed between its temporary file and the rename leaves the
// temporary behind; one that nobody has written for a minute goes with the
// next save of the file.
void RemoveStaleTemporaries(const QFileInfo& target)
{
    const QString prefix = target.fileName() + kTemporaryMark;
    const QDateTime stale = QDateTime::currentDateTimeUtc().addSecs(-60);
    QDirIterator entries(target.absolutePath(), QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        if (entry.fileName().startsWith(prefix) && entry.fileName().size() == prefix.size() + 6
            && entry.lastModified().toUTC() < stale)
            QFile::remove(entry.filePath());
    }
}

// What a new file gets: read and write for all, less the process's umask.
QFileDevice::Permissions NewFilePermissions()
{
    // The umask as the kernel reports it: setting it to read it would
    // change it for the other threads meanwhile.
    mode_t mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:"))
                mask = mode_t(line.mid(6).trimmed().toUInt(nullptr, 8));
        }
    }
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions permissions;
    if (mode & S_IRUSR) permissions |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (mode & S_IWUSR) permissions |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (mode & S_IRGRP) permissions |= QFileDevice::ReadGroup;
    if (mode & S_IWGRP) permissions |= QFileDevice::WriteGroup;
    if (mode & S_IROTH) permissions |= QFileDevice::ReadOther;
    if (mode & S_IWOTH) permissions |= QFileDevice::WriteOther;
    return permissions;
}

} // namespace

Status SaveBytes(const QString& path, const QByteArray& bytes, Keep keep)
{
    const auto refuse = [&path](const QString& reason) { return Failure(path + QStringLiteral(": ") + reason); };
    // A link is written through: its target is replaced, the link stays.
    const QFileInfo given(path);
    const QFileInfo target(given.isSymLink() ? given.symLinkTarget() : given.absoluteFilePath());
    RemoveStaleTemporaries(target);
    QTemporaryFile temporary(target.absoluteFilePath() + kTemporaryMark + QStringLiteral("XXXXXX"));
    if (!temporary.open())
        return refuse(temporary.errorString());
    // Every refusal of the disk is seen before the rename: the write, the
    // flush of what is buffered, and the sync where it is asked for.
    if (temporary.write(bytes) != bytes.size() || !temporary.flush())
        return refuse(temporary.errorString());
    if (keep == Keep::ThroughMachineCrash && ::fsync(temporary.handle()) != 0)
        return refuse(SystemReason());
    (void)temporary.setPermissions(target.exists() ? QFile::permissions(target.absoluteFilePath()) : NewFilePermissions());
    if (::rename(QFile::encodeName(temporary.fileName()).constData(),
                 QFile::encodeName(target.absoluteFilePath()).constData())
        != 0)
        return refuse(SystemReason());
    temporary.setAutoRemove(false);
    return Success();
}

Status SaveNewBytes(const QString& path, const QByteArray& bytes)
{
    // Written beside the target first, then linked in: the link fails
    // rather than replace what another writer put there meanwhile.
    QTemporaryFile file(QFileInfo(path).absolutePath() + QStringLiteral("/.new-XXXXXX"));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0)
        return Failure(path + QStringLiteral(": ") + (file.errorString().isEmpty() ? QStringLiteral("cannot be written")
                                                                                 : file.errorString()));
    if (::link(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return Failure(path + (errno == EEXIST ? QStringLiteral(": exists") : QStringLiteral(": cannot be written")));
    return Success();
}

Result<PictureFile> ReadPictureFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure(QStringLiteral("Add: cannot read '%1'").arg(path));
    if (file.size() > kMaxPictureBytes)
        return Failure(QStringLiteral("Add: '%1' is larger than 16 MiB").arg(path));
    PictureFile picture;
    picture.data = file.readAll();
    picture.media = PictureMedia(picture.data);
    if (picture.media.isEmpty())
        return Failure(QStringLiteral("Add: '%1' is no PNG, JPEG, BMP or GIF picture").arg(path));
    return picture;
}

} // namespace cadsession
