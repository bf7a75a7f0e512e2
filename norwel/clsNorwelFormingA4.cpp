// The forming of A4 pages: the edit sheet of an A4 document widened into
// the grid of 26 columns, its first page with the large title block, the
// following pages, the change-registration sheet and the title page, the
// sheet numbers, the rolled-metal joins and the print set-up.
#include "norwel/FormingSteps.h"
#include "norwel/NorwelErrors.h"
#include "norwel/clsNorwel.h"
#include "platform/basic/Convert.h"
#include "platform/excel/Excel.h"
#include "quorvanet/IclsAttDoc.h"

#include <QStringList>
#include <utility>
#include <vector>

using norwel::Frame;
using norwel::InnerLines;
using norwel::kPageRangeRows;
using norwel::MergeGroups;
using norwel::NoLine;
using norwel::PageRange;
using norwel::RowsShowText;
using norwel::LetEventsThrough;
using norwel::Skipping;

namespace {

// Rows of the printed pages: the first page's frame ends at row 36 and its
// line below the frame is row 37; every later page takes 35 rows, built on
// a range of 36 that begins with the line below the page before it.
constexpr int kFirstPageLastRow = 37;
constexpr int kFirstContentRows = 24; // the heading included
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

// How the edit columns of each A4 kind widen into the grid: the columns
// inserted after the margin columns, in order, and the groups of grid
// columns that the edit columns become.
struct A4Kind {
    qint32 sod;
    const char* title; // the document-type line of the first page
    const char* inserted;
    const char* groups;
    bool lineNumbers;  // column C numbers the lines of each page
    bool mergeHeadRow; // the following pages merge their heading row again
};

const A4Kind kA4Kinds[] = {
    {1, "", "F;H:O;Q:U;W;Y:Z", "C;D;E:F;G:O;P:U;V:W;X:Z", false, true},
    {7, "Перечень элементов", "E:G;I:T;V;X:Z", "C;D:G;H:T;U:V;W:Z", false, false},
    {8, "Перечень элементов", "D:F;H:T;V:V;X:Z", "C:F;G:T;U:V;W:Z", false, false},
    {14, "Ведомость документов на носителях данных", "E:O;Q:V;X:Z", "C;D:O;P:V;W:Z", true, false},
    {16, "Таблица соединений", "D:F;H:H;J:O;Q:R;T:V;X:Z", "C:F;G:H;I:O;P:R;S:V;W:Z", false, false},
    {18, "Ведомость эксплуатационных документов", "D:L;N:R;T:T;V:V;X:Z", "C:L;M:R;S:T;U:V;W:Z", false, true},
    {20, "Ведомость файлов", "E:O;Q:V;X:Z", "C;D:O;P:V;W:Z", true, false},
    {22, "Удостоверяющий лист", "D:K;M:O;Q:Q;S:U;W:Z", "C:K;L:O;P:Q;R:U;V:Z", false, true},
};
constexpr qint32 kUD = 22;

// The kind of a state code; a sheet that is no document takes the
// specification's columns and nothing else of it.
const A4Kind* KindOf(qint32 sod, bool& columnsOnly)
{
    columnsOnly = false;
    for (const A4Kind& kind : kA4Kinds)
        if (kind.sod == sod)
            return &kind;
    columnsOnly = sod == 0;
    return columnsOnly ? &kA4Kinds[0] : nullptr;
}

// The certifying sheet's lines go in threes: no rules inside a group.
void UnruleGroupOfThree(const excel::Range& firstRow)
{
    for (const char* columns : {"C%1:K%2", "L%1:O%2", "P%1:Q%2", "R%1:U%2", "V%1:Z%2"}) {
        const int r = firstRow.Row();
        NoLine(firstRow.Worksheet().Range(QString::fromLatin1(columns).arg(r).arg(r + 2)), excel::xlInsideHorizontal);
    }
}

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

bool clsNorwel::FormingA4(IclsAttDoc& oAD, excel::Worksheet& oWorksheet, qint32 sod, qint32 nFirstPageNumber,
                          bool bCustFields, bool bAccoFields, bool bForPrint, bool bPageRevi,
                          const QString& sLinesIntWeight, const QString& sLinesExtWeight, const QString& sFontName,
                          const QString& sLogoPath)
{
    norwel::FormingKept(oWorksheet, [&] {
        FormingA4Body(oAD, oWorksheet, sod, nFirstPageNumber, bCustFields, bAccoFields, bForPrint, bPageRevi,
                      sLinesIntWeight, sLinesExtWeight, sFontName, sLogoPath);
    });
    return false;
}

void clsNorwel::FormingA4Body(IclsAttDoc& oAD, excel::Worksheet& oWorksheet, qint32 sod, qint32 nFirstPageNumber,
                              bool bCustFields, bool bAccoFields, bool bForPrint, bool bPageRevi,
                              const QString& sLinesIntWeight, const QString& sLinesExtWeight,
                              const QString& sFontName, const QString& sLogoPath)
{
    const qint32 inner = LineWeightToBorder(sLinesIntWeight);
    const qint32 outer = LineWeightToBorder(sLinesExtWeight);
    const qint32 t = oAD.TitYes().isEmpty() ? 0 : 1;
    bool columnsOnly = false;
    const A4Kind* kind = KindOf(sod, columnsOnly);
    const A4Kind* laid = columnsOnly ? nullptr : kind;
    const std::vector<std::pair<int, int>> groups = norwel::WideGroups(laid ? laid->groups : nullptr);

    // Every title block formed from now on follows the register.
    moWorksheet = oWorksheet;
    const excel::Worksheet ws = oWorksheet;
    AttribsRefFromSPIS(oAD);
    LetEventsThrough();

    excel::Application app = ws.Application();
    ScreenRepaint();
    ws.Activate();
    ws.Rows(2).Select();
    excel::Window window = app.ActiveWindow();
    window.setFreezePanes(true);
    window.setDisplayZeros(false);
    LetEventsThrough();

    // The margin columns in front, turned and centred.
    ws.Columns(QStringLiteral("A:B")).Insert();
    const excel::Range margin = ws.Columns(QStringLiteral("A:B"));
    margin.Font().setColor(bAccoFields ? norwel::kFontBlack : norwel::kFontWhite);
    margin.Font().setSize(FontSizeByName(sFontName, 11, 10));
    margin.Font().setName(sFontName);
    margin.setNumberFormat(QStringLiteral("General"));
    margin.setOrientation(90);
    margin.setHorizontalAlignment(excel::xlCenter);
    margin.setVerticalAlignment(excel::xlCenter);
    LetEventsThrough();
    if (kind)
        for (const QString& columns : QString::fromUtf8(kind->inserted).split(QLatin1Char(';')))
            ws.Columns(columns).Insert();
    ColumnsWidthA4();
    LetEventsThrough();

    PageFirstA4(oAD, bAccoFields, sFontName, sLogoPath);
    LetEventsThrough();
    for (int r = 1; r <= kFirstContentRows; ++r) {
        MergeGroups(ws, groups, r);
        if (laid && laid->lineNumbers && r >= 2)
            ws.Cells(r, 3).setValue(double(r - 1));
        LetEventsThrough();
    }
    ws.Range(QStringLiteral("M36:R36")).setValue(laid ? QString::fromUtf8(laid->title) : QString());
    norwel::FrameFirstPage(ws, norwel::kFormedA4, bAccoFields, outer);
    InnerLines(ws.Range(QStringLiteral("C2:Z24")), inner);
    InnerLines(ws.Range(QStringLiteral("C29:L30")), inner);
    InnerLines(ws.Range(QStringLiteral("C32:L36")), inner);
    // The customer's fields stay in the file; switched off, neither their
    // texts nor their rules show.
    if (bCustFields) {
        NoLine(ws.Range(QStringLiteral("C26:L28")), excel::xlEdgeTop);
    } else {
        NoLine(ws.Range(QStringLiteral("C25:Z28")), excel::xlInsideHorizontal);
        NoLine(ws.Range(QStringLiteral("C25:Z28")), excel::xlInsideVertical);
        ws.Range(QStringLiteral("M25:Z28")).Font().setColor(norwel::kFontWhite);
    }
    NoLine(ws.Range(QStringLiteral("M32:R36")), excel::xlInsideHorizontal);
    if (sod == kUD) {
        for (int r = 2; r <= 20; r += 3)
            UnruleGroupOfThree(ws.Rows(r));
        ws.Range(QStringLiteral("C23:Z25")).Merge();
    }
    LetEventsThrough();

    ws.Activate();
    excel::Range selected = ws.Range(QStringLiteral("A%1").arg(kFirstPageLastRow));
    selected.Select();
    qint32 n = 1;
    ScreenRepaint();

    // The following pages, as long as content follows the last page.
    while (RowsShowText(ws, selected.Row() + 1, kLookAheadRows)) {
        window.setScrollRow(n == 1 ? 39 : kPageRangeRows * (n - 1) + 38);
        ++n;
        const qint32 pageNumber = nFirstPageNumber + n - 1 + t;
        excel::Range page = PageRange(ws, selected.Row());
        PageNextA4(pageNumber, page, oAD, sFontName);
        const int first = page.Row();
        for (int k = laid && laid->mergeHeadRow ? 2 : 3; k <= 31; ++k) {
            MergeGroups(ws, groups, first + k - 1);
            if (laid && laid->lineNumbers && k >= 3)
                ws.Cells(first + k - 1, 3).setValue(double(k - 2));
            LetEventsThrough();
        }
        norwel::RuleFollowingPage(ws, page, norwel::kFormedA4, bAccoFields, outer, inner);
        if (sod == kUD) {
            for (int k = 3; k <= 27; k += 3)
                UnruleGroupOfThree(page.Rows(k));
            page.SubRange(QStringLiteral("C30:Z31")).Merge();
        }
        ws.Activate();
        selected = page.Cells(kPageRangeRows, 1);
        selected.Select();
        ScreenRepaint();
        LetEventsThrough();
    }

    FormingClosingPages(oAD, ws, selected, n, nFirstPageNumber, t, bPageRevi, outer, bAccoFields, sFontName, &window);

    norwel::NumberSheets(ws, norwel::kFormedA4, n, nFirstPageNumber, t);
    ws.Rows(2).Show();
    norwel::RaisingKept([&] { FormingRolledMetal(moWorksheet); });
    ScreenRepaint();
    LetEventsThrough();

    if (bForPrint)
        norwel::PrintFormedPages(ws, window, norwel::kFormedA4, n);
    Skipping([&] { window.setScrollRow(1); });
    Skipping([&] { window.setZoom(100); });
    Skipping([&] { app.setScreenUpdating(true); });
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
