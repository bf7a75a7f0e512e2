#pragma once
// The start-up sequence that every tool needs before a window opens.
#include <QString>

// The product title: it titles some warning boxes, names the manual and
// heads the About box.
inline const QString gsProductTitle = QStringLiteral("Маво 1.01");

// Sets gsAppVer, gsAppTitle, gsAppPath and gsAppEXEName from the running
// program (or from the file set with ProgramFileSet).
void AppIdentitySet();
// Tests run the start-up as if the program were this file.
void ProgramFileSet(const QString& programFile);

bool PrimarySub();
void OpenUserManual();
