// The adapter's read of an assembly and its write-back of the item numbers
// timed at growing sizes, run by hand
// (QT_QPA_PLATFORM=offscreen build/bench/mavo_inventor_load_bench [N ...],
// default 1000 10000 100000 occurrences): an Inventor stand-in session of
// the bench's own holds a generated assembly of N occurrences, a tenth of
// them of parts placed straight in it and the rest in 20 shared
// sub-assemblies placed many times, and a drawing with a view of it; each
// size reads the assembly into the records (load) and writes every
// record's new item number back through the view's parts list
// (write-back). Prints each phase and its ratio to the size before: a
// linear phase shows the ratio of the sizes, a quadratic one its square.
#include "mavo/cad/inventor/bench/KespBenchStart.h"
#include "mavo/cad/inventor/clsKesp.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Timer.h"
#include "platform/inventor/FixtureMaker.h"
#include "platform/inventor/InventorDrawing.h"
#include "platform/inventor/tests/InventorTestHost.h"
#include "quorvanet/clsFunc.h"

#include <QElapsedTimer>

#include <cstdio>
#include <vector>

namespace {

using inventor::DocumentData;
using inventor::FixtureMaker;

constexpr int kUnits = 20;

double Ms(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

struct Product {
    QString assembly;
    QString drawing;
};

// N occurrences in all: parts straight in the assembly, and sub-assemblies
// of 50 parts each placed as often as the size needs.
Product WriteProduct(const inventor::InventorTestHost& host, int occurrences)
{
    const QString folder = QStringLiteral("Проекты/Изделие %1/").arg(occurrences);
    host.Write(folder + QStringLiteral("Изделие.ipj"), QByteArrayLiteral("{}"));
    const int parts = std::max(10, std::min(occurrences / 10, 1000));
    const auto partFile = [](int p) { return QStringLiteral("АБВГ.711%1.000 Деталь %1.ipt").arg(p, 4, 10, QChar(u'0')); };
    for (int p = 0; p < parts; ++p) {
        host.WriteDocument(folder + partFile(p),
                           FixtureMaker::Part(10 + p % 40, QStringLiteral("Сталь 3"),
                                              QStringLiteral("АБВГ.711%1.000").arg(p, 4, 10, QChar(u'0')),
                                              QStringLiteral("Деталь %1").arg(p)));
    }
    for (int u = 0; u < kUnits; ++u) {
        DocumentData unit = FixtureMaker::Assembly(QStringLiteral("АБВГ.302%1.000").arg(u, 3, 10, QChar(u'0')),
                                                   QStringLiteral("Узел %1").arg(u));
        for (int i = 0; i < 50; ++i) {
            const int p = (u * 7 + i) % parts;
            FixtureMaker::AddOccurrence(unit, QStringLiteral("Деталь %1:%2").arg(p).arg(i + 1), partFile(p));
        }
        host.WriteDocument(folder + QStringLiteral("АБВГ.302%1.000 Узел %2.iam").arg(u, 3, 10, QChar(u'0')).arg(u),
                           unit);
    }
    DocumentData assembly = FixtureMaker::Assembly(QStringLiteral("АБВГ.301000.000"), QStringLiteral("Изделие"));
    const int straight = occurrences / 10;
    for (int i = 0; i < straight; ++i) {
        const int p = (i * 3) % parts;
        FixtureMaker::AddOccurrence(assembly, QStringLiteral("Деталь %1:%2").arg(p).arg(i + 1), partFile(p));
    }
    const int placed = (occurrences - straight) / 51;
    for (int k = 0; k < placed; ++k) {
        const int u = k % kUnits;
        FixtureMaker::AddOccurrence(assembly, QStringLiteral("Узел %1:%2").arg(u).arg(k / kUnits + 1),
                                    QStringLiteral("АБВГ.302%1.000 Узел %2.iam").arg(u, 3, 10, QChar(u'0')).arg(u));
    }
    Product product;
    product.assembly = host.WriteDocument(folder + QStringLiteral("АБВГ.301000.000 Изделие.iam"), assembly);
    DocumentData drawing = FixtureMaker::Drawing(1);
    FixtureMaker::AddView(drawing, 0, QStringLiteral("Вид"), QStringLiteral("АБВГ.301000.000 Изделие.iam"), {14, 18},
                          {10, 10});
    product.drawing = host.WriteDocument(folder + QStringLiteral("АБВГ.301000.000 СБ Изделие.idw"), drawing);
    return product;
}

} // namespace

int main(int argc, char** argv)
{
    forms::EnsureApplication();
    const std::vector<int> sizes = KespBenchSizes(argc, argv, {1000, 10000, 100000});
    inventor::InventorTestHost host;
    if (!KespBenchStart(host, QStringLiteral("mavo_inventor_load_bench")))
        return 1;
    auto func = std::make_shared<clsFunc>();
    desktop::MsgBoxRecorder boxes;
    KespBenchWindow window;
    auto& [form, statusBar, timer, attrNames] = window;

    std::printf("%10s %8s %12s %8s %12s %8s\n", "occurr.", "records", "load ms", "ratio", "write ms", "ratio");
    double lastLoad = 0, lastWrite = 0;
    for (const int size : sizes) {
        const Product product = WriteProduct(host, size);
        auto documents = host.application->Documents().Value();
        auto drawingDocument = documents.Open(product.drawing);
        if (!drawingDocument) {
            std::fprintf(stderr, "the drawing was not opened: %s\n", qUtf8Printable(drawingDocument.Description()));
            return 1;
        }
        clsKesp kesp;
        if (!kesp.IsAIOpen()) {
            std::fprintf(stderr, "the adapter did not attach\n");
            return 1;
        }
        basic::StrArray2 arrVar(15, 0);
        arrVar(0, 0) = QStringLiteral("1");
        arrVar(1, 0) = QStringLiteral("1");
        arrVar(3, 0) = QStringLiteral("Изделие");
        arrVar(4, 0) = QStringLiteral("АБВГ.301000.000");
        arrVar(6, 0) = QStringLiteral("00");
        arrVar(15, 0) = product.assembly;
        goArrOccu.clear();
        goArrOccu.push_back(std::make_unique<clsOccu>());
        basic::StrArray2 arrDoku(11, 0);
        QString ffnAsseDoc;
        int vv = -1;
        qint32 appVer = 0;
        QElapsedTimer clock;
        clock.start();
        if (!kesp.SP_OccurrencesQuery(func.get(), arrVar, arrDoku, ffnAsseDoc, vv, attrNames, false,
                                      QStringLiteral("1"), QStringLiteral("ITEM"), &statusBar, appVer, &timer)) {
            std::fprintf(stderr, "the assembly was not read\n");
            return 1;
        }
        const double load = Ms(clock);
        // New numbers for every record, as a sorted specification gives them.
        const size_t records = goArrOccu.size() - 1;
        for (size_t k = 1; k < goArrOccu.size(); ++k)
            goArrOccu[k]->Pozi = QString::number(records - k + 1);
        clock.restart();
        const inventor::DrawingDocument drawing = *inventor::AsDrawing(drawingDocument.Value());
        kesp.SP_PartsListsUpdate(drawing, arrVar, 0, 0, QStringLiteral("ITEM"), QStringLiteral("PART NUMBER"),
                                 QStringLiteral("DESCRIPTION"), &statusBar);
        const double write = Ms(clock);
        const auto ratio = [](double now, double before) { return before > 0 ? now / before : 0.0; };
        std::printf("%10d %8zu %12.1f %8.2f %12.1f %8.2f\n", size, records, load, ratio(load, lastLoad), write,
                    ratio(write, lastWrite));
        std::fflush(stdout);
        lastLoad = load;
        lastWrite = write;
        (void)drawingDocument.Value().Close(true);
    }
    if (!boxes.Prompts().isEmpty())
        std::printf("%lld messages, the first: %s\n", static_cast<long long>(boxes.Prompts().size()),
                    qUtf8Printable(boxes.Prompts().first()));
    return 0;
}
