#pragma once
// Sheet names: the ones Excel refuses, and the default name of a new sheet.
#include "platform/excel/ModelData.h"

namespace excel::detail {

// Empty, over 31 characters, one of : \ / ? * [ ], a leading or trailing
// apostrophe, "History", or another sheet's name ignoring case.
bool IsAcceptedSheetName(const WorkbookData& book, const QString& name, const SheetData* self);
// "Лист" + (1 + the highest n of the sheets named "Лист"n).
QString NewSheetName(const WorkbookData& book);

} // namespace excel::detail
