#pragma once
// Where the platform keeps its registration tool: the "System32" folder of
// the system folder (the platform root). A new platform root gets the tool
// the first time the folder is asked for, as an installed system would have
// it; after that the folder is left as it is, so a tool removed stays gone.
#include <QString>

namespace com {

QString SystemToolsFolder();

} // namespace com
