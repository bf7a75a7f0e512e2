#include "platform/desktop/DesktopFake.h"
#include "platform/desktop/Programs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace desktop;

namespace {

TEST(Programs, RunWaitsAndGivesTheExitCode)
{
    const std::vector<std::pair<QStringList, int>> cases = {
        {{QStringLiteral("-c"), QStringLiteral("exit 0")}, 0},
        {{QStringLiteral("-c"), QStringLiteral("exit 3")}, 3},
    };
    for (const auto& [args, code] : cases) {
        const ProgramRun run = RunProgram(QStringLiteral("/bin/sh"), args);
        EXPECT_TRUE(run.started);
        EXPECT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, code);
    }
    const ProgramRun missing = RunProgram(QStringLiteral("/no/such/program"), {});
    EXPECT_FALSE(missing.started);
    const ProgramRun slow = RunProgram(QStringLiteral("/bin/sleep"), {QStringLiteral("5")}, 100);
    EXPECT_TRUE(slow.started);
    EXPECT_FALSE(slow.finished);
}

TEST(Programs, ArgumentsAreNeverReadByAShell)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("marker"));
    // One argument that a shell would split and run.
    const ProgramRun run = RunProgram(QStringLiteral("/bin/echo"), {QStringLiteral("x; touch ") + marker});
    EXPECT_TRUE(run.finished);
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(Programs, StartGivesAProcessId)
{
    EXPECT_GT(StartProgram(QStringLiteral("/bin/true"), {}), 0);
    EXPECT_EQ(StartProgram(QStringLiteral("/no/such/program"), {}), 0);
    EXPECT_EQ(StartProgram(QString(), {}), 0);
}

TEST(Programs, ChildrenGetNoDatabasePassword)
{
    QTemporaryDir dir;
    const QString seen = dir.filePath(QStringLiteral("seen"));
    qputenv("MAVO_DB_PASSWORD", "secret");
    qputenv("MAVO_CHILD_SEES", "kept");
    const QString script = QStringLiteral("printf '%s/%s' \"${MAVO_DB_PASSWORD-none}\" \"$MAVO_CHILD_SEES\" > \"$0\"");
    const ProgramRun run = RunProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, seen});
    const qint64 pid = StartProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, seen + QStringLiteral(".detached")});
    qunsetenv("MAVO_DB_PASSWORD");
    qunsetenv("MAVO_CHILD_SEES");
    ASSERT_TRUE(run.finished);
    ASSERT_GT(pid, 0);
    for (const QString& file : {seen, seen + QStringLiteral(".detached")}) {
        QFile out(file);
        for (int i = 0; i < 100 && out.size() == 0; ++i)
            QThread::msleep(20);
        ASSERT_TRUE(out.open(QIODevice::ReadOnly)) << qPrintable(file);
        EXPECT_EQ(out.readAll(), QByteArray("none/kept"));
    }
}

TEST(Programs, ShellOpenIsRecordedByTheFake)
{
    DesktopFake fake;
    EXPECT_TRUE(ShellOpen(QStringLiteral("https://example.org/mavo")));
    EXPECT_TRUE(ShellOpen(QStringLiteral("/p/Маво 1.01.doc")));
    EXPECT_FALSE(ShellOpen(QString()));
    EXPECT_EQ(fake.opened, (QStringList{QStringLiteral("https://example.org/mavo"), QStringLiteral("/p/Маво 1.01.doc")}));
}

TEST(Programs, StartsAreRecordedByTheFakeWithTheirArgumentVector)
{
    DesktopFake fake;
    const QStringList args{QStringLiteral("-db"), QStringLiteral("/d/BAZA.mdb; rm -rf /")};
    EXPECT_NE(StartProgram(QStringLiteral("/p/Registrar"), args, QStringLiteral("/p")), 0);
    EXPECT_EQ(StartProgram(QString(), {}), 0) << "no program, no start";
    ASSERT_EQ(fake.started.size(), 1);
    EXPECT_EQ(fake.started.first(), (DesktopFake::Start{QStringLiteral("/p/Registrar"), args, QStringLiteral("/p")}));
}

} // namespace
