#pragma once
// Installation and registration of what the program ships in its folder.
#include <QString>

bool RegisterMyDLLs();
// What the registration tool said when it last refused to register a
// library in this run ("" when it never did).
QString RegistrationFailure();
bool InstallDLL();
bool InstallOCX();
bool InstallFont();

// Any entry of that path: normal, hidden or system.
bool FileExists(const QString& path);
// An ordinary file only (a hidden one counts as absent).
bool NormalFileExists(const QString& path);

// The registration tool of the platform ("System32" of the Windows folder).
QString RegistrationToolPath();
