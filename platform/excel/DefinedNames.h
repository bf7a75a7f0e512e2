#pragma once
// Defined names inside the model: the print area, and names moved with
// their cells by the shift map.
#include "platform/excel/ModelData.h"

#include <optional>

namespace excel::detail {

// The name of the scope (a sheet, or null for the workbook), ignoring case.
std::shared_ptr<NameData> FindName(const WorkbookData& book, const SheetData* scope, const QString& name);
// Points the name at "=Sheet!$A:$Z" or the like (a reference without a
// sheet: on `own`); false for a text Excel would refuse.
bool SetRefersTo(NameData& name, const WorkbookData& book, const std::shared_ptr<SheetData>& own,
                 const QString& text);
QString RefersToText(const NameData& name);

// The area of the sheet's "Print_Area" name, when it has one on the sheet.
std::optional<Rect> PrintAreaOf(const SheetData& sheet);
// Sets the print area, or removes it.
void SetPrintArea(const std::shared_ptr<SheetData>& sheet, const std::optional<Rect>& area);

// After an insert or delete on the sheet; a name whose cells all went
// refers to #REF!.
void MoveNames(const SheetData& sheet, const ShiftMap& map);
// After a cut: a name wholly inside the cut block goes with it.
void RedirectNames(const SheetData& source, const Rect& from, const SheetData& target, int toRow, int toCol);
// A sheet deleted: its own names go, and names into it refer to #REF!.
void DropSheetNames(WorkbookData& book, const SheetData& sheet);

} // namespace excel::detail
