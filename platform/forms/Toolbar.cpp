#include "platform/forms/Toolbar.h"

#include "platform/forms/Events.h"
#include "platform/forms/Form.h"
#include "platform/forms/ImageList.h"

#include <QAction>
#include <QEvent>
#include <QIconEngine>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

#include <optional>

namespace forms {
namespace {

// A button's picture: the image list's, and for the disabled and the hot
// look the pictures of those lists. The icon made of all three is made
// when a button first shows one of those looks, not when it is made: most
// buttons are never disabled or pointed at, and rendering their pictures
// took a window's toolbar longer than its controls. The other looks come
// from the image list's picture, as they came from the icon made of all
// three.
class ButtonIconEngine : public QIconEngine {
public:
    // No disabled or hot picture: that list has none for the button.
    ButtonIconEngine(const QIcon& normal, const std::optional<QIcon>& disabled, const std::optional<QIcon>& hot,
                     const QSize& size)
        : m_normal(normal), m_disabled(disabled), m_hot(hot), m_size(size)
    {
    }

    QIconEngine* clone() const override { return new ButtonIconEngine(*this); }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        For(mode).paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return For(mode).pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return For(mode).actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return For(mode).availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("ButtonIconEngine"); }
    bool isNull() override { return m_normal.isNull() && All().isNull(); }

private:
    // The pictures of the other lists are not looked at (a picture made at
    // its first use would be made) until a look of theirs is asked for.
    const QIcon& For(QIcon::Mode mode)
    {
        const bool own = (mode == QIcon::Disabled && m_disabled) || (mode == QIcon::Active && m_hot);
        return own || m_normal.isNull() ? All() : m_normal;
    }
    const QIcon& All()
    {
        if (!m_all) {
            m_all = m_normal;
            if (m_disabled)
                m_all->addPixmap(m_disabled->pixmap(m_size), QIcon::Disabled);
            if (m_hot)
                m_all->addPixmap(m_hot->pixmap(m_size), QIcon::Active);
        }
        return *m_all;
    }

    QIcon m_normal;
    std::optional<QIcon> m_disabled, m_hot;
    QSize m_size;
    std::optional<QIcon> m_all;
};

} // namespace

ButtonMenu::ButtonMenu(ToolButton& button, QAction* action, const QString& key)
    : QObject(&button), m_button(button), m_action(action)
{
    setObjectName(key);
    connect(m_action, &QAction::triggered, this, [this] {
        Toolbar& bar = m_button.Bar();
        Raise(bar, "ButtonMenuClick", bar.ButtonMenuClick, *this);
    });
}

QString ButtonMenu::Text() const { return m_action->text(); }
void ButtonMenu::Text(const QString& text) { m_action->setText(text); }
void ButtonMenu::Enabled(bool enabled)
{
    m_enabled = enabled;
    m_action->setEnabled(enabled);
}
bool ButtonMenu::Visible() const { return m_action->isVisible(); }
void ButtonMenu::Visible(bool visible) { m_action->setVisible(visible); }

void ButtonMenu::Trigger()
{
    if (m_enabled && m_action->isVisible())
        m_action->trigger();
}

ToolButton::ToolButton(Toolbar& bar, QAction* action, const QString& key, int style)
    : QObject(&bar), m_bar(bar), m_action(action), m_style(style)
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

ButtonMenu* ToolButton::AddButtonMenu(const QString& key, const QString& text)
{
    QMenu* menu = m_action->menu();
    if (!menu) {
        menu = new QMenu(&m_bar);
        m_action->setMenu(menu);
        if (auto* button = qobject_cast<QToolButton*>(m_bar.widgetForAction(m_action)))
            button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    auto* item = new ButtonMenu(*this, menu->addAction(text), key);
    m_menus.append(item);
    return item;
}

ButtonMenu* ToolButton::ButtonMenus(const QString& key) const
{
    for (ButtonMenu* item : m_menus)
        if (item->Key() == key)
            return item;
    return nullptr;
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
    auto* button = new ToolButton(*this, action, key, style);
    button->Image(image);
    ApplyImages(*button);
    m_buttons.append(button);
    return button;
}

void Toolbar::ImageList(forms::ImageList* images) { SetImages(m_images, images); }
void Toolbar::DisabledImageList(forms::ImageList* images) { SetImages(m_disabledImages, images); }
void Toolbar::HotImageList(forms::ImageList* images) { SetImages(m_hotImages, images); }

void Toolbar::SetImages(forms::ImageList*& list, forms::ImageList* images)
{
    list = images;
    for (ToolButton* button : std::as_const(m_buttons))
        ApplyImages(*button);
}

void Toolbar::ApplyImages(ToolButton& button) const
{
    const QString key = button.Image();
    if (key.isEmpty() || !m_images)
        return;
    const QIcon normal = m_images->Picture(key);
    const auto pictureOf = [&key](const forms::ImageList* list) {
        return list && list->Exists(key) ? std::optional<QIcon>(list->Picture(key)) : std::nullopt;
    };
    const std::optional<QIcon> disabled = pictureOf(m_disabledImages);
    const std::optional<QIcon> hot = pictureOf(m_hotImages);
    if (!disabled && !hot)
        button.Action()->setIcon(normal);
    else
        button.Action()->setIcon(QIcon(new ButtonIconEngine(normal, disabled, hot, iconSize())));
}

bool Toolbar::AddControl(const QString& key, QWidget* control)
{
    ToolButton* button = Buttons(key);
    if (!button || button->Style() != tbrPlaceholder || !control)
        return false;
    insertWidget(button->Action(), control);
    button->Action()->setVisible(false);
    return true;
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
