#pragma once
// What the adapter's tests share: a drawing's generated view; for the
// title-block and frame tests a stand-in session of their own, a fresh
// working record with every update flag on, the CATIA mode, and an adapter
// attached as the start-up leaves it.
#include "mavo/cad/catia/clsMavo.h"
#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modGlobals.h"
#include "platform/catia/tests/CatiaTestSession.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include "quorvanet/clsAttDoc.h"

// A generated view "Front view" on sheet 1 of the drawing, linked to the
// model when one is named.
inline catia::ViewData& AddFrontView(catia::DocumentData& data, const QString& link = QString())
{
    catia::ViewData view;
    view.id = data.drawing.NewId();
    view.name = QStringLiteral("Front view");
    view.kind = 1;
    view.link = link;
    data.drawing.sheets[0].views.append(view);
    return data.drawing.sheets[0].views.last();
}

class CatiaAdapterTest : public FormsTest {
protected:
    void SetUp() override
    {
        goAttDoc = std::make_shared<clsAttDoc>();
        for (int row = 0; row < kAttrToModelRows; ++row)
            gtArrAttrToModel(kAttrToModelFlag, row) = QStringLiteral("1");
        gbCatiaMode = true;
        ASSERT_TRUE(mavo.IsCAOpen());
    }
    void TearDown() override
    {
        goAttDoc.reset();
        gbCatiaMode = false;
        gbFromSpecForm = false;
        gbDrawDocPart = false;
        FormsTest::TearDown();
    }

    void Open(const QString& path) { ASSERT_TRUE(session.application->Documents().Value().Open(path)); }
    catia::DrawingDocument Active() { return *session.application->ActiveDocument().Value().AsDrawing(); }

    catia::TestSession session;
    clsMavo mavo;
};
