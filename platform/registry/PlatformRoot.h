#pragma once
// The one folder under which every platform stand-in keeps its files:
// MAVO_PLATFORM_ROOT, else $XDG_DATA_HOME/mavo (~/.local/share/mavo).
#include <QString>

namespace registry {

// The root folder, absolute, without a closing separator. Not created here.
QString PlatformRoot();

// root + "/" + relative, with the folder of the result created on request.
QString PlatformPath(const QString& relative, bool createFolder = false);

} // namespace registry
