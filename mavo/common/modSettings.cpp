#include "mavo/common/modSettings.h"

#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modGlobals.h"
#include "platform/basic/Basic.h"
#include "platform/desktop/Fonts.h"
#include "platform/desktop/Guarded.h"
#include "platform/registry/Settings.h"
#include "quorvanet/IclsAttDoc.h"

#include <QSet>

#include <functional>
#include <initializer_list>

const QString gsSettingsSection = QStringLiteral("Settings");

QString gsExcelFontName;
bool gbAddListOfRegistration = false;
bool gbCustomFields = false;
bool gbAccountFields = false;
bool gbZoneFields = false;
bool gbReplaceXOnMultiplicationSign = false;
bool gbNew10LitInd = false;
bool gbFontItalic = false;
QString gsLinesIntWeight;
QString gsLinesExtWeight;
QString gsProjIndexName;
QString gsRenewIzmeDate;
QString gsRenewDesiDate;
QString gsRenewChecDate;
QString gsRenewTconDate;
QString gsRenewAddfDate;
QString gsRenewNconDate;
QString gsRenewApprDate;
bool gbPrimaryUsedFromObozDoc = false;
QString gsIzmlRecord;
bool gbLogoAdd = false;
QString gsLogoPath;
QString gsFirstPageNumber;
bool gbAutosorting = false;
bool gbPedaWithNewPage = false;
bool gbObozRecognition = false;
qint32 gnFirstItem = 0;
std::array<qint32, 6> gnItemsStepBeteenRecords{};
std::array<qint32, 6> gnItemsReserveBeteenSections{};
QString gsVariantSpec;
std::array<qint32, 8> gnEmptyRowsBeteenRecords{};
std::array<qint32, 9> gnEmptyRowsBeteenSections{};
QString gsPageApprovalNote;
QString gsDocsForWiring;
QString gsMassForDetaLessDrawing;
bool gbMarkOriginalAndBorrow = false;
QString gsSymbolOriginal;
QString gsSymbolBorrow;
bool gbLenOnlyMetr = false;
bool gbGroupStan = false;
bool gbGroupPrch = false;
bool gbGroupMate = false;
QString gsStandards;
QString gsStanSortBy;
QString gsPrchSortBy;
bool gbViewCodes = false;
bool gbShowMessage = false;
bool gbCarryOfRecords = false;

bool gbDovrelDocSystem = false;
bool gbViewNotes = false;
bool gbFindPartDraw = false;
QString gsZagotNaimFrom;
QString gsObozNaimFrom;
QString gsObozNaimToPartNumber;
QString gsAttrToNaim;
bool gbOnlyKg = false;
QString gsViewDetaMass;
QString gsViewDetaGeom;
QString gsFormatLBH;
QString gsLBHSpaces;
QString gsViewChildCount;
QString gsViewPieces;
QString gsViewNameLanguage;
QString gsShowViewScaleIf;
QString gsPartsListTitleForItem;
QString gsPartsListTitleForPartNumber;
QString gsPartsListTitleForDescription;
std::array<QString, 5> gsArrAttrNames;
bool gbTTIndentedLine = false;
double gdTTLineSpacing = 0.0;

std::array<QString, 16> gsArrPoziSymbolWidth;
QString gsHolmarLeaderElbowColor;

QStringList gsArrStdAll;
QStringList gsArrStd;

bool gbGetSpecification = false;
QString gsSpecificationFor;
bool gbAsseUpdate = false;
bool gbAsseSaveAfterUpdate = false;
bool gbAssePrevVerDeleteAfterSave = false;
bool gbOccurencesUpdate = false;
bool gbOccuSaveAfterUpdate = false;
bool gbOccuPrevVerDeleteAfterSave = false;
bool gbRenameOccurences = false;
bool gbCompInSequence = false;
bool gbPoziUpdate = false;
bool gbPoziNotesUpdate = false;
bool gbPoziSymbolsUpdate = false;
bool gbPoziTablesUpdate = false;
bool gbTableUpdate = false;
QString gsObjectTT;
bool gbModelTT = false;

namespace {

const QString kKnownStandards = QStringLiteral("GOST,ГОСТ,ОСТ,СТП,СТО,ANSI,BSI,DIN,GB,ISO,JIS");

// While set, a reading run reads only these keys (an editor reading back
// what it has written); every other variable keeps its value.
const QSet<QString>* s_onlyKeys = nullptr;

bool KeyIsRead(const QString& key)
{
    return !s_onlyKeys || s_onlyKeys->contains(key);
}

QString SettingRead(const QString& key, const QString& defaultValue)
{
    return registry::GetSetting(gsAppEXEName, gsSettingsSection, key, defaultValue);
}

// Runs one step of the reader; false (after the message, OK button alone,
// no icon) when it failed.
bool ReadStep(const std::function<void()>& step)
{
    return desktop::Guarded(desktop::OnError(QStringLiteral("GetSettingReg"), desktop::vbOKOnly), false, [&] {
        step();
        return true;
    });
}

// Reads a key and hands its value to `apply`, which converts it into the
// key's variable. When the store or the conversion fails the reader says so
// and the key takes its default, so that one bad value costs no other key.
void ReadKey(const QString& key, const QString& defaultValue, const std::function<void(const QString&)>& apply)
{
    if (!KeyIsRead(key))
        return;
    if (!ReadStep([&] { apply(SettingRead(key, defaultValue)); }))
        apply(defaultValue);
}

// Flag rule: on unless exactly "0" (an empty stored value too).
void ReadFlag(const QString& key, const char* defaultValue, bool& variable)
{
    ReadKey(key, QString::fromLatin1(defaultValue), [&](const QString& v) { variable = v != QLatin1String("0"); });
}

// A text kept when it is one of `allowed`, else `fallback`.
void ReadOneOf(const QString& key, const QString& defaultValue, std::initializer_list<const char*> allowed,
               const QString& fallback, QString& variable)
{
    ReadKey(key, defaultValue, [&](const QString& v) {
        for (const char* a : allowed) {
            if (v == QString::fromUtf8(a)) {
                variable = v;
                return;
            }
        }
        variable = fallback;
    });
}

// Text flag whose "0" stays and anything else becomes "1".
void ReadTextFlagOff(const QString& key, QString& variable)
{
    ReadKey(key, QStringLiteral("0"), [&](const QString& v) {
        variable = v == QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("1");
    });
}

// Text flag kept only when exactly "1", else "0".
void ReadTextFlagOn(const QString& key, const char* defaultValue, QString& variable)
{
    ReadKey(key, QString::fromLatin1(defaultValue), [&](const QString& v) {
        variable = v == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    });
}

void ReadText(const QString& key, const QString& defaultValue, QString& variable)
{
    ReadKey(key, defaultValue, [&](const QString& v) { variable = v; });
}

void ReadTextNotEmpty(const QString& key, const QString& defaultValue, QString& variable)
{
    ReadKey(key, defaultValue, [&](const QString& v) { variable = v.isEmpty() ? defaultValue : v; });
}

// A whole number as the language converts text: in the user's locale,
// rounded half to even; not a number is "Type mismatch", too big "Overflow".
qint32 WholeNumber(const QString& text)
{
    return basic::CLng(basic::CDbl(text));
}

// The list rule: exactly N items, each a whole number; any other count gives
// nFill in every element.
template <std::size_t N>
std::array<qint32, N> ListValues(const QString& text, qint32 nFill)
{
    const QStringList items = text.split(QLatin1Char(','));
    std::array<qint32, N> values;
    if (items.size() == qsizetype(N)) {
        for (std::size_t i = 0; i < N; ++i)
            values[i] = WholeNumber(items[qsizetype(i)]);
    } else {
        values.fill(nFill);
    }
    return values;
}

// All or nothing: a bad item leaves the elements as they were.
template <std::size_t N>
void ListRead(const QString& key, const QString& defaultValue, std::array<qint32, N>& target, qint32 nFill)
{
    target = ListValues<N>(SettingRead(key, defaultValue), nFill);
}

const QString kItemsStepDefault = QStringLiteral("1,1,1,1,1,1");
const QString kItemsReserveDefault = QStringLiteral("0,0,0,0,0,0");
const QString kEmptyRowsRecordsDefault = QStringLiteral("0,0,0,0,0,0,0,0");
const QString kEmptyRowsSectionsDefault = QStringLiteral("1,1,1,1,1,1,1"); // seven items, as shipped

// A list key inside GetSettingReg, through its list reader: a bad list is
// reported and the key's default text applies (the seven-item default of
// EmptyRowsBeteenSections thus gives the fill value).
template <std::size_t N>
void ReadListInRun(const QString& key, void (*reader)(qint32&), qint32 nFill, const QString& defaultValue,
                   std::array<qint32, N>& target)
{
    if (!KeyIsRead(key))
        return;
    if (!ReadStep([&] { reader(nFill); }))
        target = ListValues<N>(defaultValue, nFill);
}

// A store that was never configured holds no update flag at all; then every
// row is on, so that a first user's Input fills the drawing's title block
// instead of leaving it as it was. Once any flag is stored, each flag keeps
// its meaning and a missing one is off.
void ReadAttrToModelTable()
{
    const QString unset = QStringLiteral("\u0001");
    bool flagStored = false;
    for (int row = 0; row < kAttrToModelRows; ++row) {
        ReadText(AttrToModelKey(row), QString(), gtArrAttrToModel(kAttrToModelParam, row));
        if (!KeyIsRead(AttrToTitleKey(row)))
            continue;
        QString& flag = gtArrAttrToModel(kAttrToModelFlag, row);
        ReadText(AttrToTitleKey(row), unset, flag);
        flagStored = flagStored || flag != unset;
    }
    for (int row = 0; row < kAttrToModelRows; ++row) {
        QString& flag = gtArrAttrToModel(kAttrToModelFlag, row);
        if (flag == unset)
            flag = flagStored ? QString() : QStringLiteral("1");
    }
}

} // namespace

void ItemsStepRead(qint32& nFill)
{
    ListRead(QStringLiteral("ItemsStepBeteenRecords"), kItemsStepDefault, gnItemsStepBeteenRecords, nFill);
}

void ItemsReserveRead(qint32& nFill)
{
    ListRead(QStringLiteral("ItemsReserveBeteenSections"), kItemsReserveDefault, gnItemsReserveBeteenSections, nFill);
}

void EmptyRowsRecordsRead(qint32& nFill)
{
    ListRead(QStringLiteral("EmptyRowsBeteenRecords"), kEmptyRowsRecordsDefault, gnEmptyRowsBeteenRecords, nFill);
}

void EmptyRowsSectionsRead(qint32& nFill)
{
    ListRead(QStringLiteral("EmptyRowsBeteenSections"), kEmptyRowsSectionsDefault, gnEmptyRowsBeteenSections, nFill);
}

void StandardsFilter()
{
    gsArrStdAll = kKnownStandards.split(QLatin1Char(','));
    const QStringList chosen = gsStandards.split(QLatin1Char(','));
    if (chosen.first().isEmpty()) {
        gsArrStd = QStringList{QString()};
        return;
    }
    QStringList result;
    for (const QString& prefix : gsArrStdAll) {
        if (chosen.contains(prefix))
            result.append(prefix);
    }
    // No known prefix chosen: eleven empty entries, as the lists always had.
    gsArrStd = result.isEmpty() ? QStringList(gsArrStdAll.size(), QString()) : result;
}

void GetSettingReg()
{
    ReadAttrToModelTable();

    ReadKey(QStringLiteral("ExcelFontName"), QStringLiteral("ISOCPEUR"), [](const QString& v) {
        gsExcelFontName = desktop::InstalledDisplayFonts().contains(v) ? v : QStringLiteral("ISOCPEUR");
    });
    ReadFlag(QStringLiteral("AddListOfRegistration"), "1", gbAddListOfRegistration);
    ReadFlag(QStringLiteral("CustomFields"), "1", gbCustomFields);
    ReadFlag(QStringLiteral("AccountFields"), "1", gbAccountFields);
    ReadFlag(QStringLiteral("ZoneFields"), "1", gbZoneFields);
    ReadFlag(QStringLiteral("ReplaceXOnMultiplicationSign"), "0", gbReplaceXOnMultiplicationSign);
    ReadFlag(QStringLiteral("New10LitInd"), "0", gbNew10LitInd);
    ReadFlag(QStringLiteral("FontItalic"), "1", gbFontItalic);
    ReadOneOf(QStringLiteral("LinesIntWeight"), QStringLiteral("2"), {"1", "2", "3"}, QStringLiteral("2"),
              gsLinesIntWeight);
    ReadOneOf(QStringLiteral("LinesExtWeight"), QStringLiteral("2"), {"1", "2", "3"}, QStringLiteral("2"),
              gsLinesExtWeight);
    ReadOneOf(QStringLiteral("ProjIndexName"), QStringLiteral("Код"), {"Шифр"}, QStringLiteral("Код"),
              gsProjIndexName);
    ReadTextFlagOff(QStringLiteral("RenewIzmeDate"), gsRenewIzmeDate);
    ReadTextFlagOff(QStringLiteral("RenewDesiDate"), gsRenewDesiDate);
    ReadTextFlagOff(QStringLiteral("RenewChecDate"), gsRenewChecDate);
    ReadTextFlagOff(QStringLiteral("RenewTconDate"), gsRenewTconDate);
    ReadTextFlagOff(QStringLiteral("RenewAddfDate"), gsRenewAddfDate);
    ReadTextFlagOff(QStringLiteral("RenewNconDate"), gsRenewNconDate);
    ReadTextFlagOff(QStringLiteral("RenewApprDate"), gsRenewApprDate);
    ReadFlag(QStringLiteral("PrimaryUsedFromObozDoc"), "1", gbPrimaryUsedFromObozDoc);
    ReadOneOf(QStringLiteral("IzmlRecord"), QStringLiteral("Все"), {"Зам."}, QStringLiteral("Все"), gsIzmlRecord);
    ReadFlag(QStringLiteral("LogoAdd"), "0", gbLogoAdd);
    ReadText(QStringLiteral("LogoPath"), QString(), gsLogoPath);
    ReadOneOf(QStringLiteral("FirstPageNumber"), QStringLiteral("1"), {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
              QStringLiteral("1"), gsFirstPageNumber);
    ReadKey(QStringLiteral("PositionOfLite"), QStringLiteral("0"), [](const QString& v) {
        const bool known = v == QLatin1String("0") || v == QLatin1String("1") || v == QLatin1String("2");
        if (goAttDoc)
            goAttDoc->aLitePos(known ? v : QStringLiteral("0"));
    });
    ReadFlag(QStringLiteral("Autosorting"), "1", gbAutosorting);
    ReadFlag(QStringLiteral("PedaWithNewPage"), "0", gbPedaWithNewPage);
    ReadFlag(QStringLiteral("ObozRecognition"), "1", gbObozRecognition);
    ReadKey(QStringLiteral("FirstItem"), QStringLiteral("1"), [](const QString& v) { gnFirstItem = WholeNumber(v); });
    ReadListInRun(QStringLiteral("ItemsStepBeteenRecords"), ItemsStepRead, 1, kItemsStepDefault, gnItemsStepBeteenRecords);
    ReadListInRun(QStringLiteral("ItemsReserveBeteenSections"), ItemsReserveRead, 0, kItemsReserveDefault, gnItemsReserveBeteenSections);
    ReadOneOf(QStringLiteral("VariantSpec"), QStringLiteral("0"), {"0", "1"}, QStringLiteral("0"), gsVariantSpec);
    ReadListInRun(QStringLiteral("EmptyRowsBeteenRecords"), EmptyRowsRecordsRead, 0, kEmptyRowsRecordsDefault, gnEmptyRowsBeteenRecords);
    ReadListInRun(QStringLiteral("EmptyRowsBeteenSections"), EmptyRowsSectionsRead, 1, kEmptyRowsSectionsDefault, gnEmptyRowsBeteenSections);
    ReadText(QStringLiteral("PageApprovalNote"), QStringLiteral("Размножать по особому указанию"), gsPageApprovalNote);
    ReadText(QStringLiteral("DocsForWiring"), QStringLiteral("МЭ,Э3,Э4,ТЭ4,ТБ"), gsDocsForWiring);
    ReadOneOf(QStringLiteral("MassForDetaLessDrawing"), QStringLiteral("1"), {"0", "1", "2"}, QStringLiteral("1"),
              gsMassForDetaLessDrawing);
    ReadFlag(QStringLiteral("MarkOriginalAndBorrow"), "1", gbMarkOriginalAndBorrow);
    ReadText(QStringLiteral("SymbolOriginal"), QStringLiteral("0"), gsSymbolOriginal);
    ReadText(QStringLiteral("SymbolBorrow"), QStringLiteral("1"), gsSymbolBorrow);
    ReadFlag(QStringLiteral("LenOnlyMetr"), "1", gbLenOnlyMetr);
    ReadFlag(QStringLiteral("GroupStan"), "1", gbGroupStan);
    ReadFlag(QStringLiteral("GroupPrch"), "1", gbGroupPrch);
    ReadFlag(QStringLiteral("GroupMate"), "1", gbGroupMate);
    ReadTextNotEmpty(QStringLiteral("Standards"), QStringLiteral("GOST,ГОСТ"), gsStandards);
    StandardsFilter();
    ReadTextFlagOff(QStringLiteral("StanSortBy"), gsStanSortBy);
    ReadTextFlagOff(QStringLiteral("PrchSortBy"), gsPrchSortBy);
    ReadFlag(QStringLiteral("ViewCodes"), "0", gbViewCodes);
    ReadFlag(QStringLiteral("ShowMessage"), "1", gbShowMessage);
    ReadFlag(QStringLiteral("CarryOfRecords"), "0", gbCarryOfRecords);

    if (gbInventorMode || gbCatiaMode || gbProEMode || gbSolidWorksMode) {
        ReadKey(QStringLiteral("DovrelDocSystem"), QStringLiteral("0"),
                [](const QString& v) { gbDovrelDocSystem = v == QLatin1String("1"); });
        ReadFlag(QStringLiteral("ViewNotes"), "0", gbViewNotes);
        ReadFlag(QStringLiteral("FindPartDraw"), "0", gbFindPartDraw);
        // Default "1", but a value outside 0..3 falls back to "2", as shipped.
        ReadOneOf(QStringLiteral("ZagotNaimFrom"), QStringLiteral("1"), {"0", "1", "2", "3"}, QStringLiteral("2"),
                  gsZagotNaimFrom);
        ReadOneOf(QStringLiteral("ObozNaimFrom"), QStringLiteral("2"), {"0", "1", "2"}, QStringLiteral("2"),
                  gsObozNaimFrom);
        ReadOneOf(QStringLiteral("ObozNaimToPartNumber"), QStringLiteral("0"), {"0", "1", "2", "3"},
                  QStringLiteral("0"), gsObozNaimToPartNumber);
        ReadOneOf(QStringLiteral("AttrToNaim"), QStringLiteral("0"), {"0", "1", "2"}, QStringLiteral("0"),
                  gsAttrToNaim);
        ReadFlag(QStringLiteral("OnlyKg"), "0", gbOnlyKg);
        ReadTextFlagOn(QStringLiteral("ViewDetaMass"), "0", gsViewDetaMass);
        ReadTextFlagOn(QStringLiteral("ViewDetaGeom"), "0", gsViewDetaGeom);
        ReadTextFlagOn(QStringLiteral("FormatLBH"), "1", gsFormatLBH);
        ReadTextFlagOn(QStringLiteral("LBHSpaces"), "1", gsLBHSpaces);
        ReadTextFlagOn(QStringLiteral("ViewChildCount"), "0", gsViewChildCount);
        ReadTextFlagOn(QStringLiteral("ViewPieces"), "0", gsViewPieces);
        ReadTextFlagOn(QStringLiteral("ViewNameLanguage"), "0", gsViewNameLanguage);
        ReadTextFlagOn(QStringLiteral("ShowViewScaleIf"), "0", gsShowViewScaleIf);
        ReadTextNotEmpty(QStringLiteral("PartsListTitleForItem"), QStringLiteral("ITEM"), gsPartsListTitleForItem);
        ReadTextNotEmpty(QStringLiteral("PartsListTitleForPartNumber"), QStringLiteral("PART NUMBER"),
                         gsPartsListTitleForPartNumber);
        ReadTextNotEmpty(QStringLiteral("PartsListTitleForDescription"), QStringLiteral("DESCRIPTION"),
                         gsPartsListTitleForDescription);
        ReadText(QStringLiteral("AttrNamesForLength"), QStringLiteral("L,PL,G_L"), gsArrAttrNames[0]);
        ReadText(QStringLiteral("AttrNamesForWidth"), QStringLiteral("Width"), gsArrAttrNames[1]);
        ReadText(QStringLiteral("AttrNamesForHeight"), QStringLiteral("Height"), gsArrAttrNames[2]);
        ReadText(QStringLiteral("AttrNamesForArea"), QStringLiteral("Area"), gsArrAttrNames[3]);
        ReadText(QStringLiteral("AttrNamesForVolume"), QStringLiteral("Volume"), gsArrAttrNames[4]);
        ReadFlag(QStringLiteral("TTIndentedLine"), "0", gbTTIndentedLine);
        // From here on a failing read shows no message: the key keeps the
        // value set before it, or takes its default.
        if (KeyIsRead(QStringLiteral("TTLineSpacing"))) {
            gdTTLineSpacing = 1.0;
            try {
                gdTTLineSpacing = basic::CDbl(SettingRead(QStringLiteral("TTLineSpacing"), QStringLiteral("1")));
            } catch (...) {
            }
        }
    }

    if (gbProEMode) {
        for (std::size_t i = 0; i < gsArrPoziSymbolWidth.size(); ++i) {
            if (!KeyIsRead(QStringLiteral("PoziSymbolWidth") + QString::number(i)))
                continue;
            try {
                const QString v = SettingRead(QStringLiteral("PoziSymbolWidth") + QString::number(i), QStringLiteral("3"));
                gsArrPoziSymbolWidth[i] = basic::IsNumeric(v) ? v : QStringLiteral("3");
            } catch (...) {
                gsArrPoziSymbolWidth[i] = QStringLiteral("3");
            }
        }
        if (KeyIsRead(QStringLiteral("HolmarLeaderElbowColor"))) {
            try {
                gsHolmarLeaderElbowColor = SettingRead(QStringLiteral("HolmarLeaderElbowColor"), QStringLiteral("-1"));
            } catch (...) {
            }
        }
    }
}

void ReadSettingKeys(const QSet<QString>& keys)
{
    // Every step of the run catches its own failures, so the filter is
    // always lifted again.
    s_onlyKeys = &keys;
    GetSettingReg();
    s_onlyKeys = nullptr;
}
