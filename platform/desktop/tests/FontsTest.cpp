#include "platform/desktop/DesktopFake.h"
#include "platform/desktop/DesktopFonts.h"
#include "platform/desktop/Fonts.h"
#include "platform/registry/Registry.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace desktop;

namespace {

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "platform_desktop_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: the font database must not be torn down at exit.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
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
