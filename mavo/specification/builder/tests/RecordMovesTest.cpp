// Record order moves: a run of one bare name trades places with the whole
// neighbouring run inside its section, never at the section's edges, and
// the rebuild that follows keeps the new order.
#include "mavo/common/modSettings.h"
#include "mavo/specification/builder/RecordMoves.h"
#include "mavo/specification/builder/frmSpecRebuild.h"
#include "mavo/specification/builder/tests/RecordingRebuildView.h"
#include "mavo/specification/engine/tests/EngineTestDb.h"
#include "mavo/specification/window/SpecWindowState.h"

#include <gtest/gtest.h>

namespace {

class Moves : public engine_test::EngineTest {
protected:
    // Records given as "name:instance/execution/section".
    static void MovesFixture(const QStringList& records)
    {
        goArrOccu.resize(1);
        for (const QString& r : records)
            AddOccu(r.section('/', 0, 0), r.section('/', 2, 2), r.section('/', 1, 1));
    }
    static std::string MovesOrder()
    {
        QStringList lines;
        for (size_t i = 1; i < goArrOccu.size(); ++i)
            lines << goArrOccu[i]->LineNew + "/" + goArrOccu[i]->VarNumb;
        return lines.join("; ").toStdString();
    }
};

TEST_F(Moves, RunsTradePlacesWithTheWholeNeighbouringRunInsideTheirSection)
{
    const QStringList assembly{
        "Корпус/00/2", "Вал:1/00/3", "Вал:1/01/3", "Вал:1/02/3", "Ось:1/00/3", "Ось:2/00/3", "Шкив/00/3", "Болт/00/4",
    };
    const struct {
        int selected, index, reselect;
        std::string order;
    } cases[] = {
        // The three executions' shafts past the two axles, and back.
        {5, 0, 2, "Корпус/00; Ось:1/00; Ось:2/00; Вал:1/00; Вал:1/01; Вал:1/02; Шкив/00; Болт/00"},
        {3, 1, 6, "Корпус/00; Ось:1/00; Ось:2/00; Вал:1/00; Вал:1/01; Вал:1/02; Шкив/00; Болт/00"},
        {7, 0, 5, "Корпус/00; Вал:1/00; Вал:1/01; Вал:1/02; Шкив/00; Ось:1/00; Ось:2/00; Болт/00"},
        // Edges of the sections: nothing moves.
        {2, 0, 0, ""},
        {4, 0, 0, ""},
        {7, 1, 0, ""},
        {1, 0, 0, ""},
        {1, 1, 0, ""},
        {8, 0, 0, ""},
        {0, 1, 0, ""},
        {9, 0, 0, ""},
    };
    for (const auto& c : cases) {
        MovesFixture(assembly);
        const std::string before = MovesOrder();
        EXPECT_EQ(RecordMove(c.selected, c.index), c.reselect) << c.selected << " " << c.index;
        EXPECT_EQ(MovesOrder(), c.order.empty() ? before : c.order) << c.selected << " " << c.index;
    }
}

TEST_F(Moves, TheAssemblyIsNeverTakenIntoTheRunAbove)
{
    MovesFixture({"Вал/00/3", "Ось/00/3"});
    goArrOccu[0]->LineNew = "Вал";
    goArrOccu[0]->Sect = "3";
    const clsOccu* assembly = goArrOccu[0].get();
    EXPECT_EQ(RecordMove(2, 0), 1);
    EXPECT_EQ(MovesOrder(), "Ось/00; Вал/00");
    EXPECT_EQ(goArrOccu[0].get(), assembly);
    EXPECT_EQ(RecordMove(1, 0), 0) << "the first run of its section";
}

TEST_F(Moves, ASectionReachesToItsLastRecordLeftOut)
{
    MovesFixture({"Вал/00/3", "Ось/00/3", "Болт/00/4", "—Шкив/00/3"});
    EXPECT_EQ(RecordMove(2, 1), 3) << "Ось is not the last of its section";
    EXPECT_EQ(MovesOrder(), "Вал/00; Болт/00; Ось/00; —Шкив/00");
}

TEST_F(Moves, ATwinLeftOutAtTheEndDoesNotDragTheRecordsBetween)
{
    MovesFixture({"Ось/00/3", "Вал:1/00/3", "Шкив/00/3", "Болт/00/4", "—Вал:1/01/3"});
    EXPECT_EQ(RecordMove(2, 0), 1);
    EXPECT_EQ(MovesOrder(), "Вал:1/00; Ось/00; Шкив/00; Болт/00; —Вал:1/01");
    EXPECT_EQ(RecordMove(1, 1), 2);
    EXPECT_EQ(MovesOrder(), "Ось/00; Вал:1/00; Шкив/00; Болт/00; —Вал:1/01");
}

TEST_F(Moves, TheRebuildAfterAMoveKeepsTheNewOrder)
{
    SetExecutions({{"00", "АБВГ.301121.001"}, {"01", "АБВГ.301121.001"}});
    gbAutosorting = false;
    MovesFixture({"АБВГ.711141.001 Вал/00/3", "АБВГ.711141.002 Ось/00/3", "АБВГ.711141.002 Ось/01/3",
                  "АБВГ.711141.003 Шкив/00/3", "—АБВГ.711141.003 Шкив/01/3"});
    SpecWindowState st;
    st.arrDoku.ReDim(11, 0);
    st.arrKomt.ReDim(8, 0);
    st.arrNote = QStringList{QString()};
    builder_test::RecordingRebuildView view;
    bool bSort = true;

    ASSERT_EQ(RecordMove(4, 0), 2);
    FillingSpecAndOccu(st, view, bSort, "АБВГ.711141.003 Шкив", true, true, 0);
    EXPECT_EQ(MovesOrder(), "АБВГ.711141.001 Вал/00; АБВГ.711141.003 Шкив/00; АБВГ.711141.002 Ось/00; "
                            "АБВГ.711141.002 Ось/01; —АБВГ.711141.003 Шкив/01");
    ASSERT_EQ(RecordMove(2, 0), 1);
    FillingSpecAndOccu(st, view, bSort, "АБВГ.711141.003 Шкив", true, true, 0);
    EXPECT_EQ(MovesOrder(), "АБВГ.711141.003 Шкив/00; АБВГ.711141.001 Вал/00; АБВГ.711141.002 Ось/00; "
                            "АБВГ.711141.002 Ось/01; —АБВГ.711141.003 Шкив/01");
    EXPECT_EQ(view.calls.last(), "list АБВГ.711141.003 Шкив 0");
}

} // namespace
