// The UI script working windows as a person does: a modal dialog driven
// from inside, a line that waits for a disabled menu item, the bound on a
// wait, quit as the task manager's close; and the common dialog control
// over the file dialog service.
#include "FormsTestSupport.h"

#include "platform/basic/BasicError.h"
#include "platform/desktop/FileDialog.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/UiScript.h"
#include "platform/fs/tests/TestFiles.h"

#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using namespace forms;

namespace {

class Scripted : public FormsTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("MAVO_MESSAGE_LOG", m_dir.filePath("messages.log").toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("MAVO_MESSAGE_LOG");
        FormsTest::TearDown();
    }

    QStringList ScriptLog() const { return ReadLines(m_dir.filePath("messages.log")); }

    // Runs the script to its end (or gives up after ten seconds).
    static void RunScript(UiScript& script)
    {
        QEventLoop loop;
        QObject::connect(&script, &UiScript::Finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        script.Start();
        if (!script.IsFinished())
            loop.exec();
    }

    QTemporaryDir m_dir;
};

// A window that records why it was asked to close.
class ScriptedWindow : public Form {
public:
    explicit ScriptedWindow(const QString& name) : Form(name) {}
    QList<int> modes;

protected:
    void Form_QueryUnload(int&, int UnloadMode) override { modes << UnloadMode; }
};

} // namespace

TEST_F(Scripted, AScriptWorksAModalDialogWaitsForADisabledMenuAndLogsEachLine)
{
    ScriptedWindow main("frmSpec");
    ScriptedWindow dialog("frmExec");
    auto* open = new CommandButton(&main, "cmdOpen");
    auto* ok = new CommandButton(&dialog, "cmdOK");
    auto* name = new TextBox(&dialog, "txtName");
    auto* list = new ListBox(&dialog, "lstNaim", vbListBoxCheckbox);
    list->AddItem("А");
    list->AddItem("Б");
    auto* file = new Menu(main, "mnuFile", "&Файл");
    auto* run = new Menu(main, "mnuFileRun", "&Выполнить", file);
    QStringList events;
    QString typed;
    open->Click = [&] {
        events << "open";
        dialog.Show(vbModal, &main);
        events << "closed";
    };
    ok->Click = [&] {
        typed = name->Text();
        events << "ok" + QString::number(list->Selected(1));
        dialog.Unload();
        // The long operation that follows disables the menus for a while.
        file->Enabled(false);
        QTimer::singleShot(300, [&] { file->Enabled(true); });
    };
    run->Click = [&] { events << "run"; };
    main.Show();

    UiScript script({"frmSpec\tcmdOpen\tclick", "frmExec\ttxtName\ttext\tА.001 СБ", "frmExec\tlstNaim\tcheck 1 1",
                     "# comment", "", "frmExec\tcmdOK\tclick", "frmSpec\tmnuFileRun\tclick"});
    RunScript(script);
    EXPECT_TRUE(script.IsFinished());
    EXPECT_EQ(events, QStringList({"open", "ok1", "closed", "run"})) << "the dialog was worked from inside its modal loop";
    EXPECT_EQ(typed, "А.001 СБ");
    EXPECT_EQ(ScriptLog(), QStringList({"script\tfrmSpec\tcmdOpen\tclick", "script\tfrmExec\ttxtName\ttext\tА.001 СБ",
                                        "script\tfrmExec\tlstNaim\tcheck 1 1", "script\tfrmExec\tcmdOK\tclick",
                                        "script\tfrmSpec\tmnuFileRun\tclick"}));
    main.Unload();
}

TEST_F(Scripted, ALineThatWaitsPastItsBoundEndsTheScriptWithALoggedLine)
{
    ScriptedWindow main("frmSpec");
    auto* button = new CommandButton(&main, "cmdApply");
    button->Enabled(false);
    int clicks = 0;
    button->Click = [&] { ++clicks; };
    main.Show();
    UiScript script({"frmSpec\tcmdApply\tclick", "frmSpec\tcmdApply\tclick"});
    script.Bound(300);
    QElapsedTimer clock;
    clock.start();
    RunScript(script);
    EXPECT_TRUE(script.IsFinished());
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ScriptLog(), QStringList{"script\ttimeout\tfrmSpec\tcmdApply\tclick"}) << "and the rest does not run";

    UiScript missing({"frmNone\tcmdApply\tclick"});
    missing.Bound(100);
    RunScript(missing);
    EXPECT_EQ(ScriptLog().last(), "script\ttimeout\tfrmNone\tcmdApply\tclick") << "a window never shown";
    main.Unload();
}

TEST_F(Scripted, QuitClosesEveryWindowAsTheTaskManagerDoesAndAnswerFeedsTheNextFileDialog)
{
    auto* main = new ScriptedWindow("frmSpec");
    auto* book = new ScriptedWindow("frmBook");
    auto* dialog = new CommonDialog(main, "cdlOpen");
    auto* pick = new CommandButton(main, "cmdPick");
    main->Show();
    book->Show();
    QString chosen;
    pick->Click = [&] {
        dialog->DialogTitle("Открыть");
        dialog->Filter("Книги Excel (*.xlsx)|*.xlsx");
        dialog->ShowOpen();
        chosen = dialog->FileName();
    };
    UiScript script({"frmSpec\t\tanswer\t/tmp/a.xlsx", "frmSpec\tcmdPick\tclick", "*\t\tquit"});
    RunScript(script);
    EXPECT_EQ(chosen, "/tmp/a.xlsx");
    EXPECT_EQ(main->modes, QList<int>{vbAppTaskManager});
    EXPECT_EQ(book->modes, QList<int>{vbAppTaskManager});
    EXPECT_FALSE(main->IsLoaded() || book->IsLoaded());
    EXPECT_TRUE(ScriptLog().contains("file\tОткрыть\tКниги Excel (*.xlsx)|*.xlsx"));
    delete main;
    delete book;
}

TEST_F(Scripted, AGridIsClickedByRowAndColumnAndDumpedBesideThePictures)
{
    ScriptedWindow main("frmSpec");
    auto* grid = new FlexGrid(&main, "fgSpec");
    grid->Index(0);
    grid->Move(0, 0, 3000, 2000);
    grid->Rows(5);
    grid->Cols(3);
    grid->TextMatrix(2, 1, "Корпус");
    QStringList events;
    grid->RowChange = [&] { events << "row" + QString::number(grid->Row()); };
    grid->Click = [&] { events << "click"; };
    // The other form's grid, hidden: a dump only reads, so it does not
    // wait for the grid to be shown.
    auto* hidden = new FlexGrid(&main, "fgSpec");
    hidden->Index(1);
    hidden->Rows(2);
    hidden->Visible(false);
    main.Show();
    const QString shots = m_dir.filePath("shots");
    qputenv("MAVO_SCREENSHOTS", shots.toUtf8());
    UiScript script({"frmSpec\tfgSpec(0)\tselect 2 1", "frmSpec\tfgSpec(0)\tdump", "frmSpec\tfgSpec(1)\tdump"});
    RunScript(script);
    qunsetenv("MAVO_SCREENSHOTS");
    EXPECT_EQ(events, QStringList({"row2", "click"}));
    QFile dump(shots + "/frmSpec.fgSpec(0).txt");
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(dump.readAll()), grid->Dump());
    QFile hiddenDump(shots + "/frmSpec.fgSpec(1).txt");
    ASSERT_TRUE(hiddenDump.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(hiddenDump.readAll()), hidden->Dump());
    EXPECT_FALSE(ScriptLog().join('\n').contains("timeout"));
    main.Unload();
}

TEST_F(Scripted, TheCommonDialogAsksTheServiceAndCancelRaisesOnlyWhenAsked)
{
    desktop::FileDialogRecorder files({"/work/a.xlsx", "", ""});
    CommonDialog dialog(nullptr, "cdlFile");
    dialog.DialogTitle("Сохранить как");
    dialog.Filter("Microsoft Excel Files (*.xlsx)|*.xlsx");
    dialog.InitDir("/work");
    dialog.FileName("a.xlsx");
    dialog.ShowSave();
    EXPECT_EQ(dialog.FileName(), "/work/a.xlsx");
    ASSERT_EQ(files.Dialogs().size(), 1u);
    EXPECT_TRUE(files.Dialogs()[0].save);
    EXPECT_EQ(files.Dialogs()[0].initDir, "/work");
    EXPECT_EQ(files.Dialogs()[0].fileName, "a.xlsx");
    EXPECT_EQ(files.Dialogs()[0].filter, "Microsoft Excel Files (*.xlsx)|*.xlsx");

    dialog.ShowOpen();
    EXPECT_EQ(dialog.FileName(), "") << "Cancel without CancelError: no name, so nothing is taken by mistake";
    EXPECT_FALSE(files.Dialogs()[1].save);
    dialog.CancelError(true);
    try {
        dialog.ShowOpen();
        ADD_FAILURE() << "Cancel must raise";
    } catch (const basic::BasicError& e) {
        EXPECT_EQ(e.Number, cdlCancel);
    }
}
