#include "platform/fs/Files.h"
#include "platform/fs/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace fs {
namespace {

// The existing entry for path, resolved as the sensitivity asks.
QString Resolve(const QString& path, Qt::CaseSensitivity cs)
{
    if (path.isEmpty())
        return QString();
    if (cs == Qt::CaseInsensitive)
        return FindNoCase(path);
    return QFileInfo::exists(path) ? path : QString();
}

} // namespace

bool IsHiddenName(const QString& path)
{
    return QFileInfo(path).fileName().startsWith(QLatin1Char('.'));
}

bool AnyFileExists(const QString& path, Qt::CaseSensitivity cs)
{
    const QString found = Resolve(path, cs);
    return !found.isEmpty() && QFileInfo(found).isFile();
}

bool NormalFileExists(const QString& path, Qt::CaseSensitivity cs)
{
    const QString found = Resolve(path, cs);
    return !found.isEmpty() && QFileInfo(found).isFile() && !IsHiddenName(found);
}

QString FindNoCase(const QString& path)
{
    if (path.isEmpty())
        return QString();
    if (QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty())
        return QString();
    const QDir folder = info.dir();
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return QDir::toNativeSeparators(folder.filePath(entry));
    }
    return QString();
}

bool CopyFile(const QString& source, const QString& target, QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    QFile in(source);
    QString reason;
    if (!OpenForReading(in, &reason))
        return fail(reason);
    SaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return fail(ReadFailure(source, SystemReason(EIO)));
        if (out.write(chunk) != chunk.size())
            break; // the commit names the reason
    }
    if (!out.commit(&reason))
        return fail(reason);
    QFile::setPermissions(WriteTarget(target), QFile::permissions(source));
    return true;
}

} // namespace fs
