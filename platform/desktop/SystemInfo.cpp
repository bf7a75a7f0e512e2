#include "platform/desktop/SystemInfo.h"

#include "platform/desktop/DesktopFake.h"
#include "platform/fs/Ansi.h"
#include "platform/registry/PlatformRoot.h"

#include <QDir>
#include <QRegularExpression>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace desktop {
namespace {

QString g_keyboardLayout = QStringLiteral("00000409");

OsVersionInfo RealVersion()
{
    OsVersionInfo info;
    info.dwPlatformId = 2;
    const QStringList parts = QSysInfo::kernelVersion().split(QRegularExpression(QStringLiteral("[.-]")));
    info.dwMajorVersion = parts.value(0).toUInt();
    info.dwMinorVersion = parts.value(1).toUInt();
    info.dwBuildNumber = parts.value(2).toUInt();
    const QByteArray text = fs::ToAnsi(QSysInfo::prettyProductName()).left(127);
    info.szCSDVersion.replace(0, text.size(), text);
    return info;
}

// Fills an "A" buffer: text and zero when capacity allows.
bool FillBuffer(const QString& text, QByteArray& buffer, quint32 capacity)
{
    const QByteArray ansi = fs::ToAnsi(text);
    if (static_cast<quint32>(ansi.size()) + 1 > capacity)
        return false;
    if (static_cast<quint32>(buffer.size()) < capacity)
        buffer.resize(capacity, '\0');
    buffer.replace(0, ansi.size() + 1, ansi + QByteArray(1, '\0'));
    return true;
}

// The name functions: on failure size is the capacity needed (zero
// included); on success the name's length, with the zero when countZero.
qint32 FillNameBuffer(const QString& name, QByteArray& buffer, quint32& size, bool countZero)
{
    const auto length = static_cast<quint32>(fs::ToAnsi(name).size());
    if (!FillBuffer(name, buffer, size)) {
        size = length + 1;
        return 0;
    }
    size = countZero ? length + 1 : length;
    return 1;
}

} // namespace

bool GetVersionEx(OsVersionInfo& info)
{
    if (info.dwOSVersionInfoSize != 148)
        return false;
    const DesktopFake* fake = DesktopFake::Current();
    if (fake && fake->versionFails)
        return false;
    info = fake && fake->version ? *fake->version : RealVersion();
    info.dwOSVersionInfoSize = 148;
    info.szCSDVersion = info.szCSDVersion.leftJustified(128, '\0', true);
    return true;
}

QString ComputerName()
{
    if (const DesktopFake* fake = DesktopFake::Current(); fake && fake->computerName)
        return *fake->computerName;
    return QSysInfo::machineHostName();
}

QString UserName()
{
    if (const DesktopFake* fake = DesktopFake::Current(); fake && fake->userName)
        return *fake->userName;
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

qint32 GetComputerName(QByteArray& buffer, quint32& size)
{
    return FillNameBuffer(ComputerName(), buffer, size, false);
}

qint32 GetUserName(QByteArray& buffer, quint32& size)
{
    return FillNameBuffer(UserName(), buffer, size, true);
}

QString WindowsFolder()
{
    return QDir::toNativeSeparators(registry::PlatformRoot());
}

quint32 GetWindowsDirectory(QByteArray& buffer, quint32 size)
{
    const QString folder = WindowsFolder();
    const auto length = static_cast<quint32>(fs::ToAnsi(folder).size());
    if (!FillBuffer(folder, buffer, size))
        return length + 1;
    return length;
}

qint32 LoadKeyboardLayout(const QString& layoutName, quint32 flags)
{
    static const QRegularExpression eightHex(QStringLiteral("^[0-9A-Fa-f]{8}$"));
    if (!eightHex.match(layoutName).hasMatch())
        return 0;
    if (flags & KLF_ACTIVATE)
        g_keyboardLayout = layoutName.toUpper();
    const quint32 language = layoutName.right(4).toUInt(nullptr, 16);
    return static_cast<qint32>((language << 16) | language);
}

QString GetKeyboardLayoutName()
{
    return g_keyboardLayout;
}

} // namespace desktop
