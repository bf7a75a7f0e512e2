#pragma once
// The start macros that the program's installation writes, and only those:
// four lines ended by CR-LF in windows-1251, the third calling
// CATIA.SystemService.ExecuteBackgroundProcessus with one string. This is
// no script interpreter; anything else is refused.
#include <QByteArray>
#include <QString>
#include <optional>

namespace catia {

// The command string of the macro, or none when it is not a start macro.
std::optional<QString> StartMacroCommand(const QByteArray& macro);

} // namespace catia
