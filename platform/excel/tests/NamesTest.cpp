// Defined names: the print area as the sheet's "Print_Area", names moved
// with their cells across sheets, and the names Excel refuses.
#include "platform/excel/tests/ModelFixture.h"

#include <functional>

using namespace excel;

namespace {

using NamesTest = RegisterTest;

TEST_F(NamesTest, ThePrintAreaIsTheSheetLevelNamePrintArea)
{
    // Setting the print area creates the name. The test then changes it from both sides, through
    // the page setup and through the names, and reads it back from the other.
    sheet.PageSetup().setPrintArea(QStringLiteral("$A:$AE"));
    ASSERT_EQ(sheet.Names().Count(), 1);
    const Name area = sheet.Names()(QStringLiteral("print_area"));
    EXPECT_EQ(area.NameLocal(), QStringLiteral("Print_Area"));
    EXPECT_EQ(area.Worksheet(), sheet);
    EXPECT_EQ(area.RefersTo(), QStringLiteral("=Лист1!$A:$AE"));
    EXPECT_EQ(book.Names().Count(), 1) << "the workbook lists the sheets' names too";
    EXPECT_EQ(spis.Names().Count(), 0);
    // Listing and lookup differ: the workbook counts the sheet's name, but asking it for the bare
    // name does not find it.
    EXPECT_EQ(ErrorOf([&] { book.Names()(QStringLiteral("Print_Area")); }), 9) << "not a workbook-level name";

    // Column C lies within A:AE, so the 31 columns become 32 and the end moves from AE to AF.
    sheet.Columns(QStringLiteral("C")).Insert(); // inside: the area grows
    EXPECT_EQ(sheet.PageSetup().PrintArea(), QStringLiteral("$A:$AF"));
    // The text is built from the sheet's present name, so the old handle shows the new one, in
    // quotes because of the space.
    sheet.setName(QStringLiteral("Лист 2"));
    EXPECT_EQ(area.RefersTo(), QStringLiteral("='Лист 2'!$A:$AF"));

    sheet.Names().Add(QStringLiteral("Print_Area"), QStringLiteral("=$B$2:$D$40"));
    EXPECT_EQ(sheet.PageSetup().PrintArea(), QStringLiteral("$B$2:$D$40")) << "one name, redefined";
    EXPECT_EQ(sheet.Names().Count(), 1);
    // A:E covers all of B:D, so no cell remains. The name itself stays and keeps its sheet, with
    // #REF! for the lost cells.
    sheet.Columns(QStringLiteral("A:E")).Delete();
    EXPECT_EQ(area.RefersTo(), QStringLiteral("='Лист 2'!#REF!"));
    EXPECT_EQ(sheet.PageSetup().PrintArea(), QString()) << "no print area once its cells are gone";

    sheet.PageSetup().setPrintArea(QStringLiteral("$A:$Z"));
    // Clearing the print area removes the name as well, where deleting its cells had left it in
    // place.
    sheet.PageSetup().setPrintArea(QString());
    EXPECT_EQ(book.Names().Count(), 0);
    EXPECT_EQ(ErrorOf([&] { area.RefersTo(); }), 424) << "the removed name's handle is gone";
}

TEST_F(NamesTest, NamesFollowTheirCellsOnEverySheet)
{
    const Name rows = book.Names().Add(QStringLiteral("Реестр"), QStringLiteral("=список!$C$5:$C$9"));
    // Holds no reference, so none of the edits below may touch it, and it must not be worked out
    // to 38 either.
    const Name constant = book.Names().Add(QStringLiteral("Шаг"), QStringLiteral("=35+3"));
    EXPECT_EQ(rows.Worksheet(), Worksheet());

    // The steps build on one another and must keep their order. From C5:C9, deleting row 3 gives
    // C4:C8, and two rows inserted at 6 give C4:C10. Cutting rows 4 to 10 to row 20 moves it 16
    // down onto the other sheet, C20:C26, which the deletion of rows 18 to 30 covers whole.
    struct Step {
        const char* what;
        std::function<void()> edit;
        QString refersTo;
    } steps[] = {
        {"a register row above is deleted", [&] { spis.Rows(3).Delete(); }, QStringLiteral("=список!$C$4:$C$8")},
        {"rows inserted inside", [&] { spis.Rows(QStringLiteral("6:7")).Insert(); },
         QStringLiteral("=список!$C$4:$C$10")},
        {"an edit of another sheet", [&] { sheet.Rows(1).Delete(); }, QStringLiteral("=список!$C$4:$C$10")},
        {"a cut of rows holding it", [&] { spis.Rows(QStringLiteral("4:10")).Cut(sheet.Rows(20)); },
         QStringLiteral("=Лист1!$C$20:$C$26")},
        {"all its rows deleted", [&] { sheet.Rows(QStringLiteral("18:30")).Delete(); }, QStringLiteral("=Лист1!#REF!")},
    };
    for (const Step& step : steps) {
        step.edit();
        EXPECT_EQ(rows.RefersTo(), step.refersTo) << step.what;
    }
    EXPECT_EQ(constant.RefersTo(), QStringLiteral("=35+3")) << "kept as written";

    // Makes a fourth name, one that belongs to the sheet. Deleting the sheet removes it, while the
    // three workbook-level names stay even where their cells are gone.
    sheet.PageSetup().setPrintArea(QStringLiteral("$A:$Z"));
    const Name other = book.Names().Add(QStringLiteral("Лист"), QStringLiteral("='Лист1'!$A$1"));
    sheet.Delete();
    EXPECT_EQ(book.Names().Count(), 3) << "the sheet's print area went with it";
    // With the sheet itself deleted its name drops out of the text too, unlike the =Лист1!#REF!
    // left when just the rows went.
    EXPECT_EQ(other.RefersTo(), QStringLiteral("=#REF!"));
}

TEST_F(NamesTest, TextsExcelRefusesRaise1004AndMissingNames9)
{
    // Some of these read as a cell reference, in A1 or R1C1 style and in either case. The others
    // are empty, start with a digit, or hold a space or a hyphen.
    for (const QString& bad : {QString(), QStringLiteral("A1"), QStringLiteral("xfd10"), QStringLiteral("R1C1"),
                               QStringLiteral("r"), QStringLiteral("1Лист"), QStringLiteral("два слова"),
                               QStringLiteral("a-b")}) {
        EXPECT_EQ(ErrorOf([&] { book.Names().Add(bad, QStringLiteral("=$A$1")); }), 1004) << bad.toStdString();
    }
    // Here the name is good and the formula is not: no equals sign, an unknown sheet, a quote left
    // open, an expression cut short.
    for (const QString& bad : {QStringLiteral("$A$1"), QStringLiteral("=нет!$A$1"), QStringLiteral("='список!$A$1"),
                               QStringLiteral("=1+")}) {
        EXPECT_EQ(ErrorOf([&] { book.Names().Add(QStringLiteral("Имя"), bad); }), 1004) << bad.toStdString();
    }
    EXPECT_EQ(book.Names().Count(), 0) << "nothing half-added";
    // An underscore may start a name, and a dot and digits may follow.
    const Name name = book.Names().Add(QStringLiteral("_Имя.1"), QStringLiteral("=$B$2"));
    EXPECT_EQ(name.RefersTo(), QStringLiteral("=Лист1!$B$2")) << "on the active sheet";
    // The new text has to be parsed before the old one is given up, or the refusal would lose the
    // reference.
    EXPECT_EQ(ErrorOf([&] { name.setRefersTo(QStringLiteral("=)")); }), 1004);
    EXPECT_EQ(name.RefersTo(), QStringLiteral("=Лист1!$B$2")) << "unchanged after a refusal";
    EXPECT_EQ(ErrorOf([&] { book.Names()(QStringLiteral("нет")); }), 9);
    EXPECT_EQ(ErrorOf([&] { book.Names()(2); }), 9);
    // A handle that was never set raises 91, whereas one whose name was removed raises 424.
    EXPECT_EQ(ErrorOf([&] { Name().RefersTo(); }), 91);
}

} // namespace
