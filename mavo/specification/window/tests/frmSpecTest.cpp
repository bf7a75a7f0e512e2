// The specification window's load with the settings, the modes and the
// sibling programs, its default instance, the busy state, and its layout:
// the saved place, the minimum size and the splitter.
#include "mavo/specification/window/tests/SpecWindowTestSupport.h"

#include "mavo/specification/window/SpecWindowPlace.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/Toolbar.h"

#include <QFile>
#include <QFontMetrics>
#include <QMap>
#include <QGuiApplication>
#include <QScreen>

namespace {

// Reads the colour a control draws its text in from the Text role of its widget's palette, so a
// test can compare it with an ink constant such as Green or DarkRed.
QColor SpecInk(forms::ControlBase* control) { return control->Widget().palette().color(QPalette::Text); }

// Gives the primary screen's full size in twips, the unit of the form coordinates, so the centred
// places below can be computed. It uses the whole screen and not the area left free by desktop
// panels.
QSizeF SpecScreenTwips()
{
    const QSize size = QGuiApplication::primaryScreen()->size();
    return {forms::PixelsToTwipsX(size.width()), forms::PixelsToTwipsY(size.height())};
}

} // namespace

// Runs the load once per row of settings. The globals are set before Open because the load reads
// them, and every row ends with an unload so that the next one starts from a fresh window.
TEST_F(SpecWindowTest, LoadShowsTheSettingsInIndicatorsCaptionsChecksAndVariant)
{
    // The last row holds values outside the known choices. The naming setting "x" gives an empty
    // text, and the variant "7" splits the two displays: the label falls back to "Вариант А" while
    // the letter box shows "Б". Label and letter are therefore chosen by separate rules, and
    // merging them would change this row.
    const struct {
        bool recog, autosort, occuUpdate, codes;
        const char* attrToNaim;
        const char* index;
        const char* variant;
        const char* recogText;
        const char* attrText;
        const char* variantLabel;
        const char* letter;
    } cases[] = {
        {true, false, true, true, "0", "Код", "0", "Распознавание обозначений — ВКЛЮЧЕНО",
         "Part Number — в Наименование", "Вариант А", "А"},
        {false, true, false, false, "1", "Шифр", "1", "Распознавание обозначений — ОТКЛЮЧЕНО",
         "Part Number + Description — в Наименование", "Вариант Б", "Б"},
        {true, true, true, false, "2", "Код", "1", "Распознавание обозначений — ВКЛЮЧЕНО",
         "Description — в Наименование", "Вариант Б", "Б"},
        {false, false, false, true, "x", "Код", "7", "Распознавание обозначений — ОТКЛЮЧЕНО", "", "Вариант А", "Б"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attrToNaim);
        gbObozRecognition = c.recog;
        gbAutosorting = c.autosort;
        gbOccurencesUpdate = c.occuUpdate;
        gbViewCodes = c.codes;
        gsAttrToNaim = c.attrToNaim;
        gsProjIndexName = QString::fromUtf8(c.index);
        gsVariantSpec = c.variant;
        frmSpec& w = Open();

        EXPECT_EQ(w.Caption(), "Маво 1.01 Спецификация");
        EXPECT_EQ(w.txtObozRecog->Text(), QString::fromUtf8(c.recogText));
        EXPECT_EQ(SpecInk(w.txtObozRecog), c.recog ? Green : DarkRed);
        EXPECT_EQ(w.txtAutoSort->Text(), c.autosort ? QStringLiteral("Автосортировка записей — ВКЛЮЧЕНО")
                                                    : QStringLiteral("Автосортировка записей — ОТКЛЮЧЕНО"));
        EXPECT_EQ(SpecInk(w.txtAutoSort), c.autosort ? Green : DarkRed);
        EXPECT_EQ(w.tbOccu->Buttons("autosort")->Value(), c.autosort ? forms::tbrPressed : forms::tbrUnpressed);
        EXPECT_EQ(w.MenuItem("mnuAsseAutoSort")->Checked(), c.autosort);
        // Sorting by hand and autosorting exclude each other, so the move button and the menu
        // command are enabled exactly when autosorting is off.
        EXPECT_EQ(w.Control<forms::CommandButton>("cmdMove", 0)->Enabled(), !c.autosort);
        EXPECT_EQ(w.MenuItem("mnuOccuDown")->Enabled(), !c.autosort);

        EXPECT_EQ(w.Control<forms::CheckBox>("chkNaimToPnum")->Value(), c.occuUpdate ? 1 : 0);
        // The test sets just the global, so a stored value here can come from the load alone.
        EXPECT_EQ(Setting("OccurencesUpdate"), c.occuUpdate ? "1" : "0") << "written back at load";
        EXPECT_EQ(w.Control<forms::CommandButton>("cmdAttrToNaim")->ToolTipText(), QString::fromUtf8(c.attrText));
        EXPECT_EQ(w.MenuItem("mnuOccuAttrToNaim")->Caption(), QString::fromUtf8(c.attrText));

        auto* chkCodeView = w.Control<forms::CheckBox>("chkCodeView");
        EXPECT_EQ(chkCodeView->Value(), c.codes ? 1 : 0);
        // The caption is the index name with a plural ending and a noun appended: "Код" becomes
        // "Коды исполнений" and "Шифр" becomes "Шифры исполнений". The name itself must stay in
        // the singular.
        EXPECT_EQ(chkCodeView->Caption(), QString::fromUtf8(c.index) + "ы исполнений");
        EXPECT_EQ(chkCodeView->ToolTipText(), "Показывать " + QString::fromUtf8(c.index) + "ы исполнений");
        EXPECT_EQ(w.Control<forms::Label>("lblVarSp")->Caption(), QString::fromUtf8(c.variantLabel));
        EXPECT_EQ(w.Control<forms::TextBox>("txtVarSp")->Text(), QString::fromUtf8(c.letter));

        EXPECT_EQ(w.sbOccu->Panels("state")->Text(), "Начните работу с команды меню Файл > Загрузить... (Ctrl+L)");
        EXPECT_EQ(w.sbOccu->Panels("db")->Text(), "BAZA");
        EXPECT_EQ(w.sbOccu->Panels("db")->ToolTipText(), "/base/BAZA.mdb");
        // The loading flag has to be down again once the load returns.
        EXPECT_FALSE(w.st.mbLoad);
        EXPECT_EQ(w.st.nColorSbor, 0x33CC66);
        EXPECT_EQ(w.st.nColorOthe, 0x693705);
        // The unload and the flush of pending deletes finish this window before the next row
        // changes the globals and opens another.
        w.Unload();
        FlushDeletes();
    }
}

TEST_F(SpecWindowTest, LoadEmptiesTheTablesAndLaysTheHeadingsOverTheNameBox)
{
    // Gives the table three columns beforehand, so that the check below proves the load empties
    // it. The first dimension keeps its bound of 15 and the second drops to 0.
    gsArrVar.ReDim(15, 3);
    frmSpec& w = Open();
    EXPECT_EQ(gsArrVar.UBound(2), 0);
    EXPECT_EQ(gsArrVar.UBound(1), 15);
    EXPECT_EQ(w.arrDoku().UBound(1), 11);
    EXPECT_EQ(w.arrKomt().UBound(1), 8);
    // The empty note list still holds one empty string, so its element 0 exists.
    EXPECT_EQ(w.arrNote(), QStringList{QString()});
    EXPECT_EQ(w.st.sCaptionBuf, QString(512, ' '));
    // Compares the first five recorded calls, order included. Calls after those may change without
    // failing this check.
    EXPECT_EQ(work.calls.mid(0, 5), QStringList({"FillingOccu(\"\", 0)", "DataEdit", "SpecGridsFormat",
                                                 "ArrayFromDB", "ShowPDF(\"\")"}))
        << "the detailed view, then the skippable steps in order";
    EXPECT_TRUE(w.st.bOccuDeta);
    EXPECT_TRUE(w.MenuItem("mnuViewOccuDeta")->Checked());
    EXPECT_FALSE(w.MenuItem("mnuViewOccuCond")->Checked());

    const auto* txtNaim = w.Control<forms::ControlBase>("txtNaim");
    const auto* head0 = w.Control<forms::ControlBase>("txtHead", 0);
    const auto* head1 = w.Control<forms::ControlBase>("txtHead", 1);
    EXPECT_EQ(head0->Top(), txtNaim->Top());
    // The two heading boxes share the height of the name box and overlap. With half of 1155 being
    // 577.5, the first is 627.5 high while the second starts 537.5 below the same top, which
    // leaves 90 twips in common.
    EXPECT_EQ(head0->Height(), 1155 / 2.0 + 50);
    EXPECT_EQ(head1->Top(), txtNaim->Top() + 1155 / 2.0 - 40);
    EXPECT_EQ(head1->Width(), txtNaim->Width());
    EXPECT_FALSE(head0->Visible());
    EXPECT_TRUE(w.Control<forms::TextBoxBase>("txtNaim")->Text().isEmpty());
    // The dictionary buttons stand on the apply buttons.
    EXPECT_EQ(w.Control<forms::ControlBase>("cmdDataDel")->Left(), w.Control<forms::ControlBase>("cmdApply", 2)->Left());
    EXPECT_EQ(w.Control<forms::ControlBase>("cmdDataDel")->Top(), w.Control<forms::ControlBase>("cmdApply", 2)->Top());
    // The note marker from its setting's default, the letter box centred under it.
    const auto* txtPrim = w.Control<forms::ControlBase>("txtPrim");
    const auto* marker = w.Control<forms::ControlBase>("picLimit", 1);
    const auto* sign = w.Control<forms::ControlBase>("picVarSp");
    // The marker's left edge stands at the middle of the note box. The tolerance of 15 twips is
    // one pixel at 96 dpi, since positions can be rounded to whole pixels.
    EXPECT_NEAR(marker->Left(), txtPrim->Left() + txtPrim->Width() / 2, 15);
    // The bottom edge of the letter box ends 30 twips above the marker's.
    EXPECT_NEAR(sign->Top() + sign->Height(), marker->Top() + marker->Height() - 30, 15);
}

// Opens the window once in each of three modes and checks the tools menu's caption, which of its
// commands are usable, and that the Inventor controls appear in Inventor mode and in neither of
// the others.
TEST_F(SpecWindowTest, ModesDecideTheToolsMenuAndTheInventorControls)
{
    const struct {
        const char* mode;
        // Points at the mode global itself, so a row names the flag it switches on and the loop
        // needs no branch per mode.
        bool* flag;
        const char* mcad;
        bool syms, ren, find, misc, inventorOnly;
    } cases[] = {
        {"Pro/ENGINEER", &gbProEMode, "&Улда", true, true, true, true, false},
        {"CATIA", &gbCatiaMode, "&Маво", false, false, false, false, false},
        {"Inventor", &gbInventorMode, "&Кесп", true, false, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Without this reset the flag raised by the previous row would still stand beside the new
        // one, and two modes would hold at once.
        ResetModes();
        *c.flag = true;
        frmSpec& w = Open();
        EXPECT_EQ(w.MenuItem("mnuMcad")->Caption(), c.mcad);
        EXPECT_EQ(w.MenuItem("mnuSyms")->Enabled(), c.syms);
        EXPECT_EQ(w.MenuItem("mnuRen")->Enabled(), c.ren);
        EXPECT_EQ(w.MenuItem("mnuFind")->Enabled(), c.find);
        EXPECT_EQ(w.MenuItem("mnuMisc")->Visible(), c.misc);
        EXPECT_EQ(w.MenuItem("mnuOccuAttrToNaim")->Visible(), c.inventorOnly);
        for (const char* name : {"chkNaimToPnum", "cmdAttrToNaim", "cmdFileToNaim"})
            EXPECT_EQ(w.Control<forms::ControlBase>(name)->Visible(), c.inventorOnly) << name;
        // Always hidden from the menu bar.
        EXPECT_FALSE(w.MenuItem("mnuData")->Visible());
        EXPECT_FALSE(w.MenuItem("mnuDoub")->Visible());
        EXPECT_FALSE(w.MenuItem("mnuViewEditNames")->Visible());
        EXPECT_FALSE(w.tbOccu->Buttons("dataedit")->ButtonMenus("names")->Visible());
        w.Unload();
        FlushDeletes();
    }
}

TEST_F(SpecWindowTest, SiblingProgramsShowTheirMenusOnlyWhenPresent)
{
    // Checks the absent case first and then creates the files, so both outcomes come from a new
    // load. An empty file is enough, because the menus depend on presence and not on content.
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present);
        for (const char* file : {"eco.exe", "Registrar.exe"}) {
            QFile f(gsAppPath + "/" + file);
            if (present) {
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            } else {
                // The result is ignored on purpose: the file may not exist, and that is the state
                // wanted here.
                f.remove();
            }
        }
        frmSpec& w = Open();
        EXPECT_EQ(w.MenuItem("mnuEco")->Visible(), present);
        EXPECT_EQ(w.MenuItem("mnuReg")->Visible(), present);
        w.Unload();
        FlushDeletes();
    }
}

// Follows the default instance from its creation to its unload. Asking for it does not load it;
// the first call that needs the controls does, and the window stays hidden all the while.
TEST_F(SpecWindowTest, OtherWindowsLoadTheDefaultInstanceUnseen)
{
    frmSpec& w = frmSpec::Default();
    // The work object is put in before anything triggers the load, because the load already calls
    // its steps.
    w.Work = &work;
    EXPECT_EQ(gpSpecWindowOptions, nullptr);
    // This call alone causes the load, as the pointer was still null one line earlier and is set
    // afterwards.
    w.CodeViewShow("Шифры исполнений", "Показывать Шифры исполнений");
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(gpSpecWindowOptions, &w) << "the options dialog reaches it from now on";
    EXPECT_EQ(w.Control<forms::CheckBox>("chkCodeView")->Caption(), "Шифры исполнений");

    basic::StrArray2 doku(11, 1);
    doku(4, 1) = "АБВГ.301000.000СБ";
    w.arrDoku(doku);
    // Changes the caller's array after handing it over. If the window shared the storage, the next
    // check would read this text.
    doku(4, 1) = "changed by the caller";
    EXPECT_EQ(w.arrDoku()(4, 1), "АБВГ.301000.000СБ") << "the window keeps its own copy";
    w.PROJ("Кронштейн");
    w.ProjDir("/p/Кронштейн");
    EXPECT_EQ(w.pj(), "Кронштейн");
    EXPECT_EQ(w.dirPj(), "/p/Кронштейн");

    // The unload must clear both the options pointer and the instance itself, or other windows
    // would go on using a window that is gone.
    w.Unload();
    EXPECT_EQ(gpSpecWindowOptions, nullptr);
    EXPECT_EQ(frmSpec::Existing(), nullptr);
}

TEST_F(SpecWindowTest, BusyStateDisablesExactlyTheListedMenusAndClearsTheEditor)
{
    frmSpec& w = Open();
    // Fills the option, the editor and the record panel first, so that finding them empty later
    // shows that the busy state cleared them.
    w.Control<forms::OptionButton>("optDeta")->Value(true);
    w.Control<forms::TextBoxBase>("txtNaim")->Text("Корпус");
    w.Control<forms::TextBoxBase>("txtPartNumber")->Text("АБВГ.301001.000");
    w.sbOccu->Panels("rec")->Text("1 / 3");
    const QStringList locked = {"mnuFile", "mnuView", "mnuFileExec", "mnuAsse", "mnuOccu", "mnuDocu",
                                "mnuTitle", "mnuSect", "mnuSett", "mnuReg", "mnuEco"};
    // Records each menu's state beforehand. A menu that was already disabled has to stay so, and
    // one outside the locked list has to keep its state, hence the combined condition in the loop
    // below.
    QMap<QString, bool> before;
    for (const forms::MenuSpec& row : frmSpec::Menus())
        before.insert(QString::fromUtf8(row.name), w.MenuItem(QString::fromUtf8(row.name))->Enabled());
    w.ControlsEnabled(false);
    for (const auto& [name, enabled] : before.asKeyValueRange())
        EXPECT_EQ(w.MenuItem(name)->Enabled(), enabled && !locked.contains(name)) << qPrintable(name);
    EXPECT_TRUE(w.MenuItem("mnuMcad")->Enabled() && w.MenuItem("mnuHelp")->Enabled()) << "tools and help stay";
    EXPECT_FALSE(w.tbOccu->Enabled());
    EXPECT_FALSE(w.Control<forms::ControlBase>("fraOccu")->Enabled());
    EXPECT_FALSE(w.Control<forms::ControlBase>("imcNaim")->Enabled());
    EXPECT_FALSE(w.Control<forms::OptionButton>("optDeta")->Value());
    EXPECT_TRUE(w.Control<forms::TextBoxBase>("txtNaim")->Text().isEmpty());
    EXPECT_TRUE(w.Control<forms::TextBoxBase>("txtPartNumber")->Text().isEmpty());
    EXPECT_TRUE(w.sbOccu->Panels("rec")->Text().isEmpty());
    EXPECT_TRUE(w.sbOccu->Panels("state")->Text().isEmpty());

    // Leaving the busy state enables every locked menu. The texts cleared on entry do not come
    // back, so the record panel is still empty at this point.
    w.ControlsEnabled(true);
    for (const QString& name : locked)
        EXPECT_TRUE(w.MenuItem(name)->Enabled()) << qPrintable(name);
    EXPECT_TRUE(w.tbOccu->Enabled());
    EXPECT_FALSE(w.sbOccu->Panels("rec")->HasPicture()) << "an empty record panel gets no picture";
}

// The busy state clears optDeta, as the test before shows, but optOthe keeps its selection.
// Clearing all the section buttons alike would break this.
TEST_F(SpecWindowTest, BusyStateLeavesTheOtherSectionButtonAsItWas)
{
    frmSpec& w = Open();
    w.Control<forms::OptionButton>("optOthe")->Value(true);
    w.ControlsEnabled(false);
    EXPECT_TRUE(w.Control<forms::OptionButton>("optOthe")->Value());
}

TEST_F(SpecWindowTest, UnloadClosesTheExecutionsLoader)
{
    frmSpec& w = Open();
    // The form is not handed to the window in any way, so the unload has to find the loader by
    // itself and close it.
    forms::Form frmLoad("frmLoad");
    frmLoad.Load();
    w.Unload();
    EXPECT_FALSE(frmLoad.IsLoaded());
}

// A stored place counts when it has exactly four fields: left, top, width and height in twips.
// With three or five fields the whole value is dropped, and the default size of 13395 by 13500 is
// centred. On a screen of 28800 by 16200 twips that gives a left of 7702.5 and a top of 1350.
TEST_F(SpecWindowTest, SavedPlaceIsUsedAtLoadAndAnythingElseCentresTheDefaultSize)
{
    const QSizeF screen = SpecScreenTwips();
    const struct {
        const char* setting;
        double left, top, width, height;
    } cases[] = {
        {"600,450,14400,9900", 600, 450, 14400, 9900},
        {"600,450,14400", (screen.width() - 13395) * 0.5, (screen.height() - 13500) * 0.5, 13395, 13500},
        {"600,5,450,14400,9900", (screen.width() - 13395) * 0.5, (screen.height() - 13500) * 0.5, 13395, 13500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        StoreSetting("WindowPosition", c.setting);
        frmSpec& w = frmSpec::Default();
        w.Work = &work;
        w.Load();
        EXPECT_NEAR(w.Left(), c.left, 15);
        EXPECT_NEAR(w.Top(), c.top, 15);
        EXPECT_NEAR(w.Width(), c.width, 15);
        EXPECT_NEAR(w.Height(), c.height, 15);
        w.Unload();
        FlushDeletes();
    }
}

// The place written at unload depends on the window state: a normal window stores its real place,
// a minimised one the centred default, and a maximised one a centred place at nine tenths of its
// size. The splitter is stored by its own rule in each case.
TEST_F(SpecWindowTest, UnloadWritesThePlaceByWindowState)
{
    const QSizeF screen = SpecScreenTwips();
    {
        StoreSetting("WindowPosition", "600,450,14400,9900");
        frmSpec& w = Open();
        double left = 4005;
        // Puts the splitter at a known position through the layout routine, so the value stored at
        // unload can be compared exactly.
        w.ControlsSize(left);
        w.Unload();
        EXPECT_EQ(Setting("WindowPosition"), "600,450,14400,9900");
        EXPECT_EQ(Setting("SpecLeft"), "4005");
        FlushDeletes();
    }
    {
        frmSpec& w = Open();
        w.showMinimized();
        // Read before the unload, since the splitter position expected for a minimised window is
        // 0.85 of this width; a width of 14400 would give 12240.
        const double width = w.Width();
        w.Unload();
        EXPECT_EQ(Setting("WindowPosition"),
                  QStringLiteral("%1,%2,13395,13500")
                      .arg(std::llround((screen.width() - 13395) * 0.5))
                      .arg(std::llround((screen.height() - 13500) * 0.5)));
        EXPECT_EQ(Setting("SpecLeft"), QString::number(0.85 * width));
        FlushDeletes();
    }
    {
        frmSpec& w = Open();
        w.showMaximized();
        // Lets the window system deliver the change of state and the resize before any size is
        // measured.
        QCoreApplication::processEvents();
        ASSERT_TRUE(w.isMaximized());
        const double width = w.Width(), height = w.Height();
        // Size and splitter are taken while the window is still loaded, as the reference for the
        // scaled values written at unload.
        const double splitter = w.Control<forms::ControlBase>("picSplitter")->Left();
        w.Unload();
        const QStringList place = Setting("WindowPosition").split(',');
        // Stops the test here if the count is wrong, because the lines below index all four
        // fields.
        ASSERT_EQ(place.size(), 4);
        // Both sides shrink to nine tenths and the result is centred. If window and screen are
        // 28800 wide, the stored width is 25920 and the left is 1440. The splitter shrinks by the
        // same factor and so keeps its proportion.
        EXPECT_NEAR(place[2].toDouble(), 0.9 * width, 0.5);
        EXPECT_NEAR(place[3].toDouble(), 0.9 * height, 0.5);
        EXPECT_NEAR(place[0].toDouble(), (screen.width() - 0.9 * width) * 0.5, 0.5);
        EXPECT_NEAR(Setting("SpecLeft").toDouble(), 0.9 * splitter, 0.5);
    }
}

// The minimum is 13395 by 9000, lower than the default height of 13500. The first move falls short
// on both sides, the second in height alone, which shows that each side is checked separately.
TEST_F(SpecWindowTest, ASmallerWindowSnapsBackToTheMinimumSize)
{
    frmSpec& w = Open();
    w.Move(300, 300, 9000, 6000);
    // The correction is expected only after the resize events have been handled, so they are
    // processed before measuring.
    QCoreApplication::processEvents();
    EXPECT_NEAR(w.Width(), 13395, 15);
    EXPECT_NEAR(w.Height(), 9000, 15);
    w.Move(300, 300, 15000, 8000);
    QCoreApplication::processEvents();
    EXPECT_NEAR(w.Width(), 15000, 15) << "only the short side is raised";
    EXPECT_NEAR(w.Height(), 9000, 15);
    // The frame reaches down to the status bar and the list down to the frame's end.
    const auto* fraOccu = w.Control<forms::ControlBase>("fraOccu");
    const auto* lvOccu = w.Control<forms::ControlBase>("lvOccu");
    EXPECT_NEAR(fraOccu->Top() + fraOccu->Height(), w.sbOccu->Top(), 15);
    // The list's position is relative to the frame that contains it, so its bottom is compared
    // with the frame's height and not with a window coordinate.
    EXPECT_NEAR(lvOccu->Top() + lvOccu->Height(), fraOccu->Height(), 15);
    EXPECT_EQ(w.Control<forms::ControlBase>("fgSpec", 0)->Height(), lvOccu->Height());
}

TEST_F(SpecWindowTest, ASplitterPositionPastTheCaptionIsPulledBackAtLoad)
{
    StoreSetting("SpecLeft", "99999");
    frmSpec& w = frmSpec::Default();
    w.Work = &work;
    w.Load();
    const double frame = w.Control<forms::ControlBase>("fraOccu")->Width();
    // The limit leaves room for the caption and 120 twips more. With a frame of 13000 and a
    // caption of 3000 the position becomes 9880. State, list width and splitter must all take this
    // one value, or the panes would no longer meet.
    const double expected = frame - w.Control<forms::ControlBase>("lblSpec")->Width() - 120;
    EXPECT_DOUBLE_EQ(w.st.nSpecLeft, expected);
    EXPECT_DOUBLE_EQ(w.Control<forms::ControlBase>("lvOccu")->Width(), expected);
    EXPECT_DOUBLE_EQ(w.Control<forms::ControlBase>("picSplitter")->Left(), expected);
}

// A drag moves the bar alone, between two limits, and the release then lays out the panes around
// it. The drag needs a left press first; a move without one, or after a right press, changes
// nothing.
TEST_F(SpecWindowTest, TheSplitterMovesAloneWithinItsLimitsAndThePanesFollowOnRelease)
{
    frmSpec& w = Open();
    auto* splitter = w.Control<forms::PictureBox>("picSplitter");
    auto* grid = w.Control<forms::FlexGrid>("fgSpec", 0);
    auto* lvOccu = w.Control<forms::ListView>("lvOccu");
    const double F = w.Control<forms::ControlBase>("fraOccu")->Width();
    const double S = splitter->Width();
    const double listBefore = lvOccu->Width();

    w.picSplitter_MouseMove(-3000);
    EXPECT_DOUBLE_EQ(splitter->Left(), listBefore) << "no drag without a left press";
    w.picSplitter_MouseDown(forms::vbRightButton);
    w.picSplitter_MouseMove(-3000);
    EXPECT_DOUBLE_EQ(splitter->Left(), listBefore);

    w.picSplitter_MouseDown(forms::vbLeftButton);
    // Aims far past the left limit, so the result is the limit itself. With a frame of 13000, a
    // grid of 9000 and a splitter of 60 it is 3940: the grid would then start at 4000 and end
    // exactly at the frame's edge.
    w.picSplitter_MouseMove(-splitter->Left());
    EXPECT_DOUBLE_EQ(splitter->Left(), F - grid->Width() - S) << "the grid gets no more room than its width";
    EXPECT_DOUBLE_EQ(lvOccu->Width(), listBefore) << "the panes wait for the release";
    w.picSplitter_MouseMove(F);
    // The right limit keeps the caption's width, the splitter's own width and a margin of 80 twips
    // free. It is a different formula from the one applied at load, so the two need separate
    // checks.
    EXPECT_DOUBLE_EQ(splitter->Left(), F - w.Control<forms::ControlBase>("lblSpec")->Width() - S - 80);
    w.picSplitter_MouseUp(forms::vbLeftButton);
    EXPECT_FALSE(w.st.bMoving);
    // The release ends the drag and makes the splitter's position the list's width. The grid and
    // the caption above it start where the splitter ends.
    EXPECT_DOUBLE_EQ(lvOccu->Width(), splitter->Left());
    EXPECT_DOUBLE_EQ(grid->Left(), splitter->Left() + S);
    EXPECT_DOUBLE_EQ(w.Control<forms::ControlBase>("lblSpec")->Left(), grid->Left());

    // Beside no grid, the first tab holds the splitter.
    grid->Visible(false);
    auto* tsVars = w.Control<forms::TabStrip>("tsVars");
    // The long title makes the first tab wide, so its right end gives a clear limit. Tabs are
    // counted from 1.
    tsVars->AddTab("v0", "00 Кронштейн с длинным названием исполнения");
    // Computed after the earlier release, because that layout may have moved the tab strip.
    const double tabLimit = tsVars->Left() + tsVars->TabWidth(1);
    w.picSplitter_MouseDown(forms::vbLeftButton);
    w.picSplitter_MouseMove(-splitter->Left());
    EXPECT_DOUBLE_EQ(splitter->Left(), tabLimit);
}

// Shows the window without putting the test's recorder in its Work. Both grids get their columns
// and fixed rows whichever variant is set; the variant decides only which of them is visible.
TEST_F(SpecWindowTest, AWindowOfItsOwnSetsUpTheGridThatTheVariantChooses)
{
    gbInventorMode = true;
    for (const char* variant : {"1", "0"}) {
        SCOPED_TRACE(variant);
        gsVariantSpec = variant;
        frmSpec& w = frmSpec::Default();
        w.Show();
        const auto* fgSpecA = w.Control<forms::FlexGrid>("fgSpec", 0);
        const auto* fgSpecB = w.Control<forms::FlexGrid>("fgSpec", 1);
        EXPECT_EQ(fgSpecA->Cols(), 8);
        EXPECT_EQ(fgSpecA->FixedRows(), 1);
        EXPECT_EQ(fgSpecB->Cols(), 16);
        EXPECT_EQ(fgSpecB->FixedRows(), 4);
        EXPECT_EQ(fgSpecA->Visible(), QLatin1String(variant) == QLatin1String("0"));
        EXPECT_EQ(fgSpecB->Visible(), QLatin1String(variant) == QLatin1String("1"));
        // The first window must be gone before the variant changes, so that the second pass loads
        // a new one and does not show the old one again.
        if (QLatin1String(variant) == QLatin1String("1")) {
            w.Unload();
            FlushDeletes();
        }
    }
}

// The load ticks the code box from the global, and that tick must not count as a user's choice.
// After the load a change updates the global and the setting at once, but rebuilds the tables only
// when there is more than one execution.
TEST_F(SpecWindowTest, TheCodeSwitchKeepsStillDuringTheLoadAndRebuildsAfterIt)
{
    gbViewCodes = true;
    frmSpec& w = Open();
    EXPECT_EQ(Setting("ViewCodes"), "<none>") << "the load's own tick stores nothing";
    auto* chkCodeView = w.Control<forms::CheckBox>("chkCodeView");
    auto* tsVars = w.Control<forms::TabStrip>("tsVars");
    tsVars->AddTab("v0", "00");
    // Drops the calls recorded during the load, so that what follows belongs to the switch alone.
    work.calls.clear();
    chkCodeView->Value(forms::vbUnchecked);
    EXPECT_FALSE(gbViewCodes);
    EXPECT_EQ(Setting("ViewCodes"), "0");
    EXPECT_TRUE(work.calls.isEmpty()) << "one execution: no rebuild";
    // With a second tab the same switch does lead to a rebuild, and to exactly one call.
    tsVars->AddTab("v1", "01");
    chkCodeView->Value(forms::vbChecked);
    EXPECT_EQ(Setting("ViewCodes"), "1");
    EXPECT_EQ(work.calls, QStringList{"FillingSpecAndOccu(1, \"\", 0, 0, 0)"});
}

// Opening the list starts a timer of 30 milliseconds, and its first tick does the fitting and
// switches the timer off again. Left running, it would repeat the work for as long as the window
// lives.
TEST_F(SpecWindowTest, OpeningTheNamePickerFitsItsListOnceAfterAShortWait)
{
    frmSpec& w = Open();
    EXPECT_FALSE(w.Timer1->Enabled());
    auto* imcNaim = w.Control<forms::ImageCombo>("imcNaim");
    for (int i = 0; i < 3; ++i)
        imcNaim->AddItem(QStringLiteral("Болт М%1").arg(6 + 2 * i));
    imcNaim->DropDown();
    EXPECT_TRUE(w.Timer1->Enabled());
    EXPECT_EQ(w.Timer1->Interval(), 30);
    // Fires the tick by hand, so the test does not depend on real time passing.
    w.Timer1->Tick();
    EXPECT_FALSE(w.Timer1->Enabled()) << "one tick per opening, also for a short list";
}

TEST_F(SpecWindowTest, TheStopButtonLiesAboveTheStatusBarWhereAPressReachesIt)
{
    frmSpec& w = Open();
    auto* cmdStop = w.Control<forms::CommandButton>("cmdStop");
    // The button has to be visible, because childAt passes over hidden widgets.
    cmdStop->Visible(true);
    QCoreApplication::processEvents();
    QWidget& button = cmdStop->Widget();
    ASSERT_TRUE(button.parentWidget());
    const QPoint centre = button.geometry().center();
    // Confirms that button and status bar really overlap. Without that, the hit test below would
    // succeed whatever the stacking order.
    EXPECT_TRUE(w.sbOccu->geometry().contains(centre)) << "the button stands on the status bar's first panel";
    QWidget* hit = button.parentWidget()->childAt(centre);
    // childAt returns the topmost child at the point, so a status bar lying above would be
    // returned instead. A widget inside the button counts as a hit too.
    EXPECT_TRUE(hit == &button || button.isAncestorOf(hit)) << (hit ? hit->objectName().toStdString() : "nothing");
}

TEST_F(SpecWindowTest, AMaximisedWindowStaysMaximisedWhenHiddenAndShownAgain)
{
    // The loader, Execute and the sections hide the window and show it again.
    frmSpec& w = Open();
    w.showMaximized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.isMaximized());
    const QSize maximised = w.size();
    // Goes round twice, since a state lost while hiding might show up only at the next showing.
    for (int round = 0; round < 2; ++round) {
        w.Hide();
        QCoreApplication::processEvents();
        w.Show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.isMaximized()) << round;
        EXPECT_EQ(w.size(), maximised) << round;
    }
    // The panes were laid out for the maximised size.
    const auto* fraOccu = w.Control<forms::ControlBase>("fraOccu");
    EXPECT_NEAR(fraOccu->Top() + fraOccu->Height(), w.sbOccu->Top(), 15);
    EXPECT_NEAR(fraOccu->Width(), w.ScaleWidth(), 15);
}

// Shows a window without the test's recorder and checks that the two page buttons and the page
// number box are still hidden once the first events have been handled.
TEST_F(SpecWindowTest, AWindowOfItsOwnStartsWithTheDuplicateViewerEmptyAndItsPageControlsHidden)
{
    frmSpec& w = frmSpec::Default();
    w.Show();
    QCoreApplication::processEvents();
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(w.Control<forms::CommandButton>("cmdPage", i)->Visible()) << i;
    EXPECT_FALSE(w.Control<forms::TextBox>("txtNumPg")->Visible());
}

TEST_F(SpecWindowTest, TheNoteCaptionWithItsLineCountKeepsClearOfTheApplyCaption)
{
    frmSpec& w = Open();
    auto* lblPrim = w.Control<forms::Label>("lblPrim");
    auto* lblApply = w.Control<forms::Label>("lblApply");
    // Measures where the text is drawn, as a label can be wider than its caption. The ampersand is
    // removed because it marks the access key and takes no room. A centred text of 50 in a label
    // of 80 starting at 100 spans 115 to 165.
    const auto textSpan = [](forms::Label* label) {
        const QFontMetrics metrics(label->font());
        const QString text = label->Caption().remove(QLatin1Char('&'));
        const QRect r = label->geometry();
        const int width = metrics.horizontalAdvance(text);
        const int left = (label->alignment() & Qt::AlignHCenter) ? r.left() + (r.width() - width) / 2 : r.left();
        return std::pair{left, left + width};
    };
    // Tries a note of one line and one of twelve, as a count of two digits makes the caption
    // longer.
    for (const char* note : {"примечание", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12"}) {
        SCOPED_TRACE(note);
        w.Control<forms::MultiLineTextBox>("txtPrim")->Text(QString::fromUtf8(note));
        ASSERT_TRUE(lblPrim->Caption().contains("строк")) << lblPrim->Caption().toStdString();
        // Demands more than 3 pixels between the end of one text and the start of the other, so
        // that touching captions fail as well as overlapping ones.
        EXPECT_LT(textSpan(lblPrim).second + 3, textSpan(lblApply).first);
    }
}
