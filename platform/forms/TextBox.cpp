#include "platform/forms/TextBox.h"

#include "platform/forms/Events.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"

#include <QKeyEvent>

namespace forms {

TextBox::TextBox(QWidget* container, const QString& name)
    : QLineEdit(ContainerOf(container)), ControlBase(*this, name)
{
    setMaxLength(32767);
    connect(this, &QLineEdit::textChanged, this, [this] { Raise(*this, "Change", Change); });
}

void TextBox::Text(const QString& text)
{
    if (text != this->text())
        setText(text);
}

void TextBox::Alignment(int alignment)
{
    setAlignment(alignment == vbCenter ? Qt::AlignHCenter : alignment == vbRightJustify ? Qt::AlignRight : Qt::AlignLeft);
}

void TextBox::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    Raise(*this, "GotFocus", GotFocus);
}

void TextBox::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    Raise(*this, "LostFocus", LostFocus);
}

void TextBox::keyPressEvent(QKeyEvent* e)
{
    const QString typed = e->text();
    if (KeyPress && typed.size() == 1) {
        int keyAscii = typed.at(0).unicode();
        Raise(*this, "KeyPress", KeyPress, keyAscii);
        if (keyAscii == 0)
            return;
        if (keyAscii != typed.at(0).unicode()) {
            insert(QString(QChar(keyAscii)));
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

} // namespace forms
