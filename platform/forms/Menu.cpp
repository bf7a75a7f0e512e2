#include "platform/forms/Menu.h"

#include "platform/forms/Events.h"
#include "platform/forms/Form.h"

#include <QAction>
#include <QCursor>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace forms {

Menu::Menu(Form& form, const QString& name, const QString& caption, Menu* parent, const QString& shortcut)
    : QObject(parent ? static_cast<QObject*>(parent) : static_cast<QObject*>(&form)), m_form(form), m_parent(parent)
{
    setObjectName(name);
    if (!parent) {
        m_menu = new QMenu(caption, &form);
        m_action = m_menu->menuAction();
        form.MenuBar()->addMenu(m_menu);
        connect(m_menu, &QMenu::aboutToShow, this, [this] { Raise(*this, "Click", Click); });
    } else {
        // A separator carries no text: some styles draw a separator's text
        // as a section title, which showed the "-" itself.
        const bool separator = caption == QLatin1String("-");
        m_action = new QAction(separator ? QString() : caption, &form);
        m_action->setSeparator(separator);
        parent->SubMenu()->addAction(m_action);
    }
    if (!shortcut.isEmpty()) {
        m_action->setShortcut(QKeySequence(shortcut));
        m_action->setShortcutContext(Qt::WindowShortcut);
        form.addAction(m_action);
    }
    Attach(m_action);
}

void Menu::Attach(QAction* action)
{
    connect(action, &QAction::triggered, this, [this] {
        // Qt flips a checkable action itself; the original leaves the mark
        // to the handler.
        m_action->setChecked(m_checked);
        if (!m_menu)
            Raise(*this, "Click", Click);
    });
}

void Menu::Popup(Menu* defaultItem)
{
    if (!m_menu)
        return;
    m_menu->setDefaultAction(defaultItem ? defaultItem->Action() : nullptr);
    m_menu->popup(QCursor::pos());
}

QMenu* Menu::SubMenu()
{
    if (m_menu)
        return m_menu;
    // An item that gets items of its own becomes a sub-menu in its place.
    QMenu* container = m_parent->SubMenu();
    m_menu = new QMenu(m_action->text(), &m_form);
    QAction* replacement = m_menu->menuAction();
    replacement->setEnabled(m_enabled);
    replacement->setVisible(m_action->isVisible());
    container->insertAction(m_action, replacement);
    container->removeAction(m_action);
    m_action->deleteLater();
    m_action = replacement;
    connect(m_menu, &QMenu::aboutToShow, this, [this] { Raise(*this, "Click", Click); });
    return m_menu;
}

QString Menu::Caption() const { return m_action->isSeparator() ? QStringLiteral("-") : m_action->text(); }

void Menu::Caption(const QString& caption)
{
    m_action->setText(caption);
    if (m_menu)
        m_menu->setTitle(caption);
}

void Menu::Checked(bool checked)
{
    m_checked = checked;
    m_action->setCheckable(checked || m_action->isCheckable());
    m_action->setChecked(checked);
}

void Menu::Enabled(bool enabled)
{
    m_enabled = enabled;
    m_action->setEnabled(enabled);
}
bool Menu::Visible() const { return m_action->isVisible(); }
void Menu::Visible(bool visible) { m_action->setVisible(visible); }

void Menu::Trigger()
{
    if (!m_enabled || !m_action->isVisible())
        return;
    if (m_menu)
        Raise(*this, "Click", Click); // a menu runs its Click as it opens
    else
        m_action->trigger();
}

void BuildMenus(Form& form, std::span<const MenuSpec> rows)
{
    // A parent is mostly a menu of the same table, found among those built
    // here without searching the whole window for it.
    QHash<QString, Menu*> built;
    for (const MenuSpec& row : rows) {
        const QString name = QString::fromUtf8(row.name);
        const QString parentName = QString::fromUtf8(row.parent);
        Menu* parent = nullptr;
        if (!parentName.isEmpty()) {
            parent = built.value(parentName);
            if (!parent)
                parent = form.findChild<Menu*>(parentName);
        }
        Menu* menu = new Menu(form, name, QString::fromUtf8(row.caption), parent, QString::fromUtf8(row.shortcut));
        if (!built.contains(name))
            built.insert(name, menu);
    }
}

} // namespace forms
