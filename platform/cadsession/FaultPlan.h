#pragma once
// Test-only failures: a member name ("Selection.Paste", "flush.manifest")
// mapped to an error description and a count; that member fails that many
// times from its next call. Or a lost connection at the n-th call of a
// member, with the number that call fails with. Passed to the Application by a test that hosts
// the session in its own process; the shipped command never builds one.
#include <QHash>
#include <QString>
#include <optional>

namespace cadsession {

class FaultPlan {
public:
    void Fail(const QString& member, const QString& description, int times = 1)
    {
        m_faults.insert(member, {description, times});
    }

    // The description when the member is to fail now.
    std::optional<QString> Take(const QString& member)
    {
        const auto it = m_faults.find(member);
        if (it == m_faults.end() || it->times <= 0)
            return std::nullopt;
        --it->times;
        return it->description;
    }

    // The `ordinal`-th call of the member from now loses the connection.
    void LoseConnection(const QString& member, int ordinal, qint32 number)
    {
        m_losses.insert(member, {ordinal, number});
    }

    // Counts a call of the member; the number when this call loses the
    // connection (once).
    std::optional<qint32> Lost(const QString& member)
    {
        const auto it = m_losses.find(member);
        if (it == m_losses.end() || it->remaining <= 0 || --it->remaining > 0)
            return std::nullopt;
        return it->number;
    }

private:
    struct Loss {
        int remaining = 0;
        qint32 number = 0;
    };
    QHash<QString, Loss> m_losses;
    struct Fault {
        QString description;
        int times = 0;
    };
    QHash<QString, Fault> m_faults;
};

} // namespace cadsession
