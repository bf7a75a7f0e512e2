// The cost of the component list, run by hand
// (QT_QPA_PLATFORM=offscreen build/bench/mavo_spec_occu_bench): 1,000
// records of one execution in the window shown on its own work; the list
// filled in the detailed and the condensed view (each fill with its item
// click), and a check mark set by hand, which rebuilds the arrays, both
// grids and the list. Each figure is the median of 20 runs.
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/clsOccu.h"
#include "mavo/specification/tests/SpecTestDb.h"
#include "mavo/specification/window/frmSpec.h"
#include "platform/cadsession/bench/Median.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Application.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QFontDatabase>

#include <cstdio>

namespace {

// Assembly units, details and standard items; every standard item three
// times in a row, as the condensed view merges them.
void Records(int n)
{
    goArrOccu.clear();
    goArrOccu.push_back(std::make_unique<clsOccu>());
    for (int i = 1; i <= n; ++i) {
        auto rec = std::make_unique<clsOccu>();
        rec->VarNumb = QStringLiteral("00");
        rec->Pieces = QString::number(i % 4 + 1);
        const int kind = i % 3;
        rec->Sect = QString::number(kind + 2);
        rec->LineNew = kind == 0   ? QStringLiteral("АБВГ.30%1.001 Узел %1").arg(1000 + i % 400)
                       : kind == 1 ? QStringLiteral("АБВГ.71%1.001 Деталь крепления %1").arg(1000 + i)
                                   : QStringLiteral("Болт М%1х20 ГОСТ 7798-70").arg(6 + i / 30);
        rec->LineOld = rec->LineNew;
        rec->FileName = rec->LineNew + QStringLiteral(".ipt");
        rec->FullFileName = QStringLiteral("/Проекты/Кронштейн/") + rec->FileName;
        goArrOccu.push_back(std::move(rec));
    }
}

} // namespace

int main()
{
    forms::EnsureApplication();
    QFontDatabase::addApplicationFont(QStringLiteral(MAVO_PROGRAM_DIR "/isocpeur.ttf"));
    registry::TempPlatformRoot root;
    desktop::MsgBoxRecorder boxes;
    SpecTestDb db;
    gsAppEXEName = QStringLiteral("mavo_occu_bench");
    GetSettingReg();

    frmSpec& w = frmSpec::Default();
    w.Show();
    gsArrVar.ReDim(15, 0);
    gsArrVar(4, 0) = QStringLiteral("АБВГ.301121.001");
    gsArrVar(6, 0) = QStringLiteral("00");
    w.Control<forms::TabStrip>("tsVars")->AddTab(QStringLiteral("00"), QStringLiteral("00"));
    w.st.sDirPj = QStringLiteral("/Проекты/Кронштейн");
    w.CreateViewer = [](const QString&, QString*) { return com::ObjectPtr(); };
    Records(1000);
    w.FillingSpecAndOccu(true, QString(), false, true, 0);
    auto* lvOccu = w.Control<forms::ListView>("lvOccu");

    const double detailed = cadsession::Median([&] { w.FillingOccu(QString(), 0); });
    const int detailedRows = lvOccu->Count();
    w.st.bOccuDeta = false;
    const double condensed = cadsession::Median([&] { w.FillingOccu(QString(), 0); });
    const int condensedRows = lvOccu->Count();
    w.st.bOccuDeta = true;
    w.FillingOccu(QString(), 0);
    const double check = cadsession::Median([&] { lvOccu->UserItemCheck(2); });

    std::printf("detailed list, %d rows:                    %8.1f ms\n", detailedRows, detailed);
    std::printf("condensed list, %d rows after the merge:   %8.1f ms\n", condensedRows, condensed);
    std::printf("a check mark (rebuild, grids and list):   %8.1f ms\n", check);
    if (!boxes.Prompts().isEmpty())
        std::printf("boxes: %s\n", qPrintable(boxes.Prompts().join(QStringLiteral(" | "))));
    w.Unload();
    return 0;
}
