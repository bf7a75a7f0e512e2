// The command `proe`, driven as a person or a script drives it.
#include "platform/proe/tests/ProeFixtures.h"
#include "platform/cadsession/tests/CommandRunner.h"
#include "platform/proe/Connector.h"
#include "platform/proe/Drawing.h"

#include <gtest/gtest.h>

namespace {

namespace fx = proe_fixtures;

class ProeCommand : public ::testing::Test, protected cadsession::CommandRunner {
protected:
    ProeCommand() : CommandRunner(QStringLiteral("proe")) {}
};

TEST_F(ProeCommand, TheRoadWithoutPicks)
{
    EXPECT_EQ(Call({"status"}).code, 3);
    EXPECT_EQ(Call({"status"}).out, "session\tnone\n");
    fx::WriteFixture(Path("work/config.pro"), "! the test's options\npro_symbol_dir ./symbols/\npro_format_dir /f/\npro_format_dir ./formats/\n");
    fx::WriteFixture(Path("work/d.drw.2"), proe::WriteModel(fx::Drawing()));
    fx::WriteFixture(Path("work/reduktor.asm.1"), proe::WriteModel(fx::Assembly({"korpus.prt"})));
    fx::WriteFixture(Path("work/korpus.prt.1"), proe::WriteModel(fx::Part()));
    EXPECT_EQ(Call({"session", "--picks", "never"}).code, 2);
    ASSERT_TRUE(StartSession({"--config", Path("work/config.pro"), "--picks", "wait"}));
    EXPECT_EQ(Call({"session"}).err, "proe: a session is already running\n");
    EXPECT_EQ(Call({"cd"}).out, "cd\t" + Path("work") + "/\n");
    EXPECT_EQ(Call({"config", "pro_format_dir"}).out, "config\tpro_format_dir\t" + Path("work/formats") + "/\n");
    EXPECT_EQ(Call({"config", "pro_material_dir", "/m/"}).out, "config\tpro_material_dir\t/m/\n");

    const cadsession::CommandOutcome opened = Call({"open", Path("work/d.drw")});
    ASSERT_EQ(opened.code, 0) << opened.err.toStdString();
    EXPECT_EQ(opened.out, "model\t1\tdrawing\tsaved\tcurrent\twindow\td.drw\t" + Path("work/d.drw.2") + "\t-\n"
                          "model\t2\tassembly\tsaved\t-\tnowindow\treduktor.asm\t" + Path("work/reduktor.asm.1") + "\t1\n"
                          "model\t3\tpart\tsaved\t-\tnowindow\tkorpus.prt\t" + Path("work/korpus.prt.1") + "\t2\n");
    EXPECT_EQ(StatusLines(), QStringList({"session\trunning\tPID\t1\twait\t3\t1\t0",
                                          "model\t1\tdrawing\tsaved\tcurrent\twindow\td.drw\t" + Path("work/d.drw.2") + "\t-",
                                          "model\t2\tassembly\tsaved\t-\tnowindow\treduktor.asm\t" + Path("work/reduktor.asm.1") + "\t1",
                                          "model\t3\tpart\tsaved\t-\tnowindow\tkorpus.prt\t" + Path("work/korpus.prt.1") + "\t2",
                                          "window\t1\t1\tactive", "diagnostics\t0\t0\t0\t0\t0"}));
    EXPECT_EQ(Call({"save"}).out, "saved\t" + Path("work/d.drw.2") + "\t" + Path("work/d.drw.2") + "\n")
        << "an unmodified model is not written";
    EXPECT_EQ(Call({"erase", "korpus.prt"}).err, "proe: Erase: korpus.prt is used by reduktor.asm\n");
    EXPECT_EQ(Call({"current", "reduktor.asm"}).code, 0);
    EXPECT_EQ(Call({"erase", Path("work/d.drw.2")}).code, 0);
    EXPECT_EQ(StatusLines().mid(0, 3), QStringList({"session\trunning\tPID\t1\twait\t2\t1\t0",
                                                    "model\t1\tassembly\tsaved\tcurrent\twindow\treduktor.asm\t"
                                                        + Path("work/reduktor.asm.1") + "\t-",
                                                    "model\t2\tpart\tsaved\t-\tnowindow\tkorpus.prt\t"
                                                        + Path("work/korpus.prt.1") + "\t1"}));
    EXPECT_EQ(Call({"current", "none.prt"}).err, "proe: no model 'none.prt' in session\n");
    EXPECT_EQ(Call({"open"}).code, 2);
    EXPECT_EQ(Call({"drop"}).out, "epoch\t2\n");
    EXPECT_EQ(Call({"drop", "--at", "Table.GetCellNote", "--after", "3", "--number", "462"}).out,
              "armed\tTable.GetCellNote\t3\n");
    EXPECT_EQ(Call({"drop", "--at", "Table.Explode"}).err, "proe: 'Table.Explode' is no countable member\n");
    EXPECT_EQ(Call({"drop", "--number", "7"}).err, "proe: the number is 462 or none\n");
    EXPECT_EQ(StatusLines().value(0), "session\trunning\tPID\t2\twait\t2\t1\t0");
    EXPECT_EQ(Call({"stop"}).code, 0);
    WaitForSessionEnd();
    EXPECT_EQ(Call({"status"}).code, 3);
}

// inspect of a part or an assembly ends with its mass; an assembly's
// components say whether their models are in session.
TEST_F(ProeCommand, InspectTellsTheMassAndWhichComponentsAreInSession)
{
    fx::WriteFixture(Path("reduktor.asm.1"), proe::WriteModel(fx::Assembly({"korpus.prt", "missing.prt"})));
    fx::WriteFixture(Path("korpus.prt.1"), proe::WriteModel(fx::Part()));
    const auto records = [this](const QString& model, const QString& kind) {
        QStringList found;
        for (const QString& line : Call({"inspect", model}).out.split('\n')) {
            if (line.startsWith(kind + '\t'))
                found.append(line);
        }
        return found;
    };
    EXPECT_EQ(records(Path("korpus.prt"), "mass"), QStringList{"mass\t0.98125\t7.85\t125000\tSTEEL_45"})
        << "a part's mass needs no session";
    EXPECT_EQ(records(Path("reduktor.asm"), "component").value(0).section('\t', 6, 6), "missing") << "no session";
    ASSERT_TRUE(StartSession({"--cd", Path("")}));
    ASSERT_EQ(Call({"retrieve", Path("reduktor.asm")}).code, 0);
    const QStringList components = records("reduktor.asm", "component");
    ASSERT_EQ(components.size(), 2);
    EXPECT_EQ(components[0].section('\t', 5, 6), "korpus.prt\tinsession");
    EXPECT_EQ(components[1].section('\t', 5, 6), "missing.prt\tmissing");
    EXPECT_EQ(records("reduktor.asm", "mass"), QStringList{"mass\t0.98125\t0\t125000\t-"})
        << "the components in session summed";
    EXPECT_EQ(Call({"stop"}).code, 0);
    WaitForSessionEnd();
}

TEST_F(ProeCommand, AProgramsChangeIsSeenAndGuardsTheStop)
{
    fx::WriteFixture(Path("d.drw.1"), proe::WriteModel(fx::Drawing()));
    ASSERT_TRUE(StartSession({"--cd", Path("")}));
    ASSERT_EQ(Call({"open", Path("d.drw")}).code, 0);
    {
        // A program connected to the command's session, as the adapter is.
        const auto connection = proe::Connector().Connect({}, {}, {}, {});
        ASSERT_TRUE(connection && connection.Value());
        const auto current = connection.Value()->Session().Value().CurrentModel().Value();
        ASSERT_TRUE(current);
        const proe::Drawing drawing = proe::Drawing::From(*current).Value();
        ASSERT_TRUE(drawing.CurrentSheetNumber(2));
        EXPECT_FALSE(drawing.IsModified().ValueOr(true)) << "a sheet switch is no content change";
        ASSERT_TRUE(drawing.AddSheet());
        ASSERT_TRUE(connection.Value()->Disconnect({}));
    }
    EXPECT_EQ(StatusLines().value(1),
              "model\t1\tdrawing\tmodified\tcurrent\twindow\td.drw\t" + Path("d.drw.1") + "\t-");
    EXPECT_TRUE(Call({"inspect", "d.drw"}).out.contains("sheet\t2\tA4\t0\t210\t297\t0.5\t10\t20\t2\t-\tcurrent\n"));
    EXPECT_EQ(Call({"svg", "d.drw"}).err, "proe: drawn from the session\n");
    EXPECT_EQ(Call({"stop"}).err, "proe: modified: d.drw\n");
    EXPECT_EQ(Call({"erase", "d.drw"}).err, "proe: modified: d.drw\n");
    EXPECT_EQ(Call({"save"}).out, "saved\t" + Path("d.drw.1") + "\t" + Path("d.drw.2") + "\n");
    EXPECT_EQ(Call({"svg", Path("d.drw.1")}).err, "proe: drawn from the file\n") << "an old version is no model in session";
    ASSERT_TRUE(proe::Drawing::From(*proe::Connector().Connect({}, {}, {}, {}).Value()->Session().Value().CurrentModel().Value())
                    .Value()
                    .DeleteSheet(3));
    EXPECT_EQ(Call({"stop"}).code, 1);
    EXPECT_EQ(Call({"stop", "--discard"}).code, 0);
    WaitForSessionEnd();
    EXPECT_EQ(Call({"status"}).out, "session\tnone\n");
}

} // namespace
