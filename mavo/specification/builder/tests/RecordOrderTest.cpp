// The rebuild: the record order (model order or sorted, sections, adapted
// assemblies, the three classes), the wiring references and the cross
// references, and the window's steps around the engine's arrays.
#include "mavo/common/modSettings.h"
#include "mavo/specification/builder/RecordOrder.h"
#include "mavo/specification/builder/frmSpecRebuild.h"
#include "mavo/specification/builder/tests/RecordingRebuildView.h"
#include "mavo/specification/engine/tests/EngineTestDb.h"
#include "mavo/specification/window/SpecWindowState.h"
#include "platform/desktop/MsgBox.h"

#include <gtest/gtest.h>

namespace {

class Rebuild : public engine_test::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        st.arrDoku.ReDim(11, 0);
        st.arrKomt.ReDim(8, 0);
        st.arrNote = QStringList{QString()};
    }
    void Run(bool& bSort, const QString& sNaimForSel = QString(), bool bFillOccu = true, int lastIndex = 0)
    {
        FillingSpecAndOccu(st, view, bSort, sNaimForSel, false, bFillOccu, lastIndex);
    }
    void Run()
    {
        bool bSort = true;
        Run(bSort);
    }
    static std::string RebuildLines()
    {
        QStringList lines;
        for (size_t i = 1; i < goArrOccu.size(); ++i)
            lines << goArrOccu[i]->LineNew;
        return lines.join("; ").toStdString();
    }
    // A wiring document of the assembly, listed for every execution or for
    // one.
    void WiringDocument(const QString& type, const QString& varNumb = QString())
    {
        const int row = st.arrDoku(2, 0).isEmpty() ? 0 : st.arrDoku.UBound(2) + 1;
        if (row > 0)
            st.arrDoku.ReDimPreserve(11, row);
        st.arrDoku(1, row) = varNumb;
        st.arrDoku(2, row) = "АБВГ.301121.001";
        st.arrDoku(3, row) = "00";
        st.arrDoku(4, row) = type;
    }
    static int IndexOf(const QString& line, const QString& varNumb, bool wiring)
    {
        for (size_t i = 1; i < goArrOccu.size(); ++i)
            if (goArrOccu[i]->LineNew == line && goArrOccu[i]->VarNumb == varNumb
                && goArrOccu[i]->ForWiring() == wiring)
                return int(i);
        return 0;
    }

    SpecWindowState st;
    builder_test::RecordingRebuildView view;
    desktop::MsgBoxRecorder boxes;
};

TEST_F(Rebuild, NothingLoadedLeavesArraysGridsAndListAlone)
{
    st.arrSpA.ReDim(3, 6);
    st.arrSpA(1, 4) = "kept";
    bool bSort = false;
    Run(bSort, "Вал");
    goArrOccu.clear();
    Run(bSort, "Вал");
    EXPECT_TRUE(view.calls.isEmpty());
    EXPECT_EQ(st.arrSpA(1, 4), "kept");
    EXPECT_TRUE(st.arrSpB.IsEmpty());
    EXPECT_FALSE(bSort);
}

TEST_F(Rebuild, TheGridsAreFilledFromTheNewArraysUnderTheLockAndThenTheListIsRefilled)
{
    AddOccu("АБВГ.711141.001 Вал", "3");
    AddOccu("АБВГ.301122.001 Корпус", "2");
    bool bSort = true;
    Run(bSort, "Вал", true, 3);
    EXPECT_EQ(view.calls, QStringList({"lock", "gridA", "gridB", "unlock", "list Вал 3"}));
    EXPECT_EQ(st.arrSpB(0, 0), "Формат");
    EXPECT_EQ(st.arrSpA(0, 0), "Формат");
    EXPECT_TRUE(view.gridA == st.arrSpA);
    EXPECT_TRUE(view.gridB == st.arrSpB);
    EXPECT_NE(SpecArrayDump(st.arrSpA).indexOf("АБВГ.711141.001"), -1);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('\n').toStdString();

    view.calls.clear();
    Run(bSort, "", false);
    EXPECT_EQ(view.calls, QStringList({"lock", "gridA", "gridB", "unlock"})) << "no list asked for";
}

TEST_F(Rebuild, AFailingGridUnlocksTheWindowReportsAndKeepsTheListAsItIs)
{
    AddOccu("АБВГ.711141.001 Вал", "3");
    view.gridBFails = true;
    Run();
    EXPECT_EQ(view.calls, QStringList({"lock", "gridA", "gridB", "unlock"}));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt, "FillingSpecAndOccu: Type mismatch");
    EXPECT_EQ(boxes.Boxes()[0].buttons, desktop::vbOKOnly);
    EXPECT_FALSE(st.arrSpA.IsEmpty()) << "what was built before the failure stays";
}

TEST_F(Rebuild, AdaptedAssembliesRiseInsideTheirSectionAndTheMainListComesBeforeWiringAndExcluded)
{
    WiringDocument("Э3");
    goArrOccu[0]->Sect = "2";
    const clsOccu* assembly = goArrOccu[0].get();
    AddOccu("АБВГ.711141.004 Планка", "3").ObozForWiring = "АБВГ.301121.001 Э3";
    AddOccu("АБВГ.301122.003 Стойка", "2").ThisAdaptedAsse = 1;
    AddOccu("АБВГ.711141.002 Ось", "3").ThisAdaptedAsse = 1;
    AddOccu("—АБВГ.711141.005 Скоба", "3").ObozForWiring = "АБВГ.301121.001 Э3";
    AddOccu("АБВГ.301122.001 Корпус", "2");
    AddOccu("—АБВГ.711141.000 Диск", "3").ThisAdaptedAsse = 1;
    AddOccu("АБВГ.711141.001 Вал", "3");
    AddOccu("АБВГ.301122.002 Рама", "2").ThisAdaptedAsse = 1;
    Run();
    EXPECT_EQ(RebuildLines(), "АБВГ.301122.002 Рама; АБВГ.301122.003 Стойка; АБВГ.301122.001 Корпус; "
                              "АБВГ.711141.002 Ось; АБВГ.711141.001 Вал; АБВГ.711141.004 Планка; "
                              "—АБВГ.711141.000 Диск; —АБВГ.711141.005 Скоба");
    EXPECT_EQ(goArrOccu[0].get(), assembly) << "the assembly never moves";
    EXPECT_EQ(goArrOccu[8]->ObozForWiring, "АБВГ.301121.001 Э3") << "an excluded wiring record stays one";
}

TEST_F(Rebuild, AnAdaptedAssemblyStopsBelowAnotherAndAtTheSectionTop)
{
    const struct {
        QStringList records; // name/section, "*" for an adapted assembly
        std::string order;
    } cases[] = {
        {{"А/2", "Б/2*", "В/2*"}, "Б; В; А"},
        {{"Б/2*", "А/2", "В/2*"}, "Б; В; А"},
        {{"А/2", "Б/3", "В/3*"}, "А; В; Б"},
        {{"А/2*", "Б/3*"}, "А; Б"},
        {{"А/3", "—Б/3*", "В/3"}, "А; —Б; В"},
        {{"—А/3*", "Б/3*", "В/3"}, "—А; Б; В"},
    };
    for (const auto& c : cases) {
        goArrOccu.resize(1);
        for (const QString& r : c.records) {
            clsOccu& rec = AddOccu(r.section('/', 0, 0), r.section('/', 1).remove('*'));
            rec.ThisAdaptedAsse = r.endsWith('*') ? 1 : 0;
        }
        AdaptedAssembliesFirst();
        EXPECT_EQ(RebuildLines(), c.order) << c.records.join(", ").toStdString();
    }
}

TEST_F(Rebuild, ModelOrderSortingAndTheEditedRecordsPlace)
{
    // The array as a move left it; OccuPosition is the model's order.
    const struct {
        const char* line;
        const char* sect;
        qint32 position;
    } records[] = {
        {"АБВГ.711141.009 Ось", "3", 4},   {"АБВГ.301122.002 Рама", "2", 1},   {"АБВГ.711141.001 Вал", "3", 5},
        {"АБВГ.301122.001 Корпус", "2", 3}, {"АБВГ.711141.003 Втулка", "3", 2},
    };
    const std::string sorted = "АБВГ.301122.001 Корпус; АБВГ.301122.002 Рама; АБВГ.711141.001 Вал; "
                               "АБВГ.711141.003 Втулка; АБВГ.711141.009 Ось";
    const std::string model = "АБВГ.301122.002 Рама; АБВГ.301122.001 Корпус; АБВГ.711141.003 Втулка; "
                              "АБВГ.711141.009 Ось; АБВГ.711141.001 Вал";
    const std::string grouped = "АБВГ.301122.002 Рама; АБВГ.301122.001 Корпус; АБВГ.711141.009 Ось; "
                                "АБВГ.711141.001 Вал; АБВГ.711141.003 Втулка";
    const struct {
        bool bSort;
        QString sNaimForSel;
        bool autosorting;
        std::string order;
    } cases[] = {
        {true, "", true, sorted},         {true, "Рама", true, sorted},   {true, "", false, sorted},
        {true, "Рама", false, grouped},   {false, "", true, model},       {false, "Рама", false, model},
    };
    for (const auto& c : cases) {
        goArrOccu.resize(1);
        for (const auto& r : records)
            AddOccu(r.line, r.sect).OccuPosition = r.position;
        gbAutosorting = c.autosorting;
        bool bSort = c.bSort;
        Run(bSort, c.sNaimForSel);
        const std::string what = std::to_string(c.bSort) + " '" + c.sNaimForSel.toStdString() + "' "
                                 + std::to_string(c.autosorting);
        EXPECT_EQ(RebuildLines(), c.order) << what;
        EXPECT_EQ(bSort, c.bSort) << what;
    }
}

TEST_F(Rebuild, AFailedReturnToTheModelOrderSortsAndTellsTheCaller)
{
    AddOccu("АБВГ.711141.009 Ось", "3").OccuPosition = 1;
    AddOccu("АБВГ.711141.001 Вал", "3").OccuPosition = 2;
    bool bSort = false;
    RecordOrder(bSort, "", [] { return false; });
    EXPECT_TRUE(bSort);
    EXPECT_EQ(RebuildLines(), "АБВГ.711141.001 Вал; АБВГ.711141.009 Ось");
}

TEST_F(Rebuild, WiringRecordsAndTheirTwinsPointAtEachOther)
{
    SetExecutions({{"00", "АБВГ.301121.001"}, {"01", "АБВГ.301121.001"}});
    WiringDocument("Э3");
    WiringDocument("Э3", "01");
    const QString e3 = "АБВГ.301121.001 Э3";
    AddOccu("АБВГ.711141.004 Планка:2", "3").ObozForWiring = e3;
    AddOccu("АБВГ.711141.004 Планка:1", "3");
    AddOccu("АБВГ.711141.004 Планка:1", "3", "01").ObozForWiring = e3;
    AddOccu("АБВГ.711141.007 Упор:1", "3").SeeItemIndex = 5;
    AddOccu("АБВГ.711141.004 Планка:1", "3", "01");
    AddOccu("АБВГ.711141.004 Планка:3", "3").ObozForWiring = e3;
    AddOccu("АБВГ.711141.007 Упор:2", "3").ObozForWiring = "АБВГ.301121.001 Э4";
    clsOccu& excluded = AddOccu("—АБВГ.711141.007 Упор:3", "3");
    excluded.ObozForWiring = e3;
    excluded.SeeItemIndex = 7;
    Run();

    const int main00 = IndexOf("АБВГ.711141.004 Планка:1", "00", false);
    const int main01 = IndexOf("АБВГ.711141.004 Планка:1", "01", false);
    const int wire2 = IndexOf("АБВГ.711141.004 Планка:2", "00", true);
    const int wire3 = IndexOf("АБВГ.711141.004 Планка:3", "00", true);
    const int wire01 = IndexOf("АБВГ.711141.004 Планка:1", "01", true);
    const int dropped = IndexOf("АБВГ.711141.007 Упор:2", "00", false);
    ASSERT_TRUE(main00 && main01 && wire2 && wire3 && wire01 && dropped) << RebuildLines();
    EXPECT_LT(wire2, wire3);
    EXPECT_EQ(goArrOccu[size_t(main00)]->SeeItemIndex, wire3) << "the last wiring twin";
    EXPECT_EQ(goArrOccu[size_t(wire2)]->SeeItemIndex, main00);
    EXPECT_EQ(goArrOccu[size_t(wire3)]->SeeItemIndex, main00);
    EXPECT_EQ(goArrOccu[size_t(main01)]->SeeItemIndex, wire01) << "twins of one execution only";
    EXPECT_EQ(goArrOccu[size_t(wire01)]->SeeItemIndex, main01);
    EXPECT_LT(dropped, wire2) << "its document is no longer listed: an ordinary record";
    EXPECT_EQ(goArrOccu[size_t(dropped)]->SeeItemIndex, 0);
    EXPECT_EQ(goArrOccu.back()->LineNew, "—АБВГ.711141.007 Упор:3");
    EXPECT_EQ(goArrOccu.back()->SeeItemIndex, 0) << "an excluded wiring record takes no part";
    EXPECT_EQ(goArrOccu[size_t(IndexOf("АБВГ.711141.007 Упор:1", "00", false))]->SeeItemIndex, 0);
}

TEST_F(Rebuild, WithoutAnIncludedWiringRecordTheCrossReferencesAreLeftAsTheyWere)
{
    WiringDocument("Э3");
    AddOccu("АБВГ.711141.004 Планка:1", "3").SeeItemIndex = 2;
    clsOccu& excluded = AddOccu("—АБВГ.711141.004 Планка:2", "3");
    excluded.ObozForWiring = "АБВГ.301121.001 Э3";
    excluded.SeeItemIndex = 1;
    Run();
    EXPECT_EQ(goArrOccu[1]->SeeItemIndex, 2);
    EXPECT_EQ(goArrOccu[2]->SeeItemIndex, 1);
}

} // namespace
