// The writers of the normative documents, the document names with the
// register, the purchased items, materials and names; the conversion of a
// text with breaks to its one-line form and back.
#include "quorvanet/clsQuorvanet.h"

#include "platform/basic/tests/TestTexts.h"
#include "platform/desktop/MsgBox.h"
#include "quorvanet/tests/QuorvanetListsProbe.h"
#include "quorvanet/tests/QuorvanetFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using quorvanet_test::QuorvanetOnTestDb;
using quorvanet_test::TestDb;
using Probe = QuorvanetListsProbe;

TEST(LineAndBreaks, ATextIsSplitIntoItsLineAndTheCrPositions)
{
    // Positions count from 1 in the text with its breaks, where each pair takes two characters. In
    // the first case A is 1, CR 2, LF 3, B 4 and the next CR 5, hence «2,5», although the line
    // itself has only five characters. Each pair becomes one blank, also at the start or the end.
    struct Case {
        QString text;
        QString line;
        QString breaks;
    } cases[] = {
        {"A" + CrLf + "B" + CrLf + "C", "A B C", "2,5"},
        {"Болт" + CrLf + "М12", "Болт М12", "5"},
        {"Болт М12", "Болт М12", ""},
        {CrLf + CrLf, "  ", "1,3"},
        {"A" + CrLf, "A ", "2"},
        {"A\nB\rC", "A\nB\rC", ""}, // only the pair is a break
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // Both outputs start with a text that is never expected, so a path that forgets to write
        // them, for instance for the empty text, is noticed.
        QString line = "old";
        QString breaks = "old";
        Probe::ToLine(c.text, line, breaks);
        EXPECT_EQ(line, c.line) << c.text.toStdString();
        EXPECT_EQ(breaks, c.breaks) << c.text.toStdString();
    }
}

TEST(LineAndBreaks, TheLeftTrimmingRestoreGivesTheTextBack)
{
    // The breaks go in from left to right, and each position counts the pairs already inserted. «A
    // B C» with 2 becomes A, break, «B C»; position 5 is then the blank after B. What stands
    // before the position is kept and the rest loses its leading blanks, so «Болт  М12» with 6
    // keeps one blank before the break. A position past the end adds a break after the whole line.
    struct Case {
        const char* name;
        QString line;
        QString breaks;
        QString text;
    } cases[] = {
        {"three lines", "A B C", "2,5", "A" + CrLf + "B" + CrLf + "C"},
        {"past the end", "AB", "5", "AB" + CrLf},
        {"blanks after a break fall", "Болт   М12", "5", "Болт" + CrLf + "М12"},
        {"blanks before a break stay", "Болт  М12", "6", "Болт " + CrLf + "М12"},
        {"no list", "A B", "", "A B"},
        {"no line", "", "2", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Probe::FromLine(c.line, c.breaks), c.text) << c.name;

    // A round trip loses only the blanks at the start of a line.
    for (const QString& text : {"Корпус" + CrLf + "редуктора" + CrLf + "правый", CrLf + "A", "A" + CrLf + "  B"}) {
        QString line;
        QString breaks;
        Probe::ToLine(text, line, breaks);
        // Only the third text changes. Its line is A, three blanks, B with the break at 2, and the
        // restore drops all the blanks after the break, not just the one that stood for the pair.
        const QString expected = text == "A" + CrLf + "  B" ? "A" + CrLf + "B" : text;
        EXPECT_EQ(Probe::FromLine(line, breaks), expected) << text.toStdString();
    }
    // The caller's handler reports a damaged list.
    for (const QString& bad : {QString("x"), QString("0"), QString("2,,3"), QString("-1")})
        EXPECT_ANY_THROW(Probe::FromLine("A B C", bad)) << bad.toStdString();
}

class Lists : public QuorvanetOnTestDb {
protected:
    void SetUp() override
    {
        QuorvanetOnTestDb::SetUp();
        q->ThisAppPath(db.ProgramFolder());
    }
    // The scalar comes as text; toInt turns a text that is no number into 0.
    int Count(const QString& sql, const QVariantList& params = {}) { return db.Scalar(sql, params).toInt(); }
    static basic::StrArray2 Pairs(const QList<QPair<QString, QString>>& pairs)
    {
        // Two cells to a row, the designation in 0 and the name in 1. The list needs at least one
        // pair; the test of empty input passes an undimensioned array instead.
        basic::StrArray2 a(1, static_cast<int>(pairs.size()) - 1);
        for (int i = 0; i < pairs.size(); ++i) {
            a(0, i) = pairs[i].first;
            a(1, i) = pairs[i].second;
        }
        return a;
    }
};

TEST_F(Lists, DocumToDBAddsOnceAndReloadsTheCachedList)
{
    desktop::MsgBoxRecorder boxes;
    // The new document is in the table and in the cached list after one call.
    EXPECT_EQ(q->DocumToDB("ГОСТ 7798-70"), 1);
    EXPECT_EQ(Probe::Documents(*q), QStringList{"ГОСТ 7798-70"});
    // A row that reached the table another way shows once the cache is reloaded.
    db.Exec("INSERT INTO DOCUMS (DOCUM) VALUES ('ГОСТ 5915-70')");
    EXPECT_EQ(q->DocumToDB("гост 7798-70"), 1) << "already there once: unchanged";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DOCUMS"), 2);
    // The cached list is sorted by text, so the document that came in later stands first. Small
    // letters in the call find the existing entry, and its spelling stays.
    EXPECT_EQ(Probe::Documents(*q), (QStringList{"ГОСТ 5915-70", "ГОСТ 7798-70"}));

    // The second «ГОСТ 5915-70» makes the text ambiguous, and the other row is there so that a
    // reload would be noticed.
    db.Exec("INSERT INTO DOCUMS (DOCUM) VALUES ('ГОСТ 5915-70'), ('ОСТ 1 31100-80')");
    EXPECT_EQ(q->DocumToDB("ГОСТ 5915-70"), 0) << "several entries: nothing changes";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DOCUMS"), 4);
    // The table now holds three different texts, the cache still two: the refused call leaves the
    // cache alone.
    EXPECT_EQ(Probe::Documents(*q).size(), 2) << "not reloaded";
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(Lists, DocumToDBRenamesOnlyASingleEntry)
{
    db.Exec("INSERT INTO DOCUMS (DOCUM) VALUES ('ГОСТ 7798-7'), ('ОСТ 1'), ('ОСТ 1')");
    q->ThisAppPath(db.ProgramFolder());
    // The second argument is the old text, found without regard to case; the row keeps its id and
    // takes the new text. The cached list names the doubled «ОСТ 1» once.
    EXPECT_EQ(q->DocumToDB("ГОСТ 7798-70", "гост 7798-7"), 1);
    EXPECT_EQ(db.Scalar("SELECT DOCUM FROM DOCUMS ORDER BY DOCUM_ID"), "ГОСТ 7798-70");
    EXPECT_EQ(Probe::Documents(*q), (QStringList{"ГОСТ 7798-70", "ОСТ 1"}));

    // This row bypasses the cache. If one of the calls below reloaded it, the list would hold
    // three texts instead of two at the end.
    db.Exec("INSERT INTO DOCUMS (DOCUM) VALUES ('ГОСТ 1')");
    EXPECT_EQ(q->DocumToDB("ГОСТ 2", "ГОСТ 3"), -1) << "no such entry";
    EXPECT_EQ(q->DocumToDB("ГОСТ 2", "ОСТ 1"), -1) << "two such entries";
    EXPECT_EQ(q->DocumToDB("", "ГОСТ 7798-70"), -1) << "renaming to the empty text";
    // The two empty-text answers differ: adding gives 0, renaming gives -1, and neither leaves a
    // row with an empty text.
    EXPECT_EQ(q->DocumToDB(""), 0) << "adding the empty text";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DOCUMS WHERE DOCUM = ''"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DOCUMS WHERE DOCUM = 'ГОСТ 2'"), 0);
    EXPECT_EQ(Probe::Documents(*q).size(), 2) << "the cache is not reloaded";
}

TEST_F(Lists, DocsToDBStoresTheNameAndRegistersTheDesignation)
{
    desktop::MsgBoxRecorder boxes;
    const basic::StrArray2 pair = Pairs({{"АБВГ.123456.001", "Корпус"}});
    // The answer counts existing documents that were changed, so a newly inserted one gives 0. The
    // same designation passed again below gives 1.
    EXPECT_EQ(q->DocsToDB(pair, "PC1", "ivanov"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DOCUS WHERE OBOZ = 'АБВГ.123456.001' AND NAIM = 'Корпус' AND CMPU = 'PC1' "
                    "AND USR = 'ivanov' AND NOW IS NOT NULL AND PROJ IS NULL"),
              1);
    // The designation is split at its dots into three columns of the register, while the document
    // table keeps it whole.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM REGISTRY WHERE FIRM = 'АБВГ' AND CODE = '123456' AND NUMB = '001' "
                    "AND NAIM = 'Корпус' AND CMPU = 'PC1' AND USR = 'ivanov' AND DATA IS NULL"),
              1);

    // The second call changes the name of the document but leaves the register as it was first
    // written.
    EXPECT_EQ(q->DocsToDB(Pairs({{"АБВГ.123456.001", "Корпус левый"}}), "", ""), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DOCUS"), 1);
    EXPECT_EQ(db.Scalar("SELECT NAIM FROM DOCUS"), "Корпус левый");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM REGISTRY"), 1);
    EXPECT_EQ(db.Scalar("SELECT NAIM FROM REGISTRY"), "Корпус") << "a registered row keeps its name";
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(Lists, DocsToDBRegistersOnlyTheRegisteredForm)
{
    // The form is four capitals from А to Я, a dot, six digits, a dot and the number. Ё needs its
    // own case because its character code is not between those of А and Я, although it belongs to
    // the alphabet.
    struct Case {
        QString oboz;
        bool registered;
    } cases[] = {
        {"АБВГ.123456.001", true},
        {"АБВГ.123456.001-01 СБ", true}, // anything may follow
        {"ЁЛКА.123456.001", false},      // Ё lies outside А-Я
        {"АБВГ.12345.001", false},       // five digits
        {"абвг.123456.001", false},      // capital letters only
        {"ABCD.123456.001", false},      // Latin
        {"АБВГ-123456.001", false},
    };
    for (const Case& c : cases) {
        // Both tables are emptied for each case, so that the register count belongs to this
        // designation and the document is always a new one.
        db.Exec("DELETE FROM REGISTRY");
        db.Exec("DELETE FROM DOCUS");
        // The answer is 0 in each case: it speaks of the documents only and does not tell whether
        // a register row was made.
        EXPECT_EQ(q->DocsToDB(Pairs({{c.oboz, "Корпус"}}), "", ""), 0) << c.oboz.toStdString();
        EXPECT_EQ(Count("SELECT COUNT(*) FROM REGISTRY"), c.registered ? 1 : 0) << c.oboz.toStdString();
    }
    // The register takes the parts of the designation, not what follows.
    q->DocsToDB(Pairs({{"АБВГ.123456.001-01 СБ", "Корпус"}}), "", "");
    // The last case above left the register empty, so the row read here comes from the call just
    // made. The suffix «-01 СБ» appears in none of its parts.
    EXPECT_EQ(db.Scalar("SELECT FIRM || '|' || CODE || '|' || NUMB FROM REGISTRY"), "АБВГ|123456|001");
}

TEST_F(Lists, DocsToDBAddsNoDuplicates)
{
    // Two DOCUS rows of one designation and a register row: a call changes
    // both names, counts nothing and adds no third row or second register row.
    db.Exec("INSERT INTO DOCUS (OBOZ, NAIM) VALUES ('АБВГ.123456.001', 'A'), ('АБВГ.123456.001', 'B')");
    // The register holds the number twice as well, so a check for exactly one row would take it
    // for missing and add a third.
    db.Exec("INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) VALUES ('АБВГ', '123456', '001', 'Корпус'), "
            "('АБВГ', '123456', '001', 'Корпус')");
    // The second call meets the names that the first has written and must behave in the same way.
    // Two rows changed are not one, hence the 0.
    for (int call = 0; call < 2; ++call)
        EXPECT_EQ(q->DocsToDB(Pairs({{"АБВГ.123456.001", "Крышка"}}), "", ""), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DOCUS"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DOCUS WHERE NAIM = 'Крышка'"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM REGISTRY"), 2);
}

TEST_F(Lists, DocsToDBSkipsEmptyDesignations)
{
    desktop::MsgBoxRecorder boxes;
    const int opens = jet::OpenCount();
    // The first designation decides whether the call does anything: the second pair is valid and
    // is still not stored.
    EXPECT_EQ(q->DocsToDB(Pairs({{"", "Корпус"}, {"АБВГ.123456.001", "Корпус"}}), "", ""), 0);
    EXPECT_EQ(jet::OpenCount(), opens) << "the first designation empty: the database is not reached";
    EXPECT_EQ(q->DocsToDB(basic::StrArray2(), "", ""), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DOCUS"), 0);

    // A later empty designation must not rename the documents that have none.
    db.Exec("INSERT INTO DOCUS (OBOZ, NAIM, PROJ, FILEAI) VALUES ('', 'Чертеж общего вида', 'П1', 'a.CATPart')");
    EXPECT_EQ(q->DocsToDB(Pairs({{"АБВГ.123456.001", "Корпус"}, {"", "Крышка"}}), "", ""), 0);
    EXPECT_EQ(db.Scalar("SELECT NAIM FROM DOCUS WHERE PROJ = 'П1'"), "Чертеж общего вида");
    // The row inserted by hand and the one valid pair; the empty pair adds nothing.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DOCUS"), 2);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(ListsWithoutRegistry, DocsToDBWritesTheDocumentsAlone)
{
    TestDb::Options options;
    options.leaveOut = {"REGISTRY"};
    // The database is declared before the object that uses it, so it is destroyed after it.
    TestDb db(options);
    auto q = db.NewQuorvanet();
    desktop::MsgBoxRecorder boxes;
    basic::StrArray2 pair(1, 0);
    pair(0, 0) = "АБВГ.123456.001";
    pair(1, 0) = "Корпус";
    // The missing register changes neither the answers nor the silence: 0 for the insertion, then
    // 1 for the row found.
    EXPECT_EQ(q->DocsToDB(pair, "", ""), 0);
    EXPECT_EQ(q->DocsToDB(pair, "", ""), 1);
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM DOCUS"), "1");
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(Lists, PrchMateToDBCountsTextsHeldByOneRow)
{
    db.Exec("INSERT INTO PRCHS (PRCH, SP) VALUES ('Болт М12 ГОСТ 7798-70', '5')");
    db.Exec("INSERT INTO MATES (MATE, SP) VALUES ('Латунь', ''), ('Латунь', '')");
    desktop::MsgBoxRecorder boxes;
    // The texts arrive with breaks and are looked up in their one-line form. The first one finds
    // the stored bolt in spite of its small letter; its own break would be at 9, but the row keeps
    // «5». The second is new and is stored with 6, the position after the five letters of «Гайка».
    const QStringList prch{"болт М12" + CrLf + "ГОСТ 7798-70", "Гайка" + CrLf + "М12 ГОСТ 5915-70"};
    const QStringList mate{"Латунь", "Сталь 45", ""};
    EXPECT_EQ(q->PrchMateToDB(prch, mate), 3) << "found once, inserted, inserted; the duplicate and the empty text not";
    EXPECT_EQ(db.Scalar("SELECT SP FROM PRCHS WHERE PRCH = 'Болт М12 ГОСТ 7798-70'"), "5")
        << "a found row keeps its stored list";
    EXPECT_EQ(db.Scalar("SELECT SP FROM PRCHS WHERE PRCH = 'Гайка М12 ГОСТ 5915-70'"), "6");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MATES WHERE MATE = 'Латунь'"), 2) << "no third row of a duplicate";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MATES WHERE MATE = 'Сталь 45' AND SP = ''"), 1);
    // The two «Латунь» rows that were there and the new «Сталь 45»; the empty text leaves no row.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MATES"), 3);

    EXPECT_EQ(q->PrchMateToDB(prch, mate), 3) << "the same again: found, nothing added";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PRCHS") + Count("SELECT COUNT(*) FROM MATES"), 5);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(Lists, PrchMateToDBWithEmptyFirstElementsDoesNothing)
{
    const int opens = jet::OpenCount();
    // Each list is judged by its first element. With both first elements empty the call ends
    // before the database is opened, though the second list holds a text further on.
    EXPECT_EQ(q->PrchMateToDB({""}, {"", "Сталь 45"}), 0);
    EXPECT_EQ(q->PrchMateToDB({}, {}), 0);
    EXPECT_EQ(jet::OpenCount(), opens);
    // One list given: the other is left alone even when later elements hold texts.
    EXPECT_EQ(q->PrchMateToDB({"", "Болт"}, {"Сталь 45"}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM PRCHS"), 0);
}

TEST_F(Lists, RecordInToDBInsertsUpdatesAndDeletes)
{
    desktop::MsgBoxRecorder boxes;
    // «Корпус» has six letters, so the CR is character 7, the value expected in SP below.
    const QString two = "Корпус" + CrLf + "редуктора";
    // Id 0 means that the entry is looked for by its text and inserted when it is not there.
    EXPECT_EQ(q->RecordInToDB("NAIMS", "NAIM", "SP", two, 0), 1) << "insert";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM NAIMS WHERE NAIM = 'Корпус редуктора' AND SP = '7'"), 1);
    EXPECT_EQ(db.Scalar("SELECT SP FROM MASKS WHERE MASK = ?", {Probe::WidthMask("Корпус редуктора")}), "7")
        << "the breaks are stored for the mask as well";
    EXPECT_EQ(q->StringWithBreak2("Корпус редуктора", "SP"), two);

    // Here the text has no breaks, so the stored «7» is replaced by an empty list. PrchMateToDB,
    // in contrast, leaves the list of a row it finds.
    EXPECT_EQ(q->RecordInToDB("NAIMS", "NAIM", "SP", "корпус редуктора", 0), 1) << "found by its text: its list replaced";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM NAIMS"), 1);
    EXPECT_EQ(db.Scalar("SELECT SP FROM NAIMS"), "");

    const int id = Count("SELECT NAIM_ID FROM NAIMS");
    // With an id the row is changed whatever its text was, so the name itself can be replaced.
    EXPECT_EQ(q->RecordInToDB("NAIMS", "NAIM", "SP", "Корпус" + CrLf + "насоса", id), 1) << "changed by id";
    EXPECT_EQ(db.Scalar("SELECT NAIM || '|' || SP FROM NAIMS"), "Корпус насоса|7");
    EXPECT_EQ(q->RecordInToDB("NAIMS", "NAIM", "SP", "Вал", -1), -1) << "a negative id writes nothing";
    EXPECT_EQ(q->RecordInToDB("NAIMS", "NAIM", "SP", "", 0), 0) << "empty text, id 0: nothing to delete";
    // The deletion goes by the id alone, as the text is empty; with id 0 there is no row it could
    // mean, and the answer above is 0.
    EXPECT_EQ(q->RecordInToDB("NAIMS", "NAIM", "SP", "", id), 1) << "empty text: the entry is deleted";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM NAIMS"), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(Lists, RecordInToDBWorksOnTheThreeDictionariesAndRefusesOtherNames)
{
    EXPECT_EQ(q->RecordInToDB("PRCHS", "PRCH", "SP", "Болт М12" + CrLf + "ГОСТ 7798-70", 0), 1);
    EXPECT_EQ(db.Scalar("SELECT SP FROM PRCHS WHERE PRCH = 'Болт М12 ГОСТ 7798-70'"), "9");
    EXPECT_EQ(q->RecordInToDB("MATES", "MATE", "SP", "Сталь 45", 0), 1);
    // The second row is inserted past the member, which itself would have found the first one and
    // added nothing.
    db.Exec("INSERT INTO MATES (MATE) VALUES ('Сталь 45')");
    EXPECT_EQ(q->RecordInToDB("MATES", "MATE", "SP", "Сталь" + CrLf + "45", 0), 2)
        << "a text there twice: both rows, and the caller that expects 1 reports it";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MATES"), 2);

    // Table and column names are checked as well as the value: a name with more SQL attached, an
    // unknown column and a table outside the dictionaries all give -1. In the last row the table
    // and both columns may exist, but the id column, formed as the text column plus «_ID», does
    // not.
    struct Case {
        QString tbl, fldText, fldCrLf;
    } refused[] = {
        {"NAIMS; DROP TABLE NAIMS", "NAIM", "SP"},
        {"NAIMS", "NAIM = NAIM --", "SP"},
        {"NAIMS", "NAIM", "NO_SUCH"},
        {"FIRMS", "FIRM", "SP"},
        {"SETTS", "CMPU", "NAIM"}, // no id column CMPU_ID
    };
    for (const Case& c : refused) {
        // A recorder for each case, since each refusal must show exactly one message.
        desktop::MsgBoxRecorder boxes;
        EXPECT_EQ(q->RecordInToDB(c.tbl, c.fldText, c.fldCrLf, "Вал", 0), -1) << c.tbl.toStdString();
        ASSERT_EQ(boxes.Prompts().size(), 1) << c.tbl.toStdString();
        EXPECT_TRUE(boxes.Prompts().first().startsWith("RecordInToDB: "));
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM NAIMS"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM SETTS"), 0);
}

TEST_F(Lists, FrequentToDBSetsTheMarkAndAddsOnlyMissingEntries)
{
    db.Exec("INSERT INTO MATES (MATE, FREQUENT) VALUES ('Сталь 45', 0), ('Латунь', 1), ('Латунь', 1)");
    // The result is the number of rows changed or inserted, and rowsOfVal the number in the table
    // afterwards. For «Латунь» both are 2: a text held twice is marked in both rows and not
    // inserted again.
    struct Case {
        const char* name;
        QString val;
        bool frequent;
        qint32 result;
        int rowsOfVal;
    } cases[] = {
        {"one row", "сталь 45", true, 1, 1},
        {"not there: inserted", "АМг6", true, 1, 1},
        {"two rows: both changed, no third", "Латунь", false, 2, 2},
        {"empty value", "", true, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(q->FrequentToDB("MATES", "MATE", c.val, c.frequent), c.result) << c.name;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM MATES WHERE MATE = ?", {c.val}), c.rowsOfVal) << c.name;
        // The empty value leaves no row, so there is no mark to check.
        if (c.rowsOfVal > 0) {
            EXPECT_EQ(Count("SELECT COUNT(*) FROM MATES WHERE MATE = ? AND FREQUENT = ?", {c.val, c.frequent}),
                      c.rowsOfVal)
                << c.name;
        }
    }
    // The state after all cases: «Латунь» has lost its mark and is missing, and «сталь 45» has
    // marked the existing row instead of adding one in small letters. The first entry is the text
    // for the infrequent materials, put before the sorted names.
    EXPECT_EQ(q->ExtractFrequent("MATES", "MATE", true), (QStringList{q->INFREQUENT_MATES(), "АМг6", "Сталь 45"}));

    desktop::MsgBoxRecorder boxes;
    // The answer is 0, as for the empty value, but here a message comes with it.
    EXPECT_EQ(q->FrequentToDB("NAIMS", "NAIM", "Вал", true), 0) << "a table without the mark";
    EXPECT_EQ(boxes.Prompts().size(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM NAIMS"), 0);
}

TEST(ListsWithoutDatabase, WritersReturnTheirNoConnectionAnswersSilently)
{
    QTemporaryDir dir;
    clsQuorvanet q;
    // The folders below the temporary one are only named, not created, so no database is found
    // from there.
    q.ThisAppPath(dir.filePath("a/b/c/d/e/program"));
    desktop::MsgBoxRecorder boxes;
    basic::StrArray2 pair(1, 0);
    pair(0, 0) = "АБВГ.123456.001";
    // DocumToDB and RecordInToDB answer -1 without a connection. The other three answer 0, which
    // they also give in ordinary cases, so their callers cannot tell the two apart by the result.
    EXPECT_EQ(q.DocumToDB("ГОСТ 1"), -1);
    EXPECT_EQ(q.DocsToDB(pair, "", ""), 0);
    EXPECT_EQ(q.PrchMateToDB({"Болт"}, {"Сталь"}), 0);
    EXPECT_EQ(q.RecordInToDB("NAIMS", "NAIM", "SP", "Вал", 0), -1);
    EXPECT_EQ(q.FrequentToDB("MATES", "MATE", "Сталь", true), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
