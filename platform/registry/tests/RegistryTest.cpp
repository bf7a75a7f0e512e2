/*
 * Exercises the registry from its plain read and write functions to the handle-based calls, the
 * settings and the class registration, against hive files in a temporary folder. Each root key has
 * its own file below the platform root, and the tests often write or inspect that file directly to
 * see what the registry makes of it. Many of them concern the parse kept in memory: when it may be
 * used again, when the file must be read anew, and when a change has to reach the disk. The
 * counters of parses and file reads run on through the process, so the tests compare differences
 * and not totals.
 */
#include "platform/registry/ClassRegistry.h"
#include "platform/registry/HiveFile.h"
#include "platform/registry/HiveStore.h"
#include "platform/registry/PlatformRoot.h"
#include "platform/registry/Registry.h"
#include "platform/registry/Settings.h"
#include "platform/registry/TempPlatformRoot.h"
#include "platform/fs/tests/TestFiles.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLockFile>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>

using namespace registry;

namespace {

// Shared by most tests; each has a platform root of its own, so values under this path do not
// carry over from one test to the next.
const QString kKey = QStringLiteral("Software\\Test");

// GoogleTest makes a new fixture for each test. The root is therefore set before the test's body
// runs and put back after it, even when a failed ASSERT leaves the body early.
class RegistryTest : public ::testing::Test {
protected:
    TempPlatformRoot root;
};

TEST_F(RegistryTest, PlatformRootFollowsTheEnvironment)
{
    EXPECT_EQ(PlatformRoot(), QDir(root.Path()).absolutePath());
    // Without its own variable the root falls back to the folder mavo under XDG_DATA_HOME, and
    // without that one to .local/share/mavo in the home folder.
    qunsetenv("MAVO_PLATFORM_ROOT");
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/xdg-here");
    EXPECT_EQ(PlatformRoot(), QStringLiteral("/tmp/xdg-here/mavo"));
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PlatformRoot(), QDir::homePath() + QStringLiteral("/.local/share/mavo"));
    qputenv("XDG_DATA_HOME", oldData);
    qputenv("MAVO_PLATFORM_ROOT", root.Path().toLocal8Bit());
}

// A root asked for again and again answers from what it was last time only
// while the environment gives the same absolute text; a relative root
// follows the current folder.
TEST_F(RegistryTest, PlatformRootAskedAgainFollowsChangesOfTheRootAndTheFolder)
{
    const QString given = root.Path();
    // The path is cleaned as text: /a/../b/ becomes /b, though neither folder exists.
    qputenv("MAVO_PLATFORM_ROOT", (given + QStringLiteral("/a/../b/")).toLocal8Bit());
    EXPECT_EQ(PlatformRoot(), given + QStringLiteral("/b"));
    EXPECT_EQ(PlatformRoot(), given + QStringLiteral("/b")) << "asked again";
    qputenv("MAVO_PLATFORM_ROOT", (given + QStringLiteral("/c")).toLocal8Bit());
    EXPECT_EQ(PlatformRoot(), given + QStringLiteral("/c"));

    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir().mkpath(given + QStringLiteral("/one")));
    ASSERT_TRUE(QDir().mkpath(given + QStringLiteral("/two")));
    // From here the variable keeps the same text while the current folder changes, so a root
    // remembered by that text alone would still point below /one after the move to /two.
    qputenv("MAVO_PLATFORM_ROOT", "relative");
    ASSERT_TRUE(QDir::setCurrent(given + QStringLiteral("/one")));
    EXPECT_EQ(PlatformRoot(), QDir(given + QStringLiteral("/one/relative")).absolutePath());
    ASSERT_TRUE(QDir::setCurrent(given + QStringLiteral("/two")));
    EXPECT_EQ(PlatformRoot(), QDir(given + QStringLiteral("/two/relative")).absolutePath());
    // The current folder must leave the temporary root before that root is deleted at the end of
    // the test.
    QDir::setCurrent(before);
    qputenv("MAVO_PLATFORM_ROOT", given.toLocal8Bit());
    EXPECT_EQ(PlatformRoot(), QDir(given).absolutePath());
}

TEST_F(RegistryTest, ValuesPersistInTheHiveFileOfTheirRoot)
{
    // Every root key has a file of its own, so the same path under HKEY_CURRENT_USER stays absent.
    ASSERT_TRUE(WriteText(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("a"), QStringLiteral("1")));
    EXPECT_TRUE(QFile::exists(root.Path() + QStringLiteral("/registry/HKEY_LOCAL_MACHINE.hive")));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kKey));
    EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\TEST"), QStringLiteral("A")), QStringLiteral("1"));
    // Nothing but the hive is left behind: no temporary file of the atomic save, no lock file.
    const QStringList files = QDir(root.Path() + QStringLiteral("/registry")).entryList(QDir::Files);
    for (const QString& f : files)
        EXPECT_TRUE(f.endsWith(QStringLiteral(".hive"))) << f.toStdString();
}

TEST_F(RegistryTest, AHiveItCannotReadIsNeverOverwritten)
{
    QDir().mkpath(root.Path() + QStringLiteral("/registry"));
    const QString path = root.Path() + QStringLiteral("/registry/HKEY_CURRENT_USER.hive");
    const QByteArray newer("MAVO-HIVE 9\n[Software\\Later]\n\"k\"=future:1\n");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(newer);
    file.close();
    // A write stores the whole hive, so going on from a hive that could not be read would replace
    // its contents with the new value alone. The change has to fail instead.
    EXPECT_FALSE(WriteText(HKEY_CURRENT_USER, kKey, QStringLiteral("a"), QStringLiteral("1")));
    EXPECT_FALSE(CreateKey(HKEY_CURRENT_USER, kKey));
    // A read does not report the trouble: it gives the caller's default, as for an absent value.
    // HiveProblem tells the two apart.
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("a"), QStringLiteral("d")), QStringLiteral("d"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), newer);
    EXPECT_EQ(HiveProblem(HKEY_CURRENT_USER), QStringLiteral("hive file of a newer version (MAVO-HIVE 9)"));
    EXPECT_EQ(HiveProblem(HKEY_LOCAL_MACHINE), QString()) << "an absent hive is an empty one";
}

// Hive files as an editor of another system or a damaged disk leaves them.
class HiveFiles : public RegistryTest {
protected:
    QString Path() const { return root.Path() + QStringLiteral("/registry/HKEY_CURRENT_USER.hive"); }
    // Writes the hive's file behind the registry's back. With old set the stamp lies an hour back,
    // so a parse of it is trusted at once; without it the file counts as just changed.
    void Put(const QByteArray& bytes, bool old = true)
    {
        QDir().mkpath(root.Path() + QStringLiteral("/registry"));
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        // The bytes must reach the file before the stamp is set; written later, at the close, they
        // would move the stamp to the present again.
        file.flush();
        // Changed long ago, as a hive at the start of the program is.
        if (old) {
            ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        }
    }
    // Gives the hive's file the stamp, as a file system with that clock would.
    bool Stamp(const QDateTime& modified) const
    {
        // ReadWrite opens the file without emptying it, so only the stamp changes. The result is
        // returned so that the caller's own ASSERT can end the test.
        QFile file(Path());
        return file.open(QIODevice::ReadWrite) && file.setFileTime(modified, QFileDevice::FileModificationTime);
    }
    // Reads the file itself, not what the registry holds in memory.
    QByteArray Bytes() const { return ReadAll(Path()); }
};

TEST_F(HiveFiles, CrLfLineEndsAreRead)
{
    Put("MAVO-HIVE 1\r\n[Software\\Test]\r\n\"a\"=sz:\"1\"\r\n\"b\"=dword:7\r\n");
    EXPECT_EQ(HiveProblem(HKEY_CURRENT_USER), QString());
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("a")), QStringLiteral("1"));
    // A carriage return left on the line would make the number "7\r", which is none.
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kKey, QStringLiteral("b"))->number, 7u);
}

TEST_F(HiveFiles, ADamagedHiveIsNamedAndKept)
{
    const QList<QPair<QByteArray, QString>> cases = {
        {"MAVO-HIVE 1\n[Software\\Test]\n\"a\"=sz:\"1\"\n\"b\"\n", QStringLiteral("malformed line 4")},
        {"MAVO-HIVE 1\n[Software\\Test]\n\"a\"=sz:\"1\n", QStringLiteral("malformed line 3")},
    };
    for (const auto& [bytes, problem] : cases) {
        Put(bytes);
        EXPECT_EQ(HiveProblem(HKEY_CURRENT_USER), problem);
        // In the first case "a" stands on a sound line before the damage, yet it is not given out:
        // a hive is read whole or not at all.
        EXPECT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("a"), QStringLiteral("d")), QStringLiteral("d"));
        EXPECT_FALSE(WriteText(HKEY_CURRENT_USER, kKey, QStringLiteral("c"), QStringLiteral("2")));
        EXPECT_EQ(Bytes(), bytes);
    }
}

TEST_F(HiveFiles, BytesThatAreNotUtf8SurviveAWriteOfAnotherValue)
{
    // In UTF-8 \xe9 would need bytes after it to continue the character, and \xff and \xfe never
    // occur, so none of them can be decoded in the usual way.
    const QByteArray value = "\"a\"=sz:\"Caf\xe9 \xff\xfe\"\n";
    Put("MAVO-HIVE 1\n[Software\\Test]\n" + value);
    // Storing "b" writes the whole hive again, so the line of "a" passes through parsing and
    // serializing and must come out byte for byte.
    ASSERT_TRUE(WriteText(HKEY_CURRENT_USER, kKey, QStringLiteral("b"), QStringLiteral("Шрифт")));
    EXPECT_TRUE(Bytes().contains("\n" + value)) << Bytes().toStdString();
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("b")), QStringLiteral("Шрифт"));
}

TEST_F(HiveFiles, AHiveIsParsedOnceAndAgainOnlyWhenItsFileChanged)
{
    Put("MAVO-HIVE 1\n[Software\\Test]\n\"a\"=sz:\"1\"\n");
    const int parses = HiveParseCount();
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("a")), QStringLiteral("1"));
    // The first of the fifty reads parses the file; the other 49 use that parse.
    EXPECT_EQ(HiveParseCount(), parses + 1);

    // Another program changes the file: the next read sees it.
    Put("MAVO-HIVE 1\n[Software\\Test]\n\"a\"=sz:\"2\"\n", false);
    // The size is the same as before, but the stamp has moved from an hour ago to the present.
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("a")), QStringLiteral("2"));
}

// The registration tool unregisters and registers a library again at every
// start: the hive's file is new, its bytes are as they were.
TEST_F(HiveFiles, AHiveWrittenAgainWithTheSameBytesIsNotParsedAgain)
{
    const QByteArray same = "MAVO-HIVE 1\n[Software\\Test]\n\"a\"=sz:\"1\"\n";
    // The fresh stamp matters: the parse is not trusted yet, so the reads go to the file and have
    // to find out from its bytes that nothing changed.
    Put(same, false);
    ASSERT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("a")), QStringLiteral("1"));
    const int parses = HiveParseCount();
    for (int i = 0; i < 20; ++i) {
        Put(same, false);
        ASSERT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("a")), QStringLiteral("1"));
    }
    // The bytes may have been read again each time, but since they equal those of the last parse,
    // that parse stays in use.
    EXPECT_EQ(HiveParseCount(), parses);

    // Bytes that differ, even in a file of the same size, are parsed.
    Put("MAVO-HIVE 1\n[Software\\Test]\n\"a\"=sz:\"2\"\n", false);
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("a")), QStringLiteral("2"));
    EXPECT_EQ(HiveParseCount(), parses + 1);
    // A file that vanished is an empty hive again.
    ASSERT_TRUE(QFile::remove(Path()));
    // The parse in memory must not outlive its file; the read gives the default.
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("a"), QStringLiteral("d")), QStringLiteral("d"));
}

// A parse is trusted once the file system's clock has moved on since the
// file's last change: later reads then leave the file alone. Before that
// every read reads the file again, so that a change within the same tick
// of that clock, which keeps size, file and stamp, is seen. A stamp of a
// whole second comes from a file system that stamps to the second or
// coarser; any other from one that stamps with the kernel's clock.
TEST_F(HiveFiles, AHiveIsReadAgainOnlyWhileItsStampMayStillChange)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime wholeSecond = QDateTime::fromSecsSinceEpoch(now.toSecsSinceEpoch());
    // At 12:00:05.400 the whole second is 12:00:05.000 and this stamp 12:00:04.123. The 123
    // milliseconds keep it from ever looking like a stamp of a whole second.
    const QDateTime fineSecondAgo = wholeSecond.addMSecs(-1000 + 123);
    // The stamp of "just now" is moved on by a millisecond if it falls on a whole second, as it
    // would otherwise count as a coarse one. A whole-second stamp one second back is still too
    // young, because its clock may tick more slowly than once a second; a minute back is old
    // enough.
    const struct {
        const char* what;
        QDateTime modified;
        // Whether the reads after the first leave the file alone.
        bool trusted;
    } cases[] = {
        {"stamped finely a second ago", fineSecondAgo, true},
        {"stamped finely just now", now.addMSecs(now.time().msec() == 0 ? 1 : 0), false},
        {"stamped to the whole second a second ago", wholeSecond.addSecs(-1), false},
        {"stamped to the whole second a minute ago", wholeSecond.addSecs(-60), true},
    };
    for (const auto& c : cases) {
        Put("MAVO-HIVE 1\n[Software\\Test]\n\"a\"=sz:\"1\"\n", false);
        // Started before the stamp is set. If 50 milliseconds or more have gone once the reads are
        // done, an untrusted case is passed over, as its stamp may have become old enough to
        // trust.
        QElapsedTimer sinceStamped;
        sinceStamped.start();
        ASSERT_TRUE(Stamp(c.modified));
        ASSERT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("a")), QStringLiteral("1")) << c.what;
        // Taken after the first read, which may have to load the file in any case; only the five
        // repeated reads count.
        const int reads = HiveFileReadCount();
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("a")), QStringLiteral("1")) << c.what;
        // A machine so busy that a tenth of a second passed has seen the
        // fresh stamp grow old: that case proves nothing this time.
        if (!c.trusted && sinceStamped.elapsed() >= 50)
            continue;
        // A trusted parse needs no look into the file, so the count stays; an untrusted one reads
        // the file once for each of the five.
        EXPECT_EQ(HiveFileReadCount() - reads, c.trusted ? 0 : 5) << c.what;
        if (c.trusted)
            continue;
        // Changed in place within the same tick: same size, same file, same stamp.
        Put("MAVO-HIVE 1\n[Software\\Test]\n\"a\"=sz:\"2\"\n", false);
        // Putting the old stamp back leaves nothing but the bytes to tell "1" from "2". Only the
        // untrusted cases come this far, since a trusted parse would rightly miss such a change.
        ASSERT_TRUE(Stamp(c.modified));
        EXPECT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("a")), QStringLiteral("2")) << c.what;
    }
}

// A read of many values (the settings) looks at each hive's file once, even
// one so fresh that its stamp is not trusted yet; what another process
// writes meanwhile is seen once the read has ended, and a change this
// process makes reads the file as it is.
TEST_F(HiveFiles, ReadsAsOneLookAtEachHiveOnce)
{
    // The change has to come from another process, so that the registry here gets no word of it;
    // cp does that.
    const QString cp = QStandardPaths::findExecutable(QStringLiteral("cp"));
    ASSERT_FALSE(cp.isEmpty());
    Put("MAVO-HIVE 1\n[Software\\Test]\n\"a\"=sz:\"1\"\n", false);
    // Lies beside the registry folder and not in it, so it is no hive until it is copied over one.
    const QString next = root.Path() + QStringLiteral("/next.hive");
    QFile file(next);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("MAVO-HIVE 1\n[Software\\Test]\n\"a\"=sz:\"2\"\n");
    file.close();
    {
        // The reads count as one for as long as this object lives, so the block around it sets
        // where the view of the hive ends.
        const ReadAsOne outer;
        // The first read inside the block fixes what later ones see: "1", although the file holds
        // "2" from the copy onwards.
        ASSERT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("a")), QStringLiteral("1"));
        const int reads = HiveFileReadCount();
        ASSERT_EQ(QProcess::execute(cp, {next, Path()}), 0);
        {
            // A nested read joins the one around it. Its end must not end the outer one, which the
            // read after this block checks.
            const ReadAsOne inner;
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("a")), QStringLiteral("1"));
        }
        EXPECT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("a")), QStringLiteral("1")) << "the outer read goes on";
        EXPECT_EQ(HiveFileReadCount(), reads);
        // A change takes the file as it is: the other process's value stays.
        ASSERT_TRUE(WriteText(HKEY_CURRENT_USER, kKey, QStringLiteral("b"), QStringLiteral("own")));
        EXPECT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("b")), QStringLiteral("own"));
        // The write took in the file as cp left it, added "b" and stored both. Reads in the same
        // block go on from that state and no longer from the "1" seen before.
        EXPECT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("a")), QStringLiteral("2"));
    }
    ASSERT_EQ(QProcess::execute(cp, {next, Path()}), 0);
    // The copied file holds only "a", so the "b" written above is gone.
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("b")), QString()) << "seen after the read";
}

// The registration tool and the stand-ins' commands change hives from
// processes of their own; a read after such a change sees it, also when the
// change comes within the same tick of the clock as the one before.
TEST_F(HiveFiles, AChangeByAnotherProcessIsSeenAtTheNextRead)
{
    const QString cp = QStandardPaths::findExecutable(QStringLiteral("cp"));
    ASSERT_FALSE(cp.isEmpty());
    // The old stamp makes the first parse trusted, so the first copy must be noticed by its new
    // stamp.
    Put("MAVO-HIVE 1\n[Software\\Test]\n\"a\"=sz:\"1\"\n");
    ASSERT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("a")), QStringLiteral("1"));
    // The copies may follow each other within one tick, and all have the same size. From the
    // second on, the stamp alone may therefore not show the change.
    for (const char* value : {"2", "3", "4"}) {
        const QString source = root.Path() + QStringLiteral("/next.hive");
        QFile next(source);
        ASSERT_TRUE(next.open(QIODevice::WriteOnly | QIODevice::Truncate));
        next.write(QByteArray("MAVO-HIVE 1\n[Software\\Test]\n\"a\"=sz:\"") + value + "\"\n");
        next.close();
        // cp writes into the hive's own file: same size, same file.
        ASSERT_EQ(QProcess::execute(cp, {source, Path()}), 0);
        EXPECT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("a")), QString::fromLatin1(value));
    }
}

TEST_F(HiveFiles, AValueStoredAgainAsItIsWritesNothing)
{
    // With the stamp an hour back, any write would show as a later time.
    Put("MAVO-HIVE 1\n[Software\\Test]\n\"a\"=sz:\"1\"\n");
    const QDateTime before = QFileInfo(Path()).lastModified();
    // "A" names the stored "a" and the text is equal, so there is nothing to change. The key that
    // exists and the absent value below are likewise successes without a write.
    ASSERT_TRUE(WriteText(HKEY_CURRENT_USER, kKey, QStringLiteral("A"), QStringLiteral("1")));
    ASSERT_TRUE(CreateKey(HKEY_CURRENT_USER, kKey));
    ASSERT_TRUE(DeleteValue(HKEY_CURRENT_USER, kKey, QStringLiteral("absent")));
    EXPECT_EQ(QFileInfo(Path()).lastModified(), before);
}

TEST_F(HiveFiles, WhatIsStoredAlreadyNeedsNoLockOfTheHive)
{
    Put("MAVO-HIVE 1\n[Software\\Test]\n\"a\"=sz:\"1\"\n");
    const QByteArray before = Bytes();
    // Another program holds the hive: a change would wait for it.
    QLockFile other(Path() + QStringLiteral(".lock"));
    // This is the lock a change of the hive takes. A timeout of 0 means the test does not wait if
    // it cannot have it.
    ASSERT_TRUE(other.tryLock(0));
    QElapsedTimer waited;
    waited.start();
    EXPECT_TRUE(WriteText(HKEY_CURRENT_USER, kKey, QStringLiteral("a"), QStringLiteral("1")));
    EXPECT_TRUE(DeleteValue(HKEY_CURRENT_USER, kKey, QStringLiteral("absent")));
    {
        // A batch whose changes all turn out to be none must not take the lock at its end either.
        WriteBatch batch;
        EXPECT_TRUE(WriteText(HKEY_CURRENT_USER, kKey, QStringLiteral("a"), QStringLiteral("1")));
        EXPECT_TRUE(CreateKey(HKEY_CURRENT_USER, kKey));
        EXPECT_TRUE(batch.End());
    }
    EXPECT_LT(waited.elapsed(), 5000) << "no change waited for the lock";
    EXPECT_EQ(Bytes(), before);
    // The batch that follows has a real change and needs the lock, so it must be free by then.
    other.unlock();

    // The same batch with a real change among the values writes it.
    WriteBatch batch;
    // This one changes nothing, the next one does; the batch has to write if even one of its
    // changes is real.
    ASSERT_TRUE(WriteText(HKEY_CURRENT_USER, kKey, QStringLiteral("a"), QStringLiteral("1")));
    ASSERT_TRUE(WriteText(HKEY_CURRENT_USER, kKey, QStringLiteral("b"), QStringLiteral("2")));
    EXPECT_TRUE(batch.End());
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("b")), QStringLiteral("2"));
    EXPECT_TRUE(Bytes().contains("\"b\"=sz:\"2\""));
}

TEST_F(HiveFiles, ABatchWritesEachHiveOnceAtItsEnd)
{
    // The header alone is a valid hive without keys.
    Put("MAVO-HIVE 1\n");
    const QByteArray empty = Bytes();
    WriteBatch batch;
    ASSERT_TRUE(WriteText(HKEY_CURRENT_USER, kKey, QStringLiteral("a"), QStringLiteral("1")));
    ASSERT_TRUE(WriteText(HKEY_CURRENT_USER, kKey, QStringLiteral("b"), QStringLiteral("2")));
    // This "a" exists only in the batch so far; the deletion has to work on the pending state and
    // not on the file.
    ASSERT_TRUE(DeleteValue(HKEY_CURRENT_USER, kKey, QStringLiteral("a")));
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("b")), QStringLiteral("2")) << "the batch's own reads see it";
    EXPECT_EQ(Bytes(), empty) << "nothing written yet";
    {
        // The end of an inner batch only hands its changes on; the file is written when the
        // outermost one ends.
        WriteBatch inner;
        ASSERT_TRUE(WriteText(HKEY_CURRENT_USER, kKey, QStringLiteral("c"), QStringLiteral("3")));
        EXPECT_TRUE(inner.End());
        EXPECT_EQ(Bytes(), empty) << "the outer batch writes";
    }
    EXPECT_TRUE(batch.End());
    // "a" was set and deleted within the batch and never reaches the file. The parent key Software
    // gets a line of its own before Software\Test, and "b" and "c" keep the order in which they
    // were stored.
    EXPECT_EQ(Bytes(), QByteArray("MAVO-HIVE 1\n[Software]\n[Software\\Test]\n\"b\"=sz:\"2\"\n\"c\"=sz:\"3\"\n"));
}

TEST_F(RegistryTest, AChangeThatFailsGivesItsReason)
{
    QDir().mkpath(root.Path() + QStringLiteral("/registry"));
    QFile newer(root.Path() + QStringLiteral("/registry/HKEY_CURRENT_USER.hive"));
    ASSERT_TRUE(newer.open(QIODevice::WriteOnly));
    newer.write("MAVO-HIVE 9\n");
    newer.close();
    // Each change fails for one reason only. The name with a tab goes to HKEY_LOCAL_MACHINE, for
    // example, whose hive is absent and thus fine, so the refusal comes from the name and not from
    // the newer hive.
    const struct {
        const char* what;
        std::function<bool(QString*)> change;
        QString reason;
    } cases[] = {
        {"hive of a newer version", [](QString* e) { return WriteText(HKEY_CURRENT_USER, kKey, "a", "1", e); },
         "hive file of a newer version (MAVO-HIVE 9)"},
        {"a name with a control character",
         [](QString* e) { return WriteNumber(HKEY_LOCAL_MACHINE, kKey, "a\tb", 1, e); }, StatusText(ERROR_INVALID_PARAMETER)},
        {"a root key", [](QString* e) { return DeleteKey(HKEY_LOCAL_MACHINE, "", e); }, "a root key cannot be removed"},
        {"no root key", [](QString* e) { return CreateKey(0x42, kKey, e); }, "The handle is invalid."},
        {"a setting without a key", [](QString* e) { return SaveSetting("Mavo", "Settings", "", "1", e); },
         "a setting needs an application, a section and a key"},
        {"a class without a ProgID", [](QString* e) { return RegisterClass("", "{1}", "/x.so", e); },
         "a class registration needs a ProgID and a class id"},
    };
    for (const auto& c : cases) {
        QString reason;
        EXPECT_FALSE(c.change(&reason)) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
    }
    // 1234 is there as a status without a constant in this list; even such a number must give some
    // text, so that a message never ends up empty.
    for (const qint32 status : {ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, ERROR_WRITE_FAULT, ERROR_MORE_DATA, 1234})
        EXPECT_FALSE(StatusText(status).isEmpty()) << status;
    EXPECT_NE(StatusText(ERROR_FILE_NOT_FOUND), StatusText(ERROR_WRITE_FAULT));
}

TEST_F(RegistryTest, PlainFunctionsReadWriteAndDelete)
{
    // The empty name is the key's default value; ValueNames below lists it as an empty string.
    ASSERT_TRUE(WriteText(HKEY_CURRENT_USER, kKey, QString(), QStringLiteral("default")));
    ASSERT_TRUE(WriteNumber(HKEY_CURRENT_USER, kKey, QStringLiteral("n"), 42));
    // Writing a value creates the key it belongs to, here Sub below the test key.
    ASSERT_TRUE(WriteText(HKEY_CURRENT_USER, kKey + QStringLiteral("\\Sub"), QStringLiteral("x"), QStringLiteral("y")));
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QString()), QStringLiteral("default"));
    // A number is not a text: the default comes back.
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, kKey, QStringLiteral("n"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kKey, QStringLiteral("N"))->number, 42u);
    EXPECT_EQ(ValueNames(HKEY_CURRENT_USER, kKey), (QStringList{QString(), QStringLiteral("n")}));
    EXPECT_EQ(SubKeyNames(HKEY_CURRENT_USER, kKey), QStringList{QStringLiteral("Sub")});

    // Replaces the value first stored as "n" and does not add a second one.
    ASSERT_TRUE(WriteNumber(HKEY_CURRENT_USER, kKey, QStringLiteral("N"), 7));
    EXPECT_EQ(ValueNames(HKEY_CURRENT_USER, kKey).size(), 2) << "the same name in other case is the same value";

    ASSERT_TRUE(DeleteValue(HKEY_CURRENT_USER, kKey, QStringLiteral("n")));
    EXPECT_FALSE(ReadValue(HKEY_CURRENT_USER, kKey, QStringLiteral("n")).has_value());
    EXPECT_TRUE(DeleteValue(HKEY_CURRENT_USER, kKey, QStringLiteral("never")));

    // Takes the subkey Sub along but leaves the parent Software, even though that was only created
    // on the way to the deleted key.
    ASSERT_TRUE(DeleteKey(HKEY_CURRENT_USER, QStringLiteral("software\\test")));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kKey + QStringLiteral("\\Sub")));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, QStringLiteral("Software")));
    EXPECT_FALSE(DeleteKey(HKEY_CURRENT_USER, QString())) << "a root key stays";
    EXPECT_FALSE(WriteText(0x80000009u, kKey, QString(), QStringLiteral("x"))) << "no such root";
}

TEST_F(RegistryTest, OpenCreateAndClose)
{
    HKey key = 0;
    // Opening never creates: the key has to be made by RegCreateKeyEx first.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, QStringLiteral("a\\b"), KEY_QUERY_VALUE, &key), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, QStringLiteral("a\\b"), 0x3F, &key), ERROR_SUCCESS);
    // The count covers the whole process, so this holds only if earlier tests closed the handles
    // they opened.
    EXPECT_EQ(OpenKeyCount(), 1);
    HKey sub = 0;
    // The name is taken relative to the open key, so "c" becomes a\b\c under the same root.
    ASSERT_EQ(RegCreateKeyEx(key, QStringLiteral("c"), 0x3F, &sub), ERROR_SUCCESS);
    EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, QStringLiteral("A\\B\\C")));
    EXPECT_EQ(RegCloseKey(sub), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // A closed handle is no longer known, so closing it again is reported and does no harm to
    // other handles.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(OpenKeyCount(), 0);
    // The key outlives its handles and is found in other letters.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, QStringLiteral("A\\b"), KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCreateKeyEx(12345, QStringLiteral("x"), 0x3F, &key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, QStringLiteral("bad\nname"), 0x3F, &key), ERROR_INVALID_PARAMETER);
}

// One stored value and what a query of it has to report.
struct QueryCase {
    const char* what;
    Value stored;
    // Size of the caller's buffer, passed in through the same variable that receives the real
    // size.
    quint32 capacity;
    qint32 status;
    quint32 size;      // size reported back
    QByteArray data;   // data received (when status is success)
};

TEST_F(RegistryTest, QueryHandsOutAnsiDataAndHonoursTheBufferSize)
{
    const QString t254(254, QLatin1Char('x'));
    const QString t255(255, QLatin1Char('x'));
    // Sizes count the closing zero. 254 letters and the zero make 255 and just fit; 255 letters
    // need 256, so the call fails but names the size required. The number 0x01020304 comes lowest
    // byte first, as 04 03 02 01.
    const std::vector<QueryCase> cases = {
        {"short text with its zero", Value::Text(QStringLiteral("ab")), 255, ERROR_SUCCESS, 3, QByteArray("ab\0", 3)},
        {"254 characters fit 255 bytes", Value::Text(t254), 255, ERROR_SUCCESS, 255, t254.toLatin1() + QByteArray(1, '\0')},
        {"255 characters do not", Value::Text(t255), 255, ERROR_MORE_DATA, 256, {}},
        {"Cyrillic in windows-1251", Value::Text(QStringLiteral("Шрифт")), 255, ERROR_SUCCESS, 6,
         QByteArray("\xD8\xF0\xE8\xF4\xF2\0", 6)},
        {"no code in 1251 becomes ?", Value::Text(QStringLiteral("a\u4E2D")), 255, ERROR_SUCCESS, 3, QByteArray("a?\0", 3)},
        {"number as four bytes", Value::Number(0x01020304u), 255, ERROR_SUCCESS, 4, QByteArray("\x04\x03\x02\x01", 4)},
        {"empty text is its zero", Value::Text(QString()), 1, ERROR_SUCCESS, 1, QByteArray(1, '\0')},
    };
    for (const QueryCase& c : cases) {
        ASSERT_TRUE(WriteValue(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("v"), c.stored)) << c.what;
        HKey key = 0;
        ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
        // A value that no case stores, so a type left unset would show. The type is expected even
        // when the buffer is too small.
        quint32 type = 99;
        quint32 size = c.capacity;
        // Filled beforehand to show that a call which fails for lack of room leaves the buffer
        // alone.
        QByteArray data("untouched");
        EXPECT_EQ(RegQueryValueEx(key, QStringLiteral("v"), &type, &data, &size), c.status) << c.what;
        EXPECT_EQ(size, c.size) << c.what;
        EXPECT_EQ(type, c.stored.type) << c.what;
        EXPECT_EQ(data, c.status == ERROR_SUCCESS ? c.data : QByteArray("untouched")) << c.what;
        // The size alone, without a buffer.
        size = 0;
        // Without a buffer the incoming size of 0 is no shortage: the call succeeds and tells how
        // much room is needed, 256 for the 255 letters.
        EXPECT_EQ(RegQueryValueEx(key, QStringLiteral("v"), nullptr, nullptr, &size), ERROR_SUCCESS) << c.what;
        EXPECT_EQ(size, c.size) << c.what;
        RegCloseKey(key);
    }
}

TEST_F(RegistryTest, QueryOfWhatIsNotThere)
{
    ASSERT_TRUE(CreateKey(HKEY_LOCAL_MACHINE, kKey));
    HKey key = 0;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kKey, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    quint32 size = 255;
    QByteArray data;
    EXPECT_EQ(RegQueryValueEx(key, QStringLiteral("none"), nullptr, &data, &size), ERROR_FILE_NOT_FOUND);
    // A default value that was never set is missing, which differs from one that is set to an
    // empty text.
    EXPECT_EQ(RegQueryValueEx(key, QString(), nullptr, &data, &size), ERROR_FILE_NOT_FOUND) << "no default value set";
    EXPECT_EQ(RegQueryValueEx(777, QStringLiteral("none"), nullptr, &data, &size), ERROR_INVALID_HANDLE);
    RegCloseKey(key);
}

TEST_F(RegistryTest, SetTakesAnsiTextUpToItsZero)
{
    HKey key = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKey, 0x3F, &key), ERROR_SUCCESS);
    // The first four bytes are ГОСТ in windows-1251. The text ends at the zero that follows, so
    // "junk" is not stored, though the nine bytes passed include it.
    EXPECT_EQ(RegSetValueEx(key, QStringLiteral("t"), REG_SZ, QByteArray("\xC3\xCE\xD1\xD2\0junk", 9)), ERROR_SUCCESS);
    // Four bytes with the lowest first: 10 00 00 00 in hex is 16.
    EXPECT_EQ(RegSetValueEx(key, QStringLiteral("n"), REG_DWORD, QByteArray("\x10\0\0\0", 4)), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("t")), QStringLiteral("ГОСТ"));
    EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, kKey, QStringLiteral("n"))->number, 16u);
}

TEST_F(RegistryTest, ClassRegistrationLeadsFromProgIdToLibrary)
{
    EXPECT_TRUE(ServerFileOfProgId(QStringLiteral("lib.clsA")).isEmpty());
    // Both classes name the same library file, so that removing one can be shown to leave the
    // other's way to it intact.
    ASSERT_TRUE(RegisterClass(QStringLiteral("lib.clsA"), QStringLiteral("{0A}"), QStringLiteral("/p/liblib.so")));
    ASSERT_TRUE(RegisterClass(QStringLiteral("lib.clsB"), QStringLiteral("{0B}"), QStringLiteral("/p/liblib.so")));
    EXPECT_EQ(ClassIdOfProgId(QStringLiteral("LIB.CLSA")), QStringLiteral("{0A}"));
    EXPECT_EQ(ServerFileOfProgId(QStringLiteral("lib.clsA")), QStringLiteral("/p/liblib.so"));
    // The way goes from the ProgID to the class id and from there to this key, whose default value
    // is the library's path.
    EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\{0A}\\InprocServer32"), QString()),
              QStringLiteral("/p/liblib.so"));
    // Only the ProgID is given; the class id has to be looked up from it before its key goes, or
    // the CLSID entry would stay behind.
    ASSERT_TRUE(UnregisterClass(QStringLiteral("lib.clsA")));
    EXPECT_TRUE(ServerFileOfProgId(QStringLiteral("lib.clsA")).isEmpty());
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\{0A}")));
    EXPECT_EQ(ServerFileOfProgId(QStringLiteral("lib.clsB")), QStringLiteral("/p/liblib.so")) << "the other class stays";
    EXPECT_TRUE(UnregisterClass(QStringLiteral("lib.clsA"))) << "unregistering twice is no error";
}

// What the registration tool takes for registered already must be exactly
// what a registration again would leave as it is.
TEST_F(RegistryTest, AClassIsHeldExactlyWhenRegisteringItAgainWritesNothing)
{
    const QString progId = QStringLiteral("lib.clsA");
    const QString classId = QStringLiteral("{0A}");
    const QString library = QStringLiteral("/p/liblib.so");
    // Reads the stored file afresh at each call, so two calls show whether a registration in
    // between changed a byte.
    const auto classBytes = [] { return ReadAll(HiveFilePath(HKEY_CLASSES_ROOT)); };
    struct Case {
        const char* name;
        std::function<bool()> change; // applied to the registered class
        // Expected both of HoldsClass and of the comparison of bytes, which is what ties the two
        // together.
        bool held;
    };
    // Keys are found in any letters, so a ProgID's key spelled LIB.CLSA still holds the class, and
    // registering again keeps that spelling. The ProgID stored as a value under the class is
    // compared exactly, so there other letters count as a difference. A class id stored as a
    // number is not a text and does not count, and extra values beside the expected ones do not
    // matter.
    const Case cases[] = {
        {"as registered", [] { return true; }, true},
        {"values beside it",
         [] { return WriteText(HKEY_CLASSES_ROOT, QStringLiteral("lib.clsA\\Clsid"), QStringLiteral("x"), QStringLiteral("1")); },
         true},
        {"its ProgID's key in other letters",
         [] {
             return DeleteKey(HKEY_CLASSES_ROOT, QStringLiteral("lib.clsA"))
                 && WriteText(HKEY_CLASSES_ROOT, QStringLiteral("LIB.CLSA\\Clsid"), QString(), QStringLiteral("{0A}"));
         },
         true},
        {"another library file",
         [] {
             return WriteText(HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\{0A}\\InprocServer32"), QString(),
                              QStringLiteral("/q/liblib.so"));
         },
         false},
        {"the class's ProgID in other letters",
         [] { return WriteText(HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\{0A}\\ProgID"), QString(), QStringLiteral("LIB.clsA")); },
         false},
        {"no ProgID under the class", [] { return DeleteKey(HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\{0A}\\ProgID")); }, false},
        {"a class id that is a number",
         [] { return WriteNumber(HKEY_CLASSES_ROOT, QStringLiteral("lib.clsA\\Clsid"), QString(), 10); }, false},
        {"unregistered", [] { return UnregisterClass(QStringLiteral("lib.clsA")); }, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a clean registration. On the first round there is nothing to
        // delete, which counts as success.
        ASSERT_TRUE(DeleteKey(HKEY_CLASSES_ROOT, QStringLiteral("lib.clsA")) && DeleteKey(HKEY_CLASSES_ROOT, QStringLiteral("CLSID")));
        ASSERT_TRUE(RegisterClass(progId, classId, library));
        ASSERT_TRUE(c.change()) << c.name;
        const QByteArray before = classBytes();
        // Loaded straight from the file, so HoldsClass judges what is on the disk.
        HiveFile hive;
        ASSERT_TRUE(hive.Load(HiveFilePath(HKEY_CLASSES_ROOT)));
        EXPECT_EQ(HoldsClass(hive, progId, classId, library), c.held) << c.name;
        ASSERT_TRUE(RegisterClass(progId, classId, library));
        // Checks both directions: a held class must leave the bytes alone, and one not held must
        // make the registration write something.
        EXPECT_EQ(classBytes() == before, c.held) << c.name;
    }
}

} // namespace
