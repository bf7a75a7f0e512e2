#include "platform/registry/PlatformRoot.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>

namespace registry {
namespace {

// The root last given as an absolute folder, and what it cleaned to.
struct LastRoot {
    QMutex mutex;
    QString given;
    QString root;
};

} // namespace

QString PlatformRoot()
{
    QString root = qEnvironmentVariable("MAVO_PLATFORM_ROOT");
    // Every registry read asks for the root: an absolute root given as it
    // was the last time is cleaned once (a relative one depends on the
    // current folder and is resolved every time).
    // Never destroyed: objects ended at exit still ask for it.
    static auto* const last = new LastRoot;
    const bool absolute = QDir::isAbsolutePath(root);
    if (absolute) {
        QMutexLocker locker(&last->mutex);
        if (!last->root.isEmpty() && root == last->given)
            return last->root;
    }
    if (root.isEmpty()) {
        QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
        if (dataHome.isEmpty())
            dataHome = QDir::homePath() + QLatin1String("/.local/share");
        root = dataHome + QLatin1String("/mavo");
    }
    const QString cleaned = QDir::cleanPath(QDir(root).absolutePath());
    if (absolute) {
        QMutexLocker locker(&last->mutex);
        last->given = root;
        last->root = cleaned;
    }
    return cleaned;
}

QString PlatformPath(const QString& relative, bool createFolder)
{
    const QString path = PlatformRoot() + QLatin1Char('/') + relative;
    if (createFolder)
        QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

} // namespace registry
