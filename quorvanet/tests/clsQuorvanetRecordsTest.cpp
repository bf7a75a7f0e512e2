// Counting, finding and deleting rows; a document's row; the register check.
#include "quorvanet/clsQuorvanet.h"

#include "platform/desktop/MsgBox.h"
#include "quorvanet/clsAttDoc.h"
#include "quorvanet/tests/QuorvanetFixture.h"

#include <gtest/gtest.h>

namespace {

using quorvanet_test::QuorvanetOnTestDb;
using quorvanet_test::TestDb;

// Tests here share one small data set, and the expected numbers depend on it: four MATES rows, one
// row each in NAIMS, PRCHS and DOCUMS, three in SETTS. Adding a material changes the "4" and "1"
// that later tests count.
class Records : public QuorvanetOnTestDb {
protected:
    void SetUp() override
    {
        // Латунь is stored twice on purpose: it gives the count of 2 that leaves the id alone, and
        // a pair to delete one by one. The doubled apostrophe is SQL quoting, so the stored text
        // is O'Brien alloy.
        db.Exec("INSERT INTO MATES (MATE) VALUES ('Сталь 45'), ('Латунь'), ('Латунь'), ('O''Brien alloy');");
        db.Exec("INSERT INTO NAIMS (NAIM, NAIMS) VALUES ('Болт', 'Болты');");
        db.Exec("INSERT INTO PRCHS (PRCH, SP) VALUES ('Болт М12', '5');");
        db.Exec("INSERT INTO DOCUMS (DOCUM) VALUES ('ГОСТ 7798-70');");
        // The DESI column holds a name, an empty text and a Null, so a search for an empty text
        // can be told apart from one that also takes in Null.
        db.Exec("INSERT INTO SETTS (CMPU, DESI) VALUES ('PC1', 'Иванов'), ('PC2', ''), ('PC3', NULL);");
        QuorvanetOnTestDb::SetUp();
    }
    // Ids are looked up by query instead of written as numbers, so these tests don't depend on the
    // order of the inserts.
    QString Id(const QString& sql) { return db.Scalar(sql); }
};

TEST_F(Records, RecordsCountCountsAndReadsTheIdOfOneMatch)
{
    // An empty fld2 and vlu2 mean a single condition. Values are passed as a user would type them,
    // without SQL quoting.
    struct Case {
        const char* name;
        QString tbl, fld1, vlu1, fld2, vlu2;
        qint32 count;
        QString idSql; // the id expected in rid, empty: rid unchanged
    } cases[] = {
        {"one material", "MATES", "MATE", "Сталь 45", "", "", 1, "SELECT MATE_ID FROM MATES WHERE MATE = 'Сталь 45'"},
        {"case of Cyrillic ignored", "MATES", "MATE", "сталь 45", "", "", 1, "SELECT MATE_ID FROM MATES WHERE MATE = 'Сталь 45'"},
        {"two matches: rid unchanged", "MATES", "MATE", "Латунь", "", "", 2, ""},
        {"apostrophe as typed", "MATES", "MATE", "O'Brien alloy", "", "", 1, "SELECT MATE_ID FROM MATES WHERE MATE LIKE 'O%'"},
        {"no match", "MATES", "MATE", "Медь", "", "", 0, ""},
        {"one purchased item", "PRCHS", "PRCH", "болт м12", "SP", "5", 1, "SELECT PRCH_ID FROM PRCHS"},
        {"second condition excludes", "PRCHS", "PRCH", "Болт М12", "SP", "6", 0, ""},
        {"one document", "DOCUMS", "DOCUM", "ГОСТ 7798-70", "", "", 1, "SELECT DOCUM_ID FROM DOCUMS"},
        {"names: no id read", "NAIMS", "NAIM", "Болт", "", "", 1, ""},
        {"mixed-case column name", "NAIMS", "Naim", "болт", "NAIMS", "болты", 1, ""},
    };
    // A new recorder and a new rid for each case keep a message or an id of one case from being
    // taken for that of the next.
    for (const Case& c : cases) {
        desktop::MsgBoxRecorder boxes;
        qint32 rid = -77;
        EXPECT_EQ(q->RecordsCount(c.tbl, c.fld1, c.vlu1, c.fld2, c.vlu2, "", "", &rid), c.count) << c.name;
        // A count of 1 alone doesn't promise an id: the two NAIMS cases return 1 and still leave
        // rid at -77. A caller has to preset rid and check it. With Латунь the count is 2 and rid
        // also stays -77.
        EXPECT_EQ(rid, c.idSql.isEmpty() ? -77 : Id(c.idSql).toInt()) << c.name;
        EXPECT_TRUE(boxes.Boxes().empty()) << c.name;
    }
    // The loop leaves the third pair empty, so it is tried here. DESI is named twice in different
    // letter case, and both conditions must hold for the PC1 row.
    qint32 rid = 0;
    EXPECT_EQ(q->RecordsCount("SETTS", "CMPU", "pc1", "DESI", "ИВАНОВ", "DESI", "иванов", &rid), 1) << "three conditions";
}

TEST_F(Records, RecordsCountWithoutAValueTouchesNothing)
{
    // An empty first value ends the call before a connection is opened. That is why even NO_TABLE
    // brings no message here, while an unknown table with a value does bring one.
    const int opens = jet::OpenCount();
    desktop::MsgBoxRecorder boxes;
    qint32 rid = 5;
    EXPECT_EQ(q->RecordsCount("MATES", "MATE", "", "", "", "", "", &rid), -1);
    EXPECT_EQ(q->RecordsCount("NO_TABLE", "NO_COLUMN", "", "", "", "", "", &rid), -1);
    EXPECT_EQ(rid, 5);
    EXPECT_EQ(jet::OpenCount(), opens);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(Records, NamesOutsideTheSchemaTakeTheFailurePath)
{
    struct Case {
        const char* name;
        // The lambdas hide the different parameter lists, so three deleting and searching members
        // and RecordsCount run through the same checks.
        std::function<qint32(clsQuorvanet&)> call;
        QString prefix;
    } cases[] = {
        {"count, unknown table", [](clsQuorvanet& o) { return o.RecordsCount("MATES; DELETE FROM MATES", "MATE", "x", "", "", "", ""); }, "RecordsCount: "},
        {"count, column of another table", [](clsQuorvanet& o) { return o.RecordsCount("MATES", "NAIM", "x", "", "", "", ""); }, "RecordsCount: "},
        {"count, injected second column", [](clsQuorvanet& o) { return o.RecordsCount("MATES", "MATE", "x", "MATE = MATE OR 1", "1", "", ""); }, "RecordsCount: "},
        {"delete by id", [](clsQuorvanet& o) { return o.RecordIsDelete("MATES", "MATE_ID OR 1=1", 1); }, "RecordIsDelete: "},
        {"delete by value", [](clsQuorvanet& o) { return o.RecordDeleteByVal("MATES --", "MATE", "x"); }, "RecordDeleteByVal: "},
        {"exists", [](clsQuorvanet& o) { return o.RecordIsExist("SETTS", "1=1 OR CMPU", "x"); }, "RecordIsExist: "},
    };
    for (const Case& c : cases) {
        desktop::MsgBoxRecorder boxes;
        // The counters keep running over the whole program, so differences are compared. Equal
        // differences also hold if a name is refused before anything is opened: 0 opened, 0
        // closed.
        const int opens = jet::OpenCount(), closes = jet::CloseCount();
        EXPECT_EQ(c.call(*q), -1) << c.name;
        // ASSERT, because the next lines index Boxes()[0] and would read past the end of an empty
        // list.
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.name;
        EXPECT_TRUE(boxes.Boxes()[0].prompt.startsWith(c.prefix)) << boxes.Boxes()[0].prompt.toStdString();
        EXPECT_EQ(boxes.Boxes()[0].IconName(), "warning");
        EXPECT_EQ(boxes.Boxes()[0].title, desktop::AppTitle()) << "no title of its own";
        EXPECT_EQ(jet::OpenCount() - opens, jet::CloseCount() - closes) << c.name << ": the connection is released";
    }
    // The four rows from SetUp must still be there. Had a name been run as SQL, "MATES; DELETE
    // FROM MATES" or "MATE_ID OR 1=1" could have emptied the table.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM MATES;"), "4") << "nothing was deleted";
}

TEST_F(Records, RecordsCountMessageNamesTableColumnAndValue)
{
    desktop::MsgBoxRecorder boxes;
    EXPECT_EQ(q->RecordsCount("MATES", "NOPE", "сталь", "", "", "", ""), -1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // Table, column and value stand at the end of the message with nothing between them. Only the
    // end is compared, so the error text before it may vary.
    EXPECT_TRUE(boxes.Boxes()[0].prompt.endsWith("MATESNOPEсталь")) << boxes.Boxes()[0].prompt.toStdString();
}

TEST_F(Records, DeletesAndExistence)
{
    // MIN picks one of the two brass rows. The other has to remain for the delete by value below,
    // so the order of these calls matters.
    const qint32 brass = Id("SELECT MIN(MATE_ID) FROM MATES WHERE MATE = 'Латунь'").toInt();
    EXPECT_EQ(q->RecordIsDelete("MATES", "MATE_ID", brass), 1);
    // A missing row gives 0, which keeps "nothing to delete" apart from the -1 of a failure.
    EXPECT_EQ(q->RecordIsDelete("MATES", "MATE_ID", 9999), 0);
    EXPECT_EQ(q->RecordDeleteByVal("MATES", "MATE", "ЛАТУНЬ"), 1) << "the second brass, found without case";
    EXPECT_EQ(q->RecordDeleteByVal("MATES", "MATE", "O'Brien alloy"), 1);
    // Of four rows one went by id and two by value, which leaves Сталь 45.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM MATES;"), "1");

    EXPECT_EQ(q->RecordIsExist("SETTS", "CMPU", "pc1"), 1);
    // PC2 has the empty text and PC3 the Null, so the answer is 1 and not 2. Unlike RecordsCount,
    // this member does search for an empty value.
    EXPECT_EQ(q->RecordIsExist("SETTS", "DESI", ""), 1) << "an empty text counts, a Null does not";
    EXPECT_EQ(q->RecordIsExist("SETTS", "CMPU", "PC9"), 0);
}

TEST_F(Records, NoConnectionGivesMinusOneSilently)
{
    // Without the file no connection can be made. The result is the same -1 as for a bad name, but
    // without a message, so callers can't tell the two apart by the value.
    QFile::remove(db.DatabasePath());
    desktop::MsgBoxRecorder boxes;
    qint32 rid = 3;
    clsAttDoc doc;
    // The designation gives the document a key; without one DocumIsExist would answer -1 for that
    // reason and the check would prove nothing.
    doc.aOboz("АБВГ.123456.001");
    EXPECT_EQ(q->RecordsCount("MATES", "MATE", "x", "", "", "", "", &rid), -1);
    EXPECT_EQ(q->DocumIsExist(doc, &rid), -1);
    EXPECT_EQ(q->RecordIsDelete("MATES", "MATE_ID", 1), -1);
    EXPECT_EQ(q->RecordDeleteByVal("MATES", "MATE", "x"), -1);
    EXPECT_EQ(q->RecordIsExist("MATES", "MATE", "x"), -1);
    EXPECT_EQ(rid, 3);
    EXPECT_TRUE(boxes.Boxes().empty());
}

class Documents : public QuorvanetOnTestDb {
protected:
    void Row(const QString& oboz, const QString& proj, const QString& fileAI)
    {
        db.Exec("INSERT INTO DOCUS (OBOZ, PROJ, FILEAI) VALUES (?, ?, ?);", {oboz, proj, fileAI});
    }
};

TEST_F(Documents, KeyOfTheRecord)
{
    // The cases below expect DOCU_ID 1 to 4 in the order of these inserts. Rows 3 and 4 share the
    // CAD file and differ in project, so finding row 4 takes both fields.
    Row("АБВГ.301121.001", "РЦ-100", "a.CATProduct");
    Row("АБВГ.711141.002", "РЦ-100", "b.CATPart");
    Row("", "РЦ-100", "c.CATPart");
    Row("", "НС-40", "c.CATPart");
    // A designation, once given, decides alone. "АБВГ.000000.000" gives 0 although its project and
    // CAD file match row 3; that pair is used only when the designation is empty, and then both
    // parts are required.
    struct Case {
        const char* name;
        QString oboz, proj, fileAI;
        qint32 result;
        qint32 rid; // DOCU_ID that comes back, -5: rid unchanged
    } cases[] = {
        {"by designation", "АБВГ.301121.001", "", "", 1, 1},
        {"designation wins over a different project", "АБВГ.711141.002", "НС-40", "x", 1, 2},
        {"designation in other case", "абвг.711141.002", "", "", 1, 2},
        {"unknown designation", "АБВГ.000000.000", "РЦ-100", "c.CATPart", 0, -5},
        {"by project and CAD file", "", "НС-40", "c.CATPart", 1, 4},
        {"project and CAD file not there", "", "НС-40", "d.CATPart", 0, -5},
        {"no key: CAD file missing", "", "РЦ-100", "", -1, -5},
        {"no key: project missing", "", "", "c.CATPart", -1, -5},
    };
    for (const Case& c : cases) {
        // A new document per case, so that no field of the previous case is left in the key.
        clsAttDoc doc;
        doc.aOboz(c.oboz);
        doc.aProj(c.proj);
        doc.aFileAI(c.fileAI);
        qint32 rid = -5;
        const int opens = jet::OpenCount(), closes = jet::CloseCount();
        EXPECT_EQ(q->DocumIsExist(doc, &rid), c.result) << c.name;
        // One opening is expected even for the two cases without a key, so the connection comes
        // before the look at the key.
        EXPECT_EQ(jet::OpenCount() - opens, 1) << c.name;
        EXPECT_EQ(jet::CloseCount() - closes, 1) << c.name << ": the connection it opened is closed";
        EXPECT_EQ(rid, c.rid) << c.name;
    }
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM DOCUS;"), "4");
}

TEST_F(Documents, DuplicatesAreDeletedForANewInsert)
{
    for (int i = 0; i < 3; ++i)
        Row("АБВГ.301121.001", "РЦ-100", "a.CATProduct");
    // This row differs from the duplicates in the designation alone, so it shows that the deletion
    // goes by that field and not by project or CAD file.
    Row("АБВГ.301121.002", "РЦ-100", "a.CATProduct");
    clsAttDoc doc;
    doc.aOboz("АБВГ.301121.001");
    qint32 rid = -5;
    // The search itself deletes when it finds more than one row: three matches go and the answer
    // is 0, as for a new document. A caller that doesn't insert afterwards loses the record.
    EXPECT_EQ(q->DocumIsExist(doc, &rid), 0);
    EXPECT_EQ(rid, -5);
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM DOCUS WHERE OBOZ = 'АБВГ.301121.001';"), "0");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM DOCUS;"), "1") << "other documents stay";
}

TEST_F(Documents, DuplicatesComeBackWhenTheCallersTransactionFails)
{
    Row("АБВГ.301121.001", "РЦ-100", "a.CATProduct");
    Row("АБВГ.301121.001", "РЦ-100", "a.CATProduct");
    clsAttDoc doc;
    doc.aOboz("АБВГ.301121.001");
    bool bConn = false;
    ASSERT_TRUE(q->ConnIsExist(bConn));
    {
        // What a storing member does around the search and its insert: the
        // insert fails here, so nothing may be lost.
        auto& conn = quorvanet_test::TestDb::Connection(*q);
        // No commit is called before tr ends with the inner block, and both rows are back
        // afterwards. So the deletion inside DocumIsExist must stay part of the caller's
        // transaction. The block has to close before ConnEnd, while the connection is still there.
        jet::Transaction tr(conn);
        EXPECT_EQ(q->DocumIsExist(doc), 0);
        EXPECT_THROW(conn.Execute("INSERT INTO DOCUS (NO_SUCH_COLUMN) VALUES (1);"), jet::JetError);
    }
    q->ConnEnd(bConn);
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM DOCUS;"), "2");
}

// Answers come from a register cache loaded into the object: 2 for a row with date and registrar,
// 1 for a row lacking either, 0 for no row, -1 when there is no usable cache.
class Register : public ::testing::Test {
protected:
    // The text goes into the statement as it is, so it brings its own brackets and quotes and can
    // contain NULL.
    void Rows(const QString& values)
    {
        db.Exec("INSERT INTO REGISTRY (FIRM, CODE, NUMB, DATA, DESI) VALUES " + values + ";");
    }
    // Each question gets a new object and a new load, so rows added between two calls are seen.
    qint32 Ask(const QString& oboz)
    {
        auto q = db.NewQuorvanet();
        TestDb::LoadRegistry(*q);
        return q->ObozIsRegistered(oboz);
    }
    TestDb db;
};

TEST_F(Register, AnswersFromTheCache)
{
    // The lowest CODE, 301121, must carry a date here, or the whole cache would be unusable and
    // each answer -1.
    Rows("('АБВГ', '301121', '001', '01.02.2025', 'Иванов'),"
         "('АБВГ', '711141', '002', '', ''),"
         "('АБВГ', '741124', '003', '', ''),"
         "('АБВГ', '741124', '003', '03.02.2025', 'Петров'),"
         "('АБВГ', '741124', '004', '03.02.2025', NULL),"
         "('АБВГ', '751111', NULL, '03.02.2025', 'Петров')");
    struct Case {
        const char* oboz;
        qint32 answer;
    } cases[] = {
        {"АБВГ.301121.001", 2},
        {"АБВГ.711141.002", 1}, // in the register without date
        {"АБВГ.741124.003", 2}, // a later row of it gives the date
        {"АБВГ.741124.004", 1}, // a date without registrar
        {"абвг.301121.001", 0}, // exact comparison
        {"АБВГ.751111.", 0},    // its row lacks NUMB: not in the cache
        {"АБВГ.000000.000", 0},
    };
    auto q = db.NewQuorvanet();
    TestDb::LoadRegistry(*q);
    // Taken after the load, so that only openings made by the questions themselves would count.
    const int opens = jet::OpenCount();
    for (const Case& c : cases)
        EXPECT_EQ(q->ObozIsRegistered(c.oboz), c.answer) << c.oboz;
    EXPECT_EQ(jet::OpenCount(), opens) << "no database access";
}

TEST_F(Register, NoAnswerWithoutAUsableCache)
{
    EXPECT_EQ(Ask("АБВГ.301121.001"), -1) << "empty register";
    // The first row in CODE order has no date.
    Rows("('АБВГ', '101121', '001', '', ''), ('АБВГ', '301121', '001', '01.02.2025', 'Иванов')");
    // The row asked for is complete and would give 2, but 101121 sorts before it and has no date,
    // so the answer is -1 for the whole register.
    EXPECT_EQ(Ask("АБВГ.301121.001"), -1);
    clsQuorvanet fresh;
    EXPECT_EQ(fresh.ObozIsRegistered("АБВГ.301121.001"), -1) << "before the program folder is set";
}

TEST(RegisterMissing, NoTableNoCacheNoMessage)
{
    TestDb db(TestDb::Options{.leaveOut = {"REGISTRY"}});
    // The recorder stands before the load, so a message from loading would be caught as well.
    desktop::MsgBoxRecorder boxes;
    auto q = db.NewQuorvanet();
    TestDb::LoadRegistry(*q);
    EXPECT_EQ(q->ObozIsRegistered("АБВГ.301121.001"), -1);
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
