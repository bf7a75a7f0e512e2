// Setting the program folder: the five look-up caches and the functions object.
#include "quorvanet/clsQuorvanet.h"

#include "platform/desktop/MsgBox.h"
#include "quorvanet/tests/QuorvanetListsProbe.h"
#include "quorvanet/tests/QuorvanetFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

#include <gtest/gtest.h>

namespace {

using quorvanet_test::QuorvanetOnTestDb;
using quorvanet_test::TestDb;
using Probe = QuorvanetListsProbe;

// These tests check what setting the program folder does to the five look-up caches and to the
// object's database connection. The fixture puts rows into a test database, ThisAppPath runs the
// loaders, and the probe reads the filled arrays and lists. Recorded message boxes and the
// differences between open and close counts show how each loader reached the database. The caches
// are filled only while ThisAppPath runs, so rows must be stored before it, and later changes show
// only after it is called again.
TEST(ProgramFolder, WithoutADatabaseEveryCacheIsEmptyAndNothingIsShown)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("a/b/c/d/e/program");
    QDir().mkpath(folder);
    clsQuorvanet q;
    desktop::MsgBoxRecorder boxes;
    const int opens = jet::OpenCount();
    q.ThisAppPath(folder);
    EXPECT_EQ(jet::OpenCount(), opens);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(Probe::ProgramFolder(q), folder);

    const basic::StrArray2& masks = Probe::Masks(q);
    EXPECT_EQ(masks.UBound(2), 2000) << "the masks cache keeps its rows made in advance, all empty";
    EXPECT_EQ(masks(5, 0), "");
    EXPECT_TRUE(Probe::Registry(q).IsEmpty());
    EXPECT_TRUE(Probe::Names(q).IsEmpty());
    EXPECT_TRUE(Probe::Documents(q).isEmpty());
    EXPECT_TRUE(Probe::Paths(q).IsEmpty());
    EXPECT_TRUE(Probe::HasFunc(q));
    // With no mask loaded the text comes back unchanged; with the fixture's mask loaded, a similar
    // text gets a line break.
    EXPECT_EQ(q.StringWithBreak2("Болт М12", "SP"), "Болт М12");

    // Starts as true so that the false checked below proves ConnIsExist wrote the flag.
    bool bConn = true;
    EXPECT_FALSE(q.ConnIsExist(bConn));
    EXPECT_FALSE(bConn);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Stores a known set of rows for the five caches ahead of each test. The tests call ThisAppPath
// themselves, so they can change the tables first or start counting connections.
class Caches : public QuorvanetOnTestDb {
protected:
    void SetUp() override
    {
        db.Exec("INSERT INTO MASKS (MASK, SP) VALUES ('Xxxw W10', '5')");
        db.Exec("INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM, DATA, DESI) "
                "VALUES ('П1', 'АБВГ', '123456', '001', 'Корпус', '01.02.2024', 'Иванов')");
        db.Exec("INSERT INTO NAIMS (NAIM, NAIMS) VALUES ('Болт', 'Болты')");
        // The same document twice: the cache must keep one entry, which is why the tests expect a
        // document count of 1.
        db.Exec("INSERT INTO DOCUMS (DOCUM) VALUES ('ГОСТ 7798-70'), ('ГОСТ 7798-70')");
        db.Exec("INSERT INTO PATHS (PATH, REFER) VALUES ('Сборки', '')");
        QuorvanetOnTestDb::SetUp();
    }
    // UBound(2) is the highest row index, so an empty array gives -1 and a count of 0. The masks
    // array is the exception: one loaded mask sits in row 0 and the bound is 1, so its bound is
    // compared without adding one.
    void ExpectCaches(int masks, int registry, int names, int documents, int paths)
    {
        EXPECT_EQ(Probe::Masks(*q).UBound(2), masks) << "masks (highest row: the rows loaded)";
        EXPECT_EQ(Probe::Registry(*q).UBound(2) + 1, registry) << "registry";
        EXPECT_EQ(Probe::Names(*q).UBound(2) + 1, names) << "names";
        EXPECT_EQ(Probe::Documents(*q).size(), documents) << "documents";
        EXPECT_EQ(Probe::Paths(*q).UBound(2) + 1, paths) << "paths";
    }
};

TEST_F(Caches, SettingTheFolderLoadsTheFiveCaches)
{
    desktop::MsgBoxRecorder boxes;
    // The counts run on across tests and include the fixture's own connections, so only
    // differences from here mean anything.
    const int opens = jet::OpenCount();
    const int closes = jet::CloseCount();
    q->ThisAppPath(db.ProgramFolder());
    EXPECT_EQ(jet::OpenCount() - opens, 1) << "the five loaders share one connection";
    EXPECT_EQ(jet::CloseCount() - closes, 0) << "kept for the opening that follows";
    bool bConn = false;
    EXPECT_TRUE(q->ConnIsExist(bConn));
    EXPECT_TRUE(bConn) << "the object holds no connection after the loaders: the check opens one";
    EXPECT_EQ(jet::OpenCount() - opens, 1) << "the check takes the loaders' connection";
    // bConn is true, so this call ends the bracket and closes the connection the loaders left: one
    // opening and one closing in total.
    q->ConnEnd(bConn);
    EXPECT_EQ(jet::CloseCount() - closes, 1);
    ExpectCaches(1, 1, 1, 1, 1);
    EXPECT_EQ(Probe::Masks(*q)(5, 0), "Xxxw W10");
    // The designation is FIRM, CODE and NUMB joined by dots, and it is the key ObozIsRegistered is
    // asked for below.
    EXPECT_EQ(Probe::Registry(*q)(1, 0), "АБВГ.123456.001");
    EXPECT_EQ(Probe::Names(*q)(1, 0), "Болты");
    EXPECT_EQ(Probe::Documents(*q), QStringList{"ГОСТ 7798-70"});
    EXPECT_EQ(Probe::Paths(*q)(1, 0), "Сборки");
    // 2 means found. Other tests here show 0 for a designation absent from a filled cache and -1
    // when the cache is empty.
    EXPECT_EQ(q->ObozIsRegistered("АБВГ.123456.001"), 2);
    // The mask's SP is 5, and the fifth character of the text, the blank, gives way to the line
    // break.
    EXPECT_EQ(q->StringWithBreak2("Винт М16", "SP"), "Винт\r\nМ16");
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The loaders' connection serves the opening that follows only while the
// file found then is the file the loaders read, as it was; otherwise that
// opening closes it and opens the file it finds. Rows written meanwhile
// through another connection are read either way (whether the write gave
// the file a new stamp depends on the tick of the file system's clock).
TEST_F(Caches, TheRegistryCacheHoldsOnlyRowsWithTheirWholeDesignation)
{
    // Three of these rows lack one part of the designation, as an empty text or as Null, and must
    // be left out. Only the fourth joins the fixture's row, which makes two.
    db.Exec("INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM) VALUES "
            "('П1', 'АБВГ', '', '002', 'без кода'), ('П1', 'АБВГ', '123456', NULL, 'без номера'), "
            "('П1', NULL, '123456', '003', 'без фирмы'), ('П2', 'ДЕЖЗ', '712345', '004', 'Вал')");
    q->ThisAppPath(db.ProgramFolder());
    const basic::StrArray2& registry = Probe::Registry(*q);
    ASSERT_EQ(registry.UBound(2) + 1, 2);
    EXPECT_EQ(registry(1, 0), "АБВГ.123456.001");
    // Skipped rows leave no gap: the fourth inserted row lands at index 1, right after the
    // fixture's.
    EXPECT_EQ(registry(1, 1), "ДЕЖЗ.712345.004");
    EXPECT_EQ(registry(0, 1), "П2");
    EXPECT_EQ(registry(2, 1), "Вал");
    EXPECT_EQ(q->ObozIsRegistered("АБВГ.123456.003"), 0);
}

// Each case loads the caches, changes the file or leaves it alone, then opens again. The open and
// close counts tell whether the loaders' connection was taken over or dropped.
TEST_F(Caches, TheLoadersConnectionServesTheNextOpeningOfTheSameFileOnly)
{
    const struct {
        const char* what;
        std::function<void(TestDb&)> meanwhile;
        int opensAgain; // -1: either
        bool found;
        bool newRow;
    } cases[] = {
        {"nothing changed", [](TestDb&) {}, 0, true, false},
        {"a row added by another connection",
         [](TestDb& t) { t.Exec("INSERT INTO NAIMS (NAIM, NAIMS) VALUES ('Винт', 'Винты')"); }, -1, true, true},
        {"the file replaced by another database",
         [](TestDb& t) {
             // The new database is built beside the old one and renamed over it. A connection
             // already open would still read the old file, where the added row is missing, so
             // finding that row proves a fresh opening.
             const QString other = t.ProgramFolder() + "/other.mdb";
             quorvanet_test::MakeDatabase(other, {});
             jet::Connection conn;
             // A failed ASSERT leaves only this lambda, not the test; the loop would go on with
             // the case.
             ASSERT_TRUE(conn.Open(other, QString(), jet::Connection::Mode::Existing));
             conn.Execute("INSERT INTO NAIMS (NAIM, NAIMS) VALUES ('Винт', 'Винты')");
             conn.Close();
             ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(t.DatabasePath()).constData()), 0);
         },
         1, true, true},
        {"the file gone", [](TestDb& t) { ASSERT_TRUE(QFile::remove(t.DatabasePath())); }, 0, false, false},
    };
    for (const auto& c : cases) {
        // Each case needs its own database, since some of them replace or delete the file.
        TestDb fresh;
        fresh.Exec("INSERT INTO NAIMS (NAIM, NAIMS) VALUES ('Болт', 'Болты')");
        std::unique_ptr<clsQuorvanet> object = fresh.NewQuorvanet();
        object->ThisAppPath(fresh.ProgramFolder());
        c.meanwhile(fresh);
        // Counted after the change, because replacing the file opens and closes a connection of
        // its own.
        const int opens = jet::OpenCount();
        const int closes = jet::CloseCount();
        bool bConn = false;
        EXPECT_EQ(object->ConnIsExist(bConn), c.found) << c.what;
        const int opened = jet::OpenCount() - opens;
        if (c.opensAgain >= 0) {
            EXPECT_EQ(opened, c.opensAgain) << c.what;
        }
        // Reuse means found with nothing opened, hence no closing. A new opening closes the kept
        // connection once, and so does a missing file, where nothing is opened but the kept
        // connection must still go. For the added row both 0 opened with 0 closed and 1 with 1
        // pass.
        EXPECT_EQ(jet::CloseCount() - closes, c.found && opened == 0 ? 0 : 1) << c.what << ": the kept one closed";
        if (c.found) {
            EXPECT_EQ(object->ExtractFromField("NAIMS", "NAIM").contains("Винт"), c.newRow) << c.what;
        }
        object->ConnEnd(bConn);
    }
}

TEST_F(Caches, OnTheSharedConnectionALoaderThatFailsShowsItsOwnBoxAndTheOthersLoad)
{
    // Only the names loader depends on this table, so its failure must neither spoil the shared
    // connection nor stop the loaders after it.
    db.Exec("DROP TABLE NAIMS");
    desktop::MsgBoxRecorder boxes;
    const int opens = jet::OpenCount();
    q->ThisAppPath(db.ProgramFolder());
    EXPECT_EQ(jet::OpenCount() - opens, 1);
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_TRUE(boxes.Prompts().first().startsWith("ExtractFromNAIMS: ")) << boxes.Prompts().first().toStdString();
    ExpectCaches(1, 1, 0, 1, 1);
}

TEST_F(Caches, ADamagedFileIsSaidAtEachLoadersAttemptAsBefore)
{
    // The test's own connection is closed before the file under it is overwritten.
    db.Db().Close();
    {
        QFile file(db.DatabasePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(1000, '\x7f'));
    }
    desktop::MsgBoxRecorder boxes;
    q->ThisAppPath(db.ProgramFolder());
    const QString damaged = "Файл базы данных повреждён: " + db.ProgramFolder() + "/BAZA.mdb";
    // A failed opening leaves nothing to share, so each loader tries again and shows the same
    // message.
    EXPECT_EQ(boxes.Prompts(), QStringList(5, damaged)) << "one attempt of each of the five loaders";
    // The masks array keeps its prepared empty rows, as it does without a database; its bound
    // drops to the loaded number only after a successful load.
    EXPECT_EQ(Probe::Masks(*q).UBound(2), 2000);
    EXPECT_TRUE(Probe::Registry(*q).IsEmpty());
    EXPECT_TRUE(Probe::Names(*q).IsEmpty());
    EXPECT_TRUE(Probe::Documents(*q).isEmpty());
    EXPECT_TRUE(Probe::Paths(*q).IsEmpty());
}

TEST_F(Caches, SettingTheFolderAgainReloadsFromTheDatabaseAsItNowStands)
{
    q->ThisAppPath(db.ProgramFolder());
    db.Exec("INSERT INTO MASKS (MASK, SP) VALUES ('W10', '2')");
    db.Exec("DELETE FROM REGISTRY");
    db.Exec("INSERT INTO NAIMS (NAIM, NAIMS) VALUES ('Вал', 'Валы')");
    db.Exec("INSERT INTO DOCUMS (DOCUM) VALUES ('ГОСТ 5915-70')");
    db.Exec("DELETE FROM PATHS");
    ExpectCaches(1, 1, 1, 1, 1); // nothing is seen before the folder is set again

    bool bConn = false;
    // Opened before the reload, so that the loaders find a connection already held; the count is
    // taken after it, so any opening by a loader would show.
    ASSERT_TRUE(q->ConnIsExist(bConn));
    const int opens = jet::OpenCount();
    q->ThisAppPath(db.ProgramFolder());
    EXPECT_EQ(jet::OpenCount(), opens) << "inside the caller's bracket no loader opens a connection";
    // The loaders leave the caller's connection open, so the caller still has to end the bracket.
    q->ConnEnd(bConn);
    // Masks go from 1 to 2, registry from 1 to 0, names from 1 to 2, distinct documents from 1 to
    // 2. Paths stay at 1 although the table is empty.
    ExpectCaches(2, 0, 2, 2, 1);
    EXPECT_EQ(Probe::Paths(*q)(1, 0), "") << "PATHS without rows: one empty row";
    EXPECT_EQ(q->ObozIsRegistered("АБВГ.123456.001"), -1);
    // The new mask has SP 2, so the second character of the text, the digit 1, is replaced by the
    // break.
    EXPECT_EQ(q->StringWithBreak2("М16", "SP"), "М\r\n6");
}

} // namespace

namespace {

// Compares each cache with a count taken by SQL from the seeded tables, so the demo rows may
// change without new numbers here.
TEST(ProgramFolderDemo, TheDemoRowsLoadWithoutAMessage)
{
    TestDb::Options options;
    options.seed = true;
    TestDb db(options);
    auto q = db.NewQuorvanet();
    desktop::MsgBoxRecorder boxes;
    q->ThisAppPath(db.ProgramFolder());
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('\n').toStdString();
    EXPECT_EQ(Probe::Masks(*q).UBound(2), db.Scalar("SELECT COUNT(*) FROM MASKS WHERE LENGTH(MASK) > 0").toInt());
    // Counting without a condition also demands that no demo row lacks a part of its designation,
    // since the loader would skip it.
    EXPECT_EQ(Probe::Registry(*q).UBound(2) + 1, db.Scalar("SELECT COUNT(*) FROM REGISTRY").toInt());
    EXPECT_EQ(Probe::Names(*q).UBound(2) + 1,
              db.Scalar("SELECT COUNT(*) FROM NAIMS WHERE LENGTH(NAIM) > 0 AND LENGTH(NAIMS) > 0").toInt());
    EXPECT_EQ(Probe::Documents(*q).size(), db.Scalar("SELECT COUNT(DISTINCT DOCUM) FROM DOCUMS").toInt());
    // This holds only while the demo has at least one path: an empty table would give a cache of
    // one row against a count of 0.
    EXPECT_EQ(Probe::Paths(*q).UBound(2) + 1, db.Scalar("SELECT COUNT(*) FROM PATHS").toInt());
}

} // namespace
