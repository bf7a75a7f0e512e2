#pragma once
// The editor in the CATIA mode over a seeded test database, with an empty
// document read: the tests set the record and the fields themselves. The
// stand-in adapter answers a fixed mass and counts the reads.
#include "platform/forms/tests/FormsTestSupport.h"

#include "platform/basic/tests/QtPrinters.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/titleblock/frmTitle1.h"
#include "mavo/titleblock/tests/EditorDatabase.h"
#include "mavo/titleblock/tests/EditorShown.h"
#include "mavo/titleblock/tests/TitleStandIn.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/tests/ComboItems.h"
#include "quorvanet/clsAttDoc.h"

#include <QColor>
#include <QPalette>

class MassReader : public TitleStandIn {
public:
    QString mass = "3,2 кг";
    QList<bool> massReads; // bGetMassRetry of each read
    void ComponentCA(bool& bDrawDocPart, bool& bDrawDocAsse) override
    {
        bDrawDocPart = true;
        bDrawDocAsse = false;
    }
    QString ComponentName() override { return "Вал"; }
    QString GetComponentMass(bool, bool bGetMassRetry) override
    {
        massReads.append(bGetMassRetry);
        return mass;
    }
};

class EditorOnDb : public FormsTest, protected EditorDatabase {
protected:
    EditorOnDb() : EditorDatabase(quorvanet_test::TestDb::Options{.seed = true}) {}
    void SetUp() override
    {
        gbAutoCadMode = gbInventorMode = gbProEMode = gbExcelMode = gbWordMode = gbFromSpecForm = false;
        gbCatiaMode = true;
        gbPrimaryUsedFromObozDoc = false;
        gbDrawDocPart = gbDrawDocAsse = false;
        goAttDoc = std::make_shared<clsAttDoc>();
        DatabaseOpen();
    }
    void TearDown() override
    {
        DatabaseClose();
        gbCatiaMode = gbAutoCadMode = gbPrimaryUsedFromObozDoc = gbDrawDocPart = gbDrawDocAsse = false;
        FormsTest::TearDown();
    }
    // The editor shown; the stand-in reads an empty record.
    frmTitle1& Shown()
    {
        return ShowEditor(&catia);
    }
    static forms::ComboBox* Picker(frmTitle1& editor) { return editor.Control<forms::ComboBox>("cboFloat"); }
    static QColor Ink(forms::ControlBase* control) { return control->Widget().palette().color(QPalette::Text); }

    MassReader catia;
};
