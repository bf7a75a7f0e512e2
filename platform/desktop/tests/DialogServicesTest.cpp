// The input box and the file dialog as the message log and the recorders
// see them, and the beep and the pause under the fake.
#include "platform/desktop/BeepAndSleep.h"
#include "platform/desktop/DesktopFake.h"
#include "platform/desktop/FileDialog.h"
#include "platform/desktop/InputBox.h"
#include "platform/fs/tests/TestFiles.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace desktop;

namespace {


} // namespace

TEST(DialogServices, TheLogAnswersInputBoxesWithTheirDefaultAndFileDialogsWithNothingUnlessAnAnswerIsQueued)
{
    QTemporaryDir dir;
    const QString log = dir.filePath("messages.log");
    qputenv("MAVO_MESSAGE_LOG", log.toUtf8());
    EXPECT_EQ(InputBox("Новое имя:\r\nбез пробелов", "Разделы", "Болт"), "Болт");
    EXPECT_EQ(InputBox("Количество"), "") << "no default: the answer of Cancel";
    const FileDialogRequest open{"Выбор файла", "Microsoft Excel Files (*.xlsx)|*.xlsx", dir.path(), {}, false};
    EXPECT_EQ(FileDialog(open), "");
    QueueFileDialogAnswer(dir.filePath("a.xlsx"));
    EXPECT_EQ(FileDialog(open), dir.filePath("a.xlsx")) << "the queued answer";
    EXPECT_EQ(FileDialog(open), "") << "used once";
    qunsetenv("MAVO_MESSAGE_LOG");

    EXPECT_EQ(ReadLines(log), QStringList({"input\tРазделы\tНовое имя:\\nбез пробелов", "input\tMavo\tКоличество",
                                          "file\tВыбор файла\tMicrosoft Excel Files (*.xlsx)|*.xlsx",
                                          "file\tВыбор файла\tMicrosoft Excel Files (*.xlsx)|*.xlsx",
                                          "file\tВыбор файла\tMicrosoft Excel Files (*.xlsx)|*.xlsx"}));
}

TEST(DialogServices, RecordersTakeScriptedAnswersThenTheirDefaults)
{
    {
        InputBoxRecorder boxes({"12", ""});
        EXPECT_EQ(InputBox("Количество", "", "1"), "12");
        EXPECT_EQ(InputBox("Количество", "", "1"), "") << "Cancel";
        EXPECT_EQ(InputBox("Количество", "", "1"), "1");
        ASSERT_EQ(boxes.Boxes().size(), 3u);
        EXPECT_EQ(boxes.Boxes()[0].title, "Mavo");
        EXPECT_EQ(boxes.Boxes()[0].defaultText, "1");
    }
    FileDialogRecorder dialogs({"/tmp/x.pdf"});
    EXPECT_EQ(FileDialog({"Сохранить", "PDF|*.pdf", "/tmp", "x.pdf", true}), "/tmp/x.pdf");
    EXPECT_EQ(FileDialog({"Сохранить", "PDF|*.pdf", "/tmp", "x.pdf", true}), "");
    ASSERT_EQ(dialogs.Dialogs().size(), 2u);
    EXPECT_TRUE(dialogs.Dialogs()[0].save);
    EXPECT_EQ(dialogs.Dialogs()[0].fileName, "x.pdf");
}

TEST(DialogServices, FilterPairsSplitTheOriginalsForm)
{
    const auto pairs = FilterPairs("Книги Excel (*.xlsx)|*.xlsx;*.xltx|Все файлы|*.*");
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs[0], (std::pair<QString, QString>{"Книги Excel (*.xlsx)", "*.xlsx;*.xltx"}));
    EXPECT_EQ(pairs[1].second, "*.*");
    EXPECT_TRUE(FilterPairs("").isEmpty());
}

TEST(DialogServices, UnderTheFakeBeepsAndPausesAreRecordedAndTakeNoTime)
{
    DesktopFake fake;
    QElapsedTimer clock;
    clock.start();
    Beep();
    Sleep(5000);
    Sleep(200);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(fake.beeps, 1);
    EXPECT_EQ(fake.sleeps, (QList<int>{5000, 200}));
}
