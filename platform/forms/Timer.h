#pragma once
// A timer of a window: while Enabled and with an Interval above 0 (ms) it
// runs Tick (its Timer event) every Interval.
#include <QObject>
#include <QTimer>
#include <functional>

namespace forms {

class Timer : public QObject {
    Q_OBJECT
public:
    Timer(QObject* owner, const QString& name);

    int Interval() const { return m_interval; }
    void Interval(int milliseconds);
    bool Enabled() const { return m_enabled; }
    void Enabled(bool enabled);

    // The original's Timer event.
    std::function<void()> Tick;

private:
    void Restart();

    QTimer m_timer;
    int m_interval = 0;
    bool m_enabled = true;
};

} // namespace forms
