// proe-gen: writes the demo product of the Pro/ENGINEER stand-in, or the
// program's symbol files.
//   proe-gen --demo DIR
//   proe-gen --symbols DIR
#include "platform/proe/tool/ProeDemo.h"
#include "platform/proe/tool/ProeSymbols.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3 || (args[1] != QLatin1String("--demo") && args[1] != QLatin1String("--symbols"))) {
        err << "usage: proe-gen --demo DIR | --symbols DIR\n";
        return 2;
    }
    const cadsession::Status written =
        args[1] == QLatin1String("--demo") ? proe::WriteDemo(args[2]) : proe::WriteSymbolCatalogue(args[2]);
    if (!written) {
        err << "proe-gen: " << written.Description() << "\n";
        return 1;
    }
    return 0;
}
