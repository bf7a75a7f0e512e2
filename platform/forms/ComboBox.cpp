#include "platform/forms/ComboBox.h"

#include "platform/forms/Events.h"
#include "platform/forms/Form.h"
#include "platform/forms/ImageList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace forms {
namespace {
enum ItemRoles { TagRole = Qt::UserRole + 1, KeyRole, ImageRole };

// The forms were laid out for Windows' combo box: a 2-pixel edge and an
// arrow button as wide as a scroll bar. Qt's own button is wider and cut
// the entries the boxes were sized for, so the box keeps Windows' parts;
// an entry of a drop-down list that is still wider than its field (the
// substitute font runs wider than the original's) is condensed to fit, as
// a CAD system fits a text into its frame, rather than cut.
class WindowsComboStyle : public QProxyStyle {
public:
    static constexpr int Edge = 2;
    static constexpr int Arrow = 17;
    static constexpr int NarrowestStretch = 70;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        if (control == CC_ComboBox && (part == SC_ComboBoxArrow || part == SC_ComboBoxEditField)) {
            const QRect r = option->rect;
            const QRect place = part == SC_ComboBoxArrow
                                    ? QRect(r.right() - Edge - Arrow + 1, r.top() + Edge, Arrow, r.height() - 2 * Edge)
                                    : QRect(r.left() + Edge, r.top() + Edge, r.width() - 2 * Edge - Arrow,
                                            r.height() - 2 * Edge);
            return visualRect(option->direction, r, place);
        }
        return QProxyStyle::subControlRect(control, option, part, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (element == CE_ComboBoxLabel && box && !box->editable && !box->currentText.isEmpty()) {
            int room = subControlRect(CC_ComboBox, box, SC_ComboBoxEditField, widget).width() - 2;
            if (!box->currentIcon.isNull())
                room -= box->iconSize.width() + 4;
            const int need = painter->fontMetrics().horizontalAdvance(box->currentText);
            if (need > room && room > 0) {
                QFont condensed = painter->font();
                condensed.setStretch(std::max(NarrowestStretch, 100 * room / need));
                painter->save();
                painter->setFont(condensed);
                QProxyStyle::drawControl(element, option, painter, widget);
                painter->restore();
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

QStyle* ComboStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new WindowsComboStyle;
        style->setParent(qApp);
    }
    return style;
}
} // namespace

ComboBox::ComboBox(QWidget* container, const QString& name, int style, bool partsWhenShown)
    : QComboBox(ContainerOf(container)), ControlBase(*this, name), m_style(style)
{
    // The dearest parts of the box are its own style (whose change makes
    // the list it opens) and the edit field (its text layout, its
    // completer): a box that nobody sees yet makes them when it first shows.
    m_partsPending = partsWhenShown;
    m_editPending = partsWhenShown && isEditable();
    if (m_editPending)
        m_fieldPalette = palette();
    if (!m_partsPending) {
        setStyle(ComboStyle());
        setEditable(isEditable());
    }
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    // A waiting field follows the chosen entry as the field would, before
    // the Click of the new entry.
    connect(this, &QComboBox::currentIndexChanged, this, &ComboBox::PendingIndexChanged);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            Raise(*this, "Click", Click);
    });
    connect(this, &QComboBox::editTextChanged, this, [this] { Raise(*this, "Change", Change); });
    // The edit field takes the mouse over its part; the keys and the focus
    // stay with the box, which hands them on.
    RaiseInputEvents(*this, *this, *this, isEditable() ? InputKeys : InputAll);
    if (QComboBox::lineEdit())
        RaiseInputEvents(*QComboBox::lineEdit(), *this, *this, InputMouse);
}

void ComboBox::MakeShownParts()
{
    if (!m_partsPending)
        return;
    m_partsPending = false;
    // Made in the order the constructor would have made them, then given
    // the state the box kept meanwhile; nothing is raised, nothing changed
    // for the user.
    const QSignalBlocker quiet(this);
    setStyle(ComboStyle());
    if (!m_editPending)
        return;
    m_editPending = false;
    setEditable(true);
    QLineEdit* edit = QComboBox::lineEdit();
    edit->setPalette(m_fieldPalette);
    edit->setText(m_pendingText);
    edit->setReadOnly(m_locked);
    RaiseInputEvents(*edit, *this, *this, InputMouse);
    m_pendingText.clear();
}

void ComboBox::PendingIndexChanged(int index)
{
    if (!m_editPending)
        return;
    const QString text = index >= 0 ? itemText(index) : QString();
    if (text == m_pendingText)
        return;
    m_pendingText = text;
    Raise(*this, "Change", Change);
}

QLineEdit* ComboBox::lineEdit() const
{
    const_cast<ComboBox*>(this)->MakeShownParts();
    return QComboBox::lineEdit();
}

void ComboBox::setVisible(bool visible)
{
    if (visible)
        MakeShownParts();
    QComboBox::setVisible(visible);
}

void ComboBox::showEvent(QShowEvent* e)
{
    MakeShownParts();
    QComboBox::showEvent(e);
}

void ComboBox::AddItem(const QString& item, int index)
{
    // Qt chooses the first item added to an empty box; the original does not.
    const int chosen = currentIndex();
    const QString edit = Text();
    {
        const QSignalBlocker quiet(this);
        insertItem(index < 0 ? count() : index, item);
        if (chosen < 0) {
            setCurrentIndex(-1);
            if (m_editPending)
                m_pendingText = edit;
            else if (isEditable())
                setEditText(edit);
        }
    }
}

void ComboBox::RemoveItem(int index)
{
    removeItem(index);
}

void ComboBox::Clear()
{
    // Emptying the list (and the edit text) raises no event.
    const QSignalBlocker quiet(this);
    clear();
    if (m_editPending)
        m_pendingText.clear();
    else if (isEditable())
        setEditText(QString());
}

void ComboBox::ListIndex(int index)
{
    setCurrentIndex(index);
}

void ComboBox::Text(const QString& text)
{
    if (m_editPending) {
        if (text != m_pendingText) {
            m_pendingText = text;
            if (!signalsBlocked())
                Raise(*this, "Change", Change);
        }
        return;
    }
    if (isEditable()) {
        if (text != currentText())
            setEditText(text);
        return;
    }
    const int found = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (found >= 0)
        setCurrentIndex(found);
}

void ComboBox::Locked(bool locked)
{
    m_locked = locked;
    if (QLineEdit* edit = QComboBox::lineEdit())
        edit->setReadOnly(locked);
}

void ComboBox::DroppedWidth(int pixels)
{
    m_droppedWidth = pixels;
    ApplyPopupSize();
}

void ComboBox::DropListHeight(int pixels)
{
    m_dropListHeight = pixels;
    ApplyPopupSize();
}

bool ComboBox::DroppedDown() const
{
    return view() && view()->window() != window() && view()->window()->isVisible();
}

void ComboBox::showPopup()
{
    if (m_locked)
        return;
    MakeShownParts();
    // The list opens at its own height each time, as the platform's did;
    // a DropDown handler (or its timer) may size it again.
    m_dropListHeight = 0;
    Raise(*this, "DropDown", DropDown);
    QComboBox::showPopup();
    ApplyPopupSize();
}

void ComboBox::ApplyPopupSize()
{
    if (!DroppedDown())
        return;
    QWidget* popup = view()->window();
    const int width = std::max(popup->width(), m_droppedWidth);
    const int height = m_dropListHeight > 0 ? m_dropListHeight : popup->height();
    popup->resize(width, height);
}

ImageCombo::ImageCombo(QWidget* container, const QString& name, int style, bool partsWhenShown)
    : ComboBox(container, name, style, partsWhenShown)
{
}

int ImageCombo::AddItem(const QString& text, const QString& image, const QString& key)
{
    ComboBox::AddItem(text);
    const int row = count() - 1;
    const QSignalBlocker quiet(this);
    setItemData(row, key, KeyRole);
    setItemData(row, image, ImageRole);
    if (m_images && !image.isEmpty())
        setItemIcon(row, m_images->Picture(image));
    return row + 1;
}

QString ImageCombo::ItemText(int index) const { return itemText(index - 1); }
QString ImageCombo::ItemKey(int index) const { return itemData(index - 1, KeyRole).toString(); }
QString ImageCombo::ItemImage(int index) const { return itemData(index - 1, ImageRole).toString(); }
QString ImageCombo::ItemTag(int index) const { return itemData(index - 1, TagRole).toString(); }

void ImageCombo::ItemTag(int index, const QString& tag)
{
    const QSignalBlocker quiet(this);
    setItemData(index - 1, tag, TagRole);
}

} // namespace forms
