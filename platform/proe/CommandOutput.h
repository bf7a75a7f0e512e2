#pragma once
// The records the proe command prints: the session, its models and
// windows, and the content of a model.
#include "platform/proe/ProeSession.h"

namespace proe {

// The model that MODEL names in session: its Origin, FullFileName or
// FileName; null when none.
const OpenModel* FindModel(const SessionState& state, const QString& name);

// `model <n> kind modified|saved current|- window|nowindow FileName Origin dependent-of`.
void PrintModelRecord(const SessionState& state, qsizetype index);
// The session, model, window and diagnostics records, or their JSON.
int PrintStatus(Session& session, bool json);

// The content records of `inspect`: a drawing's sheets (one when `sheet`
// is not 0) with their items; a part's or assembly's items and mass. With
// the session, components in it read "insession" and an assembly's mass
// sums them; `holder` is the model as the session would hold it (its full
// name places the components' relative names).
void PrintContent(const ModelData& model, int sheet, Session* session = nullptr, const OpenModel* holder = nullptr);

} // namespace proe
