#pragma once
// A fresh spreadsheet application with one workbook of one sheet, a library
// object and a recorder of the boxes it shows, under a temporary platform
// root.
#include "norwel/PageGeometry.h"
#include "norwel/clsNorwel.h"
#include "platform/basic/BasicError.h"
#include "platform/basic/tests/QtPrinters.h"
#include "platform/desktop/MsgBox.h"
#include "platform/excel/tests/WorkbookFixture.h"

// Millimetres on paper of a length in points of a formed sheet, printed at
// the forming's print zoom.
inline double PrintedMm(double points) { return points * norwel::page::kPrintZoom / 100.0 * 25.4 / 72.0; }

class NorwelTest : public FreshWorkbookTest {
protected:
    QString Text(const QString& cell) const { return sheet.Range(cell).Text().toString(); }
    QString Text(int row, int column) const { return sheet.Cells(row, column).Text().toString(); }
    double Number(const basic::Variant& v) const { return v.toDouble(); }

    desktop::MsgBoxRecorder boxes;
    clsNorwel norwel;
};
