#include "platform/desktop/Programs.h"

#include "platform/desktop/DesktopFake.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// The password once taken, with whether one was given. It is kept masked by
// a pad of this run, so that no dump of the memory shows it as text.
struct TakenPassword {
    bool given = false;
    QByteArray masked;
    QByteArray pad;
};

TakenPassword& Taken()
{
    static TakenPassword taken;
    return taken;
}

// Overwrites the bytes in place, where the compiler may not drop the write.
void Wipe(char* data, size_t size)
{
    volatile char* bytes = data;
    for (size_t i = 0; i < size; ++i)
        bytes[i] = 0;
}

} // namespace

void PutDatabasePasswordAside()
{
    TakenPassword& taken = Taken();
    if (char* value = std::getenv(kPasswordVariable)) {
        const size_t size = std::strlen(value);
        taken.pad.resize(qsizetype(size));
        QRandomGenerator::system()->generate(taken.pad.begin(), taken.pad.end());
        taken.masked.resize(qsizetype(size));
        for (size_t i = 0; i < size; ++i)
            taken.masked[qsizetype(i)] = char(value[i] ^ taken.pad[qsizetype(i)]);
        taken.given = true;
        // The text of the variable itself: removing the variable leaves it
        // where the process's environment began, readable by the same user.
        Wipe(value, size);
        ::unsetenv(kPasswordVariable);
    }
}

QString TakeDatabasePassword(const QString& fallback)
{
    PutDatabasePasswordAside();
    const TakenPassword& taken = Taken();
    if (!taken.given)
        return fallback;
    QByteArray plain(taken.masked.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < plain.size(); ++i)
        plain[i] = char(taken.masked[i] ^ taken.pad[i]);
    QString password = QString::fromUtf8(plain);
    Wipe(plain.data(), size_t(plain.size()));
    return password;
}

void WipeText(QString& text)
{
    if (text.isEmpty())
        return;
    // Written over only where no other copy shares the buffer; a shared one
    // would be copied first, and the copy wiped instead of it.
    if (!text.isDetached()) {
        text = QString();
        return;
    }
    Wipe(reinterpret_cast<char*>(text.data()), size_t(text.size()) * sizeof(QChar));
    text = QString();
}

void ForgetDatabasePassword()
{
    TakenPassword& taken = Taken();
    Wipe(taken.masked.data(), size_t(taken.masked.size()));
    taken = TakenPassword{};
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
