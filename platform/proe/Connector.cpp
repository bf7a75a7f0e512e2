#include "platform/proe/Connector.h"

namespace proe {

Result<BaseSession> Connection::Session() const
{
    if (const Status entered = m_link->Enter(QStringLiteral("Connection.Session")); !entered)
        return entered.Error();
    return BaseSession(m_link);
}

bool Connection::IsRunning() const { return !m_link->Lost(); }

Status Connection::Disconnect(const QVariant&) const
{
    if (!m_link->Lost())
        (void)m_link->SessionOf()->Flush();
    m_link->Disconnect();
    return Success();
}

Result<std::optional<Connection>> Connector::ConnectNow(const char* member, const QList<QVariant>& arguments) const
{
    for (const QVariant& argument : arguments) {
        if (argument.isValid() && !argument.isNull() && !argument.toString().isEmpty())
            return MemberFailure(QString::fromLatin1(member), QStringLiteral("only empty arguments are supported"));
    }
    auto session = Session::Attach(m_faults);
    if (!session)
        return std::optional<Connection>();
    return std::optional<Connection>(Connection(std::make_shared<Link>(std::move(session), m_faults)));
}

Result<std::optional<Connection>> Connector::Connect(const QVariant& display, const QVariant& options,
                                                     const QVariant& textDir, const QVariant& timeout) const
{
    return ConnectNow("Connect", {display, options, textDir, timeout});
}

Result<std::optional<Connection>> Connector::ConnectWithArgs(const QVariant& display, const QVariant& user,
                                                             const QVariant& options, const QVariant& textDir,
                                                             const QVariant& timeout) const
{
    return ConnectNow("ConnectWithArgs", {display, user, options, textDir, timeout});
}

} // namespace proe
