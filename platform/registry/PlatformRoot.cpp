#include "platform/registry/PlatformRoot.h"

#include <QDir>
#include <QFileInfo>

namespace registry {

QString PlatformRoot()
{
    QString root = qEnvironmentVariable("MAVO_PLATFORM_ROOT");
    if (root.isEmpty()) {
        QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
        if (dataHome.isEmpty())
            dataHome = QDir::homePath() + QLatin1String("/.local/share");
        root = dataHome + QLatin1String("/mavo");
    }
    return QDir::cleanPath(QDir(root).absolutePath());
}

QString PlatformPath(const QString& relative, bool createFolder)
{
    const QString path = PlatformRoot() + QLatin1Char('/') + relative;
    if (createFolder)
        QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

} // namespace registry
