#include "platform/forms/Timer.h"

#include "platform/forms/Events.h"

namespace forms {

Timer::Timer(QObject* owner, const QString& name) : QObject(owner)
{
    setObjectName(name);
    connect(&m_timer, &QTimer::timeout, this, [this] { Raise(*this, "Tick", Tick); });
}

void Timer::Interval(int milliseconds)
{
    m_interval = milliseconds;
    Restart();
}

void Timer::Enabled(bool enabled)
{
    m_enabled = enabled;
    Restart();
}

void Timer::Restart()
{
    // Setting either property starts the count again, as the original does.
    m_timer.stop();
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
}

} // namespace forms
