#pragma once
// Command buttons, check boxes and option buttons. Click fires for the
// user's click and for a value set in code alike: a check box whose Value
// changes, an option button that becomes the chosen one, a command button
// whose Value is set to true. Check boxes and option buttons of the
// graphical style show as push buttons with a picture, sunken while on.
#include "platform/forms/Control.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace forms {

enum CheckBoxConstants { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };
enum ButtonGraphicalConstants { vbButtonStandard = 0, vbButtonGraphical = 1 };

// Paints a check box or option button of the graphical style: a push button
// with its picture (or caption), pressed while on.
void PaintGraphicalButton(QAbstractButton& button, const QIcon& picture);

class CommandButton : public QPushButton, public ControlBase {
    Q_OBJECT
public:
    CommandButton(QWidget* container, const QString& name);

    QString Caption() const { return text(); }
    void Caption(const QString& caption) { setText(caption); }
    // Setting it to true presses the button: its Click runs at once.
    void Value(bool pressed);
    // The picture of a graphical button.
    QIcon Picture() const { return icon(); }
    void Picture(const QIcon& picture) { setIcon(picture); }
    // Enter and Escape in the window press the default and the cancel button.
    void Default(bool on);
    bool Default() const { return m_default; }
    void Cancel(bool on) { m_cancel = on; }
    bool Cancel() const { return m_cancel; }

    std::function<void()> Click;
    // Button(s), Shift, X, Y (twips inside the button), also with no
    // button held.
    std::function<void(int, int, double, double)> MouseMove;

protected:
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    bool m_default = false;
    bool m_cancel = false;
};

// A caption wider than the box breaks at blanks onto further lines, as the
// original's check boxes do; Caption stays the text as set.
class CheckBox : public QCheckBox, public ControlBase {
    Q_OBJECT
public:
    CheckBox(QWidget* container, const QString& name);

    QString Caption() const { return m_caption; }
    void Caption(const QString& caption);
    int Value() const;
    void Value(int value);
    int Style() const { return m_style; }
    void Style(int style);
    void Picture(const QIcon& picture);

    std::function<void()> Click;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    void WrapCaption();

    QString m_caption;
    QIcon m_picture;
    int m_style = vbButtonStandard;
};

class OptionButton : public QRadioButton, public ControlBase {
    Q_OBJECT
public:
    OptionButton(QWidget* container, const QString& name);

    QString Caption() const { return text(); }
    void Caption(const QString& caption) { setText(caption); }
    bool Value() const { return isChecked(); }
    // False clears the chosen button too, leaving none of its group chosen.
    void Value(bool chosen);
    int Style() const { return m_style; }
    void Style(int style);
    void Picture(const QIcon& picture);

    std::function<void()> Click;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QIcon m_picture;
    int m_style = vbButtonStandard;
};

} // namespace forms
