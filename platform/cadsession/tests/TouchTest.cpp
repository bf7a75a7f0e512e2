// The check at the start of a member call: another process's flush is
// picked up, nothing is read while the manifest stands, and an ended
// session refuses; and new files that are never written over.
#include "platform/cadsession/Files.h"
#include "platform/cadsession/tests/TestHost.h"
#include "platform/cadsession/tests/ToyModel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace toysession {
namespace {

using TouchState = cadsession::SessionState<ToyCopyModel>;

TEST(SessionTouch, AnotherProcessesFlushIsPickedUpAtTheNextCall)
{
    cadsession::TestHost<ToyCopyModel> host;
    ASSERT_TRUE(host.Started());
    auto mine = host.Attach();
    auto theirs = host.Attach();
    ASSERT_TRUE(mine && theirs);
    ASSERT_TRUE(mine->Touch());
    EXPECT_EQ(mine->State().extra.pings, 0);
    theirs->SessionChange([](TouchState& state) { ++state.extra.pings; });
    ASSERT_TRUE(theirs->Flush());
    ASSERT_TRUE(mine->Touch());
    EXPECT_EQ(mine->State().extra.pings, 1);
    // Twice in a row within one file time: both flushes are seen.
    for (int n = 2; n <= 3; ++n) {
        theirs->SessionChange([](TouchState& state) { ++state.extra.pings; });
        ASSERT_TRUE(theirs->Flush());
        ASSERT_TRUE(mine->Touch());
        EXPECT_EQ(mine->State().extra.pings, n);
    }
    ASSERT_TRUE(cadsession::Session<ToyCopyModel>::End());
    EXPECT_EQ(mine->Touch().Description(), "The session has ended");
}

TEST(SessionFiles, ANewFileIsNeverWrittenOver)
{
    QTemporaryDir dir;
    ASSERT_TRUE(cadsession::SaveNewBytes(dir.filePath("new.json"), "mine"));
    const auto over = cadsession::SaveNewBytes(dir.filePath("new.json"), "theirs");
    ASSERT_FALSE(over);
    EXPECT_EQ(over.Description(), dir.filePath("new.json") + ": exists");
    QFile file(dir.filePath("new.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "mine");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file is left";
    EXPECT_FALSE(cadsession::SaveNewBytes(dir.filePath("no/such/folder.json"), "x"));
}

} // namespace
} // namespace toysession
