#pragma once
// The reader and writer of the session manifest ("mavo-catia-session").
// The documents' content is not in it: each entry names its working copy,
// and the reader gives entries not loaded. The active sheet and each
// sheet's active view are kept here, so activating is no content change.
#include "platform/catia/CatiaResult.h"
#include "platform/catia/SessionState.h"

#include <QByteArray>
#include <QHash>

namespace catia {

struct Manifest {
    SessionState state; // the documents not loaded
};

Result<Manifest> ReadManifest(const QByteArray& bytes, const QString& file);
QByteArray WriteManifest(const SessionState& state);

// Puts the manifest's active sheet and views over a document's content.
void ApplyActivation(const DocumentActivation& activation, DocumentData& data);
// The activation a loaded document's content gives.
DocumentActivation ActivationOf(const DocumentData& data);

} // namespace catia
