#pragma once
// The program-wide settings: one variable per key of the section "Settings"
// of the per-user settings store (application name gsAppEXEName), and the
// reader that fills them. Readers never write to the store: a stored value
// that breaks its key's rule is corrected in the variable at every read.
#include <QString>
#include <QSet>
#include <QStringList>

#include <array>

// The section every key below is stored in.
extern const QString gsSettingsSection; // "Settings"

// --- keys read in every run ---
extern QString gsExcelFontName;
extern bool gbAddListOfRegistration;
extern bool gbCustomFields;
extern bool gbAccountFields;
extern bool gbZoneFields;
extern bool gbReplaceXOnMultiplicationSign;
extern bool gbNew10LitInd;
extern bool gbFontItalic;
extern QString gsLinesIntWeight;
extern QString gsLinesExtWeight;
extern QString gsProjIndexName;
extern QString gsRenewIzmeDate;
extern QString gsRenewDesiDate;
extern QString gsRenewChecDate;
extern QString gsRenewTconDate;
extern QString gsRenewAddfDate;
extern QString gsRenewNconDate;
extern QString gsRenewApprDate;
extern bool gbPrimaryUsedFromObozDoc;
extern QString gsIzmlRecord;
extern bool gbLogoAdd;
extern QString gsLogoPath;
extern QString gsFirstPageNumber;
// "PositionOfLite" goes to the attribute record goAttDoc (aLitePos).
extern bool gbAutosorting;
extern bool gbPedaWithNewPage;
extern bool gbObozRecognition;
extern qint32 gnFirstItem;
extern std::array<qint32, 6> gnItemsStepBeteenRecords;
extern std::array<qint32, 6> gnItemsReserveBeteenSections;
extern QString gsVariantSpec;
extern std::array<qint32, 8> gnEmptyRowsBeteenRecords;
extern std::array<qint32, 9> gnEmptyRowsBeteenSections;
extern QString gsPageApprovalNote;
extern QString gsDocsForWiring;
extern QString gsMassForDetaLessDrawing;
extern bool gbMarkOriginalAndBorrow;
extern QString gsSymbolOriginal;
extern QString gsSymbolBorrow;
extern bool gbLenOnlyMetr;
extern bool gbGroupStan;
extern bool gbGroupPrch;
extern bool gbGroupMate;
extern QString gsStandards;
extern QString gsStanSortBy;
extern QString gsPrchSortBy;
extern bool gbViewCodes;
extern bool gbShowMessage;
extern bool gbCarryOfRecords;

// --- keys read only while a CAD mode flag is set ---
extern bool gbDovrelDocSystem;
extern bool gbViewNotes;
extern bool gbFindPartDraw;
extern QString gsZagotNaimFrom;
extern QString gsObozNaimFrom;
extern QString gsObozNaimToPartNumber;
extern QString gsAttrToNaim;
extern bool gbOnlyKg;
extern QString gsViewDetaMass;
extern QString gsViewDetaGeom;
extern QString gsFormatLBH;
extern QString gsLBHSpaces;
extern QString gsViewChildCount;
extern QString gsViewPieces;
extern QString gsViewNameLanguage;
extern QString gsShowViewScaleIf;
extern QString gsPartsListTitleForItem;
extern QString gsPartsListTitleForPartNumber;
extern QString gsPartsListTitleForDescription;
// Parameter names (comma lists) for length, width, height, area and volume.
extern std::array<QString, 5> gsArrAttrNames;
extern bool gbTTIndentedLine;
extern double gdTTLineSpacing;

// --- keys read only in the Pro/ENGINEER mode ---
extern std::array<QString, 16> gsArrPoziSymbolWidth; // mm, as stored texts
extern QString gsHolmarLeaderElbowColor;

// --- standards lists built by StandardsFilter from gsStandards ---
extern QStringList gsArrStdAll; // the eleven known prefixes
extern QStringList gsArrStd;    // the chosen ones, in the known order

// --- keys that their own windows read and write (not GetSettingReg) ---
// The Execute options dialog:
extern bool gbGetSpecification;
extern QString gsSpecificationFor;
extern bool gbAsseUpdate;
extern bool gbAsseSaveAfterUpdate;
extern bool gbAssePrevVerDeleteAfterSave;
extern bool gbOccurencesUpdate;
extern bool gbOccuSaveAfterUpdate;
extern bool gbOccuPrevVerDeleteAfterSave;
extern bool gbRenameOccurences;
extern bool gbCompInSequence;
extern bool gbPoziUpdate;
extern bool gbPoziNotesUpdate;
extern bool gbPoziSymbolsUpdate;
extern bool gbPoziTablesUpdate;
extern bool gbTableUpdate;
// The technical-requirements editor:
extern QString gsObjectTT;
extern bool gbModelTT;

// Reads the title-block field table and then every key, in order, applying
// each key's rule. A value that cannot be read shows "GetSettingReg: " and the
// error; the key then takes its default and the reading goes on.
void GetSettingReg();
// The same rules for the named keys alone (the others keep their values);
// "Standards" rebuilds the standards lists as a full run does.
void ReadSettingKeys(const QSet<QString>& keys);

// The list readers: each reads its key into its array. A list with another
// number of items gives nFill in every element; an item that is not a whole
// number throws basic::BasicError and leaves the array as it was.
void ItemsStepRead(qint32& nFill);
void ItemsReserveRead(qint32& nFill);
void EmptyRowsRecordsRead(qint32& nFill);
void EmptyRowsSectionsRead(qint32& nFill);

// Builds gsArrStdAll and gsArrStd from gsStandards.
void StandardsFilter();
