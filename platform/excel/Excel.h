#pragma once
// The spreadsheet stand-in's object model: one include for its callers.
#include "platform/excel/Application.h"
#include "platform/excel/Borders.h"
#include "platform/excel/ExcelConstants.h"
#include "platform/excel/Font.h"
#include "platform/excel/Host.h"
#include "platform/excel/Hyperlinks.h"
#include "platform/excel/PageSetup.h"
#include "platform/excel/Range.h"
#include "platform/excel/Shapes.h"
#include "platform/excel/Window.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
