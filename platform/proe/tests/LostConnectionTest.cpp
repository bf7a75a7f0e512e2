// The lost connection as an epoch: a drop loses every Connection made
// before it while the session and its models stay; armed drops fire at the
// n-th call of a member across clients; the members the adapter's check
// points name are countable.
#include "platform/proe/MemberNames.h"
#include "platform/proe/tests/ProeFixtures.h"
#include "platform/proe/tests/ProeTestHost.h"

#include <gtest/gtest.h>

namespace {

using namespace proe;
namespace fx = proe_fixtures;

// A drop ends connections, not the session: handles made before it fail, while a new connection
// finds the same models and the same current drawing.
TEST(ProeLostConnection, ADropLosesOldHandlesAndANewConnectionFindsTheSameDrawing)
{
    fx::ProeTestHost host;
    host.WriteModelFile("d.drw.1", fx::Drawing());
    const Connection old = host.Connect();
    const BaseSession session = host.SessionOf(old);
    const Model drawing = host.Retrieve(session, "d.drw");
    ASSERT_TRUE(session.CreateModelWindow(drawing).Value().Activate());
    // Flushed so that the client connecting next shares this session with its model and current
    // window.
    ASSERT_TRUE(old.LinkOf()->SessionOf()->Flush());
    // The list is fetched before the drop, so that reading an item from it afterwards tests an old
    // handle.
    const auto models = session.ListModels().Value();

    // The drop comes from another client, as `proe drop` does.
    const Connection other = host.Connect();
    // The result counts the connections lost, here old and other: the client that causes the drop
    // loses its own too.
    EXPECT_EQ(DropConnections(*other.LinkOf()->SessionOf(), kConnectionLost), 2);
    EXPECT_FALSE(old.IsRunning());
    // One call each through a model, a session, a list and the connection itself, so that every
    // kind of old handle is seen to fail alike.
    for (const basic::ErrObject& error : {drawing.FileName().Error(), session.ListModels().Error(),
                                          models.Item(0).Error(), old.Session().Error()}) {
        EXPECT_EQ(error.Number, kConnectionLost);
        EXPECT_EQ(error.Description, "The connection to Pro/ENGINEER is lost");
    }
    EXPECT_FALSE(other.IsRunning()) << "made before the drop too";

    // Reconnecting: the same models, the same current drawing.
    const Connection fresh = host.Connect();
    EXPECT_TRUE(fresh.IsRunning());
    const auto current = host.SessionOf(fresh).CurrentModel();
    ASSERT_TRUE(current && current.Value());
    // The old handle still compares equal to the new one, since both mean the same model, although
    // calls through the old one fail.
    EXPECT_TRUE(*current.Value() == drawing);
    EXPECT_EQ(current.Value()->FileName().ValueOr(""), "d.drw");
    EXPECT_EQ(host.SessionOf(fresh).ListModels().Value().Count().ValueOr(0), 1);

    // Disconnect loses only that Connection.
    const Connection second = host.Connect();
    ASSERT_TRUE(second.Disconnect({}));
    EXPECT_FALSE(second.IsRunning());
    EXPECT_TRUE(fresh.IsRunning());
}

// The fault plan counts calls of one named member. FileName is called twice with success, the
// Origin call between them does not count, and the third FileName call fails.
TEST(ProeLostConnection, TheFaultPlanLosesTheConnectionAtTheNthCall)
{
    fx::ProeTestHost host;
    host.WriteModelFile("p.prt.1", fx::Part());
    const Connection connection = host.Connect();
    const Model part = host.Retrieve(host.SessionOf(connection), "p.prt");
    host.faults->LoseConnection("Model.FileName", 3, kServerUnavailable);
    EXPECT_TRUE(part.FileName());
    EXPECT_TRUE(part.Origin()) << "other members are not counted";
    EXPECT_TRUE(part.FileName());
    const auto third = part.FileName();
    ASSERT_FALSE(third);
    EXPECT_EQ(third.Error().Number, kServerUnavailable);
    EXPECT_EQ(third.Description(), "The remote server is not available");
    EXPECT_EQ(part.Type().Error().Number, kServerUnavailable) << "every later call of the old epoch";
    // The new connection belongs to a later epoch, and the model retrieved before the drop is
    // still in the session.
    const Connection again = host.Connect();
    EXPECT_EQ(host.SessionOf(again).ListModels().Value().Count().ValueOr(0), 1);
}

// The count is shared between clients: part makes the first call, theirs the second, and part's
// next call is the third, which drops both connections.
TEST(ProeLostConnection, AnArmedDropCountsCallsAcrossClients)
{
    fx::ProeTestHost host;
    host.WriteModelFile("p.prt.1", fx::Part());
    const Connection first = host.Connect();
    const Model part = host.Retrieve(host.SessionOf(first), "p.prt");
    // The second client looks the part up by file name without retrieving it, so the first
    // client's session state is flushed before it connects.
    ASSERT_TRUE(first.LinkOf()->SessionOf()->Flush());
    const Connection second = host.Connect();
    const auto theirs = host.SessionOf(second).ModelFromFileName("p.prt").Value();
    ASSERT_TRUE(theirs);
    ArmDrop(*second.LinkOf()->SessionOf(), "Model.IsModified", 3, kConnectionLost);
    EXPECT_TRUE(part.IsModified());
    EXPECT_TRUE(theirs->IsModified());
    const auto fired = part.IsModified();
    ASSERT_FALSE(fired);
    EXPECT_EQ(fired.Error().Number, kConnectionLost);
    EXPECT_EQ(theirs->FileName().Error().Number, kConnectionLost);
    const Connection third = host.Connect();
    const auto model = host.SessionOf(third).ModelFromFileName("p.prt").Value();
    // This checks that the call succeeds, not that the part is modified: the same member works
    // again on a new connection.
    EXPECT_TRUE(model->IsModified()) << "the drop fired once";
}

// Once the session has ended, connecting succeeds with an empty value and no error, so callers
// must check the value as well.
TEST(ProeLostConnection, AfterTheEndNoConnection)
{
    fx::ProeTestHost host;
    const Connection connection = host.Connect();
    const BaseSession session = host.SessionOf(connection);
    ASSERT_TRUE(Session::End());
    EXPECT_FALSE(connection.IsRunning());
    EXPECT_EQ(session.ListModels().Error().Number, kConnectionLost);
    EXPECT_FALSE(Connector().Connect({}, {}, {}, {}).Value());
    EXPECT_FALSE(Connector().ConnectWithArgs({}, {}, {}, {}, {}).Value());
    // The argument check comes before the search for a session: a host is refused with an error
    // even though nothing is running.
    EXPECT_EQ(Connector().Connect("host", {}, {}, {}).Description(), "Connect: only empty arguments are supported");
}

TEST(ProeLostConnection, TheCheckPointMembersAreCountable)
{
    // Some names carry an argument, such as a kind or True and False, so calls of one member can
    // be counted separately by argument.
    for (const char* member :
         {"Dimension.Texts", "Drawing.ListItems(10)", "Table.GetText", "Table.GetCellNote", "Drawing.ListDetailItems(1)",
          "Note.GetInstructions", "Drawing.ListDetailItems(3)", "Symbol.GetInstructions", "Drawing.ListTables",
          "Sequence.Item", "Table.GetColumnCount", "Table.GetColumnSize", "CellDescriptor.Create",
          "Instructions.TextLines", "Drawing.GetItemById", "Note.GetInstructions(True)", "Note.GetInstructions(False)"})
        EXPECT_TRUE(IsCountable(member)) << member;
    // An unknown name is reported as not countable, so a misspelt member can be told from one that
    // is merely not called.
    EXPECT_FALSE(IsCountable("Table.Explode"));
}

} // namespace
