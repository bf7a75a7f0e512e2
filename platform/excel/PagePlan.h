#pragma once
// The pagination of a sheet: what each printed page holds, where it lies on
// its paper and at what scale. HPageBreaks and the renderer share it.
#include "platform/excel/ModelData.h"

#include <cstdint>
#include <vector>

namespace excel::detail {

struct PlannedPage {
    Rect cells;           // the printed cells
    double scale = 1;     // the zoom as a factor
    double paperWidth = 0, paperHeight = 0; // points, oriented
    double offsetX = 0, offsetY = 0;        // points of the cells' top-left corner on the paper
};

// Points of a paper code, portrait; false for a code the stand-in does not
// know.
bool PaperPoints(int paperSize, double* width, double* height);
// The rows that start a page after the first, at the sheet's zoom:
// manual breaks and the automatic ones; the first `most` of them.
std::vector<int> PageStarts(const SheetData& sheet, size_t most = SIZE_MAX);
// After manual breaks changed at `row` and below, and the zoom was fitted:
// the known page starts above the row stay, unless the zoom changed.
// StartsStayKnown takes them past the change's mark in the workbook.
void KeepStartsAbove(SheetData& sheet, int row, int zoomBefore);
void StartsStayKnown(SheetData& sheet);
// The printed pages, down, then over: those that print something, or that
// a print area naming its rows or a manual break ending them asks for; at
// most kMaxPlannedPages of them.
inline constexpr int kMaxPlannedPages = 10000;
std::vector<PlannedPage> PlanPages(const SheetData& sheet);
// After a break moved, came or went: lowers the zoom until every fixed
// region (one a manual break ends) fits its page. Regions ended by a break
// above `from` are taken to fit already: nothing changed them since the
// zoom was last fitted.
void FitZoom(SheetData& sheet, int from = 1);

} // namespace excel::detail
