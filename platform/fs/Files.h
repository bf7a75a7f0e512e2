#pragma once
// The file tests and copies the program makes. On this platform a name that
// begins with a dot is hidden and nothing is a system file; folders are not
// files. Where names compare without regard to case, the folder is listed
// and the case-folded names are compared.
#include <QString>
#include <QStringList>

class QSaveFile;

namespace fs {

bool IsHiddenName(const QString& path);

// A file that is not hidden. "" is none.
bool NormalFileExists(const QString& path, Qt::CaseSensitivity cs = Qt::CaseSensitive);
// Any file, hidden ones included. "" is none.
bool AnyFileExists(const QString& path, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// The path of the folder's entry whose name equals the last part of path
// (the exact name first, else case-folded); empty when there is none.
QString FindNoCase(const QString& path);

// Copies source to target, replacing it. The copy is made under a temporary
// name beside the target and renamed into place, so a failed copy leaves no
// half file. False (with the reason) when it cannot be done.
[[nodiscard]] bool CopyFile(const QString& source, const QString& target, QString* error = nullptr);

// Puts what was written to a QSaveFile in place of the old file. QSaveFile's
// own commit() reports success when a full disk refuses the bytes it still
// buffers, and the old file is then replaced by an empty one: here the bytes
// are flushed and synced first, and on any refusal the old file stays as it
// was. False (with the reason) when the file was not replaced.
[[nodiscard]] bool CommitSaved(QSaveFile& file, QString* error = nullptr);

} // namespace fs
