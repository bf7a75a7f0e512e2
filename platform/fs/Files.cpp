#include "platform/fs/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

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
    if (!QFileInfo(source).isFile() || !in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(source));
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write %1: %2").arg(target, out.errorString()));
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return fail(QStringLiteral("cannot read %1").arg(source));
        if (out.write(chunk) != chunk.size())
            return fail(QStringLiteral("cannot write %1: %2").arg(target, out.errorString()));
    }
    QString reason;
    if (!CommitSaved(out, &reason))
        return fail(QStringLiteral("cannot write %1: %2").arg(target, reason));
    QFile::setPermissions(target, QFile::permissions(source));
    return true;
}

bool CommitSaved(QSaveFile& file, QString* error)
{
    const auto refuse = [&](const QString& reason) {
        if (error)
            *error = reason;
        if (file.isOpen()) {
            file.cancelWriting();
            (void)file.commit(); // removes the temporary; the old file stays
        }
        return false;
    };
    if (!file.isOpen())
        return refuse(QStringLiteral("%1 is not open").arg(file.fileName()));
    if (!file.flush())
        return refuse(file.errorString());
    if (::fsync(file.handle()) != 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    if (file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace fs
