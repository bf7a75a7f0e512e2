#pragma once
// For the process-level tests of a stand-in's command: runs the program of
// the build's program folder under a temporary platform root, and a
// session host that the test ends.
#include "platform/registry/TempPlatformRoot.h"

#include <QDir>
#include <QProcess>
#include <QStringList>

namespace cadsession {

struct CommandOutcome {
    int code = -1;
    QString out;
    QString err;
};

class CommandRunner {
public:
    explicit CommandRunner(QString program) : m_program(QStringLiteral(MAVO_PROGRAM_DIR "/") + program)
    {
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("MAVO_PLATFORM_ROOT"), root.Path());
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    ~CommandRunner()
    {
        if (m_session.state() != QProcess::NotRunning) {
            m_session.terminate();
            m_session.waitForFinished(10000);
        }
    }
    CommandRunner(const CommandRunner&) = delete;
    CommandRunner& operator=(const CommandRunner&) = delete;

    CommandOutcome Call(const QStringList& args) const
    {
        QProcess process;
        process.setProcessEnvironment(m_env);
        process.start(m_program, args);
        process.waitForFinished(30000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }
    // Starts `program session …` and waits for its "ready".
    bool StartSession(const QStringList& options = {})
    {
        m_session.setProcessEnvironment(m_env);
        m_session.start(m_program, QStringList{QStringLiteral("session")} + options);
        return m_session.waitForReadyRead(10000) && m_session.readAllStandardOutput() == "ready\n";
    }
    bool WaitForSessionEnd() { return m_session.waitForFinished(10000); }
    // What the command and the host run with; set before they start.
    void SetEnvironment(const QString& name, const QString& value) { m_env.insert(name, value); }
    const QProcessEnvironment& Environment() const { return m_env; }
    // The session host that StartSession started.
    QProcess& Host() { return m_session; }
    QString Path(const QString& name) const { return QDir(root.Path()).filePath(name); }
    // The `status` records with the host's pid (field 3 of the first) as "PID".
    QStringList StatusLines() const
    {
        QStringList lines = Call({QStringLiteral("status")}).out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!lines.isEmpty()) {
            QStringList fields = lines[0].split(QLatin1Char('\t'));
            if (fields.size() > 2)
                fields[2] = QStringLiteral("PID");
            lines[0] = fields.join(QLatin1Char('\t'));
        }
        return lines;
    }

    registry::TempPlatformRoot root;

private:
    QString m_program;
    QProcessEnvironment m_env;
    QProcess m_session;
};

} // namespace cadsession
