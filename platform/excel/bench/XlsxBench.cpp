// Saving the forming-shaped workbook as xlsx and opening it again: prints
// the medians of 20 runs in milliseconds. With "--samples DIR" it writes the sample
// workbooks that the LibreOffice check converts, and nothing is timed.
#include "platform/excel/CellAddress.h"
#include "platform/excel/Excel.h"
#include "platform/excel/PagePlan.h"
#include "platform/excel/bench/FormingWorkload.h"
#include "platform/excel/bench/FormulaSample.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

// A small workbook with every kind of content the writer knows.
void WriteFeatureSample(excel::Application& app, const QDir& dir)
{
    const excel::Workbook book = app.Workbooks().Add();
    const excel::Worksheet sheet = book.Sheets()(1);
    sheet.setName(QStringLiteral("Спецификация"));
    sheet.Range(QStringLiteral("A1")).setValue(QStringLiteral("Формат"));
    sheet.Range(QStringLiteral("B1")).setValue(QStringLiteral("О1 индекс"));
    sheet.Range(QStringLiteral("B1")).Characters(2, 1).Font().setSubscript(true);
    sheet.Range(QStringLiteral("C1")).setValue(3);
    sheet.Range(QStringLiteral("D1")).setFormula(QStringLiteral("=C1*2"));
    sheet.Range(QStringLiteral("E1")).setFormula(QStringLiteral("=Z99"));
    sheet.Range(QStringLiteral("A3:F8")).Borders().setLineStyle(excel::xlContinuous);
    sheet.Range(QStringLiteral("A3:F8")).Borders(excel::xlEdgeBottom).setWeight(excel::xlThick);
    sheet.Range(QStringLiteral("B4:D4")).Merge();
    sheet.Range(QStringLiteral("B4")).setValue(QStringLiteral("объединено"));
    sheet.Range(QStringLiteral("B4")).setHorizontalAlignment(excel::xlCenter);
    sheet.Range(QStringLiteral("A5")).setOrientation(excel::xlUpward);
    sheet.Range(QStringLiteral("A6")).Interior().setColorIndex(6);
    sheet.Rows(10).Font().setBold(true);
    sheet.Columns(QStringLiteral("C")).setColumnWidth(4.5);
    sheet.Rows(2).setRowHeight(43);
    sheet.Hyperlinks().Add(sheet.Range(QStringLiteral("F1")), QString(), QStringLiteral("'Лист2'!A1"), QString(),
                           QStringLiteral("ссылка"));
    book.Worksheets().Add(excel::Worksheet(), sheet).setName(QStringLiteral("Лист2"));
    sheet.Activate();
    book.SaveAs(dir.filePath(QStringLiteral("features.xlsx")));
    book.Close(false);
}

// A 1 x 1 PNG, the logo of the document samples.
QString LogoFile(const QDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg=="));
    return path;
}

// Pages of a frame: the first of firstRows rows, the others of nextRows,
// over the columns given, each framed and with text; the print set-up
// moves the i-th break to the first row of page i + 1 as the forming does.
void FormFrames(const excel::Worksheet& sheet, int columns, double width, int pages, int firstRows, int nextRows,
                double height)
{
    for (int c = 1; c <= columns; ++c)
        sheet.Columns(c).setColumnWidth(width);
    const int rows = firstRows + nextRows * (pages - 1);
    sheet.Rows(QStringLiteral("1:%1").arg(rows)).setRowHeight(height);
    const excel::PageSetup page = sheet.PageSetup();
    page.setPrintArea(QStringLiteral("$A:$") + QString(excel::detail::ColumnLetters(columns)));
    for (const auto set : {&excel::PageSetup::setLeftMargin, &excel::PageSetup::setRightMargin,
                           &excel::PageSetup::setTopMargin, &excel::PageSetup::setBottomMargin})
        (page.*set)(0);
    page.setCenterHorizontally(true);
    for (int p = 0; p < pages; ++p) {
        const int top = p == 0 ? 1 : firstRows + 1 + nextRows * (p - 1);
        const int bottom = p == 0 ? firstRows : top + nextRows - 1;
        const excel::Range frame = sheet.Range(sheet.Cells(top, 3), sheet.Cells(bottom, columns));
        frame.Borders().setLineStyle(excel::xlContinuous);
        for (int edge : {excel::xlEdgeLeft, excel::xlEdgeTop, excel::xlEdgeBottom, excel::xlEdgeRight})
            frame.Borders(edge).setWeight(excel::xlMedium);
        sheet.Cells(top + 1, 4).setValue(QStringLiteral("Страница %1").arg(p + 1));
    }
    sheet.Activate();
    sheet.Application().ActiveWindow().setView(excel::xlPageBreakPreview);
    for (int i = 1; i < pages; ++i)
        sheet.HPageBreaks()(i).setLocation(sheet.Rows(firstRows + 1 + nextRows * (i - 1)));
}

// The document samples the LibreOffice check converts, each with the
// number of pages the page plan gives it.
void WriteDocumentSamples(excel::Application& app, const QDir& dir, QTextStream& pages)
{
    const auto save = [&](const excel::Workbook& book, const QString& name) {
        int count = 0;
        for (const excel::Worksheet& sheet : book.Worksheets())
            count += int(excel::detail::PlanPages(sheet.Model()).size());
        book.SaveAs(dir.filePath(name));
        book.Close(false);
        pages << name << ' ' << count << '\n';
    };
    {
        const excel::Workbook book = app.Workbooks().Add();
        const excel::Worksheet sheet = book.Sheets()(1);
        FormFrames(sheet, 26, 3.14, 3, 37, 35, 23);
        sheet.Shapes()
            .AddPicture(LogoFile(dir), false, true, 400, 820, 60, 20)
            .setName(QStringLiteral("LOGO"));
        save(book, QStringLiteral("a4-document.xlsx"));
    }
    {
        const excel::Workbook book = app.Workbooks().Add();
        const excel::Worksheet sheet = book.Sheets()(1);
        sheet.PageSetup().setPaperSize(excel::xlPaperA3);
        sheet.PageSetup().setOrientation(excel::xlLandscape);
        FormFrames(sheet, 46, 3.14, 2, 36, 36, 24.5);
        save(book, QStringLiteral("a3-ledger.xlsx"));
    }
    {
        // A group specification: landscape pages of 26 rows after two
        // heading rows, and the registration sheet, whose cells refer to
        // the register's empty change cells.
        const excel::Workbook book = app.Workbooks().Add();
        const excel::Worksheet sheet = book.Sheets()(1);
        sheet.setName(QStringLiteral("список"));
        sheet.PageSetup().setOrientation(excel::xlLandscape);
        FormFrames(sheet, 31, 3.14, 3, 28, 26, 20);
        const excel::Worksheet registration = book.Worksheets().Add(excel::Worksheet(), sheet);
        registration.setName(QStringLiteral("Лист регистрации"));
        registration.Range(QStringLiteral("A1")).setValue(QStringLiteral("Лист регистрации изменений"));
        registration.Range(QStringLiteral("B3")).setFormulaR1C1(QStringLiteral("=список!R5C3"));
        registration.Range(QStringLiteral("C3")).setFormulaR1C1(QStringLiteral("=IF(список!R5C19=\"Зам.\",список!R5C18,)"));
        registration.Range(QStringLiteral("D3")).setFormulaR1C1(QStringLiteral("=IF(RC[-2]=\"\",\"\",\"-\")"));
        registration.Range(QStringLiteral("E3")).setFormulaR1C1(QStringLiteral("=список!R5C6 & \"     \" & список!R5C5"));
        registration.Range(QStringLiteral("A3:E3")).Borders().setLineStyle(excel::xlContinuous);
        save(book, QStringLiteral("group-specification.xlsx"));
    }
}

} // namespace

int main(int argc, char** argv)
{
    registry::TempPlatformRoot root;
    excel::Application app = excel::Application::Create();
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--samples")) {
        const QDir dir(QString::fromLocal8Bit(argv[2]));
        WriteFeatureSample(app, dir);
        bench::WriteFormulaSample(app, dir);
        QFile list(dir.filePath(QStringLiteral("pages.txt")));
        if (!list.open(QIODevice::WriteOnly))
            return 1;
        QTextStream pages(&list);
        WriteDocumentSamples(app, dir, pages);
        const excel::Workbook forming = bench::FormPages(app);
        forming.SaveAs(dir.filePath(QStringLiteral("forming.xlsx")));
        forming.Close(false);
        app.Quit();
        return 0;
    }
    QTemporaryDir dir;
    const excel::Workbook book = bench::FormPages(app);
    std::vector<double> saves;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer timer;
        timer.start();
        book.SaveAs(dir.filePath(QStringLiteral("forming.xlsx")));
        saves.push_back(timer.nsecsElapsed() / 1e6);
    }
    book.Close(false);
    std::vector<double> opens;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer timer;
        timer.start();
        app.Workbooks().Open(dir.filePath(QStringLiteral("forming.xlsx"))).Close(false);
        opens.push_back(timer.nsecsElapsed() / 1e6);
    }
    app.Quit();
    std::sort(saves.begin(), saves.end());
    std::sort(opens.begin(), opens.end());
    QTextStream(stdout) << "saving the 40-page workbook: median " << saves[saves.size() / 2] << " ms (goal 100 ms)\n"
                        << "opening it: median " << opens[opens.size() / 2] << " ms (goal 100 ms)\n";
    return 0;
}
