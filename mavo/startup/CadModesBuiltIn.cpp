// Linked into the tests and benchmarks, which hold the code of every CAD
// mode themselves: their starts find the modes in the process.
#include "mavo/startup/CadModeLoad.h"

namespace {

const bool kCadModesBuiltIn = [] {
    CadModeBuiltIn(QStringLiteral("mavo_inventor"), &MavoInventorMode);
    CadModeBuiltIn(QStringLiteral("mavo_proe"), &MavoProEMode);
    return true;
}();

} // namespace
