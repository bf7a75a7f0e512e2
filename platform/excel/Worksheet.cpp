#include "platform/excel/Worksheet.h"

#include "platform/basic/BasicError.h"

#include "platform/excel/Application.h"
#include "platform/excel/CellAddress.h"
#include "platform/excel/DefinedNames.h"
#include "platform/excel/ExcelErrors.h"
#include "platform/excel/Hyperlinks.h"
#include "platform/excel/ModelAccess.h"
#include "platform/excel/Range.h"
#include "platform/excel/Shapes.h"
#include "platform/excel/SheetNames.h"
#include "platform/excel/SheetOps.h"
#include "platform/excel/Workbook.h"

namespace excel {

using namespace detail;

namespace {

constexpr Rect kWholeSheet{1, 1, kMaxRows, kMaxColumns};

Rect AreaOrRaise(const QString& text)
{
    Rect rect;
    if (!ParseArea(text, &rect))
        Raise(Fault::BadAddress);
    return rect;
}

} // namespace

SheetData& Worksheet::Data() const { return Alive(m_sheet); }

QString Worksheet::Name() const { return Data().name; }

void Worksheet::setName(const QString& value) const
{
    SheetData& sheet = Data();
    if (value == sheet.name)
        return;
    if (!IsAcceptedSheetName(*sheet.book.lock(), value, &sheet))
        Raise(Fault::SheetName);
    sheet.name = value;
    TouchLayout(sheet);
}

int Worksheet::Index() const
{
    const auto& sheets = Data().book.lock()->sheets;
    return int(std::find(sheets.begin(), sheets.end(), m_sheet) - sheets.begin()) + 1;
}

Workbook Worksheet::Parent() const { return Workbook(Data().book.lock()); }
excel::Application Worksheet::Application() const { return Parent().Application(); }

void Worksheet::Move(const Worksheet& Before, const Worksheet& After) const
{
    SheetData& sheet = Data();
    auto& sheets = sheet.book.lock()->sheets;
    const Worksheet& target = Before.IsNothing() ? After : Before;
    if (target.IsNothing() || target.Data().book.lock() != sheet.book.lock())
        Raise(Fault::BadValue);
    if (target == *this)
        return;
    std::erase(sheets, m_sheet);
    auto at = std::find(sheets.begin(), sheets.end(), target.m_sheet);
    if (Before.IsNothing())
        ++at;
    sheets.insert(at, m_sheet);
    TouchLayout(sheet);
}

void Worksheet::Activate() const
{
    Data();
    ActivateSheet(m_sheet);
}

void Worksheet::Delete() const
{
    SheetData& sheet = Data();
    const auto book = sheet.book.lock();
    if (book->sheets.size() == 1)
        Raise(Fault::LastSheet);
    const bool empty = !UsedRect(sheet) && sheet.shapes.empty();
    if (!empty &&
        Prompt(AppOf(sheet), QStringLiteral("Лист \"%1\" будет удалён безвозвратно. Удалить?").arg(sheet.name), false,
               PromptAnswer::Yes) != PromptAnswer::Yes)
        return;
    const auto it = std::find(book->sheets.begin(), book->sheets.end(), m_sheet);
    const bool wasActive = book->active.lock() == m_sheet;
    const auto next = book->sheets.erase(it);
    if (wasActive)
        book->active = next != book->sheets.end() ? *next : book->sheets.back();
    sheet.alive = false;
    DropSheetNames(*book, sheet);
    book->saved = false;
}

excel::Range Worksheet::Cells() const
{
    Data();
    return excel::Range(NewRange(m_sheet, kWholeSheet));
}

excel::Range Worksheet::Cells(int RowIndex, int ColumnIndex) const
{
    Data();
    return excel::Range(NewRange(m_sheet, Rect{RowIndex, ColumnIndex, RowIndex, ColumnIndex}));
}

excel::Range Worksheet::Range(const QString& Cell1) const
{
    Data();
    return excel::Range(NewRange(m_sheet, AreaOrRaise(Cell1)));
}

excel::Range Worksheet::Range(const QString& Cell1, const QString& Cell2) const
{
    return Range(Range(Cell1), Range(Cell2));
}

excel::Range Worksheet::Range(const excel::Range& Cell1, const excel::Range& Cell2) const
{
    Data();
    const Rect a = Cell1.Ref().rect;
    const Rect b = Cell2.Ref().rect;
    if (SharedSheet(Cell1.Ref()) != m_sheet || SharedSheet(Cell2.Ref()) != m_sheet)
        Raise(Fault::BadAddress);
    return excel::Range(NewRange(
        m_sheet, Rect{std::min(a.r1, b.r1), std::min(a.c1, b.c1), std::max(a.r2, b.r2), std::max(a.c2, b.c2)}));
}

excel::Range Worksheet::Rows() const
{
    Data();
    return excel::Range(NewRange(m_sheet, kWholeSheet, RangeKind::Rows));
}

excel::Range Worksheet::Rows(int RowIndex) const
{
    Data();
    return excel::Range(NewRange(m_sheet, Rect{RowIndex, 1, RowIndex, kMaxColumns}, RangeKind::Rows));
}

excel::Range Worksheet::Rows(const QString& rows) const
{
    Data();
    const Rect rect = AreaOrRaise(rows.contains(QLatin1Char(':')) ? rows : rows + QLatin1Char(':') + rows);
    if (!rect.WholeRows())
        Raise(Fault::BadAddress);
    return excel::Range(NewRange(m_sheet, rect, RangeKind::Rows));
}

excel::Range Worksheet::Columns() const
{
    Data();
    return excel::Range(NewRange(m_sheet, kWholeSheet, RangeKind::Columns));
}

excel::Range Worksheet::Columns(int ColumnIndex) const
{
    Data();
    return excel::Range(NewRange(m_sheet, Rect{1, ColumnIndex, kMaxRows, ColumnIndex}, RangeKind::Columns));
}

excel::Range Worksheet::Columns(const QString& columns) const
{
    Data();
    const Rect rect =
        AreaOrRaise(columns.contains(QLatin1Char(':')) ? columns : columns + QLatin1Char(':') + columns);
    if (!rect.WholeColumns())
        Raise(Fault::BadAddress);
    return excel::Range(NewRange(m_sheet, rect, RangeKind::Columns));
}

excel::Range Worksheet::UsedRange() const
{
    const std::optional<Rect> used = UsedRect(Data());
    return excel::Range(NewRange(m_sheet, used.value_or(Rect{})));
}

excel::Shapes Worksheet::Shapes() const
{
    Data();
    return excel::Shapes(m_sheet);
}

excel::Hyperlinks Worksheet::Hyperlinks() const
{
    Data();
    return excel::Hyperlinks(m_sheet);
}

namespace {

void Print(const Worksheet& sheet, ApplicationData& app, int copies, const QString& printer, bool preview)
{
    if (!app.host.printer) {
        app.hostLog.append((preview ? QStringLiteral("preview: ") : QStringLiteral("printer: ")) + sheet.Name());
        return;
    }
    const QString refused = app.host.printer(sheet, copies, printer, preview);
    if (!refused.isEmpty())
        throw basic::BasicError(1004, refused);
}

} // namespace

void Worksheet::PrintOut(int Copies, const QString& ActivePrinter, bool /*Collate*/) const
{
    Print(*this, AppOf(Data()), Copies, ActivePrinter, false);
}
void Worksheet::PrintPreview() const { Print(*this, AppOf(Data()), 1, QString(), true); }

bool Worksheet::DisplayAutomaticPageBreaks() const { return Data().view.automaticPageBreaks; }
void Worksheet::setDisplayAutomaticPageBreaks(bool value) const { Data().view.automaticPageBreaks = value; }

} // namespace excel
