// Range members that change the sheet's structure: insert, delete, copy,
// cut and merge.
#include "platform/excel/ExcelErrors.h"
#include "platform/excel/ModelAccess.h"
#include "platform/excel/Range.h"
#include "platform/excel/SheetOps.h"
#include "platform/excel/Structure.h"

namespace excel {

using namespace detail;

namespace {

// Whole rows or whole columns go in or out as lines; the cells of any other
// block move along the columns (Shift vertical, the default) or the rows
// (Shift horizontal), and another Shift is refused.
void InsertOrDelete(SheetData& sheet, const Rect& rect, std::optional<int> Shift, int vertical, int horizontal,
                    void (*lines)(SheetData&, bool, int, int), void (*cells)(SheetData&, const Rect&, bool))
{
    if (rect.WholeRows())
        lines(sheet, true, rect.r1, rect.Rows());
    else if (rect.WholeColumns())
        lines(sheet, false, rect.c1, rect.Columns());
    else if (Shift.value_or(vertical) == vertical)
        cells(sheet, rect, true);
    else if (*Shift == horizontal)
        cells(sheet, rect, false);
    else
        Raise(Fault::BadValue);
}

} // namespace

void Range::Insert(std::optional<int> Shift) const
{
    const Rect rect = Ref().rect;
    SheetData& sheet = SheetOf(Ref());
    if (rect.WholeRows() && rect.WholeColumns())
        Raise(Fault::BadValue);
    InsertOrDelete(sheet, rect, Shift, xlShiftDown, xlShiftToRight, InsertLines, InsertCells);
}

void Range::Delete(std::optional<int> Shift) const
{
    const Rect rect = Ref().rect;
    SheetData& sheet = SheetOf(Ref());
    if (rect.WholeRows() && rect.WholeColumns())
        DeleteEverything(sheet);
    else
        InsertOrDelete(sheet, rect, Shift, xlShiftUp, xlShiftToLeft, DeleteLines, DeleteCells);
}

void Range::Copy(const excel::Range& Destination) const
{
    const RangeRef& to = Destination.Ref();
    CopyCells(SheetOf(Ref()), Ref().rect, SheetOf(to), to.rect.r1, to.rect.c1);
}

void Range::Cut(const excel::Range& Destination) const
{
    const RangeRef& to = Destination.Ref();
    CutCells(SheetOf(Ref()), Ref().rect, SheetOf(to), to.rect.r1, to.rect.c1);
}

void Range::Merge() const { detail::MergeCells(SheetOf(Ref()), Ref().rect); }
void Range::UnMerge() const { UnmergeCells(SheetOf(Ref()), Ref().rect); }

basic::Variant Range::MergeCells() const
{
    const Rect& rect = Ref().rect;
    const SheetData& sheet = SheetOf(Ref());
    const std::vector<int> meeting = sheet.merges.Meeting(rect);
    for (const int i : meeting) {
        if (sheet.merges.Slot(i).Contains(rect))
            return true;
    }
    return meeting.empty() ? basic::Variant(false) : basic::Variant::MakeNull();
}

void Range::setMergeCells(bool value) const
{
    if (value)
        Merge();
    else
        UnMerge();
}

} // namespace excel
