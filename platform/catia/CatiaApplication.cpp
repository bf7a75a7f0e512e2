#include "platform/catia/CatiaApplication.h"

#include "platform/catia/Session.h"

#include <QFileInfo>
#include <spawn.h>

extern char** environ;

namespace catia {

Application::Application(std::shared_ptr<Session> session)
    : SessionApplication(std::move(session)),
      m_window([this] { return Caption().ValueOr(QStringLiteral("CATIA V5")); }, [this] { (void)Visible(true); })
{
}

Application::~Application() = default;

Result<Documents> Application::Documents()
{
    return m_session->WhenSynced<catia::Documents>([&] { return catia::Documents(m_session); });
}

Result<Document> Application::ActiveDocument()
{
    if (const Status synced = m_session->Sync(); !synced)
        return synced.Error();
    if (m_session->State().active.isEmpty())
        return Failure(QStringLiteral("ActiveDocument: no document is open"));
    return Document(m_session, m_session->State().active);
}

Result<QString> Application::Caption()
{
    if (const Status live = m_session->Live(); !live)
        return live.Error();
    const OpenDocument* active = m_session->State().Find(m_session->State().active);
    return active ? QStringLiteral("CATIA V5 - [") + active->name + QLatin1Char(']') : QStringLiteral("CATIA V5");
}

Result<bool> Application::DisplayFileAlerts() const
{
    return m_session->WhenLive<bool>([&] { return m_session->State().extra.displayFileAlerts; });
}

Status Application::DisplayFileAlerts(bool value)
{
    return m_session->ChangeWhenLive([value](SessionState& state) { state.extra.displayFileAlerts = value; });
}

Status Application::Reframe()
{
    if (const Status live = m_session->Live(); !live)
        return live;
    if (m_session->State().active.isEmpty())
        return Failure(QStringLiteral("Reframe: no document is open"));
    m_session->SessionChange([](SessionState& state) { ++state.extra.reframes; });
    return Success();
}

Result<qint64> Application::ExecuteBackgroundProcessus(const QString& command)
{
    if (const Status live = m_session->Live(); !live)
        return live.Error();
    const QStringList argv = SplitBackgroundCommand(command);
    if (argv.isEmpty())
        return Failure(QStringLiteral("ExecuteBackgroundProcessus: no program named"));
    const QFileInfo program(argv.first());
    if (!program.isFile() || !program.isExecutable())
        return Failure(QStringLiteral("ExecuteBackgroundProcessus: cannot start '%1'").arg(argv.first()));
    QList<QByteArray> encoded;
    for (const QString& argument : argv)
        encoded.append(argument.toLocal8Bit());
    std::vector<char*> pointers;
    for (QByteArray& argument : encoded)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0)
        return Failure(QStringLiteral("ExecuteBackgroundProcessus: cannot start '%1'").arg(argv.first()));
    return static_cast<qint64>(pid);
}

Status Application::Flush() { return m_session->Flush(); }

QStringList SplitBackgroundCommand(const QString& command)
{
    QString rest = command;
    QString program;
    if (rest.startsWith(QLatin1Char('\''))) {
        const qsizetype close = rest.indexOf(QLatin1Char('\''), 1);
        if (close < 0)
            return {};
        program = rest.mid(1, close - 1);
        rest = rest.mid(close + 1);
    } else {
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        program = blank < 0 ? rest : rest.left(blank);
        rest = blank < 0 ? QString() : rest.mid(blank);
    }
    if (program.isEmpty())
        return {};
    return QStringList{program} + rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace catia
