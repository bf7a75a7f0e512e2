#pragma once
// A list view in report form: column headers (with keys and header icons),
// items (1-based) with sub-items in the further columns, keys, tags, item
// data and check boxes. ItemClick runs on every left click on an item (the
// chosen one too) and when the user moves with the keys, after the list
// shows the new selection; ItemCheck runs when the user changes a check box.
// Code that chooses or checks raises nothing, as in the original. A right
// press selects nothing: the window decides which row it means. Items may
// carry a small icon of an image list, bold text and a colour; several may
// be selected; the list sorts by one column's texts (without regard to
// case), up or down. Mouse positions count from the rows area, below the
// header.
#include "platform/forms/Control.h"
#include "platform/forms/InputEvents.h"

#include <QHash>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

namespace forms {

class ImageList;

enum ListSortOrderConstants { lvwAscending = 0, lvwDescending = 1 };

class ListView : public QTreeWidget, public ControlBase, public InputEvents {
    Q_OBJECT
public:
    ListView(QWidget* container, const QString& name);

    // Adds a column; width in twips; the header icon is a key of the
    // column-header image list.
    void AddColumn(const QString& caption, double widthTwips, const QString& key = QString(),
                   const QString& icon = QString());
    // Removes every column (the items keep no texts of their own then).
    void ClearColumns();
    double ColumnWidth(int column) const; // twips
    void ColumnWidth(int column, double widthTwips);
    void ColumnAlignment(int column, int alignment); // vbLeftJustify, vbRightJustify, vbCenter
    QString ColumnKey(int column) const;
    QString ColumnHeaderText(int column) const;
    void ColumnHeaderText(int column, const QString& text);
    QString ColumnHeaderIcon(int column) const;
    void ColumnHeaderIcon(int column, const QString& key);
    void SmallIcons(forms::ImageList* images) { m_images = images; }
    void ColumnHeaderIcons(forms::ImageList* images);
    // Several items may be selected (with Ctrl and Shift).
    void MultiSelect(bool on);
    int ColumnCount() const { return columnCount(); }
    // Switching check boxes on or off reaches the items already listed.
    void Checkboxes(bool on);
    bool Checkboxes() const { return m_checkboxes; }

    int AddItem(const QString& text, const QString& key = QString());
    void RemoveItem(int index);
    void Clear();
    int Count() const { return topLevelItemCount(); }
    QString ItemText(int index) const { return SubItem(index, 0); }
    void ItemText(int index, const QString& text) { SubItem(index, 0, text); }
    QString ItemSmallIcon(int index) const;
    void ItemSmallIcon(int index, const QString& key);
    bool ItemSelected(int index) const;
    void ItemSelected(int index, bool selected);
    // Data that the item carries and never shows (the original kept it in
    // the item's tool tip).
    QString ItemToolTipText(int index) const;
    void ItemToolTipText(int index, const QString& data);
    bool ItemBold(int index) const;
    void ItemBold(int index, bool bold);
    quint32 ItemForeColor(int index) const; // &H00BBGGRR
    void ItemForeColor(int index, quint32 bgr);
    // Scrolls the item into view; the first visible item (0 when none).
    void EnsureVisible(int index);
    int TopIndex() const;
    // The height of a row, twips.
    double RowHeight() const;
    // The column and the order of Sort.
    int SortKey() const { return m_sortKey; }
    void SortKey(int column) { m_sortKey = column; }
    int SortOrder() const { return m_sortOrder; }
    void SortOrder(int order) { m_sortOrder = order; }
    void Sort();
    // Column 0 is the item's text, 1 and on its sub-items.
    QString SubItem(int index, int column) const;
    void SubItem(int index, int column, const QString& text);
    QString ItemKey(int index) const;
    QString ItemTag(int index) const;
    void ItemTag(int index, const QString& tag);
    bool ItemChecked(int index) const;
    void ItemChecked(int index, bool checked);
    int SelectedItem() const;
    // Chooses the item (and only it) without scrolling the list.
    void SelectedItem(int index);

    // What a person's plain left click on the item does: only it selected,
    // then ItemClick.
    void UserItemClick(int index);
    // What a person's click on the item's check box does: the mark turns,
    // then ItemCheck.
    void UserItemCheck(int index);

    std::function<void(int)> ItemClick;
    std::function<void(int)> ItemCheck;
    // Button, Shift, X, Y (twips inside the rows area).
    std::function<void(int, int, double, double)> MouseUp;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QTreeWidgetItem* Item(int index) const { return topLevelItem(index - 1); }
    void RaiseItemClick(QTreeWidgetItem* item);
    // Takes the item out of the list; while a check mark's change is still
    // on the stack, it is deleted only once that change has returned.
    void Retire(QTreeWidgetItem* item);

    // An ItemCheck handler may rebuild the list: the items it removes
    // outlive the change of the check mark that raised it.
    int m_checkRaising = 0;
    std::vector<std::unique_ptr<QTreeWidgetItem>> m_retired;

    forms::ImageList* m_images = nullptr;
    forms::ImageList* m_headerImages = nullptr;
    QHash<int, Qt::Alignment> m_alignments;
    int m_sortKey = 0;
    int m_sortOrder = lvwAscending;
    bool m_checkboxes = false;
    bool m_quiet = false;
};

} // namespace forms
