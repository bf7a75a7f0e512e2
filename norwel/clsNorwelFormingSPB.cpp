// The forming of the group specification: the executions beyond the tenth
// laid out as blocks of their own, ten to a block, each beginning on a new
// edit page; the edit columns widened into the printed grid of 31 columns;
// the first sheet, the following sheets and the change-registration sheet
// in order; the sheet numbers and the landscape print set-up.
#include "norwel/FormingSPBGroups.h"
#include "norwel/FormingSteps.h"
#include "norwel/NorwelErrors.h"
#include "norwel/PageGeometry.h"
#include "norwel/clsNorwel.h"
#include "platform/excel/Excel.h"
#include "quorvanet/IclsAttDoc.h"

#include <QRegularExpression>
#include <vector>

using norwel::LetEventsThrough;
using norwel::Skipping;

namespace {

// Rows of an edit page: the first ends at row 12, every following one has
// 17 rows; the first row that may be carried is below the four heading rows.
constexpr int kSpbEditFirstRows = 12;
constexpr int kSpbEditNextRows = 17;
constexpr int kSpbEditHeadRows = 4;
constexpr int kSpbFirstContentRow = 5;
constexpr int kSpbNoteColumn = 16; // P
constexpr int kSpbGroupSize = 10;
// Printed sheets are 26 rows; sheet 1's bottom line is row 27.
constexpr int kSpbSheetRows = 26;
constexpr int kSpbZoom = 98;

// The printed grid, left to right: a width for the column standing there,
// or a column inserted there first. Each width is set once.
struct SpbGridStep {
    const char* columns;
    bool insert;
    double widths[5];
};

// The widths print the 31 columns 272 mm wide at the zoom of 98 %, the
// frame's width. The title block of the drafting standard takes the right
// 185 mm (J to AE: 7, 10, 23, 15, 10 | 70 | 5, 5, 5, 15, 20 mm, and under
// form 2a the designation's 110 mm and the sheet's 10 mm); the columns left
// of it share the other 87 mm, A to D 15 mm, the height of form 2a on the
// registration sheet read turned.
const SpbGridStep kSpbGrid[] = {
    {"A", false, {1.94}},  {"B", true, {0.88}},   {"C", false, {0.59}},  {"D", true, {1.94}},
    {"E", false, {3.44}},  {"F", false, {0.88}},  {"G:H", true, {14.86, 11.39}}, {"I", false, {3.44}},
    {"J:N", true, {2.93, 4.5, 11.27, 2.14, 4.25}},  {"O", false, {4.5}},  {"P", false, {4.44}},
    {"Q", false, {1.85}},  {"R", true, {2.08}},   {"S:V", false, {4.44, 4.44, 4.44, 4.44}},
    {"W", false, {2.95}},  {"X", true, {0.98}},   {"Y", false, {1.89}},  {"Z", true, {1.89}},
    {"AA", false, {1.89}}, {"AB", true, {1.89}},  {"AC", false, {4.5}},  {"AD:AE", true, {4.5, 4.5}},
};

// The frame 20 mm from the paper's left edge and 5 mm from its top and
// right edge, the registration sheet's column (where there is one) left of
// the frame; the rows fall from the top margin, and no bottom margin takes
// room from the taller registration sheet.
void SpbMargins(const excel::Worksheet& ws, bool spareColumn)
{
    namespace page = norwel::page;
    const excel::PageSetup setup = ws.PageSetup();
    const excel::Application app = ws.Application();
    const auto points = [&](double millimetres) { return app.InchesToPoints(millimetres / 25.4); };
    const double spare = spareColumn ? ws.Columns(1).Width() * kSpbZoom / 100 / 72 * 25.4 : 0;
    norwel::Skipping([&] { setup.setLeftMargin(points(page::kFrameLeft - spare)); });
    norwel::Skipping([&] { setup.setRightMargin(points(page::kFrameOther)); });
    norwel::Skipping([&] { setup.setTopMargin(points(page::kFrameOther)); });
    norwel::Skipping([&] { setup.setBottomMargin(points(page::kBottomMargin)); });
    norwel::Skipping([&] { setup.setCenterVertically(false); });
}

bool IsExecutionNumber(const QString& text)
{
    static const QRegularExpression twoDigits(QStringLiteral("^[0-9]{2}$"));
    return twoDigits.match(text).hasMatch();
}

// The first column and the count of columns of a step.
std::pair<int, int> StepColumns(const SpbGridStep& step)
{
    const QStringList ends = QString::fromLatin1(step.columns).split(QLatin1Char(':'));
    const int first = norwel::ColumnNumber(ends.first());
    return {first, norwel::ColumnNumber(ends.last()) - first + 1};
}

} // namespace

namespace norwel {

int SpbGridColumn(int editColumn)
{
    int column = editColumn;
    for (const SpbGridStep& step : kSpbGrid) {
        const auto [first, count] = StepColumns(step);
        if (step.insert && column >= first)
            column += count;
    }
    return column;
}

double SpbGridWidth(int column)
{
    for (const SpbGridStep& step : kSpbGrid) {
        const auto [first, count] = StepColumns(step);
        if (column >= first && column < first + count)
            return step.widths[column - first];
    }
    return 0;
}

bool IsGroupMarker(const QString& text)
{
    static const QRegularExpression shortNumber(QStringLiteral("^[0-9]{1,3}$"));
    return shortNumber.match(text).hasMatch();
}

std::vector<std::pair<int, int>> ExecutionGroups(const excel::Worksheet& ws)
{
    std::vector<std::pair<int, int>> groups;
    const int lastColumn = LastUsedColumn(ws);
    int count = kSpbGroupSize;
    for (int c = kSpbNoteColumn + 1; c <= lastColumn; ++c) {
        if (!IsExecutionNumber(ws.Cells(2, c).Text().toString()))
            break;
        if (count % kSpbGroupSize == 0)
            groups.emplace_back(c, c);
        else
            groups.back().second = c;
        ++count;
    }
    return groups;
}

int NextEditPageRow(int u)
{
    int n = std::max(u, kSpbEditFirstRows);
    const int over = (n - kSpbEditFirstRows) % kSpbEditNextRows;
    if (over != 0)
        n += kSpbEditNextRows - over;
    return n + 1;
}

void LayOutExecutionBlocks(const excel::Worksheet& ws, const std::vector<std::pair<int, int>>& groups, int lastRow)
{
    // The sources stand fixed before the first block.
    const excel::Range base = ws.Range(QStringLiteral("A%1:E%2").arg(kSpbFirstContentRow).arg(lastRow));
    const excel::Range note =
        ws.Range(ws.Cells(kSpbFirstContentRow, kSpbNoteColumn), ws.Cells(lastRow, kSpbNoteColumn));
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto [first, last] = groups[g];
        const int b = NextEditPageRow(LastUsedRow(ws));
        const excel::Range content = ws.Range(ws.Cells(kSpbFirstContentRow, first), ws.Cells(lastRow, last));
        const excel::Range numbers = ws.Range(ws.Cells(2, first), ws.Cells(2, last));
        base.Copy(ws.Cells(b, 1));
        content.Copy(ws.Cells(b, 6));
        note.Copy(ws.Cells(b, kSpbNoteColumn));
        ws.Cells(b, 4).setValue(QString::number(g));
        numbers.Copy(ws.Cells(b, 6));
        content.ClearContents();
        numbers.ClearContents();
        LetEventsThrough();
    }
}

} // namespace norwel

void clsNorwel::FormingSPB(IclsAttDoc* oAD, excel::Worksheet& oWorksheet, const QString& sProjIndexName,
                           qint32 nFirstPageNumber, bool bCustFields, bool bAccoFields, bool bForPrint,
                           bool bPageRevi, const QString& sLinesIntWeight, const QString& sLinesExtWeight,
                           const QString& sFontName, const QString& sLogoPath, bool bPageSpliterUpdate)
{
    const qint32 inner = LineWeightToBorder(sLinesIntWeight);
    const qint32 outer = LineWeightToBorder(sLinesExtWeight);

    moWorksheet = oWorksheet;
    excel::Worksheet ws = oWorksheet;
    if (oAD)
        AttribsRefFromSPIS(*oAD);
    excel::Application app = ws.Application();
    ScreenRepaint();
    excel::Window window = app.ActiveWindow();
    window.setFreezePanes(false);
    window.setDisplayZeros(false);
    LetEventsThrough();

    // The executions beyond the tenth, each group of ten a block of its own.
    const int lastRow = norwel::LastUsedRow(ws);
    const std::vector<std::pair<int, int>> groups = norwel::ExecutionGroups(ws);
    for (const auto& [first, last] : groups)
        for (const auto& [top, bottom] : {std::pair{2, 2}, std::pair{3, 4}, std::pair{kSpbFirstContentRow, lastRow}})
            ws.Range(ws.Cells(top, first), ws.Cells(bottom, last)).setHorizontalAlignment(excel::xlCenter);
    if (groups.empty()) {
        // Blocks that an earlier forming laid out and a rollback left: each
        // goes back to the beginning of an edit page.
        for (qint32 r = kSpbFirstContentRow; r <= norwel::LastUsedRow(ws); ++r) {
            const QString text = ws.Cells(r, 4).Text().toString();
            if (norwel::IsGroupMarker(text))
                norwel::RaisingKept(
                    [&] { CarryOverOnNewPage(ws, r, kSpbEditFirstRows, kSpbEditNextRows, kSpbEditHeadRows); });
            else if (text.isEmpty())
                r = norwel::PastRowsWithoutText(ws, r, norwel::LastUsedRow(ws));
            LetEventsThrough();
        }
    } else {
        norwel::LayOutExecutionBlocks(ws, groups, lastRow);
        if (bPageSpliterUpdate) {
            bool noChange = false;
            norwel::RaisingKept([&] { PageSpliterUpdate(ws, com::ObjectPtr(), noChange, true); });
            PageSpliterDelete(&ws);
        }
    }

    // The printed grid; the insertions move the edit columns to their places.
    for (const SpbGridStep& step : kSpbGrid) {
        const QString letters = QString::fromLatin1(step.columns);
        if (step.insert)
            ws.Columns(letters).Insert();
        // Taken after the insertion: a range moves with the columns it holds.
        const excel::Range columns = ws.Columns(letters);
        for (int i = 0; i < columns.Count(); ++i)
            columns.Columns(i + 1).setColumnWidth(step.widths[i]);
    }
    LetEventsThrough();

    SpbMarginStrip(oAD, bAccoFields, sFontName);

    // The two per-execution rows go below sheet 1's eight content rows.
    ws.Rows(QStringLiteral("15:18")).Insert();
    ws.Rows(QStringLiteral("5:6")).Cut(ws.Rows(QStringLiteral("17:18")));
    {
        norwel::AppFlagScope alerts(app, norwel::AppFlagScope::DisplayAlerts, false);
        ws.Rows(QStringLiteral("5:6")).Delete();
    }
    ws.Activate();
    ws.Rows(5).Select();
    window.setFreezePanes(true);
    LetEventsThrough();

    SpbFirstSheet(oAD, sProjIndexName, bCustFields, bAccoFields, inner, outer, sFontName, sLogoPath);
    LetEventsThrough();

    QString sRefText;
    qint32 tfpn = 1;
    const qint32 nSheets = SpbFollowingSheets(oAD, nFirstPageNumber, inner, outer, sFontName, sRefText, tfpn);
    if (!sRefText.isEmpty()) {
        FormingSPB_AddPageNumber(sRefText, nSheets, tfpn, nFirstPageNumber);
        const excel::Range box = ws.Range(QStringLiteral("A13:I26"));
        box.Cells(1, 1).setValue(sRefText);
        box.setVerticalAlignment(excel::xlCenter);
    }
    if (nSheets > 1)
        ws.Range(QStringLiteral("AB23:AC23")).setValue(double(nFirstPageNumber));
    if (nSheets > 2 && bPageRevi)
        SpbRegistrationSheet(oAD, nSheets, nFirstPageNumber, outer, sFontName);
    // The registration sheet's column leaves column A empty on sheet 1; the
    // count then stands one column right and counts the registration sheet.
    const bool spareColumn = !ws.Range(QStringLiteral("A1:A27")).Text().IsNull();
    if (!spareColumn)
        ws.Range(QStringLiteral("AD23:AE23")).setValue(double(nFirstPageNumber + nSheets - 1));
    else
        ws.Range(QStringLiteral("AE23:AF23")).setValue(double(nSheets + nFirstPageNumber));

    ws.Rows(5).Show();
    norwel::RaisingKept([&] { FormingRolledMetal(moWorksheet); });
    LetEventsThrough();

    if (bForPrint) {
        norwel::PrintSetUp(ws, spareColumn ? QStringLiteral("$A:$AF") : QStringLiteral("$A:$AE"), excel::xlLandscape,
                           excel::xlPaperA4, kSpbZoom);
        SpbMargins(ws, spareColumn);
        Skipping([&] { window.setView(excel::xlPageBreakPreview); });
        Skipping([&] { window.setDisplayGridlines(false); });
        for (int i = 1; i <= nSheets; ++i)
            Skipping([&] {
                ws.HPageBreaks()(i).setLocation(ws.Range(QStringLiteral("A%1").arg(kSpbSheetRows * i + 2)));
            });
    }
    Skipping([&] { window.setZoom(100); });
    Skipping([&] { app.setScreenUpdating(true); });
}
