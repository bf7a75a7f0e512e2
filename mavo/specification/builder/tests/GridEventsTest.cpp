// The grid handlers on both grids: the record of a clicked row shown in
// the tab strip, the heading boxes, the component list and the pictures;
// the click flags that keep a grid click and a list click from calling
// each other again; the component menu only for rows with a position; the
// duplicate of the record; and a failure reported with the window unlocked.
#include "mavo/specification/builder/GridNavigation.h"
#include "mavo/specification/builder/tests/GridEventsTestSupport.h"
#include "mavo/specification/builder/tests/NavigationTestSupport.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/tests/PdfTestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

using grid_events_test::SpecGridTestWindow;

using nav_test::kBase;
using nav_test::RowsArray;

void ShowInGrid(forms::FlexGrid& fg, const SpecArray& arr, int fixedRows)
{
    fg.Cols(arr.UBoundCol() + 1);
    fg.Rows(arr.UBoundRow() + 1);
    fg.FixedRows(fixedRows);
    for (int r = 0; r <= arr.UBoundRow(); ++r)
        for (int c = 0; c <= arr.UBoundCol(); ++c)
            fg.TextMatrix(r, c, arr(r, c));
}

class GridEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedOccu.swap(goArrOccu);
        for (const char* draw : {"/p/Кронштейн/АБВГ.301121.001СБ Кронштейн.idw", "/p/Кронштейн/АБВГ.711141.001 Вал.idw",
                                 "", ""}) {
            goArrOccu.push_back(std::make_unique<clsOccu>());
            goArrOccu.back()->DrawPath = QString::fromUtf8(draw);
        }
        st.arrSpA = RowsArray(
            {
                {"Формат", "Зона", "Поз.", "Обозначение", "Наименование", "Кол.", "Примечание"}, // 0
                {"", "", "", "", "Документация"},                                               // 1
                {"A1", "", "", kBase + "СБ", "Сборочный чертеж"},                                // 2
                {},                                                                              // 3
                {"", "", "", "", "Детали"},                                                     // 4
                {},                                                                              // 5
                {"A4", "", "1", "АБВГ.711141.001", "Вал", "1", "Прим1"},                        // 6
                {"", "", "", "", "длинный"},                                                     // 7
                {"", "", "", "", "третий"},                                                      // 8
                {},                                                                              // 9
                {"", "", "", "", "Стандартные изделия"},                                        // 10
                {},                                                                              // 11
                {"", "", "2", "", "Винт М4×10 ГОСТ 1491-80", "4"},                               // 12
                {},                                                                              // 13
                {"", "", "", "Переменные данные", "для исполнений"},                             // 14
                {},                                                                              // 15
                {"", "", "", "", kBase + "-01"},                                                 // 16
                {},                                                                              // 17
                {"", "", "3", "АБВГ.711141.002", "Ось", "1"},                                    // 18
                {},                                                                              // 19
            },
            6);
        st.arrSpB = RowsArray(
            {
                {"Формат", "Зона", "Поз.", "Обозначение", "Наименование"}, // 0
                {"", "", "", "", "Обозн. исполн.", "-", "01", "02"},        // 1
                {"", "", "", "", "Лит.", "О", "О", "О"},                     // 2
                {"", "", "", "", "Код", "К0", "К1", "К2"},                   // 3
                {},                                                          // 4
                {"", "", "", "", "Детали"},                                 // 5
                {},                                                          // 6
                {"A4", "", "1", "АБВГ.711141.001", "Вал", "1", "1", "1", "", "", "", "", "", "", "", "Прим1"}, // 7
                {"", "", "", "", "длинный"},                                 // 8
                {"", "", "", "", "третий"},                                  // 9
                {},                                                          // 10
                {"", "", "3", "АБВГ.711141.002", "Ось", "", "1"},            // 11
                {},                                                          // 12
                {"", "", "", "", "Стандартные изделия"},                    // 13
                {},                                                          // 14
                {"", "", "", "", "Винт"},                                    // 15
                {"", "", "", "", "ГОСТ 1491-80"},                            // 16
                {"", "", "2", "", "М4×10", "4", "4", "4"},                   // 17
                {},                                                          // 18
            },
            15);
        ShowInGrid(*w.fgA, st.arrSpA, 1);
        ShowInGrid(*w.fgB, st.arrSpB, 4);
        w.ffnTopSbor = QStringLiteral("/p/Кронштейн/АБВГ.301121.001 Кронштейн.iam");
        w.sTopSborMass = QStringLiteral("2,5 кг");
        // Items 1 to 3 list the records with positions 1 to 3 (records 1, 2, 3).
        w.window.itemFor = [](const QString& pozi, const QString&, const QString&) {
            const int n = pozi.trimmed().toInt();
            return n >= 1 && n <= 3 ? n : 0;
        };
        w.window.records = {{1, 1}, {2, 2}, {3, 3}};
        SpecGridEventsHook(gw);
    }
    void TearDown() override
    {
        goArrOccu.swap(savedOccu);
    }
    // A left click on the row, as a person makes it.
    void ClickRow(forms::FlexGrid& fg, int r)
    {
        w.window.calls.clear();
        fg.UserClick(r, 4);
    }

    nav_test::NavigationGlobals globals;
    std::vector<std::unique_ptr<clsOccu>> savedOccu;
    SpecWindowState st;
    SpecGridTestWindow w;
    SpecGridWindow gw = w.Window(st);
    desktop::MsgBoxRecorder boxes;
};

TEST_F(GridEvents, AClickShowsTheRecordOfTheRowInTheListAndItsExecutionTab)
{
    struct Case {
        int grid, row;
        QString item; // the look-up the list was asked for
        int tab; // 0: the constant data, the tab stays
    };
    const Case cases[] = {
        {0, 6, "item 1|АБВГ.711141.001|Вал длинный третий", 0},
        {0, 8, "item 1|АБВГ.711141.001|Вал длинный третий", 0},
        {0, 18, "item 3|АБВГ.711141.002|Ось", 2},
        {1, 9, "item 1|АБВГ.711141.001|Вал длинный третий", 1},
        {1, 11, "item 3|АБВГ.711141.002|Ось", 2},
        {1, 17, "item 2||М4×10", 1},
    };
    for (const Case& c : cases) {
        w.tsVars->SelectedItem(3);
        forms::FlexGrid& fg = c.grid == 0 ? *w.fgA : *w.fgB;
        ClickRow(fg, c.row);
        const QStringList items = w.window.Calls("item ");
        ASSERT_FALSE(items.isEmpty()) << c.row;
        EXPECT_EQ(items.last(), c.item) << c.grid << " " << c.row;
        EXPECT_EQ(w.tsVars->SelectedItem(), c.tab > 0 ? c.tab : 3) << c.grid << " " << c.row;
        const int item = c.item.mid(5, 1).toInt();
        EXPECT_EQ(w.window.Calls("itemclick").last(), QStringLiteral("itemclick %1").arg(item));
        // Locked and unlocked once per click (the row change and the release).
        EXPECT_EQ(w.window.calls.count("lock"), 2);
        EXPECT_EQ(w.window.lockDepth, 0);
        EXPECT_FALSE(w.bGridClick);
    }
    EXPECT_TRUE(boxes.Prompts().isEmpty());
}

TEST_F(GridEvents, TheClickFlagsKeepGridAndListFromCallingEachOtherAgain)
{
    // The list's item click as the window runs it: unless a grid click
    // runs, it makes the record's rows current in both grids.
    int listClicks = 0;
    bool sawGridClick = false;
    w.window.onItemClick = [&](int) {
        ++listClicks;
        sawGridClick = w.bGridClick;
        if (w.bGridClick)
            return;
        w.fgA->Row(18);
        w.fgB->Row(11);
    };
    ClickRow(*w.fgA, 6);
    EXPECT_TRUE(sawGridClick) << "the grid click runs while it selects the item";
    EXPECT_EQ(w.fgA->Row(), 6);
    EXPECT_EQ(w.fgB->Row(), 1) << "a grid click does not move the other grid";

    // A list click: both grids move, the tab and the list stay as they are.
    listClicks = 0;
    w.window.calls.clear();
    w.tsVars->SelectedItem(1);
    w.bItemClick = true;
    w.window.onItemClick(3);
    w.bItemClick = false;
    EXPECT_EQ(w.fgA->Row(), 18);
    EXPECT_EQ(w.fgB->Row(), 11);
    EXPECT_EQ(listClicks, 1);
    EXPECT_TRUE(w.window.Calls("itemclick").isEmpty()) << w.window.calls.join('\n').toStdString();
    EXPECT_EQ(w.window.Calls("item 3").size(), 2) << "each grid still shows the record's pictures";
    EXPECT_EQ(w.tsVars->SelectedItem(), 1);

    // Rows that code moves while it fills the grids run nothing.
    w.window.calls.clear();
    w.bGridFill = true;
    w.fgA->Row(6);
    w.bGridFill = false;
    EXPECT_TRUE(w.window.calls.isEmpty());
}

TEST_F(GridEvents, TheHeadingBoxesShowTheGroupAboveAGroupRecord)
{
    struct Case {
        int row;
        bool checked;
        QString group, size;
        bool boxes;
    };
    const Case cases[] = {
        {12, true, "Винт\r\nГОСТ 1491-80", "М4×10", true},
        {12, false, "Винт\r\nГОСТ 1491-80", "М4×10", false},
        {6, true, "", "", false},
    };
    for (const Case& c : cases) {
        w.chkHead->Value(c.checked ? forms::vbChecked : forms::vbUnchecked);
        w.fgA->Row(1);
        ClickRow(*w.fgA, c.row);
        EXPECT_EQ(w.sHeadGroup, c.group) << c.row;
        EXPECT_EQ(w.sHeadSize, c.size) << c.row;
        EXPECT_EQ(w.txtHead0->Text(), c.group) << c.row;
        EXPECT_EQ(w.txtHead1->Text(), c.size) << c.row;
        EXPECT_EQ(w.chkHead->Visible(), !c.group.isEmpty()) << c.row;
        EXPECT_EQ(w.txtHead0->Visible(), c.boxes) << c.row;
        EXPECT_EQ(w.txtHead1->Visible(), c.boxes) << c.row;
        EXPECT_EQ(w.txtNaim->Visible(), !c.boxes) << c.row;
    }
    // A record that the group form lacks empties them.
    st.arrSpB(17, 4) = "М5×10";
    ClickRow(*w.fgA, 6);
    ClickRow(*w.fgA, 12);
    EXPECT_EQ(w.sHeadGroup, "");
    EXPECT_EQ(w.txtHead0->Text(), "");
    EXPECT_FALSE(w.chkHead->Visible());
    EXPECT_FALSE(w.bGridFill) << "the group-form search puts the fill flag back";
}

TEST_F(GridEvents, RowsWithoutARecordShowTheAssemblyAndRowsWithOneTheirDrawing)
{
    // The assembly drawing: its designation is part of the drawing's path.
    ClickRow(*w.fgA, 2);
    EXPECT_TRUE(w.window.Calls("itemclick").isEmpty());
    EXPECT_EQ(w.picTopSbor->ToolTipText(), goArrOccu[0]->DrawPath);
    EXPECT_EQ(w.picTopSbor->Appearance(), 0);
    EXPECT_EQ(w.txtTopSbor->Text(), "АБВГ.301121.001СБ Кронштейн.idw");
    EXPECT_EQ(w.lblAsseMass->Caption(), "");
    EXPECT_EQ(w.picOccu->ToolTipText(), "");
    // A section heading: the selected execution's assembly again.
    ClickRow(*w.fgA, 4);
    EXPECT_EQ(w.picTopSbor->ToolTipText(), w.ffnTopSbor);
    EXPECT_EQ(w.picTopSbor->Appearance(), 1);
    EXPECT_EQ(w.txtTopSbor->Text(), "АБВГ.301121.001 Кронштейн.iam");
    EXPECT_EQ(w.lblAsseMass->Caption(), "2,5 кг");
    // A record with a drawing shows it, once.
    ClickRow(*w.fgA, 6);
    EXPECT_EQ(w.picOccuDraw->ToolTipText(), goArrOccu[1]->DrawPath);
    EXPECT_EQ(w.txtOccuDraw->Text(), "АБВГ.711141.001 Вал.idw");
    ClickRow(*w.fgA, 7);
    EXPECT_TRUE(w.window.Calls("thumb picOccuDraw").isEmpty());
    // One without clears the drawing and leaves the assembly shown.
    ClickRow(*w.fgA, 18);
    EXPECT_EQ(w.picOccuDraw->ToolTipText(), "");
    EXPECT_EQ(w.txtOccuDraw->Text(), "");
    EXPECT_TRUE(w.window.Calls("thumb picTopSbor").isEmpty());
}

TEST_F(GridEvents, OnlyARowOfARecordWithAPositionOpensTheComponentMenu)
{
    struct Case {
        int grid, row;
        QString item; // "" for no menu
    };
    const Case cases[] = {
        {0, 6, "item 1|АБВГ.711141.001|Вал"},
        {0, 8, "item 1|АБВГ.711141.001|Вал длинный третий"},
        {1, 17, "item 2||М4×10"},
        // The assembly drawing below the documentation heading, right under the title row.
        {0, 2, ""},
        {0, 4, ""},
        {0, 13, ""},
        {1, 16, ""},
    };
    for (const Case& c : cases) {
        forms::FlexGrid& fg = c.grid == 0 ? *w.fgA : *w.fgB;
        fg.Row(c.row);
        w.window.calls.clear();
        fg.UserClick(c.row, 4, forms::vbRightButton);
        if (c.item.isEmpty()) {
            EXPECT_TRUE(w.window.calls.isEmpty()) << c.row << w.window.calls.join('\n').toStdString();
            continue;
        }
        EXPECT_EQ(w.window.calls, QStringList({c.item, "menukoli " + c.item.mid(5, 1), "popup"})) << c.row;
        EXPECT_EQ(fg.Row(), c.row) << "a right press keeps the current row";
    }
}

TEST_F(GridEvents, TheDuplicateOfTheClickedRecordShowsWhileTheBoxIsChecked)
{
    QTemporaryDir project;
    ASSERT_TRUE(QDir(project.path()).mkpath("ДУБЛИКАТЫ"));
    const QString folder = project.filePath("ДУБЛИКАТЫ");
    pdf_test_files::WriteTestPdf(folder + "/АБВГ.711141.001 Вал длинный третий.pdf", 2, QPageLayout::Portrait);
    w.sDirPj = project.path();
    ClickRow(*w.fgA, 6);
    EXPECT_EQ(w.XpdfViewer1->CurrentPage(), 0) << "the box is cleared";
    w.chkDoub->Value(forms::vbChecked);
    ClickRow(*w.fgA, 8);
    EXPECT_EQ(w.XpdfViewer1->ToolTipText(), folder + "/АБВГ.711141.001 Вал длинный третий.pdf");
    EXPECT_EQ(w.txtNumPg->Text(), "1/2");
    EXPECT_TRUE(w.cmdPage1->Visible());
    ClickRow(*w.fgA, 18);
    EXPECT_EQ(w.XpdfViewer1->ToolTipText(), "");
    EXPECT_FALSE(w.cmdPage1->Visible());
    EXPECT_TRUE(boxes.Prompts().isEmpty());

    // A file the viewer cannot read: the click reports it and leaves the
    // window unlocked.
    QFile bad(folder + "/АБВГ.711141.002 Ось.pdf");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a PDF");
    bad.close();
    w.fgA->Row(6);
    boxes.Clear();
    w.fgA->Row(18);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Prompts()[0].startsWith("fgSpec_Click: ")) << boxes.Prompts()[0].toStdString();
    EXPECT_EQ(boxes.Boxes()[0].buttons, desktop::vbOKOnly);
    EXPECT_EQ(w.window.lockDepth, 0);
    EXPECT_FALSE(w.bGridClick);
}

TEST_F(GridEvents, NothingLoadedOrTheTitleRowDoesNothing)
{
    w.fgA->FixedRows(0);
    w.window.calls.clear();
    w.fgA->Row(0);
    EXPECT_TRUE(w.window.calls.isEmpty());
    EXPECT_FALSE(w.bGridClick);
    goArrOccu.resize(1);
    ClickRow(*w.fgA, 6);
    EXPECT_TRUE(w.window.calls.isEmpty());
    EXPECT_FALSE(w.bGridClick);
}

TEST_F(GridEvents, ScrollingAGridMovesNeitherItNorTheOther)
{
    w.fgA->Rows(80);
    w.fgB->Rows(80);
    w.fgB->TopRow(6);
    const int topB = w.fgB->TopRow();
    w.fgA->TopRow(5);
    EXPECT_EQ(w.fgA->TopRow(), 5);
    EXPECT_EQ(w.fgB->TopRow(), topB);
    fgSpec_AfterScroll(gw, 0, 1, 0, 9, 0);
    EXPECT_EQ(w.fgA->TopRow(), 9);
    EXPECT_EQ(w.fgB->TopRow(), topB);
}

} // namespace
