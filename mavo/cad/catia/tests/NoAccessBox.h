#pragma once
// The one warning an adapter shows when its CAD system has no running
// session, for the attach tests of the three adapters.
#include "platform/desktop/MsgBox.h"

#include <QString>
#include <gtest/gtest.h>

// Call it under ASSERT_NO_FATAL_FAILURE: a missing box ends the test.
inline void ExpectOneNoAccessBox(const desktop::MsgBoxRecorder& boxes, const QString& prompt)
{
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt, prompt);
    EXPECT_EQ(boxes.Boxes()[0].title, "Маво 1.01");
    EXPECT_EQ(boxes.Boxes()[0].IconName(), "warning");
}
