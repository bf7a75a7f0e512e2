// The cost of filling both specification grids, run by hand
// (QT_QPA_PLATFORM=offscreen build/bench/mavo_spec_grid_bench): 1,000
// records of 10 executions, the arrays built once by the engine, then the
// form-A and the group filling on grids set up as the window sets them up,
// in the program's drafting font. Each figure is the median of 10 runs.
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/builder/GridFormA.h"
#include "mavo/specification/builder/GridFormB.h"
#include "mavo/specification/builder/GridSetup.h"
#include "mavo/specification/engine/SpecFormA.h"
#include "mavo/specification/engine/SpecFormB.h"
#include "mavo/specification/engine/SpecSort.h"
#include "mavo/specification/engine/clsOccu.h"
#include "mavo/specification/tests/SortLikeTheBuilder.h"
#include "mavo/specification/tests/SpecTestDb.h"
#include "platform/forms/Application.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Font.h"
#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"

#include <QElapsedTimer>
#include <QFontDatabase>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double MedianOfTenMs(const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return (times[4] + times[5]) / 2;
}

// n assembly units, details and standard items spread over the executions.
void Records(int n, int executions)
{
    goArrOccu.clear();
    goArrOccu.push_back(std::make_unique<clsOccu>());
    gsArrVar.ReDim(15, executions - 1);
    for (int e = 0; e < executions; ++e) {
        gsArrVar(4, e) = QStringLiteral("АБВГ.301121.001");
        gsArrVar(5, e) = QStringLiteral("К%1").arg(e);
        gsArrVar(6, e) = QStringLiteral("%1").arg(e, 2, 10, QLatin1Char('0'));
    }
    for (int i = 1; i <= n; ++i) {
        auto rec = std::make_unique<clsOccu>();
        rec->OccuPosition = i;
        rec->VarNumb = gsArrVar(6, i % executions);
        rec->Pieces = QString::number(i % 4 + 1);
        const int kind = i % 3;
        rec->Sect = QString::number(kind + 2);
        rec->LineNew = kind == 0   ? QStringLiteral("АБВГ.30%1.001 Узел %1").arg(1000 + i % 400)
                       : kind == 1 ? QStringLiteral("АБВГ.71%1.001-%2 Деталь крепления %1").arg(1000 + i % 300).arg(i % 3 + 1, 2, 10, QLatin1Char('0'))
                                   : QStringLiteral("Болт М%1х%2 ГОСТ 7798-70").arg(6 + i % 10).arg(20 + i % 50);
        rec->LineOld = rec->LineNew;
        goArrOccu.push_back(std::move(rec));
    }
}

} // namespace

int main()
{
    forms::EnsureApplication();
    QFontDatabase::addApplicationFont(QStringLiteral(MAVO_PROGRAM_DIR "/isocpeur.ttf"));
    SpecTestDb db;
    gsAppEXEName = QStringLiteral("mavo_grid_bench");
    gbInventorMode = true;
    GetSettingReg();
    gbViewCodes = true;

    Records(1000, 10);
    SortLikeTheBuilder();
    basic::StrArray2 doku(11, 0);
    basic::StrArray2 komt(8, 0);
    SpecArray arrB, arrA;
    ArraySpBFromOccu(arrB, doku, komt, QStringList{QString()});
    ArraySpAFromSpB(arrB, arrA);

    forms::Form form(QStringLiteral("frmSpec"));
    auto* fgA = new forms::FlexGrid(&form, QStringLiteral("fgSpec"));
    auto* fgB = new forms::FlexGrid(&form, QStringLiteral("fgSpec"));
    forms::ControlArray<forms::PictureBox> picHeadA, picHeadB, picCode;
    auto pictures = [](forms::FlexGrid* on, const char* name, int count, forms::ControlArray<forms::PictureBox>& into) {
        for (int i = 0; i < count; ++i) {
            auto* picture = new forms::PictureBox(on, QString::fromLatin1(name));
            picture->Index(i);
            picture->SetFont(forms::MakeFont(QStringLiteral("ISOCPEUR"), 9.75));
            into.Add(picture);
        }
    };
    pictures(fgA, "picHeadA", 7, picHeadA);
    pictures(fgB, "picHeadB", 9, picHeadB);
    pictures(fgB, "picCode", 10, picCode);
    SpecGridsFormat({*fgA, *fgB, picHeadA, picHeadB, picCode}, forms::MakeFont(QStringLiteral("ISOCPEUR"), 9.75), 0,
                    6000);
    form.show();
    bool bGridFill = false;
    const double a = MedianOfTenMs([&] { FillGridA(arrA, *fgA, gsArrVar, bGridFill); });
    const double b = MedianOfTenMs([&] { FillGridB(arrB, *fgB, *fgA, picCode, gsArrVar, bGridFill); });
    auto lastFilled = [](const SpecArray& arr) {
        int last = 0;
        for (int i = 0; i <= arr.UBoundRow(); ++i)
            for (int c = 0; c <= arr.UBoundCol(); ++c)
                if (!arr(i, c).isEmpty())
                    last = i;
        return last;
    };
    std::printf("form-A grid, rows to %d of the array, %d grid rows: %8.1f ms\n", lastFilled(arrA), fgA->Rows(), a);
    std::printf("group grid, rows to %d of the array, %d grid rows:  %8.1f ms\n", lastFilled(arrB), fgB->Rows(), b);
    return 0;
}
