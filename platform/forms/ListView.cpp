#include "platform/forms/ListView.h"

#include "platform/forms/Events.h"
#include "platform/forms/Form.h"
#include "platform/forms/Twips.h"

#include <QHeaderView>

namespace forms {
namespace {
enum ItemRoles { KeyRole = Qt::UserRole + 1, TagRole };
}

ListView::ListView(QWidget* container, const QString& name)
    : QTreeWidget(ContainerOf(container)), ControlBase(*this, name)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setColumnCount(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && !m_quiet)
            Raise(*this, "ItemClick", ItemClick, indexOfTopLevelItem(item) + 1);
    });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0 && m_checkboxes && !m_quiet)
            Raise(*this, "ItemCheck", ItemCheck, indexOfTopLevelItem(item) + 1);
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { Raise(*this, "DblClick", DblClick); });
}

void ListView::AddColumn(const QString& caption, double widthTwips)
{
    const int column = columnCount();
    setColumnCount(column + 1);
    headerItem()->setText(column, caption);
    setColumnWidth(column, TwipsToPixelsX(widthTwips));
}

int ListView::AddItem(const QString& text, const QString& key)
{
    m_quiet = true;
    auto* item = new QTreeWidgetItem(this);
    item->setText(0, text);
    item->setData(0, KeyRole, key);
    if (m_checkboxes)
        item->setCheckState(0, Qt::Unchecked);
    m_quiet = false;
    return topLevelItemCount();
}

void ListView::Clear()
{
    m_quiet = true;
    clear();
    m_quiet = false;
}

QString ListView::SubItem(int index, int column) const
{
    const QTreeWidgetItem* item = Item(index);
    return item ? item->text(column) : QString();
}

void ListView::SubItem(int index, int column, const QString& text)
{
    if (QTreeWidgetItem* item = Item(index)) {
        m_quiet = true;
        item->setText(column, text);
        m_quiet = false;
    }
}

QString ListView::ItemKey(int index) const
{
    const QTreeWidgetItem* item = Item(index);
    return item ? item->data(0, KeyRole).toString() : QString();
}

QString ListView::ItemTag(int index) const
{
    const QTreeWidgetItem* item = Item(index);
    return item ? item->data(0, TagRole).toString() : QString();
}

void ListView::ItemTag(int index, const QString& tag)
{
    if (QTreeWidgetItem* item = Item(index)) {
        m_quiet = true;
        item->setData(0, TagRole, tag);
        m_quiet = false;
    }
}

bool ListView::ItemChecked(int index) const
{
    const QTreeWidgetItem* item = Item(index);
    return item && item->checkState(0) == Qt::Checked;
}

void ListView::ItemChecked(int index, bool checked)
{
    // Code that sets the check mark raises no ItemCheck, as in the original.
    if (QTreeWidgetItem* item = Item(index)) {
        m_quiet = true;
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
        m_quiet = false;
    }
}

int ListView::SelectedItem() const
{
    return currentItem() ? indexOfTopLevelItem(currentItem()) + 1 : 0;
}

void ListView::SelectedItem(int index)
{
    // Choosing an item in code raises no ItemClick, as in the original.
    m_quiet = true;
    setCurrentItem(Item(index));
    m_quiet = false;
}

} // namespace forms
