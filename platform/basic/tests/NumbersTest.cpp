#include "platform/basic/BasicError.h"
#include "platform/basic/Numbers.h"

#include <gtest/gtest.h>

using namespace basic;

TEST(Numbers, WholeNumbersRoundHalfToEven)
{
    const struct { double in; qint32 out; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {62.5, 62}, {2147483647.0, 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CLng(c.in), c.out) << c.in;
        EXPECT_EQ(Round(c.in), double(c.out)) << c.in;
    }
    EXPECT_EQ(CInt(32767.4), 32767);
    EXPECT_EQ(CInt(-32768.5), -32768);
}

TEST(Numbers, OutOfRangeIsOverflow)
{
    for (double v : {2147483647.5, -2147483649.0, 1e300}) {
        try {
            (void)CLng(v);
            FAIL() << v;
        } catch (const BasicError& e) {
            EXPECT_EQ(e.Number, 6);
            EXPECT_EQ(e.Description, "Overflow");
        }
    }
    EXPECT_THROW((void)CInt(32767.5), BasicError);
    EXPECT_THROW((void)CInt(40000), BasicError);
}

TEST(Numbers, RoundToDecimalsAndTruncation)
{
    EXPECT_DOUBLE_EQ(Round(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(Round(0.375, 2), 0.38);
    EXPECT_DOUBLE_EQ(Round(6.25, 1), 6.2);
    EXPECT_DOUBLE_EQ(Round(1.2345678, 3), 1.235);
    EXPECT_DOUBLE_EQ(Fix(-2.7), -2);
    EXPECT_DOUBLE_EQ(Int(-2.2), -3);
    EXPECT_DOUBLE_EQ(Fix(2.7), 2);
    EXPECT_DOUBLE_EQ(Int(2.7), 2);
}
