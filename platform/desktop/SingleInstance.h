#pragma once
// One running copy of a program: a lock file under the platform root
// (locks/<application>.lock) that holds the owner's process id. A lock left
// by a process that has ended does not count.
#include <QString>

namespace desktop {

// True when another live process holds the application's lock. Otherwise
// this process takes it and keeps it until it ends (or ReleaseInstanceLock).
bool AnotherInstanceRuns(const QString& appName);
void ReleaseInstanceLock();

} // namespace desktop
