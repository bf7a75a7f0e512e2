#pragma once
// What the stand-ins' application objects (CATIA, Inventor) share: the
// attach to the running session and the session's visibility. The window of
// each stays with the derived class, since it asks the caption at once.
#include "platform/cadsession/FaultPlan.h"
#include "platform/cadsession/Result.h"

#include <memory>

namespace cadsession {

template <class Interface, class SessionT, class Derived>
class SessionApplication : public Interface {
public:
    // None when no session runs.
    static std::shared_ptr<Derived> Attach(std::shared_ptr<FaultPlan> faults = {})
    {
        auto session = SessionT::Attach(std::move(faults));
        return session ? std::make_shared<Derived>(std::move(session)) : nullptr;
    }

    Result<bool> Visible() const override
    {
        return m_session->template WhenLive<bool>([this] { return m_session->State().visible; });
    }

    Status Visible(bool visible) override
    {
        return m_session->ChangeWhenLive([visible](auto& state) { state.visible = visible; });
    }

    const std::shared_ptr<SessionT>& SessionOf() const { return m_session; }

protected:
    explicit SessionApplication(std::shared_ptr<SessionT> session) : m_session(std::move(session)) {}

    std::shared_ptr<SessionT> m_session;
};

} // namespace cadsession
