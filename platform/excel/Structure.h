#pragma once
// Inserting and deleting rows and columns through one shift map, and
// copying, cutting and merging cells.
#include "platform/excel/ModelData.h"

namespace excel::detail {

// Whole rows (or columns, when rows is false) at `at`; inserted ones take
// the formats, height and edges of the row above (the column left), except
// at row 1 or column A.
void InsertLines(SheetData& sheet, bool rows, int at, int count);
void DeleteLines(SheetData& sheet, bool rows, int at, int count);
// The rectangle's cells shifted down (rows) or right, and back.
void InsertCells(SheetData& sheet, const Rect& rect, bool down);
void DeleteCells(SheetData& sheet, const Rect& rect, bool up);
// Everything on the sheet: cells, layers, edges, merges, links, pictures,
// heights and widths.
void DeleteEverything(SheetData& sheet);

// A source-sized block at the destination's top-left cell.
void CopyCells(const SheetData& source, const Rect& from, SheetData& target, int toRow, int toCol);
void CutCells(SheetData& source, const Rect& from, SheetData& target, int toRow, int toCol);

// Grows the rectangle over every merged area it meets and merges it.
void MergeCells(SheetData& sheet, Rect rect);
void UnmergeCells(SheetData& sheet, const Rect& rect);

} // namespace excel::detail
