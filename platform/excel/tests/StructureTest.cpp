// Inserts and deletes through one shift map, copy and cut, live ranges.
#include "platform/excel/tests/ModelFixture.h"

using namespace excel;

namespace {

// One of every positioned kind around rows 5 to 8.
class StructureTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        sheet.Range(QStringLiteral("B5")).setValue("значение");
        sheet.Range(QStringLiteral("B5")).Font().setBold(true);
        sheet.Range(QStringLiteral("B5:C8")).Borders(xlEdgeBottom).setLineStyle(xlContinuous);
        sheet.Range(QStringLiteral("D5:E8")).Merge();
        sheet.Hyperlinks().Add(sheet.Range(QStringLiteral("F6")), QString(), QStringLiteral("список!A1"), QString(),
                               QStringLiteral("ссылка"));
        sheet.Rows(6).setRowHeight(26);
        sheet.Range(QStringLiteral("G7")).Select();
        live = sheet.Range(QStringLiteral("B5:C8"));
        merged = sheet.Range(QStringLiteral("D5"));
    }

    QString Summary() const
    {
        return QStringList{merged.MergeArea().Address(),
                           live.IsNothing() ? QString() : live.Address(),
                           app.ActiveCell().Address(),
                           sheet.Hyperlinks().Count() ? sheet.Hyperlinks()(1).Range().Address() : QStringLiteral("-")}
            .join(QLatin1Char(' '));
    }

    Range live;
    Range merged;
};

TEST_F(StructureTest, EveryPositionedThingMovesWithTheShiftMap)
{
    sheet.Rows(QStringLiteral("2:3")).Insert(); // above everything
    EXPECT_EQ(sheet.Range(QStringLiteral("B7")).Value(), basic::Variant("значение"));
    EXPECT_EQ(sheet.Range(QStringLiteral("B7")).Font().Bold(), basic::Variant(true));
    EXPECT_EQ(sheet.Range(QStringLiteral("B10")).Borders(xlEdgeBottom).LineStyle(), basic::Variant(xlContinuous));
    EXPECT_EQ(sheet.Rows(8).RowHeight(), basic::Variant(26.0));
    EXPECT_EQ(Summary(), QStringLiteral("$D$7:$E$10 $B$7:$C$10 $G$9 $F$8"));

    sheet.Rows(8).Insert(); // inside: what spans grows
    EXPECT_EQ(Summary(), QStringLiteral("$D$7:$E$11 $B$7:$C$11 $G$10 $F$9"));
    EXPECT_EQ(sheet.Rows(8).RowHeight(), basic::Variant(12.75)) << "from the row above (7)";
    EXPECT_EQ(sheet.Range(QStringLiteral("B8")).Font().Bold(), basic::Variant(true)) << "the cell formats of row 7";
    EXPECT_TRUE(sheet.Range(QStringLiteral("B8")).Value().IsEmpty()) << "but not its values";

    sheet.Rows(QStringLiteral("9:10")).Delete(); // inside: what spans shrinks, the link goes
    EXPECT_EQ(Summary(), QStringLiteral("$D$7:$E$9 $B$7:$C$9 $A$9 -"));

    sheet.Rows(QStringLiteral("8:9")).Delete(); // the merge keeps one row
    EXPECT_EQ(Summary(), QStringLiteral("$D$7:$E$7 $B$7:$C$7 $A$8 -"));
    sheet.Columns(QStringLiteral("E")).Delete(); // and then one cell: unmerged
    EXPECT_EQ(Summary(), QStringLiteral("$D$7 $B$7:$C$7 $A$8 -"));

    sheet.Rows(7).Delete();
    EXPECT_EQ(ErrorOf([&] { live.Address(); }), 424);
}

TEST_F(StructureTest, ColumnsMoveTheSameWay)
{
    sheet.Columns(1).Insert(); // column A takes the defaults
    EXPECT_EQ(Summary(), QStringLiteral("$E$5:$F$8 $C$5:$D$8 $H$7 $G$6"));
    EXPECT_EQ(sheet.Range(QStringLiteral("C5")).Value(), basic::Variant("значение"));
    sheet.Columns(QStringLiteral("D")).ColumnWidth();
    sheet.Columns(4).setColumnWidth(3);
    sheet.Columns(QStringLiteral("E:F")).Insert(); // from the left: D's width and formats
    EXPECT_EQ(sheet.Columns(5).ColumnWidth(), basic::Variant(3.0));
    EXPECT_EQ(sheet.Range(QStringLiteral("E8")).Borders(xlEdgeBottom).LineStyle(), basic::Variant(xlContinuous));
    EXPECT_EQ(Summary(), QStringLiteral("$G$5:$H$8 $C$5:$D$8 $J$7 $I$6"));
}

TEST_F(ModelTest, InsertingBelowAFramedRowCopiesItsBottomEdgeAndMarks)
{
    const Border mark = sheet.Rows(21).Borders(xlEdgeBottom);
    mark.setLineStyle(xlDashDot);
    mark.setWeight(xlMedium);
    mark.setColorIndex(10);
    sheet.Range(QStringLiteral("A21:H21")).Font().setItalic(true);
    sheet.Rows(21).setRowHeight(26);
    sheet.Rows(QStringLiteral("22:25")).Insert();
    for (int r = 21; r <= 25; ++r) {
        EXPECT_EQ(sheet.Rows(r).Borders(xlEdgeBottom).ColorIndex(), basic::Variant(10)) << r;
        EXPECT_EQ(sheet.Rows(r).RowHeight(), basic::Variant(26.0)) << r;
        EXPECT_EQ(sheet.Range(QStringLiteral("C%1").arg(r)).Font().Italic(), basic::Variant(true)) << r;
    }
    EXPECT_EQ(sheet.Rows(26).Borders(xlEdgeBottom).LineStyle(), basic::Variant(xlLineStyleNone));
}

TEST_F(ModelTest, ARowDeleteKeepsTheUpperBottomEdgeElseTheLowerTopEdge)
{
    sheet.Range(QStringLiteral("A3")).Borders(xlEdgeBottom).setLineStyle(xlContinuous); // 3 | 4
    sheet.Range(QStringLiteral("A6")).Borders(xlEdgeTop).setLineStyle(xlDouble);        // 5 | 6
    sheet.Range(QStringLiteral("B6")).Borders(xlEdgeTop).setLineStyle(xlDouble);
    sheet.Rows(QStringLiteral("4:5")).Delete();
    EXPECT_EQ(sheet.Range(QStringLiteral("A3")).Borders(xlEdgeBottom).LineStyle(), basic::Variant(xlContinuous));
    EXPECT_EQ(sheet.Range(QStringLiteral("B3")).Borders(xlEdgeBottom).LineStyle(), basic::Variant(xlDouble))
        << "no line above: the lower top edge";
}

TEST_F(ModelTest, APartialInsertShiftsOnlyTheRangesColumnsAndNoHeight)
{
    sheet.Range(QStringLiteral("A10")).setValue("a");
    sheet.Range(QStringLiteral("C10")).setValue("c");
    sheet.Rows(10).setRowHeight(30);
    const Range block = sheet.Range(QStringLiteral("B5:D12"));
    block.Rows(6).Insert(xlShiftDown); // row 10 of the sheet, columns B:D
    EXPECT_EQ(sheet.Range(QStringLiteral("A10")).Value(), basic::Variant("a"));
    EXPECT_EQ(sheet.Range(QStringLiteral("C11")).Value(), basic::Variant("c"));
    EXPECT_TRUE(sheet.Range(QStringLiteral("C10")).Value().IsEmpty());
    EXPECT_EQ(sheet.Rows(10).RowHeight(), basic::Variant(30.0));
    EXPECT_EQ(sheet.Rows(11).RowHeight(), basic::Variant(12.75));
}

TEST_F(ModelTest, ABlockInsertedOrDeletedMovesItsNeighboursByTheShift)
{
    // B2 is the block; its neighbours below (B3) and right (C2) show which
    // way the cells moved.
    struct Case {
        const char* name;
        bool insert;
        std::optional<int> shift;
        const char* below; // where B3's value stands afterwards
        const char* right; // where C2's value stands afterwards
    } cases[] = {
        {"insert, shift omitted", true, std::nullopt, "B4", "C2"},
        {"insert down", true, xlShiftDown, "B4", "C2"},
        {"insert to the right", true, xlShiftToRight, "B3", "D2"},
        {"delete, shift omitted", false, std::nullopt, "B2", "C2"},
        {"delete up", false, xlShiftUp, "B2", "C2"},
        {"delete to the left", false, xlShiftToLeft, "B3", "B2"},
    };
    for (const Case& c : cases) {
        const Worksheet ws = book.Worksheets().Add();
        ws.Range(QStringLiteral("B3")).setValue("под");
        ws.Range(QStringLiteral("C2")).setValue("справа");
        const Range block = ws.Range(QStringLiteral("B2"));
        c.insert ? block.Insert(c.shift) : block.Delete(c.shift);
        EXPECT_EQ(ws.Range(c.below).Value(), basic::Variant("под")) << c.name;
        EXPECT_EQ(ws.Range(c.right).Value(), basic::Variant("справа")) << c.name;
    }
    // A shift of the other kind, or the whole sheet inserted, is refused
    // and changes nothing.
    sheet.Range(QStringLiteral("B3")).setValue("под");
    EXPECT_EQ(ErrorOf([&] { sheet.Range(QStringLiteral("B2")).Insert(xlShiftUp); }), 1004);
    EXPECT_EQ(ErrorOf([&] { sheet.Range(QStringLiteral("B2")).Delete(xlShiftDown); }), 1004);
    EXPECT_EQ(ErrorOf([&] { sheet.Cells().Insert(); }), 1004);
    EXPECT_EQ(sheet.Range(QStringLiteral("B3")).Value(), basic::Variant("под"));
    // Whole rows and columns go as lines whatever the shift says.
    sheet.Rows(2).Insert(xlShiftToRight);
    EXPECT_EQ(sheet.Range(QStringLiteral("B4")).Value(), basic::Variant("под"));
    sheet.Columns(1).Delete(xlShiftUp);
    EXPECT_EQ(sheet.Range(QStringLiteral("A4")).Value(), basic::Variant("под"));
}

TEST_F(ModelTest, CopyWritesASourceSizedBlockAtTheDestination)
{
    for (int r = 16; r <= 22; ++r) {
        sheet.Cells(r, 1).setValue(QStringLiteral("a%1").arg(r));
        sheet.Cells(r, 2).setValue(r);
    }
    sheet.Range(QStringLiteral("A17:A18")).Merge();
    sheet.Range(QStringLiteral("B19:B21")).Merge();
    sheet.Range(QStringLiteral("A16:B22")).Borders().setLineStyle(xlContinuous);
    sheet.Range(QStringLiteral("B16")).Font().setItalic(true);
    sheet.Range(QStringLiteral("A16:B22")).Copy(sheet.Range(QStringLiteral("A17:B24")));
    // The merges inside the destination went first; the copied ones moved down.
    EXPECT_EQ(sheet.Range(QStringLiteral("A18")).MergeArea().Address(), QStringLiteral("$A$18:$A$19"));
    EXPECT_EQ(sheet.Range(QStringLiteral("B20")).MergeArea().Address(), QStringLiteral("$B$20:$B$22"));
    EXPECT_EQ(sheet.Range(QStringLiteral("A17")).MergeArea().Address(), QStringLiteral("$A$17"));
    EXPECT_EQ(sheet.Range(QStringLiteral("A23")).Value(), basic::Variant("a22"));
    EXPECT_TRUE(sheet.Range(QStringLiteral("A24")).Value().IsEmpty()) << "rows 17 to 23 only";
    EXPECT_EQ(sheet.Range(QStringLiteral("B17")).Font().Italic(), basic::Variant(true));
    EXPECT_EQ(sheet.Range(QStringLiteral("A16")).Value(), basic::Variant("a16"));
    EXPECT_EQ(sheet.Range(QStringLiteral("B23")).Borders(xlEdgeBottom).LineStyle(), basic::Variant(xlContinuous));

    sheet.Range(QStringLiteral("D1:E2")).Merge();
    EXPECT_EQ(ErrorOf([&] { sheet.Range(QStringLiteral("A1:A2")).Copy(sheet.Range(QStringLiteral("E1"))); }), 1004)
        << "onto part of a merged area";
}

TEST_F(ModelTest, WholeRowsCopyTheirHeightsAndCutEmptiesTheSource)
{
    sheet.Rows(37).setRowHeight(8);
    sheet.Range(QStringLiteral("C37")).setValue("подвал");
    sheet.Rows(37).Copy(sheet.Rows(36));
    EXPECT_EQ(sheet.Rows(36).RowHeight(), basic::Variant(8.0));
    EXPECT_EQ(sheet.Range(QStringLiteral("C36")).Value(), basic::Variant("подвал"));

    sheet.Range(QStringLiteral("C40:D40")).Merge();
    sheet.Rows(40).setRowHeight(20);
    sheet.Range(QStringLiteral("C40")).setValue("переезд");
    sheet.Rows(40).Cut(sheet.Rows(50));
    EXPECT_EQ(sheet.Range(QStringLiteral("C50")).Value(), basic::Variant("переезд"));
    EXPECT_EQ(sheet.Range(QStringLiteral("C50")).MergeArea().Address(), QStringLiteral("$C$50:$D$50"));
    EXPECT_EQ(sheet.Rows(50).RowHeight(), basic::Variant(20.0));
    EXPECT_TRUE(sheet.Range(QStringLiteral("C40")).Value().IsEmpty());
    EXPECT_EQ(sheet.Range(QStringLiteral("C40")).MergeCells(), basic::Variant(false));
    EXPECT_EQ(sheet.Rows(40).RowHeight(), basic::Variant(12.75));
}

TEST_F(ModelTest, DeletingAllCellsEmptiesEverything)
{
    sheet.Range(QStringLiteral("A1")).setValue(1);
    sheet.Rows(2).Font().setBold(true);
    sheet.Columns(3).setColumnWidth(20);
    sheet.Range(QStringLiteral("B2:C3")).Merge();
    sheet.Cells().Delete();
    EXPECT_EQ(sheet.UsedRange().Address(), QStringLiteral("$A$1"));
    EXPECT_TRUE(sheet.Range(QStringLiteral("A1")).Value().IsEmpty());
    EXPECT_EQ(sheet.Range(QStringLiteral("A2")).Font().Bold(), basic::Variant(false));
    EXPECT_EQ(sheet.Columns(3).ColumnWidth(), basic::Variant(8.43));
    EXPECT_EQ(sheet.Range(QStringLiteral("B2")).MergeCells(), basic::Variant(false));
}

TEST_F(ModelTest, ALiveRangeOnAFoundHeadingFollowsAnInsertAboveIt)
{
    sheet.Range(QStringLiteral("C30")).setValue("Детали");
    sheet.Range(QStringLiteral("C60")).setValue("Детали крепления");
    const Range found = sheet.Cells().Find("Детали", Range(), xlValues, xlWhole);
    ASSERT_FALSE(found.IsNothing());
    EXPECT_EQ(found.Address(), QStringLiteral("$C$30"));
    sheet.Rows(QStringLiteral("10:14")).Insert();
    EXPECT_EQ(found.Address(), QStringLiteral("$C$35"));
    EXPECT_EQ(found.Value(), basic::Variant("Детали"));
    const Range next = sheet.Cells().Find("Детали", found, std::nullopt, xlPart);
    EXPECT_EQ(next.Address(), QStringLiteral("$C$65"));
}

} // namespace
