#include "platform/forms/TreeView.h"

#include "platform/forms/Events.h"
#include "platform/forms/Form.h"
#include "platform/forms/ImageList.h"
#include "platform/basic/BasicError.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace forms {
namespace {
enum NodeRoles { KeyRole = Qt::UserRole + 1, TagRole, ShownRole, ImageRole };
}

TreeView::TreeView(QWidget* container, const QString& name)
    : QTreeWidget(ContainerOf(container)), ControlBase(*this, name)
{
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { LabelEdited(item); });
    LabelEdit(tvwManual);
    RaiseInputEvents(*this, *this, *this, InputKeys);
    RaiseInputEvents(*viewport(), *this, *this, InputMouse);
}

void TreeView::RaiseNodeClick(QTreeWidgetItem* item)
{
    if (item)
        Raise(*this, "NodeClick", NodeClick, item->data(0, KeyRole).toString());
}

void TreeView::mousePressEvent(QMouseEvent* e)
{
    QTreeWidget::mousePressEvent(e);
    // Raised once the press has chosen the node, the chosen one again too; a
    // press on the expander beside a node chooses nothing and raises nothing.
    if (e->button() == Qt::LeftButton) {
        QTreeWidgetItem* item = itemAt(e->position().toPoint());
        if (item && item == currentItem() && !m_quiet)
            RaiseNodeClick(item);
    }
}

void TreeView::keyPressEvent(QKeyEvent* e)
{
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(e);
    if (currentItem() != before && !m_quiet)
        RaiseNodeClick(currentItem());
}

void TreeView::UserNodeClick(const QString& key)
{
    QTreeWidgetItem* item = m_nodes.value(key);
    if (!item)
        return;
    m_quiet = true;
    setCurrentItem(item);
    m_quiet = false;
    RaiseNodeClick(item);
}

void TreeView::LabelEdit(int mode)
{
    m_labelEdit = mode;
    setEditTriggers(mode == tvwAutomatic ? QAbstractItemView::SelectedClicked : QAbstractItemView::NoEditTriggers);
}

void TreeView::StartLabelEdit(const QString& key)
{
    if (QTreeWidgetItem* item = m_nodes.value(key)) {
        m_quiet = true;
        setCurrentItem(item);
        m_quiet = false;
        editItem(item, 0);
    }
}

void TreeView::LabelEdited(QTreeWidgetItem* item)
{
    if (m_quiet || item != currentItem())
        return;
    // The item holds the typed text already; the handler sees the old one.
    QString typed = item->text(0);
    const QString before = item->data(0, ShownRole).toString();
    m_quiet = true;
    item->setText(0, before);
    m_quiet = false;
    int cancel = 0;
    Raise(*this, "AfterLabelEdit", AfterLabelEdit, cancel, typed);
    m_quiet = true;
    item->setText(0, cancel ? before : typed);
    item->setData(0, ShownRole, item->text(0));
    m_quiet = false;
}

bool TreeView::AddNode(const QString& parentKey, const QString& key, const QString& text, const QString& image)
{
    if (key.isEmpty() || m_nodes.contains(key))
        return false;
    QTreeWidgetItem* parent = nullptr;
    if (!parentKey.isEmpty()) {
        parent = m_nodes.value(parentKey);
        if (!parent)
            return false;
    }
    m_quiet = true;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    item->setData(0, ShownRole, text);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setData(0, KeyRole, key);
    m_nodes.insert(key, item);
    m_quiet = false;
    NodeImage(key, image);
    return true;
}

void TreeView::Add(const QString& parentKey, const QString& key, const QString& text, const QString& image)
{
    if (!key.isEmpty() && m_nodes.contains(key))
        throw basic::BasicError(35602, QStringLiteral("Key is not unique in collection"));
    if (!parentKey.isEmpty() && !m_nodes.contains(parentKey))
        throw basic::BasicError(35601, QStringLiteral("Element not found"));
    if (key.isEmpty())
        throw basic::BasicError(basic::errInvalidCall);
    AddNode(parentKey, key, text, image);
}

bool TreeView::NodeBold(const QString& key) const
{
    const QTreeWidgetItem* item = m_nodes.value(key);
    return item && item->font(0).bold();
}

void TreeView::NodeBold(const QString& key, bool bold)
{
    if (QTreeWidgetItem* item = m_nodes.value(key)) {
        m_quiet = true;
        QFont f = font();
        f.setBold(bold);
        item->setFont(0, f);
        m_quiet = false;
    }
}

QString TreeView::NodeImage(const QString& key) const
{
    const QTreeWidgetItem* item = m_nodes.value(key);
    return item ? item->data(0, ImageRole).toString() : QString();
}

void TreeView::NodeImage(const QString& key, const QString& image)
{
    if (QTreeWidgetItem* item = m_nodes.value(key)) {
        m_quiet = true;
        item->setData(0, ImageRole, image);
        item->setIcon(0, m_images && !image.isEmpty() ? m_images->Picture(image) : QIcon());
        m_quiet = false;
    }
}

QString TreeView::FullPath(const QString& key) const
{
    QStringList texts;
    for (const QTreeWidgetItem* item = m_nodes.value(key); item; item = item->parent())
        texts.prepend(item->text(0));
    return texts.join(m_pathSeparator);
}

void TreeView::Clear()
{
    m_quiet = true;
    clear();
    m_nodes.clear();
    m_quiet = false;
}

QString TreeView::NodeText(const QString& key) const
{
    const QTreeWidgetItem* item = m_nodes.value(key);
    return item ? item->text(0) : QString();
}

void TreeView::NodeText(const QString& key, const QString& text)
{
    if (QTreeWidgetItem* item = m_nodes.value(key)) {
        m_quiet = true;
        item->setText(0, text);
        item->setData(0, ShownRole, text);
        m_quiet = false;
    }
}

QString TreeView::NodeTag(const QString& key) const
{
    const QTreeWidgetItem* item = m_nodes.value(key);
    return item ? item->data(0, TagRole).toString() : QString();
}

void TreeView::NodeTag(const QString& key, const QString& tag)
{
    if (QTreeWidgetItem* item = m_nodes.value(key)) {
        m_quiet = true;
        item->setData(0, TagRole, tag);
        m_quiet = false;
    }
}

QString TreeView::NodeParent(const QString& key) const
{
    const QTreeWidgetItem* item = m_nodes.value(key);
    return item && item->parent() ? item->parent()->data(0, KeyRole).toString() : QString();
}

QStringList TreeView::NodeChildren(const QString& key) const
{
    QStringList keys;
    if (key.isEmpty()) {
        for (int i = 0; i < topLevelItemCount(); ++i)
            keys.append(topLevelItem(i)->data(0, KeyRole).toString());
    } else if (const QTreeWidgetItem* item = m_nodes.value(key)) {
        for (int i = 0; i < item->childCount(); ++i)
            keys.append(item->child(i)->data(0, KeyRole).toString());
    }
    return keys;
}

bool TreeView::Expanded(const QString& key) const
{
    const QTreeWidgetItem* item = m_nodes.value(key);
    return item && item->isExpanded();
}

void TreeView::Expanded(const QString& key, bool expanded)
{
    if (QTreeWidgetItem* item = m_nodes.value(key))
        item->setExpanded(expanded);
}

QString TreeView::SelectedNode() const
{
    return currentItem() ? currentItem()->data(0, KeyRole).toString() : QString();
}

void TreeView::SelectedNode(const QString& key)
{
    // Choosing a node in code raises no NodeClick, as in the original.
    m_quiet = true;
    setCurrentItem(m_nodes.value(key));
    m_quiet = false;
}

} // namespace forms
