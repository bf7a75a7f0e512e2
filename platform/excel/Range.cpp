#include "platform/excel/Range.h"

#include "platform/basic/BasicError.h"
#include "platform/excel/Application.h"
#include "platform/excel/CellAddress.h"
#include "platform/excel/CellValues.h"
#include "platform/excel/ExcelErrors.h"
#include "platform/excel/ModelAccess.h"
#include "platform/excel/SheetOps.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"

#include <climits>

namespace excel {

using namespace detail;

RangeRef& Range::Ref() const
{
    if (!m_ref)
        Raise(Fault::Nothing);
    SheetOf(*m_ref);
    return *m_ref;
}

bool Range::operator==(const Range& other) const
{
    if (!m_ref || !other.m_ref)
        return m_ref == other.m_ref;
    return m_ref->sheet.lock() == other.m_ref->sheet.lock() && m_ref->rect == other.m_ref->rect;
}

excel::Range Range::Derived(const Rect& rect, RangeKind kind) const
{
    return excel::Range(NewRange(SharedSheet(Ref()), rect, kind));
}

excel::Range Range::Derived(const Rect& rect) const { return Derived(rect, RangeKind::Cells); }

excel::Range Range::Cells() const { return Derived(Ref().rect); }

excel::Range Range::Cells(int RowIndex, int ColumnIndex) const
{
    const Rect& r = Ref().rect;
    const int row = r.r1 + RowIndex - 1;
    const int col = r.c1 + ColumnIndex - 1;
    return Derived(Rect{row, col, row, col});
}

excel::Range Range::Item(int index) const
{
    const RangeRef& ref = Ref();
    if (ref.kind == RangeKind::Rows)
        return Rows(index);
    if (ref.kind == RangeKind::Columns)
        return Columns(index);
    const int columns = ref.rect.Columns();
    return Cells((index - 1) / columns + 1, (index - 1) % columns + 1);
}

excel::Range Range::SubRange(const QString& Cell1) const
{
    Rect rect;
    if (!ParseArea(Cell1, &rect))
        Raise(Fault::BadAddress);
    const Rect& r = Ref().rect;
    const auto shift = [](int value, int by, int limit) { return value == limit ? limit : value + by; };
    return Derived(Rect{rect.r1 + r.r1 - 1, rect.c1 + r.c1 - 1, shift(rect.r2, r.r1 - 1, kMaxRows),
                            shift(rect.c2, r.c1 - 1, kMaxColumns)});
}

excel::Range Range::Rows() const { return Derived(Ref().rect, RangeKind::Rows); }

excel::Range Range::Rows(int RowIndex) const
{
    const Rect& r = Ref().rect;
    const int row = r.r1 + RowIndex - 1;
    return Derived(Rect{row, r.c1, row, r.c2}, RangeKind::Rows);
}

excel::Range Range::Columns() const { return Derived(Ref().rect, RangeKind::Columns); }

excel::Range Range::Columns(int ColumnIndex) const
{
    const Rect& r = Ref().rect;
    const int col = r.c1 + ColumnIndex - 1;
    return Derived(Rect{r.r1, col, r.r2, col}, RangeKind::Columns);
}

excel::Range Range::Offset(int RowOffset, int ColumnOffset) const
{
    const Rect& r = Ref().rect;
    return Derived(Rect{r.r1 + RowOffset, r.c1 + ColumnOffset, r.r2 + RowOffset, r.c2 + ColumnOffset},
                Ref().kind);
}

excel::Range Range::Resize(std::optional<int> RowSize, std::optional<int> ColumnSize) const
{
    const Rect& r = Ref().rect;
    if (RowSize.value_or(1) < 1 || ColumnSize.value_or(1) < 1)
        Raise(Fault::OutsideSheet);
    return Derived(Rect{r.r1, r.c1, RowSize ? r.r1 + *RowSize - 1 : r.r2, ColumnSize ? r.c1 + *ColumnSize - 1 : r.c2});
}

excel::Range Range::EntireRow() const
{
    const Rect& r = Ref().rect;
    return Derived(Rect{r.r1, 1, r.r2, kMaxColumns}, RangeKind::Rows);
}

excel::Range Range::EntireColumn() const
{
    const Rect& r = Ref().rect;
    return Derived(Rect{1, r.c1, kMaxRows, r.c2}, RangeKind::Columns);
}

excel::Range Range::MergeArea() const
{
    const RangeRef& ref = Ref();
    const Rect* merge = MergeAt(SheetOf(ref), ref.rect.r1, ref.rect.c1);
    return Derived(merge ? *merge : Rect{ref.rect.r1, ref.rect.c1, ref.rect.r1, ref.rect.c1});
}

int Range::Row() const { return Ref().rect.r1; }
int Range::Column() const { return Ref().rect.c1; }

int Range::Count() const
{
    const RangeRef& ref = Ref();
    if (ref.kind == RangeKind::Rows)
        return ref.rect.Rows();
    if (ref.kind == RangeKind::Columns)
        return ref.rect.Columns();
    const qint64 cells = qint64(ref.rect.Rows()) * ref.rect.Columns();
    if (cells > INT_MAX)
        throw basic::BasicError(basic::errOverflow);
    return int(cells);
}

QString Range::Address(bool RowAbsolute, bool ColumnAbsolute) const
{
    return AreaAddress(Ref().rect, RowAbsolute, ColumnAbsolute);
}

excel::Worksheet Range::Worksheet() const { return excel::Worksheet(SharedSheet(Ref())); }
excel::Worksheet Range::Parent() const { return Worksheet(); }
excel::Application Range::Application() const { return Worksheet().Application(); }

namespace {

// The view of the range's sheet, which must be the active one, with the
// range's top-left cell made the active cell.
ViewData& ActiveCellAt(const RangeRef& ref)
{
    SheetData& sheet = SheetOf(ref);
    if (!IsActiveSheet(sheet))
        Raise(Fault::SelectInactive);
    sheet.view.activeRow = ref.rect.r1;
    sheet.view.activeCol = ref.rect.c1;
    return sheet.view;
}

} // namespace

void Range::Select() const
{
    const RangeRef& ref = Ref();
    ActiveCellAt(ref).selection = ref.rect;
}

// Within the selection only the active cell moves.
void Range::Activate() const
{
    const RangeRef& ref = Ref();
    ViewData& view = ActiveCellAt(ref);
    if (!view.selection.Contains(ref.rect))
        view.selection = ref.rect;
}

void Range::Show() const
{
    const RangeRef& ref = Ref();
    ViewData& view = SheetOf(ref).view;
    // The view is taken as 30 rows high: enough for "out of view" to mean
    // what it means on a screen.
    constexpr int kVisibleRows = 30;
    if (ref.rect.r1 < view.scrollRow || ref.rect.r1 >= view.scrollRow + kVisibleRows)
        view.scrollRow = ref.rect.r1;
}

double Range::Left() const { return ColumnLeft(SheetOf(Ref()), Ref().rect.c1); }
double Range::Top() const { return RowTop(SheetOf(Ref()), Ref().rect.r1); }

double Range::Width() const
{
    const SheetData& sheet = SheetOf(Ref());
    double width = 0;
    for (int c = Ref().rect.c1; c <= Ref().rect.c2; ++c)
        width += ColumnWidthPoints(detail::ColumnWidth(sheet, c));
    return width;
}

double Range::Height() const
{
    return RowsHeight(SheetOf(Ref()), Ref().rect.r1, Ref().rect.r2);
}

basic::Variant Range::Value() const
{
    const Rect& rect = Ref().rect;
    const SheetData& sheet = SheetOf(Ref());
    if (rect.IsCell()) {
        const CellData* cell = sheet.Cell(rect.r1, rect.c1);
        return cell ? CellValue(*cell, sheet) : basic::Variant();
    }
    basic::VariantArray values(1, rect.Rows(), 1, rect.Columns());
    for (auto [it, past] = sheet.rows.Between(rect.r1, rect.r2); it != past; ++it) {
        for (const CellData& cell : it->second.cells) {
            if (cell.col >= rect.c1 && cell.col <= rect.c2)
                values(it->first - rect.r1 + 1, cell.col - rect.c1 + 1) = CellValue(cell, sheet);
        }
    }
    return basic::Variant(values);
}

void Range::setValue(const basic::Variant& value) const
{
    const Rect& rect = Ref().rect;
    SheetData& sheet = SheetOf(Ref());
    if (value.IsNull())
        Raise(Fault::TypeMismatch);
    if (!value.IsArray()) {
        const Rect* merge = MergeAt(sheet, rect.r1, rect.c1);
        if (merge && *merge == rect) {
            SetCellValue(sheet, rect.r1, rect.c1, value);
            return;
        }
        if (value.IsEmpty() || (value.IsText() && value.toString().isEmpty())) {
            detail::ClearContents(sheet, rect);
            return;
        }
        for (int r = rect.r1; r <= rect.r2; ++r) {
            for (int c = rect.c1; c <= rect.c2; ++c)
                SetCellValue(sheet, r, c, value);
        }
        return;
    }
    const basic::VariantArray& array = value.array();
    const basic::Variant na = basic::Variant::MakeError(xlErrNA);
    for (int i = 0; i < rect.Rows(); ++i) {
        for (int j = 0; j < rect.Columns(); ++j) {
            const basic::Variant* item = nullptr;
            if (array.Dimensions() == 1) {
                if (j <= array.UBound(1) - array.LBound(1))
                    item = &array(array.LBound(1) + j);
            } else if (i <= array.UBound(1) - array.LBound(1) && j <= array.UBound(2) - array.LBound(2)) {
                item = &array(array.LBound(1) + i, array.LBound(2) + j);
            }
            SetCellValue(sheet, rect.r1 + i, rect.c1 + j, item ? *item : na);
        }
    }
}

basic::Variant Range::Text() const
{
    const Rect& rect = Ref().rect;
    const SheetData& sheet = SheetOf(Ref());
    if (rect.IsCell())
        return DisplayText(sheet, rect.r1, rect.c1);
    return CommonValue(sheet, rect, [&](int r, int c) { return basic::Variant(DisplayText(sheet, r, c)); });
}

void Range::ClearContents() const { detail::ClearContents(SheetOf(Ref()), Ref().rect); }
void Range::Clear() const { ClearAll(SheetOf(Ref()), Ref().rect); }

} // namespace excel
