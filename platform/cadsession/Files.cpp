#include "platform/cadsession/Files.h"

#include "platform/cadsession/Json.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <unistd.h>

namespace cadsession {

Status SaveBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Failure(path + QStringLiteral(": ") + file.errorString());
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
