#include "platform/desktop/Windows.h"

#include <gtest/gtest.h>

using namespace desktop;

namespace {

// Removes the windows a test made, whatever it asserts.
struct Windows {
    QList<WindowHandle> made;
    WindowHandle Add(const QString& title, WindowRect rect = {}, WindowHooks hooks = {})
    {
        made.append(AddWindow(title, rect, std::move(hooks)));
        return made.last();
    }
    ~Windows()
    {
        for (WindowHandle h : made)
            RemoveWindow(h);
    }
};

TEST(Windows, EnumerationGoesFrontToBackAndStopsOnZero)
{
    Windows w;
    const WindowHandle a = w.Add(QStringLiteral("Autodesk Inventor"));
    const WindowHandle b = w.Add(QStringLiteral("Печать"));
    QList<WindowHandle> seen;
    qint64 passed = 0;
    EnumWindows([&](WindowHandle h, qint64 value) { seen.append(h); passed = value; return 1; }, 77);
    EXPECT_EQ(seen, (QList<WindowHandle>{b, a}));
    EXPECT_EQ(passed, 77);
    seen.clear();
    EnumWindows([&](WindowHandle h, qint64) { seen.append(h); return 0; }, 0);
    EXPECT_EQ(seen, QList<WindowHandle>{b});

    ASSERT_TRUE(ActivateWindow(QStringLiteral("Autodesk Inventor")));
    EXPECT_EQ(ForegroundWindow(), a);
    EXPECT_FALSE(ActivateWindow(QStringLiteral("autodesk inventor"))) << "titles compare exactly";
}

TEST(Windows, TopmostKeepsPlaceAndSizeAndShows)
{
    Windows w;
    const WindowHandle h = w.Add(QStringLiteral("frmTitle1"), {10, 20, 300, 200});
    EXPECT_NE(SetWindowPos(h, HWND_TOPMOST, 1, 1, 1, 1, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW), 0);
    EXPECT_TRUE(IsTopmost(h));
    EXPECT_TRUE(IsShown(h));
    WindowRect rect;
    ASSERT_TRUE(GetWindowRect(h, rect));
    EXPECT_EQ(rect, (WindowRect{10, 20, 300, 200}));
    EXPECT_NE(SetWindowPos(h, HWND_NOTOPMOST, 1, 1, 1, 1, 0x43), 0);
    EXPECT_FALSE(IsTopmost(h));
    // Without the flags the window does move and size.
    EXPECT_NE(SetWindowPos(h, 0, 5, 6, 7, 8, 0), 0);
    ASSERT_TRUE(GetWindowRect(h, rect));
    EXPECT_EQ(rect, (WindowRect{5, 6, 7, 8}));
    EXPECT_EQ(SetWindowPos(0x7FFFFFF0, HWND_TOPMOST, 1, 1, 1, 1, 0x43), 0) << "no such window";
}

TEST(Windows, ARealWindowAnswersThroughItsHooks)
{
    Windows w;
    bool topmost = false;
    int closed = 0;
    WindowRect moved;
    WindowHooks hooks;
    hooks.title = [] { return QStringLiteral("Маво"); };
    hooks.rect = [] { return WindowRect{1, 2, 3, 4}; };
    hooks.topmost = [&](bool on) { topmost = on; };
    hooks.move = [&](const WindowRect& r) { moved = r; };
    hooks.close = [&] { ++closed; };
    const WindowHandle h = w.Add(QStringLiteral("ignored"), {}, hooks);
    EXPECT_EQ(WindowText(h), QStringLiteral("Маво"));
    WindowRect rect;
    ASSERT_TRUE(GetWindowRect(h, rect));
    EXPECT_EQ(rect, (WindowRect{1, 2, 3, 4}));
    SetWindowPos(h, HWND_TOPMOST, 1, 1, 1, 1, 0x43);
    EXPECT_TRUE(topmost);
    EXPECT_EQ(moved, WindowRect{}) << "the flags keep place and size";
    ASSERT_TRUE(MoveWindow(h, {9, 9, 9, 9}));
    EXPECT_EQ(moved, (WindowRect{9, 9, 9, 9}));
    ASSERT_TRUE(CloseWindow(h));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(IsWindow(h)) << "the window itself decides to go";
}

TEST(Windows, AnEntryWithoutHooksGoesOnClose)
{
    const WindowHandle h = AddWindow(QStringLiteral("Print"));
    ASSERT_TRUE(CloseWindow(h));
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(CloseWindow(h));
}

TEST(Windows, AnActivatedWindowComesToTheFront)
{
    Windows w;
    const WindowHandle a = w.Add(QStringLiteral("Маво 1.01"));
    const WindowHandle b = w.Add(QStringLiteral("CATIA V5"));
    EXPECT_EQ(ForegroundWindow(), b);
    WindowActivated(a);
    EXPECT_EQ(ForegroundWindow(), a);
    EXPECT_EQ(TopLevelWindows().mid(0, 2), (QList<WindowHandle>{a, b}));
}

TEST(Windows, OneWindowAtATimeIsLockedAndItsHookSeesLockAndUnlock)
{
    Windows w;
    QList<bool> seen;
    WindowHooks hooks;
    hooks.lockUpdate = [&seen](bool on) { seen.append(on); };
    const WindowHandle a = w.Add(QStringLiteral("frmTT"), {}, hooks);
    const WindowHandle b = w.Add(QStringLiteral("frmFrame"));

    EXPECT_TRUE(LockWindowUpdate(a));
    EXPECT_EQ(LockedWindow(), a);
    EXPECT_FALSE(LockWindowUpdate(b)) << "another window is locked";
    EXPECT_FALSE(LockWindowUpdate(0x7FFFFFF0)) << "no such window";
    EXPECT_EQ(LockedWindow(), a);
    EXPECT_TRUE(LockWindowUpdate(0));
    EXPECT_EQ(LockedWindow(), 0);
    EXPECT_EQ(seen, (QList<bool>{true, false}));

    EXPECT_TRUE(LockWindowUpdate(b));
    RemoveWindow(b);
    EXPECT_EQ(LockedWindow(), 0) << "a window that goes is no longer locked";
}

} // namespace
