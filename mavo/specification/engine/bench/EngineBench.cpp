// Times the specification engine on generated assemblies: sorting into
// sections for 1,000 and 10,000 records, and the group specification
// array (form B) and the form-A array from it for 1,000 and 10,000 records
// of 10 executions (the median of 7 builds). Prints one line per figure.
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/SpecFormA.h"
#include "mavo/specification/engine/SpecFormB.h"
#include "mavo/specification/engine/SpecSort.h"
#include "mavo/specification/engine/clsOccu.h"
#include "mavo/specification/tests/SortLikeTheBuilder.h"
#include "mavo/specification/tests/SpecTestDb.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char16_t* const kStandard[] = {u"Болт М%1х%2 ГОСТ 7798-70", u"Гайка М%1х%2-6Н.5 ГОСТ 5915-70",
                                     u"Шайба %1.%2 65Г ГОСТ 6402-70"};
const char16_t* const kOther[] = {u"Подшипник %1%2 ГОСТ 8338-75", u"Заклепка %1х%2 ОСТ 1 31100-80",
                                  u"Электродвигатель АИР%1А%2 ТУ 16-525.564-84"};

// n records of sections 2 to 7 over nExecutions executions, reproducible.
void Generate(int n, int nExecutions)
{
    QRandomGenerator random(n);
    goArrOccu.clear();
    goArrOccu.push_back(std::make_unique<clsOccu>());
    gsArrVar.ReDim(15, nExecutions - 1);
    for (int e = 0; e < nExecutions; ++e) {
        gsArrVar(4, e) = QStringLiteral("АБВГ.301121.001");
        gsArrVar(6, e) = QStringLiteral("%1").arg(e, 2, 10, QChar(u'0'));
    }
    for (int i = 1; i <= n; ++i) {
        auto rec = std::make_unique<clsOccu>();
        rec->OccuPosition = i;
        rec->VarNumb = gsArrVar(6, int(random.bounded(nExecutions)));
        rec->Pieces = QString::number(random.bounded(1, 5));
        const int a = int(random.bounded(4, 30));
        const int b = int(random.bounded(10, 200));
        switch (random.bounded(6)) {
        case 0:
            rec->Sect = "2";
            rec->LineNew = QStringLiteral("АБВГ.30%1.001 Узел %2:1").arg(a * 97 % 9000 + 1000).arg(b);
            break;
        case 1:
            rec->Sect = "3";
            rec->LineNew = QStringLiteral("АБВГ.71%1.%2 Деталь:%3").arg(a * 31 % 9000 + 1000).arg(b).arg(i % 7);
            break;
        case 2:
            rec->Sect = "4";
            rec->LineNew = QString::fromUtf16(kStandard[random.bounded(3)]).arg(a).arg(b) + ":1";
            break;
        case 3:
            rec->Sect = "5";
            rec->LineNew = QString::fromUtf16(kOther[random.bounded(3)]).arg(b).arg(a) + ":1";
            break;
        case 4:
            rec->Sect = "6";
            rec->LineNew = QStringLiteral("Лист Б-ПН-%1 ГОСТ 19903-74 [S=0,%2 м2]").arg(a).arg(b);
            rec->Area = QStringLiteral("0,%1 м2").arg(b);
            break;
        default:
            rec->Sect = "7";
            rec->LineNew = QStringLiteral("Комплект ЗИП %1").arg(a);
            break;
        }
        rec->LineOld = rec->LineNew;
        goArrOccu.push_back(std::move(rec));
    }
}

double TimeSorting(int n)
{
    Generate(n, 10);
    QElapsedTimer timer;
    timer.start();
    SortLikeTheBuilder();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The build time of form B and of form A from it, in ms.
std::pair<double, double> TimeForms(int n)
{
    Generate(n, 10);
    SortLikeTheBuilder();
    basic::StrArray2 doku(11, 0);
    basic::StrArray2 komt(8, 0);
    SpecArray arrB;
    QElapsedTimer timer;
    timer.start();
    ArraySpBFromOccu(arrB, doku, komt, QStringList{QString()});
    const double formB = double(timer.nsecsElapsed()) / 1e6;
    gsVariantSpec = QStringLiteral("0");
    SpecArray arrA;
    timer.restart();
    ArraySpAFromSpB(arrB, arrA);
    return {formB, double(timer.nsecsElapsed()) / 1e6};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main()
{
    SpecTestDb db;
    gsAppEXEName = QStringLiteral("mavo_engine_bench");
    gbInventorMode = true;
    GetSettingReg();

    for (int n : {1000, 10000})
        std::printf("sorting into sections, %5d records: %8.1f ms\n", n, TimeSorting(n));
    // Medians of several builds; the goals are those of a quiet machine.
    for (int n : {1000, 10000}) {
        std::vector<double> formB, formA;
        for (int run = 0; run < 7; ++run) {
            const auto [b, a] = TimeForms(n);
            formB.push_back(b);
            formA.push_back(a);
        }
        std::printf("form B, %5d records, 10 executions: %8.1f ms%s\n", n, Median(formB),
                    n == 1000 ? "  (goal 10 ms)" : "");
        std::printf("form A from that form B:             %8.1f ms%s\n", Median(formA),
                    n == 10000 ? "  (goal 100 ms)" : "");
    }
    return 0;
}
