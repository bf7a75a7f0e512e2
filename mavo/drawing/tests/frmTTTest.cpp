// The technical-requirements editor's window offscreen, on the demo
// database and a drawing that answers as the CAD adapter: start-up, the
// stored place, layout and splitters, the font, the lists and trees and the
// commands that reach them.
#include "mavo/drawing/frmTT.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/drawing/tests/FakeTTDrawing.h"
#include "platform/basic/tests/QtPrinters.h"
#include "platform/basic/tests/TestTexts.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Font.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screenshot.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include "platform/registry/Settings.h"
#include "quorvanet/clsQuorvanet.h"
#include "quorvanet/tests/TestDb.h"

#include <QApplication>
#include <QPointer>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QTest>
#include <QTimer>

namespace {

// What a window frame of the desktop may add to a size set before the
// window was shown, twips.
constexpr double kFrame = 120;

QString Setting(const char* key)
{
    return registry::GetSetting(gsAppEXEName, "Settings", QString::fromLatin1(key), "<absent>");
}

class Editor : public FormsTest {
protected:
    void SetUp() override
    {
        gsAppEXEName = "mavo";
        gbCatiaMode = true;
        gbTTIndentedLine = false;
        gsNaimDB = "BAZA.mdb";
        gsFullFileNameDB = db.DatabasePath();
        goQuorvanet = std::shared_ptr<clsQuorvanet>(db.NewQuorvanet());
        frmTT::Drawing(&drawing);
    }
    void TearDown() override
    {
        if (frmTT* w = frmTT::Existing())
            w->Unload();
        frmTT::Drawing(nullptr);
        goQuorvanet.reset();
        gbCatiaMode = false;
        FormsTest::TearDown();
    }
    frmTT& Open()
    {
        frmTT& w = frmTT::Default();
        w.Show();
        QApplication::processEvents();
        return w;
    }
    // The row of a list with that text, 0 when none.
    static int RowOf(const forms::ListView* list, const QString& text, int column = 0)
    {
        for (int i = 1; i <= list->Count(); ++i) {
            if (list->SubItem(i, column) == text)
                return i;
        }
        return 0;
    }
    static void Drag(forms::PictureBox* bar, int fromY, int toY)
    {
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(5, fromY));
        QMouseEvent move(QEvent::MouseMove, QPointF(5, toY), bar->mapToGlobal(QPointF(5, toY)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(5, toY));
    }

    quorvanet_test::TestDb db{quorvanet_test::TestDb::Options{.seed = true}};
    FakeTTDrawing drawing;
};

} // namespace

TEST_F(Editor, StartUpShowsTheLibraryTheStoragesAndTheDrawing)
{
    drawing.points = {U("Острые кромки притупить."), U("Свой пункт<Br/>на двух строках")};
    drawing.rows1 = 3;
    frmTT& w = Open();
    forms::SaveScreenshot(w, "frmTT");
    EXPECT_EQ(w.Caption(), U("Маво 1.01 Технические требования"));
    EXPECT_EQ(w.mnuMCAD->Caption(), U("&Маво"));
    EXPECT_FALSE(w.mnuMCADSpec->Enabled());
    EXPECT_FALSE(w.mnuMCADMisc->Visible());
    EXPECT_FALSE(w.mnuPoint->Visible());
    EXPECT_FALSE(w.mnuStor->Visible());
    EXPECT_EQ(w.cmdEnd->Left(), 80000);
    EXPECT_FALSE(w.cboLineSpacing->Enabled()) << "the CATIA mode has no line spacing";
    EXPECT_TRUE(w.fraMavo->isVisibleTo(&w));
    EXPECT_FALSE(w.fraObjectTT->isVisibleTo(&w));
    EXPECT_FALSE(w.cmdFind->Enabled());

    EXPECT_TRUE(w.tvGroups->Expanded("_0"));
    EXPECT_EQ(w.tvGroups->NodeText("_0"), U("Все"));
    EXPECT_EQ(w.lvPoints->Count(), 6);
    EXPECT_FALSE(w.icGroups->Enabled());
    EXPECT_EQ(w.icGroups->Count(), 11);
    EXPECT_EQ(w.tvStorage->SelectedNode(), "CURR");
    EXPECT_EQ(w.tvStorage->NodeText("ST01"), U("Детали с покрытием"));
    EXPECT_EQ(w.mnuTextInST.at(1)->Caption(), U("Детали с покрытием"));

    // The drawing's points, recognised against the library.
    ASSERT_EQ(w.lvTextTT->Count(), 2);
    EXPECT_EQ(w.lvTextTT->ItemSmallIcon(1), "mat");
    EXPECT_EQ(w.lvTextTT->ItemTag(1), "01");
    EXPECT_EQ(w.lvTextTT->ItemSmallIcon(2), "empty");
    EXPECT_EQ(w.lvTextTT->SubItem(2, 2), U("Свой пункт ¶ на двух строках"));
    EXPECT_EQ(w.lblTechRequ(0)->Caption(), U("Т&ехнические требования (2) :"));
    EXPECT_EQ(w.txtPoint->Text(), U("   Острые кромки притупить."));
    EXPECT_EQ(w.lblRowsCount->Caption(), U("из  3"));
    EXPECT_EQ(w.sbStatus->Panels(3)->Text(), "BAZA.mdb");
    EXPECT_EQ(Setting("TtWinPos"), "<absent>") << "start-up stores no window place";
    EXPECT_EQ(Setting("TtSplitUpperY"), "<absent>");
}

TEST_F(Editor, TheStoredPlaceIsTakenOnlyWhenValid)
{
    ASSERT_TRUE(registry::SaveSetting("mavo", "Settings", "TtWinPos", "0,200,15000,10000"));
    ASSERT_TRUE(registry::SaveSetting("mavo", "Settings", "TtSplitUpperY", "3500"));
    frmTT& w = Open();
    // The place is set before the window shows; its frame comes on top.
    EXPECT_NEAR(w.Width(), 14760, kFrame);
    EXPECT_NEAR(w.Height(), 9690, kFrame);
    EXPECT_EQ(w.picSplit(0)->Top(), 3320) << "the bars go back to their defaults (then the layout's minimum)";
    EXPECT_EQ(w.picSplit(1)->Top(), 4560);
    w.Unload();
    EXPECT_EQ(Setting("TtSplitUnderY"), "4560");
    EXPECT_NE(Setting("TtWinPos"), "<absent>");

    ASSERT_TRUE(registry::SaveSetting("mavo", "Settings", "TtWinPos", " 150 , 300 ,16000,11000"));
    ASSERT_TRUE(registry::SaveSetting("mavo", "Settings", "TtSplitUnderY", "5000"));
    frmTT& again = Open();
    EXPECT_NEAR(again.Width(), 16000, kFrame);
    EXPECT_NEAR(again.Height(), 11000, kFrame);
    EXPECT_EQ(again.picSplit(1)->Top(), 5000);
}

TEST_F(Editor, ThreeStartsAndClosesLeaveTheStoredPlaceAsItWas)
{
    const QString stored = "1500,1200,14790,10065";
    ASSERT_TRUE(registry::SaveSetting("mavo", "Settings", "TtWinPos", stored));
    for (int cycle = 1; cycle <= 3; ++cycle) {
        frmTT& w = Open();
        // On a real display the frame comes some time after the show.
        QTest::qWait(400);
        w.Unload();
        FlushDeletes();
        EXPECT_EQ(Setting("TtWinPos"), stored) << "cycle " << cycle;
    }
}

TEST_F(Editor, LayoutKeepsItsMinimumsAndTheBarsTheirLimits)
{
    frmTT& w = Open();
    w.Move(w.Left(), w.Top(), 9000, 6000);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_EQ(w.Width(), 14760) << "a smaller window snaps back";
    EXPECT_EQ(w.Height(), 9690);
    EXPECT_EQ(w.picCmd->Left() + w.picCmd->Width(), w.ScaleWidth());

    // Dragging the lower bar far down stops 1110 twips above the list's end.
    const double listBottom = w.lvPoints->Top() + w.lvPoints->Height();
    Drag(w.picSplit(1), 2, 2000);
    EXPECT_EQ(w.picSplit(1)->Top(), listBottom - 1110 - 60) << "then the layout keeps the list 1110 high";
    EXPECT_EQ(w.lvPoints->Height(), 1110);
    EXPECT_NE(Setting("TtSplitUnderY"), "<absent>") << "the release lays out and stores";
    // The upper bar dragged to the top stops 2840 twips below the list's top.
    Drag(w.picSplit(0), 2, -2000);
    EXPECT_EQ(w.picSplit(0)->Top(), w.lvTextTT->Top() + 60 + 2840);
}

TEST_F(Editor, TheFontSizeKey)
{
    ASSERT_TRUE(registry::SaveSetting("mavo", "Settings", "TtWinFontSize", "10"));
    frmTT& w = Open();
    EXPECT_EQ(w.lvPoints->font().pointSizeF(), 10);
    EXPECT_EQ(w.txtPoint->font().pointSizeF(), 14);
    EXPECT_TRUE(w.mnuViewFont10->Checked());
    EXPECT_EQ(w.cmdColumn(0)->Height(), 305);
    w.mnuViewFont8->Trigger();
    EXPECT_EQ(Setting("TtWinFontSize"), "8");
    EXPECT_EQ(w.lvPoints->font().pointSizeF(), 8);
    EXPECT_TRUE(w.mnuViewFont8->Checked());
    EXPECT_FALSE(w.mnuViewFont10->Checked());
    EXPECT_EQ(w.cmdColumn(1)->Height(), 255);
}

TEST_F(Editor, SortButtonsReverseAndSwitchColumns)
{
    frmTT& w = Open();
    auto first = [&w](int column) { return w.lvPoints->SubItem(1, column); };
    w.cmdColumn(0)->Value(true);
    const QString up = first(0);
    w.cmdColumn(0)->Value(true);
    EXPECT_NE(first(0), up) << "pressed twice: the other order";
    EXPECT_EQ(w.lvPoints->SubItem(6, 0), up);
    w.cmdColumn(1)->Value(true);
    EXPECT_EQ(first(1), "08") << "the other button: by group, the order reversed again";
    w.cmdColumn(1)->Value(true);
    EXPECT_EQ(first(1), "01");
    // The library's rows follow the list: a click shows the row under it.
    w.lvPoints->SelectedItem(2);
    w.lvPoints->ItemClick(2);
    EXPECT_EQ(w.txtPoint->Text(), "   " + w.lvPoints->SubItem(2, 0));
}

TEST_F(Editor, AGroupMoveAfterTwoPlainClicksMovesOnlyThePointTheUserSees)
{
    frmTT& w = Open();
    forms::ListView* list = w.lvPoints;
    ASSERT_GE(list->Count(), 2);
    const auto click = [list](int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(row - 1)).center());
    };
    const QString first = list->ItemText(1);
    const QString second = list->ItemText(2);
    const auto groupOf = [this](const QString& text) {
        return db.Scalar("SELECT GRP_NUMB FROM TTS WHERE TT = ?", {QString(text).trimmed()});
    };
    const QString firstGroup = groupOf(first);
    ASSERT_FALSE(firstGroup.isEmpty()) << first.toStdString();
    click(1);
    click(2);
    EXPECT_FALSE(list->ItemSelected(1));
    EXPECT_EQ(w.lblPointsCount->Caption(), QString("1/%1").arg(list->Count())) << "the counter counts what is highlighted";

    // Into a group that neither point has.
    int target = 0;
    for (int i = 1; i <= w.icGroups->Count() && !target; ++i) {
        const QString group = w.icGroups->ItemKey(i).mid(1);
        if (group != firstGroup && group != groupOf(second))
            target = i;
    }
    ASSERT_GT(target, 0);
    desktop::MsgBoxRecorder boxes({desktop::vbYes});
    w.chkReplace->Value(forms::vbChecked);
    w.icGroups->SelectedItem(target);
    EXPECT_EQ(groupOf(second), w.icGroups->ItemKey(target).mid(1)) << "the clicked point moved";
    EXPECT_EQ(groupOf(first), firstGroup) << "the point clicked before it stays where it was";
}

TEST_F(Editor, SearchStepsAndSelectsTheHitAcrossLineBreaks)
{
    db.Exec("INSERT INTO TTS (TT, GRP_NUMB) VALUES ('Зазор 1 мм\r\nна сторону\r\nне более 2 мм.', '05')");
    goQuorvanet = std::shared_ptr<clsQuorvanet>(db.NewQuorvanet());
    frmTT& w = Open();
    w.txtFind->GotFocus();
    EXPECT_EQ(w.lblFindCount->Caption(), "0/0");
    w.txtFind->Text(U("мм"));
    EXPECT_EQ(w.lblFindCount->Caption(), "1/2");
    EXPECT_EQ(w.txtPoint->SelText(), U("мм"));
    int enter = forms::vbKeyReturn;
    w.txtFind->KeyPress(enter);
    EXPECT_EQ(w.lblFindCount->Caption(), "2/2");
    EXPECT_EQ(w.txtPoint->SelText(), U("мм"));
    EXPECT_EQ(w.txtPoint->SelStart(), w.txtPoint->Text().indexOf(U("2 мм")) + 2)
        << "behind two line breaks, counted as CR-LF";
    w.txtFind->KeyPress(enter);
    EXPECT_EQ(w.lblFindCount->Caption(), "1/2") << "after the last hit the first again";
    w.txtFind->LostFocus();
    EXPECT_EQ(w.txtFind->Text(), U("Поиск"));
    EXPECT_EQ(w.lblFindCount->Caption(), "");
}

TEST_F(Editor, AddingMovingAndDeletingPointsOfTheDocument)
{
    frmTT& w = Open();
    for (const char* text : {"Острые кромки притупить.", "HRC 40...45.", "Покрытие Ц9.хр."}) {
        const int row = RowOf(w.lvPoints, U(text));
        ASSERT_GT(row, 0) << text;
        w.lvPoints->SelectedItem(row);
        w.lvPoints->ItemClick(row);
        w.lvPoints->DblClick();
    }
    ASSERT_EQ(w.lvTextTT->Count(), 3);
    EXPECT_EQ(w.lvTextTT->ItemTag(1), "01") << "ordered by group tag";
    EXPECT_EQ(w.lvTextTT->ItemTag(3), "05");
    EXPECT_EQ(w.lblRowsCount->Caption(), U("из  3"));
    EXPECT_EQ(w.txtRowsCount->Text(), "3") << "the first point puts every line above the title block";
    EXPECT_EQ(w.cboPointMove->ListCount(), 3);

    // Move point 1 to position 3 through the scroll bar.
    w.lvTextTT->SelectedItem(1);
    w.lvTextTT->ItemClick(1);
    EXPECT_TRUE(w.bTextTTActive());
    w.scrUpDown->Value(3);
    EXPECT_EQ(w.lvTextTT->SubItem(3, 2), U("Острые кромки притупить."));
    EXPECT_EQ(w.lvTextTT->SelectedItem(), 3);
    // and back to 1 through the number list.
    w.cboPointMove->ListIndex(0);
    EXPECT_EQ(w.lvTextTT->SubItem(1, 2), U("Острые кромки притупить."));

    // Editing in place keeps the tag and icon; the editor keeps three blanks.
    w.txtPoint->Text(U("Острые кромки\r\nпритупить."));
    EXPECT_EQ(w.txtPoint->Text(), U("   Острые кромки\r\nпритупить."));
    EXPECT_EQ(w.lvTextTT->SubItem(1, 2), U("Острые кромки ¶ притупить."));
    EXPECT_EQ(w.lblRowsCount->Caption(), U("из  4"));
    w.txtPoint->Text(U("   "));
    EXPECT_EQ(w.lvTextTT->SubItem(1, 2), U("Острые кромки ¶ притупить.")) << "blanks only keep the text";

    // Delete: the Delete key; without a selection the warning.
    int del = forms::vbKeyDelete;
    w.lvTextTT->SelectedItem(3);
    w.lvTextTT->ItemClick(3);
    w.lvTextTT->KeyUp(del, 0);
    EXPECT_EQ(w.lvTextTT->Count(), 2);
    EXPECT_EQ(w.lvTextTT->SelectedItem(), 2) << "the last point: the one before it";
    desktop::MsgBoxRecorder boxes;
    w.lvTextTT->setCurrentItem(nullptr);
    w.mnuTextDel->Trigger();
    EXPECT_EQ(boxes.Prompts(), QStringList{U("Пункт ТТ не выделен")});
}

TEST_F(Editor, AClickInAListMakesItTheListOfThePointMenu)
{
    frmTT& w = Open();
    const int row = RowOf(w.lvPoints, U("HRC 40...45."));
    ASSERT_GT(row, 0);
    w.lvPoints->SelectedItem(row);
    w.lvPoints->ItemClick(row);
    w.lvPoints->DblClick();
    ASSERT_EQ(w.lvTextTT->Count(), 1);

    w.lvTextTT->SelectedItem(1);
    w.lvTextTT->MouseDown(forms::vbLeftButton, 0, 0, 0);
    EXPECT_TRUE(w.bTextTTActive());
    EXPECT_FALSE(w.bPointsActive());
    EXPECT_TRUE(w.mnuPointDel->Visible()) << "the document's list offers removal";
    EXPECT_FALSE(w.mnuPointAdd->Visible());

    w.lvPoints->SelectedItem(row);
    w.lvPoints->MouseDown(forms::vbLeftButton, 0, 0, 0);
    EXPECT_FALSE(w.bTextTTActive());
    EXPECT_TRUE(w.bPointsActive());
    EXPECT_TRUE(w.mnuPointAdd->Visible()) << "the library offers adding";
    EXPECT_FALSE(w.mnuPointDel->Visible());

    // Focus colours the list it enters as the active one.
    w.lvTextTT->GotFocus();
    EXPECT_EQ(w.lvTextTT->BackColor(), 0xFFFFFFu);
    EXPECT_EQ(w.lvPoints->BackColor(), 0xFAFAFAu);
    EXPECT_TRUE(w.bTextTTActive());
    w.lvPoints->GotFocus();
    EXPECT_EQ(w.lvPoints->BackColor(), 0xFFFFFFu);
    EXPECT_EQ(w.lvTextTT->BackColor(), 0xFAFAFAu);
    EXPECT_TRUE(w.bPointsActive());
    EXPECT_FALSE(w.bTextTTActive());
}

TEST_F(Editor, InsertWritesTheListAndReadsItBack)
{
    ASSERT_TRUE(registry::SaveSetting("mavo", "Settings", "TTFirstXOffset1", "20"));
    ASSERT_TRUE(registry::SaveSetting("mavo", "Settings", "CATSheetViewTT", "Background View"));
    frmTT& w = Open();
    EXPECT_TRUE(w.optSheetView(1)->Value());
    for (const char* text : {"Острые кромки притупить.", "HRC 40...45."}) {
        const int row = RowOf(w.lvPoints, U(text));
        w.lvPoints->SelectedItem(row);
        w.lvPoints->ItemClick(row);
        w.mnuPointAdd->Trigger();
    }
    w.txtLeftUp->Text("abc");
    EXPECT_EQ(w.txtLeftUp->palette().color(QPalette::Text), QColor(Qt::red));
    w.cmdInsert->Value(true);
    EXPECT_EQ(drawing.inserts, 0) << "a red box refuses Insert";
    w.txtLeftUp->Text("");
    EXPECT_EQ(w.txtLeftUp->Text(), "0");
    w.txtTopRight->Text("1000");
    EXPECT_EQ(w.txtTopRight->Text(), "100");
    w.txtTopRight->Text("0");
    w.mnuFileInsert->Trigger();
    ASSERT_EQ(drawing.inserts, 1);
    EXPECT_EQ(drawing.x1, 20) << "the first insertion's shift";
    EXPECT_EQ(drawing.sheetView, "Background View");
    EXPECT_EQ(w.txtTopRight->Text(), "20") << "read back";
    EXPECT_EQ(w.lvTextTT->ItemSmallIcon(2), "adj");
}

// The close box or the end of the desktop session while Insert writes:
// the writing goes on to its end with the editor's status bar, then the
// editor closes.
TEST_F(Editor, AClosingAskedWhileInsertWritesWaitsForTheWriting)
{
    drawing.points << QStringLiteral("Острые кромки притупить.");
    frmTT& w = Open();
    QPointer<frmTT> editor(&w);
    drawing.duringInsert = [editor] {
        QTimer::singleShot(0, [editor] {
            if (editor)
                editor->Unload(forms::vbAppTaskManager);
        });
    };
    w.mnuFileInsert->Trigger();
    ASSERT_EQ(drawing.inserts, 1);
    ASSERT_TRUE(editor) << "open until the writing is over";
    EXPECT_EQ(drawing.points, QStringList{QStringLiteral("Острые кромки притупить.")});
    QCoreApplication::processEvents();
    FlushDeletes();
    EXPECT_FALSE(frmTT::Existing()) << "closed afterwards";
}

TEST_F(Editor, AfterInsertTheRememberedTopRowIsAtTheTopAgain)
{
    for (int i = 1; i <= 30; ++i)
        drawing.points << QString("Пункт %1.").arg(i);
    frmTT& w = Open();
    forms::ListView* list = w.lvTextTT;
    ASSERT_EQ(list->Count(), 30);
    list->EnsureVisible(30);
    list->EnsureVisible(3);
    ASSERT_EQ(list->TopIndex(), 3);
    list->SelectedItem(7);
    EXPECT_EQ(list->TopIndex(), 3) << "choosing a row in code does not scroll";
    w.cmdInsert->Value(true);
    ASSERT_EQ(drawing.inserts, 1);
    EXPECT_EQ(list->SelectedItem(), 3);
    EXPECT_EQ(list->TopIndex(), 3) << "row 3 stands at the top again";
}

TEST_F(Editor, StoragesLoadSaveAndRename)
{
    frmTT& w = Open();
    w.tvStorage->SelectedNode("ST01");
    w.tvStorage->NodeClick("ST01");
    ASSERT_EQ(w.lvTextTT->Count(), 3);
    EXPECT_EQ(w.lvTextTT->ItemTag(1), "02.1");
    EXPECT_EQ(w.lvTextTT->ItemSmallIcon(1), "dim_dim");

    w.mnuTextInST.at(5)->Trigger();
    EXPECT_EQ(w.tvStorage->SelectedNode(), "ST05");
    EXPECT_TRUE(w.tvStorage->Expanded("ST05"));
    EXPECT_EQ(w.TabStrip1->SelectedItem(), 2);
    EXPECT_EQ(w.tvStorage->NodeChildren("ST05").size(), 3);
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM TTS WHERE ST05 > 0"), "3");

    // F2 on the current-requirements node renames nothing.
    w.tvStorage->SelectedNode("CURR");
    int f2 = forms::vbKeyF2;
    w.tvStorage->KeyUp(f2, 0);
    EXPECT_EQ(w.tvStorage->findChildren<QLineEdit*>().size(), 0) << "no label editor opened";
    w.tvStorage->SelectedNode("ST01_1_01");
    w.tvStorage->KeyUp(f2, 0);
    EXPECT_EQ(w.tvStorage->SelectedNode(), "ST01") << "F2 on a point renames its storage";
    EXPECT_EQ(w.tvStorage->findChildren<QLineEdit*>().size(), 1);

    // A refused rename keeps the name the database holds.
    db.Exec("DELETE FROM TTSTORS WHERE STOR_NUMB = 'ST04'");
    desktop::MsgBoxRecorder boxes;
    w.tvStorage->SelectedNode("ST04");
    int cancel = 0;
    QString typed = U("Новое имя");
    w.tvStorage->AfterLabelEdit(cancel, typed);
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(boxes.Prompts(), QStringList{U("Имя заготовки в базе данных не изменено")});
    w.tvStorage->SelectedNode("ST03");
    cancel = 0;
    typed = U("Валы");
    w.tvStorage->AfterLabelEdit(cancel, typed);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(w.mnuTextInST.at(3)->Caption(), U("Валы"));
}

TEST_F(Editor, EscapeClosesTheWindow)
{
    frmTT& w = Open();
    QTest::keyClick(w.lvPoints, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(frmTT::Existing(), nullptr);
    FlushDeletes();
    (void)w;
}

// The right-hand column's captions show whole in the window's font: each
// within its control, the first-insertion caption's words on either side
// of the box that stands in its run of blanks.
TEST_F(Editor, TheColumnsCaptionsShowWholeBesideTheirBoxes)
{
    frmTT& w = Open();
    const auto width = [](forms::ControlBase* control, const QString& text) {
        return forms::TextWidth(control->Widget().font(), text);
    };
    EXPECT_LE(width(w.Label2, "Строк над осн. надп."), w.Label2->Width());

    const QString caption = w.lblFirstXoffset1->Caption();
    const QString words = caption.left(caption.indexOf("  "));
    ASSERT_EQ(words, "Отступ при первой вставке");
    const double boxFrom = w.txtFirstXoffset1->Left() - w.lblFirstXoffset1->Left();
    EXPECT_LE(width(w.lblFirstXoffset1, words), boxFrom);
    EXPECT_GE(width(w.lblFirstXoffset1, caption.chopped(2)), boxFrom + w.txtFirstXoffset1->Width())
        << "\"мм\" begins right of the box";
    EXPECT_LE(width(w.lblFirstXoffset1, caption), w.lblFirstXoffset1->Width());

    const QStyle* style = w.chkIndentedLineTT->style();
    const double mark = (style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w.chkIndentedLineTT)
                         + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w.chkIndentedLineTT))
        * forms::TwipsPerPixelX;
    EXPECT_LE(width(w.chkIndentedLineTT, w.chkIndentedLineTT->Caption()) + mark, w.chkIndentedLineTT->Width());
    EXPECT_EQ(w.chkIndentedLineTT->text(), w.chkIndentedLineTT->Caption()) << "on one line";
}
