#include "mavo/specification/engine/tests/SpecWorkbookFixture.h"

#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/tests/SpecWorkbookGlobals.h"
#include "norwel/clsNorwel.h"
#include "platform/com/RunningObjects.h"
#include "quorvanet/clsAttDoc.h"

#include <QProcess>

namespace workbook_test {

std::unique_ptr<registry::TempPlatformRoot> SpecWorkbookTest::s_root;

void SpecWorkbookTest::SetUpTestSuite()
{
    EngineTest::SetUpTestSuite();
    s_root = std::make_unique<registry::TempPlatformRoot>();
    QProcess tool;
    tool.start(QStringLiteral(MAVO_REGSVR), {QStringLiteral("/s"), QStringLiteral(MAVO_EXCEL_LIBRARY)});
    ASSERT_TRUE(tool.waitForFinished(20000));
    ASSERT_EQ(tool.exitCode(), 0) << "the spreadsheet application is registered";
}

void SpecWorkbookTest::TearDownTestSuite()
{
    s_root.reset();
    EngineTest::TearDownTestSuite();
}

void SpecWorkbookTest::SetUp()
{
    EngineTest::SetUp();
    folder = projects.path();
    UseSpecWorkbookGlobals();
    ExcelHost::SetHooks([this] {
        excel::Host host;
        host.presenter = [this](const excel::Application& app) { presented << app.ActiveSheet().Name(); };
        host.prompter = [this](const QString&, const QString& text, bool) {
            prompts << text;
            return excel::PromptAnswer::No;
        };
        return host;
    });
}

void SpecWorkbookTest::TearDown()
{
    QuitAll();
    ExcelHost::SetHooks({});
    goNorwel.reset();
    goAttDoc.reset();
    gbDovrelDocSystem = false;
    EngineTest::TearDown();
}

QString SpecWorkbookTest::ProjectFile() const
{
    return PathCombine(folder, project + gsXlsExt);
}

QString SpecWorkbookTest::SideFile(const QString& text) const
{
    return PathCombine(folder, project + QLatin1Char('_') + text + gsXlsExt);
}

SpecArray SpecWorkbookTest::FormA(const std::vector<QStringList>& rows)
{
    SpecArray arr(int(rows.size()), 6);
    const QStringList headings{"Формат", "Зона", "Поз.", "Обозначение", "Наименование", "Кол.", "Приме-\nчание"};
    for (int c = 0; c <= 6; ++c)
        arr(0, c) = headings[c];
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size() && c <= 6; ++c)
            arr(int(r) + 1, c) = rows[r][c];
    return arr;
}

bool SpecWorkbookTest::Write(const SpecArray& arr, bool filing, bool forming)
{
    gbDovrelDocSystem = filing;
    return SpecToExcel(arr, 1, forming, forming, project, folder, &ui);
}

excel::Worksheet SpecWorkbookTest::AddRegisteredSheet(excel::Workbook& book, const QString& oboz)
{
    const QString kept = goAttDoc->aOboz();
    goAttDoc->aOboz(oboz);
    goNorwel->FindSPIS(book, gsExcelFontName);
    excel::Worksheet sheet = book.Worksheets().Add();
    QString o = oboz, izme, shee;
    qint32 colour = 0;
    bool isNew = true, noChange = true;
    goNorwel->NewWorksheetName(sheet, *goAttDoc, o, izme, shee, colour, isNew, noChange, gsExcelFontName);
    goNorwel->AttribsToSPIS(sheet, *goAttDoc, gsExcelFontName);
    goAttDoc->aOboz(kept);
    return sheet;
}

excel::Application SpecWorkbookTest::Running()
{
    return excel::Application(com::GetObject(QStringLiteral("Excel.Application")));
}

void SpecWorkbookTest::QuitAll()
{
    for (excel::Application app = Running(); !app.IsNothing(); app = Running()) {
        app.setDisplayAlerts(false);
        app.Quit();
    }
}

} // namespace workbook_test
