#pragma once
// The forming-shaped workbook the benchmarks share: 40 pages of a
// 26-column grid with page inserts, merges and borders.
#include "platform/excel/Excel.h"

namespace bench {

inline constexpr int kPages = 40;
inline constexpr int kRowsPerPage = 35;

inline excel::Workbook FormPages(excel::Application& app)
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
    return book;
}

} // namespace bench
