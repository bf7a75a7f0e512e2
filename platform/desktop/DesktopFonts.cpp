#include "platform/desktop/DesktopFonts.h"

#include "platform/desktop/Fonts.h"
#include "platform/fs/SafeFile.h"

#include <QFontDatabase>

namespace desktop {

qint32 StartDesktopFonts()
{
    SetFontDatabaseHooks(
        [](const QString& path) -> qint32 {
            // Read as a file first: a name that is a pipe is never waited on.
            QByteArray bytes;
            if (!fs::ReadFileBytes(path, &bytes))
                return 0;
            const int id = QFontDatabase::addApplicationFontFromData(bytes);
            return id < 0 ? 0 : static_cast<qint32>(QFontDatabase::applicationFontFamilies(id).size());
        },
        [] { return QFontDatabase::families(); });
    qint32 loaded = 0;
    for (const QString& file : RegisteredFontFiles()) {
        if (AddFontResource(file) > 0)
            ++loaded;
    }
    return loaded;
}

} // namespace desktop
