// The stored place of the specification window and its splitter, and the
// splitter's drag limits, without a window.
#include "mavo/specification/window/SpecWindowPlace.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

constexpr double kPlaceScreenW = 19200, kPlaceScreenH = 14400; // 1280 x 960 pixels
const SpecWinRect kPlaceCentred{(kPlaceScreenW - 13395) * 0.5, (kPlaceScreenH - 13500) * 0.5, 13395, 13500};

} // namespace

TEST(SpecWindowPlace, OnlyFourNumbersGiveASavedPlace)
{
    const struct {
        const char* text;
        SpecWinRect expected;
    } cases[] = {
        {"100,200,14000,9500", {100, 200, 14000, 9500}},
        {" 100 , 200 , 14000 , 9500 ", {100, 200, 14000, 9500}},
        {"100.5,200,14000,9500", {100.5, 200, 14000, 9500}},
        {"", kPlaceCentred},
        {"100,200,14000", kPlaceCentred},
        {"100,200,14000,9500,1", kPlaceCentred},
        // What a comma locale made of fractions: more than four parts.
        {"100,5,200,14000,9500", kPlaceCentred},
        {"100,200,breit,9500", kPlaceCentred},
        {"100,,14000,9500", kPlaceCentred},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SpecWinPlaceFromSetting(QString::fromUtf8(c.text), kPlaceScreenW, kPlaceScreenH), c.expected);
    }
}

TEST(SpecWindowPlace, SplitterPositionFallsBackToMostOfTheFrame)
{
    EXPECT_DOUBLE_EQ(SpecLeftFromSetting("4200", 15555), 4200);
    EXPECT_DOUBLE_EQ(SpecLeftFromSetting("", 15555), 0.85 * 15555);
    EXPECT_DOUBLE_EQ(SpecLeftFromSetting("links", 10000), 8500);
}

TEST(SpecWindowPlace, UnloadStoresThePlaceByWindowState)
{
    const SpecWinRect window{300, 400, 16000, 11000};
    const struct {
        SpecWinState state;
        const char* place;
        const char* specLeft;
    } cases[] = {
        {SpecWinState::Normal, "300,400,16000,11000", "5535"},
        {SpecWinState::Minimized, "2903,450,13395,13500", "13600"},
        {SpecWinState::Maximized, "2400,2250,14400,9900", "4981.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        const SpecWinPlaceTexts texts = SpecWinPlaceToSettings(c.state, window, 5535, kPlaceScreenW, kPlaceScreenH);
        EXPECT_EQ(texts.windowPosition, QString::fromUtf8(c.place));
        EXPECT_EQ(texts.specLeft, QString::fromUtf8(c.specLeft));
    }
}

TEST(SpecWindowPlace, APlaceWithFractionsReadsBackInACommaLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German));
    const SpecWinPlaceTexts texts =
        SpecWinPlaceToSettings(SpecWinState::Maximized, {0, 0, 19205, 14395}, 5000, kPlaceScreenW, kPlaceScreenH);
    QLocale::setDefault(before);
    EXPECT_EQ(texts.windowPosition.count(','), 3) << qPrintable(texts.windowPosition);
    const SpecWinRect back = SpecWinPlaceFromSetting(texts.windowPosition, kPlaceScreenW, kPlaceScreenH);
    EXPECT_NE(back, kPlaceCentred);
    EXPECT_NEAR(back.width, 0.9 * 19205, 0.5);
    EXPECT_NEAR(back.height, 0.9 * 14395, 0.5);
}

TEST(SpecWindowPlace, SplitterStopsAtTheGridTheCaptionAndTheFirstTab)
{
    SplitterLimits l;
    l.frameWidth = 15555;
    l.splitterWidth = 75;
    l.gridAVisible = true;
    l.gridAWidth = 7770;
    l.gridBWidth = 12330;
    l.lblSpecWidth = 1815;
    l.tabsLeft = 600;
    l.firstTabWidth = 900;
    const double gridFits = 15555 - 7770 - 75;     // 7710
    const double captionFits = 15555 - 1815 - 75 - 80; // 13585
    const struct {
        const char* what;
        bool gridA, gridB;
        double left, x, tab, expected;
    } cases[] = {
        {"inside the limits the pointer holds the bar at 0.4", true, false, 8000, 100, 900, 8070},
        {"left of a visible grid's room", true, false, 6000, 10, 900, gridFits},
        {"the group grid when it is the one shown", false, true, 2000, 0, 900, 15555 - 12330 - 75},
        {"right: the caption over the grids keeps its room", false, false, 15000, 30, 900, captionFits},
        {"with grid A shown the caption still limits the right", true, false, 15000, 30, 900, captionFits},
        {"the first tab wins over the grid", true, false, 6000, 10, 8000, 8600},
        {"no tabs, no tab limit", false, false, 100, 0, 0, 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        l.gridAVisible = c.gridA;
        l.gridBVisible = c.gridB;
        l.firstTabWidth = c.tab;
        l.tabsLeft = c.tab > 0 ? 600 : 0;
        EXPECT_DOUBLE_EQ(SplitterDragLeft(c.left, c.x, l), c.expected);
    }
}
