#include "platform/desktop/MsgBox.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace desktop;

TEST(MsgBox, RecorderTakesScriptedAnswersThenDefaults)
{
    MsgBoxRecorder recorder({vbNo});
    EXPECT_EQ(MsgBox("Удалить?", vbYesNo + vbQuestion), vbNo);
    EXPECT_EQ(MsgBox("Удалить?", vbYesNo + vbQuestion + vbDefaultButton2), vbNo);
    EXPECT_EQ(MsgBox("Готово", vbInformation, "Маво 1.01"), vbOK);
    ASSERT_EQ(recorder.Boxes().size(), 3u);
    EXPECT_EQ(recorder.Boxes()[0].title, "Mavo");
    EXPECT_EQ(recorder.Boxes()[2].title, "Маво 1.01");
    EXPECT_EQ(recorder.Boxes()[2].IconName(), "information");
}

TEST(MsgBox, LogFileGetsOneLinePerBoxAndNothingWaits)
{
    QTemporaryDir dir;
    const QString log = dir.filePath("messages.log");
    qputenv("MAVO_MESSAGE_LOG", log.toUtf8());
    EXPECT_EQ(MsgBox("RecordsCount: нет\r\nтаблицы", vbExclamation), vbOK);
    EXPECT_EQ(MsgBox("Сохранить?", vbYesNoCancel + vbQuestion + vbDefaultButton3, "Маво 1.01"), vbCancel);
    qunsetenv("MAVO_MESSAGE_LOG");

    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines, QStringList({"warning\tMavo\tRecordsCount: нет\\nтаблицы",
                                  "question\tМаво 1.01\tСохранить?"}));
}
