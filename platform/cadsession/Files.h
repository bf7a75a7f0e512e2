#pragma once
// Writing the session's and the documents' files.
#include "platform/cadsession/Result.h"

#include <QByteArray>
#include <QString>

namespace cadsession {

// How far a save is kept: a user's file through a crash of the machine (on
// the disk before it replaces the old one); a file of the session folder,
// which no restart of the machine outlives (the host is gone then), through
// a crash of the program only.
enum class Keep { ThroughMachineCrash, ThroughProgramCrash };

// Replaces the file at once or not at all; a write the disk refuses fails
// with the system's reason. The leftovers of an interrupted save of the file
// go first.
Status SaveBytes(const QString& path, const QByteArray& bytes, Keep keep = Keep::ThroughMachineCrash);
// Writes a new file at once or not at all, and never over a file that is
// there (an existing path fails "path: exists").
Status SaveNewBytes(const QString& path, const QByteArray& bytes);

// The absolute cleaned path of a file name, as the sessions compare the
// files of their documents.
QString CleanPath(const QString& path);

// The bytes of a document's file, opened only when it is a regular file (a
// pipe, a device or a folder under a document's name would block the read
// or give no document); refused "path: larger than 64 MiB" above that size.
// One that cannot be opened is refused with the system's reason, or as
// "path" followed by `unreadable` where that is given.
Result<QByteArray> ReadDocumentBytes(const QString& path, const QString& unreadable = QString());

// A picture file to embed: its bytes and media type (PNG, JPEG, BMP or GIF,
// known by the first bytes), at most 16 MiB. The errors begin "Add: ".
struct PictureFile {
    QByteArray data;
    QString media;
};
Result<PictureFile> ReadPictureFile(const QString& path);

// The picture file at `path` as a new element of a drawing's content, a
// `Record` whose `data` and `media` are the file's; why not as above.
template <class Record>
Result<Record> PictureRecord(const QString& path)
{
    auto picture = ReadPictureFile(path);
    if (!picture)
        return picture.Error();
    Record record;
    record.data = picture.Value().data;
    record.media = picture.Value().media;
    return record;
}

} // namespace cadsession
