#include "platform/forms/ListView.h"

#include "platform/forms/Events.h"
#include "platform/forms/Form.h"
#include "platform/forms/Twips.h"

#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace forms {
namespace {
enum ItemRoles { KeyRole = Qt::UserRole + 1, TagRole, IconRole };
}

ListView::ListView(QWidget* container, const QString& name)
    : QTreeWidget(ContainerOf(container)), ControlBase(*this, name)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setColumnCount(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Columns keep the widths code gives them, 0 (a hidden column) included.
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(0);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && !m_quiet)
            Raise(*this, "ItemClick", ItemClick, indexOfTopLevelItem(item) + 1);
    });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0 && m_checkboxes && !m_quiet)
            Raise(*this, "ItemCheck", ItemCheck, indexOfTopLevelItem(item) + 1);
    });
    RaiseInputEvents(*this, *this, *this, InputKeys);
    RaiseInputEvents(*viewport(), *this, *this, InputMouse);
}

void ListView::mouseReleaseEvent(QMouseEvent* e)
{
    QTreeWidget::mouseReleaseEvent(e);
    Raise(*this, "MouseUp", MouseUp, VbButton(e->button()), VbShift(e->modifiers()), PixelsToTwipsX(int(e->position().x())),
          PixelsToTwipsY(int(e->position().y())));
}

double ListView::ColumnWidth(int column) const
{
    return PixelsToTwipsX(columnWidth(column));
}

void ListView::ColumnWidth(int column, double widthTwips)
{
    setColumnWidth(column, TwipsToPixelsX(std::max(widthTwips, 0.0)));
}

void ListView::ColumnAlignment(int column, int alignment)
{
    const Qt::Alignment a = alignment == vbRightJustify ? Qt::AlignRight
        : alignment == vbCenter                         ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
    headerItem()->setTextAlignment(column, a | Qt::AlignVCenter);
    m_alignments[column] = a | Qt::AlignVCenter;
}

void ListView::MultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QString ListView::ItemSmallIcon(int index) const
{
    const QTreeWidgetItem* item = Item(index);
    return item ? item->data(0, IconRole).toString() : QString();
}

void ListView::ItemSmallIcon(int index, const QString& key)
{
    if (QTreeWidgetItem* item = Item(index)) {
        m_quiet = true;
        item->setData(0, IconRole, key);
        item->setIcon(0, m_images && !key.isEmpty() ? m_images->Picture(key) : QIcon());
        m_quiet = false;
    }
}

bool ListView::ItemSelected(int index) const
{
    const QTreeWidgetItem* item = Item(index);
    return item && item->isSelected();
}

void ListView::ItemSelected(int index, bool selected)
{
    if (QTreeWidgetItem* item = Item(index)) {
        m_quiet = true;
        item->setSelected(selected);
        m_quiet = false;
    }
}

void ListView::EnsureVisible(int index)
{
    if (QTreeWidgetItem* item = Item(index))
        scrollToItem(item, QAbstractItemView::EnsureVisible);
}

int ListView::TopIndex() const
{
    const QTreeWidgetItem* item = itemAt(0, 0);
    return item ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) + 1 : 0;
}

void ListView::Sort()
{
    m_quiet = true;
    QTreeWidgetItem* current = currentItem();
    QList<QTreeWidgetItem*> items;
    while (topLevelItemCount() > 0)
        items.append(takeTopLevelItem(0));
    const int column = m_sortKey;
    const bool down = m_sortOrder == lvwDescending;
    std::stable_sort(items.begin(), items.end(), [column, down](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        const int c = QString::compare(a->text(column), b->text(column), Qt::CaseInsensitive);
        return down ? c > 0 : c < 0;
    });
    addTopLevelItems(items);
    if (current)
        setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    m_quiet = false;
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
    for (auto [column, alignment] : m_alignments.asKeyValueRange())
        item->setTextAlignment(column, alignment);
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
        if (m_alignments.contains(column))
            item->setTextAlignment(column, m_alignments.value(column));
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
