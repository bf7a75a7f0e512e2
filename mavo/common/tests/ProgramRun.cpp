#include "mavo/common/tests/ProgramRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

void CopyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString target = to + QLatin1Char('/') + info.fileName();
        QFile::copy(info.filePath(), target);
        QFile::setPermissions(target, info.permissions());
    }
}

} // namespace

ProgramRun::ProgramRun(const QString& subFolder)
{
    m_programDir = m_root.path() + QLatin1Char('/') + subFolder;
    CopyFolder(QStringLiteral(MAVO_PROGRAM_DIR), m_programDir);
    QDir().mkpath(PlatformRoot());
}

QProcessEnvironment ProgramRun::Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MAVO_PLATFORM_ROOT"), PlatformRoot());
    env.insert(QStringLiteral("MAVO_MESSAGE_LOG"), MessageLog());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

int ProgramRun::Run(const QStringList& arguments, int timeoutSeconds)
{
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(m_programDir + QStringLiteral("/mavo"), arguments);
    if (!process.waitForFinished(timeoutSeconds * 1000)) {
        process.kill();
        process.waitForFinished();
        m_output = QString::fromUtf8(process.readAll());
        return -1;
    }
    m_output = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QProcess* ProgramRun::Start(const QStringList& arguments)
{
    m_running.setProcessEnvironment(Environment());
    m_running.start(m_programDir + QStringLiteral("/mavo"), arguments);
    m_running.waitForStarted();
    return &m_running;
}

bool ProgramRun::StartCatiaSession(QProcess& session) const
{
    return StartSession(session, QStringLiteral("catia"));
}

bool ProgramRun::StartInventorSession(QProcess& session) const
{
    return StartSession(session, QStringLiteral("inventor"));
}

bool ProgramRun::StartProeSession(QProcess& session) const
{
    return StartSession(session, QStringLiteral("proe"), {QStringLiteral("session")});
}

QString ProgramRun::StandIn(const QString& command, const QStringList& arguments) const
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MAVO_PLATFORM_ROOT"), PlatformRoot());
    process.setProcessEnvironment(env);
    process.start(m_programDir + QLatin1Char('/') + command, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool ProgramRun::StartSession(QProcess& session, const QString& command, const QStringList& arguments) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MAVO_PLATFORM_ROOT"), PlatformRoot());
    session.setProcessEnvironment(env);
    session.start(m_programDir + QLatin1Char('/') + command, arguments);
    return session.waitForReadyRead(10000);
}

QStringList ProgramRun::Messages() const { return ReadLines(MessageLog()); }

void ProgramRun::Remove(const QString& fileName) const
{
    QFile::remove(m_programDir + QLatin1Char('/') + fileName);
}
