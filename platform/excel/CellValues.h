#pragma once
// Writing and clearing cell contents.
#include "platform/excel/ModelData.h"

namespace excel::detail {

// A text stays a text (an empty one empties the cell); a text with a line
// feed turns the cell's WrapText on. A new value drops the runs.
void SetCellValue(SheetData& sheet, int r, int c, const basic::Variant& value);
// A formula ("=..." in A1 or R1C1); false when Excel would refuse it.
bool SetCellFormula(SheetData& sheet, int r, int c, const QString& text, bool r1c1);
// Values, formulas and runs of the rectangle's stored cells.
void ClearContents(SheetData& sheet, const Rect& rect);
// Also cell formats, owned edges, merges and hyperlinks.
void ClearAll(SheetData& sheet, const Rect& rect);

} // namespace excel::detail
