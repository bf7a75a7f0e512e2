#pragma once
// The program entry: the command line chooses one run — backups, the CATIA
// macros, or the start-up and one of the tools.
#include <QString>

// The command line: the text of the arguments after the program's path.
QString Command();
void SetCommand(const QString& commandLine);

void Main();
void CATScriptsWrite();
