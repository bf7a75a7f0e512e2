#pragma once
// A combo box's entries in their order, for a test to compare at once.
#include "platform/forms/ComboBox.h"

#include <QStringList>

inline QStringList ComboItems(const forms::ComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.ListCount(); ++i)
        items.append(box.List(i));
    return items;
}
