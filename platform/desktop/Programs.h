#pragma once
// Opening a file or address with the desktop's own program, and starting
// programs. Programs get an argument vector and are never run through a
// shell, so no argument can change what is run. They get this program's
// environment without the database password.
#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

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

// A program started beside this one, whose end is waited for only where its
// outcome is needed. Its output goes to ours, its standard error is kept for
// the outcome as RunProgram keeps it. A program that this object started is
// never cut short by it: the destructor waits for its end.
class ProgramBeside {
public:
    ProgramBeside(const QString& program, const QStringList& arguments);
    ~ProgramBeside();
    ProgramBeside(const ProgramBeside&) = delete;
    ProgramBeside& operator=(const ProgramBeside&) = delete;

    bool Started() const { return m_run.started; }
    // True once the program has ended (or never started); does not wait.
    bool Ended();
    // Waits for its end (timeoutMs < 0: without limit; a program that runs
    // past the timeout is ended) and gives the outcome, the same at every call.
    const ProgramRun& Wait(int timeoutMs = -1);

private:
    std::unique_ptr<QProcess> m_process;
    ProgramRun m_run;
    bool m_waited = false;
};

// The database password setting (MAVO_DB_PASSWORD), or fallback when none was
// given. The first read takes it out of this process's environment and wipes
// the variable's text, so that no child started later, by this program or by
// a library it uses, and no look at the environment carries it; a value set
// again later is taken anew. The caller wipes the copy it gets (WipeText)
// once the key is set.
QString TakeDatabasePassword(const QString& fallback = QString());

// Takes the password setting out of the environment now, as the first
// TakeDatabasePassword does, without a copy of it.
void PutDatabasePasswordAside();

// Overwrites the text's characters with zeros and empties it.
void WipeText(QString& text);

// Forgets a password taken, as if none had been given (for tests).
void ForgetDatabasePassword();

} // namespace desktop
