#pragma once
// For tests of what a full disk does. RunOnASmallDisk() runs the current
// test again as a process of its own, in a user and mount namespace of its
// own where the temporary folder (and so every temporary platform root) is
// a small filesystem; inside that process OnASmallDisk() is true and
// FillDisk() fills it. Without namespaces (some containers) the test is
// skipped. The small filesystem is mounted on an empty folder of its own,
// never over /tmp: the build tree itself may lie under /tmp, and hiding it
// would hide the test executable and the tools it runs.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace fs {

inline bool OnASmallDisk() { return qEnvironmentVariableIsSet("MAVO_SMALL_DISK"); }

// The exit code of the test run on the small disk; -1 when it cannot run.
inline int RunOnASmallDisk()
{
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("true")});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return -1;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter = QString::fromLatin1(test->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(test->name());
    QTemporaryDir mountPoint;
    if (!mountPoint.isValid())
        return -1;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MAVO_SMALL_DISK"), QStringLiteral("1"));
    env.insert(QStringLiteral("TMPDIR"), mountPoint.path());
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QStringLiteral("unshare"),
                {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                 QStringLiteral("mount -t tmpfs -o size=2m none \"$2\" && exec \"$0\" --gtest_filter=\"$1\""),
                 QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), filter, mountPoint.path()});
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit)
        return -1;
    return child.exitCode();
}

// Writes a file into the folder until the disk is full; its path, to
// remove for room again.
inline QString FillDisk(const QString& folder)
{
    const QString path = folder + QStringLiteral("/filler");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return path;
    const QByteArray block(4096, '\0');
    while (file.write(block) == block.size()) {
    }
    while (file.write(block.left(1)) == 1) {
    }
    return path;
}

} // namespace fs

// The test body runs on the small disk only.
#define MAVO_ON_A_SMALL_DISK()                                                                                         \
    if (!fs::OnASmallDisk()) {                                                                                 \
        const int code = fs::RunOnASmallDisk();                                                                \
        if (code < 0)                                                                                                  \
            GTEST_SKIP() << "no user and mount namespaces here";                                                       \
        EXPECT_EQ(code, 0) << "the run on the small disk failed";                                                      \
        return;                                                                                                        \
    }
