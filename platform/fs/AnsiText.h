#pragma once
// Text files written as the original writes "ANSI" text: windows-1251,
// every line ended by CR LF. The file is replaced as a whole when the
// writer is committed; until then the old file stays as it was. The file is
// written as a SaveFile writes (SafeFile.h).
#include "platform/fs/SafeFile.h"

#include <QString>
#include <QStringList>

namespace fs {

class AnsiTextWriter {
public:
    explicit AnsiTextWriter(const QString& path);
    // False (with the reason) when the file cannot be written.
    [[nodiscard]] bool Open(QString* error = nullptr);
    void WriteLine(const QString& line = QString());
    // Puts the file in place; false (with the reason) when it failed.
    [[nodiscard]] bool Commit(QString* error = nullptr);

private:
    SaveFile m_file;
};

// The lines, each ended by CR LF, as one file.
[[nodiscard]] bool WriteAnsiLines(const QString& path, const QStringList& lines, QString* error = nullptr);

} // namespace fs
