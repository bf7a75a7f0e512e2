// The first page's title block of an A3 ledger: the main inscription in
// the lower right corner of the 46 columns, the fields above it, one empty
// area left of it, the margin strip along the left edge and the line below
// the frame.
#include "norwel/BlockCells.h"
#include "norwel/EditLayout.h"
#include "norwel/PageGeometry.h"
#include "norwel/clsNorwel.h"
#include "platform/excel/Excel.h"

namespace {

// The A3 block's layout, in the order laid.
const norwel::BlockCells kA3FirstBlockCells[] = {
    {"A26:AT37", false, {}, excel::xlCenter},
    {"C26:AA36", true},
    {"AB26:AG28", true, {13, 13}, excel::xlLeft, 1},
    {"AH26:AH27", true},
    {"AI26:AL27", true, {}, excel::xlCenter},
    {"AM26:AT27", true, {}, excel::xlCenter},
    {"AH28:AT28", true, {20, 18}, excel::xlRight},
    {"AH29:AT31", true, {20, 18}},
    {"AH32:AM35", true, {}, 0, 1},
    {"AH36:AM36", true, {12, 11}, 0, -1, 1},
    {"AG30", false, {7, 7}, excel::xlCenter, -1, 1, true},
    {"AB30", false, {10, 8}, 0, -1, 0},
    {"AG32:AG36", false, {7, 7}, excel::xlCenter, -1, 1, true},
    {"AB32:AE36", false, {}, excel::xlLeft},
    {"AN32:AP32", true},
    {"AQ32:AR32", true},
    {"AS32:AT32", true},
    {"AQ33:AR33", true},
    {"AS33:AT33", true},
    {"A37:AG37", true},
    {"AH37:AM37", true, {}, excel::xlLeft},
    {"AN37:AT37", true, {}, excel::xlRight},
    {"AD30:AE30", false, {}, 0, -1, 1}, // the change's document
};

// The texts of the block: cell and text, or the record's property. The
// approval sheet's designation stands alone here.
const norwel::CellText kA3FirstTexts[] = {
    {"AN32", "Лит."}, {"AQ32", "Лист"}, {"AS32", "Листов"}, {"AH37", "Копировал:"}, {"AN37", "Формат А3"},
};
const norwel::CellText kA3FirstProperties[] = {
    {"AB26", "ObozLU"}, {"AI26", "aAlit"}, {"AM26", "aAdoc"}, {"AH28", "aIcus"},
    {"AH29", "aOboz"},  {"AH36", "aTdocDB"}, {"AB30", "aIzme"}, {"AC30", "aIzml"},
    {"AD30", "aNdoc"},  {"AG30", "aIzmd"},
};

const std::pair<const char*, double> kA3FirstHeights[] = {
    {"26:37", norwel::page::kTitleRow}, {"26", 5}, {"27", norwel::page::kA3FieldsRow}, {"28", 23},
    {"37", norwel::page::kCopyRow}};

const norwel::RowMerges kA3FirstRowMerges[] = {{29, 36, {"AD%1:AE%1"}}, {32, 36, {"AB%1:AC%1"}}};

// After the rows' merges: the organisation's box, and the margin strip's
// value beside the block's upper edge centred.
const norwel::BlockCells kA3FirstLaterCells[] = {
    {"AN34:AT36", true, {12, 11}, 0, 1},
    {"B23:B26", false, {}, 0, -1, -1, false, false, excel::xlCenter},
};

const norwel::FirstBlock kA3FirstBlock = {
    .insertedRows = "26:37",
    .block = "A26:AT37",
    .margin = "A26:B36",
    .heights = kA3FirstHeights,
    .cells = kA3FirstBlockCells,
    .rowMerges = kA3FirstRowMerges,
    .changeColumns = norwel::kA3ChangeColumns,
    .texts = kA3FirstTexts,
    .properties = kA3FirstProperties,
    .approvalCell = nullptr,
    .nameCells = "AH32:AM35",
    .signaturesFirst = false,
    .laterCells = kA3FirstLaterCells,
    .firmCells = "AN34:AT36",
    .roleColumn = 28,
    .surnameColumn = 30,
    .dateColumn = 33,
    .longSurnameLastColumn = 32,
    .literaColumn = 40,
};

} // namespace

void clsNorwel::PageFirstA3(IclsAttDoc& oAD, bool bAccoFields, const QString& sFontName, const QString& sLogoPath)
{
    FirstPageBlock(kA3FirstBlock, oAD, bAccoFields, sFontName, sLogoPath);
}
