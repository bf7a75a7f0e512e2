// The helper of the road's check: prints the state code Norwel gives each
// named sheet of a workbook (one line each), as the program would read it
// back when the specification is loaded again.
//   spec-road-check state FILE SHEET…
#include "norwel/clsNorwel.h"
#include "platform/basic/BasicError.h"
#include "platform/desktop/MsgBox.h"
#include "platform/excel/Excel.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication core(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = core.arguments().mid(1);
    if (args.size() < 3 || args[0] != QLatin1String("state")) {
        err << "usage: spec-road-check state FILE SHEET...\n";
        return 2;
    }
    // A root of its own: the check leaves the settings of the road alone.
    registry::TempPlatformRoot root;
    desktop::MsgBoxRecorder boxes;
    int status = 0;
    try {
        excel::Application app = excel::Application::Create();
        excel::Workbook book = app.Workbooks().Open(QFileInfo(args[1]).absoluteFilePath(), true);
        clsNorwel norwel;
        for (const QString& name : args.mid(2)) {
            excel::Worksheet ws = book.Sheets()(name);
            out << norwel.StateOfDocument(&ws) << "\n";
        }
        book.Close(false);
        app.Quit();
    } catch (const basic::BasicError& e) {
        err << e.Description << "\n";
        status = 1;
    }
    return status;
}
