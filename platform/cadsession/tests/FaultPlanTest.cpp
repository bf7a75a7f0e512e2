// The test's fault plan: failures n times, and a lost connection at the
// n-th call of a member, once.
#include "platform/cadsession/FaultPlan.h"

#include <gtest/gtest.h>

namespace {

TEST(SessionFaultPlan, ALostConnectionFiresOnceAtItsOrdinal)
{
    cadsession::FaultPlan plan;
    plan.LoseConnection("Table.GetCellNote", 3, 462);
    EXPECT_FALSE(plan.Lost("Table.GetCellNote"));
    EXPECT_FALSE(plan.Lost("Table.GetText")) << "other members are not counted";
    EXPECT_FALSE(plan.Lost("Table.GetCellNote"));
    EXPECT_EQ(plan.Lost("Table.GetCellNote"), 462);
    EXPECT_FALSE(plan.Lost("Table.GetCellNote"));
    plan.Fail("Save", "Save: no room", 2);
    EXPECT_EQ(plan.Take("Save"), "Save: no room");
    EXPECT_EQ(plan.Take("Save"), "Save: no room");
    EXPECT_FALSE(plan.Take("Save"));
}

} // namespace
