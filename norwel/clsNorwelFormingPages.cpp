// The one walk of the A4 and A3 forming: the edit sheet widened into the
// page kind's grid, its first page, the following pages as long as content
// follows, the closing pages, the sheet numbers and the print set-up, each
// step as the page kind and the edit kind describe it.
#include "norwel/FormedPageWalk.h"
#include "norwel/FormingSteps.h"
#include "norwel/NorwelErrors.h"
#include "norwel/clsNorwel.h"
#include "platform/basic/Convert.h"
#include "platform/excel/Excel.h"
#include "quorvanet/IclsAttDoc.h"

#include <QStringList>
#include <vector>

using norwel::kPageRangeRows;
using norwel::LetEventsThrough;
using norwel::MergeGroups;
using norwel::Skipping;

namespace {

// The row of a page's range above its title block: the last content row.
constexpr int kLastNextContentRow = 31;
// The first page's line below the frame, where the following pages begin.
constexpr int kFirstPageLastRow = 37;

QStringList ListOf(const char* list) { return QString::fromLatin1(list).split(QLatin1Char(';')); }

} // namespace

void clsNorwel::FormingPages(const PageWalk& walk, const norwel::WidenedKind& kind, IclsAttDoc& oAD,
                             excel::Worksheet& oWorksheet, qint32 nFirstPageNumber, bool bCustFields,
                             bool bAccoFields, bool bForPrint, bool bPageRevi, const QString& sLinesIntWeight,
                             const QString& sLinesExtWeight, const QString& sFontName, const QString& sLogoPath)
{
    const qint32 inner = LineWeightToBorder(sLinesIntWeight);
    const qint32 outer = LineWeightToBorder(sLinesExtWeight);
    const qint32 t = oAD.TitYes().isEmpty() ? 0 : 1;
    const std::vector<std::pair<int, int>> groups = norwel::WideGroups(kind.groups);

    // Every title block formed from now on follows the register.
    moWorksheet = oWorksheet;
    const excel::Worksheet ws = oWorksheet;
    // A line's number in column C: the first numbered row is line 1.
    const auto number = [&](int row, int line) {
        if (walk.numbersAsText)
            ws.Cells(row, 3).setValue(basic::CStr(double(line)));
        else
            ws.Cells(row, 3).setValue(double(line));
    };
    const auto repaint = [&] {
        if (walk.followsInWindow)
            ScreenRepaint();
    };
    AttribsRefFromSPIS(oAD);
    excel::Application app = ws.Application();
    ScreenRepaint();
    LetEventsThrough();

    // The heading rows stay in view.
    ws.Activate();
    ws.Rows(walk.headRow).Select();
    excel::Window window = app.ActiveWindow();
    window.setFreezePanes(true);
    window.setDisplayZeros(false);
    LetEventsThrough();

    // The margin columns in front, turned and centred.
    ws.Columns(QStringLiteral("A:B")).Insert();
    const excel::Range margin = ws.Columns(QStringLiteral("A:B"));
    margin.setNumberFormat(QStringLiteral("General"));
    const excel::Font marginFont = margin.Font();
    if (walk.plainMarginFont)
        marginFont.setBold(false);
    marginFont.setColor(bAccoFields ? norwel::kFontBlack : norwel::kFontWhite);
    marginFont.setName(sFontName);
    marginFont.setSize(FontSizeByName(sFontName, 11, 10));
    if (walk.plainMarginFont)
        marginFont.setUnderline(excel::xlUnderlineStyleNone);
    margin.setOrientation(90);
    margin.setHorizontalAlignment(excel::xlCenter);
    margin.setVerticalAlignment(excel::xlCenter);
    LetEventsThrough();
    if (kind.inserted)
        for (const QString& columns : ListOf(kind.inserted))
            ws.Columns(columns).Insert();
    (this->*walk.widths)();
    LetEventsThrough();

    (this->*walk.firstPage)(oAD, bAccoFields, sFontName, sLogoPath);
    LetEventsThrough();
    if (kind.headMerges)
        for (const QString& cells : ListOf(kind.headMerges))
            ws.Range(cells).Merge();
    for (int r = walk.firstContentRow; r <= walk.lastFirstContentRow; ++r) {
        MergeGroups(ws, groups, r);
        if (kind.lineNumbers && r >= walk.firstNumberedRow)
            number(r, r - walk.firstNumberedRow + 1);
        LetEventsThrough();
    }
    if (walk.titleCells)
        ws.Range(QString::fromLatin1(walk.titleCells)).setValue(kind.title ? QString::fromUtf8(kind.title) : QString());
    norwel::FrameFirstPage(ws, walk.page, bAccoFields, outer);
    walk.firstPageRules(ws, bCustFields, inner);
    if (kind.firstPage)
        kind.firstPage(ws);
    LetEventsThrough();

    ws.Activate();
    excel::Range selected = ws.Range(QStringLiteral("A%1").arg(kFirstPageLastRow));
    selected.Select();
    qint32 n = 1;
    repaint();

    // The following pages, as long as content follows the last page.
    while (walk.contentFollows(ws, selected.Row())) {
        if (walk.followsInWindow)
            window.setScrollRow(n == 1 ? 39 : kPageRangeRows * (n - 1) + 38);
        ++n;
        const qint32 pageNumber = nFirstPageNumber + n - 1 + t;
        excel::Range page = norwel::PageRange(ws, selected.Row());
        (this->*walk.followingPage)(pageNumber, page, oAD, sFontName);
        const int first = page.Row();
        for (int k = walk.nextContentRow - (kind.mergeHeadRow ? 1 : 0); k <= kLastNextContentRow; ++k) {
            MergeGroups(ws, groups, first + k - 1);
            if (kind.lineNumbers && k >= walk.nextContentRow)
                number(first + k - 1, k - walk.nextContentRow + 1);
            LetEventsThrough();
        }
        norwel::RuleFollowingPage(ws, page, walk.page, bAccoFields, outer, inner);
        if (kind.followingPage)
            kind.followingPage(page);
        ws.Activate();
        selected = page.Cells(kPageRangeRows, 1);
        selected.Select();
        repaint();
        LetEventsThrough();
    }

    FormingClosingPages(oAD, ws, selected, n, nFirstPageNumber, t, bPageRevi, outer, bAccoFields, sFontName,
                        walk.followsInWindow ? &window : nullptr);

    norwel::NumberSheets(ws, walk.page, n, nFirstPageNumber, t);
    ws.Rows(walk.headRow).Show();
    if (walk.joinsRolledMetal)
        norwel::RaisingKept([&] { FormingRolledMetal(moWorksheet); });
    repaint();
    LetEventsThrough();

    if (bForPrint)
        norwel::PrintFormedPages(ws, window, walk.page, n);
    if (walk.followsInWindow)
        Skipping([&] { window.setScrollRow(1); });
    Skipping([&] { window.setZoom(walk.windowZoom); });
    Skipping([&] { app.setScreenUpdating(true); });
    if (kind.formed)
        kind.formed(ws);
}
