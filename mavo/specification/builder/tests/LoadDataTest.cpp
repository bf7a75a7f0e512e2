// The load of a project into the specification window, on the recording
// adapter: the four outcomes (refused, the query refusing, a stop, loaded),
// the tabs and the timer's ticks, the caption, the first documentation
// record and the blank references of virtual components.
#include "mavo/specification/builder/frmSpecLoadData.h"
#include "mavo/specification/builder/tests/SpecWindowWorkSupport.h"

#include "platform/forms/Label.h"
#include "platform/forms/Screenshot.h"
#include "platform/forms/TextBox.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QTemporaryDir>
#include <optional>

using namespace spec_work_test;

namespace {

const QString kStart = QStringLiteral("Начните работу с команды меню Файл > Загрузить... (Ctrl+L)");

class LoadDataTest : public SpecWindowWorkTest {
protected:
    // Two detail records per execution, of that execution's number.
    void TwoDetailsEach()
    {
        cad.fillExecution = [](int vv) {
            const QString numb = gsArrVar(6, vv);
            AddOccu(QStringLiteral("АБВГ.301001.000 Плита"), QStringLiteral("3"), numb);
            AddOccu(QStringLiteral("АБВГ.301002.000 Планка"), QStringLiteral("3"), numb);
        };
    }
    QTemporaryDir m_empty;
};

TEST_F(LoadDataTest, NeitherAssemblyNorDrawingRefusesInEveryModeAndTouchesNothing)
{
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        ResetModes();
        (mode == 0 ? gbInventorMode : mode == 1 ? gbCatiaMode : gbProEMode) = true;
        cad.asseDoc = cad.drawDoc = false;
        frmSpec& w = Open();
        Executions(2);
        const QString caption = w.Caption();
        journal.clear();
        boxes.Clear();

        w.LoadData(false);

        EXPECT_EQ(journal, (QStringList{"IsAsseDoc", "IsDrawDoc"}));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].prompt, "Это не сборочная единица и не ее чертеж");
        EXPECT_EQ(boxes.Boxes()[0].IconName(), "warning");
        EXPECT_EQ(w.Caption(), caption);
        EXPECT_EQ(C<forms::TabStrip>(w, "tsVars")->Count(), 0);
        EXPECT_EQ(desktop.beeps, 0);
        ExpectUsable(w);
        w.Unload();
    }
}

TEST_F(LoadDataTest, QueryRefusingResetsTheWindowButReadsNothing)
{
    cad.queryResult = false;
    AddOccu(QStringLiteral("АБВГ.301009.000 Старая"), QStringLiteral("3"));
    frmSpec& w = Open();
    Executions(2);
    w.st.arrDoku(4, 0) = QStringLiteral("ПЗ");
    journal.clear();

    w.LoadData(false);

    EXPECT_EQ(Steps(), (QStringList{"IsAsseDoc", "IsDrawDoc", "ArrayFromDB", "SP_OccurrencesQuery"}));
    EXPECT_EQ(C<forms::TabStrip>(w, "tsVars")->Count(), 2);
    EXPECT_TRUE(w.Caption().startsWith("Маво 1.01 Спецификация   [Проект — Кронштейн]"));
    EXPECT_TRUE(C<forms::CommandButton>(w, "cmdAddItem")->Visible());
    EXPECT_EQ(w.st.arrDoku.UBound(2), 0);
    EXPECT_EQ(w.st.arrDoku(4, 0), "") << "the lists are reset before the query";
    ASSERT_EQ(goArrOccu.size(), 2u) << "the array holds what the adapter left";
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(desktop.beeps, 1);
    ExpectUsable(w);
}

TEST_F(LoadDataTest, StopDuringTheQueryEmptiesTheTablesAndInvitesANewLoad)
{
    TwoDetailsEach();
    frmSpec& w = Open();
    Executions(3);
    // The user presses Stop while the second execution is read.
    cad.StopRequested = [&w] {
        if (gsArrVar.UBound(2) == 2 && goArrOccu.size() > 2)
            C<forms::CommandButton>(w, "cmdStop")->Value(true);
        return gbStop;
    };

    w.LoadData(false);

    EXPECT_EQ(gsArrVar.UBound(2), 0);
    for (int cell = 0; cell <= 15; ++cell)
        EXPECT_EQ(gsArrVar(cell, 0), "");
    EXPECT_EQ(goArrOccu.size(), 1u);
    EXPECT_FALSE(gbStop);
    EXPECT_EQ(w.sbOccu->Panels("state")->Text(), kStart);
    EXPECT_EQ(w.sbOccu->Panels("rec")->Text(), "");
    EXPECT_FALSE(w.sbOccu->Panels("rec")->HasPicture());
    EXPECT_TRUE(C<forms::CommandButton>(w, "cmdAddItem")->Visible());
    EXPECT_EQ(boxes.Prompts(), QStringList{"Остановлено пользователем"});
    EXPECT_EQ(boxes.Boxes()[0].IconName(), "warning");
    EXPECT_EQ(desktop.beeps, 2) << "before the message and at the end";
    EXPECT_TRUE(Journal("FillingSpecAndOccu").isEmpty());
    ExpectUsable(w);

    // The tabs of the executions read before the stop are gone with them: a
    // tab clicked afterwards names no execution that is no longer there.
    auto* tsVars = C<forms::TabStrip>(w, "tsVars");
    EXPECT_EQ(tsVars->Count(), 1);
    boxes.Clear();
    tsVars->UserSelect(tsVars->Count());
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('\n').toStdString();
}

TEST_F(LoadDataTest, AWindowClosedWhileTheQueryReadsStopsTheLoadAndClosesAfterIt)
{
    TwoDetailsEach();
    frmSpec& w = Open();
    const QPointer<frmSpec> window(&w);
    Executions(3);
    std::optional<bool> closedAtOnce;
    cad.onCall = [&](const QString& call) {
        if (call.startsWith(QLatin1String("SP_OccurrencesQuery")))
            closedAtOnce = CloseWhileBusy(w, forms::vbFormControlMenu);
    };

    w.LoadData(false);

    ASSERT_TRUE(window);
    EXPECT_EQ(closedAtOnce, false);
    EXPECT_EQ(goArrOccu.size(), 1u) << "stopped before the first execution was read";
    EXPECT_FALSE(gbStop);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('\n').toStdString();
    EXPECT_TRUE(Journal("FillingSpecAndOccu").isEmpty());
    EventLoopTurn();
    EXPECT_FALSE(window);
}

TEST_F(LoadDataTest, LoadedShowsTheBaseExecutionAndTheTicksSelectedEachTabAsItWasRead)
{
    goAttDoc->aOboz(QStringLiteral("АБВГ.301000.000"));
    goAttDoc->aNaim(QStringLiteral("Кронштейн"));
    frmSpec& w = Open();
    Executions(3);
    auto* tsVars = C<forms::TabStrip>(w, "tsVars");
    QList<int> tabWhileRead;
    cad.fillExecution = [&](int vv) {
        tabWhileRead << tsVars->SelectedItem();
        if (vv == 0) {
            goArrOccu[0]->DrawPath = QStringLiteral("C:\\Проекты\\Кронштейн\\АБВГ.301000.000-01 СБ.idw");
            goArrOccu[0]->DrawSize = QStringLiteral("А1");
            goArrOccu[0]->DrawPrim = QStringLiteral("*");
        }
        AddOccu(QStringLiteral("АБВГ.301001.000 Плита"), QStringLiteral("3"), gsArrVar(6, vv));
    };
    journal.clear();

    w.LoadData(false);

    EXPECT_EQ(tabWhileRead, (QList<int>{1, 2, 3}));
    QStringList ticks;
    for (const QString& shown : Journal("ViewThumbnail picTopSbor"))
        ticks << shown.section('|', 1);
    for (int e = 0; e < 3; ++e)
        EXPECT_TRUE(ticks.contains(gsArrVar(15, e))) << e;
    EXPECT_FALSE(w.Timer2->Enabled());

    EXPECT_EQ(tsVars->Count(), 3);
    EXPECT_EQ(tsVars->TabCaption(1), "К0");
    EXPECT_EQ(tsVars->TabCaption(3), "К2");
    EXPECT_EQ(TabImages(w), (QStringList{"headsbordis", "headsbordis", "headsbor"}))
        << "the last tick chose the last execution";
    EXPECT_TRUE(C<forms::CommandButton>(w, "cmdApply", 2)->Enabled());
    EXPECT_TRUE(w.MenuItem("mnuOccuApplyIsp")->Enabled());
    EXPECT_EQ(w.Caption(),
              "Маво 1.01 Спецификация   [Проект — Кронштейн] [Спецификация — АБВГ.301000.000 Кронштейн]");

    // The assembly drawing is documentation record 0, typed from the database.
    const basic::StrArray2& doku = w.st.arrDoku;
    EXPECT_EQ(doku.UBound(2), 0);
    EXPECT_EQ(doku(1, 0), "");
    EXPECT_EQ(doku(2, 0), "АБВГ.301000.000");
    EXPECT_EQ(doku(3, 0), "01");
    EXPECT_EQ(doku(4, 0), "СБ");
    EXPECT_EQ(doku(5, 0), "Сборочный чертеж");
    EXPECT_EQ(doku(6, 0), "Сборочный чертеж");
    EXPECT_EQ(doku(7, 0), "А1");
    EXPECT_EQ(doku(8, 0), "*");
    EXPECT_EQ(doku(10, 0), "001");
    EXPECT_FALSE(doku(0, 0).isEmpty());

    // Rebuilt, sorted as autosorting is on, the list refilled; then the
    // base execution's assembly.
    ASSERT_TRUE(gbAutosorting);
    EXPECT_EQ(Journal("FillingSpecAndOccu"), QStringList{"FillingSpecAndOccu 1||1"});
    EXPECT_EQ(journal.last(), "ViewThumbnail picTopSbor|" + gsArrVar(15, 0));
    EXPECT_EQ(C<forms::TextBoxBase>(w, "txtTopSbor")->Text(), "АБВГ.301000.000 Кронштейн.iam");
    EXPECT_EQ(C<forms::Label>(w, "lblAsseMass")->Caption(), "10,5 кг");
    EXPECT_FALSE(w.st.arrSpA.IsEmpty());
    EXPECT_EQ(goArrOccu.size(), 4u);
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('\n').toStdString();
    ExpectUsable(w);
    EXPECT_EQ(w.st.nVar, 3) << "the adapter ends one past the last execution";
    // For a person to look at (MAVO_SCREENSHOTS).
    forms::SaveScreenshot(w, QStringLiteral("frmSpec_loaded"));
}

// Sorted like every later rebuild (Execute, the sections), the same product
// gets the same numbers at each load; with autosorting off the model's
// order stands.
TEST_F(LoadDataTest, TheFirstDisplayIsSortedWithAutosortingOnAndNamesTheAssemblyFileAlone)
{
    TwoDetailsEach();
    frmSpec& w = Open();
    ASSERT_TRUE(gbAutosorting);
    Executions(1);
    gsArrVar(15, 0) = QStringLiteral("/Проекты/Кронштейн/АБВГ.301000.000 Кронштейн.iam");
    journal.clear();
    w.LoadData(false);
    EXPECT_EQ(Journal("FillingSpecAndOccu"), QStringList{"FillingSpecAndOccu 1||1"});
    EXPECT_EQ(C<forms::TextBoxBase>(w, "txtTopSbor")->Text(), "АБВГ.301000.000 Кронштейн.iam");
}

TEST_F(LoadDataTest, TheFirstDisplayKeepsTheModelsOrderWithAutosortingOff)
{
    TwoDetailsEach();
    frmSpec& w = Open();
    gbAutosorting = false;
    Executions(1);
    journal.clear();
    w.LoadData(false);
    EXPECT_EQ(Journal("FillingSpecAndOccu"), QStringList{"FillingSpecAndOccu 0||1"});
    EXPECT_EQ(C<forms::TextBoxBase>(w, "txtTopSbor")->Text(), "АБВГ.301000.000 Кронштейн.iam");
}

TEST_F(LoadDataTest, AnAssemblyWithoutComponentsLeavesNoRecordToBuildASpecificationOf)
{
    // The reading of an assembly without components leaves its one new,
    // empty record.
    cad.fillExecution = [](int) {
        if (goArrOccu.size() == 1)
            goArrOccu.push_back(std::make_unique<clsOccu>());
    };
    frmSpec& w = Open();
    Executions(1);
    w.LoadData(false);
    EXPECT_EQ(goArrOccu.size(), 1u) << "the rebuild then shows nothing, not the assembly drawing alone";
}

TEST_F(LoadDataTest, OneExecutionGivesOneTabAndLeavesTheApplyToAllCommandsOff)
{
    TwoDetailsEach();
    frmSpec& w = Open();
    Executions(1);
    w.LoadData(false);
    EXPECT_EQ(TabImages(w), QStringList{"headsbor"});
    EXPECT_FALSE(C<forms::CommandButton>(w, "cmdApply", 2)->Enabled());
    EXPECT_FALSE(w.MenuItem("mnuOccuApplyIsp")->Enabled());
    EXPECT_EQ(w.st.arrDoku(3, 0), "00") << "no drawing, no version";
}

TEST_F(LoadDataTest, OneVarLoadsASingleEmptyExecution)
{
    frmSpec& w = Open();
    Executions(3);
    w.LoadData(true);
    EXPECT_EQ(gsArrVar.UBound(2), 0);
    EXPECT_EQ(C<forms::TabStrip>(w, "tsVars")->Count(), 1);
    EXPECT_EQ(w.Caption().toStdString(), "Маво 1.01 Спецификация   [Проект — [Спецификация —")
        << "each empty part ends its step";
}

TEST_F(LoadDataTest, CaptionStepsStopAtTheirFirstEmptyPart)
{
    const struct {
        const char* project;
        const char* oboz;
        const char* naim;
        const char* caption;
    } cases[] = {
        {"Кронштейн", "АБВГ.301000.000", "", "Маво 1.01 Спецификация   [Проект — Кронштейн] [Спецификация — АБВГ.301000.000]"},
        {"", "АБВГ.301000.000", "Кронштейн",
         "Маво 1.01 Спецификация   [Проект — [Спецификация — АБВГ.301000.000 Кронштейн]"},
        {"Кронштейн", "", "Кронштейн", "Маво 1.01 Спецификация   [Проект — Кронштейн] [Спецификация —"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        goAttDoc->aOboz(QString::fromUtf8(c.oboz));
        goAttDoc->aNaim(QString::fromUtf8(c.naim));
        frmSpec& w = Open();
        Executions(1, QString::fromUtf8(c.project));
        w.LoadData(false);
        EXPECT_EQ(w.Caption().toStdString(), c.caption);
        w.Unload();
    }
}

TEST_F(LoadDataTest, FilingSystemDesignatesTheProductByTheBaseExecutionsNumber)
{
    gbDovrelDocSystem = true;
    for (const char* numb : {"00", "000", "01"}) {
        SCOPED_TRACE(numb);
        frmSpec& w = Open();
        Executions(1);
        gsArrVar(6, 0) = QString::fromUtf8(numb);
        w.ProjDir(m_empty.path());
        w.PROJ(QStringLiteral("Кронштейн"));
        boxes.Clear();
        w.LoadData(false);
        EXPECT_EQ(goAttDoc->aOboz(), QLatin1String(numb) == QLatin1String("01") ? "АБВГ.301000.000-01"
                                                                                 : "АБВГ.301000.000");
        EXPECT_TRUE(w.Caption().endsWith("[Спецификация — " + goAttDoc->aOboz() + "]"));
        // No workbook in the project folder: the reader says so and the
        // documentation still starts with the assembly drawing.
        EXPECT_EQ(boxes.Prompts(),
                  QStringList{"Спецификация, размещенная по системе ДоврелДок, не найдена"});
        EXPECT_EQ(w.st.arrDoku(4, 0), "СБ");
        w.Unload();
    }
    gbDovrelDocSystem = false;
}

TEST_F(LoadDataTest, CatiaModeReadsNothingAndClassifiesWhatTheArrayHolds)
{
    ResetModes();
    gbCatiaMode = true;
    cad.drawDoc = true;
    cad.asseDoc = false;
    AddOccu(QStringLiteral("АБВГ.301001.001 Плита"), QStringLiteral("9"));
    frmSpec& w = Open();
    Executions(1);
    journal.clear();
    w.LoadData(false);
    EXPECT_TRUE(Journal("SP_").isEmpty());
    EXPECT_NE(goArrOccu[1]->Sect, "9") << "classified by its designation";
    EXPECT_EQ(Journal("FillingSpecAndOccu").size(), 1);
}

TEST_F(LoadDataTest, ProEngineerQueriesWithoutTheHostVersion)
{
    ResetModes();
    gbProEMode = true;
    TwoDetailsEach();
    frmSpec& w = Open();
    Executions(1);
    w.st.nAppVer = 7;
    w.LoadData(false);
    EXPECT_EQ(w.st.nAppVer, 7);
    EXPECT_TRUE(C<forms::CommandButton>(w, "cmdAddItem")->Visible());

    ResetModes();
    gbInventorMode = true;
    w.LoadData(false);
    EXPECT_EQ(w.st.nAppVer, cad.hostVersion);
    EXPECT_FALSE(C<forms::CommandButton>(w, "cmdAddItem")->Visible());
}

TEST_F(LoadDataTest, VirtualComponentsGetTheBlankReferenceOfWhatIsMadeFromThemNow)
{
    const QString plate = QStringLiteral("C:\\П\\АБВГ.301001.000 Плита.ipt");
    cad.fillExecution = [&](int) {
        auto virtual_ = [](const QString& line, const QStringList& finished) {
            clsOccu& rec = AddOccu(line, QStringLiteral("6"));
            rec.ThisVirtComp = true;
            rec.FinishedPaths(finished);
        };
        // An old reference, replaced in place; one from which nothing is made
        // any more; one without a reference.
        virtual_(QStringLiteral("Лист Б-ПН-2 (Заготовка для АБВГ.309999.000) [к]"), {plate});
        virtual_(QStringLiteral("Круг 20 (Заготовка для АБВГ.309999.000)"), {QStringLiteral("C:\\П\\нет.ipt")});
        virtual_(QStringLiteral("Полоса 4х20"), {plate});
        virtual_(QStringLiteral("Уголок 25"), {});
        clsOccu& made = AddOccu(QStringLiteral("АБВГ.301001.000 Плита"), QStringLiteral("3"));
        made.FullFileName = plate;
    };
    frmSpec& w = Open();
    Executions(1);
    w.LoadData(false);
    // The rebuild may reorder: find each by its start. With no material
    // dictionary they are left out of the specification ("—").
    const auto line = [&](const char* start) {
        for (size_t i = 1; i < goArrOccu.size(); ++i) {
            const QString text = goArrOccu[i]->LineNew;
            if (text.startsWith(QStringLiteral("—") + QString::fromUtf8(start)))
                return text.mid(1).toStdString();
        }
        return std::string();
    };
    EXPECT_EQ(line("Лист"), "Лист Б-ПН-2 (Заготовка для АБВГ.301001.000) [к]");
    EXPECT_EQ(line("Круг"), "Круг 20 ");
    EXPECT_EQ(line("Полоса"), "Полоса 4х20 (Заготовка для АБВГ.301001.000)");
    EXPECT_EQ(line("Уголок"), "Уголок 25");
}

TEST(DokuAssemblyDrawing, TypeCellsComeFromTheTableOrTheDefaultsAndAFiledRecordKeepsItsTexts)
{
    goArrOccu.clear();
    goArrOccu.push_back(std::make_unique<clsOccu>());
    goArrOccu[0]->DrawPath = QStringLiteral("C:\\П\\АБВГ.301000.000 СБ.idw");
    gsArrVar.ReDim(15, 0);
    gsArrVar(4, 0) = QStringLiteral("АБВГ.301000.000");
    basic::StrArray2 types(11, 1);
    types(0, 0) = "5", types(4, 0) = "ПЗ", types(5, 0) = "Пояснительная записка";
    types(0, 1) = "9", types(4, 1) = "СБ", types(5, 1) = "Сборочный чертеж";
    types(9, 1) = "1", types(10, 1) = "001", types(11, 1) = "1,2";
    basic::StrArray2 otherTypes(11, 0);
    otherTypes(4, 0) = "СБ", otherTypes(5, 0) = "сборочный чертеж"; // case differs

    basic::StrArray2 doku(11, 0);
    DokuAssemblyDrawing(doku, types);
    EXPECT_EQ((QStringList{doku(0, 0), doku(2, 0), doku(3, 0), doku(4, 0), doku(9, 0), doku(10, 0), doku(11, 0)}),
              (QStringList{"9", "АБВГ.301000.000", "00", "СБ", "1", "001", "1,2"}));

    basic::StrArray2 none(11, 0);
    DokuAssemblyDrawing(none, otherTypes);
    EXPECT_EQ((QStringList{none(0, 0), none(9, 0), none(10, 0), none(11, 0)}),
              (QStringList{"2", "1", "000", "1,1"}));

    // A filed specification began with another document.
    basic::StrArray2 filed(11, 0);
    filed(0, 0) = "5", filed(2, 0) = "АБВГ.301000.000", filed(4, 0) = "ПЗ", filed(7, 0) = "А4";
    DokuAssemblyDrawing(filed, types);
    EXPECT_EQ((QStringList{filed(0, 0), filed(4, 0), filed(7, 0), filed(10, 0)}),
              (QStringList{"9", "ПЗ", "А4", "001"}));
    goArrOccu.clear();
    goArrOccu.push_back(std::make_unique<clsOccu>());
    gsArrVar.Erase();
}

TEST_F(LoadDataTest, AnErrorShowsLoadDataAndLeavesTheWindowUsable)
{
    cad.fillExecution = [](int) { throw basic::BasicError(5); };
    frmSpec& w = Open();
    Executions(2);
    w.LoadData(false);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].prompt.startsWith("LoadData: ")) << boxes.Boxes()[0].prompt.toStdString();
    EXPECT_EQ(boxes.Boxes()[0].Buttons(), QList<int>{desktop::vbOK});
    ExpectUsable(w);
}

} // namespace
