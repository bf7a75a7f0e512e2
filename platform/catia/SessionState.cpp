#include "platform/catia/SessionState.h"

namespace catia {

OpenDocument* SessionState::Find(const QString& id)
{
    for (OpenDocument& document : documents) {
        if (document.id == id)
            return &document;
    }
    return nullptr;
}

void SessionState::Activate(const QString& id)
{
    activation.removeAll(id);
    activation.append(id);
    active = id;
}

void SessionState::Remove(const QString& id)
{
    documents.removeIf([&id](const OpenDocument& document) { return document.id == id; });
    activation.removeAll(id);
    if (active == id)
        active = activation.isEmpty() ? QString() : activation.last();
}

void SessionState::ActivateSheet(const QString& id, qint64 sheet)
{
    OpenDocument* document = Find(id);
    if (!document || document->kind != Kind::Drawing)
        return;
    if (!document->loaded)
        document->activation.activeSheet = sheet;
    else if (document->data.drawing.FindSheet(sheet))
        document->data.drawing.activeSheet = sheet;
}

void SessionState::ActivateView(const QString& id, qint64 sheet, qint64 view)
{
    OpenDocument* document = Find(id);
    if (!document || document->kind != Kind::Drawing)
        return;
    if (!document->loaded) {
        document->activation.activeViews.insert(sheet, view);
    } else if (SheetData* target = document->data.drawing.FindSheet(sheet)) {
        for (const ViewData& candidate : target->views) {
            if (candidate.id == view)
                target->activeView = view;
        }
    }
}

} // namespace catia
