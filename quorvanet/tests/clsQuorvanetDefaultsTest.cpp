// The default texts of a computer: its row made on first use, empty
// attributes filled from it, and each default set by its column.
#include "quorvanet/clsQuorvanet.h"

#include "platform/basic/BasicError.h"
#include "platform/basic/tests/TestTexts.h"
#include "platform/desktop/MsgBox.h"
#include "quorvanet/clsAttDoc.h"
#include "quorvanet/tests/QuorvanetFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using quorvanet_test::QuorvanetOnTestDb;

// The 22 columns and the attribute each fills.
const QList<std::pair<QString, QString>> kColumns = {
    {"PROJ", "aProj"}, {"OBOZ", "aOboz"}, {"ADDB", "aAddb"}, {"JOB7", "aJob7"}, {"JOB8", "aJob8"},
    {"JOB9", "aJob9"}, {"DESI", "aDesi"}, {"CHEC", "aChec"}, {"TCON", "aTcon"}, {"ADDF", "aAddf"},
    {"NCON", "aNcon"}, {"APPR", "aAppr"}, {"FAM7", "aFam7"}, {"FAM8", "aFam8"}, {"FAM9", "aFam9"},
    {"NAIM", "aNaim"}, {"MATE", "aMate"}, {"LITE", "aLite"}, {"FIRM", "aFirm"}, {"ALIT", "aAlit"},
    {"ADOC", "aAdoc"}, {"ICUS", "aIcus"},
};

// These tests cover the default texts kept in SETTS, one row for a computer, and their way into a
// document record. AttribsGetByDefault looks up the computer's row, adds one if there is none, and
// fills the record's empty attributes from it; AttribSetByDefault writes one column of that row.
// The tests prepare SETTS by direct SQL, call one of the two, then read the record or the table
// back. Errors are followed through the recorded boxes and the Err object.
class Defaults : public QuorvanetOnTestDb {
protected:
    // The comparison ignores case through the column's collation, so rows for PC1 and pc1 count as
    // two for either name.
    int Rows(const QString& cmpu) { return db.Scalar("SELECT COUNT(*) FROM SETTS WHERE CMPU = ?;", {cmpu}).toInt(); }
    // Every default of the computer set to "<column> по умолчанию"; NAIM,
    // MATE and FIRM hold two lines.
    void StoreEveryDefault(const QString& cmpu)
    {
        db.Exec("INSERT INTO SETTS (CMPU) VALUES (?);", {cmpu});
        for (const auto& [column, attribute] : kColumns) {
            QString text = column + " по умолчанию";
            if (column == "NAIM" || column == "MATE" || column == "FIRM")
                text = column + CrLf + "вторая строка";
            // A column name cannot be a bound parameter, so it is joined into the statement; it
            // comes only from kColumns. The text and the computer name are bound.
            db.Exec("UPDATE SETTS SET " + column + " = ? WHERE CMPU = ?;", {text, cmpu});
        }
    }
};

TEST_F(Defaults, ANewComputerGetsItsRowAndNothingElse)
{
    clsAttDoc doc;
    desktop::MsgBoxRecorder boxes;
    q->AttribsGetByDefault(doc, "PC-NEW");
    EXPECT_EQ(Rows("PC-NEW"), 1);
    // The new row carries the computer name alone. The other columns stay Null, so there is
    // nothing to fill in and the record keeps its empty texts.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM SETTS WHERE CMPU = 'PC-NEW' AND DESI IS NULL AND NAIM IS NULL;"), "1");
    q->AttribsGetByDefault(doc, "pc-new");
    EXPECT_EQ(Rows("PC-NEW"), 1) << "the computer name compares without regard to case";
    EXPECT_EQ(doc.aDesi(), "");
    EXPECT_EQ(doc.aNaimDB(), "");
    EXPECT_FALSE(doc.aNaimIsModify());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(Defaults, AnEmptyComputerNameTouchesNothing)
{
    // An unchanged count shows that the empty name is turned away before any connection is opened.
    const int opens = jet::OpenCount();
    clsAttDoc doc;
    q->AttribsGetByDefault(doc, "");
    EXPECT_EQ(jet::OpenCount(), opens);
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM SETTS;"), "0");
}

TEST_F(Defaults, AnEmptiedRecordTakesEveryDefault)
{
    StoreEveryDefault("PC1");
    clsAttDoc doc;
    desktop::MsgBoxRecorder boxes;
    q->AttribsGetByDefault(doc, "PC1");
    for (const auto& [column, attribute] : kColumns) {
        const QString expected = (column == "NAIM" || column == "MATE" || column == "FIRM")
            ? column + CrLf + "вторая строка"
            : column + " по умолчанию";
        // Reading by attribute name lets one loop check all the pairs, so a column filling the
        // wrong attribute would show up with its name.
        EXPECT_EQ(doc.Property(attribute), expected) << column.toStdString();
    }
    EXPECT_EQ(doc.aNaim1(), "NAIM") << "assigned with its line breaks";
    EXPECT_EQ(doc.aNaim2(), "вторая строка");
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Two rules of emptiness meet here. For the designation and the letter a single blank already
// counts as a text and is kept, while a name or material made up only of blanks or line breaks is
// replaced by its default.
TEST_F(Defaults, OnlyEmptyAttributesAreFilled)
{
    StoreEveryDefault("PC1");
    struct Case {
        const char* name;
        QString attribute, value; // written before the call
        QString tested;           // the attribute read afterwards
        QString expected;
    } cases[] = {
        {"a designation of one blank stays", "aOboz", " ", "aOboz", " "},
        {"a surname stays", "aDesi", "Иванов", "aDesi", "Иванов"},
        {"a name of blanks and breaks counts as empty", "aNaim", "  " + CrLf + " " + CrLf, "aNaim",
         "NAIM" + CrLf + "вторая строка"},
        {"a material of line breaks only counts as empty", "aMate", CrLf + CrLf, "aMateDB", "MATE вторая строка"},
        {"an organisation with text stays", "aFirm", "ООО", "aFirm", "ООО"},
        {"a letter of one blank stays", "aLite", " ", "aLite", " "},
        {"the project is filled", "aDesi", "Иванов", "aProj", "PROJ по умолчанию"},
    };
    for (const Case& c : cases) {
        clsAttDoc doc;
        // Stops the test if the attribute name is not accepted; otherwise the case would run on a
        // record that was never prepared.
        ASSERT_TRUE(doc.SetProperty(c.attribute, c.value));
        q->AttribsGetByDefault(doc, "PC1");
        EXPECT_EQ(doc.Property(c.tested), c.expected) << c.name;
    }
}

TEST_F(Defaults, TwoRowsOfOneComputerAreNeitherUsedNorAddedTo)
{
    // The names differ only in case, so both rows belong to PC1. With two candidates the reader
    // takes neither and adds no third.
    db.Exec("INSERT INTO SETTS (CMPU, DESI) VALUES ('PC1', 'Иванов'), ('pc1', 'Петров');");
    clsAttDoc doc;
    q->AttribsGetByDefault(doc, "PC1");
    EXPECT_EQ(doc.aDesi(), "");
    EXPECT_EQ(Rows("PC1"), 2);
    // The result is the number of rows changed, so 2 here, 1 for a single row and 0 for a computer
    // without a row.
    EXPECT_EQ(q->AttribSetByDefault("DESI", "Сидоров", "PC1"), 2) << "the update changes both rows";
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM SETTS WHERE DESI = 'Сидоров';"), "2");
}

TEST_F(Defaults, AttribSetByDefaultStoresTextsAsGiven)
{
    db.Exec("INSERT INTO SETTS (CMPU) VALUES ('PC1');");
    struct Case {
        const char* name;
        QString fld, vlu;
    } cases[] = {
        {"apostrophe", "DESI", "O'Brien"},
        {"blanks are not trimmed", "CHEC", "  Петров "},
        {"line breaks", "NAIM", "Корпус" + CrLf + "верхний"},
        {"an empty text", "APPR", ""},
        {"a null text", "TCON", QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(q->AttribSetByDefault(c.fld, c.vlu, "PC1"), 1) << c.name;
        // Even a null QString must arrive as an empty text. The table holds one row, so no
        // condition is needed.
        EXPECT_EQ(db.Scalar("SELECT " + c.fld + " IS NULL FROM SETTS;"), "0") << c.name << ": a text, not Null";
        EXPECT_EQ(db.Scalar("SELECT " + c.fld + " FROM SETTS;"), c.vlu) << c.name;
    }
    clsAttDoc doc;
    q->AttribsGetByDefault(doc, "PC1");
    EXPECT_EQ(doc.aDesi(), "O'Brien");
    EXPECT_EQ(doc.aChec(), "  Петров ");
    EXPECT_EQ(doc.aNaim2(), "верхний");
}

// Separates the two results that mean nothing was written: 0 when the column is accepted but the
// computer has no row, and -1 when the column name is refused.
TEST_F(Defaults, AttribSetByDefaultTakesOnlyTheExactColumnNames)
{
    db.Exec("INSERT INTO SETTS (CMPU, DESI) VALUES ('PC1', 'Иванов');");
    struct Case {
        const char* name;
        QString fld, cmpu;
        qint32 result;
    } cases[] = {
        {"a computer without row", "DESI", "PC2", 0},
        {"lower case", "desi", "PC1", -1},
        {"the key column", "CMPU", "PC1", -1},
        {"a column of DOCUS", "MASS", "PC1", -1},
        {"a statement in the name", "DESI = 'x', OBOZ", "PC1", -1},
        {"empty", "", "PC1", -1},
    };
    for (const Case& c : cases) {
        const int opens = jet::OpenCount();
        desktop::MsgBoxRecorder boxes;
        EXPECT_EQ(q->AttribSetByDefault(c.fld, "Петров", c.cmpu), c.result) << c.name;
        // A refused name must be caught before the database is touched; a computer without a row
        // can only be found out by asking it, so 0 is left out of this check.
        if (c.result == -1) {
            EXPECT_EQ(jet::OpenCount(), opens) << c.name << ": nothing opened";
        }
        EXPECT_TRUE(boxes.Boxes().empty()) << c.name;
    }
    // After all the cases the only row still has its first surname, so no call wrote anything or
    // added a row.
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(CMPU || '=' || DESI) FROM SETTS;"), "PC1=Иванов");
}

TEST_F(Defaults, AColumnReportedInLowerCaseIsWrittenButNotRead)
{
    db.Exec("DROP TABLE SETTS;");
    // The key column needs the same collation as the regular table for computer names to compare
    // without case; only the spelling of Naim is meant to differ.
    db.Exec("CREATE TABLE SETTS (CMPU TEXT COLLATE " + jet::TextCollation() + ", Naim TEXT, DESI TEXT);");
    db.Exec("INSERT INTO SETTS (CMPU, Naim, DESI) VALUES ('PC1', 'Вал', 'Иванов');");
    // SQL matches column names without case, so the update reaches Naim. Reading back goes by the
    // exact name, so that column is passed over while DESI is still used.
    EXPECT_EQ(q->AttribSetByDefault("NAIM", "Ось", "PC1"), 1);
    EXPECT_EQ(db.Scalar("SELECT Naim FROM SETTS;"), "Ось");
    clsAttDoc doc;
    q->AttribsGetByDefault(doc, "PC1");
    EXPECT_EQ(doc.aNaimDB(), "");
    EXPECT_EQ(doc.aDesi(), "Иванов");
}

TEST_F(Defaults, AMissingTableIsReportedByTheCountAndBySet)
{
    db.Exec("DROP TABLE SETTS;");
    clsAttDoc doc;
    desktop::MsgBoxRecorder boxes;
    q->AttribsGetByDefault(doc, "PC1");
    // One box only: once the count has failed, the call goes on to neither the insert nor the
    // reading, which would have reported the missing table again.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Prompts()[0].startsWith("RecordIsExist: "));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM sqlite_master WHERE name = 'SETTS';"), "0") << "nothing inserted";
    // Cleared so that the box checked next can only come from AttribSetByDefault.
    boxes.Clear();
    EXPECT_EQ(q->AttribSetByDefault("DESI", "Петров", "PC1"), -1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Prompts()[0].startsWith("AttribSetByDefault: "));
    EXPECT_EQ(boxes.Boxes()[0].IconName(), "warning");
}

TEST_F(Defaults, AFailedInsertShowsNothingAndReachesTheCallerAsTheError)
{
    // The trigger lets the count succeed and makes only the insert fail, which is the one step
    // whose error is passed on through Err instead of a box.
    db.Exec("CREATE TRIGGER refuse BEFORE INSERT ON SETTS BEGIN SELECT RAISE(ABORT, 'read-only'); END;");
    clsAttDoc doc;
    desktop::MsgBoxRecorder boxes;
    const int opens = jet::OpenCount();
    const int closes = jet::CloseCount();
    q->AttribsGetByDefault(doc, "PC2");
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
    EXPECT_NE(basic::Err().Number, 0);
    EXPECT_EQ(basic::Err().Description, "read-only");
    // Compared as differences, so it holds however many connections the call opens, as long as
    // each one is closed on the error path.
    EXPECT_EQ(jet::CloseCount() - closes, jet::OpenCount() - opens) << "the connection is released";
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM SETTS;"), "0");

    // The next call that succeeds clears the error.
    db.Exec("DROP TRIGGER refuse;");
    q->AttribsGetByDefault(doc, "PC2");
    EXPECT_EQ(basic::Err().Number, 0);
    EXPECT_EQ(Rows("PC2"), 1);
}

TEST_F(Defaults, WithoutDatabaseNothingIsShown)
{
    QFile::remove(db.DatabasePath());
    clsAttDoc doc;
    desktop::MsgBoxRecorder boxes;
    q->AttribsGetByDefault(doc, "PC1");
    // The column is valid, so -1 here comes from the missing database; the caller cannot tell it
    // from a refused column name by the result.
    EXPECT_EQ(q->AttribSetByDefault("DESI", "Петров", "PC1"), -1);
    EXPECT_EQ(doc.aDesi(), "");
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
