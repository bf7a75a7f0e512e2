#pragma once
// A list view in report form: column headers, items (1-based) with sub-items
// in the further columns, keys, tags and check boxes. ItemClick runs when the
// user chooses an item and ItemCheck when the user changes a check box; code
// that does either raises nothing, as in the original. Items may carry a
// small icon of an image list; several may be selected; the list sorts by
// one column's texts (without regard to case), up or down.
#include "platform/forms/Control.h"
#include "platform/forms/InputEvents.h"

#include <QHash>
#include <QTreeWidget>
#include <functional>

namespace forms {

class ImageList;

enum ListSortOrderConstants { lvwAscending = 0, lvwDescending = 1 };

class ListView : public QTreeWidget, public ControlBase, public InputEvents {
    Q_OBJECT
public:
    ListView(QWidget* container, const QString& name);

    // Adds a column; width in twips.
    void AddColumn(const QString& caption, double widthTwips);
    double ColumnWidth(int column) const; // twips
    void ColumnWidth(int column, double widthTwips);
    void ColumnAlignment(int column, int alignment); // vbLeftJustify, vbRightJustify, vbCenter
    void SmallIcons(forms::ImageList* images) { m_images = images; }
    // Several items may be selected (with Ctrl and Shift).
    void MultiSelect(bool on);
    int ColumnCount() const { return columnCount(); }
    void Checkboxes(bool on) { m_checkboxes = on; }

    int AddItem(const QString& text, const QString& key = QString());
    void Clear();
    int Count() const { return topLevelItemCount(); }
    QString ItemText(int index) const { return SubItem(index, 0); }
    void ItemText(int index, const QString& text) { SubItem(index, 0, text); }
    QString ItemSmallIcon(int index) const;
    void ItemSmallIcon(int index, const QString& key);
    bool ItemSelected(int index) const;
    void ItemSelected(int index, bool selected);
    // Scrolls the item into view; the first visible item (0 when none).
    void EnsureVisible(int index);
    int TopIndex() const;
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
    void SelectedItem(int index);

    std::function<void(int)> ItemClick;
    std::function<void(int)> ItemCheck;
    // Button, Shift, X, Y (twips inside the list).
    std::function<void(int, int, double, double)> MouseUp;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QTreeWidgetItem* Item(int index) const { return topLevelItem(index - 1); }

    forms::ImageList* m_images = nullptr;
    QHash<int, Qt::Alignment> m_alignments;
    int m_sortKey = 0;
    int m_sortOrder = lvwAscending;
    bool m_checkboxes = false;
    bool m_quiet = false;
};

} // namespace forms
