#include "platform/fs/AnsiText.h"
#include "platform/fs/Files.h"

#include "platform/fs/Ansi.h"

namespace fs {

AnsiTextWriter::AnsiTextWriter(const QString& path) : m_file(path) {}

bool AnsiTextWriter::Open(QString* error)
{
    if (m_file.open(QIODevice::WriteOnly))
        return true;
    if (error)
        *error = QStringLiteral("cannot write %1: %2").arg(m_file.fileName(), m_file.errorString());
    return false;
}

void AnsiTextWriter::WriteLine(const QString& line)
{
    m_file.write(ToAnsi(line) + QByteArray("\r\n"));
}

bool AnsiTextWriter::Commit(QString* error)
{
    if (!m_file.isOpen()) {
        if (error)
            *error = QStringLiteral("%1 is not open").arg(m_file.fileName());
        return false;
    }
    return CommitSaved(m_file, error);
}

bool WriteAnsiLines(const QString& path, const QStringList& lines, QString* error)
{
    AnsiTextWriter writer(path);
    if (!writer.Open(error))
        return false;
    for (const QString& line : lines)
        writer.WriteLine(line);
    return writer.Commit(error);
}

} // namespace fs
