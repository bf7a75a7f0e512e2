#include "mavo/cad/catia/CommonMCADFormats.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

class CommonMCADFormats : public ::testing::Test {
protected:
    void SetUp() override { FormatsTableInit(); }
};

} // namespace

TEST_F(CommonMCADFormats, TableHoldsTheTwentyFiveFormatsInOrder)
{
    struct Row {
        int entry;
        const char* name;
        double shortSide;
        double longSide;
    };
    const Row rows[] = {
        {0, "A0", 841, 1189},    {4, "A4", 210, 297},     {5, "A5", 148, 210},     {6, "A4x3", 297, 630},
        {12, "A4x9", 297, 1892}, {13, "A3x3", 420, 891},  {17, "A3x7", 420, 2080}, {20, "A2x5", 594, 2102},
        {22, "A1x4", 841, 2378}, {23, "A0x2", 1189, 1682}, {24, "A0x3", 1189, 2523},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(gsArrFormatNames[std::size_t(r.entry)], QLatin1String(r.name)) << r.entry;
        EXPECT_EQ(gdArrFormatSizes[std::size_t(r.entry)][0], r.shortSide) << r.name;
        EXPECT_EQ(gdArrFormatSizes[std::size_t(r.entry)][1], r.longSide) << r.name;
    }
}

TEST_F(CommonMCADFormats, FormatBySizeMatchesWithinTwoMillimetresInEitherOrientation)
{
    struct Case {
        double a;
        double b;
        const char* format;
    };
    const Case cases[] = {
        {297, 210, "A4"},       {210, 297, "A4"},      {298.9, 210.5, "A4"},  {210.5, 298.9, "A4"},
        {299, 210, ""},         {210, 299, ""},        {297, 208, ""},        {295.01, 211.99, "A4"},
        {0, 297, ""},           {297, 0, ""},          {841, 594, "A1"},      {594, 841, "A1"},
        {841, 297, "A4x4"},     {2523, 1189, "A0x3"},  {891, 420, "A3x3"},    {500, 500, ""},
        {-297, -210, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatBySize(c.a, c.b), QLatin1String(c.format)) << c.a << " x " << c.b;
}

TEST_F(CommonMCADFormats, NamesListHoldsNinetySevenEntriesAndRepeatsTheA4PortraitPair)
{
    const QStringList names = TitleBlockNamesList();
    ASSERT_EQ(names.size(), 97);
    EXPECT_EQ(names[0], QString());
    const std::pair<int, const char*> known[] = {
        {1, "ESKD_A0h1"},   {2, "ESKD_A0v1"},   {3, "ESKD_A0h2"},   {4, "ESKD_A0v2"},   {5, "ESKD_A0x2h1"},
        {12, "ESKD_A0x3v2"}, {13, "ESKD_A1h1"},  {24, "ESKD_A1x4v2"}, {25, "ESKD_A2h1"},  {40, "ESKD_A2x5v2"},
        {41, "ESKD_A3h1"},  {64, "ESKD_A3x7v2"}, {65, "ESKD_A4v1"},  {66, "ESKD_A4v2"},  {67, "ESKD_A4v1"},
        {68, "ESKD_A4v2"},  {69, "ESKD_A4x3h1"}, {96, "ESKD_A4x9v2"},
    };
    for (const auto& [entry, name] : known)
        EXPECT_EQ(names[entry], QLatin1String(name)) << entry;

    const QSet<QString> distinct(names.begin() + 1, names.end());
    EXPECT_EQ(distinct.size(), 94);
    for (const char* absent : {"ESKD_A4h1", "ESKD_A4h2", "ESKD_A5v1", "ESKD_A5h1"})
        EXPECT_FALSE(distinct.contains(QLatin1String(absent))) << absent;
    // A fresh list each time: a caller that changes its copy changes no other.
    QStringList mine = TitleBlockNamesList();
    mine[1].clear();
    EXPECT_EQ(TitleBlockNamesList()[1], QLatin1String("ESKD_A0h1"));
}
