// Start-up figures, run by hand: the time of "mavo -ca -ti" on the demo
// database against a CATIA stand-in session, beside the time of a bare Qt
// window that opens, draws and ends.
//   mavo_startup_bench <program folder> [runs] [--hive-mb <MB>]
// --hive-mb gives the user a settings hive of that size first (written an
// hour ago, as a hive at a start is). Every run has a platform root of its
// own, made by one start beforehand (which installs fonts and controls).
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

#include <algorithm>

namespace {

QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
}

int BareWindow(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    window.show();
    window.repaint();
    QApplication::processEvents();
    return 0;
}

void WriteHive(const QString& path, int megabytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("MAVO-HIVE 1\n");
    const QByteArray text(100, 'x');
    for (qint64 i = 0; file.size() < qint64(megabytes) * 1024 * 1024; ++i)
        file.write("[Software\\Bulk\\k" + QByteArray::number(i) + "]\n\"v\"=sz:\"" + text + "\"\n");
    file.flush();
    file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
}

qint64 Timed(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    p.start(program, args);
    if (!p.waitForFinished(600000))
        return -1;
    return timer.elapsed();
}

qint64 Median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && QByteArray(argv[1]) == "--bare-window")
        return BareWindow(argc, argv);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        Out() << "usage: mavo_startup_bench <program folder> [runs] [--hive-mb <MB>]\n";
        return 2;
    }
    const QString folder = QDir(args[1]).absolutePath();
    const int runs = args.size() > 2 && !args[2].startsWith(u'-') ? args[2].toInt() : 10;
    const qsizetype hiveArg = args.indexOf(QStringLiteral("--hive-mb"));
    const int hiveMb = hiveArg > 0 && hiveArg + 1 < args.size() ? args[hiveArg + 1].toInt() : 0;

    QTemporaryDir root;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MAVO_PLATFORM_ROOT"), root.filePath(QStringLiteral("root")));
    env.insert(QStringLiteral("MAVO_MESSAGE_LOG"), root.filePath(QStringLiteral("messages.log")));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QDir().mkpath(root.filePath(QStringLiteral("runtime")));
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));

    Timed(folder + QStringLiteral("/regsvr32"), {QStringLiteral("/s"), folder + QStringLiteral("/libnorwel.so")}, env);
    if (hiveMb > 0)
        WriteHive(root.filePath(QStringLiteral("root/registry/HKEY_CURRENT_USER.hive")), hiveMb);
    QProcess session;
    session.setProcessEnvironment(env);
    session.start(folder + QStringLiteral("/catia"), {QStringLiteral("session"), QStringLiteral("--hidden")});
    if (!session.waitForReadyRead(10000)) {
        Out() << "the CATIA stand-in session did not start\n";
        return 1;
    }
    const QString mavo = folder + QStringLiteral("/mavo");
    const QStringList mavoArgs{QStringLiteral("-ca"), QStringLiteral("-ti")};
    Timed(mavo, mavoArgs, env); // the first start installs

    QList<qint64> bare, start;
    for (int i = 0; i < runs; ++i) {
        bare << Timed(app.applicationFilePath(), {QStringLiteral("--bare-window")}, env);
        start << Timed(mavo, mavoArgs, env);
    }
    session.terminate();
    session.waitForFinished(5000);

    const qint64 bareMs = Median(bare);
    const qint64 startMs = Median(start);
    Out() << "runs: " << runs << (hiveMb > 0 ? QStringLiteral(", settings hive %1 MB").arg(hiveMb) : QString()) << '\n'
          << "bare Qt window:  " << bareMs << " ms (median)\n"
          << "mavo -ca -ti:    " << startMs << " ms (median)\n"
          << "ratio:           " << QString::number(bareMs ? double(startMs) / double(bareMs) : 0.0, 'f', 2) << '\n';
    QFile messages(root.filePath(QStringLiteral("messages.log")));
    if (messages.open(QIODevice::ReadOnly) && messages.size() > 0)
        Out() << "messages:\n" << QString::fromUtf8(messages.readAll());
    return 0;
}
