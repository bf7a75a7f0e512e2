#pragma once
// Combo boxes. Click fires when the chosen entry changes, by the user or by
// code (ListIndex, an item selected); Change when the edit text changes;
// DropDown just before the list opens; the keyboard, mouse and focus events
// as on a text box. Adding items chooses none, as the original's AddItem does.
// A combo that starts hidden may make its own style and its edit field when
// it is first shown or the field is asked for (lineEdit); until then the box
// keeps the edit text and the locked state itself, and answers and raises
// its events as the field would.
#include "platform/forms/Control.h"
#include "platform/forms/InputEvents.h"

#include <QComboBox>
#include <QPalette>
#include <functional>

namespace forms {

class ImageList;

enum ComboBoxStyleConstants { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };

class ComboBox : public QComboBox, public ControlBase, public InputEvents {
    Q_OBJECT
public:
    // partsWhenShown: the style and the edit field are made only when needed.
    ComboBox(QWidget* container, const QString& name, int style = vbComboDropdown, bool partsWhenShown = false);

    int Style() const { return m_style; }
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    // The chosen entry, 0-based; -1 when none.
    int ListIndex() const { return currentIndex(); }
    void ListIndex(int index);
    QString Text() const { return m_editPending ? m_pendingText : currentText(); }
    // Sets the edit text; in a drop-down list it chooses the entry of that text.
    void Text(const QString& text);
    bool Locked() const { return m_locked; }
    void Locked(bool locked);

    // Width and height of the open list, pixels (0 = the box's own).
    int DroppedWidth() const { return m_droppedWidth; }
    void DroppedWidth(int pixels);
    int DropListHeight() const { return m_dropListHeight; }
    void DropListHeight(int pixels);
    bool DroppedDown() const;

    std::function<void()> Click;
    std::function<void()> Change;
    std::function<void()> DropDown;

    void showPopup() override;
    void setVisible(bool visible) override;
    // The edit field of a drop-down combo (made now if it waits); nullptr
    // for a drop-down list. Hides QComboBox's, which knows no waiting field.
    QLineEdit* lineEdit() const;
    // Whether the box has an edit field, made or waiting.
    bool isEditable() const { return m_style != vbComboDropdownList; }

protected:
    void ApplyPopupSize();
    void showEvent(QShowEvent* e) override;

private:
    void MakeShownParts();
    void PendingIndexChanged(int index);

    int m_style;
    bool m_partsPending = false;
    bool m_editPending = false;
    QString m_pendingText;
    // The box's palette when it was made: what a field made with it gets.
    QPalette m_fieldPalette;
    bool m_locked = false;
    int m_droppedWidth = 0;
    int m_dropListHeight = 0;
};

// An image combo box: items with a text, a key, a picture of the window's
// image list and a tag. Item indices are 1-based, as in its item collection.
class ImageCombo : public ComboBox {
    Q_OBJECT
public:
    ImageCombo(QWidget* container, const QString& name, int style = vbComboDropdown, bool partsWhenShown = false);

    void ImageList(forms::ImageList* images) { m_images = images; }
    // Adds an item at the end; returns its index.
    int AddItem(const QString& text, const QString& image = QString(), const QString& key = QString());
    int Count() const { return count(); }
    QString ItemText(int index) const;
    QString ItemKey(int index) const;
    QString ItemImage(int index) const;
    QString ItemTag(int index) const;
    void ItemTag(int index, const QString& tag);
    // The selected item, 0 when none.
    int SelectedItem() const { return currentIndex() + 1; }
    void SelectedItem(int index) { ListIndex(index - 1); }

private:
    forms::ImageList* m_images = nullptr;
};

} // namespace forms
