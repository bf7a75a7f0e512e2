// The Execute options dialog: the enabling rules over the output and update
// boxes, what each click and button stores, and the run it asks of the
// specification window.
#include "platform/forms/tests/FormsTestSupport.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/tests/StoredSettings.h"
#include "mavo/specification/dialogs/frmExec.h"
#include "mavo/specification/dialogs/tests/SpecFormFake.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screenshot.h"
#include "platform/registry/Settings.h"
#include "quorvanet/clsAttDoc.h"

#include <QScopedValueRollback>
#include <optional>

namespace {


const char* const kExecKeys[] = {
    "GetSpecification", "SpecificationFor", "AsseUpdate", "AsseSaveAfterUpdate", "AssePrevVerDeleteAfterSave",
    "OccurencesUpdate", "OccuSaveAfterUpdate", "OccuPrevVerDeleteAfterSave", "RenameOccurences", "CompInSequence",
    "PoziUpdate", "PoziNotesUpdate", "PoziSymbolsUpdate", "PoziTablesUpdate", "TableUpdate", "DovrelDocSystem",
};

// The dialog's keys that are stored now, with their values.
QStringList ExecStoredKeys()
{
    QStringList stored;
    for (const char* key : kExecKeys) {
        const QString value = StoredSetting(QString::fromLatin1(key));
        if (value != kSettingAbsent)
            stored << QString::fromLatin1(key) + "=" + value;
    }
    return stored;
}

class FrmExecTest : public FormsTest {
protected:
    void SetUp() override
    {
        gsAppEXEName = QStringLiteral("mavo");
        gbInventorMode = true;
        gbProEMode = false;
        gbDovrelDocSystem = false;
        goAttDoc.reset();
    }
    void TearDown() override
    {
        if (dialog) {
            dialog->Unload();
            delete dialog;
        }
        gbInventorMode = false;
        gbProEMode = false;
        FormsTest::TearDown();
    }
    frmExec& Open()
    {
        dialog = new frmExec;
        dialog->SpecForm = &spec;
        dialog->Load();
        return *dialog;
    }
    static void Tick(forms::CheckBox& box, bool on) { box.Value(on ? forms::vbChecked : forms::vbUnchecked); }

    SpecFormFake spec;
    frmExec* dialog = nullptr;
};

TEST_F(FrmExecTest, OpeningReadsTheKeysAndSavesNothing)
{
    StoreSetting("GetSpecification", "1");
    StoreSetting("SpecificationFor", "View");
    StoreSetting("AsseUpdate", "yes"); // anything but "0" is on
    StoreSetting("PoziUpdate", "0");
    StoreSetting("VariantSpec", "1");
    gbDovrelDocSystem = true;
    const QStringList before = ExecStoredKeys();

    frmExec& d = Open();
    EXPECT_EQ(ExecStoredKeys(), before);
    EXPECT_TRUE(gbAsseUpdate);
    EXPECT_FALSE(gbPoziUpdate);
    EXPECT_FALSE(gbTableUpdate); // absent reads "0"
    EXPECT_EQ(d.chkBox(0)->Value(), forms::vbChecked);
    EXPECT_TRUE(d.optAct(1)->Value());
    EXPECT_FALSE(d.optAct(0)->Value() || d.optAct(2)->Value());
    EXPECT_EQ(d.chkBox(1)->Value(), forms::vbChecked);
    EXPECT_EQ(d.lblVarSp->Caption(), "Б");
    EXPECT_EQ(d.cboFirstPageNumber->ListCount(), 8);
    EXPECT_EQ(d.cboFirstPageNumber->Text(), "1");
    // Form B, output on, is the picture shown.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d.picVarSp(i)->Visible(), i == 1) << i;
    EXPECT_TRUE(spec.calls.isEmpty());
}

struct ExecEnableCase {
    const char* what;
    bool output;
    int option; // -1 none
    bool titlePage;
    bool b2, b3, b11, b10, b7;
    // expected
    bool options, firstPage, e3, e4, e10, e9, e14;
};

TEST_F(FrmExecTest, EnablingFollowsTheBoxes)
{
    const ExecEnableCase cases[] = {
        {"all off", false, -1, false, false, false, false, false, false, false, false, false, false, false, false, false},
        {"print", true, 2, false, false, false, false, false, false, true, true, false, false, false, false, false},
        {"view", true, 1, false, false, false, false, false, false, true, true, false, false, false, false, false},
        {"edit", true, 0, false, false, false, false, false, false, true, false, false, false, false, false, false},
        {"print with title page", true, 2, true, false, false, false, false, false, true, false, false, false, false, false, false},
        {"models updated", true, 0, false, true, false, false, false, false, true, false, true, false, false, false, false},
        {"models saved", true, 0, false, true, true, false, false, false, true, false, true, true, false, false, false},
        {"assembly updated", true, 0, false, false, false, true, false, false, true, false, false, false, true, false, false},
        {"assembly saved", true, 0, false, false, false, true, true, false, true, false, false, false, true, true, false},
        {"balloons", true, 0, false, false, false, false, false, true, true, false, false, false, false, false, true},
    };
    // Inventor keeps the previous versions itself: the two delete boxes
    // stay off there, whatever else is ticked.
    for (const bool inventor : {false, true})
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (inventor ? " (Inventor)" : " (Pro/ENGINEER)"));
        gbInventorMode = inventor;
        gbProEMode = !inventor;
        goAttDoc = std::make_shared<clsAttDoc>();
        goAttDoc->TitYes(c.titlePage ? QStringLiteral("1") : QString());
        frmExec& d = Open();
        Tick(*d.chkBox(0), c.output);
        if (c.option >= 0)
            d.optAct(c.option)->Value(true);
        Tick(*d.chkBox(2), c.b2);
        Tick(*d.chkBox(3), c.b3);
        Tick(*d.chkBox(11), c.b11);
        Tick(*d.chkBox(10), c.b10);
        Tick(*d.chkBox(7), c.b7);
        EXPECT_EQ(d.optAct(2)->Enabled(), c.options);
        EXPECT_EQ(d.chkBox(1)->Enabled(), c.options);
        EXPECT_EQ(d.cboFirstPageNumber->Enabled(), c.firstPage);
        EXPECT_EQ(d.lblFirstPageNumber->Enabled(), c.firstPage);
        EXPECT_EQ(d.chkBox(3)->Enabled(), c.e3);
        EXPECT_EQ(d.chkBox(4)->Enabled(), c.e4 && !inventor);
        EXPECT_EQ(d.chkBox(10)->Enabled(), c.e10);
        EXPECT_EQ(d.chkBox(9)->Enabled(), c.e9 && !inventor);
        for (int i : {14, 15, 12})
            EXPECT_EQ(d.chkBox(i)->Enabled(), c.e14) << i;
        d.Unload();
        delete dialog;
        dialog = nullptr;
    }
}

TEST_F(FrmExecTest, ProEngineerModeSavesOffForTheModelSaves)
{
    gbProEMode = true;
    gbInventorMode = false;
    StoreSetting("OccuSaveAfterUpdate", "1");
    frmExec& d = Open();
    EXPECT_FALSE(gbOccuSaveAfterUpdate); // off on reading too
    EXPECT_FALSE(d.chkBox(5)->Enabled()); // the browser boxes are Inventor's
    Tick(*d.chkBox(2), true);
    Tick(*d.chkBox(3), false);
    Tick(*d.chkBox(3), true);
    Tick(*d.chkBox(4), true);
    EXPECT_EQ(d.chkBox(3)->Value(), forms::vbChecked);
    EXPECT_EQ(StoredSetting("OccuSaveAfterUpdate"), "0");
    EXPECT_EQ(StoredSetting("OccuPrevVerDeleteAfterSave"), "0");
    EXPECT_FALSE(gbOccuSaveAfterUpdate);
    EXPECT_FALSE(gbOccuPrevVerDeleteAfterSave);
    EXPECT_EQ(StoredSetting("OccurencesUpdate"), "1");
    EXPECT_TRUE(gbOccurencesUpdate);
}

TEST_F(FrmExecTest, ClicksSaveTheirKeyAtOnce)
{
    frmExec& d = Open();
    Tick(*d.chkBox(11), true);
    Tick(*d.chkBox(8), true);
    Tick(*d.chkBox(8), false);
    Tick(*d.chkBox(1), true);
    EXPECT_EQ(ExecStoredKeys(), QStringList({"AsseUpdate=1", "TableUpdate=0", "DovrelDocSystem=1"}));
    EXPECT_TRUE(gbAsseUpdate);
    EXPECT_TRUE(gbDovrelDocSystem);
    // The output box saves nothing of its own; turning it on picks editing.
    Tick(*d.chkBox(0), true);
    EXPECT_TRUE(d.optAct(0)->Value());
    EXPECT_EQ(StoredSetting("GetSpecification"), kSettingAbsent);
    // Output off leaves no option chosen.
    Tick(*d.chkBox(0), false);
    EXPECT_FALSE(d.optAct(0)->Value() || d.optAct(1)->Value() || d.optAct(2)->Value());
}

TEST_F(FrmExecTest, ModelNamesBoxTellsTheWindowUnderItsLoadFlag)
{
    frmExec& d = Open();
    Tick(*d.chkBox(2), true);
    EXPECT_EQ(spec.calls, QStringList({"mbLoad 1", "NaimToPnum 1 while mbLoad 1", "mbLoad 0"}));
    EXPECT_FALSE(spec.loadFlag);
}

TEST_F(FrmExecTest, CancelSavesItsThreeKeysAndRunsNothing)
{
    frmExec& d = Open();
    d.optAct(2)->Value(true); // checks the output box
    Tick(*d.chkBox(1), true);
    StoreSetting("DovrelDocSystem", "0"); // the button saves it again
    d.cboFirstPageNumber->ListIndex(4);
    d.cmdBtn(1)->Value(true);
    EXPECT_EQ(ExecStoredKeys(),
              QStringList({"GetSpecification=1", "SpecificationFor=Print", "DovrelDocSystem=1"}));
    EXPECT_TRUE(spec.calls.isEmpty());
    EXPECT_FALSE(d.IsLoaded());
}

TEST_F(FrmExecTest, ExecuteRunsTheWindowWithTheFirstPageNumber)
{
    struct Case {
        int option;
        int listIndex;
        const char* call;
        const char* stored;
    };
    const Case cases[] = {
        {2, 2, "Execute 3", "Print"},
        // Editing disables the number, yet Execute still gets the list's text.
        {0, 0, "Execute 1", "Edit"},
    };
    for (const auto& c : cases) {
        spec.calls.clear();
        frmExec& d = Open();
        d.optAct(c.option)->Value(true);
        d.cboFirstPageNumber->ListIndex(c.listIndex);
        d.cmdBtn(0)->Value(true);
        EXPECT_EQ(spec.calls, QStringList({"Show", c.call}));
        EXPECT_EQ(StoredSetting("SpecificationFor"), c.stored);
        EXPECT_TRUE(gbGetSpecification);
        EXPECT_FALSE(d.IsLoaded());
        delete dialog;
        dialog = nullptr;
    }
}

TEST_F(FrmExecTest, TheDialogStaysWhileTheWindowExecutesFromItsButton)
{
    frmExec& d = Open();
    std::optional<bool> closed;
    // The program ends (every window closes) while Execute works: the window
    // closes after its run, and the dialog after its click.
    spec.whileBusy = [&] { closed = d.Unload(forms::vbAppTaskManager); };
    d.cmdBtn(0)->Value(true);
    EXPECT_EQ(closed, false);
    EXPECT_EQ(spec.calls, QStringList({"Show", "Execute 1"}));
    EXPECT_FALSE(d.IsLoaded());
}

TEST_F(FrmExecTest, Picture)
{
    StoreSetting("GetSpecification", "1");
    StoreSetting("SpecificationFor", "Print");
    StoreSetting("OccurencesUpdate", "1");
    StoreSetting("PoziUpdate", "1");
    frmExec& d = Open();
    d.Show();
    forms::SaveScreenshot(d, QStringLiteral("frmExec"));
}

} // namespace
