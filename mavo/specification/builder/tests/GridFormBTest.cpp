// The group specification grid: blocks of ten executions under their own
// header rows, the quantity columns of each block, repeated positions in
// white, and the execution codes turned in the code strips.
#include "mavo/specification/builder/GridCells.h"
#include "mavo/specification/builder/tests/GridTestSupport.h"
#include "platform/desktop/Gdi.h"
#include "platform/forms/Screenshot.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using grid_test::GridTest;

class FormBGrid : public GridTest {
protected:
    static QString Numb(int e) { return QStringLiteral("%1").arg(e, 2, 10, QLatin1Char('0')); }
    // Every execution has the shaft, execution e with e + 1 pieces, and the
    // base execution an axle of its own.
    void ShaftInEveryExecution(int count)
    {
        NumberedExecutions(count);
        for (int e = 0; e < count; ++e)
            AddOccu("АБВГ.711141.001 Вал", "3", Numb(e), QString::number(e + 1));
        AddOccu("АБВГ.711141.002 Ось", "3", "00");
    }
    quint32 BackOf(forms::FlexGrid& fg, int r, int c)
    {
        fg.Row(r);
        fg.Col(c);
        return fg.CellBackColor();
    }
};

TEST_F(FormBGrid, EachBlockOfTenExecutionsHasItsHeaderRowsAndQuantityColumns)
{
    gbViewCodes = true;
    for (int count : {1, 10, 11, 25}) {
        goArrOccu.resize(1);
        ShaftInEveryExecution(count);
        Rebuild();
        forms::FlexGrid& fg = B();
        const int blocks = (count - 1) / 10 + 1;
        std::vector<int> starts = {1};
        for (int r = RowOf(fg, 4, "Обозн. исполн."); r > 0; r = RowOf(fg, 4, "Обозн. исполн.", r + 1))
            starts.push_back(r);
        ASSERT_EQ(int(starts.size()), blocks) << count;
        const int shaftRow = RowOf(fg, 4, "Вал");
        ASSERT_EQ(st.arrSpB(shaftRow, 4), "Вал") << "block 0 shows the array's rows";
        for (int k = 0; k < blocks; ++k) {
            const int h = starts[size_t(k)];
            const int shaft = k == 0 ? shaftRow : shaftRow + h - 1;
            EXPECT_EQ(fg.TextMatrix(shaft, 4), "Вал") << count << " block " << k;
            EXPECT_EQ(fg.TextMatrix(shaft + 1, 4), "Ось") << count << " block " << k;
            for (int l = 0; l < 10; ++l) {
                const int e = 10 * k + l;
                const int c = 5 + l;
                const bool shown = e < count;
                const std::string where = std::to_string(count) + " e" + std::to_string(e);
                EXPECT_EQ(fg.TextMatrix(h, c), shown ? (e == 0 ? QString("-") : Numb(e)) : " ") << where;
                EXPECT_EQ(fg.TextMatrix(h + 1, c), shown ? "О" : " ") << where;
                EXPECT_EQ(fg.TextMatrix(h + 2, c), shown ? QString("К%1").arg(e) : " ") << where;
                EXPECT_EQ(fg.TextMatrix(shaft, c), shown ? QString::number(e + 1) : "") << where;
                EXPECT_EQ(fg.TextMatrix(shaft + 1, c), e == 0 ? "1" : "") << where;
            }
            if (k > 0) {
                for (int n = 0; n < 3; ++n) {
                    EXPECT_DOUBLE_EQ(fg.RowHeight(h + n), fg.RowHeight(1 + n)) << count;
                    for (int c : {0, 4, 15})
                        EXPECT_EQ(BackOf(fg, h + n, c), spec_grid::kHeaderBack) << count << " " << c;
                    EXPECT_EQ(fg.CellForeColor(), fg.ForeColor()) << "column 15 keeps the text colour";
                    fg.Col(4);
                    EXPECT_EQ(fg.CellForeColor(), A().ForeColorFixed()) << count;
                }
                // The block starts three empty rows below the rows of the one before.
                EXPECT_EQ(fg.TextMatrix(h - 3, 4), "") << count;
                EXPECT_EQ(fg.TextMatrix(h - 4, 4), "Ось") << count;
            }
        }
        for (int c = 5; c <= 14; ++c)
            EXPECT_EQ(fg.TextMatrix(0, c), c <= 8 ? "Кол. на исполн." : "АБВГ.301121.001-") << c;
    }
}

TEST_F(FormBGrid, ARepeatedPositionIsWhiteAndOneWithoutDigitsKeepsItsColour)
{
    NumberedExecutions(2);
    AddOccu("АБВГ.711141.001 Вал", "3", "00");
    AddOccu("АБВГ.711141.001 Вал", "3", "01", "2");
    AddOccu("АБВГ.711141.002 Ось", "3", "00").PoziAsPrev = "1";
    AddOccu("АБВГ.711141.003 Шкив", "3", "01");
    Rebuild();
    forms::FlexGrid& fg = B();
    const int shaft = RowOf(fg, 4, "Вал");
    ASSERT_GT(shaft, 0);
    EXPECT_EQ(fg.TextMatrix(shaft, 2), fg.TextMatrix(shaft + 1, 2));
    EXPECT_EQ(Look(fg, shaft, 2).section(' ', 4), "00c0c0c0") << "a new position";
    EXPECT_EQ(Look(fg, shaft + 1, 2).section(' ', 4), "00ffffff");
    EXPECT_NE(Look(fg, shaft + 2, 2).section(' ', 4), "00ffffff");

    // A position of zeros and signs is no number: nothing of its own.
    SpecArray arr = st.arrSpB;
    arr(shaft + 1, 2) = "0";
    arr(shaft + 2, 2) = "0";
    FillGridB(arr, fg, A(), view->picCode, gsArrVar, view->bGridFill);
    EXPECT_EQ(Look(fg, shaft + 2, 2).section(' ', 4), QString("%1").arg(fg.ForeColor(), 8, 16, QLatin1Char('0')));
}

TEST_F(FormBGrid, TheCodesOfTheFirstBlockAreTurnedInTheStripsWhenShown)
{
    gbViewCodes = true;
    ShaftInEveryExecution(12);
    const int fontHandles = desktop::FontHandleCount();
    Rebuild();
    EXPECT_EQ(desktop::FontHandleCount(), fontHandles) << "the turned font goes with the filling";
    for (int l = 0; l < 10; ++l) {
        const forms::PictureBox& strip = *view->picCode(l);
        EXPECT_TRUE(strip.Visible()) << l << " stands over the code row";
        const QRect ink = grid_test::InkOf(strip);
        ASSERT_FALSE(ink.isEmpty()) << l;
        EXPECT_GT(ink.height(), ink.width()) << l << " reads upwards";
        EXPECT_TRUE(strip.contentsRect().adjusted(1, 1, -1, -1).contains(ink)) << l;
        EXPECT_NEAR(QRectF(ink).adjusted(0, 0, 1, 1).center().y(), strip.height() / 2.0, 1.5) << l;
    }

    // Fewer executions, then none shown: no code stays behind.
    goArrOccu.resize(1);
    ShaftInEveryExecution(3);
    Rebuild();
    for (int l = 0; l < 10; ++l)
        EXPECT_EQ(grid_test::InkOf(*view->picCode(l)).isEmpty(), l >= 3) << l;
    gbViewCodes = false;
    Rebuild();
    for (int l = 0; l < 10; ++l) {
        EXPECT_TRUE(grid_test::InkOf(*view->picCode(l)).isEmpty()) << l;
        EXPECT_FALSE(view->picCode(l)->Visible()) << l;
        EXPECT_EQ(B().TextMatrix(3, 5 + l), " ") << l;
    }
}

TEST_F(FormBGrid, WiringNotesAndHeadingsShareTheFormARules)
{
    goArrOccu[0]->Sect = "2";
    st.arrDoku(1, 0) = "";
    st.arrDoku(2, 0) = "АБВГ.301121.001";
    st.arrDoku(3, 0) = "00";
    st.arrDoku(4, 0) = "Э3";
    AddOccu("АБВГ.711141.001 Вал", "3");
    AddOccu("АБВГ.711141.004 Планка", "3").ObozForWiring = "АБВГ.301121.001 Э3";
    AddOccu("Болт М12х40 ГОСТ 7798-70", "4", "00", "4");
    AddOccu("Болт М12х60 ГОСТ 7798-70", "4", "00", "2");
    Rebuild();
    forms::FlexGrid& fg = B();
    const int wiring = RowOf(fg, 3, "Устанавливают при электромонтаже");
    ASSERT_GT(wiring, 0) << fg.Dump().toStdString();
    EXPECT_EQ(fg.TextMatrix(wiring, 4), fg.TextMatrix(wiring, 3));
    EXPECT_TRUE(fg.Dump().contains(QString("merge %1 3 %1 4").arg(wiring)));
    EXPECT_EQ(Look(fg, wiring, 3), "4 - u 9.75 80000008");
    const int standards = RowOf(fg, 4, "Стандартные изделия");
    EXPECT_EQ(Look(fg, standards, 4), "4 - u 9.75 80000008");
    EXPECT_EQ(fg.TextMatrix(RowOf(fg, 4, "М12х40"), 5), "4");
}

// Both grids with twelve executions, the form-A grid above the group grid,
// for a person to look at (MAVO_SCREENSHOTS).
TEST_F(FormBGrid, BothGridsWithTwelveExecutionsShowTheirCaptions)
{
    gbViewCodes = true;
    ShaftInEveryExecution(12);
    AddOccu("АБВГ.301122.001 Корпус", "2", "00");
    AddOccu("Болт М12х40 ГОСТ 7798-70", "4", "00", "4");
    AddOccu("Гайка М12-6Н.5 ГОСТ 5915-70", "4", "03", "4");
    st.arrNote = QStringList{"1 Размеры для справок.", "2 Маркировать."};
    Rebuild();
    A().Move(60, 0, 7770, 5200);
    B().Move(60, 5300, 12330, 6500);
    A().Visible(true);
    B().Visible(true);
    form->Move(0, 0, 12600, 12300);
    form->show();
    forms::SaveScreenshot(*form, "frmSpec_grids");
    // The second block, executions 10 and 11, under its own header rows.
    const int second = RowOf(B(), 4, "Обозн. исполн.");
    ASSERT_GT(second, 0);
    B().TopRow(second - 1);
    EXPECT_EQ(B().TopRow(), second - 1);
    forms::SaveScreenshot(*form, "frmSpec_grids_block2");
}

} // namespace
