// The command layer of the specification window: the toolbar, the menus'
// handlers, the window-level switches with their toolbar mirrors, and the
// forwarding of every other command to the part that does its work.
#include "mavo/specification/window/frmSpec.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWinAPI.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/Toolbar.h"
#include "platform/registry/Settings.h"

#include <QStyle>

// Wires the menus, toolbar and controls of the window to handlers and carries the commands out or
// passes them on as text. BuildToolbar, HookMenus and HookControls install the click callbacks; a
// click then lands in a local handler or goes through Forward to Work->Run. Commands that must not
// run during data editing or on an empty list pass Guard first. Switches keep their state in the
// menu item's check mark and copy it to the toolbar button, to st or to a global such as
// gbItemsLock. AutoSortChange and OccuView each bring a whole group of controls into line with one
// flag, whichever control started the change.
bool gbItemsLock = false;

namespace {

// At 1440 twips to the inch this is 230 pixels on a 96 dpi screen.
constexpr double kIndicatorWidth = 3450; // twips

const QString kAutoSortOn = QStringLiteral("Автосортировка записей — ВКЛЮЧЕНО");
const QString kAutoSortOff = QStringLiteral("Автосортировка записей — ОТКЛЮЧЕНО");

// A toolbar key and the window's command it runs.
struct KeyedCommand {
    // Compared as Latin-1 and case-sensitively with the key of the clicked button, so it must
    // match the key given when the button was added.
    const char* key;
    void (frmSpec::*command)();
};

// Runs the command of the key; false for a key the table does not hold.
template <size_t N>
bool RunKeyed(frmSpec& window, const KeyedCommand (&commands)[N], const QString& key)
{
    // The first match wins and ends the search. The false result lets the caller go on to keys
    // that need more than a plain method call.
    for (const KeyedCommand& c : commands) {
        if (key == QLatin1String(c.key)) {
            (window.*c.command)();
            return true;
        }
    }
    return false;
}

// Menu items with no action of their own.
bool Inert(const QString& name)
{
    // HookMenus leaves these items without a forwarding handler, so a click on them sends nothing
    // to Work. The first test is a prefix and covers a whole family of names.
    return name.startsWith(QLatin1String("mnuOccuMate")) || name == QLatin1String("mnuPoziNew");
}

} // namespace

// The image lists are filled and attached before the buttons are added, because each button names
// its picture by its own key. The drop-down entries and the callbacks come last, since they need
// the finished buttons.
void frmSpec::BuildToolbar()
{
    ilTbrIco = new forms::ImageList(this, QStringLiteral("ilTbrIco"));
    dilTbrIco = new forms::ImageList(this, QStringLiteral("dilTbrIco"));
    hilTbrIco = new forms::ImageList(this, QStringLiteral("hilTbrIco"));
    const struct {
        const char* key;
        QStyle::StandardPixmap picture;
    } pictures[] = {
        {"execute", QStyle::SP_MediaPlay},         {"load", QStyle::SP_DialogOpenButton},
        {"refresh", QStyle::SP_BrowserReload},     {"sect", QStyle::SP_FileDialogListView},
        {"title", QStyle::SP_FileDialogInfoView},  {"dataedit", QStyle::SP_FileDialogContentsView},
        {"wtop", QStyle::SP_TitleBarShadeButton},  {"autosort", QStyle::SP_ArrowDown},
        {"itemslock", QStyle::SP_DialogApplyButton}, {"sett", QStyle::SP_FileDialogDetailedView},
        {"about", QStyle::SP_MessageBoxQuestion},  {"lt", QStyle::SP_FileIcon},
    };
    for (const auto& p : pictures) {
        const QIcon icon = style()->standardIcon(p.picture);
        // The normal, disabled and hot lists get the same icon under the same key, so a key found
        // in one is found in the others.
        for (forms::ImageList* list : {ilTbrIco, dilTbrIco, hilTbrIco})
            list->Add(QLatin1String(p.key), icon);
    }
    tbOccu = new forms::Toolbar(this, QStringLiteral("tbOccu"));
    tbOccu->ImageList(ilTbrIco);
    tbOccu->DisabledImageList(dilTbrIco);
    tbOccu->HotImageList(hilTbrIco);
    for (const ToolSpec& spec : Tools()) {
        const QString key = QString::fromUtf8(spec.key);
        forms::ToolButton* button = tbOccu->AddButton(key, QString(), spec.style, key);
        button->ToolTipText(QString::fromUtf8(spec.toolTip));
    }
    // These entries arrive in tbOccu_ButtonMenuClick by their own keys, while a click on the
    // button itself arrives in tbOccu_ButtonClick as "sect".
    forms::ToolButton* sect = tbOccu->Buttons(QStringLiteral("sect"));
    sect->AddButtonMenu(QStringLiteral("doku"), QStringLiteral("&Документация"));
    sect->AddButtonMenu(QStringLiteral("komt"), QStringLiteral("&Комплекты"));
    sect->AddButtonMenu(QStringLiteral("note"), QStringLiteral("П&римечание"));
    forms::ToolButton* dataedit = tbOccu->Buttons(QStringLiteral("dataedit"));
    dataedit->AddButtonMenu(QStringLiteral("lists"), QStringLiteral("Выпадающий список"));
    dataedit->AddButtonMenu(QStringLiteral("names"), QStringLiteral("Названия"));
    // The two locked indicator boxes.
    for (forms::TextBox** box : {&txtAutoSort, &txtObozRecog}) {
        // The loop runs over the addresses of the two members, so comparing the address tells
        // which box is being created and which name it gets.
        const QString name = box == &txtAutoSort ? QStringLiteral("txtAutoSort") : QStringLiteral("txtObozRecog");
        *box = new forms::TextBox(this, name);
        (*box)->Locked(true);
        // The toolbar takes a control at its own width.
        (*box)->Widget().setFixedWidth(forms::TwipsToPixelsX(kIndicatorWidth));
        tbOccu->AddControl(name, &(*box)->Widget());
    }
    tbOccu->ButtonClick = [this](forms::ToolButton& button) { tbOccu_ButtonClick(button); };
    tbOccu->ButtonMenuClick = [this](forms::ButtonMenu& menu) { tbOccu_ButtonMenuClick(menu); };
}

// Goes from the particular to the general: items with their own action are hooked first, then the
// loop gives the remaining ones a forwarding handler. The order matters, because the loop
// recognises a handled item by its Click being set already.
void frmSpec::HookMenus()
{
    const auto hook = [this](const char* name, std::function<void()> click) {
        // Assigning replaces any earlier handler of the item. The item is used without a null
        // test, so the name must exist in the menu.
        MenuItem(QLatin1String(name))->Click = std::move(click);
    };
    hook("mnuFileExec", [this] { mnuFileExec_Click(); });
    hook("mnuFileExit", [this] { Unload(); });
    hook("mnuViewRefresh", [this] { mnuViewRefresh_Click(); });
    hook("mnuViewEditData", [this] { mnuViewEditData_Click(); });
    hook("mnuViewEditNames", [this] { mnuViewEditNames_Click(); });
    hook("mnuViewOccuCond", [this] { mnuViewOccuCond_Click(); });
    hook("mnuViewOccuDeta", [this] { mnuViewOccuDeta_Click(); });
    hook("mnuViewWtop", [this] { mnuViewWTop_Click(); });
    hook("mnuAsseAutoSort", [this] { mnuAsseAutoSort_Click(); });
    hook("mnuAsseItemsLock", [this] { mnuAsseItemsLock_Click(); });
    // The index in parentheses is part of the command text. HookControls builds the same strings
    // for the buttons, so menu item and button reach the same command: 0 is up, 1 is down.
    hook("mnuOccuUp", [this] { Forward(QStringLiteral("cmdMove_Click(0)")); });
    hook("mnuOccuDown", [this] { Forward(QStringLiteral("cmdMove_Click(1)")); });
    // Sets the option button instead of sending the command, so the button and the menu cannot
    // show different choices.
    hook("mnuOccuSbor", [this] { Control<forms::OptionButton>("optSbor")->Value(true); });
    hook("mnuOccuDeta", [this] { Control<forms::OptionButton>("optDeta")->Value(true); });
    hook("mnuOccuStan", [this] {
        // The standard-item action runs even when the button was chosen already.
        Control<forms::OptionButton>("optStan")->Value(true);
        Forward(QStringLiteral("optStan_Click"));
    });
    hook("mnuOccuPrch", [this] { Control<forms::OptionButton>("optPrch")->Value(true); });
    hook("mnuOccuOthe", [this] { Control<forms::OptionButton>("optOthe")->Value(true); });
    hook("mnuOccuApplyOne", [this] { Forward(QStringLiteral("cmdApply_Click(0)")); });
    hook("mnuOccuApplyCur", [this] { Forward(QStringLiteral("cmdApply_Click(1)")); });
    hook("mnuOccuApplyIsp", [this] { Forward(QStringLiteral("cmdApply_Click(2)")); });
    hook("mnuOccuAttrToNaim", [this] { Forward(QStringLiteral("cmdAttrToNaim_Click")); });
    hook("mnuOccuFileToNaim", [this] { Forward(QStringLiteral("cmdFileToNaim_Click")); });
    hook("mnuSectDoku", [this] { mnuSectDoku_Click(); });
    hook("mnuSectKomt", [this] { mnuSectKomt_Click(); });
    hook("mnuSectNote", [this] { mnuSectNote_Click(); });
    hook("mnuTitle", [this] { mnuTitle_Click(); });
    hook("mnuHelpManual", [] { OpenUserManual(); });
    // The tools menu.
    hook("mnuFrame", [this] { ToolSwitch(*this, QStringLiteral("frmFrame")); });
    hook("mnuTitle1", [this] { ToolSwitch(*this, QStringLiteral("frmTitle1")); });
    hook("mnuTT", [this] { ToolSwitch(*this, QStringLiteral("frmTT")); });
    // Stands before the loop so that an item given a Click here is not overwritten with a
    // forwarding one.
    OtherEditionToolsHook(*this, MenuItem(QLatin1String("mnuSyms")), MenuItem(QLatin1String("mnuRen")),
                          MenuItem(QLatin1String("mnuFind")), MenuItem(QLatin1String("mnuMisc")));
    // Every other command goes to the part that does it.
    for (const forms::MenuSpec& row : Menus()) {
        const QString name = QString::fromUtf8(row.name);
        forms::Menu* item = MenuItem(name);
        // Skips items that already have a handler, top-level items (empty parent), separators
        // (caption "-") and the inert ones.
        if (item->Click || *row.parent == 0 || QLatin1String(row.caption) == QLatin1String("-") || Inert(name))
            continue;
        // A row named as the parent of another row only opens a list, so it gets no command.
        if (std::any_of(Menus().begin(), Menus().end(),
                        [&](const forms::MenuSpec& other) { return name == QLatin1String(other.parent); }))
            continue; // a submenu
        // The name is captured by value because the handler outlives the loop. An item called
        // mnuFileLoad would send "mnuFileLoad_Click", the text the "load" toolbar button sends.
        item->Click = [this, name] { Forward(name + QStringLiteral("_Click")); };
    }
    // The top-level items that are commands themselves.
    hook("mnuReg", [this] { Forward(QStringLiteral("mnuReg_Click")); });
    // Like mnuReg, hooked by hand after the loop, which passes over items with an empty parent.
    hook("mnuEco", [this] { Forward(QStringLiteral("mnuEco_Click")); });
}

// Buttons that double a menu command either call the same handler or send the same text, so a
// change to a command's name has to be made here and in HookMenus together.
void frmSpec::HookControls()
{
    for (const char* name : {"optSbor", "optDeta", "optStan", "optPrch", "optMate", "optOthe"}) {
        // The command text is built once per button and copied into the lambda; the loop's own
        // variables are gone by the time of a click.
        const QString handler = QLatin1String(name) + QStringLiteral("_Click");
        Control<forms::OptionButton>(QLatin1String(name))->Click = [this, handler] { Forward(handler); };
    }
    for (int i = 0; i < 2; ++i) {
        Control<forms::OptionButton>("optViewOccu", i)->Click = [this, i] { optViewOccu_Click(i); };
        Control<forms::CommandButton>("cmdMove", i)->Click = [this, i] {
            // Gives "cmdMove_Click(0)" for the first button and "cmdMove_Click(1)" for the second,
            // as the up and down menu items do.
            Forward(QStringLiteral("cmdMove_Click(%1)").arg(i));
        };
    }
    for (int i = 0; i < 3; ++i)
        Control<forms::CommandButton>("cmdApply", i)->Click = [this, i] {
            Forward(QStringLiteral("cmdApply_Click(%1)").arg(i));
        };
    // Goes through the menu's handler and therefore through Guard as well.
    Control<forms::CommandButton>("cmdDoku")->Click = [this] { mnuSectDoku_Click(); };
    Control<forms::CommandButton>("cmdKomt")->Click = [this] { cmdKomt_Click(); };
    Control<forms::CommandButton>("cmdNote")->Click = [this] { cmdNote_Click(); };
    for (const char* name : {"cmdAddItem", "cmdAttrToNaim", "cmdFileToNaim", "cmdDataChange", "cmdDataAdd",
                             "cmdDataDel"}) {
        const QString handler = QLatin1String(name) + QStringLiteral("_Click");
        Control<forms::CommandButton>(QLatin1String(name))->Click = [this, handler] { Forward(handler); };
    }
    auto* picSplitter = Control<forms::PictureBox>("picSplitter");
    picSplitter->MouseDown = [this](int button, int, double, double) { picSplitter_MouseDown(button); };
    // Only the horizontal position is passed on; the splitter moves left and right.
    picSplitter->MouseMove = [this](int, int, double x, double) { picSplitter_MouseMove(x); };
    picSplitter->MouseUp = [this](int button, int, double, double) { picSplitter_MouseUp(button); };
    auto* chkCodeView = Control<forms::CheckBox>("chkCodeView");
    chkCodeView->Click = [this, chkCodeView] {
        ::chkCodeView_Click(chkCodeView->Value(), st.mbLoad, isVisible(), Control<forms::TabStrip>("tsVars")->Count(),
                            [this] {
                                // A named variable is needed because the callee takes this flag by
                                // reference, which a literal cannot bind to.
                                bool bSort = true;
                                Work->FillingSpecAndOccu(bSort, QString(), false, false, 0);
                            });
    };
}

void frmSpec::IndicatorShow(forms::TextBox& box, const QString& text, quint32 color)
{
    box.Text(text);
    box.ForeColor(color);
    // The beginning of the text shows when the box is too narrow for it.
    box.setCursorPosition(0);
}

void frmSpec::AutoSortShow()
{
    IndicatorShow(*txtAutoSort, gbAutosorting ? kAutoSortOn : kAutoSortOff, gbAutosorting ? IndicatorOn : IndicatorOff);
}

// Sends the text with no check at all. Commands that must respect data editing or an empty list go
// through GuardedForward.
void frmSpec::Forward(const QString& command) { Work->Run(command); }

void frmSpec::GuardedForward(const QString& command)
{
    if (!Guard())
        Forward(command);
}

// True means the command is blocked: the data editing item is checked or the occurrence count is
// 0. Callers therefore act on !Guard().
bool frmSpec::Guard() const
{
    return MenuItem(QStringLiteral("mnuViewEditData"))->Checked() || OccuCount() == 0;
}

void frmSpec::mnuViewRefresh_Click()
{
    // Calls LoadData directly instead of forwarding a command, so it needs its own Guard test.
    if (!Guard())
        Work->LoadData(false);
}

void frmSpec::mnuFileExec_Click()
{
    GuardedForward(QStringLiteral("mnuFileExec_Click"));
}

void frmSpec::mnuSectDoku_Click()
{
    GuardedForward(QStringLiteral("mnuSectDoku_Click"));
}

void frmSpec::mnuSectKomt_Click()
{
    GuardedForward(QStringLiteral("mnuSectKomt_Click"));
}

void frmSpec::mnuSectNote_Click()
{
    GuardedForward(QStringLiteral("mnuSectNote_Click"));
}

void frmSpec::mnuTitle_Click()
{
    GuardedForward(QStringLiteral("mnuTitle_Click"));
}

// The menu's check mark is the state that counts. It is flipped first and the button is then set
// from it, so whatever the click did to the button's own look is overwritten. Returns the new
// state for the caller to store.
bool frmSpec::SwitchToggle(const char* item, const char* button)
{
    forms::Menu* menu = MenuItem(QLatin1String(item));
    menu->Checked(!menu->Checked());
    tbOccu->Buttons(QLatin1String(button))->Value(menu->Checked() ? forms::tbrPressed : forms::tbrUnpressed);
    return menu->Checked();
}

void frmSpec::mnuViewEditData_Click()
{
    // The flag is stored before DataEdit runs, which receives no argument telling it the new
    // state.
    st.bEditData = SwitchToggle("mnuViewEditData", "dataedit");
    Work->DataEdit();
}

void frmSpec::mnuViewEditNames_Click()
{
    st.bEditNames = SwitchToggle("mnuViewEditNames", "dataedit");
    Work->DataEdit();
}

void frmSpec::mnuViewWTop_Click()
{
    FormTopmostSet(*this, SwitchToggle("mnuViewWtop", "wtop"));
}

void frmSpec::mnuAsseItemsLock_Click()
{
    gbItemsLock = SwitchToggle("mnuAsseItemsLock", "itemslock");
    // The item can be used only while the lock switch is on, so its enabled state follows each
    // toggle.
    MenuItem(QStringLiteral("mnuPoziNew"))->Enabled(gbItemsLock);
}

void frmSpec::mnuAsseAutoSort_Click()
{
    forms::Menu* item = MenuItem(QStringLiteral("mnuAsseAutoSort"));
    // Flips only the menu and the global. AutoSortChange then sets the button from the global,
    // which is why SwitchToggle is not used here.
    item->Checked(!item->Checked());
    gbAutosorting = item->Checked();
    // False tells AutoSortChange that gbAutosorting already holds the new value and must not be
    // read from the button.
    bool bButtonClick = false;
    AutoSortChange(bButtonClick);
}

// Both ways of switching meet here. With bButtonClick true the new state is read from the button;
// otherwise gbAutosorting must be set beforehand. Then the stored setting, menu, button, indicator
// and move commands are all set from that one global. The reference parameter is not changed, but
// callers must pass a variable.
void frmSpec::AutoSortChange(bool& bButtonClick)
{
    forms::ToolButton* autosort = tbOccu->Buttons(QStringLiteral("autosort"));
    if (bButtonClick)
        gbAutosorting = autosort->Value() == forms::tbrPressed;
    // Not checked: a setting that cannot be stored only loses the choice.
    static_cast<void>(registry::SaveSetting(gsAppEXEName, gsSettingsSection, QStringLiteral("Autosorting"),
                                            gbAutosorting ? QStringLiteral("1") : QStringLiteral("0")));
    MenuItem(QStringLiteral("mnuAsseAutoSort"))->Checked(gbAutosorting);
    autosort->Value(gbAutosorting ? forms::tbrPressed : forms::tbrUnpressed);
    AutoSortShow();
    // Moving rows by hand is possible only with sorting off and data editing off. The two buttons
    // and the two menu items share this one value and so stay in step.
    const bool movable = !st.bEditData && !gbAutosorting;
    for (int i = 0; i < 2; ++i)
        Control<forms::CommandButton>("cmdMove", i)->Enabled(movable);
    MenuItem(QStringLiteral("mnuOccuUp"))->Enabled(movable);
    MenuItem(QStringLiteral("mnuOccuDown"))->Enabled(movable);

    // The lists are refilled only when a toolbar click has just switched sorting on, no editing or
    // loading is under way and a row is selected. Switching from the menu, or switching off, ends
    // here.
    const auto* lvOccu = Control<forms::ListView>("lvOccu");
    if (st.bEditData || st.mbLoad || lvOccu->Count() == 0 || lvOccu->SelectedItem() <= 0 || !bButtonClick
        || !gbAutosorting)
        return;
    bool bSort = true;
    // Passes the text in subitem 2 of the selected row, which is why an empty list or a missing
    // selection had to be ruled out above.
    Work->FillingSpecAndOccu(bSort, lvOccu->SubItem(lvOccu->SelectedItem(), 2), false, true, 0);
}

// Switches between the condensed and the detailed view. For bDeta true it checks mnuViewOccuDeta,
// chooses option button 1, enables cmdApply 0 and refills the list; for false it does the opposite
// with option button 0.
void frmSpec::OccuView(bool bDeta)
{
    forms::Menu* chosen = MenuItem(bDeta ? QStringLiteral("mnuViewOccuDeta") : QStringLiteral("mnuViewOccuCond"));
    // Choosing the current view again does nothing. This also ends a nested call, should setting
    // the option button below raise its Click: the menu is checked by then, so the second pass
    // returns at once.
    if (chosen->Checked())
        return;
    chosen->Checked(true);
    MenuItem(bDeta ? QStringLiteral("mnuViewOccuCond") : QStringLiteral("mnuViewOccuDeta"))->Checked(false);
    // Stored before FillingOccu, so the refill runs with the new view already in st.
    st.bOccuDeta = bDeta;
    Control<forms::OptionButton>("optViewOccu", bDeta ? 1 : 0)->Value(true);
    Control<forms::CommandButton>("cmdApply", 0)->Enabled(bDeta);
    Work->FillingOccu(QString(), 0);
}

void frmSpec::mnuViewOccuCond_Click() { OccuView(false); }
void frmSpec::mnuViewOccuDeta_Click() { OccuView(true); }
void frmSpec::optViewOccu_Click(int Index)
{
    // 0 "Сжато", 1 "Подробно"; there are no other buttons.
    if (Index == 0 || Index == 1)
        OccuView(Index == 1);
}

void frmSpec::tbOccu_ButtonClick(forms::ToolButton& Button)
{
    // Holds the keys whose action is a plain method without arguments. The rest are handled by the
    // chain below, and a key found in neither place is ignored.
    static constexpr KeyedCommand commands[] = {
        {"execute", &frmSpec::mnuFileExec_Click},      {"refresh", &frmSpec::mnuViewRefresh_Click},
        {"sect", &frmSpec::mnuSectDoku_Click},         {"title", &frmSpec::mnuTitle_Click},
        {"dataedit", &frmSpec::mnuViewEditData_Click}, {"wtop", &frmSpec::mnuViewWTop_Click},
        {"itemslock", &frmSpec::mnuAsseItemsLock_Click},
    };
    const QString key = Button.Key();
    if (RunKeyed(*this, commands, key))
        return;
    if (key == QLatin1String("load"))
        Forward(QStringLiteral("mnuFileLoad_Click"));
    else if (key == QLatin1String("autosort")) {
        // True because the button's pressed state is the new choice here; AutoSortChange reads it
        // and carries it over to the menu.
        bool bButtonClick = true;
        AutoSortChange(bButtonClick);
    } else if (key == QLatin1String("sett"))
        Forward(QStringLiteral("mnuSettOpt_Click"));
    else if (key == QLatin1String("about"))
        MenuItem(QStringLiteral("mnuHelpAbout"))->Click();
}

void frmSpec::tbOccu_ButtonMenuClick(forms::ButtonMenu& ButtonMenu)
{
    // "doku" and "lists" run the same commands as a click on their parent buttons "sect" and
    // "dataedit". The other entries are reached on the toolbar only through the drop-down.
    static constexpr KeyedCommand commands[] = {
        {"doku", &frmSpec::mnuSectDoku_Click},      {"komt", &frmSpec::mnuSectKomt_Click},
        {"note", &frmSpec::mnuSectNote_Click},      {"lists", &frmSpec::mnuViewEditData_Click},
        {"names", &frmSpec::mnuViewEditNames_Click},
    };
    (void)RunKeyed(*this, commands, ButtonMenu.Key());
}
