#pragma once
// A library object on a fresh test database, made for each test. A fixture
// that needs rows writes them in its own SetUp before calling this one,
// since the object loads its caches when it is made.
#include "quorvanet/clsQuorvanet.h"
#include "quorvanet/tests/TestDb.h"

#include <gtest/gtest.h>

#include <memory>

namespace quorvanet_test {

class QuorvanetOnTestDb : public ::testing::Test {
protected:
    void SetUp() override { q = db.NewQuorvanet(); }

    TestDb db;
    std::unique_ptr<clsQuorvanet> q;
};

} // namespace quorvanet_test
