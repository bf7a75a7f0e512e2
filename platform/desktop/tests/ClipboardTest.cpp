// The clipboard through the fake, and the busy pointer's nesting.
#include "platform/desktop/BusyCursor.h"
#include "platform/desktop/Clipboard.h"
#include "platform/desktop/DesktopFake.h"

#include <gtest/gtest.h>

using namespace desktop;

TEST(Clipboard, TheFakeHoldsTheTextSetAndCleared)
{
    DesktopFake fake;
    EXPECT_EQ(ClipboardGetText(), QString());
    ClipboardSetText(QStringLiteral("АБВГ.123456.001 \"Корпус\""));
    EXPECT_EQ(fake.clipboard, QStringLiteral("АБВГ.123456.001 \"Корпус\""));
    EXPECT_EQ(ClipboardGetText(), fake.clipboard);
    ClipboardClear();
    EXPECT_EQ(ClipboardGetText(), QString());
}

TEST(BusyCursor, NestedGuardsKeepItUntilTheOutermostEnds)
{
    EXPECT_FALSE(BusyCursor::Active());
    {
        BusyCursor outer;
        {
            BusyCursor inner;
            EXPECT_TRUE(BusyCursor::Active());
        }
        EXPECT_TRUE(BusyCursor::Active());
    }
    EXPECT_FALSE(BusyCursor::Active());
}
