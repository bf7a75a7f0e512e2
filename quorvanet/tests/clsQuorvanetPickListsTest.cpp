// Lists of values to pick from; the designation lists from the register and
// from the documents; the names and paths caches.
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

// The designation lists choose their rule by these very texts, passed as the section.
const QString Assemblies = QStringLiteral("Сборочные единицы");
const QString Parts = QStringLiteral("Детали");

// Column 1 of a designation list, row by row.
QStringList Designations(const basic::StrArray2& list) { return quorvanet_test::ColumnTexts(list, 1); }

// Arrays are indexed (column, row), so the bounds 3 and 0 mean four columns and one row. The
// bounds are tested first because && stops there, and the elements are read only when they exist.
bool IsOneEmptyRow(const basic::StrArray2& list)
{
    return list.UBound(1) == 3 && list.UBound(2) == 0 && list(0, 0).isEmpty() && list(1, 0).isEmpty()
           && list(2, 0).isEmpty() && list(3, 0).isEmpty();
}

class PickLists : public QuorvanetOnTestDb {
protected:
    // The tests enter their rows after this has run, so the lists they check must be read from the
    // database at the time of the call.
    void SetUp() override
    {
        QuorvanetOnTestDb::SetUp();
        q->ThisAppPath(db.ProgramFolder());
    }
};

TEST_F(PickLists, ExtractFromFieldGivesEachValueOnceInOrder)
{
    // Six rows give three values: Null is dropped, and the three spellings of Иванов count as one.
    db.Exec("INSERT INTO FAMIS (FAMI) VALUES ('Петров'), ('Иванов'), ('иванов'), (NULL), ('Сидоров'), ('Иванов')");
    desktop::MsgBoxRecorder boxes;
    const QStringList famis = q->ExtractFromField("FAMIS", "FAMI");
    ASSERT_EQ(famis.size(), 3) << famis.join('|').toStdString();
    // Which of the spellings stands for the value is left open, so only the letters are compared,
    // without case.
    EXPECT_TRUE(famis[0].compare("Иванов", Qt::CaseInsensitive) == 0) << "one value without regard to case";
    EXPECT_EQ(famis.mid(1), (QStringList{"Петров", "Сидоров"}));

    // An empty column gives a list of one empty text. A list with no elements at all is kept for a
    // failed read or an absent database, so the two can be told apart.
    EXPECT_EQ(q->ExtractFromField("JOBS", "JOB"), QStringList{QString()}) << "no rows: one empty text";
    db.Exec("INSERT INTO LITS (LIT, STAGE) VALUES (NULL, 'Эскизный проект'), (NULL, 'Технический проект')");
    EXPECT_EQ(q->ExtractFromField("LITS", "LIT"), QStringList{QString()}) << "only Null: one empty text";
    // Table and field names are accepted in any case, and the values are sorted: Т comes before Э
    // although it was entered second.
    EXPECT_EQ(q->ExtractFromField("lits", "Stage"), (QStringList{"Технический проект", "Эскизный проект"}));
    EXPECT_TRUE(boxes.Boxes().empty());

    // Taken as written, this field text would read the names in FAMIS. The list has no elements
    // instead, and one message is shown.
    EXPECT_TRUE(q->ExtractFromField("FAMIS", "FAMI FROM FAMIS; --").isEmpty());
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_TRUE(boxes.Prompts().first().startsWith("ExtractFromField: "));
}

// The first element is always a caption, not a value: the frequent list opens with the caption of
// the infrequent one, and the other way round.
TEST_F(PickLists, ExtractFrequentIsHeadedByTheOtherListsCaption)
{
    EXPECT_EQ(q->FREQUENT_MATES(), "Часто используемые материалы...");
    EXPECT_EQ(q->INFREQUENT_MATES(), "Редко используемые материалы...");
    // With no materials entered yet, the caption stands alone.
    EXPECT_EQ(q->ExtractFrequent("MATES", "MATE", true), QStringList{"Редко используемые материалы..."});
    // Mark 1 gives АМг6 and Сталь 45 in sorted order, and mark 0 gives Латунь once for its two
    // rows. The Null name is dropped, and Медь with a Null mark is in neither list.
    db.Exec("INSERT INTO MATES (MATE, FREQUENT) VALUES ('Сталь 45', 1), ('АМг6', 1), ('Латунь', 0), ('Латунь', 0), "
            "(NULL, 1), ('Медь', NULL)");
    EXPECT_EQ(q->ExtractFrequent("MATES", "MATE", true),
              (QStringList{"Редко используемые материалы...", "АМг6", "Сталь 45"}));
    EXPECT_EQ(q->ExtractFrequent("MATES", "MATE", false), (QStringList{"Часто используемые материалы...", "Латунь"}));

    desktop::MsgBoxRecorder boxes;
    // When the read fails, even the caption is missing.
    EXPECT_TRUE(q->ExtractFrequent("NAIMS", "NAIM", true).isEmpty()) << "a table without the mark";
    EXPECT_EQ(boxes.Prompts().size(), 1);
}

// Designations of DOCUS and the lists they enter. The forms are applied as
// the lists have always had them, odd spots included: the pattern of five
// places never matches a long designation, and in the assembly statement
// "(NOT" before the base-designation group negates only its first part.
struct Designation {
    const char* oboz;
    // The two flags are independent, because a designation can stand in both lists or in neither.
    bool assembly;
    bool part;
    const char* why;
};
// In the long form the first two digits of the code decide: 71 to 76 is a part, anything else an
// assembly. In the short form the third character does: 1 to 6 is an assembly, 7 to 9 a part. A
// text that fits no form goes into both lists, and one with a blank into neither.
const Designation kDesignations[] = {
    {"АБВГ.123456.001", true, false, "long form, code outside 71-76"},
    {"АБВГ.712345.001", false, true, "long form, code 71"},
    {"АБВГ.762345.001", false, true, "long form, code 76 (the register counts it an assembly)"},
    {"АБВГ.772345.001", true, false, "long form, code 77"},
    {"АБВГ.123456.000", true, false, "long base designation"},
    {"АБВГ.712345.000", false, false, "long part base: the pattern of five digits never excludes it, so neither list"},
    {"абвг.123456.001", true, false, "lower case matches the capital ranges"},
    {"абвг.712345.001", false, true, "lower case, code 71"},
    {"ЁЛКА.123456.001", false, true, "Ё lies outside А-Я: not the long form, ends like a part"},
    {"ABCD.123456.001", false, true, "Latin firm code: ends like a part"},
    {"АБВГ.12345.001", false, true, "five digits: ends like a part"},
    {"АБВГ.12345.000", true, true, "five digits and .000: the negated base group lets it into both lists"},
    {"АБ1.234.567", true, false, "short form, third character 1-6"},
    {"аб1.234.567", true, false, "short form in lower case"},
    {"АБ7.234.567", false, true, "short form, third character 7-9"},
    {"АБ1.234.000", true, true, "short base: excluded from the short form, and the negated base group keeps it "
                               "out of the part endings"},
    {"12.000", true, false, "other base designation"},
    {"АБ1.234.567.1", false, true, "ends in a point and one digit"},
    {"АБВГ.123456.001.05", false, true, "ends in a point and two non-letters"},
    {"АБВГ.123456.001-01", true, true, "execution: no form matches, so both lists"},
    {"Изделие-5", true, true, "free text: both lists"},
    {"АБВГ.123456.001 СБ", false, false, "holds a blank"},
};

// All designations are in the table at once and share one name, so only the form of OBOZ can
// separate them.
TEST_F(PickLists, TheDocumentsGiveEachDesignationToItsList)
{
    for (const Designation& d : kDesignations)
        db.Exec("INSERT INTO DOCUS (OBOZ, NAIM) VALUES (?, 'Корпус')", {QString(d.oboz)});
    desktop::MsgBoxRecorder boxes;
    basic::StrArray2 assemblies;
    basic::StrArray2 parts;
    q->ExtractObozNaimFromDocus(assemblies, Assemblies);
    q->ExtractObozNaimFromDocus(parts, Parts);
    EXPECT_TRUE(boxes.Boxes().empty());
    const QStringList inAssemblies = Designations(assemblies);
    const QStringList inParts = Designations(parts);
    for (const Designation& d : kDesignations) {
        // contains() compares with case, so "АБВГ.123456.001" and "абвг.123456.001" are looked for
        // separately, and each must come back as it was stored.
        EXPECT_EQ(inAssemblies.contains(d.oboz), d.assembly) << d.oboz << ": " << d.why;
        EXPECT_EQ(inParts.contains(d.oboz), d.part) << d.oboz << ": " << d.why;
    }
    // In the order of OBOZ, which the database compares without regard to case.
    QStringList sorted = inParts;
    // "АБВГ.712345.001" and "абвг.712345.001" are equal to this comparison. The stable sort leaves
    // them in the order the list gave them, so the check does not depend on which one the database
    // puts first.
    std::stable_sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(inParts, sorted);
}

// The columns are the DOCU_ID, the designation, the name as the document has it, and the name with
// line breaks for its blanks.
TEST_F(PickLists, ADesignationRowCarriesItsIdAndItsNameWithBreaks)
{
    // The document writes the name with a small letter and NAIMS with a capital one. The name is
    // found without regard to case: column 2 keeps the document's spelling, and column 3 takes
    // that of NAIMS.
    db.Exec("INSERT INTO NAIMS (NAIM, NAIMS, SP) VALUES ('Корпус редуктора', 'Корпусы', '7')");
    db.Exec("INSERT INTO DOCUS (OBOZ, NAIM) VALUES ('АБВГ.712345.001', 'корпус редуктора'), "
            "('АБВГ.712345.002', 'Вал'), ('АБВГ.712345.003', NULL)");
    basic::StrArray2 parts;
    q->ExtractObozNaimFromDocus(parts, Parts);
    // Three rows: the document with a Null name stays in the list, with empty texts for its name.
    ASSERT_EQ(parts.UBound(2), 2);
    EXPECT_EQ(parts(0, 0), db.Scalar("SELECT DOCU_ID FROM DOCUS WHERE OBOZ = 'АБВГ.712345.001'"));
    EXPECT_EQ(parts(2, 0), "корпус редуктора");
    EXPECT_EQ(parts(3, 0), "Корпус" + CrLf + "редуктора") << "the stored spelling, broken";
    EXPECT_EQ(parts(2, 1), "Вал");
    EXPECT_EQ(parts(3, 1), "Вал") << "a name not in NAIMS stays as it is";
    EXPECT_EQ(parts(2, 2), "");
    EXPECT_EQ(parts(3, 2), "");

    db.Exec("DELETE FROM DOCUS");
    // The array still holds the three rows from before, so this also shows that an empty answer
    // replaces them.
    q->ExtractObozNaimFromDocus(parts, Assemblies);
    EXPECT_TRUE(IsOneEmptyRow(parts)) << "no designation: one empty row";

    desktop::MsgBoxRecorder boxes;
    // Only the two sections have a rule here. ExtractObozNaim does take "Комплексы", as the
    // register tests below show.
    q->ExtractObozNaimFromDocus(parts, "Комплексы");
    EXPECT_TRUE(IsOneEmptyRow(parts));
    ASSERT_EQ(boxes.Prompts().size(), 1) << "another section leaves the statement incomplete";
    EXPECT_TRUE(boxes.Prompts().first().startsWith("ExtractObozNaimFromDocus: "));
}

// Documents carry the firm code ДОКУ and the register rows АБВГ, so the first letters of a
// designation tell which source a list came from.
class DesignationRegister : public PickLists {
protected:
    void SetUp() override
    {
        PickLists::SetUp();
        db.Exec("INSERT INTO NAIMS (NAIM, NAIMS, SP) VALUES ('Корпус редуктора', 'Корпусы', '7')");
        db.Exec("INSERT INTO DOCUS (OBOZ, NAIM) VALUES ('ДОКУ.123456.001', 'Из документов'), "
                "('ДОКУ.712345.001', 'Из документов')");
    }
    // The values are placed in the statement as they are, so the caller writes complete quoted
    // rows in the order of the columns named here.
    void Registry(const QString& values)
    {
        db.Exec("INSERT INTO REGISTRY (INDE, FIRM, CODE, NUMB, NAIM) VALUES " + values);
    }
};

// The designation is put together as FIRM.CODE.NUMB. Codes 71 to 75 are parts and the others
// assemblies, so 76 falls on the other side here than in the documents. The last two sections are
// not filtered at all.
TEST_F(DesignationRegister, TheRegisterGivesTheListsBySection)
{
    Registry("('П1', 'АБВГ', '712345', '002', 'Вал'), ('П1', 'АБВГ', '123456', '001', 'Корпус редуктора'), "
             "('П2', 'АБВГ', '762345', '001', 'Ось'), ('П2', 'АБВГ', '700000', '001', 'Рама'), "
             "('П3', 'АБВГ', '752345', '001', 'Втулка'), ('П4', 'АБВГ', '712345', '001', 'Вал'), "
             "('П5', 'АБВГ', '999999', '', 'Без номера')");
    struct Case {
        QString section;
        QStringList designations;
    } cases[] = {
        {Assemblies, {"АБВГ.123456.001", "АБВГ.700000.001", "АБВГ.762345.001"}},
        {Parts, {"АБВГ.712345.001", "АБВГ.712345.002", "АБВГ.752345.001"}},
        {"Комплексы",
         {"АБВГ.123456.001", "АБВГ.700000.001", "АБВГ.712345.001", "АБВГ.712345.002", "АБВГ.752345.001",
          "АБВГ.762345.001"}},
        {"", {"АБВГ.123456.001", "АБВГ.700000.001", "АБВГ.712345.001", "АБВГ.712345.002", "АБВГ.752345.001",
              "АБВГ.762345.001"}},
    };
    desktop::MsgBoxRecorder boxes;
    for (const Case& c : cases) {
        basic::StrArray2 list;
        // The rows are read in the order of the designation. Code 999999 comes last and sets П5,
        // although its empty number keeps it out of the list. Parts never read that row and end at
        // 752345, which gives П3.
        QString proj = "old";
        q->ExtractObozNaim(list, c.section, &proj);
        EXPECT_EQ(Designations(list), c.designations) << c.section.toStdString();
        // The last row read names the project, even when it was skipped.
        EXPECT_EQ(proj, c.section == Parts ? "П3" : "П5") << c.section.toStdString();
    }
    basic::StrArray2 list;
    // The project argument may be left out.
    q->ExtractObozNaim(list, Assemblies);
    // Column 0 holds the NAIM_ID here, where the list from the documents has the DOCU_ID. NAIMS
    // has a single row in this test, so the query needs no condition.
    EXPECT_EQ(list(0, 0), db.Scalar("SELECT NAIM_ID FROM NAIMS")) << "the NAIM_ID of the name";
    EXPECT_EQ(list(2, 0), "Корпус редуктора");
    EXPECT_EQ(list(3, 0), "Корпус" + CrLf + "редуктора");
    EXPECT_EQ(list(0, 1), "0") << "a name not in NAIMS";
    EXPECT_EQ(list(3, 1), "Рама");
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The fallback depends on whether the register returned any row for the section, not on whether a
// row reached the list.
TEST_F(DesignationRegister, AnEmptyAnswerOfTheRegisterFallsBackToTheDocuments)
{
    // Code 123456 is no part, so the parts query reads nothing and the documents answer, while the
    // assemblies still come from the register.
    Registry("('П1', 'АБВГ', '123456', '001', 'Корпус')"); // assemblies only
    basic::StrArray2 list;
    q->ExtractObozNaim(list, Parts);
    EXPECT_EQ(Designations(list), QStringList{"ДОКУ.712345.001"});
    q->ExtractObozNaim(list, Assemblies);
    EXPECT_EQ(Designations(list), QStringList{"АБВГ.123456.001"});

    // Rows read but none complete: no fallback, one empty row.
    db.Exec("DELETE FROM REGISTRY");
    // The code makes this a part, so a row is read, but the Null number leaves it incomplete.
    // ДОКУ.712345.001 is in the documents and still must not appear.
    Registry("('П1', 'АБВГ', '712345', NULL, 'Вал')");
    q->ExtractObozNaim(list, Parts);
    EXPECT_TRUE(IsOneEmptyRow(list));
    // A section the register has no rule for falls back to nothing.
    db.Exec("DELETE FROM REGISTRY");
    // The array starts with five rows, so the single empty row must come from the call itself.
    list.ReDim(3, 4);
    q->ExtractObozNaim(list, "Документация");
    EXPECT_TRUE(IsOneEmptyRow(list));
    q->ExtractObozNaim(list, "Комплексы");
    EXPECT_EQ(Designations(list), QStringList{"ДОКУ.123456.001"}) << "complexes come from the assemblies";
}

// A database without the REGISTRY table is an ordinary case: the documents answer and no message
// is shown.
TEST(DesignationsWithoutRegister, TheListsComeFromTheDocuments)
{
    TestDb::Options options;
    options.leaveOut = {"REGISTRY"};
    TestDb db(options);
    db.Exec("INSERT INTO DOCUS (OBOZ, NAIM) VALUES ('ДОКУ.123456.001', 'Сборка'), ('ДОКУ.712345.001', 'Деталь')");
    auto q = db.NewQuorvanet();
    desktop::MsgBoxRecorder boxes;
    basic::StrArray2 list;
    // Without a section the assemblies are given.
    q->ExtractObozNaim(list);
    EXPECT_EQ(Designations(list), QStringList{"ДОКУ.123456.001"});
    q->ExtractObozNaim(list, Parts);
    EXPECT_EQ(Designations(list), QStringList{"ДОКУ.712345.001"});
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(PickLists, TheNamesAndPathsCachesAreReloadedOnRequest)
{
    // Two rows of six remain, sorted by name: the second Болт is a duplicate, and the other three
    // lack a singular or a plural.
    db.Exec("INSERT INTO NAIMS (NAIM, NAIMS) VALUES ('Шайба', 'Шайбы'), ('Болт', 'Болты'), ('Болт', 'Болты'), "
            "('Вал', ''), ('Ось', NULL), ('', 'Пустые')");
    // Сборки was entered first and stays first, so the paths are not sorted by their text. The
    // columns are PATH_ID, PATH and REFER, and a Null REFER becomes the empty text.
    db.Exec("INSERT INTO PATHS (PATH, REFER) VALUES ('Проект\\Сборки', NULL), ('Проект\\Детали', '1')");
    q->ExtractFromNAIMS();
    q->ExtractPaths();
    const basic::StrArray2& names = Probe::Names(*q);
    ASSERT_EQ(names.UBound(2), 1) << "distinct rows with both names";
    EXPECT_EQ(names(0, 0), "Болт");
    EXPECT_EQ(names(1, 0), "Болты");
    EXPECT_EQ(names(0, 1), "Шайба");
    const basic::StrArray2& paths = Probe::Paths(*q);
    ASSERT_EQ(paths.UBound(2), 1);
    EXPECT_EQ(paths(1, 0), "Проект\\Сборки");
    EXPECT_EQ(paths(2, 0), "");
    EXPECT_EQ(paths(0, 1), db.Scalar("SELECT PATH_ID FROM PATHS WHERE REFER = '1'"));
    EXPECT_EQ(paths(2, 1), "1");

    // No rows: the names cache stays as it was, the paths cache is one empty row.
    db.Exec("DELETE FROM NAIMS");
    db.Exec("DELETE FROM PATHS");
    q->ExtractFromNAIMS();
    q->ExtractPaths();
    // Болт and Шайба are still cached although the table is empty, so a reload cannot be used to
    // clear the names.
    EXPECT_EQ(Probe::Names(*q).UBound(2), 1);
    EXPECT_EQ(Probe::Paths(*q).UBound(1), 2);
    EXPECT_EQ(Probe::Paths(*q).UBound(2), 0);
    EXPECT_EQ(Probe::Paths(*q)(1, 0), "");
}

// An absent database is silent, unlike a failed read, which shows a message.
TEST(PickListsWithoutDatabase, ListsHaveNoElementsAndNothingIsShown)
{
    QTemporaryDir dir;
    clsQuorvanet q;
    // The program folder is named several levels down in a new temporary folder, and none of these
    // levels is created.
    q.ThisAppPath(dir.filePath("a/b/c/d/e/program"));
    desktop::MsgBoxRecorder boxes;
    EXPECT_TRUE(q.ExtractFromField("FAMIS", "FAMI").isEmpty());
    EXPECT_TRUE(q.ExtractFrequent("MATES", "MATE", true).isEmpty()) << "not even the caption";
    // Two rows with a mark in the second. Both calls must neither resize nor clear the array, so a
    // caller finds its old rows here, where an empty answer would have left one empty row.
    basic::StrArray2 list(3, 1);
    list(1, 1) = "kept";
    q.ExtractObozNaim(list, Assemblies);
    EXPECT_EQ(list(1, 1), "kept") << "left unchanged";
    q.ExtractObozNaimFromDocus(list, Parts);
    EXPECT_EQ(list(1, 1), "kept");
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
