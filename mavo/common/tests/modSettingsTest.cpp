#include "mavo/common/modSettings.h"

#include "FakeAttDoc.h"
#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modGlobals.h"
#include "platform/basic/BasicError.h"
#include "platform/basic/Locale.h"
#include "platform/basic/tests/TestTexts.h"
#include "platform/desktop/DesktopFake.h"
#include "platform/desktop/MsgBox.h"
#include "platform/registry/Registry.h"
#include "platform/registry/Settings.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

enum class When { Always, CadMode, ProEMode };

// A settings variable seen as text: flags read "on" / "off", number lists
// are joined by ",". `poison` puts a value there that differs from the
// key's default (for a flag: its other state).
struct Var {
    std::function<QString()> get;
    std::function<void(const QString& byDefault)> poison;
};

Var V(QString& v)
{
    return {[&v] { return v; }, [&v](const QString&) { v = QStringLiteral("unread"); }};
}
Var V(bool& v)
{
    return {[&v] { return v ? QStringLiteral("on") : QStringLiteral("off"); },
            [&v](const QString& byDefault) { v = byDefault == QLatin1String("off"); }};
}
Var V(qint32& v)
{
    return {[&v] { return QString::number(v); }, [&v](const QString&) { v = -99; }};
}
Var V(double& v)
{
    return {[&v] { return QString::number(v); }, [&v](const QString&) { v = -99.0; }};
}
template <std::size_t N>
Var V(std::array<qint32, N>& a)
{
    return {[&a] {
                QStringList items;
                for (qint32 x : a)
                    items.append(QString::number(x));
                return items.join(',');
            },
            [&a](const QString&) { a.fill(-99); }};
}

std::shared_ptr<FakeAttDoc> g_record;

Var LitePos()
{
    return {[] { return g_record->aLitePos(); }, [](const QString&) { g_record->aLitePos(QStringLiteral("unread")); }};
}

struct KeyRow {
    QString key;
    Var var;
    QString byDefault; // what an empty store gives
    When when;
};

// Every key of the reader, its variable and what an absent key reads as.
std::vector<KeyRow> KeyTable()
{
    std::vector<KeyRow> t = {
        {"ExcelFontName", V(gsExcelFontName), "ISOCPEUR", When::Always},
        {"AddListOfRegistration", V(gbAddListOfRegistration), "on", When::Always},
        {"CustomFields", V(gbCustomFields), "on", When::Always},
        {"AccountFields", V(gbAccountFields), "on", When::Always},
        {"ZoneFields", V(gbZoneFields), "on", When::Always},
        {"ReplaceXOnMultiplicationSign", V(gbReplaceXOnMultiplicationSign), "off", When::Always},
        {"New10LitInd", V(gbNew10LitInd), "off", When::Always},
        {"FontItalic", V(gbFontItalic), "on", When::Always},
        {"LinesIntWeight", V(gsLinesIntWeight), "2", When::Always},
        {"LinesExtWeight", V(gsLinesExtWeight), "2", When::Always},
        {"ProjIndexName", V(gsProjIndexName), U("Код"), When::Always},
        {"RenewIzmeDate", V(gsRenewIzmeDate), "0", When::Always},
        {"RenewDesiDate", V(gsRenewDesiDate), "0", When::Always},
        {"RenewChecDate", V(gsRenewChecDate), "0", When::Always},
        {"RenewTconDate", V(gsRenewTconDate), "0", When::Always},
        {"RenewAddfDate", V(gsRenewAddfDate), "0", When::Always},
        {"RenewNconDate", V(gsRenewNconDate), "0", When::Always},
        {"RenewApprDate", V(gsRenewApprDate), "0", When::Always},
        {"PrimaryUsedFromObozDoc", V(gbPrimaryUsedFromObozDoc), "on", When::Always},
        {"IzmlRecord", V(gsIzmlRecord), U("Все"), When::Always},
        {"LogoAdd", V(gbLogoAdd), "off", When::Always},
        {"LogoPath", V(gsLogoPath), "", When::Always},
        {"FirstPageNumber", V(gsFirstPageNumber), "1", When::Always},
        {"PositionOfLite", LitePos(), "0", When::Always},
        {"Autosorting", V(gbAutosorting), "on", When::Always},
        {"PedaWithNewPage", V(gbPedaWithNewPage), "off", When::Always},
        {"ObozRecognition", V(gbObozRecognition), "on", When::Always},
        {"FirstItem", V(gnFirstItem), "1", When::Always},
        {"ItemsStepBeteenRecords", V(gnItemsStepBeteenRecords), "1,1,1,1,1,1", When::Always},
        {"ItemsReserveBeteenSections", V(gnItemsReserveBeteenSections), "0,0,0,0,0,0", When::Always},
        {"VariantSpec", V(gsVariantSpec), "0", When::Always},
        {"EmptyRowsBeteenRecords", V(gnEmptyRowsBeteenRecords), "0,0,0,0,0,0,0,0", When::Always},
        // The shipped default has seven items, so the fill value gives all nine.
        {"EmptyRowsBeteenSections", V(gnEmptyRowsBeteenSections), "1,1,1,1,1,1,1,1,1", When::Always},
        {"PageApprovalNote", V(gsPageApprovalNote), U("Размножать по особому указанию"), When::Always},
        {"DocsForWiring", V(gsDocsForWiring), U("МЭ,Э3,Э4,ТЭ4,ТБ"), When::Always},
        {"MassForDetaLessDrawing", V(gsMassForDetaLessDrawing), "1", When::Always},
        {"MarkOriginalAndBorrow", V(gbMarkOriginalAndBorrow), "on", When::Always},
        {"SymbolOriginal", V(gsSymbolOriginal), "0", When::Always},
        {"SymbolBorrow", V(gsSymbolBorrow), "1", When::Always},
        {"LenOnlyMetr", V(gbLenOnlyMetr), "on", When::Always},
        {"GroupStan", V(gbGroupStan), "on", When::Always},
        {"GroupPrch", V(gbGroupPrch), "on", When::Always},
        {"GroupMate", V(gbGroupMate), "on", When::Always},
        {"Standards", V(gsStandards), U("GOST,ГОСТ"), When::Always},
        {"StanSortBy", V(gsStanSortBy), "0", When::Always},
        {"PrchSortBy", V(gsPrchSortBy), "0", When::Always},
        {"ViewCodes", V(gbViewCodes), "off", When::Always},
        {"ShowMessage", V(gbShowMessage), "on", When::Always},
        {"CarryOfRecords", V(gbCarryOfRecords), "off", When::Always},

        {"DovrelDocSystem", V(gbDovrelDocSystem), "off", When::CadMode},
        {"ViewNotes", V(gbViewNotes), "off", When::CadMode},
        {"FindPartDraw", V(gbFindPartDraw), "off", When::CadMode},
        {"ZagotNaimFrom", V(gsZagotNaimFrom), "1", When::CadMode},
        {"ObozNaimFrom", V(gsObozNaimFrom), "2", When::CadMode},
        {"ObozNaimToPartNumber", V(gsObozNaimToPartNumber), "0", When::CadMode},
        {"AttrToNaim", V(gsAttrToNaim), "0", When::CadMode},
        {"OnlyKg", V(gbOnlyKg), "off", When::CadMode},
        {"ViewDetaMass", V(gsViewDetaMass), "0", When::CadMode},
        {"ViewDetaGeom", V(gsViewDetaGeom), "0", When::CadMode},
        {"FormatLBH", V(gsFormatLBH), "1", When::CadMode},
        {"LBHSpaces", V(gsLBHSpaces), "1", When::CadMode},
        {"ViewChildCount", V(gsViewChildCount), "0", When::CadMode},
        {"ViewPieces", V(gsViewPieces), "0", When::CadMode},
        {"ViewNameLanguage", V(gsViewNameLanguage), "0", When::CadMode},
        {"ShowViewScaleIf", V(gsShowViewScaleIf), "0", When::CadMode},
        {"PartsListTitleForItem", V(gsPartsListTitleForItem), "ITEM", When::CadMode},
        {"PartsListTitleForPartNumber", V(gsPartsListTitleForPartNumber), "PART NUMBER", When::CadMode},
        {"PartsListTitleForDescription", V(gsPartsListTitleForDescription), "DESCRIPTION", When::CadMode},
        {"AttrNamesForLength", V(gsArrAttrNames[0]), "L,PL,G_L", When::CadMode},
        {"AttrNamesForWidth", V(gsArrAttrNames[1]), "Width", When::CadMode},
        {"AttrNamesForHeight", V(gsArrAttrNames[2]), "Height", When::CadMode},
        {"AttrNamesForArea", V(gsArrAttrNames[3]), "Area", When::CadMode},
        {"AttrNamesForVolume", V(gsArrAttrNames[4]), "Volume", When::CadMode},
        {"TTIndentedLine", V(gbTTIndentedLine), "off", When::CadMode},
        {"TTLineSpacing", V(gdTTLineSpacing), "1", When::CadMode},
    };
    for (std::size_t i = 0; i < gsArrPoziSymbolWidth.size(); ++i)
        t.push_back({"PoziSymbolWidth" + QString::number(i), V(gsArrPoziSymbolWidth[i]), "3", When::ProEMode});
    t.push_back({"HolmarLeaderElbowColor", V(gsHolmarLeaderElbowColor), "-1", When::ProEMode});
    return t;
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_desktop.displayFonts = QStringList({"ISOCPEUR", "GOST 2.304-81 type A", "DejaVu Sans"});
        gsAppEXEName = QStringLiteral("mavo");
        g_record = std::make_shared<FakeAttDoc>();
        goAttDoc = g_record;
        SetModes(false, false);
    }
    void TearDown() override
    {
        SetModes(false, false);
        goAttDoc.reset();
        g_record.reset();
    }

    static void SetModes(bool catia, bool proE)
    {
        gbInventorMode = false;
        gbSolidWorksMode = false;
        gbCatiaMode = catia;
        gbProEMode = proE;
    }

    void PoisonAll()
    {
        for (const KeyRow& row : m_table)
            row.var.poison(row.byDefault);
    }

    void Store(const QString& key, const QString& value)
    {
        ASSERT_TRUE(registry::SaveSetting(gsAppEXEName, QStringLiteral("Settings"), key, value));
    }

    const KeyRow& Row(const QString& key) const
    {
        for (const KeyRow& row : m_table) {
            if (row.key == key)
                return row;
        }
        throw std::runtime_error("no such key in the table");
    }

    registry::TempPlatformRoot m_root;
    desktop::MsgBoxRecorder m_boxes;
    desktop::DesktopFake m_desktop;
    std::vector<KeyRow> m_table = KeyTable();
};

} // namespace

TEST_F(SettingsTest, EmptyStoreGivesEveryDefaultOnceItsModeIsSet)
{
    SetModes(true, true);
    PoisonAll();
    GetSettingReg();
    for (const KeyRow& row : m_table)
        EXPECT_EQ(row.var.get(), row.byDefault) << qPrintable(row.key);
    EXPECT_EQ(gsArrStd, QStringList({"GOST", U("ГОСТ")}));
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(SettingsTest, ModeOnlyKeysStayUnreadUntilTheirModeIsSet)
{
    struct Pass {
        bool catia;
        bool proE;
        bool cadKeysRead;
        bool proEKeysRead;
    };
    const Pass passes[] = {
        {false, false, false, false},
        {true, false, true, false},
        {false, true, true, true}, // the Pro/ENGINEER mode is a CAD mode too
    };
    for (const Pass& pass : passes) {
        // Stored values that read differently from the poison: a flag in its
        // default state, anything else "7".
        for (const KeyRow& row : m_table) {
            const QString& d = row.byDefault;
            Store(row.key, d == "on" ? "1" : d == "off" ? "0" : "7");
        }
        PoisonAll();
        std::vector<QString> poisoned;
        for (const KeyRow& row : m_table)
            poisoned.push_back(row.var.get());

        SetModes(pass.catia, pass.proE);
        GetSettingReg();
        for (std::size_t i = 0; i < m_table.size(); ++i) {
            const KeyRow& row = m_table[i];
            const bool read = row.when == When::Always || (row.when == When::CadMode && pass.cadKeysRead)
                              || (row.when == When::ProEMode && pass.proEKeysRead);
            if (read)
                EXPECT_NE(row.var.get(), poisoned[i]) << qPrintable(row.key) << " was not read";
            else
                EXPECT_EQ(row.var.get(), poisoned[i]) << qPrintable(row.key) << " was read";
        }
    }
}

TEST_F(SettingsTest, EachRuleCorrectsTheStoredValueOnReading)
{
    struct Case {
        const char* key;
        const char* stored;
        const char* reads;
    };
    const Case cases[] = {
        // Flag rule: anything but exactly "0" is on.
        {"AddListOfRegistration", "0", "off"},
        {"AddListOfRegistration", "2", "on"},
        {"AddListOfRegistration", "", "on"},
        {"ReplaceXOnMultiplicationSign", "yes", "on"},
        {"CarryOfRecords", " 0", "on"},
        // ... except DovrelDocSystem, on only when exactly "1".
        {"DovrelDocSystem", "2", "off"},
        {"DovrelDocSystem", "1", "on"},
        {"DovrelDocSystem", "", "off"},
        {"LinesIntWeight", "0", "2"},
        {"LinesIntWeight", "4", "2"},
        {"LinesIntWeight", "3", "3"},
        {"LinesExtWeight", "1", "1"},
        {"LinesExtWeight", "", "2"},
        {"ProjIndexName", "Шифр", "Шифр"},
        {"ProjIndexName", "шифр", "Код"},
        {"IzmlRecord", "Зам.", "Зам."},
        {"IzmlRecord", "зам.", "Все"},
        {"RenewIzmeDate", "0", "0"},
        {"RenewIzmeDate", "x", "1"},
        {"RenewApprDate", "", "1"},
        {"StanSortBy", "2", "1"},
        {"FirstPageNumber", "9", "9"},
        {"FirstPageNumber", "10", "1"},
        {"FirstPageNumber", "0", "1"},
        {"FirstPageNumber", "", "1"},
        {"PositionOfLite", "2", "2"},
        {"PositionOfLite", "3", "0"},
        {"FirstItem", "15", "15"},
        {"FirstItem", "2,5", "2"}, // the user's locale, a half to the even neighbour
        {"FirstItem", "3,5", "4"},
        {"ItemsStepBeteenRecords", "1,2,3,4,5,6", "1,2,3,4,5,6"},
        {"ItemsStepBeteenRecords", "2,2,2", "1,1,1,1,1,1"},
        {"ItemsReserveBeteenSections", "1,2,3,4,5,6,7", "0,0,0,0,0,0"},
        {"EmptyRowsBeteenRecords", "", "0,0,0,0,0,0,0,0"},
        {"EmptyRowsBeteenSections", "0,1,2,3,4,5,6,7,8", "0,1,2,3,4,5,6,7,8"},
        {"VariantSpec", "1", "1"},
        {"VariantSpec", "2", "0"},
        {"MassForDetaLessDrawing", "2", "2"},
        {"MassForDetaLessDrawing", "3", "1"},
        {"LogoPath", " /x/logo.png ", " /x/logo.png "}, // no trimming
        {"SymbolOriginal", "", ""},
        {"Standards", "", "GOST,ГОСТ"},
        {"Standards", "ISO", "ISO"},
        {"ZagotNaimFrom", "3", "3"},
        {"ZagotNaimFrom", "4", "2"}, // the fallback is not the default
        {"ObozNaimFrom", "3", "2"},
        {"ObozNaimToPartNumber", "3", "3"},
        {"ObozNaimToPartNumber", "4", "0"},
        {"AttrToNaim", "3", "0"},
        {"ViewDetaMass", "1", "1"},
        {"ViewDetaMass", "2", "0"},
        {"FormatLBH", "", "0"},
        {"PartsListTitleForItem", "", "ITEM"},
        {"PartsListTitleForItem", "POS", "POS"},
        {"PartsListTitleForDescription", "", "DESCRIPTION"},
        {"AttrNamesForLength", "", ""},
        {"TTLineSpacing", "1,5", "1.5"},
        {"TTLineSpacing", "abc", "1"},
        {"PoziSymbolWidth3", "2,5", "2,5"},
        {"PoziSymbolWidth3", "x", "3"},
        {"PoziSymbolWidth15", "", "3"},
        {"HolmarLeaderElbowColor", "255", "255"},
        {"ExcelFontName", "GOST 2.304-81 type A", "GOST 2.304-81 type A"},
        {"ExcelFontName", "DejaVu Sans", "DejaVu Sans"},
        {"ExcelFontName", "dejavu sans", "ISOCPEUR"}, // compared exactly
        {"ExcelFontName", "Times New Roman", "ISOCPEUR"}, // not installed
        {"ExcelFontName", "", "ISOCPEUR"},
    };
    SetModes(true, true);
    for (const Case& c : cases) {
        ASSERT_TRUE(registry::DeleteSetting(gsAppEXEName));
        Store(U(c.key), U(c.stored));
        GetSettingReg();
        EXPECT_EQ(Row(U(c.key)).var.get(), U(c.reads)) << c.key << " = \"" << c.stored << "\"";
    }
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

TEST_F(SettingsTest, NumbersAreReadInTheUsersLocale)
{
    struct Case {
        bool english;
        const char* stored;
        double spacing;
        qint32 firstItem;
    };
    const Case cases[] = {
        {false, "1,5", 1.5, 2},
        {false, "1.5", 1.0, 1}, // no number under the Russian locale
        {true, "1.5", 1.5, 2},
    };
    const basic::Locale saved = basic::CurrentLocale();
    SetModes(true, false);
    for (const Case& c : cases) {
        basic::SetLocale(c.english ? basic::Locale::English() : basic::Locale::Russian());
        Store("TTLineSpacing", c.stored);
        Store("FirstItem", c.stored);
        GetSettingReg();
        EXPECT_EQ(gdTTLineSpacing, c.spacing) << c.stored << (c.english ? " en" : " ru");
        EXPECT_EQ(gnFirstItem, c.firstItem) << c.stored << (c.english ? " en" : " ru");
    }
    basic::SetLocale(saved);
}

TEST_F(SettingsTest, ReadersNeverWrite)
{
    // An empty store stays empty: not even the application's key appears.
    SetModes(true, true);
    GetSettingReg();
    EXPECT_FALSE(registry::KeyExists(registry::HKEY_CURRENT_USER, registry::SettingsKey(gsAppEXEName)));
    EXPECT_FALSE(QFileInfo::exists(registry::HiveFilePath(registry::HKEY_CURRENT_USER)));

    // A value that breaks its rule is corrected in memory only, every time.
    Store("LinesIntWeight", "7");
    Store("FirstItem", "abc");
    for (int run = 0; run < 2; ++run) {
        GetSettingReg();
        EXPECT_EQ(gsLinesIntWeight, "2");
    }
    EXPECT_EQ(registry::GetSetting(gsAppEXEName, "Settings", "LinesIntWeight"), "7");
    EXPECT_EQ(registry::GetSetting(gsAppEXEName, "Settings", "FirstItem"), "abc");
    EXPECT_EQ(registry::ValueNames(registry::HKEY_CURRENT_USER, registry::SettingsKey(gsAppEXEName, "Settings")).size(),
              2);
}

// The reader once stopped at the first value that was no number, which left
// every later key of the first run empty. Now the bad key takes its default,
// the message still shows, and the reading goes on.
TEST_F(SettingsTest, ANonNumberIsReportedAndTheKeyTakesItsDefault)
{
    struct Case {
        const char* key;
        const char* stored;
        const char* reads;
    };
    const Case cases[] = {
        {"FirstItem", "abc", "1"},
        {"FirstItem", "", "1"},
        {"FirstItem", "99999999999", "1"}, // too big for 32 bits
        {"ItemsStepBeteenRecords", "1,1,x,1,1,1", "1,1,1,1,1,1"},
        {"ItemsReserveBeteenSections", "1,1,1,1,1,", "0,0,0,0,0,0"},
        {"EmptyRowsBeteenRecords", "1,1,1,1,1,1,1,a", "0,0,0,0,0,0,0,0"},
        {"EmptyRowsBeteenSections", "a,1,1,1,1,1,1,1,1", "1,1,1,1,1,1,1,1,1"},
    };
    SetModes(true, false);
    for (const Case& c : cases) {
        ASSERT_TRUE(registry::DeleteSetting(gsAppEXEName));
        Store(U(c.key), U(c.stored));
        Store("CarryOfRecords", "1");  // the last key of every run
        Store("TTLineSpacing", "2,5"); // the last CAD-only key
        PoisonAll();
        m_boxes.Clear();

        GetSettingReg();
        EXPECT_EQ(Row(U(c.key)).var.get(), U(c.reads)) << c.key << " = \"" << c.stored << "\"";
        ASSERT_EQ(m_boxes.Boxes().size(), 1u) << c.key;
        const desktop::MsgBoxRequest& box = m_boxes.Boxes().front();
        EXPECT_TRUE(box.prompt.startsWith("GetSettingReg: ")) << qPrintable(box.prompt);
        EXPECT_GT(box.prompt.size(), QString("GetSettingReg: ").size());
        EXPECT_EQ(box.buttons, desktop::vbOKOnly);
        EXPECT_EQ(box.IconName(), "none");
        // Every later key was read all the same.
        EXPECT_TRUE(gbCarryOfRecords) << c.key;
        EXPECT_EQ(gdTTLineSpacing, 2.5) << c.key;
        EXPECT_EQ(gsVariantSpec, "0") << c.key;
        EXPECT_EQ(gsPageApprovalNote, U("Размножать по особому указанию")) << c.key;
    }
}

TEST_F(SettingsTest, TitleBlockFieldTableIsReadFirstWithoutRules)
{
    for (int row = 0; row < kAttrToModelRows; ++row) {
        for (int cell = 0; cell < 4; ++cell)
            gtArrAttrToModel(cell, row) = QStringLiteral("old");
    }
    Store("AttrubuteToModel7", "MASS_PARAM");
    Store("AttrubuteToTitle7", "1");
    Store("AttrubuteToTitle37", "yes");
    Store("AttrubuteToModel37", " Ном ");
    GetSettingReg();
    for (int row = 0; row < kAttrToModelRows; ++row) {
        const bool stored = row == 7 || row == 37;
        if (!stored) {
            EXPECT_EQ(gtArrAttrToModel(kAttrToModelParam, row), "") << row;
            EXPECT_EQ(gtArrAttrToModel(kAttrToModelFlag, row), "") << row;
        }
        // Run-time values and captions are not the reader's.
        EXPECT_EQ(gtArrAttrToModel(kAttrToModelValue, row), "old") << row;
        EXPECT_EQ(gtArrAttrToModel(kAttrToModelCaption, row), "old") << row;
    }
    EXPECT_EQ(gtArrAttrToModel(kAttrToModelParam, 7), "MASS_PARAM");
    EXPECT_TRUE(AttrToTitleIsOn(7));
    EXPECT_EQ(gtArrAttrToModel(kAttrToModelParam, 37), U(" Ном "));
    EXPECT_EQ(gtArrAttrToModel(kAttrToModelFlag, 37), "yes");
    EXPECT_FALSE(AttrToTitleIsOn(37));
}

TEST_F(SettingsTest, UpdateFlagsAreAllOnOnlyWhileNoneIsStored)
{
    struct Case {
        const char* name;
        const char* key; // stored, or nullptr for a store never configured
        const char* value;
        QString row5;
        QString otherRows;
    };
    const Case cases[] = {
        {"never configured", nullptr, "", QStringLiteral("1"), QStringLiteral("1")},
        {"parameter names only", "AttrubuteToModel30", "MASS", QStringLiteral("1"), QStringLiteral("1")},
        {"one flag off", "AttrubuteToTitle5", "0", QStringLiteral("0"), QString()},
        {"one flag emptied", "AttrubuteToTitle5", "", QString(), QString()},
        {"one flag on", "AttrubuteToTitle5", "1", QStringLiteral("1"), QString()},
    };
    for (const Case& c : cases) {
        static_cast<void>(registry::DeleteSetting(gsAppEXEName));
        for (int row = 0; row < kAttrToModelRows; ++row)
            gtArrAttrToModel(kAttrToModelFlag, row) = QStringLiteral("old");
        if (c.key)
            Store(c.key, c.value);
        GetSettingReg();
        for (int row = 0; row < kAttrToModelRows; ++row)
            EXPECT_EQ(gtArrAttrToModel(kAttrToModelFlag, row), row == 5 ? c.row5 : c.otherRows)
                << c.name << ", row " << row;
    }
}

TEST_F(SettingsTest, StandardsFilterKeepsTheKnownOrder)
{
    struct Case {
        const char* standards;
        QStringList chosen;
    };
    const Case cases[] = {
        {"GOST,ГОСТ", {"GOST", U("ГОСТ")}},
        {"ISO,GOST", {"GOST", "ISO"}},
        {"GOST, ГОСТ", {"GOST"}}, // a blank after the comma is part of the item
        {"ОСТ,ГОСТ,ГОСТ,JIS", {U("ГОСТ"), U("ОСТ"), "JIS"}},
        {"gost", QStringList(11, QString())},
        {"ТУ", QStringList(11, QString())},
        {"", {QString()}},
        {",GOST", {QString()}},
    };
    for (const Case& c : cases) {
        gsStandards = U(c.standards);
        StandardsFilter();
        EXPECT_EQ(gsArrStd, c.chosen) << c.standards;
        EXPECT_EQ(gsArrStdAll,
                  QStringList({"GOST", U("ГОСТ"), U("ОСТ"), U("СТП"), U("СТО"), "ANSI", "BSI", "DIN", "GB", "ISO", "JIS"}));
    }
}

TEST_F(SettingsTest, ListReadersUseTheFillAndLeaveTheArrayOnABadItem)
{
    qint32 fill = 5;
    Store("ItemsStepBeteenRecords", "1,2");
    ItemsStepRead(fill);
    EXPECT_EQ(gnItemsStepBeteenRecords, (std::array<qint32, 6>{5, 5, 5, 5, 5, 5}));

    Store("EmptyRowsBeteenSections", "1,2,3,4,5,6,7,8,9");
    EmptyRowsSectionsRead(fill);
    EXPECT_EQ(gnEmptyRowsBeteenSections, (std::array<qint32, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // The caller (the options dialog) gets the error with its number; the
    // elements before the bad item are not half changed.
    Store("EmptyRowsBeteenSections", "9,9,9,9,x,9,9,9,9");
    try {
        EmptyRowsSectionsRead(fill);
        ADD_FAILURE() << "no error";
    } catch (const basic::BasicError& e) {
        EXPECT_EQ(e.Number, 13);
    }
    EXPECT_EQ(gnEmptyRowsBeteenSections, (std::array<qint32, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    qint32 zero = 0;
    ItemsReserveRead(zero);
    EXPECT_EQ(gnItemsReserveBeteenSections, (std::array<qint32, 6>{}));
    EmptyRowsRecordsRead(zero);
    EXPECT_EQ(gnEmptyRowsBeteenRecords, (std::array<qint32, 8>{}));
    EXPECT_TRUE(m_boxes.Boxes().empty()) << "the list readers show nothing themselves";
}
