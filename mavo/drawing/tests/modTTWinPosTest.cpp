// The stored window place, the layout and the splitter bars.
#include "mavo/drawing/modTTWinPos.h"

#include "platform/basic/tests/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

constexpr double kScreenW = 28800, kScreenH = 16200; // twips
constexpr double kCentredLeft = (kScreenW - kTTWinWidth) / 2, kCentredTop = (kScreenH - kTTWinHeight) / 2;

} // namespace

TEST(modTTWinPos, StoredTextsAreValidatedAsAWhole)
{
    const struct {
        const char* winPos;
        const char* upper;
        const char* under;
        TTWinPos expected;
    } cases[] = {
        {"100,200,15000,10000", "3500", "4700", {100, 200, 15000, 10000, 3500, 4700}},
        {" 100 , 200 ,15000 , 10000 ", "3500", "4700", {100, 200, 15000, 10000, 3500, 4700}},
        {"100,200,15000,10000", "3360,5", "", {100, 200, 15000, 10000, 3360, 4560}},
        {"100,200,15000,10000", "3.5", " 4700", {100, 200, 15000, 10000, 3360, 4560}},
        // Invalid windows: the defaults, centred, and both bars reset.
        {"", "3500", "4700", {kCentredLeft, kCentredTop, kTTWinWidth, kTTWinHeight, 3360, 4560}},
        {"0,200,15000,10000", "3500", "4700", {kCentredLeft, kCentredTop, kTTWinWidth, kTTWinHeight, 3360, 4560}},
        {"100,200,15000", "3500", "4700", {kCentredLeft, kCentredTop, kTTWinWidth, kTTWinHeight, 3360, 4560}},
        {"100,200,15000,10000,5", "3500", "4700", {kCentredLeft, kCentredTop, kTTWinWidth, kTTWinHeight, 3360, 4560}},
        {"-100,200,15000,10000", "3500", "4700", {kCentredLeft, kCentredTop, kTTWinWidth, kTTWinHeight, 3360, 4560}},
        {"100,,15000,10000", "3500", "4700", {kCentredLeft, kCentredTop, kTTWinWidth, kTTWinHeight, 3360, 4560}},
        {"100,200,15000.5,10000", "3500", "4700", {kCentredLeft, kCentredTop, kTTWinWidth, kTTWinHeight, 3360, 4560}},
    };
    for (const auto& c : cases) {
        const TTWinPos pos = TTWinPosFromTexts(QString::fromUtf8(c.winPos), QString::fromUtf8(c.upper),
                                               QString::fromUtf8(c.under), kScreenW, kScreenH);
        EXPECT_EQ(pos.left, c.expected.left) << c.winPos;
        EXPECT_EQ(pos.top, c.expected.top) << c.winPos;
        EXPECT_EQ(pos.width, c.expected.width) << c.winPos;
        EXPECT_EQ(pos.height, c.expected.height) << c.winPos;
        EXPECT_EQ(pos.splitUpperY, c.expected.splitUpperY) << c.winPos;
        EXPECT_EQ(pos.splitUnderY, c.expected.splitUnderY) << c.winPos;
    }
}

TEST(modTTWinPos, AMaximisedWindowIsStoredAsNineTenthsCentred)
{
    const TTWinPos normal{120, 240, 15000, 10000, 3320, 4560};
    const TTWinPosTexts stored = TTWinPosToTexts(normal, false, kScreenW, kScreenH);
    EXPECT_EQ(stored.winPos, "120,240,15000,10000");
    EXPECT_EQ(stored.splitUpperY, "3320");
    EXPECT_EQ(stored.splitUnderY, "4560");

    const TTWinPos maximised{-60, -60, 20000, 12000, 3320, 4560};
    EXPECT_EQ(TTWinPosToTexts(maximised, true, kScreenW, kScreenH).winPos, "5400,2700,18000,10800");
    // (20001 - 18000) / 2 = 1000.5: a half goes to the even number.
    EXPECT_EQ(TTWinPosToTexts(maximised, true, 20001, 14001).winPos, "1000,1600,18000,10800");
    const TTWinPos back = TTWinPosFromTexts(TTWinPosToTexts(maximised, true, kScreenW, kScreenH).winPos, "3320",
                                            "4560", kScreenW, kScreenH);
    EXPECT_EQ(back.width, 18000);
}

TEST(modTTWinPos, FontSizeIsTenOnlyForExactlyTen)
{
    for (const char* text : {"8", "", " 10", "10,0", "10.0", "12"})
        EXPECT_EQ(TTFontSizeFromText(QString::fromUtf8(text)), 8) << text;
    EXPECT_EQ(TTFontSizeFromText("10"), 10);
}

namespace {

// The window as designed, with an inner height of sh twips.
TTLayoutIn Designed(double sh)
{
    TTLayoutIn in;
    in.scaleWidth = 14640;
    in.scaleHeight = sh;
    in.statusHeight = 315;
    in.groupsHeight = 330;
    in.tabStripWidth = 3375;
    in.treeTop = 540;
    in.picCmd = {11220, 540, 3375, 7755};
    in.lvTextTT = {3420, 540, 7785, 2840};
    in.txtPoint = {3420, 3420, 7785, 1170};
    in.splitUpper = {3900, 3360, 7575, 60};
    in.splitUnder = {3840, 4560, 7575, 60};
    in.cmdColumn1 = {3540, 4860, 310, 255};
    in.icGroups = {4140, 8340, 6615, 330};
    in.chkReplace = {10860, 8340, 330, 330};
    in.lvTextTTColumn1 = 290;
    in.lvTextTTColumn2 = 550;
    return in;
}

} // namespace

TEST(modTTWinPos, LayoutKeepsTheMinimumsOfEditorAndLibrary)
{
    TTLayoutOut out;
    ASSERT_TRUE(TTLayout(Designed(8700), out));
    EXPECT_EQ(out.picCmd.left, 14640 - 3375) << "the right-hand column sticks to the right edge";
    EXPECT_EQ(out.picCmd.height, 8700 - 540 - 315);
    EXPECT_EQ(out.lvTextTT.width, 11265 - 3420);
    EXPECT_EQ(out.lvTextTTColumn3, 7845 - 290 - 550 - 255);
    EXPECT_EQ(out.splitUnder.top, 4560);
    EXPECT_EQ(out.splitUpper.top, 3320) << "the point editor keeps 1170 twips below the upper bar";
    EXPECT_EQ(out.txtPoint.top, 3380);
    EXPECT_EQ(out.txtPoint.height, 1170);
    EXPECT_EQ(out.lvPoints.top, 4620);
    EXPECT_EQ(out.lvPoints.height, 8700 - 4620 - 330 - 315);
    EXPECT_EQ(out.cmdColumn1.left, 3450);
    EXPECT_EQ(out.cmdColumn0.left, 3760);
    EXPECT_EQ(out.cmdColumn0.width, 7845 - 315 - 60);
    EXPECT_EQ(out.icGroups.top, out.lvPoints.Bottom());
    EXPECT_EQ(out.chkReplace.left, out.lvPoints.Right() - 330);
    EXPECT_EQ(out.icGroups.width, out.chkReplace.left - 4140 - 165);
    EXPECT_EQ(out.fraDBTop, 3380 - 540);
    EXPECT_EQ(out.picSettsTop, 4620 - 540);

    // Shrinking from below pushes the lower bar up, then the upper one.
    ASSERT_TRUE(TTLayout(Designed(6000), out));
    EXPECT_EQ(out.lvPoints.height, 1110);
    EXPECT_EQ(out.splitUnder.top, 6000 - 315 - 330 - 1110 - 60);
    EXPECT_EQ(out.splitUpper.top, out.splitUnder.top - 1180 - 60);
    EXPECT_EQ(out.txtPoint.height, 1170);

    EXPECT_FALSE(TTLayout(Designed(2000), out)) << "a size would be negative: the layout stops";
}

TEST(modTTWinPos, DraggedBarsStayWithinTheirLimits)
{
    const double h = 60, lvTextTTTop = 540, txtPointTop = 3380, underTop = 4560, lvPointsBottom = 8055;
    const struct {
        int index;
        double barTop, y, expected;
    } cases[] = {
        {0, 3320, -5000, 3440},            // to the top: the list keeps 2840
        {0, 3320, 24, 3440},               // the designed 3320 lies above the limit
        {1, 5000, 124, 5000 + 124 - 24},   // within the limits: the pointer holds 0.4 of the bar
        {0, 3320, 300, 3320},              // the limits cross: the upper one wins over a position below it
        {0, 3320, 5000, 4560 - 1180 - 60}, // down to the lower bar
        {1, 4560, -5000, 3380 + 60 + 1180},
        {1, 4560, 5000, 8055 - 1110},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TTSplitDragTop(c.index, c.barTop, h, c.y, lvTextTTTop, txtPointTop, underTop, lvPointsBottom),
                  c.expected)
            << c.index << " " << c.y;
}
