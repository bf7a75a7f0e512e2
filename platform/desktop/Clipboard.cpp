#include "platform/desktop/Clipboard.h"

#include "platform/desktop/DesktopFake.h"

#include <QClipboard>
#include <QGuiApplication>

namespace desktop {
namespace {

// No clipboard without a user-interface application (a command-line run).
QClipboard* Desktop()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

QString ClipboardGetText()
{
    if (DesktopFake* fake = DesktopFake::Current())
        return fake->clipboard;
    QClipboard* clipboard = Desktop();
    return clipboard ? clipboard->text() : QString();
}

void ClipboardSetText(const QString& text)
{
    if (DesktopFake* fake = DesktopFake::Current()) {
        fake->clipboard = text;
        return;
    }
    if (QClipboard* clipboard = Desktop())
        clipboard->setText(text);
}

void ClipboardClear()
{
    if (DesktopFake* fake = DesktopFake::Current()) {
        fake->clipboard.clear();
        return;
    }
    if (QClipboard* clipboard = Desktop())
        clipboard->clear();
}

} // namespace desktop
