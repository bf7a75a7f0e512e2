#include "mavo/specification/window/SpecFormForSect.h"

#include "mavo/specification/dialogs/SectIcons.h"
#include "mavo/specification/window/frmSpec.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/ListView.h"

QString SectSelectedOccuName(frmSpec& w)
{
    const auto* lvOccu = w.Control<forms::ListView>("lvOccu");
    const int item = lvOccu->SelectedItem();
    return item > 0 ? lvOccu->SubItem(item, 2) : QString();
}

void SectNotesPicture(frmSpec& w, bool bHasNotes)
{
    w.Control<forms::CommandButton>("cmdNote")->setIcon(bHasNotes ? SectImage(QStringLiteral("note"))
                                                                  : w.ilOccu->Picture(QStringLiteral("nonote")));
}

bool SectGridVisible(frmSpec& w, int index)
{
    return w.Control<forms::FlexGrid>("fgSpec", index)->Visible();
}
