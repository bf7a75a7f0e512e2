// Texts with line breaks: the width mask, MASKS with its cache, and the
// break lists kept beside a text.
#include "quorvanet/clsQuorvanet.h"

#include "platform/basic/BasicError.h"
#include "platform/basic/tests/TestTexts.h"
#include "platform/desktop/MsgBox.h"
#include "quorvanet/tests/QuorvanetListsProbe.h"
#include "quorvanet/tests/QuorvanetFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using quorvanet_test::QuorvanetOnTestDb;
using Probe = QuorvanetListsProbe;

TEST(WidthMask, EveryListedCharacterTakesItsClassAndEveryOtherKeepsItself)
{
    // A mask has the length of its text, so a position found in one fits the other. In "Болт М12"
    // Б gives X, о and л give x, т gives w, М gives W, 1 stays and 2 becomes 0: "Xxxw W10".
    struct Case {
        QString text;
        QString mask;
    } cases[] = {
        {"23456789", "00000000"},
        {"01", "01"}, // 0 and 1 keep their own classes
        {"abcdefghknoprsuvyz", QString(18, u'x')},
        {"абвгдеёзийклнопрсухцчьыъэюя", QString(27, u'x')},
        {"m", "w"},
        {"жмтфшщ", "wwwwww"},
        {"jl'", "iii"},
        {"ABCDEFGHKLNOPQRSTUVYZ", QString(21, u'X')},
        {"АБВГДЕЁЗИЙКЛНОПРСТУХЦЧЬЫЪЭЮЯ", QString(28, u'X')},
        {"M", "W"},
        {"ЖМФШЩ", "WWWWW"},
        {"iqtwxIJWX", "iqtwxIJWX"}, // Latin letters outside the table keep themselves
        {" .,-_()/\"№+=*", " .,-_()/\"№+=*"},
        {"тТ", "wX"}, // lower-case т is wide, upper-case Т is not
        {"Болт М12", "Xxxw W10"},
        {"Винт М16", "Xxxw W10"},
        {"ГОСТ 7798-70", "XXXX 0000-00"},
        {"М10", "W10"},
        {"М20", "W00"},
        {"Болт\r\nМ12", "Xxxw\r\nW10"}, // the pair of a break stays
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Probe::WidthMask(c.text), c.mask) << c.text.toStdString();
}

class TextStore : public QuorvanetOnTestDb {
protected:
    void SetUp() override
    {
        QuorvanetOnTestDb::SetUp();
        // Setting the program folder loads the masks cache that StringWithBreak2 reads. A test
        // that changes MASKS by direct SQL has to call it again to see the change there.
        q->ThisAppPath(db.ProgramFolder());
    }
    QString MaskList(const QString& mask, const QString& column = "SP")
    {
        // A column name cannot be bound as a parameter, so it is joined into the statement, while
        // the mask itself is bound.
        return db.Scalar("SELECT " + column + " FROM MASKS WHERE MASK = ?", {mask});
    }
    int MaskRows() { return db.Scalar("SELECT COUNT(*) FROM MASKS").toInt(); }
};

TEST_F(TextStore, AMaskStoredOnceBreaksEveryTextOfItsShape)
{
    desktop::MsgBoxRecorder boxes;
    // The break follows four letters and so starts at position 5. The stored mask has a blank in
    // its place, which lets one-line texts match it.
    EXPECT_EQ(q->MaskToDB("Болт" + CrLf + "М12", "SP"), 1);
    EXPECT_EQ(MaskList("Xxxw W10"), "5");

    // Masks match without regard to case but not across classes. "винт м16" gives "xxxw w10" and
    // matches; "ВИНТ М16" gives "XXXX W10", where X stands against w; "Винт М26" ends in 00 and
    // not in 10. Column names, by contrast, must match exactly here.
    struct Case {
        const char* name;
        QString text;
        QString fld;
        QString expected;
    } cases[] = {
        {"same mask", "Винт М16", "SP", "Винт" + CrLf + "М16"},
        {"lower-case mask matches", "винт м16", "SP", "винт" + CrLf + "м16"},
        {"upper-case Т is of another class", "ВИНТ М16", "SP", "ВИНТ М16"},
        {"digit 2 is no digit 1", "Винт М26", "SP", "Винт М26"},
        {"column of another case", "Винт М16", "Sp", "Винт М16"},
        {"unknown column", "Винт М16", "XYZ", "Винт М16"},
        {"list empty in that column", "Винт М16", "SP_PRMA", "Винт М16"},
        {"empty column name", "Винт М16", "", "Винт М16"},
        {"empty text", "", "SP", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(q->StringWithBreak2(c.text, c.fld), c.expected) << c.name;
    // The table read gives the same as the cache.
    EXPECT_EQ(q->StringWithBreak("винт м16", "SP"), "винт" + CrLf + "м16");
    EXPECT_EQ(q->StringWithBreak("Винт М16", "SP_PRMA"), "Винт М16");
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(TextStore, AMaskIsChangedWithoutRegardToCaseAndFoundAgainByANewObject)
{
    ASSERT_EQ(q->MaskToDB("Болт" + CrLf + "М12", "SP"), 1);
    // A lower-case text of the same shape, without breaks, changes the same row.
    EXPECT_EQ(q->MaskToDB("винт м16", "SP"), 1);
    // The text has the mask "xxxw w10", which finds the row "Xxxw W10". A text without breaks is
    // stored as an empty list, so the earlier 5 is overwritten and no second row appears.
    EXPECT_EQ(MaskRows(), 1);
    EXPECT_EQ(MaskList("XXXW W10"), "") << "found in the table without regard to case";
    EXPECT_EQ(q->StringWithBreak2("Болт М12", "SP"), "Болт М12") << "the cache row changed in place";
    // Another column of the same row.
    EXPECT_EQ(q->MaskToDB("винт" + CrLf + "м16", "SP_PRMB"), 1);
    // A shape has one row with a column for each list, so storing a list for another column
    // updates that row.
    EXPECT_EQ(MaskRows(), 1);
    EXPECT_EQ(q->StringWithBreak2("Винт М16", "SP_PRMB"), "Винт" + CrLf + "М16");
    // A new shape stored without breaks: a row with an empty list, and the
    // cache reloaded keeps the rows it had.
    EXPECT_EQ(q->MaskToDB("Шуруп", "SP"), 1);
    EXPECT_EQ(MaskRows(), 2);
    // Ш is a wide capital and the other four letters are of the narrow class, hence W and four x.
    EXPECT_EQ(MaskList("Wxxxx"), "");
    EXPECT_EQ(q->StringWithBreak2("Шпунт", "SP"), "Шпунт");
    EXPECT_EQ(q->StringWithBreak2("Винт М16", "SP_PRMB"), "Винт" + CrLf + "М16");

    // A second object starts without the cache of the first, so its answers prove what was written
    // to the table.
    auto fresh = db.NewQuorvanet();
    fresh->ThisAppPath(db.ProgramFolder());
    // The capitals give "XXXw W10", which still matches. The last letter has to stay a small т,
    // since a capital Т would be of class X.
    EXPECT_EQ(fresh->StringWithBreak2("БОЛт М12", "SP_PRMB"), "БОЛт" + CrLf + "М12");
    EXPECT_EQ(fresh->StringWithBreak2("Винт М16", "SP"), "Винт М16");
}

TEST_F(TextStore, SeveralBreaksAreAppliedToTheGrowingText)
{
    ASSERT_EQ(q->MaskToDB("A" + CrLf + "B" + CrLf + "C", "VP"), 1);
    // Positions count the two characters of each earlier break: A is 1, the first break takes 2
    // and 3, B is 4, and the second break starts at 5.
    EXPECT_EQ(MaskList("X X X", "VP"), "2,5");
    // Replacing the blank at 2 makes the text one character longer, which moves the second blank
    // from 4 to 5, where the list expects it.
    EXPECT_EQ(q->StringWithBreak2("D E F", "VP"), "D" + CrLf + "E" + CrLf + "F");
    // The exact rule replaces whatever stands at the position; a position
    // past the end appends the break.
    db.Exec("UPDATE MASKS SET VP = '1,7' WHERE MASK = 'X X X'");
    // The row was changed behind the object's back, so the cache has to be loaded again.
    q->ThisAppPath(db.ProgramFolder());
    // Position 1 replaces the D itself and leaves six characters. Position 7 lies past them, so
    // the second break goes to the end.
    EXPECT_EQ(q->StringWithBreak2("D E F", "VP"), CrLf + " E F" + CrLf);
}

TEST_F(TextStore, TheMasksCacheHoldsMoreRowsThanItIsMadeWith)
{
    // 2,005 masks beyond the 2,001 rows made in advance: "X" and eleven
    // binary digits, a text that is its own mask, in the order of the number.
    const auto maskOf = [](int i) { return "X" + QString::number(i, 2).rightJustified(11, u'0'); };
    // One transaction takes the inserts together, and it is committed before the cache is loaded
    // from the table.
    db.Db().BeginTransaction();
    for (int i = 0; i < 2005; ++i)
        db.Exec("INSERT INTO MASKS (MASK, PE) VALUES (?, '2')", {maskOf(i)});
    db.Db().Commit();
    q->ThisAppPath(db.ProgramFolder());
    const basic::StrArray2& cache = Probe::Masks(*q);
    // The first index is the column and the second the row. Column 5 holds the mask, as the reads
    // below show.
    EXPECT_EQ(cache.UBound(1), 5);
    EXPECT_EQ(cache.UBound(2), 2005) << "the highest row index is the number of rows loaded";
    // Loaded rows start at 0, so the last of 2005 stands at 2004, and the row at 2005 stays empty.
    EXPECT_EQ(cache(5, 2004), maskOf(2004));
    EXPECT_EQ(cache(5, 2005), "");
    // Number 2004 is 11111010100 in binary, so its mask is "X11111010100". The break replaces the
    // character at position 2, the first digit, and mid(2) gives what follows it.
    EXPECT_EQ(q->StringWithBreak2(maskOf(2004), "PE"), "X" + CrLf + maskOf(2004).mid(2));
}

TEST_F(TextStore, AFewMasksCutTheCacheToTheirNumber)
{
    // Two of the four rows have an empty or Null mask, so two are loaded, into rows 0 and 1, and
    // the highest index is 2 with the spare row.
    db.Exec("INSERT INTO MASKS (MASK, SP) VALUES ('Xx', '2'), ('W0', '2'), ('', '1'), (NULL, '1')");
    q->ThisAppPath(db.ProgramFolder());
    const basic::StrArray2& cache = Probe::Masks(*q);
    EXPECT_EQ(cache.UBound(2), 2) << "rows without a mask are not loaded";
    // W0 comes first although it was inserted second, so the cache follows the order of the masks
    // and not that of insertion.
    EXPECT_EQ(cache(5, 0), "W0");
    EXPECT_EQ(cache(5, 1), "Xx");
    EXPECT_EQ(cache(5, 2), "");
}

TEST_F(TextStore, ADamagedListLeavesTheTextUnbroken)
{
    // One row carries two kinds of damage in two columns, and SP_PRMB is left without a value for
    // the case that has no list.
    db.Exec("INSERT INTO MASKS (MASK, SP, SP_PRMA) VALUES ('Xxxw W10', 'x', '0')");
    q->ThisAppPath(db.ProgramFolder());
    desktop::MsgBoxRecorder boxes;
    // No box of its own: the caller learns of the failure from the error value.
    const struct {
        const char* fld;
        qint32 number;
    } cases[] = {
        {"SP", basic::errTypeMismatch},  // not a number
        {"SP_PRMA", basic::errInvalidCall}, // position 0
        {"SP_PRMB", 0},                   // no list: no failure, the error of the call before is cleared
    };
    // The order of the cases matters: the last one expects 0 after two failures, which shows that
    // a call clears the error left by the one before.
    for (const auto& c : cases) {
        EXPECT_EQ(q->StringWithBreak2("Винт М16", c.fld), "Винт М16") << c.fld;
        EXPECT_EQ(basic::Err().Number, c.number) << c.fld;
    }
    EXPECT_TRUE(boxes.Boxes().empty());
    // Reading from the table returns the same unbroken text but reports the failure itself, in a
    // box that starts with the member's name.
    EXPECT_EQ(q->StringWithBreak("Винт М16", "SP"), "Винт М16");
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_TRUE(boxes.Prompts().first().startsWith("StringWithBreak: "));
}

TEST_F(TextStore, MaskToDBTakesOnlyTheFiveListColumns)
{
    // MASK is a real column but holds no list, and "sp" fails because the comparison here regards
    // case, unlike the lookups in the schema.
    for (const QString& column : {QString("MASK"), QString("sp"), QString("SP; DROP TABLE MASKS"), QString("NAIM")}) {
        desktop::MsgBoxRecorder boxes;
        EXPECT_EQ(q->MaskToDB("Болт" + CrLf + "М12", column), -1) << column.toStdString();
        // The recorder is made anew for each column, so the count is that of a single call. The
        // ASSERT protects the reads of the first box below.
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_TRUE(boxes.Prompts().first().startsWith("MaskToDB: "));
        EXPECT_EQ(boxes.Boxes().front().IconName(), "warning");
    }
    // A refused column must be caught before the insert, or a row with an empty list would be left
    // behind.
    EXPECT_EQ(MaskRows(), 0);
    // StringWithBreak reads any column of MASKS, but only columns of MASKS.
    desktop::MsgBoxRecorder boxes;
    EXPECT_EQ(q->StringWithBreak("Болт М12", "NAIM"), "Болт М12");
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(TextStore, AnEmptyTextStoresNoMask)
{
    // The answer 0 means that nothing was stored and nothing went wrong; a failure gives -1.
    EXPECT_EQ(q->MaskToDB("", "SP"), 0);
    EXPECT_EQ(MaskRows(), 0);
}

TEST(TextStoreWithoutDatabase, MembersReturnTheirNoConnectionAnswersSilently)
{
    QTemporaryDir dir;
    // The folder is never created. Its depth keeps the search, which climbs four levels, inside
    // the temporary folder, so a DATA folder elsewhere on the machine cannot be found.
    const QString folder = dir.filePath("a/b/c/d/e/program");
    clsQuorvanet q;
    desktop::MsgBoxRecorder boxes;
    q.ThisAppPath(folder);
    QString txt = "Болт" + CrLf + "М12";
    // A value other than 0 shows that the reading member leaves rid alone when there is no
    // connection.
    qint32 rid = 7;
    // Members that write answer -1 without a connection, and those that read hand back the text
    // they were given.
    EXPECT_EQ(q.MaskToDB(txt, "SP"), -1);
    EXPECT_EQ(q.StringWithBreak("Болт М12", "SP"), "Болт М12");
    EXPECT_EQ(q.StringWithBreak2("Болт М12", "SP"), "Болт М12");
    EXPECT_EQ(q.TextFromDBWidthCrLf("NAIMS", "NAIM", "CAD", "Болт", &rid), "Болт");
    EXPECT_EQ(rid, 7);
    EXPECT_EQ(q.TextInToDB("NAIMS", "NAIM", "CAD", txt, "5"), -1);
    EXPECT_TRUE(boxes.Boxes().empty());

    clsQuorvanet unset; // before the program folder is set there is no cache
    EXPECT_EQ(unset.StringWithBreak2("Болт М12", "SP"), "Болт М12");
    // The failure can be seen in the shared error object alone, so a caller that cares must read
    // it before the next call clears it.
    EXPECT_EQ(basic::Err().Number, 91) << "a failed call, shown to no one";
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(TextStore, TextFromDBWidthCrLfRestoresByTheTrimmingRule)
{
    // Blanks on both sides of a break are trimmed, so position 6 in "Болт   М12" still gives two
    // clean lines. With "5,10" the first break makes the text nine characters long, and the 10
    // past its end adds an empty third line.
    struct Case {
        const char* name;
        QString stored;
        // An invalid QVariant is bound as Null, which must read like an empty list.
        QVariant list; // invalid: Null
        QString expected;
    } cases[] = {
        {"one break", "Болт М12", "5", "Болт" + CrLf + "М12"},
        {"blanks around the break fall", "Болт   М12", "6", "Болт" + CrLf + "М12"},
        {"empty third line", "Болт М12", "5,10", "Болт" + CrLf + "М12" + CrLf},
        {"second position past the end", "Болт", "5,7", "Болт" + CrLf + CrLf},
        {"two breaks", "Ролик опорный правый", "6,15", "Ролик" + CrLf + "опорный" + CrLf + "правый"},
        {"a trailing comma", "Болт М12", "5,", "Болт" + CrLf + "М12"},
        {"more than two: the second entry, no further", "A B C D", "2,5,8", "A" + CrLf + "B" + CrLf + "C D"},
        {"no list", "Болт М12", "", "Болт М12"},
        {"Null list", "Болт М12", QVariant(), "Болт М12"},
    };
    for (const Case& c : cases) {
        // Each case needs its row to be the only one, because the id is read back below without a
        // condition.
        db.Exec("DELETE FROM FIRMS");
        db.Exec("INSERT INTO FIRMS (FIRM, CAD) VALUES (?, ?)", {c.stored, c.list});
        const qint32 id = db.Scalar("SELECT FIRM_ID FROM FIRMS").toInt();
        qint32 rid = 0;
        desktop::MsgBoxRecorder boxes;
        EXPECT_EQ(q->TextFromDBWidthCrLf("FIRMS", "FIRM", "CAD", c.stored, &rid), c.expected) << c.name;
        EXPECT_EQ(rid, id) << c.name;
        EXPECT_TRUE(boxes.Boxes().empty()) << c.name;
    }
}

TEST_F(TextStore, TextFromDBWidthCrLfGivesTheStoredSpellingOrTheTextAsPassed)
{
    // Position 9 is the blank after "Сталь 45": five letters, a blank, two digits.
    db.Exec("INSERT INTO MATES (MATE, CAD) VALUES ('Сталь 45 ГОСТ 1050-2013', '9')");
    const qint32 id = db.Scalar("SELECT MATE_ID FROM MATES").toInt();
    qint32 rid = 0;
    EXPECT_EQ(q->TextFromDBWidthCrLf("MATES", "MATE", "CAD", "СТАЛЬ 45 гост 1050-2013", &rid),
              "Сталь 45" + CrLf + "ГОСТ 1050-2013");
    EXPECT_EQ(rid, id);
    // The marker proves that a text not found leaves the caller's id as it was, so rid alone
    // cannot tell whether the text was found.
    rid = 33;
    EXPECT_EQ(q->TextFromDBWidthCrLf("MATES", "MATE", "CAD", "Медь М1", &rid), "Медь М1");
    EXPECT_EQ(rid, 33) << "not found: rid is not touched";

    desktop::MsgBoxRecorder boxes;
    db.Exec("UPDATE MATES SET CAD = 'x'");
    // The small letters passed come back in the stored spelling, so the row was found and just its
    // list was refused.
    EXPECT_EQ(q->TextFromDBWidthCrLf("MATES", "MATE", "CAD", "сталь 45 гост 1050-2013"), "Сталь 45 ГОСТ 1050-2013")
        << "a damaged list: the stored text, reported";
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_TRUE(boxes.Prompts().first().startsWith("TextFromDBWidthCrLf: "));
    // The count below has to start at zero, without the box of the damaged list.
    boxes.Clear();
    EXPECT_EQ(q->TextFromDBWidthCrLf("MATES", "MATE\" FROM MATES; --", "CAD", "Сталь"), "Сталь");
    EXPECT_EQ(boxes.Prompts().size(), 1) << "a column outside the schema is refused";
}

TEST_F(TextStore, TextInToDBStoresTheListBesideTheTrimmedText)
{
    // The position counts in the trimmed text: six letters, then the break at 7. The caller
    // supplies the list, and the method stores it as given.
    QString txt = "  Корпус" + CrLf + "редуктора  ";
    EXPECT_EQ(q->TextInToDB("NAIMS", "NAIM", "CAD", txt, "7"), 1);
    EXPECT_EQ(txt, "Корпус редуктора") << "the caller's variable receives the stored form";
    EXPECT_EQ(db.Scalar("SELECT CAD FROM NAIMS WHERE NAIM = 'Корпус редуктора'"), "7");
    // Reading back with the stored one-line form restores the break, which shows that the text and
    // its list fit together.
    EXPECT_EQ(q->TextFromDBWidthCrLf("NAIMS", "NAIM", "CAD", txt), "Корпус" + CrLf + "редуктора");

    txt = "корпус редуктора";
    // An empty list is written like any other, so it clears the 7 stored before. The answer is the
    // number of rows written.
    EXPECT_EQ(q->TextInToDB("NAIMS", "NAIM", "CAD", txt, ""), 1) << "found without regard to case: updated";
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM NAIMS"), "1");
    EXPECT_EQ(db.Scalar("SELECT CAD FROM NAIMS"), "");

    // Two rows of the text: both get the list and keep their other columns.
    db.Exec("INSERT INTO NAIMS (NAIM, NAIMS, CAD) VALUES ('Корпус редуктора', 'Корпусы редукторов', '3')");
    txt = "Корпус редуктора";
    EXPECT_EQ(q->TextInToDB("NAIMS", "NAIM", "CAD", txt, "7"), 2);
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM NAIMS WHERE CAD = '7'"), "2");
    EXPECT_EQ(db.Scalar("SELECT NAIMS FROM NAIMS WHERE NAIMS IS NOT NULL"), "Корпусы редукторов");
    // With two equal rows either one serves, since both now hold the same list.
    EXPECT_EQ(q->TextFromDBWidthCrLf("NAIMS", "NAIM", "CAD", txt), "Корпус" + CrLf + "редуктора");
}

TEST_F(TextStore, TextInToDBWithoutTextWritesNothing)
{
    desktop::MsgBoxRecorder boxes;
    // The loop variable is a copy because the member writes its stored form back into the
    // argument. The third text is made of breaks and a blank, and nothing of it is left after
    // trimming.
    for (QString txt : {QString(), QString("   "), CrLf + " " + CrLf}) {
        EXPECT_EQ(q->TextInToDB("FIRMS", "FIRM", "CAD", txt, "5"), -1);
    }
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM FIRMS"), "0");
    EXPECT_TRUE(boxes.Boxes().empty());
    QString txt = "АО Ромашка";
    // Missing text is an ordinary case and stays silent, while a column outside the schema is an
    // error and is reported, though both answer -1.
    EXPECT_EQ(q->TextInToDB("FIRMS", "FIRM", "NO_SUCH", txt, "5"), -1);
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_TRUE(boxes.Prompts().first().startsWith("TextInToDB: "));
    // The refusal has to come before the insert, so the new firm must not appear without its list.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM FIRMS"), "0");
}

} // namespace
