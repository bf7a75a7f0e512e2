// The "-tt", "-fr" and "-sp" switches: the program attaches to the running
// CATIA session and shows the technical-requirements editor, the frame tool
// or the specification window on the demo database.
#include "mavo/common/tests/ProgramRun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

TEST(EditorProgram, TheToolSwitchesShowTheirWindows)
{
    for (const auto& [toolSwitch, form] : {std::pair{"-tt", "frmTT"}, {"-fr", "frmFrame"}, {"-sp", "frmSpec"}}) {
        SCOPED_TRACE(toolSwitch);
        QTemporaryDir shots;
        const QByteArray before = qgetenv("MAVO_SCREENSHOTS");
        qputenv("MAVO_SCREENSHOTS", shots.path().toUtf8());
        ProgramRun run;
        QProcess session;
        ASSERT_TRUE(run.StartCatiaSession(session));

        QProcess* editor = run.Start({"-ca", toolSwitch});
        const QString picture = shots.path() + "/" + form + ".png";
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(picture) && editor->state() == QProcess::Running && waited.elapsed() < 30000)
            QThread::msleep(50);
        EXPECT_TRUE(QFile::exists(picture)) << "the tool's window was shown";
        EXPECT_EQ(editor->state(), QProcess::Running) << "and the program runs while it is open";
        editor->kill();
        editor->waitForFinished();
        session.terminate();
        session.waitForFinished();
        EXPECT_TRUE(run.Messages().isEmpty()) << qPrintable(run.Messages().join('\n'));
        if (before.isEmpty())
            qunsetenv("MAVO_SCREENSHOTS");
        else
            qputenv("MAVO_SCREENSHOTS", before);
    }
}
