// Range members that change the sheet's structure: insert, delete, copy,
// cut and merge.
#include "platform/excel/ExcelErrors.h"
#include "platform/excel/ModelAccess.h"
#include "platform/excel/Range.h"
#include "platform/excel/SheetOps.h"
#include "platform/excel/Structure.h"

namespace excel {

using namespace detail;

void Range::Insert(std::optional<int> Shift) const
{
    const Rect rect = Ref().rect;
    SheetData& sheet = SheetOf(Ref());
    if (rect.WholeRows() && rect.WholeColumns())
        Raise(Fault::BadValue);
    if (rect.WholeRows())
        InsertLines(sheet, true, rect.r1, rect.Rows());
    else if (rect.WholeColumns())
        InsertLines(sheet, false, rect.c1, rect.Columns());
    else if (Shift.value_or(xlShiftDown) == xlShiftDown)
        InsertCells(sheet, rect, true);
    else if (*Shift == xlShiftToRight)
        InsertCells(sheet, rect, false);
    else
        Raise(Fault::BadValue);
}

void Range::Delete(std::optional<int> Shift) const
{
    const Rect rect = Ref().rect;
    SheetData& sheet = SheetOf(Ref());
    if (rect.WholeRows() && rect.WholeColumns())
        DeleteEverything(sheet);
    else if (rect.WholeRows())
        DeleteLines(sheet, true, rect.r1, rect.Rows());
    else if (rect.WholeColumns())
        DeleteLines(sheet, false, rect.c1, rect.Columns());
    else if (Shift.value_or(xlShiftUp) == xlShiftUp)
        DeleteCells(sheet, rect, true);
    else if (*Shift == xlShiftToLeft)
        DeleteCells(sheet, rect, false);
    else
        Raise(Fault::BadValue);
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
