// Menus by name, toolbar buttons and status-bar panels by key; the check mark
// and the pressed state change only where code or a check button changes them.
#include "FormsTestSupport.h"

#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/forms/MsgBoxPresenter.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Toolbar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

using namespace forms;

// Adds nothing to FormsTest and only gives these tests their suite name. Tests that need a window
// build their own Form, so names such as mnuView can recur from test to test.
class Bars : public FormsTest {};

TEST_F(Bars, MenuItemsAreFoundByNameAndChoosingOneRunsOnlyItsClick)
{
    Form form("frmTest");
    auto* view = new Menu(form, "mnuView", "&Вид");
    auto* wtop = new Menu(form, "mnuViewWtop", "&Поверх всех окон", view, "Ctrl+W");
    auto* panel = new Menu(form, "mnuViewPanel", "П&анель управления", view);
    int wtopClicks = 0;
    wtop->Click = [&] { ++wtopClicks; };

    EXPECT_EQ(form.findChild<Menu*>("mnuViewWtop"), wtop);
    wtop->Trigger();
    EXPECT_EQ(wtopClicks, 1);
    EXPECT_FALSE(wtop->Checked()) << "the handler, not the menu, sets the mark";

    // With the mark already on, Trigger must leave it on. A checkable QAction flips its own state
    // when it is triggered, so a menu that relied on that would end up unchecked here. The mark is
    // read from both the Menu and its QAction, because the two must agree.
    wtop->Checked(true);
    wtop->Trigger();
    EXPECT_TRUE(wtop->Checked());
    EXPECT_TRUE(wtop->Action()->isChecked());

    panel->Enabled(false);
    int panelClicks = 0;
    panel->Click = [&] { ++panelClicks; };
    panel->Trigger();
    EXPECT_EQ(panelClicks, 0) << "a disabled item runs nothing";

    panel->Caption("Осн. надпись");
    EXPECT_EQ(panel->Caption(), "Осн. надпись");
    // One action for three menus: mnuViewWtop and mnuViewPanel were given view as their parent, so
    // only mnuView stands on the bar itself.
    EXPECT_EQ(form.MenuBar()->actions().size(), 1);
}

TEST_F(Bars, MenusBuiltFromTablesHangUnderTheirParents)
{
    // The second table hangs items under menus of the first: a parent that
    // is not of its own table is still found in the window.
    static constexpr MenuSpec main[] = {
        {"mnuFile", "&Файл", "", ""},
        {"mnuFileOpen", "&Открыть", "mnuFile", "Ctrl+O"},
        {"mnuFileRecent", "&Последние", "mnuFile", ""},
        {"mnuFileRecent1", "1", "mnuFileRecent", ""},
        {"mnuView", "&Вид", "", ""},
    };
    static constexpr MenuSpec added[] = {
        {"mnuFileRecent2", "2", "mnuFileRecent", ""},
        {"mnuViewPanel", "П&анель", "mnuView", ""},
    };
    Form form("frmTest");
    // The order of the two calls matters: the rows of added name mnuFileRecent and mnuView as
    // parents, and those exist in the form only once main has been built.
    BuildMenus(form, main);
    BuildMenus(form, added);

    // Each case lists all the captions of one menu in order, not just the item looked up. Under
    // mnuFileRecent, "1" comes from the first table and "2" from the second, so later rows must be
    // appended behind the earlier ones. "&Последние" still counts as an item of mnuFile although
    // it opens a menu of its own.
    const struct {
        const char* item;
        const char* menu;
        QStringList captions;
    } cases[] = {
        {"mnuFileOpen", "mnuFile", {"&Открыть", "&Последние"}},
        {"mnuFileRecent1", "mnuFileRecent", {"1", "2"}},
        {"mnuViewPanel", "mnuView", {"П&анель"}},
    };
    for (const auto& c : cases) {
        auto* item = form.findChild<Menu*>(c.item);
        auto* menu = form.findChild<Menu*>(c.menu);
        // Stops the test before a null pointer is used below; the ASSERT on Items() does the same
        // for a menu that never received a sub-menu.
        ASSERT_TRUE(item && menu) << c.item;
        EXPECT_EQ(item->parent(), menu) << c.item;
        ASSERT_NE(menu->Items(), nullptr) << c.menu;
        QStringList captions;
        for (QAction* action : menu->Items()->actions())
            captions << action->text();
        EXPECT_EQ(captions, c.captions) << c.menu;
    }
    // Of the seven rows in both tables only mnuFile and mnuView have an empty parent name.
    EXPECT_EQ(form.MenuBar()->actions().size(), 2) << "only the rows without a parent are on the bar";
}

TEST_F(Bars, ASeparatorDrawsNoText)
{
    Form form("frmTest");
    auto* file = new Menu(form, "mnuFile", "&Файл");
    auto* sepa = new Menu(form, "mnuFileSepa", "-", file);
    EXPECT_TRUE(sepa->Action()->isSeparator());
    EXPECT_TRUE(sepa->Action()->text().isEmpty()) << "a style would draw it as a section title";
    // The action's text is empty while Caption still answers "-", so Caption cannot simply be read
    // back from the action.
    EXPECT_EQ(sepa->Caption(), "-");
}

TEST_F(Bars, AnItemWithItemsBecomesASubMenuAndKeepsItsName)
{
    Form form("frmTest");
    auto* docu = new Menu(form, "mnuDocu", "&Документ");
    auto* sect = new Menu(form, "mnuDocuSect", "&Разделы", docu);
    // Disabled while it is still a plain item. Creating mnuDocuSectDoku under it on the next line
    // is what turns it into a sub-menu, and the disabled state has to survive that change.
    sect->Enabled(false);
    auto* doku = new Menu(form, "mnuDocuSectDoku", "Документация", sect);
    int clicks = 0;
    doku->Click = [&] { ++clicks; };
    // The child runs its Click although the menu above it is disabled: only an item's own Enabled
    // state is at stake here.
    doku->Trigger();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form.findChild<Menu*>("mnuDocuSect"), sect);
    EXPECT_FALSE(sect->Enabled()) << "state kept through the change to a sub-menu";
    EXPECT_NE(sect->Action()->menu(), nullptr);
}

TEST_F(Bars, ToolbarButtonsByKeyWithTheirPressedState)
{
    Form form("frmTest");
    auto* bar = new Toolbar(&form, "tbSp");
    bar->AddButton("new", "Новый");
    bar->AddButton("sepa1", "", tbrSeparator);
    bar->AddButton("wtop", "Поверх всех окон", tbrCheck);
    QStringList clicked;
    // Logs the key followed by the button's value at the time of the event, so "wtop0" means that
    // wtop was already unpressed when its handler ran.
    bar->ButtonClick = [&](ToolButton& button) { clicked << button.Key() + QString::number(button.Value()); };

    ASSERT_NE(bar->Buttons("wtop"), nullptr);
    EXPECT_EQ(bar->Buttons("missing"), nullptr);
    bar->Buttons("wtop")->Value(tbrPressed);
    EXPECT_TRUE(clicked.isEmpty()) << "a Value set in code runs nothing";
    // wtop was pressed by code just before, so this Trigger releases it and the handler sees 0.
    // The plain button new has no state to flip and reports 0 on both of its triggers.
    bar->Buttons("wtop")->Trigger();
    bar->Buttons("new")->Trigger();
    bar->Buttons("new")->Trigger();
    EXPECT_EQ(clicked, QStringList({"wtop0", "new0", "new0"}));
    bar->Buttons("new")->Visible(false);
    EXPECT_FALSE(bar->Buttons("new")->Visible());
}

TEST_F(Bars, StatusPanelsByIndexAndKey)
{
    Form form("frmTest");
    auto* bar = new StatusBar(&form, "sbSpec");
    bar->AddPanel("state");
    bar->AddPanel("rec", "", 1500);
    // Panels are numbered from 1 in the order they were added: 1 is state and 2 is rec. Index 0,
    // an index past the last panel and an unknown key all give null. Index and key lead to the
    // same Panel object, which is why text set through "rec" is read back through 2.
    EXPECT_EQ(bar->Panels(1), bar->Panels("state"));
    EXPECT_EQ(bar->Panels(2)->Key(), "rec");
    EXPECT_EQ(bar->Panels(0), nullptr);
    EXPECT_EQ(bar->Panels(3), nullptr);
    EXPECT_EQ(bar->Panels("none"), nullptr);
    bar->Panels("rec")->Text("12");
    EXPECT_EQ(bar->Panels(2)->Text(), "12");
}

TEST_F(Bars, MessageBoxesAreRealDialogsWithTheAnswerClicked)
{
    struct Row {
        int buttons;
        QString click; // caption of the button to click; empty: press Escape
        int expected;
    };
    // The second row asks for a different default button than the one clicked, so the answer must
    // come from the click. The last two rows press Escape: with a Cancel button that answers
    // vbCancel, while a box with OK alone answers vbOK.
    const std::vector<Row> rows = {
        {desktop::vbYesNo + desktop::vbQuestion, "Нет", desktop::vbNo},
        {desktop::vbYesNoCancel + desktop::vbDefaultButton3, "Да", desktop::vbYes},
        {desktop::vbOKCancel, "", desktop::vbCancel},
        {desktop::vbOKOnly + desktop::vbExclamation, "", desktop::vbOK},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.click.toStdString());
        QString shownTitle;
        QStringList captions;
        // Must be queued before ShowMsgBox, which does not return until the box is closed. The
        // timer then fires inside the dialog's own event loop and finds the box as the active
        // modal widget. Capturing locals by reference works because the lambda has run by the time
        // ShowMsgBox returns.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shownTitle = box->windowTitle();
            for (QAbstractButton* button : box->buttons()) {
                captions << button->text();
                // The caption has to match the button's text exactly. If no button matches a
                // non-empty caption, nothing in this lambda closes the box and ShowMsgBox keeps
                // waiting.
                if (button->text() == row.click)
                    button->click();
            }
            if (row.click.isEmpty())
                box->reject();
        });
        EXPECT_EQ(ShowMsgBox({"Сохранить изменения?", row.buttons, "Маво 1.01"}), row.expected);
        EXPECT_EQ(shownTitle, "Маво 1.01");
        EXPECT_FALSE(captions.isEmpty());
    }
}

TEST_F(Bars, AMenuShortcutWinsOverTheTextBoxThatHasTheFocus)
{
    Form form("frmTitle1");
    auto* help = new Menu(form, "mnuHelp", "&?");
    auto* about = new Menu(form, "mnuHelpAbout", "О программе", help, "Ctrl+A");
    auto* text = new TextBox(&form, "txtOboz");
    auto* notes = new MultiLineTextBox(&form, "txtNaim");
    notes->Move(0, 600, 2000, 600);
    text->Text("АБВГ");
    int abouts = 0;
    about->Click = [&] { ++abouts; };
    form.Show();
    // Qt matches a window's menu shortcuts only while that window is active, so without this the
    // Ctrl+A below could go to the box instead of the menu.
    QApplication::setActiveWindow(&form);
    for (QWidget* box : std::initializer_list<QWidget*>{text, notes}) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    }
    // One for each box in the loop. The SelLength of 0 that follows shows that the text box did
    // not also act on the key.
    EXPECT_EQ(abouts, 2) << "not the boxes' select-all";
    EXPECT_EQ(text->SelLength(), 0);
    QTest::keyClick(text, Qt::Key_A);
    EXPECT_EQ(text->Text(), "АБВГa") << "a plain key still types";
    about->Enabled(false);
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    // Five is the whole text, the four letters set at the start plus the "a" typed above, so the
    // box's own select-all has run.
    EXPECT_EQ(text->SelLength(), 5) << "a disabled item leaves the key to the box";
    EXPECT_EQ(abouts, 2);
    form.Unload();
}

