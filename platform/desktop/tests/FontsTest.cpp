#include "platform/desktop/DesktopFake.h"
#include "platform/desktop/DesktopFonts.h"
#include "platform/desktop/Fonts.h"
#include "platform/registry/Registry.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace desktop;

namespace {

// The tests' one application, made at first use. Never destroyed: the
// font database must not be torn down at exit.
void FontsTestApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "platform_desktop_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

const QString kSystemFont = QStringLiteral("/usr/share/fonts/truetype/osifont/osifont.ttf");

class FontsTest : public ::testing::Test {
protected:
    registry::TempPlatformRoot root;

    void SetUp() override { QDir().mkpath(FontsFolder()); }

    void Install(const QString& file, const QString& valueName, const QString& data)
    {
        if (!file.isEmpty()) {
            ASSERT_TRUE(QFile::copy(kSystemFont, FontsFolder() + QLatin1Char('/') + file));
        }
        ASSERT_TRUE(registry::WriteText(registry::HKEY_LOCAL_MACHINE, kFontsKey, valueName, data));
    }
};

TEST_F(FontsTest, TheFontsFolderLiesUnderThePlatformRoot)
{
    EXPECT_EQ(FontsFolder(), QDir(root.Path()).absolutePath() + QStringLiteral("/Fonts"));
}

TEST_F(FontsTest, RegisteredFilesAreTheKeysExistingFiles)
{
    if (!QFile::exists(kSystemFont))
        GTEST_SKIP() << "no font file to install";
    Install(QStringLiteral("isocpeur.ttf"), QStringLiteral("ISOCPEUR (TrueType)"), QStringLiteral("ISOCPEUR.TTF"));
    Install(QString(), QStringLiteral("GOST 2.304-81 type A (TrueType)"), QStringLiteral("gost_a.ttf"));
    Install(QStringLiteral("gost_b.ttf"), QStringLiteral("GOST 2.304-81 type B (TrueType)"),
            FontsFolder() + QStringLiteral("/gost_b.ttf"));
    EXPECT_EQ(RegisteredFontFiles(), (QStringList{FontsFolder() + QStringLiteral("/isocpeur.ttf"),
                                                  FontsFolder() + QStringLiteral("/gost_b.ttf")}))
        << "names compare without regard to case; a file that is missing is left out";
}

TEST_F(FontsTest, AddFontResourceNeedsAFile)
{
    if (!QFile::exists(kSystemFont))
        GTEST_SKIP() << "no font file to install";
    Install(QStringLiteral("gost_a.ttf"), QStringLiteral("GOST 2.304-81 type A (TrueType)"), QStringLiteral("gost_a.ttf"));
    EXPECT_EQ(AddFontResource(FontsFolder() + QStringLiteral("/missing.ttf")), 0);
    EXPECT_GT(AddFontResource(FontsFolder() + QStringLiteral("/gost_a.ttf")), 0);
    EXPECT_TRUE(AddedFontResources().contains(FontsFolder() + QStringLiteral("/gost_a.ttf")));
}

TEST_F(FontsTest, FontChangeReachesEveryListener)
{
    int a = 0;
    int b = 0;
    const int ia = AddFontChangeListener([&] { ++a; });
    const int ib = AddFontChangeListener([&] { ++b; });
    BroadcastFontChange();
    RemoveFontChangeListener(ia);
    BroadcastFontChange();
    RemoveFontChangeListener(ib);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST_F(FontsTest, DisplayFontsComeFromTheFakeWhenItHasThem)
{
    DesktopFake fake;
    fake.displayFonts = QStringList{QStringLiteral("ISOCPEUR"), QStringLiteral("Arial")};
    EXPECT_EQ(InstalledDisplayFonts(), (QStringList{QStringLiteral("ISOCPEUR"), QStringLiteral("Arial")}));
}

// Last: it joins the font database for the rest of the process.
TEST_F(FontsTest, StartLoadsTheRegisteredFontsIntoTheFontDatabase)
{
    if (!QFile::exists(kSystemFont))
        GTEST_SKIP() << "no font file to install";
    FontsTestApplication();
    Install(QStringLiteral("isocpeur.ttf"), QStringLiteral("ISOCPEUR (TrueType)"), QStringLiteral("isocpeur.ttf"));
    EXPECT_EQ(StartDesktopFonts(), 1);
    EXPECT_TRUE(InstalledDisplayFonts().contains(QStringLiteral("osifont")));
    EXPECT_EQ(InstalledDisplayFonts(), QFontDatabase::families());
}

} // namespace

// The user's copy of an installed font is written again when its bytes
// differ anywhere, also far into a large file of the same size, and left
// alone when they are the same.
TEST_F(FontsTest, TheUsersCopyIsReplacedWhenItDiffersAnywhere)
{
    QTemporaryDir home;
    const QByteArray kept = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    QByteArray font(200 * 1024, 'f');
    font[0] = 'F';
    const QString installed = FontsFolder() + QStringLiteral("/isocpeur.ttf");
    const QString copy = UserFontsFolder() + QStringLiteral("/isocpeur.ttf");
    const auto put = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    };
    ASSERT_TRUE(put(installed, font));
    QByteArray lastByte = font;
    lastByte[lastByte.size() - 1] = 'x';
    const struct {
        const char* what;
        QByteArray copyBefore;
        bool written;
    } cases[] = {
        {"the same bytes", font, false},
        {"the last byte differs", lastByte, true},
        {"shorter", font.left(100 * 1024), true},
        {"empty", QByteArray(), true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(put(copy, c.copyBefore));
        // A copy that is left alone keeps its marker as the file's stamp.
        QFile stamped(copy);
        ASSERT_TRUE(stamped.open(QIODevice::ReadWrite));
        const QDateTime marker = QDateTime::currentDateTime().addSecs(-3600);
        ASSERT_TRUE(stamped.setFileTime(marker, QFileDevice::FileModificationTime));
        stamped.close();
        EXPECT_TRUE(PublishFontForUser(installed)) << c.what;
        QFile after(copy);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), font) << c.what;
        EXPECT_EQ(QFileInfo(copy).lastModified() != marker, c.written) << c.what;
    }
    qputenv("XDG_DATA_HOME", kept);
}

// Fonts installed in one go renew the user's font cache with one fc-cache
// run: runs on one folder at once can fail to write its cache.
TEST_F(FontsTest, FontsPublishedTogetherRenewTheCacheOnce)
{
    FontsTestApplication();
    // What earlier tests left to renew goes first, to the real tool.
    QCoreApplication::processEvents();
    QTemporaryDir home;
    QTemporaryDir tools;
    const QString log = tools.filePath(QStringLiteral("runs.log"));
    {
        QFile script(tools.filePath(QStringLiteral("fc-cache")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(log).toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    const QByteArray keptHome = qgetenv("XDG_DATA_HOME");
    const QByteArray keptPath = qgetenv("PATH");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    qputenv("PATH", QFile::encodeName(tools.path()) + ":" + keptPath);
    for (const char* name : {"isocpeur.ttf", "gost_a.ttf", "gost_b.ttf"}) {
        const QString installed = FontsFolder() + QLatin1Char('/') + QLatin1String(name);
        QFile file(installed);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(name));
        file.close();
        EXPECT_TRUE(PublishFontForUser(installed)) << name;
    }
    QCoreApplication::processEvents();
    const auto runs = [&log] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    };
    for (int waited = 0; runs() == 0 && waited < 5000; waited += 20)
        QThread::msleep(20);
    QThread::msleep(200);
    EXPECT_EQ(runs(), 1);
    qputenv("PATH", keptPath);
    qputenv("XDG_DATA_HOME", keptHome);
}
