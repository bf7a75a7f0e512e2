#include "platform/desktop/Gdi.h"

#include <gtest/gtest.h>

using namespace desktop;

namespace {

TEST(Gdi, DeviceContextsGiveTheSettableResolution)
{
    const int before = DeviceContextCount();
    const GdiHandle dc = GetDC(GetDesktopWindow());
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    SetScreenDpi(120);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 120);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 120);
    EXPECT_EQ(GetDeviceCaps(dc, 8), 0);
    SetScreenDpi(96);
    EXPECT_EQ(ReleaseDC(GetDesktopWindow(), dc), 1);
    EXPECT_EQ(ReleaseDC(GetDesktopWindow(), dc), 0);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 0) << "a released context answers nothing";
    EXPECT_EQ(DeviceContextCount(), before);
}

TEST(Gdi, FontHandlesKeepTheirRecordUntilDeleted)
{
    const int before = FontHandleCount();
    LogFont font;
    font.lfHeight = -13;
    font.lfEscapement = 900;
    const QByteArray face("\xC3\xCE\xD1\xD2 A"); // "ГОСТ A"
    std::copy(face.begin(), face.end(), font.lfFaceName.begin());
    const GdiHandle h = CreateFontIndirect(font);
    ASSERT_NE(h, 0);
    EXPECT_EQ(FontHandleCount(), before + 1);
    EXPECT_EQ(FontOfHandle(h), font);
    EXPECT_EQ(FontOfHandle(h)->FaceName(), QStringLiteral("ГОСТ A"));

    const GdiHandle dc = GetDC(0);
    EXPECT_EQ(SelectObject(dc, h), 0);
    EXPECT_EQ(SelectedFont(dc), h);
    EXPECT_EQ(SelectObject(dc, 0), h);
    ReleaseDC(0, dc);

    EXPECT_EQ(DeleteObject(h), 1);
    EXPECT_EQ(DeleteObject(h), 0);
    EXPECT_FALSE(FontOfHandle(h).has_value());
    EXPECT_EQ(FontHandleCount(), before);
}

TEST(Gdi, AFullFaceFieldHasNoZero)
{
    LogFont font;
    font.lfFaceName.fill('W');
    EXPECT_EQ(font.FaceName(), QString(32, QLatin1Char('W')));
    font.lfHeight = -20000;
    EXPECT_EQ(CreateFontIndirect(font), 0);
}

} // namespace
