#include "platform/excel/Application.h"

#include "platform/basic/Compare.h"
#include "platform/com/RunningObjects.h"
#include "platform/excel/ApplicationObject.h"
#include "platform/excel/ExcelErrors.h"
#include "platform/excel/FormulaEval.h"
#include "platform/excel/ModelAccess.h"
#include "platform/excel/Range.h"
#include "platform/excel/Window.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"

#include <QDir>

namespace excel {

using namespace detail;

namespace detail {

ApplicationData::~ApplicationData() = default;

const QString kProgId = QStringLiteral("Excel.Application");

} // namespace detail

Application::Application(const com::ObjectPtr& object)
{
    if (auto data = std::dynamic_pointer_cast<ApplicationData>(object))
        m_app = std::move(data);
    else if (const auto proxy = std::dynamic_pointer_cast<ApplicationObject>(object))
        m_app = proxy->data;
}

Application Application::Create()
{
    auto app = std::make_shared<ApplicationData>();
    app->defaultFilePath = QDir::homePath();
    app->cookie = com::RegisterActiveObject(kProgId, app);
    return Application(app);
}

com::ObjectPtr Application::Object() const { return m_app; }

ApplicationData& Application::Data() const { return Alive(m_app); }

void Application::setHost(const Host& host) { Data().host = host; }
QStringList Application::HostLog() const { return Data().hostLog; }

bool Application::Visible() const { return Data().visible; }
void Application::setVisible(bool value)
{
    ApplicationData& app = Data();
    const bool shows = value && !app.visible;
    app.visible = value;
    if (!shows)
        return;
    if (app.host.presenter)
        app.host.presenter(*this);
    else
        app.hostLog.append(QStringLiteral("presenter"));
}
bool Application::DisplayAlerts() const { return Data().displayAlerts; }
void Application::setDisplayAlerts(bool value) { Data().displayAlerts = value; }
bool Application::ScreenUpdating() const { return Data().screenUpdating; }
void Application::setScreenUpdating(bool value) { Data().screenUpdating = value; }
QString Application::Name() const
{
    static_cast<void>(Data()); // Nothing raises as every member does
    return QStringLiteral("Microsoft Excel");
}
QString Application::Caption() const { return Data().caption; }
void Application::setCaption(const QString& value) { Data().caption = value; }
double Application::Left() const { return Data().left; }
void Application::setLeft(double value) { Data().left = value; }
double Application::Top() const { return Data().top; }
void Application::setTop(double value) { Data().top = value; }
double Application::Width() const { return Data().width; }
void Application::setWidth(double value) { Data().width = value; }
double Application::Height() const { return Data().height; }
void Application::setHeight(double value) { Data().height = value; }
int Application::WindowState() const { return Data().windowState; }
void Application::setWindowState(int value) { Data().windowState = value; }
int Application::Calculation() const { return Data().calculation; }
void Application::setCalculation(int value)
{
    if (value != xlCalculationAutomatic && value != xlCalculationManual)
        Raise(Fault::BadValue);
    Data().calculation = value;
}
void Application::Calculate()
{
    for (const auto& book : Data().books)
        CalculateAll(*book);
}

int Application::SheetsInNewWorkbook() const { return Data().sheetsInNewWorkbook; }
void Application::setSheetsInNewWorkbook(int value)
{
    if (value < 1 || value > 255)
        Raise(Fault::BadValue);
    Data().sheetsInNewWorkbook = value;
}
QString Application::Version() const
{
    Data();
    return QStringLiteral("12.0");
}
int Application::ReferenceStyle() const { return Data().referenceStyle; }
void Application::setReferenceStyle(int value)
{
    if (value != xlA1 && value != xlR1C1)
        Raise(Fault::BadValue);
    Data().referenceStyle = value;
}
QString Application::DefaultFilePath() const { return Data().defaultFilePath; }
void Application::setDefaultFilePath(const QString& value) { Data().defaultFilePath = value; }

excel::Workbooks Application::Workbooks() const
{
    Data();
    return excel::Workbooks(m_app);
}

Workbook Application::ActiveWorkbook() const { return Workbook(Data().active.lock()); }

Worksheet Application::ActiveSheet() const
{
    const auto book = Data().active.lock();
    return book ? Worksheet(book->active.lock()) : Worksheet();
}

excel::Window Application::ActiveWindow() const
{
    const Workbook book = ActiveWorkbook();
    return book.IsNothing() ? excel::Window() : book.Window();
}

Range Application::Selection() const
{
    const Worksheet sheet = ActiveSheet();
    if (sheet.IsNothing())
        return Range();
    return Range(NewRange(sheet.m_sheet, sheet.Data().view.selection));
}

Range Application::ActiveCell() const
{
    const Worksheet sheet = ActiveSheet();
    if (sheet.IsNothing())
        return Range();
    const ViewData& view = sheet.Data().view;
    return Range(NewRange(sheet.m_sheet, Rect{view.activeRow, view.activeCol, view.activeRow, view.activeCol}));
}

double Application::InchesToPoints(double inches) const
{
    Data();
    return inches * 72;
}

basic::Variant Application::GetSaveAsFilename(const QString& InitialFileName, const QString& FileFilter) const
{
    ApplicationData& app = Data();
    if (app.host.saveAsDialog)
        return app.host.saveAsDialog(InitialFileName, FileFilter);
    app.hostLog.append(QStringLiteral("file dialog: ") + InitialFileName);
    return basic::Variant(false);
}

void Application::Quit()
{
    ApplicationData& app = Data();
    for (const auto& book : app.books) {
        if (book->saved)
            continue;
        const PromptAnswer answer =
            Prompt(app, QStringLiteral("Сохранить изменения в книге \"%1\"?").arg(book->name), true, PromptAnswer::No);
        if (answer == PromptAnswer::Cancel)
            return;
        if (answer == PromptAnswer::Yes)
            Workbook(book).Save();
    }
    for (const auto& book : app.books) {
        book->alive = false;
        for (const auto& sheet : book->sheets)
            sheet->alive = false;
    }
    app.books.clear();
    app.alive = false;
    const int cookie = app.cookie;
    app.cookie = 0;
    com::RevokeActiveObject(cookie); // may drop the last reference but ours
}

int Workbooks::Count() const { return int(Alive(m_app).books.size()); }

Workbook Workbooks::Item(int index) const { return Workbook(ItemAt(Alive(m_app).books, index)); }
Workbook Workbooks::Item(const QString& name) const { return Workbook(ItemNamed(Alive(m_app).books, name)); }

Workbook Workbooks::operator()(int index) const { return Item(index); }
Workbook Workbooks::operator()(const QString& name) const { return Item(name); }

Workbook Workbooks::Add() const
{
    ApplicationData& app = Alive(m_app);
    auto book = std::make_shared<WorkbookData>();
    book->app = m_app;
    book->name = QStringLiteral("Книга%1").arg(++app.bookCounter);
    for (int i = 1; i <= app.sheetsInNewWorkbook; ++i) {
        auto sheet = std::make_shared<SheetData>();
        sheet->book = book;
        sheet->name = QStringLiteral("Лист%1").arg(i);
        book->sheets.push_back(sheet);
    }
    book->active = book->sheets.front();
    app.books.push_back(book);
    app.active = book;
    return Workbook(book);
}

} // namespace excel
