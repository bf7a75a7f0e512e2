// proe-gen: writes the demo product of the Pro/ENGINEER stand-in.
//   proe-gen --demo DIR
#include "platform/proe/tool/ProeDemo.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3 || args[1] != QLatin1String("--demo")) {
        err << "usage: proe-gen --demo DIR\n";
        return 2;
    }
    if (const cadsession::Status written = proe::WriteDemo(args[2]); !written) {
        err << "proe-gen: " << written.Description() << "\n";
        return 1;
    }
    return 0;
}
