#pragma once
// Runs the built program as its own process, from a copy of the program
// folder, with a platform root and a message log of its own.
#include "platform/fs/tests/TestFiles.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class ProgramRun {
public:
    // Copies the program folder that the build made (MAVO_PROGRAM_DIR) into
    // a temporary folder; subFolder lets a test put it below a blank.
    explicit ProgramRun(const QString& subFolder = QStringLiteral("program"));

    QString ProgramDir() const { return m_programDir; }
    QString PlatformRoot() const { return m_root.path() + QStringLiteral("/root"); }
    QString MessageLog() const { return m_root.path() + QStringLiteral("/messages.log"); }

    // Runs mavo with these arguments and waits for its end (seconds).
    int Run(const QStringList& arguments, int timeoutSeconds = 60);
    // Starts mavo and leaves it running (for the second-instance test).
    QProcess* Start(const QStringList& arguments);

    // The message boxes shown, one "icon<TAB>title<TAB>text" line each.
    QStringList Messages() const;
    QString Output() const { return m_output; }

    void Remove(const QString& fileName) const;

    // Starts a hidden CATIA stand-in session in the run's platform root and
    // waits until it is ready; false when it did not come up.
    bool StartCatiaSession(QProcess& session) const;
    // The same for the Inventor stand-in.
    bool StartInventorSession(QProcess& session) const;
    // The same for the Pro/ENGINEER stand-in (its session has no window to
    // hide).
    bool StartProeSession(QProcess& session) const;
    // Runs a command of a stand-in ("catia", "inventor") of the program
    // folder in the run's platform root; its output.
    QString StandIn(const QString& command, const QStringList& arguments) const;

private:
    QProcessEnvironment Environment() const;
    bool StartSession(QProcess& session, const QString& command,
                      const QStringList& arguments = {QStringLiteral("session"), QStringLiteral("--hidden")}) const;

    QTemporaryDir m_root;
    QString m_programDir;
    QString m_output;
    QProcess m_running;
};
