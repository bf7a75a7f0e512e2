#pragma once
// The file tests and copies the program makes. On this platform a name that
// begins with a dot is hidden and nothing is a system file; folders are not
// files. Where names compare without regard to case, the folder is listed
// and the case-folded names are compared.
#include <QString>
#include <QStringList>

namespace fs {

bool IsHiddenName(const QString& path);

// A file that is not hidden. "" is none.
bool NormalFileExists(const QString& path, Qt::CaseSensitivity cs = Qt::CaseSensitive);
// Any file, hidden ones included. "" is none.
bool AnyFileExists(const QString& path, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// The path of the folder's entry whose name equals the last part of path
// (the exact name first, else case-folded); empty when there is none.
QString FindNoCase(const QString& path);

// Copies source to target, replacing it, as a SaveFile writes (SafeFile.h):
// only from and to regular files, and a failed copy leaves no half file. False (with the reason) when it cannot be done.
[[nodiscard]] bool CopyFile(const QString& source, const QString& target, QString* error = nullptr);

} // namespace fs
