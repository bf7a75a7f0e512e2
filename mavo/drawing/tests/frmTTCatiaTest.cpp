// The editor on the demo drawing of a running CATIA session: three library
// points composed and inserted stand in the drawing as "HOLMAR_TT1", and a
// new start of the editor reads them back recognised against the library.
#include "mavo/cad/catia/clsMavo.h"
#include "mavo/common/modGlobals.h"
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

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(EditorOnCatia, InsertedPointsStandInTheDrawingAndComeBackRecognised)
{
    forms::EnsureApplication();
    // The demo drawing's starred dimensions have no point: the adapter warns.
    desktop::MsgBoxRecorder boxes;
    TTEditorSession catia(QStringLiteral("catia"));
    ProgramRun& run = catia.run;
    ASSERT_TRUE(run.StartCatiaSession(catia.session));
    // A copy of the demo drawing: the session works on it, nothing is saved.
    const QString drawingFile = run.ProgramDir() + U("/АБВГ.123456.001 Корпус.CATDrawing");
    ASSERT_TRUE(QFile::copy(QStringLiteral(MAVO_PROGRAM_DIR) + U("/demo/АБВГ.123456.001 Корпус.CATDrawing"), drawingFile));
    const QString opened = run.StandIn("catia", {"open", drawingFile});
    ASSERT_TRUE(opened.contains("drawing")) << qPrintable(opened);

    gsAppEXEName = "mavo";
    gbCatiaMode = true;
    goMavo = std::make_unique<clsMavo>();
    ASSERT_TRUE(goMavo->IsCAOpen(nullptr));
    catia.EditorOn(TTDrawingOf(*goMavo));

    const char* points[] = {"Острые кромки притупить.", "HRC 40...45.", "Покрытие Ц9.хр."};
    ASSERT_NO_FATAL_FAILURE(TTEditorInsertIntoEmpty(points, "the demo drawing has no requirements yet"));
    const QString inspected = run.StandIn("catia", {"inspect", QFileInfo(drawingFile).fileName(), "--sheet", "1"});
    // Sheet 1 is A3 landscape at scale 1: block 1 stands at 420 - 193 mm and
    // 75 mm, the offsets being 0, in the "Main View" the settings name.
    EXPECT_TRUE(inspected.contains("Main View\t0\t0\t0\t1\tactive\t-\t-\ntext\t1\t1\t1\tHOLMAR_TT1\t227\t77\t"))
        << qPrintable(inspected);
    EXPECT_TRUE(inspected.contains(U("   1. Острые кромки притупить.\\n   2. HRC 40...45.\\n   3. Покрытие Ц9.хр.")));
    EXPECT_FALSE(inspected.contains("HOLMAR_TT2")) << "every line above the title block";

    frmTT& again = frmTT::Default();
    again.Show();
    ASSERT_EQ(again.lvTextTT->Count(), 3);
    EXPECT_EQ(again.lvTextTT->SubItem(1, 2), U(points[0]));
    EXPECT_EQ(again.lvTextTT->ItemTag(1) + again.lvTextTT->ItemSmallIcon(1), "01mat");
    EXPECT_EQ(again.lvTextTT->ItemTag(2) + again.lvTextTT->ItemSmallIcon(2), "04adj");
    EXPECT_EQ(again.lvTextTT->ItemTag(3) + again.lvTextTT->ItemSmallIcon(3), "05gap");
    TTEditorClose(again);
    ASSERT_FALSE(boxes.Prompts().isEmpty());
    EXPECT_TRUE(boxes.Prompts().at(0).startsWith(U("Внимание!")));

    goMavo.reset();
    gbCatiaMode = false;
}
