#pragma once
// A label: a caption with an alignment; Click and MouseMove like any control.
// A "&" in the caption marks the access key and does not show ("&&" shows
// one "&"); Caption gives the caption as set.
#include "platform/forms/Control.h"
#include "platform/forms/InputEvents.h"

#include <QLabel>
#include <functional>

namespace forms {

enum AlignmentConstants { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

class Label : public QLabel, public ControlBase {
    Q_OBJECT
public:
    Label(QWidget* container, const QString& name);

    QString Caption() const { return m_caption; }
    void Caption(const QString& caption);
    void Alignment(int alignment);
    // 1 draws a single border around the label.
    void BorderStyle(int style);

    std::function<void()> Click;
    std::function<void()> DblClick;
    // Button, Shift, X, Y (twips inside the label).
    std::function<void(int, int, double, double)> MouseMove;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QString m_caption;
};

} // namespace forms
