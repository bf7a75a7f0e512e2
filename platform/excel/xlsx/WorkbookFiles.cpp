// Workbooks on disk: always Office Open XML, the extension deciding between
// a workbook and a template.
#include "platform/basic/BasicError.h"
#include "platform/excel/Application.h"
#include "platform/excel/ExcelErrors.h"
#include "platform/excel/ModelAccess.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/xlsx/XlsxReader.h"
#include "platform/excel/xlsx/XlsxWriter.h"
#include "platform/fs/SafeFile.h"

#include <QDir>
#include <QFile>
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

// A file error whose message names the file and the reason itself.
[[noreturn]] void RaiseFileMessage(const QString& message) { throw basic::BasicError(1004, message); }

void Write(WorkbookData& book, const QString& fullName)
{
    const QString error = SaveXlsx(book, fullName, IsTemplateName(fullName));
    if (!error.isEmpty())
        RaiseFileMessage(error);
    book.fullName = fullName;
    book.name = QFileInfo(fullName).fileName();
    book.saved = true;
}

// A workbook read from the file, not yet among the application's.
std::shared_ptr<WorkbookData> Read(const std::shared_ptr<ApplicationData>& app, const QString& fileName)
{
    constexpr qint64 kMaxFileSize = 256LL << 20;
    QByteArray bytes;
    QString reason;
    if (!fs::ReadFileBytes(fileName, &bytes, &reason, kMaxFileSize))
        RaiseFileMessage(reason);
    auto book = std::make_shared<WorkbookData>();
    book->app = app;
    const QString error = ReadXlsx(bytes, book);
    if (!error.isEmpty())
        RaiseFileMessage(fs::ReadFailure(fileName, QStringLiteral("файл повреждён (%1)").arg(error)));
    return book;
}

void Adopt(ApplicationData& app, const std::shared_ptr<WorkbookData>& book)
{
    app.books.push_back(book);
    app.active = book;
}

} // namespace

Workbook Workbooks::Add(const QString& Template) const
{
    ApplicationData& app = Alive(m_app);
    if (Template.isEmpty())
        return Add();
    const auto book = Read(m_app, Template);
    // Named after the template and the first free counter: "norwel1".
    const QString base = QFileInfo(Template).completeBaseName();
    for (int n = 1;; ++n) {
        const QString name = base + QString::number(n);
        if (std::none_of(app.books.begin(), app.books.end(), [&](const auto& b) { return b->alive && b->name == name; })) {
            book->name = name;
            break;
        }
    }
    Adopt(app, book);
    return Workbook(book);
}

Workbook Workbooks::Open(const QString& Filename, bool ReadOnly) const
{
    ApplicationData& app = Alive(m_app);
    const QFileInfo info(Filename);
    const QString fullName = info.absoluteFilePath();
    for (const auto& open : app.books) {
        if (!open->alive)
            continue;
        if (open->fullName == fullName)
            return Workbook(open);
        if (open->name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            RaiseFile(QStringLiteral("a workbook named \"%1\" is already open").arg(info.fileName()));
    }
    const auto book = Read(m_app, fullName);
    book->name = info.fileName();
    book->fullName = fullName;
    book->readOnly = ReadOnly;
    book->fileFormat = IsTemplateName(fullName) ? kXlOpenXMLTemplate : kXlOpenXMLWorkbook;
    Adopt(app, book);
    return Workbook(book);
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
