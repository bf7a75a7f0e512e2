#include "platform/forms/Screenshot.h"

#include "platform/fs/SafeFile.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <QWindow>

namespace forms {
namespace {

// The quality that Qt's PNG writer turns into zlib's level 1.
constexpr int kFastestCompression = 80;

// A window is pictured with a plain title bar above its client area, so the
// picture shows its caption too (the offscreen screen draws no frames).
QPixmap WithTitleBar(const QPixmap& client, const QWidget& window)
{
    const QFontMetrics metrics(window.font());
    const int bar = metrics.height() + 8;
    QPixmap picture(client.width() + 2, client.height() + bar + 1);
    picture.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&picture);
    painter.fillRect(1, 1, client.width(), bar - 1, QColor(0x0A, 0x24, 0x6A));
    painter.setPen(Qt::white);
    QFont bold = window.font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QRect(6, 1, client.width() - 24, bar - 1), Qt::AlignVCenter | Qt::AlignLeft,
                     window.windowTitle());
    painter.drawText(QRect(client.width() - 16, 1, 14, bar - 1), Qt::AlignCenter, QStringLiteral("×"));
    painter.drawPixmap(1, bar, client);
    return picture;
}

// The window as the offscreen platform's screen holds it. There the backing
// store is the screen, and the window's last paint has put every pixel into
// it, so the picture costs no second rendering of every control. On a real
// display the picture stays a rendering of its own, which the screen check
// compares with what the screen shows. A null pixmap where the store may not
// hold the window as it now stands.
QPixmap AsOnOffscreenScreen(QWidget& window)
{
    if (!window.isWindow() || QGuiApplication::platformName() != QLatin1String("offscreen"))
        return {};
    const QWindow* handle = window.windowHandle();
    QBackingStore* store = window.backingStore();
    if (!handle || !store || !handle->isExposed() || !window.updatesEnabled())
        return {};
    // What waits to be painted is painted now, as the screen would.
    QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
    const auto* screen = dynamic_cast<const QImage*>(store->paintDevice());
    const QRect area(QPoint(0, 0), window.size() * window.devicePixelRatio());
    if (!screen || !screen->rect().contains(area) || area.isEmpty())
        return {};
    QPixmap picture = QPixmap::fromImage(screen->copy(area));
    picture.setDevicePixelRatio(window.devicePixelRatio());
    return picture;
}

} // namespace

bool SaveScreenshot(QWidget& widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("MAVO_SCREENSHOTS");
    if (folder.isEmpty() || name.isEmpty())
        return false;
    if (!QDir().mkpath(folder))
        return false;
    QPixmap picture = AsOnOffscreenScreen(widget);
    if (picture.isNull())
        picture = widget.grab();
    if (widget.isWindow())
        picture = WithTitleBar(picture, widget);
    // Written aside and renamed into place: whoever waits for the picture
    // (the demo ends the program once it is there) never reads half a file.
    fs::SaveFile file(QDir(folder).filePath(name + QStringLiteral(".png")));
    // The fastest compression: the same pixels, in a fraction of the time
    // that the default level takes over a window full of controls.
    return file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG", kFastestCompression) && file.commit();
}

} // namespace forms
