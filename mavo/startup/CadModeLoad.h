#pragma once
// Loading the module of a CAD mode from the program's folder.
#include "mavo/startup/ICadMode.h"

#include <QString>

// The mode of the module lib<module>.so in the program's folder, through its
// entry point <entry>; loaded once, all its symbols bound at the load, so
// that a module that does not fit the program fails here and not in the
// middle of a command. A module that cannot be loaded has said so in a
// warning that names its file and the loader's reason, and gives none.
// A process that holds the mode's code itself (a test) finds it there.
ICadMode* CadModeLoad(const QString& module, const char* entry);
// The mode's code held by this process: CadModeLoad loads no file for it.
void CadModeBuiltIn(const QString& module, CadModeEntry entry);
