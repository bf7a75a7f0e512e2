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

// The running CAD system of the command line's mode (CATIA, Inventor) is
// got ahead (com::GetObjectAhead), or the library that reaches it loaded
// (Pro/ENGINEER), for its attach later in the start; the start calls it
// while it waits for the fonts. What the getting says is said by the attach
// when it takes the object, which also says what went wrong. What the
// attach did not take is let go when Main ends.
void CadObjectAhead();
