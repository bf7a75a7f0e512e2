#include "mavo/specification/builder/frmSpecRebuild.h"

#include "mavo/specification/builder/ISpecRebuildView.h"
#include "mavo/specification/builder/RecordOrder.h"
#include "mavo/specification/engine/SpecFormA.h"
#include "mavo/specification/engine/SpecFormB.h"
#include "mavo/specification/engine/clsOccu.h"
#include "mavo/specification/window/SpecWindowState.h"
#include "platform/desktop/Guarded.h"

void FillingSpecAndOccu(SpecWindowState& st, ISpecRebuildView& view, bool& bSort, const QString& sNaimForSel,
                        bool /*bMove*/, bool bFillOccu, int lastIndex)
{
    if (goArrOccu.size() < 2)
        return;
    bool locked = false;
    desktop::Guarded(desktop::OnError(QStringLiteral("FillingSpecAndOccu"), desktop::vbOKOnly), [&] {
        try {
            view.LockWindowUpdate(true);
            locked = true;
            WiringReferencesCheck(st.arrDoku);
            if (RecordOrder(bSort, sNaimForSel))
                CrossReferences();
            ArraySpBFromOccu(st.arrSpB, st.arrDoku, st.arrKomt, st.arrNote);
            ArraySpAFromSpB(st.arrSpB, st.arrSpA);
            view.FillGridA(st.arrSpA);
            view.FillGridB(st.arrSpB);
            locked = false;
            view.LockWindowUpdate(false);
            if (bFillOccu)
                view.FillingOccu(sNaimForSel, lastIndex);
        } catch (...) {
            // The window is unlocked before the message shows.
            if (locked)
                view.LockWindowUpdate(false);
            throw;
        }
    });
}
