// The application, workbooks, sheets, names and the error cases.
#include "platform/excel/tests/ModelFixture.h"

using namespace excel;

namespace {

TEST_F(ModelTest, NewWorkbooksAndSheetsTakeTheDefaultNames)
{
    EXPECT_EQ(book.Name(), QStringLiteral("Книга1"));
    EXPECT_EQ(book.FullName(), book.Name()) << "unsaved";
    EXPECT_TRUE(book.Path().isEmpty());
    EXPECT_EQ(sheet.Name(), QStringLiteral("Лист1"));
    EXPECT_TRUE(book.Saved());

    // The count is read when a workbook is added, so it has to be set before Add(), and the
    // fixture's workbook keeps its single sheet.
    app.setSheetsInNewWorkbook(3);
    const Workbook second = app.Workbooks().Add();
    EXPECT_EQ(second.Name(), QStringLiteral("Книга2"));
    EXPECT_EQ(second.Sheets().Count(), 3);
    EXPECT_EQ(app.ActiveWorkbook(), second);
    EXPECT_EQ(app.Workbooks()(QStringLiteral("книга1")), book) << "names compare ignoring case";

    // The new sheet goes before the active one and takes 1 + the highest n.
    second.Sheets()(3).setName(QStringLiteral("Лист7"));
    // The sheets now stand as Лист1, Лист2, Лист7. With the second one active, Add() without
    // arguments puts the new sheet at index 2 and names it 7 + 1 = Лист8, which moves Лист2 to
    // index 3.
    second.Sheets()(2).Activate();
    const Worksheet added = second.Sheets().Add();
    EXPECT_EQ(added.Name(), QStringLiteral("Лист8"));
    EXPECT_EQ(added.Index(), 2);
    EXPECT_EQ(app.ActiveSheet(), added);
    // An empty handle as the first argument leaves the "before" place unset, so the second
    // argument counts: after the last of four sheets, hence index 5 and the name Лист9.
    const Worksheet last = second.Sheets().Add(Worksheet(), second.Sheets()(second.Sheets().Count()));
    EXPECT_EQ(last.Index(), 5);
    EXPECT_FALSE(second.Saved());

    // Iterating gives the sheets in tab order, not in the order they were made, so Лист8 comes
    // before Лист2.
    QStringList order;
    for (const Worksheet s : second.Worksheets())
        order << s.Name();
    EXPECT_EQ(order.join(QLatin1Char(',')), QStringLiteral("Лист1,Лист8,Лист2,Лист7,Лист9"));
}

TEST_F(ModelTest, SheetNamesExcelRefusesRaise1004AndStay)
{
    // This second sheet is what makes the last entry of the list, "Список", a duplicate: the two
    // differ in case alone.
    book.Sheets().Add().setName(QStringLiteral("список"));
    // The 32 characters are one over the limit, and the 31 accepted below mark the other side of
    // it. An apostrophe is refused at either end, and the reserved "History" in any mix of case.
    const QString refused[] = {QString(),
                               QString(32, QLatin1Char('x')),
                               QStringLiteral("a:b"),
                               QStringLiteral("a/b"),
                               QStringLiteral("a\\b"),
                               QStringLiteral("a?"),
                               QStringLiteral("a*"),
                               QStringLiteral("[a]"),
                               QStringLiteral("'a"),
                               QStringLiteral("a'"),
                               QStringLiteral("hiStory"),
                               QStringLiteral("Список")};
    for (const QString& name : refused) {
        EXPECT_EQ(ErrorOf([&] { sheet.setName(name); }), 1004) << name.toStdString();
        // Checked after each refusal, so a setter that stored the name before testing it would
        // fail here.
        EXPECT_EQ(sheet.Name(), QStringLiteral("Лист1"));
    }
    sheet.setName(QString(31, QLatin1Char('x')));
    sheet.setName(QStringLiteral("cписок")) /* Latin "c": another name */;
    EXPECT_EQ(sheet.Name(), QStringLiteral("cписок"));
    // The duplicate check has to leave out the sheet being renamed, or changing the case of its
    // own name would be refused.
    sheet.setName(QStringLiteral("CПИСОК")) /* a case variant of its own name */;
    EXPECT_EQ(book.Sheets()(QStringLiteral("СПИСОК")).Name(), QStringLiteral("список")) << "Unicode folding";
}

// The numbers tell the causes apart: 91 for a handle that was never set, 9 for an item a
// collection does not hold, 1004 for a request Excel refuses, 13 for a value of the wrong type and
// 424 for a handle whose object is gone.
TEST_F(ModelTest, ErrorNumbersOfTheModel)
{
    Range nothing;
    EXPECT_EQ(ErrorOf([&] { nothing.Value(); }), 91);
    EXPECT_EQ(ErrorOf([&] { Worksheet().Name(); }), 91);
    EXPECT_EQ(ErrorOf([&] { book.Sheets()(QStringLiteral("нет")); }), 9);
    EXPECT_EQ(ErrorOf([&] { book.Sheets()(2); }), 9);
    EXPECT_EQ(ErrorOf([&] { app.Workbooks()(QStringLiteral("нет")); }), 9);
    // Rows and columns count from 1, and 16384 is the last column, so these two calls lie just
    // outside the sheet at either end.
    EXPECT_EQ(ErrorOf([&] { sheet.Cells(0, 1); }), 1004);
    EXPECT_EQ(ErrorOf([&] { sheet.Cells(1, 16385); }), 1004);
    EXPECT_EQ(ErrorOf([&] { sheet.Range(QStringLiteral("A1:")); }), 1004);
    EXPECT_EQ(ErrorOf([&] { sheet.Delete(); }), 1004) << "the last sheet";
    // The text fails as a type before its size can matter. 410 is a proper number but above the
    // greatest row height, so it gets the other error.
    EXPECT_EQ(ErrorOf([&] { sheet.Range(QStringLiteral("A1")).setRowHeight("высота"); }), 13);
    EXPECT_EQ(ErrorOf([&] { sheet.Range(QStringLiteral("A1")).setRowHeight(410); }), 1004);

    // This handle did point to cells once, which is why it raises 424 and not the 91 of the unset
    // range above.
    const Range rows = sheet.Rows(5);
    rows.Delete();
    EXPECT_EQ(ErrorOf([&] { rows.Value(); }), 424) << "all its cells were deleted";
}

TEST_F(ModelTest, SelectWorksOnlyOnTheActiveSheet)
{
    // Add() also activates the new sheet, so from here on the fixture's sheet is not the active
    // one and selecting on it fails.
    const Worksheet other = book.Sheets().Add();
    EXPECT_EQ(app.ActiveSheet(), other);
    EXPECT_EQ(ErrorOf([&] { sheet.Range(QStringLiteral("B2")).Select(); }), 1004);
    sheet.Activate();
    // Selecting the whole row makes A5 the active cell, and freezing splits above and to the left
    // of it: 5 - 1 = 4 rows and 1 - 1 = 0 columns.
    sheet.Rows(5).Select();
    EXPECT_EQ(app.Selection().Address(), QStringLiteral("$5:$5"));
    EXPECT_EQ(app.ActiveCell().Address(), QStringLiteral("$A$5"));
    app.ActiveWindow().setFreezePanes(true);
    EXPECT_EQ(app.ActiveWindow().SplitRow(), 4);
    EXPECT_EQ(app.ActiveWindow().SplitColumn(), 0);
    EXPECT_TRUE(app.ActiveWindow().FreezePanes());
    // Rows 1 and 2 lie within the four frozen rows, so the split moves to 4 + 2 = 6.
    sheet.Rows(QStringLiteral("1:2")).Insert();
    EXPECT_EQ(app.ActiveWindow().SplitRow(), 6) << "the frozen rows grow with an insert inside them";
    // One above the largest zoom Excel takes, 400 percent.
    EXPECT_EQ(ErrorOf([&] { app.ActiveWindow().setZoom(401); }), 1004);
}

TEST_F(ModelTest, ActivatingACellMovesTheActiveCellAndKeepsASelectionHoldingIt)
{
    // C4 lies inside B2:D5, so activating it moves the active cell alone. F7:G8 lies outside, so
    // it replaces the selection and its top left cell becomes active.
    sheet.Range(QStringLiteral("B2:D5")).Select();
    sheet.Range(QStringLiteral("C4")).Activate();
    EXPECT_EQ(app.Selection().Address(), QStringLiteral("$B$2:$D$5"));
    EXPECT_EQ(app.ActiveCell().Address(), QStringLiteral("$C$4"));
    sheet.Range(QStringLiteral("F7:G8")).Activate();
    EXPECT_EQ(app.Selection().Address(), QStringLiteral("$F$7:$G$8")) << "outside the selection it becomes it";
    EXPECT_EQ(app.ActiveCell().Address(), QStringLiteral("$F$7"));
    // The added sheet becomes active, which makes the next call a refused one. Going back to the
    // first sheet then shows that it kept its own active cell.
    book.Sheets().Add();
    EXPECT_EQ(ErrorOf([&] { sheet.Range(QStringLiteral("B2")).Activate(); }), 1004);
    sheet.Activate();
    EXPECT_EQ(app.ActiveCell().Address(), QStringLiteral("$F$7")) << "the refused call moved nothing";
}

TEST_F(ModelTest, PromptsReachThePrompterOnlyWithAlertsOn)
{
    QStringList asked;
    Host host;
    // Noting each title makes the size of the list the number of questions asked, and the answer
    // No turns down whatever was asked about.
    host.prompter = [&](const QString& title, const QString&, bool) {
        asked << title;
        return PromptAnswer::No;
    };
    app.setHost(host);
    const Worksheet full = book.Sheets().Add();
    // The value is needed for the question: a sheet without content is deleted unasked, as the
    // last part of the test shows.
    full.Range(QStringLiteral("A1")).setValue("x");
    full.Delete();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.value(0), QStringLiteral("Microsoft Excel"));
    EXPECT_EQ(book.Sheets().Count(), 2) << "the answer was No";

    // With alerts off the deletion goes ahead as if confirmed, although the prompter would still
    // answer No.
    app.setDisplayAlerts(false);
    full.Delete();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(book.Sheets().Count(), 1);
    EXPECT_EQ(ErrorOf([&] { full.Name(); }), 424);

    app.setDisplayAlerts(true);
    book.Sheets().Add().Delete(); // empty: no question
    EXPECT_EQ(asked.size(), 1);
    // The workbook has unsaved changes and alerts are on again, so just the argument keeps this
    // from asking.
    book.Close(false);
    EXPECT_EQ(asked.size(), 1) << "SaveChanges given";
    EXPECT_EQ(app.Workbooks().Count(), 0);
}

TEST_F(ModelTest, TheDefaultHooksRecordTheirCalls)
{
    EXPECT_EQ(app.GetSaveAsFilename(QStringLiteral("a.xlsx")), basic::Variant(false));
    app.setVisible(true);
    // The value makes the workbook unsaved, so Close() has to turn to the prompter. That is the
    // third entry of the log, after the file name request and the change of visibility.
    sheet.Range(QStringLiteral("A1")).setValue(1);
    book.Close();
    EXPECT_EQ(app.HostLog().size(), 3);
    EXPECT_TRUE(app.HostLog().value(2).startsWith(QStringLiteral("prompter: "))) << "the discarded workbook";
}

TEST_F(ModelTest, QuitMakesEveryHandleInvalid)
{
    // Taken before Quit(), so the handle was valid once and must afterwards report 424, not the 91
    // of an unset one.
    const Range cell = sheet.Range(QStringLiteral("A1"));
    app.Quit();
    EXPECT_EQ(ErrorOf([&] { cell.Value(); }), 424);
    EXPECT_EQ(ErrorOf([&] { book.Name(); }), 424);
    EXPECT_EQ(ErrorOf([&] { app.Version(); }), 424);
    // Replaces the application that has quit, so that nothing later in the fixture reaches it
    // through this member.
    app = Application();
}

} // namespace
