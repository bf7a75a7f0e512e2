// The start of "mavo -ca -ti", phase by phase, on the demo's real files.
// Run by hand through start_phases.sh, which prepares the demo session.
//
// Each run is a process of its own (the start-up is once per process), which
// walks the steps of the start in the program's order and prints how long
// each took; the medians over the runs are printed per phase. Then the whole
// start of every mode ("-ca -ti", "-ai -ti", "-pe -ti", "-ai -sp") until the
// filled window has saved its picture, against a bare Qt window of the same
// size until it has saved its own, in interleaved runs so that the machine's
// load hits both alike.
//
//   mavo_start_phases PROGRAM_DIR BARE_WINDOW [runs]
#include "mavo/cad/catia/clsMavo.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWinAPI.h"
#include "mavo/specification/engine/clsOccu.h"
#include "mavo/startup/StartWarmUp.h"
#include "mavo/startup/WorkBeside.h"
#include "mavo/startup/modInstall.h"
#include "mavo/startup/modMain.h"
#include "mavo/startup/modPrimary.h"
#include "mavo/titleblock/frmTitle1.h"
#include "norwel/IclsNorwel.h"
#include "platform/com/ComCreate.h"
#include "platform/com/RunningObjects.h"
#include "platform/desktop/DesktopFonts.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/forms/Screenshot.h"
#include "platform/forms/StandardIcons.h"
#include "quorvanet/IclsAttDoc.h"
#include "quorvanet/IclsFunc.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdio>
#include <ctime>

namespace {

const char* const kSpawnedAt = "MAVO_BENCH_SPAWNED_NS";
// No run is waited for longer than this: a start that hangs is ended.
constexpr int kRunLimitMs = 30000;

qint64 WallNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

double Median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Prints "phase<TAB>ms" for each step as it ends.
class Phases {
public:
    explicit Phases(qint64 since) : m_last(since) {}
    template <class Step>
    void Run(const char* name, Step step)
    {
        step();
        End(name);
    }
    void End(const char* name)
    {
        const qint64 now = WallNs();
        std::printf("%s\t%.2f\n", name, double(now - m_last) / 1e6);
        std::fflush(stdout);
        m_last = now;
    }

private:
    qint64 m_last;
};

template <class T>
std::shared_ptr<T> Create(const char* progId)
{
    return com::As<T>(com::CreateObject(QString::fromLatin1(progId)));
}

// One start, in the order of the program's own start-up, up to the editor
// pictured with the drawing read into it.
int RunOnce(int argc, char* argv[], const QString& programDir)
{
    const qint64 spawned = qEnvironmentVariableIsSet(kSpawnedAt) ? qgetenv(kSpawnedAt).toLongLong() : WallNs();
    Phases phases(spawned);
    phases.End("process to main()");
    // As the program does: the warm-up thread goes on beside the start.
    StartWarmUp warmUp;
    QApplication app(argc, argv);
    warmUp.ApplicationMade(StartWarmUp::StartLibraries(programDir));
    // As the program does: the style reads its standard pictures when they
    // are used, not when the toolbar is built.
    forms::ReadStandardIconsWhenUsed();
    phases.End("QApplication");
    // As the program does: the CATIA object got ahead, the fonts and the
    // editor come while the start waits for the registration tool, else
    // while the database is opened beside.
    // Their own cost is a row apart, which the sum leaves out: it lies
    // inside the rows that waited.
    QList<std::pair<const char*, double>> beside;
    const auto besideRow = [&beside](const char* name, std::function<void()> work) {
        WhileRegistering([&beside, name, work] {
            const qint64 start = WallNs();
            work();
            beside.append({name, double(WallNs() - start) / 1e6});
        });
    };
    besideRow("CATIA object ahead (beside)", [] { CadObjectAhead(); });
    besideRow("font database wait (beside)", [&warmUp] { warmUp.FontsReady(); });
    besideRow("desktop fonts (beside)", [] { desktop::StartDesktopFonts(); });
    besideRow("frmTitle1 built (beside)", [] { frmTitle1::Default(); });
    SetCommand(QStringLiteral("-ca -ti"));
    ProgramFileSet(programDir + QStringLiteral("/mavo"));
    goMavo = std::make_unique<clsMavo>();
    goArrOccu.push_back(std::make_unique<clsOccu>());
    phases.End("CATIA adapter");
    bool another = false;
    phases.Run("AnotherInstanceRuns", [&] { another = desktop::AnotherInstanceRuns(QStringLiteral("mavo")); });
    if (another) {
        std::fprintf(stderr, "a copy of the program runs already\n");
        return 1;
    }
    AppIdentitySet();
    RegistrationsBeside registrations;
    phases.Run("InstallDLL", [] { InstallDLL(); });
    phases.Run("InstallFont", [] { InstallFont(); });
    phases.Run("InstallOCX", [] { InstallOCX(); });
    phases.Run("RegisterMyDLLs", [] { RegisterMyDLLs(); });
    phases.Run("registrations ended", [&] { registrations.WaitForRuns(); });
    // As the program does: the database library's objects are made, pointed
    // at the program folder and the database opened on a thread beside the
    // work left from registering, and joined after it. Their own cost is a
    // row apart, as the work beside the registrations is.
    std::shared_ptr<IclsAttDoc> attDoc;
    std::shared_ptr<IclsQuorvanet> quorvanet;
    std::shared_ptr<IclsFunc> func;
    QString naimDB;
    QString fullFileNameDB;
    // As the program does: the connection opened here serves the editor's
    // activation and is ended once the editor is pictured.
    bool bConn = false;
    QList<std::pair<const char*, double>> databaseRows;
    {
        WorkBeside database([&] {
            const auto row = [&databaseRows](const char* name, qint64 since) {
                databaseRows.append({name, double(WallNs() - since) / 1e6});
            };
            qint64 start = WallNs();
            attDoc = Create<IclsAttDoc>("quorvanet.clsAttDoc");
            quorvanet = Create<IclsQuorvanet>("quorvanet.clsQuorvanet");
            func = Create<IclsFunc>("quorvanet.clsFunc");
            row("Quorvanet objects (beside)", start);
            if (!quorvanet)
                return;
            start = WallNs();
            quorvanet->ThisAppPath(gsAppPath);
            row("ThisAppPath (beside)", start);
            start = WallNs();
            quorvanet->ConnIsExist(bConn, &naimDB, &fullFileNameDB);
            row("database open (beside)", start);
        });
        phases.Run("work left from registering", [&] { registrations.WaitAll(); });
        phases.Run("database joined", [&] { database.Join(); });
    }
    goAttDoc = attDoc;
    goQuorvanet = quorvanet;
    goFunc = func;
    gsNaimDB = naimDB;
    gsFullFileNameDB = fullFileNameDB;
    if (!goQuorvanet) {
        std::fprintf(stderr, "the database library was not created\n");
        return 1;
    }
    beside.append(databaseRows);
    phases.Run("settings", [] {
        SettingsReadAtStart();
        gsCmpu = ComputerAndUserName(gsUser);
    });
    phases.Run("Norwel object", [] {
        goNorwel = com::As<IclsNorwel>(com::CreateObject(QStringLiteral("norwel.clsNorwel")));
        if (goNorwel)
            goNorwel->Func(goFunc);
    });
    phases.Run("CATIA attach", [] { gbCatiaMode = goMavo->IsCAOpen(nullptr); });
    phases.Run("settings in CATIA mode", [] { SettingsReadAtStart(); });
    const std::unique_ptr<ICatiaTitle> catia = TitleOf(*goMavo);
    frmTitle1* editor = nullptr;
    phases.Run("frmTitle1 construction", [&] {
        editor = &frmTitle1::Default();
        editor->CatiaTitle = catia.get();
    });
    phases.Run("frmTitle1 load", [&] { editor->Load(); });
    // The picture is taken apart from the showing, so that its cost (which
    // the bare window pays as well) stands on its own row.
    const QByteArray shots = qgetenv("MAVO_SCREENSHOTS");
    qunsetenv("MAVO_SCREENSHOTS");
    phases.Run("show and activation", [&] { editor->Show(); });
    qputenv("MAVO_SCREENSHOTS", shots);
    phases.Run("picture", [&] { forms::SaveScreenshot(*editor, editor->objectName()); });
    goQuorvanet->ConnEnd(bConn);
    com::DropObjectsAhead();
    warmUp.Join();
    for (const auto& [name, ms] : beside)
        std::printf("%s\t%.2f\n", name, ms);
    return 0;
}

// Milliseconds from starting the program until its picture stands; the
// program is ended then.
double TimeToPicture(const QString& program, const QStringList& arguments, const QString& picture)
{
    QFile::remove(picture);
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const qint64 start = WallNs();
    process.start(program, arguments);
    // A start that hangs (a message box nobody answers) ends the wait.
    const qint64 deadline = start + qint64(kRunLimitMs) * 1'000'000;
    while (!QFileInfo::exists(picture) && process.state() != QProcess::NotRunning && WallNs() < deadline) {
        QThread::usleep(500);
        process.waitForFinished(0);
    }
    const qint64 end = WallNs();
    if (!QFileInfo::exists(picture))
        std::fprintf(stderr, "%s saved no picture\n", qUtf8Printable(program));
    process.kill();
    process.waitForFinished(5000);
    return double(end - start) / 1e6;
}

// The size of a picture saved, (0, 0) when there is none.
QSize PictureSize(const QString& picture) { return QImageReader(picture).size().expandedTo(QSize(0, 0)); }

void PrintPhases(const QString& self, const QString& programDir, int runs)
{
    QMap<QString, QList<double>> byPhase;
    QStringList order;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        qputenv(kSpawnedAt, QByteArray::number(WallNs()));
        child.start(self, {QStringLiteral("--once"), programDir});
        if (!child.waitForFinished(kRunLimitMs)) {
            std::fprintf(stderr, "run %d did not end within %d s: ended\n", run + 1, kRunLimitMs / 1000);
            child.kill();
            child.waitForFinished(5000);
        }
        qunsetenv(kSpawnedAt);
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> fields = line.split('\t');
            if (fields.size() != 2)
                continue;
            const QString phase = QString::fromUtf8(fields[0]);
            if (!order.contains(phase))
                order << phase;
            byPhase[phase] << fields[1].toDouble();
        }
    }
    double sum = 0;
    std::printf("Phases of one start of \"mavo -ca -ti\" (median of %d runs, ms):\n", runs);
    for (const QString& phase : order) {
        const double median = Median(byPhase.value(phase));
        if (!phase.endsWith(QLatin1String("(beside)")))
            sum += median;
        std::printf("  %-26s %7.2f\n", qUtf8Printable(phase), median);
    }
    std::printf("  %-26s %7.2f\n", "sum of the medians", sum);
}

// One mode of the start: its switches and the window it shows.
struct Mode {
    QStringList switches;
    QString window;
};

// Every mode against the bare window of its window's size, in interleaved
// runs, so that the machine's load hits both alike. The figures are medians.
void CompareModes(const QString& programDir, const QString& bareWindow, int runs, const QString& shots)
{
    const QList<Mode> modes = {
        {{QStringLiteral("-ca"), QStringLiteral("-ti")}, QStringLiteral("frmTitle1")},
        {{QStringLiteral("-ai"), QStringLiteral("-ti")}, QStringLiteral("frmTitle1")},
        {{QStringLiteral("-pe"), QStringLiteral("-ti")}, QStringLiteral("frmTitle1")},
        {{QStringLiteral("-ai"), QStringLiteral("-sp")}, QStringLiteral("frmSpec")},
    };
    const QString mavo = programDir + QStringLiteral("/mavo");
    std::printf("Whole start, until the window's picture stands (median of %d runs each, ms):\n", runs);
    std::printf("  %-14s %9s %9s %7s\n", "mode", "mavo", "bare", "ratio");
    for (const Mode& mode : modes) {
        const QString picture = QDir(shots).filePath(mode.window + QStringLiteral(".png"));
        // A first start in this mode settles what every later start finds
        // (registrations, the mode's settings), and gives the window's size.
        TimeToPicture(mavo, mode.switches, picture);
        const QSize size = PictureSize(picture);
        // The yardstick pictures itself as large as the mode's window, under
        // its name, into the same folder.
        const QStringList bareArguments{QString::number(size.width()), QString::number(size.height()), mode.window};
        QList<double> mine, yardstick, ratios;
        for (int run = 0; run < runs; ++run) {
            mine << TimeToPicture(mavo, mode.switches, picture);
            yardstick << TimeToPicture(bareWindow, bareArguments, picture);
            ratios << mine.last() / yardstick.last();
        }
        std::printf("  %-14s %9.1f %9.1f %7.2f\n", qUtf8Printable(mode.switches.join(QLatin1Char(' '))),
                    Median(mine), Median(yardstick), Median(ratios));
        std::fflush(stdout);
    }
    std::printf("  (the bare window as large as the mode's; a ratio is the median of the runs' ratios; goal: at most 1.5)\n");
}

int Compare(const QString& self, const QString& programDir, const QString& bareWindow, int runs)
{
    QTemporaryDir shots;
    qputenv("MAVO_SCREENSHOTS", shots.path().toLocal8Bit());
    PrintPhases(self, programDir, runs);
    CompareModes(programDir, bareWindow, runs, shots.path());
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc >= 3 && qstrcmp(argv[1], "--once") == 0)
        return RunOnce(argc, argv, QDir(QString::fromLocal8Bit(argv[2])).absolutePath());
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM_DIR BARE_WINDOW [runs]\n", argv[0]);
        return 1;
    }
    QCoreApplication app(argc, argv);
    const int runs = argc > 3 ? std::max(1, atoi(argv[3])) : 20;
    return Compare(QCoreApplication::applicationFilePath(), QDir(QString::fromLocal8Bit(argv[1])).absolutePath(),
                   QString::fromLocal8Bit(argv[2]), runs);
}
