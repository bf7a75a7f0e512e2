#pragma once
// The start-up sequence that every tool needs before a window opens.
#include <QString>

// Sets gsAppVer, gsAppTitle, gsAppPath and gsAppEXEName from the running
// program (or from the file set with ProgramFileSet).
void AppIdentitySet();
// Tests run the start-up as if the program were this file.
void ProgramFileSet(const QString& programFile);

bool PrimarySub();

// The settings read (GetSettingReg) as the start reads them: each hive's
// file looked at once for the whole read.
void SettingsReadAtStart();

// While one lives, the database connection that PrimarySub opens to check
// the database stays open for the rest of the start (the first window reads
// its document through it) and is ended with it; without one PrimarySub
// ends it at once.
class DatabaseHeldForStart {
public:
    DatabaseHeldForStart();
    ~DatabaseHeldForStart();
    DatabaseHeldForStart(const DatabaseHeldForStart&) = delete;
    DatabaseHeldForStart& operator=(const DatabaseHeldForStart&) = delete;
};
