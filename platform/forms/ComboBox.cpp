#include "platform/forms/ComboBox.h"

#include "platform/forms/Events.h"
#include "platform/forms/Form.h"
#include "platform/forms/ImageList.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace forms {
namespace {
enum ItemRoles { TagRole = Qt::UserRole + 1, KeyRole, ImageRole };
}

ComboBox::ComboBox(QWidget* container, const QString& name, int style)
    : QComboBox(ContainerOf(container)), ControlBase(*this, name), m_style(style)
{
    setEditable(style != vbComboDropdownList);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            Raise(*this, "Click", Click);
    });
    connect(this, &QComboBox::editTextChanged, this, [this] { Raise(*this, "Change", Change); });
    // The edit field takes the mouse over its part; the keys and the focus
    // stay with the box, which hands them on.
    RaiseInputEvents(*this, *this, *this, lineEdit() ? InputKeys : InputAll);
    if (lineEdit())
        RaiseInputEvents(*lineEdit(), *this, *this, InputMouse);
}

void ComboBox::AddItem(const QString& item, int index)
{
    // Qt chooses the first item added to an empty box; the original does not.
    const int chosen = currentIndex();
    const QString edit = currentText();
    {
        const QSignalBlocker quiet(this);
        insertItem(index < 0 ? count() : index, item);
        if (chosen < 0) {
            setCurrentIndex(-1);
            if (isEditable())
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
    if (isEditable())
        setEditText(QString());
}

void ComboBox::ListIndex(int index)
{
    setCurrentIndex(index);
}

void ComboBox::Text(const QString& text)
{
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
    if (lineEdit())
        lineEdit()->setReadOnly(locked);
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

ImageCombo::ImageCombo(QWidget* container, const QString& name, int style) : ComboBox(container, name, style) {}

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
