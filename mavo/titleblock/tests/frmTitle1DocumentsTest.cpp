// The Excel-document mode on a project workbook: the register and three
// document sheets (a specification, a ledger of purchased items, a list of
// elements), saved once, in a spreadsheet application of the test's own.
#include "mavo/titleblock/tests/EditorOnDb.h"

#include "mavo/common/ExcelHost.h"
#include "mavo/specification/book/frmBook.h"
#include "mavo/specification/dialogs/ISpecSheetLib.h"
#include "mavo/titleblock/IclsShip.h"
#include "norwel/clsNorwel.h"
#include "norwel/tests/SampleBooks.h"
#include "platform/desktop/DesktopFake.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Menu.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Toolbar.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

// Each designation is also the name of its sheet, so the tests use these constants both to find a
// sheet and to compare the txtOboz field.
const QString Spec = QStringLiteral("АБВГ.123456.001");
const QString Ledger = QStringLiteral("АБВГ.123456.002ВП");
const QString Elements = QStringLiteral("АБВГ.123456.003ПЭ3");

// One call of the host's printer hook, a preview or a print, with the arguments it got.
struct Printed {
    QString sheet;
    int copies;
    QString printer;
    bool preview;
};

// Stands in for the sibling library. Only renumbering and the transfer of purchased items leave a
// trace in calls; the other methods answer with empty values and change no sheet.
class SpecSheetLib : public ISpecSheetLib {
public:
    QVariant RowHeaderView(QVariant&, QVariant&, const QString&) override { return {}; }
    QVariant PresenceOfDocument(QVariant&, const QString&, const QVariant&) override { return {}; }
    QVariant ItemsFromSection(QVariant&, const QString&) override { return {}; }
    QString SizeFromSpec(QVariant&, const QString&, const QString&, const QString&) override { return {}; }
    QString UnitFromSpec(QVariant&, const QString&, const QString&) override { return {}; }
    bool LuExist(QVariant&, const QString&) override { return false; }
    QString ObozBySheetName(QVariant&) override { return {}; }
    QVariant DocumentAdd(QVariant&, QVariant&, QVariant&, const QString&, const QVariant&, int, bool&,
                         const QString&) override
    {
        return {};
    }
    QVariant DocumentDel(QVariant&, QVariant&, QVariant&, const QString&, const QString&, bool&,
                         const QString&) override
    {
        return {};
    }
    QVariant KomsSborDetaAdd(QVariant&, QVariant&, QVariant&, const QString&, const QString&, const QString&,
                             bool&) override
    {
        return {};
    }
    QVariant StanPrchMateAdd(QVariant&, QVariant&, QVariant&, const QString&, const QString&, const QString&,
                             bool&) override
    {
        return {};
    }
    bool StanPrchMateDelete(QVariant&, QVariant&, QVariant&, const QString&, bool&) override { return false; }
    QVariant DocsToDB(QVariant&, QVariant&, QVariant&, const QString&, const QString&) override { return {}; }
    void RenumberItems(excel::Worksheet& oWorksheet, IclsNorwel&, bool bWholeSheet, qint32 stp) override
    {
        // The flag is written as 1 or 0, so the whole sheet with step 5 gives "RenumberItems
        // АБВГ.123456.001 1 5".
        calls << QStringLiteral("RenumberItems %1 %2 %3").arg(oWorksheet.Name()).arg(bWholeSheet).arg(stp);
        // Taken while the call runs, since the editor has lowered the flag again by the time the
        // test can look. Each renumbering overwrites it.
        noChangeMeanwhile = gbNoWorkSheetChange;
    }
    void PrchMateToDB(excel::Worksheet& oWorksheet, IclsNorwel&, IclsQuorvanet&) override
    {
        calls << QStringLiteral("PrchMateToDB ") + oWorksheet.Name();
    }
    QStringList calls;
    bool noChangeMeanwhile = false;
};

// The customer add-in: every sheet whose name starts with "Верфь" is its
// document, formed when cell A1 says so.
class Ship : public IclsShip {
public:
    // Answers -1 for a sheet that is not its own, 0 for one not yet formed and 1 for a formed one.
    // "Новый" gives -1 even with a blank in it; renamed to "Верфь 1" it gives 0, and 1 once
    // Forming has marked A1.
    qint32 DocumIsForm(excel::Worksheet& oWorksheet, qint32& sod) override
    {
        sod = 0;
        if (!oWorksheet.Name().startsWith(QStringLiteral("Верфь")))
            return -1;
        return oWorksheet.Range("A1").Text().toString() == "оформлен" ? 1 : 0;
    }
    // The sheet comes by value, but it is a handle: the text written here is found in the
    // workbook's own sheet.
    void SpByHull_Blank(excel::Worksheet sheet) override { sheet.Range("A1").setValue(QStringLiteral("по корпусу")); }
    void SpExHull_Blank(excel::Worksheet sheet) override { sheet.Range("A1").setValue(QStringLiteral("кроме корпуса")); }
    // Emptying A1 removes the mark, so DocumIsForm answers 0 again.
    void Rollback(excel::Worksheet& oWorksheet) override { oWorksheet.Range("A1").setValue(QString()); }
    bool Forming(IclsAttDoc&, excel::Worksheet& oWorksheet, bool bForPrint) override
    {
        // The very text DocumIsForm compares with; the two must stay the same.
        oWorksheet.Range("A1").setValue(QStringLiteral("оформлен"));
        // The sheet looks the same after forming for view and for print, so this is the only trace
        // of which was asked for.
        formedForPrint = bForPrint;
        return false;
    }
    bool formedForPrint = false;
};

} // namespace

// Turns the database fixture into the Excel mode: an application of its own with a recording
// printer, the norwel object and the sample workbook of four sheets. The tests activate a sheet,
// drive the editor's menus, toolbar and fields, and then look at the workbook, the register and
// the recorded message boxes. Most of this state is global, so TearDown has to undo it piece by
// piece.
class DocumentMode : public EditorOnDb {
protected:
    void SetUp() override
    {
        // Comes first, because the base sets the CATIA mode and clears the Excel one; the lines
        // below turn that round.
        EditorOnDb::SetUp();
        ASSERT_TRUE(folder.isValid());
        gbCatiaMode = false;
        gbExcelMode = true;
        gbExcelDocIsNew = gbShipDocIsNew = gbKordevinExists = false;
        gsExcelFontName = "ISOCPEUR";
        gsLinesIntWeight = "1";
        gsLinesExtWeight = "3";
        gsFirstPageNumber = "1";
        gsProjIndexName = "Код";
        goHostApp = excel::Application::Create();
        excel::Host host;
        // Keeps each print job instead of sending it anywhere. The empty string means success; a
        // text would be taken as the reason for a failure.
        host.printer = [this](const excel::Worksheet& sheet, int copies, const QString& printer, bool preview) {
            printed.append({sheet.Name(), copies, printer, preview});
            return QString();
        };
        goHostApp.setHost(host);
        norwel = std::make_shared<clsNorwel>();
        // Both pointers share one object: the editor reaches it through the global, the helpers
        // through the member, which has the concrete type.
        goNorwel = norwel;
        // Needs the application and norwel from the lines above, as the workbook is made in the
        // one by the other.
        book = norwel::tests::MakeProjectWorkbook(goHostApp, *norwel);
        // Gives the workbook the name that the editor's caption shows, inside a folder removed
        // with the fixture.
        book.SaveAs(folder.filePath("Проект.xlsx"));
    }
    void TearDown() override
    {
        // The editor goes before the sheet, the libraries and the application it works with.
        UnloadEditor();
        goWorksheet = excel::Worksheet();
        goShip.reset();
        // A bare pointer to an object local to a test body, which is gone by now, so it must not
        // stay for the next test.
        goSpisLib = nullptr;
        goNorwel.reset();
        try {
            goHostApp.Quit();
        } catch (const basic::BasicError&) {
            // The visible workbook's window closed it.
        }
        // Puts an empty handle in place, so that nothing global refers to the application that was
        // quit.
        goHostApp = excel::Application();
        gbExcelMode = gbExcelDocIsNew = gbShipDocIsNew = gbKordevinExists = false;
        gsExcelFontName.clear();
        gsLinesIntWeight.clear();
        gsLinesExtWeight.clear();
        gsFirstPageNumber.clear();
        gsProjIndexName.clear();
        EditorOnDb::TearDown();
    }
    // The editor shown over the sheet, which is active in the workbook.
    frmTitle1& ShownOver(const QString& sheet)
    {
        // Has to come before Show, since showing the editor reads whatever sheet is active.
        book.Sheets()(sheet).Activate();
        frmTitle1& editor = frmTitle1::Default();
        editor.Show();
        return editor;
    }
    excel::Worksheet Sheet(const QString& name) const { return book.Sheets()(name); }
    QStringList SheetNames() const
    {
        QStringList names;
        // The names come in the workbook's order, which lets a test find an added sheet as the
        // last one.
        for (const excel::Worksheet& ws : book.Sheets())
            names << ws.Name();
        return names;
    }
    // -1 no document, 0 an edit sheet, 1 formed.
    qint32 Form(const QString& name)
    {
        // A named handle, because norwel is given the sheet itself and not a temporary.
        excel::Worksheet ws = Sheet(name);
        return norwel->DocumIsForm(ws);
    }
    // Finer than Form: the code also tells the kind of document, such as SPA_EDIT for a
    // specification's edit sheet and VPA_EDIT for a ledger's.
    qint32 State(const QString& name)
    {
        // The call wants an address, which the temporary returned by Sheet does not have.
        excel::Worksheet ws = Sheet(name);
        return norwel->StateOfDocument(&ws);
    }
    // The designation the register keeps for the sheet; "" without a row.
    QString Registered(const QString& name)
    {
        // A fresh record each time, so no designation from an earlier row can be mistaken for this
        // one's.
        clsAttDoc record;
        excel::Worksheet ws = Sheet(name);
        return norwel->AttribsFromSPIS(record, &ws) ? record.aOboz() : QString();
    }
    static bool Enabled(frmTitle1& editor, const char* item) { return editor.MenuItem(item)->Enabled(); }
    static bool ButtonEnabled(frmTitle1& editor, const char* key) { return editor.tbSp->Buttons(key)->Enabled(); }
    // Delete, edit, sections, view and print of the menu "&Документ".
    static QList<bool> DocumentItems(frmTitle1& editor)
    {
        // The order is that of the expected lists in the tests; moving an entry means changing
        // them all.
        return {Enabled(editor, "mnuDocuDelete"), Enabled(editor, "mnuDocuRollback"), Enabled(editor, "mnuDocuSect"),
                Enabled(editor, "mnuDocuView"), Enabled(editor, "mnuDocuPrint")};
    }

    // Declared before the workbook handle and so destroyed after it: the folder is removed when
    // the handle is already gone.
    QTemporaryDir folder;
    // Records from the fixture's construction on, so a test that counts the boxes of one command
    // first calls Clear or knows that none came before.
    desktop::MsgBoxRecorder boxes;
    std::shared_ptr<clsNorwel> norwel;
    excel::Workbook book;
    QList<Printed> printed;
};

TEST_F(DocumentMode, TheActivationReadsTheActiveSheetFromTheRegister)
{
    frmTitle1& editor = ShownOver(Ledger);
    EXPECT_EQ(editor.Field("txtOboz")->Text(), Ledger);
    // The sample workbook builds its texts from the field and the sheet's name, so this also
    // proves that the right row was read.
    EXPECT_EQ(editor.Field("txtDesi")->Text(), "aDesi значение " + Ledger);
    EXPECT_EQ(editor.Field("txtNaim")->Text(), "Блок питания") << "the register keeps it on one line";
    EXPECT_EQ(editor.Caption(), "Маво 1.01   Microsoft Excel - [Проект.xlsx]");
    EXPECT_EQ(editor.sbTitle1->Panels(2)->Text(), "ESKD_A4v1");
    EXPECT_EQ(goWorksheet.Name(), Ledger);
    for (const char* shown : {"chkTitPage", "chkSpB", "cboVarsCount"})
        EXPECT_TRUE(editor.Control<forms::ControlBase>(shown)->Visible()) << shown;
    EXPECT_EQ(SheetNames(), QStringList({"список", Spec, Ledger, Elements})) << "no new document was started";
    EXPECT_TRUE(boxes.Boxes().empty());
    // An edit sheet of a ledger: deleted and formed, not rolled back, no sections.
    EXPECT_EQ(DocumentItems(editor), QList<bool>({true, false, false, true, true}));
}

TEST_F(DocumentMode, TheMenusFollowTheStateOfTheActiveSheet)
{
    frmTitle1& editor = ShownOver(Spec);
    // The cases run in one editor, one after another, so each also checks that the states left by
    // the last are undone. The first and the fourth use the same sheet and differ in the new flag
    // alone.
    const struct {
        const char* sheet;
        bool isNew;
        QList<bool> items;       // delete, edit, sections, view, print
        QList<bool> buttons;     // delete, rollback, sect, forview, forprint
    } cases[] = {
        {"АБВГ.123456.001", false, {true, false, true, true, true}, {true, false, true, true, true}},
        {"АБВГ.123456.003ПЭ3", false, {true, false, false, true, true}, {true, false, false, true, true}},
        {"список", false, {false, false, false, false, false}, {false, false, false, false, false}},
        // A new sheet waits for its Input; a specification's sections do not.
        {"АБВГ.123456.001", true, {false, false, true, false, false}, {false, false, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + (c.isNew ? " new" : ""));
        // Set by hand; no sheet is really added, so the flag's effect is seen by itself.
        gbExcelDocIsNew = c.isNew;
        Sheet(QString::fromUtf8(c.sheet)).Activate();
        // Opening the menu makes the editor take the sheet active now into goWorksheet and enable
        // the items for it; activating the sheet alone is not relied on.
        editor.MenuItem("mnuDocu")->Click(); // the menu opens
        EXPECT_EQ(goWorksheet.Name(), QString::fromUtf8(c.sheet));
        EXPECT_EQ(DocumentItems(editor), c.items);
        EXPECT_EQ(QList<bool>({ButtonEnabled(editor, "delete"), ButtonEnabled(editor, "rollback"),
                               ButtonEnabled(editor, "sect"), ButtonEnabled(editor, "forview"),
                               ButtonEnabled(editor, "forprint")}),
                  c.buttons);
        // Renumbering and the transfer to the database go with the sections, the third entry: true
        // for the specification, even a new one, and false for the list of elements and the
        // register.
        EXPECT_EQ(Enabled(editor, "mnuDocuRenumb"), c.items[2]);
        EXPECT_EQ(Enabled(editor, "mnuDocuToDB"), c.items[2]);
    }
}

TEST_F(DocumentMode, TheActivationOverTheRegisterLeavesDeleteDisabled)
{
    frmTitle1& editor = ShownOver(Spec);
    Sheet("список").Activate();
    editor.MenuItem("mnuDocu")->Click();
    // The activation's own enabling: its rule for the register.
    editor.bFormActivating = true;
    // With bFormActivating raised FormState follows the rule for an activation, so the flag is
    // raised around the call and lowered at once.
    editor.FormState();
    editor.bFormActivating = false;
    EXPECT_FALSE(Enabled(editor, "mnuDocuDelete"));
    EXPECT_FALSE(Enabled(editor, "mnuDocuRollback"));
    EXPECT_FALSE(Enabled(editor, "mnuDocuView"));
    // The same call over a specification enables the deletion, so the disabled items above are due
    // to the register and not to the flag.
    Sheet(Spec).Activate();
    editor.bFormActivating = true;
    editor.FormState();
    editor.bFormActivating = false;
    EXPECT_TRUE(Enabled(editor, "mnuDocuDelete"));
    EXPECT_EQ(editor.Control<forms::CheckBox>("chkSpB")->Value(), 0) << "not a group specification";
}

// Follows a new document through its three stages: a sheet with a provisional name, the sheet
// renamed and laid out when the designation is entered, and the row in the register that comes
// only with Input.
TEST_F(DocumentMode, NewNamesASheetLaysOutItsBlankAndInputRegistersIt)
{
    frmTitle1& editor = ShownOver(Spec);
    editor.MenuItem("mnuDocuNew")->Trigger();
    EXPECT_TRUE(gbExcelDocIsNew);
    EXPECT_EQ(SheetNames().last(), "Новый");
    EXPECT_EQ(goHostApp.ActiveSheet().Name(), "Новый");
    EXPECT_EQ(goWorksheet.Name(), "Новый");
    EXPECT_EQ(editor.Field("txtOboz")->Text(), "") << "the record was cleared";
    EXPECT_EQ(editor.Field("txtDesi")->Text(), "");
    EXPECT_EQ(editor.sbTitle1->Panels(1)->Text(), "Введите обозначение документа и нажмите на кнопку Ввод");
    EXPECT_TRUE(editor.MenuItem("mnuViewWtop")->Checked()) << "the editor stays on top of the workbook";
    // Lowered again after the sheet was added; left raised, it would carry over into later
    // changes.
    EXPECT_FALSE(gbNoWorkSheetChange);
    EXPECT_FALSE(Enabled(editor, "mnuDocuDelete"));
    EXPECT_FALSE(Enabled(editor, "mnuDocuView"));

    // Setting the field is enough to rename the sheet and lay out the blank; Input has not been
    // pressed yet.
    editor.Field("txtOboz")->Text("АБВГ.123456.004");
    EXPECT_EQ(SheetNames().last(), "АБВГ.123456.004");
    EXPECT_EQ(State("АБВГ.123456.004"), norwel->SPA_EDIT()) << "the blank of a specification";
    editor.Field("txtDesi")->Text("Иванов");
    // Calls the button's handler directly. It registers the document and ends the new state.
    editor.cmdInput_Click();
    EXPECT_FALSE(gbExcelDocIsNew);
    EXPECT_EQ(Registered("АБВГ.123456.004"), "АБВГ.123456.004");
    clsAttDoc record;
    excel::Worksheet added = Sheet("АБВГ.123456.004");
    // Fatal, since without a row the record would have no designer to compare.
    ASSERT_TRUE(norwel->AttribsFromSPIS(record, &added));
    EXPECT_EQ(record.aDesi(), "Иванов");
    EXPECT_EQ(editor.sbTitle1->Panels(1)->Text(), "АБВГ.123456.004");
    EXPECT_FALSE(editor.Control<forms::ControlBase>("chkSpB")->Enabled());
    // The items that were disabled while the document was new are available now that it has its
    // row.
    EXPECT_TRUE(Enabled(editor, "mnuDocuDelete"));
    EXPECT_TRUE(Enabled(editor, "mnuDocuView"));
    EXPECT_TRUE(Enabled(editor, "mnuDocuPrint"));
    EXPECT_EQ(Registered(Spec), Spec) << "the other rows stay";
}

TEST_F(DocumentMode, NewBesideASheetNamedNewShowsTheMessageAndKeepsTheFields)
{
    frmTitle1& editor = ShownOver(Spec);
    // The empty first argument leaves out the sheet to insert before, so the new one goes after
    // the list of elements.
    book.Sheets().Add(excel::Worksheet(), Sheet(Elements)).setName("Новый");
    // Adding a sheet makes it the active one, so the specification is activated again and is the
    // document whose fields must stay.
    Sheet(Spec).Activate();
    editor.MenuItem("mnuDocu")->Click();
    boxes.Clear();
    editor.MenuItem("mnuDocuNew")->Trigger();
    EXPECT_FALSE(gbExcelDocIsNew);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt, "Лист c именем \"Новый\" должен быть удален или переименован");
    EXPECT_EQ(editor.Field("txtOboz")->Text(), Spec);
    // The four sheets of the sample and the one added here: the refused command added none.
    EXPECT_EQ(SheetNames().size(), 5);
}

TEST_F(DocumentMode, DeleteAsksAndRemovesTheSheetWithItsRow)
{
    frmTitle1& editor = ShownOver(Elements);
    goHostApp.setDisplayAlerts(true);
    // The answer is set before the command, because the box is answered while Trigger runs.
    boxes.Answer(desktop::vbCancel);
    editor.MenuItem("mnuDocuDelete")->Trigger();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt, "Вы действительно хотите безвозвратно удалить\r\nдокумент " + Elements + "?");
    EXPECT_EQ(SheetNames().size(), 4) << "cancelled";
    EXPECT_EQ(Registered(Elements), Elements);

    // A marker text: finding it unchanged afterwards shows that the deletion leaves no message of
    // its own in the panel.
    editor.sbTitle1->Panels(1)->Text("до удаления");
    boxes.Answer(desktop::vbOK);
    // The second attempt goes through the toolbar's handler, so the menu and the button are both
    // covered by one test.
    editor.tbSp_ButtonClick(*editor.tbSp->Buttons("delete"));
    EXPECT_EQ(SheetNames(), QStringList({"список", Spec, Ledger}));
    clsAttDoc record;
    for (const QString& name : {Spec, Ledger})
        EXPECT_EQ(Registered(name), name) << "the other rows stay";
    EXPECT_EQ(editor.sbTitle1->Panels(1)->Text(), "до удаления");
    // The global handle must not go on pointing at the deleted sheet, as the following commands
    // work on it.
    EXPECT_NE(goWorksheet.Name(), Elements) << "the enabling took the sheet active now";
}

// Takes a ledger there and back: edit sheet, formed pages, edit sheet. The enabled items must swap
// with it, rollback for a formed sheet, view and print for an edit sheet.
TEST_F(DocumentMode, FormMakesPrintedPagesAndEditRollsThemBack)
{
    frmTitle1& editor = ShownOver(Ledger);
    editor.MenuItem("mnuDocuPrint")->Trigger();
    EXPECT_EQ(Form(Ledger), 1);
    // Looks for the designation among all the cells, so the check does not depend on where the
    // layout puts it.
    EXPECT_TRUE(norwel::tests::CellTexts(Sheet(Ledger)).values().contains(Ledger)) << "its title block";
    EXPECT_FALSE(gbNoWorkSheetChange);
    EXPECT_EQ(editor.sbTitle1->Panels(1)->Text(), "");
    EXPECT_EQ(DocumentItems(editor), QList<bool>({true, true, false, false, false}));
    EXPECT_TRUE(editor.MenuItem("mnuViewWtop")->Checked());
    EXPECT_EQ(editor.MenuItem("mnuViewPanel")->Caption(), "Осн. надпись") << "the control panel beside the workbook";

    editor.MenuItem("mnuDocuRollback")->Trigger();
    EXPECT_EQ(State(Ledger), norwel->VPA_EDIT());
    // Either no sheet is held or the ledger is; the name is asked only when there is a sheet.
    EXPECT_TRUE(goWorksheet.IsNothing() || goWorksheet.Name() == Ledger);
    EXPECT_EQ(DocumentItems(editor), QList<bool>({true, false, false, true, true}));
    EXPECT_EQ(Registered(Ledger), Ledger);
}

TEST_F(DocumentMode, PreviewAndPrintGoToTheHostWithTheNameOnTheClipboard)
{
    // Catches the clipboard, so the test neither reads nor changes the real one.
    desktop::DesktopFake desktop;
    frmTitle1& editor = ShownOver(Spec);
    editor.Field("txtIzme")->Text("");
    editor.Field("txtNaim")->Text("Блок");
    editor.MenuItem("mnuFilePreview")->Trigger();
    EXPECT_EQ(desktop.clipboard, Spec + " Блок") << "no change number: no brackets";
    // A change number goes in brackets straight after the designation: with "3" and "Блок" the
    // clipboard ends in "(3) Блок".
    editor.Field("txtIzme")->Text("3");
    editor.tbSp_ButtonClick(*editor.tbSp->Buttons("print"));
    EXPECT_EQ(desktop.clipboard, editor.Field("txtOboz")->Text() + "(3) Блок");
    // Fatal, because the checks below index both entries: the preview came first, the print
    // second.
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[0].preview);
    EXPECT_FALSE(printed[1].preview);
    EXPECT_EQ(printed[1].printer, "Adobe PDF");
    EXPECT_EQ(printed[1].copies, 1);

    excel::Host failing;
    // A text returned by the hook is the reason for the failure. The editor turns it into one
    // warning that starts with the handler's name, and does not let the error out.
    failing.printer = [](const excel::Worksheet&, int, const QString&, bool) { return QStringLiteral("Нет принтера"); };
    goHostApp.setHost(failing);
    boxes.Clear();
    editor.MenuItem("mnuFilePrint")->Trigger();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].prompt.startsWith("mnuFilePrint_Click: ")) << boxes.Boxes()[0].prompt.toStdString();
    EXPECT_EQ(boxes.Boxes()[0].IconName(), "warning");
}

TEST_F(DocumentMode, PreviewShowsThePrintedPagesInTheVisibleWorkbook)
{
    // Replaces the recording printer by the program's own hooks, so a preview opens a real window
    // and nothing is added to printed.
    goHostApp.setHost(ExcelHost::ProgramHooks());
    frmTitle1& editor = ShownOver(Ledger);
    editor.MenuItem("mnuDocuPrint")->Trigger();
    EXPECT_EQ(frmBook::Shown(), nullptr) << "forming shows nothing by itself";
    editor.tbSp_ButtonClick(*editor.tbSp->Buttons("preview"));
    frmBook* window = frmBook::Shown();
    // Fatal, since everything below goes through this pointer.
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Sheet().Name(), Ledger);
    EXPECT_GE(window->PageImages().size(), 2u) << "the formed ledger's pages";
    // Rolled back, the window shows the edit sheet: fewer pages, no title blocks.
    const size_t formed = window->PageImages().size();
    editor.MenuItem("mnuDocuRollback")->Trigger();
    EXPECT_LT(window->PageImages().size(), formed);
    // Answers any question the closing window may ask, so that Unload can go through.
    boxes.Answer(desktop::vbNo);
    EXPECT_TRUE(window->Unload());
    // Carries out the pending deletions now, so the window is gone before TearDown quits the
    // application.
    FlushDeletes();
}

TEST_F(DocumentMode, WithoutTheAddInAndTheSiblingLibraryTheirCommandsChangeNothing)
{
    // Only makes the add-in's menu visible. The add-in itself, like the sibling library, stays
    // unset, and that is the case tested.
    gbKordevinExists = true;
    frmTitle1& editor = ShownOver(Spec);
    EXPECT_TRUE(editor.MenuItem("mnuShip")->Visible());
    // The names, the state and the designation are kept here and compared after every command, so
    // a failure names the item that caused it.
    const QStringList names = SheetNames();
    const qint32 state = State(Spec);
    const QString oboz = editor.Field("txtOboz")->Text();
    boxes.Clear();
    for (const char* item : {"mnuDocuRenumb0", "mnuDocuRenumb3", "mnuDocuToDB", "mnuSectDoku", "mnuShipNewByHull",
                             "mnuShipNewExHull", "mnuShipDelete", "mnuShipRollback", "mnuShipForView",
                             "mnuShipForPrint"}) {
        SCOPED_TRACE(item);
        editor.MenuItem(item)->Click();
        EXPECT_EQ(SheetNames(), names);
        EXPECT_EQ(State(Spec), state);
        EXPECT_EQ(editor.Field("txtOboz")->Text(), oboz);
        EXPECT_FALSE(gbShipDocIsNew);
        EXPECT_FALSE(gbNoWorkSheetChange);
    }
    editor.tbSp->Buttons("renumber")->ButtonMenus("step2")->Trigger();
    editor.tbSp_ButtonClick(*editor.tbSp->Buttons("sect"));
    EXPECT_EQ(SheetNames(), names);
    // The commands are not only without effect but silent: they bring no message either.
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(editor.isVisible());
}

TEST_F(DocumentMode, TheSiblingLibraryRenumbersTheSheetTheMenuTook)
{
    SpecSheetLib lib;
    // The editor gets a bare pointer; lib lives until the end of the test body, past the last
    // command that uses it.
    goSpisLib = &lib;
    frmTitle1& editor = ShownOver(Spec);
    editor.MenuItem("mnuDocuRenumb0")->Trigger();
    editor.tbSp->Buttons("renumber")->ButtonMenus("step5")->Trigger();
    editor.MenuItem("mnuDocuToDB")->Trigger();
    // Each call is for the whole sheet. The item ending in 0 passes step 0 and the button's menu
    // entry step5 passes 5.
    EXPECT_EQ(lib.calls, QStringList({"RenumberItems " + Spec + " 1 0", "RenumberItems " + Spec + " 1 5",
                                      "PrchMateToDB " + Spec}));
    // The flag was raised during the renumbering, and the next check finds it lowered: the editor
    // holds back the sheet's change handling only for as long as the library writes.
    EXPECT_TRUE(lib.noChangeMeanwhile);
    EXPECT_FALSE(gbNoWorkSheetChange);
}

TEST_F(DocumentMode, TheAddInMakesFormsAndRollsBackItsOwnSheets)
{
    gbKordevinExists = true;
    auto ship = std::make_shared<Ship>();
    // The global is what the editor calls; the local pointer keeps the concrete type, through
    // which formedForPrint can be read.
    goShip = ship;
    frmTitle1& editor = ShownOver(Spec);
    EXPECT_FALSE(Enabled(editor, "mnuShipDelete")) << "not a document of the add-in";
    editor.MenuItem("mnuShipNewByHull")->Trigger();
    ASSERT_TRUE(gbShipDocIsNew);
    EXPECT_EQ(Sheet("Новый").Range("A1").Text().toString(), "по корпусу");
    EXPECT_EQ(editor.Field("txtTdoc")->Text(), "");
    EXPECT_FALSE(editor.Control<forms::ControlBase>("chkSpB")->Enabled());
    goHostApp.ActiveSheet().setName("Верфь 1");
    editor.MenuItem("mnuShip")->Click();
    EXPECT_FALSE(Enabled(editor, "mnuShipForView")) << "new until its Input";
    // Lowered by hand in place of Input. The menu is then opened again, since the items are
    // enabled anew at that moment.
    gbShipDocIsNew = false;
    editor.MenuItem("mnuShip")->Click();
    EXPECT_TRUE(Enabled(editor, "mnuShipForView"));
    EXPECT_FALSE(Enabled(editor, "mnuShipRollback"));
    editor.MenuItem("mnuShipForPrint")->Trigger();
    EXPECT_TRUE(ship->formedForPrint);
    EXPECT_EQ(Sheet("Верфь 1").Range("A1").Text().toString(), "оформлен");
    // Read without opening the menu again: the forming itself has to refresh the items.
    EXPECT_TRUE(Enabled(editor, "mnuShipRollback"));
    editor.MenuItem("mnuShipRollback")->Trigger();
    EXPECT_EQ(Sheet("Верфь 1").Range("A1").Text().toString(), "");
    EXPECT_TRUE(goWorksheet.Name() == "Верфь 1");
}

TEST_F(DocumentMode, OutsideTheModeEditAndFormingDoNothing)
{
    frmTitle1& editor = ShownOver(Ledger);
    // Switched off only after the editor is shown, so the editor and the sheet are ready and the
    // mode alone can stop the commands.
    gbExcelMode = false;
    editor.MenuItem("mnuDocuPrint")->Click();
    editor.MenuItem("mnuDocuView")->Click();
    EXPECT_EQ(State(Ledger), norwel->VPA_EDIT());
    gbExcelMode = true;
    // The same click in the mode does form the ledger, which proves the test above it and gives
    // the rollback below something to undo.
    editor.MenuItem("mnuDocuView")->Click();
    ASSERT_EQ(Form(Ledger), 1);
    gbExcelMode = false;
    editor.MenuItem("mnuDocuRollback")->Click();
    EXPECT_EQ(Form(Ledger), 1);
    // Put back so that TearDown unloads the editor in the mode it was opened in.
    gbExcelMode = true;
}

TEST_F(DocumentMode, BackFromAnotherWindowTheEditorReadsOnlyASheetActivatedMeanwhile)
{
    frmTitle1& editor = ShownOver(Spec);
    forms::Form other(QStringLiteral("frmOther"));
    other.Show();
    // Imitates leaving for the other window and coming back. sendEvent delivers at once, so the
    // result does not depend on which window the desktop really makes active.
    const auto switchBack = [&] {
        QEvent away(QEvent::WindowActivate);
        QApplication::sendEvent(&other, &away);
        QEvent back(QEvent::WindowActivate);
        QApplication::sendEvent(&editor, &back);
    };
    // Typed but not put in, so reading the sheet again would replace it with the register's text.
    editor.Field("txtDesi")->Text("Сидоров");
    switchBack();
    EXPECT_EQ(editor.Field("txtDesi")->Text(), "Сидоров") << "what the person typed stays";
    // Now another sheet is active when the editor returns, so it must read: "Сидоров" gives way to
    // the ledger's own designer.
    Sheet(Ledger).Activate();
    switchBack();
    EXPECT_EQ(editor.Field("txtOboz")->Text(), Ledger);
    EXPECT_EQ(editor.Field("txtDesi")->Text(), "aDesi значение " + Ledger);
    // Unloaded here because the form is local to the test and ends with it.
    other.Unload();
}
