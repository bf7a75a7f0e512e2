// The library is created by its ProgID through the registration, and keeps
// the functions object handed to it.
#include "norwel/IclsNorwel.h"
#include "norwel/clsNorwel.h"
#include "platform/com/ComCreate.h"
#include "platform/registry/ClassRegistry.h"
#include "platform/registry/TempPlatformRoot.h"
#include "quorvanet/clsFunc.h"
#include "quorvanet/tests/RegistrationRun.h"

#include <gtest/gtest.h>

namespace {

using quorvanet_test::RunRegistrationTool;

const QString kProgramDir = QStringLiteral(MAVO_PROGRAM_DIR);

TEST(NorwelServer, CreatedByProgIdWhileRegisteredAndTakesTheFunctionsObject)
{
    registry::TempPlatformRoot root;
    const QString library = kProgramDir + QStringLiteral("/libnorwel.so");
    EXPECT_FALSE(com::CreateObject(QStringLiteral("norwel.clsNorwel"))) << "not registered yet";
    ASSERT_EQ(RunRegistrationTool(kProgramDir, {QStringLiteral("/s"), library}), 0);
    EXPECT_EQ(registry::ServerFileOfProgId(QStringLiteral("norwel.clsNorwel")), library);

    const auto norwel = com::As<IclsNorwel>(com::CreateObject(QStringLiteral("norwel.clsNorwel")));
    ASSERT_TRUE(norwel);
    auto func = std::make_shared<clsFunc>();
    norwel->Func(func);
    const auto* object = dynamic_cast<const clsNorwel*>(norwel.get());
    ASSERT_TRUE(object);
    EXPECT_EQ(object->FuncObject(), func);
    EXPECT_EQ(norwel->SPB_FORM(), 4);

    ASSERT_EQ(RunRegistrationTool(kProgramDir, {QStringLiteral("/s"), QStringLiteral("/u"), library}), 0);
    EXPECT_FALSE(com::CreateObject(QStringLiteral("norwel.clsNorwel")));
}

} // namespace
