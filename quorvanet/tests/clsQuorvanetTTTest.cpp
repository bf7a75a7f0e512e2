// The technical-requirements store: groups, points, the forty storages and
// their names.
#include "quorvanet/clsQuorvanet.h"

#include "platform/desktop/MsgBox.h"
#include "quorvanet/tests/QuorvanetFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using quorvanet_test::QuorvanetOnTestDb;
using quorvanet_test::TestDb;

// The rows of a (column, row) array, cells joined by "|", rows by "; ".
QString Rows(const basic::StrArray2& arr)
{
    // The marker keeps a read that gave nothing at all apart from an empty result, which is one
    // row of empty texts and prints as "|" for two columns or "||" for three.
    if (arr.IsEmpty())
        return QStringLiteral("<no elements>");
    QStringList rows;
    // UBound gives the last index, not a count, hence the <= in both loops. Dimension 1 is the
    // column and dimension 2 the row.
    for (int row = 0; row <= arr.UBound(2); ++row) {
        QStringList cells;
        for (int col = 0; col <= arr.UBound(1); ++col)
            cells << arr(col, row);
        rows << cells.join(u'|');
    }
    return rows.join(QStringLiteral("; "));
}

// The texts (column 1) of a points array.
QString Texts(const basic::StrArray2& arr) { return quorvanet_test::ColumnTexts(arr, 1).join(QStringLiteral("; ")); }

// TTS holds two kinds of rows: a group has a name and no text, a point has a text. The ST columns
// hold a point's position in that storage, with 0 for not in it. The tests count on 18 rows at the
// start.
class TT : public QuorvanetOnTestDb {
protected:
    void SetUp() override
    {
        // Reserved rows 1 to 11: two groups, the rest points that no read
        // may show, one of them in storage 05 and with a text of its own.
        db.Exec("INSERT INTO TTS (TT_ID, TT, GRP_NUMB, GRP_NAME, ST05) VALUES "
                "(1, NULL, '01', 'Общие', 0), (2, NULL, '02', 'Размеры', 0), (3, 'Резерв', '01', NULL, 4);");
        // The recursion yields 4 to 11, so eight more reserved points. With the three rows before
        // and the seven after, that makes 18.
        db.Exec("WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 11) "
                "INSERT INTO TTS (TT_ID, TT, GRP_NUMB) SELECT i, 'Резерв ' || i, '01' FROM n;");
        // Several rows are edge cases: 15 and 17 have a number as group name, 14 an empty one, 16
        // has no group code, 17 no text, and 18 has the code 021, which begins like 02 but not
        // like 02. with the dot.
        db.Exec("INSERT INTO TTS (TT_ID, TT, GRP_NUMB, GRP_NAME, ST05, ST07) VALUES "
                "(12, NULL, '02.1', 'Отклонения', 0, 0), "
                "(13, 'Острые кромки притупить.', '01', NULL, 2, 0), "
                "(14, 'Размеры для справок.', '01', '', 1, 3), "
                "(15, 'Неуказанные отклонения H14.', '02.1', '12', 0, 0), "
                "(16, 'Без группы', NULL, NULL, 0, 0), "
                "(17, NULL, '03', '5', 0, 0), "
                "(18, 'Покрытие Ц9.хр.', '021', NULL, 0, 0);");
        QuorvanetOnTestDb::SetUp();
    }
    QString Sql(const QString& sql) { return db.Scalar(sql); }
};

TEST_F(TT, GroupsAreRowsWithANameThatIsNoNumber)
{
    desktop::MsgBoxRecorder boxes;
    EXPECT_EQ(Rows(q->TTGroups()), "01|Общие; 02|Размеры; 02.1|Отклонения");
    // Rows 15 and 17 still have the names 12 and 5, and row 14 an empty one. None of them may
    // count as a group, so nothing is left to list.
    db.Exec("UPDATE TTS SET GRP_NAME = NULL WHERE TT_ID IN (1, 2, 12);");
    EXPECT_EQ(Rows(q->TTGroups()), "|") << "no group rows: one row of two empty texts";
    // The same recorder goes on to the failing read below, where exactly one message is expected,
    // so it must still be empty here.
    EXPECT_TRUE(boxes.Boxes().empty());

    db.Exec("INSERT INTO TTS (TT_ID, GRP_NUMB, GRP_NAME) VALUES (30, NULL, 'Без кода');");
    EXPECT_EQ(Rows(q->TTGroups()), "<no elements>") << "a group without code fails the read";
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_TRUE(boxes.Prompts().at(0).startsWith("TTGroups: "));
}

TEST_F(TT, PointsOfAGroupByPrefixOrderedByText)
{
    // The order follows the text and not the id: Н, О, П, Р gives 15, 13, 18, 14. Prefix "02"
    // takes in both 02.1 and 021, and "02." drops 021. Used as a pattern, "0_" or "%" would have
    // matched rows; here they must find none.
    struct Case {
        const char* group;
        const char* rows;
    } cases[] = {
        // Every point with a group code, reserved ids and rows without text left out.
        {"", "15|Неуказанные отклонения H14.|02.1; 13|Острые кромки притупить.|01; "
             "18|Покрытие Ц9.хр.|021; 14|Размеры для справок.|01"},
        {"01", "13|Острые кромки притупить.|01; 14|Размеры для справок.|01"},
        {"02", "15|Неуказанные отклонения H14.|02.1; 18|Покрытие Ц9.хр.|021"},
        {"02.", "15|Неуказанные отклонения H14.|02.1"},
        {"03", "||"},            // only a row without text: the empty result
        {"09", "||"},
        {"0_", "||"},            // the group code is a plain prefix, not a pattern
        {"%", "||"},
        {"[0]1", "||"},
    };
    desktop::MsgBoxRecorder boxes;
    for (const Case& c : cases)
        EXPECT_EQ(Rows(q->TTPointsFromDB(c.group)), c.rows) << c.group;
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(TT, PointInToDBAddsChangesAndDeletes)
{
    // The cases run in order on one database and build on each other: point 13 is renamed before
    // its letter case is changed. From 18 rows two additions make 20, and the deletion of 14
    // leaves the 19 that the next case expects.
    struct Case {
        const char* name;
        QString txt;
        qint32 rid;
        // The group counts for an addition only: the change of point 13 passes "99" and the row
        // keeps 01.
        QString grp;
        // 1 means done, 0 no such row, -1 that another point already has the text, compared
        // without letter case. A point's own text doesn't block its change.
        qint32 result;
        // With rid 0 an addition returns the new id. With a reserved id such as 5 it also adds a
        // row, but rid stays 5, so the caller doesn't learn the new id.
        qint32 ridAfter; // -1: the id of the new row
        QString check;   // a read that shows the effect
        QString expected;
    } cases[] = {
        {"existing text, other letter case", "острые КРОМКИ притупить.", 0, "01", -1, 0,
         "SELECT COUNT(*) FROM TTS", "18"},
        {"existing text of a reserved row", "резерв", 0, "01", -1, 0, "SELECT COUNT(*) FROM TTS", "18"},
        {"new point", "Маркировать краской.", 0, "08", 1, -1,
         "SELECT GRP_NUMB || ST00 FROM TTS WHERE TT = 'Маркировать краской.'", "080"},
        {"reserved id adds, id kept", "Клеймить.", 5, "08", 1, 5,
         "SELECT COUNT(*) FROM TTS WHERE TT = 'Клеймить.'", "1"},
        {"change of a point", "Острые кромки скруглить.", 13, "99", 1, 13,
         "SELECT TT || GRP_NUMB FROM TTS WHERE TT_ID = 13", "Острые кромки скруглить.01"},
        {"change of its own letter case", "ОСТРЫЕ кромки скруглить.", 13, "", 1, 13,
         "SELECT TT FROM TTS WHERE TT_ID = 13", "ОСТРЫЕ кромки скруглить."},
        {"change to another point's text", "размеры для справок.", 13, "", -1, 13,
         "SELECT TT FROM TTS WHERE TT_ID = 13", "ОСТРЫЕ кромки скруглить."},
        {"change of a missing point", "Текст", 500, "", 0, 500, "SELECT COUNT(*) FROM TTS WHERE TT = 'Текст'", "0"},
        {"delete a point", "", 14, "", 1, 14, "SELECT COUNT(*) FROM TTS WHERE TT_ID = 14", "0"},
        {"delete a missing point", "", 14, "", 0, 14, "SELECT COUNT(*) FROM TTS", "19"},
        {"delete by a reserved id", "", 4, "", 1, 4, "SELECT COUNT(*) FROM TTS WHERE TT_ID = 4", "0"},
    };
    desktop::MsgBoxRecorder boxes;
    for (const Case& c : cases) {
        // The member takes rid by reference and may change it, so it works on a copy and the table
        // keeps its input.
        qint32 rid = c.rid;
        EXPECT_EQ(q->TTPointInToDB(c.txt, rid, c.grp), c.result) << c.name;
        // The new id can't be known beforehand, so it is looked up by the text. The text is pasted
        // into the SQL, so a case using -1 must not contain an apostrophe.
        const qint32 expectedRid =
            c.ridAfter == -1 ? qint32(Sql("SELECT TT_ID FROM TTS WHERE TT = '" + c.txt + "'").toInt()) : c.ridAfter;
        EXPECT_EQ(rid, expectedRid) << c.name;
        EXPECT_EQ(Sql(c.check), c.expected) << c.name;
    }
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(Texts(q->TTPointsFromDB("08")), "Клеймить.; Маркировать краской.");
}

TEST_F(TT, AnAdditionOpensTheDatabaseOnceForItsCountAndItsId)
{
    const int opens = jet::OpenCount();
    const int closes = jet::CloseCount();
    qint32 rid = 0;
    EXPECT_EQ(q->TTPointInToDB("Новый пункт", rid, "01"), 1);
    // A new point must get an id above the reserved 1 to 11, because the reads leave those rows
    // out.
    EXPECT_GT(rid, 11);
    EXPECT_EQ(jet::OpenCount() - opens, 1);
    EXPECT_EQ(jet::CloseCount() - closes, 1);

    // Inside the caller's bracket nothing is opened or closed.
    bool bConn = false;
    ASSERT_TRUE(q->ConnIsExist(bConn));
    // Counted after ConnIsExist, so an opening made by the bracket itself isn't charged to the two
    // calls inside it.
    const int inner = jet::OpenCount();
    rid = 0;
    EXPECT_EQ(q->TTPointInToDB("Ещё пункт", rid, "01"), 1);
    // The result 1 shows that the save finds the point added just before within the same bracket.
    EXPECT_EQ(q->TTSaveStorageInToDB({"Ещё пункт"}, "09"), 1);
    EXPECT_EQ(jet::OpenCount(), inner);
    // The closes are still counted from the start of the test, so the 1 is the close of the first
    // addition and nothing inside the bracket has added to it.
    EXPECT_EQ(jet::CloseCount() - closes, 1);
    q->ConnEnd(bConn);
}

TEST_F(TT, ANewIdBeyondSixteenBitsReachesTheCaller)
{
    db.Exec("INSERT INTO TTS (TT_ID, TT, GRP_NUMB) VALUES (40000, 'Последний', '01');");
    desktop::MsgBoxRecorder boxes;
    qint32 rid = 0;
    EXPECT_EQ(q->TTPointInToDB("Новый", rid, "01"), 1);
    // Cut to sixteen bits, 40001 would arrive as -25535.
    EXPECT_EQ(rid, 40001);
    EXPECT_TRUE(boxes.Boxes().empty());
    rid = 40000;
    EXPECT_EQ(q->TTPointInToDB("Последний пункт", rid, "01"), 1) << "a point past 32767 can be changed";
    EXPECT_EQ(Sql("SELECT TT FROM TTS WHERE TT_ID = 40000"), "Последний пункт");
}

TEST_F(TT, StoragesReadInOrderOfTheirColumn)
{
    desktop::MsgBoxRecorder boxes;
    // Point 14 has position 1 and point 13 position 2, so this order comes from ST05; by id or by
    // text 13 would be first. Row 3 has position 4 but is reserved.
    EXPECT_EQ(Rows(q->TTStorageFromDB(5)), "14|Размеры для справок.|01; 13|Острые кромки притупить.|01")
        << "column ST05, reserved rows left out";
    EXPECT_EQ(Rows(q->TTStorageFromDB(7)), "14|Размеры для справок.|01");
    // A valid storage without points gives one empty row, unlike a bad number, which gives no
    // elements and a message.
    EXPECT_EQ(Rows(q->TTStorageFromDB(39)), "||");
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(TT, AStorageNumberOutsideZeroToThirtyNineNamesNoColumn)
{
    for (const qint16 number : {qint16(40), qint16(-1), qint16(100)}) {
        desktop::MsgBoxRecorder boxes;
        EXPECT_EQ(Rows(q->TTStorageFromDB(number)), "<no elements>") << number;
        ASSERT_EQ(boxes.Prompts().size(), 1) << number;
        EXPECT_TRUE(boxes.Prompts().at(0).startsWith("TTStorageFromDB: ")) << number;
    }
    // The positions of all rows are joined into one text, so a change in any of these three
    // columns shows in one comparison.
    const QString before = Sql("SELECT GROUP_CONCAT(ST05 || '.' || ST07 || '.' || ST00) FROM TTS");
    // The number must be two digits from 00 to 39. "5" and "005" are refused although their value
    // fits, and so are digits of another script, because the text has to match a column name such
    // as ST05.
    const QString texts[] = {"40", "5", "005", "-1", " 5", "5 ", "0x", "٠٥", "05 OR 1=1", ""};
    for (const QString& s : texts) {
        desktop::MsgBoxRecorder boxes;
        // The point exists, so the 0 comes from the storage number and not from an unknown text.
        EXPECT_EQ(q->TTSaveStorageInToDB({"Острые кромки притупить."}, s), 0) << s.toStdString();
        ASSERT_EQ(boxes.Prompts().size(), 1) << s.toStdString();
        EXPECT_TRUE(boxes.Prompts().at(0).startsWith("TTSaveStorageInToDB: ")) << s.toStdString();
    }
    EXPECT_EQ(Sql("SELECT GROUP_CONCAT(ST05 || '.' || ST07 || '.' || ST00) FROM TTS"), before)
        << "no storage column was touched";
}

TEST_F(TT, SavingAStorageReplacesItsPointsInOrder)
{
    desktop::MsgBoxRecorder boxes;
    // Two of the three texts are found, the second despite its letter case. The unknown one is
    // passed over without a message, so a caller notices it only by a result smaller than the
    // list.
    EXPECT_EQ(q->TTSaveStorageInToDB({"Неуказанные отклонения H14.", "острые кромки притупить.", "Нет такого"}, "07"), 2);
    EXPECT_EQ(Texts(q->TTStorageFromDB(7)), "Неуказанные отклонения H14.; Острые кромки притупить.");
    EXPECT_EQ(Sql("SELECT ST07 FROM TTS WHERE TT_ID = 14"), "0") << "the former point left the storage";
    EXPECT_EQ(Sql("SELECT ST05 FROM TTS WHERE TT_ID = 13"), "2") << "other storages stay";

    // The same text twice: the later position stays.
    EXPECT_EQ(q->TTSaveStorageInToDB({"Размеры для справок.", "Покрытие Ц9.хр.", "Размеры для справок."}, "07"), 3);
    // Point 14 is placed first and then again behind 18, where it stays. The result 3 counts both
    // placements, so it can exceed the number of points in the storage.
    EXPECT_EQ(Rows(q->TTStorageFromDB(7)), "18|Покрытие Ц9.хр.|021; 14|Размеры для справок.|01");

    // An empty first element empties the storage; reserved rows keep theirs.
    EXPECT_EQ(q->TTSaveStorageInToDB({"", "Размеры для справок."}, "05"), 0);
    // The second element is a valid point, yet it isn't stored: an empty first text ends the list.
    EXPECT_EQ(Rows(q->TTStorageFromDB(5)), "||");
    EXPECT_EQ(Sql("SELECT ST05 FROM TTS WHERE TT_ID = 3"), "4");
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(TT, AFailedSaveKeepsTheFormerStorage)
{
    // The engine refuses to position one of the points.
    db.Exec("CREATE TRIGGER refuse BEFORE UPDATE OF ST05 ON TTS WHEN NEW.ST05 > 0 AND NEW.TT = 'Покрытие Ц9.хр.' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    desktop::MsgBoxRecorder boxes;
    // The trigger lets a position of 0 pass and refuses only the second point. The failure thus
    // comes after the old positions can be cleared and the first point placed, when a half-done
    // save would be visible.
    EXPECT_EQ(q->TTSaveStorageInToDB({"Неуказанные отклонения H14.", "Покрытие Ц9.хр."}, "05"), 0);
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_EQ(boxes.Prompts().at(0), "TTSaveStorageInToDB: refused");
    // Both former points are back in their old order and point 15 isn't among them, so clearing
    // and placing must share one transaction.
    EXPECT_EQ(Texts(q->TTStorageFromDB(5)), "Размеры для справок.; Острые кромки притупить.");
}

TEST_F(TT, PointsMoveToAnotherGroupUpToTheFirstEmptyText)
{
    // The bounds are inclusive: columns 0 to 2 for id, text and group, rows 0 to 4. Four rows are
    // filled and the fifth stays empty.
    basic::StrArray2 arr(2, 4);
    const char* rows[][3] = {{"13", "острые кромки притупить.", "03.1"},
                             {"14", "Размеры для справок.", "03.1"},
                             {"", "", ""},
                             {"15", "Неуказанные отклонения H14.", "03.1"}};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            arr(col, row) = rows[row][col];
    desktop::MsgBoxRecorder boxes;
    // The third row has no text and ends the work, so point 15 behind it keeps its group. Texts
    // are matched without letter case, as the first row shows.
    EXPECT_EQ(q->TTPointsGroupChange(arr), 2);
    EXPECT_EQ(Texts(q->TTPointsFromDB("03.1")), "Острые кромки притупить.; Размеры для справок.");
    EXPECT_EQ(Sql("SELECT GRP_NUMB FROM TTS WHERE TT_ID = 15"), "02.1");

    // Bound 0 still means one row. Its text is empty, so there is nothing to move and no message.
    basic::StrArray2 none(2, 0);
    EXPECT_EQ(q->TTPointsGroupChange(none), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(TT, AFailedMoveMovesNothing)
{
    db.Exec("CREATE TRIGGER refuse BEFORE UPDATE OF GRP_NUMB ON TTS WHEN NEW.TT = 'Размеры для справок.' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // Column 0 is left empty here and the trigger still fires on the second point, so rows are
    // found by their text and not by the id.
    basic::StrArray2 arr(2, 1);
    arr(1, 0) = "Острые кромки притупить.";
    arr(2, 0) = "04";
    arr(1, 1) = "Размеры для справок.";
    arr(2, 1) = "04";
    desktop::MsgBoxRecorder boxes;
    EXPECT_EQ(q->TTPointsGroupChange(arr), 0);
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_EQ(boxes.Prompts().at(0), "TTPointsGroupChange: refused");
    // Point 13 comes first in the array and could have been moved before the refusal; its old code
    // shows that the move is undone as a whole.
    EXPECT_EQ(Sql("SELECT GRP_NUMB FROM TTS WHERE TT_ID = 13"), "01");
}

TEST(TTStorageNames, FortyNamesInOrderAndTheirChange)
{
    TestDb db(TestDb::Options{.seed = true});
    auto q = db.NewQuorvanet();
    desktop::MsgBoxRecorder boxes;
    const basic::StrArray2 names = q->TTStorageNameFromDB();
    ASSERT_EQ(names.UBound(1), 1);
    ASSERT_EQ(names.UBound(2), 39);
    // The number is padded to two digits with a zero, so row 7 must be ST07. Callers can therefore
    // use the storage number as the row index.
    for (int row = 0; row <= 39; ++row)
        EXPECT_EQ(names(0, row), QStringLiteral("ST%1").arg(row, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(names(1, 0), db.Scalar("SELECT STOR_NAME FROM TTSTORS WHERE STOR_NUMB = 'ST00'"));

    // The key is found in lower case, and both kinds of quotes in the name must come back
    // unchanged.
    EXPECT_EQ(q->TTStorageNameUpdate("st07", "Детали \"Вал\" и 'Ось'"), 1);
    EXPECT_EQ(q->TTStorageNameFromDB()(1, 7), "Детали \"Вал\" и 'Ось'");
    // An unknown storage gives 0 without a message; the check of the recorder at the end covers
    // this call too.
    EXPECT_EQ(q->TTStorageNameUpdate("ST40", "Нет"), 0);
    db.Exec("UPDATE TTSTORS SET STOR_NAME = NULL WHERE STOR_NUMB = 'ST01';");
    EXPECT_EQ(q->TTStorageNameFromDB()(1, 1), "");

    // The rows stay in the table, but keys such as XST00 are no storage keys, so the read must
    // pass over them.
    db.Exec("UPDATE TTSTORS SET STOR_NUMB = 'X' || STOR_NUMB;");
    EXPECT_EQ(Rows(q->TTStorageNameFromDB()), "|") << "no key of a storage: one empty row";
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(TTStorageNames, AFailedReadCarriesTheStorageReadsName)
{
    TestDb db(TestDb::Options{.leaveOut = {"TTSTORS"}});
    auto q = db.NewQuorvanet();
    desktop::MsgBoxRecorder boxes;
    EXPECT_EQ(Rows(q->TTStorageNameFromDB()), "<no elements>");
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_TRUE(boxes.Prompts().at(0).startsWith("TTStorageFromDB: ")) << boxes.Prompts().at(0).toStdString();
    EXPECT_EQ(q->TTStorageNameUpdate("ST00", "x"), 0);
    // The failed update adds its own message to the one from the read, which makes two.
    EXPECT_EQ(boxes.Prompts().size(), 2);
}

TEST_F(TT, WithoutDatabaseEveryMemberAnswersItsNoConnectionValue)
{
    QFile::remove(db.DatabasePath());
    desktop::MsgBoxRecorder boxes;
    qint32 rid = 0;
    // The array has one row with a text, so the 0 from the group change can't come from an empty
    // list.
    basic::StrArray2 arr(2, 0);
    arr(1, 0) = "x";
    EXPECT_TRUE(q->TTGroups().IsEmpty());
    EXPECT_TRUE(q->TTPointsFromDB("").IsEmpty());
    EXPECT_EQ(q->TTPointInToDB("x", rid, "01"), -1);
    // Number 40 would bring a message if a database were there. The silence shows that the
    // connection is tested before the number.
    EXPECT_TRUE(q->TTStorageFromDB(40).IsEmpty());
    EXPECT_EQ(q->TTPointsGroupChange(arr), 0);
    EXPECT_EQ(q->TTSaveStorageInToDB({"x"}, "05"), 0);
    EXPECT_TRUE(q->TTStorageNameFromDB().IsEmpty());
    EXPECT_EQ(q->TTStorageNameUpdate("ST00", "x"), 0);
    // A failed addition leaves the caller's id alone. Its -1 is also the value for a text that
    // already exists, so the result by itself doesn't tell the two cases apart.
    EXPECT_EQ(rid, 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
