#pragma once
// The system's identity: its version record, the computer and user name,
// the system folder and the keyboard layout. The functions with buffers
// behave as the platform's "A" functions: texts in windows-1251, sizes and
// terminating zeros as the comments say.
#include <QByteArray>
#include <QString>

namespace desktop {

// The version record. dwOSVersionInfoSize must be 148 (the record's size in
// bytes on the original platform); szCSDVersion is a 128-byte field.
struct OsVersionInfo {
    quint32 dwOSVersionInfoSize = 148;
    quint32 dwMajorVersion = 0;
    quint32 dwMinorVersion = 0;
    quint32 dwBuildNumber = 0;
    quint32 dwPlatformId = 0;
    QByteArray szCSDVersion = QByteArray(128, '\0');
};

// False when the size field is wrong (or the fake says the call fails).
// This system reports itself as platform 2 with the kernel's version and the
// distribution's name as the service-pack text.
bool GetVersionEx(OsVersionInfo& info);

// size in: the buffer's capacity in characters. Success (non-zero): the
// buffer holds the name and a zero; size = the name's length. Failure (0):
// size = the capacity needed, buffer untouched.
qint32 GetComputerName(QByteArray& buffer, quint32& size);
// As GetComputerName, except that on success size counts the zero too.
qint32 GetUserName(QByteArray& buffer, quint32& size);

QString ComputerName();
QString UserName();

// The system folder is the platform root: its "Fonts" folder holds the
// installed fonts. Writes the path and a zero into the buffer and returns
// the length; returns the size needed (zero included) and leaves the buffer
// as it was when it is too small.
quint32 GetWindowsDirectory(QByteArray& buffer, quint32 size);
QString WindowsFolder();

// Keyboard layouts by their eight-hex-digit names ("00000409" English,
// "00000419" Russian). The state is the process's: there is no real
// keyboard switch on this platform.
constexpr quint32 KLF_ACTIVATE = 0x1;
// The layout's handle, 0 for a name that is not eight hex digits.
qint32 LoadKeyboardLayout(const QString& layoutName, quint32 flags);
// The active layout's name, eight hex digits.
QString GetKeyboardLayoutName();

} // namespace desktop
