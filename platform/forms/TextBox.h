#pragma once
// A text box. Change fires whenever the text changes, typed or set in code.
#include "platform/forms/Control.h"

#include <QLineEdit>
#include <functional>

namespace forms {

class TextBox : public QLineEdit, public ControlBase {
    Q_OBJECT
public:
    TextBox(QWidget* container, const QString& name);

    QString Text() const { return text(); }
    void Text(const QString& text);
    bool Locked() const { return isReadOnly(); }
    void Locked(bool locked) { setReadOnly(locked); }
    int MaxLength() const { return maxLength(); }
    void MaxLength(int length) { setMaxLength(length > 0 ? length : 32767); }
    void Alignment(int alignment);
    // 0 draws no border.
    void BorderStyle(int style) { setFrame(style != 0); }

    std::function<void()> Change;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    // KeyAscii, by reference: set it to 0 to drop the key.
    std::function<void(int&)> KeyPress;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace forms
