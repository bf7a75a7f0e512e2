#pragma once
// What the editor's tests on a CAD session share: library points composed
// into the document's list as a person does it (a click on the point, then
// "add").
#include "mavo/drawing/frmTT.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"

#include <span>

// Adds the library point of each text; the number of the document's points.
inline int TTEditorAddPoints(frmTT& w, std::span<const char* const> points)
{
    for (const char* text : points) {
        for (int i = 1; i <= w.lvPoints->Count(); ++i) {
            if (w.lvPoints->ItemText(i) == QString::fromUtf8(text)) {
                w.lvPoints->SelectedItem(i);
                w.lvPoints->ItemClick(i);
                w.mnuPointAdd->Trigger();
            }
        }
    }
    return w.lvTextTT->Count();
}
