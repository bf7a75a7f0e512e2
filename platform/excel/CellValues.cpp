#include "platform/excel/CellValues.h"

#include "platform/excel/FormulaEval.h"
#include "platform/excel/SheetOps.h"

namespace excel::detail {

void SetCellValue(SheetData& sheet, int r, int c, const basic::Variant& value)
{
    const bool empty = value.IsEmpty() || (value.IsText() && value.toString().isEmpty());
    if (empty) {
        if (CellData* cell = sheet.GetRow(r).Find(c)) {
            cell->value = basic::Variant();
            cell->formula.reset();
            cell->runs.clear();
        }
    } else {
        CellData& cell = sheet.GetCell(r, c);
        cell.value = value;
        cell.formula.reset();
        cell.runs.clear();
        if (value.IsText() && value.toString().contains(QLatin1Char('\n')))
            cell.format.Set(Prop::Wrap, PropValue{1, {}}, NextStamp());
    }
    Touch(sheet);
}

bool SetCellFormula(SheetData& sheet, int r, int c, const QString& text, bool r1c1)
{
    auto formula = std::make_shared<Formula>();
    if (!ParseFormula(text, *sheet.book.lock(), r, c, r1c1, formula.get()))
        return false;
    // Excel computes a formula as it is entered, in either calculation
    // mode; a function it does not know shows #NAME?.
    if (!formula->evaluable)
        formula->cached = basic::Variant::MakeError(2029);
    CellData& cell = sheet.GetCell(r, c);
    cell.value = basic::Variant();
    cell.runs.clear();
    PlaceFormula(sheet, cell, formula);
    Touch(sheet);
    Recalculate(sheet, *formula);
    return true;
}

namespace {

template <class F>
void ForStoredCells(SheetData& sheet, const Rect& rect, F&& f)
{
    for (auto [it, past] = sheet.rows.Between(rect.r1, rect.r2); it != past; ++it) {
        for (CellData& cell : it->second.cells) {
            if (cell.col >= rect.c1 && cell.col <= rect.c2)
                f(it->first, cell);
        }
    }
}

} // namespace

void ClearContents(SheetData& sheet, const Rect& rect)
{
    ForStoredCells(sheet, rect, [](int, CellData& cell) {
        cell.value = basic::Variant();
        cell.formula.reset();
        cell.runs.clear();
    });
    Touch(sheet);
}

void ClearAll(SheetData& sheet, const Rect& rect)
{
    ForStoredCells(sheet, rect, [&](int r, CellData& cell) {
        cell.value = basic::Variant();
        cell.formula.reset();
        cell.runs.clear();
        cell.format.Clear();
        cell.bottom = Edge();
        cell.right = Edge();
        cell.ownsEdge = false;
        // The edges above and left of the cell are kept by its neighbours.
        // (Rows are not added here: the walk is over the stored ones.)
        if (RowData* upper = sheet.Row(r - 1))
            if (CellData* above = upper->Find(cell.col))
                above->bottom = Edge();
        if (CellData* left = sheet.Row(r)->Find(cell.col - 1))
            left->right = Edge();
    });
    sheet.merges.EraseMeeting(rect);
    std::erase_if(sheet.links, [&](const LinkData& l) { return rect.Contains(l.row, l.col); });
    Touch(sheet);
}

} // namespace excel::detail
