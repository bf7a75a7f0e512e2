// The commands that lead out of the editor: the tools menu, the sibling
// programs of the program folder, the modal dialogs, the manual, exit, the
// toolbar, and the project the specification window hands over.
#include "mavo/common/modWindowHelpers.h"
#include "platform/forms/tests/FormsTestSupport.h"

#include "mavo/common/frmAbout.h"
#include "mavo/common/modGlobals.h"
#include "mavo/options/frmOptions.h"
#include "mavo/titleblock/frmTitle1.h"
#include "mavo/titleblock/tests/DrawingReaderStandIn.h"
#include "mavo/titleblock/tests/EditorShown.h"
#include "platform/desktop/DesktopFake.h"
#include "platform/desktop/MsgBox.h"
#include "platform/desktop/Windows.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Toolbar.h"
#include "quorvanet/clsAttDoc.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace {

// The modes are globals that outlive a test, so they are cleared in SetUp, in TearDown and before
// each case of a table. A mode flag added to the program belongs in this chain too, or it would
// leak from one case into the next.
void ResetModes()
{
    gbAutoCadMode = gbInventorMode = gbCatiaMode = gbProEMode = gbExcelMode = gbWordMode = false;
    gbFromSpecForm = gbDialogClosed = false;
}

// ASSERT_TRUE returns only from this function: when the file cannot be opened the test is marked
// as failed, but the caller goes on.
void WriteProgram(const QString& path, const QByteArray& script)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script);
    file.close();
    // Adds the owner's right to execute to the rights the new file already has; without it the
    // script could not be started.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// What a recording program wrote: its own path, the count of its arguments
// and each argument; empty when it did not run within the time.
QStringList Recorded(const QString& path)
{
    // The program runs on its own, so its file is polled every 20 ms for up to ten seconds.
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QString text = QString::fromUtf8(file.readAll());
            // The file can be seen before it is fully written, so only a closing "end" line counts
            // as complete. Empty lines are dropped in the split; an empty argument would still
            // show in the count.
            if (text.endsWith(QLatin1String("end\n")))
                return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
        QThread::msleep(20);
    }
    return {};
}

} // namespace

class EditorMenus : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        ResetModes();
        ASSERT_TRUE(folder.isValid());
        // The menu looks for the sibling programs in this folder, so it is pointed at an empty
        // temporary one and a test decides what is present. The old path is put back in TearDown.
        savedAppPath = gsAppPath;
        gsAppPath = folder.path();
        // A name left by an earlier test would decide whether the registrar may start.
        gsTitBlkName.clear();
        goAttDoc = std::make_shared<clsAttDoc>();
    }
    void TearDown() override
    {
        UnloadEditor();
        // The slots and the start table outlive a test, while the windows they lead to are local
        // to a test body. Both are emptied so that no later test reaches a window that is gone.
        for (forms::Form** slot : {&goFrmSymsKesp, &goFrmSymsUlda, &goFrmRen, &goFrmFind, &goFrmMisc, &goFrmSettFrame})
            *slot = nullptr;
        StartFormSet("frmSpec", {});
        goAttDoc.reset();
        gsAppPath = savedAppPath;
        ResetModes();
        FormsTest::TearDown();
    }
    frmTitle1& Open()
    {
        return ShowEditor(&reader);
    }
    // The script does nothing; it is there to be found in the folder.
    void Sibling(const QString& name) { WriteProgram(folder.filePath(name), "#!/bin/sh\n"); }

    QTemporaryDir folder;
    QString savedAppPath;
    DrawingReaderStandIn reader;
};

TEST_F(EditorMenus, ToolsSwitchToTheirWindowsAndAnEmptySlotLeavesTheEditorAsItIs)
{
    forms::Form tool("frmToolStandIn");
    // The specification is reached by its name in the start table and not through a slot, so its
    // window is shown by this function.
    StartFormSet("frmSpec", [&] { tool.Show(); });
    // The same item can lead to different windows: mnuSyms takes goFrmSymsKesp in the Inventor
    // mode and goFrmSymsUlda in the Pro/ENGINEER mode.
    struct Case {
        const char* item;
        bool* mode;
        forms::Form** slot; // nullptr: the window comes from the tools' start table
        bool switches;
    } cases[] = {
        {"mnuSpec", &gbInventorMode, nullptr, true},  {"mnuSyms", &gbInventorMode, &goFrmSymsKesp, true},
        {"mnuSyms", &gbProEMode, &goFrmSymsUlda, true}, {"mnuRen", &gbProEMode, &goFrmRen, true},
        {"mnuFind", &gbInventorMode, &goFrmFind, true}, {"mnuMisc", &gbProEMode, &goFrmMisc, true},
        {"mnuFind", &gbInventorMode, &goFrmFind, false}, // the slot left empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ResetModes();
        *c.mode = true;
        // The last row names its slot but leaves it empty, and the editor has to stay open then.
        if (c.slot)
            *c.slot = c.switches ? &tool : nullptr;
        frmTitle1& editor = Open();
        editor.MenuItem(c.item)->Trigger();
        FlushDeletes();
        EXPECT_EQ(tool.isVisible(), c.switches);
        EXPECT_EQ(frmTitle1::Existing() == nullptr, c.switches) << "the editor unloads when it switches";
        // One window serves all the rows, so it is hidden again; otherwise the next row would find
        // it visible before its item had run.
        tool.Hide();
        if (c.slot)
            *c.slot = nullptr;
        // An editor that did not switch is still open and must go before the next Open.
        if (frmTitle1* left = frmTitle1::Existing()) {
            EXPECT_TRUE(left->isVisible());
            left->Unload();
        }
    }

    // The symbols have a window only in the Inventor and Pro/ENGINEER modes.
    ResetModes();
    gbCatiaMode = true;
    // Both slots are filled, so that a window staying hidden is due to the mode and not to an
    // empty slot.
    goFrmSymsKesp = goFrmSymsUlda = &tool;
    frmTitle1& editor = Open();
    EXPECT_FALSE(editor.MenuItem("mnuSyms")->Enabled());
    // Click calls the handler itself, past the disabled item, so the handler must refuse on its
    // own as well.
    editor.MenuItem("mnuSyms")->Click();
    EXPECT_FALSE(tool.isVisible());
    EXPECT_TRUE(editor.isVisible());
}

TEST_F(EditorMenus, EveryMenuItemIsFoundByItsName)
{
    frmTitle1& editor = Open();
    const QList<forms::Menu*> menus = editor.findChildren<forms::Menu*>();
    // Without a lower bound the loop below would pass on an empty list and prove nothing.
    ASSERT_GT(menus.size(), 50);
    for (forms::Menu* menu : menus)
        EXPECT_EQ(editor.MenuItem(menu->objectName()), menu) << qPrintable(menu->objectName());
    EXPECT_EQ(editor.MenuItem(QStringLiteral("mnuNoSuchItem")), nullptr);
}

TEST_F(EditorMenus, TheSiblingProgramsShowOnlyWhenPresentAndStartWithoutArguments)
{
    // Shown by what the program folder holds at the load.
    for (const QStringList& present : {QStringList{}, QStringList{"Registrar"}, QStringList{"Registrar", "eco"}}) {
        SCOPED_TRACE(present.join(",").toStdString());
        // The files stay from pass to pass. This works because each list contains the one before
        // it; a list that drops a name would need its file removed first.
        for (const QString& name : present)
            Sibling(name);
        gbCatiaMode = true;
        frmTitle1& editor = Open();
        EXPECT_EQ(editor.MenuItem("mnuRegistrar")->Visible(), present.contains("Registrar"));
        EXPECT_EQ(editor.MenuItem("mnuEco")->Visible(), present.contains("eco"));
        editor.Unload();
        FlushDeletes();
    }
    // The table below starts from an empty folder, since each row creates its own program.
    QFile::remove(folder.filePath("Registrar"));
    QFile::remove(folder.filePath("eco"));

    const QString registrar = QDir::toNativeSeparators(folder.filePath("Registrar"));
    const QString eco = QDir::toNativeSeparators(folder.filePath("eco"));
    const QString warning = "warning";
    // A row with neither a start nor a message stands for a silent refusal, as for ISO_A3 in the
    // CATIA mode. Without a drawing mode the title block does not matter. Only a missing program
    // brings a warning.
    struct Case {
        const char* name;
        bool* mode; // nullptr: no drawing mode (the document modes)
        QString titleBlock;
        QString program; // present in the folder
        const char* item;
        QString started;
        QString message, title;
    } cases[] = {
        {"an ESKD drawing", &gbCatiaMode, "ESKD_A3h1", "Registrar", "mnuRegistrar", registrar, "", ""},
        {"a drawing of another standard", &gbCatiaMode, "ISO_A3", "Registrar", "mnuRegistrar", "", "", ""},
        {"Inventor names no title block here", &gbInventorMode, "ESKD_A3h1", "Registrar", "mnuRegistrar", "", "", ""},
        {"a document mode", nullptr, "", "Registrar", "mnuRegistrar", registrar, "", ""},
        {"no registrar", nullptr, "", "", "mnuRegistrar", "", "Регистратор обозначений не доступен",
         desktop::AppTitle()},
        {"the notice generator", &gbCatiaMode, "", "eco", "mnuEco", eco, "", ""},
        {"no notice generator", &gbCatiaMode, "", "", "mnuEco", "", "Генератор извещений не доступен", "Маво 1.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetModes();
        if (c.mode)
            *c.mode = true;
        // The program is put in place before the window opens, because the load decides by it
        // which items are shown.
        if (!c.program.isEmpty())
            Sibling(c.program);
        frmTitle1& editor = Open();
        // Set once the window is open, so the click meets exactly this row's name whatever the
        // opening did to it.
        gsTitBlkName = c.titleBlock;
        desktop::DesktopFake desktop;
        desktop::MsgBoxRecorder boxes;
        // The item is hidden when its program is missing, so the handler is called directly to
        // reach the warning.
        editor.MenuItem(c.item)->Click();
        // The members after the program are both empty, which pins down that it starts without
        // arguments.
        const QList<desktop::DesktopFake::Start> started =
            c.started.isEmpty() ? QList<desktop::DesktopFake::Start>{}
                                : QList<desktop::DesktopFake::Start>{{c.started, {}, {}}};
        EXPECT_EQ(desktop.started, started);
        // Has to be an assertion that stops the test, because the first box is indexed right after
        // it.
        ASSERT_EQ(boxes.Boxes().size(), c.message.isEmpty() ? 0u : 1u);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(boxes.Boxes()[0].prompt, c.message);
            EXPECT_EQ(boxes.Boxes()[0].IconName(), warning);
            EXPECT_EQ(boxes.Boxes()[0].title, c.title);
        }
        EXPECT_TRUE(editor.isVisible());
        editor.Unload();
        FlushDeletes();
        // Removed so that the next row finds only the program it names.
        QFile::remove(folder.filePath(c.program));
    }
}

// Started for real from a folder whose name a command line would break at:
// the program gets its own path and no argument.
TEST_F(EditorMenus, TheRegistrarIsStartedAsItsOwnProgram)
{
    // The blank would split an unquoted command line and the apostrophe would open a quotation in
    // a shell.
    QDir(folder.path()).mkpath("Program Files/it's");
    gsAppPath = folder.filePath("Program Files/it's");
    const QString program = gsAppPath + "/Registrar";
    // The script writes its path, the count of its arguments, each argument and "end", one to a
    // line, into a file named after itself. Started without arguments it leaves the path, "0" and
    // "end".
    WriteProgram(program, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$#\" \"$@\" end > \"$0.args\"\n");
    gbCatiaMode = true;
    frmTitle1& editor = Open();
    ASSERT_TRUE(editor.MenuItem("mnuRegistrar")->Visible());
    desktop::MsgBoxRecorder boxes;
    editor.MenuItem("mnuRegistrar")->Trigger();
    // No desktop fake is in place here, so the start is real and the answer has to be waited for.
    EXPECT_EQ(Recorded(program + ".args"), QStringList({program, "0", "end"}));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(EditorMenus, ModalDialogsTakeTheEditorOffTheTopMeanwhileAndLeaveWhatWasTyped)
{
    // A frame settings window of another edition closes as the system's dialogs do.
    forms::Form frameSettings("frmSettFrame");
    struct Case {
        const char* item;
        std::function<void()> close;
    } cases[] = {
        {"mnuSettOpt", [] { frmOptions::Existing()->cmdCancel_Click(); }},
        {"mnuHelpAbout", [] { frmAbout::Existing()->cmdExit->Value(true); }},
        {"mnuSettFrame",
         [&] {
             // The flag is raised before the window unloads, because the editor becomes active
             // again right afterwards and takes the flag then; raised later, it would not hold
             // back the second reading.
             gbDialogClosed = true;
             frameSettings.Unload();
         }},
    };
    goFrmSettFrame = &frameSettings;
    gbCatiaMode = true;
    frmTitle1& editor = Open();
    ASSERT_EQ(reader.reads, 1);
    editor.Field("txtDesi")->Text("Петров");
    for (const Case& c : cases) {
        for (const bool topmost : {true, false}) {
            SCOPED_TRACE(std::string(c.item) + (topmost ? " topmost" : " normal"));
            // The handler toggles, so it is called only when the state differs from the one this
            // pass needs.
            if (editor.MenuItem("mnuViewWtop")->Checked() != topmost)
                editor.mnuViewWTop_Click();
            // Each starts at the value that fails its check, so a timer that never fires cannot
            // let the test pass.
            bool onTopMeanwhile = true, checkedMeanwhile = true, modal = false;
            // Queued before the click, since the click does not return while the dialog is open.
            // The dialog's own event loop runs this, looks at the editor and then closes the
            // dialog, which lets the click return.
            QTimer::singleShot(0, [&] {
                onTopMeanwhile = desktop::IsTopmost(editor.hWnd());
                checkedMeanwhile = editor.MenuItem("mnuViewWtop")->Checked();
                modal = QApplication::activeModalWidget() != nullptr;
                c.close();
            });
            editor.MenuItem(c.item)->Click();
            // Lets the editor's pending activation arrive before the flag and the count of
            // readings are checked.
            QApplication::processEvents();
            EXPECT_TRUE(modal);
            EXPECT_FALSE(onTopMeanwhile);
            EXPECT_FALSE(checkedMeanwhile);
            // The window and its menu tick must both return to the state from before the dialog,
            // which may also be off.
            EXPECT_EQ(desktop::IsTopmost(editor.hWnd()), topmost);
            EXPECT_EQ(editor.MenuItem("mnuViewWtop")->Checked(), topmost);
            EXPECT_EQ(reader.reads, 1) << "the closed dialog keeps the document from being read again";
            EXPECT_FALSE(gbDialogClosed) << "the editor's activation took the flag";
            EXPECT_EQ(editor.Field("txtDesi")->Text(), "Петров");
        }
    }
}

TEST_F(EditorMenus, ToolbarButtonsRunTheirMenuCommands)
{
    gbCatiaMode = true;
    frmTitle1& editor = Open();
    QStringList ran;
    const char* const items[] = {"mnuDocuNew",      "mnuDocuDelete",  "mnuFilePrint",
                                 "mnuFilePreview",  "mnuDocuRollback", "mnuDocuView",
                                 "mnuDocuPrint", "mnuSettOpt",      "mnuHelpAbout"};
    // The real handlers are replaced by ones that note their name, so no dialog opens and nothing
    // is printed. The name is captured by value because the loop variable changes.
    for (const char* item : items)
        editor.MenuItem(item)->Click = [&ran, item] { ran << item; };
    // An empty item marks a button that must run none of these commands.
    const std::pair<const char*, const char*> buttons[] = {
        {"new", "mnuDocuNew"},           {"delete", "mnuDocuDelete"},      {"print", "mnuFilePrint"},
        {"preview", "mnuFilePreview"},   {"rollback", "mnuDocuRollback"},  {"forview", "mnuDocuView"},
        {"forprint", "mnuDocuPrint"}, {"sett", "mnuSettOpt"},           {"help", "mnuHelpAbout"},
        {"renumber", ""},                {"sect", ""},                     {"sepa1", ""},
    };
    for (const auto& [key, item] : buttons) {
        SCOPED_TRACE(key);
        ran.clear();
        editor.tbSp_ButtonClick(*editor.tbSp->Buttons(key));
        EXPECT_EQ(ran, *item ? QStringList{item} : QStringList{});
    }
    // The handler of this item was not replaced, so the button really changes the window, which
    // starts off the top.
    editor.tbSp_ButtonClick(*editor.tbSp->Buttons("wtop"));
    EXPECT_TRUE(desktop::IsTopmost(editor.hWnd()));
    EXPECT_TRUE(editor.MenuItem("mnuViewWtop")->Checked());
}

TEST_F(EditorMenus, TheSettingsMenuTakesTheFocusTheManualOpensAndExitUnloads)
{
    gbCatiaMode = true;
    frmTitle1& editor = Open();
    // Qt reports a focus widget only for the active window, so the editor is made active first.
    QApplication::setActiveWindow(&editor);
    ASSERT_TRUE(editor.Field("txtDesi")->SetFocus());
    editor.MenuItem("mnuSett")->Trigger();
    EXPECT_EQ(QApplication::focusWidget(), &editor.Control<forms::ControlBase>("cmdExit")->Widget())
        << "the field that had the focus leaves it before an item is chosen";

    // The manual is looked for in the program folder under the product's title. An empty file will
    // do, because the fake only records what would be opened.
    QFile manual(folder.filePath(gsProductTitle + ".doc"));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.close();
    desktop::DesktopFake desktop;
    editor.MenuItem("mnuHelpManual")->Trigger();
    EXPECT_EQ(desktop.opened, QStringList{QDir::toNativeSeparators(manual.fileName())});

    editor.MenuItem("mnuFileExit")->Trigger();
    EXPECT_EQ(frmTitle1::Existing(), nullptr);
}

TEST_F(EditorMenus, TheProjectHandedOverReachesTheTitleReader)
{
    gbCatiaMode = true;
    // The project is set on the default window before it is shown, because the title is read
    // during the opening; set after Open, it would reach only a later reading.
    frmTitle1& editor = frmTitle1::Default();
    EXPECT_EQ(editor.PROJ, "");
    EXPECT_EQ(editor.dirProj, "");
    editor.PROJ = "РЦ-100";
    editor.dirProj = "/проекты/РЦ-100";
    Open();
    EXPECT_EQ(reader.proj, "РЦ-100");
    EXPECT_EQ(reader.dirProj, "/проекты/РЦ-100");
}
