// Saving the forming-shaped workbook as xlsx and opening it again: prints
// the medians of 20 runs in milliseconds. With "--samples DIR" it writes the sample
// workbooks that the LibreOffice check converts, and nothing is timed.
#include "platform/excel/Excel.h"
#include "platform/excel/bench/FormingWorkload.h"
#include "platform/excel/bench/FormulaSample.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QDir>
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

} // namespace

int main(int argc, char** argv)
{
    registry::TempPlatformRoot root;
    excel::Application app = excel::Application::Create();
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--samples")) {
        const QDir dir(QString::fromLocal8Bit(argv[2]));
        WriteFeatureSample(app, dir);
        bench::WriteFormulaSample(app, dir);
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
