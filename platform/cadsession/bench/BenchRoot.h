#pragma once
// For the benchmarks: a platform root of the run's own, which the stand-ins'
// sessions and settings use, removed at the end.
#include <QTemporaryDir>

namespace cadsession {

class BenchRoot : public QTemporaryDir {
public:
    BenchRoot() { qputenv("MAVO_PLATFORM_ROOT", path().toLocal8Bit()); }
};

} // namespace cadsession
