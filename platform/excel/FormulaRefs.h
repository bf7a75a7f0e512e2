#pragma once
// References of formulas moved with the cells they point at.
#include "platform/excel/ModelData.h"

namespace excel::detail {

// After an insert or delete on `sheet`: every formula of the workbook that
// points into it follows; a reference to a deleted cell becomes #REF!.
void MoveReferences(SheetData& sheet, const ShiftMap& map);
// After a cut: references into `from` of `source` point at the same cells
// at their new place.
void RedirectReferences(const SheetData& source, const Rect& from, const SheetData& target, int toRow, int toCol);
// A copy of a formula moved by (dr, dc): its relative parts follow.
std::shared_ptr<Formula> ShiftedCopy(const Formula& formula, int dr, int dc);

} // namespace excel::detail
