#include "platform/com/ComCreate.h"
#include "platform/com/ComServer.h"
#include "platform/registry/ClassRegistry.h"
#include "platform/registry/TempPlatformRoot.h"
#include "quorvanet/IclsAttDoc.h"
#include "quorvanet/IclsFunc.h"
#include "quorvanet/IclsQuorvanet.h"
#include "quorvanet/tests/RegistrationRun.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

using quorvanet_test::RunRegistrationTool;

// The program folder: where the library this test links was loaded from;
// the build puts the registration tool beside it.
QString ProgramDir()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&MavoDllCreateObject), &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).canonicalPath();
}

const QString kProgramDir = ProgramDir();

bool CreatesAll()
{
    return com::As<IclsAttDoc>(com::CreateObject(QStringLiteral("quorvanet.clsAttDoc")))
        && com::As<IclsQuorvanet>(com::CreateObject(QStringLiteral("quorvanet.clsQuorvanet")))
        && com::As<IclsFunc>(com::CreateObject(QStringLiteral("quorvanet.clsFunc")));
}

bool CreatesAny()
{
    return com::CreateObject(QStringLiteral("quorvanet.clsAttDoc")) || com::CreateObject(QStringLiteral("quorvanet.clsQuorvanet"))
        || com::CreateObject(QStringLiteral("quorvanet.clsFunc"));
}

TEST(QuorvanetServer, TheThreeClassesAreCreatableOnlyWhileRegistered)
{
    if (kProgramDir.isEmpty())
        GTEST_SKIP() << "the library's folder is unknown";
    registry::TempPlatformRoot root;
    const QString library = kProgramDir + QStringLiteral("/libquorvanet.so");

    EXPECT_FALSE(CreatesAny()) << "not registered yet";
    ASSERT_EQ(RunRegistrationTool(kProgramDir, {QStringLiteral("/s"), library}), 0);
    EXPECT_EQ(registry::ClassIdOfProgId(QStringLiteral("quorvanet.clsAttDoc")),
              QStringLiteral("{B5760B1C-F1ED-4BC4-90F0-FE54D54B10E3}"));
    EXPECT_EQ(registry::ClassIdOfProgId(QStringLiteral("quorvanet.clsQuorvanet")),
              QStringLiteral("{4976B51C-B026-4767-8B30-7B418A5FA6E5}"));
    EXPECT_EQ(registry::ServerFileOfProgId(QStringLiteral("quorvanet.clsFunc")), library);
    EXPECT_TRUE(CreatesAll());

    ASSERT_EQ(RunRegistrationTool(kProgramDir, {QStringLiteral("/s"), QStringLiteral("/u"), library}), 0);
    EXPECT_FALSE(CreatesAny()) << "unregistered again";
}

} // namespace
