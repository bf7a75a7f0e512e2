// The controls and events the tool windows need beyond the basic ones:
// control arrays, multi-line boxes, keyboard and mouse events, focus,
// z-order and pointers, the scroll bar, toolbar button menus and image
// lists, status-bar panels, the window's Click and Terminate, printing into
// a picture box, and the window table that the program's windows stand in.
#include "FormsTestSupport.h"
#include "ColourIcon.h"
#include "PrintInFont.h"

#include "platform/desktop/Gdi.h"
#include "platform/desktop/Windows.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Toolbar.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QTest>

using namespace forms;

namespace {

// Adds nothing to FormsTest and only gives these tests their suite name. Sizes and positions
// passed to the controls are in twips, 15 to a pixel here (3000 is 200 pixels), whereas mouse
// points, childAt and grabbed images are in pixels.
class NewControls : public FormsTest {};

// The ink of a picture: the rectangle of its non-transparent pixels.
QRect Ink(const QPixmap& picture)
{
    const QImage image = picture.toImage();
    // A null rectangle united with a pixel gives just that pixel, so the result grows from the
    // first inked pixel found. A picture without ink leaves it null, which callers can tell by
    // isEmpty().
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

TEST_F(NewControls, AnArrayHandsItsHandlerTheIndexOfTheControlThatRaisedTheEvent)
{
    Form form("frmTest");
    ControlArray<CheckBox> chkSign;
    for (int i = 0; i <= 5; ++i) {
        auto* box = new CheckBox(&form, "chkSign");
        // All six boxes share one name and differ only by Index. It is set before Add, so that the
        // array can file the box under it; LBound, UBound and the lookups below go by these
        // indexes.
        box->Index(i);
        chkSign.Add(box);
    }
    QList<int> clicked;
    chkSign.On(&CheckBox::Click, [&](int Index) { clicked << Index; });
    // Setting a check box's Value in code raises Click. Index 4 is set before 0 so that the log
    // shows the control's own index and not a running count.
    chkSign(4)->Value(vbChecked);
    chkSign(0)->Value(vbChecked);
    EXPECT_EQ(clicked, (QList<int>{4, 0}));
    EXPECT_EQ(chkSign(6), nullptr);
    EXPECT_EQ(chkSign.LBound(), 0);
    EXPECT_EQ(chkSign.UBound(), 5);

    // Arguments of the event follow the index, by reference where the
    // event has them so.
    ControlArray<TextBox> txt;
    auto* box = new TextBox(&form, "txt");
    box->Index(1);
    txt.Add(box);
    // Writes 0, which drops the key, only when the index handed over is 1, the one given to the
    // box. A wrong index would leave KeyAscii alone and "ab" would appear in the box. Changing the
    // key works only because KeyAscii reaches the handler by reference.
    txt.On(&TextBox::KeyPress, [](int Index, int& KeyAscii) { KeyAscii = Index == 1 ? 0 : KeyAscii; });
    form.Show();
    QTest::keyClicks(box, "ab");
    EXPECT_EQ(box->Text(), "") << "the array's handler dropped the keys";
}

TEST_F(NewControls, AMultiLineBoxCountsALineBreakAsTwoCharacters)
{
    Form form("frmTest");
    auto* box = new MultiLineTextBox(&form, "txtNaim");
    int changes = 0;
    box->Change = [&] { ++changes; };
    box->Text("Корпус\r\nредуктора");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box->Text(), "Корпус\r\nредуктора");
    box->Text("Корпус\r\nредуктора");
    EXPECT_EQ(changes, 1) << "the same text again raised Change";

    // readStart and readLength are what the box reports after start and length were set. A
    // position inside a line break moves back to before it, and the length is counted from there.
    // Start 7, length 1: the start becomes 6, the end 7 falls inside the break and also becomes 6,
    // so nothing is selected. Start 7, length 2: the end is 8, so the whole break is selected.
    // Start 30 stops at 17, which is 6 + 2 + 9 characters.
    struct Row {
        int start, length;
        QString selected;
        int readStart, readLength;
    };
    // "Корпус" is 0..5, the break 6..7, "редуктора" from 8.
    const std::vector<Row> rows = {
        {0, 6, "Корпус", 0, 6},
        {6, 2, "\r\n", 6, 2},
        {5, 4, "с\r\nр", 5, 4},
        {8, 3, "ред", 8, 3},
        {7, 1, "", 6, 0},  // between CR and LF: before the break
        {7, 2, "\r\n", 6, 2},
        {30, 5, "", 17, 0}, // past the end: at the end
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.start);
        box->SelStart(row.start);
        box->SelLength(row.length);
        EXPECT_EQ(box->SelText(), row.selected);
        EXPECT_EQ(box->SelStart(), row.readStart);
        EXPECT_EQ(box->SelLength(), row.readLength);
    }

    // Text put in place of the selection, and text typed with Enter.
    box->SelStart(6);
    box->SelLength(2);
    // Replaces the two selected characters of the break by a single blank, which joins the two
    // lines.
    box->SelText(" ");
    EXPECT_EQ(box->Text(), "Корпус редуктора");
    box->Text("");
    form.Show();
    QTest::keyClicks(box, "ab");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "c");
    EXPECT_EQ(box->Text(), "ab\r\nc");
    // Enter counts as two characters here as well: a, b, CR, LF and c put the caret at 5.
    EXPECT_EQ(box->SelStart(), 5);
}

TEST_F(NewControls, KeysRaiseKeyDownKeyPressAndKeyUpOnTextAndComboBoxes)
{
    Form form("frmTest");
    auto* text = new TextBox(&form, "txtMate");
    auto* multi = new MultiLineTextBox(&form, "txtNaim");
    auto* combo = new ComboBox(&form, "cboFloat");
    multi->Move(0, 400, 1500, 600);
    combo->Move(0, 1100, 1500, 300);
    form.Show();

    // widget and events are the same control seen through two types: QTest sends keys to the
    // widget, and the handlers are hung on its InputEvents. The text is read through a function
    // because each control is captured there with its own type.
    struct Target {
        const char* what;
        QWidget* widget;
        InputEvents* events;
        std::function<QString()> text;
    };
    const std::vector<Target> targets = {
        {"text box", text, text, [text] { return text->Text(); }},
        {"multi-line box", multi, multi, [multi] { return multi->Text(); }},
        {"combo box", combo, combo, [combo] { return combo->Text(); }},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(t.what);
        QStringList log;
        // The key is logged before it is changed, so the log shows what arrived. Setting KeyCode
        // to 0 stops the control from acting on the key at all.
        t.events->KeyDown = [&](int& KeyCode, int Shift) {
            log << QStringLiteral("down %1 %2").arg(KeyCode).arg(Shift);
            if (KeyCode == vbKeyDelete)
                KeyCode = 0;
        };
        t.events->KeyPress = [&](int& KeyAscii) {
            log << QStringLiteral("press %1").arg(KeyAscii);
            if (KeyAscii == 'x')
                KeyAscii = 0;
            // A handler may also put another character in place of the typed one; the control then
            // inserts that one, here a letter outside ASCII.
            if (KeyAscii == 'y')
                KeyAscii = QChar(u'ы').unicode();
        };
        t.events->KeyUp = [&](int& KeyCode, int) { log << QStringLiteral("up %1").arg(KeyCode); };

        QTest::keyClick(t.widget, 'A', Qt::ShiftModifier);
        QTest::keyClick(t.widget, 'x');
        QTest::keyClick(t.widget, 'y');
        EXPECT_EQ(t.text(), "Aы") << "x dropped, y replaced";
        // Puts the caret before "A", so that a Delete which got through would visibly remove it.
        QTest::keyClick(t.widget, Qt::Key_Home);
        QTest::keyClick(t.widget, Qt::Key_Delete);
        EXPECT_EQ(t.text(), "Aы") << "Delete dropped in KeyDown";
        // Clears the entries of the typing above, leaving just Enter and Escape. Both raise
        // KeyPress as well, with their control codes 13 and 27, between KeyDown and KeyUp.
        log.clear();
        QTest::keyClick(t.widget, Qt::Key_Return);
        QTest::keyClick(t.widget, Qt::Key_Escape);
        EXPECT_EQ(log, QStringList({"down 13 0", "press 13", "up 13", "down 27 0", "press 27", "up 27"}));
    }
}

TEST_F(NewControls, MouseDownTellsTheButtonAndDblClickFires)
{
    Form form("frmTest");
    auto* text = new TextBox(&form, "txtOboz");
    auto* multi = new MultiLineTextBox(&form, "txtNaim");
    auto* combo = new ComboBox(&form, "cboFloat");
    auto* list = new ComboBox(&form, "cboList", vbComboDropdownList);
    text->Move(0, 0, 1500, 300);
    multi->Move(0, 400, 1500, 600);
    combo->Move(0, 1100, 1500, 300);
    list->Move(0, 1500, 1500, 300);
    form.Show();

    struct Target {
        const char* what;
        QWidget* receiver; // what the mouse meets over the control
        InputEvents* events;
    };
    // Mouse events go to the innermost widget under the pointer. For the multi-line box that is
    // the viewport of its scroll area, for an editable combo box its line edit. A drop-down list
    // has no line edit and takes them itself. The control must pass these inner events on to its
    // own handlers.
    const std::vector<Target> targets = {
        {"text box", text, text},
        {"multi-line box", multi->viewport(), multi},
        {"combo box", combo->lineEdit(), combo},
        {"drop-down list", list, list},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(t.what);
        QStringList log;
        t.events->MouseDown = [&](int Button, int Shift, double X, double) {
            log << QStringLiteral("down %1 %2 %3").arg(Button).arg(Shift).arg(X > 0 ? "inside" : "outside");
        };
        t.events->DblClick = [&] { log << "dblclick"; };
        QTest::mousePress(t.receiver, Qt::RightButton, Qt::ControlModifier, QPoint(5, 5));
        QTest::mouseRelease(t.receiver, Qt::RightButton, Qt::ControlModifier, QPoint(5, 5));
        QTest::mouseDClick(t.receiver, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_GE(log.size(), 2);
        // The first 2 is the right button and the second is the Ctrl key; "inside" only tells that
        // X was above 0. The log is not compared as a whole, because a double click may bring
        // MouseDown entries of its own.
        EXPECT_EQ(log.first(), "down 2 2 inside");
        EXPECT_TRUE(log.contains("dblclick"));
        // The clicks can open the list's popup. Pending events are handled first, then the popup
        // is closed so that it does not stay open when the loop ends.
        QApplication::processEvents();
        if (t.receiver == list)
            list->hidePopup();
    }
}

TEST_F(NewControls, CombosRaiseGotFocusAndLostFocus)
{
    Form form("frmTest");
    auto* first = new ComboBox(&form, "cboA");
    auto* second = new ComboBox(&form, "cboB", vbComboDropdownList);
    second->Move(0, 400, 1500, 300);
    QStringList log;
    first->GotFocus = [&] { log << "A got"; };
    first->LostFocus = [&] { log << "A lost"; };
    second->GotFocus = [&] { log << "B got"; };
    form.Show();
    // Qt gives a widget real focus only in an active window, so the test waits for the window
    // before it moves the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(first->SetFocus());
    // Drops whatever was logged while the window was shown and the first box got the focus. From
    // here on the order is fixed. cboB has no LostFocus handler, so the way back to cboA logs only
    // "A got".
    log.clear();
    ASSERT_TRUE(second->SetFocus());
    ASSERT_TRUE(first->SetFocus());
    EXPECT_EQ(log, QStringList({"A lost", "B got", "A got"}));
}

TEST_F(NewControls, SetFocusFailsOnAHiddenOrDisabledControlOrAWindowNotShown)
{
    // Every row after the first spoils exactly one condition, so a wrong result points to the
    // condition that was missed.
    struct Row {
        const char* what;
        bool visible, enabled, containerEnabled, windowShown, expected;
    };
    const std::vector<Row> rows = {
        {"shown and enabled", true, true, true, true, true},
        {"hidden", false, true, true, true, false},
        {"disabled", true, false, true, true, false},
        {"in a disabled frame", true, true, false, true, false},
        {"window not shown", true, true, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Form form("frmTest");
        auto* frame = new Frame(&form, "fraTitle1");
        frame->Move(0, 0, 3000, 1500);
        auto* text = new TextBox(frame, "txtDesi");
        text->Move(100, 300, 1500, 300);
        text->Visible(row.visible);
        text->Enabled(row.enabled);
        // The text box's own Enabled stays true in the frame's row; SetFocus has to take the state
        // of the container into account too.
        frame->Enabled(row.containerEnabled);
        if (row.windowShown) {
            form.Show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        }
        // The answer returned and the real focus are checked apart, since SetFocus could report
        // success without the focus having moved.
        EXPECT_EQ(text->SetFocus(), row.expected);
        EXPECT_EQ(text->hasFocus(), row.expected);
    }
}

TEST_F(NewControls, ZOrderAndMousePointers)
{
    Form form("frmTest");
    auto* under = new Label(&form, "lblLogo");
    auto* over = new Label(&form, "lblFirm");
    under->Move(0, 0, 1500, 600);
    over->Move(0, 0, 1500, 600);
    form.Show();
    // Both labels cover the same area and the one created later lies on top, so childAt shows
    // which is in front. The pixel (10, 10) is inside both.
    EXPECT_EQ(form.Client()->childAt(10, 10), over);
    under->ZOrder(vbBringToFront);
    EXPECT_EQ(form.Client()->childAt(10, 10), under);
    under->ZOrder(vbSendToBack);
    EXPECT_EQ(form.Client()->childAt(10, 10), over);

    over->MousePointer(vbHourglass);
    EXPECT_EQ(over->cursor().shape(), Qt::WaitCursor);
    over->MousePointer(vbDefault);
    // In Qt a widget without this attribute shows its parent's cursor. Going back to the default
    // must therefore clear the cursor, not set an arrow; an arrow set on the label would hide the
    // form's hourglass below.
    EXPECT_FALSE(over->testAttribute(Qt::WA_SetCursor)) << "the default pointer is the container's";
    form.MousePointer(vbHourglass);
    EXPECT_EQ(form.MousePointer(), vbHourglass);
    EXPECT_EQ(over->cursor().shape(), Qt::WaitCursor) << "a control without a pointer shows the window's";
    form.MousePointer(vbDefault);
    EXPECT_EQ(over->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(NewControls, TheScrollBarsTopIsItsMinWhicheverWayTheRangeRuns)
{
    // Min belongs to the top of the bar and Max to the bottom, even when Min is the larger number.
    // With 32767 to 0, a step down from 5 gives 4; with 0 to 100, a step down from 40 gives 41. A
    // bar already at its bottom, as after -3 is clamped to 0, stays there.
    struct Row {
        int min, max, set, value;
        int stepDownValue; // after one press of the lower arrow
    };
    const std::vector<Row> rows = {
        {0, 100, 40, 40, 41},
        {32767, 0, 5, 5, 4},
        {32767, 0, 40000, 32767, 32766}, // beyond the range: clamped
        {32767, 0, -3, 0, 0},
        {10, 1, 10, 10, 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.min << ".." << row.max << " set " << row.set);
        Form form("frmTest");
        auto* bar = new VScrollBar(&form, "scrNumb");
        bar->Min(row.min);
        bar->Max(row.max);
        int changes = 0;
        // Attached after Min and Max, so that any move caused by setting the range is not counted.
        bar->Change = [&] { ++changes; };
        bar->Value(row.set);
        EXPECT_EQ(bar->Value(), row.value);
        // The bar stands at Min before Value is set, so a value that ends up there moves nothing.
        // Setting 40000 is clamped to 32767, which is Min in that row: no Change. Setting 5 in the
        // same range raises one.
        EXPECT_EQ(changes, row.value == row.min ? 0 : 1) << "Change fires when the value moves";
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(bar->Value(), row.stepDownValue);
    }
    Form form("frmTest");
    auto* bar = new VScrollBar(&form, "scrNumb");
    bar->Min(32767);
    bar->Max(0);
    EXPECT_EQ(bar->Value(), 32767) << "a new downward bar stands at its top";
}

TEST_F(NewControls, ButtonMenusRaiseButtonMenuClickAndImageListsGiveEachStateItsPicture)
{
    Form form("frmTitle1");
    ImageList normal(&form, "ilNormal"), disabled(&form, "ilDisabled"), hot(&form, "ilHot");
    normal.Add("sect", ColourIcon(Qt::blue));
    disabled.Add("sect", ColourIcon(Qt::gray));
    hot.Add("sect", ColourIcon(Qt::red));
    auto* bar = new Toolbar(&form, "tbSp");
    bar->ImageList(&normal);
    bar->DisabledImageList(&disabled);
    bar->HotImageList(&hot);
    // The last argument is the picture's key. The same key "sect" is present in all three lists,
    // and so the button can take one picture for each of its states.
    ToolButton* sect = bar->AddButton("sect", "", tbrDropdown, "sect");
    sect->AddButtonMenu("doku", "Документация");
    sect->AddButtonMenu("koms", "Комплексы");
    QStringList clicked;
    // A button menu knows the button it hangs on, so a single handler on the toolbar can tell the
    // items of different buttons apart.
    bar->ButtonMenuClick = [&](ButtonMenu& item) { clicked << item.Parent().Key() + "/" + item.Key(); };

    sect->ButtonMenus("koms")->Trigger();
    sect->ButtonMenus("doku")->Enabled(false);
    sect->ButtonMenus("doku")->Trigger();
    EXPECT_EQ(clicked, QStringList{"sect/koms"}) << "a disabled button menu runs nothing";
    EXPECT_EQ(sect->ButtonMenuCount(), 2);
    EXPECT_EQ(sect->ButtonMenus("doku")->Text(), "Документация");
    EXPECT_EQ(sect->ButtonMenus("none"), nullptr);

    const QIcon icon = sect->Action()->icon();
    // Reads the middle pixel of the 16-pixel picture, which is enough to tell the lists apart:
    // normal is blue, disabled grey, and the hot list's red is the icon's Active mode.
    const auto colourOf = [&](QIcon::Mode mode) { return icon.pixmap(16, mode).toImage().pixelColor(8, 8); };
    EXPECT_EQ(colourOf(QIcon::Normal), QColor(Qt::blue));
    EXPECT_EQ(colourOf(QIcon::Disabled), QColor(Qt::gray));
    EXPECT_EQ(colourOf(QIcon::Active), QColor(Qt::red));
}

TEST_F(NewControls, APanelKeepsItsWidthAndShowsItsPicture)
{
    Form form("frmTitle1");
    form.ClientSize(9000, 3000);
    auto* bar = new StatusBar(&form, "sbTitle1");
    bar->AddPanel("state");
    Panel* base = bar->AddPanel("base", "", 2400);
    form.Show();
    base->Text("BAZA.mdb, a name far longer than the panel is wide, twice over and more");
    // Lets any layout work caused by the long text run first; otherwise the width could be read
    // before the text had a chance to stretch the panel.
    QApplication::processEvents();
    EXPECT_EQ(base->Width(), 2400);
    EXPECT_FALSE(base->HasPicture());
    QPixmap picture(16, 16);
    picture.fill(Qt::darkGreen);
    base->Picture(picture);
    EXPECT_TRUE(base->HasPicture());
    const QImage drawn = base->grab().toImage();
    // Samples 6 pixels in from the left edge of the contents at half height, which lies within a
    // 16-pixel picture drawn at the left of the panel.
    EXPECT_EQ(drawn.pixelColor(base->contentsRect().left() + 6, drawn.height() / 2), QColor(Qt::darkGreen));
}

namespace {

// Records the window's own events in a log owned by the test. The log is held by reference because
// it is read after the form has gone, so it must outlive the form.
class ClickableForm : public Form {
public:
    explicit ClickableForm(QStringList& log) : Form("frmTitle1"), m_log(log) {}

protected:
    void Form_Click() override { m_log << "click"; }
    void Form_Terminate() override { m_log << "terminate"; }

private:
    QStringList& m_log;
};

} // namespace

TEST_F(NewControls, TheWindowsClickIsOnItselfNotOnAControlAndTerminateRunsWhenItGoes)
{
    QStringList log;
    auto* form = new ClickableForm(log);
    // The form is created with new and given over to Unload, so the test has no delete and does
    // not touch the form after Unload; only the log is read then.
    form->DeleteOnUnload(true);
    form->ClientSize(3000, 2000);
    auto* label = new Label(form, "lblJob1");
    label->Move(0, 0, 1500, 300);
    form->Show();
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(log.isEmpty()) << "a click on a label is not the window's";
    // The label covers 100 x 20 pixels, so the point (150, 100) hits the bare client area.
    QTest::mouseClick(form->Client(), Qt::LeftButton, {}, QPoint(150, 100));
    EXPECT_EQ(log, QStringList{"click"});
    form->Unload();
    EXPECT_EQ(log, QStringList({"click", "terminate"}));
}

TEST_F(NewControls, APictureBoxStretchesItsPictureAndPrintsRotatedText)
{
    Form form("frmTitle1");
    auto* box = new PictureBox(&form, "picOboz180");
    // Without a border the grabbed image holds nothing but the picture, right up to its edges.
    box->BorderStyle(0);
    box->Move(0, 0, 3000, 1500); // 200 x 100 pixels
    QPixmap small(10, 10);
    small.fill(Qt::red);
    box->Picture(small);
    box->Stretch(true);
    form.Show();
    // The picture is only 10 x 10 pixels, so red at (190, 90) can come only from stretching it
    // over the 200 x 100 box.
    EXPECT_EQ(box->grab().toImage().pixelColor(190, 90), QColor(Qt::red)) << "stretched over the box";

    box->Cls();
    EXPECT_FALSE(box->HasPicture());
    box->CurrentX = 1500; // 100 pixels
    box->CurrentY = 900;  // 60 pixels
    box->Print("АБВ");
    // Printed text becomes part of the box's picture, so its extent can be measured there. Upright
    // text runs right and down from the position, hence no ink left of 100 or above 60.
    const QRect upright = Ink(box->Picture());
    EXPECT_GE(upright.left(), 100);
    EXPECT_GE(upright.top(), 60);

    desktop::LogFont rotated;
    rotated.lfHeight = -16;
    // The escapement is in tenths of a degree, so 1800 is 180 degrees. The negative height above
    // asks for a character height of 16 rather than a cell height.
    rotated.lfEscapement = 1800; // upside down
    box->Cls();
    // The position is set anew so that both prints start from the same point and their ink can be
    // compared with the same limits.
    box->CurrentX = 1500;
    box->CurrentY = 900;
    PrintInFont(*box, rotated, "АБВ");
    const QRect upsideDown = Ink(box->Picture());
    // Needed before the two checks below: an empty rectangle has its right and bottom at -1 and
    // would pass them with nothing printed.
    ASSERT_FALSE(upsideDown.isEmpty());
    EXPECT_LE(upsideDown.right(), 100) << "upside down, the text runs left of its position";
    EXPECT_LE(upsideDown.bottom(), 60);
}

TEST_F(NewControls, TheProgramsWindowsStandInTheWindowTableInTheOrderOfTheirActivation)
{
    auto* a = new Form("frmTitle1");
    auto* b = new Form("frmTT");
    // The first caption is also the beginning of the second, so ActivateWindow below must choose
    // the window whose title matches in full, although the other one is in front at that moment.
    a->Caption("Маво 1.01");
    b->Caption("Маво 1.01 ТТ");
    a->Show();
    b->Show();
    // The handles are kept in variables because they are still looked up after their windows are
    // unloaded or deleted.
    const desktop::WindowHandle ha = a->hWnd();
    const desktop::WindowHandle hb = b->hWnd();
    ASSERT_TRUE(desktop::IsWindow(ha));
    EXPECT_EQ(desktop::ForegroundWindow(), hb);
    EXPECT_EQ(desktop::WindowText(ha), "Маво 1.01");

    ASSERT_TRUE(desktop::ActivateWindow("Маво 1.01"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(a));
    EXPECT_EQ(desktop::ForegroundWindow(), ha);
    EXPECT_EQ(Form::ActiveForm(), a);

    EXPECT_TRUE(desktop::LockWindowUpdate(hb));
    EXPECT_FALSE(b->updatesEnabled()) << "the locked window stops redrawing";
    // Handle 0 names no window; it releases the one locked before, and b redraws again.
    EXPECT_TRUE(desktop::LockWindowUpdate(0));
    EXPECT_TRUE(b->updatesEnabled());

    b->Unload();
    EXPECT_FALSE(desktop::IsWindow(hb)) << "an unloaded window leaves the table";
    // This form was not set to delete itself on Unload, so the object is still there and the test
    // has to free it. Form a is deleted without Unload, which must take it out of the table as
    // well.
    delete b;
    delete a;
    EXPECT_FALSE(desktop::IsWindow(ha));
}

namespace {

// A check box's caption that is wider than the box breaks at blanks onto
// further lines (the text shown), while Caption keeps the text as set; a
// caption that fits and one with its own line breaks are shown as they are.
TEST_F(NewControls, CheckBoxCaptionsBreakAtBlanksToFitTheBox)
{
    Form form("frmWrap");
    auto* box = new CheckBox(&form, "chkLong");
    box->Move(0, 0, 3000, 480);
    const QString caption = "За&менять буквы \"Х\" и \"х\" на знак умножения в записях крепежа";
    box->Caption(caption);
    form.Show();
    EXPECT_EQ(box->Caption(), caption);
    const QStringList lines = box->text().split('\n');
    ASSERT_GT(lines.size(), 1);
    // Joining the lines with blanks gives back the caption exactly, the & included, so each break
    // stands in place of one blank and no text is lost.
    EXPECT_EQ(lines.join(' '), caption) << "only blanks become line breaks";
    // The caption has only the width that the check mark's square leaves free.
    const int room = box->width() - box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box);
    // Takes each line as a copy, since remove() changes it. The & marks the access key and is not
    // drawn, so it must not count towards the width.
    for (QString line : lines)
        EXPECT_LE(box->fontMetrics().horizontalAdvance(line.remove('&')), room) << line.toStdString();

    // Only the width changes here; the caption is not set again. The box has to break the text
    // anew from the stored caption whenever it is resized.
    box->Width(9000);
    EXPECT_EQ(box->text(), caption) << "wide enough again: one line";
    box->Caption("< 100 мг — мг\n>= 100 мг — г");
    EXPECT_EQ(box->text(), "< 100 мг — мг\n>= 100 мг — г");

    box->Caption(caption);
    // 240 twips are 16 pixels, with no room for a second line. Broken text would be cut off there,
    // so the height decides along with the width.
    box->Move(0, 0, 3000, 240);
    EXPECT_EQ(box->text(), caption) << "a box one line high keeps its caption on one line";
}

} // namespace
