// Interactive picks from the answer queue (script and wait), the selection
// buffer, the file dialog, the logs and colours; and the commands that feed
// them from another process.
#include "platform/cadsession/tests/CommandRunner.h"
#include "platform/proe/BaseSession.h"
#include "platform/proe/Connector.h"
#include "platform/proe/Drawing.h"
#include "platform/proe/tests/ProeFixtures.h"
#include "platform/proe/tests/ProeTestHost.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace proe;
namespace fx = proe_fixtures;

// Sets up a drawing in an active window whose model really contains a part, so that picks can
// reach through the assembly. Assembly() gives its first component the id 12, and the paths {12}
// in the picks depend on korpus.prt being that component.
struct PickFixture : fx::ConnectedDrawing {
    PickFixture()
    {
        host.WriteModelFile("reduktor.asm.1", fx::Assembly({"korpus.prt"}));
        host.WriteModelFile("korpus.prt.1", fx::Part());
        RetrieveDrawing(fx::Drawing());
        (void)session.CreateModelWindow(drawing).Value().Activate();
    }
    // Gives the session behind the connection, so the tests can check the answer queue and the
    // logs directly instead of through further calls that would themselves consume answers or be
    // logged.
    Session& State() const { return *connection.LinkOf()->SessionOf(); }
    // ASSERT_TRUE returns only from this helper: an answer that is refused marks the test as
    // failed, but the test itself runs on.
    void Answer(const AnswerData& answer) const { ASSERT_TRUE(QueueAnswer(State(), answer)); }
    // Describes one picked item by kind and id. Fields such as view, root, path or model are set
    // by the caller on the returned answer before it is queued.
    static AnswerData Select(int kind, qint64 id, std::optional<Point> at = std::nullopt)
    {
        AnswerData answer;
        answer.what = QStringLiteral("select");
        answer.pick.kind = kind;
        answer.pick.id = id;
        answer.pick.at = at;
        return answer;
    }
    static AnswerData Simple(const QString& what, Point at = {0, 0})
    {
        AnswerData answer;
        answer.what = what;
        answer.at = at;
        return answer;
    }
};

TEST(ProePicks, ScriptedAnswersSelectCancelAndRunOut)
{
    PickFixture f;
    f.Answer(PickFixture::Select(kItemDetailNote, 20, Point{227, 85}));
    f.Answer(PickFixture::Simple("cancel"));
    // Answers are taken in the order they were queued. This call gets note 20, the next one the
    // cancel, and the third finds the queue empty.
    const auto picked = f.session.Select(SelectionOptions::Create("any_note")).Value();
    ASSERT_TRUE(picked);
    const Selection selection = picked->Item(0).Value();
    EXPECT_EQ(selection.SelItem, std::optional<Item>(*f.drawing.GetItemById(kItemDetailNote, 20).Value()));
    EXPECT_EQ(selection.SelModel()->ModelId(), f.drawing.ModelId());
    EXPECT_FALSE(f.session.Select(SelectionOptions::Create("any_note")).Value()) << "cancel";
    EXPECT_FALSE(f.session.Select(SelectionOptions::Create("dtl_symbol")).Value()) << "an empty queue cancels at once";
    EXPECT_EQ(f.session.MousePosition(0).Value(), Point({227, 85})) << "no move: the last select's point";

    f.Answer(PickFixture::Simple("move", {1, 2}));
    f.Answer(PickFixture::Simple("pick", {3, 4}));
    // This call takes the move off the queue. The second finds the pick at the front, leaves it
    // there and repeats the last position, so NextMousePick can still take {3, 4}.
    EXPECT_EQ(f.session.MousePosition(0).Value(), Point({1, 2}));
    EXPECT_EQ(f.session.MousePosition(0).Value(), Point({1, 2})) << "a pick is not a move";
    EXPECT_EQ(*f.session.NextMousePick(0).Value(), Point({3, 4}));
    EXPECT_FALSE(f.session.NextMousePick(0).Value());

    AnswerData file = PickFixture::Simple("file");
    file.file = "/p/d.drw.1";
    f.Answer(file);
    EXPECT_EQ(f.session.OpenFileDialog(FileOpenOptions::Create("*.drw")).Value().value_or(""), "/p/d.drw.1");
}

TEST(ProePicks, AMisfitFailsAndIsDroppedAndMaxTakesMany)
{
    PickFixture f;
    f.Answer(PickFixture::Select(kItemDetailNote, 20));
    f.Answer(PickFixture::Select(kItemSymbolInstance, 40));
    // The note at the front does not fit the filter, so the call fails and consumes it. Were it
    // kept, the next call would meet the note again instead of symbol 40.
    EXPECT_EQ(f.session.Select(SelectionOptions::Create("edge")).Description(), "Select: answer 20 is a note, 'edge' was asked");
    EXPECT_EQ(f.session.Select(SelectionOptions::Create("dtl_symbol")).Value()->Count().ValueOr(0), 1) << "the misfit went";

    // An edge of the part, through the assembly's component, in view 2.
    AnswerData edge = PickFixture::Select(kItemEdge, 5, Point{100, 150});
    edge.pick.view = 2;
    edge.pick.root = "reduktor.asm";
    // The pick is followed from the root: reduktor.asm, then its component 12, which is
    // korpus.prt, where edge 5 is defined.
    edge.pick.path = {12};
    f.Answer(edge);
    AnswerData surface = PickFixture::Select(kItemSurface, 7);
    surface.pick.model = "korpus.prt"; // picked in the part's own window
    f.Answer(surface);
    SelectionOptions two = SelectionOptions::Create("edge,surface");
    two.MaxNumSels = 2;
    // The same surface is queued a second time, so three answers wait for a call that may take
    // two.
    f.Answer(surface);
    const auto both = f.session.Select(two).Value();
    ASSERT_TRUE(both);
    ASSERT_EQ(both->Items().size(), 2);
    const Selection first = both->Items()[0];
    EXPECT_EQ(first.SelModel()->FileName().ValueOr(""), "korpus.prt") << "the model at the path's end";
    EXPECT_EQ(first.SelView2D->ItemId(), 2);
    EXPECT_EQ(first.Path, QList<qint64>({12}));
    EXPECT_EQ(both->Items()[1].SelItem->ItemKind(), kItemSurface);
    EXPECT_EQ(f.State().State().extra.answers.size(), 1) << "max 2 took two";

    // A surface answer also satisfies 'sldface', so this takes the remaining one and leaves the
    // queue empty for the next check.
    EXPECT_EQ(f.session.Select(SelectionOptions::Create("sldface")).Value()->Count().ValueOr(0), 1) << "the one left";
    f.Answer(PickFixture::Simple("pick", {1, 1}));
    EXPECT_EQ(f.session.Select(SelectionOptions::Create("surface")).Description(),
              "Select: the answer is a pick, a selection was asked");
    // An answer of the wrong sort is dropped as well, like a selection of the wrong kind.
    EXPECT_TRUE(f.State().State().extra.answers.isEmpty());
}

TEST(ProePicks, NearestItemsAndTheSelectionBuffer)
{
    PickFixture f;
    AnswerData near = PickFixture::Select(0, 0, Point{249, 149});
    // With near set the answer carries only a point, and its kind and id stay 0. The filter of
    // each call decides what is looked for, so the same answer yields symbol 40, placed at {250,
    // 150}, in one call and a view in the other.
    near.pick.near = true;
    f.Answer(near);
    f.Answer(near);
    EXPECT_EQ(f.session.Select(SelectionOptions::Create("dtl_symbol")).Value()->Item(0).Value().SelItem->ItemId(), 40);
    EXPECT_EQ(f.session.Select(SelectionOptions::Create("dwg_view")).Value()->Item(0).Value().SelView2D->ItemId(), 2)
        << "inside the outline";

    const SelectionBuffer buffer = f.session.SelectionBuffer().Value();
    Selection note;
    note.SelItem = *f.drawing.GetItemById(kItemDetailNote, 20).Value();
    ASSERT_TRUE(buffer.AddSelection(note));
    // The second client reads the buffer through a connection of its own, which shows that the
    // content lives in the shared session and not in the first client's object.
    const Connection other = f.host.Connect();
    const auto seen = f.host.SessionOf(other).SelectionBuffer().Value().Contents().Value().Items();
    ASSERT_EQ(seen.size(), 1) << "the buffer crosses clients";
    EXPECT_EQ(seen[0].SelItem->ItemId(), 20);
    ASSERT_TRUE(buffer.Clear());
    EXPECT_TRUE(buffer.Contents().Value().Items().isEmpty());
}

TEST(ProePicks, AsksMacrosPenCallsAndColoursAreLogged)
{
    PickFixture f;
    f.Answer(PickFixture::Select(kItemDetailNote, 20));
    (void)f.session.Select(SelectionOptions::Create("any_note"));
    (void)f.session.NextMousePick(0);
    ASSERT_TRUE(f.session.RunMacro("~ Command `ProCmdDwgRegen`;"));
    ASSERT_TRUE(f.session.CurrentGraphicsMode(1));
    ASSERT_TRUE(f.session.SetPenPosition({1, 2}));
    ASSERT_TRUE(f.session.DrawLine({3, 4}));
    const ProeExtra& extra = f.State().State().extra;
    ASSERT_EQ(extra.asks.size(), 2);
    // An entry holds the call, its filter, the number asked for and the answer taken, where 16:20
    // is the kind and id of the note. The second ask found an empty queue and is logged as a
    // cancel.
    EXPECT_EQ(extra.asks[0], (AskData{"Select", "any_note", 1, "select 16:20"}));
    EXPECT_EQ(extra.asks[1], (AskData{"NextMousePick", "", 1, "cancel"}));
    EXPECT_EQ(extra.macros, QStringList({"~ Command `ProCmdDwgRegen`;"}));
    // The change of graphics mode is logged along with the two pen calls, which puts DrawLine at
    // index 2. Its 2D point is stored with a third coordinate of 0.
    ASSERT_EQ(extra.pen.size(), 3);
    EXPECT_EQ(extra.pen[2], (PenData{"DrawLine", {3, 4, 0}}));
    EXPECT_EQ(f.session.StdColorRGB(2).Value(), (ColorRGB{1, 1, 1}));
    EXPECT_EQ(f.session.StdColorRGB(18).Description(), "StdColorRGB: colour 18 not supported");
}

// Runs the `proe` command against a session in another process, while the test also connects to
// that session as a program.
class ProePickCommand : public ::testing::Test, protected cadsession::CommandRunner {
protected:
    ProePickCommand() : CommandRunner(QStringLiteral("proe")) {}
};

TEST_F(ProePickCommand, AWaitingSelectIsAnsweredFromAnotherProcess)
{
    fx::WriteFixture(Path("d.drw.1"), proe::WriteModel(fx::Drawing()));
    // With "wait" an empty queue makes a selection wait for an answer, where the scripted tests
    // above get a cancel at once.
    ASSERT_TRUE(StartSession({"--cd", Path(""), "--picks", "wait"}));
    ASSERT_EQ(Call({"open", Path("d.drw")}).code, 0);
    // The kind has to be given as a number, as in 16:20; a word is refused before anything is
    // queued.
    EXPECT_EQ(Call({"answer", "select", "note:1"}).err, "proe: 'note:1' is no KIND:ID\n");
    EXPECT_EQ(Call({"answer", "pick", "1"}).code, 2);
    EXPECT_EQ(Call({"select", "16:20", "--view", "2"}).out, "selected\t1\n");

    const auto connection = Connector().Connect({}, {}, {}, {});
    ASSERT_TRUE(connection && connection.Value());
    const BaseSession session = connection.Value()->Session().Value();
    const auto buffer = session.SelectionBuffer().Value().Contents().Value().Items();
    ASSERT_EQ(buffer.size(), 1) << "`proe select` seen by a program";
    EXPECT_EQ(buffer[0].SelItem->ItemId(), 20);
    EXPECT_EQ(buffer[0].SelView2D->ItemId(), 2);

    // While the program waits, `status` shows the ask; then the answer comes.
    QStringList whileWaiting;
    // The pause gives Select time to start waiting; if it had not begun by then, the status lines
    // would not show the ask. The list is declared before the thread, so it outlives the thread
    // that writes to it.
    std::jthread feeder([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        whileWaiting = StatusLines();
        Call({"answer", "select", "19:40", "--at", "250", "150"});
    });
    const auto picked = session.Select(SelectionOptions::Create("dtl_symbol")).Value();
    // Joined before whileWaiting is read, since the feeder thread fills that list without a lock.
    feeder.join();
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->Item(0).Value().SelItem->ItemId(), 40);
    EXPECT_TRUE(whileWaiting.contains("waiting\tSelect\tdtl_symbol\t1")) << whileWaiting.join('\n').toStdString();
    EXPECT_EQ(session.MousePosition(0).Value(), Point({250, 150}));
    // MousePosition did not wait but was answered from the last selection's point, hence "last".
    // The earlier `proe select` is not among the asks.
    EXPECT_EQ(Call({"log", "--asks"}).out, "ask\t1\tSelect\tdtl_symbol\t1\tselect 19:40\n"
                                          "ask\t2\tMousePosition\t-\t1\tlast\n");
    EXPECT_EQ(Call({"answer", "cancel"}).out, "queued\t1\n");
    EXPECT_EQ(Call({"answer", "--clear"}).out, "queued\t0\n");
    EXPECT_EQ(StatusLines().value(0), "session\trunning\tPID\t1\twait\t1\t1\t0");
    EXPECT_EQ(StatusLines().last(), "diagnostics\t0\t0\t0\t0\t2");
    // Stopping and then waiting for the end keeps the session process from outliving the test.
    EXPECT_EQ(Call({"stop"}).code, 0);
    WaitForSessionEnd();
}

} // namespace
