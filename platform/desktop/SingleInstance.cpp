#include "platform/desktop/SingleInstance.h"

#include "platform/registry/PlatformRoot.h"

#include <QLockFile>
#include <memory>

namespace desktop {
namespace {
std::unique_ptr<QLockFile> g_lock;
QString g_lockedApp;
}

bool AnotherInstanceRuns(const QString& appName)
{
    if (g_lock && g_lockedApp.compare(appName, Qt::CaseInsensitive) == 0)
        return false; // this process is the one that runs
    QString stem;
    for (const QChar c : appName.toLower())
        stem.append(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('_') ? c : QLatin1Char('_'));
    auto lock = std::make_unique<QLockFile>(
        registry::PlatformPath(QStringLiteral("locks/") + stem + QLatin1String(".lock"), true));
    // Never stale by age: a copy may run for days. A dead owner is seen by its pid.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return lock->error() == QLockFile::LockFailedError;
    g_lock = std::move(lock);
    g_lockedApp = appName;
    return false;
}

void ReleaseInstanceLock()
{
    g_lock.reset();
    g_lockedApp.clear();
}

} // namespace desktop
