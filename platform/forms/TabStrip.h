#pragma once
// A tab strip: tabs with a key and a caption, 1-based. Click runs when the
// chosen tab changes, by the user or by code.
#include "platform/forms/Control.h"

#include <QTabBar>
#include <functional>

namespace forms {

class TabStrip : public QTabBar, public ControlBase {
    Q_OBJECT
public:
    TabStrip(QWidget* container, const QString& name);

    int AddTab(const QString& key, const QString& caption);
    int Count() const { return count(); }
    QString TabKey(int index) const;
    QString TabCaption(int index) const { return tabText(index - 1); }
    // The chosen tab, 0 when none.
    int SelectedItem() const { return currentIndex() + 1; }
    void SelectedItem(int index) { setCurrentIndex(index - 1); }
    // The index of the tab of that key, 0 when none.
    int IndexOf(const QString& key) const;

    std::function<void()> Click;

private:
    bool m_adding = false;
};

} // namespace forms
