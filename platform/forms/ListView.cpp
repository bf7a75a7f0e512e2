#include "platform/forms/ListView.h"

#include "platform/forms/Events.h"
#include "platform/forms/Font.h"
#include "platform/forms/Form.h"
#include "platform/forms/Twips.h"

#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QScrollBar>

#include <algorithm>

namespace forms {
namespace {
enum ItemRoles { KeyRole = Qt::UserRole + 1, TagRole, IconRole, DataRole, ColumnKeyRole, HeaderIconRole };

// The check box, the icon and the text of a cell sit as close as in the
// original's list, so that a narrow first column (a mark beside the icon)
// still shows its text.
class TightCellsStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_FocusFrameHMargin)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};
} // namespace

ListView::ListView(QWidget* container, const QString& name)
    : QTreeWidget(ContainerOf(container)), ControlBase(*this, name)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    auto* tight = new TightCellsStyle;
    tight->setParent(this);
    setStyle(tight);
    setColumnCount(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Columns keep the widths code gives them, 0 (a hidden column) included.
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(0);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0 && m_checkboxes && !m_quiet) {
            ++m_checkRaising;
            Raise(*this, "ItemCheck", ItemCheck, indexOfTopLevelItem(item) + 1);
            --m_checkRaising;
            if (m_checkRaising == 0 && !m_retired.empty())
                QMetaObject::invokeMethod(this, [this] { m_retired.clear(); }, Qt::QueuedConnection);
        }
    });
    RaiseInputEvents(*this, *this, *this, InputKeys);
    RaiseInputEvents(*viewport(), *this, *this, InputMouse, viewport());
}

void ListView::RaiseItemClick(QTreeWidgetItem* item)
{
    if (item)
        Raise(*this, "ItemClick", ItemClick, indexOfTopLevelItem(item) + 1);
}

void ListView::mousePressEvent(QMouseEvent* e)
{
    // A right press leaves the selection alone (MouseDown has been raised).
    if (e->button() == Qt::RightButton)
        return;
    QTreeWidget::mousePressEvent(e);
    // Raised once the list shows the selection the press made, so that the
    // handler reads what the user sees.
    if (e->button() == Qt::LeftButton) {
        QTreeWidgetItem* item = itemAt(e->position().toPoint());
        if (item && item == currentItem())
            RaiseItemClick(item);
    }
}

void ListView::keyPressEvent(QKeyEvent* e)
{
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(e);
    if (currentItem() != before)
        RaiseItemClick(currentItem());
}

void ListView::mouseReleaseEvent(QMouseEvent* e)
{
    QTreeWidget::mouseReleaseEvent(e);
    Raise(*this, "MouseUp", MouseUp, VbButton(e->button()), VbShift(e->modifiers()), PixelsToTwipsX(int(e->position().x())),
          PixelsToTwipsY(int(e->position().y())));
}

void ListView::UserItemClick(int index)
{
    QTreeWidgetItem* item = Item(index);
    if (!item)
        return;
    m_quiet = true;
    setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_quiet = false;
    RaiseItemClick(item);
}

void ListView::UserItemCheck(int index)
{
    // The model's change raises ItemCheck, as the user's click does.
    if (QTreeWidgetItem* item = Item(index); item && m_checkboxes)
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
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

QString ListView::ColumnKey(int column) const { return headerItem()->data(column, ColumnKeyRole).toString(); }
QString ListView::ColumnHeaderText(int column) const { return headerItem()->text(column); }
void ListView::ColumnHeaderText(int column, const QString& text) { headerItem()->setText(column, text); }
QString ListView::ColumnHeaderIcon(int column) const { return headerItem()->data(column, HeaderIconRole).toString(); }

void ListView::ColumnHeaderIcon(int column, const QString& key)
{
    if (column < 0 || column >= columnCount())
        return;
    headerItem()->setData(column, HeaderIconRole, key);
    headerItem()->setIcon(column, m_headerImages && !key.isEmpty() ? m_headerImages->Picture(key) : QIcon());
}

void ListView::ColumnHeaderIcons(forms::ImageList* images)
{
    m_headerImages = images;
    for (int c = 0; c < columnCount(); ++c)
        ColumnHeaderIcon(c, ColumnHeaderIcon(c));
}

void ListView::MultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void ListView::Checkboxes(bool on)
{
    m_checkboxes = on;
    m_quiet = true;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = topLevelItem(i);
        if (on)
            item->setCheckState(0, item->checkState(0));
        else
            item->setData(0, Qt::CheckStateRole, QVariant());
    }
    m_quiet = false;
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

QString ListView::ItemToolTipText(int index) const
{
    const QTreeWidgetItem* item = Item(index);
    return item ? item->data(0, DataRole).toString() : QString();
}

void ListView::ItemToolTipText(int index, const QString& data)
{
    if (QTreeWidgetItem* item = Item(index)) {
        m_quiet = true;
        item->setData(0, DataRole, data);
        m_quiet = false;
    }
}

bool ListView::ItemBold(int index) const
{
    const QTreeWidgetItem* item = Item(index);
    return item && item->font(0).bold();
}

void ListView::ItemBold(int index, bool bold)
{
    if (QTreeWidgetItem* item = Item(index)) {
        m_quiet = true;
        for (int c = 0; c < std::max(1, columnCount()); ++c) {
            QFont f = font();
            f.setBold(bold);
            item->setFont(c, f);
        }
        m_quiet = false;
    }
}

quint32 ListView::ItemForeColor(int index) const
{
    const QTreeWidgetItem* item = Item(index);
    const QVariant brush = item ? item->data(0, Qt::ForegroundRole) : QVariant();
    const QColor c = brush.isValid() ? brush.value<QBrush>().color() : palette().color(QPalette::Text);
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

void ListView::ItemForeColor(int index, quint32 bgr)
{
    if (QTreeWidgetItem* item = Item(index)) {
        m_quiet = true;
        for (int c = 0; c < std::max(1, columnCount()); ++c)
            item->setForeground(c, VbColor(bgr));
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

double ListView::RowHeight() const
{
    if (topLevelItemCount() > 0) {
        const int height = visualItemRect(topLevelItem(0)).height();
        if (height > 0)
            return PixelsToTwipsY(height);
    }
    // No row to measure yet: the height a row of the list's font takes.
    return PixelsToTwipsY(fontMetrics().height() + 2);
}

void ListView::Sort()
{
    m_quiet = true;
    QTreeWidgetItem* current = currentItem();
    // Taking the rows out drops them from the selection: the chosen rows
    // are chosen again once they are back in their new order.
    const QList<QTreeWidgetItem*> chosen = selectedItems();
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
    for (QTreeWidgetItem* item : chosen)
        item->setSelected(true);
    m_quiet = false;
}

void ListView::AddColumn(const QString& caption, double widthTwips, const QString& key, const QString& icon)
{
    const int column = columnCount();
    setColumnCount(column + 1);
    headerItem()->setText(column, caption);
    headerItem()->setData(column, ColumnKeyRole, key);
    setColumnWidth(column, TwipsToPixelsX(widthTwips));
    ColumnHeaderIcon(column, icon);
}

void ListView::ClearColumns()
{
    m_quiet = true;
    setColumnCount(0);
    setHeaderItem(new QTreeWidgetItem);
    setColumnCount(0);
    m_alignments.clear();
    m_quiet = false;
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

void ListView::Retire(QTreeWidgetItem* item)
{
    if (m_checkRaising > 0)
        m_retired.emplace_back(item);
    else
        delete item;
}

void ListView::RemoveItem(int index)
{
    if (Item(index)) {
        m_quiet = true;
        Retire(takeTopLevelItem(index - 1));
        m_quiet = false;
    }
}

void ListView::Clear()
{
    m_quiet = true;
    if (m_checkRaising > 0) {
        while (topLevelItemCount() > 0)
            Retire(takeTopLevelItem(0));
    } else {
        clear();
    }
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
    // Choosing an item in code raises no ItemClick and scrolls nothing, as in
    // the original: the caller scrolls with EnsureVisible when it wants to.
    m_quiet = true;
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    setCurrentItem(Item(index));
    setAutoScroll(scrolls);
    m_quiet = false;
}

} // namespace forms
