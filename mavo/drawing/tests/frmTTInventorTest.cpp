// The editor on a drawing of a running Inventor session: three library
// points composed and inserted stand in the active sheet's sketch
// "Технические требования", drawn by the stand-in's picture of the sheet,
// and a new start of the editor reads them back.
#include "mavo/cad/inventor/clsKesp.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/tests/ProgramRun.h"
#include "mavo/drawing/ITTDrawing.h"
#include "mavo/drawing/frmTT.h"
#include "mavo/drawing/tests/TTEditorSteps.h"
#include "platform/basic/tests/TestTexts.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Application.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"

#include <gtest/gtest.h>

TEST(EditorOnInventor, InsertedPointsStandInTheSheetSketchAndComeBack)
{
    forms::EnsureApplication();
    desktop::MsgBoxRecorder boxes;
    TTEditorSession inventor(QStringLiteral("inventor"));
    ProgramRun& run = inventor.run;
    ASSERT_TRUE(run.StartInventorSession(inventor.session));
    ASSERT_TRUE(run.StandIn("inventor", {"new", "drawing"}).contains("Drawing1"));

    gsAppEXEName = "mavo";
    gbInventorMode = true;
    gdTTLineSpacing = 1;
    goKesp = std::make_unique<clsKesp>();
    ASSERT_TRUE(goKesp->IsAIOpen(nullptr));
    inventor.EditorOn(TTDrawingOf(*goKesp));

    const char* points[] = {"Острые кромки притупить.", "HRC 40...45.", "Покрытие Ц9.хр."};
    ASSERT_NO_FATAL_FAILURE(TTEditorInsertIntoEmpty(points, "a new drawing has no requirements"));
    // Block 1 on the A3 sheet: centred 19.3 cm left of the right edge, its
    // lower edge 7.5 cm up.
    const QString svg = run.StandIn("inventor", {"svg", "Drawing1"});
    EXPECT_TRUE(svg.contains(U("data-name=\"Технические требования\""))) << qPrintable(svg);
    EXPECT_TRUE(svg.contains(U("Острые кромки притупить."))) << qPrintable(svg);
    // Beside the pictures of the windows, for a person to look at.
    if (const QString folder = qEnvironmentVariable("MAVO_SCREENSHOTS"); !folder.isEmpty())
        WriteFile(folder + "/Drawing1.svg", svg.toUtf8());

    frmTT& again = frmTT::Default();
    again.Show();
    ASSERT_EQ(again.lvTextTT->Count(), 3);
    EXPECT_EQ(again.lvTextTT->SubItem(1, 2), U(points[0]));
    EXPECT_EQ(again.lvTextTT->SubItem(3, 2), U(points[2]));
    TTEditorClose(again);
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << qPrintable(boxes.Prompts().join('\n'));

    goKesp.reset();
    gbInventorMode = false;
}
