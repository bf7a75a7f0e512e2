#include "platform/desktop/Gdi.h"

#include "platform/fs/Ansi.h"

#include <QHash>
#include <QMutex>

namespace desktop {
namespace {

constexpr GdiHandle kDesktopWindow = 0x10000;

QMutex g_mutex;
QHash<GdiHandle, LogFont> g_fonts;
QHash<GdiHandle, GdiHandle> g_dcs; // device context -> selected font (0: its own)
GdiHandle g_nextFont = 0x0A0A0000;
GdiHandle g_nextDc = 0x01010000;
qint32 g_dpi = 96;

} // namespace

QString LogFont::FaceName() const
{
    int length = 0;
    while (length < LF_FACESIZE && lfFaceName[length] != '\0')
        ++length;
    return fs::FromAnsi(QByteArray(lfFaceName.data(), length));
}

GdiHandle GetDesktopWindow()
{
    return kDesktopWindow;
}

GdiHandle GetDC(GdiHandle /*window*/)
{
    QMutexLocker lock(&g_mutex);
    const GdiHandle dc = g_nextDc;
    g_nextDc += 4;
    g_dcs.insert(dc, 0);
    return dc;
}

qint32 ReleaseDC(GdiHandle /*window*/, GdiHandle dc)
{
    QMutexLocker lock(&g_mutex);
    return g_dcs.remove(dc) ? 1 : 0;
}

qint32 GetDeviceCaps(GdiHandle dc, qint32 index)
{
    QMutexLocker lock(&g_mutex);
    if (!g_dcs.contains(dc))
        return 0;
    return index == LOGPIXELSX || index == LOGPIXELSY ? g_dpi : 0;
}

GdiHandle CreateFontIndirect(const LogFont& font)
{
    if (font.lfHeight > 16384 || font.lfHeight < -16384)
        return 0;
    QMutexLocker lock(&g_mutex);
    const GdiHandle handle = g_nextFont;
    g_nextFont += 4;
    g_fonts.insert(handle, font);
    return handle;
}

qint32 DeleteObject(GdiHandle object)
{
    QMutexLocker lock(&g_mutex);
    if (!g_fonts.remove(object))
        return 0;
    for (auto it = g_dcs.begin(); it != g_dcs.end(); ++it) {
        if (it.value() == object)
            it.value() = 0; // the context falls back to its own font
    }
    return 1;
}

GdiHandle SelectObject(GdiHandle dc, GdiHandle object)
{
    QMutexLocker lock(&g_mutex);
    const auto it = g_dcs.find(dc);
    if (it == g_dcs.end() || (object != 0 && !g_fonts.contains(object)))
        return 0;
    const GdiHandle previous = it.value();
    it.value() = object;
    return previous;
}

GdiHandle SelectedFont(GdiHandle dc)
{
    QMutexLocker lock(&g_mutex);
    return g_dcs.value(dc, 0);
}

std::optional<LogFont> FontOfHandle(GdiHandle font)
{
    QMutexLocker lock(&g_mutex);
    const auto it = g_fonts.constFind(font);
    if (it == g_fonts.constEnd())
        return std::nullopt;
    return it.value();
}

int FontHandleCount()
{
    QMutexLocker lock(&g_mutex);
    return g_fonts.size();
}

int DeviceContextCount()
{
    QMutexLocker lock(&g_mutex);
    return g_dcs.size();
}

void SetScreenDpi(qint32 dpi)
{
    QMutexLocker lock(&g_mutex);
    g_dpi = dpi;
}

qint32 ScreenDpi()
{
    QMutexLocker lock(&g_mutex);
    return g_dpi;
}

} // namespace desktop
