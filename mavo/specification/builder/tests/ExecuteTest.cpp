// Execute on the recording adapter: which write-backs the options call and
// in what order (occurrences, drawings unless stopped, rebuild, tab
// refresh, workbook), the Stop button, the status panels, and the window
// usable again after a failure.
#include "mavo/specification/builder/tests/SpecWindowWorkSupport.h"
#include "platform/registry/Settings.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <optional>

using namespace spec_work_test;

namespace {

class ExecuteTest : public SpecWindowWorkTest {
protected:
    void SetUp() override
    {
        SpecWindowWorkTest::SetUp();
        Options({});
        gsSpecificationFor = QStringLiteral("Print");
        cad.onCall = [this](const QString& call) {
            journal << call;
            if (call.startsWith(QLatin1String("SP_")) && frmSpec::Existing())
                stopShown << C<forms::CommandButton>(*frmSpec::Existing(), "cmdStop")->Visible();
        };
    }
    struct Choice {
        bool asse = false, occu = false, rename = false, pozi = false, table = false, get = false;
    };
    static void Options(const Choice& c)
    {
        gbAsseUpdate = c.asse;
        gbOccurencesUpdate = c.occu;
        gbRenameOccurences = c.rename;
        gbPoziUpdate = c.pozi;
        gbTableUpdate = c.table;
        gbGetSpecification = c.get;
        gbCompInSequence = false;
    }
    // The steps that tell Execute's order, first words only.
    QStringList Order() const
    {
        static const QStringList steps = {"SP_OccurrencesUpdate", "SP_DrawingUpdate", "FillingSpecAndOccu",
                                          "FillingOccu", "SpecToExcel"};
        QStringList order;
        for (const QString& step : Steps())
            if (steps.contains(step))
                order << step;
        return order;
    }
    QList<bool> stopShown;
};

TEST_F(ExecuteTest, OptionsGiveTheWriteBacksInTheirFixedOrder)
{
    const struct {
        const char* name;
        Choice choice;
        QStringList order;
        QList<bool> stopShown;
    } cases[] = {
        {"output only", {.get = true}, {"SpecToExcel"}, {}},
        {"nothing", {}, {}, {}},
        {"occurrences", {.occu = true, .get = true}, {"SP_OccurrencesUpdate", "FillingOccu", "SpecToExcel"}, {false}},
        {"assembly", {.asse = true}, {"SP_OccurrencesUpdate", "FillingOccu"}, {false}},
        {"tables", {.table = true, .get = true}, {"SP_DrawingUpdate", "FillingOccu", "SpecToExcel"}, {false}},
        // Renamed files leave the list empty until the next load: the tab
        // refresh lists nothing into an empty list.
        {"renaming", {.rename = true}, {"SP_OccurrencesUpdate"}, {true}},
        {"everything but renaming",
         {true, true, false, true, true, true},
         {"SP_OccurrencesUpdate", "SP_DrawingUpdate", "FillingSpecAndOccu", "FillingOccu", "SpecToExcel"},
         {true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmSpec& w = Loaded(2);
        Options(c.choice);
        stopShown.clear();
        w.Execute(3);
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(stopShown, c.stopShown);
        EXPECT_EQ(C<forms::ListView>(w, "lvOccu")->Count(), c.choice.rename ? 0 : listed);
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('\n').toStdString();
        ExpectUsable(w);
        w.Unload();
    }
}

TEST_F(ExecuteTest, TheAdapterGetsTheOptionsAndTitles)
{
    frmSpec& w = Loaded(2);
    Options({.occu = true, .pozi = true, .table = true});
    gbCompInSequence = true;
    gbViewCodes = true;
    gsProjIndexName = QStringLiteral("Шифр");
    gsPartsListTitleForItem = QStringLiteral("Поз.");
    gsPartsListTitleForPartNumber = QStringLiteral("Обозначение");
    gsPartsListTitleForDescription = QStringLiteral("Наименование");
    w.Execute(1);
    EXPECT_EQ(Journal("SP_"),
              (QStringList{"SP_OccurrencesUpdate True|True|" + QString::number(cad.hostVersion),
                           "SP_DrawingUpdate Шифр|True|True|Поз.|Обозначение|Наименование|"
                               + QString::number(cad.hostVersion)}));

    // Pro/ENGINEER writes the occurrences back without a host version.
    ResetModes();
    gbProEMode = true;
    gbViewCodes = false;
    journal.clear();
    w.Execute(1);
    EXPECT_EQ(Journal("SP_"), (QStringList{"SP_OccurrencesUpdate True|True|0",
                                           "SP_DrawingUpdate |True|True|Поз.|Обозначение|Наименование|"
                                               + QString::number(cad.hostVersion)}));
    gbViewCodes = false;
}

TEST_F(ExecuteTest, FormAGoesOutWithItsSevenPrintedColumnsAndFormBWhole)
{
    frmSpec& w = Loaded(2);
    Options({.get = true});
    ASSERT_GT(w.st.arrSpA.UBoundCol(), 6) << "the window's form-A array is wider than printed";
    const struct {
        const char* variant;
        const char* purpose;
        QString expected;
    } cases[] = {
        {"0", "Print", "SpecToExcel 7 columns|5|1|1"},
        {"0", "View", "SpecToExcel 7 columns|5|0|1"},
        {"0", "Edit", "SpecToExcel 7 columns|5|0|0"},
        {"1", "Print", QStringLiteral("SpecToExcel %1 columns|5|1|1").arg(w.st.arrSpB.UBoundCol() + 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + c.purpose);
        gsVariantSpec = c.variant;
        gsSpecificationFor = c.purpose;
        journal.clear();
        w.Execute(5);
        EXPECT_EQ(Journal("SpecToExcel"), QStringList{c.expected});
    }
    gsVariantSpec = QStringLiteral("0");
    w.Execute(5);
    for (int r = 0; r <= w.st.arrSpA.UBoundRow(); ++r)
        for (int col = 0; col <= 6; ++col)
            ASSERT_EQ(work.output(r, col), w.st.arrSpA(r, col)) << r << " " << col;
}

TEST_F(ExecuteTest, TheStatusPanelsShowTheResultAndTheCheckedCount)
{
    frmSpec& w = Loaded(1);
    work.checked = 3;
    Options({.get = true});
    w.Execute(1);
    EXPECT_EQ(w.sbOccu->Panels("state")->Text(), "Спецификация выведена");
    const QString count = QStringLiteral("3 / %1").arg(listed);
    EXPECT_EQ(w.sbOccu->Panels("rec")->Text(), count);
    work.outputResult = false;
    w.Execute(1);
    EXPECT_EQ(w.sbOccu->Panels("state")->Text(), "Спецификация не выведена");

    // Nothing chosen: the panels come back as they were.
    Options({});
    w.sbOccu->Panels("state")->Text(QStringLiteral("как было"));
    w.Execute(1);
    EXPECT_EQ(w.sbOccu->Panels("state")->Text(), "как было");
    EXPECT_EQ(w.sbOccu->Panels("rec")->Text(), count);
}

TEST_F(ExecuteTest, AStopDuringTheOccurrencesSkipsTheDrawingsAndTheOutputAndRestoresThePanels)
{
    frmSpec& w = Loaded(3);
    Options({.occu = true, .pozi = true, .table = true, .get = true});
    w.sbOccu->Panels("rec")->Text(QStringLiteral("2 / 9"));
    w.sbOccu->Panels("state")->Text(QStringLiteral("Спецификация выведена"));
    cad.StopRequested = [&w] {
        C<forms::CommandButton>(w, "cmdStop")->Value(true);
        return gbStop;
    };
    w.Execute(1);
    EXPECT_EQ(Order(), (QStringList{"SP_OccurrencesUpdate", "FillingSpecAndOccu", "FillingOccu"}));
    EXPECT_EQ(w.sbOccu->Panels("rec")->Text(), "2 / 9");
    EXPECT_EQ(w.sbOccu->Panels("state")->Text(), "Спецификация выведена");
    EXPECT_FALSE(gbStop);
    EXPECT_EQ(boxes.Prompts(), QStringList{"Остановлено пользователем"});
    EXPECT_EQ(boxes.Boxes()[0].IconName(), "warning");
    EXPECT_EQ(desktop.beeps, 1);
    ExpectUsable(w);
}

TEST_F(ExecuteTest, AStoppedRenamingShowsTheLoadedListOfTheKeptTabAndTheCaptionAgain)
{
    frmSpec& w = Loaded(3);
    auto* tsVars = C<forms::TabStrip>(w, "tsVars");
    tsVars->UserSelect(2);
    const QString caption = w.Caption();
    Options({.rename = true});
    // The adapter begins the third execution, arms the window's timer for
    // it, and is stopped before it pumps the events that would tick it.
    cad.onCall = [&](const QString& call) {
        journal << call;
        if (!call.startsWith(QLatin1String("SP_OccurrencesUpdate")))
            return;
        w.st.nVar = 2;
        w.Timer2->Enabled(true);
        w.Caption(QStringLiteral("Маво 1.01 Спецификация   [Проект — Кронштейн] [Спецификация — ]"));
        C<forms::CommandButton>(w, "cmdStop")->Value(true);
    };
    journal.clear();
    w.Execute(1);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60)
        EventLoopTurn();
    EXPECT_EQ(boxes.Prompts(), QStringList{"Остановлено пользователем"});
    // The emptied list is listed again for the tab chosen before the run,
    // and no late tick of the timer chooses another.
    EXPECT_EQ(Journal("FillingOccu").size(), 1) << journal.join('\n').toStdString();
    EXPECT_EQ(tsVars->SelectedItem(), 2);
    EXPECT_FALSE(w.Timer2->Enabled());
    EXPECT_EQ(w.Caption(), caption);
    ExpectUsable(w);
}

TEST_F(ExecuteTest, AWindowClosedWhileExecuteWorksStopsTheRunAndClosesAfterIt)
{
    const struct {
        const char* name;
        const char* closeAt; // the adapter call during which the window is closed
        int unloadMode;
        QStringList order;
    } cases[] = {
        {"close box during the drawings", "SP_DrawingUpdate", forms::vbFormControlMenu,
         {"SP_OccurrencesUpdate", "SP_DrawingUpdate", "FillingSpecAndOccu", "FillingOccu"}},
        {"program's end during the occurrences", "SP_OccurrencesUpdate", forms::vbAppTaskManager,
         {"SP_OccurrencesUpdate", "FillingSpecAndOccu", "FillingOccu"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmSpec& w = Loaded(2);
        const QPointer<frmSpec> window(&w);
        Options({.occu = true, .pozi = true, .table = true, .get = true});
        std::optional<bool> closedAtOnce;
        cad.onCall = [&](const QString& call) {
            journal << call;
            if (call.startsWith(QLatin1String(c.closeAt)))
                closedAtOnce = CloseWhileBusy(w, c.unloadMode);
        };
        w.Execute(1);
        ASSERT_TRUE(window);
        EXPECT_EQ(closedAtOnce, false);
        // Stopped as by the Stop button, yet without the workbook and with no
        // message for a window that is going.
        EXPECT_EQ(Order(), c.order);
        EXPECT_FALSE(gbStop);
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join('\n').toStdString();
        EXPECT_TRUE(w.IsLoaded());

        EventLoopTurn();
        EXPECT_FALSE(window);
        EXPECT_EQ(frmSpec::Existing(), nullptr);
        // Its place was kept as at every close.
        EXPECT_NE(registry::GetSetting(gsAppEXEName, gsSettingsSection, QStringLiteral("WindowPosition"), "<none>"),
                  "<none>");
    }
}

TEST_F(ExecuteTest, CatiaWritesNothingBackButRebuildsAndWritesTheWorkbook)
{
    frmSpec& w = Loaded(2);
    ResetModes();
    gbCatiaMode = true;
    cad.asseDoc = false;
    cad.drawDoc = true;
    Options({.occu = true, .pozi = true, .get = true});
    w.Execute(1);
    EXPECT_EQ(Order(), (QStringList{"FillingSpecAndOccu", "FillingOccu", "SpecToExcel"}));
}

TEST_F(ExecuteTest, NothingRunsWhileEditingDictionariesWithAnEmptyListOrWithoutADocument)
{
    frmSpec& w = Loaded(1);
    Options({.occu = true, .get = true});
    w.MenuItem("mnuViewEditData")->Checked(true);
    w.Execute(1);
    EXPECT_TRUE(journal.isEmpty());
    w.MenuItem("mnuViewEditData")->Checked(false);

    cad.asseDoc = cad.drawDoc = false;
    w.Execute(1);
    EXPECT_EQ(journal, (QStringList{"IsDrawDoc", "IsAsseDoc"}));
    EXPECT_TRUE(boxes.Boxes().empty());

    cad.asseDoc = true;
    journal.clear();
    C<forms::ListView>(w, "lvOccu")->Clear();
    w.Execute(1);
    EXPECT_TRUE(journal.isEmpty());
}

TEST_F(ExecuteTest, AFailureShowsExecuteAndLeavesTheWindowUsable)
{
    frmSpec& w = Loaded(1);
    Options({.get = true});
    work.outputFails = true;
    w.Execute(1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].prompt.startsWith("Execute: Книга не открывается"))
        << boxes.Boxes()[0].prompt.toStdString();
    ExpectUsable(w);
}

TEST_F(ExecuteTest, TheStopButtonSetsTheFlagAndGivesBackTheArrowUnderTheMouse)
{
    frmSpec& w = Loaded(1);
    auto* cmdStop = C<forms::CommandButton>(w, "cmdStop");
    cmdStop->Visible(true);
    // A long operation's pointer, which the window puts back on its moves.
    w.st.nMousePointer = forms::vbHourglass;
    w.MousePointer(forms::vbHourglass);
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cmdStop, &move);
    EXPECT_EQ(w.MousePointer(), forms::vbDefault);
    cmdStop->Value(true);
    EXPECT_TRUE(gbStop);
    w.st.nMousePointer = forms::vbDefault;
}

} // namespace
