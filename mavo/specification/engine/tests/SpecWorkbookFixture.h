#pragma once
// The set-up of the workbook writer's and reader's tests: the engine's test
// database, a temporary platform root where the spreadsheet application is
// registered, the real library objects, a project folder, recording host
// hooks and a recording stand-in of the specification window.
#include "mavo/common/ExcelHost.h"
#include "mavo/specification/engine/SpecToExcel.h"
#include "mavo/specification/engine/tests/EngineTestDb.h"
#include "platform/desktop/MsgBox.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

namespace workbook_test {

// The specification window as the writer sees it: the file dialog answers
// from the test, every call is recorded.
class RecordingOutputUi : public ISpecOutputUi {
public:
    QString ChooseWorkbook(const QString& title, const QString& filter, const QString& initDir) override
    {
        calls << QStringLiteral("choose|") + title + QLatin1Char('|') + filter + QLatin1Char('|') + initDir;
        return choice;
    }
    void ActivateByTitle(const QString& title) override { calls << QStringLiteral("activate|") + title; }
    forms::StatusBar* StatusBar() override { return nullptr; }

    QString choice;
    QStringList calls;
};

class SpecWorkbookTest : public engine_test::EngineTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The project file and a side file of the test's project.
    QString ProjectFile() const;
    QString SideFile(const QString& text) const;
    // A form-A array of the given rows (columns 0 to 6, row 0 the headings).
    static SpecArray FormA(const std::vector<QStringList>& rows);
    // Writes the array in the plain or the filing mode.
    bool Write(const SpecArray& arr, bool filing, bool forming = false);
    // A sheet of the workbook named after the designation and registered
    // under it in the workbook's register sheet.
    static excel::Worksheet AddRegisteredSheet(excel::Workbook& book, const QString& oboz);
    // The application the writer used (the earliest running one).
    static excel::Application Running();
    // Every running application quit.
    static void QuitAll();

    desktop::MsgBoxRecorder boxes;
    RecordingOutputUi ui;
    QTemporaryDir projects;
    QString project = QStringLiteral("Кронштейн");
    QString folder;
    QStringList presented;
    QStringList prompts;

private:
    static std::unique_ptr<registry::TempPlatformRoot> s_root;
};

} // namespace workbook_test
