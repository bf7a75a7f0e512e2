#include "mavo/options/frmOptionsKeys.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "platform/registry/Settings.h"
#include "quorvanet/IclsAttDoc.h"

#include <vector>

namespace {

QString Flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// The four comma-list keys compare with what the store holds.
QString Stored(const QString& key, const QString& defaultValue)
{
    return registry::GetSetting(gsAppEXEName, gsSettingsSection, key, defaultValue);
}

} // namespace

const QString gsKespAppName = QStringLiteral("Kesp");

namespace {

std::vector<OptionKey> BuildKeys()
{
    using enum OptionShape;
    auto check = [](const char* key, int index, bool& variable, bool taken = false) {
        OptionKey row{QString::fromLatin1(key), Check, QStringLiteral("chkBox"), index, [&variable] { return Flag(variable); },
                      {}};
        if (taken)
            row.take = [&variable](const QString& v) { variable = v == QLatin1String("1"); };
        return row;
    };
    auto text = [](const char* key, OptionShape shape, const char* control, QString& variable, bool taken = false) {
        OptionKey row{QString::fromLatin1(key), shape, QString::fromLatin1(control), -1, [&variable] { return variable; },
                      {}};
        if (taken)
            row.take = [&variable](const QString& v) { variable = v; };
        return row;
    };
    auto textCheck = [](const char* key, int index, QString& variable, bool taken = false) {
        OptionKey row{QString::fromLatin1(key), Check, QStringLiteral("chkBox"), index, [&variable] { return variable; },
                      {}};
        if (taken)
            row.take = [&variable](const QString& v) { variable = v; };
        return row;
    };
    auto list = [](const char* key, const QString& defaultValue) {
        return OptionKey{QString::fromLatin1(key), Text, QString(), -1,
                         [key = QString::fromLatin1(key), defaultValue] { return Stored(key, defaultValue); }, {}};
    };
    return {
        check("AddListOfRegistration", 4, gbAddListOfRegistration),
        check("CustomFields", 1, gbCustomFields),
        check("AccountFields", 20, gbAccountFields),
        check("ReplaceXOnMultiplicationSign", 12, gbReplaceXOnMultiplicationSign),
        check("New10LitInd", 6, gbNew10LitInd),
        check("FontItalic", 25, gbFontItalic),
        check("ZoneFields", 2, gbZoneFields),
        {QStringLiteral("ViewOfKespBar"), Text, QString(), -1, [] { return KespBarStored(); }, {}},
        check("CarryOfRecords", 19, gbCarryOfRecords),
        {QStringLiteral("FirstItem"), Text, QStringLiteral("txtFirstItem"), -1, [] { return QString::number(gnFirstItem); },
         {}},
        list("ItemsStepBeteenRecords", QStringLiteral("1,1,1,1,1,1")),
        list("ItemsReserveBeteenSections", QStringLiteral("0,0,0,0,0,0")),
        text("VariantSpec", ListIndex, "cboItemRule", gsVariantSpec),
        list("EmptyRowsBeteenRecords", QStringLiteral("0,0,0,0,0,0,0,0")),
        list("EmptyRowsBeteenSections", QStringLiteral("1,1,1,1,1,1,1")),
        check("MarkOriginalAndBorrow", 3, gbMarkOriginalAndBorrow, true),
        text("SymbolOriginal", Text, "", gsSymbolOriginal, true),
        text("SymbolBorrow", Text, "", gsSymbolBorrow, true),
        check("LenOnlyMetr", 13, gbLenOnlyMetr),
        check("PedaWithNewPage", 11, gbPedaWithNewPage),
        check("ObozRecognition", 8, gbObozRecognition),
        text("PageApprovalNote", Text, "", gsPageApprovalNote),
        text("DocsForWiring", Text, "", gsDocsForWiring),
        text("MassForDetaLessDrawing", ListIndex, "cboMassBCH", gsMassForDetaLessDrawing),
        check("GroupStan", 5, gbGroupStan),
        check("GroupPrch", 9, gbGroupPrch),
        check("GroupMate", 10, gbGroupMate),
        text("Standards", Text, "", gsStandards),
        text("ObozNaimFrom", ListIndex, "cboObozNaimFrom", gsObozNaimFrom),
        text("ObozNaimToPartNumber", ListIndex, "cboToPnum", gsObozNaimToPartNumber),
        text("AttrToNaim", ListIndex, "cboAttrToNaim", gsAttrToNaim),
        text("ZagotNaimFrom", ListIndex, "cboZagotNaimFrom", gsZagotNaimFrom),
        check("PrimaryUsedFromObozDoc", 26, gbPrimaryUsedFromObozDoc),
        text("IzmlRecord", Text, "", gsIzmlRecord),
        check("LogoAdd", 27, gbLogoAdd),
        text("LogoPath", Text, "txtLogoPath", gsLogoPath),
        check("OnlyKg", 16, gbOnlyKg, true),
        text("LinesIntWeight", ListIndex, "cboLinesIntWeight", gsLinesIntWeight, true),
        text("LinesExtWeight", ListIndex, "cboLinesExtWeight", gsLinesExtWeight, true),
        text("ExcelFontName", ListText, "cboFonts", gsExcelFontName, true),
        text("ProjIndexName", ListText, "cboProjIndexName", gsProjIndexName),
        text("FirstPageNumber", ListText, "cboFirstPageNumber", gsFirstPageNumber),
        {QStringLiteral("PositionOfLite"), OptionIndex, QStringLiteral("optPosOfLite"), -1,
         [] { return goAttDoc ? goAttDoc->aLitePos() : QStringLiteral("0"); }, {}},
        text("PrchSortBy", OptionIndex, "optPrchSortBy", gsPrchSortBy, true),
        textCheck("ViewDetaMass", 14, gsViewDetaMass),
        textCheck("ViewDetaGeom", 15, gsViewDetaGeom),
        text("FormatLBH", OptionIndex, "optFormatLBH", gsFormatLBH),
        textCheck("ViewChildCount", 7, gsViewChildCount, true),
        text("ViewPieces", OptionIndex, "optViewPieces", gsViewPieces),
        textCheck("LBHSpaces", 17, gsLBHSpaces),
        text("ViewNameLanguage", ListIndex, "cboViewNameLang", gsViewNameLanguage, true),
        text("ShowViewScaleIf", OptionIndex, "optShowScaleIf", gsShowViewScaleIf),
        text("HolmarLeaderElbowColor", Text, "", gsHolmarLeaderElbowColor, true),
    };
}

} // namespace

QString KespBarStored()
{
    return registry::GetSetting(gsKespAppName, gsSettingsSection, QStringLiteral("ViewOfKespBar"), QStringLiteral("0"));
}

std::span<const OptionKey> OptionKeys()
{
    static const std::vector<OptionKey> keys = BuildKeys();
    return keys;
}

const OptionKey* FindOptionKey(const QString& key)
{
    for (const OptionKey& row : OptionKeys()) {
        if (row.key == key)
            return &row;
    }
    return nullptr;
}
