#include "platform/desktop/DesktopFake.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/desktop/SystemInfo.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <gtest/gtest.h>

using namespace desktop;

namespace {

TEST(SystemInfo, VersionRecordNeedsItsSize)
{
    OsVersionInfo info;
    ASSERT_TRUE(GetVersionEx(info));
    EXPECT_EQ(info.dwPlatformId, 2u);
    EXPECT_EQ(info.szCSDVersion.size(), 128);
    OsVersionInfo wrong;
    wrong.dwOSVersionInfoSize = 156;
    EXPECT_FALSE(GetVersionEx(wrong));

    DesktopFake fake;
    fake.version = OsVersionInfo{148, 5, 1, 2600, 2, QByteArray("Service Pack 3")};
    ASSERT_TRUE(GetVersionEx(info));
    EXPECT_EQ(info.dwBuildNumber, 2600u);
    EXPECT_EQ(info.szCSDVersion, QByteArray("Service Pack 3").leftJustified(128, '\0'));
    fake.versionFails = true;
    EXPECT_FALSE(GetVersionEx(info));
}

TEST(SystemInfo, NameBuffersCountAsThePlatformDoes)
{
    DesktopFake fake;
    fake.computerName = QStringLiteral("КБ-3");
    fake.userName = QStringLiteral("designer");
    QByteArray buffer(100, '\0');
    quint32 size = 100;
    ASSERT_NE(GetComputerName(buffer, size), 0);
    EXPECT_EQ(size, 4u) << "the computer name's count leaves the zero out";
    EXPECT_EQ(buffer.left(5), QByteArray("\xCA\xC1-3\0", 5));
    size = 100;
    ASSERT_NE(GetUserName(buffer, size), 0);
    EXPECT_EQ(size, 9u) << "the user name's count takes the zero in";
    EXPECT_EQ(buffer.left(9), QByteArray("designer\0", 9));

    size = 8;
    EXPECT_EQ(GetUserName(buffer, size), 0) << "no room for the zero";
    EXPECT_EQ(size, 9u);
    size = 4;
    EXPECT_EQ(GetComputerName(buffer, size), 0);
    EXPECT_EQ(size, 5u);
}

TEST(SystemInfo, TheSystemFolderIsThePlatformRoot)
{
    registry::TempPlatformRoot root;
    QByteArray buffer(255, '\0');
    const quint32 length = GetWindowsDirectory(buffer, 255);
    EXPECT_EQ(length, static_cast<quint32>(root.Path().toLocal8Bit().size()));
    EXPECT_EQ(buffer.left(length), QDir(root.Path()).absolutePath().toLocal8Bit());
    EXPECT_EQ(buffer.at(length), '\0');
    QByteArray small(4, 'x');
    EXPECT_EQ(GetWindowsDirectory(small, 4), length + 1);
    EXPECT_EQ(small, QByteArray("xxxx")) << "too small a buffer stays as it was";
}

TEST(SystemInfo, KeyboardLayoutsByEightHexDigits)
{
    const std::vector<std::tuple<QString, bool, QString>> cases = {
        {QStringLiteral("00000419"), true, QStringLiteral("00000419")},
        {QStringLiteral("00000409"), true, QStringLiteral("00000409")},
        {QStringLiteral("419"), false, QStringLiteral("00000409")},
        {QStringLiteral("0000041G"), false, QStringLiteral("00000409")},
        {QStringLiteral("000004190"), false, QStringLiteral("00000409")},
    };
    for (const auto& [name, ok, active] : cases) {
        const qint32 handle = LoadKeyboardLayout(name, KLF_ACTIVATE);
        EXPECT_EQ(handle != 0, ok) << name.toStdString();
        EXPECT_EQ(GetKeyboardLayoutName(), active) << name.toStdString();
    }
    EXPECT_EQ(LoadKeyboardLayout(QStringLiteral("00000419"), 0), 0x04190419);
    EXPECT_EQ(GetKeyboardLayoutName(), QStringLiteral("00000409")) << "loaded, not activated";
}

TEST(SingleInstance, OneCopyHoldsTheLock)
{
    registry::TempPlatformRoot root;
    EXPECT_FALSE(AnotherInstanceRuns(QStringLiteral("mavo")));
    EXPECT_FALSE(AnotherInstanceRuns(QStringLiteral("mavo"))) << "the holder is not another copy";
    // Another copy would find the lock taken.
    QLockFile other(root.Path() + QStringLiteral("/locks/mavo.lock"));
    other.setStaleLockTime(0);
    EXPECT_FALSE(other.tryLock(0));
    ReleaseInstanceLock();
    EXPECT_TRUE(other.tryLock(0));
    EXPECT_TRUE(AnotherInstanceRuns(QStringLiteral("mavo")));
    other.unlock();
}

TEST(SingleInstance, ALockLeftByAnEndedProcessDoesNotCount)
{
    registry::TempPlatformRoot root;
    QDir().mkpath(root.Path() + QStringLiteral("/locks"));
    QFile stale(root.Path() + QStringLiteral("/locks/mavo.lock"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("999999999\nmavo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    EXPECT_FALSE(AnotherInstanceRuns(QStringLiteral("mavo")));
    ReleaseInstanceLock();
}

} // namespace
