#include "platform/forms/TabStrip.h"

#include "platform/forms/Events.h"
#include "platform/forms/Form.h"

namespace forms {

TabStrip::TabStrip(QWidget* container, const QString& name)
    : QTabBar(ContainerOf(container)), ControlBase(*this, name)
{
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0 && !m_adding)
            Raise(*this, "Click", Click);
    });
}

int TabStrip::AddTab(const QString& key, const QString& caption)
{
    // The first tab becomes the chosen one without a Click: the strip opens on it.
    m_adding = true;
    const int index = addTab(caption);
    m_adding = false;
    setTabData(index, key);
    return index + 1;
}

QString TabStrip::TabKey(int index) const { return tabData(index - 1).toString(); }

int TabStrip::IndexOf(const QString& key) const
{
    for (int i = 0; i < count(); ++i)
        if (tabData(i).toString() == key)
            return i + 1;
    return 0;
}

} // namespace forms
