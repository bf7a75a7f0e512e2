// The check at the start of a member call: another process's flush is
// picked up, nothing is read while the manifest stands, and an ended
// session refuses; and new files that are never written over.
#include "platform/cadsession/Files.h"
#include "platform/cadsession/tests/TestHost.h"
#include "platform/cadsession/tests/ToyModel.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A new file's writer that was killed leaves its temporary beside the file;
// the next save of that file removes it, but never a temporary whose writer
// still holds its lock, nor another file's.
TEST(SessionFiles, TheNextSaveRemovesTheTemporaryOfAKilledWriter)
{
    QTemporaryDir dir;
    const auto make = [&](const QString& name) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left");
        EXPECT_TRUE(file.flush());
        EXPECT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
        return dir.filePath(name);
    };
    make(QStringLiteral("m.prt.3.mavo-Kill01"));
    const QString busy = make(QStringLiteral("m.prt.3.mavo-Busy01"));
    make(QStringLiteral("other.prt.2.mavo-Kill02"));
    const int busyFd = ::open(QFile::encodeName(busy).constData(), O_RDONLY);
    ASSERT_EQ(::flock(busyFd, LOCK_EX), 0);
    ASSERT_TRUE(cadsession::SaveNewBytes(dir.filePath("m.prt.3"), "model"));
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, QStringList({"m.prt.3", "m.prt.3.mavo-Busy01", "other.prt.2.mavo-Kill02"}));
    ::close(busyFd);
}

// A picture is read from a regular file only: a pipe is refused at once,
// with the reason.
TEST(SessionFiles, APictureIsNeverReadFromAPipe)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("logo.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const auto read = cadsession::ReadPictureFile(fifo);
    ASSERT_FALSE(read);
    EXPECT_TRUE(read.Description().startsWith("Add: cannot read '" + fifo + "': ")) << qPrintable(read.Description());
    EXPECT_TRUE(read.Description().contains(QStringLiteral("именованный канал"))) << qPrintable(read.Description());
    const auto missing = cadsession::ReadPictureFile(dir.filePath("none.png"));
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.Description().startsWith("Add: cannot read '" + dir.filePath("none.png") + "': "));
}

// A document's file is read whole from a regular file only, up to 64 MiB;
// what cannot be opened gives the system's reason or the caller's text.
TEST(SessionFiles, ADocumentIsReadFromARegularFileOfAtMost64MiB)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath("a.toy");
    ASSERT_TRUE(cadsession::SaveBytes(plain, "{}\n"));
    const auto read = cadsession::ReadDocumentBytes(plain);
    ASSERT_TRUE(read) << qPrintable(read.Description());
    EXPECT_EQ(read.Value(), "{}\n");

    const QString big = dir.filePath("big.toy");
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(cadsession::kMaxDocumentBytes + 1));
    file.close();
    EXPECT_EQ(cadsession::ReadDocumentBytes(big).Description(), big + ": larger than 64 MiB");

    const QString fifo = dir.filePath("pipe.toy");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const auto piped = cadsession::ReadDocumentBytes(fifo);
    ASSERT_FALSE(piped);
    EXPECT_TRUE(piped.Description().contains(QStringLiteral("именованный канал"))) << qPrintable(piped.Description());
    EXPECT_EQ(cadsession::ReadDocumentBytes(dir.path(), QStringLiteral(": cannot be read")).Description(),
              dir.path() + ": cannot be read");
}

} // namespace
} // namespace toysession
