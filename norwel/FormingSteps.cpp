#include "norwel/FormingSteps.h"

#include "norwel/PageGeometry.h"
#include "platform/basic/Convert.h"
#include "platform/excel/Excel.h"

#include <QCoreApplication>
#include <QStringList>
#include <utility>

namespace norwel {

void LetEventsThrough()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

QString FormulaString(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

void Frame(const excel::Range& range, int weight)
{
    const excel::Borders borders = range.Borders();
    borders.setLineStyle(excel::xlContinuous);
    borders.setWeight(weight);
}

int LastUsedRow(const excel::Worksheet& ws)
{
    const excel::Range used = ws.UsedRange();
    return used.Row() + used.Rows().Count() - 1;
}

int LastUsedColumn(const excel::Worksheet& ws)
{
    const excel::Range used = ws.UsedRange();
    return used.Column() + used.Columns().Count() - 1;
}

void PrintSetUp(const excel::Worksheet& ws, const QString& printArea, int orientation, int paperSize, int zoom)
{
    const excel::PageSetup setup = ws.PageSetup();
    const excel::Application app = ws.Application();
    const auto points = [&](double millimetres) { return app.InchesToPoints(millimetres / 25.4); };
    Skipping([&] { setup.setPrintArea(printArea); });
    Skipping([&] { setup.setLeftMargin(points(page::kLeftMargin)); });
    Skipping([&] { setup.setRightMargin(points(page::kRightMargin)); });
    Skipping([&] { setup.setTopMargin(points(page::kTopMargin)); });
    Skipping([&] { setup.setBottomMargin(points(page::kBottomMargin)); });
    Skipping([&] { setup.setCenterHorizontally(true); });
    Skipping([&] { setup.setCenterVertically(true); });
    Skipping([&] { setup.setOrientation(orientation); });
    Skipping([&] { setup.setPaperSize(paperSize); });
    Skipping([&] { setup.setZoom(zoom); });
}

void ChangeHeadings(const excel::Range& row, const ChangeColumns& columns)
{
    static const char* const kHeadings[] = {"Изм.", "Лист", "№ докум.", "Подп.", "Дата"};
    for (size_t i = 0; i < columns.size(); ++i)
        row.Cells(1, columns[i]).setValue(QString::fromUtf8(kHeadings[i]));
}

void InnerLines(const excel::Range& range, int weight)
{
    const excel::Border inside = range.Borders(excel::xlInsideHorizontal);
    inside.setLineStyle(excel::xlContinuous);
    inside.setWeight(weight);
}

void NoLine(const excel::Range& range, int side) { range.Borders(side).setLineStyle(excel::xlNone); }

int ColumnNumber(const QString& letters)
{
    int n = 0;
    for (const QChar c : letters)
        n = n * 26 + (c.unicode() - 'A' + 1);
    return n;
}

std::vector<std::pair<int, int>> WideGroups(const char* groups)
{
    std::vector<std::pair<int, int>> wide;
    if (!groups)
        return wide;
    for (const QString& group : QString::fromUtf8(groups).split(QLatin1Char(';'))) {
        const QStringList ends = group.split(QLatin1Char(':'));
        if (ends.size() == 2)
            wide.emplace_back(ColumnNumber(ends[0]), ColumnNumber(ends[1]));
    }
    return wide;
}

void MergeGroups(const excel::Worksheet& ws, const std::vector<std::pair<int, int>>& groups, int row)
{
    for (const auto& [first, last] : groups)
        ws.Range(ws.Cells(row, first), ws.Cells(row, last)).Merge();
}

bool ShowsText(const excel::Range& range)
{
    const basic::Variant text = range.Text();
    return text.IsNull() || !text.toString().isEmpty();
}

bool RowsShowText(const excel::Worksheet& ws, int first, int count)
{
    return ShowsText(ws.Rows(QStringLiteral("%1:%2").arg(first).arg(first + count - 1)));
}

int PastRowsWithoutText(const excel::Worksheet& ws, int r, int last)
{
    int span = 1;
    bool growing = true;
    while (span >= 1) {
        if (r + span <= last && !RowsShowText(ws, r + 1, span)) {
            r += span;
            if (growing)
                span *= 2;
        } else {
            growing = false;
            span /= 2;
        }
    }
    return r;
}

excel::Range PageRange(const excel::Worksheet& ws, int firstRow)
{
    return ws.Rows(QStringLiteral("%1:%2").arg(firstRow).arg(firstRow + kPageRangeRows - 1));
}


const FormedPageKind kFormedA4 = {"C1:Z36", "C2:Z35", "C3:Z31", "C32:L33", "V33:X33", "Y33:Z33",
                                  "$A:$Z", excel::xlPortrait, excel::xlPaperA4};
const FormedPageKind kFormedA3 = {"C1:AT36", "C3:AT35", "C4:AT31", "AB32:AG33", "AQ33:AR33", "AS33:AT33",
                                  "$A:$AT", excel::xlLandscape, excel::xlPaperA3};

void FrameFirstPage(const excel::Worksheet& ws, const FormedPageKind& kind, bool accoFields, int outer)
{
    if (accoFields) {
        Frame(ws.Range(QStringLiteral("A1:B13")), outer);
        Frame(ws.Range(QStringLiteral("A16:B36")), outer);
    }
    Frame(ws.Range(QString::fromLatin1(kind.firstFrame)), outer);
}

void RuleFollowingPage(const excel::Worksheet& ws, const excel::Range& page, const FormedPageKind& kind,
                       bool accoFields, int outer, int inner)
{
    if (accoFields)
        Frame(page.SubRange(QStringLiteral("A18:B35")), outer);
    Frame(page.SubRange(QString::fromLatin1(kind.nextFrame)), outer);
    InnerLines(page.SubRange(QString::fromLatin1(kind.nextContent)), inner);
    InnerLines(page.SubRange(QString::fromLatin1(kind.nextChangeRows)), inner);
    // The first page's line below the frame ends at row 37.
    ws.Rows(37).Copy(page.Rows(kPageRangeRows));
}

void NumberSheets(const excel::Worksheet& ws, const FormedPageKind& kind, qint32 sheets, qint32 firstPageNumber,
                  qint32 t)
{
    if (sheets > 1)
        ws.Range(QString::fromLatin1(kind.firstSheetCells)).setValue(basic::CStr(double(firstPageNumber + t)));
    ws.Range(QString::fromLatin1(kind.sheetCountCells)).setValue(basic::CStr(double(firstPageNumber + sheets - 1)));
}

void PrintFormedPages(const excel::Worksheet& ws, excel::Window& window, const FormedPageKind& kind, qint32 pages)
{
    // Every page after the first takes 35 rows.
    constexpr int kPageRows = 35;
    PrintSetUp(ws, QString::fromLatin1(kind.printArea), kind.orientation, kind.paperSize, page::kPrintZoom);
    Skipping([&] { window.setDisplayGridlines(false); });
    Skipping([&] { window.setView(excel::xlPageBreakPreview); });
    // One page keeps no break; every other page begins at 35 i + 3.
    if (pages == 1)
        Skipping([&] { ws.HPageBreaks()(1).DragOff(excel::xlDown, 1); });
    else
        for (int i = 1; i <= pages; ++i)
            Skipping([&] { ws.HPageBreaks()(i).setLocation(ws.Range(QStringLiteral("A%1").arg(kPageRows * i + 3))); });
}

} // namespace norwel
