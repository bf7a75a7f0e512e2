// The command `proe`, driven as a person or a script drives it.
#include "platform/proe/tests/ProeFixtures.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

namespace fx = proe_fixtures;

struct ProeOutcome {
    int code = -1;
    QString out;
    QString err;
};

class ProeCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("MAVO_PLATFORM_ROOT"), root.Path());
    }
    void TearDown() override
    {
        if (m_session.state() != QProcess::NotRunning) {
            m_session.terminate();
            m_session.waitForFinished(10000);
        }
    }
    ProeOutcome Run(const QStringList& args)
    {
        QProcess process;
        process.setProcessEnvironment(m_env);
        process.start(QStringLiteral(MAVO_PROGRAM_DIR) + QStringLiteral("/proe"), args);
        process.waitForFinished(30000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }
    bool StartSession(const QStringList& options = {})
    {
        m_session.setProcessEnvironment(m_env);
        m_session.start(QStringLiteral(MAVO_PROGRAM_DIR) + QStringLiteral("/proe"), QStringList{"session"} + options);
        return m_session.waitForReadyRead(10000) && m_session.readAllStandardOutput() == "ready\n";
    }
    QString Path(const QString& name) const { return QDir(root.Path()).filePath(name); }
    QStringList StatusLines()
    {
        QStringList lines = Run({"status"}).out.split('\n', Qt::SkipEmptyParts);
        if (!lines.isEmpty()) {
            QStringList fields = lines[0].split('\t');
            fields[2] = "PID";
            lines[0] = fields.join('\t');
        }
        return lines;
    }

    registry::TempPlatformRoot root;
    QProcessEnvironment m_env;
    QProcess m_session;
};

TEST_F(ProeCommand, TheRoadWithoutPicks)
{
    EXPECT_EQ(Run({"status"}).code, 3);
    EXPECT_EQ(Run({"status"}).out, "session\tnone\n");
    fx::WriteFixture(Path("work/config.pro"), "! the test's options\npro_symbol_dir ./symbols/\npro_format_dir /f/\npro_format_dir ./formats/\n");
    fx::WriteFixture(Path("work/d.drw.2"), proe::WriteModel(fx::Drawing()));
    fx::WriteFixture(Path("work/reduktor.asm.1"), proe::WriteModel(fx::Assembly({"korpus.prt"})));
    fx::WriteFixture(Path("work/korpus.prt.1"), proe::WriteModel(fx::Part()));
    EXPECT_EQ(Run({"session", "--picks", "never"}).code, 2);
    ASSERT_TRUE(StartSession({"--config", Path("work/config.pro"), "--picks", "wait"}));
    EXPECT_EQ(Run({"session"}).err, "proe: a session is already running\n");
    EXPECT_EQ(Run({"cd"}).out, "cd\t" + Path("work") + "/\n");
    EXPECT_EQ(Run({"config", "pro_format_dir"}).out, "config\tpro_format_dir\t" + Path("work/formats") + "/\n");
    EXPECT_EQ(Run({"config", "pro_material_dir", "/m/"}).out, "config\tpro_material_dir\t/m/\n");

    const ProeOutcome opened = Run({"open", Path("work/d.drw")});
    ASSERT_EQ(opened.code, 0) << opened.err.toStdString();
    EXPECT_EQ(opened.out, "model\t1\tdrawing\tsaved\tcurrent\twindow\td.drw\t" + Path("work/d.drw.2") + "\t-\n"
                          "model\t2\tassembly\tsaved\t-\tnowindow\treduktor.asm\t" + Path("work/reduktor.asm.1") + "\t1\n"
                          "model\t3\tpart\tsaved\t-\tnowindow\tkorpus.prt\t" + Path("work/korpus.prt.1") + "\t2\n");
    EXPECT_EQ(StatusLines(), QStringList({"session\trunning\tPID\t1\twait\t3\t1\t0",
                                          "model\t1\tdrawing\tsaved\tcurrent\twindow\td.drw\t" + Path("work/d.drw.2") + "\t-",
                                          "model\t2\tassembly\tsaved\t-\tnowindow\treduktor.asm\t" + Path("work/reduktor.asm.1") + "\t1",
                                          "model\t3\tpart\tsaved\t-\tnowindow\tkorpus.prt\t" + Path("work/korpus.prt.1") + "\t2",
                                          "window\t1\t1\tactive", "diagnostics\t0\t0\t0\t0\t0"}));
    EXPECT_EQ(Run({"save"}).out, "saved\t" + Path("work/d.drw.2") + "\t" + Path("work/d.drw.2") + "\n")
        << "an unmodified model is not written";
    EXPECT_EQ(Run({"erase", "korpus.prt"}).err, "proe: Erase: korpus.prt is used by reduktor.asm\n");
    EXPECT_EQ(Run({"current", "reduktor.asm"}).code, 0);
    EXPECT_EQ(Run({"erase", Path("work/d.drw.2")}).code, 0);
    EXPECT_EQ(StatusLines().mid(0, 3), QStringList({"session\trunning\tPID\t1\twait\t2\t1\t0",
                                                    "model\t1\tassembly\tsaved\tcurrent\twindow\treduktor.asm\t"
                                                        + Path("work/reduktor.asm.1") + "\t-",
                                                    "model\t2\tpart\tsaved\t-\tnowindow\tkorpus.prt\t"
                                                        + Path("work/korpus.prt.1") + "\t1"}));
    EXPECT_EQ(Run({"current", "none.prt"}).err, "proe: no model 'none.prt' in session\n");
    EXPECT_EQ(Run({"open"}).code, 2);
    EXPECT_EQ(Run({"drop"}).out, "epoch\t2\n");
    EXPECT_EQ(Run({"drop", "--at", "Table.GetCellNote", "--after", "3", "--number", "462"}).out,
              "armed\tTable.GetCellNote\t3\n");
    EXPECT_EQ(Run({"drop", "--at", "Table.Explode"}).err, "proe: 'Table.Explode' is no countable member\n");
    EXPECT_EQ(Run({"drop", "--number", "7"}).err, "proe: the number is 462 or none\n");
    EXPECT_EQ(StatusLines().value(0), "session\trunning\tPID\t2\twait\t2\t1\t0");
    EXPECT_EQ(Run({"stop"}).code, 0);
    m_session.waitForFinished(10000);
    EXPECT_EQ(Run({"status"}).code, 3);
}

} // namespace
