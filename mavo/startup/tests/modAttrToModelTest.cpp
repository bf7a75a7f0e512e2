/*
 * Checks the global table gtArrAttrToModel and the functions that answer from it by row number:
 * the two keys of a row, its on/off flag, its codes and its caption. The tests share that one
 * table within the process, so the test that writes to it puts the old value back and the others
 * only read. Rows count from 0 to 37, and the expected texts are written out here, so a change to
 * a row has to be made in both places.
 */
#include "mavo/startup/modAttrToModel.h"

#include <gtest/gtest.h>

TEST(modAttrToModel, TableHasFourCellsByThirtyEightRows)
{
    // UBound gives the highest index, not a count: 3 and 37 stand for four cells and thirty-eight
    // rows counted from 0. The cell is the first index and the row the second.
    EXPECT_EQ(gtArrAttrToModel.UBound(1), 3);
    EXPECT_EQ(gtArrAttrToModel.UBound(2), 37);
}

TEST(modAttrToModel, KeysAreTheWordAndTheRowNumberWithoutLeadingZero)
{
    struct Case {
        int row;
        const char* model;
        const char* title;
    };
    // Rows 7 and 10 lie on both sides of the step to two digits: 7 must end the key as "7", not
    // "07".
    const Case cases[] = {
        {0, "AttrubuteToModel0", "AttrubuteToTitle0"},
        {7, "AttrubuteToModel7", "AttrubuteToTitle7"},
        {10, "AttrubuteToModel10", "AttrubuteToTitle10"},
        {37, "AttrubuteToModel37", "AttrubuteToTitle37"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AttrToModelKey(c.row), QString::fromUtf8(c.model));
        EXPECT_EQ(AttrToTitleKey(c.row), QString::fromUtf8(c.title));
    }
}

TEST(modAttrToModel, OnlyExactlyOneTurnsTheFlagOn)
{
    struct Case {
        const char* stored;
        bool on;
    };
    // The stored text has to match as a whole: " 1" and "1 " would pass after trimming or as
    // numbers, yet they leave the flag off.
    const Case cases[] = {
        {"1", true}, {"", false}, {"0", false}, {"yes", false}, {"-1", false}, {" 1", false}, {"1 ", false}, {"11", false},
    };
    const QString saved = gtArrAttrToModel(kAttrToModelFlag, 5);
    for (const Case& c : cases) {
        gtArrAttrToModel(kAttrToModelFlag, 5) = QString::fromUtf8(c.stored);
        EXPECT_EQ(AttrToTitleIsOn(5), c.on) << c.stored;
    }
    gtArrAttrToModel(kAttrToModelFlag, 5) = saved;
}

TEST(modAttrToModel, RowsKeepTheirCodesAndCaptions)
{
    struct Case {
        int row;
        QStringList codes;
        const char* caption;
    };
    const Case cases[] = {
        {0, {"PROJ"}, "Индекс (код, шифр) проекта"},
        {4, {"INPD"}, "Подп. и дата"},
        {7, {"INDD"}, "Подп. и дата"},
        {9, {"IZML"}, "Лист"},
        {23, {"NCOD"}, "Дата Н. котр."},
        {25, {"OBOZ"}, "Обозначение"},
        {29, {"L1", "L2", "L3"}, "Лит."},
        {32, {"PAGE"}, "Лист"},
        {37, {"ADOC"}, "Номер решения и год утверждения документации"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AttrToModelCodes(c.row), c.codes) << c.row;
        EXPECT_EQ(AttrToModelCaption(c.row), QString::fromUtf8(c.caption)) << c.row;
    }
    // One past the last row and one before the first: a row outside the table gives an empty
    // answer.
    EXPECT_TRUE(AttrToModelCodes(38).isEmpty());
    EXPECT_TRUE(AttrToModelCaption(-1).isEmpty());
}

TEST(modAttrToModel, EveryRowHasItsOwnCode)
{
    QStringList all;
    for (int row = 0; row < kAttrToModelRows; ++row) {
        ASSERT_FALSE(AttrToModelCodes(row).isEmpty()) << row;
        ASSERT_FALSE(AttrToModelCaption(row).isEmpty()) << row;
        all += AttrToModelCodes(row);
    }
    // A code used by two rows would collapse into one here and leave fewer than 40 texts: 37 rows
    // with one code each and row 29 with three.
    all.removeDuplicates();
    EXPECT_EQ(all.size(), kAttrToModelRows + 2); // row 29 holds three texts
}
