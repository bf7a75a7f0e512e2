#include "platform/proe/VersionedName.h"

#include "platform/cadsession/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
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

namespace {

// A folder's files by base (case-free), highest version first.
using Listing = QHash<QString, QList<VersionedName>>;

thread_local QHash<QString, Listing>* tListings = nullptr;

void SortVersions(QList<VersionedName>& found)
{
    std::sort(found.begin(), found.end(), [](const VersionedName& a, const VersionedName& b) {
        return a.version != b.version ? a.version > b.version : a.base < b.base;
    });
}

Listing ListingOf(const QString& folder)
{
    Listing listing;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        const VersionedName parsed = VersionedName::Parse(name);
        listing[parsed.base.toCaseFolded()].append(parsed);
    }
    for (QList<VersionedName>& found : listing)
        SortVersions(found);
    return listing;
}

QStringList NamesOf(const QList<VersionedName>& found)
{
    QStringList names;
    names.reserve(found.size());
    for (const VersionedName& name : found)
        names.append(name.FileName());
    return names;
}

// VersionsOf from the folder as it is now.
QStringList ListedVersions(const QString& folder, const QString& base)
{
    QList<VersionedName> found;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        const VersionedName parsed = VersionedName::Parse(name);
        if (parsed.base.compare(base, Qt::CaseInsensitive) == 0)
            found.append(parsed);
    }
    SortVersions(found);
    return NamesOf(found);
}

} // namespace

FolderListings::FolderListings() : m_outermost(!tListings)
{
    if (m_outermost)
        tListings = new QHash<QString, Listing>();
}

FolderListings::~FolderListings()
{
    if (m_outermost) {
        delete tListings;
        tListings = nullptr;
    }
}

QStringList VersionsOf(const QString& folder, const QString& base)
{
    if (tListings) {
        const QString key = QDir::cleanPath(QDir(folder).absolutePath());
        auto listing = tListings->find(key);
        if (listing == tListings->end())
            listing = tListings->insert(key, ListingOf(folder));
        return NamesOf(listing->value(base.toCaseFolded()));
    }
    return ListedVersions(folder, base);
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
    // Never over a file: a save looks at the folder as it is.
    const QStringList versions = ListedVersions(info.path(), name.base);
    const int highest = versions.isEmpty() ? 0 : VersionedName::Parse(versions.first()).version;
    const QString base = versions.isEmpty() ? name.base : VersionedName::Parse(versions.first()).base;
    return QDir(info.path()).filePath(VersionedName{base, highest + 1}.FileName());
}

cadsession::Result<QString> SaveNewVersion(const QString& path, const QByteArray& bytes)
{
    const QString target = NextVersion(path);
    if (const cadsession::Status saved = cadsession::SaveNewBytes(target, bytes); !saved)
        return saved.Error();
    if (tListings)
        tListings->remove(QDir::cleanPath(QFileInfo(target).absolutePath()));
    return target;
}

} // namespace proe
