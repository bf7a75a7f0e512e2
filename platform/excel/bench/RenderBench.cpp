// Rendering the forming-shaped workbook's printed pages: the draw list, and
// the draw list to PDF. Prints the medians of 20 runs in milliseconds.
#include "platform/excel/Excel.h"
#include "platform/excel/bench/FormingWorkload.h"
#include "platform/excel/render/DrawListBuilder.h"
#include "platform/excel/render/PageFiles.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qt(argc, argv);
    registry::TempPlatformRoot root;
    QTemporaryDir dir;
    excel::Application app = excel::Application::Create();
    const excel::Worksheet sheet = bench::FormPages(app).Worksheets()(1);
    std::vector<double> lists, pdfs;
    size_t pages = 0;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer timer;
        timer.start();
        const excel::render::DrawList list = excel::render::BuildDrawList(sheet);
        lists.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        if (!excel::render::WritePdf(list.pages, dir.filePath(QStringLiteral("pages.pdf")), QString()).isEmpty())
            return 1;
        pdfs.push_back(timer.nsecsElapsed() / 1e6);
        pages = list.pages.size();
    }
    app.setDisplayAlerts(false);
    app.Quit();
    std::sort(lists.begin(), lists.end());
    std::sort(pdfs.begin(), pdfs.end());
    QTextStream(stdout) << "printed pages of the forming workbook (" << pages << " pages): draw list median "
                        << lists[lists.size() / 2] << " ms, PDF median " << pdfs[pdfs.size() / 2] << " ms\n";
    return 0;
}
