#pragma once
// A fresh spreadsheet application with one workbook of one sheet, a library
// object and a recorder of the boxes it shows, under a temporary platform
// root.
#include "norwel/clsNorwel.h"
#include "platform/basic/BasicError.h"
#include "platform/basic/tests/QtPrinters.h"
#include "platform/desktop/MsgBox.h"
#include "platform/excel/Excel.h"
#include "platform/registry/TempPlatformRoot.h"

#include <gtest/gtest.h>

class NorwelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = excel::Application::Create();
        book = app.Workbooks().Add();
        sheet = book.Sheets()(1);
    }
    void TearDown() override
    {
        if (!app.IsNothing())
            app.Quit();
    }

    QString Text(const QString& cell) const { return sheet.Range(cell).Text().toString(); }
    QString Text(int row, int column) const { return sheet.Cells(row, column).Text().toString(); }
    double Number(const basic::Variant& v) const { return v.toDouble(); }

    registry::TempPlatformRoot root;
    desktop::MsgBoxRecorder boxes;
    excel::Application app;
    excel::Workbook book;
    excel::Worksheet sheet;
    clsNorwel norwel;
};
