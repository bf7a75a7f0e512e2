// The options dialog: every page filled from a settings fixture, Apply
// writing exactly the changed keys and the program reading them back,
// Cancel and the close box writing nothing, the entry checks, the field
// table and the template split.
#include "platform/forms/tests/FormsTestSupport.h"

#include "mavo/cad/catia/clsMavo.h"
#include "mavo/cad/inventor/IKespOptions.h"
#include "mavo/cad/proe/IUldaOptions.h"
#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWinAPI.h"
#include "mavo/common/tests/StoredSettings.h"
#include "mavo/options/ISpecWindowOptions.h"
#include "mavo/options/frmOptions.h"
#include "platform/desktop/DesktopFake.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Font.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screenshot.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/tests/ComboItems.h"
#include "platform/registry/Settings.h"
#include "quorvanet/clsAttDoc.h"
#include "quorvanet/clsQuorvanet.h"
#include "quorvanet/tests/TestDb.h"

#include <QDir>
#include <QSignalBlocker>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidgetItem>

namespace {

// Every key the dialog may write, for "which keys are stored now".
QStringList StoredKeys()
{
    QStringList keys;
    QStringList all;
    for (const OptionKey& row : OptionKeys())
        all << row.key;
    all << "LastTabOptionsSelecteted" << "AttrNamesForLength" << "AttrNamesForWidth" << "PartsListTitleForItem"
        << "PartsListTitleForPartNumber" << "PartsListTitleForDescription";
    for (int i = 0; i < 16; ++i)
        all << QStringLiteral("PoziSymbolWidth%1").arg(i);
    for (int row = 0; row < kAttrToModelRows; ++row)
        all << AttrToModelKey(row) << AttrToTitleKey(row);
    for (const QString& key : all) {
        if (StoredSetting(key) != kSettingAbsent)
            keys << key;
    }
    return keys;
}

// The Inventor adapter as the dialog sees it: it counts its calls.
struct FakeKesp : IKespOptions {
    int restarts = 0;
    int splits = 0;
    std::function<void()> duringSplit;
    void AddInsActivateDeactivate() override { ++restarts; }
    void SplitRAMKA() override
    {
        ++splits;
        if (duringSplit)
            duringSplit();
    }
};

// The Pro/ENGINEER adapter: three colours and a name rule of its own
// (names it rejects are recorded).
struct FakeUlda : IUldaOptions {
    QStringList rejected;
    void FillingProeColor(forms::ImageCombo& icColor, forms::Label&, basic::StrArray2& arrStdColor,
                          const QString& sCurrColor) override
    {
        arrStdColor.ReDim(1, 2);
        const char* const colours[][2] = {{"Чёрный", "0"}, {"Красный", "255"}, {"Синий", "16711680"}};
        for (int n = 0; n < 3; ++n) {
            arrStdColor(0, n) = QString::fromUtf8(colours[n][0]);
            arrStdColor(1, n) = QString::fromLatin1(colours[n][1]);
        }
        const QSignalBlocker quiet(icColor);
        icColor.Clear();
        icColor.AddItem("По умолчанию", QString(), "-1");
        for (int n = 1; n < 3; ++n)
            icColor.AddItem(arrStdColor(0, n), QString(), QString::number(n));
        const int current = sCurrColor.toInt();
        icColor.SelectedItem(current < 0 ? 1 : current + 1);
    }
    bool ParameterNameIsValid(const QString& sParamName, bool) override
    {
        if (sParamName.contains(QLatin1Char('-'))) {
            rejected << sParamName;
            return false;
        }
        return true;
    }
};

// The specification window's side of Apply: what it was told.
struct FakeSpecWindow : ISpecWindowOptions {
    QStringList told;
    int OccuCount() const override { return 0; }
    QString SelectedOccuName() const override { return {}; }
    void FillingSpecAndOccu(bool, const QString&, bool, bool, qint32) override { told << "FillingSpecAndOccu"; }
    void ObozRecogShow(const QString& text, quint32) override { told << text; }
    void CodeViewShow(const QString& caption, const QString&) override { told << caption; }
    void AttrToNaimShow(const QString& text) override { told << text; }
};

enum class Mode { Catia, Inventor, ProE };

class Options : public FormsTest {
protected:
    void SetUp() override
    {
        gsAppEXEName = "Mavo";
        goAttDoc = std::make_shared<clsAttDoc>();
        gpKespOptions = &m_kesp;
        SetMode(Mode::Catia); // an empty store: every key's default
    }
    void TearDown() override
    {
        if (frmOptions* dialog = frmOptions::Existing())
            dialog->Unload();
        goAttDoc.reset();
        goQuorvanet.reset();
        gbCatiaMode = gbInventorMode = gbProEMode = false;
        gpKespOptions = nullptr;
        gpUldaOptions = nullptr;
        gpSpecWindowOptions = nullptr;
        FormsTest::TearDown();
    }

    // Sets the mode flags and reads the settings as the start-up of that
    // mode does.
    void SetMode(Mode mode)
    {
        gbAutoCadMode = gbExcelMode = gbWordMode = gbSolidWorksMode = false;
        gbCatiaMode = mode == Mode::Catia;
        gbInventorMode = mode == Mode::Inventor;
        gbProEMode = mode == Mode::ProE;
        gbFromSpecForm = gbDialogClosed = false;
        gtArrAttrToModel.ReDim(3, kAttrToModelRows - 1);
        GetSettingReg();
    }

    FakeKesp m_kesp;

    frmOptions& Open()
    {
        frmOptions& dialog = frmOptions::Default();
        dialog.Load();
        return dialog;
    }
};

TEST_F(Options, EveryPageShowsTheStoredValueOrTheDefault)
{
    StoreSetting("LinesIntWeight", "3");
    StoreSetting("ProjIndexName", "Шифр");
    StoreSetting("FirstPageNumber", "4");
    StoreSetting("IzmlRecord", "Зам.");
    StoreSetting("PositionOfLite", "2");
    StoreSetting("CustomFields", "0");
    StoreSetting("FirstItem", "12");
    StoreSetting("ItemsReserveBeteenSections", "0,1,2,3,4,5");
    StoreSetting("DocsForWiring", "МЭ,Э3");
    StoreSetting("Standards", "GOST,ГОСТ,DIN");
    StoreSetting("FormatLBH", "0");
    StoreSetting("AttrubuteToModel25", "OBOZ");
    StoreSetting("AttrubuteToTitle26", "1");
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
    EXPECT_EQ(StoredSetting("LastTabOptionsSelecteted"), kSettingAbsent) << "loading writes no tab";
}

TEST_F(Options, TheCatiaModeCaptionsFivePagesAndTheTabIsRememberedAtOnce)
{
    StoreSetting("LastTabOptionsSelecteted", "3");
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
    EXPECT_EQ(StoredSetting("LastTabOptionsSelecteted"), "5");
    d.cmdCancel_Click();
    EXPECT_EQ(StoredSetting("LastTabOptionsSelecteted"), "5") << "kept although cancelled";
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
    d.lvTitle->ItemChecked(26, false);           // the field table, all on when none is stored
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
    EXPECT_EQ(StoredSetting("ItemsStepBeteenRecords"), "1,1,3,1,1,1");
    EXPECT_EQ(gnItemsStepBeteenRecords[2], 3);
    EXPECT_EQ(goAttDoc->aLitePos(), "1");
    EXPECT_EQ(gsDocsForWiring, "МЭ,Э3,ТБ");
    EXPECT_EQ(gtArrAttrToModel(kAttrToModelFlag, 25), "");
    EXPECT_EQ(gtArrAttrToModel(kAttrToModelFlag, 24), "1") << "every row stored as shown, so the others stay on";
    EXPECT_EQ(gsArrAttrNames[0], "L,PL");
    EXPECT_EQ(m_kesp.restarts, 0) << "the CATIA mode never restarts the Inventor add-in";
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

    d.lvTitle->ItemChecked(5, false);
    d.lvTitle->ItemCheck(5);
    EXPECT_TRUE(d.IsModify("AttrToModel"));
    d.lvTitle->ItemChecked(5, true);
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
    EXPECT_EQ(StoredSetting("PageApprovalNote"), "Размножать по указанию") << "the one-line note is written";
    EXPECT_EQ(StoredSetting("PrimaryUsedFromObozDoc"), kSettingAbsent);
    ASSERT_EQ(boxes.Prompts(), QStringList{"База данных не доступна"});
    EXPECT_TRUE(d.cmdOK->Enabled());

    boxes.Clear();
    d.cmdOK_Click();
    EXPECT_EQ(boxes.Prompts(), QStringList{}) << "the note is in force now: nothing more to report";
    EXPECT_EQ(StoredSetting("PrimaryUsedFromObozDoc"), "0") << "OK applies what was still pending";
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

// The lists and option buttons keep the chosen entry as the key's pending
// value; choosing the value in force again clears the change.
TEST_F(Options, ListsAndOptionsKeepTheChosenEntryAndChoosingBackClearsTheChange)
{
    SetMode(Mode::Inventor);
    frmOptions& d = Open();
    const struct {
        const char* key;
        std::function<void(bool)> choose; // true: another entry, false: the one in force
        const char* pending;
        const char* inForce;
    } cases[] = {
        {"IzmlRecord", [&](bool other) { d.cboIzml->ListIndex(other ? 1 : 0); }, "Зам.", "Все"},
        {"MassForDetaLessDrawing", [&](bool other) { d.cboMassBCH->ListIndex(other ? 0 : 1); }, "0", "1"},
        {"VariantSpec", [&](bool other) { d.cboItemRule->ListIndex(other ? 1 : 0); }, "1", "0"},
        {"PrchSortBy", [&](bool other) { d.optPrchSortBy(other ? 1 : 0)->Value(true); }, "1", "0"},
        {"PositionOfLite", [&](bool other) { d.optPosOfLite(other ? 2 : 0)->Value(true); }, "2", "0"},
        {"ObozNaimToPartNumber", [&](bool other) { d.cboToPnum->ListIndex(other ? 2 : 0); }, "2", "0"},
        {"ViewNameLanguage", [&](bool other) { d.cboViewNameLang->ListIndex(other ? 1 : 0); }, "1", "0"},
        {"ShowViewScaleIf", [&](bool other) { d.optShowScaleIf(other ? 1 : 0)->Value(true); }, "1", "0"},
        {"FirstPageNumber", [&](bool other) { d.cboFirstPageNumber->ListIndex(other ? 8 : 0); }, "9", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        c.choose(true);
        EXPECT_EQ(d.Pending(c.key), c.pending);
        EXPECT_TRUE(d.IsModify(c.key));
        EXPECT_TRUE(d.cmdApply->Enabled());
        c.choose(false);
        EXPECT_EQ(d.Pending(c.key), c.inForce);
        EXPECT_FALSE(d.IsModify(c.key));
        EXPECT_FALSE(d.cmdApply->Enabled());
    }
    d.cboItemRule->ListIndex(1);
    EXPECT_FALSE(d.chkBox(11)->Enabled()) << "variable data on a new sheet goes with variant А only";
}

// The marks of frequently used materials are no setting: they go to the
// database at once, the counts follow, and the list keeps the item until
// the view is chosen again.
TEST_F(Options, FrequentMaterialMarksGoToTheDatabaseAtOnce)
{
    quorvanet_test::TestDb db;
    db.Exec("DELETE FROM MATES");
    db.Exec("INSERT INTO MATES (MATE, FREQUENT) VALUES ('Сталь 45', 1), ('Латунь', 0), ('АМг6', 1)");
    gsFullFileNameDB = db.DatabasePath();
    goQuorvanet = std::shared_ptr<clsQuorvanet>(db.NewQuorvanet());
    frmOptions& d = Open();
    auto captions = [&] {
        return QStringList{d.optFrequent(0)->Caption(), d.optFrequent(1)->Caption(), d.optFrequent(2)->Caption()};
    };
    EXPECT_EQ(captions(), (QStringList{"&Все (3)", "&Часто (2)", "Р&едко (1)"}));
    d.optFrequent(1)->Value(true);
    ASSERT_EQ(d.lvFrequentMate->Count(), 2);
    int steel = 0;
    for (int i = 1; i <= d.lvFrequentMate->Count(); ++i)
        if (d.lvFrequentMate->ItemText(i) == "Сталь 45")
            steel = i;
    ASSERT_GT(steel, 0);
    d.lvFrequentMate->ItemChecked(steel, false);
    d.lvFrequentMate->ItemCheck(steel);
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM MATES WHERE MATE = 'Сталь 45' AND FREQUENT = 0"), "1");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM MATES"), "3") << "no row added";
    EXPECT_EQ(captions(), (QStringList{"&Все (3)", "&Часто (1)", "Р&едко (2)"}));
    EXPECT_EQ(d.lvFrequentMate->Count(), 2) << "the item stays until the view is chosen again";
    EXPECT_FALSE(d.cmdApply->Enabled()) << "nothing left for Apply";
    d.optFrequent(2)->Value(true);
    EXPECT_EQ(d.lvFrequentMate->Count(), 2);
}

// Of the installed fonts the list offers only the two the sheets are drawn
// in; without either the dialog opens with an empty list.
TEST_F(Options, TheFontListOffersTheInstalledDrawingFonts)
{
    const struct {
        QStringList installed;
        QStringList offered;
    } cases[] = {
        {{"Times", "ISOCPEUR", "Arial"}, {"Arial", "ISOCPEUR"}},
        {{"ISOCPEUR", "Courier"}, {"ISOCPEUR"}},
        {{"Courier"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.installed.join(',').toStdString());
        desktop::DesktopFake desktop;
        desktop.displayFonts = c.installed;
        GetSettingReg();
        frmOptions& d = Open();
        EXPECT_EQ(ComboItems(*d.cboFonts), c.offered);
        EXPECT_EQ(d.cboFonts->Text(), c.offered.contains("ISOCPEUR") ? "ISOCPEUR" : "");
        EXPECT_FALSE(d.cmdApply->Enabled());
        d.Unload();
        FlushDeletes();
    }
}

// Pictures of every page in every mode for a person to look at
// (MAVO_SCREENSHOTS).
TEST_F(Options, EveryPageCanBePictured)
{
    const std::pair<Mode, const char*> modes[] = {{Mode::Catia, "catia"}, {Mode::Inventor, "inventor"},
                                                  {Mode::ProE, "proe"}};
    FakeUlda ulda;
    gpUldaOptions = &ulda;
    desktop::DesktopFake desktop;
    desktop.displayFonts = QStringList{"Arial", "ISOCPEUR"};
    for (const auto& [mode, name] : modes) {
        SetMode(mode);
        frmOptions& d = Open();
        d.Show();
        for (int tab = 1; tab <= 8; ++tab) {
            d.tsOptions->SelectedItem(tab);
            forms::SaveScreenshot(d, QStringLiteral("frmOptions_%1_tab%2").arg(QString::fromLatin1(name)).arg(tab));
        }
        d.Unload();
        FlushDeletes();
    }
}

// Every key the dialog shows, as its control shows it: first from an empty
// store (the key's default), then from a store that holds a value of its
// own for each key.
TEST_F(Options, EveryKeyIsShownFromTheStoreOrWithItsDefault)
{
    desktop::DesktopFake desktop;
    desktop.displayFonts = QStringList{"Courier", "ISOCPEUR", "Arial"};
    FakeUlda ulda;
    gpUldaOptions = &ulda;
    using Shown = std::function<QString(frmOptions&)>;
    auto check = [](int i) -> Shown { return [i](frmOptions& d) { return QString::number(d.chkBox(i)->Value()); }; };
    auto combo = [](forms::ComboBox* frmOptions::*c) -> Shown { return [c](frmOptions& d) { return (d.*c)->Text(); }; };
    auto option = [](forms::ControlArray<forms::OptionButton> frmOptions::*a) -> Shown {
        return [a](frmOptions& d) {
            for (forms::OptionButton* o : (d.*a).Items())
                if (o->Value())
                    return QString::number(o->Index());
            return QString("none");
        };
    };
    auto boxes = [](forms::ControlArray<forms::TextBox> frmOptions::*a) -> Shown {
        return [a](frmOptions& d) {
            QStringList texts;
            for (forms::TextBox* box : (d.*a).Items())
                texts << box->Text();
            return texts.join(',');
        };
    };
    auto text = [](forms::TextBox* frmOptions::*t) -> Shown { return [t](frmOptions& d) { return (d.*t)->Text(); }; };
    const struct {
        const char* key;
        const char* stored;
        const char* shownByDefault;
        const char* shownStored;
        Shown shown;
    } rows[] = {
        {"AddListOfRegistration", "0", "1", "0", check(4)},
        {"AccountFields", "0", "1", "0", check(20)},
        {"CustomFields", "0", "1", "0", check(1)},
        {"LinesIntWeight", "3", "Средние", "Толстые", combo(&frmOptions::cboLinesIntWeight)},
        {"LinesExtWeight", "1", "Средние", "Тонкие", combo(&frmOptions::cboLinesExtWeight)},
        {"ExcelFontName", "Arial", "ISOCPEUR", "Arial", combo(&frmOptions::cboFonts)},
        {"FontItalic", "0", "1", "0", check(25)},
        {"ProjIndexName", "Шифр", "Код", "Шифр", combo(&frmOptions::cboProjIndexName)},
        {"FirstPageNumber", "4", "1", "4", combo(&frmOptions::cboFirstPageNumber)},
        {"New10LitInd", "1", "0", "1", check(6)},
        {"PedaWithNewPage", "1", "0", "1", check(11)},
        {"ReplaceXOnMultiplicationSign", "1", "0", "1", check(12)},
        // No flag stored: every row is on; the dialog stores an unchecked row as "".
        {"AttrubuteToTitle26", "", "1", "0", [](frmOptions& d) { return QString::number(d.lvTitle->ItemChecked(27)); }},
        {"IzmlRecord", "Зам.", "\"Все\" на заглавном листе", "\"Зам.\" на всех листах", combo(&frmOptions::cboIzml)},
        {"PositionOfLite", "2", "0", "2", option(&frmOptions::optPosOfLite)},
        {"OnlyKg", "1", "0", "1", check(16)},
        {"LogoAdd", "1", "0 off", "1 on",
         [](frmOptions& d) { return QString::number(d.chkBox(27)->Value()) + (d.txtLogoPath->Enabled() ? " on" : " off"); }},
        {"LogoPath", "C:/logo.png", "", "C:/logo.png", text(&frmOptions::txtLogoPath)},
        {"PrimaryUsedFromObozDoc", "0", "1", "0", check(26)},
        {"VariantSpec", "1", "А", "Б", combo(&frmOptions::cboItemRule)},
        {"ObozRecognition", "0", "1", "0", check(8)},
        {"FirstItem", "12", "1", "12", text(&frmOptions::txtFirstItem)},
        {"ItemsReserveBeteenSections", "0,1,2,3,4,5", "0,0,0,0,0,0", "0,1,2,3,4,5", boxes(&frmOptions::txtItemReserve)},
        {"ItemsStepBeteenRecords", "2,3,4,5,6,7", "1,1,1,1,1,1", "2,3,4,5,6,7", boxes(&frmOptions::txtItemStep)},
        // The box of the section without rows keeps its fixed value.
        {"EmptyRowsBeteenSections", "2,2,3,4,5,6,7,8,9", "1,1,1,1,1,1,1,1,1", "2,1,3,4,5,6,7,8,9",
         boxes(&frmOptions::txtEmptyRowsSect)},
        {"EmptyRowsBeteenRecords", "1,5,2,3,4,5,6,7", "0,0,0,0,0,0,0,0", "1,0,2,3,4,5,6,7",
         boxes(&frmOptions::txtEmptyRowsRec)},
        {"GroupStan", "0", "1", "0", check(5)},
        {"GroupPrch", "0", "1", "0", check(9)},
        {"GroupMate", "0", "1", "0", check(10)},
        {"Standards", "GOST,ГОСТ,DIN,JIS", "GOST,ГОСТ", "GOST,ГОСТ,DIN,JIS",
         [](frmOptions& d) {
             QStringList checked;
             for (int i = 1; i <= d.lstStan->Count(); ++i)
                 if (d.lstStan->ItemChecked(i))
                     checked << d.lstStan->ItemText(i);
             return checked.join(',');
         }},
        {"PrchSortBy", "1", "0", "1", option(&frmOptions::optPrchSortBy)},
        {"LenOnlyMetr", "0", "1", "0", check(13)},
        {"MarkOriginalAndBorrow", "0", "1 on", "0 off",
         [](frmOptions& d) { return QString::number(d.chkBox(3)->Value()) + (d.txtSym(0)->Enabled() ? " on" : " off"); }},
        {"SymbolOriginal", "*", "0", "*", [](frmOptions& d) { return d.txtSym(0)->Text(); }},
        {"SymbolBorrow", "#", "1", "#", [](frmOptions& d) { return d.txtSym(1)->Text(); }},
        {"MassForDetaLessDrawing", "2", "Массу одной детали", "Массу всех деталей", combo(&frmOptions::cboMassBCH)},
        {"PageApprovalNote", "Только по указанию", "Размножать по особому указанию", "Только по указанию",
         [](frmOptions& d) { return d.txtPageApprNote->Text(); }},
        {"DocsForWiring", "МЭ,Э3", "МЭ, Э3, Э4, ТЭ4, ТБ", "МЭ, Э3", text(&frmOptions::txtDocsForWiring)},
        {"CarryOfRecords", "1", "0", "1", check(19)},
        {"ZoneFields", "0", "1", "0", check(2)},
        {"ObozNaimFrom", "0", "Обозначение из Part Number, наименование из Description", "Имя файла модели",
         combo(&frmOptions::cboObozNaimFrom)},
        {"ObozNaimToPartNumber", "3", "Не изменять", "Очищать", combo(&frmOptions::cboToPnum)},
        {"AttrToNaim", "1", "Part Number", "Part Number + Description", combo(&frmOptions::cboAttrToNaim)},
        {"ZagotNaimFrom", "3", "Part Number", "Description", combo(&frmOptions::cboZagotNaimFrom)},
        {"PartsListTitleForItem", "POS", "ITEM 1", "POS 0",
         [](frmOptions& d) { return d.txtPartsListTitle(0)->Text() + ' ' + QString::number(d.chkPartsListTitleDef->Value()); }},
        {"PartsListTitleForPartNumber", "PN", "PART NUMBER", "PN", [](frmOptions& d) { return d.txtPartsListTitle(1)->Text(); }},
        {"PartsListTitleForDescription", "DESC", "DESCRIPTION", "DESC", [](frmOptions& d) { return d.txtPartsListTitle(2)->Text(); }},
        {"ViewNameLanguage", "1", "Русские", "Латинские", combo(&frmOptions::cboViewNameLang)},
        {"ShowViewScaleIf", "1", "0", "1", option(&frmOptions::optShowScaleIf)},
        {"PoziSymbolWidth0", "2,5", "3", "2,5", text(&frmOptions::txtPoziSymWidth)},
        {"ViewChildCount", "1", "0 off", "1 on",
         [](frmOptions& d) { return QString::number(d.chkBox(7)->Value()) + (d.optViewPieces(0)->Enabled() ? " on" : " off"); }},
        {"ViewPieces", "1", "0", "1", option(&frmOptions::optViewPieces)},
        {"HolmarLeaderElbowColor", "2", "По умолчанию", "Синий", [](frmOptions& d) { return d.icColor->Text(); }},
        {"AttrubuteToModel25", "OBOZ", "", "OBOZ", [](frmOptions& d) { return d.lvParam->ItemText(26); }},
        {"ViewDetaMass", "1", "0", "1", check(14)},
        {"ViewDetaGeom", "1", "0", "1", check(15)},
        {"FormatLBH", "0", "1", "0", option(&frmOptions::optFormatLBH)},
        {"LBHSpaces", "0", "1", "0", check(17)},
        {"AttrNamesForLength", "LEN,L", "L,PL,G_L", "LEN,L", text(&frmOptions::txtAttrNames)},
    };
    for (bool stored : {false, true}) {
        if (stored) {
            for (const auto& row : rows)
                StoreSetting(row.key, QString::fromUtf8(row.stored));
            ASSERT_TRUE(registry::SaveSetting(gsKespAppName, gsSettingsSection, "ViewOfKespBar", "2"));
        }
        SetMode(Mode::ProE);
        frmOptions& d = Open();
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.key) + (stored ? " stored" : " by default"));
            EXPECT_EQ(row.shown(d), QString::fromUtf8(stored ? row.shownStored : row.shownByDefault));
        }
        EXPECT_EQ(d.lblToolTipText->Caption(), stored ? "(с выпадающими кнопками):" : "(с надписями):");
        EXPECT_TRUE(d.cmdViewOfKespBar(stored ? 2 : 0)->Visible());
        EXPECT_FALSE(d.cmdViewOfKespBar(1)->Visible());
        EXPECT_FALSE(d.cmdApply->Enabled()) << "loading records no change";
        d.Unload();
        FlushDeletes();
    }
}

TEST_F(Options, EachModeCaptionsItsOwnPages)
{
    const struct {
        Mode mode;
        QStringList captions;
        int shownPage;
    } cases[] = {
        {Mode::Inventor, {"О&формление", "&ОН", "&Сп", "", "&Кесп", "", "", "&Модели"}, 5},
        {Mode::ProE, {"О&формление", "&ОН", "&Сп", "", "", "&Улда", "", "&Модели"}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownPage);
        SetMode(c.mode);
        frmOptions& d = Open();
        QStringList captions;
        for (int tab = 1; tab <= 8; ++tab)
            captions << d.tsOptions->TabCaption(tab);
        EXPECT_EQ(captions, c.captions);
        for (int page : {5, 6, 7}) {
            d.tsOptions->SelectedItem(page);
            EXPECT_EQ(d.fraOptions(page - 1)->Visible(), page == c.shownPage) << page;
            EXPECT_EQ(d.txtNotUsed->Visible(), page != c.shownPage) << page;
        }
        EXPECT_EQ(d.findChild<forms::Frame*>("picLogo")->Visible(), c.mode != Mode::ProE);
        d.Unload();
        FlushDeletes();
    }
}

// Apply in the Inventor mode: the page's keys are written and read back,
// the toolbar style goes to the add-in's own settings and restarts it, the
// specification window is told the attribute that goes into names.
TEST_F(Options, ApplyWritesTheInventorPageAndRestartsTheAddIn)
{
    SetMode(Mode::Inventor);
    FakeSpecWindow spec;
    gpSpecWindowOptions = &spec;
    frmOptions& d = Open();
    d.cboObozNaimFrom->ListIndex(1);
    d.cboAttrToNaim->ListIndex(1);
    d.cboViewNameLang->ListIndex(1);
    d.optShowScaleIf(1)->Value(true);
    d.cmdViewOfKespBar(0)->Click(); // to style "1"
    d.chkPartsListTitleDef->Value(0);
    d.txtPartsListTitle(0)->Text("POS");
    d.cmdApply_Click();

    QStringList stored = StoredKeys();
    stored.sort();
    EXPECT_EQ(stored, (QStringList{"AttrToNaim", "ObozNaimFrom", "PartsListTitleForDescription", "PartsListTitleForItem",
                                   "PartsListTitleForPartNumber", "ShowViewScaleIf", "ViewNameLanguage"}));
    EXPECT_EQ(StoredSetting("ViewOfKespBar"), kSettingAbsent) << "not under the program's name";
    EXPECT_EQ(registry::GetSetting(gsKespAppName, gsSettingsSection, "ViewOfKespBar", kSettingAbsent), "1");
    EXPECT_EQ(m_kesp.restarts, 1);
    EXPECT_EQ(gsObozNaimFrom, "1");
    EXPECT_EQ(gsAttrToNaim, "1");
    EXPECT_EQ(gsViewNameLanguage, "1");
    EXPECT_EQ(gsShowViewScaleIf, "1");
    EXPECT_EQ(gsPartsListTitleForItem, "POS");
    EXPECT_EQ(gsPartsListTitleForDescription, "DESCRIPTION");
    EXPECT_TRUE(spec.told.contains("Part Number + Description — в Наименование"));
    EXPECT_FALSE(d.cmdApply->Enabled());

    // The style in force is now "1": clicking round to it again is no change.
    d.cmdViewOfKespBar(1)->Click();
    d.cmdViewOfKespBar(2)->Click();
    d.cmdViewOfKespBar(0)->Click();
    EXPECT_FALSE(d.IsModify("ViewOfKespBar"));
    d.cmdApply_Click();
    EXPECT_EQ(m_kesp.restarts, 1) << "no new style, no restart";
}

TEST_F(Options, TheToolbarButtonsStepThroughTheThreeStyles)
{
    SetMode(Mode::Inventor);
    frmOptions& d = Open();
    const struct {
        int clicked;
        int shownNext;
        const char* pending;
        const char* label;
    } steps[] = {{0, 1, "1", "(без надписей):"}, {1, 2, "2", "(с выпадающими кнопками):"}, {2, 0, "0", "(с надписями):"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.clicked);
        d.cmdViewOfKespBar(s.clicked)->Click();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(d.cmdViewOfKespBar(i)->Visible(), i == s.shownNext) << i;
        EXPECT_EQ(d.Pending("ViewOfKespBar"), s.pending);
        EXPECT_EQ(d.lblToolTipText->Caption(), s.label);
        EXPECT_EQ(d.cmdApply->Enabled(), QString(s.pending) != "0");
    }
    // A stored style that is none of the three shows button 0 and no label.
    ASSERT_TRUE(registry::SaveSetting(gsKespAppName, gsSettingsSection, "ViewOfKespBar", "7"));
    d.Unload();
    FlushDeletes();
    frmOptions& again = Open();
    EXPECT_TRUE(again.cmdViewOfKespBar(0)->Visible());
    EXPECT_EQ(again.lblToolTipText->Caption(), "");
}

// Titles that are the defaults but for case become the defaults on Apply.
TEST_F(Options, PartsListTitlesTypedInAnyCaseBecomeTheDefaults)
{
    StoreSetting("PartsListTitleForItem", "POS");
    SetMode(Mode::Inventor);
    frmOptions& d = Open();
    ASSERT_EQ(d.chkPartsListTitleDef->Value(), 0);
    EXPECT_TRUE(d.txtPartsListTitle(0)->Enabled());
    d.txtPartsListTitle(0)->Text("item");
    d.txtPartsListTitle(1)->Text("part number");
    d.txtPartsListTitle(2)->Text("description");
    EXPECT_TRUE(d.IsModify("PartsListTitle"));
    d.cmdApply_Click();
    EXPECT_EQ(d.chkPartsListTitleDef->Value(), 1);
    EXPECT_EQ(d.txtPartsListTitle(0)->Text(), "ITEM");
    EXPECT_FALSE(d.txtPartsListTitle(0)->Enabled());
    EXPECT_EQ(StoredSetting("PartsListTitleForItem"), "ITEM");
    EXPECT_EQ(gsPartsListTitleForItem, "ITEM");
    EXPECT_FALSE(d.IsModify("PartsListTitle"));

    // Emptied titles are stored empty and read back as their defaults.
    d.chkPartsListTitleDef->Value(0);
    d.txtPartsListTitle(1)->Text("");
    d.cmdApply_Click();
    EXPECT_EQ(StoredSetting("PartsListTitleForPartNumber"), "");
    EXPECT_EQ(gsPartsListTitleForPartNumber, "PART NUMBER");
}

// The tip of the blank's name source names the item chosen (the tips of
// items 2 and 3 came the other way round).
TEST_F(Options, TheBlankNameSourceExplainsTheChosenItem)
{
    SetMode(Mode::Inventor);
    frmOptions& d = Open();
    const char* const tips[] = {"Наименованием изделия-заготовки будет имя файла-заготовки",
                                "Наименованием изделия-заготовки будет Part Number файла-заготовки",
                                "Наименованием изделия-заготовки будет Part Number + Description файла-заготовки",
                                "Наименованием изделия-заготовки будет Description файла-заготовки"};
    for (int i : {0, 3, 2, 1}) {
        SCOPED_TRACE(i);
        d.cboZagotNaimFrom->ListIndex(i);
        EXPECT_EQ(d.cboZagotNaimFrom->ToolTipText(), QString::fromUtf8(tips[i]));
        EXPECT_EQ(d.Pending("ZagotNaimFrom"), QString::number(i));
        EXPECT_EQ(d.IsModify("ZagotNaimFrom"), i != 1);
    }
}

TEST_F(Options, SymbolWidthsTakeNumbersAndApplyWritesAllSixteen)
{
    StoreSetting("PoziSymbolWidth3", "4");
    SetMode(Mode::ProE);
    frmOptions& d = Open();
    const struct {
        const char* text;
        bool valid;
    } cases[] = {{"2,5", true}, {" 1 ", true}, {"2.5", false} /* the user's locale: Russian */, {"abc", false},
                 {"", false}, {"3", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        d.txtPoziSymWidth->Text(c.text);
        EXPECT_EQ(d.txtPoziSymWidth->property("textIsRed").toBool(), !c.valid);
    }
    EXPECT_FALSE(d.IsModify("PoziSymbolWidth")) << "back at the width in force";
    d.txtPoziSymWidth->Text("2,5");
    EXPECT_TRUE(d.IsModify("PoziSymbolWidth"));
    d.cboPoziSym->ListIndex(3);
    EXPECT_EQ(d.txtPoziSymWidth->Text(), "4") << "the other symbol's width in force";
    d.cboPoziSym->ListIndex(0);
    EXPECT_EQ(d.txtPoziSymWidth->Text(), "3") << "the width in force, not the edit";
    d.txtPoziSymWidth->Text("2");
    d.cmdApply_Click();
    QStringList widths;
    for (int i = 0; i < 16; ++i)
        widths << StoredSetting(QStringLiteral("PoziSymbolWidth%1").arg(i));
    EXPECT_EQ(widths.join(','), "2,3,3,4,3,3,3,3,3,3,3,3,3,3,3,3");
    EXPECT_EQ(gsArrPoziSymbolWidth[0], "2");
    EXPECT_FALSE(d.cmdApply->Enabled());
}

TEST_F(Options, TheShelfColourShowsItsSampleAndIsTakenOnApply)
{
    SetMode(Mode::ProE);
    FakeUlda ulda;
    gpUldaOptions = &ulda;
    frmOptions& d = Open();
    ASSERT_EQ(d.icColor->Count(), 3);
    d.icColor->SelectedItem(2);
    EXPECT_EQ(d.Pending("HolmarLeaderElbowColor"), "1");
    EXPECT_EQ(d.lblElbowColor->ToolTipText(), "Красный");
    EXPECT_EQ(d.icColor->ToolTipText(), "Красный");
    EXPECT_EQ(d.lblElbowColor->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    d.icColor->SelectedItem(1);
    EXPECT_EQ(d.lblElbowColor->ToolTipText(), "По умолчанию");
    EXPECT_FALSE(d.IsModify("HolmarLeaderElbowColor"));
    d.icColor->SelectedItem(3);
    d.chkBox(7)->Value(1);
    EXPECT_TRUE(d.optViewPieces(1)->Enabled());
    d.optViewPieces(1)->Value(true);
    d.cmdApply_Click();
    EXPECT_EQ(StoredSetting("HolmarLeaderElbowColor"), "2");
    EXPECT_EQ(gsHolmarLeaderElbowColor, "2");
    EXPECT_EQ(gsViewChildCount, "1");
    EXPECT_EQ(gsViewPieces, "1");
}

// Without the adapter the colour list stays empty and the dialog opens.
TEST_F(Options, WithoutTheProEAdapterTheDialogStillOpens)
{
    SetMode(Mode::ProE);
    frmOptions& d = Open();
    EXPECT_EQ(d.icColor->Count(), 0);
    EXPECT_EQ(d.Pending("HolmarLeaderElbowColor"), "-1");
    EXPECT_FALSE(d.cmdApply->Enabled());
}

// In the Pro/ENGINEER mode the adapter's own name rule comes first; the
// other modes do not ask it.
TEST_F(Options, TheProEAdapterChecksParameterNamesInItsMode)
{
    FakeUlda ulda;
    gpUldaOptions = &ulda;
    for (Mode mode : {Mode::ProE, Mode::Inventor}) {
        SCOPED_TRACE(mode == Mode::ProE ? "Pro/E" : "Inventor");
        ulda.rejected.clear();
        SetMode(mode);
        frmOptions& d = Open();
        d.lvParam->SelectedItem(4);
        d.lvParam->topLevelItem(3)->setText(0, "a-b");
        EXPECT_EQ(ulda.rejected, mode == Mode::ProE ? QStringList{"A-B"} : QStringList{});
        EXPECT_EQ(d.lvParam->ItemText(4), mode == Mode::ProE ? "" : "A-B");
        d.Unload();
        FlushDeletes();
    }
}

// The Inventor page's button has the Inventor adapter split its template
// while the dialog and its opener are out of the way.
TEST_F(Options, TheInventorTemplateButtonSplitsThroughTheAdapter)
{
    SetMode(Mode::Inventor);
    forms::Form owner("frmTitle1");
    owner.Show();
    frmOptions& d = Open();
    d.FormOwner(&owner);
    bool ownerHidden = false;
    bool dialogHidden = false;
    m_kesp.duringSplit = [&] {
        ownerHidden = !owner.isVisible();
        dialogHidden = !d.isVisible();
    };
    QTimer::singleShot(0, [] {
        if (frmOptions* dialog = frmOptions::Existing())
            dialog->Hide();
    });
    d.cmdFramesUpdateAI->Click();
    EXPECT_EQ(m_kesp.splits, 1);
    EXPECT_TRUE(ownerHidden);
    EXPECT_TRUE(dialogHidden);
    EXPECT_TRUE(owner.isVisible()) << "shown again";
    owner.Unload();
}

} // namespace

// A caption laid out tight for the design font shows whole in the
// dialog's own font beside its check mark.
TEST_F(Options, ATightCheckBoxCaptionShowsWhole)
{
    SetMode(Mode::Inventor);
    frmOptions& d = Open();
    d.Show();
    forms::CheckBox* metres = d.chkBox(13);
    ASSERT_EQ(metres->Caption(), "Длина в метрах");
    const QStyle* style = metres->style();
    const int mark = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, metres)
        + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, metres);
    EXPECT_LE(forms::TextWidth(metres->font(), metres->Caption()) + mark * forms::TwipsPerPixelX, metres->Width());

    d.Unload();
}
