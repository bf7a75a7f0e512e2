#pragma once
// For the adapter's specification tests: the drawing fixture with the
// specification window's status bar (panels "state" and "rec"), the
// occurrence list emptied around each test, and files opened invisibly.
#include "mavo/cad/inventor/tests/KespDrawingTest.h"

#include "mavo/common/modGlobals.h"
#include "mavo/specification/engine/clsOccu.h"

// The occurrence list empty and the stop flag down around each test.
class KespOccuListTest : public KespDrawingTest {
protected:
    void SetUp() override
    {
        KespDrawingTest::SetUp();
        goArrOccu.clear();
        gbStop = false;
    }
    void TearDown() override
    {
        goArrOccu.clear();
        gbStop = false;
        KespDrawingTest::TearDown();
    }
};

class KespOccuTest : public KespOccuListTest {
protected:
    void SetUp() override
    {
        KespOccuListTest::SetUp();
        ASSERT_TRUE(kesp.IsAIOpen());
    }

    // Writes the file under the root and opens it without a window; the
    // document loads what it references.
    inventor::Document Load(const QString& name, const inventor::DocumentData& data)
    {
        const auto opened = host.application->Documents().Value().Open(host.WriteDocument(name, data), false);
        EXPECT_TRUE(opened) << opened.Description().toStdString();
        return opened.Value();
    }
    // A new record at the end of goArrOccu; its index.
    qint32 AddRecord()
    {
        goArrOccu.push_back(std::make_unique<clsOccu>());
        return qint32(goArrOccu.size() - 1);
    }
    clsOccu& Record(qint32 i) { return *goArrOccu.at(size_t(i)); }
    QString PanelText(const char* key) { return sbOccu->Panels(QString::fromLatin1(key))->Text(); }

    // The settings' default lists of size-property names.
    const std::array<QString, 5> kAttrNames{"L,PL,G_L", "Width", "Height", "Area", "Volume"};
    forms::Form specForm{"frmSpec"};
    forms::StatusBar* sbOccu = [this] {
        auto* bar = new forms::StatusBar(&specForm, "sbOccu");
        bar->AddPanel("state");
        bar->AddPanel("rec");
        return bar;
    }();
};
