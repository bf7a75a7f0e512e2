#include "platform/excel/PageSetup.h"

#include "platform/excel/CellAddress.h"
#include "platform/excel/DefinedNames.h"
#include "platform/excel/ExcelErrors.h"
#include "platform/excel/ModelAccess.h"
#include "platform/excel/PagePlan.h"
#include "platform/excel/Range.h"
#include "platform/excel/Worksheet.h"

#include <algorithm>

namespace excel {

using namespace detail;

namespace {

PageSetupData& Page(const std::shared_ptr<SheetData>& sheet)
{
    SheetData& data = Alive(sheet);
    TouchLayout(data);
    return data.page;
}

const PageSetupData& Read(const std::shared_ptr<SheetData>& sheet) { return Alive(sheet).page; }

double Margin(double value)
{
    if (value < 0)
        Raise(Fault::BadValue);
    return value;
}

// The row of the i-th break (1-based) over manual and automatic ones.
int BreakRow(const SheetData& sheet, int index)
{
    const std::vector<int> starts = index >= 1 ? PageStarts(sheet, size_t(index)) : std::vector<int>();
    if (index < 1 || index > int(starts.size()))
        Raise(Fault::MissingItem);
    return starts[size_t(index - 1)];
}

// A change of the manual breaks at `row` and below: the zoom is fitted
// again, over the regions from the row down when nothing else changed
// since the last fit, and the page starts above the row stay known.
template <class Change>
void BreaksChange(SheetData& sheet, int row, Change change)
{
    const int zoom = sheet.page.zoom;
    const auto book = sheet.book.lock();
    const bool fitted = book && sheet.fittedGeneration == book->generation;
    change();
    FitZoom(sheet, fitted ? row : 1);
    KeepStartsAbove(sheet, row, zoom);
    TouchLayout(sheet);
    StartsStayKnown(sheet);
    if (book)
        sheet.fittedGeneration = book->generation;
}

void AddManual(SheetData& sheet, int row)
{
    auto& breaks = sheet.page.manualBreaks;
    if (!std::binary_search(breaks.begin(), breaks.end(), row))
        breaks.insert(std::lower_bound(breaks.begin(), breaks.end(), row), row);
}

} // namespace

QString PageSetup::PrintArea() const
{
    const std::optional<Rect> area = PrintAreaOf(Alive(m_sheet));
    return area ? AreaAddress(*area) : QString();
}

void PageSetup::setPrintArea(const QString& value) const
{
    Rect rect;
    if (!value.isEmpty() && !ParseArea(value, &rect))
        Raise(Fault::BadAddress);
    Page(m_sheet);
    SetPrintArea(m_sheet, value.isEmpty() ? std::nullopt : std::optional<Rect>(rect));
}

double PageSetup::LeftMargin() const { return Read(m_sheet).left; }
void PageSetup::setLeftMargin(double value) const { Page(m_sheet).left = Margin(value); }
double PageSetup::RightMargin() const { return Read(m_sheet).right; }
void PageSetup::setRightMargin(double value) const { Page(m_sheet).right = Margin(value); }
double PageSetup::TopMargin() const { return Read(m_sheet).top; }
void PageSetup::setTopMargin(double value) const { Page(m_sheet).top = Margin(value); }
double PageSetup::BottomMargin() const { return Read(m_sheet).bottom; }
void PageSetup::setBottomMargin(double value) const { Page(m_sheet).bottom = Margin(value); }
bool PageSetup::CenterHorizontally() const { return Read(m_sheet).centerH; }
void PageSetup::setCenterHorizontally(bool value) const { Page(m_sheet).centerH = value; }
bool PageSetup::CenterVertically() const { return Read(m_sheet).centerV; }
void PageSetup::setCenterVertically(bool value) const { Page(m_sheet).centerV = value; }
int PageSetup::Orientation() const { return Read(m_sheet).orientation; }

void PageSetup::setOrientation(int value) const
{
    if (value != xlPortrait && value != xlLandscape)
        Raise(Fault::BadValue);
    Page(m_sheet).orientation = value;
}

int PageSetup::PaperSize() const { return Read(m_sheet).paperSize; }

void PageSetup::setPaperSize(int value) const
{
    double w, h;
    if (!PaperPoints(value, &w, &h))
        Raise(Fault::BadValue);
    Page(m_sheet).paperSize = value;
}

int PageSetup::Zoom() const { return Read(m_sheet).zoom; }

void PageSetup::setZoom(int value) const
{
    if (value < 10 || value > 400)
        Raise(Fault::BadValue);
    Page(m_sheet).zoom = value;
}

int HPageBreaks::Count() const { return int(PageStarts(Alive(m_sheet)).size()); }

HPageBreak HPageBreaks::Item(int index) const { return HPageBreak(m_sheet, BreakRow(Alive(m_sheet), index)); }

HPageBreak HPageBreaks::Add(const excel::Range& Before) const
{
    SheetData& sheet = Alive(m_sheet);
    if (Before.Row() < 2)
        Raise(Fault::BadValue);
    BreaksChange(sheet, Before.Row(), [&] { AddManual(sheet, Before.Row()); });
    return HPageBreak(m_sheet, Before.Row());
}

excel::Range HPageBreak::Location() const { return excel::Worksheet(m_sheet).Cells(m_row, 1); }

void HPageBreak::setLocation(const excel::Range& value) const
{
    SheetData& sheet = Alive(m_sheet);
    const int row = value.Row();
    BreaksChange(sheet, row >= 2 ? std::min(m_row, row) : m_row, [&] {
        std::erase(sheet.page.manualBreaks, m_row);
        if (row >= 2)
            AddManual(sheet, row);
    });
}

void HPageBreak::DragOff(int Direction, int) const
{
    if (Direction != xlDown && Direction != xlUp && Direction != xlToRight && Direction != xlToLeft)
        Raise(Fault::BadValue);
    SheetData& sheet = Alive(m_sheet);
    BreaksChange(sheet, m_row, [&] {
        auto& breaks = sheet.page.manualBreaks;
        // Removing the break that ends the last region fixes that region:
        // its page now runs to the end and must fit.
        if (breaks.empty() || m_row >= breaks.back())
            sheet.page.lastRegionFixed = true;
        std::erase(breaks, m_row);
    });
}

excel::PageSetup Worksheet::PageSetup() const
{
    Data();
    return excel::PageSetup(m_sheet);
}

excel::HPageBreaks Worksheet::HPageBreaks() const
{
    Data();
    return excel::HPageBreaks(m_sheet);
}

} // namespace excel
