// The forming of A4 pages as the walk of clsNorwelFormingPages.cpp takes
// it: the edit sheet of an A4 document widened into the grid of 26 columns,
// its first page with the large title block, the following pages, the
// change-registration sheet and the title page (shared with the A3
// ledgers), the sheet numbers, the rolled-metal joins and the print set-up.
#include "norwel/FormedPageWalk.h"
#include "norwel/FormingSteps.h"
#include "norwel/NorwelErrors.h"
#include "norwel/clsNorwel.h"
#include "platform/excel/Excel.h"
#include "quorvanet/IclsAttDoc.h"

#include <QStringList>
#include <utility>

using norwel::Frame;
using norwel::InnerLines;
using norwel::kPageRangeRows;
using norwel::NoLine;
using norwel::PageRange;
using norwel::RowsShowText;
using norwel::LetEventsThrough;

namespace {

// Rows below the last page that are looked at for more content.
constexpr int kLookAheadRows = 59;

// Column widths of A to Z, characters of the standard font: at the print
// zoom the margin strip's 5 and 7 mm, then the frame's 185 mm, where the
// title block has the columns 7, 10, 23, 15, 10 | 70 | 5, 5, 5, 15, 20 mm and
// the specification 7, 5, 8, 70, 60, 13, 22 mm. The two forms share the
// grid's columns: where their rules differ (6 or 7 mm, 150 or 153 mm), the
// title block's hold, being on every page of every kind.
constexpr double kWidthsA4[26] = {1.92, 2.97, 2.97, 1.92, 1.92, 0.92, 4.2,  4.9,  4.15, 2.32, 1.92, 1.92, 4.4,
                                  4.41, 2.21, 5.75, 10.05, 5.75, 1.92, 1.92, 1.92, 2.71, 2.7,  0.62, 4.55, 4.55};

void UnruleGroupOfThree(const excel::Range& firstRow)
{
    for (const char* columns : {"C%1:K%2", "L%1:O%2", "P%1:Q%2", "R%1:U%2", "V%1:Z%2"}) {
        const int r = firstRow.Row();
        NoLine(firstRow.Worksheet().Range(QString::fromLatin1(columns).arg(r).arg(r + 2)), excel::xlInsideHorizontal);
    }
}

// The certifying sheet: its lines in groups of three, the last group of
// the first page and of each following page one merged field.
void CertifyingFirstPage(const excel::Worksheet& ws)
{
    for (int r = 2; r <= 20; r += 3)
        UnruleGroupOfThree(ws.Rows(r));
    ws.Range(QStringLiteral("C23:Z25")).Merge();
}

void CertifyingFollowingPage(const excel::Range& page)
{
    for (int k = 3; k <= 27; k += 3)
        UnruleGroupOfThree(page.Rows(k));
    page.SubRange(QStringLiteral("C30:Z31")).Merge();
}

// The specification's columns, inserted after the margin columns.
const char* const kSpaInserted = "F;H:O;Q:U;W;Y:Z";

// How the edit columns of each A4 kind widen into the grid.
const norwel::WidenedKind kA4Kinds[] = {
    {1, "", kSpaInserted, nullptr, "C;D;E:F;G:O;P:U;V:W;X:Z", false, true},
    {7, "Перечень элементов", "E:G;I:T;V;X:Z", nullptr, "C;D:G;H:T;U:V;W:Z", false, false},
    {8, "Перечень элементов", "D:F;H:T;V:V;X:Z", nullptr, "C:F;G:T;U:V;W:Z", false, false},
    {14, "Ведомость документов на носителях данных", "E:O;Q:V;X:Z", nullptr, "C;D:O;P:V;W:Z", true, false},
    {16, "Таблица соединений", "D:F;H:H;J:O;Q:R;T:V;X:Z", nullptr, "C:F;G:H;I:O;P:R;S:V;W:Z", false, false},
    {18, "Ведомость эксплуатационных документов", "D:L;N:R;T:T;V:V;X:Z", nullptr, "C:L;M:R;S:T;U:V;W:Z", false,
     true},
    {20, "Ведомость файлов", "E:O;Q:V;X:Z", nullptr, "C;D:O;P:V;W:Z", true, false},
    {22, "Удостоверяющий лист", "D:K;M:O;Q:Q;S:U;W:Z", nullptr, "C:K;L:O;P:Q;R:U;V:Z", false, true,
     CertifyingFirstPage, CertifyingFollowingPage},
};

// A sheet that is no document takes the specification's columns and
// nothing else of it; another state takes nothing.
const norwel::WidenedKind kA4ColumnsOnly = {0, nullptr, kSpaInserted, nullptr, nullptr, false, false};
const norwel::WidenedKind kA4NoKind = {-1, nullptr, nullptr, nullptr, nullptr, false, false};

const norwel::WidenedKind& KindOf(qint32 sod)
{
    for (const norwel::WidenedKind& kind : kA4Kinds)
        if (kind.sod == sod)
            return kind;
    return sod == 0 ? kA4ColumnsOnly : kA4NoKind;
}

// The first page's inner rules; the customer's fields stay in the file,
// switched off, neither their texts nor their rules show.
void A4FirstPageRules(const excel::Worksheet& ws, bool bCustFields, qint32 inner)
{
    InnerLines(ws.Range(QStringLiteral("C2:Z24")), inner);
    InnerLines(ws.Range(QStringLiteral("C29:L30")), inner);
    InnerLines(ws.Range(QStringLiteral("C32:L36")), inner);
    if (bCustFields) {
        NoLine(ws.Range(QStringLiteral("C26:L28")), excel::xlEdgeTop);
    } else {
        NoLine(ws.Range(QStringLiteral("C25:Z28")), excel::xlInsideHorizontal);
        NoLine(ws.Range(QStringLiteral("C25:Z28")), excel::xlInsideVertical);
        ws.Range(QStringLiteral("M25:Z28")).Font().setColor(norwel::kFontWhite);
    }
    NoLine(ws.Range(QStringLiteral("M32:R36")), excel::xlInsideHorizontal);
}

bool A4ContentFollows(const excel::Worksheet& ws, int lastRow) { return RowsShowText(ws, lastRow + 1, kLookAheadRows); }

} // namespace

namespace norwel {

std::pair<int, int> SpaPrintedGroup(int editColumn)
{
    // The margin columns A and B come first; the edit columns follow as
    // the groups of the kind's list.
    const QStringList groups = QString::fromUtf8(kA4Kinds[0].groups).split(QLatin1Char(';'));
    if (editColumn < 1 || editColumn > groups.size())
        return {0, 0};
    const QStringList ends = groups[editColumn - 1].split(QLatin1Char(':'));
    return {ColumnNumber(ends.first()), ColumnNumber(ends.last())};
}

double SpaGridWidth(int column)
{
    return column >= 1 && column <= 26 ? kWidthsA4[column - 1] : 0;
}

} // namespace norwel

qint32 clsNorwel::LineWeightToBorder(const QString& sWeight)
{
    static const std::pair<const char*, qint32> kWeights[] = {
        {"0", excel::xlHairline}, {"1", excel::xlThin}, {"2", excel::xlMedium}, {"3", excel::xlThick}};
    for (const auto& [code, weight] : kWeights)
        if (sWeight == QLatin1String(code))
            return weight;
    return 0;
}

void clsNorwel::ColumnsWidthA4()
{
    for (int c = 1; c <= 26; ++c)
        moWorksheet.Columns(c).setColumnWidth(kWidthsA4[c - 1]);
}

void clsNorwel::ScreenRepaint()
{
    excel::Application app = moWorksheet.Application();
    app.setScreenUpdating(true);
    app.setScreenUpdating(false);
}

// Rows of the printed pages: the first page's frame ends at row 36 and its
// line below the frame is row 37, its content rows 1 to 24 the heading
// included; every later page takes 35 rows, built on a range of 36 that
// begins with the line below the page before it, its content from row 3
// below the repeated titles. The window follows the pages while they are
// formed.
const clsNorwel::PageWalk clsNorwel::kA4Walk = {
    .page = norwel::kFormedA4,
    .headRow = 2,
    .plainMarginFont = false,
    .widths = &clsNorwel::ColumnsWidthA4,
    .firstPage = &clsNorwel::PageFirstA4,
    .firstContentRow = 1,
    .lastFirstContentRow = 24,
    .firstNumberedRow = 2,
    .nextContentRow = 3,
    .numbersAsText = false,
    .titleCells = "M36:R36",
    .firstPageRules = A4FirstPageRules,
    .contentFollows = A4ContentFollows,
    .followingPage = &clsNorwel::PageNextA4,
    .followsInWindow = true,
    .joinsRolledMetal = true,
    .windowZoom = 100,
};

bool clsNorwel::FormingA4(IclsAttDoc& oAD, excel::Worksheet& oWorksheet, qint32 sod, qint32 nFirstPageNumber,
                          bool bCustFields, bool bAccoFields, bool bForPrint, bool bPageRevi,
                          const QString& sLinesIntWeight, const QString& sLinesExtWeight, const QString& sFontName,
                          const QString& sLogoPath)
{
    norwel::FormingKept(oWorksheet, [&] {
        FormingPages(kA4Walk, KindOf(sod), oAD, oWorksheet, nFirstPageNumber, bCustFields, bAccoFields, bForPrint,
                     bPageRevi, sLinesIntWeight, sLinesExtWeight, sFontName, sLogoPath);
    });
    return false;
}

void clsNorwel::FormingClosingPages(IclsAttDoc& oAD, const excel::Worksheet& ws, excel::Range& selected, qint32& n,
                                    qint32 nFirstPageNumber, qint32 t, bool bPageRevi, qint32 outer,
                                    bool bAccoFields, const QString& sFontName, excel::Window* scrolled)
{
    // The change-registration sheet, for documents of three pages or more,
    // keeps the A4 width on A3 ledgers too.
    if (n > 2 && bPageRevi) {
        if (scrolled)
            scrolled->setScrollRow(kPageRangeRows * n);
        ++n;
        excel::Range page = PageRange(ws, selected.Row());
        PageReviA4(page, oAD, nFirstPageNumber + n - 1 + t, kPageRangeRows, outer, bAccoFields, sFontName);
        Frame(page.SubRange(QStringLiteral("C2:Z35")), outer);
        ws.Activate();
        selected = page.Cells(kPageRangeRows, 1);
        selected.Select();
        LetEventsThrough();
    }
    // The title page stands after the last page of the document.
    if (t == 1) {
        if (scrolled)
            scrolled->setScrollRow(kPageRangeRows * n);
        ++n;
        const excel::Range page = PageRange(ws, selected.Row());
        norwel::RaisingKept(
            [&] { TitlePage(page, oAD, nFirstPageNumber, kPageRangeRows, outer, bAccoFields, true, sFontName); });
        LetEventsThrough();
    }
}

void clsNorwel::FormingRolledMetal(excel::Worksheet& oSheet)
{
    desktop::Guarded(desktop::OnError::Kept(), [&] {
        const excel::Range cells = oSheet.Cells();
        const excel::Range position = cells.Find(QStringLiteral("Поз."), excel::Range(), excel::xlValues, excel::xlWhole);
        if (position.IsNothing())
            return;
        const int positionColumn = position.Column();
        excel::Range current = cells.Find(QStringLiteral("ГОСТ"), excel::Range(), excel::xlValues, excel::xlPart);
        if (current.IsNothing())
            return;
        const QString firstAddress = current.Address();
        const auto noPosition = [&](int row) { return oSheet.Cells(row, positionColumn).Text().toString().isEmpty(); };
        for (;;) {
            const excel::Range next = cells.FindNext(current);
            if (next.IsNothing() || next.Address() == firstAddress)
                break;
            // The two lines of one entry, a name written as a fraction
            // without a position of its own, read as one framed cell.
            if (next.Row() == current.Row() + 1 && noPosition(current.Row()) && noPosition(next.Row()))
                NoLine(oSheet.Range(current.MergeArea(), next.MergeArea()), excel::xlInsideHorizontal);
            current = next;
        }
    });
}
