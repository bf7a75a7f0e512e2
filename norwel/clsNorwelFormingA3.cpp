// The forming of the A3 ledgers: the edit sheet of a ledger of
// specifications, of purchased items or of permissions widened into the
// landscape grid of 46 columns, its first page with the title block in the
// lower right corner, the following pages, the change-registration sheet and
// the title page, the sheet numbers, the print set-up and the double rule
// between the totals of purchased items.
#include "norwel/FormingSteps.h"
#include "norwel/NorwelErrors.h"
#include "norwel/clsNorwel.h"
#include "platform/basic/Convert.h"
#include "platform/excel/Excel.h"
#include "quorvanet/IclsAttDoc.h"

#include <QStringList>
#include <algorithm>

using norwel::Frame;
using norwel::InnerLines;
using norwel::kPageRangeRows;
using norwel::LetEventsThrough;
using norwel::MergeGroups;
using norwel::NoLine;
using norwel::Skipping;

namespace {

// Rows of the first page: the heading in rows 1 and 2, the content rows 3
// to 25, the title block below them and the line below the frame in row 37.
constexpr int kA3FirstContentRow = 3;
constexpr int kA3LastFirstPageContentRow = 25;
constexpr int kA3FirstPageLastRow = 37;
// Rows below the last page that are looked at for more content.
constexpr int kA3LookAheadRows = 15;
constexpr int kA3WindowZoom = 75;

// Column widths of AA to AT, characters of the standard font.
// Widths of AA to AT: at the print zoom the frame's rest of 25 mm, then the
// title block's 7, 10, 23, 15, 10 | 70 | 5, 5, 5, 15, 20 mm (AH:AS 110 mm on
// the following pages).
constexpr double kWidthsA3[20] = {12.45, 2.97, 4.55, 5.52, 5.16, 7.19, 4.55, 6.77, 4.47, 5.05,
                                  7.34,  7.35, 1.59, 1.92, 1.92, 1.92, 5.41, 1.06, 4.55, 4.55};

// How the edit columns of each ledger widen into the grid: the columns
// inserted after the margin columns, in order, the heading's merges and
// the groups merged on every content row.
struct A3Kind {
    qint32 sod;
    const char* inserted;
    const char* headMerges;
    const char* groups;
};

const A3Kind kA3Kinds[] = {
    {5, "E:N;P:AB;AD:AH;AL:AT", "D1:N2;O1:AB2;AC2:AH2;AK1:AT2", "D:N;O:AB;AC:AH;AK:AT"},
    {10, "E:N;P:Q;S:Z;AB:AD;AF:AJ;AN:AO;AQ:AQ;AS:AT",
     "D1:N2;O1:Q2;R1:Z2;AA1:AD2;AE1:AJ2;AK1:AQ1;AM2:AO2;AP2:AQ2;AR1:AT2", "D:N;O:Q;R:Z;AA:AD;AE:AJ;AM:AO;AP:AQ;AR:AT"},
    {12, "E:P;R:Y;AA:AE;AG:AH;AJ:AO;AQ:AT", "D1:P2;Q1:Y2;Z1:AE2;AF1:AH2;AI1:AO2;AP1:AT2",
     "D:P;Q:Y;Z:AE;AF:AH;AI:AO;AP:AT"},
};
constexpr qint32 kVPA = 10;

const A3Kind* A3KindOf(qint32 sod)
{
    for (const A3Kind& kind : kA3Kinds)
        if (kind.sod == sod)
            return &kind;
    return nullptr;
}

QStringList ListOf(const char* list) { return QString::fromLatin1(list).split(QLatin1Char(';')); }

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
    for (int c = 27; c <= 46; ++c)
        moWorksheet.Columns(c).setColumnWidth(kWidthsA3[c - 27]);
}

bool clsNorwel::FormingA3(IclsAttDoc& oAD, excel::Worksheet& oWorksheet, qint32& sod, qint32 nFirstPageNumber,
                          bool bCustFields, bool bAccoFields, bool bForPrint, bool bPageRevi,
                          const QString& sLinesIntWeight, const QString& sLinesExtWeight, const QString& sFontName,
                          const QString& sLogoPath)
{
    norwel::FormingKept(oWorksheet, [&] {
        FormingA3Body(oAD, oWorksheet, sod, nFirstPageNumber, bCustFields, bAccoFields, bForPrint, bPageRevi,
                      sLinesIntWeight, sLinesExtWeight, sFontName, sLogoPath);
    });
    return false;
}

void clsNorwel::FormingA3Body(IclsAttDoc& oAD, excel::Worksheet& oWorksheet, qint32 sod, qint32 nFirstPageNumber,
                              bool bCustFields, bool bAccoFields, bool bForPrint, bool bPageRevi,
                              const QString& sLinesIntWeight, const QString& sLinesExtWeight,
                              const QString& sFontName, const QString& sLogoPath)
{
    const qint32 inner = LineWeightToBorder(sLinesIntWeight);
    const qint32 outer = LineWeightToBorder(sLinesExtWeight);
    const qint32 t = oAD.TitYes().isEmpty() ? 0 : 1;
    const A3Kind* kind = A3KindOf(sod);
    const std::vector<std::pair<int, int>> groups = norwel::WideGroups(kind ? kind->groups : nullptr);

    // Every title block formed from now on follows the register.
    moWorksheet = oWorksheet;
    const excel::Worksheet ws = oWorksheet;
    AttribsRefFromSPIS(oAD);
    excel::Application app = ws.Application();
    ScreenRepaint();
    LetEventsThrough();

    // Both heading rows stay in view.
    ws.Activate();
    ws.Rows(kA3FirstContentRow).Select();
    excel::Window window = app.ActiveWindow();
    window.setFreezePanes(true);
    window.setDisplayZeros(false);
    LetEventsThrough();

    // The margin columns in front, turned and centred.
    ws.Columns(QStringLiteral("A:B")).Insert();
    const excel::Range margin = ws.Columns(QStringLiteral("A:B"));
    margin.setNumberFormat(QStringLiteral("General"));
    const excel::Font marginFont = margin.Font();
    marginFont.setBold(false);
    marginFont.setColor(bAccoFields ? norwel::kFontBlack : norwel::kFontWhite);
    marginFont.setName(sFontName);
    marginFont.setSize(FontSizeByName(sFontName, 11, 10));
    marginFont.setUnderline(excel::xlUnderlineStyleNone);
    margin.setOrientation(90);
    margin.setHorizontalAlignment(excel::xlCenter);
    margin.setVerticalAlignment(excel::xlCenter);
    LetEventsThrough();
    if (kind)
        for (const QString& columns : ListOf(kind->inserted))
            ws.Columns(columns).Insert();
    ColumnsWidthA4();
    ColumnsWidthA3();
    LetEventsThrough();

    PageFirstA3(oAD, bAccoFields, sFontName, sLogoPath);
    LetEventsThrough();
    if (kind)
        for (const QString& cells : ListOf(kind->headMerges))
            ws.Range(cells).Merge();
    for (int r = kA3FirstContentRow; r <= kA3LastFirstPageContentRow; ++r) {
        ws.Cells(r, 3).setValue(basic::CStr(double(r - 2)));
        MergeGroups(ws, groups, r);
        LetEventsThrough();
    }
    norwel::FrameFirstPage(ws, norwel::kFormedA3, bAccoFields, outer);
    // The customer's fields stay in the file; switched off, neither their
    // texts nor their rules show.
    NoLine(ws.Range(QStringLiteral("AB26:AG28")), excel::xlEdgeLeft);
    if (!bCustFields) {
        NoLine(ws.Range(QStringLiteral("AB26:AT28")), excel::xlInsideHorizontal);
        NoLine(ws.Range(QStringLiteral("AB26:AT28")), excel::xlInsideVertical);
    }
    ws.Range(QStringLiteral("AH26:AT28")).Font().setColor(bCustFields ? norwel::kFontBlack : norwel::kFontWhite);
    // The document-type line joins the name box above it.
    NoLine(ws.Range(QStringLiteral("AH36:AM36")), excel::xlEdgeTop);
    InnerLines(ws.Range(QStringLiteral("C3:AT25")), inner);
    InnerLines(ws.Range(QStringLiteral("AB29:AG30")), inner);
    InnerLines(ws.Range(QStringLiteral("AB32:AG36")), inner);
    LetEventsThrough();

    ws.Activate();
    excel::Range selected = ws.Range(QStringLiteral("A%1").arg(kA3FirstPageLastRow));
    selected.Select();
    qint32 n = 1;

    // The following pages, as long as content follows the last page. The
    // window is neither scrolled nor repainted here.
    while (ContentFollows(ws, selected.Row())) {
        ++n;
        const qint32 pageNumber = nFirstPageNumber + n - 1 + t;
        excel::Range page = norwel::PageRange(ws, selected.Row());
        TitleBlockA3Next(pageNumber, page, oAD, sFontName);
        const int first = page.Row();
        for (int k = 4; k <= 31; ++k) {
            ws.Cells(first + k - 1, 3).setValue(basic::CStr(double(k - 3)));
            MergeGroups(ws, groups, first + k - 1);
            LetEventsThrough();
        }
        norwel::RuleFollowingPage(ws, page, norwel::kFormedA3, bAccoFields, outer, inner);
        ws.Activate();
        selected = page.Cells(kPageRangeRows, 1);
        selected.Select();
        LetEventsThrough();
    }

    // The change-registration sheet and the title page keep the A4 width;
    // the window is not scrolled to them.
    FormingClosingPages(oAD, ws, selected, n, nFirstPageNumber, t, bPageRevi, outer, bAccoFields, sFontName, nullptr);

    norwel::NumberSheets(ws, norwel::kFormedA3, n, nFirstPageNumber, t);
    ws.Rows(kA3FirstContentRow).Show();

    if (bForPrint)
        norwel::PrintFormedPages(ws, window, norwel::kFormedA3, n);
    Skipping([&] { window.setZoom(kA3WindowZoom); });
    Skipping([&] { app.setScreenUpdating(true); });

    // Purchased items: a row that carries only a total, under a row that
    // carries a total too, is parted from it by a double rule.
    if (sod == kVPA) {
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
}
