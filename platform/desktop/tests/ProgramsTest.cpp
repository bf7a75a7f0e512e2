#include "platform/desktop/DesktopFake.h"
#include "platform/desktop/Programs.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <tuple>
#include <unistd.h>

using namespace desktop;

namespace {

TEST(Programs, RunWaitsAndGivesTheExitCode)
{
    const std::vector<std::pair<QStringList, int>> cases = {
        {{QStringLiteral("-c"), QStringLiteral("exit 0")}, 0},
        {{QStringLiteral("-c"), QStringLiteral("exit 3")}, 3},
    };
    for (const auto& [args, code] : cases) {
        const ProgramRun run = RunProgram(QStringLiteral("/bin/sh"), args);
        EXPECT_TRUE(run.started);
        EXPECT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, code);
    }
    const ProgramRun missing = RunProgram(QStringLiteral("/no/such/program"), {});
    EXPECT_FALSE(missing.started);
    const ProgramRun slow = RunProgram(QStringLiteral("/bin/sleep"), {QStringLiteral("5")}, 100);
    EXPECT_TRUE(slow.started);
    EXPECT_FALSE(slow.finished);
}

TEST(Programs, ArgumentsAreNeverReadByAShell)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("marker"));
    // One argument that a shell would split and run.
    const ProgramRun run = RunProgram(QStringLiteral("/bin/echo"), {QStringLiteral("x; touch ") + marker});
    EXPECT_TRUE(run.finished);
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(Programs, StartGivesAProcessId)
{
    EXPECT_GT(StartProgram(QStringLiteral("/bin/true"), {}), 0);
    EXPECT_EQ(StartProgram(QStringLiteral("/no/such/program"), {}), 0);
    EXPECT_EQ(StartProgram(QString(), {}), 0);
}

TEST(Programs, ChildrenGetNoDatabasePassword)
{
    QTemporaryDir dir;
    const QString seen = dir.filePath(QStringLiteral("seen"));
    qputenv("MAVO_DB_PASSWORD", "secret");
    qputenv("MAVO_CHILD_SEES", "kept");
    const QString script = QStringLiteral("printf '%s/%s' \"${MAVO_DB_PASSWORD-none}\" \"$MAVO_CHILD_SEES\" > \"$0\"");
    const ProgramRun run = RunProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, seen});
    const qint64 pid = StartProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, seen + QStringLiteral(".detached")});
    qunsetenv("MAVO_DB_PASSWORD");
    qunsetenv("MAVO_CHILD_SEES");
    ASSERT_TRUE(run.finished);
    ASSERT_GT(pid, 0);
    for (const QString& file : {seen, seen + QStringLiteral(".detached")}) {
        QFile out(file);
        for (int i = 0; i < 100 && out.size() == 0; ++i)
            QThread::msleep(20);
        ASSERT_TRUE(out.open(QIODevice::ReadOnly)) << qPrintable(file);
        EXPECT_EQ(out.readAll(), QByteArray("none/kept"));
    }
}

// Where a test process looks for the password in its own memory: the
// buffers of the search itself live in one mapping of their own, whose
// copies of the text do not count.
class PasswordSearch {
public:
    explicit PasswordSearch(const char* reversed)
    {
        m_size = 1 << 20;
        void* area = ::mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        m_area = area == MAP_FAILED ? nullptr : static_cast<char*>(area);
        if (!m_area)
            return;
        const size_t length = std::strlen(reversed);
        m_utf8 = m_area;
        for (size_t i = 0; i < length; ++i)
            m_utf8[i] = reversed[length - 1 - i];
        m_utf8Size = length;
        // The text is ASCII, so each UTF-16 unit is its byte and a zero.
        m_utf16 = m_area + 4096;
        for (size_t i = 0; i < length; ++i) {
            m_utf16[2 * i] = m_utf8[i];
            m_utf16[2 * i + 1] = 0;
        }
        m_utf16Size = 2 * length;
        m_chunk = m_area + 8192;
        m_chunkSize = m_size - 8192;
    }
    ~PasswordSearch()
    {
        if (m_area)
            ::munmap(m_area, m_size);
    }
    bool Ready() const { return m_area != nullptr; }
    bool Matches(const QString& text) const
    {
        if (size_t(text.size()) * 2 != m_utf16Size)
            return false;
        return std::memcmp(text.constData(), m_utf16, m_utf16Size) == 0;
    }
    // The places in the readable memory of this process that hold the text,
    // in UTF-8 or in UTF-16.
    QStringList Places() const
    {
        QStringList places;
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly))
            return {QStringLiteral("no maps")};
        const QList<QByteArray> lines = maps.readAll().split('\n');
        const int mem = ::open("/proc/self/mem", O_RDONLY);
        for (const QByteArray& line : lines) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() < 2 || !fields[1].startsWith('r') || line.contains("[vvar]") || line.contains("[vsyscall]"))
                continue;
            const QList<QByteArray> range = fields[0].split('-');
            const quintptr begin = range[0].toULongLong(nullptr, 16);
            const quintptr end = range[1].toULongLong(nullptr, 16);
            if (begin == quintptr(m_area))
                continue;
            for (quintptr at = begin; at < end; at += m_chunkSize - 4096) {
                const size_t want = std::min<size_t>(m_chunkSize, end - at);
                const ssize_t got = ::pread(mem, m_chunk, want, off_t(at));
                if (got <= 0)
                    break;
                for (const auto& [pattern, size, name] : {std::tuple{m_utf8, m_utf8Size, "UTF-8"},
                                                          std::tuple{m_utf16, m_utf16Size, "UTF-16"}}) {
                    const char* found = static_cast<const char*>(::memmem(m_chunk, size_t(got), pattern, size));
                    if (found)
                        places << QStringLiteral("%1 at %2 (%3)")
                                      .arg(QLatin1String(name))
                                      .arg(at + quintptr(found - m_chunk), 0, 16)
                                      .arg(QString::fromLatin1(line));
                }
                if (size_t(got) < want)
                    break;
            }
        }
        ::close(mem);
        std::memset(m_chunk, 0, m_chunkSize);
        return places;
    }

private:
    char* m_area = nullptr;
    size_t m_size = 0;
    char* m_utf8 = nullptr;
    size_t m_utf8Size = 0;
    char* m_utf16 = nullptr;
    size_t m_utf16Size = 0;
    char* m_chunk = nullptr;
    size_t m_chunkSize = 0;
};

// Given when the program starts, the password is read once and then found
// nowhere in the process as text: not in its environment as others see it
// (/proc/<pid>/environ), not in its memory once the caller wiped its copy.
// The run that looks is a process of its own, started with the password.
TEST(Programs, TheDatabasePasswordLeavesNoTextBehind)
{
    // Only the reversed text is in this program, so its own bytes do not count.
    static const char kReversed[] = "xK9-drowssap-7qZ";
    if (!qEnvironmentVariableIsSet("MAVO_PASSWORD_PROBE")) {
        std::string secret(kReversed);
        std::reverse(secret.begin(), secret.end());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MAVO_DB_PASSWORD"), QString::fromStdString(secret));
        environment.insert(QStringLiteral("MAVO_PASSWORD_PROBE"), QStringLiteral("1"));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
                    {QStringLiteral("--gtest_filter=Programs.TheDatabasePasswordLeavesNoTextBehind")});
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << "the run that looks failed";
        return;
    }
    PasswordSearch search(kReversed);
    ASSERT_TRUE(search.Ready());
    PutDatabasePasswordAside();
    QString password = TakeDatabasePassword(QStringLiteral("fallback"));
    EXPECT_TRUE(search.Matches(password));
    QString again = TakeDatabasePassword(QStringLiteral("fallback"));
    EXPECT_TRUE(search.Matches(again)) << "read once, kept for the next connection";
    EXPECT_FALSE(qEnvironmentVariableIsSet("MAVO_DB_PASSWORD"));
    QFile environ(QStringLiteral("/proc/self/environ"));
    ASSERT_TRUE(environ.open(QIODevice::ReadOnly));
    EXPECT_TRUE(environ.readAll().contains(QByteArray("MAVO_DB_PASSWORD=\0\0\0", 20))) << "its text is overwritten in place";
    WipeText(password);
    WipeText(again);
    EXPECT_TRUE(password.isEmpty());
    const QStringList places = search.Places();
    EXPECT_TRUE(places.isEmpty()) << places.join(QLatin1Char('\n')).toStdString();
}

TEST(Programs, ShellOpenIsRecordedByTheFake)
{
    DesktopFake fake;
    EXPECT_TRUE(ShellOpen(QStringLiteral("https://example.org/mavo")));
    EXPECT_TRUE(ShellOpen(QStringLiteral("/p/Маво 1.01.doc")));
    EXPECT_FALSE(ShellOpen(QString()));
    EXPECT_EQ(fake.opened, (QStringList{QStringLiteral("https://example.org/mavo"), QStringLiteral("/p/Маво 1.01.doc")}));
}

TEST(Programs, StartsAreRecordedByTheFakeWithTheirArgumentVector)
{
    DesktopFake fake;
    const QStringList args{QStringLiteral("-db"), QStringLiteral("/d/BAZA.mdb; rm -rf /")};
    EXPECT_NE(StartProgram(QStringLiteral("/p/Registrar"), args, QStringLiteral("/p")), 0);
    EXPECT_EQ(StartProgram(QString(), {}), 0) << "no program, no start";
    ASSERT_EQ(fake.started.size(), 1);
    EXPECT_EQ(fake.started.first(), (DesktopFake::Start{QStringLiteral("/p/Registrar"), args, QStringLiteral("/p")}));
}

} // namespace
