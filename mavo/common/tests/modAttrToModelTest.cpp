#include "mavo/common/modAttrToModel.h"

#include "quorvanet/AttDocMembers.h"

#include <gtest/gtest.h>

TEST(modAttrToModel, TableHasFourCellsByThirtyEightRows)
{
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
        const char* attribute;
        const char* caption;
    };
    const Case cases[] = {
        {0, {"PROJ"}, "aProj", "Индекс (код, шифр) проекта"},
        {4, {"INPD"}, "aInpd", "Подп. и дата"},
        {7, {"INDD"}, "aIndd", "Подп. и дата"},
        {9, {"IZML"}, "aIzml", "Лист"},
        {23, {"NCOD"}, "aNcod", "Дата Н. котр."},
        {25, {"OBOZ"}, "aOboz", "Обозначение"},
        {29, {"L1", "L2", "L3"}, "aLite", "Лит."},
        {32, {"PAGE"}, "aPage", "Лист"},
        {37, {"ADOC"}, "aAdoc", "Номер решения и год утверждения документации"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AttrToModelCodes(c.row), c.codes) << c.row;
        EXPECT_EQ(AttrToModelAttribute(c.row), QString::fromUtf8(c.attribute)) << c.row;
        EXPECT_EQ(AttrToModelCaption(c.row), QString::fromUtf8(c.caption)) << c.row;
    }
    EXPECT_TRUE(AttrToModelAttribute(38).isEmpty());
    EXPECT_TRUE(AttrToModelCodes(38).isEmpty());
    EXPECT_TRUE(AttrToModelCaption(-1).isEmpty());
}

TEST(modAttrToModel, EveryRowHasItsOwnCode)
{
#define TRIPLE_NAME(n) QStringLiteral(#n),
#define MULTILINE_NAME(n) QStringLiteral("a" #n),
    const QStringList recordAttributes = {QUORVANET_ATTDOC_TRIPLES(TRIPLE_NAME)
                                              QUORVANET_ATTDOC_MULTILINES(MULTILINE_NAME)};
#undef TRIPLE_NAME
#undef MULTILINE_NAME
    QStringList all;
    for (int row = 0; row < kAttrToModelRows; ++row) {
        EXPECT_TRUE(recordAttributes.contains(AttrToModelAttribute(row))) << row;
        ASSERT_FALSE(AttrToModelCodes(row).isEmpty()) << row;
        ASSERT_FALSE(AttrToModelCaption(row).isEmpty()) << row;
        all += AttrToModelCodes(row);
    }
    all.removeDuplicates();
    EXPECT_EQ(all.size(), kAttrToModelRows + 2); // row 29 holds three texts
}
