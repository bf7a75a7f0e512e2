// A specification of 1,000 records formed into printed pages for printing,
// then saved as xlsx and printed to PDF. Prints the median of 20 runs of
// each step in milliseconds, and of the forming's rolled-metal search once
// more on the formed sheet; every run forms a fresh edit sheet.
//   norwel_bench [RECORDS]
// With --scale, forms 100, 1,000 and 10,000 records only (medians of 5, 5
// and 3 runs) and prints each size's time against the one before, so a step
// that grows faster than its size shows as a ratio above 10; then 1,000 and
// 10,000 records through page ends, forming, save and PDF, without and
// with a stray value: in the sheet's last cell, far down in the last
// column, and far down inside the print area.
//   norwel_bench --scale
// With --road, runs that road once for a stray value at ROW, COLUMN (0 0
// for none), for a profiler; given a FOLDER, it leaves the workbook and its
// pages there (stray.xlsx, stray.pdf), to compare the output of two builds.
//   norwel_bench --road RECORDS ROW COLUMN [FOLDER]
// With --keep, forms once and leaves the workbook and its pages in the
// folder (forming.xlsx, forming.pdf), to compare the output of two builds.
//   norwel_bench --keep FOLDER [RECORDS]
#include "norwel/clsNorwel.h"
#include "platform/desktop/MsgBox.h"
#include "platform/excel/Excel.h"
#include "platform/excel/render/DrawListBuilder.h"
#include "platform/excel/render/PageFiles.h"
#include "platform/registry/TempPlatformRoot.h"
#include "quorvanet/clsAttDoc.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

const QString kFont = QStringLiteral("ISOCPEUR");

double MedianOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

// A project workbook with its register and one specification edit sheet
// of the given number of records, as the specification writer leaves it.
excel::Worksheet SpecificationSheet(excel::Application& app, clsNorwel& norwel, int records)
{
    excel::Workbook book = app.Workbooks().Add();
    norwel.FindSPIS(book, kFont);
    excel::Worksheet ws = book.Worksheets().Add(excel::Worksheet(), book.Sheets()(book.Sheets().Count()));
    ws.setName(QStringLiteral("АБВГ.123456.001"));
    norwel.DocumentBlank(ws, 1, kFont, true);
    clsAttDoc record;
    record.aOboz(QStringLiteral("АБВГ.123456.001"));
    record.aNaim(QStringLiteral("Блок питания"));
    record.aDesi(QStringLiteral("Иванов"));
    record.aChec(QStringLiteral("Петров"));
    record.aLite(QStringLiteral("О1"));
    record.aFirm(QStringLiteral("ООО \"Завод\""));
    norwel.AttribsToSPIS(ws, record, kFont);
    basic::VariantArray rows(1, records, 1, 7);
    for (int r = 1; r <= records; ++r) {
        rows(r, 1) = QStringLiteral("A4");
        rows(r, 3) = QString::number(r);
        rows(r, 4) = QStringLiteral("АБВГ.%1").arg(300000 + r);
        rows(r, 5) = r % 7 == 0 ? QStringLiteral("Круг 20 ГОСТ 2590-2006") : QStringLiteral("Деталь %1").arg(r);
        rows(r, 6) = QStringLiteral("1");
    }
    ws.Range(ws.Cells(2, 1), ws.Cells(records + 1, 7)).setValue(rows);
    return ws;
}

// Where a stray value goes: none, or a cell of the sheet.
struct Stray {
    const char* name;
    int row, col;
};
const Stray kNoStray{"", 0, 0};

void PlaceStray(const excel::Worksheet& ws, const Stray& stray)
{
    if (stray.row)
        ws.Cells(stray.row, stray.col).setValue(QStringLiteral("далеко"));
}

double FormingMs(excel::Application& app, clsNorwel& norwel, int records, const Stray& stray = kNoStray)
{
    excel::Worksheet ws = SpecificationSheet(app, norwel, records);
    PlaceStray(ws, stray);
    clsAttDoc record;
    QElapsedTimer timer;
    timer.start();
    norwel.Forming(record, ws, QStringLiteral("Код"), 1, true, true, true, false, QStringLiteral("1"),
                   QStringLiteral("3"), kFont, true);
    const double ms = timer.nsecsElapsed() / 1e6;
    ws.Parent().Close(false);
    return ms;
}

// The road of one specification with a stray value: the edit sheet's page
// ends drawn and taken off, the forming, the save and the PDF; medians of
// `runs` runs in milliseconds.
struct RoadTimes {
    double pageEnds, forming, xlsx, pdf;
};

RoadTimes RoadMs(excel::Application& app, clsNorwel& norwel, const QString& folder, int records,
                 const Stray& stray, int runs)
{
    std::vector<double> pageEnds, forming, xlsx, pdf;
    for (int i = 0; i < runs; ++i) {
        excel::Worksheet ws = SpecificationSheet(app, norwel, records);
        PlaceStray(ws, stray);
        clsAttDoc record;
        bool noChange = false;
        QElapsedTimer timer;
        timer.start();
        norwel.PageSpliterUpdate(ws, com::ObjectPtr(), noChange, true);
        norwel.PageSpliterDelete(&ws);
        pageEnds.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        norwel.Forming(record, ws, QStringLiteral("Код"), 1, true, true, true, false, QStringLiteral("1"),
                       QStringLiteral("3"), kFont, true);
        forming.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        excel::Workbook book = ws.Parent();
        book.SaveAs(folder + QStringLiteral("/stray.xlsx"));
        xlsx.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        const excel::render::DrawList list = excel::render::BuildDrawList(ws);
        if (!excel::render::WritePdf(list.pages, folder + QStringLiteral("/stray.pdf"), QString()).isEmpty())
            QTextStream(stderr) << "the PDF was not written\n";
        pdf.push_back(timer.nsecsElapsed() / 1e6);
        book.Close(false);
    }
    return {MedianOf(pageEnds), MedianOf(forming), MedianOf(xlsx), MedianOf(pdf)};
}

int Scale(excel::Application& app, clsNorwel& norwel, const QString& folder)
{
    QTextStream out(stdout);
    double before = 0;
    int previous = 0;
    for (const int records : {100, 1000, 10000}) {
        std::vector<double> times;
        for (int i = 0; i < (records < 10000 ? 5 : 3); ++i)
            times.push_back(FormingMs(app, norwel, records));
        const double ms = MedianOf(times);
        out << "forming " << records << " records: " << ms << " ms";
        if (previous)
            out << ", x" << ms / before << " for x" << records / previous;
        out << "\n";
        out.flush();
        before = ms;
        previous = records;
    }
    // A stray value outside the print area, in the last row and column,
    // and one inside it far below the records.
    const Stray strays[] = {kNoStray, {"XFD1048576", 1048576, 16384}, {"XFD300000", 300000, 16384},
                            {"E300000", 300000, 5}};
    for (const int records : {1000, 10000}) {
        for (const Stray& stray : strays) {
            const RoadTimes t = RoadMs(app, norwel, folder, records, stray, 3);
            out << records << " records" << (stray.row ? " with a value at " : "") << stray.name
                << ": page ends " << t.pageEnds << " ms, forming " << t.forming << " ms, save xlsx " << t.xlsx
                << " ms, PDF " << t.pdf << " ms\n";
            out.flush();
        }
    }
    return 0;
}

int Keep(excel::Application& app, clsNorwel& norwel, const QString& folder, int records)
{
    excel::Worksheet ws = SpecificationSheet(app, norwel, records);
    clsAttDoc record;
    norwel.Forming(record, ws, QStringLiteral("Код"), 1, true, true, true, false, QStringLiteral("1"),
                   QStringLiteral("3"), kFont, true);
    ws.Parent().SaveAs(folder + QStringLiteral("/forming.xlsx"));
    const excel::render::DrawList list = excel::render::BuildDrawList(ws);
    return excel::render::WritePdf(list.pages, folder + QStringLiteral("/forming.pdf"), QString()).isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qt(argc, argv);
    const QString argument = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (argument == QLatin1String("--keep") && argc < 3) {
        QTextStream(stderr) << "usage: norwel_bench --keep FOLDER [RECORDS]\n";
        return 2;
    }
    const int records = argument.isEmpty() ? 1000 : argument.toInt();
    registry::TempPlatformRoot root;
    desktop::MsgBoxRecorder boxes;
    QTemporaryDir dir;
    excel::Application app = excel::Application::Create();
    app.setDisplayAlerts(false);
    clsNorwel norwel;
    if (argument == QLatin1String("--road") && argc > 4) {
        const Stray stray{"", QString::fromLocal8Bit(argv[3]).toInt(), QString::fromLocal8Bit(argv[4]).toInt()};
        const QString folder = argc > 5 ? QString::fromLocal8Bit(argv[5]) : dir.path();
        const RoadTimes t = RoadMs(app, norwel, folder, QString::fromLocal8Bit(argv[2]).toInt(), stray, 1);
        QTextStream(stdout) << "page ends " << t.pageEnds << " ms, forming " << t.forming << " ms, save xlsx "
                            << t.xlsx << " ms, PDF " << t.pdf << " ms\n";
        app.Quit();
        return 0;
    }
    if (argument == QLatin1String("--scale") || argument == QLatin1String("--keep")) {
        const int result = argument == QLatin1String("--scale")
                               ? Scale(app, norwel, dir.path())
                               : Keep(app, norwel, QString::fromLocal8Bit(argv[2]),
                                      argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 1000);
        app.Quit();
        return result;
    }
    std::vector<double> forming, rolled, xlsx, pdf, whole;
    int pages = 0;
    for (int i = 0; i < 20; ++i) {
        excel::Worksheet ws = SpecificationSheet(app, norwel, records);
        clsAttDoc record;
        QElapsedTimer timer;
        timer.start();
        norwel.Forming(record, ws, QStringLiteral("Код"), 1, true, true, true, false, QStringLiteral("1"),
                       QStringLiteral("3"), kFont, true);
        forming.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        norwel.FormingRolledMetal(ws);
        rolled.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        excel::Workbook book = ws.Parent();
        book.SaveAs(dir.filePath(QStringLiteral("bench.xlsx")));
        xlsx.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        const excel::render::DrawList list = excel::render::BuildDrawList(ws);
        if (!excel::render::WritePdf(list.pages, dir.filePath(QStringLiteral("bench.pdf")), QString()).isEmpty())
            return 1;
        pdf.push_back(timer.nsecsElapsed() / 1e6);
        whole.push_back(forming.back() + xlsx.back() + pdf.back());
        pages = int(list.pages.size());
        book.Close(false);
    }
    app.Quit();
    QTextStream out(stdout);
    if (!boxes.Boxes().empty())
        out << "the forming reported: " << boxes.Prompts().first() << "\n";
    out << records << " records, " << pages << " pages; medians of 20 runs: forming " << MedianOf(forming)
        << " ms (its rolled-metal search " << MedianOf(rolled) << " ms), save xlsx " << MedianOf(xlsx) << " ms, PDF " << MedianOf(pdf) << " ms, whole "
        << MedianOf(whole) << " ms\n";
    return 0;
}
