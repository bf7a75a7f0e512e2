#pragma once
// A vertical scroll bar. Its range may run downward (Min 32767, Max 0): the
// top end is always Min and the bottom end Max, so a spinner made of it
// counts up when its upper arrow is pressed. Change fires when the value
// changes, by the user or by code.
#include "platform/forms/Control.h"

#include <QScrollBar>
#include <functional>

namespace forms {

class VScrollBar : public QScrollBar, public ControlBase {
    Q_OBJECT
public:
    VScrollBar(QWidget* container, const QString& name);

    int Min() const { return m_min; }
    void Min(int min);
    int Max() const { return m_max; }
    void Max(int max);
    int Value() const;
    // Clamped to the range, as the user can move it.
    void Value(int value);
    int SmallChange() const { return singleStep(); }
    void SmallChange(int step) { setSingleStep(step); }
    int LargeChange() const { return pageStep(); }
    void LargeChange(int step) { setPageStep(step); }

    std::function<void()> Change;

private:
    // Qt's bar runs from 0 at the top to the span at the bottom.
    void ApplyRange(int oldValue);

    int m_min = 0;
    int m_max = 32767;
};

} // namespace forms
