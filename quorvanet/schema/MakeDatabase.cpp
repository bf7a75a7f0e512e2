// Build tool: makes a database file from the schema, with the rows of the
// seed scripts in their order.
//   quorvanet_makedb <database file> [<seed.sql> ...]
// The file is written beside its place and moved there when complete, so a
// failed run never leaves half a database.
#include "platform/jet/Connection.h"
#include "quorvanet/schema/Schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() < 2) {
        err << "usage: quorvanet_makedb <database file> [<seed.sql> ...]\n";
        return 2;
    }
    const QString target = args[1];
    const QString draft = target + QStringLiteral(".new");
    QFile::remove(draft);
    try {
        jet::Connection db;
        QString error;
        if (!db.Open(draft, QString(), jet::Connection::Mode::Create, &error)) {
            err << draft << ": " << error << "\n";
            return 1;
        }
        jet::Transaction tr(db);
        schema::CreateTables(db);
        for (const QString& script : args.mid(2)) {
            QFile seed(script);
            if (!seed.open(QIODevice::ReadOnly)) {
                err << script << ": " << seed.errorString() << "\n";
                return 1;
            }
            db.ExecuteScript(QString::fromUtf8(seed.readAll()));
        }
        tr.Commit();
    } catch (const jet::JetError& e) {
        err << target << ": " << e.Description << "\n";
        QFile::remove(draft);
        return 1;
    }
    QFile::remove(target);
    if (!QFile::rename(draft, target)) {
        err << target << ": cannot be replaced\n";
        return 1;
    }
    return 0;
}
