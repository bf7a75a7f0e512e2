#pragma once
// Writing the session's and the documents' files.
#include "platform/cadsession/Result.h"

#include <QByteArray>
#include <QString>

namespace cadsession {

// Replaces the file at once or not at all; a write the disk refuses fails
// with the system's reason. The leftovers of an interrupted save of the file
// go first.
Status SaveBytes(const QString& path, const QByteArray& bytes);
// Writes a new file at once or not at all, and never over a file that is
// there (an existing path fails "path: exists").
Status SaveNewBytes(const QString& path, const QByteArray& bytes);

// A picture file to embed: its bytes and media type (PNG, JPEG, BMP or GIF,
// known by the first bytes), at most 16 MiB. The errors begin "Add: ".
struct PictureFile {
    QByteArray data;
    QString media;
};
Result<PictureFile> ReadPictureFile(const QString& path);

} // namespace cadsession
