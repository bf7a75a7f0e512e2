// The program as a user starts it: each test runs the built program from a
// copy of its folder, with a platform root and a message log of its own.
#include "mavo/cad/inventor/IKespOptions.h"
#include "mavo/cad/inventor/clsKesp.h"
#include "mavo/cad/proe/IUldaOptions.h"
#include "mavo/cad/proe/clsUlda.h"
#include "mavo/common/ExcelHost.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/common/tests/ProgramRun.h"
#include "mavo/drawing/frmFrame.h"
#include "mavo/startup/modMain.h"
#include "mavo/startup/modPrimary.h"
#include "platform/basic/Format.h"
#include "platform/catia/CatiaApplication.h"
#include "platform/catia/Session.h"
#include "platform/com/ComLibrary.h"
#include "platform/com/RunningObjects.h"
#include "platform/desktop/MsgBox.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/inventor/InventorApplication.h"
#include "platform/inventor/InventorSession.h"
#include "platform/proe/ProeSession.h"
#include "platform/registry/ClassRegistry.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString Line(const char* icon, const QString& title, const QString& text)
{
    return QString::fromLatin1(icon) + QLatin1Char('\t') + title + QLatin1Char('\t') + text;
}

QStringList Backups(const ProgramRun& run)
{
    return QDir(run.ProgramDir()).entryList({QStringLiteral("BACKUP_*")}, QDir::Files, QDir::Name);
}

// Main as it runs in the test's own process, against the platform root of a
// program run: the tools' windows that a test names enter themselves as
// recorders, so the test sees which one Main chose instead of a window.
class MainInProcess {
public:
    explicit MainInProcess(const ProgramRun& run) : m_run(run)
    {
        qputenv("MAVO_PLATFORM_ROOT", QFile::encodeName(run.PlatformRoot()));
    }
    ~MainInProcess()
    {
        for (auto it = m_entered.cbegin(); it != m_entered.cend(); ++it)
            StartFormSet(it.key(), it.value());
        qunsetenv("MAVO_PLATFORM_ROOT");
        ProgramFileSet(QString());
    }
    MainInProcess(const MainInProcess&) = delete;
    MainInProcess& operator=(const MainInProcess&) = delete;

    // The window enters this show for the test's runs.
    void Enter(const QString& form, StartFormShow show)
    {
        if (!m_entered.contains(form))
            m_entered.insert(form, StartFormGet(form));
        StartFormSet(form, std::move(show));
    }
    void RecordWindows(std::initializer_list<const char*> forms)
    {
        for (const char* form : forms) {
            const QString name = QString::fromLatin1(form);
            Enter(name, [this, name] { m_shown = name; });
        }
    }
    // Runs Main on this command line; the window it chose, or "" for none.
    QString Run(const QString& command)
    {
        m_shown.clear();
        ProgramFileSet(m_run.ProgramDir() + "/mavo");
        SetCommand(command);
        // A fresh process has no database object yet; the start registers
        // the library only then.
        goQuorvanet.reset();

        Main();

        desktop::ReleaseInstanceLock();
        return m_shown;
    }

private:
    const ProgramRun& m_run;
    QString m_shown;
    // The shows the windows had entered before; back in place at the end.
    QHash<QString, StartFormShow> m_entered;
};

// The CAD systems whose session a start attaches to and shows: how a test
// starts one, and where it keeps its session.
struct StartCadSession {
    const char* cadSwitch;
    bool (ProgramRun::*startSession)(QProcess&) const;
    const char* standIn; // the folder of its session below the platform root
};
const StartCadSession kStartCadSessions[] = {
    {"-ca", &ProgramRun::StartCatiaSession, "catia"},
    {"-ai", &ProgramRun::StartInventorSession, "inventor"},
};

// An entry of the running object table for a session the test hosts
// itself; removed again when the test is done with it.
class ActiveObject {
public:
    ActiveObject(const QString& progId, const com::ObjectPtr& object) : m_cookie(com::RegisterActiveObject(progId, object)) {}
    ~ActiveObject() { com::RevokeActiveObject(m_cookie); }
    ActiveObject(const ActiveObject&) = delete;
    ActiveObject& operator=(const ActiveObject&) = delete;

private:
    int m_cookie;
};

} // namespace

TEST(ProgramEntry, UninstallWinsOverEverySwitchAndOnlyMakesBackups)
{
    ProgramRun run;
    WriteFile(run.ProgramDir() + "/PAMKA.CATDrawing", "frames");
    ASSERT_EQ(run.Run({"x", "/uninstall", "-ca", "-ti"}), 0) << qPrintable(run.Output());

    const QString date = basic::DateText();
    EXPECT_EQ(Backups(run), QStringList({"BACKUP_BAZA_" + date + ".mdb", "BACKUP_PAMKA_" + date + ".CATDrawing"}));
    EXPECT_EQ(ReadAll(run.ProgramDir() + "/BACKUP_PAMKA_" + date + ".CATDrawing"), "frames");
    EXPECT_TRUE(QDir(run.ProgramDir()).entryList({"*.CATScript"}).isEmpty());
    EXPECT_TRUE(run.Messages().isEmpty());
    // Nothing was installed or registered.
    EXPECT_FALSE(QFileInfo::exists(run.PlatformRoot() + "/System32"));
    EXPECT_FALSE(QFileInfo::exists(run.PlatformRoot() + "/Fonts"));
}

TEST(ProgramEntry, ThreeUninstallRunsOnOneDayLeaveNumberedBackupsInTheProgramFolder)
{
    ProgramRun run;
    WriteFile(run.ProgramDir() + "/PAMKA.CATDrawing", "frames");
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(run.Run({"/Uninstall"}), 0);

    const QString d = basic::DateText();
    EXPECT_EQ(Backups(run), QStringList({"BACKUP_BAZA_" + d + ".mdb", "BACKUP_BAZA_" + d + "_1.mdb",
                                         "BACKUP_BAZA_" + d + "_2.mdb", "BACKUP_PAMKA_" + d + ".CATDrawing",
                                         "BACKUP_PAMKA_" + d + "_1.CATDrawing",
                                         "BACKUP_PAMKA_" + d + "_2.CATDrawing"}));
}

TEST(ProgramEntry, InstallWritesTheThreeMacrosByteForByte)
{
    struct Case {
        const char* folder;
        bool quoted;
    };
    for (const Case& c : {Case{"program", false}, Case{"my program", true}}) {
        SCOPED_TRACE(c.folder);
        ProgramRun run(QString::fromLatin1(c.folder));
        // Twice: the files are replaced, not appended to.
        ASSERT_EQ(run.Run({"/Install"}), 0);
        ASSERT_EQ(run.Run({"/INSTALL"}), 0);

        QString program = QDir::toNativeSeparators(run.ProgramDir() + "/mavo");
        if (c.quoted)
            program = "'" + program + "'";
        for (const auto& [file, switches] : {std::pair{"Mavo_FR.CATScript", " -ca -fr"},
                                             std::pair{"Mavo_TI.CATScript", " -ca -ti"},
                                             std::pair{"Mavo_TT.CATScript", " -ca -tt"}}) {
            const QByteArray expected = "Language = \"VBSCRIPT\"\r\nSub CATMain()\r\n"
                                        "CATIA.SystemService.ExecuteBackgroundProcessus \""
                                        + program.toLatin1() + switches + "\"\r\nEnd Sub\r\n";
            EXPECT_EQ(ReadAll(run.ProgramDir() + "/" + file), expected) << file;
        }
        EXPECT_TRUE(Backups(run).isEmpty());
        EXPECT_TRUE(run.Messages().isEmpty());
    }
}

TEST(ProgramEntry, EmptyCommandLineEndsSilentlyWithoutInstallingAnything)
{
    ProgramRun run;
    EXPECT_EQ(run.Run({}), 0);
    EXPECT_TRUE(run.Messages().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(run.PlatformRoot() + "/System32"));
    EXPECT_FALSE(QFileInfo::exists(run.PlatformRoot() + "/Fonts"));
}

TEST(ProgramEntry, StartUpWithoutCatiaRunsWholeSequenceAndEndsWithoutWindow)
{
    ProgramRun run;
    ASSERT_EQ(run.Run({"-ti"}), 0) << qPrintable(run.Output());
    EXPECT_TRUE(run.Messages().isEmpty()) << qPrintable(run.Messages().join('\n'));
    // The fonts and the controls were installed and the library registered.
    EXPECT_TRUE(QFileInfo::exists(run.PlatformRoot() + "/Fonts/isocpeur.ttf"));
    EXPECT_TRUE(QFileInfo::exists(run.PlatformRoot() + "/System32/libmscomctl.so"));
}

TEST(ProgramEntry, SecondInstanceIsRefused)
{
    ProgramRun run;
    // This test process is the copy that runs already.
    qputenv("MAVO_PLATFORM_ROOT", QFile::encodeName(run.PlatformRoot()));
    ASSERT_FALSE(desktop::AnotherInstanceRuns(QStringLiteral("mavo")));
    EXPECT_EQ(run.Run({"-ti"}), 0);
    desktop::ReleaseInstanceLock();
    qunsetenv("MAVO_PLATFORM_ROOT");
    EXPECT_EQ(run.Messages(), QStringList({Line("warning", "Маво 1.01", "Программа уже стартовала")}));
    EXPECT_FALSE(QFileInfo::exists(run.PlatformRoot() + "/Fonts"));
}

TEST(StartUp, MissingDatabaseLibraryEndsTheStartWithItsPath)
{
    ProgramRun run;
    run.Remove("libquorvanet.so");
    EXPECT_EQ(run.Run({"-ti"}), 0);
    const QString library = QDir::toNativeSeparators(run.ProgramDir() + "/libquorvanet.so");
    EXPECT_EQ(run.Messages(), QStringList({Line("warning", "Mavo", "Недоступен файл " + library)}));
}

// A folder left where the class hive's lock file goes: the registering
// fails at once, and the start's message gives the reason that the tool said.
TEST(StartUp, ARegistrationTheHiveRefusedIsNamedInTheStartsMessage)
{
    ProgramRun run;
    const QString lock = run.PlatformRoot() + "/registry/HKEY_CLASSES_ROOT.hive.lock";
    ASSERT_TRUE(QDir().mkpath(lock));
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(run.Run({"-ti"}), 0);
    EXPECT_LT(timer.elapsed(), 20000) << "no waiting for a holder that is not there";
    const QStringList messages = run.Messages();
    ASSERT_EQ(messages.size(), 1) << qPrintable(messages.join('\n'));
    EXPECT_TRUE(messages[0].startsWith(Line("warning", "Mavo", "PrimarySub: ActiveX component can't create object: ")))
        << qPrintable(messages[0]);
    EXPECT_TRUE(messages[0].contains("libquorvanet.so")) << qPrintable(messages[0]);
    EXPECT_TRUE(messages[0].contains(run.PlatformRoot() + "/registry/HKEY_CLASSES_ROOT.hive.lock cannot be made: Is a directory"))
        << qPrintable(messages[0]);
}

TEST(StartUp, MissingRegistrationToolEndsTheStartWithItsPath)
{
    ProgramRun run;
    ASSERT_EQ(run.Run({"-ti"}), 0);
    QFile::remove(run.PlatformRoot() + "/System32/regsvr32");
    EXPECT_EQ(run.Run({"-ti"}), 0);
    // The thumbnail viewer's installer meets it first (its result is not
    // looked at), then the controls' installer, which ends the start.
    const QString tool = QDir::toNativeSeparators(run.PlatformRoot() + "/System32/regsvr32");
    EXPECT_EQ(run.Messages(), QStringList({Line("warning", "Mavo", "Недоступен файл " + tool),
                                           Line("warning", "Mavo", "Недоступен файл " + tool)}));
}

TEST(StartUp, LibraryRegisteredFromAnotherFolderIsUnregisteredThenRegisteredFromTheProgramFolder)
{
    ProgramRun run;
    ProgramRun other;
    // The other copy's library is registered in this platform root.
    QProcess reg;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MAVO_PLATFORM_ROOT", run.PlatformRoot());
    reg.setProcessEnvironment(env);
    reg.start(other.ProgramDir() + "/regsvr32", {"/s", other.ProgramDir() + "/libquorvanet.so"});
    ASSERT_TRUE(reg.waitForFinished());
    ASSERT_EQ(reg.exitCode(), 0);

    // A registration tool that notes its arguments before doing the work.
    ASSERT_EQ(run.Run({}), 0); // makes nothing: the system folder comes with the first real start
    QDir().mkpath(run.PlatformRoot() + "/System32");
    const QString log = run.PlatformRoot() + "/registrations.log";
    WriteFile(run.PlatformRoot() + "/System32/regsvr32",
              "#!/bin/sh\necho \"$*\" >> '" + log.toUtf8() + "'\nexec '" + run.ProgramDir().toUtf8()
                  + "/regsvr32' \"$@\"\n");
    QFile::setPermissions(run.PlatformRoot() + "/System32/regsvr32",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ASSERT_EQ(run.Run({"-ti"}), 0);
    EXPECT_TRUE(run.Messages().isEmpty()) << qPrintable(run.Messages().join('\n'));
    const QStringList calls = QString::fromUtf8(ReadAll(log)).split('\n', Qt::SkipEmptyParts);
    const QString mine = QDir::toNativeSeparators(run.ProgramDir() + "/libquorvanet.so");
    const QString theirs = QDir::toNativeSeparators(other.ProgramDir() + "/libquorvanet.so");
    const qsizetype unregister = calls.indexOf("/s /u " + theirs);
    const qsizetype reregister = calls.indexOf("/s " + mine);
    EXPECT_GE(unregister, 0) << qPrintable(calls.join('\n'));
    EXPECT_GT(reregister, unregister) << qPrintable(calls.join('\n'));
}

// The registrations of a platform root, as the test process reads them.
QString ServerOf(const ProgramRun& run, const QString& progId)
{
    qputenv("MAVO_PLATFORM_ROOT", QFile::encodeName(run.PlatformRoot()));
    const QString server = registry::ServerFileOfProgId(progId);
    qunsetenv("MAVO_PLATFORM_ROOT");
    return server;
}

TEST(StartUp, AFreshPlatformRootGetsEveryRegistrationAndTheNextStartKeepsThem)
{
    ProgramRun run;
    const QString program = QDir::toNativeSeparators(run.ProgramDir());
    const QString system = QDir::toNativeSeparators(run.PlatformRoot() + "/System32");
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        ASSERT_EQ(run.Run({"-ti"}), 0) << qPrintable(run.Output());
        EXPECT_TRUE(run.Messages().isEmpty()) << qPrintable(run.Messages().join('\n'));
        EXPECT_EQ(ServerOf(run, "quorvanet.clsQuorvanet"), program + "/libquorvanet.so");
        EXPECT_EQ(ServerOf(run, "quorvanet.clsAttDoc"), program + "/libquorvanet.so");
        EXPECT_EQ(ServerOf(run, "ThumbnailViewer.DispThumbnailViewer"), program + "/libThumbnailViewer.so");
        EXPECT_EQ(ServerOf(run, "MSComctlLib.TreeCtrl"), system + "/libmscomctl.so");
    }
}

// Another build of the library in the program folder is loaded and
// registered as it now is, not as the one registered before.
TEST(StartUp, ALibraryReplacedInTheProgramFolderIsRegisteredAsItNowIs)
{
    ProgramRun run;
    ASSERT_EQ(run.Run({"-ti"}), 0);
    const QString library = run.ProgramDir() + "/libquorvanet.so";
    ASSERT_TRUE(QFile::remove(library));
    // A library of ours with other classes stands in for the new build.
    ASSERT_TRUE(QFile::copy(run.ProgramDir() + "/libnorwel.so", library));
    EXPECT_EQ(run.Run({"-ti"}), 0);
    EXPECT_EQ(ServerOf(run, "norwel.clsNorwel"), QDir::toNativeSeparators(library));
}

// Once the registration tool has registered the libraries (and unregistered
// and registered them again) as they are now, a start that would only
// repeat that leaves the hive as it is without starting the tool; a library
// changed since gets the tool again.
TEST(StartUp, RegistrationsThatStandStartNoRegistrationTool)
{
    ProgramRun run;
    for (int start = 0; start < 3; ++start)
        ASSERT_EQ(run.Run({"-ti"}), 0) << qPrintable(run.Output());
    const QString tool = run.PlatformRoot() + "/System32/regsvr32";
    const QString log = run.PlatformRoot() + "/registrations.log";
    ASSERT_TRUE(QFile::remove(tool));
    WriteFile(tool, "#!/bin/sh\necho \"$*\" >> '" + log.toUtf8() + "'\nexec '" + run.ProgramDir().toUtf8()
                        + "/regsvr32' \"$@\"\n");
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString classes = run.PlatformRoot() + "/registry/HKEY_CLASSES_ROOT.hive";
    // The registrations run beside each other, so one may have noted the
    // hive while another library was between its unregistering and its
    // registering: that one runs once more, and then the hive stands.
    for (int start = 0; start < 3 && (start == 0 || QFileInfo::exists(log)); ++start) {
        QFile::remove(log);
        ASSERT_EQ(run.Run({"-ti"}), 0) << qPrintable(run.Output());
    }
    ASSERT_FALSE(QFileInfo::exists(log)) << "the registrations never came to stand: "
                                         << qPrintable(QString::fromUtf8(ReadAll(log)));
    const QByteArray before = ReadAll(classes);

    ASSERT_EQ(run.Run({"-ti"}), 0);
    EXPECT_TRUE(run.Messages().isEmpty()) << qPrintable(run.Messages().join('\n'));
    EXPECT_FALSE(QFileInfo::exists(log)) << qPrintable(QString::fromUtf8(ReadAll(log)));
    EXPECT_EQ(ReadAll(classes), before);
    const QString library = QDir::toNativeSeparators(run.ProgramDir() + "/libquorvanet.so");
    EXPECT_EQ(ServerOf(run, "quorvanet.clsQuorvanet"), library);

    // The library's file touched: unregistered and registered by the tool.
    {
        QFile file(run.ProgramDir() + "/libquorvanet.so");
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
    ASSERT_EQ(run.Run({"-ti"}), 0);
    EXPECT_TRUE(run.Messages().isEmpty()) << qPrintable(run.Messages().join('\n'));
    const QStringList calls = QString::fromUtf8(ReadAll(log)).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(calls, QStringList({"/s /u " + library, "/s " + library}));
    EXPECT_EQ(ServerOf(run, "quorvanet.clsQuorvanet"), library);
}

TEST(StartUp, NoDatabaseGivesItsMessage)
{
    ProgramRun run;
    run.Remove("BAZA.mdb");
    EXPECT_EQ(run.Run({"-ti"}), 0);
    EXPECT_EQ(run.Messages(), QStringList({Line("warning", "Mavo", "Не удалось поключиться к базе данных")}));
}

// The database is opened beside the building of the first window: what it
// says still comes after what the start said before it, and the start still
// ends with it, before any CAD system is looked for.
TEST(StartUp, ADamagedDatabaseIsSaidInTheStartsOrderAndEndsIt)
{
    ProgramRun run;
    const QString hive = run.PlatformRoot() + "/registry/HKEY_CURRENT_USER.hive";
    WriteFile(hive, "MAVO-HIVE 1\n[Software\\mavo\\Settings]\n\"FontItalic\"=sz:\"0\n");
    const QString database = run.ProgramDir() + "/BAZA.mdb";
    WriteFile(database, ReadAll(database).left(3000)); // cut short: the header stays
    EXPECT_EQ(run.Run({"-ca", "-ti"}), 0);

    const QStringList messages = run.Messages();
    ASSERT_GE(messages.size(), 3) << qPrintable(messages.join('\n'));
    EXPECT_TRUE(messages.first().startsWith(Line("warning", "Mavo", "Не удалось прочитать файл реестра ")))
        << qPrintable(messages.first());
    for (qsizetype i = 1; i + 1 < messages.size(); ++i)
        EXPECT_EQ(messages[i], Line("warning", "Mavo", "Файл базы данных повреждён: " + QDir::toNativeSeparators(database)));
    EXPECT_EQ(messages.last(), Line("warning", "Mavo", "Не удалось поключиться к базе данных"));
}

TEST(StartUp, ADamagedSettingsHiveIsNamedOnceAndKept)
{
    ProgramRun run;
    const QString hive = run.PlatformRoot() + "/registry/HKEY_CURRENT_USER.hive";
    const QByteArray damaged = "MAVO-HIVE 1\n[Software\\mavo\\Settings]\n\"FontItalic\"=sz:\"0\n";
    WriteFile(hive, damaged);
    EXPECT_EQ(run.Run({"-ti"}), 0);
    EXPECT_EQ(run.Messages(), QStringList({Line("warning", "Mavo",
                                                "Не удалось прочитать файл реестра " + QDir::toNativeSeparators(hive)
                                                    + " (malformed line 3); его значения не используются, файл не изменяется.")}));
    EXPECT_EQ(ReadAll(hive), damaged);
}

// Each CAD switch needs its system's running session; without one the start
// names the system and ends.
TEST(StartUp, ACadSwitchWithoutItsRunningSessionWarnsAndEnds)
{
    struct Case {
        const char* cadSwitch;
        const char* text;
    };
    const Case cases[] = {
        {"-ca", "Нет доступа к CATIA"},
        {"-ai", "Нет доступа к Autodesk Inventor"},
        {"-pe", "Нет доступа к Pro/ENGINEER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cadSwitch);
        ProgramRun run;
        EXPECT_EQ(run.Run({c.cadSwitch, "-ti"}), 0);
        EXPECT_EQ(run.Messages(), QStringList({Line("warning", "Маво 1.01", QString::fromUtf8(c.text))}));
    }
}

// CATIA and Inventor: attaching shows the session's hidden main window.
TEST(StartUp, ACadSwitchAttachesToARunningSessionAndShowsItsWindow)
{
    for (const StartCadSession& c : kStartCadSessions) {
        SCOPED_TRACE(c.cadSwitch);
        ProgramRun run;
        QProcess session;
        ASSERT_TRUE((run.*c.startSession)(session));

        // No tool switch: the program attaches and ends.
        EXPECT_EQ(run.Run({c.cadSwitch}), 0);
        session.terminate();
        session.waitForFinished();
        EXPECT_TRUE(run.Messages().isEmpty()) << qPrintable(run.Messages().join('\n'));
        QFile manifest(run.PlatformRoot() + "/" + c.standIn + "/session/session.json");
        ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
        EXPECT_TRUE(manifest.readAll().contains("\"visible\":true"));
    }
}

// The windows of the tools enter themselves into Main's table; until then
// the table is where a test sees which one Main chose.
// The running CAD system is got ahead while the start waits for the fonts;
// a start that then ends for want of a database has not attached: the
// session is left as it was, its window hidden, and only the database is
// named.
TEST(StartUp, AStartEndedByTheDatabaseLeavesTheCadSessionAsItWas)
{
    for (const StartCadSession& c : kStartCadSessions) {
        SCOPED_TRACE(c.cadSwitch);
        ProgramRun run;
        run.Remove("BAZA.mdb");
        QProcess session;
        ASSERT_TRUE((run.*c.startSession)(session));
        const QString manifest = run.PlatformRoot() + "/" + c.standIn + "/session/session.json";
        const QByteArray before = ReadAll(manifest);
        ASSERT_FALSE(before.isEmpty());

        EXPECT_EQ(run.Run({c.cadSwitch, "-ti"}), 0);
        EXPECT_EQ(run.Messages(), QStringList({Line("warning", "Mavo", "Не удалось поключиться к базе данных")}));
        EXPECT_EQ(ReadAll(manifest), before);
        session.terminate();
        session.waitForFinished();
    }
}

// What the attach says on the way (a document of the session that cannot
// be read) it says where the attach stands in the start, though the running
// CATIA is got ahead: after the start's own checks, and not at all when they
// end the start.
TEST(StartUp, TheAttachSaysADamagedDocumentAtItsOwnStep)
{
    for (const bool withDatabase : {true, false}) {
        SCOPED_TRACE(withDatabase ? "with the database" : "without the database");
        ProgramRun run;
        if (!withDatabase)
            run.Remove("BAZA.mdb");
        QProcess session;
        ASSERT_TRUE(run.StartCatiaSession(session));
        const QString drawing = run.PlatformRoot() + "/work/Лист.CATDrawing";
        ASSERT_TRUE(QDir().mkpath(QFileInfo(drawing).absolutePath()));
        ASSERT_TRUE(QFile::copy(run.ProgramDir() + "/PAMKA.CATDrawing", drawing));
        run.StandIn("catia", {"open", drawing});
        const QString docs = run.PlatformRoot() + "/catia/session/docs";
        const QStringList copies = QDir(docs).entryList(QDir::Files);
        ASSERT_EQ(copies.size(), 1) << qPrintable(copies.join(' '));
        WriteFile(docs + "/" + copies[0], "{");

        EXPECT_EQ(run.Run({"-ca"}), 0);
        session.terminate();
        session.waitForFinished();
        const QStringList messages = run.Messages();
        if (withDatabase) {
            ASSERT_EQ(messages.size(), 1) << qPrintable(messages.join('\n'));
            EXPECT_TRUE(messages[0].startsWith("critical\tCATIA V5\tДокумент «Лист.CATDrawing» в сеансе CATIA поврежден"))
                << qPrintable(messages[0]);
        } else {
            EXPECT_EQ(messages, QStringList({Line("warning", "Mavo", "Не удалось поключиться к базе данных")}));
        }
    }
}

TEST(StartUp, FirstWindowSwitchPresentChoosesTheTool)
{
    struct Case {
        const char* command;
        const char* form;
    };
    const Case cases[] = {
        {"-CA -TT -FR", "frmFrame"},
        {"-tt -ca", "frmTT"},
        {"-ca -tt -fr -ti", "frmTitle1"},
        {"-ca", ""},
        {"-ti -fr", ""}, // no CATIA mode: the start ends without a window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ProgramRun run;
        MainInProcess start(run);
        desktop::MsgBoxRecorder boxes;
        // The test hosts the session in its own process.
        ASSERT_TRUE(catia::Session::Start(true));
        const ActiveObject catiaApp("CATIA.Application", catia::Application::Attach());
        start.RecordWindows({"frmTitle1", "frmFrame", "frmTT"});

        const QString shown = start.Run(QString::fromLatin1(c.command));

        EXPECT_EQ(shown, QString::fromLatin1(c.form));
        EXPECT_TRUE(boxes.Prompts().isEmpty()) << qPrintable(boxes.Prompts().join('\n'));
        // The identity texts of the start-up; the database names stay filled
        // although the connection was closed again at once.
        EXPECT_EQ(gsDecimalSep, ",");
        EXPECT_EQ(gsAppVer, "1.1");
        EXPECT_EQ(gsAppTitle, "Mavo");
        EXPECT_EQ(gsAppEXEName, "mavo");
        EXPECT_EQ(gsAppPath, run.ProgramDir());
        EXPECT_EQ(gsNaimDB, "BAZA.mdb");
        EXPECT_EQ(QFileInfo(gsFullFileNameDB).canonicalFilePath(), QFileInfo(run.ProgramDir() + "/BAZA.mdb").canonicalFilePath());
        EXPECT_FALSE(gsCmpu.isEmpty());
        EXPECT_TRUE(goAttDoc && goQuorvanet && goFunc);
    }
}

// The database that the start checks is the one the first window reads
// through: the window finds the connection open, and it is closed once the
// start has shown its window.
TEST(StartUp, FirstWindowReadsThroughTheConnectionTheStartOpened)
{
    ProgramRun run;
    MainInProcess start(run);
    desktop::MsgBoxRecorder boxes;
    ASSERT_TRUE(catia::Session::Start(true));
    const ActiveObject catiaApp("CATIA.Application", catia::Application::Attach());
    bool shown = false;
    bool openAtShow = false;
    bool openedByWindow = true;
    start.Enter("frmTitle1", [&] {
        shown = true;
        bool bConn = true;
        openAtShow = goQuorvanet && goQuorvanet->ConnIsExist(bConn);
        openedByWindow = bConn;
        if (goQuorvanet)
            goQuorvanet->ConnEnd(bConn);
    });
    start.Run(QStringLiteral("-ca -ti"));

    ASSERT_TRUE(shown);
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << qPrintable(boxes.Prompts().join('\n'));
    EXPECT_TRUE(openAtShow);
    EXPECT_FALSE(openedByWindow) << "the window's bracket found the start's connection";
    ASSERT_TRUE(goQuorvanet);
    bool afterStart = false;
    EXPECT_TRUE(goQuorvanet->ConnIsExist(afterStart));
    EXPECT_TRUE(afterStart) << "the start's connection was ended with the start";
    goQuorvanet->ConnEnd(afterStart);
}

TEST(StartUp, ProESwitchConnectsToARunningSession)
{
    ProgramRun run;
    QProcess session;
    ASSERT_TRUE(run.StartProeSession(session));
    EXPECT_EQ(run.Run({"-PE"}), 0);
    // The connection reads the session's options; nothing is said.
    EXPECT_TRUE(run.Messages().isEmpty()) << qPrintable(run.Messages().join('\n'));
    EXPECT_TRUE(run.StandIn("proe", {"status"}).startsWith("session\trunning"));
    session.terminate();
    session.waitForFinished();
}

// The stand-ins run in the test's process; the switches choose the mode,
// the first of "-ca", "-ai", "-pe" deciding.
TEST(StartUp, TheFirstCadSwitchSetsItsModeAndItsAdapter)
{
    struct Case {
        const char* command;
        const char* form;
        bool inventor, catia, proe;
    };
    const Case cases[] = {
        {"-AI -TT -FR", "frmFrame", true, false, false},
        {"-ai -sp", "frmSpec", true, false, false},
        {"-ai", "", true, false, false},
        {"-ca -ai -tt", "frmTT", false, true, false},
        {"-PE -TI", "frmTitle1", false, false, true},
        {"-pe -sp", "frmSpec", false, false, true},
        {"-ca -pe -tt", "frmTT", false, true, false},
        {"-ai -pe", "", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ProgramRun run;
        MainInProcess start(run);
        desktop::MsgBoxRecorder boxes;
        ASSERT_TRUE(catia::Session::Start(true));
        const ActiveObject catiaApp("CATIA.Application", catia::Application::Attach());
        ASSERT_TRUE(inventor::Session::Start(true));
        const ActiveObject inventorApp("Inventor.Application", inventor::Application::Attach());
        com::ComLibrary proeLibrary;
        const QString proeServer = run.ProgramDir() + "/libproe_standin.so";
        ASSERT_EQ(proeLibrary.Load(proeServer), com::ComLibrary::LoadResult::Loaded);
        ASSERT_EQ(proeLibrary.Register(proeServer), 0);
        ASSERT_TRUE(proe::StartSession({}));
        start.RecordWindows({"frmTitle1", "frmFrame", "frmTT", "frmSpec"});
        gbInventorMode = gbCatiaMode = gbProEMode = false;
        gpSpecCad = nullptr;
        gpKespOptions = nullptr;
        gpUldaOptions = nullptr;
        frmFrame::InventorDrawing = nullptr;

        const QString shown = start.Run(QString::fromLatin1(c.command));

        (void)proe::Session::End();
        EXPECT_EQ(shown, QString::fromLatin1(c.form));
        EXPECT_TRUE(boxes.Prompts().isEmpty()) << qPrintable(boxes.Prompts().join('\n'));
        EXPECT_EQ(gbInventorMode, c.inventor);
        EXPECT_EQ(gbCatiaMode, c.catia);
        EXPECT_EQ(gbProEMode, c.proe);
        EXPECT_EQ(gpKespOptions != nullptr, c.inventor) << "the options dialog reaches the Inventor adapter";
        EXPECT_EQ(gpUldaOptions != nullptr, c.proe) << "the options dialog reaches the Pro/ENGINEER adapter";
        EXPECT_EQ(frmFrame::InventorDrawing != nullptr, c.inventor) << "the frame tool reaches the Inventor drawing";
        EXPECT_NE(gpSpecCad, nullptr);
        if (c.inventor) {
            EXPECT_EQ(gpSpecCad, static_cast<ISpecCad*>(goKesp.get()));
        }
        if (c.proe) {
            EXPECT_EQ(gpSpecCad, static_cast<ISpecCad*>(goUlda.get()));
        }
        goUlda.reset();
    }
    gbInventorMode = gbCatiaMode = gbProEMode = false;
    gpSpecCad = nullptr;
    gpKespOptions = nullptr;
    gpUldaOptions = nullptr;
    frmFrame::InventorDrawing = nullptr;
    goKesp.reset();
}

TEST(ObozNaimSplit, DesignationAndNameBySource)
{
    struct Case {
        const char* from;
        const char* file;
        const char* partNumber;
        const char* oboz;
        const char* naim;
    };
    const QString sep = QDir::separator();
    const Case cases[] = {
        {"0", "/Proj/АБВГ.123456.001 Корпус.CATPart", "", "АБВГ.123456.001", "Корпус"},
        {"0", "АБВГ.123456.001.CATPart", "", "АБВГ.123456.001", ""},
        {"0", " Корпус.CATPart", "", "Корпус", ""},
        {"0", "/Proj/Вал", "", "Вал", ""}, // no extension: no crash, the whole name
        {"1", "", "АБВГ.123456.001 Корпус", "АБВГ.123456.001", "Корпус"},
        {"1", "", " Корпус", "", "Корпус"},
        {"1", "", "АБВГ.123456.001", "АБВГ.123456.001", ""},
        {"2", "", "АБВГ.123456.001", "АБВГ.123456.001", "описание"},
        {"7", "", "АБВГ.123456.001", "было", "было"},
    };
    const QString saved = gsObozNaimFrom;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.file + c.partNumber);
        gsObozNaimFrom = QString::fromLatin1(c.from);
        QString oboz = QStringLiteral("было");
        QString naim = QStringLiteral("было");
        QString file = QString::fromUtf8(c.file);
        file.replace('/', sep);
        ObozNaimSplit(oboz, naim, file, QString::fromUtf8(c.partNumber), QStringLiteral("описание"));
        EXPECT_EQ(oboz, QString::fromUtf8(c.oboz));
        EXPECT_EQ(naim, QString::fromUtf8(c.naim));
    }
    gsObozNaimFrom = saved;
}

// "-xl" starts the title block editor in its Excel-document mode on the
// spreadsheet application, with the workbook named after the switch.
TEST(StartUp, ExcelSwitchOpensTheWorkbookAndShowsTheEditor)
{
    ProgramRun run;
    MainInProcess start(run);
    desktop::MsgBoxRecorder boxes;
    ExcelHost::SetHooks([] { return excel::Host(); }); // recorded, nothing shown
    excel::Application app = excel::Application::Create();
    QTemporaryDir folder;
    const QString file = folder.filePath("Проект 1.xlsx");
    {
        const excel::Workbook book = app.Workbooks().Add();
        book.SaveAs(file);
        book.Close(false);
    }
    struct Case {
        QString command;
        bool shown;
        int books;
    };
    const Case cases[] = {
        {"-xl " + file, true, 1},
        {"-XL", true, 0}, // the editor starts a workbook of its own
        {"-xl " + folder.filePath("нет.xlsx"), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        boxes.Clear();
        start.RecordWindows({"frmTitle1"});
        gbExcelMode = false;

        const QString shown = start.Run(c.command);

        EXPECT_EQ(shown, c.shown ? "frmTitle1" : "");
        EXPECT_EQ(gbExcelMode, c.shown);
        EXPECT_FALSE(gbCatiaMode);
        if (c.shown) {
            EXPECT_TRUE(boxes.Prompts().isEmpty()) << qPrintable(boxes.Prompts().join('\n'));
            ASSERT_EQ(goHostApp, app) << "the running application is attached";
            EXPECT_TRUE(app.Visible());
            ASSERT_EQ(app.Workbooks().Count(), c.books);
            if (c.books) {
                EXPECT_EQ(app.ActiveWorkbook().Name(), "Проект 1.xlsx");
            }
            for (const excel::Workbook& book : app.Workbooks())
                book.Close(false);
        } else {
            ASSERT_EQ(boxes.Prompts().size(), 1);
            EXPECT_TRUE(boxes.Prompts()[0].startsWith("Книга не открыта: ")) << qPrintable(boxes.Prompts()[0]);
            EXPECT_TRUE(goHostApp.IsNothing());
            EXPECT_FALSE(app.IsNothing());
        }
        goHostApp = excel::Application();
    }
    gbExcelMode = false;
    app.Quit();
    ExcelHost::SetHooks({});
}
