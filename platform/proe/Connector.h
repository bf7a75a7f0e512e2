#pragma once
// "proe.Connector": made per connection attempt; its two connect
// operations give a Connection when a session runs and none otherwise,
// and never start one. A Connection keeps the session's epoch it was made
// at: once a drop moves the epoch, the session ends or the host goes,
// every call through it and its objects fails as the lost connection.
#include "platform/com/ComObject.h"
#include "platform/proe/BaseSession.h"

namespace proe {

constexpr const char* kConnectorProgId = "proe.Connector";
constexpr const char* kSessionProgId = "proe.Session";

class Connection {
public:
    Result<BaseSession> Session() const;
    // False once lost; never fails.
    bool IsRunning() const;
    // Loses only this Connection.
    Status Disconnect(const QVariant& timeout) const;

    const std::shared_ptr<Link>& LinkOf() const { return m_link; }

private:
    friend class Connector;
    explicit Connection(std::shared_ptr<Link> link) : m_link(std::move(link)) {}
    std::shared_ptr<Link> m_link;
};

class Connector : public com::IObject {
public:
    // The test's fault plan reaches every Connection it makes.
    explicit Connector(std::shared_ptr<cadsession::FaultPlan> faults = {}) : m_faults(std::move(faults)) {}

    // Arguments: all empty, else an error.
    Result<std::optional<Connection>> Connect(const QVariant& display, const QVariant& options,
                                              const QVariant& textDir, const QVariant& timeout) const;
    Result<std::optional<Connection>> ConnectWithArgs(const QVariant& display, const QVariant& user,
                                                      const QVariant& options, const QVariant& textDir,
                                                      const QVariant& timeout) const;

private:
    Result<std::optional<Connection>> ConnectNow(const char* member, const QList<QVariant>& arguments) const;
    std::shared_ptr<cadsession::FaultPlan> m_faults;
};

} // namespace proe
