#include "platform/basic/BasicError.h"
#include "platform/basic/StrArray2.h"

#include "platform/basic/tests/QtPrinters.h"

#include <gtest/gtest.h>

using namespace basic;

TEST(StrArray2, NoElementsDiffersFromOneRowOfEmptyTexts)
{
    StrArray2 none;
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.UBound(1), -1);
    EXPECT_EQ(none.UBound(2), -1);
    EXPECT_THROW(none(0, 0), BasicError);

    StrArray2 oneRow;
    oneRow.ReDim(3, 0);
    EXPECT_FALSE(oneRow.IsEmpty());
    EXPECT_EQ(oneRow.UBound(1), 3);
    EXPECT_EQ(oneRow.UBound(2), 0);
    EXPECT_EQ(oneRow(3, 0), "");
    EXPECT_NE(none, oneRow);
}

TEST(StrArray2, IndexedColumnThenRowWithBounds)
{
    StrArray2 a(1, 2); // two fields, three records
    a(0, 2) = "key";
    a(1, 2) = "value";
    EXPECT_EQ(a(0, 2), "key");
    EXPECT_EQ(a(1, 2), "value");
    EXPECT_EQ(a(1, 1), "");
    for (auto [col, row] : {std::pair{2, 0}, {0, 3}, {-1, 0}, {0, -1}}) {
        try {
            (void)a(col, row);
            FAIL() << col << "," << row;
        } catch (const BasicError& e) {
            EXPECT_EQ(e.Number, 9);
            EXPECT_EQ(e.Description, "Subscript out of range");
        }
    }
    EXPECT_THROW((void)a.UBound(3), BasicError);
}

TEST(StrArray2, PreserveKeepsCellsAndChangesOnlyRows)
{
    StrArray2 a(1, 0);
    a(0, 0) = "a";
    a(1, 0) = "b";
    a.ReDimPreserve(1, 2);
    a(1, 2) = "c";
    EXPECT_EQ(a(0, 0), "a");
    EXPECT_EQ(a(1, 0), "b");
    EXPECT_EQ(a(1, 2), "c");
    a.ReDimPreserve(1, 0);
    EXPECT_EQ(a.UBound(2), 0);
    EXPECT_EQ(a(1, 0), "b");
    EXPECT_THROW(a.ReDimPreserve(2, 0), BasicError); // columns are fixed
    EXPECT_EQ(a.UBound(1), 1);

    StrArray2 none;
    none.ReDimPreserve(4, 1); // an array without elements may take any bounds
    EXPECT_EQ(none.UBound(1), 4);
    a.ReDim(0, 0);
    EXPECT_EQ(a(0, 0), "");
    a.Erase();
    EXPECT_TRUE(a.IsEmpty());
}
