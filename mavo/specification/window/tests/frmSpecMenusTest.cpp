// The specification window's commands: shortcuts, the guard while
// drop-down editing is on or the list is empty, the switches mirrored
// between menu and toolbar, autosort, the two list views, the section
// items, and the tools menus that reach the window.
#include "mavo/specification/window/tests/SpecWindowTestSupport.h"

#include "mavo/common/modWindowHelpers.h"
#include "mavo/titleblock/frmTitle1.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Toolbar.h"
#include "quorvanet/clsAttDoc.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace {

// Three entries in the component list, the display name in column 3.
void FillSpecList(frmSpec& w)
{
    // The headings go in first, so that each row added below has a sub-item 2 to write to.
    // Sub-items are addressed from 0, which makes index 2 the third column.
    auto* lvOccu = w.Control<forms::ListView>("lvOccu");
    for (const char* caption : {"", "Поз.", "Наименование"})
        lvOccu->AddColumn(caption, 1000);
    // Rows count from 1, so i names the row that AddItem has just appended. The names run from
    // "Деталь 1" to "Деталь 3", and the autosort test relies on row 2 being "Деталь 2".
    for (int i = 1; i <= 3; ++i) {
        lvOccu->AddItem(QString());
        lvOccu->SubItem(i, 2, QStringLiteral("Деталь %1").arg(i));
    }
}

} // namespace

TEST_F(SpecWindowTest, ShortcutsReachTheirItems)
{
    // The shortcuts are read from the QAction behind each menu item and no key is pressed, so this
    // proves the assignment and not the command that follows from it.
    frmSpec& w = Open();
    const struct {
        const char* item;
        const char* keys;
    } cases[] = {
        {"mnuFileLoad", "Ctrl+L"},      {"mnuFileExec", "Ctrl+E"},      {"mnuViewRefresh", "Ctrl+U"},
        {"mnuViewOccuCond", "Ctrl+B"},  {"mnuViewOccuDeta", "Ctrl+D"},  {"mnuAsseAutoSort", "Ctrl+S"},
        {"mnuSubstituteAdd", "Shift+Ins"}, {"mnuSubstituteDel", "Shift+Del"}, {"mnuTitle", "Ctrl+N"},
        {"mnuFrame", "Ctrl+R"},         {"mnuTitle1", "Ctrl+M"},        {"mnuTT", "Ctrl+T"},
        {"mnuSyms", "Ctrl+Y"},          {"mnuRen", "Ctrl+Q"},           {"mnuFind", "Ctrl+F"},
        {"mnuMisc", "Ctrl+J"},
    };
    // Both sides are compared as QKeySequence values, so the spelling in the table matters only as
    // far as Qt parses it. The item name is streamed to tell which row of the table failed.
    for (const auto& c : cases)
        EXPECT_EQ(w.MenuItem(c.item)->Action()->shortcut(), QKeySequence(QString::fromUtf8(c.keys))) << c.item;
    EXPECT_EQ(w.MenuItem("mnuPoziNew")->Caption(), "&Нов&ый номер позиции") << "two ampersands as designed";
    // The twelve trailing blanks belong to the caption. The comparison is exact, so trimming the
    // caption anywhere on its way to the menu fails here.
    EXPECT_EQ(w.MenuItem("mnuFrame")->Caption(), "&Рамка" + QString(12, ' '));
}

TEST_F(SpecWindowTest, GuardedCommandsWaitForAListAndForTheEndOfDropDownEditing)
{
    // Each entry pairs a way of giving a command with the one call it must leave in the recorder.
    // Several ways share a call: the menu item "Обновить" and the toolbar button "refresh" both
    // have to end in LoadData(0).
    const struct {
        const char* how;
        std::function<void(frmSpec&)> run;
        const char* call;
    } commands[] = {
        {"Обновить", [](frmSpec& w) { w.MenuItem("mnuViewRefresh")->Trigger(); }, "LoadData(0)"},
        {"Выполнить", [](frmSpec& w) { w.MenuItem("mnuFileExec")->Trigger(); }, "mnuFileExec_Click"},
        {"execute", [](frmSpec& w) { w.tbOccu->Buttons("execute")->Trigger(); }, "mnuFileExec_Click"},
        {"refresh", [](frmSpec& w) { w.tbOccu->Buttons("refresh")->Trigger(); }, "LoadData(0)"},
        {"Документация", [](frmSpec& w) { w.MenuItem("mnuSectDoku")->Trigger(); }, "mnuSectDoku_Click"},
        {"sect body", [](frmSpec& w) { w.tbOccu->Buttons("sect")->Trigger(); }, "mnuSectDoku_Click"},
        {"sect komt", [](frmSpec& w) { w.tbOccu->Buttons("sect")->ButtonMenus("komt")->Trigger(); },
         "mnuSectKomt_Click"},
        {"cmdNote", [](frmSpec& w) { w.Control<forms::CommandButton>("cmdNote")->Value(true); }, "mnuSectNote_Click"},
        {"Осн. надпись", [](frmSpec& w) { w.MenuItem("mnuTitle")->Trigger(); }, "mnuTitle_Click"},
        {"title", [](frmSpec& w) { w.tbOccu->Buttons("title")->Trigger(); }, "mnuTitle_Click"},
    };
    // The last field is the expected outcome: commands run only with entries in the list and
    // editing off. Either condition alone is enough to stop them, which is why the empty list is
    // tried without editing and editing with a full list.
    const struct {
        const char* state;
        bool items, editing, runs;
    } states[] = {
        {"a list, no editing", true, false, true},
        {"an empty list", false, false, false},
        {"drop-down editing", true, true, false},
    };
    for (const auto& s : states) {
        SCOPED_TRACE(s.state);
        // Every state gets a window of its own, so neither the rows nor the editing switch of one
        // state reaches the next.
        frmSpec& w = Open();
        if (s.items)
            FillSpecList(w);
        // Editing is switched on through its menu item after the list is filled, the way a user
        // would get there, and not by setting the flag.
        if (s.editing)
            w.MenuItem("mnuViewEditData")->Trigger();
        for (const auto& c : commands) {
            // Opening the window and switching editing on leave calls of their own in the
            // recorder. Clearing before each command keeps the comparison below to what that
            // command did.
            work.calls.clear();
            c.run(w);
            // The whole list is compared, so a command that runs twice fails just as one that does
            // not run. In a guarded state the list must be empty.
            EXPECT_EQ(work.calls, s.runs ? QStringList{c.call} : QStringList()) << c.how;
        }
        // The window is unloaded and the pending deletions are flushed before the next state calls
        // Open again.
        w.Unload();
        FlushDeletes();
    }
}

TEST_F(SpecWindowTest, SwitchesStayInStepBetweenMenuAndToolbar)
{
    frmSpec& w = Open();
    const struct {
        const char* item;
        const char* button;
        bool buttonToggles;
    } switches[] = {
        {"mnuViewWtop", "wtop", true},
        {"mnuAsseItemsLock", "itemslock", true},
        {"mnuViewEditData", "dataedit", false},
    };
    for (const auto& s : switches) {
        SCOPED_TRACE(s.item);
        forms::Menu* item = w.MenuItem(s.item);
        forms::ToolButton* button = w.tbOccu->Buttons(s.button);
        // The order is item on, button off, button on, item off. Each of the two controls thus
        // switches in both directions, and after every step both must show the same state. The
        // last step leaves the switch off, which the checks after the loop count on.
        item->Trigger();
        EXPECT_TRUE(item->Checked());
        EXPECT_EQ(button->Value(), forms::tbrPressed);
        button->Trigger();
        EXPECT_FALSE(item->Checked());
        EXPECT_EQ(button->Value(), forms::tbrUnpressed);
        button->Trigger();
        EXPECT_TRUE(item->Checked());
        EXPECT_EQ(button->Value(), forms::tbrPressed);
        item->Trigger();
        EXPECT_FALSE(item->Checked());
        EXPECT_EQ(button->Value(), forms::tbrUnpressed);
    }
    EXPECT_FALSE(w.st.bEditData);
    // The recorder is not cleared in this test, so the count covers the window's whole life: one
    // call from loading plus four from the dataedit row of the table, five in all. The wtop and
    // itemslock rows must add none.
    EXPECT_EQ(work.calls.count("DataEdit"), 1 + 4) << "the load's, then one per switch";
    // The hidden names item (reached by code only) shows its own state on
    // the same button.
    w.mnuViewEditNames_Click();
    // The two editing flags are separate but share one button. A pressed button therefore does not
    // tell which of them is set; code that needs to know has to read the flags.
    EXPECT_TRUE(w.st.bEditNames);
    EXPECT_EQ(w.tbOccu->Buttons("dataedit")->Value(), forms::tbrPressed);
    EXPECT_FALSE(w.st.bEditData);
}

TEST_F(SpecWindowTest, ItemNumberLockEnablesNewItemNumberOnlyAfterItsFirstToggle)
{
    frmSpec& w = Open();
    forms::Menu* mnuPoziNew = w.MenuItem("mnuPoziNew");
    // The item follows the lock only from the first toggle on. Enabled and lock off at opening,
    // enabled and on after the first toggle, disabled and off after the second: setting the item
    // from the lock while loading would break this first expectation.
    EXPECT_TRUE(mnuPoziNew->Enabled()) << "the design state, although the lock is off";
    EXPECT_FALSE(gbItemsLock);
    w.MenuItem("mnuAsseItemsLock")->Trigger();
    EXPECT_TRUE(gbItemsLock);
    EXPECT_TRUE(mnuPoziNew->Enabled());
    w.tbOccu->Buttons("itemslock")->Trigger();
    EXPECT_FALSE(gbItemsLock);
    EXPECT_FALSE(mnuPoziNew->Enabled());
}

TEST_F(SpecWindowTest, AutosortResortsOnlyFromTheToolbarWithASelection)
{
    // The first case is the one that re-sorts, and the others take away one condition: the
    // selection, the entries, the toolbar as the source, or the absence of editing. Autosorting
    // itself is expected to go on in all five.
    const struct {
        const char* how;
        bool fromToolbar, items, selection, editing;
        bool on;
        bool resorts;
    } cases[] = {
        {"toolbar, selection", true, true, true, false, true, true},
        {"toolbar, no selection", true, true, false, false, true, false},
        {"toolbar, empty list", true, false, false, false, true, false},
        {"menu, selection", false, true, true, false, true, false},
        {"toolbar, while editing", true, true, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The flag is a global and outlives the window. It is put off before Open, so that the
        // single trigger below is known to switch it on.
        gbAutosorting = false;
        frmSpec& w = Open();
        if (c.items)
            FillSpecList(w);
        // Row 2 is "Деталь 2", the name that has to turn up in the expected call.
        if (c.selection)
            w.Control<forms::ListView>("lvOccu")->SelectedItem(2);
        if (c.editing)
            w.MenuItem("mnuViewEditData")->Trigger();
        // Drops what opening and the editing switch recorded, so that only the autosort trigger is
        // measured.
        work.calls.clear();
        if (c.fromToolbar)
            w.tbOccu->Buttons("autosort")->Trigger();
        else
            w.MenuItem("mnuAsseAutoSort")->Trigger();
        // From here to the move commands the expectations are the same for every case. Whether a
        // re-sort follows or not, the flag, the saved setting, the menu mark, the button and the
        // text all change together.
        EXPECT_EQ(gbAutosorting, c.on);
        EXPECT_EQ(Setting("Autosorting"), "1");
        EXPECT_TRUE(w.MenuItem("mnuAsseAutoSort")->Checked());
        EXPECT_EQ(w.tbOccu->Buttons("autosort")->Value(), forms::tbrPressed);
        EXPECT_EQ(w.txtAutoSort->Text(), "Автосортировка записей — ВКЛЮЧЕНО");
        EXPECT_FALSE(w.Control<forms::CommandButton>("cmdMove", 0)->Enabled());
        EXPECT_FALSE(w.MenuItem("mnuOccuUp")->Enabled());
        // The re-sort is one rebuild that carries the selected entry's name, so that the entry can
        // be selected again wherever sorting puts it.
        EXPECT_EQ(work.calls, c.resorts ? QStringList{"FillingSpecAndOccu(1, \"Деталь 2\", 0, 1, 0)"} : QStringList());

        // Off again re-sorts nothing and frees the move commands.
        work.calls.clear();
        w.tbOccu->Buttons("autosort")->Trigger();
        EXPECT_FALSE(gbAutosorting);
        EXPECT_EQ(Setting("Autosorting"), "0");
        EXPECT_EQ(w.txtAutoSort->Text(), "Автосортировка записей — ОТКЛЮЧЕНО");
        // Switching autosort off does not free the move commands while drop-down editing is on, so
        // both conditions have a say in their state.
        EXPECT_EQ(w.Control<forms::CommandButton>("cmdMove", 1)->Enabled(), !c.editing);
        EXPECT_TRUE(work.calls.isEmpty());
        w.Unload();
        FlushDeletes();
    }
}

TEST_F(SpecWindowTest, ChoosingTheListViewThatIsCheckedRefillsNothing)
{
    frmSpec& w = Open();
    auto* apply = w.Control<forms::CommandButton>("cmdApply", 0);
    // The window opens in the detailed view, so the next trigger asks for what is already shown
    // and must leave this cleared recorder empty.
    work.calls.clear();
    w.MenuItem("mnuViewOccuDeta")->Trigger();
    EXPECT_TRUE(work.calls.isEmpty());

    w.MenuItem("mnuViewOccuCond")->Trigger();
    // One refill with no name to select and row 0. The option button changes along with the menu
    // mark, and that change must not start a second refill.
    EXPECT_EQ(work.calls, QStringList{"FillingOccu(\"\", 0)"});
    EXPECT_FALSE(w.st.bOccuDeta);
    EXPECT_TRUE(w.MenuItem("mnuViewOccuCond")->Checked());
    EXPECT_FALSE(w.MenuItem("mnuViewOccuDeta")->Checked());
    EXPECT_TRUE(w.Control<forms::OptionButton>("optViewOccu", 0)->Value());
    EXPECT_FALSE(apply->Enabled());
    w.MenuItem("mnuViewOccuCond")->Trigger();
    EXPECT_EQ(work.calls.size(), 1);

    // Coming from the option button, the switch must again add exactly one call, taking the count
    // from 1 to 2. A loop between menu item and option button would show up as a higher number.
    w.Control<forms::OptionButton>("optViewOccu", 1)->Value(true);
    EXPECT_EQ(work.calls.size(), 2) << "the view button runs the same switch once";
    EXPECT_TRUE(w.st.bOccuDeta);
    EXPECT_TRUE(apply->Enabled());
}

TEST_F(SpecWindowTest, SectionItemsChooseTheirButtonsAndStandardItemsAlwaysAct)
{
    frmSpec& w = Open();
    work.calls.clear();
    w.MenuItem("mnuOccuSbor")->Trigger();
    w.MenuItem("mnuOccuSbor")->Trigger();
    EXPECT_EQ(work.calls, QStringList{"optSbor_Click"}) << "chosen already: nothing";
    work.calls.clear();
    w.MenuItem("mnuOccuStan")->Trigger();
    // The first choice of the standard items records the click twice and a repeated choice records
    // it once. The assembly item above differs: its repeated choice is dropped.
    EXPECT_EQ(work.calls, QStringList({"optStan_Click", "optStan_Click"}));
    work.calls.clear();
    w.MenuItem("mnuOccuStan")->Trigger();
    EXPECT_EQ(work.calls, QStringList{"optStan_Click"});
    work.calls.clear();
    w.MenuItem("mnuOccuMate3")->Trigger();
    w.MenuItem("mnuPoziNew")->Trigger();
    EXPECT_TRUE(work.calls.isEmpty()) << "the material groups and the new item number have no action";
    // The recorder was just proved empty, so it needs no clearing. The numbers in the expected
    // calls are control array indexes: moving up is cmdMove 0, and applying to the executions is
    // cmdApply 2.
    w.MenuItem("mnuOccuUp")->Trigger();
    w.MenuItem("mnuOccuApplyIsp")->Trigger();
    w.MenuItem("mnuSubstituteAdd")->Trigger();
    EXPECT_EQ(work.calls, QStringList({"cmdMove_Click(0)", "cmdApply_Click(2)", "mnuSubstituteAdd_Click"}));
}

TEST_F(SpecWindowTest, TheTitleBlockEditorsSpecificationItemReachesTheWindow)
{
    gbInventorMode = true;
    goAttDoc = std::make_shared<clsAttDoc>();
    // The opener is registered under the form's name, so that the editor's menu item can bring up
    // the specification window through the fixture's Open.
    StartFormSet(QStringLiteral("frmSpec"), [this] { Open(); });
    frmTitle1& editor = frmTitle1::Default();
    editor.Show();
    forms::Menu* mnuSpec = editor.findChild<forms::Menu*>("mnuSpec");
    ASSERT_TRUE(mnuSpec->Enabled()) << "outside the CATIA mode";
    mnuSpec->Trigger();
    // The editor goes away by a deferred deletion, which has to happen before Existing is asked.
    // After this line the editor reference and mnuSpec must not be used.
    FlushDeletes();
    ASSERT_NE(frmSpec::Existing(), nullptr);
    EXPECT_TRUE(frmSpec::Existing()->isVisible());
    EXPECT_EQ(frmSpec::Existing()->Caption(), "Маво 1.01 Спецификация");
    EXPECT_EQ(frmTitle1::Existing(), nullptr) << "the editor made way";
    // The registered opener captures this test object, so it is withdrawn before the object goes.
    StartFormSet(QStringLiteral("frmSpec"), nullptr);
    goAttDoc.reset();
}

// The window's picture renders the window, hidden children too; the menus
// still open laid out for their items, in the size their items ask for.
TEST_F(SpecWindowTest, MenusOfAPicturedWindowOpenLaidOut)
{
    frmSpec& w = Open();
    // The picture itself is thrown away. What counts is that grab renders the window and its
    // children before any menu has been opened.
    static_cast<void>(w.grab());
    for (const char* name : {"mnuFile", "mnuOccu", "mnuView"}) {
        QMenu* menu = w.MenuItem(QLatin1String(name))->Items();
        ASSERT_TRUE(menu) << name;
        // popup returns at once, where exec would wait for a choice and hold up the test.
        menu->popup(w.mapToGlobal(QPoint(10, 10)));
        EXPECT_TRUE(menu->isVisible()) << name;
        EXPECT_EQ(menu->size(), menu->sizeHint()) << name;
        int shown = 0;
        for (QAction* action : menu->actions()) {
            // Hidden actions take up no place in the menu, so asking them for a geometry would
            // fail without reason.
            if (!action->isVisible())
                continue;
            ++shown;
            const QRect place = menu->actionGeometry(action);
            EXPECT_FALSE(place.isEmpty()) << name << " " << action->text().toStdString();
            EXPECT_TRUE(menu->rect().contains(place)) << name << " " << action->text().toStdString();
        }
        // At least two entries must have been examined; otherwise a menu whose actions are all
        // hidden would pass the loop without a check.
        EXPECT_GT(shown, 1) << name;
        menu->hide();
    }
}
