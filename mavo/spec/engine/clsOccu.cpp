#include "mavo/spec/engine/clsOccu.h"

std::vector<std::unique_ptr<clsOccu>> goArrOccu;

// A new record lists one finished part, with an empty path, so that callers
// can always read element 0 of the list.
clsOccu::clsOccu() : mFinishedPaths{QString()} {}
