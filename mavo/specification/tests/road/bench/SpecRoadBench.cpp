// The road of a specification timed, run by hand
// (QT_QPA_PLATFORM=offscreen build/tests/mavo_spec_road_bench [N ...]): a
// generated product of N components (default 100, 1,000 and 10,000) in 10
// executions (N/10 occurrences each of up to 300 parts) with an assembly
// drawing that shows each execution in a view, in an Inventor stand-in
// session of the bench's own; each run reads
// every execution's assembly into the records (load; the occurrences are
// named by designation and name, as a designer names them, so that the
// records sort into the sections as parts), sorts them into
// sections and builds the group and form-A arrays (rebuild), and writes the
// form-A specification into a new project workbook with Norwel's forming
// and saves it (Execute's workbook part), and writes the item numbers back
// through each execution's parts list (Execute's write-back). Prints the
// median of each phase and its ratio to the size before: a linear phase
// shows the ratio of the sizes, a quadratic one its square.
#include "mavo/cad/inventor/bench/KespBenchStart.h"
#include "mavo/cad/inventor/clsKesp.h"
#include "mavo/common/ExcelHost.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/builder/RecordClassification.h"
#include "mavo/specification/engine/SpecFormA.h"
#include "mavo/specification/engine/SpecFormB.h"
#include "mavo/specification/engine/SpecSort.h"
#include "mavo/specification/engine/SpecToExcel.h"
#include "mavo/specification/engine/clsOccu.h"
#include "mavo/specification/tests/SortLikeTheBuilder.h"
#include "mavo/specification/tests/SpecTestDb.h"
#include "mavo/specification/window/SpecWindowState.h"
#include "norwel/clsNorwel.h"
#include "platform/desktop/MsgBox.h"
#include "platform/excel/Excel.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Timer.h"
#include "platform/inventor/FixtureMaker.h"
#include "platform/inventor/InventorDrawing.h"
#include "platform/inventor/tests/InventorTestHost.h"
#include "quorvanet/clsAttDoc.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kExecutions = 10;
constexpr int kMostParts = 300;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double Ms(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// The parts and the executions' assemblies under the project folder; the
// executions table that the loader would hand over.
// `drawing` gets the path of the assembly drawing.
basic::StrArray2 WriteProduct(const inventor::InventorTestHost& host, int components, QString& drawingPath)
{
    const QString project = QStringLiteral("Проекты/Изделие %1/").arg(components);
    const int occurrences = std::max(1, components / kExecutions);
    const int parts = std::min(kMostParts, occurrences * 3);
    host.Write(project + QStringLiteral("Изделие.ipj"), QByteArrayLiteral("{}"));
    inventor::DocumentData drawing = inventor::FixtureMaker::Drawing(1);
    for (int p = 0; p < parts; ++p) {
        const QString pnum = QStringLiteral("АБВГ.711%1.000").arg(p, 3, 10, QChar(u'0'));
        host.WriteDocument(project + QStringLiteral("%1 Деталь %2.ipt").arg(pnum).arg(p),
                           inventor::FixtureMaker::Part(10 + p % 40, QStringLiteral("Сталь 3"), pnum,
                                                        QStringLiteral("Деталь %1").arg(p)));
    }
    basic::StrArray2 arrVar(15, kExecutions - 1);
    for (int e = 0; e < kExecutions; ++e) {
        const QString number = QStringLiteral("%1").arg(e, 2, 10, QChar(u'0'));
        const QString oboz = e == 0 ? QStringLiteral("АБВГ.301000.000") : QStringLiteral("АБВГ.301000.000-") + number;
        inventor::DocumentData assembly = inventor::FixtureMaker::Assembly(oboz, QStringLiteral("Изделие"));
        for (int i = 0; i < occurrences; ++i) {
            const int p = (e * 17 + i * 3) % parts;
            const QString pnum = QStringLiteral("АБВГ.711%1.000").arg(p, 3, 10, QChar(u'0'));
            inventor::FixtureMaker::AddOccurrence(assembly, QStringLiteral("%1 Деталь %2:%3").arg(pnum).arg(p).arg(i + 1),
                                                  QStringLiteral("%1 Деталь %2.ipt").arg(pnum).arg(p));
        }
        arrVar(3, e) = QStringLiteral("Изделие");
        arrVar(4, e) = QStringLiteral("АБВГ.301000.000");
        arrVar(5, e) = QStringLiteral("К%1").arg(e);
        arrVar(6, e) = number;
        arrVar(15, e) = host.WriteDocument(project + oboz + QStringLiteral(" Изделие.iam"), assembly);
        inventor::FixtureMaker::AddView(drawing, 0, QStringLiteral("Вид %1").arg(e + 1),
                                        oboz + QStringLiteral(" Изделие.iam"), {4.0 + 3 * e, 18}, {2, 2});
        arrVar(0, e) = QStringLiteral("1");
        arrVar(1, e) = QString::number(e + 1);
    }
    drawingPath = host.WriteDocument(project + QStringLiteral("АБВГ.301000.000 СБ Изделие.idw"), drawing);
    return arrVar;
}

struct Phases {
    double load = 0, rebuild = 0, execute = 0, writeBack = 0, whole = 0;
};

} // namespace

int main(int argc, char** argv)
{
    forms::EnsureApplication();
    const std::vector<int> sizes = KespBenchSizes(argc, argv, {100, 1000, 10000});
    SpecTestDb db;
    // The session after the database: its platform root is the one in force.
    inventor::InventorTestHost host;
    if (!KespBenchStart(host, QStringLiteral("mavo_road_bench")))
        return 1;
    goAttDoc = std::make_shared<clsAttDoc>();
    goNorwel = std::make_shared<clsNorwel>();
    ExcelHost::SetHooks([] { return excel::Host(); });
    desktop::MsgBoxRecorder boxes;
    clsKesp kesp;
    if (!kesp.IsAIOpen()) {
        std::fprintf(stderr, "the adapter did not attach\n");
        return 1;
    }
    goAttDoc->aOboz(QStringLiteral("АБВГ.301000.000"));
    KespBenchWindow window;
    auto& [form, statusBar, timer, attrNames] = window;

    std::printf("%10s %8s %8s %10s %8s %10s %8s %10s %8s %10s %8s %10s %8s\n", "compon.", "records", "rows A",
                "load ms", "ratio", "rebuild", "ratio", "workbook", "ratio", "write-back", "ratio", "whole",
                "ratio");
    Phases last;
    for (const int size : sizes) {
        QString drawingPath;
        gsArrVar = WriteProduct(host, size, drawingPath);
        const auto documents = host.application->Documents().Value();
        auto drawingDocument = documents.Open(drawingPath);
        if (!drawingDocument || !documents.Open(gsArrVar(15, 0))) {
            std::fprintf(stderr, "the product was not opened: %s\n",
                         qUtf8Printable(host.application->Documents().Description()));
            return 1;
        }
        const inventor::DrawingDocument drawing = *inventor::AsDrawing(drawingDocument.Value());
        const QString folder = QFileInfo(drawingPath).path();
        const int runs = size >= 10000 ? 3 : 5;
        std::vector<double> load, rebuild, execute, writeBack, whole;
        size_t records = 0;
        int rowsA = 0;
        for (int run = 0; run < runs; ++run) {
            QFile::remove(QDir(folder).filePath(QStringLiteral("Изделие.xlsx")));
            excel::Application app = excel::Application::Create();
            QElapsedTimer clock;
            clock.start();
            goArrOccu.clear();
            goArrOccu.push_back(std::make_unique<clsOccu>());
            basic::StrArray2 arrDoku(11, 0);
            QString ffnAsseDoc;
            int vv = -1;
            qint32 appVer = 0;
            if (!kesp.SP_OccurrencesQuery(goFunc.get(), gsArrVar, arrDoku, ffnAsseDoc, vv, attrNames, false,
                                          QStringLiteral("1"), QStringLiteral("ITEM"), &statusBar, appVer, &timer)) {
                std::fprintf(stderr, "the assemblies were not read\n");
                return 1;
            }
            const double loaded = Ms(clock);
            RecordProcessing(SpecWindowState(), &statusBar);
            SortLikeTheBuilder();
            basic::StrArray2 komt(8, 0);
            SpecArray arrB, arrA;
            ArraySpBFromOccu(arrB, arrDoku, komt, QStringList{QString()});
            ArraySpAFromSpB(arrB, arrA);
            const double rebuilt = Ms(clock);
            if (!SpecToExcel(arrA, 1, true, true, QStringLiteral("Изделие"), folder, nullptr)) {
                std::fprintf(stderr, "the specification was not written\n");
                return 1;
            }
            app.ActiveWorkbook().Save();
            // New numbers for every record, so that every row is written.
            for (size_t k = 1; k < goArrOccu.size(); ++k)
                goArrOccu[k]->Pozi = QString::number(goArrOccu.size() - k + size_t(run));
            const double formed = Ms(clock);
            kesp.SP_PartsListsUpdate(drawing, gsArrVar, 0, kExecutions - 1, QStringLiteral("ITEM"),
                                     QStringLiteral("PART NUMBER"), QStringLiteral("DESCRIPTION"), &statusBar);
            const double all = Ms(clock);
            load.push_back(loaded);
            rebuild.push_back(rebuilt - loaded);
            execute.push_back(formed - rebuilt);
            writeBack.push_back(all - formed);
            whole.push_back(all);
            records = goArrOccu.size() - 1;
            rowsA = arrA.UBoundRow() + 1;
            app.setDisplayAlerts(false);
            app.Quit();
        }
        const Phases now{Median(load), Median(rebuild), Median(execute), Median(writeBack), Median(whole)};
        const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
        std::printf("%10d %8zu %8d %10.1f %8.2f %10.1f %8.2f %10.1f %8.2f %10.1f %8.2f %10.1f %8.2f\n", size,
                    records, rowsA, now.load, ratio(now.load, last.load), now.rebuild, ratio(now.rebuild, last.rebuild),
                    now.execute, ratio(now.execute, last.execute), now.writeBack, ratio(now.writeBack, last.writeBack),
                    now.whole, ratio(now.whole, last.whole));
        std::fflush(stdout);
        last = now;
        (void)drawingDocument.Value().Close(true);
    }
    std::printf("medians of 5 runs (3 from 10,000); goals at 1,000: whole 2,000 ms, workbook 500 ms\n");
    if (!boxes.Prompts().isEmpty())
        std::printf("%lld messages, the first: %s\n", static_cast<long long>(boxes.Prompts().size()),
                    qUtf8Printable(boxes.Prompts().first()));
    return 0;
}
