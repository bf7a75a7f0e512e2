// Times a 1,000-record form-A specification through the workbook writer
// (blank, layout, values, formatting passes, page ends, forming) and the
// save of its workbook. Prints the median of 20 runs of each.
#include "mavo/common/ExcelHost.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/SpecToExcel.h"
#include "norwel/clsNorwel.h"
#include "platform/registry/TempPlatformRoot.h"
#include "quorvanet/clsAttDoc.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRecords = 1000;
constexpr int kRuns = 20;

// Sections of parts, standard items and materials, one empty row between
// records as the builder leaves them.
SpecArray FormAOfRecords(int n)
{
    SpecArray arr(2 * n + 8, 6);
    const QStringList headings{"Формат", "Зона", "Поз.", "Обозначение", "Наименование", "Кол.", "Приме-\nчание"};
    for (int c = 0; c <= 6; ++c)
        arr(0, c) = headings[c];
    int row = 0;
    const char* const sections[] = {"Детали", "Стандартные изделия", "Материалы"};
    for (int s = 0; s < 3; ++s) {
        row += 2;
        arr(row, 4) = QString::fromUtf8(sections[s]);
        for (int i = s * n / 3; i < (s + 1) * n / 3 + (s == 2 ? n % 3 : 0); ++i) {
            row += 2;
            arr(row, 2) = QString::number(i + 1);
            if (s == 0) {
                arr(row, 0) = QStringLiteral("А4");
                arr(row, 3) = QStringLiteral("АБВГ.711141.%1").arg(i, 3, 10, QChar(u'0'));
                arr(row, 4) = QStringLiteral("Деталь %1").arg(i);
            } else if (s == 1) {
                arr(row, 4) = QStringLiteral("Болт M%1x1,25 ГОСТ 7798-70").arg(6 + i % 20);
            } else {
                arr(row, 4) = QStringLiteral("Лист Б-ПН-%1 ГОСТ 19903-74").arg(i % 9 + 1);
                arr(row, 6) = QStringLiteral("0,%1 м2").arg(i % 90 + 10);
            }
            arr(row, 5) = QString::number(i % 4 + 1);
        }
    }
    return arr;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication core(argc, argv);
    registry::TempPlatformRoot root;
    QTemporaryDir folder;
    gsAppEXEName = QStringLiteral("mavo_book_bench");
    GetSettingReg();
    gsAppPath = QStringLiteral(MAVO_PROGRAM_DIR);
    gsExcelFontName = QStringLiteral("ISOCPEUR");
    gbReplaceXOnMultiplicationSign = true;
    gbDovrelDocSystem = false;
    goNorwel = std::make_shared<clsNorwel>();
    goAttDoc = std::make_shared<clsAttDoc>();
    goAttDoc->aOboz(QStringLiteral("АБВГ.301121.001"));
    gsArrVar.ReDim(15, 0);
    gsArrVar(4, 0) = QStringLiteral("АБВГ.301121.001");
    gsArrVar(6, 0) = QStringLiteral("00");
    ExcelHost::SetHooks([] { return excel::Host(); });

    const SpecArray arr = FormAOfRecords(kRecords);
    std::vector<double> writing, saving, total;
    for (int run = 0; run < kRuns; ++run) {
        excel::Application app = excel::Application::Create();
        QElapsedTimer timer;
        timer.start();
        if (!SpecToExcel(arr, 1, true, true, QStringLiteral("Кронштейн"), folder.path(), nullptr)) {
            std::fprintf(stderr, "the specification was not written\n");
            return 1;
        }
        const double written = double(timer.nsecsElapsed()) / 1e6;
        app.ActiveWorkbook().SaveAs(QDir(folder.path()).filePath(QStringLiteral("Кронштейн.xlsx")));
        const double all = double(timer.nsecsElapsed()) / 1e6;
        writing.push_back(written);
        saving.push_back(all - written);
        total.push_back(all);
        app.setDisplayAlerts(false);
        app.Quit();
    }
    std::printf("form A, %d records, rows %d: median of %d runs\n", kRecords, arr.UBoundRow() + 1, kRuns);
    std::printf("  SpecToExcel (with forming): %8.1f ms\n", Median(writing));
    std::printf("  save:                       %8.1f ms\n", Median(saving));
    std::printf("  together:                   %8.1f ms\n", Median(total));
    return 0;
}
