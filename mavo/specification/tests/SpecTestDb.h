#pragma once
// A seeded database of the test's own as the program's database object,
// with the functions object, for as long as it lives. Shared by the
// specification side's tests and benches.
#include "mavo/common/modGlobals.h"
#include "quorvanet/clsFunc.h"
#include "quorvanet/clsQuorvanet.h"
#include "quorvanet/tests/TestDb.h"

#include <memory>

class SpecTestDb : public quorvanet_test::TestDb {
public:
    SpecTestDb() : TestDb(Seeded())
    {
        auto q = NewQuorvanet();
        q->ThisAppPath(ProgramFolder());
        goQuorvanet = std::shared_ptr<clsQuorvanet>(std::move(q));
        goFunc = std::make_shared<clsFunc>();
    }
    ~SpecTestDb()
    {
        goQuorvanet.reset();
        goFunc.reset();
    }
    SpecTestDb(const SpecTestDb&) = delete;
    SpecTestDb& operator=(const SpecTestDb&) = delete;

    static Options Seeded()
    {
        Options options;
        options.seed = true;
        return options;
    }
};
