#pragma once
// How the steps of the forming run: events let through between them,
// failures of the members they call raised to the forming, the print
// set-up's steps failing one by one, and the formulas the forming builds.
#include "norwel/PageGeometry.h"
#include "platform/basic/BasicError.h"
#include "platform/excel/Range.h"
#include "platform/excel/Window.h"
#include "platform/excel/Worksheet.h"

#include <QString>
#include <array>
#include <utility>
#include <vector>

namespace norwel {

// Lets the caller's pending events through, so that its windows stay
// responsive during the long forming.
void LetEventsThrough();

// Calls a member of the library that keeps its failure in basic::Err()
// and raises that failure here, so that it ends the forming.
template <class Call>
void RaisingKept(Call&& call)
{
    basic::Err().Clear();
    call();
    if (basic::Err().Number != 0)
        basic::Err().Raise();
}

// Runs one step whose failure is skipped: the next step runs.
template <class Step>
void Skipping(Step&& step)
{
    try {
        step();
    } catch (...) {
        // A step that fails is left out; the steps after it still run.
    }
}

// A string literal of a formula: the text in quotes, its quotes doubled.
QString FormulaString(const QString& text);

// Font colours of the forming.
constexpr int kFontBlack = 0x000000;
constexpr int kFontWhite = 0xFFFFFF;

// Continuous lines of the weight on every edge and inner line of the range.
void Frame(const excel::Range& range, int weight);

// The last row and the last column of the sheet's used range.
int LastUsedRow(const excel::Worksheet& ws);
int LastUsedColumn(const excel::Worksheet& ws);

// The print set-up that every formed document shares: the print area, the
// margins that put the frame where the standard has it (PageGeometry.h),
// centred both ways, the orientation, the paper and the zoom; each step that
// the spreadsheet refuses is skipped.
void PrintSetUp(const excel::Worksheet& ws, const QString& printArea, int orientation, int paperSize, int zoom);

// The columns of a title block's change block, from the change's number to
// its date ("Изм.", "Лист", "№ докум.", "Подп.", "Дата"): from column C of
// an A4 page, from AB of an A3 ledger's block.
using ChangeColumns = std::array<int, 5>;
constexpr ChangeColumns kA4ChangeColumns = {3, 4, 6, 9, 11};
constexpr ChangeColumns kA3ChangeColumns = {28, 29, 30, 32, 33};
// The heading row of a title block's change block, at those columns of the row.
void ChangeHeadings(const excel::Range& row, const ChangeColumns& columns);

// Continuous inner horizontal lines of the weight.
void InnerLines(const excel::Range& range, int weight);
// No line on the side (an edge or the inner lines) of the range.
void NoLine(const excel::Range& range, int side);

// The number of a column from its letters ("A" 1, "AT" 46).
int ColumnNumber(const QString& letters);
// The groups of more than one column of a list such as "C;D:G;H:T", as
// (first, last) column numbers.
std::vector<std::pair<int, int>> WideGroups(const char* groups);
// Each group merged on the row.
void MergeGroups(const excel::Worksheet& ws, const std::vector<std::pair<int, int>>& groups, int row);

// Whether any cell of the range shows text; a formula that shows nothing
// counts as empty.
bool ShowsText(const excel::Range& range);
// Whether any cell of the rows shows text; a formula that shows nothing
// counts as empty.
bool RowsShowText(const excel::Worksheet& ws, int first, int count);
// The last row of the run of rows after r, up to `last`, in which no cell
// shows text; r itself when the next row shows text. Walks over the rows
// that pass such rows by change nothing there: a run of them is passed over
// in a few looks at growing and then shrinking blocks of rows, so that a
// value far below the records costs no walk down to it.
int PastRowsWithoutText(const excel::Worksheet& ws, int r, int last);
// Where an edit column of a specification prints, as (first, last) grid
// columns of its group, and the width of a grid column in characters: the
// formed A4 grid (form A) and the group specification's grid (form B).
std::pair<int, int> SpaPrintedGroup(int editColumn);
double SpaGridWidth(int column);
std::pair<int, int> SpbPrintedGroup(int editColumn);
int SpbGridColumn(int editColumn); // where the column insertions move it
double SpbGridWidth(int column);

// The 36 rows of a following page, from the line below the page before it.
constexpr int kPageRangeRows = 36;
excel::Range PageRange(const excel::Worksheet& ws, int firstRow);


// What the A4 and A3 forming walk differently over the same steps: the
// first page's frame, where a following page's frame and rules stand (cells
// of its 36-row range), where the first page shows its sheet numbers, and
// how the pages print.
struct FormedPageKind {
    const char* firstFrame;      // the frame of the first page
    const char* nextFrame;       // the frame of a following page
    const char* nextContent;     // its content rows, ruled inside
    const char* nextChangeRows;  // its title block's change rows, ruled inside
    const char* firstSheetCells; // the first page's "Лист"
    const char* sheetCountCells; // the first page's "Листов"
    const char* printArea;
    int orientation;
    int paperSize;
};
extern const FormedPageKind kFormedA4;
extern const FormedPageKind kFormedA3;

// The first page's frame, and the margin strip's with the accounting fields.
void FrameFirstPage(const excel::Worksheet& ws, const FormedPageKind& kind, bool accoFields, int outer);
// A following page's frame and rules, and the first page's line below the
// frame copied under it.
void RuleFollowingPage(const excel::Worksheet& ws, const excel::Range& page, const FormedPageKind& kind,
                       bool accoFields, int outer, int inner);
// The first page's sheet number and the count of sheets (the title page, t
// 1 when there is one, counts in the numbering but shows none); a document
// of one sheet shows no sheet number.
void NumberSheets(const excel::Worksheet& ws, const FormedPageKind& kind, qint32 sheets, qint32 firstPageNumber,
                  qint32 t);
// The print set-up of the formed pages, gridlines off in the page-break
// preview, and a page break before every page of 35 rows after the first
// (one page keeps none); each step that fails is skipped.
void PrintFormedPages(const excel::Worksheet& ws, excel::Window& window, const FormedPageKind& kind, qint32 pages);

} // namespace norwel
