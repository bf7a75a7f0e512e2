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
    ProgramRun run;
    if (program.isEmpty())
        return run;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.setProcessEnvironment(ChildEnvironment());
    process.start(program, arguments);
    if (!process.waitForStarted())
        return run;
    run.started = true;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        return run;
    }
    run.finished = true;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    const QByteArray errors = process.readAllStandardError();
    std::fwrite(errors.constData(), 1, size_t(errors.size()), stderr);
    run.errorOutput = QString::fromLocal8Bit(errors);
    return run;
}

} // namespace desktop
