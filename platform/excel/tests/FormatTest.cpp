// Format layers with their recency, the palette, widths and heights, runs.
#include "platform/excel/tests/ModelFixture.h"

using namespace excel;

namespace {

TEST_F(ModelTest, TheMostRecentWriteOverTheLayersWins)
{
    sheet.Columns(QStringLiteral("B")).Font().setItalic(true);
    sheet.Rows(3).Font().setItalic(false);
    sheet.Range(QStringLiteral("B3")).Font().setSize(14);
    EXPECT_EQ(sheet.Range(QStringLiteral("B2")).Font().Italic(), basic::Variant(true));
    EXPECT_EQ(sheet.Range(QStringLiteral("B3")).Font().Italic(), basic::Variant(false)) << "the row is newer";
    EXPECT_EQ(sheet.Range(QStringLiteral("B3")).Font().Size(), basic::Variant(14.0));
    EXPECT_TRUE(sheet.Range(QStringLiteral("B2:B3")).Font().Italic().IsNull());
    EXPECT_TRUE(sheet.Range(QStringLiteral("A3:B3")).Font().Size().IsNull());
    sheet.Cells().Font().setItalic(true); // the sheet level, newest of all
    EXPECT_EQ(sheet.Range(QStringLiteral("A1:Z100")).Font().Italic(), basic::Variant(true));
    EXPECT_EQ(sheet.Range(QStringLiteral("B3")).Font().Size(), basic::Variant(14.0)) << "other properties stay";
    EXPECT_EQ(sheet.Range(QStringLiteral("C9")).Font().Name(), basic::Variant("Arial"));
}

TEST_F(ModelTest, TheBlankThenAFormALayoutUsesOnlyTheHeading)
{
    sheet.Cells().Delete();
    sheet.Rows().setRowHeight(26);
    sheet.Rows(1).setRowHeight(43);
    const Range all = sheet.Rows();
    all.setHorizontalAlignment(xlCenter);
    all.setVerticalAlignment(xlBottom);
    all.Font().setName(QStringLiteral("ISOCPEUR"));
    all.Font().setSize(14);
    all.Font().setItalic(true);
    all.Borders().setLineStyle(xlLineStyleNone);
    basic::VariantArray titles(1, 8);
    for (int i = 1; i <= 8; ++i)
        titles(i) = QStringLiteral("Заголовок %1").arg(i);
    sheet.Range(QStringLiteral("A1:H1")).setValue(titles);
    sheet.Range(QStringLiteral("A1:H1")).Font().setBold(true);
    EXPECT_EQ(sheet.UsedRange().Address(), QStringLiteral("$A$1:$H$1"));
    EXPECT_EQ(sheet.Rows(200).RowHeight(), basic::Variant(26.0));
    EXPECT_EQ(sheet.Rows(QStringLiteral("1:2")).RowHeight().IsNull(), true);
    EXPECT_EQ(sheet.Range(QStringLiteral("Q500")).Font().Name(), basic::Variant("ISOCPEUR"));
    EXPECT_EQ(sheet.Range(QStringLiteral("Q500")).HorizontalAlignment(), basic::Variant(xlCenter));
}

TEST_F(ModelTest, TheRowHeightOfSeveralRowsIsTheirCommonOneOrNull)
{
    // Rows 3 and 5 are 20 pt, row 4 between them keeps the default, and a
    // value far down stores row 1,048,576 with the default height.
    sheet.Rows(3).setRowHeight(20);
    sheet.Rows(5).setRowHeight(20);
    sheet.Cells(1048576, 16384).setValue(QStringLiteral("далеко"));
    struct Case {
        const char* rows;
        basic::Variant height; // Null when the rows differ
        double points;         // Height, the rows together
    };
    const Case cases[] = {
        {"3:3", 20.0, 20},
        {"3:5", basic::Variant::MakeNull(), 52.75},
        {"6:1048576", 12.75, 12.75 * 1048571},
        {"5:1048576", basic::Variant::MakeNull(), 20 + 12.75 * 1048571},
        {"1:2", 12.75, 25.5},
    };
    for (const Case& c : cases) {
        const Range rows = sheet.Rows(QString::fromLatin1(c.rows));
        EXPECT_EQ(rows.RowHeight(), c.height) << c.rows;
        EXPECT_DOUBLE_EQ(rows.Height(), c.points) << c.rows;
    }
    sheet.Rows(4).setRowHeight(20);
    EXPECT_EQ(sheet.Rows(QStringLiteral("3:5")).RowHeight(), basic::Variant(20.0)) << "all three stored alike";
    sheet.Rows().setRowHeight(20);
    EXPECT_EQ(sheet.Rows(QStringLiteral("3:1048576")).RowHeight(), basic::Variant(20.0))
        << "rows not stored take the new default";
    EXPECT_DOUBLE_EQ(sheet.Range(QStringLiteral("A10")).Top(), 180);
}

TEST_F(ModelTest, FontSizeAndOtherRefusedValues)
{
    const Range cell = sheet.Range(QStringLiteral("A1"));
    for (const basic::Variant& size : {basic::Variant(), basic::Variant(""), basic::Variant(0), basic::Variant(410)})
        EXPECT_EQ(ErrorOf([&] { cell.Font().setSize(size); }), 1004);
    cell.Font().setSize("12");
    EXPECT_EQ(cell.Font().Size(), basic::Variant(12.0));
    EXPECT_EQ(ErrorOf([&] { cell.setHorizontalAlignment(3); }), 1004);
    EXPECT_EQ(ErrorOf([&] { cell.setOrientation(91); }), 1004);
    EXPECT_EQ(ErrorOf([&] { cell.Font().setColorIndex(57); }), 1004);
    cell.setOrientation(-90);
    EXPECT_EQ(cell.Orientation(), basic::Variant(-90));
}

TEST_F(ModelTest, PaletteIndexesAndColours)
{
    struct Case {
        int index;
        int vbColor;
    } cases[] = {{1, 0x000000}, {2, 0xFFFFFF}, {10, 0x008000}, {36, 0x99FFFF}, {3, 0x0000FF}};
    const Range cell = sheet.Range(QStringLiteral("A1"));
    for (const Case& c : cases) {
        cell.Font().setColorIndex(c.index);
        EXPECT_EQ(cell.Font().Color(), basic::Variant(c.vbColor)) << c.index;
        cell.Interior().setColorIndex(c.index);
        EXPECT_EQ(cell.Interior().ColorIndex(), basic::Variant(c.index));
    }
    cell.Font().setColor(0x008000);
    EXPECT_EQ(cell.Font().ColorIndex(), basic::Variant(10)) << "an exact RGB gives its lowest index";
    cell.Font().setColor(0x0000FE);
    EXPECT_EQ(cell.Font().ColorIndex(), basic::Variant(3)) << "else the nearest";
    cell.Font().setColorIndex(0);
    EXPECT_EQ(cell.Font().ColorIndex(), basic::Variant(xlColorIndexAutomatic));
    cell.Interior().setColorIndex(xlNone);
    EXPECT_EQ(cell.Interior().ColorIndex(), basic::Variant(xlNone));
}

TEST_F(ModelTest, WidthsInCharactersGivePointsOfTheNormalFontsDigit)
{
    // A character of the file's width (the width and five pixels of a
    // 7-pixel digit) prints as Arial 10's digit, 111 twips.
    constexpr double kDigit = 5.55;
    struct Case {
        double width;
        double points;
    } cases[] = {{1, (1 + 5.0 / 7) * kDigit},   {2, (2 + 5.0 / 7) * kDigit},     {3.5, (3.5 + 5.0 / 7) * kDigit},
                 {4.5, (4.5 + 5.0 / 7) * kDigit}, {0.6, 0.6 * 12 / 7 * kDigit}, {8.43, (8.43 + 5.0 / 7) * kDigit},
                 {0, 0}};
    for (const Case& c : cases) {
        sheet.Columns(2).setColumnWidth(c.width);
        EXPECT_NEAR(sheet.Range(QStringLiteral("B1")).Width(), c.points, 1e-9) << c.width;
    }
    // The A4 document grid.
    const double widths[26] = {2, 2, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5,
                               4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5};
    for (int c = 1; c <= 26; ++c)
        sheet.Columns(c).setColumnWidth(widths[c - 1]);
    EXPECT_NEAR(sheet.Range(QStringLiteral("A:Z")).Width(),
                (2 * (2 + 5.0 / 7) + 24 * (4.5 + 5.0 / 7)) * kDigit, 1e-9);
    EXPECT_DOUBLE_EQ(sheet.Range(QStringLiteral("S34")).Left(), sheet.Range(QStringLiteral("A1:R1")).Width());
    sheet.Rows(2).setRowHeight(0);
    sheet.Rows(3).setRowHeight(20.3);
    EXPECT_DOUBLE_EQ(sheet.Range(QStringLiteral("A4")).Top(), 12.75 + 0 + 20.3) << "a hidden row counts 0";
    EXPECT_EQ(sheet.Rows(2).RowHeight(), basic::Variant(0.0));
    EXPECT_EQ(ErrorOf([&] { sheet.Columns(1).setColumnWidth(256); }), 1004);
}

TEST_F(ModelTest, RunsOverrideUntilTheSamePropertyIsWrittenAgain)
{
    const Range cell = sheet.Range(QStringLiteral("A1"));
    cell.setValue("2,5 м2");
    cell.Characters(6, 1).Font().setSuperscript(true);
    cell.Characters(6, 1).Font().setSize(8);
    EXPECT_EQ(cell.Characters(6, 1).Font().Superscript(), basic::Variant(true));
    EXPECT_EQ(cell.Characters(1, 5).Font().Superscript(), basic::Variant(false));
    EXPECT_TRUE(cell.Font().Superscript().IsNull());
    cell.Font().setSize(14);
    EXPECT_EQ(cell.Characters(6, 1).Font().Size(), basic::Variant(14.0)) << "the cell's write drops the run's size";
    EXPECT_EQ(cell.Characters(6, 1).Font().Superscript(), basic::Variant(true)) << "but not its superscript";

    // A replaced letter takes the first replaced one's format.
    cell.setValue("3x4 мм");
    cell.Characters(2, 1).Font().setItalic(true);
    cell.Characters(2, 1).setText(QStringLiteral("×"));
    EXPECT_EQ(cell.Value(), basic::Variant("3×4 мм"));
    EXPECT_EQ(cell.Characters(2, 1).Font().Italic(), basic::Variant(true));
    EXPECT_EQ(cell.Characters(3, 1).Font().Italic(), basic::Variant(false));
    cell.setValue("новое");
    EXPECT_EQ(cell.Font().Italic(), basic::Variant(false)) << "a new value drops all runs";

    sheet.Range(QStringLiteral("B1")).setValue(7);
    sheet.Range(QStringLiteral("B1")).Characters(1, 1).Font().setBold(true);
    EXPECT_EQ(sheet.Range(QStringLiteral("B1")).Font().Bold(), basic::Variant(true)) << "a number: the whole cell";
}

TEST_F(ModelTest, AutoFitMeasuresTheWidestTextAndStopsAt255)
{
    sheet.Range(QStringLiteral("A1")).setValue(QString(300, QLatin1Char('x')));
    sheet.Range(QStringLiteral("B1")).setValue("1234567890");
    sheet.Range(QStringLiteral("B2")).setValue("12345");
    sheet.Columns(QStringLiteral("A:C")).AutoFit();
    EXPECT_EQ(sheet.Columns(1).ColumnWidth(), basic::Variant(255.0));
    EXPECT_EQ(sheet.Columns(2).ColumnWidth(), basic::Variant(11.0)) << "10 x 10 / 11 x 1.1 + 1";
    EXPECT_EQ(sheet.Columns(3).ColumnWidth(), basic::Variant(8.43)) << "no text: unchanged";
    EXPECT_EQ(ErrorOf([&] { sheet.Range(QStringLiteral("A1")).AutoFit(); }), 1004);
}

} // namespace
