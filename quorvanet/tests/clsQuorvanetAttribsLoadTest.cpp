// Loading a document's row into a record by the two query kinds, the first
// use of a designation in its latest change, and the stored mass and scale.
#include "quorvanet/clsQuorvanet.h"

#include "platform/basic/tests/TestTexts.h"
#include "platform/desktop/MsgBox.h"
#include "quorvanet/clsAttDoc.h"
#include "quorvanet/tests/QuorvanetFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using quorvanet_test::QuorvanetOnTestDb;

// A marker that no stored row contains. Placed in a record or an output before a call, it shows
// afterwards whether the call wrote there at all, which an empty text could not, because empty is
// a legitimate loaded value.
const QString kUntouched = QStringLiteral("не тронуто");

class Load : public QuorvanetOnTestDb {
protected:
    // A DOCUS row; MASS tells the rows apart, IZME "null" stands for Null.
    void Row(const QString& oboz, const QString& izme, const QString& proj, const QString& fileAI,
             const QString& mass)
    {
        // SCAL is derived from MASS, so a test can check that two columns came from the same row.
        // An invalid QVariant is bound as Null, which the queries treat differently from an empty
        // change number.
        db.Exec("INSERT INTO DOCUS (OBOZ, IZME, PROJ, FILEAI, MASS, SCAL) VALUES (?, ?, ?, ?, ?, ?);",
                {oboz, izme == "null" ? QVariant() : QVariant(izme), proj, fileAI, mass, "1:" + mass});
    }
};

TEST_F(Load, TheQueryKindsSelectTheirRow)
{
    // АБВГ.3 is stored twice with equal keys to make a match ambiguous, and the last row has no
    // designation, so only its project and model file can find it.
    Row("АБВГ.1", "2", "ПР1", "a.CATPart", "izme 2");
    Row("АБВГ.2", "null", "ПР1", "b.CATPart", "null izme");
    Row("АБВГ.3", "1", "ПР1", "c.CATPart", "twice 1");
    Row("АБВГ.3", "1", "ПР1", "c.CATPart", "twice 2");
    Row("АБВГ.4", "", "ПР2", "d.CATPart", "by designation");
    Row("", "", "ПР2", "e.CATPart", "by model file");
    // "Excel" looks up by designation and change number and answers -1 whether or not a row was
    // found, so MASS is the only sign of a load. "FILEAI" needs project and model file, plus the
    // designation if there is one, and answers 1 for exactly one match and 0 for none or several.
    // For АБВГ.3 two rows match, so the result is 0 and the record stays as it was.
    struct Case {
        const char* name;
        QString type, oboz, izme, proj, fileAI;
        qint32 result;
        QString mass; // the loaded row's MASS; kUntouched: the record is unchanged
    } cases[] = {
        {"Excel: designation and change", "Excel", "АБВГ.1", "2", "", "", -1, "izme 2"},
        {"Excel: other case of the designation", "Excel", "абвг.1", "2", "", "", -1, "izme 2"},
        {"Excel: another change", "Excel", "АБВГ.1", "3", "", "", -1, kUntouched},
        {"Excel: a Null change number fits any", "Excel", "АБВГ.2", "5", "", "", -1, "null izme"},
        {"Excel: no row", "Excel", "АБВГ.9", "", "", "", -1, kUntouched},
        {"FILEAI with designation: one match", "FILEAI", "АБВГ.4", "", "ПР2", "d.CATPart", 1, "by designation"},
        {"FILEAI with designation: two matches", "FILEAI", "АБВГ.3", "", "ПР1", "c.CATPart", 0, kUntouched},
        {"FILEAI with designation: other project", "FILEAI", "АБВГ.4", "", "ПР1", "d.CATPart", 0, kUntouched},
        {"FILEAI without designation", "FILEAI", "", "", "ПР2", "e.CATPart", 1, "by model file"},
        {"FileAI in any case", "fileai", "", "", "пр2", "E.CATPART", 1, "by model file"},
        {"FILEAI with an empty project", "FILEAI", "", "", "", "e.CATPart", 0, kUntouched},
        {"FILEAI: no row", "FILEAI", "", "", "ПР2", "z.CATPart", 0, kUntouched},
    };
    for (const Case& c : cases) {
        clsAttDoc doc;
        doc.aOboz(c.oboz);
        doc.aIzme(c.izme);
        doc.aProj(c.proj);
        doc.aFileAI(c.fileAI);
        doc.aMass(kUntouched);
        doc.aJob7("агреман"); // not loaded: a load empties it
        // Created anew for each case, so a message shown by one case is not counted in the next.
        desktop::MsgBoxRecorder boxes;
        EXPECT_EQ(q->AttribsFromDOCUS(doc, c.type), c.result) << c.name;
        EXPECT_EQ(doc.aMass(), c.mass) << c.name;
        // The record is emptied only once a row is going to be loaded; a search without a usable
        // match must leave even the attributes that a load does not fill.
        EXPECT_EQ(doc.aJob7(), c.mass == kUntouched ? "агреман" : "") << c.name;
        if (c.mass != kUntouched) {
            EXPECT_EQ(doc.aScal(), "1:" + c.mass) << c.name;
        }
        EXPECT_TRUE(boxes.Boxes().empty()) << c.name;
    }
}

TEST_F(Load, AnUnknownQueryKindIsReportedAndChangesNothing)
{
    // This row would match an "Excel" query, so an unchanged record can only come from the refused
    // kind and not from a failed search.
    Row("АБВГ.1", "null", "ПР1", "a.CATPart", "5");
    // "excel" is refused although "fileai" is accepted in any case: the two kinds are compared by
    // different rules.
    for (const QString type : {"excel", "Docus", ""}) {
        clsAttDoc doc;
        doc.aOboz("АБВГ.1");
        doc.aMass(kUntouched);
        desktop::MsgBoxRecorder boxes;
        EXPECT_EQ(q->AttribsFromDOCUS(doc, type), -1) << type.toStdString();
        EXPECT_EQ(doc.aMass(), kUntouched);
        // Has to be an ASSERT: the lines below index the first box and would read past the end of
        // an empty list.
        ASSERT_EQ(boxes.Boxes().size(), 1u) << type.toStdString() << " is compared exactly";
        EXPECT_TRUE(boxes.Prompts()[0].startsWith("AttribsFromDOCUS: "));
        EXPECT_EQ(boxes.Boxes()[0].IconName(), "warning");
    }
}

TEST_F(Load, ALoadEmptiesTheRecordAndWritesValuesOnly)
{
    // JOB7, FAM8 and DAT9 hold texts in the row on purpose. Their attributes must still read empty
    // after the load, which proves that those columns are skipped and not merely blank. NAIM
    // carries a CR LF, at which the load splits it into two lines.
    db.Exec("INSERT INTO DOCUS (OBOZ, NAIM, MATE, FIRM, JOB7, FAM8, DAT9, PERV, TIT_OKP, TIT_STAMP2, CMPU) VALUES "
            "('А.1', 'Корпус' || char(13, 10) || 'верхний', 'Сталь 45', NULL, 'пост', 'фамилия', 'дата', NULL, "
            "'1234', 'УТВЕРЖДАЮ', 'PC1');");
    clsAttDoc doc;
    doc.aOboz("А.1");
    // Values from before the load: the firm must give way to the row's Null, the Fam8First value
    // must be emptied, and aLitePos must survive.
    doc.aFirm("ООО");
    doc.aLitePos("2");
    doc.aFam8First("Иванов");
    EXPECT_EQ(q->AttribsFromDOCUS(doc, "Excel"), -1);
    EXPECT_EQ(doc.aNaim1(), "Корпус");
    EXPECT_EQ(doc.aNaim2(), "верхний");
    EXPECT_EQ(doc.aMate1(), "Сталь 45") << "a one-line text gives one line";
    EXPECT_EQ(doc.aMate2(), "");
    EXPECT_EQ(doc.aFirmDB(), "") << "a Null column reads as the empty text";
    EXPECT_EQ(doc.aPerv(), "");
    EXPECT_EQ(doc.TitCode(), "1234");
    // The number in the column name is also the index into Stamp().
    EXPECT_EQ(doc.Stamp()[2], "УТВЕРЖДАЮ");
    for (const char* unloaded : {"aJob7", "aFam8", "aDat9", "aFam8First"})
        EXPECT_EQ(doc.Property(unloaded), "") << unloaded;
    EXPECT_TRUE(doc.aObozIsModify()) << "values are loaded, not first-read values";
    EXPECT_TRUE(doc.aNaimIsModify());
    EXPECT_EQ(doc.aLitePos(), "2") << "what Clear keeps stays";
}

TEST_F(Load, PrimaryUsedFollowsTheUnbrokenRunOfChanges)
{
    // The search starts at change 1 and goes up while the next number exists. With 1, 2 and 4 it
    // stops at 2, as 3 is absent, so "п2" is returned and "2" written. Without change 1 it falls
    // back to the row with a Null or empty change number and writes an empty sIzme. Only a change
    // 999 or an unknown designation leaves sIzme unwritten.
    struct StoredRow {
        QString izme; // "null": Null
        QVariant perv;
    };
    struct Case {
        const char* name;
        // An invalid perv stands for a Null first use: the result is empty, yet the change number
        // is still reported.
        QList<StoredRow> rows; // all of designation "АБВГ.1"
        QString result;
        QString izme; // kUntouched: not written
    } cases[] = {
        {"changes 1, 2 and 4", {{"1", "п1"}, {"2", "п2"}, {"4", "п4"}}, "п2", "2"},
        {"change 999 closes the history", {{"1", "п1"}, {"999", "п999"}}, "", kUntouched},
        {"only a row without change number", {{"null", "исходный"}}, "исходный", ""},
        {"the unchanged document's row with an empty change number", {{"", "пусто"}}, "пусто", ""},
        {"no change 1: the unchanged document", {{"2", "п2"}}, "", ""},
        {"a Null first use", {{"1", QVariant()}}, "", "1"},
        {"no row of the designation", {}, "", kUntouched},
    };
    for (const Case& c : cases) {
        db.Exec("DELETE FROM DOCUS;");
        // A foreign row with change 1. If the search ignored the designation, the case without
        // rows would write "1" to sIzme.
        Row("АБВГ.2", "1", "", "", ""); // another designation
        for (const StoredRow& r : c.rows)
            db.Exec("INSERT INTO DOCUS (OBOZ, IZME, PERV) VALUES ('АБВГ.1', ?, ?);",
                    {r.izme == "null" ? QVariant() : QVariant(r.izme), r.perv});
        QString izme = kUntouched;
        desktop::MsgBoxRecorder boxes;
        // Lower case here and upper case below: the designation is found either way, and the
        // output pointer may be left out.
        EXPECT_EQ(q->PrimaryUsed("абвг.1", &izme), c.result) << c.name;
        EXPECT_EQ(izme, c.izme) << c.name;
        EXPECT_EQ(q->PrimaryUsed("АБВГ.1"), c.result) << c.name << ", without sIzme";
        EXPECT_TRUE(boxes.Boxes().empty()) << c.name;
    }
}

TEST_F(Load, PrimaryUsedTakesTheNullRowBesideTheLastChange)
{
    // A row with a Null change number matches beside the row of change 1, so two rows answer the
    // same query.
    db.Exec("INSERT INTO DOCUS (OBOZ, IZME, PERV) VALUES ('А.1', '1', 'п1'), ('А.1', NULL, 'исходный');");
    QString izme;
    const QString result = q->PrimaryUsed("А.1", &izme);
    EXPECT_EQ(izme, "1");
    // Which of the two rows comes first is not fixed, so both texts are accepted; the change
    // number above is certain.
    EXPECT_TRUE(result == "п1" || result == "исходный") << result.toStdString();
}

TEST_F(Load, MassScalFromDBReadsOneRowAndDeletesNothing)
{
    // Four rows: one to be found by designation, one by project and model file, and two that share
    // a designation.
    Row("АБВГ.1", "", "ПР1", "a.CATPart", "1,5");
    Row("", "", "ПР2", "b.CATPart", "2");
    Row("АБВГ.3", "", "", "", "dup 1");
    Row("АБВГ.3", "", "", "", "dup 2");
    // The designation wins if there is one: "АБВГ.1" is found although the project "ПР9" differs
    // from the stored "ПР1". Without it, project and model file are both needed. An ambiguous
    // designation counts as no result, so both outputs keep the caller's values.
    struct Case {
        const char* name;
        QString oboz, proj, fileAI;
        QString mass, scal; // kUntouched: not written
    } cases[] = {
        {"by designation", "абвг.1", "ПР9", "", "1,5", "1:1,5"},
        {"by project and model file", "", "ПР2", "b.CATPart", "2", "1:2"},
        {"no row", "АБВГ.9", "", "", kUntouched, kUntouched},
        {"no key", "", "ПР2", "", kUntouched, kUntouched},
        {"two rows of the designation", "АБВГ.3", "", "", kUntouched, kUntouched},
    };
    for (const Case& c : cases) {
        clsAttDoc doc;
        doc.aOboz(c.oboz);
        doc.aProj(c.proj);
        doc.aFileAI(c.fileAI);
        QString mass = kUntouched;
        QString scal = kUntouched;
        desktop::MsgBoxRecorder boxes;
        // Answers only through its two reference arguments, so a caller has to preset them to
        // notice that nothing was found.
        q->MassScalFromDB(doc, mass, scal);
        EXPECT_EQ(mass, c.mass) << c.name;
        EXPECT_EQ(scal, c.scal) << c.name;
        EXPECT_TRUE(boxes.Boxes().empty()) << c.name;
    }
    // A read keeps the document's rows, duplicates included.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM DOCUS;"), "4");
}

TEST_F(Load, WithoutDatabaseNothingIsTouchedAndNothingShown)
{
    // Removed after the fixture has set everything up, so the calls below meet a database that has
    // disappeared.
    QFile::remove(db.DatabasePath());
    clsAttDoc doc;
    doc.aOboz("АБВГ.1");
    doc.aProj("ПР1");
    doc.aFileAI("a.CATPart");
    doc.aMass(kUntouched);
    QString izme = kUntouched, mass = kUntouched, scal = kUntouched;
    desktop::MsgBoxRecorder boxes;
    EXPECT_EQ(q->AttribsFromDOCUS(doc, "Excel"), -1);
    // With a database this kind answers 0 or 1, so -1 tells a caller that the database could not
    // be reached. For "Excel" the same -1 says nothing, since it is the normal answer.
    EXPECT_EQ(q->AttribsFromDOCUS(doc, "FILEAI"), -1);
    // No message here, unlike the same call with a database: the check for the database comes
    // before the check of the kind.
    EXPECT_EQ(q->AttribsFromDOCUS(doc, "unknown"), -1);
    EXPECT_EQ(q->PrimaryUsed("АБВГ.1", &izme), "");
    q->MassScalFromDB(doc, mass, scal);
    EXPECT_EQ(doc.aMass(), kUntouched);
    EXPECT_EQ(izme, kUntouched);
    EXPECT_EQ(mass, kUntouched);
    EXPECT_EQ(scal, kUntouched);
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
