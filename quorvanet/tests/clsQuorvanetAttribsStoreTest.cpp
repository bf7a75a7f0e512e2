// Storing a record: the pick lists, the title-block lists and the
// document's row, inserted, loaded back, changed and updated.
#include "quorvanet/clsQuorvanet.h"

#include "platform/basic/tests/TestTexts.h"
#include "platform/desktop/MsgBox.h"
#include "quorvanet/DocusColumns.h"
#include "quorvanet/clsAttDoc.h"
#include "quorvanet/schema/Schema.h"
#include "quorvanet/tests/QuorvanetFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using quorvanet_test::QuorvanetOnTestDb;

// A record with a distinct text in every attribute that the row holds.
void FillEveryAttribute(clsAttDoc& doc)
{
    // Driven by the column table, so a column added there is filled here without a change to this
    // function. The attribute name and the one used for an update can differ, hence both are set.
    for (const quorvanet_docus::Column& column : quorvanet_docus::kColumns) {
        for (const char* attribute : {column.attribute, column.updated}) {
            const QString name = QString::fromLatin1(attribute ? attribute : "");
            // A column may have no attribute, which becomes an empty name here. Names ending in
            // "DB" are not set directly; the two-line texts below supply name, material and firm.
            if (name.isEmpty() || name.endsWith(QStringLiteral("DB")))
                continue;
            // Each value contains its own attribute name, so two swapped columns show up as a
            // mismatch. The apostrophe would break a statement that pasted values in without
            // quoting them. A failed ASSERT leaves only this helper, not the test that called it.
            ASSERT_TRUE(doc.SetProperty(name, QStringLiteral("знач ") + name + QStringLiteral(" O'Neil")))
                << name.toStdString();
        }
    }
    // Has to follow the loop, which would otherwise overwrite these values. They are the keys of
    // the row and the two-line texts whose breaks the tests check.
    doc.aProj("ПР1");
    doc.aOboz("АБВГ.123456.001");
    doc.aNaim("Корпус" + CrLf + "верхний");
    doc.aMate("Сталь 45" + CrLf + "ГОСТ 1050-88");
    doc.aFirm("ООО" + CrLf + "Ромашка");
    doc.aTdoc("Сборочный чертёж");
}

class Store : public QuorvanetOnTestDb {
protected:
    int Rows(const QString& sql, const QVariantList& params = {}) { return db.Scalar(sql, params).toInt(); }
    // The '|'-joined texts of a read, sorted by code.
    QStringList Values(const QString& sql)
    {
        // Sorting makes the comparison independent of the order in which rows are read; in code
        // order Latin letters come before Cyrillic ones. Empty texts are dropped here, so a test
        // for empty entries has to count them itself.
        QStringList values = db.Scalar(sql).split('|', Qt::SkipEmptyParts);
        values.sort();
        return values;
    }
    QString Col(const QString& column, const QString& oboz)
    {
        // The designation is bound as a parameter, but a column name cannot be, so it is quoted
        // into the statement and must come from the test itself.
        return db.Scalar("SELECT \"" + column + "\" FROM DOCUS WHERE OBOZ = ?;", {oboz});
    }
    bool IsNull(const QString& column, const QString& oboz)
    {
        // Leaves the test for Null to the database, because a value read as text does not show
        // whether the column was Null or empty.
        return db.Scalar("SELECT \"" + column + "\" IS NULL FROM DOCUS WHERE OBOZ = ?;", {oboz}) == "1";
    }
};

TEST_F(Store, ARecordRoundTripsThroughItsRow)
{
    // One record goes through insert, load and update in turn, and each stage relies on the row
    // the previous one left.
    clsAttDoc doc;
    FillEveryAttribute(doc);
    const QString oboz = doc.aOboz();
    desktop::MsgBoxRecorder boxes;
    // Taken before the store, because the counter is shared by the process and only its growth
    // means anything.
    const int opens = jet::OpenCount();

    // Inserted: the multi-line texts with their breaks, the agreement rows unset.
    EXPECT_TRUE(q->AttribsToDB(doc, "PC1", "user"));
    EXPECT_EQ(jet::OpenCount(), opens + 1) << "one store opens the database once";
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM DOCUS;"), 1);
    EXPECT_EQ(Col("NAIM", oboz), "Корпус" + CrLf + "верхний");
    EXPECT_EQ(Col("MATE", oboz), "Сталь 45" + CrLf + "ГОСТ 1050-88");
    EXPECT_EQ(Col("FIRM", oboz), "ООО" + CrLf + "Ромашка");
    // The record does hold texts for these agreement rows, so Null shows that the insert leaves
    // them out; the update further down writes them.
    for (const char* column : {"JOB7", "JOB8", "JOB9", "FAM7", "FAM8", "FAM9", "DAT7", "DAT8", "DAT9", "USR"})
        EXPECT_TRUE(IsNull(column, oboz)) << column;
    EXPECT_EQ(Col("CMPU", oboz), "PC1");
    EXPECT_FALSE(Col("NOW", oboz).isEmpty());
    // Columns whose names differ from their attributes.
    EXPECT_EQ(Col("LITE", oboz), doc.aLite());
    EXPECT_EQ(Col("ALIT", oboz), doc.aAlit());
    EXPECT_EQ(Col("TIT_OKP", oboz), doc.TitCode());
    EXPECT_EQ(Col("OBOZ_LU", oboz), doc.ObozLU());
    EXPECT_EQ(Col("TIT_STAMP3", oboz), doc.Stamp3());
    EXPECT_EQ(Col("TIT_POSTD5", oboz), doc.Postd5());
    // The title-block lists take the one-line forms with their breaks.
    EXPECT_EQ(db.Scalar("SELECT CAD FROM NAIMS WHERE NAIM = 'Корпус верхний';"), "7");
    // CAD is the position, counted from 1, of the blank that replaced the line break. "Сталь 45"
    // has 8 characters, so the break is at 9; "Корпус" has 6 and gives 7, and "ООО" has 3 and
    // gives 4. With it the two lines can be restored from the one-line text.
    EXPECT_EQ(db.Scalar("SELECT CAD FROM MATES WHERE MATE = 'Сталь 45 ГОСТ 1050-88';"), "9");
    EXPECT_EQ(db.Scalar("SELECT CAD FROM FIRMS WHERE FIRM = 'ООО Ромашка';"), "4");

    // Read back equal: every loaded attribute, as a value that reads modified.
    clsAttDoc back;
    // Designation and change number are the whole key of an "Excel" load; everything else in this
    // record has to come from the row.
    back.aOboz(oboz);
    back.aIzme(doc.aIzme());
    EXPECT_EQ(q->AttribsFromDOCUS(back, "Excel"), -1);
    for (const quorvanet_docus::Column& column : quorvanet_docus::kColumns) {
        // Columns without an attribute are not loaded, so there is nothing to compare.
        if (!column.attribute)
            continue;
        EXPECT_EQ(back.Property(column.attribute), doc.Property(column.attribute)) << column.name;
    }
    EXPECT_EQ(back.aNaim1(), "Корпус");
    EXPECT_EQ(back.aNaim2(), "верхний");
    EXPECT_TRUE(back.aDesiIsModify());
    EXPECT_EQ(back.aJob7(), "") << "the agreement rows are not loaded";

    // Changed and updated: the same row, names in their one-line forms, the
    // agreement rows written.
    doc.aNaim("Корпус" + CrLf + "нижний");
    doc.aMass("2,5");
    doc.aJob7("Нач. отдела");
    // The row now exists, so the same call updates it instead of inserting. The update stores name
    // and material with a blank for the break, unlike the insert, so their line breaks are then
    // found only through the CAD value of the lists.
    EXPECT_TRUE(q->AttribsToDB(doc, "", ""));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM DOCUS;"), 1);
    EXPECT_EQ(Col("NAIM", oboz), "Корпус нижний");
    EXPECT_EQ(Col("MATE", oboz), "Сталь 45 ГОСТ 1050-88");
    EXPECT_EQ(Col("FIRM", oboz), "ООО" + CrLf + "Ромашка") << "the organisation keeps its breaks";
    EXPECT_EQ(Col("MASS", oboz), "2,5");
    EXPECT_EQ(Col("JOB7", oboz), "Нач. отдела");
    EXPECT_EQ(Col("FAM9", oboz), doc.aFam9());
    EXPECT_EQ(Col("DAT8", oboz), doc.aDat8());
    EXPECT_EQ(Col("CMPU", oboz), "") << "an empty computer name is written as the empty text";
    // Completes the check above: the column holds an empty text and not Null.
    EXPECT_FALSE(IsNull("CMPU", oboz));
    EXPECT_EQ(db.Scalar("SELECT CAD FROM NAIMS WHERE NAIM = 'Корпус нижний';"), "7");
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('|').toStdString();
}

// Compares two static tables, the schema and the column list, and so needs neither the fixture nor
// a database.
TEST(StoreColumns, EveryColumnOfTheRowHasItsAttribute)
{
    // Besides the id, the computer, the user and the time, every column of
    // DOCUS holds an attribute, and no two columns hold the same one.
    const schema::Table* docus = schema::FindTable("DOCUS");
    // Stops the test here, as the loop below dereferences the pointer.
    ASSERT_NE(docus, nullptr);
    QStringList missing;
    for (const schema::Column& column : docus->columns) {
        if (QStringList{"DOCU_ID", "CMPU", "USR", "NOW"}.contains(column.name))
            continue;
        // Collected and not checked one at a time, so a failure names all absent columns at once.
        if (!quorvanet_docus::ColumnNamed(column.name.toLatin1().constData()))
            missing << column.name;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();
    QStringList updated;
    for (const quorvanet_docus::Column& column : quorvanet_docus::kColumns)
        updated << column.updated;
    // removeDuplicates returns how many entries it took out, so 0 means that the names were
    // distinct.
    EXPECT_EQ(updated.removeDuplicates(), 0);
    // The 4 are the columns skipped above. The loop proves that the schema's columns are in the
    // list; equal counts add that the list has no entry beyond them.
    EXPECT_EQ(int(quorvanet_docus::kColumns.size()), int(docus->columns.size()) - 4);
}

TEST_F(Store, AnEmptyDesignationKeepsTheStoredOne)
{
    db.Exec("INSERT INTO DOCUS (OBOZ, PROJ, FILEAI, MASS) VALUES ('АБВГ.1', 'ПР1', 'part.CATPart', '1');");
    clsAttDoc doc;
    // Without a designation the row is found by project and model file. The update must then leave
    // OBOZ out, or the empty text of the record would replace "АБВГ.1".
    doc.aProj("пр1"); // the database compares without regard to case
    doc.aFileAI("part.CATPart");
    doc.aMass("7");
    desktop::MsgBoxRecorder boxes;
    EXPECT_TRUE(q->AttribsToDB(doc, "PC1", ""));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM DOCUS;"), 1);
    EXPECT_EQ(db.Scalar("SELECT OBOZ || '/' || MASS FROM DOCUS;"), "АБВГ.1/7");
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(Store, ARecordWithoutKeyWritesTheListsButNoRow)
{
    // A record without a designation needs both project and model file to be stored. If one is
    // absent, the call returns false with an information box, but the pick lists are written all
    // the same, so false does not mean that the database is unchanged.
    struct Case {
        const char* name;
        QString proj, fileAI;
    } cases[] = {
        {"no project", "", "part.CATPart"},
        {"no model file", "ПР1", ""},
        {"neither", "", ""},
    };
    for (const Case& c : cases) {
        clsAttDoc doc;
        doc.aProj(c.proj);
        doc.aFileAI(c.fileAI);
        doc.aDesi("Иванов");
        doc.aNaim("Вал");
        desktop::MsgBoxRecorder boxes;
        EXPECT_FALSE(q->AttribsToDB(doc, "PC1", "")) << c.name;
        EXPECT_EQ(boxes.Prompts(), QStringList{"Документ в базу данных не добавлен"}) << c.name;
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].IconName(), "information");
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM DOCUS;"), 0) << c.name;
        // The table is not emptied between the cases, so a count of 1 in the later ones also shows
        // that storing the same surname again adds nothing.
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM FAMIS WHERE FAMI = 'Иванов';"), 1) << c.name;
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM NAIMS WHERE NAIM = 'Вал';"), 1) << c.name;
    }
}

TEST_F(Store, DuplicateRowsEndAsOneRow)
{
    // The first two rows differ only in case and therefore count as the same document. Both are
    // removed and one new row is inserted, so the old masses 1 and 2 are gone and only 9 is left.
    db.Exec("INSERT INTO DOCUS (OBOZ, MASS) VALUES ('АБВГ.1', '1'), ('абвг.1', '2'), ('АБВГ.2', '3');");
    clsAttDoc doc;
    doc.aOboz("АБВГ.1");
    doc.aMass("9");
    desktop::MsgBoxRecorder boxes;
    EXPECT_TRUE(q->AttribsToDB(doc, "PC1", ""));
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(MASS) FROM DOCUS WHERE OBOZ = 'АБВГ.1';"), "9");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM DOCUS WHERE OBOZ = 'АБВГ.2';"), 1) << "other documents stay";
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(Store, AFailedInsertKeepsTheNewestOfTheDuplicates)
{
    // Guards against losing a document: its duplicates are deleted so that
    // it can be inserted anew, and the insert may fail.
    db.Exec("INSERT INTO DOCUS (OBOZ, MASS) VALUES ('АБВГ.1', 'old'), ('АБВГ.1', 'newer'), ('АБВГ.2', 'other');");
    // Has to come after the rows above, since the trigger refuses every later insert into the
    // table.
    db.Exec("CREATE TRIGGER refuse BEFORE INSERT ON DOCUS BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    clsAttDoc doc;
    doc.aOboz("АБВГ.1");
    doc.aMass("9");
    desktop::MsgBoxRecorder boxes;
    EXPECT_FALSE(q->AttribsToDB(doc, "PC1", ""));
    EXPECT_EQ(boxes.Prompts(), QStringList{"DocuAttribsInsert: disk full"});
    // The row inserted last is the one kept, and it keeps its old contents: the mass "9" of the
    // failed store must not appear.
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(MASS) FROM DOCUS WHERE OBOZ = 'АБВГ.1';"), "newer");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM DOCUS;"), 2);

    // Without duplicates a failed insert leaves the table as it was.
    doc.aOboz("АБВГ.3");
    // Without this the first message would still be in the list, and the comparison below expects
    // exactly one.
    boxes.Clear();
    EXPECT_FALSE(q->AttribsToDB(doc, "PC1", ""));
    EXPECT_EQ(boxes.Prompts(), QStringList{"DocuAttribsInsert: disk full"});
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM DOCUS;"), 2);
}

TEST_F(Store, AFailedUpdateReportsItselfAndAnswersFalse)
{
    // A single matching row leads to an update and not to delete and insert, which is why the
    // trigger below refuses updates.
    db.Exec("INSERT INTO DOCUS (OBOZ, MASS) VALUES ('АБВГ.1', '1');");
    db.Exec("CREATE TRIGGER refuse BEFORE UPDATE ON DOCUS BEGIN SELECT RAISE(ABORT, 'locked'); END;");
    clsAttDoc doc;
    doc.aOboz("АБВГ.1");
    doc.aMass("9");
    desktop::MsgBoxRecorder boxes;
    EXPECT_FALSE(q->AttribsToDB(doc, "PC1", ""));
    // The prefix names the step that failed, and the rest is the database's own text; a second
    // message from the caller would break this comparison.
    EXPECT_EQ(boxes.Prompts(), QStringList{"DocuAttribsUpdate: locked"});
    EXPECT_EQ(db.Scalar("SELECT MASS FROM DOCUS;"), "1");
}

TEST_F(Store, PickListsTakeEachNewValueOnce)
{
    // Values that are there already, to be met below in another case. The stored spelling stays:
    // "ИВАНОВ" neither adds a row nor changes "Иванов".
    db.Exec("INSERT INTO FAMIS (FAMI) VALUES ('Иванов');");
    db.Exec("INSERT INTO JOBS (JOB) VALUES ('Н. контр.');");
    clsAttDoc doc;
    doc.aOboz("АБВГ.1");
    doc.aProj("ПР1");
    doc.aAddb("н. КОНТР.");  // there in another case
    doc.aJob7("Гл. инженер");
    doc.aJob8("Гл. инженер"); // twice in one record
    doc.aDesi("ИВАНОВ");
    doc.aChec("Петров");
    doc.aFam9("Сидоров");
    doc.aAppr("O'Brien");
    desktop::MsgBoxRecorder boxes;
    EXPECT_TRUE(q->AttribsToDB(doc, "PC1", ""));
    // Several attributes feed one list: the Addb, Job7 and Job8 values end up in JOBS, and the
    // Desi, Chec, Fam9 and Appr values in FAMIS.
    EXPECT_EQ(Values("SELECT GROUP_CONCAT(PROJ, '|') FROM PROJS;"), QStringList{"ПР1"});
    EXPECT_EQ(Values("SELECT GROUP_CONCAT(JOB, '|') FROM JOBS;"), (QStringList{"Гл. инженер", "Н. контр."}));
    EXPECT_EQ(Values("SELECT GROUP_CONCAT(FAMI, '|') FROM FAMIS;"),
              (QStringList{"O'Brien", "Иванов", "Петров", "Сидоров"}));
    // A count of its own, because Values drops empty texts and would not show them.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM FAMIS WHERE FAMI = '';"), 0) << "empty surnames add nothing";
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(Store, AttrToDB)
{
    // The result is the number of rows added: 1 for a new value, 0 if it is there already, is
    // empty or cannot be stored. The cases share one database and depend on their order: "пр7"
    // counts as present only because the first case stored "ПР7".
    struct Case {
        const char* name;
        QString tbl, fld, val;
        qint32 result;
        int rowsAfter; // rows of tbl holding val
        QString box;   // the start of the message, empty: none
    } cases[] = {
        {"new value", "PROJS", "PROJ", "ПР7", 1, 1, ""},
        {"there in another case", "PROJS", "PROJ", "пр7", 0, 1, ""},
        {"apostrophe as typed", "FAMIS", "FAMI", "O'Neil", 1, 1, ""},
        {"mixed-case names of the schema", "Famis", "Fami", "Кузнецов", 1, 1, ""},
        {"empty value", "FAMIS", "FAMI", "", 0, 0, ""},
        {"table outside the schema", "PROJS; DROP TABLE PROJS", "PROJ", "x", 0, 0, "RecordsCount: "},
    };
    for (const Case& c : cases) {
        desktop::MsgBoxRecorder boxes;
        EXPECT_EQ(q->AttrToDB(c.tbl, c.fld, c.val), c.result) << c.name;
        // For the refused name this leaves "PROJS", so the count below runs on the real table and
        // fails if that table was dropped. For the other cases it changes only the case of the
        // letters.
        const QString table = c.tbl.section(';', 0, 0).toUpper();
        const QString column = c.fld.toUpper();
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM " + table + " WHERE " + column + " = ?;", {c.val}), c.rowsAfter)
            << c.name;
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes.Boxes().empty()) << c.name;
        } else {
            ASSERT_EQ(boxes.Boxes().size(), 1u) << c.name;
            EXPECT_TRUE(boxes.Prompts()[0].startsWith(c.box)) << c.name;
        }
    }
    // Taken after the loop, whose calls also open the database.
    const int opens = jet::OpenCount();
    EXPECT_EQ(q->AttrToDB("FAMIS", "FAMI", ""), 0);
    EXPECT_EQ(jet::OpenCount(), opens) << "an empty value does not reach the database";
}

TEST_F(Store, DocuAttribsInsertAddsARowEachTime)
{
    clsAttDoc doc;
    doc.aOboz("АБВГ.1");
    // Does not look for an existing row, so a second call with the same designation adds a
    // duplicate. Keeping one row per document is left to AttribsToDB.
    EXPECT_EQ(q->DocuAttribsInsert(doc, "PC1", "user"), 1);
    EXPECT_EQ(q->DocuAttribsInsert(doc, "PC2", "user"), 1);
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(CMPU) FROM DOCUS;"), "PC1,PC2");
}

TEST_F(Store, WithoutDatabaseNothingIsWrittenAndNothingShown)
{
    // From here on the calls meet no database file. Each reports that in its own way, without a
    // message: AttribsToDB with false, DocuAttribsInsert with -1 instead of the 1 of a successful
    // insert, and AttrToDB with 0, the same answer as for a value already in the list.
    QFile::remove(db.DatabasePath());
    clsAttDoc doc;
    FillEveryAttribute(doc);
    desktop::MsgBoxRecorder boxes;
    EXPECT_FALSE(q->AttribsToDB(doc, "PC1", ""));
    EXPECT_EQ(q->DocuAttribsInsert(doc, "PC1", ""), -1);
    EXPECT_EQ(q->AttrToDB("FAMIS", "FAMI", "Иванов"), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
