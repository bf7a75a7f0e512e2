// The installers on a copy of the program folder and a platform root of the
// test's own; the registration tool runs for real.
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWinAPI.h"
#include "mavo/common/tests/ProgramRun.h"
#include "mavo/startup/modInstall.h"
#include "platform/desktop/Fonts.h"
#include "platform/desktop/MsgBox.h"
#include "platform/registry/ClassRegistry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <vector>

namespace {

using desktop::kFontsKey;

// The program folder and platform root of one test, as the start-up sees them.
class Installers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both the platform root and gsAppPath must point at this test's folders before an
        // installer is called, since the installers take no paths as arguments.
        qputenv("MAVO_PLATFORM_ROOT", QFile::encodeName(run.PlatformRoot()));
        gsAppPath = run.ProgramDir();
    }
    void TearDown() override { qunsetenv("MAVO_PLATFORM_ROOT"); }

    // Native separators, because these paths are compared as text with messages and registered
    // server paths.
    QString Root(const QString& relative) const { return QDir::toNativeSeparators(run.PlatformRoot() + "/" + relative); }
    QString Program(const QString& file) const { return QDir::toNativeSeparators(run.ProgramDir() + "/" + file); }
    QString FontValue(const char* name) const
    {
        return GetRegValue(registry::HKEY_LOCAL_MACHINE, kFontsKey, QString::fromLatin1(name), QStringLiteral("<none>"));
    }

    // GoogleTest builds a new fixture object for each test, so no test sees the fonts or
    // registrations of another.
    ProgramRun run;
    desktop::MsgBoxRecorder boxes;
};

} // namespace

TEST(FileExists, SeesHiddenFilesButNeitherFoldersNorAnEmptyPath)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("plain.txt"), "x");
    WriteFile(dir.filePath(".hidden"), "x");
    // "any" is the answer of FileExists and "normal" that of NormalFileExists; only the hidden
    // file, named with a leading dot, sets them apart.
    const struct {
        QString path;
        bool any;
        bool normal;
    } cases[] = {
        {QString(), false, false},
        {dir.path(), false, false},
        {dir.filePath("plain.txt"), true, true},
        {dir.filePath(".hidden"), true, false},
        {dir.filePath("absent.txt"), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.path));
        EXPECT_EQ(FileExists(c.path), c.any);
        EXPECT_EQ(NormalFileExists(c.path), c.normal);
    }
}

TEST_F(Installers, FontRegisteredUnderItsFileNameInAnyCaseCountsAsInstalled)
{
    // The text differs from the font in the program folder, so finding it unchanged afterwards
    // shows that InstallFont did not copy over it.
    WriteFile(Root("Fonts/isocpeur.ttf"), "installed earlier");
    ASSERT_TRUE(SetRegValue(registry::HKEY_LOCAL_MACHINE, kFontsKey, "ISOCPEUR (TrueType)", "ISOCPEUR.TTF"));

    EXPECT_TRUE(InstallFont());
    EXPECT_EQ(FontValue("ISOCPEUR (TrueType)"), "ISOCPEUR.TTF");
    EXPECT_EQ(ReadAll(Root("Fonts/isocpeur.ttf")), "installed earlier");
    // The two missing ones were copied from the program folder and entered.
    EXPECT_EQ(ReadAll(Root("Fonts/gost_a.ttf")), ReadAll(Program("gost_a.ttf")));
    EXPECT_EQ(FontValue("GOST 2.304-81 type A (TrueType)"), "gost_a.ttf");
    EXPECT_EQ(FontValue("GOST 2.304-81 type B (TrueType)"), "gost_b.ttf");
    EXPECT_TRUE(boxes.Prompts().isEmpty());
}

TEST_F(Installers, FontFilePresentButEnteredUnderAnotherNameGetsItsEntryNotACopy)
{
    WriteFile(Root("Fonts/isocpeur.ttf"), "installed earlier");
    // The file is there but the entry names other.ttf, so InstallFont has to correct the entry
    // alone.
    ASSERT_TRUE(SetRegValue(registry::HKEY_LOCAL_MACHINE, kFontsKey, "ISOCPEUR (TrueType)", "other.ttf"));

    EXPECT_TRUE(InstallFont());
    EXPECT_EQ(FontValue("ISOCPEUR (TrueType)"), "isocpeur.ttf");
    EXPECT_EQ(ReadAll(Root("Fonts/isocpeur.ttf")), "installed earlier");
}

TEST_F(Installers, MissingFontFilesAreReportedForTheFirstFontOnly)
{
    for (const char* file : {"isocpeur.ttf", "gost_a.ttf", "gost_b.ttf"})
        run.Remove(QString::fromLatin1(file));

    EXPECT_FALSE(InstallFont());
    // All three files are gone, yet there is one message: InstallFont gives up at the first font
    // it cannot find, before making its entry.
    EXPECT_EQ(boxes.Prompts(), QStringList({"Не доступен файл " + Program("isocpeur.ttf")}));
    EXPECT_EQ(FontValue("ISOCPEUR (TrueType)"), "<none>");
}

TEST_F(Installers, ViewerRegisteredToAVanishedFileIsRegisteredFromTheProgramFolder)
{
    // The class is registered, but its server file was never made, so an installer that looked
    // only for the class entry would leave the viewer broken.
    ASSERT_TRUE(registry::RegisterClass("ThumbnailViewer.DispThumbnailViewer", "{3C8E2F61-0D4B-4A7E-B5C2-91F6A0D7E348}",
                                        Root("gone/libThumbnailViewer.so")));
    EXPECT_TRUE(InstallDLL());
    EXPECT_EQ(ServerPathOfProgID("ThumbnailViewer.DispThumbnailViewer"), Program("libThumbnailViewer.so"));
}

TEST_F(Installers, ControlsAlreadyInTheSystemFolderAreNotCopiedButRegisteredAgain)
{
    const QString target = Root("System32/libmscomctl.so");
    RegistrationToolPath(); // a new platform root gets its system folder
    ASSERT_TRUE(QFile::copy(Program("libmscomctl.so"), target));
    // A new copy would carry the time of copying, so a date of 2001 that is still there afterwards
    // shows that InstallOCX left the file alone.
    const QDateTime old(QDate(2001, 1, 1), QTime(0, 0));
    {
        // The time can only be set on an open file; the block closes it again before the installer
        // runs.
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }

    EXPECT_TRUE(InstallOCX());
    EXPECT_EQ(QFileInfo(target).lastModified(), old);
    // Nothing had registered the control in this new platform root, so the entry can only come
    // from InstallOCX.
    EXPECT_EQ(ServerPathOfProgID("MSComctlLib.TreeCtrl"), target);
}

TEST_F(Installers, WithoutTheToolRegistrationSucceedsOnlyWhenAlreadyRegisteredHere)
{
    RegistrationToolPath();
    ASSERT_TRUE(QFile::remove(Root("System32/regsvr32")));
    // Lets go of a database object left by an earlier test, as in a new process; the start
    // registers the library only while there is none.
    goQuorvanet.reset();

    EXPECT_FALSE(RegisterMyDLLs());
    // Stands in for an earlier registration to the very file in the program folder, which is what
    // lets the second call succeed without the tool.
    ASSERT_TRUE(registry::RegisterClass("quorvanet.clsQuorvanet", "{4976B51C-B026-4767-8B30-7B418A5FA6E5}",
                                        Program("libquorvanet.so")));
    EXPECT_TRUE(RegisterMyDLLs());
    const QString message = "Недоступен файл " + Root("System32/regsvr32");
    // Both calls report the missing tool, also the one that succeeds, so the message alone does
    // not mean failure.
    EXPECT_EQ(boxes.Prompts(), QStringList({message, message}));
}

TEST_F(Installers, AToolThatCannotBeStartedEndsTheStartWithTheMissingToolMessage)
{
    RegistrationToolPath();
    const QString tool = Root("System32/regsvr32");
    ASSERT_TRUE(QFile::remove(tool));
    // A check that the file exists passes here, so the failure shows only when the tool is
    // started; it has to end in the same message, given once.
    WriteFile(tool, "not a program"); // present, but no program to start
    goQuorvanet.reset();

    EXPECT_FALSE(RegisterMyDLLs());
    EXPECT_EQ(boxes.Prompts(), QStringList({"Недоступен файл " + tool}));
}

TEST_F(Installers, InstalledFontsAreCopiedIntoTheUsersFontFolderForOtherPrograms)
{
    QTemporaryDir home;
    const QByteArray kept = qgetenv("XDG_DATA_HOME");
    // UserFontsFolder follows this variable, so the copies land in the temporary folder and not
    // among the fonts of whoever runs the test.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    // One font installed earlier, two installed now: all three reach the
    // user's folder, and a second start copies nothing new.
    WriteFile(Root("Fonts/isocpeur.ttf"), "installed earlier");
    ASSERT_TRUE(SetRegValue(registry::HKEY_LOCAL_MACHINE, kFontsKey, "ISOCPEUR (TrueType)", "isocpeur.ttf"));
    EXPECT_TRUE(InstallFont());
    EXPECT_EQ(desktop::UserFontsFolder(), home.path() + "/fonts");
    EXPECT_EQ(ReadAll(home.filePath("fonts/isocpeur.ttf")), "installed earlier");
    EXPECT_EQ(ReadAll(home.filePath("fonts/gost_b.ttf")), ReadAll(Program("gost_b.ttf")));
    // The second run must leave this time unchanged; a repeated copy would renew it.
    const QDateTime copied = QFileInfo(home.filePath("fonts/gost_a.ttf")).lastModified();
    EXPECT_TRUE(InstallFont());
    EXPECT_EQ(QFileInfo(home.filePath("fonts/gost_a.ttf")).lastModified(), copied);
    qputenv("XDG_DATA_HOME", kept);
}

// With no registration run going (every day after the first), the work
// handed over waits past the libraries' creation for WaitAll, in its order;
// a start that ends first drops it.
TEST(RegistrationsBesideWork, WithNoRunGoingTheWorkWaitsForWaitAllInItsOrder)
{
    // Lives outside both blocks, so the last check can still see whether work of the second start
    // ran while its object was being destroyed.
    std::vector<int> done;
    {
        // WhileRegistering is a free function that is not told about this object, so the object is
        // made before any work is handed over.
        RegistrationsBeside beside;
        WhileRegistering([&done] { done.push_back(1); });
        WhileRegistering([&done] { done.push_back(2); });
        beside.WaitForRuns();
        // WaitForRuns waits for registration runs only; the work handed over stays queued until
        // WaitAll.
        EXPECT_TRUE(done.empty());
        beside.WaitAll();
        EXPECT_EQ(done, (std::vector<int>{1, 2}));
        beside.WaitAll(); // nothing runs twice
        EXPECT_EQ(done.size(), 2u);
    }
    {
        // This start ends without WaitAll: leaving the block drops the queued work, so 3 is never
        // added and the list stays 1, 2.
        RegistrationsBeside beside;
        WhileRegistering([&done] { done.push_back(3); });
        beside.WaitForRuns();
    }
    EXPECT_EQ(done, (std::vector<int>{1, 2}));
}
