// The adapter's session and document members on a stand-in session of the
// test's own.
#include "mavo/cad/inventor/clsKesp.h"
#include "mavo/cad/inventor/frmStatus.h"

#include "mavo/cad/catia/tests/NoAccessBox.h"
#include "mavo/common/modGlobals.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include "platform/inventor/FixtureMaker.h"
#include "platform/inventor/tests/InventorTestHost.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

using inventor::FixtureMaker;
using inventor::InventorTestHost;

// A session whose add-ins the test chooses.
class KespAddInHost : public cadsession::TestHost<inventor::InventorModel> {
public:
    // The list is captured by value, so the callback that fills the session state holds its own
    // copy and does not depend on the caller's table.
    explicit KespAddInHost(QList<inventor::AddInEntry> addins)
        : TestHost(true, [addins](inventor::SessionState& state) { state.extra.addins = addins; })
    {
        // Attached before the announcement, because Announce registers this very object under the
        // program id by which the adapter looks for a session.
        application = inventor::Application::Attach(faults);
        Announce(QString::fromLatin1(inventor::kProgId), application);
    }
    std::shared_ptr<inventor::Application> application;
};

// The host is declared before the adapter, so the session is announced before kesp exists and is
// destroyed after it. Tests that need no running Inventor use KespAttach instead.
class KespTest : public FormsTest {
protected:
    // The assertion ends only this helper, not the calling test; a failed opening is still
    // recorded, and the test runs on into its own expectations.
    void Open(const QString& path) { ASSERT_TRUE(host.application->Documents().Value().Open(path)); }

    InventorTestHost host;
    clsKesp kesp;
    forms::Form form{"frmTT"};
    // The initializer uses form, so form has to stay declared above panel.
    forms::Panel* panel = (new forms::StatusBar(&form, "sbStatus"))->AddPanel("state");
};

// Has no host member, so no session is announced here and each attempt to attach fails.
class KespAttach : public FormsTest {};

// The message has two ways out: a box when no panel is passed, the panel's text when one is. The
// running box count shows which way each call took: 1 after the first call, still 1 after the
// panel call, 2 after AipApp.
TEST_F(KespAttach, NoInventorGivesOneBoxOrThePanelText)
{
    desktop::MsgBoxRecorder boxes;
    clsKesp kesp;
    EXPECT_FALSE(kesp.IsAIOpen());
    // The helper can fail fatally, which would end only the helper; the wrapper ends this test as
    // well, so the later counts never start from a wrong box count.
    ASSERT_NO_FATAL_FAILURE(ExpectOneNoAccessBox(boxes, "Нет доступа к Autodesk Inventor"));

    forms::Form form("frmTT");
    forms::Panel* panel = (new forms::StatusBar(&form, "sbStatus"))->AddPanel("state");
    EXPECT_FALSE(kesp.IsDrawDoc(panel));
    EXPECT_EQ(panel->Text(), "Нет доступа к Autodesk Inventor");
    EXPECT_EQ(boxes.Boxes().size(), 1u) << "the panel takes the message";
    // The other tests never attach.
    EXPECT_FALSE(kesp.IsAsseDoc());
    EXPECT_FALSE(kesp.IsPartDoc());
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    // Reading the application attaches anew, with the box.
    EXPECT_EQ(kesp.AipApp(), nullptr);
    EXPECT_EQ(boxes.Boxes().size(), 2u);
}

TEST_F(KespTest, AttachingShowsAHiddenInventor)
{
    // Hidden first, so that the visibility found after the call can only come from the attachment.
    ASSERT_TRUE(host.application->Visible(false));
    EXPECT_TRUE(kesp.IsAIOpen(panel));
    EXPECT_EQ(panel->Text(), "");
    EXPECT_TRUE(host.application->Visible().Value());
    EXPECT_NE(kesp.AipApp(), nullptr);
}

// The stop flag is looked at after the connection is made but before the panel is cleared. The
// caller therefore gets false while the progress text remains, and the next call finds the adapter
// already attached and clears the text.
TEST_F(KespTest, AStopDuringTheAttachmentGivesFalseWithoutMessage)
{
    Open(host.WriteDocument("Лист.idw", FixtureMaker::Drawing(1)));
    desktop::MsgBoxRecorder boxes;
    gbStop = true;
    EXPECT_FALSE(kesp.IsAIOpen(panel));
    // The flag is global: left set, it would also stop the IsDrawDoc call below and the tests that
    // follow.
    gbStop = false;
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(panel->Text(), "Подключение к Autodesk Inventor...");
    // The attachment was made: the drawing test goes on without another.
    EXPECT_TRUE(kesp.IsDrawDoc(panel));
    EXPECT_EQ(panel->Text(), "");
}

TEST_F(KespTest, DrawingGivesItsSheetCountActiveSheetAndVersion)
{
    const QString path = host.WriteDocument("Три листа.idw", FixtureMaker::Drawing(3));
    Open(path);
    const auto drawing = inventor::AsDrawing(*host.application->ActiveDocument().Value());
    // Sheet 2 of 3 is made active so that the active sheet number differs from both the count and
    // the number of the first sheet; swapped output arguments would show.
    ASSERT_TRUE(drawing->Sheets().Item(2).Value().Activate());
    QString ffn;
    qint32 appVer = 0, count = 0, active = 0;
    EXPECT_TRUE(kesp.IsDrawDoc(ffn, appVer, count, active, panel));
    EXPECT_EQ(ffn, QDir::toNativeSeparators(path));
    EXPECT_EQ(appVer, 14);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(active, 2);
    EXPECT_EQ(panel->Text(), "");
    // A marker value: it tells an untouched argument from one that was emptied.
    QString other = "old";
    EXPECT_FALSE(kesp.IsAsseDoc(other));
    EXPECT_EQ(other, "old") << "only a match writes the path";
    EXPECT_FALSE(kesp.IsPartDoc());
}

TEST_F(KespTest, AnUnsavedDrawingGivesItsDocumentNameAndNoDocumentGivesNone)
{
    ASSERT_TRUE(kesp.IsAIOpen());
    // The new drawing has never been saved and so has no path; the call below falls back to the
    // document's name, Drawing1.
    EXPECT_TRUE(kesp.AddDrawDoc());
    QString ffn;
    EXPECT_TRUE(kesp.IsDrawDoc(ffn, panel));
    EXPECT_EQ(ffn, "Drawing1");

    ASSERT_TRUE(host.application->ActiveDocument().Value()->Close(true));
    // On failure the drawing test empties the path, unlike IsAsseDoc, which leaves its argument
    // alone. The marker makes that difference visible.
    ffn = "old";
    EXPECT_FALSE(kesp.IsDrawDoc(ffn, panel));
    EXPECT_EQ(ffn, "");
    EXPECT_EQ(panel->Text(), "Чертеж не доступен");
}

TEST_F(KespTest, AssembliesAndPartsByTheirType)
{
    ASSERT_TRUE(kesp.IsAIOpen());
    const QString part = host.WriteDocument("Плита.ipt", FixtureMaker::Part(300, "Сталь 3"));
    const QString assembly = host.WriteDocument("Узел.iam", FixtureMaker::Assembly());
    QString path;
    qint32 appVer = 0;
    Open(part);
    EXPECT_TRUE(kesp.IsPartDoc(path, appVer));
    EXPECT_EQ(path, QDir::toNativeSeparators(part));
    EXPECT_EQ(appVer, 14);
    EXPECT_FALSE(kesp.IsAsseDoc());
    EXPECT_FALSE(kesp.IsDrawDoc());
    // The part stays open; the assembly becomes the active document, and it is the active one
    // whose type the three tests judge.
    Open(assembly);
    EXPECT_TRUE(kesp.IsAsseDoc(path));
    EXPECT_EQ(path, QDir::toNativeSeparators(assembly));
    EXPECT_FALSE(kesp.IsPartDoc());
}

TEST_F(KespTest, ProjectsFolderWithoutItsTrailingSeparator)
{
    ASSERT_TRUE(kesp.IsAIOpen());
    QString folder = "old";
    EXPECT_EQ(kesp.RES_DirProjects(folder), "");
    EXPECT_EQ(folder, "old") << "no projects folder leaves the name";

    // The separator at the end has to go before the last folder name is taken, since otherwise
    // nothing would follow the last separator. The second path, without one, must lose no
    // character.
    const QString projects = QDir::toNativeSeparators("/work/Проекты/");
    ASSERT_TRUE(host.application->ProjectsFolder(projects));
    EXPECT_EQ(kesp.RES_DirProjects(folder), QDir::toNativeSeparators("/work/Проекты"));
    EXPECT_EQ(folder, "Проекты");
    ASSERT_TRUE(host.application->ProjectsFolder(QDir::toNativeSeparators("/work/Projects")));
    EXPECT_EQ(kesp.RES_DirProjects(folder), QDir::toNativeSeparators("/work/Projects"));
    EXPECT_EQ(folder, "Projects");
}

// Switching is counted, not just the final state: 2 means one change away from the state found and
// one back to it, so "on" goes on, off, on and "off" goes off, on, off.
TEST(KespAddIns, TheKespAddInIsSwitchedBackToItsStateWhateverItsCase)
{
    forms::EnsureApplication();
    struct Case {
        const char* what;
        QList<inventor::AddInEntry> addins;
        bool activated; // the "Kesp" one's state after the call
        qint64 switches;
    };
    // The entry under test stands last in each list, because the check below reads the last
    // add-in. KespTools shows that the whole name has to match, not its beginning: it gets no
    // switch at all.
    const Case cases[] = {
        {"on", {{"Прочее", true}, {"Kesp", true}}, true, 2},
        {"off, lower case", {{"kesp", false}}, false, 2},
        {"none of that name", {{"KespTools", true}}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KespAddInHost host(c.addins);
        desktop::MsgBoxRecorder boxes;
        clsKesp kesp;
        ASSERT_TRUE(kesp.IsAIOpen());
        kesp.AddInsActivateDeactivate();
        EXPECT_TRUE(boxes.Boxes().empty());
        const inventor::InventorExtra& extra = host.application->SessionOf()->State().extra;
        EXPECT_EQ(extra.addinSwitches, c.switches);
        EXPECT_EQ(extra.addins.last().activated, c.activated);
    }
}

// No session is announced, so both members fail. Each catches its own failure and shows a box that
// begins with its name, and AddDrawDoc returns false besides.
TEST(KespAddIns, AFailureIsShownWithTheMemberName)
{
    forms::EnsureApplication();
    desktop::MsgBoxRecorder boxes;
    clsKesp kesp;
    kesp.AddInsActivateDeactivate();
    EXPECT_FALSE(kesp.AddDrawDoc());
    // Fatal, because the two lines below index into the list.
    ASSERT_EQ(boxes.Prompts().size(), 2);
    EXPECT_TRUE(boxes.Prompts()[0].startsWith("AddInsActivateDeactivate: ")) << qPrintable(boxes.Prompts()[0]);
    EXPECT_TRUE(boxes.Prompts()[1].startsWith("AddDrawDoc: ")) << qPrintable(boxes.Prompts()[1]);
}

TEST_F(KespAttach, TheProgressWindowShowsItsStateCentredOnTheScreen)
{
    frmStatus& status = frmStatus::Default();
    status.Show(forms::vbModeless);
    status.lblState->Caption("Вид 1 из 3");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The division gives 192 by 38 pixels. The frame geometry includes any window border, so it
    // equals the bare form size only when there is none.
    EXPECT_EQ(status.frameGeometry().size(), QSize(2880 / 15, 570 / 15)) << "no border";
    // Halving whole pixels may round either way, hence the tolerance of one.
    EXPECT_LE(std::abs(status.frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_EQ(status.cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(status.lblState->Caption(), "Вид 1 из 3");
    status.Unload();
    // Existing only looks for the window and creates none, so null proves that Unload released the
    // shared instance that Default had made.
    EXPECT_EQ(frmStatus::Existing(), nullptr);
}

} // namespace
