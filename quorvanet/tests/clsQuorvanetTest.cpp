// Finding and opening the database, the connection bracket, the schema and
// the demo database that the build makes.
#include "quorvanet/clsQuorvanet.h"

#include "platform/desktop/MsgBox.h"
#include "quorvanet/schema/Schema.h"
#include "quorvanet/tests/TestDb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using quorvanet_test::MakeDatabase;
using quorvanet_test::TestDb;

// A folder tree root/l5/l4/l3/l2/l1/app: the program folder "app" has five
// ancestors below root, so a DATA folder can stand at every level.
class DatabaseSearch : public ::testing::Test {
public:
    // A failed ASSERT here ends SetUp as a fatal failure, and gtest then skips the test body, so
    // no case runs against a missing tree.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        program = root.filePath("l5/l4/l3/l2/l1/app");
        ASSERT_TRUE(QDir().mkpath(program));
    }
    // The folder `levels` steps above the program folder.
    QString Above(int levels) const
    {
        // Each step drops the last path component: 0 gives the program folder itself, 1 gives the
        // folder l1, and 5 gives l5, which still lies inside the temporary root.
        QString path = program;
        for (int i = 0; i < levels; ++i)
            path = QFileInfo(path).path();
        return path;
    }
    void Db(const QString& folder, const QString& name)
    {
        // mkpath also succeeds when the folder already exists, so a case may put several databases
        // into one folder by calling this repeatedly.
        QDir().mkpath(folder);
        MakeDatabase(folder + "/" + name, {});
    }
    // An empty name list still makes the folder, which gives a DATA folder without a database.
    // Level 0 puts DATA inside the program folder.
    void Data(int levels, const QStringList& names, const QString& spelling = "DATA")
    {
        const QString folder = Above(levels) + "/" + spelling;
        QDir().mkpath(folder);
        for (const QString& name : names)
            Db(folder, name);
    }
    static QString Up(int levels)
    {
        // The expected paths keep their "../" steps, because the search joins them to the program
        // folder without resolving them. Up(2) gives "../../".
        QString steps;
        for (int i = 0; i < levels; ++i)
            steps += "../";
        return steps;
    }

    // QTemporaryDir deletes its tree when the fixture is destroyed, so nothing of a test stays on
    // the disk.
    QTemporaryDir root;
    QString program;
};

TEST_F(DatabaseSearch, FolderTrees)
{
    // The lambdas capture nothing and reach the fixture through the reference they are passed.
    // That works because the fixture's members are public; protected ones could not be reached
    // through a base reference from the derived test class.
    struct Case {
        const char* name;
        std::function<void(DatabaseSearch&)> make;
        // When this is false, source and fileName below are not compared; the loop then expects an
        // emptied name and an unwritten source.
        bool found;
        QString source; // after the program folder and its separator
        QString fileName;
    };
    // The two places rank the names differently: the program folder prefers BAZA.mdb, a DATA
    // folder prefers DATABASE.mdb. The search goes up at most four levels and ends at the nearest
    // DATA folder, even if that one holds no database.
    const Case cases[] = {
        {"both names in the program folder", [](DatabaseSearch& t) { t.Db(t.program, "DATABASE.mdb"); t.Db(t.program, "BAZA.mdb"); },
         true, "BAZA.mdb", "BAZA.mdb"},
        {"DATABASE.mdb alone in the program folder", [](DatabaseSearch& t) { t.Db(t.program, "DATABASE.mdb"); },
         true, "DATABASE.mdb", "DATABASE.mdb"},
        {"both names in DATA of the parent", [](DatabaseSearch& t) { t.Data(1, {"BAZA.mdb", "DATABASE.mdb"}); },
         true, "../DATA/DATABASE.mdb", "DATABASE.mdb"},
        {"BAZA.mdb alone in DATA", [](DatabaseSearch& t) { t.Data(1, {"BAZA.mdb"}); },
         true, "../DATA/BAZA.mdb", "BAZA.mdb"},
        {"DATA two levels up", [](DatabaseSearch& t) { t.Data(2, {"BAZA.mdb"}); },
         true, Up(2) + "DATA/BAZA.mdb", "BAZA.mdb"},
        {"DATA three levels up", [](DatabaseSearch& t) { t.Data(3, {"BAZA.mdb"}); },
         true, Up(3) + "DATA/BAZA.mdb", "BAZA.mdb"},
        {"DATA four levels up", [](DatabaseSearch& t) { t.Data(4, {"BAZA.mdb"}); },
         true, Up(4) + "DATA/BAZA.mdb", "BAZA.mdb"},
        {"DATA spelled in small letters", [](DatabaseSearch& t) { t.Data(2, {"DATABASE.mdb"}, "data"); },
         true, Up(2) + "data/DATABASE.mdb", "DATABASE.mdb"},
        {"the program folder wins over DATA", [](DatabaseSearch& t) { t.Data(1, {"DATABASE.mdb"}); t.Db(t.program, "BAZA.mdb"); },
         true, "BAZA.mdb", "BAZA.mdb"},
        {"the nearest DATA has no database", [](DatabaseSearch& t) { t.Data(1, {}); t.Data(2, {"BAZA.mdb"}); },
         false, "", ""},
        {"DATA five levels up", [](DatabaseSearch& t) { t.Data(5, {"BAZA.mdb"}); },
         false, "", ""},
        {"DATA only inside the program folder", [](DatabaseSearch& t) { t.Data(0, {"BAZA.mdb"}); },
         false, "", ""},
        {"a file named DATA is no folder", [](DatabaseSearch& t) {
             // A plain file of that name must not end the climb, so the real folder one level
             // higher is still reached.
             QFile f(t.Above(1) + "/DATA"); f.open(QIODevice::WriteOnly); t.Data(2, {"BAZA.mdb"}); },
         true, Up(2) + "DATA/BAZA.mdb", "BAZA.mdb"},
        {"the name in small letters, as the file system spells it", [](DatabaseSearch& t) { t.Db(t.program, "baza.mdb"); },
         true, "baza.mdb", "baza.mdb"},
        {"a folder named BAZA.mdb is no file", [](DatabaseSearch& t) {
             // The folder carries the preferred name, so a search that looked at names alone would
             // stop at it and miss DATABASE.mdb.
             QDir().mkpath(t.program + "/BAZA.mdb"); t.Db(t.program, "DATABASE.mdb"); },
         true, "DATABASE.mdb", "DATABASE.mdb"},
        {"two spellings in one folder: the first listed", [](DatabaseSearch& t) {
             // This needs a file system that tells case apart. Baza.mdb is expected although it is
             // made second, so the order of creation does not decide.
             t.Db(t.program, "baza.mdb"); t.Db(t.program, "Baza.mdb"); },
         true, "Baza.mdb", "Baza.mdb"},
        {"two spellings, one of them a folder", [](DatabaseSearch& t) {
             // A folder whose name matches in another spelling must be passed over without giving
             // up on the file beside it.
             QDir().mkpath(t.program + "/BAZA.MDB"); t.Db(t.program, "baza.mdb"); },
         true, "baza.mdb", "baza.mdb"},
        {"a link to the database counts as the file", [](DatabaseSearch& t) {
             // The target lies in the root under a name that the search does not look for, so the
             // expected result is the name of the link and not that of its target.
             t.Db(t.root.path(), "elsewhere.mdb");
             QFile::link(t.root.filePath("elsewhere.mdb"), t.program + "/BAZA.mdb"); },
         true, "BAZA.mdb", "BAZA.mdb"},
        {"a link that leads nowhere is no file", [](DatabaseSearch& t) {
             // The link is made although its target does not exist. It must be passed over, so the
             // second name gets its turn.
             QFile::link(t.root.filePath("gone.mdb"), t.program + "/BAZA.mdb"); t.Db(t.program, "DATABASE.mdb"); },
         true, "DATABASE.mdb", "DATABASE.mdb"},
        {"nothing anywhere", [](DatabaseSearch&) {}, false, "", ""},
    };
    for (const Case& c : cases) {
        // Files left by the case before would be found by this one, so the whole tree goes, root
        // included, and mkpath builds it anew.
        QDir(root.path()).removeRecursively();
        QDir().mkpath(program);
        c.make(*this);
        // A new object for each case keeps the path and file name found earlier out of the checks
        // below.
        clsQuorvanet q;
        // The marker values tell "emptied" from "not written": after a failed search the name is
        // cleared, while the source keeps its marker.
        QString naim = "untouched";
        QString source = "untouched";
        desktop::MsgBoxRecorder boxes;
        EXPECT_EQ(q.ADODB_ConnectedODBC(program, &naim, &source), c.found) << c.name;
        EXPECT_TRUE(boxes.Boxes().empty()) << c.name << ": failures are silent";
        EXPECT_EQ(naim, c.found ? c.fileName : QString()) << c.name;
        if (c.found) {
            // The result is the plain joined text, for example ".../app/../../DATA/BAZA.mdb", and
            // not a cleaned path.
            EXPECT_EQ(source, program + "/" + c.source) << c.name;
            EXPECT_EQ(q.flDB(), c.fileName) << c.name;
            // ptDB ends with a separator, so joining the two parts gives the full path with
            // nothing put between them.
            EXPECT_EQ(q.ptDB() + q.flDB(), source) << c.name;
        } else {
            EXPECT_EQ(source, "untouched") << c.name << ": no file was found";
        }
    }
}

TEST_F(DatabaseSearch, SearchStateIsKeptInThePublicVariables)
{
    Data(2, {"BAZA.mdb"}, "Data");
    clsQuorvanet q;
    ASSERT_TRUE(q.ADODB_ConnectedODBC(program));
    EXPECT_EQ(q.dirDB(), "Data") << "as the file system spells it";
    // The folder path starts from the program folder and keeps the two upward steps, with the
    // separator at its end.
    EXPECT_EQ(q.ptDB(), program + "/../../Data/");
    EXPECT_EQ(q.sAppPath(), QString()) << "the library never sets it";

    // The Data folder of the first half still stands, so the second object has both places to
    // choose from and must take the program folder.
    Db(program, "BAZA.mdb");
    clsQuorvanet inProgram;
    ASSERT_TRUE(inProgram.ADODB_ConnectedODBC(program));
    EXPECT_EQ(inProgram.ptDB(), program + "/");
}

// One row pairs the key of the file with the state of the environment. settingValue counts only
// when setting is true; otherwise the variable is removed for that row.
struct KeyCase {
    const char* name;
    QString fileKey;
    bool setting;        // MAVO_DB_PASSWORD set
    QString settingValue;
    bool opens;
};

// Opening is tried without a password first and then with one. The last row shows that a
// configured password replaces the default: a file keyed with the default no longer opens once the
// setting says something else.
TEST(DatabaseOpening, PlainFirstKeyedSecondOtherKeyFails)
{
    const KeyCase cases[] = {
        // With a setting that cannot open it, only the first attempt can.
        {"plain file", "", true, "no such key", true},
        {"keyed with the default password", "*^*", false, "", true},
        {"keyed with the configured password", "Пароль-1", true, "Пароль-1", true},
        {"keyed with another password", "other", false, "", false},
        {"keyed, setting differs", "*^*", true, "other", false},
    };
    for (const KeyCase& c : cases) {
        TestDb db(TestDb::Options{.key = c.fileKey});
        // The variable is set or removed after the database is made, because the next test shows
        // that it is set once a keyed TestDb exists. The order lets the row's own setting win.
        if (c.setting)
            qputenv("MAVO_DB_PASSWORD", c.settingValue.toUtf8());
        else
            qunsetenv("MAVO_DB_PASSWORD");
        desktop::MsgBoxRecorder boxes;
        auto q = db.NewQuorvanet();
        bool bConn = false;
        QString naim = "x";
        QString full;
        // The counter runs on across openings in the process, so the tests compare differences and
        // not absolute values.
        const int opens = jet::OpenCount();
        EXPECT_EQ(q->ConnIsExist(bConn, &naim, &full), c.opens) << c.name;
        EXPECT_EQ(bConn, c.opens) << c.name;
        EXPECT_EQ(naim, c.opens ? "BAZA.mdb" : "") << c.name;
        // The name and the path part ways on failure: the path is filled from the search, while
        // the name is emptied when the file does not open.
        EXPECT_EQ(full, db.DatabasePath()) << c.name << ": known as soon as the file is found";
        // A refused attempt is not counted, so a keyed file that opens at the second attempt still
        // adds just 1.
        EXPECT_EQ(jet::OpenCount() - opens, c.opens ? 1 : 0) << c.name;
        EXPECT_TRUE(boxes.Boxes().empty()) << c.name;
        // After a failed opening the flag is false, and the call then has nothing to close.
        q->ConnEnd(bConn);
    }
}

TEST(DatabaseOpening, ThePasswordSettingLeavesTheEnvironmentOnceRead)
{
    TestDb db(TestDb::Options{.key = "Пароль-1"});
    ASSERT_TRUE(qEnvironmentVariableIsSet("MAVO_DB_PASSWORD"));
    bool bConn = false;
    auto q = db.NewQuorvanet();
    // This first opening reads the setting; the checks below depend on it having happened.
    ASSERT_TRUE(q->ConnIsExist(bConn));
    q->ConnEnd(bConn);
    EXPECT_FALSE(qEnvironmentVariableIsSet("MAVO_DB_PASSWORD"));

    // A child that no code of ours starts, as a library's helper.
    QProcess child;
    // In the shell, "${NAME-none}" gives "none" only for an unset variable. One that is set but
    // empty would print nothing, so the test tells removal from blanking.
    child.start("/bin/sh", {"-c", "printf %s \"${MAVO_DB_PASSWORD-none}\""});
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.readAllStandardOutput(), "none");

    // The variable is gone by now, so the password must have been kept somewhere that outlives the
    // object that read it.
    auto again = db.NewQuorvanet();
    EXPECT_TRUE(again->ConnIsExist(bConn)) << "the password read still opens the file";
    again->ConnEnd(bConn);
}

TEST(ConnectionBracket, NestedBracketsLeaveTheCallersConnection)
{
    TestDb db;
    auto q = db.NewQuorvanet();
    const int opens = jet::OpenCount();
    const int closes = jet::CloseCount();

    bool outer = false;
    QString naim, full;
    ASSERT_TRUE(q->ConnIsExist(outer, &naim, &full));
    EXPECT_TRUE(outer);
    EXPECT_EQ(jet::OpenCount(), opens + 1);

    // The flag starts as true so that the false written by the nested call can be seen. False
    // tells the inner caller that the connection is not its own to close.
    bool inner = true;
    // A nested call finds the connection open and leaves both outputs alone, so a caller that
    // needs the name must ask in the outermost bracket.
    QString innerNaim = "kept", innerFull = "kept";
    EXPECT_TRUE(q->ConnIsExist(inner, &innerNaim, &innerFull));
    EXPECT_FALSE(inner);
    EXPECT_EQ(innerNaim, "kept");
    EXPECT_EQ(innerFull, "kept");
    // With a false flag the call leaves the connection open for the outer bracket; the close count
    // checked below proves it.
    EXPECT_FALSE(q->ConnEnd(inner));
    EXPECT_FALSE(inner);

    // Members inside the caller's bracket neither open nor close.
    EXPECT_EQ(q->RecordsCount("MATES", "MATE", "x", "", "", "", ""), 0);
    EXPECT_FALSE(q->TableIsExist("REGISTRY_X"));
    EXPECT_EQ(q->RecordIsExist("SETTS", "CMPU", "PC"), 0);
    EXPECT_EQ(jet::OpenCount(), opens + 1);
    EXPECT_EQ(jet::CloseCount(), closes);

    // The outer flag is true, so this call does close, and it resets the flag so that a second
    // call would close nothing.
    EXPECT_FALSE(q->ConnEnd(outer));
    EXPECT_FALSE(outer);
    EXPECT_EQ(jet::CloseCount(), closes + 1);

    // Unbracketed, each member opens and closes its own.
    EXPECT_EQ(q->RecordsCount("MATES", "MATE", "x", "", "", "", ""), 0);
    // The outer bracket accounts for the first opening and this single call for the second; both
    // have been closed again.
    EXPECT_EQ(jet::OpenCount(), opens + 2);
    EXPECT_EQ(jet::CloseCount(), closes + 2);
}

TEST(ConnectionBracket, ReleasingTheObjectClosesItsConnection)
{
    TestDb db;
    auto q = db.NewQuorvanet();
    bool bConn = false;
    ASSERT_TRUE(q->ConnIsExist(bConn));
    // The count is taken while the connection is open, so the difference after the reset belongs
    // to the destruction alone.
    const int closes = jet::CloseCount();
    q.reset();
    EXPECT_EQ(jet::CloseCount(), closes + 1);
}

TEST(ConnectionBracket, AFailedOpeningIsTriedAgain)
{
    TestDb db;
    const QString stored = db.DatabasePath() + ".away";
    ASSERT_TRUE(QFile::rename(db.DatabasePath(), stored));
    auto q = db.NewQuorvanet();
    // Flag and name start with values that a failure must overwrite; otherwise a caller could take
    // old contents for a success.
    bool bConn = true;
    QString naim = "x";
    EXPECT_FALSE(q->ConnIsExist(bConn, &naim));
    EXPECT_FALSE(bConn);
    EXPECT_EQ(naim, "");
    // -1 means no connection, whereas 0 means that the query ran and found no rows. Callers must
    // keep the two apart.
    EXPECT_EQ(q->RecordsCount("MATES", "MATE", "x", "", "", "", ""), -1);

    ASSERT_TRUE(QFile::rename(stored, db.DatabasePath()));
    // The same object succeeds once the file is back, so a failed search or opening must not be
    // remembered.
    EXPECT_TRUE(q->ConnIsExist(bConn, &naim));
    EXPECT_TRUE(bConn);
    EXPECT_EQ(naim, "BAZA.mdb");
    q->ConnEnd(bConn);
}

TEST(ConnectionBracket, EndWithoutTheFlagClosesNothing)
{
    TestDb db;
    auto q = db.NewQuorvanet();
    bool bConn = false;
    const int closes = jet::CloseCount();
    EXPECT_FALSE(q->ConnEnd(bConn));
    EXPECT_EQ(jet::CloseCount(), closes);
}

TEST(ConnectionBracket, FreshObjectIsEmpty)
{
    clsQuorvanet q;
    // Calling both by hand on a constructed object must leave the four variables empty.
    q.Class_Initialize();
    q.Class_Terminate();
    EXPECT_EQ(q.ptDB(), "");
    EXPECT_EQ(q.sAppPath(), "");
    EXPECT_EQ(q.flDB(), "");
    EXPECT_EQ(q.dirDB(), "");
    q.sAppPath("C:/x");
    EXPECT_EQ(q.sAppPath(), "C:/x");
}

// The demo database of the program folder, made by the build, holds every
// table and column of the schema and the rows that the program relies on.
TEST(DemoDatabase, HoldsEveryTableOfTheSchema)
{
    const QString path = QStringLiteral(QUORVANET_DEMO_DB);
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    // The library finds and opens it from the program folder.
    clsQuorvanet q;
    QString naim;
    // Only the folder is passed, so the file has to be found by its name in the same search that
    // the program uses.
    ASSERT_TRUE(q.ADODB_ConnectedODBC(QFileInfo(path).path(), &naim));
    EXPECT_EQ(naim, "BAZA.mdb");
    for (const char* optional : {"REGISTRY", "ECO_CONT", "ECO_ATTR"})
        EXPECT_TRUE(q.TableIsExist(optional)) << optional;

    jet::Connection db;
    ASSERT_TRUE(db.Open(path));
    // The second connection bypasses the library and compares the columns by position, so a column
    // that is present but out of order fails as well.
    for (const schema::Table& table : schema::Tables()) {
        jet::Recordset rs = db.Query("SELECT * FROM " + schema::Quoted(table.name) + ";");
        EXPECT_EQ(rs.FieldCount(), table.columns.size()) << table.name.toStdString();
        for (int i = 0; i < rs.FieldCount(); ++i)
            EXPECT_EQ(rs.FieldName(i), table.columns[i].name) << table.name.toStdString();
        int rows = 0;
        for (; !rs.AtEnd(); rs.MoveNext())
            ++rows;
        EXPECT_GT(rows, 0) << table.name.toStdString() << " has demo rows";
    }

    QStringList stores;
    for (jet::Recordset rs = db.Query("SELECT STOR_NUMB FROM TTSTORS ORDER BY STOR_NUMB;"); !rs.AtEnd(); rs.MoveNext())
        stores << rs.Value(0).toString();
    // This is an ASSERT because the loop below reads entries 0 to 39 and would run past the end of
    // a shorter list.
    ASSERT_EQ(stores.size(), 40);
    // The number is padded with zeros to two digits, so the names run from ST00 to ST39 and sort
    // as text in the order of their numbers.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(stores[i], QString("ST%1").arg(i, 2, 10, QChar('0')));
    EXPECT_EQ(db.Query("SELECT COUNT(*) FROM TTS WHERE TT_ID BETWEEN 1 AND 11;").Value(0).toInt(), 11)
        << "the reserved ids are taken";
    // Rows with a TT must have ids above the reserved range, so the reserved rows hold Null there.
    EXPECT_GT(db.Query("SELECT MIN(TT_ID) FROM TTS WHERE TT IS NOT NULL;").Value(0).toInt(), 11);
}

// The empty database of a new installation holds only what every database
// needs: the document types, the reserved groups and the forty storages.
TEST(EmptyDatabase, HoldsTheFixedRowsAndNothingElse)
{
    jet::Connection db;
    ASSERT_TRUE(db.Open(QStringLiteral(QUORVANET_EMPTY_DB)));
    EXPECT_EQ(db.Query("SELECT COUNT(*) FROM TTSTORS;").Value(0).toInt(), 40);
    EXPECT_EQ(db.Query("SELECT COUNT(*) FROM TTS;").Value(0).toInt(), 11);
    // Together with the count of 11 this shows that no row lies beyond the reserved ids.
    EXPECT_EQ(db.Query("SELECT MAX(TT_ID) FROM TTS;").Value(0).toInt(), 11);
    EXPECT_GT(db.Query("SELECT COUNT(*) FROM TDOCS;").Value(0).toInt(), 0);
    for (const char* table : {"DOCUS", "MATES", "NAIMS", "PROJS", "FAMIS", "SETTS", "REGISTRY"})
        EXPECT_EQ(db.Query(QString("SELECT COUNT(*) FROM %1;").arg(table)).Value(0).toInt(), 0) << table;
}

// Every break of a demo row stands on a blank of its one-line text, so that
// restoring the breaks never cuts a word in two.
TEST(DemoDatabase, BreakListsFallOnBlanks)
{
    jet::Connection db;
    ASSERT_TRUE(db.Open(QStringLiteral(QUORVANET_DEMO_DB)));
    // Each entry names a table, its text column and the column with the break positions. A table
    // appears once for each of its lists checked here.
    const struct { const char* table; const char* text; const char* list; } lists[] = {
        {"MATES", "MATE", "SP"},  {"MATES", "MATE", "CAD"}, {"PRCHS", "PRCH", "SP"}, {"NAIMS", "NAIM", "SP"},
        {"NAIMS", "NAIM", "CAD"}, {"FIRMS", "FIRM", "CAD"}, {"TDOCS", "TDOC", "SP"}, {"MASKS", "MASK", "SP"},
    };
    for (const auto& l : lists) {
        jet::Recordset rs = db.Query(QString("SELECT %1, %2 FROM %3;").arg(l.text, l.list, l.table));
        for (; !rs.AtEnd(); rs.MoveNext()) {
            const QString text = rs.Value(0).toString();
            // Empty parts are dropped, so a row without a list gives no positions and passes.
            const QStringList positions = rs.Value(1).toString().split(u',', Qt::SkipEmptyParts);
            // Positions count from 1 in the text with its breaks restored. For "A B C" with the
            // list "2,5", k = 0 gives index 1 and k = 1 gives index 3, the two blanks.
            for (int k = 0; k < positions.size(); ++k) {
                // Each earlier break counts two characters in the multi-line
                // text and one blank in the one-line text.
                const int at = positions[k].toInt() - k - 1;
                // The bounds are tested first, so a position outside the text fails the check
                // without reading past the end.
                EXPECT_TRUE(at >= 0 && at < text.size() && text.at(at) == u' ')
                    << l.table << "." << l.list << " " << positions[k].toStdString() << " in " << text.toStdString();
            }
        }
    }
}

TEST(Schema, NamesAreCheckedWithoutRegardToCase)
{
    // The pointer is dereferenced in the next line, so a missing table has to end the test here.
    ASSERT_NE(schema::FindTable("docus"), nullptr);
    EXPECT_EQ(schema::FindTable("docus")->name, "DOCUS");
    EXPECT_NE(schema::FindColumn(*schema::FindTable("NAIMS"), "Naim"), nullptr);
    // The whole text is compared with the table names, so a valid name with SQL appended to it
    // matches nothing.
    EXPECT_EQ(schema::FindTable("DOCUS; DROP TABLE DOCUS"), nullptr);
    EXPECT_EQ(schema::FindColumn(*schema::FindTable("MATES"), "NAIM"), nullptr) << "a column of another table";
    EXPECT_EQ(schema::FindTable("TTS")->columns.size(), 4 + 40);
    EXPECT_EQ(schema::FindTable("SETTS")->columns.size(), 23);
}

} // namespace
