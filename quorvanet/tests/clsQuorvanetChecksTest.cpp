// Whether a table exists, the column check, and the text of a field.
#include "quorvanet/clsQuorvanet.h"

#include "platform/basic/Locale.h"
#include "platform/desktop/MsgBox.h"
#include "quorvanet/tests/TestDb.h"

#include <gtest/gtest.h>

namespace {

using quorvanet_test::TestDb;

// These tests cover two questions about the database's structure and the turning of a field into
// text. Table checks run against a full database and one built without two tables, and also inside
// a connection bracket opened by the caller. The field text is tested on an in-memory query,
// without the main object.
TEST(TableIsExist, NamesComparedWithoutCase)
{
    TestDb db;
    TestDb without(TestDb::Options{.leaveOut = {"REGISTRY", "ECO_CONT"}});
    struct Case {
        TestDb* database;
        const char* name;
        bool exists;
    } cases[] = {
        {&db, "REGISTRY", true},
        {&db, "registry", true},
        {&db, "Docus", true},
        {&db, "ECO_ATTR", true},
        {&db, "sqlite_sequence", true}, // every kind of table counts
        {&db, "", false},
        {&db, "REGISTR", false},
        {&without, "registry", false},
        {&without, "ECO_CONT", false},
        {&without, "ECO_ATTR", true},
    };
    for (const Case& c : cases) {
        desktop::MsgBoxRecorder boxes;
        auto q = c.database->NewQuorvanet();
        EXPECT_EQ(q->TableIsExist(c.name), c.exists) << c.name;
        EXPECT_TRUE(boxes.Boxes().empty()) << c.name;
    }
}

TEST(TableIsExist, KeepsTheCallersConnectionAndNeedsOne)
{
    TestDb db;
    auto q = db.NewQuorvanet();
    bool bConn = false;
    ASSERT_TRUE(q->ConnIsExist(bConn));
    EXPECT_TRUE(q->TableIsExist("TTS"));
    // False after a successful call means the connection was already open, so only the holder of
    // bConn may close it.
    bool again = false;
    const int opens = jet::OpenCount();
    EXPECT_TRUE(q->ConnIsExist(again));
    EXPECT_FALSE(again) << "the connection stayed open";
    EXPECT_EQ(jet::OpenCount(), opens);
    q->ConnEnd(bConn);

    // Removed after the bracket has ended, so the next check has to find the file itself and
    // cannot.
    QFile::remove(db.DatabasePath());
    desktop::MsgBoxRecorder boxes;
    EXPECT_FALSE(q->TableIsExist("TTS"));
    EXPECT_TRUE(boxes.Boxes().empty()) << "no connection is no error";
}

TEST(FieldIsExist, AlwaysFalseWithoutTheDatabase)
{
    TestDb db;
    auto q = db.NewQuorvanet();
    const int opens = jet::OpenCount();
    // The answer is false without any connection being opened, so it says nothing about the
    // table's real columns.
    EXPECT_FALSE(q->FieldIsExist("DOCUS", "OBOZ"));
    EXPECT_FALSE(q->FieldIsExist("NOPE", "NOPE"));
    EXPECT_EQ(jet::OpenCount(), opens);
}

TEST(FieldText, NullEmptyAndNumbers)
{
    // The Russian locale gives the decimal comma expected for 1.5.
    basic::SetLocale(basic::Locale::Russian());
    jet::Connection db;
    ASSERT_TRUE(db.Open(":memory:", QString(), jet::Connection::Mode::Create));
    const jet::Recordset rs = db.Query("SELECT NULL, '', 12, 1.5, 'сталь', -3;");
    const char* expected[] = {"", "", "12", "1,5", "сталь", "-3"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(TestDb::FieldText(rs, i), QString::fromUtf8(expected[i])) << i;
    // Fields are numbered 0 to 5, so 6 is one past the last.
    EXPECT_EQ(TestDb::FieldText(rs, 6), "") << "a field that is not there";
    const jet::Recordset none = db.Query("SELECT 1 WHERE 0;");
    EXPECT_EQ(TestDb::FieldText(none, 0), "") << "past the end";
}

} // namespace
