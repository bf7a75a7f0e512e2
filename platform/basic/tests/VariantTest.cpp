#include "platform/basic/BasicError.h"
#include "platform/basic/Variant.h"

#include <gtest/gtest.h>

namespace {

TEST(VariantTest, ConversionsFollowTheRuntime)
{
    EXPECT_EQ(basic::Variant().toString(), QString());
    EXPECT_EQ(basic::Variant(true).toDouble(), -1);
    EXPECT_TRUE(basic::Variant("абв").IsText()) << "a literal is a text, not a Boolean";
    EXPECT_THROW(basic::Variant::MakeNull().toString(), basic::BasicError);
    EXPECT_THROW(basic::Variant("x").toDouble(), basic::BasicError);
    EXPECT_EQ(basic::Variant::MakeError(2042).ErrorCode(), 2042);
    EXPECT_FALSE(basic::Variant(1) == basic::Variant("1")) << "no conversion in comparison";
}

TEST(VariantTest, ArraysKeepTheirBoundsAndCopiesDoNotShare)
{
    basic::VariantArray a(0, 2, 1, 3);
    a(2, 3) = basic::Variant("x");
    EXPECT_EQ(a.LBound(1), 0);
    EXPECT_EQ(a.UBound(2), 3);
    EXPECT_THROW(a(3, 1), basic::BasicError);
    EXPECT_THROW(a(1), basic::BasicError);
    basic::Variant v(a);
    basic::Variant copy = v;
    copy.array()(0, 1) = basic::Variant(5);
    EXPECT_TRUE(v.array()(0, 1).IsEmpty());
    EXPECT_EQ(v.array()(2, 3), basic::Variant("x"));
}

} // namespace
