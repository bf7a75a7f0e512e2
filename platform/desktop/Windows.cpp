#include "platform/desktop/Windows.h"

#include <QMutex>

namespace desktop {
namespace {

struct Entry {
    WindowHandle handle = 0;
    QString title;
    WindowRect rect;
    bool topmost = false;
    bool shown = false;
    bool child = false;
    WindowHooks hooks;
};

QMutex g_mutex;
QList<Entry> g_windows; // front first
WindowHandle g_next = 0x10010;
WindowHandle g_locked = 0;

Entry* Find(WindowHandle window)
{
    for (Entry& e : g_windows) {
        if (e.handle == window)
            return &e;
    }
    return nullptr;
}

void ToFront(WindowHandle window)
{
    for (qsizetype i = 0; i < g_windows.size(); ++i) {
        if (g_windows[i].handle == window) {
            g_windows.move(i, 0);
            return;
        }
    }
}

// A new entry with the next handle; the caller holds the lock.
Entry NewEntry(WindowHooks hooks)
{
    Entry e;
    e.handle = g_next;
    g_next += 0x10; // handles look like the platform's: even, spread out
    e.hooks = std::move(hooks);
    return e;
}

} // namespace

WindowHandle AddWindow(const QString& title, const WindowRect& rect, WindowHooks hooks)
{
    QMutexLocker lock(&g_mutex);
    Entry e = NewEntry(std::move(hooks));
    e.title = title;
    e.rect = rect;
    g_windows.prepend(e);
    return e.handle;
}

WindowHandle AddChildWindow(WindowHooks hooks)
{
    QMutexLocker lock(&g_mutex);
    Entry e = NewEntry(std::move(hooks));
    e.child = true;
    g_windows.append(e);
    return e.handle;
}

void RemoveWindow(WindowHandle window)
{
    QMutexLocker lock(&g_mutex);
    g_windows.removeIf([&](const Entry& e) { return e.handle == window; });
    if (g_locked == window)
        g_locked = 0;
}

bool IsWindow(WindowHandle window)
{
    QMutexLocker lock(&g_mutex);
    return Find(window) != nullptr;
}

QList<WindowHandle> TopLevelWindows()
{
    QMutexLocker lock(&g_mutex);
    QList<WindowHandle> handles;
    for (const Entry& e : std::as_const(g_windows))
        if (!e.child)
            handles.append(e.handle);
    return handles;
}

void EnumWindows(const std::function<qint32(WindowHandle, qint64)>& callback, qint64 callerValue)
{
    // The list is taken first: a callback may add or remove windows.
    for (const WindowHandle window : TopLevelWindows()) {
        if (callback(window, callerValue) == 0)
            return;
    }
}

QString WindowText(WindowHandle window)
{
    std::function<QString()> hook;
    {
        QMutexLocker lock(&g_mutex);
        const Entry* e = Find(window);
        if (!e)
            return QString();
        if (!e->hooks.title)
            return e->title;
        hook = e->hooks.title;
    }
    return hook();
}

bool GetWindowRect(WindowHandle window, WindowRect& rect)
{
    std::function<WindowRect()> hook;
    {
        QMutexLocker lock(&g_mutex);
        const Entry* e = Find(window);
        if (!e)
            return false;
        if (!e->hooks.rect) {
            rect = e->rect;
            return true;
        }
        hook = e->hooks.rect;
    }
    rect = hook();
    return true;
}

bool MoveWindow(WindowHandle window, const WindowRect& rect)
{
    std::function<void(const WindowRect&)> hook;
    {
        QMutexLocker lock(&g_mutex);
        Entry* e = Find(window);
        if (!e)
            return false;
        e->rect = rect;
        hook = e->hooks.move;
    }
    if (hook)
        hook(rect);
    return true;
}

qint32 SetWindowPos(WindowHandle window, qint32 insertAfter, qint32 x, qint32 y, qint32 cx, qint32 cy,
                    quint32 flags)
{
    WindowHooks hooks;
    WindowRect rect;
    {
        QMutexLocker lock(&g_mutex);
        Entry* e = Find(window);
        if (!e)
            return 0;
        if (insertAfter == HWND_TOPMOST)
            e->topmost = true;
        else if (insertAfter == HWND_NOTOPMOST)
            e->topmost = false;
        if (!(flags & SWP_NOMOVE)) {
            e->rect.left = x;
            e->rect.top = y;
        }
        if (!(flags & SWP_NOSIZE)) {
            e->rect.width = cx;
            e->rect.height = cy;
        }
        if (flags & SWP_SHOWWINDOW)
            e->shown = true;
        hooks = e->hooks;
        rect = e->rect;
    }
    if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        if (hooks.topmost)
            hooks.topmost(insertAfter == HWND_TOPMOST);
    }
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE) && hooks.move)
        hooks.move(rect);
    if ((flags & SWP_SHOWWINDOW) && hooks.show)
        hooks.show();
    return 1;
}

bool IsTopmost(WindowHandle window)
{
    QMutexLocker lock(&g_mutex);
    const Entry* e = Find(window);
    return e && e->topmost;
}

bool IsShown(WindowHandle window)
{
    QMutexLocker lock(&g_mutex);
    const Entry* e = Find(window);
    return e && e->shown;
}

bool ActivateWindow(const QString& title)
{
    for (const WindowHandle window : TopLevelWindows()) {
        if (WindowText(window) != title)
            continue;
        std::function<void()> hook;
        {
            QMutexLocker lock(&g_mutex);
            ToFront(window);
            if (Entry* e = Find(window))
                hook = e->hooks.activate;
        }
        if (hook)
            hook();
        return true;
    }
    return false;
}

WindowHandle ForegroundWindow()
{
    QMutexLocker lock(&g_mutex);
    for (const Entry& e : std::as_const(g_windows))
        if (!e.child)
            return e.handle;
    return 0;
}

bool CloseWindow(WindowHandle window)
{
    std::function<void()> hook;
    {
        QMutexLocker lock(&g_mutex);
        Entry* e = Find(window);
        if (!e)
            return false;
        hook = e->hooks.close;
    }
    if (hook)
        hook();
    else
        RemoveWindow(window);
    return true;
}

void WindowActivated(WindowHandle window)
{
    QMutexLocker lock(&g_mutex);
    ToFront(window);
}

bool LockWindowUpdate(WindowHandle window)
{
    std::function<void(bool)> unlockHook;
    std::function<void(bool)> lockHook;
    {
        QMutexLocker lock(&g_mutex);
        if (window != 0) {
            const Entry* e = Find(window);
            if (!e || (g_locked != 0 && g_locked != window))
                return false;
            lockHook = e->hooks.lockUpdate;
        } else if (const Entry* e = Find(g_locked)) {
            unlockHook = e->hooks.lockUpdate;
        }
        g_locked = window;
    }
    if (unlockHook)
        unlockHook(false);
    if (lockHook)
        lockHook(true);
    return true;
}

WindowHandle LockedWindow()
{
    QMutexLocker lock(&g_mutex);
    return g_locked;
}

} // namespace desktop
