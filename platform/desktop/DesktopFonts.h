#pragma once
// The user interface's font database joined to the installed fonts (a
// separate library, platform_desktop_gui, because it needs QtGui while the
// desktop services need QtCore only). The program calls it once at start,
// after its QGuiApplication exists.
#include <QtGlobal>

namespace desktop {

// Loads every font that the fonts key lists into the font database, and
// from then on lets AddFontResource load into it and InstalledDisplayFonts
// list its families. Returns the number of font files loaded.
qint32 StartDesktopFonts();

} // namespace desktop
