// Change notices: the notice number from its parts, and the last unreleased
// notice of a designation, with and without the change-notice tables.
#include "quorvanet/clsQuorvanet.h"

#include "platform/desktop/MsgBox.h"
#include "quorvanet/tests/QuorvanetFixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using quorvanet_test::QuorvanetOnTestDb;
using quorvanet_test::TestDb;

// The code decides the form. Four capitals А-Я give CODE.NUMB-YY with the kit before the year, as
// in "АБВГ.12.2/3-09"; four capitals, a point, a digit and a letter give CODE-NUMB and the kit,
// and the year is dropped. Any other code in the table gives the empty text.
TEST(Notices, NotiByPartsBuildsTheNumberByTheFormOfTheCode)
{
    // The number comes from the arguments alone, so a bare object without a program folder or
    // database is enough.
    clsQuorvanet q;
    struct Case {
        const char* name;
        QString code, numb, nkit, ckit, yy, expected;
    } cases[] = {
        {"four letters, kit", "АБВГ", "12", "2", "3", "09", "АБВГ.12.2/3-09"},
        {"four letters, kit of one", "АБВГ", "12", "1", "1", "09", "АБВГ.12-09"},
        {"four letters, kit of ten", "АБВГ", "12", "4", "10", "09", "АБВГ.12.4/10-09"},
        {"kit \"01\" is no kit", "АБВГ", "12", "1", "01", "09", "АБВГ.12-09"},
        {"kit \"0\" is no kit", "АБВГ", "12", "1", "0", "09", "АБВГ.12-09"},
        {"no kit", "АБВГ", "12", "", "", "09", "АБВГ.12-09"},
        {"four letters, empty year", "АБВГ", "12", "", "", "", "АБВГ.12-"},
        {"dotted code, kit, no year", "АБВГ.1Д", "12", "2", "3", "09", "АБВГ.1Д-12.2/3"},
        {"dotted code, no kit", "АБВГ.1Д", "12", "1", "1", "09", "АБВГ.1Д-12"},
        {"lower-case letters", "абвг", "12", "", "", "09", ""},
        {"Latin letters", "ABCD", "12", "", "", "09", ""},
        {"Ё is outside А-Я", "АБВЁ", "12", "", "", "09", ""},
        {"three letters", "АБВ", "12", "", "", "09", ""},
        {"five letters", "АБВГД", "12", "", "", "09", ""},
        {"dotted code with a letter for the digit", "АБВГ.ДД", "12", "", "", "09", ""},
        {"empty code", "", "12", "", "", "09", ""},
    };
    // The kit is written only when its count is above one as a number: "3" and "10" bring it in,
    // while "1", "01", "0" and the empty text leave it out.
    for (const Case& c : cases)
        EXPECT_EQ(q.NotiByParts(c.code, c.numb, c.nkit, c.ckit, c.yy), c.expected) << c.name;
}

// A notice is split over two tables joined by ECO_ID: ECO_ATTR holds its number parts and release
// date, ECO_CONT the designation and the change number. Notice() fills both, so each call within a
// test needs an id of its own.
class Eco : public QuorvanetOnTestDb {
protected:
    // A notice of the designation: its number parts and release date
    // (QVariant(): Null), and the change number it gives the document.
    void Notice(int id, const QString& oboz, int izme, const QString& code, const QString& numb,
                const QVariant& vypd, const QString& ckit = "1")
    {
        // NKIT is fixed at '1' and YY at '09', so the expected numbers end in "-09" and show a kit
        // only when ckit is above one: "2" gives ".1/2".
        db.Exec("INSERT INTO ECO_ATTR (ECO_ID, CODE, NUMB, NKIT, CKIT, YY, VYPD) VALUES (?, ?, ?, '1', ?, '09', ?);",
                {id, code, numb, ckit, vypd});
        db.Exec("INSERT INTO ECO_CONT (ECO_ID, OBOZ, IZME) VALUES (?, ?, ?);", {id, oboz, izme});
    }
};

// The result is the notice number as NotiByParts forms it, three blanks and the change number.
// Released notices are passed over before the greatest change is taken.
TEST_F(Eco, LastEcoIzmeGivesTheLastUnreleasedNotice)
{
    Notice(1, "АБВГ.1", 1, "АБВГ", "11", QVariant());
    Notice(2, "АБВГ.1", 2, "АБВГ", "12", "");
    Notice(3, "АБВГ.1", 3, "АБВГ", "13", "скоро");      // no date: not released
    // This has the greatest change of АБВГ.1, but its VYPD is a date, so change 3 is the answer.
    Notice(4, "АБВГ.1", 4, "АБВГ", "14", "01.02.2009"); // released
    Notice(5, "АБВГ.2", 9, "АБВГ", "29", QVariant());
    // Compared as texts, "9" would come after "10" and the notice АБВГ.29 would win.
    Notice(6, "АБВГ.2", 10, "АБВГ", "30", QVariant(), "2"); // 10 after 9: the change number is a number
    // The apostrophe would end a quoted SQL text early if the designation were put into the
    // statement as it is.
    Notice(7, "O'Brien-1", 1, "ЭЮЯА", "5", QVariant());
    // XYZ fits neither form, so the number is empty and only the three blanks and the 5 are left.
    Notice(8, "АБВГ.3", 5, "XYZ", "5", QVariant());
    struct Case {
        const char* name;
        QString oboz, expected;
    } cases[] = {
        {"the greatest unreleased change", "АБВГ.1", "АБВГ.13-09   3"},
        {"the designation in another case", "абвг.1", "АБВГ.13-09   3"},
        {"change 10 after change 9", "АБВГ.2", "АБВГ.30.1/2-09   10"},
        {"an apostrophe in the designation", "O'Brien-1", "ЭЮЯА.5-09   1"},
        {"a code of neither form", "АБВГ.3", "   5"},
        {"no notice", "АБВГ.9", ""},
        {"an empty designation", "", ""},
    };
    desktop::MsgBoxRecorder boxes;
    for (const Case& c : cases)
        EXPECT_EQ(q->LastEcoIzme(c.oboz), c.expected) << c.name;
    // Finding no notice, or being asked for an empty designation, is an ordinary answer and shows
    // no message.
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Either table may be absent by itself, so each is left out alone and then both together.
TEST(EcoTables, MissingTablesGiveTheEmptyTextSilently)
{
    for (const QStringList& leaveOut : {QStringList{"ECO_CONT"}, QStringList{"ECO_ATTR"}, QStringList{"ECO_CONT", "ECO_ATTR"}}) {
        TestDb::Options options;
        options.leaveOut = leaveOut;
        TestDb db(options);
        // With ECO_CONT present the designation does have a row, so the empty text comes from the
        // missing ECO_ATTR and not from a search without a match.
        if (!leaveOut.contains("ECO_CONT"))
            db.Exec("INSERT INTO ECO_CONT (ECO_ID, OBOZ, IZME) VALUES (1, 'АБВГ.1', 1);");
        const auto q = db.NewQuorvanet();
        desktop::MsgBoxRecorder boxes;
        EXPECT_EQ(q->LastEcoIzme("АБВГ.1"), "") << leaveOut.join(',').toStdString();
        EXPECT_TRUE(boxes.Boxes().empty()) << leaveOut.join(',').toStdString();
    }
}

// The notice entered first would give "АБВГ.11-09   1", so the empty text can only come from the
// removed file.
TEST_F(Eco, WithoutDatabaseTheEmptyTextSilently)
{
    Notice(1, "АБВГ.1", 1, "АБВГ", "11", QVariant());
    QFile::remove(db.DatabasePath());
    desktop::MsgBoxRecorder boxes;
    EXPECT_EQ(q->LastEcoIzme("АБВГ.1"), "");
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(Eco, AFailedReadIsShownUnderTheMembersName)
{
    // Tables of another program may lack a column this one reads.
    db.Exec("DROP TABLE ECO_ATTR;");
    // The table exists under its name but has no NUMB or VYPD, so this is a failed read and not a
    // missing table: the text is empty again, but one warning is shown.
    db.Exec("CREATE TABLE ECO_ATTR (ECO_ID INTEGER, CODE TEXT);");
    desktop::MsgBoxRecorder boxes;
    EXPECT_EQ(q->LastEcoIzme("АБВГ.1"), "");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Prompts()[0].startsWith("LastEcoIzme: "));
    EXPECT_EQ(boxes.Boxes()[0].IconName(), "warning");
}

} // namespace
