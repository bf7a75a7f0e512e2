// A following page of an A4 or A3 document: the column titles repeated at
// its head, and at its foot the title block of a following sheet (two
// change rows, the designation and the sheet number) with the lower part of
// the margin strip. The change-registration sheet and the title page take
// the title-block rows from here too. The titles and the upper margin
// fields are copied from the first page of the range's own sheet.
#include "norwel/BlockCells.h"
#include "norwel/EditLayout.h"
#include "norwel/FormingSteps.h"
#include "norwel/NorwelErrors.h"
#include "norwel/clsNorwel.h"
#include "platform/excel/Excel.h"
#include "quorvanet/IclsAttDoc.h"

#include <cmath>


namespace {

constexpr double kNextHeadRowHeight = norwel::page::kNextHeadRow;
constexpr double kEditRowHeight = 26; // points, the edit sheet's record rows

// The change block, the designation and the sheet number of a following
// sheet's title block, in the order they are laid (rows of the page range).
const norwel::BlockCells kNextBlockCells[] = {
    {"D32:E32"}, {"F32:H32"}, {"I32:J32"}, {"K32:L32"}, {"C33:C34"},
    {"D33:E34"}, {"F33:H34", true, {}, 0, -1, 1}, {"I33:J34"}, {"K33:L34", true, {8, 7}, 0, -1, 1, true},
    {"D35:E35"}, {"F35:H35"}, {"I35:J35"}, {"K35:L35"}, {"M32:Y35", true, {20, 18}},
    {"Z32:Z33"}, {"Z34:Z35", true, {12, 11}}, {"C35", false, {10, 8}},
};

const norwel::NextBlock kNextBlock = {
    kNextBlockCells, {"C33", "D33", "F33", "K33"}, "A35", &norwel::kA4ChangeColumns, "M32", "Z32", "Z34",
};

// The lower margin strip: label, its cells, the value's cells and property.
struct NextMarginField {
    const char* labelCells;
    const char* label;
    const char* valueCells;
    const char* property;
    int vAlign;
};

const NextMarginField kNextMarginFields[] = {
    {"A31:A35", "Инв. № подл.", "B31:B35", "aInpo", excel::xlCenter},
    {"A27:A30", "Подп. и дата", "B27:B30", "aInpd", excel::xlTop},
    {"A24:A26", "Взам. инв. №", "B24:B26", "aInvz", excel::xlCenter},
};

} // namespace

QString clsNorwel::FormulaIfReplaced(const QString& sRef, const QString& sValue)
{
    if (sValue.isEmpty())
        return QString();
    if (!IsBuiltFormula(sRef))
        return sValue;
    const QString formula = QStringLiteral("=IF(%1=\"Зам.\",%2,)").arg(FormulaOperand(sRef), FormulaOperand(sValue));
    msetBuiltFormulas.insert(formula);
    return formula;
}

void clsNorwel::ReplacedChangeRow(const std::function<excel::Range(const char*)>& cells, IclsAttDoc& oAD,
                                  const std::array<const char*, 4>& addresses)
{
    const QString replaced = oAD.aIzml();
    const QString shown[4] = {oAD.aIzme(), replaced, oAD.aNdoc(), oAD.aIzmd()};
    for (size_t i = 0; i < addresses.size(); ++i)
        PutText(cells(addresses[i]), FormulaIfReplaced(replaced, shown[i]));
}

void clsNorwel::FollowingTitleBlock(const std::function<excel::Range(const char*)>& cells,
                                    const norwel::NextBlock& block, IclsAttDoc* oAD, qint32 pageNumber,
                                    const QString& sFontName)
{
    norwel::LayBlockCells(cells, block.cells, sFontName);
    if (oAD)
        ReplacedChangeRow(cells, *oAD, block.changeRow);
    if (block.headingRow)
        norwel::ChangeHeadings(cells(block.headingRow).EntireRow(), *block.headingColumns);
    if (oAD)
        PutText(cells(block.obozCell), oAD->aOboz());
    cells(block.sheetCell).setValue(QStringLiteral("Лист"));
    cells(block.numberCell).setValue(double(pageNumber));
}

void clsNorwel::PageNextA4(qint32 pageNumber, excel::Range& oRange, IclsAttDoc& oAD, const QString& sFontName)
{
    oRange.Rows(2).EntireRow().Insert();
    const excel::Range head = oRange.Rows(2).EntireRow();
    head.setRowHeight(kNextHeadRowHeight);
    // The record rows (the edit sheet's 26 points) make room for the titles;
    // a row of another height is left as it is.
    for (int k = 3; k <= 31; ++k) {
        const excel::Range row = oRange.Rows(k).EntireRow();
        if (std::abs(row.RowHeight().toDouble() - kEditRowHeight) <= 0.4)
            row.setRowHeight(norwel::page::kNextContentRow);
    }
    head.Interior().setColorIndex(excel::xlNone);
    const excel::Font font = head.Font();
    font.setBold(false);
    font.setColor(norwel::kFontBlack);
    font.setName(sFontName);
    font.setUnderline(excel::xlUnderlineStyleNone);
    oRange.Worksheet().Range(QStringLiteral("C1:Z1")).Copy(oRange.SubRange(QStringLiteral("C2:Z2")));
    norwel::RaisingKept([&] { TitleBlockA4Next(oRange, pageNumber, oAD, sFontName, false); });
}

void clsNorwel::TitleBlockA4Next(const excel::Range& oRange, qint32 pageNumber, IclsAttDoc& oAD,
                                 const QString& sFontName, bool bTitlePage)
{
    desktop::Guarded(desktop::OnError::Kept(), [&] {
        const excel::Worksheet ws = oRange.Worksheet();
        const int first = oRange.Row();
        const auto rows = [&](int from, int to) {
            return ws.Rows(QStringLiteral("%1:%2").arg(first + from - 1).arg(first + to - 1));
        };
        const auto cells = [&](const char* address) { return oRange.SubRange(QString::fromLatin1(address)); };

        TitleBlockRows(oRange, sFontName);
        rows(33, 33).setRowHeight(norwel::page::kTitleSplitUpper);
        rows(34, 34).setRowHeight(norwel::page::kTitleSplitLower);

        if (!bTitlePage)
            FollowingTitleBlock(cells, kNextBlock, &oAD, pageNumber, sFontName);

        LowerMarginStrip(oRange, oAD, sFontName, true);
    });
}

void clsNorwel::TitleBlockRows(const excel::Range& oRange, const QString& sFontName)
{
    const excel::Worksheet ws = oRange.Worksheet();
    const int first = oRange.Row();
    ws.Rows(QStringLiteral("%1:%2").arg(first + 31).arg(first + 35)).Insert();
    const excel::Range block = ws.Rows(QStringLiteral("%1:%2").arg(first + 31).arg(first + 35));
    block.setRowHeight(norwel::page::kTitleRow);
    ws.Rows(first + 35).setRowHeight(norwel::page::kCopyRow);
    block.setHorizontalAlignment(excel::xlCenter);
    block.setVerticalAlignment(excel::xlCenter);
    block.setWrapText(false);
    block.Interior().setColorIndex(excel::xlNone);
    block.setNumberFormat(QStringLiteral("General"));
    block.setShrinkToFit(false);
    const excel::Font font = block.Font();
    font.setBold(false);
    font.setColor(norwel::kFontBlack);
    font.setItalic(mbFontItalic);
    font.setName(sFontName);
    font.setSize(norwel::SizeFor(sFontName, {11, 10}));
    font.setUnderline(excel::xlUnderlineStyleNone);
}

void clsNorwel::LowerMarginStrip(const excel::Range& oRange, IclsAttDoc& oAD, const QString& sFontName,
                                 bool bFormatted)
{
    const auto cells = [&](const char* address) { return oRange.SubRange(QString::fromLatin1(address)); };
    for (const NextMarginField& field : kNextMarginFields) {
        const excel::Range label = cells(field.labelCells);
        label.Merge();
        label.setValue(QString::fromUtf8(field.label));
        const excel::Range value = cells(field.valueCells);
        value.Merge();
        // Without formats of its own the strip keeps the column's sizes, and
        // its lowest value the column's alignment.
        if (bFormatted) {
            label.Font().setSize(norwel::SizeFor(sFontName, {11, 10}));
            value.Font().setSize(norwel::SizeFor(sFontName, {12, 11}));
        }
        if (bFormatted || &field != &kNextMarginFields[0])
            value.setVerticalAlignment(field.vAlign);
        PutText(value, oAD.Property(QString::fromLatin1(field.property)));
    }
    oRange.Worksheet().Range(QStringLiteral("A16:B22")).Copy(cells("A17:B24"));
}

// The A3 ledgers' block stands in columns AB to AT, right of an empty area.
namespace {

const norwel::BlockCells kA3BlockCells[] = {
    {"C32:AA35"}, {"AD32:AE32"}, {"AB33:AB34"}, {"AC33:AC34"}, {"AD33:AE34", true, {}, 0, -1, 1},
    {"AF33:AF34"}, {"AG33:AG34", true, {7, 7}, excel::xlGeneral, -1, 1, true}, {"AD35:AE35"},
    {"AH32:AS35", true, {20, 18}}, {"AT32:AT33"}, {"AT34:AT35", true, {12, 11}}, {"AB35", false, {10, 8}},
};

const norwel::NextBlock kA3NextBlock = {
    kA3BlockCells, {"AB33", "AC33", "AD33", "AG33"}, "A35", &norwel::kA3ChangeColumns, "AH32", "AT32", "AT34",
};

} // namespace

void clsNorwel::TitleBlockA3Next(qint32 pageNumber, excel::Range& oRange, IclsAttDoc& oAD,
                                 const QString& sFontName)
{
    const excel::Worksheet ws = oRange.Worksheet();
    const int first = oRange.Row();
    const auto cells = [&](const char* address) { return oRange.SubRange(QString::fromLatin1(address)); };

    ws.Rows(QStringLiteral("%1:%2").arg(first + 1).arg(first + 2)).Insert();
    ws.Rows(first + 1).setRowHeight(24);
    ws.Rows(first + 2).setRowHeight(norwel::page::kA3NextHeadRow);
    ws.Range(QStringLiteral("C1:AT2")).Copy(cells("C2:AT3"));
    TitleBlockRows(oRange, sFontName);
    ws.Rows(first + 32).setRowHeight(norwel::page::kTitleSplitUpper);
    ws.Rows(first + 33).setRowHeight(norwel::page::kTitleSplitLower);
    FollowingTitleBlock(cells, kA3NextBlock, &oAD, pageNumber, sFontName);
    LowerMarginStrip(oRange, oAD, sFontName, false);
}
