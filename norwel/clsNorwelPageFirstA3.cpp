// The first page's title block of an A3 ledger: the main inscription in
// the lower right corner of the 46 columns, the fields above it, one empty
// area left of it, the margin strip along the left edge and the line below
// the frame.
#include "norwel/BlockCells.h"
#include "norwel/EditLayout.h"
#include "norwel/FormingSteps.h"
#include "norwel/clsNorwel.h"
#include "platform/excel/Excel.h"
#include "quorvanet/IclsAttDoc.h"

using norwel::SizePair;

namespace {

// The A3 block's layout, in the order laid.
const norwel::BlockCells kA3FirstBlockCells[] = {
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
};

// The texts of the block: cell and text, or the record's property.
const std::pair<const char*, const char*> kA3FirstTexts[] = {
    {"AB31", "Изм."}, {"AC31", "Лист"},   {"AD31", "№ докум."},   {"AF31", "Подп."},     {"AG31", "Дата"},
    {"AN32", "Лит."}, {"AQ32", "Лист"},   {"AS32", "Листов"},     {"AH37", "Копировал:"}, {"AN37", "Формат А3"},
};
const std::pair<const char*, const char*> kA3FirstProperties[] = {
    {"AB26", "ObozLU"}, {"AI26", "aAlit"}, {"AM26", "aAdoc"}, {"AH28", "aIcus"},
    {"AH29", "aOboz"},  {"AH36", "aTdocDB"}, {"AB30", "aIzme"}, {"AC30", "aIzml"},
    {"AD30", "aNdoc"},  {"AG30", "aIzmd"},
};

} // namespace

void clsNorwel::PageFirstA3(IclsAttDoc& oAD, bool bAccoFields, const QString& sFontName, const QString& sLogoPath)
{
    const excel::Worksheet ws = moWorksheet;
    const auto cells = [&](const char* address) { return ws.Range(QString::fromLatin1(address)); };
    const auto size = [&](const SizePair& pair) { return norwel::SizeFor(sFontName, pair); };

    ws.Rows(QStringLiteral("26:37")).Insert();
    const excel::Range block = cells("A26:AT37");
    FirstBlockFormats(block, cells("A26:B36"), bAccoFields, sFontName);
    block.setRowHeight(norwel::page::kTitleRow);
    static const std::pair<const char*, double> kA3FirstHeights[] = {
        {"26", 5}, {"27", norwel::page::kA3FieldsRow}, {"28", 23}, {"37", norwel::page::kCopyRow}};
    for (const auto& [rows, height] : kA3FirstHeights)
        ws.Rows(QString::fromLatin1(rows)).setRowHeight(height);
    block.setHorizontalAlignment(excel::xlCenter);
    block.setVerticalAlignment(excel::xlCenter);

    norwel::LayBlockCells(cells, kA3FirstBlockCells, sFontName);
    for (int r = 29; r <= 36; ++r)
        ws.Range(QStringLiteral("AD%1:AE%1").arg(r)).Merge();
    for (int r = 32; r <= 36; ++r)
        ws.Range(QStringLiteral("AB%1:AC%1").arg(r)).Merge();
    cells("AD30:AE30").setShrinkToFit(true);

    for (const auto& [address, text] : kA3FirstTexts)
        cells(address).setValue(QString::fromUtf8(text));
    // The approval sheet's designation stands alone here.
    for (const auto& [address, property] : kA3FirstProperties)
        PutText(cells(address), oAD.Property(QString::fromLatin1(property)));

    // The name in the size its words take, as the merged cell shows it.
    PutText(cells("AH32"), oAD.Property(QStringLiteral("aNaimDB")));
    cells("AH32:AM35").Font().setSize(ObozFontSize(cells("AH32").Text().toString(), sFontName));

    const excel::Range firm = cells("AN34:AT36");
    firm.Merge();
    firm.Font().setSize(size({12, 11}));
    firm.setWrapText(true);
    PutText(cells("AN34"), oAD.Property(QStringLiteral("aFirmDB")));
    excel::Worksheet logoSheet = ws;
    LogoPictureAdd(logoSheet, sLogoPath, float(firm.Left()), float(firm.Top()), float(firm.Width()),
                   float(firm.Height()));

    FirstPageMarginStrip(oAD);
    cells("B23:B26").setVerticalAlignment(excel::xlCenter);
    SignatureRows(oAD, 28, 30, 33, 32, sFontName);
    LiteraCell(oAD, 40);
}
