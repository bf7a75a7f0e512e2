// Windows: Load once, Activate only when another window of this program was
// active, QueryUnload and Unload with their modes, modal show, the default
// instance, geometry in twips, late-bound commands.
#include "FormsTestSupport.h"

#include "platform/forms/Buttons.h"
#include "platform/forms/DialogPresenters.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace forms;

namespace {

// A window that writes its events into a shared log.
class LoggingForm : public Form {
    Q_OBJECT
public:
    LoggingForm(const QString& name, QStringList& log) : Form(name), m_log(log) {}

    int cancelQueryUnload = 0;
    int cancelUnload = 0;
    QList<int> unloadModes;

    Q_INVOKABLE void mnuViewPanel_Click() { m_log << objectName() + " panel"; }

protected:
    void Form_Load() override { m_log << objectName() + " load"; }
    void Form_Activate() override { m_log << objectName() + " activate"; }
    void Form_QueryUnload(int& Cancel, int UnloadMode) override
    {
        m_log << objectName() + " queryunload";
        unloadModes << UnloadMode;
        Cancel = cancelQueryUnload;
    }
    void Form_Unload(int& Cancel) override
    {
        m_log << objectName() + " unload";
        Cancel = cancelUnload;
    }

private:
    QStringList& m_log;
};

QStringList g_defaultLog;

class frmDefault : public LoggingForm, public DefaultInstance<frmDefault> {
public:
    frmDefault() : LoggingForm("frmDefault", g_defaultLog) {}
};

} // namespace

class Forms : public FormsTest {};

TEST_F(Forms, ShowLoadsOnceThenActivates)
{
    QStringList log;
    LoggingForm form("frmA", log);
    form.Load();
    form.Show();
    form.Show();
    EXPECT_EQ(log, QStringList({"frmA load", "frmA activate"}));
    EXPECT_EQ(Form::ActiveForm(), &form);
    form.Unload();
}

TEST_F(Forms, ActivateRunsWhenAnotherWindowOfTheProgramWasActiveNotOnReturnFromAnotherProgram)
{
    QStringList log;
    auto* a = new LoggingForm("frmA", log);
    auto* b = new LoggingForm("frmB", log);
    a->Show();
    b->Show();
    log.clear();

    // The user goes to another program and comes back to frmB.
    QEvent deactivate(QEvent::WindowDeactivate);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(b, &deactivate);
    QApplication::sendEvent(b, &activate);
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();

    // The user clicks frmA, then frmB again.
    QApplication::sendEvent(a, &activate);
    QApplication::sendEvent(b, &activate);
    EXPECT_EQ(log, QStringList({"frmA activate", "frmB activate"}));

    // The active window goes; the next one activated counts as a change.
    log.clear();
    b->Unload();
    QApplication::sendEvent(a, &activate);
    EXPECT_EQ(log, QStringList({"frmB queryunload", "frmB unload", "frmA activate"}));
    a->Unload();
}

TEST_F(Forms, QueryUnloadAndUnloadCanCancelAndTellCodeFromTheCloseButton)
{
    QStringList log;
    QPointer<LoggingForm> form = new LoggingForm("frmA", log);
    form->DeleteOnUnload(true);
    form->Show();

    form->cancelQueryUnload = 1;
    EXPECT_FALSE(form->Unload());
    form->cancelQueryUnload = 0;
    form->cancelUnload = 1;
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->IsLoaded());
    EXPECT_TRUE(form->isVisible());

    form->cancelUnload = 0;
    form->close();
    EXPECT_EQ(form->unloadModes, QList<int>({vbFormCode, vbFormControlMenu, vbFormControlMenu}));
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->IsLoaded());
    FlushDeletes();
    EXPECT_TRUE(form.isNull()) << "an unloaded window is deleted";
}

TEST_F(Forms, AWindowItsMakerOwnsOutlivesItsUnload)
{
    QStringList log;
    auto owned = std::make_unique<LoggingForm>("frmA", log);
    owned->Show();
    owned->Unload();
    FlushDeletes();
    EXPECT_FALSE(owned->IsLoaded());
    EXPECT_FALSE(owned->isVisible());
    owned->Show();
    EXPECT_EQ(log.count("frmA load"), 2) << "shown again, it loads afresh";
}

TEST_F(Forms, TheDefaultInstanceIsMadeOnFirstUseAndReleasedByUnload)
{
    g_defaultLog.clear();
    frmDefault& first = frmDefault::Default();
    EXPECT_EQ(&frmDefault::Default(), &first);
    first.Show();
    EXPECT_EQ(Form::FindForm("frmDefault"), &first);
    first.Unload();
    EXPECT_EQ(frmDefault::Existing(), nullptr);
    EXPECT_EQ(Form::FindForm("frmDefault"), nullptr);
    FlushDeletes();

    frmDefault::Default().Show();
    EXPECT_EQ(g_defaultLog.count("frmDefault load"), 2) << "a new instance loads afresh";
    frmDefault::Default().Unload();
}

TEST_F(Forms, ModalShowReturnsWhenTheWindowIsUnloadedAndTheOwnerIsActivatedAgain)
{
    QStringList log;
    auto* owner = new LoggingForm("frmOwner", log);
    owner->Show();
    auto* dialog = new LoggingForm("frmDialog", log);
    dialog->StartUpPosition(vbStartUpOwner);
    dialog->BorderStyle(vbFixedDialog);
    QTimer::singleShot(0, dialog, [&] {
        log << QString("modal %1").arg(dialog->isModal() && dialog->IsModal());
        dialog->Unload();
    });
    dialog->Show(vbModal, owner);
    log << "after show";
    EXPECT_EQ(log, QStringList({"frmOwner load", "frmOwner activate", "frmDialog load", "frmDialog activate",
                                "modal 1", "frmDialog queryunload", "frmDialog unload", "frmOwner activate",
                                "after show"}))
        << "the owner becomes active again once the dialog has gone";
    owner->Unload();
}

// A window manager may leave the focus where it was when a dialog goes: the
// owner is activated through the window system as well, so that it takes
// the keys and loses its blocked look at once.
TEST_F(Forms, AModalWindowGoneHandsTheWindowSystemsFocusBackToItsOwner)
{
    QStringList log;
    auto* owner = new LoggingForm("frmOwner", log);
    owner->Show();
    auto* other = new LoggingForm("frmOther", log);
    other->Show();
    auto* dialog = new LoggingForm("frmDialog", log);
    dialog->BorderStyle(vbFixedDialog);
    QTimer::singleShot(0, dialog, [&] {
        other->activateWindow(); // where the window manager put the focus meanwhile
        dialog->Hide();
    });
    dialog->Show(vbModal, owner);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), owner);
    dialog->Unload();
    other->Unload();
    owner->Unload();
}

TEST_F(Forms, AFixedDialogShownBeforeItsFirstShowStillHasNoMinimiseOrMaximiseBox)
{
    QStringList log;
    auto* dialog = new LoggingForm("frmDialog", log);
    dialog->BorderStyle(vbFixedDialog);
    dialog->Load();
    // As a topmost switch does before the window's own Show.
    desktop::WindowHooks hooks = WindowHooksOf(*dialog);
    hooks.topmost(true);
    dialog->show();
    dialog->Show(vbModeless);
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint);
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint) << "kept on top across the style";
    dialog->Unload();
}

TEST_F(Forms, TheProgramEndsWhenItsLastWindowIsUnloadedNotWhenOneIsHidden)
{
    QStringList log;
    auto* a = new LoggingForm("frmTitle1", log);
    auto* b = new LoggingForm("frmSpec", log);
    a->Show();
    b->Show();
    bool endedByUnload = false;
    QTimer::singleShot(0, [&] {
        // Both windows hidden, then a box closed: no window shows, yet both
        // are loaded, so the program goes on.
        a->Hide();
        b->Hide();
        QMessageBox::information(nullptr, "t", "x"); // closed at once below
    });
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    QTimer::singleShot(20, [&] {
        log << QString("still running %1").arg(a->IsLoaded());
        a->Unload();
        b->Unload();
        endedByUnload = true;
    });
    QTimer::singleShot(5000, qApp, &QCoreApplication::quit); // a safety net for a failing run
    QElapsedTimer clock;
    clock.start();
    QApplication::exec();
    EXPECT_TRUE(endedByUnload);
    EXPECT_LT(clock.elapsed(), 4000) << "the last Unload did not end the loop";
    EXPECT_TRUE(log.contains("still running 1"));
}

TEST_F(Forms, OwnedDialogIsCentredOnItsOwner)
{
    QStringList log;
    Form owner("frmOwner");
    owner.Move(1500, 1500, 6000, 4500);
    owner.Show();
    auto* dialog = new Form("frmDialog");
    dialog->StartUpPosition(vbStartUpOwner);
    dialog->BorderStyle(vbFixedDialog);
    dialog->ClientSize(3000, 1500);
    dialog->Show(vbModeless, &owner);
    const QRect o = owner.frameGeometry();
    const QRect d = dialog->frameGeometry();
    // A few pixels of slack: the frame of a window is known only once it shows.
    EXPECT_NEAR(d.center().x(), o.center().x(), 4);
    EXPECT_NEAR(d.center().y(), o.center().y(), 4);
    dialog->Unload();
    owner.Unload();
}

TEST_F(Forms, GeometryIsInTwipsFifteenToThePixel)
{
    Form form("frmA");
    form.Move(1500, 750, 4500, 3000);
    EXPECT_EQ(form.frameGeometry(), QRect(100, 50, 300, 200));
    EXPECT_DOUBLE_EQ(form.Left(), 1500);
    EXPECT_DOUBLE_EQ(form.Height(), 3000);
    form.ClientSize(3915, 2100);
    EXPECT_DOUBLE_EQ(form.ScaleWidth(), 3915);
    EXPECT_DOUBLE_EQ(form.ScaleHeight(), 2100);

    auto* label = new Label(&form, "lbl");
    label->Move(75, 150, 3720, 255);
    EXPECT_EQ(label->geometry(), QRect(5, 10, 248, 17));
    EXPECT_DOUBLE_EQ(label->Left(), 75);
    EXPECT_DOUBLE_EQ(label->Width(), 3720);
}

TEST_F(Forms, TwipsThatFallBetweenPixelsReadBackAsSetUntilThePixelsChange)
{
    // 1300 twips are 86.67 pixels: code that sets 1300 and then asks whether
    // the window is taller than 1300 must get 1300 back.
    Form form("frmTitle1");
    form.Move(100, 100, 7052.5, 6000);
    form.Height(1300);
    EXPECT_DOUBLE_EQ(form.Height(), 1300);
    EXPECT_DOUBLE_EQ(form.Width(), 7052.5);
    EXPECT_DOUBLE_EQ(form.Left(), 100);
    form.resize(form.width(), 200);
    EXPECT_DOUBLE_EQ(form.Height(), 3000) << "resized by other means: the pixels count";

    auto* frame = new Label(&form, "fraTitle1");
    frame->Move(60, 660, 11640, 5420);
    EXPECT_DOUBLE_EQ(frame->Height(), 5420);
    frame->Top(700);
    EXPECT_DOUBLE_EQ(frame->Height(), 5420) << "moving keeps the exact height";
    EXPECT_DOUBLE_EQ(frame->Top(), 700);
}

TEST_F(Forms, CodeResizesAFixedBorderWindowShownOrHidden)
{
    Form form("frmTitle1");
    form.BorderStyle(vbFixedSingle);
    form.Move(0, 0, 9000, 6000);
    form.Show();
    const int frame = form.frameGeometry().height() - form.height();
    form.Height(1500);
    EXPECT_EQ(form.height() + frame, 100);
    form.Hide();
    form.Move(0, 0, 6000, 4500);
    EXPECT_EQ(form.frameGeometry().size(), QSize(400, 300));
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "the user still cannot resize it";
    form.Unload();
}

TEST_F(Forms, TextWidthIsTheWidestLineInTheWindowsFontInTwips)
{
    Form form("frmA");
    const QFontMetricsF metrics(form.font());
    EXPECT_DOUBLE_EQ(form.TextWidth(""), 0);
    EXPECT_DOUBLE_EQ(form.TextWidth("Сталь 45"), metrics.horizontalAdvance("Сталь 45") * 15);
    EXPECT_DOUBLE_EQ(form.TextWidth("Ст\nСталь 45 ГОСТ"), metrics.horizontalAdvance("Сталь 45 ГОСТ") * 15);
    EXPECT_GT(form.TextWidth("ШШШШ"), form.TextWidth("ШШ"));
}

TEST_F(Forms, ControlsKeepTheirOwnVisibleAndEnabled)
{
    Form form("frmA");
    auto* label = new Label(&form, "lbl");
    EXPECT_TRUE(label->Visible()) << "the window is not shown yet";
    label->Visible(false);
    EXPECT_FALSE(label->Visible());
    label->Visible(true);
    EXPECT_TRUE(label->Visible());

    // Enabled is the control's own, as Visible is: a disabled container
    // does not change it.
    form.Client()->setEnabled(false);
    EXPECT_TRUE(label->Enabled());
    label->Enabled(false);
    form.Client()->setEnabled(true);
    EXPECT_FALSE(label->Enabled());
}

TEST_F(Forms, ALabelShowsItsCaptionAsPlainText)
{
    Form form("frmA");
    auto* label = new Label(&form, "lbl");
    label->Caption("<b>Масса</b> < 5");
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->Caption(), "<b>Масса</b> < 5");
}

TEST_F(Forms, CommandsAreCalledByNameAndControlsFoundByName)
{
    QStringList log;
    LoggingForm form("frmTitle1", log);
    new CommandButton(&form, "cmdExit");
    EXPECT_TRUE(CallByName(&form, "mnuViewPanel_Click"));
    EXPECT_FALSE(CallByName(&form, "mnuViewWTop_Click"));
    EXPECT_FALSE(CallByName(nullptr, "mnuViewPanel_Click"));
    EXPECT_EQ(log, QStringList({"frmTitle1 panel"}));
    EXPECT_NE(form.findChild<CommandButton*>("cmdExit"), nullptr);
    EXPECT_EQ(form.findChild<Label*>("cmdExit"), nullptr);
}

TEST_F(Forms, EnterAndEscapePressTheDefaultAndTheCancelButton)
{
    Form form("frmA");
    auto* ok = new CommandButton(&form, "cmdOK");
    auto* cancel = new CommandButton(&form, "cmdCancel");
    ok->Default(true);
    cancel->Cancel(true);
    QStringList log;
    ok->Click = [&] { log << "ok"; };
    cancel->Click = [&] { log << "cancel"; };
    form.Show();
    QTest::keyClick(&form, Qt::Key_Return);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(log, QStringList({"ok", "cancel"}));
    form.Unload();
}

TEST_F(Forms, ShownWindowsArePicturedWhenAFolderIsNamed)
{
    QTemporaryDir shots;
    const QByteArray before = qgetenv("MAVO_SCREENSHOTS");
    qputenv("MAVO_SCREENSHOTS", shots.path().toUtf8());
    Form form("frmPictured");
    new Label(&form, "lbl");
    form.Show();
    if (before.isEmpty())
        qunsetenv("MAVO_SCREENSHOTS");
    else
        qputenv("MAVO_SCREENSHOTS", before);
    const QFileInfo picture(QDir(shots.path()).filePath("frmPictured.png"));
    EXPECT_TRUE(picture.exists());
    EXPECT_GT(picture.size(), 0);
    form.Unload();
}

#include "FormTest.moc"

TEST_F(Forms, TheStandardFileDialogSpeaksRussian)
{
    const QString english = QCoreApplication::translate("QFileDialog", "Save As");
    InstallStandardDialogTranslation();
    const QString shown = QCoreApplication::translate("QFileDialog", "Save As");
    if (shown == english)
        GTEST_SKIP() << "no Russian translation of Qt is installed";
    EXPECT_TRUE(shown.contains(QRegularExpression("[А-Яа-я]"))) << shown.toStdString();
}
