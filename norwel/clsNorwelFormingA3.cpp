// The forming of the A3 ledgers as the walk of clsNorwelFormingPages.cpp
// takes it: the edit sheet of a ledger of specifications, of purchased
// items or of permissions widened into the landscape grid of 46 columns,
// its first page with the title block in the lower right corner, the
// following pages, the change-registration sheet and the title page, the
// sheet numbers, the print set-up and the double rule between the totals
// of purchased items.
#include "norwel/FormedPageWalk.h"
#include "norwel/FormingSteps.h"
#include "norwel/NorwelErrors.h"
#include "norwel/clsNorwel.h"
#include "platform/excel/Excel.h"
#include "quorvanet/IclsAttDoc.h"

#include <algorithm>

using norwel::InnerLines;
using norwel::NoLine;

namespace {

// Rows below the last page that are looked at for more content.
constexpr int kA3LookAheadRows = 15;

// Column widths of AA to AT, characters of the standard font: at the print
// zoom the frame's rest of 25 mm, then the title block's 7, 10, 23, 15, 10 |
// 70 | 5, 5, 5, 15, 20 mm (AH:AS 110 mm on the following pages).
constexpr double kWidthsA3[20] = {12.45, 2.97, 4.55, 5.52, 5.16, 7.19, 4.55, 6.77, 4.47, 5.05,
                                  7.34,  7.35, 1.59, 1.92, 1.92, 1.92, 5.41, 1.06, 4.55, 4.55};

// Purchased items: a row that carries only a total, under a row that
// carries a total too, is parted from it by a double rule.
void TotalsDoubleRule(const excel::Worksheet& ws)
{
    const auto shows = [&](const QString& cells) { return norwel::ShowsText(ws.Range(cells)); };
    for (int r = 5; r <= norwel::LastUsedRow(ws); ++r) {
        if (shows(QStringLiteral("AE%1:AM%1").arg(r)) || !shows(QStringLiteral("AP%1").arg(r)) ||
            !shows(QStringLiteral("AP%1").arg(r - 1))) {
            r = norwel::PastRowsWithoutText(ws, r, norwel::LastUsedRow(ws));
            continue;
        }
        ws.Range(QStringLiteral("AP%1").arg(r)).setVerticalAlignment(excel::xlCenter);
        ws.Range(QStringLiteral("AP%1:AQ%2").arg(r - 1).arg(r))
            .Borders(excel::xlInsideHorizontal)
            .setLineStyle(excel::xlDouble);
    }
}

// How the edit columns of each ledger widen into the grid; every ledger
// numbers its lines, a ledger of another state too.
const norwel::WidenedKind kA3Kinds[] = {
    {5, nullptr, "E:N;P:AB;AD:AH;AL:AT", "D1:N2;O1:AB2;AC2:AH2;AK1:AT2", "D:N;O:AB;AC:AH;AK:AT", true, false},
    {10, nullptr, "E:N;P:Q;S:Z;AB:AD;AF:AJ;AN:AO;AQ:AQ;AS:AT",
     "D1:N2;O1:Q2;R1:Z2;AA1:AD2;AE1:AJ2;AK1:AQ1;AM2:AO2;AP2:AQ2;AR1:AT2",
     "D:N;O:Q;R:Z;AA:AD;AE:AJ;AM:AO;AP:AQ;AR:AT", true, false, nullptr, nullptr, TotalsDoubleRule},
    {12, nullptr, "E:P;R:Y;AA:AE;AG:AH;AJ:AO;AQ:AT", "D1:P2;Q1:Y2;Z1:AE2;AF1:AH2;AI1:AO2;AP1:AT2",
     "D:P;Q:Y;Z:AE;AF:AH;AI:AO;AP:AT", true, false},
};
const norwel::WidenedKind kA3OtherKind = {-1, nullptr, nullptr, nullptr, nullptr, true, false};

const norwel::WidenedKind& A3KindOf(qint32 sod)
{
    for (const norwel::WidenedKind& kind : kA3Kinds)
        if (kind.sod == sod)
            return kind;
    return kA3OtherKind;
}

// The first page's inner rules. The customer's fields stay in the file;
// switched off, neither their texts nor their rules show. The
// document-type line joins the name box above it.
void A3FirstPageRules(const excel::Worksheet& ws, bool bCustFields, qint32 inner)
{
    NoLine(ws.Range(QStringLiteral("AB26:AG28")), excel::xlEdgeLeft);
    if (!bCustFields) {
        NoLine(ws.Range(QStringLiteral("AB26:AT28")), excel::xlInsideHorizontal);
        NoLine(ws.Range(QStringLiteral("AB26:AT28")), excel::xlInsideVertical);
    }
    ws.Range(QStringLiteral("AH26:AT28")).Font().setColor(bCustFields ? norwel::kFontBlack : norwel::kFontWhite);
    NoLine(ws.Range(QStringLiteral("AH36:AM36")), excel::xlEdgeTop);
    InnerLines(ws.Range(QStringLiteral("C3:AT25")), inner);
    InnerLines(ws.Range(QStringLiteral("AB29:AG30")), inner);
    InnerLines(ws.Range(QStringLiteral("AB32:AG36")), inner);
}

// Whether content follows the selected row: in the rows the ledger looks
// at, or further down, where a run of empty lines would otherwise drop the
// lines below it from the printed pages.
bool ContentFollows(const excel::Worksheet& ws, int selectedRow)
{
    const int last = std::max(selectedRow + kA3LookAheadRows, norwel::LastUsedRow(ws));
    return norwel::RowsShowText(ws, selectedRow + 1, last - selectedRow);
}

} // namespace

void clsNorwel::ColumnsWidthA3()
{
    ColumnsWidthA4();
    for (int c = 27; c <= 46; ++c)
        moWorksheet.Columns(c).setColumnWidth(kWidthsA3[c - 27]);
}

// Rows of the first page: the heading in rows 1 and 2, the content rows 3
// to 25, the title block below them and the line below the frame in row 37;
// a following page's content from row 4 below its two heading rows. The
// window is neither scrolled nor repainted while the pages are formed.
const clsNorwel::PageWalk clsNorwel::kA3Walk = {
    .page = norwel::kFormedA3,
    .headRow = 3,
    .plainMarginFont = true,
    .widths = &clsNorwel::ColumnsWidthA3,
    .firstPage = &clsNorwel::PageFirstA3,
    .firstContentRow = 3,
    .lastFirstContentRow = 25,
    .firstNumberedRow = 3,
    .nextContentRow = 4,
    .numbersAsText = true,
    .titleCells = nullptr,
    .firstPageRules = A3FirstPageRules,
    .contentFollows = ContentFollows,
    .followingPage = &clsNorwel::TitleBlockA3Next,
    .followsInWindow = false,
    .joinsRolledMetal = false,
    .windowZoom = 75,
};

bool clsNorwel::FormingA3(IclsAttDoc& oAD, excel::Worksheet& oWorksheet, qint32& sod, qint32 nFirstPageNumber,
                          bool bCustFields, bool bAccoFields, bool bForPrint, bool bPageRevi,
                          const QString& sLinesIntWeight, const QString& sLinesExtWeight, const QString& sFontName,
                          const QString& sLogoPath)
{
    norwel::FormingKept(oWorksheet, [&] {
        FormingPages(kA3Walk, A3KindOf(sod), oAD, oWorksheet, nFirstPageNumber, bCustFields, bAccoFields,
                     bForPrint, bPageRevi, sLinesIntWeight, sLinesExtWeight, sFontName, sLogoPath);
    });
    return false;
}
