#include "platform/excel/ModelAccess.h"

#include "platform/excel/ExcelErrors.h"

namespace excel::detail {

ApplicationData& Alive(const std::shared_ptr<ApplicationData>& app)
{
    if (!app)
        Raise(Fault::Nothing);
    if (!app->alive)
        Raise(Fault::Gone);
    return *app;
}

WorkbookData& Alive(const std::shared_ptr<WorkbookData>& book)
{
    if (!book)
        Raise(Fault::Nothing);
    const auto app = book->app.lock();
    if (!book->alive || !app || !app->alive)
        Raise(Fault::Gone);
    return *book;
}

SheetData& Alive(const std::shared_ptr<SheetData>& sheet)
{
    if (!sheet)
        Raise(Fault::Nothing);
    if (!sheet->alive)
        Raise(Fault::Gone);
    Alive(sheet->book.lock());
    return *sheet;
}

SheetData& SheetOf(const RangeRef& ref)
{
    const auto sheet = ref.sheet.lock();
    if (!sheet || ref.deleted)
        Raise(Fault::Gone);
    return Alive(sheet);
}

std::shared_ptr<SheetData> SharedSheet(const RangeRef& ref)
{
    SheetOf(ref);
    return ref.sheet.lock();
}

std::shared_ptr<SheetData> SharedSheet(const WorkbookData& book, const SheetData& sheet)
{
    for (const auto& s : book.sheets) {
        if (s.get() == &sheet)
            return s;
    }
    return nullptr;
}

std::shared_ptr<RangeRef> NewRange(const std::shared_ptr<SheetData>& sheet, const Rect& rect, RangeKind kind)
{
    if (rect.r1 < 1 || rect.c1 < 1 || rect.r2 > kMaxRows || rect.c2 > kMaxColumns || rect.r1 > rect.r2 ||
        rect.c1 > rect.c2)
        Raise(Fault::OutsideSheet);
    auto ref = std::make_shared<RangeRef>();
    ref->sheet = sheet;
    ref->rect = rect;
    ref->kind = kind;
    // Handles are made often and dropped soon: forget the dropped ones
    // whenever the registry has doubled.
    auto& live = sheet->liveRanges;
    if (live.size() >= 64 && (live.size() & (live.size() - 1)) == 0)
        std::erase_if(live, [](const std::weak_ptr<RangeRef>& w) { return w.expired(); });
    live.push_back(ref);
    return ref;
}

void ActivateSheet(const std::shared_ptr<SheetData>& sheet)
{
    const auto book = sheet->book.lock();
    book->active = sheet;
    if (const auto app = book->app.lock())
        app->active = book;
}

bool IsActiveSheet(const SheetData& sheet)
{
    const auto book = sheet.book.lock();
    const auto app = book ? book->app.lock() : nullptr;
    return app && app->active.lock() == book && book->active.lock().get() == &sheet;
}

PromptAnswer Prompt(ApplicationData& app, const QString& text, bool withCancel, PromptAnswer silent)
{
    if (!app.displayAlerts)
        return silent;
    if (app.host.prompter)
        return app.host.prompter(QStringLiteral("Microsoft Excel"), text, withCancel);
    app.hostLog.append(QStringLiteral("prompter: ") + text);
    return silent;
}

} // namespace excel::detail
