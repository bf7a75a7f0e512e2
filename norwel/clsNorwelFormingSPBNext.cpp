// The following sheets of a group specification, each with the heading of
// the executions it lists, and the references on the first sheet to the
// sheets of the executions beyond the tenth; its change-registration sheet,
// a portrait form drawn turned on the landscape sheets.
#include "norwel/BlockCells.h"
#include "norwel/EditLayout.h"
#include "norwel/FormingSPBGroups.h"
#include "norwel/FormingSteps.h"
#include "norwel/PageGeometry.h"
#include "norwel/NorwelErrors.h"
#include "norwel/clsNorwel.h"
#include "platform/excel/Excel.h"
#include "quorvanet/IclsAttDoc.h"

#include <QRegularExpression>

using norwel::Frame;
using norwel::SizePair;

namespace {

// A following sheet is built on the 27 rows from the bottom line of the
// sheet before it; the registration sheet takes the 39 rows below the last.
constexpr int kSpbBlockRows = 27;
constexpr int kSpbLookAheadRows = 39;
constexpr int kSpbReviRows = 39;
// The continuation lines of the references stand under the first line's
// list: the length of "Исполнения " and three more.
constexpr int kSpbRefIndent = 14;

const char* const kSpbNextMerges[] = {"A:B", "C:D", "F:H", "I:N", "Q:R", "W:X", "Y:Z", "AA:AB", "AC:AE"};

// The title block of a following sheet (block rows), in the order laid.
const norwel::BlockCells kSpbNextCells[] = {
    {"A23:I26"}, {"M23:N23"}, {"J24:J25"}, {"K24:K25"}, {"M24:N25"}, {"L24:L25", true, {}, 0, -1, 1},
    {"O24:O25", true, {8, 7}, excel::xlCenter, -1, 1, true}, {"P23:AD26", true, {20, 18}}, {"AE23:AE24"},
    {"AE25:AE26", true, {12, 11}, 0, -1, -1, false, false, excel::xlCenter},
};

// Its change block's headings are copied with the first sheet's.
const norwel::NextBlock kSpbNextBlock = {
    kSpbNextCells, {"J24", "K24", "L24", "O24"}, nullptr, nullptr, "P23", "AE23", "AE25",
};

bool RowsHoldText(const excel::Worksheet& ws, int first, int count)
{
    const basic::Variant text = ws.Rows(QStringLiteral("%1:%2").arg(first).arg(first + count - 1)).Text();
    return text.IsNull() || !text.toString().isEmpty();
}

// The execution numbers, runs of three or more shortened to their ends.
QString ExecutionList(const QList<int>& numbers)
{
    QStringList items;
    for (qsizetype i = 0; i < numbers.size();) {
        qsizetype end = i;
        while (end + 1 < numbers.size() && numbers[end + 1] == numbers[end] + 1)
            ++end;
        const auto shown = [&](qsizetype k) { return QStringLiteral("%1").arg(numbers[k], 2, 10, QLatin1Char('0')); };
        if (end - i >= 2) {
            items << shown(i) + QStringLiteral("...") + shown(end);
        } else {
            for (qsizetype k = i; k <= end; ++k)
                items << shown(k);
        }
        i = end + 1;
    }
    return items.join(QStringLiteral(", "));
}

// The registration form's cells (block rows, grid columns before the
// column at A is inserted), in the order laid: merged, text or property
// ("=" a formula), size, vertical alignment, shrink to fit.
struct SpbReviCells {
    const char* cells;
    const char* text;
    const char* property;
    SizePair size{};
    int vAlign = 0;
    bool shrink = false;
};

const SpbReviCells kSpbReviCells[] = {
    {"A3:A4", "Изм.", nullptr, {10, 10}, excel::xlTop},
    {"B3:C4", nullptr, "aIzme"},
    {"A5:A6", "Лист", nullptr},
    {"B5:C6", nullptr, "aIzml"},
    {"A7:A11", "№ докум.", nullptr},
    {"B7:C11", nullptr, "aNdoc", {}, 0, true},
    {"A12:A14", "Подп.", nullptr},
    {"B12:C14", nullptr, nullptr},
    {"A15:A16", "Дата", nullptr, {}, excel::xlTop},
    {"B15:C16", nullptr, "aIzmd", {8, 7}},
    {"D3:D4", nullptr, nullptr},
    {"D5:D6", nullptr, nullptr},
    {"D7:D11", nullptr, nullptr},
    {"D12:D14", nullptr, nullptr},
    {"D15:D16", nullptr, nullptr},
    {"A17:D37", nullptr, "aOboz", {20, 18}},
    {"A38:B39", nullptr, nullptr, {12, 11}}, // the sheet number
    {"C38:D39", "Лист", nullptr},
    {"E3:Z5", nullptr, "aIzme"},
    {"E6:Z8", "=IF(R[-3]C=\"\",\"\",\"-\")", nullptr},
    {"E9:Z12", "=IF(R[-6]C=\"\",\"\",\"-\")", nullptr},
    {"E13:Z15", "=IF(R[-10]C=\"\",\"\",\"Все\")", nullptr},
    {"E16:Z18", nullptr, nullptr},
    {"E19:Z22", nullptr, nullptr},
    {"E23:Z26", nullptr, "aNdoc", {}, 0, true},
    {"E27:Z32", "=IF(R[-4]C=\"\",\"\",\"-\")", nullptr},
    {"E33:Z35", nullptr, nullptr},
    {"E36:Z39", nullptr, "aIzmd"},
    {"AE3:AE39", "Лист регистрации изменений", nullptr},
    {"AD6:AD18", "Номера листов (страниц)", nullptr},
    {"AA3:AD5", "Изм.", nullptr},
    {"AA6:AC8", "изменен-\nных", nullptr, {11, 9}},
    {"AA9:AC12", "заменен-\nных", nullptr, {11, 9}},
    {"AA13:AC15", "новых", nullptr, {11, 9}},
    {"AA16:AC18", "аннулиро-\nванных", nullptr, {10, 8}},
    {"AA19:AD22", "Всего\nлистов\n(страниц)\nв докум.", nullptr, {10, 9}},
    {"AA23:AD26", "№\nдокум.", nullptr},
    // One point under the A4 sheet's: the column is the standard's 25 mm.
    {"AA27:AD32", "Входящий №\nсопроводительного\nдокум. и дата", nullptr, {8, 7}},
    {"AA33:AD35", "Подп.", nullptr},
    {"AA36:AD39", "Дата", nullptr},
};

} // namespace

void clsNorwel::FormingSPB_AddPageNumber(QString& sRefText, qint32 k, qint32 tfpn, qint32 nFirstPageNumber)
{
    sRefText += QStringLiteral(" - см. лист ") + QString::number(tfpn + nFirstPageNumber - 1);
    if (k - tfpn == 1)
        sRefText += QStringLiteral(", ") + QString::number(k + nFirstPageNumber - 1);
    else if (k - tfpn >= 2)
        sRefText += QStringLiteral("...") + QString::number(k + nFirstPageNumber - 1);
}

qint32 clsNorwel::SpbFollowingSheets(IclsAttDoc* oAD, qint32 nFirstPageNumber, qint32 inner, qint32 outer,
                                     const QString& sFontName, QString& sRefText, qint32& tfpn)
{
    const excel::Worksheet ws = moWorksheet;
    const auto size = [&](const SizePair& pair) { return norwel::SizeFor(sFontName, pair); };
    qint32 j = 1;
    int headingSource = 3; // the first of its two rows
    ws.Activate();
    int bottom = 27;
    ws.Range(QStringLiteral("A%1").arg(bottom)).Select();

    while (RowsHoldText(ws, bottom + 1, kSpbLookAheadRows)) {
        ++j;
        const int first = bottom;
        const auto row = [&](int k) { return first + k - 1; };
        const auto cells = [&](const char* address) {
            return ws.Range(QString::fromLatin1(address)).Offset(first - 1, 0);
        };

        // The margin strip without its right part, and the heading.
        ws.Rows(QStringLiteral("%1:%2").arg(row(2)).arg(row(5))).Insert();
        ws.Rows(row(2)).setRowHeight(norwel::page::kSpbStripCaptionRow);
        ws.Rows(row(3)).setRowHeight(norwel::page::kSpbStripValueRow);
        ws.Range(QStringLiteral("A1:N2")).Copy(cells("A2"));
        ws.Rows(row(4)).setRowHeight(norwel::page::kSpbHeadUpperRow);
        ws.Rows(row(5)).setRowHeight(norwel::page::kSpbHeadLowerRow);
        ws.Rows(QStringLiteral("%1:%2").arg(headingSource).arg(headingSource + 1)).Copy(ws.Rows(row(4)));

        // A block's first row: its executions become the heading of this
        // sheet and of the sheets after it, and the references name them.
        // The carry-over leaves a block's first row in the first or, below
        // an empty row, the second row of its page.
        int marker = 0;
        if (norwel::IsGroupMarker(cells("F6").Text().toString()))
            marker = row(6);
        else if (!RowsHoldText(ws, row(6), 1) && norwel::IsGroupMarker(cells("F7").Text().toString()))
            marker = row(7);
        if (marker) {
            if (!sRefText.isEmpty())
                FormingSPB_AddPageNumber(sRefText, j - 1, tfpn, nFirstPageNumber);
            for (int c = 15; c <= 28; ++c)
                ws.Cells(row(5), c).setValue(ws.Cells(marker, c).Value());
            // The marker row prints as an empty row, but keeps the marker:
            // a rollback brings it back to the edit sheet, so that the next
            // forming finds the block and its executions again.
            ws.Cells(marker, 6).Font().setColor(norwel::kFontWhite);
            ws.Range(ws.Cells(marker, 15), ws.Cells(marker, 28)).Font().setColor(norwel::kFontWhite);
            headingSource = row(4);
            static const QRegularExpression twoDigits(QStringLiteral("^[0-9]{2}$"));
            QList<int> numbers;
            for (int c = 15; c <= 28; ++c) {
                const QString text = ws.Cells(row(5), c).Text().toString();
                if (twoDigits.match(text).hasMatch())
                    numbers << text.toInt();
            }
            sRefText += sRefText.isEmpty() ? QStringLiteral("Исполнения ")
                                           : QLatin1Char('\n') + QString(kSpbRefIndent, QLatin1Char(' '));
            sRefText += ExecutionList(numbers);
            tfpn = j;
        }

        // The title block of a following sheet.
        ws.Rows(QStringLiteral("%1:%2").arg(row(23)).arg(row(27))).Insert();
        const excel::Range block = ws.Rows(QStringLiteral("%1:%2").arg(row(23)).arg(row(27)));
        block.setRowHeight(norwel::page::kSpbTitleRow);
        ws.Rows(row(24)).setRowHeight(norwel::page::kSpbTitleSplitUpper);
        ws.Rows(row(25)).setRowHeight(norwel::page::kSpbTitleSplitLower);
        ws.Rows(row(27)).setRowHeight(norwel::page::kSpbCopyRow);
        block.Font().setName(sFontName);
        block.Font().setSize(size({11, 10}));
        block.setNumberFormat(QStringLiteral("General"));
        block.setHorizontalAlignment(excel::xlCenter);
        block.setOrientation(0);
        ws.Range(QStringLiteral("J21:O21")).Copy(cells("J26"));
        FollowingTitleBlock(cells, kSpbNextBlock, oAD, j + nFirstPageNumber - 1, sFontName);

        ws.Rows(27).Copy(ws.Rows(row(27)));
        for (int k = 6; k <= 22; ++k)
            for (const char* columns : kSpbNextMerges) {
                const QStringList ends = QString::fromLatin1(columns).split(QLatin1Char(':'));
                ws.Range(QStringLiteral("%1%3:%2%3").arg(ends[0], ends[1]).arg(row(k))).Merge();
            }
        Frame(cells("A6:AE22"), outer);
        Frame(cells("J23:AE26"), outer);
        for (const int side : {excel::xlEdgeLeft, excel::xlEdgeBottom}) {
            const excel::Border edge = cells("A22:I26").Borders(side);
            edge.setLineStyle(excel::xlContinuous);
            edge.setWeight(outer);
        }
        for (const char* lines : {"A6:AE22", "J23:O24"}) {
            const excel::Border inside = cells(lines).Borders(excel::xlInsideHorizontal);
            inside.setLineStyle(excel::xlContinuous);
            inside.setWeight(inner);
        }

        ws.Activate();
        bottom = row(kSpbBlockRows);
        ws.Range(QStringLiteral("A%1").arg(bottom)).Select();
        norwel::LetEventsThrough();
    }
    return j;
}

void clsNorwel::SpbRegistrationSheet(IclsAttDoc* oAD, qint32 nSheets, qint32 nFirstPageNumber, qint32 outer,
                                     const QString& sFontName)
{
    const excel::Worksheet ws = moWorksheet;
    const auto size = [&](const SizePair& pair) { return norwel::SizeFor(sFontName, pair); };
    const int first = ws.Application().ActiveCell().Row() + 1;
    const auto cells = [&](const char* address) { return ws.Range(QString::fromLatin1(address)).Offset(first - 1, 0); };

    // The whole block reads turned, as the portrait form it is.
    const excel::Range block = ws.Rows(QStringLiteral("%1:%2").arg(first).arg(first + kSpbReviRows - 1));
    block.setOrientation(-90);
    block.Font().setName(sFontName);
    block.Font().setSize(size({11, 11}));
    block.setHorizontalAlignment(excel::xlCenter);
    block.setVerticalAlignment(excel::xlCenter);
    static_assert(std::size(norwel::page::kSpbReviRowHeights) == kSpbReviRows);
    for (int k = 0; k < kSpbReviRows; ++k)
        ws.Rows(first + k).setRowHeight(norwel::page::kSpbReviRowHeights[k]);
    ws.Range(QStringLiteral("A1:N2")).Copy(cells("A1"));
    cells("O1:AE2").Merge();

    cells("E3:Z39").setHorizontalAlignment(excel::xlRight);
    cells("E3:Z39").setVerticalAlignment(excel::xlCenter);
    for (const SpbReviCells& step : kSpbReviCells) {
        const excel::Range range = cells(step.cells);
        range.Merge();
        if (step.size.isocpeur > 0)
            range.Font().setSize(size(step.size));
        if (step.vAlign)
            range.setVerticalAlignment(step.vAlign);
        if (step.shrink)
            range.setShrinkToFit(true);
        const excel::Range cell = range.Cells(1, 1);
        if (step.text && step.text[0] == '=')
            cell.setFormulaR1C1(QString::fromUtf8(step.text));
        else if (step.text)
            cell.setValue(QString::fromUtf8(step.text));
        else if (step.property && oAD)
            PutText(cell, oAD->Property(QString::fromLatin1(step.property)));
    }
    cells("A38").setValue(double(nSheets + nFirstPageNumber));
    Frame(cells("A3:AE39"), outer);

    // The column that carries the form's bottom line; on the other sheets
    // it stays empty.
    ws.Columns(1).Insert();
    const excel::Range column = ws.Columns(1);
    column.setOrientation(-90);
    column.setColumnWidth(2);
    column.setHorizontalAlignment(excel::xlGeneral);
    column.Font().setName(sFontName);
    column.Font().setSize(size({11, 10}));
    cells("A1:A16").Merge();
    const excel::Range copied = cells("A17:A26");
    copied.Merge();
    copied.Cells(1, 1).setValue(QStringLiteral("Копировал:"));
    copied.setVerticalAlignment(excel::xlTop);
    const excel::Range format = cells("A27:A39");
    format.Merge();
    format.Cells(1, 1).setValue(QStringLiteral("Формат А4"));
    format.setVerticalAlignment(excel::xlBottom);
}
