#pragma once
// What the members share about a sheet's cells: effective formats and
// edges, the positions that stand for a large range, sizes, merges,
// displayed text and the used area.
#include "platform/excel/ModelData.h"

#include <array>
#include <functional>
#include <optional>

namespace excel::detail {

// The effective entry of a property at a cell, over its cell, row, column
// and sheet layers; null when none sets it.
const Entry* EffectiveEntry(const SheetData& sheet, int r, int c, Prop p);
PropValue EffectiveProp(const SheetData& sheet, int r, int c, Prop p);
// Every effective entry of a cell at once, as EffectiveEntry gives each,
// and their values.
std::array<const Entry*, kPropCount> EffectiveEntries(const SheetData& sheet, int r, int c);
std::array<PropValue, kPropCount> EffectiveProps(const SheetData& sheet, int r, int c);
// Writes a property at the layer the rectangle's shape gives: sheet, rows,
// columns or cells.
void WriteProp(SheetData& sheet, const Rect& rect, Prop p, const PropValue& value);

// Visits cells that stand for every cell of the rectangle as far as
// formats, edges and texts go: the stored cells, the formatted columns and
// one unstored cell per row, and one row past the stored rows. The visitor
// returns false to stop.
void ForEachPosition(const SheetData& sheet, const Rect& rect, const std::function<bool(int r, int c)>& visit);
// The columns that stand for row r within c1..c2 (c1 may be 0, the
// virtual column): its stored cells, the formatted columns and one more.
std::vector<int> RepresentativeColumns(const SheetData& sheet, int r, int c1, int c2);
// Sorts the columns, drops repeats, and adds the first column within c1..c2
// that is not among them, to stand for all the others.
void AddOtherColumn(std::vector<int>& columns, int c1, int c2);
// The rows that stand for r1..r2: the stored ones and the first of the
// others.
std::vector<int> RepresentativeRows(const SheetData& sheet, int r1, int r2);
// The common value of f over those cells, or Null.
basic::Variant CommonValue(const SheetData& sheet, const Rect& rect,
                           const std::function<basic::Variant(int r, int c)>& f);

// The effective edge between rows r and r+1 at column c (r from 0), and
// between columns c and c+1 at row r (c from 0).
Edge HorizontalEdge(const SheetData& sheet, int r, int c);
Edge VerticalEdge(const SheetData& sheet, int r, int c);

// Points; 0 for a hidden row.
double RowHeight(const SheetData& sheet, int r);
// Points of rows r1..r2 together; none when r2 < r1.
double RowsHeight(const SheetData& sheet, int r1, int r2);
// Characters; 0 for a hidden column.
double ColumnWidth(const SheetData& sheet, int c);
// Column widths. The file keeps a width as characters with Excel's padding
// of five pixels of a 7-pixel digit (narrow columns: 12 pixels a character).
// Printed, a character of the file's width is the Normal font's digit width
// in whole twips, as LibreOffice takes it from the font's metrics: Arial 10
// (Liberation Sans, 1139/2048 em of 200 twips) gives 111 twips, 5.55 points.
// Excel's own rule rounds to 7 screen pixels (5.25 points) and would print
// a page about 5 % narrower; the file's widths are the same in both.
constexpr double kColumnPadding = 5.0 / 7.0;
constexpr double kNarrowColumn = 12.0 / 7.0;
constexpr double kCharacterPoints = 111.0 / 20.0;
double FileColumnWidth(double characters);
// Points of a column of that many characters.
double ColumnWidthPoints(double width);
double ColumnLeft(const SheetData& sheet, int c); // points from column A
double RowTop(const SheetData& sheet, int r);     // points from row 1

// "png", "jpeg", "bmp" or "gif" by the bytes' signature; empty for others.
QString PictureFormat(const QByteArray& bytes);
// Anchors the picture to the cells under the box (points from A1).
void PlacePicture(const SheetData& sheet, double left, double top, double width, double height, ShapeData* shape);

// The merged area holding the cell, or null.
const Rect* MergeAt(const SheetData& sheet, int r, int c);
bool IsCovered(const SheetData& sheet, int r, int c);

// A cell's value: a formula's cached result, recalculated as the
// calculation mode says.
basic::Variant CellValue(const CellData& cell, const SheetData& sheet);
// The displayed text of one cell.
QString DisplayText(const SheetData& sheet, int r, int c);
const LinkData* LinkAt(const SheetData& sheet, int r, int c);

// The bounding box of the used cells, or nothing.
std::optional<Rect> UsedRect(const SheetData& sheet);
// The last row with a used cell within columns c1..c2, or nothing.
std::optional<int> LastUsedRowWithin(const SheetData& sheet, int c1, int c2);

} // namespace excel::detail
