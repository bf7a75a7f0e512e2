#pragma once
// A fresh spreadsheet application with one workbook of one sheet, under a
// temporary platform root; quit at the test's end. The base of the tests
// that drive the object model, here and in the libraries above it.
#include "platform/excel/Excel.h"
#include "platform/registry/TempPlatformRoot.h"

#include <gtest/gtest.h>

class FreshWorkbookTest : public ::testing::Test {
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

    registry::TempPlatformRoot root;
    excel::Application app;
    excel::Workbook book;
    excel::Worksheet sheet;
};
