#pragma once
// Where the platform keeps its registration tool: the "System32" folder of
// the system folder (the platform root). A new platform root gets the tool
// the first time the folder is asked for, as an installed system would have
// it; after that the folder is left as it is, so a tool removed stays gone.
#include <QString>

namespace com {

QString SystemToolsFolder();

// True when a silent run of the tool registering the library (with
// againAfterUnregistering: unregistering it, then registering it again)
// would leave the classes hive exactly as it is, by the tool's own notes of
// its runs on the library's file as it is now: the caller need not start it.
bool RegistrationStands(const QString& libraryPath, bool againAfterUnregistering);

} // namespace com
