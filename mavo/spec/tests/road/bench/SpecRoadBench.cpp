// The road of a specification timed, run by hand
// (QT_QPA_PLATFORM=offscreen build/tests/mavo_spec_road_bench): a generated
// product of 1,000 components in 10 executions (100 occurrences each of 300
// parts) in an Inventor stand-in session of the bench's own; each run reads
// every execution's assembly into the records (load; the occurrences are
// named by designation and name, as a designer names them, so that the
// records sort into the sections as parts), sorts them into
// sections and builds the group and form-A arrays (rebuild), and writes the
// form-A specification into a new project workbook with Norwel's forming
// and saves it (Execute's workbook part). Prints the median of each phase.
#include "mavo/cad/inventor/clsKesp.h"
#include "mavo/spec/builder/RecordClassification.h"
#include "mavo/spec/book/ExcelHost.h"
#include "mavo/spec/engine/SpecFormA.h"
#include "mavo/spec/engine/SpecFormB.h"
#include "mavo/spec/engine/SpecSort.h"
#include "mavo/spec/engine/SpecToExcel.h"
#include "mavo/spec/engine/clsOccu.h"
#include "mavo/spec/window/SpecWindowState.h"
#include "mavo/startup/modGlobals.h"
#include "mavo/startup/modSettings.h"
#include "norwel/clsNorwel.h"
#include "platform/desktop/MsgBox.h"
#include "platform/excel/Excel.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Timer.h"
#include "platform/inventor/FixtureMaker.h"
#include "platform/inventor/tests/InventorTestHost.h"
#include "quorvanet/clsAttDoc.h"
#include "quorvanet/clsFunc.h"
#include "quorvanet/clsQuorvanet.h"
#include "quorvanet/tests/TestDb.h"

#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kExecutions = 10;
constexpr int kOccurrences = 100;
constexpr int kParts = 300;
constexpr int kRuns = 5;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double Ms(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// The parts and the executions' assemblies under the project folder; the
// executions table that the loader would hand over.
basic::StrArray2 WriteProduct(const inventor::InventorTestHost& host)
{
    const QString project = QStringLiteral("Проекты/Изделие/");
    host.Write(project + QStringLiteral("Изделие.ipj"), QByteArrayLiteral("{}"));
    for (int p = 0; p < kParts; ++p) {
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
        for (int i = 0; i < kOccurrences; ++i) {
            const int p = (e * 17 + i * 3) % kParts;
            const QString pnum = QStringLiteral("АБВГ.711%1.000").arg(p, 3, 10, QChar(u'0'));
            inventor::FixtureMaker::AddOccurrence(assembly, QStringLiteral("%1 Деталь %2:%3").arg(pnum).arg(p).arg(i + 1),
                                                  QStringLiteral("%1 Деталь %2.ipt").arg(pnum).arg(p));
        }
        arrVar(3, e) = QStringLiteral("Изделие");
        arrVar(4, e) = QStringLiteral("АБВГ.301000.000");
        arrVar(5, e) = QStringLiteral("К%1").arg(e);
        arrVar(6, e) = number;
        arrVar(15, e) = host.WriteDocument(project + oboz + QStringLiteral(" Изделие.iam"), assembly);
    }
    return arrVar;
}

} // namespace

int main()
{
    forms::EnsureApplication();
    quorvanet_test::TestDb::Options options;
    options.seed = true;
    quorvanet_test::TestDb db(options);
    auto q = db.NewQuorvanet();
    q->ThisAppPath(db.ProgramFolder());
    goQuorvanet = std::shared_ptr<clsQuorvanet>(std::move(q));
    // The session after the database: its platform root is the one in force.
    inventor::InventorTestHost host;
    if (!host.application) {
        std::fprintf(stderr, "no stand-in session\n");
        return 1;
    }
    gsAppEXEName = QStringLiteral("mavo_road_bench");
    gbInventorMode = true;
    GetSettingReg();
    gsAppPath = QStringLiteral(MAVO_PROGRAM_DIR);
    gsDecimalSep = QStringLiteral(",");
    gbDovrelDocSystem = false;
    goFunc = std::make_shared<clsFunc>();
    goAttDoc = std::make_shared<clsAttDoc>();
    goNorwel = std::make_shared<clsNorwel>();
    ExcelHost::SetHooks([] { return excel::Host(); });
    desktop::MsgBoxRecorder boxes;

    gsArrVar = WriteProduct(host);
    if (!host.application->ProjectsFolder(host.Path(QStringLiteral("Проекты")) + QDir::separator())
        || !host.application->Documents().Value().Open(gsArrVar(15, 0))) {
        std::fprintf(stderr, "the product was not opened: %s\n",
                     qUtf8Printable(host.application->Documents().Description()));
        return 1;
    }
    clsKesp kesp;
    if (!kesp.IsAIOpen()) {
        std::fprintf(stderr, "the adapter did not attach\n");
        return 1;
    }
    goAttDoc->aOboz(QStringLiteral("АБВГ.301000.000"));
    forms::Form form(QStringLiteral("frmSpec"));
    forms::StatusBar statusBar{&form, "sbOccu"};
    statusBar.AddPanel("rec");
    statusBar.AddPanel("state");
    forms::Timer timer{&form, "Timer2"};
    const std::array<QString, 5> attrNames{QStringLiteral("L,PL,G_L"), QStringLiteral("Width"),
                                           QStringLiteral("Height"), QStringLiteral("Area"), QStringLiteral("Volume")};
    const QString folder = host.Path(QStringLiteral("Проекты/Изделие"));

    std::vector<double> load, rebuild, execute, whole;
    size_t records = 0;
    int rowsA = 0;
    for (int run = 0; run < kRuns; ++run) {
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
        OccuSections();
        SortingOccuInToSect();
        OccuGroupByLine();
        OccuSortByName();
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
        const double all = Ms(clock);
        load.push_back(loaded);
        rebuild.push_back(rebuilt - loaded);
        execute.push_back(all - rebuilt);
        whole.push_back(all);
        records = goArrOccu.size() - 1;
        rowsA = arrA.UBoundRow() + 1;
        app.setDisplayAlerts(false);
        app.Quit();
    }
    std::printf("%zu records of %d executions, form A of %d rows: median of %d runs\n", records, kExecutions, rowsA,
                kRuns);
    std::printf("  load (the assemblies read):         %8.1f ms\n", Median(load));
    std::printf("  rebuild (sections, arrays):         %8.1f ms\n", Median(rebuild));
    std::printf("  Execute (workbook, forming, save):  %8.1f ms   goal 500\n", Median(execute));
    std::printf("  whole:                              %8.1f ms   goal 2000\n", Median(whole));
    if (!boxes.Prompts().isEmpty())
        std::printf("%lld messages, the first: %s\n", static_cast<long long>(boxes.Prompts().size()),
                    qUtf8Printable(boxes.Prompts().first()));
    return 0;
}
