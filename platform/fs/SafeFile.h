#pragma once
// Files that come from outside the program, opened safely. A file is written
// only where its name is a regular file, nothing yet, or a link to a regular
// file (written through: the target is replaced, the link stays); a folder,
// a device, a pipe, a socket, a link to one of them and a link to nothing are
// refused, as is a file that is read-only. The new content is written under
// a temporary name beside the file and renamed into place, so a failure or a
// kill leaves the old file; the temporaries of a writer that was killed go
// with the next save of the same file. A file is read only where its name is
// a regular file, so a pipe never blocks the reader. Every refusal names the
// file and says why, in the user's language.
#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>

namespace fs {

// The system's error number as a reason: "диск заполнен", "нет доступа"...
QString SystemReason(int error);

// "Файл <path> не может быть записан: <reason>", the text every writer gives.
QString WriteFailure(const QString& path, const QString& reason);
// "Файл <path> не может быть прочитан: <reason>", the text every reader gives.
QString ReadFailure(const QString& path, const QString& reason);

// The file that a write of path replaces: path itself, or the regular file
// that its links lead to. Empty, with the refusal in error, when path may not
// be written.
QString WriteTarget(const QString& path, QString* error = nullptr);

// A file written whole or not at all, in place of QSaveFile: open() takes
// the write modes only and refuses what WriteTarget refuses; commit() puts
// the new content in place after the disk has taken every byte of it.
// Without a commit the old file stays and the temporary goes. The device is
// sequential: it is written from the start to the end.
class SaveFile : public QIODevice {
public:
    explicit SaveFile(const QString& path);
    ~SaveFile() override;
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    bool open(OpenMode mode) override;
    bool isSequential() const override { return true; }
    // False (with the reason, also in errorString()) when the file was not
    // replaced; the old file then stays as it was.
    [[nodiscard]] bool commit(QString* error = nullptr);
    // Drops what was written; the old file stays.
    void cancel();
    // Whether the commit waits until the content is on the disk, so that it
    // outlives a crash of the machine (the default), or only until the
    // system has it, which a crash of the program cannot undo.
    void setSynced(bool synced) { m_synced = synced; }
    // The file name as given (a link stays the name).
    QString fileName() const { return m_path; }
    // The refusal of a write so far, as commit() would give it; empty while
    // the disk has taken every byte.
    QString writeFailure() const;

protected:
    qint64 readData(char* data, qint64 maxLength) override;
    qint64 writeData(const char* data, qint64 length) override;

private:
    bool Refuse(const QString& message);
    bool Drain();
    void Close();
    QString m_path;
    QString m_final;
    QString m_temporary;
    QByteArray m_buffer;
    int m_fd = -1;
    int m_writeError = 0;
    bool m_synced = true;
};

// Writes bytes to path as a SaveFile does; false (with the reason) when the
// file was not replaced.
[[nodiscard]] bool WriteFileBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Opens file (its name set) for reading when it is a regular file or a link
// to one; false (with the reason, also in errorString()) otherwise. A pipe,
// a device or a socket is never opened, so the reader never waits on one.
[[nodiscard]] bool OpenForReading(QFile& file, QString* error = nullptr);
// The whole of a regular file, at most maxBytes (negative: no limit).
[[nodiscard]] bool ReadFileBytes(const QString& path, QByteArray* bytes, QString* error = nullptr,
                                 qint64 maxBytes = -1);

// The mark in the names of the temporaries beside a file being written.
inline constexpr char kTemporaryMark[] = ".mavo-";

// Removes the temporaries of path's killed writers: path's name, the mark
// and six letters, not written for a minute and locked by nobody. A writer
// of its own keeps its temporary locked with flock while it lives.
void RemoveStaleTemporaries(const QString& path);

} // namespace fs
