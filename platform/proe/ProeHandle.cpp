/*
 * Guards calls on handles: a link checks that its connection still stands, counts the call and
 * applies planned faults before the work begins. A link remembers the session's epoch from its
 * creation, and a dropped connection raises that epoch, which makes every older link fail from
 * then on. `Handle::Enter` adds the lookup of the model, while `EnterOnly` stops after the link's
 * checks.
 */
#include "platform/proe/ProeHandle.h"

#include <algorithm>

namespace proe {

basic::ErrObject LostConnection(qint32 number)
{
    return Failure(number, number == kServerUnavailable ? QStringLiteral("The remote server is not available")
                                                        : QStringLiteral("The connection to Pro/ENGINEER is lost"));
}

basic::ErrObject MemberFailure(const QString& member, const QString& reason)
{
    return Failure(member + QStringLiteral(": ") + reason);
}

Link::Link(std::shared_ptr<Session> session, std::shared_ptr<cadsession::FaultPlan> faults)
    : m_session(std::move(session)), m_faults(std::move(faults))
{
    if (m_session)
        m_epoch = m_session->State().extra.epoch;
}

// Answers without counting a call, so asking cannot set off an armed drop.
bool Link::Lost()
{
    if (m_disconnected || !m_session || !m_session->Touch())
        return true;
    return m_session->State().extra.epoch != m_epoch;
}

Status Link::Enter(const QString& member, const QString& argument)
{
    if (!m_session)
        return LostConnection();
    if (m_disconnected)
        return LostConnection();
    if (!m_session->Touch())
        return LostConnection();
    const ProeExtra& extra = m_session->State().extra;
    // The error number stored for this link's own epoch is used, so a link reports the drop that
    // ended it even if others followed.
    if (extra.epoch != m_epoch)
        return LostConnection(extra.lostWith.value(m_epoch, kConnectionLost));
    if (const Status counted = Count(member); !counted)
        return counted;
    // A call with an argument is counted twice, as "Member" and as "Member(argument)", so a drop
    // can be armed for either form.
    if (!argument.isEmpty()) {
        if (const Status counted = Count(member + QLatin1Char('(') + argument + QLatin1Char(')')); !counted)
            return counted;
    }
    if (const auto fault = m_session->Fault(member))
        return *fault;
    return Success();
}

Status Link::Count(const QString& member)
{
    if (m_faults) {
        if (const auto number = m_faults->Lost(member)) {
            Drop(*number);
            return LostConnection(*number);
        }
    }
    const QList<ArmedDrop>& drops = m_session->State().extra.drops;
    // Calls with no armed drop leave here, which spares them a session change and a flush.
    const bool armed = std::any_of(drops.begin(), drops.end(), [&](const ArmedDrop& drop) { return drop.member == member; });
    if (!armed)
        return Success();
    // Counted across clients: the count is a session change, replayed onto
    // what the others wrote, and written now.
    m_session->SessionChange([member](SessionState& state) {
        QList<ArmedDrop>& armedDrops = state.extra.drops;
        for (qsizetype i = 0; i < armedDrops.size(); ++i) {
            if (armedDrops[i].member != member)
                continue;
            // With `after` 3 the first two calls pass and the third raises the epoch. The number
            // is filed under the old epoch before the increment, because older links look it up
            // there.
            if (++armedDrops[i].calls >= armedDrops[i].after) {
                state.extra.lostWith.insert(state.extra.epoch, armedDrops[i].number);
                ++state.extra.epoch;
                armedDrops.removeAt(i);
            }
            return;
        }
    });
    (void)m_session->Flush();
    // Read again after the flush, since the replayed count decides whether this call was the one
    // that dropped the connection.
    if (m_session->State().extra.epoch != m_epoch)
        return LostConnection(m_session->State().extra.lostWith.value(m_epoch, kConnectionLost));
    return Success();
}

void Link::Drop(qint32 number) { DropConnections(*m_session, number); }

// A handle without a link, such as a default-constructed one, reports `kDeleted` and not a lost
// connection.
Result<OpenModel*> Handle::Enter(const QString& member, const QString& argument) const
{
    if (!m_link)
        return Failure(cadsession::kDeleted);
    if (const Status entered = m_link->Enter(member, argument); !entered)
        return entered.Error();
    return Doc();
}

Status Handle::EnterOnly(const QString& member, const QString& argument) const
{
    if (!m_link)
        return Failure(cadsession::kDeleted);
    return m_link->Enter(member, argument);
}

} // namespace proe
