#pragma once
// Opening a file or address with the desktop's own program, and starting
// programs. Programs get an argument vector and are never run through a
// shell, so no argument can change what is run. They get this program's
// environment without the database password.
#include <QString>
#include <QStringList>

namespace desktop {

// Opens a document or address (xdg-open); false when that could not be
// started. Under a DesktopFake the target is recorded instead.
bool ShellOpen(const QString& target);

// Starts a program beside this one and returns its process id (0 when it
// could not be started). Under a DesktopFake the start is recorded instead.
qint64 StartProgram(const QString& program, const QStringList& arguments,
                    const QString& workingFolder = QString());

struct ProgramRun {
    bool started = false;
    bool finished = false; // false when it ran past the timeout (it is then ended)
    int exitCode = -1;     // the program's exit code; -1 when it crashed
    QString errorOutput;   // what it wrote to its standard error (also passed on to ours)
};

// Starts a program and waits for it to end (timeoutMs < 0: without limit).
ProgramRun RunProgram(const QString& program, const QStringList& arguments, int timeoutMs = -1);

// The database password setting (MAVO_DB_PASSWORD), or fallback when none was
// given. The first read takes it out of this process's environment, so that
// no child started later, by this program or by a library it uses, and no
// dump of the environment carries it; a value set again later is taken anew.
QString TakeDatabasePassword(const QString& fallback = QString());

// Forgets a password taken, as if none had been given (for tests).
void ForgetDatabasePassword();

} // namespace desktop
