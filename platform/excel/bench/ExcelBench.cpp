// The model's share of forming a large specification: 40 pages of a
// 26-column grid with page inserts, merges and borders. Prints the median
// of 20 runs in milliseconds.
#include "platform/excel/Excel.h"
#include "platform/excel/bench/FormingWorkload.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <vector>

int main()
{
    registry::TempPlatformRoot root;
    excel::Application app = excel::Application::Create();
    std::vector<double> runs;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer timer;
        timer.start();
        bench::FormPages(app).Close(false);
        runs.push_back(timer.nsecsElapsed() / 1e6);
    }
    app.Quit();
    std::sort(runs.begin(), runs.end());
    QTextStream(stdout) << "forming 40 pages in the model: median " << runs[runs.size() / 2] << " ms (goal 50 ms)\n";
    return 0;
}
