#pragma once
// Device contexts and font handles, as the rotated font needs them: a
// font is described by a LOGFONT record and lives in a table of handles
// until it is deleted, so a drawing window can turn a handle back into the
// font to draw with, and tests can see handles that were never deleted.
// The screen's resolution is 96 pixels per inch unless set.
#include <QString>
#include <array>
#include <optional>

namespace desktop {

using GdiHandle = qint32;

constexpr int LF_FACESIZE = 32;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

struct LogFont {
    qint32 lfHeight = 0;      // pixels; negative asks for the character height
    qint32 lfWidth = 0;
    qint32 lfEscapement = 0;  // tenths of a degree, counter-clockwise
    qint32 lfOrientation = 0; // tenths of a degree
    qint32 lfWeight = 0;
    quint8 lfItalic = 0;
    quint8 lfUnderline = 0;
    quint8 lfStrikeOut = 0;
    quint8 lfCharSet = 0;
    quint8 lfOutPrecision = 0;
    quint8 lfClipPrecision = 0;
    quint8 lfQuality = 0;
    quint8 lfPitchAndFamily = 0;
    std::array<char, LF_FACESIZE> lfFaceName{}; // windows-1251, zero-ended unless full

    // The face name up to its first zero (all 32 characters when none).
    QString FaceName() const;
    bool operator==(const LogFont&) const = default;
};

GdiHandle GetDesktopWindow();
// A device context of the window (0: the screen); released with ReleaseDC.
GdiHandle GetDC(GdiHandle window);
qint32 ReleaseDC(GdiHandle window, GdiHandle dc);
// LOGPIXELSX / LOGPIXELSY: the screen's pixels per inch; 0 for other
// indexes or an unknown device context.
qint32 GetDeviceCaps(GdiHandle dc, qint32 index);

// 0 when the record cannot make a font (a height beyond ±16384 pixels).
GdiHandle CreateFontIndirect(const LogFont& font);
// Non-zero when the handle was a live font.
qint32 DeleteObject(GdiHandle object);
// Makes the font the device context's current one; returns the previous
// one (0 for the context's own font, or on a bad handle).
GdiHandle SelectObject(GdiHandle dc, GdiHandle object);
GdiHandle SelectedFont(GdiHandle dc);

std::optional<LogFont> FontOfHandle(GdiHandle font);
int FontHandleCount();
int DeviceContextCount();

// Pixels per inch of the screen (both directions); for tests.
void SetScreenDpi(qint32 dpi);
qint32 ScreenDpi();

} // namespace desktop
