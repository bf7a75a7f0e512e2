#include "platform/com/ComCreate.h"
#include "platform/com/ComLibrary.h"
#include "platform/com/RunningObjects.h"
#include "platform/com/tests/TestGreeter.h"
#include "platform/fs/tests/TestFiles.h"
#include "platform/registry/ClassRegistry.h"
#include "platform/registry/Registry.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kTool = QStringLiteral(MAVO_REGSVR);
const QString kServer = QStringLiteral(MAVO_TEST_SERVER);
const QString kNotOurs = QStringLiteral(MAVO_NOT_OURS);

class ComTest : public ::testing::Test {
protected:
    registry::TempPlatformRoot root;

    // The registration tool as its own process, as the program runs it.
    int RunTool(const QStringList& args, const QString& program = kTool, const QString& folder = QString())
    {
        QProcess tool;
        tool.setWorkingDirectory(folder);
        tool.start(program, args);
        if (!tool.waitForFinished(20000))
            return -1;
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -2;
    }

    QString Greeting(const QString& progId)
    {
        const auto greeter = com::As<ITestGreeter>(com::CreateObject(progId));
        return greeter ? greeter->Greet(QStringLiteral("мир")) : QStringLiteral("<none>");
    }
};

TEST_F(ComTest, OnlyARegisteredLibraryIsCreatedByProgId)
{
    QString error;
    EXPECT_EQ(com::CreateObject(QStringLiteral("comtest.clsHello"), &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("comtest.clsHello")));

    ASSERT_EQ(RunTool({QStringLiteral("/s"), kServer}), 0);
    EXPECT_EQ(registry::ServerFileOfProgId(QStringLiteral("comtest.clsHello")), kServer);
    EXPECT_EQ(Greeting(QStringLiteral("comtest.clsHello")), QStringLiteral("Hello, мир"));
    EXPECT_EQ(Greeting(QStringLiteral("COMTEST.CLSPRIVET")), QStringLiteral("Привет, мир")) << "ProgIDs ignore case";

    ASSERT_EQ(RunTool({QStringLiteral("/s"), QStringLiteral("/u"), kServer}), 0);
    EXPECT_EQ(com::CreateObject(QStringLiteral("comtest.clsHello")), nullptr);
    EXPECT_EQ(com::CreateObject(QStringLiteral("comtest.clsPrivet")), nullptr);
}

TEST_F(ComTest, WritersInSeveralProcessesLoseNothing)
{
    // Registration tools run beside the program, which writes its own keys.
    std::vector<std::unique_ptr<QProcess>> tools;
    for (int i = 0; i < 4; ++i) {
        tools.push_back(std::make_unique<QProcess>());
        tools.back()->start(kTool, {QStringLiteral("/s"), kServer});
    }
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(registry::WriteText(registry::HKEY_CLASSES_ROOT, QStringLiteral("comtest.values"),
                                        QString::number(i), QString::number(i)));
    for (auto& tool : tools) {
        ASSERT_TRUE(tool->waitForFinished(20000));
        EXPECT_EQ(tool->exitCode(), 0);
    }
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(registry::ReadText(registry::HKEY_CLASSES_ROOT, QStringLiteral("comtest.values"), QString::number(i)),
                  QString::number(i));
    EXPECT_EQ(Greeting(QStringLiteral("comtest.clsPrivet")), QStringLiteral("Привет, мир"));
}

TEST_F(ComTest, RegisteringAgainAsRegisteredWritesNothing)
{
    // Each write saves a new file in the hive's place: its inode tells one
    // save from another.
    const auto saved = [] {
        struct stat st{};
        ::stat(QFile::encodeName(registry::HiveFilePath(registry::HKEY_CLASSES_ROOT)).constData(), &st);
        return std::pair(st.st_ino, st.st_mtim.tv_nsec);
    };
    ASSERT_EQ(RunTool({QStringLiteral("/s"), kServer}), 0);
    const auto first = saved();
    ASSERT_EQ(RunTool({QStringLiteral("/s"), kServer}), 0);
    EXPECT_EQ(saved(), first);
    EXPECT_EQ(Greeting(QStringLiteral("comtest.clsHello")), QStringLiteral("Hello, мир"));
}

// The tool keeps what a library registered; the same version of the file is
// registered from that without being loaded, any other version is loaded.
TEST_F(ComTest, TheToolLoadsALibraryAgainOnlyWhenItsFileChanged)
{
    QTemporaryDir dir;
    const QString copy = dir.path() + QStringLiteral("/libcomtest.so");
    ASSERT_TRUE(QFile::copy(kServer, copy));
    ASSERT_EQ(RunTool({QStringLiteral("/s"), copy}), 0);
    EXPECT_EQ(registry::ServerFileOfProgId(QStringLiteral("comtest.clsHello")), copy);
    ASSERT_EQ(RunTool({QStringLiteral("/s"), QStringLiteral("/u"), copy}), 0);
    EXPECT_EQ(registry::ServerFileOfProgId(QStringLiteral("comtest.clsHello")), QString());

    // The bytes spoilt in place, size, inode and time kept: the tool cannot
    // tell, so it did not load the file.
    struct stat before{};
    ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &before), 0);
    {
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(QByteArray(64, 'x'));
    }
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(copy).constData(), times, 0), 0);
    ASSERT_EQ(RunTool({QStringLiteral("/s"), copy}), 0);
    EXPECT_EQ(registry::ServerFileOfProgId(QStringLiteral("comtest.clsPrivet")), copy);

    // A file changed as an installer changes it is loaded again: this one
    // no longer loads, so nothing of it is registered or unregistered.
    {
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(QByteArray(64, 'y'));
    }
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(copy).constData(), nullptr, 0), 0);
    EXPECT_EQ(RunTool({QStringLiteral("/s"), QStringLiteral("/u"), copy}), 3);
    EXPECT_EQ(registry::ServerFileOfProgId(QStringLiteral("comtest.clsPrivet")), copy);

    // A new library in its place is loaded and registered.
    ASSERT_TRUE(QFile::remove(copy));
    ASSERT_TRUE(QFile::copy(kServer, copy));
    ASSERT_EQ(RunTool({QStringLiteral("/s"), copy}), 0);
    EXPECT_EQ(Greeting(QStringLiteral("comtest.clsHello")), QStringLiteral("Hello, мир"));
    EXPECT_FALSE(QFileInfo::exists(root.Path() + QStringLiteral("/System32"))) << "kept apart from the system folder";
}

// The tool's front does a run from the full tool's note only while the
// library's file and the classes hive are as noted; everything else goes to
// the full tool. A copy of the front without the full tool beside it shows
// which: what it hands over cannot start (3).
TEST_F(ComTest, TheFrontRepeatsOnlyARunTheHiveStillAllowsAsNoted)
{
    QTemporaryDir dir;
    const QString front = dir.path() + QStringLiteral("/regsvr32");
    ASSERT_TRUE(QFile::copy(kTool, front));
    const QString library = dir.path() + QStringLiteral("/libcomtest.so");
    ASSERT_TRUE(QFile::copy(kServer, library));
    const QStringList again = {QStringLiteral("/s"), library};
    const QStringList off = {QStringLiteral("/s"), QStringLiteral("/u"), library};
    const auto classBytes = [] { return ReadAll(registry::HiveFilePath(registry::HKEY_CLASSES_ROOT)); };

    EXPECT_EQ(RunTool(again, front), 3) << "nothing is noted on a new platform root";
    ASSERT_EQ(RunTool(again), 0);
    ASSERT_EQ(RunTool(again), 0);
    EXPECT_EQ(RunTool(again, front), 0);
    EXPECT_EQ(RunTool({library, QStringLiteral("/S")}, front), 0) << "switches in any order and letters";
    EXPECT_EQ(RunTool(off, front), 3) << "no unregistering noted yet";

    // The program's start: unregistered and registered again, by the full
    // tool, then by the front, to the same bytes. (The first time the keys
    // come back in another order than the first registering wrote them.)
    for (int start = 0; start < 2; ++start) {
        ASSERT_EQ(RunTool(off), 0);
        ASSERT_EQ(RunTool(again), 0);
    }
    ASSERT_EQ(RunTool(off), 0);
    const QByteArray unregistered = classBytes();
    ASSERT_EQ(RunTool(again), 0);
    const QByteArray registered = classBytes();
    for (int start = 0; start < 2; ++start) {
        ASSERT_EQ(RunTool(off, front), 0);
        EXPECT_EQ(classBytes(), unregistered);
        EXPECT_EQ(registry::ServerFileOfProgId(QStringLiteral("comtest.clsHello")), QString());
        EXPECT_EQ(RunTool(off, front), 0) << "unregistering again changes nothing";
        ASSERT_EQ(RunTool(again, front), 0);
        EXPECT_EQ(classBytes(), registered);
        EXPECT_EQ(Greeting(QStringLiteral("comtest.clsHello")), QStringLiteral("Hello, мир"));
    }

    const std::vector<std::pair<QStringList, QString>> handedOver = {
        {{library}, QString()}, // the outcome is a message
        {{QStringLiteral("/s"), QStringLiteral("libcomtest.so")}, dir.path()},
        {{QStringLiteral("/s"), dir.path() + QStringLiteral("/./libcomtest.so")}, QString()},
        {{QStringLiteral("/s"), library, library}, QString()},
    };
    for (const auto& [args, folder] : handedOver)
        EXPECT_EQ(RunTool(args, front, folder), 3) << args.join(QLatin1Char(' ')).toStdString();

    // Any other change of the classes hive, by anyone, is the full tool's to
    // judge; its run notes what it found then.
    ASSERT_TRUE(registry::WriteText(registry::HKEY_CLASSES_ROOT, QStringLiteral("comtest.values"), QStringLiteral("a"),
                                    QStringLiteral("1")));
    EXPECT_EQ(RunTool(again, front), 3);
    EXPECT_EQ(RunTool(off, front), 3);
    ASSERT_EQ(RunTool(again), 0);
    EXPECT_EQ(RunTool(again, front), 0);
    ASSERT_TRUE(registry::UnregisterClass(QStringLiteral("comtest.clsHello")));
    EXPECT_EQ(RunTool(again, front), 3);
    ASSERT_EQ(RunTool(again), 0);
    EXPECT_EQ(RunTool(again, front), 0);
    EXPECT_EQ(registry::ServerFileOfProgId(QStringLiteral("comtest.clsHello")), library);

    // A library file changed since is the full tool's as well.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(library).constData(), nullptr, 0), 0);
    EXPECT_EQ(RunTool(again, front), 3);
    ASSERT_EQ(RunTool(again), 0);
    EXPECT_EQ(RunTool(again, front), 0);

    // So is a platform root that is not told plainly.
    const QByteArray plain = qgetenv("MAVO_PLATFORM_ROOT");
    qputenv("MAVO_PLATFORM_ROOT", plain + "/");
    EXPECT_EQ(RunTool(again, front), 3);
    qputenv("MAVO_PLATFORM_ROOT", plain);
}

TEST_F(ComTest, ARegistrationThatPointsNowhereCreatesNothing)
{
    ASSERT_TRUE(registry::RegisterClass(QStringLiteral("comtest.clsHello"), QStringLiteral("{X}"),
                                        root.Path() + QStringLiteral("/gone.so")));
    QString error;
    EXPECT_EQ(com::CreateObject(QStringLiteral("comtest.clsHello"), &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("gone.so"))) << error.toStdString();
    // A library that is not ours under a registered ProgID.
    ASSERT_TRUE(registry::RegisterClass(QStringLiteral("comtest.clsHello"), QStringLiteral("{X}"), kNotOurs));
    EXPECT_EQ(com::CreateObject(QStringLiteral("comtest.clsHello")), nullptr);
}

TEST_F(ComTest, AClassWhoseConstructorFailsGivesNoObject)
{
    ASSERT_EQ(RunTool({QStringLiteral("/s"), kServer}), 0);
    QString error;
    EXPECT_EQ(com::CreateObject(QStringLiteral("comtest.clsBroken"), &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(ComTest, TheToolRefusesWhatIsNoLibraryOfOurs)
{
    QTemporaryDir dir;
    const QString text = dir.path() + QStringLiteral("/text.dll");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library");
    file.close();
    const std::vector<std::pair<QStringList, int>> cases = {
        {{QStringLiteral("/s"), dir.path() + QStringLiteral("/missing.so")}, 3},
        {{QStringLiteral("/s"), text}, 3},
        {{QStringLiteral("/s"), kNotOurs}, 4},
        {{QStringLiteral("/s"), QStringLiteral("/u"), kNotOurs}, 4},
        {{QStringLiteral("/s")}, 1},
        {{QStringLiteral("/s"), kServer, kServer}, 1},
    };
    for (const auto& [args, code] : cases)
        EXPECT_EQ(RunTool(args), code) << args.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(QDir(root.Path() + QStringLiteral("/registry")).entryList(QDir::Files).isEmpty())
        << "nothing was registered";
}

TEST_F(ComTest, WithoutSilentSwitchTheOutcomeIsAMessage)
{
    QTemporaryDir dir;
    const QString log = dir.path() + QStringLiteral("/boxes.log");
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MAVO_MESSAGE_LOG"), log);
    tool.setProcessEnvironment(env);
    tool.start(kTool, {kServer});
    ASSERT_TRUE(tool.waitForFinished(20000));
    EXPECT_EQ(tool.exitCode(), 0);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString line = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(line.startsWith(QStringLiteral("information\tRegSvr32\tMavoDllRegisterServer"))) << line.toStdString();
    EXPECT_EQ(line.count(QLatin1Char('\n')), 1);
}

TEST_F(ComTest, AnEntryThatFailsGivesItsReason)
{
    com::ComLibrary library;
    QString error;
    EXPECT_EQ(library.Register(kServer, &error), com::kNoEntry);
    EXPECT_EQ(error, com::EntryResultText(com::kNoEntry));
    ASSERT_EQ(library.Load(kServer), com::ComLibrary::LoadResult::Loaded);
    EXPECT_EQ(library.Register(QString(), &error), com::E_INVALIDARG);
    EXPECT_EQ(error, "no library file was named");

    // A classes hive that this build cannot read is never written over.
    QDir().mkpath(root.Path() + QStringLiteral("/registry"));
    QFile newer(root.Path() + QStringLiteral("/registry/HKEY_CLASSES_ROOT.hive"));
    ASSERT_TRUE(newer.open(QIODevice::WriteOnly));
    newer.write("MAVO-HIVE 9\n");
    newer.close();
    EXPECT_EQ(library.Register(kServer, &error), com::SELFREG_E_CLASS);
    EXPECT_EQ(error, "a class registration could not be written to the registry");
    error.clear();
    ASSERT_TRUE(QFile::remove(newer.fileName()));
    EXPECT_EQ(library.Register(kServer, &error), 0);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(library.Unregister(&error), 0);
}

TEST_F(ComTest, RunningObjectsOfThisProcess)
{
    ASSERT_EQ(RunTool({QStringLiteral("/s"), kServer}), 0);
    EXPECT_FALSE(com::IsRunning(QStringLiteral("comtest.clsHello")));
    EXPECT_EQ(com::GetObject(QStringLiteral("comtest.clsHello")), nullptr) << "GetObject never starts the application";

    const com::ObjectPtr mine = com::CreateObject(QStringLiteral("comtest.clsHello"));
    const int cookie = com::RegisterActiveObject(QStringLiteral("comtest.clsHello"), mine);
    ASSERT_NE(cookie, 0);
    EXPECT_TRUE(com::IsRunning(QStringLiteral("COMTEST.clsHello")));
    EXPECT_EQ(com::GetObject(QStringLiteral("comtest.clsHello")), mine) << "the same object, not a new one";
    com::RevokeActiveObject(cookie);
    EXPECT_FALSE(com::IsRunning(QStringLiteral("comtest.clsHello")));
    EXPECT_EQ(com::GetObject(QStringLiteral("comtest.clsHello")), nullptr);
}

TEST_F(ComTest, AttachingTakesTheEarliestOfSeveralInstances)
{
    std::vector<com::ObjectPtr> objects;
    std::vector<int> cookies;
    for (int i = 0; i < 20; ++i) {
        objects.push_back(std::make_shared<com::IObject>());
        cookies.push_back(com::RegisterActiveObject(QStringLiteral("comtest.many"), objects.back()));
    }
    EXPECT_EQ(com::GetObject(QStringLiteral("comtest.many")), objects.front());
    com::RevokeActiveObject(cookies.front());
    EXPECT_EQ(com::GetObject(QStringLiteral("comtest.many")), objects[1]);
    for (size_t i = 1; i < cookies.size(); ++i)
        com::RevokeActiveObject(cookies[i]);
}

TEST_F(ComTest, AProgIdNeverNamesAPathOutsideTheTable)
{
    const com::ObjectPtr object = std::make_shared<com::IObject>();
    const int cookie = com::RegisterActiveObject(QStringLiteral("../../escape/x"), object);
    ASSERT_NE(cookie, 0);
    EXPECT_FALSE(QDir(root.Path() + QStringLiteral("/../escape")).exists());
    EXPECT_EQ(QDir(root.Path() + QStringLiteral("/running")).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(com::IsRunning(QStringLiteral("../../escape/x")));
    com::RevokeActiveObject(cookie);
    EXPECT_TRUE(QDir(root.Path() + QStringLiteral("/running")).entryList(QDir::Files).isEmpty());
}

TEST_F(ComTest, RunningObjectsOfOtherProcesses)
{
    ASSERT_EQ(RunTool({QStringLiteral("/s"), kServer}), 0);
    QDir().mkpath(root.Path() + QStringLiteral("/running"));
    const auto announce = [&](qint64 pid) {
        QFile file(root.Path() + QStringLiteral("/running/comtest.clshello@") + QString::number(pid));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("comtest.clsHello\n%1\n").arg(pid).toUtf8());
    };
    // A process that has ended (no pid this high is alive): its entry is
    // stale, ignored and cleared.
    announce(999999999);
    EXPECT_FALSE(com::IsRunning(QStringLiteral("comtest.clsHello")));
    EXPECT_FALSE(QFile::exists(root.Path() + QStringLiteral("/running/comtest.clshello@999999999")));

    // A live process (our parent stands in for the application).
    announce(static_cast<qint64>(getppid()));
    EXPECT_TRUE(com::IsRunning(QStringLiteral("comtest.clsHello")));
    const auto greeter = com::As<ITestGreeter>(com::GetObject(QStringLiteral("comtest.clsHello")));
    ASSERT_NE(greeter, nullptr);
    EXPECT_EQ(greeter->Greet(QStringLiteral("x")), QStringLiteral("Hello, x"));
}

// A library loaded ahead is there for the object made later; a ProgID that
// is not registered loads nothing and says nothing.
TEST_F(ComTest, AServerLoadedAheadIsLoadedBeforeAnyObjectIsMade)
{
    const auto loaded = [] {
        void* handle = dlopen(QFile::encodeName(kServer).constData(), RTLD_LAZY | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    };
    if (loaded())
        GTEST_SKIP() << "an earlier test of this process loaded the library";
    com::LoadServerAhead(QStringLiteral("comtest.clsHello"));
    EXPECT_FALSE(loaded()) << "not registered yet";
    ASSERT_EQ(RunTool({QStringLiteral("/s"), kServer}), 0);
    com::LoadServerAhead(QStringLiteral("comtest.clsHello"));
    EXPECT_TRUE(loaded());
    EXPECT_EQ(Greeting(QStringLiteral("comtest.clsHello")), QStringLiteral("Hello, мир"));
}

// An object got ahead is what the next attach gives, once and in any case
// of the ProgID; without a running application nothing is kept, and the
// attach that follows looks again.
TEST_F(ComTest, AnObjectGotAheadIsTheNextAttachsOnce)
{
    ASSERT_EQ(RunTool({QStringLiteral("/s"), kServer}), 0);
    const QString announcement = root.Path() + QStringLiteral("/running/comtest.clshello@") + QString::number(getppid());
    const auto announce = [&] {
        QDir().mkpath(root.Path() + QStringLiteral("/running"));
        QFile file(announcement);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("comtest.clsHello\n%1\n").arg(getppid()).toUtf8());
    };

    com::GetObjectAhead(QStringLiteral("comtest.clsHello"));
    announce();
    EXPECT_NE(com::GetObject(QStringLiteral("comtest.clsHello")), nullptr) << "nothing was kept: it looked again";

    int taken = 0;
    com::GetObjectAhead(QStringLiteral("comtest.clsHello"), [&taken] { ++taken; });
    EXPECT_EQ(taken, 0);
    ASSERT_TRUE(QFile::remove(announcement));
    const com::ObjectPtr ahead = com::GetObject(QStringLiteral("COMTEST.CLSHELLO"));
    ASSERT_NE(ahead, nullptr) << "the object got ahead";
    EXPECT_EQ(taken, 1) << "its taker says what the getting had to say";
    EXPECT_EQ(com::GetObject(QStringLiteral("comtest.clsHello")), nullptr) << "given once";
    EXPECT_EQ(taken, 1);

    announce();
    com::GetObjectAhead(QStringLiteral("comtest.clsHello"), [&taken] { ++taken; });
    com::DropObjectsAhead();
    ASSERT_TRUE(QFile::remove(announcement));
    EXPECT_EQ(com::GetObject(QStringLiteral("comtest.clsHello")), nullptr) << "dropped";
    EXPECT_EQ(taken, 1) << "nothing is said for an object dropped";
}

// What in the running-objects folder announces a ProgID: a file whose name
// is the ProgID's, in any case, then "@" and a live process.
TEST_F(ComTest, OnlyAFileNamedForTheProgIdAndALiveProcessAnnouncesIt)
{
    const QString folder = root.Path() + QStringLiteral("/running/");
    const QString live = QString::number(getppid());
    const struct {
        const char* name;
        bool folder;
        bool running;
    } cases[] = {
        {"comtest.clshello@", false, true},
        {"COMTEST.CLSHELLO@", false, true},
        {"comtest.clshello2@", false, false},
        {"xcomtest.clshello@", false, false},
        {"comtest.clshello@", true, false},
    };
    for (const auto& c : cases) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const QString path = folder + QString::fromLatin1(c.name) + live;
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(path));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("comtest.clsHello\n%1\n").arg(live).toUtf8());
        }
        EXPECT_EQ(com::IsRunning(QStringLiteral("comtest.clsHello")), c.running) << c.name << (c.folder ? " (a folder)" : "");
    }
}

} // namespace
