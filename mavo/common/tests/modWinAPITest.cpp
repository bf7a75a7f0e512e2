#include "mavo/common/modWinAPI.h"

#include "platform/basic/BasicError.h"
#include "platform/desktop/DesktopFake.h"
#include "platform/desktop/Fonts.h"
#include "platform/desktop/MsgBox.h"
#include "platform/desktop/SystemInfo.h"
#include "platform/forms/Application.h"
#include "platform/registry/ClassRegistry.h"
#include "platform/registry/Registry.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QDir>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using desktop::kFontsKey;

class WinAPITest : public ::testing::Test {
protected:
    registry::TempPlatformRoot root;
    desktop::MsgBoxRecorder boxes;

    void Store(const QString& name, const registry::Value& value)
    {
        ASSERT_TRUE(registry::WriteValue(HKEY_LOCAL_MACHINE, kFontsKey, name, value));
    }
};

// --- Registry ----------------------------------------------------------------

TEST_F(WinAPITest, GetRegValueGivesShortTextsAndOtherwiseTheDefault)
{
    const QString t254(254, QLatin1Char('a'));
    Store(QStringLiteral("ISOCPEUR (TrueType)"), registry::Value::Text(QStringLiteral("ISOCPEUR.TTF")));
    Store(QStringLiteral("long 254"), registry::Value::Text(t254));
    Store(QStringLiteral("long 255"), registry::Value::Text(t254 + QLatin1Char('a')));
    Store(QStringLiteral("Cyrillic"), registry::Value::Text(QStringLiteral("Шрифт ГОСТ")));
    Store(QStringLiteral("outside 1251"), registry::Value::Text(QStringLiteral("a\u4E2Db")));
    Store(QStringLiteral("empty"), registry::Value::Text(QString()));
    // The type is not checked: a number's four bytes read as text, less the last.
    Store(QStringLiteral("number"), registry::Value::Number(0x00343332u));
    Store(QStringLiteral("binary"), registry::Value{registry::REG_BINARY, {}, 0, QByteArray("xyz!")});

    struct Case {
        QString key;
        QString name;
        QString expected;
    };
    const std::vector<Case> cases = {
        {kFontsKey, QStringLiteral("ISOCPEUR (TrueType)"), QStringLiteral("ISOCPEUR.TTF")},
        {kFontsKey, QStringLiteral("isocpeur (truetype)"), QStringLiteral("ISOCPEUR.TTF")},
        {kFontsKey, QStringLiteral("long 254"), t254},
        {kFontsKey, QStringLiteral("long 255"), QStringLiteral("<default>")},
        {kFontsKey, QStringLiteral("Cyrillic"), QStringLiteral("Шрифт ГОСТ")},
        {kFontsKey, QStringLiteral("outside 1251"), QStringLiteral("a?b")},
        {kFontsKey, QStringLiteral("empty"), QString()},
        {kFontsKey, QStringLiteral("number"), QStringLiteral("234")},
        {kFontsKey, QStringLiteral("binary"), QStringLiteral("xyz")},
        {kFontsKey, QStringLiteral("missing value"), QStringLiteral("<default>")},
        {QStringLiteral("SOFTWARE\\Missing"), QStringLiteral("ISOCPEUR (TrueType)"), QStringLiteral("<default>")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetRegValue(HKEY_LOCAL_MACHINE, c.key, c.name, QStringLiteral("<default>")), c.expected)
            << c.name.toStdString();
    EXPECT_TRUE(boxes.Boxes().empty()) << "none of these shows a message";
    EXPECT_EQ(registry::OpenKeyCount(), 0) << "every key opened is closed";
}

TEST_F(WinAPITest, GetRegValueOfAnEmptyValueReportsTheRuntimeError)
{
    // No data at all: one character less than nothing is an invalid call.
    Store(QStringLiteral("nothing"), registry::Value{registry::REG_BINARY, {}, 0, QByteArray()});
    EXPECT_EQ(GetRegValue(HKEY_LOCAL_MACHINE, kFontsKey, QStringLiteral("nothing"), QStringLiteral("d")), QStringLiteral("d"));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt, QStringLiteral("Ошибка: <5> - Invalid procedure call or argument"));
    EXPECT_EQ(boxes.Boxes()[0].title, QStringLiteral("Получение параметра"));
    EXPECT_EQ(boxes.Boxes()[0].IconName(), QStringLiteral("warning"));
}

TEST_F(WinAPITest, SetRegValueWritesTextAndCreatesTheKey)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("GOST 2.304-81 type A (TrueType)"), QStringLiteral("gost_a.ttf")},
        {QStringLiteral("Шрифт"), QStringLiteral("Шрифт.ttf")},
        {QString(), QStringLiteral("default value")},
        {QStringLiteral("empty"), QString()},
    };
    for (const auto& [name, data] : cases) {
        EXPECT_TRUE(SetRegValue(HKEY_LOCAL_MACHINE, kFontsKey, name, data)) << name.toStdString();
        const auto stored = registry::ReadValue(HKEY_LOCAL_MACHINE, kFontsKey, name);
        ASSERT_TRUE(stored.has_value()) << name.toStdString();
        EXPECT_EQ(stored->type, registry::REG_SZ);
        EXPECT_EQ(stored->text, data);
    }
    EXPECT_TRUE(SetRegValue(HKEY_LOCAL_MACHINE, kFontsKey, QStringLiteral("Шрифт"), QStringLiteral("new.ttf")));
    EXPECT_EQ(GetRegValue(HKEY_LOCAL_MACHINE, kFontsKey, QStringLiteral("шрифт"), QString()), QStringLiteral("new.ttf"))
        << "written over, not beside";
    EXPECT_FALSE(SetRegValue(0x80000077u, kFontsKey, QStringLiteral("x"), QStringLiteral("y"))) << "no such root key";
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(registry::OpenKeyCount(), 0);
}

TEST_F(WinAPITest, RegValueQueryReadsTextAndNumbersOnly)
{
    Store(QStringLiteral("sz"), registry::Value::Text(QStringLiteral("{4976B51C}")));
    Store(QStringLiteral("long"), registry::Value::Text(QString(600, QLatin1Char('z'))));
    Store(QStringLiteral("dword"), registry::Value::Number(0xFFFFFFFEu));
    Store(QStringLiteral("expand"), registry::Value{registry::REG_EXPAND_SZ, QStringLiteral("%SystemRoot%"), 0, {}});
    Store(QStringLiteral("binary"), registry::Value{registry::REG_BINARY, {}, 0, QByteArray("\x01\x02", 2)});

    const QVariant untouched(QStringLiteral("before"));
    struct Case {
        QString name;
        qint32 status;
        QVariant value;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("sz"), 0, QStringLiteral("{4976B51C}")},
        {QStringLiteral("long"), 0, QString(600, QLatin1Char('z'))}, // no 255 limit here
        {QStringLiteral("dword"), 0, QVariant(qint32(-2))},
        {QStringLiteral("expand"), -1, untouched},
        {QStringLiteral("binary"), -1, untouched},
        {QStringLiteral("missing"), -1, untouched},
    };
    registry::HKey key = 0;
    ASSERT_EQ(registry::RegOpenKeyEx(HKEY_LOCAL_MACHINE, kFontsKey, 0x3F, &key), registry::ERROR_SUCCESS);
    for (const Case& c : cases) {
        QVariant value = untouched;
        EXPECT_EQ(RegValueQuery(key, c.name, value), c.status) << c.name.toStdString();
        EXPECT_EQ(value, c.value) << c.name.toStdString();
    }
    registry::RegCloseKey(key);

    EXPECT_EQ(RegKeyValueRead(HKEY_LOCAL_MACHINE, kFontsKey, QStringLiteral("dword")), QVariant(qint32(-2)));
    EXPECT_FALSE(RegKeyValueRead(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\None"), QStringLiteral("sz")).isValid())
        << "a key that cannot be opened reads as empty";
    EXPECT_FALSE(RegKeyValueRead(HKEY_LOCAL_MACHINE, kFontsKey, QStringLiteral("binary")).isValid());
    EXPECT_EQ(registry::OpenKeyCount(), 0);
}

TEST_F(WinAPITest, ServerPathOfProgIdFollowsTheClassId)
{
    ASSERT_TRUE(registry::RegisterClass(QStringLiteral("quorvanet.clsQuorvanet"),
                                        QStringLiteral("{4976B51C-B026-4767-8B30-7B418A5FA6E5}"),
                                        QStringLiteral("/opt/mavo/libquorvanet.so")));
    // Stored with quotes and a variable: handed back exactly so.
    ASSERT_TRUE(registry::RegisterClass(QStringLiteral("ThumbnailViewer.DispThumbnailViewer"), QStringLiteral("{7}"),
                                        QStringLiteral("\"%SystemRoot%\\ThumbnailViewer.dll\"")));
    // A ProgID whose class has no library key.
    ASSERT_TRUE(registry::WriteText(HKEY_CLASSES_ROOT, QStringLiteral("half.cls\\Clsid"), QString(), QStringLiteral("{9}")));
    // A ProgID whose class id is empty.
    ASSERT_TRUE(registry::WriteText(HKEY_CLASSES_ROOT, QStringLiteral("empty.cls\\Clsid"), QString(), QString()));

    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("quorvanet.clsQuorvanet"), QStringLiteral("/opt/mavo/libquorvanet.so")},
        {QStringLiteral("QUORVANET.CLSQUORVANET"), QStringLiteral("/opt/mavo/libquorvanet.so")},
        {QStringLiteral("ThumbnailViewer.DispThumbnailViewer"), QStringLiteral("\"%SystemRoot%\\ThumbnailViewer.dll\"")},
        {QStringLiteral("half.cls"), QString()},
        {QStringLiteral("empty.cls"), QString()},
        {QStringLiteral("never.registered"), QString()},
        {QString(), QString()},
    };
    for (const auto& [progId, path] : cases)
        EXPECT_EQ(ServerPathOfProgID(progId), path) << progId.toStdString();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(registry::OpenKeyCount(), 0);
}

// --- System identity ---------------------------------------------------------

TEST_F(WinAPITest, ComputerAndUserNameWithoutTheTerminatingZero)
{
    desktop::DesktopFake fake;
    fake.computerName = QStringLiteral("КБ-3");
    fake.userName = QStringLiteral("designer");
    QString user = QStringLiteral("old");
    EXPECT_EQ(ComputerAndUserName(user), QStringLiteral("КБ-3"));
    EXPECT_EQ(user, QStringLiteral("designer"));
    EXPECT_EQ(user.size(), 8);
    // A name that does not fit the 100-character buffer gives an empty text,
    // not the buffer's zeros.
    fake.userName = QString(120, QLatin1Char('u'));
    ComputerAndUserName(user);
    EXPECT_EQ(user, QString());
}

TEST_F(WinAPITest, WindowsFolderIsThePlatformRoot)
{
    EXPECT_EQ(WindowsFolderGet(), QDir::toNativeSeparators(QDir(root.Path()).absolutePath()));
    // A folder that does not fit the 255-character buffer gives an empty text.
    const QByteArray old = qgetenv("MAVO_PLATFORM_ROOT");
    qputenv("MAVO_PLATFORM_ROOT", "/" + QByteArray(300, 'd'));
    EXPECT_EQ(WindowsFolderGet(), QString());
    qputenv("MAVO_PLATFORM_ROOT", old);
}

TEST_F(WinAPITest, WindowsVersionTextByPlatform)
{
    struct Case {
        quint32 platform, major, minor, build;
        QByteArray servicePack;
        QString expected;
    };
    const std::vector<Case> cases = {
        {2, 5, 1, 2600, "Service Pack 3", QStringLiteral("Windows NT 5.1 (build:2600 Service Pack 3)")},
        {2, 6, 1, 7601, "  Service Pack 1  ", QStringLiteral("Windows NT 6.1 (build:7601 Service Pack 1)")},
        {2, 10, 0, 19045, "", QStringLiteral("Windows NT 10.0 (build:19045 )")},
        {1, 4, 0, 950, "", QStringLiteral("Windows 95 4.0 (build:950 )")},
        {1, 4, 10, 1998, " A ", QStringLiteral("Windows 98 4.10 (build:1998 A)")},
        {1, 5, 0, 1, "", QStringLiteral("Windows 98 5.0 (build:1 )")},
        {0, 3, 11, 0, "", QStringLiteral("Windows 3.1 (Win32s) 3.11 (build:0 )")},
        {7, 1, 2, 3, "x", QStringLiteral("1.2 (build:3 x)")},
    };
    desktop::DesktopFake fake;
    for (const Case& c : cases) {
        desktop::OsVersionInfo info;
        info.dwPlatformId = c.platform;
        info.dwMajorVersion = c.major;
        info.dwMinorVersion = c.minor;
        info.dwBuildNumber = c.build;
        info.szCSDVersion = c.servicePack.leftJustified(128, '\0');
        fake.version = info;
        EXPECT_EQ(WindowsVersionText(), c.expected);
    }
    fake.versionFails = true;
    try {
        WindowsVersionText();
        ADD_FAILURE() << "no error raised";
    } catch (const basic::BasicError& e) {
        EXPECT_EQ(e.Number, 50000);
        EXPECT_EQ(e.Description, QStringLiteral("Ошибка при вызове GetVersionEx"));
    }
}

TEST_F(WinAPITest, KeyboardLayouts)
{
    KeyboardLayoutRussian();
    EXPECT_EQ(desktop::GetKeyboardLayoutName(), QStringLiteral("00000419"));
    KeyboardLayoutEnglish();
    EXPECT_EQ(desktop::GetKeyboardLayoutName(), QStringLiteral("00000409"));
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("419"), QStringLiteral("00000419")},
        {QStringLiteral("00000409"), QStringLiteral("00000409")},
        {QStringLiteral("0419"), QStringLiteral("00000419")},
    };
    for (const auto& [code, padded] : cases) {
        QString layout = code;
        KeyboardLayoutSet(layout);
        EXPECT_EQ(layout, padded) << "the argument is padded in place";
        EXPECT_EQ(desktop::GetKeyboardLayoutName(), padded);
    }
}

// --- Windows -----------------------------------------------------------------

TEST_F(WinAPITest, WindowEnumerationFillsTheListFromAFreshColumn)
{
    QList<desktop::WindowHandle> made;
    for (const QString& title : {QStringLiteral("Autodesk Inventor"), QStringLiteral("x"), QString(),
                                 QStringLiteral("Печать \u4E2D"), QString(600, QLatin1Char('w'))})
        made.append(desktop::AddWindow(title));
    gsArrWindows.ReDim(1, 0);
    desktop::EnumWindows(WindowEnumCallback, 0);
    // The table lists the newest window first; only ours are expected beyond
    // the ones other tests may have left, so look at ours by handle.
    QStringList titles;
    for (int i = 0; i <= gsArrWindows.UBound(2); ++i) {
        if (made.contains(gsArrWindows(1, i).toInt()))
            titles.append(gsArrWindows(0, i));
    }
    EXPECT_EQ(titles, (QStringList{QString(511, QLatin1Char('w')), QStringLiteral("Печать ?"),
                                   QStringLiteral("Autodesk Inventor")}))
        << "titles of fewer than two characters are skipped; 511 characters at most";
    EXPECT_EQ(gsArrWindows.UBound(1), 1) << "two fields: title and handle";
    EXPECT_FALSE(gsArrWindows(0, 0).isEmpty()) << "the first window fills the reset entry";

    // Without the reset the callback cannot store and still goes on.
    gsArrWindows = basic::StrArray2();
    EXPECT_EQ(WindowEnumCallback(made.first(), 0), 1);
    EXPECT_TRUE(gsArrWindows.IsEmpty());
    for (desktop::WindowHandle h : made)
        desktop::RemoveWindow(h);
}

TEST_F(WinAPITest, TopmostSwitchKeepsTheWindowsPlace)
{
    forms::EnsureApplication();
    desktop::WindowHandle made = 0;
    {
        QWidget form;
        form.setWindowTitle(QStringLiteral("frmTitle1"));
        form.setGeometry(100, 120, 300, 200);
        const QRect before = form.geometry();
        EXPECT_NE(FormTopmostSet(form, true), 0);
        const desktop::WindowHandle h = hWndOf(form);
        EXPECT_EQ(hWndOf(form), h) << "one handle per window";
        EXPECT_TRUE(desktop::IsTopmost(h));
        EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.geometry().size(), before.size());
        EXPECT_NE(FormTopmostSet(form, false), 0);
        EXPECT_FALSE(desktop::IsTopmost(h));
        EXPECT_FALSE(form.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_TRUE(form.isVisible());

        qint32 left = 0, top = 0, width = 0, height = 0;
        WindowRectGet(h, left, top, width, height);
        const QRect frame = form.frameGeometry();
        EXPECT_EQ(QRect(left, top, width, height), frame);
        EXPECT_EQ(desktop::WindowText(h), QStringLiteral("frmTitle1"));
        form.setWindowTitle(QStringLiteral("Маво"));
        EXPECT_EQ(desktop::WindowText(h), QStringLiteral("Маво")) << "the list sees the live title";
        made = h;
    }
    EXPECT_FALSE(desktop::IsWindow(made)) << "a destroyed window leaves the list";
}

TEST_F(WinAPITest, FontResourceAddAnnouncesTheFont)
{
    const QString font = root.Path() + QStringLiteral("/Fonts/gost_b.ttf");
    QDir().mkpath(root.Path() + QStringLiteral("/Fonts"));
    QFile file(font);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("font");
    file.close();
    int told = 0;
    const int listener = desktop::AddFontChangeListener([&] { ++told; });
    FontResourceAdd(font);
    desktop::RemoveFontChangeListener(listener);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(desktop::AddedFontResources().contains(font));
}

} // namespace
