// The flex grid: its size and store, the format string, merges of equal
// neighbours, cell lines over the grid lines, the cursor and its events,
// scrolling by whole rows, and the Dump seam.
#include "FormsTestSupport.h"

#include "platform/basic/BasicError.h"
#include "platform/basic/tests/ErrorNumber.h"
#include "platform/forms/ControlSpec.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screenshot.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>
#include <QKeyEvent>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QTest>

using namespace forms;

namespace {

class FlexGridTest : public FormsTest {
protected:
    // A grid of the form-A layout: one fixed row, eight columns.
    FlexGridTest() : form("frmGrid"), grid(new FlexGrid(&form, "fgSpec"))
    {
        grid->FixedCols(0);
        grid->FormatString("^|^|^|^|^|^|^|^");
        grid->Rows(34);
        grid->Move(0, 0, 7770, 3000);
        grid->RowChange = [this] { events << "RowChange"; };
        grid->Click = [this] { events << "Click"; };
        grid->MouseDown = [this](int button, int, double, double) { events << QString("MouseDown %1").arg(button); };
        grid->AfterScroll = [this](int oldTop, int oldLeft, int newTop, int newLeft) {
            events << QString("AfterScroll %1 %2 %3 %4").arg(oldTop).arg(oldLeft).arg(newTop).arg(newLeft);
        };
    }

    Form form;
    FlexGrid* grid;
    QStringList events;
};

// The merged areas that Dump lists, as "top left bottom right".
QStringList GridMerges(const FlexGrid& grid)
{
    QStringList areas;
    for (const QString& line : grid.Dump().split('\n'))
        if (line.startsWith("merge "))
            areas << line.mid(6).section(' ', 0, 3);
    return areas;
}

QImage GridPicture(FlexGrid& grid)
{
    return grid.grab().toImage();
}

} // namespace

TEST_F(FlexGridTest, RowsKeepTheFixedRowsAndAppendOrDropAtTheBottom)
{
    grid->TextMatrix(0, 3, "Обозначение");
    grid->TextMatrix(5, 3, "АБВГ.301000.000");
    grid->Rows(1);
    EXPECT_EQ(grid->Rows(), 1);
    grid->Rows(34);
    EXPECT_EQ(grid->Rows(), 34);
    EXPECT_EQ(grid->TextMatrix(0, 3), "Обозначение");
    EXPECT_EQ(grid->TextMatrix(5, 3), ""); // the dropped row came back empty
    grid->Rows(0);
    EXPECT_EQ(grid->Rows(), 1); // never below FixedRows

    grid->FixedRows(4);
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TopRow(), 4);
}

TEST_F(FlexGridTest, AddItemShiftsTextsFormatsMergeFlagsAndTheCursor)
{
    grid->TextMatrix(32, 4, "Винт");
    grid->Row(32);
    grid->Col(4);
    grid->CellFontBold(true);
    grid->CellForeColor(0xFF0000);
    grid->MergeRow(32, true);
    grid->Row(33);
    events.clear();

    grid->AddItem("А4\t\t5", 32);
    EXPECT_EQ(grid->Rows(), 35);
    EXPECT_EQ(grid->TextMatrix(32, 0), "А4");
    EXPECT_EQ(grid->TextMatrix(32, 2), "5");
    EXPECT_EQ(grid->TextMatrix(32, 4), "");
    EXPECT_FALSE(grid->MergeRow(32));
    EXPECT_EQ(grid->TextMatrix(33, 4), "Винт");
    EXPECT_TRUE(grid->MergeRow(33));
    EXPECT_EQ(grid->Row(), 34); // the cursor stays on its row, which moved
    EXPECT_TRUE(events.isEmpty());
    grid->Row(33);
    EXPECT_TRUE(grid->CellFontBold());
    EXPECT_EQ(grid->CellForeColor(), 0xFF0000u);

    grid->AddItem("в конце");
    EXPECT_EQ(grid->TextMatrix(35, 0), "в конце");

    grid->RemoveItem(32);
    EXPECT_EQ(grid->TextMatrix(32, 4), "Винт");
    EXPECT_EQ(grid->Row(), 32);
    EXPECT_EQ(grid->Rows(), 35);
}

TEST_F(FlexGridTest, FormatStringSetsColumnsAlignmentsAndTitles)
{
    grid->FormatString("^|^|^|^|^|^|^");
    EXPECT_EQ(grid->Cols(), 7);
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(grid->ColAlignment(c), flexAlignCenterCenter) << c;

    grid->FormatString("<Поз.|^Обозначение|>Кол.|Примечание");
    EXPECT_EQ(grid->Cols(), 4);
    EXPECT_EQ(grid->ColAlignment(0), flexAlignLeftCenter);
    EXPECT_EQ(grid->ColAlignment(2), flexAlignRightCenter);
    EXPECT_EQ(grid->ColAlignment(3), flexAlignCenterCenter); // kept from before
    EXPECT_EQ(grid->TextMatrix(0, 0), "Поз.");
    EXPECT_EQ(grid->TextMatrix(0, 1), "Обозначение");
    EXPECT_EQ(grid->TextMatrix(0, 3), "Примечание");
    // A cell without an alignment of its own reads its column's.
    grid->Row(1);
    grid->Col(2);
    EXPECT_EQ(grid->CellAlignment(), flexAlignRightCenter);
}

TEST_F(FlexGridTest, MergesJoinEqualNonEmptyNeighboursWhereTheModeAndTheMarksAllow)
{
    struct Case {
        const char* what;
        int mode;
        int row; // where the texts go; 0 is the fixed row
        const char* col3;
        const char* col4;
        bool markRow;
        QStringList merged;
    };
    const Case cases[] = {
        {"free, marked, equal", flexMergeFree, 5, "Устанавливают по", "Устанавливают по", true, {"5 3 5 4"}},
        {"free, marked, unequal", flexMergeFree, 5, "Устанавливают по", "Устанавливают", true, {}},
        {"free, marked, both empty", flexMergeFree, 5, "", "", true, {}},
        {"free, unmarked", flexMergeFree, 5, "Переменные", "Переменные", false, {}},
        {"never", flexMergeNever, 5, "Переменные", "Переменные", true, {}},
        {"fixed only, scrollable row", flexMergeFixedOnly, 5, "Кол.", "Кол.", true, {}},
        {"fixed only, fixed row", flexMergeFixedOnly, 0, "Кол.", "Кол.", true, {"0 3 0 4"}},
        {"free, fixed row", flexMergeFree, 0, "Кол.", "Кол.", true, {"0 3 0 4"}},
    };
    for (const Case& c : cases) {
        grid->FormatString("^|^|^|^|^|^|^|^");
        grid->Rows(1);
        grid->Rows(34);
        grid->MergeRow(0, false);
        grid->MergeCells(c.mode);
        grid->MergeRow(c.row, c.markRow);
        grid->TextMatrix(c.row, 3, c.col3);
        grid->TextMatrix(c.row, 4, c.col4);
        EXPECT_EQ(GridMerges(*grid), c.merged) << c.what;
    }

    // A merge follows the texts: a change splits the area at once.
    grid->MergeCells(flexMergeFree);
    grid->MergeRow(7, true);
    for (int col = 3; col <= 5; ++col)
        grid->TextMatrix(7, col, "А");
    EXPECT_EQ(GridMerges(*grid).filter(QRegularExpression("^7 ")), QStringList{"7 3 7 5"});
    grid->TextMatrix(7, 4, "Б");
    EXPECT_TRUE(GridMerges(*grid).filter(QRegularExpression("^7 ")).isEmpty());

    // Down a marked column, and the fixed column only in mode 5.
    grid->Rows(1);
    grid->Rows(34);
    grid->MergeRow(0, false);
    grid->MergeCol(1, true);
    grid->TextMatrix(2, 1, "Зона");
    grid->TextMatrix(3, 1, "Зона");
    EXPECT_EQ(GridMerges(*grid), QStringList{"2 1 3 1"});
    grid->MergeCells(flexMergeFixedOnly);
    EXPECT_TRUE(GridMerges(*grid).isEmpty());
    grid->FixedCols(2);
    EXPECT_EQ(GridMerges(*grid), QStringList{"2 1 3 1"});
}

TEST_F(FlexGridTest, AMergedAreaShowsItsFirstCellsTextOnceWithoutInnerLines)
{
    grid->GridColor(0x000000);
    grid->ForeColor(0x0000FF);
    grid->MergeCells(flexMergeFree);
    grid->MergeRow(3, true);
    grid->TextMatrix(3, 3, "Переменные данные для исполнений");
    grid->TextMatrix(3, 4, "Переменные данные для исполнений");
    form.show();
    const QImage picture = GridPicture(*grid);
    const QRect left = grid->CellRect(3, 3);
    // Where the line between columns 3 and 4 would be, in the area's middle
    // height, there is the back colour or the text, never the black line over
    // the whole height.
    int black = 0;
    for (int y = left.top() + 1; y < left.bottom() - 1; ++y)
        black += picture.pixelColor(left.right(), y) == QColor(Qt::black) ? 1 : 0;
    EXPECT_LT(black, left.height() - 3);
    // The line below the area is there.
    EXPECT_EQ(picture.pixelColor(left.center().x(), left.bottom()), QColor(Qt::black));
}

TEST_F(FlexGridTest, ACellsOwnWhiteLinePaintsOverTheGridLine)
{
    grid->GridColor(0x000000);
    grid->Rows(34);
    // The line between two heading rows disappears: the upper one's bottom.
    grid->Row(5);
    grid->Col(4);
    grid->CellBorder(0xFFFFFF, 0, 0, 0, 1, 0, 0);
    // A fixed cell's white right edge.
    grid->Row(0);
    grid->Col(2);
    grid->CellBorder(0xFFFFFF, 0, 0, 1, 0, 0, 0);
    form.show();
    const QImage picture = GridPicture(*grid);

    const QRect heading = grid->CellRect(5, 4);
    const QRect neighbour = grid->CellRect(5, 3);
    EXPECT_EQ(picture.pixelColor(heading.center().x(), heading.bottom()), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(neighbour.center().x(), neighbour.bottom()), QColor(Qt::black));
    const QRect fixed = grid->CellRect(0, 2);
    EXPECT_EQ(picture.pixelColor(fixed.right(), fixed.center().y()), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(grid->CellRect(0, 1).right(), fixed.center().y()), QColor(Qt::black));

    // Widths of 0 put the cell back on the grid's line.
    grid->Row(5);
    grid->Col(4);
    grid->CellBorder(0xFFFFFF, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(GridPicture(*grid).pixelColor(heading.center().x(), heading.bottom()), QColor(Qt::black));
}

TEST_F(FlexGridTest, TextIsClippedInsideItsCell)
{
    grid->ColWidth(3, 600);
    grid->TextMatrix(4, 3, "АБВГ.301000.000 Очень длинное обозначение");
    grid->Row(10);
    form.show();
    const QImage picture = GridPicture(*grid);
    const QRect cell = grid->CellRect(4, 3);
    const QRect next = grid->CellRect(4, 4);
    // The next cell stays its back colour: no spill.
    const QColor back = picture.pixelColor(next.center());
    for (int x = next.left(); x < next.right(); ++x)
        ASSERT_EQ(picture.pixelColor(x, next.center().y()), back) << x;
    // The text shows inside its own cell.
    int ink = 0;
    for (int x = cell.left() + 2; x < cell.right() - 2; ++x)
        for (int y = cell.top() + 2; y < cell.bottom() - 2; ++y)
            ink += picture.pixelColor(x, y) != picture.pixelColor(cell.left() + 1, cell.top() + 1) ? 1 : 0;
    EXPECT_GT(ink, 0);
}

TEST_F(FlexGridTest, ALetterInARowLowerThanALineShowsWhole)
{
    // Form B's litera row is 230 twips high, lower than a line of the
    // drafting font: the letter keeps its full height there, as in a row
    // of ample height.
    const int added = QFontDatabase::addApplicationFont(MAVO_PROGRAM_DIR "/isocpeur.ttf");
    ASSERT_GE(added, 0) << "the program's drafting font";
    const QString family = QFontDatabase::applicationFontFamilies(added).value(0);
    QFont drafting(family);
    drafting.setPointSizeF(9.75);
    grid->SetFont(drafting);
    grid->RowHeight(2, 230);
    grid->RowHeight(3, 900);
    grid->TextMatrix(2, 3, "О");
    grid->TextMatrix(3, 3, "О");
    grid->Row(10);
    form.show();
    const QImage picture = GridPicture(*grid);
    const auto inkRows = [&](const QRect& cell) {
        const QColor back = picture.pixelColor(cell.left() + 1, cell.top() + 1);
        int rows = 0;
        for (int y = cell.top(); y < cell.bottom(); ++y) {
            bool ink = false;
            for (int x = cell.left() + 1; x < cell.right() - 1 && !ink; ++x)
                ink = picture.pixelColor(x, y) != back;
            rows += ink ? 1 : 0;
        }
        return rows;
    };
    const int tall = inkRows(grid->CellRect(3, 3));
    ASSERT_GT(tall, 5);
    EXPECT_EQ(inkRows(grid->CellRect(2, 3)), tall);
    QFontDatabase::removeApplicationFont(added);
}

TEST_F(FlexGridTest, RowByCodeRaisesRowChangeOnlyForAnotherRowAndColRaisesNothing)
{
    grid->Row(3);
    grid->Row(3);
    grid->Col(5);
    grid->Col(2);
    grid->TextMatrix(3, 2, "7");
    grid->CellAlignment(flexAlignRightCenter);
    EXPECT_EQ(events, QStringList{"RowChange"});
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 2);
}

TEST_F(FlexGridTest, APersonsClickMovesTheCursorThenClicks)
{
    grid->UserClick(4, 3);
    EXPECT_EQ(events, (QStringList{"MouseDown 1", "RowChange", "Click"}));
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Col(), 3);

    // The same row again: no row change, still a click.
    events.clear();
    grid->UserClick(4, 5);
    EXPECT_EQ(events, (QStringList{"MouseDown 1", "Click"}));
    EXPECT_EQ(grid->Col(), 5);

    // A right press keeps the cursor where it was and clicks nothing.
    events.clear();
    grid->UserClick(9, 2, vbRightButton);
    EXPECT_EQ(events, QStringList{"MouseDown 2"});
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Col(), 5);

    // A fixed cell clicks without moving the cursor.
    events.clear();
    grid->UserClick(0, 1);
    EXPECT_EQ(events, (QStringList{"MouseDown 1", "Click"}));
    EXPECT_EQ(grid->Row(), 4);
}

TEST_F(FlexGridTest, TheRealMouseAndKeysGoTheSameWay)
{
    form.show();
    const QRect cell = grid->CellRect(6, 3);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(events, (QStringList{"MouseDown 1", "RowChange", "Click"}));
    EXPECT_EQ(grid->Row(), 6);

    double y = -1;
    grid->MouseDown = [&](int, int, double, double Y) { y = Y; };
    QTest::mousePress(grid->viewport(), Qt::RightButton, {}, grid->CellRect(8, 3).center());
    EXPECT_EQ(grid->Row(), 6);
    EXPECT_DOUBLE_EQ(y, grid->CellRect(8, 3).center().y() * 15.0);

    events.clear();
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(events, (QStringList{"RowChange", "RowChange", "RowChange"}));
    EXPECT_EQ(grid->Row(), 5);

    // End goes to the last row and scrolls it into view.
    events.clear();
    QTest::keyClick(grid, Qt::Key_End);
    EXPECT_EQ(grid->Row(), 33);
    EXPECT_GE(grid->BottomRow(), 33);
    EXPECT_EQ(events.first(), "RowChange");
    ASSERT_EQ(events.size(), 2);
    EXPECT_TRUE(events[1].startsWith("AfterScroll 1 0 "));
    QTest::keyClick(grid, Qt::Key_Home);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->TopRow(), 1);
}

TEST_F(FlexGridTest, TopRowClampsAndAfterScrollCarriesTheNewTop)
{
    // 3000 twips = 200 pixels; the fixed row and the rows below are all of
    // 300 twips (20 pixels): 9 scrollable rows fit.
    for (int r = 0; r < grid->Rows(); ++r)
        grid->RowHeight(r, 300);
    const int maxTop = 34 - 9;

    struct Case {
        int set, top;
    };
    for (const Case& c : {Case{5, 5}, Case{0, 1}, Case{-3, 1}, Case{1000, maxTop}, Case{maxTop, maxTop}}) {
        grid->TopRow(c.set);
        EXPECT_EQ(grid->TopRow(), c.top) << c.set;
    }
    events.clear();
    grid->TopRow(10);
    grid->TopRow(10);
    EXPECT_EQ(events, QStringList{QString("AfterScroll %1 0 10 0").arg(maxTop)});
    EXPECT_EQ(grid->BottomRow(), 18);

    // ShowCell scrolls as little as needed, either way.
    grid->ShowCell(25, 0);
    EXPECT_EQ(grid->TopRow(), 17);
    grid->ShowCell(20, 0);
    EXPECT_EQ(grid->TopRow(), 17);
    grid->ShowCell(3, 0);
    EXPECT_EQ(grid->TopRow(), 3);

    // The scroll bar counts rows: a step down is one row further.
    events.clear();
    grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(grid->TopRow(), 4);
    EXPECT_EQ(events, QStringList{"AfterScroll 3 0 4 0"});
    QWheelEvent wheel(QPointF(50, 50), grid->mapToGlobal(QPointF(50, 50)), {}, {0, -120}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &wheel);
    EXPECT_GT(grid->TopRow(), 4);

    // Fewer rows than fit: the top stays on the first scrollable row.
    grid->Rows(5);
    EXPECT_EQ(grid->TopRow(), 1);
}

TEST_F(FlexGridTest, SizesReadBackInTwipsAsSetAndAZeroWidthHidesTheColumn)
{
    grid->ColWidth(4, 2470);
    grid->RowHeight(0, 700);
    grid->ColWidth(7, 0);
    EXPECT_DOUBLE_EQ(grid->ColWidth(4), 2470);
    EXPECT_DOUBLE_EQ(grid->RowHeight(0), 700);
    grid->Row(2);
    grid->Col(4);
    EXPECT_DOUBLE_EQ(grid->CellWidth(), 2470);
    EXPECT_TRUE(grid->CellRect(2, 7).isEmpty());
    EXPECT_EQ(grid->CellRect(2, 4).width(), 165);
    EXPECT_EQ(grid->CellRect(1, 0).top(), 47); // below the 700-twip fixed row

    // The fit rule measures in the grid's font.
    EXPECT_GT(grid->TextWidth("Наименование длинное"), grid->TextWidth("Винт"));
}

TEST_F(FlexGridTest, CellFormatsActOnTheCursorCellAndFallBackToTheGrids)
{
    grid->Row(3);
    grid->Col(4);
    EXPECT_EQ(grid->CellForeColor(), grid->ForeColor());
    EXPECT_DOUBLE_EQ(grid->CellFontSize(), grid->Font().pointSizeF());
    grid->CellFontSize(15);
    grid->CellFontBold(true);
    grid->CellFontUnderline(true);
    grid->CellBackColor(0xF8F6F0);
    grid->Col(3);
    EXPECT_FALSE(grid->CellFontBold());
    grid->Col(4);
    EXPECT_DOUBLE_EQ(grid->CellFontSize(), 15);
    EXPECT_TRUE(grid->CellFontUnderline());
    EXPECT_EQ(grid->CellBackColor(), 0xF8F6F0u);
    grid->Row(0);
    EXPECT_EQ(grid->CellForeColor(), grid->ForeColorFixed());
    grid->ForeColorFixed(0x800000);
    EXPECT_EQ(grid->CellForeColor(), 0x800000u);
}

TEST_F(FlexGridTest, IndicesOutsideTheGridAreRuntimeErrors)
{
    EXPECT_EQ(ErrorNumberOf([&] { grid->TextMatrix(34, 0, "x"); }), basic::errSubscript);
    EXPECT_EQ(ErrorNumberOf([&] { (void)grid->TextMatrix(0, 8); }), basic::errSubscript);
    EXPECT_EQ(ErrorNumberOf([&] { grid->Row(-1); }), basic::errSubscript);
    EXPECT_EQ(ErrorNumberOf([&] { grid->RemoveItem(0); }), basic::errSubscript); // the fixed row
    EXPECT_EQ(ErrorNumberOf([&] { grid->AddItem("", 40); }), basic::errSubscript);
    EXPECT_EQ(grid->Rows(), 34);
}

TEST_F(FlexGridTest, DumpListsTheStateEveryTextAndFormatAndEveryArea)
{
    grid->Rows(4);
    grid->TextMatrix(0, 0, "Формат");
    grid->MergeCells(flexMergeFree);
    grid->MergeRow(2, true);
    grid->TextMatrix(2, 3, "Устанавливают \"по\"");
    grid->TextMatrix(2, 4, "Устанавливают \"по\"");
    grid->Row(2);
    grid->Col(3);
    grid->CellAlignment(flexAlignCenterCenter);
    grid->CellFontUnderline(true);
    grid->Row(3);
    grid->Col(4);
    grid->TextMatrix(3, 4, "Пояснительная\r\nзаписка");
    grid->CellFontSize(9);
    grid->CellForeColor(0xFF0000);
    grid->CellBorder(0xFFFFFF, 0, 0, 0, 1, 0, 0);
    grid->Col(2);
    EXPECT_EQ(grid->Dump(),
              "rows 4 cols 8 fixed 1 0 top 1 row 3 col 2\n"
              "0 0 \"Формат\" - - - - - - -\n"
              "2 3 \"Устанавливают \\\"по\\\"\" 4 - 1 - - - -\n"
              "2 4 \"Устанавливают \\\"по\\\"\" - - - - - - -\n"
              "3 4 \"Пояснительная\\r\\nзаписка\" - - - 9 00FF0000 - 00FFFFFF/0,0,0,1,0,0\n"
              "merge 2 3 2 4 \"Устанавливают \\\"по\\\"\"\n");
}

TEST_F(FlexGridTest, AControlTableCanPlaceControlsOnAGrid)
{
    Form window("frmSpecTable");
    const ControlSpec table[] = {
        {ControlKind::FlexGrid, "fgSpec", 0, "", 100, 200, 7770, 5000, "", "", "", {}, 0},
        {ControlKind::PictureBox, "picHeadA", 3, "fgSpec(0)", 1120, 0, 2280, 690, "", "", "", {}, Borderless},
    };
    const BuiltControls built = BuildControls(window, table);
    auto* fg = built.Get<FlexGrid>("fgSpec", 0);
    auto* picture = built.Get<PictureBox>("picHeadA", 3);
    EXPECT_EQ(picture->parentWidget(), fg);
    EXPECT_DOUBLE_EQ(picture->Left(), 1120);
    EXPECT_DOUBLE_EQ(fg->Width(), 7770);
    // It lies above the cells.
    window.show();
    fg->RowHeight(0, 700);
    EXPECT_EQ(fg->childAt(picture->geometry().center()), picture);
}

TEST_F(FlexGridTest, TheGroupHeaderMergesItsFixedRowsAndShowsTheFirstCellsFormat)
{
    // The group grid's header: four fixed rows, merges of the fixed cells only.
    FlexGrid& fg = *new FlexGrid(&form, "fgSpecB");
    fg.FixedCols(0);
    fg.FormatString("^|^|^|^|^|^|^|^|^|^|^|^|^|^|^|^");
    fg.FixedRows(4);
    fg.Rows(34);
    fg.Move(0, 0, 12330, 4500);
    fg.MergeCells(flexMergeFixedOnly);
    const char* titles[] = {"Формат", "Зона", "Поз.", "Обозначение", "Наименование"};
    for (int c = 0; c < 5; ++c) {
        fg.TextMatrix(0, c, titles[c]);
        fg.TextMatrix(1, c, titles[c]);
    }
    fg.TextMatrix(0, 15, "Приме-\nчание");
    fg.TextMatrix(1, 15, "Приме-\nчание");
    fg.MergeRow(0, true);
    fg.Row(0);
    for (int c = 5; c <= 8; ++c) {
        fg.Col(c);
        fg.CellAlignment(flexAlignRightCenter);
        fg.TextMatrix(0, c, "Кол. на исполн.");
    }
    fg.CellBorder(0xFFFFFF, 0, 0, 1, 0, 0, 0);
    for (int c = 9; c <= 14; ++c) {
        fg.Col(c);
        fg.CellAlignment(flexAlignLeftCenter);
        fg.TextMatrix(0, c, "АБВГ.301000.000-");
    }
    fg.TextMatrix(1, 5, "-");
    for (int c = 6; c <= 14; ++c)
        fg.TextMatrix(1, c, QString("%1").arg(c - 5, 2, 10, QChar('0')));
    const int heights[] = {320, 380, 230, 900};
    for (int r = 0; r < 4; ++r)
        fg.RowHeight(r, heights[r]);
    for (int c = 0; c < 16; ++c)
        fg.ColWidth(c, c < 2 ? 340 : c == 2 ? 440 : c == 3 ? 2300 : c == 4 ? 2470 : c == 15 ? 1200 : 500);
    // Equal texts in a marked scrollable row stay apart in this mode.
    fg.MergeRow(4, true);
    fg.TextMatrix(4, 3, "Сборочные единицы");
    fg.TextMatrix(4, 4, "Сборочные единицы");
    fg.TextMatrix(5, 2, "1");
    fg.TextMatrix(5, 3, "АБВГ.301001.000");
    fg.TextMatrix(5, 4, "Плита");
    fg.TextMatrix(5, 5, "1");
    fg.TextMatrix(5, 6, "2");
    EXPECT_EQ(GridMerges(fg), (QStringList{"0 5 0 8", "0 9 0 14"}));

    fg.Row(5);
    form.Move(0, 0, 12400, 4600);
    form.show();
    SaveScreenshot(fg, "FlexGrid_group_header");
    // The area shows its first cell's right alignment across all of it: its
    // text stands in the last column, none in the first.
    const QImage picture = GridPicture(fg);
    auto inked = [&](const QRect& cell) {
        const QColor back = picture.pixelColor(cell.left() + 1, cell.top() + 1);
        for (int x = cell.left() + 2; x < cell.right() - 2; ++x)
            for (int y = cell.top() + 2; y < cell.bottom() - 2; ++y)
                if (picture.pixelColor(x, y) != back)
                    return true;
        return false;
    };
    EXPECT_FALSE(inked(fg.CellRect(0, 5)));
    EXPECT_TRUE(inked(fg.CellRect(0, 8)));
}
