#include "platform/catia/SessionState.h"

namespace catia {

void ActivateView(SessionState& state, const QString& id, qint64 sheet, qint64 view)
{
    OpenDocument* document = state.Find(id);
    if (!document || document->kind != Kind::Drawing)
        return;
    if (!document->loaded) {
        document->state.activeViews.insert(sheet, view);
    } else if (SheetData* target = document->data.drawing.FindSheet(sheet)) {
        for (const ViewData& candidate : target->views) {
            if (candidate.id == view)
                target->activeView = view;
        }
    }
}

} // namespace catia
