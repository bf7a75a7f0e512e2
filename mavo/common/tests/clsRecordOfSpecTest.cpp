#include "mavo/common/clsRecordOfSpec.h"

#include <gtest/gtest.h>

TEST(clsRecordOfSpec, FreshRecordIsZeroAndEmpty)
{
    const clsRecordOfSpec r;
    EXPECT_EQ(r.rid(), 0);
    EXPECT_EQ(r.Group(), 0);
    for (const QString& text : {r.Wttd(), r.Size(), r.SizeDef(), r.Obzn(), r.Naim(), r.NaimBr(), r.CDOC(),
                                r.KodLu(), r.Unit(), r.Koli()})
        EXPECT_TRUE(text.isEmpty());
}

TEST(clsRecordOfSpec, EveryMemberKeepsItsOwnValueExactly)
{
    clsRecordOfSpec r;
    r.rid(-7);
    r.Group(3);
    r.Wttd(QStringLiteral("w"));
    r.Size(QStringLiteral(" A4 "));
    r.SizeDef(QStringLiteral("A3"));
    r.Obzn(QStringLiteral("ABCD.123456.001"));
    r.Naim(QStringLiteral("Корпус"));
    r.NaimBr(QStringLiteral("Кор-\r\nпус"));
    r.CDOC(QStringLiteral("СБ"));
    r.Unit(QStringLiteral("шт."));
    r.Koli(QStringLiteral("2,5"));
    EXPECT_EQ(r.rid(), -7);
    EXPECT_EQ(r.Group(), 3);
    EXPECT_EQ(r.Wttd(), QStringLiteral("w"));
    EXPECT_EQ(r.Size(), QStringLiteral(" A4 "));
    EXPECT_EQ(r.SizeDef(), QStringLiteral("A3"));
    EXPECT_EQ(r.Obzn(), QStringLiteral("ABCD.123456.001"));
    EXPECT_EQ(r.Naim(), QStringLiteral("Корпус"));
    EXPECT_EQ(r.NaimBr(), QStringLiteral("Кор-\r\nпус"));
    EXPECT_EQ(r.CDOC(), QStringLiteral("СБ"));
    EXPECT_EQ(r.Unit(), QStringLiteral("шт."));
    EXPECT_EQ(r.Koli(), QStringLiteral("2,5"));
}

TEST(clsRecordOfSpec, KodLuFollowsEveryChangeOfCDOC)
{
    clsRecordOfSpec r;
    r.CDOC(QStringLiteral("ПЗ"));
    EXPECT_EQ(r.KodLu(), QStringLiteral("ПЗ-ЛУ"));
    r.CDOC(QStringLiteral("ТУ"));
    EXPECT_EQ(r.KodLu(), QStringLiteral("ТУ-ЛУ"));
    r.CDOC(QString());
    EXPECT_TRUE(r.KodLu().isEmpty());
}
