#include "platform/excel/render/PdfPrinter.h"

#include "platform/basic/BasicError.h"
#include "platform/excel/Excel.h"
#include "platform/excel/render/DrawListBuilder.h"
#include "platform/excel/render/PageFiles.h"

#include <QDir>
#include <QFileInfo>

namespace excel::render {

QString PrintFileName(const excel::Worksheet& sheet)
{
    const excel::Workbook book = sheet.Parent();
    const QString folder = book.Path().isEmpty() ? book.Application().DefaultFilePath() : book.Path();
    const QString base = QFileInfo(book.Name()).completeBaseName();
    return QDir(folder).filePath(base + QLatin1Char('-') + sheet.Name() + QStringLiteral(".pdf"));
}

decltype(Host::printer) PdfPrinter(std::function<void(const excel::Worksheet&, const DrawList&)> preview)
{
    return [preview](const excel::Worksheet& sheet, int /*copies*/, const QString& printer, bool previewing) -> QString {
        try {
            if (previewing) {
                if (preview)
                    preview(sheet, BuildDrawList(sheet));
                return {};
            }
            // Excel names a printer with its port ("Adobe PDF on Ne00:").
            if (!printer.isEmpty() && !printer.startsWith(QLatin1String(kPdfPrinterName), Qt::CaseInsensitive))
                return QStringLiteral("Принтер «%1» недоступен").arg(printer);
            const DrawList list = BuildDrawList(sheet);
            return WritePdf(list.pages, PrintFileName(sheet), sheet.Name());
        } catch (const basic::BasicError& e) {
            return e.Description;
        }
    };
}

} // namespace excel::render
