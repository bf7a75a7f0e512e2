#include "platform/forms/ListBox.h"

#include "platform/forms/Events.h"
#include "platform/forms/Form.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>

namespace forms {
namespace {

enum EntryRoles { DataRole = Qt::UserRole + 1 };

// Draws the part of an entry's text after its TAB at the list's tab stop.
class TabStopDelegate : public QStyledItemDelegate {
public:
    TabStopDelegate(ListBox& list) : QStyledItemDelegate(&list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        if (tab < 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem before = option;
        initStyleOption(&before, index);
        before.text = text.left(tab);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &before, painter, widget);
        // The rest starts at the stop, counted from the text's own left edge.
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &before, widget);
        QRect rest = textRect;
        rest.setLeft(option.rect.left() + TwipsToPixelsX(m_list.TabStop()));
        painter->save();
        painter->setFont(before.font);
        painter->setPen(before.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                 : QPalette::Text));
        painter->drawText(rest, int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine, text.mid(tab + 1));
        painter->restore();
    }

private:
    ListBox& m_list;
};

} // namespace

ListBox::ListBox(QWidget* container, const QString& name, int style)
    : QListWidget(ContainerOf(container)), ControlBase(*this, name), m_style(style)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // As the original's list box: long entries are cut at the right edge.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new TabStopDelegate(*this));
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && !m_quiet)
            Raise(*this, "Click", Click);
    });
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { MarkChanged(item); });
    RaiseInputEvents(*this, *this, *this, InputKeys);
    RaiseInputEvents(*viewport(), *this, *this, InputMouse, viewport());
}

void ListBox::MarkChanged(QListWidgetItem* item)
{
    if (m_quiet || m_style != vbListBoxCheckbox)
        return;
    const int index = row(item);
    // The handler putting the mark back does not raise it again.
    if (index == m_checking)
        return;
    const int outer = m_checking;
    m_checking = index;
    Raise(*this, "ItemCheck", ItemCheck, index);
    m_checking = outer;
}

void ListBox::AddItem(const QString& text, int index)
{
    m_quiet = true;
    auto* item = new QListWidgetItem(text);
    if (m_style == vbListBoxCheckbox)
        item->setCheckState(Qt::Unchecked);
    const int at = index < 0 || index > count() ? count() : index;
    insertItem(at, item);
    m_newIndex = at;
    m_quiet = false;
}

void ListBox::RemoveItem(int index)
{
    if (index < 0 || index >= count())
        return;
    m_quiet = true;
    delete takeItem(index);
    m_quiet = false;
}

void ListBox::Clear()
{
    m_quiet = true;
    clear();
    m_newIndex = -1;
    m_quiet = false;
}

QString ListBox::List(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry ? entry->text() : QString();
}

void ListBox::List(int index, const QString& text)
{
    if (QListWidgetItem* entry = item(index)) {
        m_quiet = true;
        entry->setText(text);
        m_quiet = false;
    }
}

qint32 ListBox::ItemData(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry ? entry->data(DataRole).toInt() : 0;
}

void ListBox::ItemData(int index, qint32 data)
{
    if (QListWidgetItem* entry = item(index)) {
        m_quiet = true;
        entry->setData(DataRole, data);
        m_quiet = false;
    }
}

int ListBox::TopIndex() const
{
    const QModelIndex top = indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : (count() > 0 ? 0 : -1);
}

void ListBox::TopIndex(int index)
{
    if (QListWidgetItem* entry = item(index))
        scrollToItem(entry, QAbstractItemView::PositionAtTop);
}

void ListBox::ListIndex(int index)
{
    // Setting the highlighted entry raises Click, as the user's choice does.
    setCurrentRow(index >= 0 && index < count() ? index : -1);
}

bool ListBox::Selected(int index) const
{
    const QListWidgetItem* entry = item(index);
    if (!entry)
        return false;
    return m_style == vbListBoxCheckbox ? entry->checkState() == Qt::Checked : entry->isSelected();
}

void ListBox::Selected(int index, bool on)
{
    QListWidgetItem* entry = item(index);
    if (!entry)
        return;
    if (m_style == vbListBoxCheckbox) {
        // A change of the mark raises ItemCheck, by code too.
        if ((entry->checkState() == Qt::Checked) != on)
            entry->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    } else {
        entry->setSelected(on);
    }
}

void ListBox::TabStop(double twips)
{
    m_tabStop = twips;
    viewport()->update();
}

void ListBox::UserItemCheck(int index)
{
    if (m_style != vbListBoxCheckbox)
        return;
    // A press on the box highlights its entry first (Click), so that the
    // check handler works on the entry the person ticked.
    if (index != ListIndex())
        ListIndex(index);
    Selected(index, !Selected(index));
}

} // namespace forms
