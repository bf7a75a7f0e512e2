/*
 * Tests how files are saved, refused and read through the fs functions, on a real Linux folder.
 * The fixture gives each test a temporary folder of its own and helpers that fill it with files,
 * pipes, sockets and links; a test then makes its fs calls and checks the result and what is left
 * on disk. Messages are compared whole, so their wording is part of what is tested.
 */
#include "platform/fs/SafeFile.h"
#include "platform/fs/tests/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class SafeFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString PathOf(const QString& name) const { return dir.filePath(name); }
    QString MakeFile(const QString& name, const QByteArray& content)
    {
        const QString path = PathOf(name);
        WriteFile(path, content);
        return path;
    }
    QString MakeFifo(const QString& name)
    {
        const QString path = PathOf(name);
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }
    // A listening socket bound to the name; it stays bound while the test runs.
    QString MakeSocket(const QString& name)
    {
        const QString path = PathOf(name);
        const QByteArray native = QFile::encodeName(path);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // Strictly less, so that a zero byte of the cleared address still ends the name after the
        // copy.
        EXPECT_LT(size_t(native.size()), sizeof address.sun_path);
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Binding is what puts the socket's file in the folder. m_socket has room for one
        // descriptor, so a test makes one socket.
        EXPECT_EQ(::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        return path;
    }
    QString MakeLink(const QString& name, const QString& target)
    {
        const QString path = PathOf(name);
        EXPECT_TRUE(QFile::link(target, path));
        return path;
    }
    static QByteArray ReadBack(const QString& path) { return ReadAll(path, "<missing>"); }
    QStringList Temporaries() const
    {
        // Hidden and System widen the search to names that begin with a dot and to entries that
        // are not regular files, such as a broken link.
        return QDir(dir.path()).entryList({QStringLiteral("*.mavo-*")}, QDir::Files | QDir::Hidden | QDir::System);
    }
    mode_t TypeOf(const QString& path) const
    {
        // lstat looks at the link itself, where stat would follow it. When the path does not exist
        // the cleared status stays, and the result is 0, equal to none of the S_IF types.
        struct stat status {};
        ::lstat(QFile::encodeName(path).constData(), &status);
        return status.st_mode & S_IFMT;
    }
    void TearDown() override
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }

private:
    int m_socket = -1;
};

TEST_F(SafeFileTest, OnlyRegularFilesAreWrittenAndEveryRefusalSaysWhy)
{
    QDir(dir.path()).mkdir(QStringLiteral("Папка"));
    const QString fifo = MakeFifo(QStringLiteral("pipe"));
    const QString socket = MakeSocket(QStringLiteral("sock"));
    struct Case {
        QString name;
        QString target; // what the name stands for, made before the write
        QString reason;
    };
    // With an empty target the name is already there as a pipe, a socket or a folder. Otherwise
    // the loop makes it as a link and works out the reason.
    const std::vector<Case> cases = {
        {QStringLiteral("Кронштейн.xlsx"), fifo, QString()},
        {QStringLiteral("pipe"), QString(), QStringLiteral("это именованный канал, а не обычный файл")},
        {QStringLiteral("sock"), QString(), QStringLiteral("это сокет, а не обычный файл")},
        {QStringLiteral("Папка"), QString(), QStringLiteral("это папка, а не файл")},
        {QStringLiteral("to-socket.pdf"), socket, QString()},
        {QStringLiteral("to-folder.pdf"), PathOf(QStringLiteral("Папка")), QString()},
        {QStringLiteral("to-nothing.pdf"), PathOf(QStringLiteral("nothing")), QString()},
    };
    for (const Case& c : cases) {
        const QString path = c.target.isEmpty() ? PathOf(c.name) : MakeLink(c.name, c.target);
        QString expected = c.reason;
        if (!c.target.isEmpty()) {
            // The kind of thing behind the link picks the text. For to-folder.pdf it is S_IFDIR,
            // the text about a folder; for to-nothing.pdf TypeOf gives 0 and the last branch is
            // taken.
            const mode_t type = TypeOf(c.target);
            expected = type == S_IFIFO   ? QStringLiteral("это ссылка на %1, а там именованный канал, а не обычный файл")
                       : type == S_IFSOCK ? QStringLiteral("это ссылка на %1, а там сокет, а не обычный файл")
                       : type == S_IFDIR  ? QStringLiteral("это ссылка на %1, а там папка, а не файл")
                                          : QStringLiteral("это ссылка на несуществующий файл %1");
            expected = expected.arg(c.target);
        }
        const QString message = QStringLiteral("Файл %1 не может быть записан: %2").arg(path, expected);
        QString error;
        EXPECT_FALSE(fs::WriteFileBytes(path, "new", &error)) << c.name.toStdString();
        EXPECT_EQ(error, message);
        fs::SaveFile file(path);
        EXPECT_FALSE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.errorString(), message);
    }
    // Replacing the name by a rename would succeed and turn the pipe into a regular file, so the
    // type is checked as well as the refusal.
    EXPECT_EQ(TypeOf(fifo), mode_t(S_IFIFO)) << "the pipe is left as it was";
    EXPECT_EQ(TypeOf(socket), mode_t(S_IFSOCK));
    EXPECT_EQ(TypeOf(PathOf(QStringLiteral("Кронштейн.xlsx"))), mode_t(S_IFLNK));
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("nothing")))) << "a link to nothing creates no file";
    EXPECT_TRUE(Temporaries().isEmpty());
}

TEST_F(SafeFileTest, ALinkToARegularFileIsWrittenThroughAndStaysALink)
{
    QDir(dir.path()).mkdir(QStringLiteral("shared"));
    const QString real = MakeFile(QStringLiteral("shared/Кронштейн.xlsx"), "old");
    // 0400 + 0200 + 0040 = 0640, the mode expected again after the write.
    ASSERT_TRUE(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QString first = MakeLink(QStringLiteral("first.xlsx"), real);
    const QString second = MakeLink(QStringLiteral("second.xlsx"), first); // a chain of links

    QString error;
    ASSERT_TRUE(fs::WriteFileBytes(second, "new content", &error)) << error.toStdString();
    EXPECT_EQ(TypeOf(second), mode_t(S_IFLNK));
    EXPECT_EQ(TypeOf(first), mode_t(S_IFLNK));
    EXPECT_EQ(ReadBack(real), QByteArray("new content"));
    struct stat status {};
    ::stat(QFile::encodeName(real).constData(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0640u) << "the file keeps its permissions";
    EXPECT_EQ(fs::WriteTarget(second), real);
    EXPECT_TRUE(QDir(PathOf(QStringLiteral("shared"))).entryList(QDir::Files | QDir::Hidden).size() == 1);
}

TEST_F(SafeFileTest, WithoutACommitTheOldFileStays)
{
    const QString path = MakeFile(QStringLiteral("keep.xlsx"), "old");
    {
        // The inner block ends the life of the SaveFile with no commit, so its destructor has to
        // drop the temporary and leave the old file.
        fs::SaveFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half");
        EXPECT_EQ(Temporaries().size(), 1);
    }
    EXPECT_EQ(ReadBack(path), QByteArray("old"));
    EXPECT_TRUE(Temporaries().isEmpty());

    fs::SaveFile reading(path);
    EXPECT_FALSE(reading.open(QIODevice::ReadWrite)) << "a save file is written whole, never read";
    fs::SaveFile unopened(path);
    EXPECT_FALSE(unopened.commit());
    EXPECT_EQ(ReadBack(path), QByteArray("old"));
}

// A writer killed before its rename leaves its temporary; the next save of
// the same file removes it, but never the temporary of a writer still at work
// nor anything of another file.
TEST_F(SafeFileTest, TheNextSaveRemovesTheTemporariesOfKilledWriters)
{
    // In a wildcard pattern [1] stands for the single character 1, so a search for leftovers that
    // used the name as a pattern would miss these files.
    const QString path = MakeFile(QStringLiteral("Кронштейн [1].pdf"), "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child holds a copy of the fixture, whose destructor would remove the parent's folder.
    // SIGKILL ends it with no destructor run, neither that one nor the SaveFile's, so the
    // temporary stays.
    if (child == 0) {
        fs::SaveFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(100000, 'x'));
        ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(Temporaries().size(), 1) << "the killed writer left its temporary";
    EXPECT_EQ(ReadBack(path), QByteArray("old"));
    const QString killed = PathOf(Temporaries().front());

    // A slow writer at work holds the lock on its temporary; one that was
    // written a moment ago may be another computer's.
    const QString busy = MakeFile(QStringLiteral("Кронштейн [1].pdf.mavo-Busy01"), "busy");
    const int busyFd = ::open(QFile::encodeName(busy).constData(), O_RDONLY);
    // A flock lock belongs to the open file, not to the process, so an attempt through another
    // descriptor conflicts with it even though the save below runs in this same process.
    ASSERT_EQ(::flock(busyFd, LOCK_EX), 0);
    // Left out of the loop below, so its time stays recent.
    const QString fresh = MakeFile(QStringLiteral("Кронштейн [1].pdf.mavo-Fresh1"), "fresh");
    const QString other = MakeFile(QStringLiteral("Другой.pdf.mavo-Stale1"), "other");
    const QString lookalike = MakeFile(QStringLiteral("Кронштейн [1].pdf.mavo-longer-name"), "mine");
    // An hour is taken off their times, so age no longer protects them: the lock has to save busy,
    // its file name other, and its longer ending lookalike, while killed has to go.
    for (const QString& old : {killed, busy, other, lookalike}) {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
    }

    ASSERT_TRUE(fs::WriteFileBytes(path, "new"));
    EXPECT_EQ(ReadBack(path), QByteArray("new"));
    QStringList left = Temporaries();
    left.sort();
    EXPECT_EQ(left, QStringList({QStringLiteral("Другой.pdf.mavo-Stale1"), QStringLiteral("Кронштейн [1].pdf.mavo-Busy01"),
                                 QStringLiteral("Кронштейн [1].pdf.mavo-Fresh1"),
                                 QStringLiteral("Кронштейн [1].pdf.mavo-longer-name")}));
    ::close(busyFd);
}

// Opening a pipe to read normally waits until a writer comes, and here none does, so a waiting
// open would hang this test instead of failing it.
TEST_F(SafeFileTest, ReadingOpensRegularFilesOnlyAndNeverWaits)
{
    const QString plain = MakeFile(QStringLiteral("part.ipt"), "content");
    const QString fifo = MakeFifo(QStringLiteral("pipe.ipt"));
    const QString socket = MakeSocket(QStringLiteral("sock.ipt"));
    QDir(dir.path()).mkdir(QStringLiteral("folder.ipt"));
    const QString toFifo = MakeLink(QStringLiteral("link.ipt"), fifo);
    const QString toPlain = MakeLink(QStringLiteral("good.ipt"), plain);

    QByteArray bytes;
    QString error;
    ASSERT_TRUE(fs::ReadFileBytes(toPlain, &bytes, &error)) << error.toStdString();
    EXPECT_EQ(bytes, QByteArray("content"));
    EXPECT_FALSE(fs::ReadFileBytes(plain, &bytes, &error, 3));
    EXPECT_EQ(error, QStringLiteral("Файл %1 не может быть прочитан: файл больше 3 байт").arg(plain));

    struct Case {
        QString path;
        QString reason;
    };
    // Unlike the write messages, the reason for a link names what is behind it directly, while the
    // path shown is the link's own.
    const std::vector<Case> cases = {
        {fifo, QStringLiteral("это именованный канал, а не обычный файл")},
        {toFifo, QStringLiteral("это именованный канал, а не обычный файл")},
        {socket, QStringLiteral("это сокет, а не обычный файл")},
        {PathOf(QStringLiteral("folder.ipt")), QStringLiteral("это папка, а не файл")},
        {PathOf(QStringLiteral("absent.ipt")), QStringLiteral("файл не найден")},
    };
    for (const Case& c : cases) {
        QFile file(c.path);
        EXPECT_FALSE(fs::OpenForReading(file, &error));
        EXPECT_EQ(error, QStringLiteral("Файл %1 не может быть прочитан: %2").arg(c.path, c.reason));
        EXPECT_FALSE(file.isOpen());
    }
}

// Runs the current test again as a user without the rights of root (whom no
// permission stops), in a user namespace of its own; -1 when it cannot run.
int RunAsAnOrdinaryUser()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter = QString::fromLatin1(test->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(test->name());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Tells the second run to do the checks itself instead of starting a third.
    environment.insert(QStringLiteral("MAVO_ORDINARY_USER"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // The link is resolved here because /proc/self/exe names whichever program reads it; left as
    // it is, unshare would start itself. The map options make the user namespace and give the test
    // user id 1000 in it.
    child.start(QStringLiteral("unshare"), {QStringLiteral("--map-user=1000"), QStringLiteral("--map-group=1000"),
                                            QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
                                            QStringLiteral("--gtest_filter=") + filter});
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit)
        return -1;
    return child.exitCode();
}

TEST_F(SafeFileTest, AReadOnlyFolderAndAReadOnlyFileAreNamed)
{
    // As root the folder and file modes below would refuse nothing, so the second run does the
    // checks and this one only reports its exit code.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("MAVO_ORDINARY_USER")) {
        const int code = RunAsAnOrdinaryUser();
        if (code < 0)
            GTEST_SKIP() << "no user namespaces here";
        EXPECT_EQ(code, 0) << "the run as an ordinary user failed";
        return;
    }
    QDir(dir.path()).mkdir(QStringLiteral("Чертежи"));
    const QString folder = PathOf(QStringLiteral("Чертежи"));
    const QString kept = MakeFile(QStringLiteral("Чертежи/Кронштейн.xlsx"), "old");
    const QString locked = MakeFile(QStringLiteral("locked.xlsx"), "old");
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner));
    // Closed only after its file is made. Without write permission no name can be added in the
    // folder; the execute bit still lets its files be reached.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // kept is itself writable, yet the folder is blamed, as no name can be added beside it. A
    // rename over locked needs rights on its folder alone, so that refusal depends on the file's
    // own mode being looked at.
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {folder + QStringLiteral("/Новый.pdf"), QStringLiteral("папка %1 закрыта для записи").arg(folder)},
        {kept, QStringLiteral("папка %1 закрыта для записи").arg(folder)},
        {locked, QStringLiteral("файл защищён от записи")},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(fs::WriteFileBytes(c.path, "new", &error));
        EXPECT_EQ(error, QStringLiteral("Файл %1 не может быть записан: %2").arg(c.path, c.reason));
    }
    EXPECT_EQ(ReadBack(kept), QByteArray("old"));
    EXPECT_EQ(ReadBack(locked), QByteArray("old"));
    // Write permission comes back so that the temporary folder can be emptied at the end.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

} // namespace
