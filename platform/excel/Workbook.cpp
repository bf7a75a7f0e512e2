#include "platform/excel/Workbook.h"

#include "platform/basic/Compare.h"
#include "platform/excel/Application.h"
#include "platform/excel/ExcelErrors.h"
#include "platform/excel/ModelAccess.h"
#include "platform/excel/SheetNames.h"
#include "platform/excel/Window.h"
#include "platform/excel/Worksheet.h"

#include <QFileInfo>

namespace excel {

using namespace detail;

WorkbookData& Workbook::Data() const { return Alive(m_book); }

QString Workbook::Name() const { return Data().name; }
QString Workbook::FullName() const
{
    const WorkbookData& book = Data();
    return book.fullName.isEmpty() ? book.name : book.fullName;
}
QString Workbook::Path() const
{
    const WorkbookData& book = Data();
    return book.fullName.isEmpty() ? QString() : QFileInfo(book.fullName).absolutePath();
}

Worksheet Workbook::ActiveSheet() const { return Worksheet(Data().active.lock()); }

excel::Sheets Workbook::Sheets() const
{
    Data();
    return excel::Sheets(m_book);
}
excel::Sheets Workbook::Worksheets() const { return Sheets(); }
excel::Application Workbook::Application() const { return excel::Application(Data().app.lock()); }
excel::Application Workbook::Parent() const { return Application(); }

excel::Window Workbook::Window() const
{
    Data();
    return excel::Window(m_book);
}

void Workbook::Activate() const
{
    WorkbookData& book = Data();
    if (const auto app = book.app.lock())
        app->active = m_book;
}

bool Workbook::ReadOnly() const { return Data().readOnly; }
bool Workbook::Saved() const { return Data().saved; }
void Workbook::setSaved(bool value) const { Data().saved = value; }
int Workbook::FileFormat() const { return Data().fileFormat; }
QStringList Workbook::DroppedParts() const { return Data().droppedParts; }

void Workbook::Close(std::optional<bool> SaveChanges) const
{
    WorkbookData& book = Data();
    const auto app = book.app.lock();
    if (!book.saved) {
        bool save = SaveChanges.value_or(false);
        if (!SaveChanges) {
            const PromptAnswer answer =
                Prompt(*app, QStringLiteral("Сохранить изменения в книге \"%1\"?").arg(book.name), true,
                       PromptAnswer::No);
            if (answer == PromptAnswer::Cancel)
                return;
            save = answer == PromptAnswer::Yes;
        }
        if (save)
            Save();
    }
    book.alive = false;
    for (const auto& sheet : book.sheets)
        sheet->alive = false;
    std::erase(app->books, m_book);
    if (app->active.lock() == m_book || app->active.expired())
        app->active = app->books.empty() ? std::shared_ptr<WorkbookData>() : app->books.back();
}

int Sheets::Count() const { return int(Alive(m_book).sheets.size()); }

Worksheet Sheets::Item(int index) const { return Worksheet(ItemAt(Alive(m_book).sheets, index)); }
Worksheet Sheets::Item(const QString& name) const { return Worksheet(ItemNamed(Alive(m_book).sheets, name)); }

Worksheet Sheets::operator()(int index) const { return Item(index); }
Worksheet Sheets::operator()(const QString& name) const { return Item(name); }

Worksheet Sheets::Add(const Worksheet& Before, const Worksheet& After) const
{
    WorkbookData& book = Alive(m_book);
    const auto positionOf = [&](const Worksheet& sheet) {
        const auto it = std::find(book.sheets.begin(), book.sheets.end(), sheet.m_sheet);
        if (it == book.sheets.end())
            Raise(Fault::BadValue);
        return it - book.sheets.begin();
    };
    qsizetype position;
    if (!Before.IsNothing())
        position = positionOf(Before);
    else if (!After.IsNothing())
        position = positionOf(After) + 1;
    else
        position = std::find(book.sheets.begin(), book.sheets.end(), book.active.lock()) - book.sheets.begin();
    auto sheet = std::make_shared<SheetData>();
    sheet->book = m_book;
    sheet->name = NewSheetName(book);
    book.sheets.insert(book.sheets.begin() + position, sheet);
    book.saved = false;
    ActivateSheet(sheet);
    return Worksheet(sheet);
}

} // namespace excel
