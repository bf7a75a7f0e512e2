// Borders as shared grid edges, and merged areas.
#include "platform/excel/tests/ModelFixture.h"

using namespace excel;

namespace {

TEST_F(ModelTest, AnEdgeIsSharedByTheCellsBesideIt)
{
    const Range frame = sheet.Range(QStringLiteral("C1:Z36"));
    frame.Borders().setLineStyle(xlContinuous);
    frame.Borders().setWeight(xlMedium);
    sheet.Range(QStringLiteral("C2:Z24")).Borders(xlInsideHorizontal).setWeight(xlThin);
    EXPECT_EQ(sheet.Range(QStringLiteral("D5")).Borders(xlEdgeTop).Weight(), basic::Variant(xlThin));
    EXPECT_EQ(sheet.Range(QStringLiteral("D4")).Borders(xlEdgeBottom).Weight(), basic::Variant(xlThin))
        << "the same edge seen from above";
    EXPECT_EQ(sheet.Range(QStringLiteral("D24")).Borders(xlEdgeBottom).Weight(), basic::Variant(xlMedium))
        << "the range's outer edge is not inside";
    EXPECT_EQ(sheet.Range(QStringLiteral("B5")).Borders(xlEdgeRight).LineStyle(), basic::Variant(xlContinuous));
    EXPECT_EQ(sheet.Range(QStringLiteral("C1")).Borders(xlEdgeTop).Weight(), basic::Variant(xlMedium))
        << "the top of row 1 is an edge too";

    sheet.Range(QStringLiteral("AH36:AM36")).Borders(xlEdgeTop).setLineStyle(xlLineStyleNone);
    sheet.Range(QStringLiteral("X36:Z36")).Borders(xlEdgeTop).setLineStyle(xlLineStyleNone);
    EXPECT_EQ(sheet.Range(QStringLiteral("Y35")).Borders(xlEdgeBottom).LineStyle(), basic::Variant(xlLineStyleNone));
    EXPECT_TRUE(sheet.Range(QStringLiteral("W35:Y35")).Borders(xlEdgeBottom).LineStyle().IsNull());

    // Inside edges of one row or column do nothing.
    sheet.Range(QStringLiteral("AB1:AD1")).Borders(xlInsideHorizontal).setLineStyle(xlContinuous);
    EXPECT_EQ(sheet.Range(QStringLiteral("AB1:AD1")).Borders().LineStyle(), basic::Variant(xlLineStyleNone));
}

TEST_F(ModelTest, ABorderBelongsToTheCellsItWasSetOnAndACopyBringsOnlyThose)
{
    // A page's frame from row 38 under the line row 37 of the page before.
    sheet.Range(QStringLiteral("C38:Z40")).Borders().setLineStyle(xlContinuous);
    sheet.Range(QStringLiteral("C38:Z40")).Borders().setWeight(xlThick);
    sheet.Range(QStringLiteral("M37")).setValue(QStringLiteral("Копировал:"));
    EXPECT_EQ(sheet.Range(QStringLiteral("D37")).Borders(xlEdgeBottom).Weight(), basic::Variant(xlThick))
        << "one line between the rows, seen from either";

    // Row 37 holds no line: copied, it brings none; row 40 brings its bottom.
    sheet.Rows(37).Copy(sheet.Rows(60));
    EXPECT_EQ(sheet.Range(QStringLiteral("D60")).Borders(xlEdgeBottom).LineStyle(), basic::Variant(xlLineStyleNone));
    EXPECT_EQ(sheet.Range(QStringLiteral("D60")).Text().toString(), QString());
    EXPECT_EQ(sheet.Range(QStringLiteral("M60")).Text().toString(), QStringLiteral("Копировал:"));
    sheet.Rows(40).Copy(sheet.Rows(70));
    EXPECT_EQ(sheet.Range(QStringLiteral("D70")).Borders(xlEdgeBottom).Weight(), basic::Variant(xlThick));
    // Row 38 holds its top line: copied, it brings it along.
    sheet.Range(QStringLiteral("C38:Z38")).Copy(sheet.Range(QStringLiteral("C80")));
    EXPECT_EQ(sheet.Range(QStringLiteral("D80")).Borders(xlEdgeTop).Weight(), basic::Variant(xlThick));
    EXPECT_EQ(sheet.Range(QStringLiteral("D80")).Borders(xlEdgeBottom).Weight(), basic::Variant(xlThick))
        << "an inner line of the frame is held by both rows";

    // A row pasted over a line the row below holds keeps that line; one
    // pasted where its own row held the line takes it away.
    sheet.Rows(37).Copy(sheet.Rows(79));
    EXPECT_EQ(sheet.Range(QStringLiteral("D79")).Borders(xlEdgeBottom).Weight(), basic::Variant(xlThick));
    sheet.Range(QStringLiteral("C90:Z90")).Borders(xlEdgeBottom).setLineStyle(xlContinuous);
    sheet.Rows(37).Copy(sheet.Rows(90));
    EXPECT_EQ(sheet.Range(QStringLiteral("D90")).Borders(xlEdgeBottom).LineStyle(), basic::Variant(xlLineStyleNone));

    // Taken off, a line goes from both cells that held it.
    sheet.Range(QStringLiteral("D39")).Borders(xlEdgeTop).setLineStyle(xlLineStyleNone);
    EXPECT_EQ(sheet.Range(QStringLiteral("D38")).Borders(xlEdgeBottom).LineStyle(), basic::Variant(xlLineStyleNone));
}

TEST_F(ModelTest, LineStylesAndWeightsMapToTheStoredStyles)
{
    struct Case {
        int lineStyle, weight;
        int readStyle, readWeight;
    } cases[] = {
        {xlContinuous, xlHairline, xlContinuous, xlHairline}, {xlContinuous, xlThick, xlContinuous, xlThick},
        {xlDashDot, xlThin, xlDashDot, xlThin},               {xlDashDot, xlMedium, xlDashDot, xlMedium},
        {xlDashDot, xlThick, xlDashDot, xlMedium},            {xlDouble, xlThin, xlDouble, xlThick},
        {xlDash, xlMedium, xlDash, xlMedium},                 {xlDot, xlMedium, xlDot, xlThin},
    };
    const Border edge = sheet.Range(QStringLiteral("B2")).Borders(xlEdgeBottom);
    for (const Case& c : cases) {
        edge.setLineStyle(c.lineStyle);
        edge.setWeight(c.weight);
        EXPECT_EQ(edge.LineStyle(), basic::Variant(c.readStyle)) << c.lineStyle << "/" << c.weight;
        EXPECT_EQ(edge.Weight(), basic::Variant(c.readWeight)) << c.lineStyle << "/" << c.weight;
    }
    for (const int weight : {0, 3, -4142})
        EXPECT_EQ(ErrorOf([&] { edge.setWeight(weight); }), 1004) << weight;
    EXPECT_EQ(edge.Weight(), basic::Variant(xlThin)) << "a refused weight changes nothing";
}

TEST_F(ModelTest, APageMarkIsABottomEdgeAcrossTheWholeRow)
{
    const Border mark = sheet.Rows(21).Borders(xlEdgeBottom);
    mark.setLineStyle(xlDashDot);
    mark.setWeight(xlMedium);
    mark.setColorIndex(10);
    EXPECT_EQ(mark.LineStyle(), basic::Variant(xlDashDot));
    EXPECT_EQ(mark.Weight(), basic::Variant(xlMedium));
    EXPECT_EQ(mark.ColorIndex(), basic::Variant(10));
    EXPECT_EQ(sheet.Range(QStringLiteral("XFD21")).Borders(xlEdgeBottom).ColorIndex(), basic::Variant(10));

    sheet.Range(QStringLiteral("F21")).Borders(xlEdgeBottom).setColorIndex(3);
    EXPECT_TRUE(mark.ColorIndex().IsNull()) << "one cell of another colour: no mark";
    EXPECT_EQ(mark.LineStyle(), basic::Variant(xlDashDot));
}

// A side read over a long block of rows, most of them never written: the
// lines under the empty rows read as one, the written ones each as itself.
TEST_F(ModelTest, ASideOverManyEmptyRowsReadsTheWrittenOnesAndTheRest)
{
    struct Case {
        const char* name;
        const char* rows; // the block read
        int index;
        const char* edged; // whole rows given a medium dash-dot bottom, or ""
        const char* cellEdged; // a cell given a thin bottom, or ""
        bool columnEdged;      // column C given medium dash-dot lines before
        basic::Variant expected;
    };
    const basic::Variant null = basic::Variant::MakeNull();
    const Case cases[] = {
        {"nothing written", "1:300000", xlInsideHorizontal, "", "", false, basic::Variant(xlLineStyleNone)},
        {"one row among the empty ones", "1:300000", xlInsideHorizontal, "150000", "", false, null},
        {"the block's last row, not an inside line", "1:300000", xlInsideHorizontal, "300000", "", false,
         basic::Variant(xlLineStyleNone)},
        {"the block's last row as its bottom", "1:300000", xlEdgeBottom, "300000", "", false,
         basic::Variant(xlDashDot)},
        {"the row above the block as its top", "2:300000", xlEdgeTop, "1", "", false, basic::Variant(xlDashDot)},
        {"the row above the block, inside lines", "2:300000", xlInsideHorizontal, "1", "", false,
         basic::Variant(xlLineStyleNone)},
        {"every row of the block", "10:20", xlInsideHorizontal, "9:20", "", false, basic::Variant(xlDashDot)},
        {"one cell far down", "1:300000", xlInsideHorizontal, "", "F200000", false, null},
        {"one cell far down in a block of one row", "200000:200000", xlEdgeBottom, "", "F200000", false, null},
        {"a column with lines of its own", "1:300000", xlInsideHorizontal, "", "", true, null},
        {"past the last row written", "500000:1048576", xlInsideHorizontal, "150000", "", false,
         basic::Variant(xlLineStyleNone)},
    };
    for (const Case& c : cases) {
        const Worksheet ws = book.Sheets().Add();
        ws.Cells(300001, 1).setValue(QStringLiteral("далеко"));
        if (c.columnEdged) {
            const Border line = ws.Columns(3).Borders(xlInsideHorizontal);
            line.setLineStyle(xlDashDot);
            line.setWeight(xlMedium);
        }
        if (*c.edged) {
            const Border mark = ws.Rows(QString::fromLatin1(c.edged)).Borders(xlEdgeBottom);
            mark.setLineStyle(xlDashDot);
            mark.setWeight(xlMedium);
            if (QString::fromLatin1(c.edged).contains(u':'))
                ws.Rows(QString::fromLatin1(c.edged)).Borders(xlInsideHorizontal).setLineStyle(xlDashDot);
        }
        if (*c.cellEdged)
            ws.Range(QString::fromLatin1(c.cellEdged)).Borders(xlEdgeBottom).setLineStyle(xlContinuous);
        EXPECT_EQ(ws.Rows(QString::fromLatin1(c.rows)).Borders(c.index).LineStyle(), c.expected) << c.name;
    }
}

// A page mark taken off leaves no colour behind: the frame drawn later on
// the same edge, and on rows inserted below it, is of the automatic colour.
TEST_F(ModelTest, ABorderTakenOffTakesItsColourWithIt)
{
    const Border mark = sheet.Rows(24).Borders(xlEdgeBottom);
    mark.setLineStyle(xlDashDot);
    mark.setColorIndex(10);
    mark.setLineStyle(xlLineStyleNone);
    sheet.Rows(QStringLiteral("25:37")).Insert();
    const Range frame = sheet.Range(QStringLiteral("C1:Z36"));
    frame.Borders().setLineStyle(xlContinuous);
    frame.Borders().setWeight(xlMedium);
    EXPECT_EQ(frame.Borders().ColorIndex(), basic::Variant(xlColorIndexAutomatic));
    EXPECT_EQ(sheet.Range(QStringLiteral("D24")).Borders(xlEdgeBottom).ColorIndex(), basic::Variant(xlColorIndexAutomatic));
}

TEST_F(ModelTest, MergeGrowsOverTheAreasItMeets)
{
    sheet.Range(QStringLiteral("F32:H32")).Merge();
    sheet.Range(QStringLiteral("I32:J32")).Merge();
    sheet.Range(QStringLiteral("F32")).setValue("лев");
    sheet.Range(QStringLiteral("I32")).setValue("прав");
    sheet.Range(QStringLiteral("G32:I32")).Merge(); // a chain of two overlaps
    EXPECT_EQ(sheet.Range(QStringLiteral("H32")).MergeArea().Address(), QStringLiteral("$F$32:$J$32"));
    EXPECT_EQ(sheet.Range(QStringLiteral("F32")).Value(), basic::Variant("лев"));
    EXPECT_TRUE(sheet.Range(QStringLiteral("I32")).Value().IsEmpty()) << "only the top-left value stays";

    sheet.Range(QStringLiteral("M1:N1")).Merge();
    sheet.Range(QStringLiteral("L1:N1")).Merge();
    EXPECT_EQ(sheet.Range(QStringLiteral("N1")).MergeArea().Address(), QStringLiteral("$L$1:$N$1"));
    EXPECT_EQ(sheet.Range(QStringLiteral("K1")).MergeArea().Address(), QStringLiteral("$K$1"));
    EXPECT_TRUE(sheet.Range(QStringLiteral("K1:L1")).MergeCells().IsNull());
    EXPECT_EQ(sheet.Range(QStringLiteral("L1:N1")).MergeCells(), basic::Variant(true));

    sheet.Range(QStringLiteral("J32:L32")).setMergeCells(false); // touches one area
    EXPECT_EQ(sheet.Range(QStringLiteral("G32")).MergeCells(), basic::Variant(false));
    EXPECT_EQ(sheet.Range(QStringLiteral("M1")).MergeCells(), basic::Variant(true));
    sheet.Cells().setMergeCells(false);
    EXPECT_EQ(sheet.Range(QStringLiteral("M1")).MergeCells(), basic::Variant(false));
}

} // namespace
