#pragma once
// Installed fonts. A font is installed when its file lies in the fonts
// folder of the system folder (the platform root's "Fonts") and the fonts
// key of the machine registry names it: value name "<face> (TrueType)",
// data the file name (or a full path). Such fonts are loaded into the
// program at every start (StartDesktopFonts in DesktopFonts.h); a font
// added while the program runs takes effect with AddFontResource.
#include <QString>
#include <QStringList>
#include <functional>

namespace desktop {

// Under HKEY_LOCAL_MACHINE.
inline const QString kFontsKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts");

// The fonts folder, native form, without a closing separator.
QString FontsFolder();

// The files that the fonts key names, as full paths, existing files only,
// in the key's order.
QStringList RegisteredFontFiles();

// Adds the font file to the program's font table; the number of fonts it
// added (0 when the file is missing or no font).
qint32 AddFontResource(const QString& path);
// The files added so far by AddFontResource in this process.
QStringList AddedFontResources();

// Makes an installed font visible to the user's other programs as well: a
// copy in the user's font folder that fontconfig reads ($XDG_DATA_HOME/fonts,
// else ~/.local/share/fonts) when it is missing or differs, and then the
// font cache renewed (fc-cache, where present, not waited for; with an
// application, once its event loop runs, one run for the fonts published
// until then). True when the folder holds the font afterwards.
bool PublishFontForUser(const QString& path);
// That folder.
QString UserFontsFolder();

// WM_FONTCHANGE to every top-level window: the listeners are called.
int AddFontChangeListener(std::function<void()> listener);
void RemoveFontChangeListener(int id);
void BroadcastFontChange();

// The face names of the fonts installed for the display: a DesktopFake's
// list, else the program's font database (once StartDesktopFonts ran),
// else the faces of the registered font files' value names.
QStringList InstalledDisplayFonts();

// Hooks through which the font database of the user interface takes part.
using FontLoader = std::function<qint32(const QString& path)>;
using FontLister = std::function<QStringList()>;
void SetFontDatabaseHooks(FontLoader loader, FontLister lister);

} // namespace desktop
