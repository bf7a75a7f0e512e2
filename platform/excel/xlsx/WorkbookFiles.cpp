// Workbooks on disk: always Office Open XML, the extension deciding between
// a workbook and a template.
#include "platform/basic/BasicError.h"
#include "platform/excel/Application.h"
#include "platform/excel/ExcelErrors.h"
#include "platform/excel/ModelAccess.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/xlsx/XlsxWriter.h"

#include <QDir>
#include <QFileInfo>

namespace excel {

using namespace detail;

namespace {

constexpr int kXlOpenXMLWorkbook = 51;
constexpr int kXlOpenXMLTemplate = 54;
constexpr int kXlExcel8 = 56;

bool IsTemplateName(const QString& fileName) { return fileName.endsWith(QStringLiteral(".xltx"), Qt::CaseInsensitive); }

bool IsPackageName(const QString& fileName)
{
    return IsTemplateName(fileName) || fileName.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive);
}

// A file error as the members raise it: 1004 with the reason.
[[noreturn]] void RaiseFile(const QString& reason)
{
    throw basic::BasicError(1004, QStringLiteral("Файл недоступен: %1").arg(reason));
}

void Write(WorkbookData& book, const QString& fullName)
{
    const QString error = SaveXlsx(book, fullName, IsTemplateName(fullName));
    if (!error.isEmpty())
        RaiseFile(error);
    book.fullName = fullName;
    book.name = QFileInfo(fullName).fileName();
    book.saved = true;
}

} // namespace

Workbook Workbooks::Add(const QString&) const
{
    Alive(m_app);
    Raise(Fault::FileUnavailable);
}

Workbook Workbooks::Open(const QString&, bool) const
{
    Alive(m_app);
    Raise(Fault::FileUnavailable);
}

void Workbook::Save() const
{
    WorkbookData& book = Data();
    if (book.readOnly)
        Raise(Fault::ReadOnly);
    if (!book.fullName.isEmpty()) {
        Write(book, book.fullName);
        return;
    }
    // A never-saved workbook goes under its name into the default folder.
    const ApplicationData& app = Alive(book.app.lock());
    const QString folder = app.defaultFilePath.isEmpty() ? QDir::currentPath() : app.defaultFilePath;
    Write(book, QDir(folder).absoluteFilePath(book.name + QStringLiteral(".xlsx")));
}

void Workbook::SaveAs(const QString& Filename, std::optional<int> FileFormat) const
{
    WorkbookData& book = Data();
    const int format = FileFormat.value_or(IsTemplateName(Filename) ? kXlOpenXMLTemplate : kXlOpenXMLWorkbook);
    if (!IsPackageName(Filename) ||
        (format != kXlOpenXMLWorkbook && format != kXlOpenXMLTemplate && format != kXlExcel8))
        Raise(Fault::FileUnavailable);
    Write(book, QFileInfo(Filename).absoluteFilePath());
    book.fileFormat = format;
    book.readOnly = false;
}

} // namespace excel
