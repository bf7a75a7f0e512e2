// The model's share of forming a large specification: 40 pages of a
// 26-column grid with page inserts, merges and borders. Prints the median
// of 20 runs in milliseconds.
#include "platform/excel/Excel.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

constexpr int kPages = 40;
constexpr int kRowsPerPage = 35;

void FormPages(excel::Application& app)
{
    const excel::Workbook book = app.Workbooks().Add();
    const excel::Worksheet sheet = book.Sheets()(1);
    sheet.Cells().Delete();
    sheet.Rows().setRowHeight(26);
    sheet.Rows().Font().setName(QStringLiteral("ISOCPEUR"));
    for (int c = 1; c <= 26; ++c)
        sheet.Columns(c).setColumnWidth(c <= 2 ? 2 : 4.5);
    // The edit sheet: one record a row.
    for (int r = 2; r <= kPages * 30; ++r) {
        sheet.Cells(r, 4).setValue(QStringLiteral("АБВГ.%1.001").arg(r));
        sheet.Cells(r, 5).setValue(QStringLiteral("Наименование %1").arg(r));
        sheet.Cells(r, 6).setValue(r % 7 + 1);
    }
    // Each page: rows inserted for the title block, a frame, merges.
    for (int page = 0; page < kPages; ++page) {
        const int top = 1 + page * kRowsPerPage;
        sheet.Rows(QStringLiteral("%1:%2").arg(top).arg(top + 4)).Insert();
        const excel::Range frame = sheet.Range(sheet.Cells(top, 3), sheet.Cells(top + kRowsPerPage - 1, 26));
        frame.Borders().setLineStyle(excel::xlContinuous);
        frame.Borders(excel::xlEdgeLeft).setWeight(excel::xlMedium);
        frame.Borders(excel::xlEdgeRight).setWeight(excel::xlMedium);
        frame.Borders(excel::xlEdgeBottom).setWeight(excel::xlMedium);
        for (int r = top + kRowsPerPage - 5; r < top + kRowsPerPage; ++r) {
            sheet.Range(sheet.Cells(r, 7), sheet.Cells(r, 12)).Merge();
            sheet.Range(sheet.Cells(r, 13), sheet.Cells(r, 26)).Merge();
        }
        sheet.Cells(top + kRowsPerPage - 3, 13).setValue(QStringLiteral("Лист %1").arg(page + 1));
        sheet.Rows(top + kRowsPerPage - 1).Borders(excel::xlEdgeBottom).setColorIndex(10);
    }
    book.Close(false);
}

} // namespace

int main()
{
    registry::TempPlatformRoot root;
    excel::Application app = excel::Application::Create();
    std::vector<double> runs;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer timer;
        timer.start();
        FormPages(app);
        runs.push_back(timer.nsecsElapsed() / 1e6);
    }
    app.Quit();
    std::sort(runs.begin(), runs.end());
    QTextStream(stdout) << "forming 40 pages in the model: median " << runs[runs.size() / 2] << " ms (goal 50 ms)\n";
    return 0;
}
