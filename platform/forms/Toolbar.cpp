#include "platform/forms/Toolbar.h"

#include "platform/forms/Events.h"
#include "platform/forms/Form.h"
#include "platform/forms/ImageList.h"

#include <QAction>
#include <QEvent>

namespace forms {

ToolButton::ToolButton(Toolbar& bar, QAction* action, const QString& key, int style)
    : QObject(&bar), m_action(action), m_style(style)
{
    setObjectName(key);
    m_action->setCheckable(style != tbrSeparator);
    connect(m_action, &QAction::triggered, this, [this, &bar] {
        // A check button changes its Value when clicked; the others keep
        // theirs, whatever Qt did to the action.
        if (m_style == tbrCheck || m_style == tbrButtonGroup)
            m_pressed = !m_pressed;
        m_action->setChecked(m_pressed);
        Raise(bar, "ButtonClick", bar.ButtonClick, *this);
    });
}

int ToolButton::Value() const { return m_pressed ? tbrPressed : tbrUnpressed; }

void ToolButton::Value(int value)
{
    m_pressed = value == tbrPressed;
    m_action->setChecked(m_pressed);
}

void ToolButton::Enabled(bool enabled)
{
    m_enabled = enabled;
    m_action->setEnabled(enabled);
}
bool ToolButton::Visible() const { return m_action->isVisible(); }
void ToolButton::Visible(bool visible) { m_action->setVisible(visible); }
QString ToolButton::ToolTipText() const { return m_action->toolTip(); }
void ToolButton::ToolTipText(const QString& text) { m_action->setToolTip(text); }
QString ToolButton::Caption() const { return m_action->text(); }
void ToolButton::Caption(const QString& caption) { m_action->setText(caption); }

void ToolButton::Trigger()
{
    if (m_enabled && m_action->isVisible() && m_style != tbrSeparator)
        m_action->trigger();
}

Toolbar::Toolbar(QWidget* container, const QString& name)
    : QToolBar(ContainerOf(container)), ControlBase(*this, name)
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    Align();
}

ToolButton* Toolbar::AddButton(const QString& key, const QString& caption, int style, const QString& image)
{
    QAction* action = style == tbrSeparator ? addSeparator() : addAction(caption);
    if (m_images && !image.isEmpty())
        action->setIcon(m_images->Picture(image));
    auto* button = new ToolButton(*this, action, key, style);
    m_buttons.append(button);
    return button;
}

ToolButton* Toolbar::Buttons(const QString& key) const
{
    for (ToolButton* button : m_buttons)
        if (button->Key() == key)
            return button;
    return nullptr;
}

void Toolbar::Align()
{
    // Aligned to the top: the full width of its container.
    if (parentWidget())
        setGeometry(0, 0, parentWidget()->width(), sizeHint().height());
}

bool Toolbar::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == parentWidget() && e->type() == QEvent::Resize)
        Align();
    return QToolBar::eventFilter(watched, e);
}

} // namespace forms
