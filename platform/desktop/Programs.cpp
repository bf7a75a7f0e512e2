#include "platform/desktop/Programs.h"

#include "platform/desktop/DesktopFake.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>

namespace desktop {

namespace {

const char kPasswordVariable[] = "MAVO_DB_PASSWORD";

// Children get this program's environment without its secrets: the database
// password setting stays in this process.
QProcessEnvironment ChildEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QString::fromLatin1(kPasswordVariable));
    return environment;
}

// The password once taken, with whether one was given.
struct TakenPassword {
    bool given = false;
    QString value;
};

TakenPassword& Taken()
{
    static TakenPassword taken;
    return taken;
}

} // namespace

QString TakeDatabasePassword(const QString& fallback)
{
    TakenPassword& taken = Taken();
    if (qEnvironmentVariableIsSet(kPasswordVariable)) {
        taken.value = qEnvironmentVariable(kPasswordVariable);
        taken.given = true;
        qunsetenv(kPasswordVariable);
    }
    return taken.given ? taken.value : fallback;
}

void ForgetDatabasePassword()
{
    Taken() = TakenPassword{};
}

bool ShellOpen(const QString& target)
{
    if (target.isEmpty())
        return false;
    if (DesktopFake* fake = DesktopFake::Current()) {
        fake->opened.append(target);
        return true;
    }
    return StartProgram(QStringLiteral("xdg-open"), {target}) != 0;
}

qint64 StartProgram(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    if (program.isEmpty())
        return 0;
    if (DesktopFake* fake = DesktopFake::Current()) {
        fake->started.append({program, arguments, workingFolder});
        return fake->started.size(); // stands for a process id
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    process.setProcessEnvironment(ChildEnvironment());
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return 0;
    return pid;
}

ProgramRun RunProgram(const QString& program, const QStringList& arguments, int timeoutMs)
{
    return ProgramBeside(program, arguments).Wait(timeoutMs);
}

ProgramBeside::ProgramBeside(const QString& program, const QStringList& arguments)
{
    m_waited = program.isEmpty();
    if (m_waited)
        return;
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::ForwardedOutputChannel);
    m_process->setInputChannelMode(QProcess::ForwardedInputChannel);
    m_process->setProcessEnvironment(ChildEnvironment());
    m_process->start(program, arguments);
    m_run.started = m_process->waitForStarted();
    m_waited = !m_run.started;
}

ProgramBeside::~ProgramBeside()
{
    Wait();
}

bool ProgramBeside::Ended()
{
    return m_waited || m_process->state() == QProcess::NotRunning || m_process->waitForFinished(0);
}

const ProgramRun& ProgramBeside::Wait(int timeoutMs)
{
    if (m_waited)
        return m_run;
    m_waited = true;
    // A program seen ended already (Ended) is not waited for again.
    if (m_process->state() != QProcess::NotRunning && !m_process->waitForFinished(timeoutMs)) {
        m_process->kill();
        m_process->waitForFinished(5000);
        return m_run;
    }
    m_run.finished = true;
    m_run.exitCode = m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -1;
    const QByteArray errors = m_process->readAllStandardError();
    std::fwrite(errors.constData(), 1, size_t(errors.size()), stderr);
    m_run.errorOutput = QString::fromLocal8Bit(errors);
    return m_run;
}

} // namespace desktop
