#pragma once
// File names with versions: "name.ext" is version 0, "name.ext.N" version
// N. A save writes the next version beside the highest one and never over
// a file; a name without version means its highest version.
#include "platform/cadsession/Result.h"

#include <QString>
#include <QStringList>

namespace proe {

struct VersionedName {
    QString base; // "name.ext"
    int version = 0;

    // The extension of the base, "" without.
    QString Extension() const;
    QString FileName() const { return version ? base + QLatin1Char('.') + QString::number(version) : base; }

    static VersionedName Parse(const QString& fileName);
};

// While one stands on this thread, each folder is listed once for the
// versions of its files: a walk over many models of one folder (a
// retrieve and the models it brings); a save lists its folder afresh and
// drops the kept listing.
// Folder times are too coarse to tell a listing stale, so a listing lives
// as long as the walk. Nested ones share the outermost.
class FolderListings {
public:
    FolderListings();
    ~FolderListings();
    FolderListings(const FolderListings&) = delete;
    FolderListings& operator=(const FolderListings&) = delete;

private:
    bool m_outermost;
};

// The file names in `folder` whose base is `base` (case-free), highest
// version first.
QStringList VersionsOf(const QString& folder, const QString& base);
// The path of the highest version of "folder/base" (the version in `path`
// ignored); empty when there is none.
QString HighestVersion(const QString& path);
// The path a save of `path` writes: "base.(N+1)" for the highest N in its
// folder.
QString NextVersion(const QString& path);
// Writes the next version of `path` without touching any file that is
// there; the path written.
cadsession::Result<QString> SaveNewVersion(const QString& path, const QByteArray& bytes);

} // namespace proe
