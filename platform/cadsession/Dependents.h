#pragma once
// Documents held because another holds them (the components of an
// assembly in session): each keeps the ids of its holders, and a document
// that nothing holds any more, and that was not entered for itself, leaves
// with the last of them.
#include "platform/cadsession/SessionState.h"

#include <QStringList>

namespace cadsession {

// `holders(document)` gives the QStringList& of the ids holding it,
// `own(document)` whether it was entered for itself. Removes the document
// and, in turn, every document only it held; the ids removed, in order.
template <class Model, class Holders, class Own>
QStringList ReleaseWithDependents(SessionState<Model>& state, const QString& id, Holders holders, Own own)
{
    QStringList gone;
    QStringList pending{id};
    while (!pending.isEmpty()) {
        const QString next = pending.takeFirst();
        if (!state.Find(next) || gone.contains(next))
            continue;
        state.Remove(next);
        gone.append(next);
        for (OpenDocument<Model>& document : state.documents) {
            QStringList& held = holders(document);
            if (held.removeAll(next) > 0 && held.isEmpty() && !own(document))
                pending.append(document.id);
        }
    }
    return gone;
}

// The ids of the documents that hold this one and are not being released.
template <class Model, class Holders>
QStringList HoldersOf(const SessionState<Model>& state, const QString& id, Holders holders)
{
    const OpenDocument<Model>* document = state.Find(id);
    if (!document)
        return {};
    QStringList ids;
    for (const QString& holder : holders(const_cast<OpenDocument<Model>&>(*document))) {
        if (state.Find(holder))
            ids.append(holder);
    }
    return ids;
}

} // namespace cadsession
