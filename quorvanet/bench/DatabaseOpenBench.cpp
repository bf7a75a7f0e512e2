// The cost of the checks at the opening of a database, run by hand: the
// opening and the quick integrity check of the demo database and of a
// generated one of about the size given (MB, default 50).
//   quorvanet_open_bench [MB]
#include "platform/jet/Connection.h"
#include "quorvanet/schema/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

void Measure(const QString& path)
{
    QTextStream out(stdout);
    QElapsedTimer timer;
    timer.start();
    jet::Connection db;
    if (!db.Open(path)) {
        out << path << ": cannot be opened\n";
        return;
    }
    const qint64 openMs = timer.restart();
    const bool sound = db.QuickCheck();
    const qint64 checkMs = timer.elapsed();
    out << QFileInfo(path).fileName() << ", " << QFileInfo(path).size() / 1024 << " KB: opening " << openMs
        << " ms, quick check " << checkMs << " ms (" << (sound ? "sound" : "damaged") << ")\n";
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int megabytes = app.arguments().size() > 1 ? app.arguments()[1].toInt() : 50;
    QTemporaryDir dir;
    const QString demo = dir.filePath(QStringLiteral("BAZA.mdb"));
    QFile::copy(QStringLiteral(QUORVANET_DEMO_DB), demo);
    Measure(demo);

    const QString large = dir.filePath(QStringLiteral("DATABASE.mdb"));
    {
        jet::Connection db;
        if (!db.Open(large, QString(), jet::Connection::Mode::Create))
            return 1;
        schema::CreateTables(db);
        const QString naim(400, u'ж');
        for (int i = 0; QFileInfo(large).size() < qint64(megabytes) * 1024 * 1024; ++i) {
            jet::Transaction tr(db); // a thousand rows per write
            for (int j = 0; j < 1000; ++j)
                db.Execute(QStringLiteral("INSERT INTO DOCUS (OBOZ, NAIM, MATE) VALUES (?, ?, ?);"),
                           {QStringLiteral("АБВГ.%1.%2").arg(i).arg(j), naim, naim});
            tr.Commit();
        }
    }
    Measure(large);
    return 0;
}
