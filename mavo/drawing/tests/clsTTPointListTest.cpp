// The document's point list: adding, deleting, moving and numbering.
#include "mavo/drawing/clsTTPointList.h"

#include "platform/basic/tests/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The list's rows as "number:text:tag" joined by "; ".
QString Show(const clsTTPointList& list)
{
    QStringList rows;
    for (const TTPointRow& r : list.Rows())
        rows << r.number + ':' + r.text + ':' + r.tag;
    return rows.join(QStringLiteral("; "));
}

clsTTPointList Points(int n)
{
    clsTTPointList list;
    for (int i = 1; i <= n; ++i)
        list.Append({QStringLiteral("dim"), {}, QStringLiteral("p%1").arg(i), QStringLiteral("02")});
    list.NumberUpdate({0});
    return list;
}

} // namespace

TEST(clsTTPointList, AddingOrdersByGroupTagAndFindsThePointByPattern)
{
    clsTTPointList list;
    for (const char* tag : {"01.1", "02.1", "", "99"})
        list.Append({"icon", {}, QStringLiteral("t") + tag, QString::fromUtf8(tag)});
    list.Row(4).text.clear(); // the "99" row is a placeholder

    EXPECT_EQ(list.AddLibraryPoint("g02", "02", "dim"), 2) << "before the row tagged 02.1";
    EXPECT_EQ(list.AddLibraryPoint("g03", "03", "sur"), 5) << "before the placeholder";
    EXPECT_EQ(list.AddLibraryPoint("g01", "01", "mat"), 1) << "to the top";
    EXPECT_EQ(Show(list), ":g01:01; :t01.1:01.1; :g02:02; :t02.1:02.1; :t:; :g03:03; ::99");

    // A point is never twice in the list: a row that fits selects itself.
    EXPECT_EQ(list.AddLibraryPoint(QString::fromUtf8("Покрытие Ц#.хр."), "05", "gap"), 7);
    EXPECT_EQ(list.AddLibraryPoint(QString::fromUtf8("Покрытие Ц#.хр."), "05", "gap"), 7);
    list.Row(7).text = QString::fromUtf8("покрытие Ц15.хр.");
    EXPECT_EQ(list.AddLibraryPoint(QString::fromUtf8("Покрытие Ц#.хр."), "05", "gap"), 7);
    EXPECT_EQ(list.Count(), 8);
}

TEST(clsTTPointList, NumberUpdateMarksReferencesAndAddsPlaceholders)
{
    clsTTPointList list = Points(5);
    EXPECT_EQ(list.NumberUpdate({3, 7, 0}), 5);
    EXPECT_EQ(Show(list), "1:p1:02; 2:p2:02; п.3:p3:02; 4:p4:02; 5:p5:02; п.7::99");
    EXPECT_EQ(list.Row(6).icon, "exclam");
    EXPECT_EQ(TTListCaption(5), QString::fromUtf8("Т&ехнические требования (5) :"));

    // The placeholder of 7 becomes row 6 and then takes the mark of 6.
    EXPECT_EQ(list.NumberUpdate({7, 6, 0}), 5) << "placeholders are dropped first";
    EXPECT_EQ(Show(list), "1:p1:02; 2:p2:02; 3:p3:02; 4:p4:02; 5:p5:02; п.6::99");

    EXPECT_EQ(list.NumberUpdate({2, 0, 4}), 5) << "the list ends at its first 0";
    EXPECT_EQ(Show(list), "1:p1:02; п.2:p2:02; 3:p3:02; 4:p4:02; 5:p5:02");
    EXPECT_EQ(list.PointMoveEntries(), (QStringList{"1", "2", "3", "4", "5"}));
}

TEST(clsTTPointList, DeleteSelectsAroundPlaceholders)
{
    clsTTPointList list = Points(3);
    list.NumberUpdate({5, 0});
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.PointMoveEntries(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(list.Delete(3), 2) << "the last real point: the one before it";
    EXPECT_EQ(list.Delete(1), 1) << "the first: the row now first";
    EXPECT_EQ(list.Count(), 2);

    clsTTPointList one = Points(1);
    EXPECT_EQ(one.Delete(1), 0) << "the only point: nothing to show";

    clsTTPointList five = Points(5);
    EXPECT_EQ(five.Delete(3), 3) << "a middle point: the row that moved up";
    EXPECT_EQ(five.Delete(4), 3) << "past the end: the last row";
}

TEST(clsTTPointList, MoveKeepsIconAndTagAndRefusesPlaceholders)
{
    clsTTPointList list = Points(5);
    list.Row(2).icon.clear();
    list.Row(2).tag = QStringLiteral("03.1");
    ASSERT_TRUE(list.Move(2, 4));
    list.NumberUpdate({0});
    EXPECT_EQ(Show(list), "1:p1:02; 2:p3:02; 3:p4:02; 4:p2:03.1; 5:p5:02");
    EXPECT_EQ(list.Row(4).icon, "empty");

    list.NumberUpdate({9, 0});
    EXPECT_FALSE(list.Move(6, 1)) << "from a placeholder";
    EXPECT_FALSE(list.Move(1, 6)) << "onto a placeholder";
    EXPECT_FALSE(list.Move(3, 3));
    EXPECT_FALSE(list.Move(0, 3));
    EXPECT_TRUE(list.Move(5, 1));
    EXPECT_EQ(list.Row(1).text, "p5");
}
