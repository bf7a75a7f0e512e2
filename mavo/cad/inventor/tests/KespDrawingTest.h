#pragma once
// For the adapter's drawing tests: a stand-in session of the test's own
// with the adapter attached, the working record and the generated frame
// template "PAMKA.idw".
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "platform/desktop/MsgBox.h"
#include "platform/desktop/Windows.h"
#include "platform/forms/Form.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include "platform/inventor/FixtureMaker.h"
#include "platform/inventor/FormattedText.h"
#include "platform/inventor/tests/InventorTestHost.h"
#include "quorvanet/clsAttDoc.h"
#include "quorvanet/clsFunc.h"

#include <gtest/gtest.h>

class KespDrawingTest : public FormsTest {
protected:
    static inline const QString kPamka = QStringLiteral(MAVO_PROGRAM_DIR "/PAMKA.idw");

    void SetUp() override
    {
        gdTTLineSpacing = 1;
        gsDecimalSep = QStringLiteral(",");
        gsZagotNaimFrom = QStringLiteral("1");
        gsObozNaimFrom = QStringLiteral("2");
        goFunc = std::make_shared<clsFunc>();
        goAttDoc = std::make_shared<clsAttDoc>();
        goAttDoc->aLitePos(QStringLiteral("0"));
        ASSERT_TRUE(host.application);
    }

    void TearDown() override
    {
        goAttDoc.reset();
        goFunc.reset();
        FormsTest::TearDown();
    }

    // Opens a document file written under the root, shown and active.
    void Open(const QString& name, const inventor::DocumentData& data)
    {
        const auto opened = host.application->Documents().Value().Open(host.WriteDocument(name, data));
        ASSERT_TRUE(opened) << opened.Description().toStdString();
        ASSERT_TRUE(kesp.IsAIOpen());
    }
    // A new drawing of one bare sheet, active.
    void NewDrawing(int sheets = 1) { Open(QStringLiteral("Чертеж.idw"), inventor::FixtureMaker::Drawing(sheets)); }

    inventor::DrawingDocument Drawing()
    {
        return *inventor::AsDrawing(*host.application->ActiveDocument().Value());
    }
    inventor::Sheet SheetAt(int i) { return Drawing().Sheets().Item(i).Value(); }
    // The result a sheet's title block shows for the entry prompting the code.
    QString Shown(int sheet, const QString& code)
    {
        const auto block = SheetAt(sheet).TitleBlock().Value();
        if (!block)
            return QStringLiteral("<no title block>");
        const inventor::TextBoxes boxes = block->Definition().Value().Sketch().TextBoxes();
        for (int i = 1; i <= boxes.Count().Value(); ++i) {
            const inventor::TextBox box = boxes.Item(i).Value();
            if (inventor::PromptOf(box.FormattedText().Value()) == code)
                return block->GetResultText(box).Value();
        }
        return QStringLiteral("<no entry>");
    }
    // Puts the frame on the sheet of the frame tool's index.
    void Insert(const QString& name, int index = 0, bool add = false, const QString& logo = QString())
    {
        kesp.TitleBlockInsert(*goAttDoc, kPamka, name, index, add, logo, panel);
    }

    inventor::InventorTestHost host;
    clsKesp kesp;
    forms::Form form{"frmFrame"};
    forms::Panel* panel = (new forms::StatusBar(&form, "sbStatus"))->AddPanel("state");
};
