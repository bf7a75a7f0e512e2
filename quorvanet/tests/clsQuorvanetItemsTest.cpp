// Standard items, purchased items and materials: which list an item enters,
// the order of standard items, and the CAD material of a material.
#include "quorvanet/clsQuorvanet.h"

#include "platform/basic/BasicError.h"
#include "platform/desktop/MsgBox.h"
#include "quorvanet/clsAttDoc.h"
#include "quorvanet/tests/QuorvanetFixture.h"

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace {

using quorvanet_test::kStd;
using quorvanet_test::QuorvanetOnTestDb;

using quorvanet_test::ColumnTexts;

// Cell 2 holds the name on one line; cell 3 has the same name with its breaks.
QStringList Names(const basic::StrArray2& arr) { return ColumnTexts(arr, 2); }

QStringList Ids(const basic::StrArray2& arr) { return ColumnTexts(arr, 0); }

// Item records named by cell 2, ids 1, 2 ... in cell 0.
basic::StrArray2 Items(const QStringList& names)
{
    // Five cells, 0 to 4, like the records of the list loader. The ids number the original rows,
    // so after a sort they show where each record came from, even when the names are equal.
    basic::StrArray2 arr(4, int(names.size()) - 1);
    for (int row = 0; row < names.size(); ++row) {
        arr(0, row) = QString::number(row + 1);
        arr(2, row) = names.at(row);
    }
    return arr;
}

class ItemLists : public QuorvanetOnTestDb {
protected:
    void SetUp() override
    {
        // The rows probe the limits of the choice: an abbreviation without a blank after it, one
        // in small letters, an empty and a Null name, two blanks in a row. The empty and Null
        // names and the name beginning with «Заготовка» enter neither the standard nor the
        // purchased list.
        db.Exec("INSERT INTO PRCHS (PRCH, SP) VALUES "
                "('Болт М12 ГОСТ 7798-70', '5'), ('Двигатель АИР71', ''), ('Болт ГОСТ7798-70', ''), "
                "('Шпилька М8 ОСТ 1 31100-80', NULL), ('Винт М4 гост 1491-80', ''), "
                "('Заготовка вала ГОСТ 1050-88', ''), ('', ''), (NULL, ''), ('Реле  РЭС-22', ''), "
                "('Кольцо 5 х 2', ''), ('Знак 5 _ 2', '');");
        db.Exec("INSERT INTO MATES (MATE, SP, UNIT, MATEAI, DENSAI) VALUES "
                "('Сталь 45 ГОСТ 1050-2013', '9', 'кг', 'Steel', '7,85'), "
                "('Заготовка Ст3', '', 'кг', NULL, NULL), "
                "('Лента 0,5 ГОСТ 503-81', '', 'м', NULL, NULL), "
                "('Латунь', '', NULL, 'Brass', NULL);");
        QuorvanetOnTestDb::SetUp();
    }

    basic::StrArray2 List(const QString& tbl, const QString& fld, const QStringList& std, bool stan)
    {
        // The array is handed over without dimensions; the loader gives it its size.
        basic::StrArray2 arr;
        q->StanPrchMateFromDB(tbl, fld, "SP", arr, std, stan);
        return arr;
    }
};

TEST_F(ItemLists, AnItemIsStandardWhenAChosenAbbreviationStandsBetweenBlanks)
{
    // «Болт ГОСТ7798-70» counts as purchased because no blank follows the abbreviation. In the
    // last case a wildcard «_» would also find «Кольцо 5 х 2», where single characters stand
    // between blanks; only the row with a real underscore may come.
    struct Case {
        const char* name;
        QStringList std;
        bool stan;
        QStringList names;
    } cases[] = {
        // The database's pattern match ignores case, so «гост» counts; its
        // sort key compares exactly, so it has none and comes first.
        {"standard items", kStd, true,
         {"Винт М4 гост 1491-80", "Болт М12 ГОСТ 7798-70", "Шпилька М8 ОСТ 1 31100-80"}},
        {"purchased items", kStd, false,
         {"Болт ГОСТ7798-70", "Двигатель АИР71", "Знак 5 _ 2", "Кольцо 5 х 2", "Реле  РЭС-22"}},
        // No standard chosen: one empty text asks for two blanks in a row.
        {"no standard: standard items", {""}, true, {"Реле  РЭС-22"}},
        // The abbreviation is matched as written, wildcards included.
        {"a wildcard in an abbreviation", {"_"}, true, {"Знак 5 _ 2"}},
    };
    // One recorder spans all cases: none of these choices, however narrow, may show a message.
    desktop::MsgBoxRecorder boxes;
    for (const Case& c : cases)
        EXPECT_EQ(Names(List("PRCHS", "PRCH", c.std, c.stan)), c.names) << c.name;
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ItemLists, RecordsHoldIdNameBreaksAndTheUnitOfMaterials)
{
    // The flag asks for items that are not standard, yet materials with «ГОСТ» in their names are
    // listed: the split by standards does not apply to materials.
    const basic::StrArray2 mates = List("MATES", "MATE", kStd, false);
    ASSERT_EQ(mates.UBound(1), 4);
    ASSERT_EQ(mates.UBound(2), 2) << "all materials but the blank";
    const QString steelId = db.Scalar("SELECT MATE_ID FROM MATES WHERE MATE LIKE 'Сталь%'");
    // The stored list is «9»: «Сталь 45» has eight characters, so the CR stands ninth, in place of
    // the blank before «ГОСТ». Cell 1 stays empty.
    const QStringList steel = {steelId, "", "Сталь 45 ГОСТ 1050-2013", "Сталь 45\r\nГОСТ 1050-2013", "кг"};
    // Row 2 is the steel because the list is sorted by name, after «Латунь» and «Лента».
    for (int cell = 0; cell <= 4; ++cell)
        EXPECT_EQ(mates(cell, 2), steel.at(cell)) << "cell " << cell;
    EXPECT_EQ(Names(mates), (QStringList{"Латунь", "Лента 0,5 ГОСТ 503-81", "Сталь 45 ГОСТ 1050-2013"}));
    EXPECT_EQ(mates(4, 0), "") << "a Null unit";

    // In this list row 1 is the bolt: the name with «гост» in small letters comes first.
    const basic::StrArray2 bolts = List("PRCHS", "PRCH", kStd, true);
    EXPECT_EQ(bolts(3, 1), "Болт\r\nМ12 ГОСТ 7798-70");
    EXPECT_EQ(bolts(4, 1), "") << "only materials have a unit";
}

TEST_F(ItemLists, EmptyListsAndFailures)
{
    desktop::MsgBoxRecorder boxes;
    db.Exec("DELETE FROM MATES;");
    const basic::StrArray2 none = List("MATES", "MATE", kStd, false);
    EXPECT_EQ(none.UBound(1), 4);
    // A bound of 0 means one row, the same as for a list with one item. A caller has to look at
    // the cells, not at the bounds, to see that nothing was found.
    EXPECT_EQ(none.UBound(2), 0);
    EXPECT_EQ(Names(none), QStringList{""}) << "one record of empty cells";
    EXPECT_TRUE(boxes.Boxes().empty());

    // A standards list never dimensioned: the message, and the array as it was.
    basic::StrArray2 arr = Items({"kept"});
    // A list without elements differs from a list with one empty text: the latter is a valid
    // choice in the test above, the former fails at its first element.
    q->StanPrchMateFromDB("PRCHS", "PRCH", "SP", arr, {}, true);
    EXPECT_EQ(Names(arr), QStringList{"kept"});
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_EQ(boxes.Prompts().at(0), "StanPrchMateFromDB: Subscript out of range");

    boxes.Clear();
    // The failure now comes from the query instead of the standards list, and is shown in the same
    // way with the name of the member in front.
    q->StanPrchMateFromDB("PRCHS", "PRCH", "NOSUCH", arr, kStd, true);
    ASSERT_EQ(boxes.Prompts().size(), 1) << "an unknown column";
    EXPECT_TRUE(boxes.Prompts().at(0).startsWith("StanPrchMateFromDB: "));
}

TEST_F(ItemLists, StandardItemsComeByStandardKeyThenByNameKey)
{
    basic::StrArray2 items = Items({"Болт М12 ГОСТ 7798-70", "Шайба 12 ГОСТ 6402-70", "Винт М4 ОСТ 1 31100-80",
                                    "Гайка М12 ГОСТ 5915-70", "Болт М8 ГОСТ 7798-70", "Болт М10 ГОСТ 7798-70"});
    // Both sorts take part: the first orders by standard, the second orders the items of one
    // standard by name. The three bolts of ГОСТ 7798-70 therefore end up together before their
    // sizes are compared; as plain text «М12» would come before «М8».
    q->SortByStan(items, kStd);
    // «ГОСТ» before «ОСТ», numbers right-aligned; one standard number by the
    // name with its numbers padded (М8 before М10 before М12).
    EXPECT_EQ(Names(items), (QStringList{"Гайка М12 ГОСТ 5915-70", "Шайба 12 ГОСТ 6402-70", "Болт М8 ГОСТ 7798-70",
                                         "Болт М10 ГОСТ 7798-70", "Болт М12 ГОСТ 7798-70",
                                         "Винт М4 ОСТ 1 31100-80"}));
    // One record has nothing to be compared with and must come through unchanged.
    basic::StrArray2 one = Items({"Болт М12 ГОСТ 7798-70"});
    q->SortByStan(one, kStd);
    EXPECT_EQ(Ids(one), QStringList{"1"});
}

TEST_F(ItemLists, TheSortsAreNotStableAndKeepTheirOrderOfEqualKeys)
{
    // All names are equal, so only the ids show which rows were exchanged. The expected orders pin
    // down the algorithm itself: another pivot or a changed comparison would alter them. With
    // bounds 1 and 3 the three inner rows are reversed just as in the first case, and row 0 stays.
    struct Case {
        const char* name;
        int rows, l, h;
        QStringList ids;
    } cases[] = {
        {"three equal", 3, 0, 2, {"3", "2", "1"}},
        {"four equal", 4, 0, 3, {"3", "4", "1", "2"}},
        {"five equal", 5, 0, 4, {"4", "5", "3", "1", "2"}},
        {"inside bounds", 4, 1, 3, {"1", "4", "3", "2"}},
    };
    for (const Case& c : cases) {
        const QStringList same(c.rows, QStringLiteral("Болт М8 ГОСТ 7798-70"));
        basic::StrArray2 byStandard = Items(same);
        // The 4 is the highest cell to move, here the whole record. Both sorts have to give the
        // same order of equal keys, so they share the expected ids.
        q->SortByStandard(byStandard, kStd, 4, qint16(c.l), qint16(c.h));
        EXPECT_EQ(Ids(byStandard), c.ids) << c.name;
        basic::StrArray2 byName = Items(same);
        q->SortByNaimBeforeStandart(byName, kStd, 4, qint16(c.l), qint16(c.h));
        EXPECT_EQ(Ids(byName), c.ids) << c.name;
    }
    // Only cells 0 to ub1 move.
    basic::StrArray2 arr = Items({"Болт М8 ГОСТ 7798-70", "Болт М6 ГОСТ 7798-70"});
    // The mark sits in cell 4 while the sort is told to move cells up to 3. The names change rows,
    // the mark stays in row 0.
    arr(4, 0) = "stays";
    q->SortByNaimBeforeStandart(arr, kStd, 3, 0, 1);
    EXPECT_EQ(Names(arr), (QStringList{"Болт М6 ГОСТ 7798-70", "Болт М8 ГОСТ 7798-70"}));
    EXPECT_EQ(arr(4, 0), "stays");
}

TEST_F(ItemLists, ASortThatFailsHandsTheErrorToTheCaller)
{
    desktop::MsgBoxRecorder boxes;
    const QStringList names = {"Болт М12 ГОСТ 7798-70", "Болт М8 ГОСТ 7798-70", "Болт М10 ГОСТ 7798-70"};
    // The long number stands in the name before the standard, so the sort by standard passes over
    // it and only the sort by name fails.
    const QStringList tooLong = {"Болт М12 ГОСТ 7798-70", "Болт М12345678901 ГОСТ 7798-70"};
    struct Case {
        const char* name;
        QStringList items;
        // The members differ in their parameters; wrapping each call lets one loop check them all.
        std::function<void(clsQuorvanet&, basic::StrArray2&)> sort;
        qint32 number;
        QStringList after; // empty: as before
    } cases[] = {
        {"by standard, no standards", names,
         [](clsQuorvanet& q, basic::StrArray2& a) { q.SortByStandard(a, {}, 4, 0, 2); }, basic::errSubscript, {}},
        {"by name, no standards", names,
         [](clsQuorvanet& q, basic::StrArray2& a) { q.SortByNaimBeforeStandart(a, {}, 4, 0, 2); },
         basic::errSubscript, {}},
        {"whole sort, no standards", names,
         [](clsQuorvanet& q, basic::StrArray2& a) { q.SortByStan(a, {}); }, basic::errSubscript, {}},
        {"by name, eleven digits", tooLong,
         [](clsQuorvanet& q, basic::StrArray2& a) { q.SortByNaimBeforeStandart(a, kStd, 4, 0, 1); },
         basic::errOverflow, {}},
        {"whole sort, eleven digits", tooLong,
         [](clsQuorvanet& q, basic::StrArray2& a) { q.SortByStan(a, kStd); }, basic::errOverflow,
         {tooLong.at(1), tooLong.at(0)}}, // the sort by standard has exchanged the equal keys
        {"rows beyond the array", names,
         [](clsQuorvanet& q, basic::StrArray2& a) { q.SortByStandard(a, kStd, 4, 0, 5); }, basic::errSubscript, {}},
    };
    for (const Case& c : cases) {
        // Each case gets fresh records, so that an order left by one failure does not reach the
        // next.
        basic::StrArray2 arr = Items(c.items);
        basic::Err().Clear();
        EXPECT_NO_THROW(c.sort(*q, arr)) << c.name;
        EXPECT_EQ(basic::Err().Number, c.number) << c.name;
        // A failing sort puts back its own exchanges only. In the whole sort with eleven digits
        // the sort by standard has already finished, so its order remains and the two records come
        // back exchanged.
        EXPECT_EQ(Names(arr), c.after.isEmpty() ? c.items : c.after) << c.name;
    }
    // A sort that succeeds clears the error of an earlier call.
    basic::StrArray2 arr = Items(names);
    // The subscript error of the last case is still set here, which gives the 0 below its meaning.
    q->SortByStan(arr, kStd);
    EXPECT_EQ(basic::Err().Number, 0);
    EXPECT_EQ(Names(arr).first(), "Болт М8 ГОСТ 7798-70");
    EXPECT_TRUE(boxes.Boxes().empty()) << "the sorts show nothing";

    // The list loader sorts with its own handler and shows the failure.
    db.Exec("INSERT INTO PRCHS (PRCH, SP) VALUES ('Болт М12345678901 ГОСТ 7798-70', '');");
    basic::StrArray2 list;
    // The new bolt has the same standard as the fixture's «Болт М12», so the loader must compare
    // the two by name and meets the eleven digits.
    q->StanPrchMateFromDB("PRCHS", "PRCH", "SP", list, kStd, true);
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_EQ(boxes.Prompts().at(0), "StanPrchMateFromDB: Overflow");
}

TEST_F(ItemLists, CadMaterialOfAMaterial)
{
    struct Case {
        const char* mate;
        const char* mateAI;
        const char* dens;
    } cases[] = {
        {"Сталь 45 ГОСТ 1050-2013", "Steel", "7,85"},
        {"сталь 45 гост 1050-2013", "Steel", "7,85"},
        {"Латунь", "Brass", ""},
        {"Медь", "", ""},
    };
    desktop::MsgBoxRecorder boxes;
    for (const Case& c : cases) {
        // The density is an output. Starting from a text that is never expected shows that it is
        // written on each path, also when the material is unknown or its density is Null.
        QString dens = "old";
        EXPECT_EQ(q->MateAIByObozMate(c.mate, dens), c.mateAI) << c.mate;
        EXPECT_EQ(dens, c.dens) << c.mate;
    }
    const int opens = jet::OpenCount();
    QString dens = "old";
    EXPECT_EQ(q->MateAIByObozMate("", dens), "");
    EXPECT_EQ(dens, "");
    // The unchanged counter shows that the empty material is answered before the database is
    // opened.
    EXPECT_EQ(jet::OpenCount(), opens) << "an empty material reads nothing";
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ItemLists, CadMaterialIsKeptOnlyForAKnownMaterial)
{
    // The result tells three outcomes apart: 1 for a row changed, 0 for a material the table does
    // not have, -1 when the material or its CAD material is empty and nothing is tried.
    struct Case {
        const char* name;
        QString mate, partMate, partDens;
        qint32 result;
    } cases[] = {
        {"known material", "Латунь", "Brass CuZn39", "8,4", 1},
        {"unknown material", "Медь", "Copper", "8,9", 0},
        {"no CAD material", "Латунь", "", "1", -1},
        {"no material", "", "Copper", "1", -1},
    };
    desktop::MsgBoxRecorder boxes;
    for (const Case& c : cases) {
        clsAttDoc doc;
        // Called with an argument, these members set the field of that name.
        doc.aMate(c.mate);
        doc.aPartMate(c.partMate);
        doc.aPartDens(c.partDens);
        EXPECT_EQ(q->MateAIToDB(doc), c.result) << c.name;
    }
    // The values are those of the first case. The third case names the same material with density
    // «1» but no CAD material, and must not touch the row.
    EXPECT_EQ(db.Scalar("SELECT MATEAI || '/' || DENSAI FROM MATES WHERE MATE = 'Латунь'"), "Brass CuZn39/8,4");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM MATES"), "4") << "no material is added";
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ItemLists, WithoutDatabaseNothingIsReadOrWritten)
{
    QFile::remove(db.DatabasePath());
    desktop::MsgBoxRecorder boxes;
    const basic::StrArray2 arr = List("PRCHS", "PRCH", kStd, true);
    // Without a database the array has the shape of an empty selection, one record of empty cells,
    // so callers need no separate path.
    EXPECT_EQ(Names(arr), QStringList{""});
    QString dens = "old";
    EXPECT_EQ(q->MateAIByObozMate("Латунь", dens), "");
    EXPECT_EQ(dens, "");
    clsAttDoc doc;
    doc.aMate("Латунь");
    doc.aPartMate("Brass");
    // No connection gives -1, not the 0 of an unknown material.
    EXPECT_EQ(q->MateAIToDB(doc), -1);
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
