// A second program storing into the database at the same time as another:
// stores count documents whose designations begin with prefix, and prints
// how many landed. Failures are message boxes (MAVO_MESSAGE_LOG records them).
//   quorvanet_store_writer <program folder> <prefix> <count>
#include "quorvanet/clsAttDoc.h"
#include "quorvanet/clsQuorvanet.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    clsQuorvanet q;
    q.ThisAppPath(args[1]);
    const int count = args[3].toInt();
    int landed = 0;
    for (int i = 0; i < count; ++i) {
        clsAttDoc doc;
        doc.aOboz(args[2] + QString::number(i));
        doc.aNaim(QStringLiteral("Корпус ") + QString::number(i));
        if (q.AttribsToDB(doc, QStringLiteral("PC"), QStringLiteral("user")))
            ++landed;
    }
    QTextStream(stdout) << landed << '\n';
    return 0;
}
