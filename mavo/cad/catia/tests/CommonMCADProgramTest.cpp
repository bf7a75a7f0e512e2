#include "mavo/cad/catia/CommonMCADProgram.h"

#include "mavo/common/modGlobals.h"
#include "platform/basic/tests/TestTexts.h"
#include "platform/desktop/MsgBox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(CommonMCADProgram, SheetIndexChooseForEveryIndexWithAndWithoutAdding)
{
    struct Case {
        int current;
        int count;
        int index;
        bool add;
        int sheet;
        bool reported;
    };
    const Case cases[] = {
        {2, 5, 0, false, 2, false}, {2, 5, 0, true, 2, false},   {2, 5, 1, false, 1, false},
        {2, 5, 1, true, 1, false},  {2, 5, 2, false, 5, false},  {2, 5, 2, true, 5, false},
        {2, 5, 3, false, 1, false}, {2, 5, 7, false, 5, false},  {2, 5, 7, true, 5, false},
        {2, 5, 8, false, 0, true},  {2, 5, 8, true, 6, false},   {2, 5, 12, true, 6, false},
        {2, 5, 12, false, 0, true}, {1, 1, 3, false, 1, false},  {1, 1, 4, true, 2, false},
    };
    for (const Case& c : cases) {
        desktop::MsgBoxRecorder recorder;
        EXPECT_EQ(SheetIndexChoose(c.current, c.count, c.index, c.add), c.sheet)
            << "index " << c.index << (c.add ? " adding" : "");
        if (c.reported) {
            ASSERT_EQ(recorder.Boxes().size(), 1u) << c.index;
            EXPECT_EQ(recorder.Boxes()[0].prompt, U("Выбранный лист не найден"));
            EXPECT_EQ(recorder.Boxes()[0].IconName(), QLatin1String("warning"));
            EXPECT_EQ(recorder.Boxes()[0].title, U("Маво 1.01"));
        } else {
            EXPECT_TRUE(recorder.Boxes().empty()) << c.index;
        }
    }
}

TEST(CommonMCADProgram, AppFileGetFindsProgramFolderFilesAndReportsMissingOnes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString saved = gsAppPath;
    gsAppPath = QDir::toNativeSeparators(folder.path());
    for (const char* name : {"PAMKA.CATDrawing", ".hidden.CATDrawing"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    {
        desktop::MsgBoxRecorder recorder;
        EXPECT_EQ(AppFileGet(QStringLiteral("PAMKA.CATDrawing")),
                  QDir::toNativeSeparators(folder.filePath(QStringLiteral("PAMKA.CATDrawing"))));
        // The desktop's file search ignores case.
        EXPECT_EQ(AppFileGet(QStringLiteral("pamka.catdrawing")),
                  QDir::toNativeSeparators(folder.filePath(QStringLiteral("PAMKA.CATDrawing"))));
        EXPECT_TRUE(recorder.Boxes().empty());
    }
    for (const char* missing : {"PAMKA.idw", ".hidden.CATDrawing", ""}) {
        desktop::MsgBoxRecorder recorder;
        EXPECT_EQ(AppFileGet(QString::fromLatin1(missing)), QString()) << missing;
        ASSERT_EQ(recorder.Boxes().size(), 1u) << missing;
        EXPECT_EQ(recorder.Boxes()[0].prompt, U("Не доступен Файл ") + QString::fromLatin1(missing));
        EXPECT_EQ(recorder.Boxes()[0].IconName(), QLatin1String("warning"));
        EXPECT_EQ(recorder.Boxes()[0].title, U("Маво 1.01"));
    }
    gsAppPath = saved;
}

TEST(CommonMCADProgram, CadMenuCaptionFollowsTheFirstModeSet)
{
    struct Case {
        bool autoCad, inventor, catia, proE;
        const char* caption;
    };
    const Case cases[] = {
        {false, false, true, false, "&Маво"}, {false, false, false, true, "&Улда"},
        {false, true, true, true, "&Кесп"},   {true, true, true, true, "&Пимло"},
        {false, false, false, false, ""},
    };
    for (const Case& c : cases) {
        gbAutoCadMode = c.autoCad;
        gbInventorMode = c.inventor;
        gbCatiaMode = c.catia;
        gbProEMode = c.proE;
        EXPECT_EQ(CadMenuCaption(), U(c.caption));
    }
    gbAutoCadMode = gbInventorMode = gbCatiaMode = gbProEMode = false;
}
