#pragma once
// The demo product "Редуктор" for the Pro/ENGINEER stand-in: two
// executions of a gearbox with parts, a phantom fastener set, a wire
// assembly and library items, its group drawing and two part drawings, the
// material files and the session's config and search-path files. Every
// model is written at version ".1"; two runs write the same bytes.
#include "platform/cadsession/Result.h"

#include <QString>

namespace proe {

// The group drawing, relative to the demo folder.
extern const char* const kDemoGroupDrawing; // "project/ab301234005_sb_reduktor.drw.1"

cadsession::Status WriteDemo(const QString& folder);

} // namespace proe
