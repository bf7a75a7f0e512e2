#include "platform/catia/StartMacro.h"

#include "platform/fs/Ansi.h"

#include <QStringList>

namespace catia {

std::optional<QString> StartMacroCommand(const QByteArray& macro)
{
    if (!macro.endsWith("\r\n"))
        return std::nullopt;
    const QStringList lines = fs::FromAnsi(macro.chopped(2)).split(QStringLiteral("\r\n"));
    if (lines.size() != 4 || lines[0] != QLatin1String("Language = \"VBSCRIPT\"")
        || lines[1] != QLatin1String("Sub CATMain()") || lines[3] != QLatin1String("End Sub"))
        return std::nullopt;
    for (const QString& line : lines) {
        if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')))
            return std::nullopt;
    }
    const QString call = QStringLiteral("CATIA.SystemService.ExecuteBackgroundProcessus \"");
    const QString& line = lines[2];
    if (!line.startsWith(call) || !line.endsWith(QLatin1Char('"')) || line.size() < call.size() + 1)
        return std::nullopt;
    const QString command = line.mid(call.size(), line.size() - call.size() - 1);
    if (command.contains(QLatin1Char('"')))
        return std::nullopt;
    return command;
}

} // namespace catia
