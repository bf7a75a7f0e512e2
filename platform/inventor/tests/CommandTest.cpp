// The command `inventor`, driven as a person or a script drives it, and a
// program attached to the session it runs.
#include "platform/cadsession/tests/CommandRunner.h"
#include "platform/com/RunningObjects.h"
#include "platform/inventor/DocumentWriter.h"
#include "platform/inventor/FixtureMaker.h"
#include "platform/inventor/InventorAnnotations.h"
#include "platform/inventor/InventorApplication.h"
#include "platform/inventor/tests/AnnotatedDrawing.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using InvOutcome = cadsession::CommandOutcome;

class InventorCommand : public ::testing::Test {
protected:
    InvOutcome Run(const QStringList& args) const { return m_runner.Call(args); }
    bool StartSession(const QStringList& options = {}) { return m_runner.StartSession(options); }

    QString Write(const QString& name, const inventor::DocumentData& data)
    {
        const QString path = QDir(root.Path()).filePath(name);
        (void)inventor::SaveBytes(path, inventor::WriteDocument(data));
        return path;
    }

    // The status records without the host's pid.
    QStringList StatusLines() const { return m_runner.StatusLines(); }

    cadsession::CommandRunner m_runner{QStringLiteral("inventor")};
    registry::TempPlatformRoot& root = m_runner.root;
    const QProcessEnvironment& m_env = m_runner.Environment();
    QProcess& m_session = m_runner.Host();
};

TEST_F(InventorCommand, WithoutASessionEverySubcommandSaysSo)
{
    const InvOutcome status = Run({"status"});
    EXPECT_EQ(status.code, 3);
    EXPECT_EQ(status.out, "session\tnone\n");
    EXPECT_EQ(status.err, "inventor: no running session\n");
    const InvOutcome json = Run({"status", "--json"});
    EXPECT_EQ(QJsonDocument::fromJson(json.out.toUtf8()).object().value("session").toObject().value("state"), "none");
    EXPECT_EQ(Run({"open", "x.idw"}).code, 3);
    EXPECT_EQ(Run({"version"}).code, 3);
    EXPECT_EQ(Run({}).code, 2);
    EXPECT_EQ(Run({"open"}).code, 3) << "the session is looked for before the arguments";
    EXPECT_EQ(Run({"status", "--bogus"}).code, 2);
    EXPECT_FALSE(com::GetObject(QString::fromLatin1(inventor::kProgId))) << "attach only, nothing is started";
}

// A session whose manifest cannot be read still runs: the commands say so,
// and no second session starts over it; once its host is gone the damaged
// manifest is no session and a new one starts.
TEST_F(InventorCommand, ADamagedManifestIsNoAbsentSession)
{
    ASSERT_TRUE(StartSession());
    const QString manifest = QDir(root.Path()).filePath("inventor/session/session.json");
    {
        QFile file(manifest);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("{\"format\":");
    }
    const InvOutcome status = Run({"status"});
    EXPECT_EQ(status.code, 1);
    EXPECT_EQ(status.out, "session\tdamaged\n");
    EXPECT_TRUE(status.err.startsWith("inventor: the session's manifest is damaged: ")) << status.err.toStdString();
    const InvOutcome json = Run({"status", "--json"});
    EXPECT_EQ(QJsonDocument::fromJson(json.out.toUtf8()).object().value("session").toObject().value("state"),
              "damaged");
    const InvOutcome open = Run({"open", "x.idw"});
    EXPECT_EQ(open.code, 1);
    EXPECT_TRUE(open.err.contains("damaged")) << open.err.toStdString();
    QProcess second;
    second.setProcessEnvironment(m_env);
    second.start(QStringLiteral(MAVO_PROGRAM_DIR) + QStringLiteral("/inventor"), {"session"});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(second.readAllStandardError().startsWith("inventor: a session is already running, its manifest damaged"));

    m_session.kill();
    m_session.waitForFinished(10000);
    EXPECT_EQ(Run({"status"}).code, 3) << "a damaged manifest without its host is no session";
    ASSERT_TRUE(StartSession()) << "and a new one starts over it";
    EXPECT_EQ(Run({"status"}).code, 0);
}

TEST_F(InventorCommand, ASessionServesTheCommandAndAttachedPrograms)
{
    ASSERT_TRUE(StartSession({"--version", "13", "--projects", "/work/Проекты/"}));
    EXPECT_EQ(Run({"session"}).err, "inventor: a session is already running\n");

    inventor::DocumentData assembly = inventor::FixtureMaker::Assembly();
    inventor::FixtureMaker::AddOccurrence(assembly, "Плита:1", "Плита.ipt");
    const QString plate = Write("Плита.ipt", inventor::FixtureMaker::Part(300, "Сталь 3"));
    const QString top = Write("Кронштейн.iam", assembly);
    const QString drawing = Write("Кронштейн.idw", inventor::FixtureMaker::Drawing(2));
    const InvOutcome opened = Run({"open", top});
    ASSERT_EQ(opened.code, 0) << opened.err.toStdString();
    EXPECT_EQ(opened.out, "document\t1\tassembly\tsaved\tactive\twindow\tКронштейн.iam\t" + top + "\n"
                          "document\t2\tpart\tsaved\t-\treference\tПлита.ipt\t" + plate + "\n");
    ASSERT_EQ(Run({"open", drawing, "--invisible"}).code, 0);
    ASSERT_EQ(Run({"new", "drawing"}).code, 0);
    ASSERT_EQ(Run({"activate", "Кронштейн.idw"}).code, 1) << "an invisible document has no window";
    ASSERT_EQ(Run({"open", drawing}).code, 0);
    ASSERT_EQ(Run({"activate", drawing, "--sheet", "Лист:2"}).code, 0);
    ASSERT_EQ(Run({"addin", "KESP", "off"}).code, 0);
    EXPECT_EQ(Run({"addins"}).out, "addin\t1\tKesp\toff\n");
    EXPECT_EQ(Run({"version"}).out, "version\t13\n");
    EXPECT_EQ(Run({"projects"}).out, "projects\t/work/Проекты/\n");
    EXPECT_EQ(StatusLines().join('\n').toStdString(),
              (QStringList{"session\trunning\tPID\tvisible\t13\t4\t3\t/work/Проекты/",
                           "addin\t1\tKesp\toff",
                           "document\t1\tassembly\tsaved\t-\twindow\tКронштейн.iam\t" + top,
                           "document\t2\tpart\tsaved\t-\treference\tПлита.ipt\t" + plate,
                           "document\t3\tdrawing\tsaved\tactive\twindow\tКронштейн.idw\t" + drawing,
                           "sheet\t3\t1\tЛист:1\t9996\tA3\tlandscape\t42\t29.7\t-\t-",
                           "sheet\t3\t2\tЛист:2\t9996\tA3\tlandscape\t42\t29.7\tactive\t-",
                           "document\t4\tdrawing\tunsaved\t-\twindow\tDrawing1\t-",
                           "sheet\t4\t1\tЛист:1\t9996\tA3\tlandscape\t42\t29.7\tactive\t-",
                           "diagnostics\t0\t0\t0\t0\t1\t3\t0\t0"})
                  .join('\n')
                  .toStdString());

    // A program attached to the session sees the same documents and changes them.
    {
        const auto application = com::As<inventor::IInventorApplication>(com::GetObject(QString::fromLatin1(inventor::kProgId)));
        ASSERT_TRUE(application);
        EXPECT_EQ(application->SoftwareVersionMajor().ValueOr(0), 13);
        EXPECT_TRUE(application->Visible().ValueOr(false));
        const auto active = application->ActiveDocument().Value();
        ASSERT_TRUE(active);
        EXPECT_EQ(active->DisplayName().Value(), "Кронштейн.idw");
        const auto part = application->Documents().Value().ItemByName(plate).Value();
        ASSERT_TRUE(part.PropertySets().Item(3).Value().Item(2).Value().Value("АБВГ.301001.000"));
        ASSERT_TRUE(application->Flush());
    }
    EXPECT_TRUE(StatusLines().contains("document\t2\tpart\tunsaved\t-\treference\tПлита.ipt\t" + plate));

    // Stop keeps unsaved work unless told to drop it.
    const InvOutcome refused = Run({"stop"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, "inventor: unsaved changes: Плита.ipt, Drawing1\n");
    EXPECT_EQ(Run({"close", "Drawing1"}).err, "inventor: unsaved changes: Drawing1\n");
    ASSERT_EQ(Run({"close", "Drawing1", "--discard"}).code, 0);
    ASSERT_EQ(Run({"save", top}).code, 0) << "saves the dirty dependent too";
    const InvOutcome stopped = Run({"stop"});
    EXPECT_EQ(stopped.code, 0) << stopped.err.toStdString();
    EXPECT_TRUE(m_session.waitForFinished(10000));
    EXPECT_EQ(Run({"status"}).code, 3);
    EXPECT_TRUE(QFile(plate).open(QIODevice::ReadOnly));
    QFile file(plate);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("АБВГ.301001.000"));
}

// select sets what a program attached to the session finds selected.
TEST_F(InventorCommand, AddInSwitchesRefuseAnUnknownNameAndAnUnknownState)
{
    ASSERT_TRUE(StartSession());
    struct Case {
        QStringList args;
        int code;
        QString err;
    };
    const Case cases[] = {
        {{"addin", "Nothing", "on"}, 1, "inventor: no add-in 'Nothing'\n"},
        {{"addin", "Kesp", "maybe"}, 2, ""},
        {{"addin", "Kesp"}, 2, ""},
        {{"addins", "Kesp"}, 2, ""},
    };
    for (const Case& c : cases) {
        const InvOutcome run = Run(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString();
        if (!c.err.isEmpty())
            EXPECT_EQ(run.err, c.err) << c.args.join(' ').toStdString();
        else
            EXPECT_TRUE(run.err.startsWith("usage: inventor session")) << c.args.join(' ').toStdString();
    }
    EXPECT_EQ(Run({"addins"}).out, "addin\t1\tKesp\ton\n") << "a refused switch changes nothing";
}

TEST_F(InventorCommand, SelectSetsTheSelectionThatProgramsSee)
{
    ASSERT_TRUE(StartSession());
    const inventor::AnnotatedDrawing fixture;
    Write("Плита.ipt", inventor::FixtureMaker::Part(300));
    const QString drawing = Write("Чертеж.idw", fixture.data);
    ASSERT_EQ(Run({"open", drawing}).code, 0);
    const QString note = QStringLiteral("note:%1").arg(fixture.viaNote);
    const QString label = QStringLiteral("label:%1").arg(fixture.base);
    const QString block = QStringLiteral("titleblock:%1").arg(fixture.data.drawing.sheets[0].id);
    const InvOutcome bad = Run({"select", "Чертеж.idw", note, "balloon:1"});
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(bad.err, "inventor: no object 'balloon:1' in 'Чертеж.idw'\n");
    EXPECT_EQ(Run({"select", "Чертеж.idw", block}).code, 1) << "the sheet has no title block";
    EXPECT_EQ(Run({"select", "Чертеж.idw"}).code, 2);
    EXPECT_EQ(Run({"select", "Другой.idw", note}).err, "inventor: no open document 'Другой.idw'\n");
    ASSERT_EQ(Run({"select", "Чертеж.idw", note, label}).code, 0);
    const InvOutcome inspected = Run({"inspect", "Чертеж.idw", "--sheet", "2"});
    EXPECT_TRUE(inspected.out.contains("select\t1\t" + note + "\tok\nselect\t2\t" + label + "\tok\n"))
        << inspected.out.toStdString();
    EXPECT_TRUE(inspected.out.contains("document\tdrawing\tЧертеж.idw\t" + drawing + "\tsession\tsaved\t0\n"))
        << "selecting changes no content";
    {
        const auto application = com::As<inventor::IInventorApplication>(com::GetObject(QString::fromLatin1(inventor::kProgId)));
        ASSERT_TRUE(application);
        const inventor::SelectSet set = application->ActiveDocument().Value()->SelectSet();
        ASSERT_EQ(set.Count().Value(), 2);
        EXPECT_EQ(set.Item(1).Value()->Type().Value(), inventor::kLeaderNoteObject);
        EXPECT_EQ(set.Item(2).Value()->Label()->Text().Value(), "А[Исп.=00]");
    }
    ASSERT_EQ(Run({"select", "Чертеж.idw", "--clear"}).code, 0);
    EXPECT_FALSE(Run({"inspect", "Чертеж.idw"}).out.contains("select\t"));
    EXPECT_EQ(Run({"stop"}).code, 0);
}

// inspect and svg read a file that no session holds.
TEST_F(InventorCommand, InspectAndSvgReadFilesWithoutASession)
{
    inventor::DocumentData drawing = inventor::FixtureMaker::Drawing(2);
    const qint64 definition = inventor::FixtureMaker::AddDefinition(drawing, "ESKD_A3h1");
    inventor::SketchData& sketch = drawing.drawing.titleBlockDefinitions[0].sketch;
    const qint64 oboz = inventor::FixtureMaker::AddTextBox(drawing, sketch, "<Prompt>OBOZ</Prompt>", {-6, 4.75}, 0.7);
    inventor::FixtureMaker::AddTextBox(drawing, sketch, "<Property Name='Number of sheets'/>", {-1, 1.75});
    inventor::FixtureMaker::AddLine(drawing, sketch, {-18.5, 0}, {0, 0}, 0.07);
    drawing.drawing.sheets[0].border = inventor::BorderData{};
    drawing.drawing.sheets[0].titleBlock = inventor::TitleBlockData{definition, {{oboz, "АБВГ.301000.000 СБ"}}};
    drawing.properties.designTracking.insert(2, "АБВГ.301000.000 СБ");
    const QString path = Write("Кронштейн.idw", drawing);
    const InvOutcome inspected = Run({"inspect", path});
    ASSERT_EQ(inspected.code, 0) << inspected.err.toStdString();
    EXPECT_EQ(inspected.out.toStdString(),
              ("document\tdrawing\tКронштейн.idw\t" + path + "\tfile\tsaved\t0\n"
               "property\t3\t2\tPart Number\tАБВГ.301000.000 СБ\n"
               "definition\t1\tESKD_A3h1\tused\t1\t2\t1\t0\n"
               "sheet\t1\tЛист:1\t9996\tlandscape\t42\t29.7\tactive\tborder\tESKD_A3h1\t-\n"
               "prompt\t1\t1\t<Prompt>OBOZ</Prompt>\tАБВГ.301000.000 СБ\n"
               "sheet\t2\tЛист:2\t9996\tlandscape\t42\t29.7\t-\t-\t-\t-\n")
                  .toStdString());
    EXPECT_EQ(Run({"inspect", path, "--json"}).out.toUtf8(), inventor::WriteDocument(drawing));

    const InvOutcome drawn = Run({"svg", path});
    ASSERT_EQ(drawn.code, 0);
    EXPECT_EQ(drawn.err, "inventor: drawn from the file\n");
    EXPECT_TRUE(drawn.out.contains("<text data-name=\"OBOZ\"")) << drawn.out.toStdString();
    EXPECT_TRUE(drawn.out.contains("АБВГ.301000.000 СБ"));
    EXPECT_TRUE(drawn.out.contains("<tspan x=\"0\" y=\"3.5\">2</tspan>")) << "the number of sheets, computed";
    EXPECT_TRUE(drawn.out.contains("data-name=\"border\" x=\"20\" y=\"5\" width=\"395\" height=\"287\""));
    const InvOutcome codes = Run({"svg", path, "--prompts", "codes"});
    EXPECT_TRUE(codes.out.contains("fill=\"#888\"><title>OBOZ</title>")) << codes.out.toStdString();
    EXPECT_FALSE(codes.out.contains("АБВГ.301000.000 СБ"));
    EXPECT_EQ(Run({"svg", path, "--sheet", "Лист:3"}).err, "inventor: no sheet 'Лист:3'\n");
    EXPECT_EQ(Run({"svg", path, "--title-block", "ESKD_A4v1"}).err, "inventor: no title block definition 'ESKD_A4v1'\n");
    EXPECT_EQ(Run({"svg", path, "--prompts", "both"}).code, 2);
    EXPECT_EQ(Run({"inspect", QDir(root.Path()).filePath("нет.idw")}).code, 1);
}

} // namespace
