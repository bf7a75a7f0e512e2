#pragma once
// The state of the CATIA stand-in's session, kept under the platform root
// (catia/session.ini) so that it outlives each run of the program.
#include <QString>

namespace catia {

constexpr const char* kProgId = "CATIA.Application";

QString SessionFile();
bool SessionVisible();
void SetSessionVisible(bool visible);

} // namespace catia
