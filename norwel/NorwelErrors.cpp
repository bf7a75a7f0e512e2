#include "norwel/NorwelErrors.h"

#include "platform/basic/BasicError.h"

namespace norwel {

namespace {
constexpr qint32 kNoMember = 438;
}

desktop::OnError Box(const QString& member)
{
    return desktop::OnError(member, desktop::vbExclamation, QStringLiteral("Norwel.dll"));
}

void NotCarried(const QString& member)
{
    basic::Err() = basic::BasicError(kNoMember, member + QStringLiteral(": метод не поддерживается"));
}

AppFlagScope::AppFlagScope(const excel::Application& app, Flag flag, bool value) : m_app(app), m_flag(flag)
{
    m_before = flag == DisplayAlerts ? app.DisplayAlerts() : app.ScreenUpdating();
    if (m_before != value)
        Set(value);
}

AppFlagScope::~AppFlagScope()
{
    try {
        Set(m_before);
    } catch (...) {
        // The application is gone: there is nothing left to restore.
    }
}

void AppFlagScope::Set(bool value)
{
    if (m_flag == DisplayAlerts)
        m_app.setDisplayAlerts(value);
    else
        m_app.setScreenUpdating(value);
}

} // namespace norwel
