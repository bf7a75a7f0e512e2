#include "platform/forms/ScrollBar.h"

#include "platform/forms/Events.h"
#include "platform/forms/Form.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cstdlib>

namespace forms {

VScrollBar::VScrollBar(QWidget* container, const QString& name)
    : QScrollBar(Qt::Vertical, ContainerOf(container)), ControlBase(*this, name)
{
    ApplyRange(m_min);
    connect(this, &QScrollBar::valueChanged, this, [this] { Raise(*this, "Change", Change); });
}

void VScrollBar::ApplyRange(int oldValue)
{
    // The value stays where it was as long as it lies in the new range.
    const int value = std::clamp(oldValue, std::min(m_min, m_max), std::max(m_min, m_max));
    const QSignalBlocker quiet(this);
    setRange(0, std::abs(m_max - m_min));
    setValue(std::abs(value - m_min));
}

void VScrollBar::Min(int min)
{
    const int old = Value();
    m_min = min;
    ApplyRange(old);
}

void VScrollBar::Max(int max)
{
    const int old = Value();
    m_max = max;
    ApplyRange(old);
}

int VScrollBar::Value() const
{
    return m_max >= m_min ? m_min + value() : m_min - value();
}

void VScrollBar::Value(int value)
{
    const int clamped = std::clamp(value, std::min(m_min, m_max), std::max(m_min, m_max));
    setValue(std::abs(clamped - m_min));
}

} // namespace forms
