#include "mavo/common/modWinAPI.h"

#include "platform/basic/BasicError.h"
#include "platform/basic/Text.h"
#include "platform/desktop/Fonts.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/desktop/SystemInfo.h"
#include "platform/forms/Form.h"
#include "platform/fs/Ansi.h"

#include <QWidget>

basic::StrArray2 gsArrWindows;

namespace {

constexpr quint32 kKeyAccess = 0x3F; // query, set, create sub-key, enumerate, notify, create link
constexpr quint32 kTextBuffer = 255; // characters
constexpr qint32 kErrVersion = 50000;

// The text before the first zero character of an "A" buffer.
QString BeforeZero(const QByteArray& buffer)
{
    const qsizetype end = buffer.indexOf('\0');
    return fs::FromAnsi(end < 0 ? buffer : buffer.left(end));
}

QString PlatformName(const desktop::OsVersionInfo& info)
{
    switch (info.dwPlatformId) {
    case 0:
        return QStringLiteral("Windows 3.1 (Win32s) ");
    case 1:
        return QStringLiteral("Windows ")
            + (info.dwMajorVersion > 4 || (info.dwMajorVersion == 4 && info.dwMinorVersion > 0)
                   ? QStringLiteral("98 ")
                   : QStringLiteral("95 "));
    case 2:
        return QStringLiteral("Windows NT ");
    default:
        return QString();
    }
}

} // namespace

desktop::WindowHandle hWndOf(QWidget& form)
{
    if (auto* own = qobject_cast<forms::Form*>(&form))
        return own->hWnd();
    static const char* const kProperty = "mavo_hWnd";
    const QVariant known = form.property(kProperty);
    if (known.isValid())
        return known.toInt();
    const desktop::WindowHandle handle = desktop::AddWindow(form.windowTitle(), {}, forms::WindowHooksOf(form));
    form.setProperty(kProperty, handle);
    QObject::connect(&form, &QObject::destroyed, [handle] { desktop::RemoveWindow(handle); });
    return handle;
}

qint32 WindowEnumCallback(desktop::WindowHandle hwnd, qint64 /*lParam*/)
{
    try {
        // GetWindowTextA into a 512-character buffer: at most 511 and a zero.
        const QByteArray title = fs::ToAnsi(desktop::WindowText(hwnd)).left(511);
        if (title.size() <= 1)
            return 1;
        // Only the last dimension can grow while the contents are kept.
        int entry = gsArrWindows.UBound(2);
        if (!gsArrWindows(0, entry).isEmpty()) {
            ++entry;
            gsArrWindows.ReDimPreserve(1, entry);
        }
        gsArrWindows(0, entry) = BeforeZero(title);
        gsArrWindows(1, entry) = QString::number(hwnd);
    } catch (...) {
        // Errors are ignored: the enumeration goes on.
    }
    return 1;
}

void WindowRectGet(desktop::WindowHandle hwnd, qint32& nLeft, qint32& nTop, qint32& nWidth, qint32& nHeight)
{
    desktop::WindowRect r;
    desktop::GetWindowRect(hwnd, r);
    nLeft = r.left;
    nTop = r.top;
    nWidth = r.width;
    nHeight = r.height;
}

QString WindowsVersionText()
{
    desktop::OsVersionInfo info;
    info.dwOSVersionInfoSize = 148;
    if (!desktop::GetVersionEx(info))
        throw basic::BasicError(kErrVersion, QStringLiteral("Ошибка при вызове GetVersionEx"));
    return PlatformName(info) + QString::number(info.dwMajorVersion) + QLatin1Char('.')
        + QString::number(info.dwMinorVersion) + QStringLiteral(" (build:") + QString::number(info.dwBuildNumber)
        + QLatin1Char(' ') + basic::Trim(BeforeZero(info.szCSDVersion)) + QLatin1Char(')');
}

qint32 FormTopmostSet(QWidget& form, bool bTopmost)
{
    using namespace desktop;
    return SetWindowPos(hWndOf(form), bTopmost ? HWND_TOPMOST : HWND_NOTOPMOST, 1, 1, 1, 1,
                        SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
}

void KeyboardLayoutEnglish()
{
    desktop::LoadKeyboardLayout(QStringLiteral("00000409"), desktop::KLF_ACTIVATE);
}

void KeyboardLayoutRussian()
{
    desktop::LoadKeyboardLayout(QStringLiteral("00000419"), desktop::KLF_ACTIVATE);
}

void KeyboardLayoutSet(QString& sLayout)
{
    sLayout = sLayout.rightJustified(8, QLatin1Char('0'));
    desktop::LoadKeyboardLayout(sLayout, desktop::KLF_ACTIVATE);
}

QString ComputerAndUserName(QString& sUser)
{
    QByteArray buffer(100, '\0');
    quint32 size = 100;
    desktop::GetComputerName(buffer, size);
    // A call that fails leaves the buffer empty: never hand out its zeros.
    const QString computer = BeforeZero(buffer.left(size));
    buffer.fill('\0');
    size = 100;
    desktop::GetUserName(buffer, size);
    // For this function the count includes the terminating zero.
    sUser = BeforeZero(buffer.left(static_cast<int>(size) - 1));
    return computer;
}

QString WindowsFolderGet()
{
    QByteArray buffer(kTextBuffer, '\0');
    desktop::GetWindowsDirectory(buffer, kTextBuffer);
    if (!buffer.contains('\0'))
        return QString();
    return basic::Trim(BeforeZero(buffer));
}

bool SetRegValue(const registry::HKey& hKeyRoot, const QString& sSubKey, const QString& sValueName,
                 const QString& sValue)
{
    return desktop::Guarded(desktop::OnError(QStringLiteral("SetRegValue")), false, [&] {
        registry::HKey key = 0;
        registry::RegCreateKeyEx(hKeyRoot, sSubKey, kKeyAccess, &key); // its own result is not tested
        const qint32 status = registry::RegSetValueEx(key, sValueName, registry::REG_SZ,
                                                      fs::ToAnsi(sValue) + QByteArray(1, '\0'));
        registry::RegCloseKey(key);
        return status == registry::ERROR_SUCCESS;
    });
}

QString GetRegValue(const registry::HKey& hKeyRoot, const QString& sSubKey, const QString& sValueName,
                    const QString& sDefault)
{
    try {
        registry::HKey key = 0;
        registry::RegOpenKeyEx(hKeyRoot, sSubKey, registry::KEY_QUERY_VALUE, &key); // not tested
        QByteArray buffer;
        quint32 length = kTextBuffer;
        // The value's type is not checked: whatever it holds is read as text.
        const qint32 status = registry::RegQueryValueEx(key, sValueName, nullptr, &buffer, &length);
        registry::RegCloseKey(key);
        if (status != registry::ERROR_SUCCESS)
            return sDefault;
        return basic::Left(fs::FromAnsi(buffer), static_cast<int>(length) - 1);
    } catch (...) {
        // This box shows the error's number as well.
        const basic::ErrObject err = basic::CurrentError();
        desktop::MsgBox(QStringLiteral("Ошибка: <") + QString::number(err.Number) + QStringLiteral("> - ") + err.Description,
                        desktop::vbExclamation, QStringLiteral("Получение параметра"));
        return sDefault;
    }
}

QString ServerPathOfProgID(const QString& sProgID)
{
    const QString classId = RegKeyValueRead(HKEY_CLASSES_ROOT, sProgID + QStringLiteral("\\Clsid"), QString()).toString();
    if (classId.isEmpty())
        return QString();
    return RegKeyValueRead(HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\") + classId + QStringLiteral("\\InprocServer32"),
                           QString())
        .toString();
}

QVariant RegKeyValueRead(const registry::HKey& hKeyRoot, const QString& sSubKey, const QString& sValueName)
{
    registry::HKey key = 0;
    registry::RegOpenKeyEx(hKeyRoot, sSubKey, kKeyAccess, &key); // a key that cannot be opened reads as empty
    QVariant value;
    RegValueQuery(key, sValueName, value);
    registry::RegCloseKey(key);
    return value;
}

qint32 RegValueQuery(registry::HKey hKey, const QString& sValueName, QVariant& vValue)
{
    qint32 status = -1;
    try {
        quint32 type = registry::REG_NONE;
        quint32 size = 0;
        status = registry::RegQueryValueEx(hKey, sValueName, &type, nullptr, &size);
        if (status != registry::ERROR_SUCCESS)
            return -1;
        if (type == registry::REG_SZ) {
            QByteArray buffer(static_cast<qsizetype>(size), '\0');
            status = registry::RegQueryValueEx(hKey, sValueName, &type, &buffer, &size);
            if (status == registry::ERROR_SUCCESS)
                vValue = basic::Left(fs::FromAnsi(buffer), static_cast<int>(size) - 1);
            else
                vValue = QString();
        } else if (type == registry::REG_DWORD) {
            QByteArray buffer(4, '\0');
            size = 4;
            status = registry::RegQueryValueEx(hKey, sValueName, &type, &buffer, &size);
            if (status == registry::ERROR_SUCCESS)
                vValue = static_cast<qint32>(registry::Value::FromData(registry::REG_DWORD, buffer).number);
        } else {
            return -1;
        }
    } catch (...) {
        // The status as it stood.
    }
    return status;
}

void FontResourceAdd(const QString& sFontFile)
{
    desktop::AddFontResource(sFontFile);
    desktop::BroadcastFontChange(); // WM_FONTCHANGE to every top-level window
}
