#include "mavo/common/ExcelHost.h"

#include "platform/com/ComCreate.h"
#include "platform/com/RunningObjects.h"
#include "platform/desktop/MsgBox.h"
#include "platform/excel/render/FontMapping.h"
#include "platform/excel/render/PdfPrinter.h"
#include "platform/excel/render/TextLayout.h"

#include <QFileDialog>
#include <QFontMetricsF>

namespace {

const QString kExcelProgId = QStringLiteral("Excel.Application");

std::function<excel::Host()>& InstalledHooks()
{
    static std::function<excel::Host()> hooks;
    return hooks;
}

ExcelHost::WorkbookWindow& InstalledWindow()
{
    static ExcelHost::WorkbookWindow window;
    return window;
}

QWidget* ShownWorkbookWindow()
{
    return InstalledWindow().shown ? InstalledWindow().shown() : nullptr;
}

void PresentInWorkbookWindow(const excel::Application& app, const excel::Worksheet& sheet)
{
    if (InstalledWindow().present)
        InstalledWindow().present(app, sheet);
}

excel::Application WithHooks(excel::Application app)
{
    if (!app.IsNothing())
        app.setHost(InstalledHooks() ? InstalledHooks()() : ExcelHost::ProgramHooks());
    return app;
}

// A confirmation of the application, asked through the message service.
excel::PromptAnswer Prompt(const QString& title, const QString& text, bool withCancel)
{
    const int buttons = (withCancel ? desktop::vbYesNoCancel : desktop::vbYesNo) | desktop::vbQuestion;
    switch (desktop::MsgBox(text, buttons, title)) {
    case desktop::vbYes:
        return excel::PromptAnswer::Yes;
    case desktop::vbNo:
        return excel::PromptAnswer::No;
    default:
        return excel::PromptAnswer::Cancel;
    }
}

// "Книга Microsoft Excel (*.xlsx),*.xlsx": the application's pairs of a
// description and a pattern, as a Qt filter.
QString QtFilter(const QString& fileFilter)
{
    const QStringList parts = fileFilter.split(QLatin1Char(','));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i].trimmed();
    return filters.join(QStringLiteral(";;"));
}

// Characters of the standard font (7 px at 96 dpi, 5 px of padding), as
// the column widths count them.
double MeasuredWidth(const QString& text, const QString& fontName, double size, bool bold, bool italic)
{
    double widest = 0;
    const QFontMetricsF metrics(excel::render::RunFont(ExcelHost::DrawnRun(text, fontName, size, bold, italic), 96));
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return (widest + 5) / 7;
}

} // namespace

std::function<QString(QWidget*, const QString&, const QString&, const QString&)> ExcelHost::FileSaveDialog =
    [](QWidget* owner, const QString& title, const QString& proposed, const QString& filter) {
        return QFileDialog::getSaveFileName(owner, title, proposed, filter);
    };

excel::render::TextRun ExcelHost::DrawnRun(const QString& text, const QString& fontName, double size, bool bold,
                                           bool italic)
{
    bool substituted = false; // a fallback family measures as it draws
    excel::render::TextRun run;
    run.text = text;
    run.family = excel::render::MappedFamily(fontName, &substituted);
    run.size = size;
    run.bold = bold;
    run.italic = italic;
    return run;
}

excel::Application ExcelHost::ExcelApplication()
{
    excel::Application app(com::GetObject(kExcelProgId));
    if (app.IsNothing())
        app = excel::Application(com::CreateObject(kExcelProgId));
    return WithHooks(app);
}

excel::Application ExcelHost::NewExcelApplication()
{
    return WithHooks(excel::Application(com::CreateObject(kExcelProgId)));
}

void ExcelHost::SetHooks(std::function<excel::Host()> hooks)
{
    InstalledHooks() = std::move(hooks);
}

void ExcelHost::SetWorkbookWindow(WorkbookWindow window)
{
    InstalledWindow() = std::move(window);
}

excel::Host ExcelHost::ProgramHooks()
{
    excel::Host host;
    host.prompter = Prompt;
    host.saveAsDialog = [](const QString& initialFileName, const QString& fileFilter) -> basic::Variant {
        const QString chosen =
            FileSaveDialog(ShownWorkbookWindow(), QStringLiteral("Сохранить как"), initialFileName, QtFilter(fileFilter));
        if (chosen.isEmpty())
            return false;
        return chosen;
    };
    host.presenter = [](const excel::Application& app) { PresentInWorkbookWindow(app, excel::Worksheet()); };
    host.printer = excel::render::PdfPrinter([](const excel::Worksheet& sheet, const excel::render::DrawList&) {
        PresentInWorkbookWindow(sheet.Application(), sheet);
    });
    host.measurer = MeasuredWidth;
    return host;
}
