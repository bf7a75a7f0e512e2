#pragma once
// A workbook from a description in the dump form (picture lines are not
// read): what make-template turns into "norwel.xltx" and "Excel.xltx".
#include "platform/excel/Excel.h"

#include <QString>

namespace excel::command {

// Fills book (fresh, of one sheet) from the description; an empty text on
// success, else the line number and the reason.
[[nodiscard]] QString BuildFromDescription(const QString& description, const excel::Workbook& book);

} // namespace excel::command
