// Document types: the lists chosen by flags, the name and code look-ups, the
// sort by weight and the renumbering.
#include "quorvanet/clsQuorvanet.h"

#include "platform/basic/BasicError.h"
#include "platform/desktop/MsgBox.h"
#include "quorvanet/tests/QuorvanetFixture.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using quorvanet_test::QuorvanetOnTestDb;
using quorvanet_test::TestDb;

// A records result comes back as the single text «<records>» instead of an empty list, so a
// comparison with any expected list, the empty one included, fails visibly when the wrong
// alternative is held.
QStringList Texts(const clsQuorvanet::DocTypeArray& result)
{
    const QStringList* list = std::get_if<QStringList>(&result);
    return list ? *list : QStringList{QStringLiteral("<records>")};
}

// Type records of the given weights, named by cell 5, ids in cell 0.
basic::StrArray2 Records(const QStringList& names, const QStringList& weights)
{
    // The bounds are the highest indices, not sizes: 11 gives the twelve cells 0 to 11, and size
    // minus one gives one row for each name. The cell index comes first, the row index second.
    basic::StrArray2 arr(11, int(names.size()) - 1);
    for (int row = 0; row < names.size(); ++row) {
        // Ids start at 1, so row 0 has id 1. The renumbering test inserts its types with the same
        // ids, so that these records point at real rows.
        arr(0, row) = QString::number(row + 1);
        arr(5, row) = names.at(row);
        arr(11, row) = weights.at(row);
    }
    return arr;
}

// With one-letter names the row order reads as one word: rows B, D, C, A give "BDCA".
QString NameOrder(const basic::StrArray2& arr) { return quorvanet_test::ColumnTexts(arr, 5).join(QString()); }

class DocTypes : public QuorvanetOnTestDb {
protected:
    void SetUp() override
    {
        // Inserted out of NUMB order, so that the lists show their sort.
        db.Exec("INSERT INTO TDOCS (TDOC, SP, CDOC, SDOC, GDOC, NUMB, WDOC, SPDS) VALUES "
                "('Габаритный чертеж', '', 'ГЧ', 'А2', '1', '002', '2,1', 0), "
                "('Чертеж детали', '', '', 'А3', '1', '000', '1,1', 0), "
                "('Схема электрическая принципиальная', '6,21', 'Э3', 'А3', '2', '003', '2,11', 0), "
                "('Ведомость покупных изделий', NULL, 'ВП', 'А4', '3', '004', '3,1', 0), "
                "('Прочий документ', '', 'ПД', 'А4', '3', '005', '3', 0), "
                "('Общие данные', '', 'ОД', 'А3', '5', '006', '5,1', 1), "
                "('Ведомость', '', 'ВС', 'А4', '3', '007', '4,1', 0), "
                "('Ведомость', '', 'ВД', 'А4', '3', '001', '4,2', 0);");
        QuorvanetOnTestDb::SetUp();
    }
};

TEST_F(DocTypes, FlagsChooseTheTypesInOrderOfNumb)
{
    // Two rows share the name «Ведомость», so their entries carry three blanks and the code; names
    // held by one row stand bare. NUMB decides the order, so «Ведомость   ВД» with 001 stands far
    // from «Ведомость   ВС» with 007. As text «3» lies between «2,11» and «3,1» and still is no
    // specification type, so the choice is not one range with a lower bound only.
    struct Case {
        const char* name;
        bool cad, spec, eskd, spds;
        QStringList expected;
    } cases[] = {
        // WDOC compares as text: «1,1» and «2,1» are CAD types, «2,11» and
        // «3,1» specification types, «3» neither.
        {"CAD documents", true, false, false, false, {"Чертеж детали", "Габаритный чертеж"}},
        {"specification types",
         false,
         true,
         false,
         false,
         {"Ведомость   ВД", "Схема электрическая принципиальная", "Ведомость покупных изделий", "Общие данные",
          "Ведомость   ВС"}},
        {"Word, ESKD: as the specification",
         false,
         false,
         true,
         false,
         {"Ведомость   ВД", "Схема электрическая принципиальная", "Ведомость покупных изделий", "Общие данные",
          "Ведомость   ВС"}},
        {"Word, construction system", false, false, false, true, {"Общие данные"}},
        {"CAD wins over Word flags", true, false, true, true, {"Чертеж детали", "Габаритный чертеж"}},
        {"no flag: all types",
         false,
         false,
         false,
         false,
         {"Чертеж детали", "Ведомость   ВД", "Габаритный чертеж", "Схема электрическая принципиальная",
          "Ведомость покупных изделий", "Прочий документ", "Общие данные", "Ведомость   ВС"}},
    };
    for (const Case& c : cases) {
        // A recorder for each case, so that a box shown by one flag combination is reported under
        // the name of that case.
        desktop::MsgBoxRecorder boxes;
        EXPECT_EQ(Texts(q->DocTypeFromDB("TDOC", c.cad, c.spec, c.eskd, c.spds)), c.expected) << c.name;
        EXPECT_TRUE(boxes.Boxes().empty()) << c.name;
    }
    // Another column can be listed; its texts are not type names, so no code is added.
    EXPECT_EQ(Texts(q->DocTypeFromDB("CDOC", true)), (QStringList{"", "ГЧ"}));
}

TEST_F(DocTypes, CadAndSpecificationGiveTwelveCellRecordsOfTheOtherSystem)
{
    // The two flags together switch the result from a list of texts to an array of records; either
    // flag alone gives texts.
    const auto result = q->DocTypeFromDB("TDOC", true, true);
    const basic::StrArray2* arr = std::get_if<basic::StrArray2>(&result);
    // The assertion ends the test here on a wrong alternative, because the lines below go through
    // the pointer.
    ASSERT_NE(arr, nullptr);
    ASSERT_EQ(arr->UBound(1), 11);
    // Eight types are inserted and one has SPDS set, which leaves seven records in rows 0 to 6.
    ASSERT_EQ(arr->UBound(2), 6); // all but the construction-system type
    const int row = 3;            // NUMB 003
    // The id is given by the database at insertion, so it is looked up by the code and not written
    // as a constant.
    const QString id = db.Scalar("SELECT TDOC_ID FROM TDOCS WHERE CDOC = 'Э3'");
    // Cell 6 is the name with its breaks restored from the stored list «6,21». «Схема» has five
    // letters, so the first CR is character 6 and the LF character 7; «электрическая» fills 8 to
    // 20, and the second CR is character 21. Each break takes the place of a blank of cell 5.
    const QStringList expected = {id, "", "", "", "Э3", "Схема электрическая принципиальная",
                                  "Схема\r\nэлектрическая\r\nпринципиальная", "А3", "", "2", "003", "2,11"};
    for (int cell = 0; cell <= 11; ++cell)
        EXPECT_EQ((*arr)(cell, row), expected.at(cell)) << "cell " << cell;
    EXPECT_EQ((*arr)(6, 4), "Ведомость покупных изделий") << "a Null break list leaves the name";
    // The excluded type is searched for in each row, since a record count of seven alone would not
    // show which type was left out.
    for (int r = 0; r <= 6; ++r)
        EXPECT_NE((*arr)(5, r), "Общие данные");
}

TEST_F(DocTypes, AnEmptySelectionIsReportedAndGivesNoElements)
{
    // With no type marked for the construction system the fourth flag selects nothing, while the
    // table itself is still full.
    db.Exec("UPDATE TDOCS SET SPDS = 0;");
    desktop::MsgBoxRecorder boxes;
    const auto result = q->DocTypeFromDB("TDOC", false, false, false, true);
    // The kind of result is checked first, because std::get throws when the variant holds the
    // other alternative. An empty selection of names must stay a list of texts.
    ASSERT_TRUE(std::holds_alternative<QStringList>(result));
    EXPECT_TRUE(std::get<QStringList>(result).isEmpty());
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_TRUE(boxes.Prompts().at(0).startsWith("DocTypeFromDB: ")) << boxes.Prompts().at(0).toStdString();
    EXPECT_EQ(boxes.Boxes().at(0).IconName(), "warning");

    // The box of the first call is dropped, so that the count below belongs to the unknown column
    // alone.
    boxes.Clear();
    EXPECT_TRUE(Texts(q->DocTypeFromDB("NOSUCH")).isEmpty()) << "an unknown column";
    EXPECT_EQ(boxes.Prompts().size(), 1);
}

TEST_F(DocTypes, WithoutDatabaseEveryMemberAnswersEmptyAndQuietly)
{
    // Only the file is removed; the object of the fixture lives on and finds no database at its
    // next call. Unlike an empty selection or an unknown column, this shows no message.
    QFile::remove(db.DatabasePath());
    desktop::MsgBoxRecorder boxes;
    const auto list = q->DocTypeFromDB("TDOC");
    EXPECT_TRUE(std::get<QStringList>(list).isEmpty());
    // The flags decide the alternative even when nothing can be read: a caller that asked for
    // records gets an empty array, not an empty list, and may use std::get without a check.
    const auto records = q->DocTypeFromDB("TDOC", true, true);
    EXPECT_TRUE(std::get<basic::StrArray2>(records).IsEmpty());
    // The caller's code «X» is not handed back here. It is kept only when a type is found whose
    // name several rows share.
    EXPECT_EQ(q->DocumCodeByDocumType("Чертеж детали", "X"), "");
    EXPECT_EQ(q->DocumTypeByDocumCode("ГЧ"), "");
    // One valid record is passed, so the 0 comes from the absent database and not from an empty
    // array.
    basic::StrArray2 arr = Records({"A"}, {"1"});
    EXPECT_EQ(q->DocTypeShift("", "", arr), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(DocTypes, CodeAndTypeLookUps)
{
    // The second argument matters only for a name shared by several types. «Ведомость» alone
    // cannot be resolved and gives back «ВЫ»; an unknown name gives an empty text even though the
    // caller offered a code.
    struct Case {
        const char* tdoc;
        const char* callerCode;
        const char* code;
    } codes[] = {
        {"Габаритный чертеж", "X", "ГЧ"},
        {"габаритный ЧЕРТЕЖ", "X", "ГЧ"},   // as the database compares
        {"Ведомость", "ВЫ", "ВЫ"},          // shared name: the caller's code stays
        {"Ведомость   ВС", "ВЫ", "ВС"},     // a list entry carries its code
        {"Неизвестный", "ВЫ", ""},
        {"Чертеж детали", "X", ""},          // its code is empty
    };
    desktop::MsgBoxRecorder boxes;
    for (const auto& c : codes)
        EXPECT_EQ(q->DocumCodeByDocumType(c.tdoc, c.callerCode), c.code) << c.tdoc;

    // The way back gives the bare name: «ВС» yields «Ведомость», without the blanks and the code
    // that the list entry has.
    struct TypeCase {
        const char* code;
        const char* tdoc;
    } types[] = {
        {"ГЧ", "Габаритный чертеж"},
        {"гч", "Габаритный чертеж"},
        {"ВС", "Ведомость"},
        {"ЯЯ", ""},
        {"", ""},
    };
    for (const auto& c : types)
        EXPECT_EQ(q->DocumTypeByDocumCode(c.code), c.tdoc) << c.code;
    // An unknown name or code and a type with an empty code are ordinary answers, not failures, so
    // no box appears.
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(DocTypes, ListEntryCodeIsReadWithoutTheDatabase)
{
    // The counter of database openings is compared before and after the call, which shows that the
    // code was cut from the entry itself. The two blanks at the end of the entry are dropped from
    // the answer.
    const int opens = jet::OpenCount();
    EXPECT_EQ(q->DocumCodeByDocumType("Ведомость   ВС  ", ""), "ВС");
    EXPECT_EQ(jet::OpenCount(), opens);
}

TEST_F(DocTypes, NullCodeOrNameOfTheTypeFoundIsAFailure)
{
    // A Null is treated differently from an empty text: the fixture's «Чертеж детали» has an empty
    // code and answers quietly, while these two rows are found and then fail with a message.
    db.Exec("INSERT INTO TDOCS (TDOC, CDOC, NUMB, WDOC) VALUES ('Без кода', NULL, '010', '9'), (NULL, 'БН', '011', '9');");
    desktop::MsgBoxRecorder boxes;
    EXPECT_EQ(q->DocumCodeByDocumType("Без кода", "X"), "");
    EXPECT_EQ(q->DocumTypeByDocumCode("БН"), "");
    // One box for each of the two calls, in call order. The assertion guards the two indexed reads
    // that follow.
    ASSERT_EQ(boxes.Prompts().size(), 2);
    EXPECT_TRUE(boxes.Prompts().at(0).startsWith("DocumCodeByDocumType: "));
    EXPECT_TRUE(boxes.Prompts().at(1).startsWith("DocumTypeByDocumCode: "));
}

TEST(SortTDocByWeight, OrderOfTheQuickSortIncludingEqualWeights)
{
    // No database is set up: the sort works on the array it is given and nothing else.
    clsQuorvanet q;
    // l and h are the first and last row to sort, both included. With bounds 1 and 2 only the
    // weights «3» and «2» change places, giving ACBD, though «9» before them and «1» after them
    // are out of order. Equal weights follow the exchanges of the algorithm: B stays before D in
    // the first case, while three equal rows come out as CBA.
    struct Case {
        const char* name;
        QStringList names, weights;
        int l, h;
        QString order;
    } cases[] = {
        {"weights of the renumbering example", {"A", "B", "C", "D"}, {"3,1", "1,1", "2,1", "1,1"}, 0, 3, "BDCA"},
        // Not stable: equal weights come out reversed.
        {"three equal weights", {"A", "B", "C"}, {"1", "1", "1"}, 0, 2, "CBA"},
        {"one row", {"A", "B"}, {"2", "1"}, 1, 1, "AB"},
        {"bounds limit the sort", {"A", "B", "C", "D"}, {"9", "3", "2", "1"}, 1, 2, "ACBD"},
        // By character code: capitals before small letters, Latin before Cyrillic.
        {"character codes", {"A", "B", "C", "D"}, {"б", "a", "B", "Б"}, 0, 3, "CBDA"},
        {"longer weight after its prefix", {"A", "B", "C"}, {"2,11", "2,1", "2"}, 0, 2, "CBA"},
    };
    for (const Case& c : cases) {
        basic::StrArray2 arr = Records(c.names, c.weights);
        q.SortTDocByWeight(arr, c.l, c.h);
        EXPECT_EQ(NameOrder(arr), c.order) << c.name;
    }
    basic::StrArray2 arr = Records({"A", "B"}, {"2", "1"});
    // Cell 7 is neither the name nor the weight, so finding the text in row 1 afterwards shows
    // that the exchange carries the rest of the record along.
    arr(7, 0) = "format of A";
    q.SortTDocByWeight(arr, 0, 1);
    EXPECT_EQ(arr(7, 1), "format of A") << "all twelve cells move";
}

TEST(SortTDocByWeight, RecordsItCannotSortComeBackAsTheyWereWithTheErrorValue)
{
    clsQuorvanet q;
    // The cells end at 5, so the weight in cell 11 is out of range, while the name in cell 5 can
    // still be read for the comparison.
    basic::StrArray2 narrow(5, 1); // no weight cell
    narrow(5, 0) = "A";
    narrow(5, 1) = "B";
    const struct {
        const char* name;
        basic::StrArray2 arr;
        int l, h;
    } cases[] = {
        {"records without a weight", narrow, 0, 1},
        {"rows beyond the array", Records({"A", "B"}, {"2", "1"}), 0, 4},
    };
    for (const auto& c : cases) {
        // The sort changes the array it is given, so it works on a copy of the constant case.
        basic::StrArray2 arr = c.arr;
        // The error object outlives the calls. Clearing it first makes sure that the number
        // checked below was set by this sort.
        basic::Err().Clear();
        EXPECT_NO_THROW(q.SortTDocByWeight(arr, c.l, c.h)) << c.name;
        EXPECT_EQ(basic::Err().Number, basic::errSubscript) << c.name;
        EXPECT_EQ(NameOrder(arr), "AB") << c.name;
    }
    basic::StrArray2 arr = Records({"A", "B"}, {"2", "1"});
    // The error object still holds the subscript error of the last case, and nothing clears it in
    // between, so the 0 below can only come from this call.
    q.SortTDocByWeight(arr, 0, 1);
    EXPECT_EQ(basic::Err().Number, 0) << "a sort that succeeds clears the error";
    EXPECT_EQ(NameOrder(arr), "BA");
}

TEST_F(DocTypes, RenumberingSortsTheCallersArrayAndWritesThreeDigits)
{
    // The fixture's types are removed, so that the ids 1 to 4 belong to the types below and match
    // cell 0 of the records.
    db.Exec("DELETE FROM TDOCS;");
    db.Exec("INSERT INTO TDOCS (TDOC_ID, TDOC, NUMB, WDOC) VALUES (1, 'A', '000', '3,1'), (2, 'B', '001', '1,1'), "
            "(3, 'C', '002', '2,1'), (4, 'D', '003', '1,1');");
    basic::StrArray2 arr = Records({"A", "B", "C", "D"}, {"3,1", "1,1", "2,1", "1,1"});
    // An empty id asks for the whole list: the array is sorted by weight and each type gets its
    // row index as its number. B in row 0 becomes 000 and A in row 3 becomes 003; the answer is
    // the number of rows written.
    EXPECT_EQ(q->DocTypeShift("", "", arr), 4);
    EXPECT_EQ(NameOrder(arr), "BDCA");
    // The inner query sorts, because GROUP_CONCAT joins the rows in the order in which it receives
    // them.
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(TDOC || NUMB, ' ') FROM (SELECT * FROM TDOCS ORDER BY NUMB)"),
              "B000 D001 C002 A003");

    // One type moved: its number only.
    EXPECT_EQ(q->DocTypeShift("3", "007", arr), 1);
    EXPECT_EQ(db.Scalar("SELECT NUMB FROM TDOCS WHERE TDOC_ID = 3"), "007");
    // An id without a row is no error: the update meets nothing and the answer is 0.
    EXPECT_EQ(q->DocTypeShift("99", "001", arr), 0);
}

// A thousand single statements: on a folder in memory, so that the test
// does not wait for the disk at every one.
class ManyDocTypes : public ::testing::Test {
protected:
    // Both values are read before the body below changes the variable. The flag is needed because
    // qgetenv gives an empty array for an unset variable as well as for an empty one.
    ManyDocTypes() : m_oldTmp(qgetenv("TMPDIR")), m_hadTmp(qEnvironmentVariableIsSet("TMPDIR"))
    {
        // Where the folder does not exist or cannot be written, TMPDIR stays as it is and the test
        // runs on the usual temporary folder, only slower.
        if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            qputenv("TMPDIR", "/dev/shm");
        db = std::make_unique<TestDb>();
        q = db->NewQuorvanet();
    }
    ~ManyDocTypes() override
    {
        // The object goes before the database it works on, and both go before TMPDIR is put back
        // for the tests that follow in the same process.
        q.reset();
        db.reset();
        if (m_hadTmp)
            qputenv("TMPDIR", m_oldTmp);
        else
            qunsetenv("TMPDIR");
    }

    QByteArray m_oldTmp;
    bool m_hadTmp;
    std::unique_ptr<TestDb> db;
    std::unique_ptr<clsQuorvanet> q;
};

TEST_F(ManyDocTypes, RenumberingPastNineHundredNinetyNineKeepsNineNineNine)
{
    // The weight is the id padded to four digits: for 7, the last four characters of «00007» are
    // «0007». Without the padding the text comparison would put 1000 before 2.
    db->Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1002) "
            "INSERT INTO TDOCS (TDOC_ID, TDOC, WDOC) SELECT i, 'T' || i, substr('0000' || i, -4) FROM n;");
    basic::StrArray2 arr(11, 1001);
    for (int row = 0; row <= 1001; ++row) {
        arr(0, row) = QString::number(row + 1);
        // The same weight as in the table. The records are thus in order already, and row r holds
        // id r + 1 after the sort too.
        arr(11, row) = QStringLiteral("%1").arg(row + 1, 4, 10, QLatin1Char('0'));
    }
    EXPECT_EQ(q->DocTypeShift("", "", arr), 1002);
    // Id 999 sits in row 998 and is the last one below the limit.
    EXPECT_EQ(db->Scalar("SELECT NUMB FROM TDOCS WHERE TDOC_ID = 999"), "998");
    // Rows 999, 1000 and 1001, that is ids 1000 to 1002, share the highest number that three
    // digits can hold.
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM TDOCS WHERE NUMB = '999'"), "3");
}

TEST_F(DocTypes, AnIdThatIsNoNumberFailsTheShift)
{
    basic::StrArray2 arr;
    desktop::MsgBoxRecorder boxes;
    // As part of a condition this text would match each row of the table. It is refused as an id,
    // with a message and the answer 0.
    EXPECT_EQ(q->DocTypeShift("1 OR 1=1", "000", arr), 0);
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_TRUE(boxes.Prompts().at(0).startsWith("DocTypeShift: "));
    // The fixture gives 000 to one type only, so a count of 1 means that no other row received it.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM TDOCS WHERE NUMB = '000'"), "1");
}

} // namespace

TEST_F(DocTypes, APairOfOrderNumbersIsWrittenWhollyOrNotAtAll)
{
    db.Exec("DELETE FROM TDOCS;");
    db.Exec("INSERT INTO TDOCS (TDOC_ID, TDOC, NUMB, WDOC) VALUES (1, 'A', '000', '1'), (2, 'B', '001', '2');");
    // The table is read anew at each call, so the same expression serves before and after every
    // attempt.
    const auto numbers = [&] { return db.Scalar("SELECT GROUP_CONCAT(TDOC || NUMB, ' ') FROM TDOCS"); };

    // The arguments are two pairs of id and new number. Here A and B exchange their numbers, and
    // the answer counts both rows.
    EXPECT_EQ(q->DocTypeShiftPair("1", "001", "2", "000"), 2);
    EXPECT_EQ(numbers(), "A001 B000");

    // The second row is gone: the first write is taken back.
    desktop::MsgBoxRecorder boxes;
    // On its own the first pair would turn A001 into A000, the number B already has. As id 99 has
    // no row, the pair counts as failed and A keeps 001.
    EXPECT_EQ(q->DocTypeShiftPair("1", "000", "99", "001"), 0);
    EXPECT_EQ(numbers(), "A001 B000");
    // An id that is no number fails inside the transaction as well.
    EXPECT_EQ(q->DocTypeShiftPair("2", "001", "x", "000"), 0);
    EXPECT_EQ(numbers(), "A001 B000");
    // Only the id that is no number gives a message; the missing row was answered by 0 alone. The
    // prefix names the single shift, not the pair.
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_TRUE(boxes.Prompts().at(0).startsWith("DocTypeShift: "));
}
