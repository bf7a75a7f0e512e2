// Creation by ProgID through the registration, and attaching through the
// table of running objects.
#include "platform/com/ComCreate.h"
#include "platform/com/RunningObjects.h"
#include "platform/excel/tests/ModelFixture.h"

#include <QProcess>

using namespace excel;

namespace {

const QString kProgId = QStringLiteral("Excel.Application");

int RunRegistrationTool(const QStringList& args)
{
    QProcess tool;
    tool.start(QStringLiteral(MAVO_REGSVR), args);
    return tool.waitForFinished(20000) && tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

TEST(ServerTest, OnlyARegisteredLibraryCreatesTheApplication)
{
    registry::TempPlatformRoot root;
    QString error;
    EXPECT_EQ(com::CreateObject(kProgId, &error), nullptr);
    EXPECT_TRUE(error.contains(kProgId)) << error.toStdString();

    ASSERT_EQ(RunRegistrationTool({QStringLiteral("/s"), QStringLiteral(MAVO_EXCEL_LIBRARY)}), 0);
    Application created(com::CreateObject(kProgId));
    ASSERT_FALSE(created.IsNothing());
    EXPECT_EQ(created.Version(), QStringLiteral("12.0"));

    // Attaching gives the earliest live instance; a second one runs beside.
    Application attached(com::GetObject(kProgId));
    EXPECT_EQ(attached, created);
    Application hidden(com::CreateObject(kProgId));
    EXPECT_FALSE(hidden == created);
    EXPECT_EQ(Application(com::GetObject(kProgId)), created);
    created.Workbooks().Add();
    created.Quit();
    EXPECT_EQ(Application(com::GetObject(kProgId)), hidden) << "after Quit the next one";
    hidden.Quit();
    EXPECT_EQ(com::GetObject(kProgId), nullptr);
    EXPECT_TRUE(Application(std::make_shared<com::IObject>()).IsNothing()) << "not ours";
}

} // namespace
