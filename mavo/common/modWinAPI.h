#pragma once
// Thin wrappers of the platform's window, system and registry services that
// the rest of the program uses. Buffer sizes, access rights and constants
// are part of their behaviour; texts cross the platform in windows-1251.
// (The sizing of combo-box drop-down lists lives in modComboSize.h.)
#include "platform/basic/StrArray2.h"
#include "platform/desktop/Windows.h"
#include "platform/registry/Registry.h"

#include <QString>
#include <QVariant>

class QWidget;

// Root keys as the program passes them.
using registry::HKEY_CLASSES_ROOT;
using registry::HKEY_LOCAL_MACHINE;

// The window list that WindowEnumCallback fills, one entry per window, the
// growing last dimension: gsArrWindows(0, i) is window i's title and
// gsArrWindows(1, i) its handle as decimal text. The caller resets it to one
// empty entry (ReDim(1, 0)) before each enumeration.
extern basic::StrArray2 gsArrWindows;

// The handle of a window of this program in the platform's window list: a
// form's own entry, or for another widget one entered on first use and gone
// when it is destroyed.
desktop::WindowHandle hWndOf(QWidget& form);

// Callback of desktop::EnumWindows; always 1 (go on). Titles shorter than
// two characters are skipped; errors are ignored.
qint32 WindowEnumCallback(desktop::WindowHandle hwnd, qint64 lParam);

// Screen pixels.
void WindowRectGet(desktop::WindowHandle hwnd, qint32& nLeft, qint32& nTop, qint32& nWidth, qint32& nHeight);

// E.g. "Windows NT 5.1 (build:2600 Service Pack 3)"; raises BasicError 50000
// "Ошибка при вызове GetVersionEx" when the version cannot be read.
QString WindowsVersionText();

// Makes the window topmost (true) or not, keeping its place and size, and
// shows it; the platform's result.
qint32 FormTopmostSet(QWidget& form, bool bTopmost);

void KeyboardLayoutEnglish();
void KeyboardLayoutRussian();
// The code is padded on the left with "0" to eight characters.
void KeyboardLayoutSet(QString& sLayout);

// The computer name; sUser receives the user name.
QString ComputerAndUserName(QString& sUser);

// The system folder (its "Fonts" and "System32" folders).
QString WindowsFolderGet();

// Writes a text value; on an error shows "SetRegValue: <description>".
bool SetRegValue(const registry::HKey& hKeyRoot, const QString& sSubKey, const QString& sValueName,
                 const QString& sValue);
// A text value of at most 254 characters, else the default; on an error
// shows "Ошибка: <n> - <description>" titled "Получение параметра".
QString GetRegValue(const registry::HKey& hKeyRoot, const QString& sSubKey, const QString& sValueName,
                    const QString& sDefault);

// The library file registered for a ProgID, as stored; empty when none.
QString ServerPathOfProgID(const QString& sProgID);

// A text (REG_SZ) or a 32-bit integer (REG_DWORD) value; an empty variant
// when it cannot be read.
QVariant RegKeyValueRead(const registry::HKey& hKeyRoot, const QString& sSubKey, const QString& sValueName);
// 0 on success; -1 for another type or a value that cannot be asked for
// (vValue then stays as it was).
qint32 RegValueQuery(registry::HKey hKey, const QString& sValueName, QVariant& vValue);

// Adds the font file to the font table and tells every window.
void FontResourceAdd(const QString& sFontFile);
