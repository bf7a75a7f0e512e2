// The number boxes, the first-insertion shift, the exchange array and the
// placement settings.
#include "mavo/drawing/modTTPlacement.h"

#include "mavo/common/modGlobals.h"
#include "platform/basic/tests/QtPrinters.h"
#include "platform/registry/Settings.h"
#include "platform/registry/TempPlatformRoot.h"

#include <gtest/gtest.h>

TEST(modTTPlacement, NumberBoxCheck)
{
    // The process runs with the Russian locale: "," is the decimal separator.
    using A = TTNumberCheck::Action;
    const struct {
        const char* text;
        bool spin;
        int max;
        A action;
        const char* write;
        int value;
    } cases[] = {
        {"", true, 185, A::WriteZero, "0", 0},
        {"1000", true, 999, A::Cut, "100", 0},
        {"12345", false, 0, A::Cut, "123", 0},
        {"abc", true, 999, A::Invalid, "", 0},
        {"200", true, 185, A::Invalid, "", 0},   // beyond the spin bar's range
        {"185", true, 185, A::Valid, "", 185},
        {"-5", true, 185, A::Invalid, "", 0},
        {"2,5", true, 185, A::Valid, "", 2},     // the spin bar rounds a half to even
        {"-5", false, 0, A::Valid, "", 0},       // without a spin bar any number is valid
        {"7", true, 4, A::Invalid, "", 0},       // a rows count above the total
    };
    for (const auto& c : cases) {
        const TTNumberCheck check = TTNumberCheckOf(QString::fromUtf8(c.text), c.spin, 0, c.max);
        EXPECT_EQ(check.action, c.action) << c.text;
        EXPECT_EQ(check.text, QString::fromUtf8(c.write)) << c.text;
        if (c.action == A::Valid && c.spin) {
            EXPECT_EQ(check.value, c.value) << c.text;
        }
    }
}

TEST(modTTPlacement, FirstInsertionShift)
{
    const struct {
        bool first, a4Only, isA4;
        double dx, expected;
        bool asksSheet;
    } cases[] = {
        {true, true, true, 0, 20, true},   // first insertion on an A4 sheet
        {true, true, true, 5, 5, true},    // a shift of its own is kept
        {true, true, false, 0, 0, true},   // an A3 sheet with the A4 limit
        {true, false, false, 0, 20, false}, // no limit: any sheet, the sheet is not asked
        {true, false, false, 5, 5, false},
        {false, true, true, 0, 0, false},  // the drawing holds requirements already
    };
    for (const auto& c : cases) {
        bool asked = false;
        const double dx = TTFirstInsertXOffset(c.dx, c.first, c.a4Only, 20, [&] {
            asked = true;
            return c.isA4;
        });
        EXPECT_EQ(dx, c.expected) << c.first << c.a4Only << c.isA4 << c.dx;
        EXPECT_EQ(asked, c.asksSheet) << c.first << c.a4Only << c.isA4 << c.dx;
    }
}

TEST(modTTPlacement, WhichOffsetBoxesShow)
{
    EXPECT_FALSE(TTBlock1Shown("0")) << "everything left of the title block";
    EXPECT_TRUE(TTBlock2Shown("0", 4));
    EXPECT_TRUE(TTBlock1Shown("2"));
    EXPECT_TRUE(TTBlock2Shown("2", 4));
    EXPECT_TRUE(TTBlock1Shown("4"));
    EXPECT_FALSE(TTBlock2Shown("4", 4)) << "everything above the title block";
    EXPECT_FALSE(TTBlock1Shown("0"));
    EXPECT_FALSE(TTBlock2Shown("0", 0)) << "an empty list hides both";
}

TEST(modTTPlacement, ExchangeArray)
{
    EXPECT_EQ(TTExchangeArray({}), QStringList{QString()});
    EXPECT_EQ(TTExchangeArray({QString::fromUtf8("a ¶ b"), "c", ""}),
              (QStringList{"a<Br/>b", "c", ""}));
}

TEST(modTTPlacement, SettingsReadWithTheirRules)
{
    registry::TempPlatformRoot root;
    gsAppEXEName = QStringLiteral("mavo");
    const TTPlacementSettings defaults = TTPlacementSettingsRead();
    EXPECT_EQ(defaults.dFirstXOffset1, 0);
    EXPECT_FALSE(defaults.bFirstXOffsetA4Only);
    EXPECT_EQ(defaults.sSheetView, "Main View");
    EXPECT_EQ(defaults.sObjectTT, "1");
    EXPECT_FALSE(defaults.bModelTT);

    TTSettingSave("TTFirstXOffset1", "-5");
    TTSettingSave("TTFirstXOffset1ForA4Only", "да");
    TTSettingSave("CATSheetViewTT", "Background View");
    TTSettingSave("ObjectTT", "0");
    TTSettingSave("ModelTT", "1");
    const TTPlacementSettings stored = TTPlacementSettingsRead();
    EXPECT_EQ(stored.dFirstXOffset1, 0) << "a stored negative shift reads as 0";
    EXPECT_TRUE(stored.bFirstXOffsetA4Only);
    EXPECT_EQ(stored.sSheetView, "Background View");
    EXPECT_EQ(stored.sObjectTT, "0");
    EXPECT_TRUE(stored.bModelTT);

    TTSettingSave("TTFirstXOffset1", "12");
    TTSettingSave("CATSheetViewTT", "background view");
    EXPECT_EQ(TTPlacementSettingsRead().dFirstXOffset1, 12);
    EXPECT_EQ(TTPlacementSettingsRead().sSheetView, "Main View");
}
