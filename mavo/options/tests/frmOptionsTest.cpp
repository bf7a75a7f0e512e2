// The options dialog: every page filled from a settings fixture, Apply
// writing exactly the changed keys and the program reading them back,
// Cancel and the close box writing nothing, the entry checks, the field
// table and the template split.
#include "platform/forms/tests/FormsTestSupport.h"

#include "mavo/cad/catia/clsMavo.h"
#include "mavo/options/frmOptions.h"
#include "mavo/startup/modAttrToModel.h"
#include "mavo/startup/modGlobals.h"
#include "mavo/startup/modSettings.h"
#include "mavo/startup/modWinAPI.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Screenshot.h"
#include "platform/registry/Settings.h"
#include "quorvanet/clsAttDoc.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidgetItem>

namespace {

const QString kAbsent = QStringLiteral("<absent>");

QString StoredKey(const QString& key)
{
    return registry::GetSetting(gsAppEXEName, gsSettingsSection, key, kAbsent);
}

void Store(const QString& key, const QString& value)
{
    ASSERT_TRUE(registry::SaveSetting(gsAppEXEName, gsSettingsSection, key, value));
}

// Every key the dialog may write, for "which keys are stored now".
QStringList StoredKeys()
{
    QStringList keys;
    QStringList all;
    for (const OptionKey& row : OptionKeys())
        all << row.key;
    all << "LastTabOptionsSelecteted" << "AttrNamesForLength" << "AttrNamesForWidth";
    for (int row = 0; row < kAttrToModelRows; ++row)
        all << AttrToModelKey(row) << AttrToTitleKey(row);
    for (const QString& key : all) {
        if (StoredKey(key) != kAbsent)
            keys << key;
    }
    return keys;
}

class Options : public FormsTest {
protected:
    void SetUp() override
    {
        gsAppEXEName = "Mavo";
        gbAutoCadMode = gbInventorMode = gbProEMode = gbExcelMode = gbWordMode = false;
        gbCatiaMode = true;
        gbFromSpecForm = gbDialogClosed = false;
        goAttDoc = std::make_shared<clsAttDoc>();
        gtArrAttrToModel.ReDim(3, kAttrToModelRows - 1);
        GetSettingReg(); // an empty store: every key's default
    }
    void TearDown() override
    {
        if (frmOptions* dialog = frmOptions::Existing())
            dialog->Unload();
        goAttDoc.reset();
        gbCatiaMode = false;
        FormsTest::TearDown();
    }

    frmOptions& Open()
    {
        frmOptions& dialog = frmOptions::Default();
        dialog.Load();
        return dialog;
    }
};

TEST_F(Options, EveryPageShowsTheStoredValueOrTheDefault)
{
    Store("LinesIntWeight", "3");
    Store("ProjIndexName", "Шифр");
    Store("FirstPageNumber", "4");
    Store("IzmlRecord", "Зам.");
    Store("PositionOfLite", "2");
    Store("CustomFields", "0");
    Store("FirstItem", "12");
    Store("ItemsReserveBeteenSections", "0,1,2,3,4,5");
    Store("DocsForWiring", "МЭ,Э3");
    Store("Standards", "GOST,ГОСТ,DIN");
    Store("FormatLBH", "0");
    Store("AttrubuteToModel25", "OBOZ");
    Store("AttrubuteToTitle26", "1");
    GetSettingReg();
    frmOptions& d = Open();

    // Stored values.
    EXPECT_EQ(d.cboLinesIntWeight->Text(), "Толстые");
    EXPECT_EQ(d.cboProjIndexName->Text(), "Шифр");
    EXPECT_EQ(d.cboFirstPageNumber->ListIndex(), 3);
    EXPECT_EQ(d.cboIzml->ListIndex(), 1);
    EXPECT_TRUE(d.optPosOfLite(2)->Value());
    EXPECT_EQ(d.chkBox(1)->Value(), 0);
    EXPECT_EQ(d.txtFirstItem->Text(), "12");
    EXPECT_EQ(d.txtItemReserve(5)->Text(), "5");
    EXPECT_EQ(d.txtDocsForWiring->Text(), "МЭ, Э3");
    EXPECT_TRUE(d.lstStan->ItemChecked(1));
    EXPECT_TRUE(d.lstStan->ItemChecked(8)) << "DIN";
    EXPECT_FALSE(d.lstStan->ItemChecked(3));
    EXPECT_TRUE(d.optFormatLBH(0)->Value());
    EXPECT_EQ(d.lvParam->ItemText(26), "OBOZ");
    EXPECT_TRUE(d.lvTitle->ItemChecked(27));
    EXPECT_EQ(d.lvTitle->ItemText(38), "Номер решения и год утверждения документации");

    // Defaults of keys never stored.
    EXPECT_EQ(d.chkBox(4)->Value(), 1) << "AddListOfRegistration";
    EXPECT_EQ(d.chkBox(20)->Value(), 1) << "AccountFields";
    EXPECT_EQ(d.chkBox(19)->Value(), 0) << "CarryOfRecords";
    EXPECT_EQ(d.chkBox(8)->Value(), 1) << "ObozRecognition";
    EXPECT_EQ(d.chkBox(27)->Value(), 0) << "LogoAdd";
    EXPECT_FALSE(d.txtLogoPath->Enabled());
    EXPECT_EQ(d.cboLinesExtWeight->Text(), "Средние");
    EXPECT_EQ(d.cboItemRule->Text(), "А");
    EXPECT_TRUE(d.chkBox(11)->Enabled()) << "variant А";
    EXPECT_EQ(d.cboMassBCH->ListIndex(), 1);
    EXPECT_EQ(d.txtItemStep(3)->Text(), "1");
    EXPECT_EQ(d.txtEmptyRowsSect(8)->Text(), "1") << "the seven-value default fills every box";
    EXPECT_EQ(d.txtEmptyRowsRec(7)->Text(), "0");
    EXPECT_FALSE(d.txtItemStep(0)->Enabled());
    EXPECT_EQ(d.txtSym(0)->Text(), "0");
    EXPECT_EQ(d.txtSym(1)->Text(), "1");
    EXPECT_EQ(d.txtPageApprNote->Text(), "Размножать по особому указанию") << "no database: the text as stored";
    EXPECT_TRUE(d.optPrchSortBy(0)->Value());
    EXPECT_EQ(d.chkBox(14)->Value(), 0);
    EXPECT_EQ(d.chkBox(17)->Value(), 1) << "LBHSpaces";
    EXPECT_EQ(d.cboAttrNamesFor->Text(), "длины");
    EXPECT_EQ(d.txtAttrNames->Text(), "L,PL,G_L");

    EXPECT_FALSE(d.cmdApply->Enabled()) << "loading records no change";
    EXPECT_FALSE(d.cmdOK->Enabled());
    EXPECT_EQ(StoredKey("LastTabOptionsSelecteted"), kAbsent) << "loading writes no tab";
}

TEST_F(Options, TheCatiaModeCaptionsFivePagesAndTheTabIsRememberedAtOnce)
{
    Store("LastTabOptionsSelecteted", "3");
    frmOptions& d = Open();
    QStringList captions;
    for (int tab = 1; tab <= 8; ++tab)
        captions << d.tsOptions->TabCaption(tab);
    EXPECT_EQ(captions, (QStringList{"О&формление", "&ОН", "&Сп", "", "", "", "&Маво", "&Модели"}));
    EXPECT_EQ(d.tsOptions->SelectedItem(), 3);
    EXPECT_EQ(d.fraOptions(2)->Left(), 240);

    d.tsOptions->SelectedItem(5);
    EXPECT_FALSE(d.fraOptions(4)->isVisible()) << "blank tab: \"Не используется\" shows";
    EXPECT_EQ(d.txtNotUsed->Text(), "Не используется");
    EXPECT_EQ(StoredKey("LastTabOptionsSelecteted"), "5");
    d.cmdCancel_Click();
    EXPECT_EQ(StoredKey("LastTabOptionsSelecteted"), "5") << "kept although cancelled";
}

TEST_F(Options, ApplyWritesExactlyTheChangedKeysAndTheProgramReadsThemBack)
{
    frmOptions& d = Open();
    d.cboLinesIntWeight->ListIndex(0);           // "Тончайшие", taken
    d.chkBox(19)->Value(1);                      // CarryOfRecords, read back
    d.txtFirstItem->Text("25");                  // read back as a number
    d.txtItemStep(2)->Text("3");                 // a comma list
    d.optPosOfLite(1)->Value(true);              // the record's litera position
    d.txtDocsForWiring->Text("МЭ, Э3, ТБ");
    d.lvTitle->ItemChecked(26, true);            // the field table
    d.lvTitle->ItemCheck(26);
    d.txtAttrNames->Text(" L , PL,,");          // the length names
    EXPECT_TRUE(d.cmdApply->Enabled());

    d.cmdApply_Click();
    QStringList expected{"CarryOfRecords", "FirstItem", "ItemsStepBeteenRecords", "DocsForWiring", "LinesIntWeight",
                         "PositionOfLite", "AttrNamesForLength"};
    for (int row = 0; row < kAttrToModelRows; ++row)
        expected << AttrToModelKey(row) << AttrToTitleKey(row);
    QStringList stored = StoredKeys();
    stored.sort();
    expected.sort();
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(gsLinesIntWeight, "0");
    EXPECT_TRUE(gbCarryOfRecords);
    EXPECT_EQ(gnFirstItem, 25);
    EXPECT_EQ(StoredKey("ItemsStepBeteenRecords"), "1,1,3,1,1,1");
    EXPECT_EQ(gnItemsStepBeteenRecords[2], 3);
    EXPECT_EQ(goAttDoc->aLitePos(), "1");
    EXPECT_EQ(gsDocsForWiring, "МЭ,Э3,ТБ");
    EXPECT_EQ(gtArrAttrToModel(kAttrToModelFlag, 25), "1");
    EXPECT_EQ(gsArrAttrNames[0], "L,PL");
    EXPECT_FALSE(d.cmdApply->Enabled());
    EXPECT_FALSE(d.cmdOK->Enabled());

    // A change back to the old value counts as a change again.
    d.chkBox(19)->Value(0);
    EXPECT_TRUE(d.IsModify("CarryOfRecords"));
}

TEST_F(Options, CancelAndTheCloseBoxWriteNothingAndTellTheEditor)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Выход");
        gbDialogClosed = false;
        frmOptions& d = Open();
        d.chkBox(12)->Value(1);
        d.cboFirstPageNumber->ListIndex(5);
        ASSERT_TRUE(d.cmdApply->Enabled());
        if (closeBox)
            d.close();
        else
            d.cmdCancel_Click();
        FlushDeletes();
        EXPECT_TRUE(gbDialogClosed);
        EXPECT_EQ(StoredKeys(), QStringList{});
        EXPECT_FALSE(gbReplaceXOnMultiplicationSign);
    }
    frmOptions& again = Open();
    EXPECT_EQ(again.chkBox(12)->Value(), 0) << "opened afresh from the program-wide values";
    EXPECT_FALSE(again.cmdApply->Enabled());
}

TEST_F(Options, TheFirstItemTakesOneToNineHundredNinetyNineWithoutLeadingZero)
{
    frmOptions& d = Open();
    const struct {
        const char* text;
        bool valid;
    } cases[] = {{"1", true}, {"999", true}, {"40", true}, {"0", false}, {"01", false}, {"1000", false}, {"", false},
                 {"a", false}, {"-5", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        d.txtFirstItem->Text(c.text);
        EXPECT_EQ(d.Pending("FirstItem"), c.valid ? QString(c.text) : QString("1"));
        EXPECT_EQ(d.IsModify("FirstItem"), c.valid && QString(c.text) != "1");
        EXPECT_EQ(d.txtFirstItem->property("textIsRed").toBool(), !c.valid);
    }
}

TEST_F(Options, TheCommaListsTakeOneDigitPerBoxAndKeepTheStoredListWhileOneIsRed)
{
    frmOptions& d = Open();
    // Steps take 1 to 9, reserves 0 to 9.
    const struct {
        forms::ControlArray<forms::TextBox>* boxes;
        const char* key;
        const char* text;
        const char* pending;
    } cases[] = {
        {&d.txtItemStep, "ItemsStepBeteenRecords", "0", "1,1,1,1,1,1"},
        {&d.txtItemStep, "ItemsStepBeteenRecords", "12", "1,1,1,1,1,1"},
        {&d.txtItemReserve, "ItemsReserveBeteenSections", "0", "0,0,0,0,0,0"},
        {&d.txtItemReserve, "ItemsReserveBeteenSections", "7", "0,0,0,7,0,0"},
        {&d.txtEmptyRowsRec, "EmptyRowsBeteenRecords", "x", "0,0,0,0,0,0,0,0"},
        {&d.txtEmptyRowsSect, "EmptyRowsBeteenSections", "2", "1,1,1,2,1,1,1,1,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        (*c.boxes)(3)->Text(c.text);
        EXPECT_EQ(d.Pending(c.key), c.pending);
        (*c.boxes)(3)->Text(c.boxes == &d.txtItemStep || c.boxes == &d.txtEmptyRowsSect ? "1" : "0");
    }
    // The nine rows before headings differ from the seven-value default even
    // when every box reads "1".
    EXPECT_TRUE(d.IsModify("EmptyRowsBeteenSections"));
    // A red box keeps the stored list for valid edits elsewhere in the group.
    d.txtItemStep(2)->Text("0");
    d.txtItemStep(4)->Text("5");
    EXPECT_EQ(d.Pending("ItemsStepBeteenRecords"), "1,1,1,1,1,1");
    EXPECT_FALSE(d.IsModify("ItemsStepBeteenRecords"));
}

TEST_F(Options, EqualSymbolsAreRedButPendingAndTheMarkingResetsThem)
{
    frmOptions& d = Open();
    d.txtSym(0)->Text("1");
    EXPECT_TRUE(d.txtSym(0)->property("textIsRed").toBool());
    EXPECT_TRUE(d.txtSym(1)->property("textIsRed").toBool());
    EXPECT_EQ(d.Pending("SymbolOriginal"), "1");
    d.chkBox(3)->Value(0);
    d.chkBox(3)->Value(1);
    EXPECT_EQ(d.txtSym(0)->Text(), "0");
    EXPECT_FALSE(d.txtSym(0)->property("textIsRed").toBool());
}

TEST_F(Options, StandardsFollowTheListOrderAndTheFirstTwoStayChecked)
{
    frmOptions& d = Open();
    d.lstStan->ItemChecked(1, false);
    d.lstStan->ItemCheck(1);
    EXPECT_TRUE(d.lstStan->ItemChecked(1));
    d.lstStan->ItemChecked(4, true);
    d.lstStan->ItemCheck(4);
    d.lstStan->ItemChecked(3, true);
    d.lstStan->ItemCheck(3);
    EXPECT_EQ(d.Pending("Standards"), "GOST,ГОСТ,ОСТ,СТП");
    d.cmdApply_Click();
    EXPECT_EQ(gsArrStd, (QStringList{"GOST", "ГОСТ", "ОСТ", "СТП"}));
}

TEST_F(Options, TheFieldTableKeepsNamesUpperCaseAndUniqueAndUndoneChangesClearTheFlag)
{
    gtArrAttrToModel(kAttrToModelParam, 25) = "OBOZ";
    gtArrAttrToModel(kAttrToModelParam, 26) = "NAIM";
    frmOptions& d = Open();
    desktop::MsgBoxRecorder boxes;
    auto edit = [&](int row, const QString& text) {
        d.lvParam->SelectedItem(row + 1);
        d.lvParam->topLevelItem(row)->setText(0, text);
    };
    edit(26, "oboz ");
    ASSERT_EQ(boxes.Prompts(), QStringList{"Параметр модели \"OBOZ\" уже есть в настройках"});
    EXPECT_EQ(d.lvParam->ItemText(27), "NAIM") << "the edit is undone";
    EXPECT_FALSE(d.IsModify("AttrToModel"));
    edit(26, "NAIM");
    EXPECT_EQ(boxes.Boxes().size(), 1u) << "a row's own name is accepted";

    edit(3, " height ");
    EXPECT_EQ(d.lvParam->ItemText(4), "HEIGHT");
    EXPECT_FALSE(d.lvParam->topLevelItem(3)->icon(0).isNull());
    EXPECT_TRUE(d.IsModify("AttrToModel"));
    edit(3, "");
    EXPECT_TRUE(d.lvParam->topLevelItem(3)->icon(0).isNull());
    EXPECT_FALSE(d.IsModify("AttrToModel"));

    d.lvTitle->ItemChecked(5, true);
    d.lvTitle->ItemCheck(5);
    EXPECT_TRUE(d.IsModify("AttrToModel"));
    d.lvTitle->ItemChecked(5, false);
    d.lvTitle->ItemCheck(5);
    EXPECT_FALSE(d.IsModify("AttrToModel"));
}

TEST_F(Options, ParameterNameListsAreNormalisedAndAKindSwitchShowsTheStoredList)
{
    frmOptions& d = Open();
    const struct {
        int kind;
        const char* text;
        const char* pending;
    } cases[] = {{0, ",, L , PL,,", "L,PL"}, {0, "  ", "L,PL,G_L"}, {0, ",", "L,PL,G_L"}, {1, "", "Width"},
                 {2, "H1  ,  H2", "H1,H2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        d.cboAttrNamesFor->ListIndex(c.kind);
        d.txtAttrNames->Text(c.text);
        d.cmdApply_Click();
        EXPECT_EQ(gsArrAttrNames[c.kind], c.pending);
    }
    d.cboAttrNamesFor->ListIndex(0);
    d.txtAttrNames->Text("X");
    d.cboAttrNamesFor->ListIndex(1);
    d.cboAttrNamesFor->ListIndex(0);
    EXPECT_EQ(d.txtAttrNames->Text(), "L,PL,G_L") << "the stored list, not the edit";
    EXPECT_FALSE(d.IsModify("AttrNames"));
}

// Apply stops at the approval note when its line breaks cannot be stored;
// OK then applies the keys still pending instead of dropping them.
TEST_F(Options, OkAfterAnApplyThatStoppedAppliesWhatIsStillPending)
{
    frmOptions& d = Open();
    d.txtPageApprNote->Text("Размножать\r\nпо указанию");
    d.chkBox(26)->Value(0); // PrimaryUsedFromObozDoc, written after the note
    desktop::MsgBoxRecorder boxes;
    d.cmdApply_Click();
    EXPECT_EQ(StoredKey("PageApprovalNote"), "Размножать по указанию") << "the one-line note is written";
    EXPECT_EQ(StoredKey("PrimaryUsedFromObozDoc"), kAbsent);
    ASSERT_EQ(boxes.Prompts(), QStringList{"База данных не доступна"});
    EXPECT_TRUE(d.cmdOK->Enabled());

    boxes.Clear();
    d.cmdOK_Click();
    EXPECT_EQ(boxes.Prompts(), QStringList{}) << "the note is in force now: nothing more to report";
    EXPECT_EQ(StoredKey("PrimaryUsedFromObozDoc"), "0") << "OK applies what was still pending";
    EXPECT_FALSE(gbPrimaryUsedFromObozDoc);
    FlushDeletes();
    EXPECT_FALSE(frmOptions::Existing());
}

TEST_F(Options, TheLogoPathIsRedUnlessItNamesAFile)
{
    QTemporaryDir dir;
    const QString logo = dir.filePath("logo.png");
    QPixmap(8, 8).save(logo);
    frmOptions& d = Open();
    d.chkBox(27)->Value(1);
    EXPECT_TRUE(d.txtLogoPath->Enabled());
    d.txtLogoPath->Text(logo);
    EXPECT_FALSE(d.txtLogoPath->property("textIsRed").toBool());
    EXPECT_TRUE(d.imgLogo->HasPicture());
    d.txtLogoPath->Text(dir.filePath("none.png"));
    EXPECT_TRUE(d.txtLogoPath->property("textIsRed").toBool());
    EXPECT_FALSE(d.imgLogo->HasPicture());

    QString title;
    frmOptions::FileOpenDialog = [&](QWidget*, const QString& t, const QString&, const QString&) {
        title = t;
        return QString();
    };
    d.findChild<forms::CommandButton*>("cmdLogoPath")->Click();
    EXPECT_EQ(title, "Выбор логотипа");
    EXPECT_EQ(d.txtLogoPath->Text(), "") << "a cancelled dialog empties the box";
    EXPECT_TRUE(d.txtLogoPath->property("textIsRed").toBool());
}

TEST_F(Options, TheTemplateButtonSplitsTheProgramFoldersTemplate)
{
    QTemporaryDir dir;
    const QString appPath = gsAppPath;
    gsAppPath = dir.path();
    goMavo = std::make_unique<clsMavo>();
    frmOptions& d = Open();
    desktop::MsgBoxRecorder boxes;
    QTimer::singleShot(0, [] {
        if (frmOptions* dialog = frmOptions::Existing())
            dialog->Hide();
    });
    d.cmdFramesUpdateCA->Click();
    EXPECT_EQ(boxes.Prompts(),
              QStringList{"Не найден файл: " + QDir::toNativeSeparators(dir.filePath("PAMKA.CATDrawing"))});
    goMavo.reset();
    gsAppPath = appPath;
}

// The opener is taken off the top while the modal dialog is open (or the
// dialog would open behind it) and put back afterwards.
TEST_F(Options, TheOpenerKeepsItsTopmostState)
{
    for (bool topmost : {true, false}) {
        SCOPED_TRACE(topmost ? "topmost" : "normal");
        forms::Form owner("frmTitle1");
        owner.Show();
        FormTopmostSet(owner, topmost);
        bool ownerOnTopMeanwhile = true;
        QTimer::singleShot(0, [&] {
            ownerOnTopMeanwhile = owner.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            if (frmOptions* dialog = frmOptions::Existing())
                dialog->cmdCancel_Click();
        });
        ShowOptions(owner);
        EXPECT_FALSE(ownerOnTopMeanwhile);
        EXPECT_EQ(owner.windowFlags().testFlag(Qt::WindowStaysOnTopHint), topmost);
        EXPECT_TRUE(gbDialogClosed);
        owner.Unload();
    }
}

// Pictures of the pages for a person to look at (MAVO_SCREENSHOTS).
TEST_F(Options, EveryPageCanBePictured)
{
    frmOptions& d = Open();
    d.Show();
    for (int tab : {1, 2, 3, 7, 8}) {
        d.tsOptions->SelectedItem(tab);
        forms::SaveScreenshot(d, QStringLiteral("frmOptions_tab%1").arg(tab));
    }
    d.Hide();
}

} // namespace
