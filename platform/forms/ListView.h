#pragma once
// A list view in report form: column headers, items (1-based) with sub-items
// in the further columns, keys, tags and check boxes. ItemClick runs when the
// user chooses an item and ItemCheck when the user changes a check box; code
// that does either raises nothing, as in the original.
#include "platform/forms/Control.h"

#include <QTreeWidget>
#include <functional>

namespace forms {

class ListView : public QTreeWidget, public ControlBase {
    Q_OBJECT
public:
    ListView(QWidget* container, const QString& name);

    // Adds a column; width in twips.
    void AddColumn(const QString& caption, double widthTwips);
    int ColumnCount() const { return columnCount(); }
    void Checkboxes(bool on) { m_checkboxes = on; }

    int AddItem(const QString& text, const QString& key = QString());
    void Clear();
    int Count() const { return topLevelItemCount(); }
    QString ItemText(int index) const { return SubItem(index, 0); }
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
    std::function<void()> DblClick;

private:
    QTreeWidgetItem* Item(int index) const { return topLevelItem(index - 1); }

    bool m_checkboxes = false;
    bool m_quiet = false;
};

} // namespace forms
