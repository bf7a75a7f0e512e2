#pragma once
// The program entry: the command line chooses one run — backups, the CATIA
// macros, or the start-up and one of the tools.
#include <QString>

class ICadMode;

// The command line: the text of the arguments after the program's path.
QString Command();
void SetCommand(const QString& commandLine);
// The mode whose module the start loaded (Inventor, Pro/ENGINEER); none in
// the CATIA mode, whose adapter the program holds, and before the start.
ICadMode* LoadedCadMode();

void Main();
void CATScriptsWrite();
