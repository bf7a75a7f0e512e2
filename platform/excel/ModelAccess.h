#pragma once
// Reaching the data behind a handle: Nothing raises 91, an object that is
// gone (a closed workbook, a deleted sheet, a quit application) 424.
#include "platform/basic/Compare.h"
#include "platform/excel/ExcelErrors.h"
#include "platform/excel/ModelData.h"

#include <vector>

namespace excel::detail {

ApplicationData& Alive(const std::shared_ptr<ApplicationData>& app);
WorkbookData& Alive(const std::shared_ptr<WorkbookData>& book);
SheetData& Alive(const std::shared_ptr<SheetData>& sheet);
// The range's sheet and rectangle; a range whose cells were all deleted
// raises 424.
SheetData& SheetOf(const RangeRef& ref);

// A new live range of the sheet.
std::shared_ptr<RangeRef> NewRange(const std::shared_ptr<SheetData>& sheet, const Rect& rect,
                                   RangeKind kind = RangeKind::Cells);
std::shared_ptr<SheetData> SharedSheet(const RangeRef& ref);
// The workbook's own pointer to one of its sheets; null when it is not one.
std::shared_ptr<SheetData> SharedSheet(const WorkbookData& book, const SheetData& sheet);

// Makes the sheet its workbook's active sheet and the workbook the
// application's active one.
void ActivateSheet(const std::shared_ptr<SheetData>& sheet);
bool IsActiveSheet(const SheetData& sheet);

// The prompter's answer, or the silent one (Excel's with alerts off)
// recorded in the host log.
PromptAnswer Prompt(ApplicationData& app, const QString& text, bool withCancel, PromptAnswer silent);

// An item that a live workbook or sheet holds (a name, a shape): Nothing
// raises 91, an item or owner that is gone 424.
template <class Owner, class Item>
Item& AliveIn(const std::shared_ptr<Owner>& owner, const std::shared_ptr<Item>& item)
{
    if (!item)
        Raise(Fault::Nothing);
    Alive(owner);
    if (!item->alive)
        Raise(Fault::Gone);
    return *item;
}

// A collection's item by its position from 1, and by its name as the
// spreadsheet compares names; error 9 where there is none.
template <class Item>
const Item& ItemAt(const std::vector<Item>& items, int index)
{
    if (index < 1 || index > int(items.size()))
        Raise(Fault::MissingItem);
    return items[size_t(index - 1)];
}

template <class Item>
const Item& ItemNamed(const std::vector<Item>& items, const QString& name)
{
    for (const Item& item : items) {
        if (basic::TextEquals(item->name, name))
            return item;
    }
    Raise(Fault::MissingItem);
}

} // namespace excel::detail
