#include "platform/fs/AnsiText.h"

#include "platform/fs/Ansi.h"

namespace fs {

AnsiTextWriter::AnsiTextWriter(const QString& path) : m_file(path) {}

bool AnsiTextWriter::Open(QString* error)
{
    if (m_file.open(QIODevice::WriteOnly))
        return true;
    if (error)
        *error = m_file.errorString();
    return false;
}

void AnsiTextWriter::WriteLine(const QString& line)
{
    m_file.write(ToAnsi(line) + QByteArray("\r\n"));
}

bool AnsiTextWriter::Commit(QString* error)
{
    return m_file.commit(error);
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
