#pragma once
// The progress of the specification members: texts into the panels of the
// status bar that the specification window hands in ("state", "rec").
#include "platform/forms/StatusBar.h"

// Shows the text in the bar's panel of that key; nothing without a bar or
// panel.
inline void KespPanelText(forms::StatusBar* sbOccu, const QString& key, const QString& text)
{
    if (!sbOccu)
        return;
    if (forms::Panel* panel = sbOccu->Panels(key))
        panel->Text(text);
}
