#pragma once
// The clipboard, plain text only. While a DesktopFake lives, its clipboard
// field stands in for the desktop's, so tests neither read nor change what
// the person at the machine copied.
#include <QString>

namespace desktop {

// The text on the clipboard; empty when it holds none.
QString ClipboardGetText();
void ClipboardSetText(const QString& text);
void ClipboardClear();

} // namespace desktop
