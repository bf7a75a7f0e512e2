#include "platform/proe/VersionedName.h"

#include "platform/cadsession/Files.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace proe {

QString VersionedName::Extension() const
{
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? base.mid(dot + 1) : QString();
}

VersionedName VersionedName::Parse(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && fileName.lastIndexOf(QLatin1Char('.'), dot - 1) > 0) {
        bool ok = false;
        const QString digits = fileName.mid(dot + 1);
        const int version = digits.toInt(&ok);
        if (ok && version > 0 && !digits.startsWith(QLatin1Char('0')) && !digits.startsWith(QLatin1Char('+')))
            return {fileName.left(dot), version};
    }
    return {fileName, 0};
}

QStringList VersionsOf(const QString& folder, const QString& base)
{
    QList<VersionedName> found;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        const VersionedName parsed = VersionedName::Parse(name);
        if (parsed.base.compare(base, Qt::CaseInsensitive) == 0)
            found.append(parsed);
    }
    std::sort(found.begin(), found.end(), [](const VersionedName& a, const VersionedName& b) {
        return a.version != b.version ? a.version > b.version : a.base < b.base;
    });
    QStringList names;
    for (const VersionedName& name : found)
        names.append(name.FileName());
    return names;
}

QString HighestVersion(const QString& path)
{
    const QFileInfo info(path);
    const QStringList versions = VersionsOf(info.path(), VersionedName::Parse(info.fileName()).base);
    return versions.isEmpty() ? QString() : QDir(info.path()).filePath(versions.first());
}

QString NextVersion(const QString& path)
{
    const QFileInfo info(path);
    const VersionedName name = VersionedName::Parse(info.fileName());
    const QStringList versions = VersionsOf(info.path(), name.base);
    const int highest = versions.isEmpty() ? 0 : VersionedName::Parse(versions.first()).version;
    const QString base = versions.isEmpty() ? name.base : VersionedName::Parse(versions.first()).base;
    return QDir(info.path()).filePath(VersionedName{base, highest + 1}.FileName());
}

cadsession::Result<QString> SaveNewVersion(const QString& path, const QByteArray& bytes)
{
    const QString target = NextVersion(path);
    if (const cadsession::Status saved = cadsession::SaveNewBytes(target, bytes); !saved)
        return saved.Error();
    return target;
}

} // namespace proe
