#pragma once
// The start-up sequence that every tool needs before a window opens.
#include <QString>

// Sets gsAppVer, gsAppTitle, gsAppPath and gsAppEXEName from the running
// program (or from the file set with ProgramFileSet).
void AppIdentitySet();
// Tests run the start-up as if the program were this file.
void ProgramFileSet(const QString& programFile);

bool PrimarySub();
