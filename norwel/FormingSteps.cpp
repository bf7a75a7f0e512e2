#include "norwel/FormingSteps.h"

#include "norwel/PageGeometry.h"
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

void ChangeHeadings(const excel::Range& row)
{
    static const std::pair<int, const char*> kHeadings[] = {
        {3, "Изм."}, {4, "Лист"}, {6, "№ докум."}, {9, "Подп."}, {11, "Дата"}};
    for (const auto& [column, text] : kHeadings)
        row.Cells(1, column).setValue(QString::fromUtf8(text));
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

excel::Range PageRange(const excel::Worksheet& ws, int firstRow)
{
    return ws.Rows(QStringLiteral("%1:%2").arg(firstRow).arg(firstRow + kPageRangeRows - 1));
}

} // namespace norwel
