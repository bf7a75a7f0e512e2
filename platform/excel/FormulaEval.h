#pragma once
// Evaluating formulas: results cached per cell, recalculated on reading
// under automatic calculation, or by Calculate.
#include "platform/excel/ModelData.h"

namespace excel::detail {

// The cell's value as formulas see it: a formula's result (Empty for the
// empty-reference result), else the stored value.
basic::Variant CellResult(const SheetData& sheet, int r, int c);
// Brings the formula's cached value up to date as the calculation mode
// says; one never computed is computed in any mode.
void Recalculate(const SheetData& sheet, Formula& formula);
void CalculateAll(const WorkbookData& book);

} // namespace excel::detail
