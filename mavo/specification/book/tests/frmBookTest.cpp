// The visible workbook: opened when the writer makes the application
// visible, its sheets as their printed pages, and what the person does with
// them: save, save as, print, export, close.
#include "mavo/common/ExcelHost.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/book/frmBook.h"
#include "mavo/specification/engine/SpecToExcel.h"
#include "norwel/clsNorwel.h"
#include "platform/com/RunningObjects.h"
#include "platform/desktop/MsgBox.h"
#include "platform/excel/render/DrawListBuilder.h"
#include "platform/forms/Screenshot.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include "platform/fs/tests/FullDisk.h"
#include "quorvanet/clsAttDoc.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

excel::Application RunningBookApplication()
{
    return excel::Application(com::GetObject(QStringLiteral("Excel.Application")));
}

// "Pages" and "Page size" of pdfinfo; empty without poppler's tools.
QString PdfPages(const QString& file)
{
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
        return {};
    QProcess info;
    info.start("pdfinfo", {file});
    info.waitForFinished(20000);
    QStringList wanted;
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:") || line.startsWith("Page size:"))
            wanted << line.simplified();
    return wanted.join('|');
}

class BookWindow : public FormsTest {
protected:
    void SetUp() override
    {
        gsAppEXEName = QStringLiteral("mavo_book_test");
        GetSettingReg();
        gsAppPath = QStringLiteral(MAVO_PROGRAM_DIR);
        gsExcelFontName = QStringLiteral("ISOCPEUR");
        gbDovrelDocSystem = false;
        goNorwel = std::make_shared<clsNorwel>();
        goAttDoc = std::make_shared<clsAttDoc>();
        goAttDoc->aOboz(QStringLiteral("АБВГ.301121.001"));
        gsArrVar.ReDim(15, 0);
        gsArrVar(4, 0) = QStringLiteral("АБВГ.301121.001");
        gsArrVar(6, 0) = QStringLiteral("00");
        ExcelHost::SetHooks({});
        ExcelHost::FileSaveDialog = [this](QWidget*, const QString& title, const QString& proposed, const QString&) {
            dialogs << title + QLatin1Char('|') + proposed;
            return chosen;
        };
        app = excel::Application::Create();
    }
    void TearDown() override
    {
        if (frmBook* book = frmBook::Shown()) {
            boxes.Answer(desktop::vbNo);
            book->Unload();
        }
        for (excel::Application a = RunningBookApplication(); !a.IsNothing(); a = RunningBookApplication()) {
            a.setDisplayAlerts(false);
            a.Quit();
        }
        goNorwel.reset();
        goAttDoc.reset();
        gsArrVar.Erase();
        FormsTest::TearDown();
    }
    // A form-A specification of the given number of parts, written in the
    // plain mode, which shows it.
    frmBook* WriteAndShow(int parts, bool bForming = false)
    {
        SpecArray arr(parts * 2 + 2, 6);
        const QStringList headings{"Формат", "Зона", "Поз.", "Обозначение", "Наименование", "Кол.", "Приме-\nчание"};
        for (int c = 0; c <= 6; ++c)
            arr(0, c) = headings[c];
        arr(2, 4) = "Детали";
        for (int i = 1; i <= parts; ++i) {
            const int r = 2 + 2 * i;
            arr(r, 0) = "А4";
            arr(r, 2) = QString::number(i);
            arr(r, 3) = QString("АБВГ.711141.%1").arg(i, 3, 10, QChar('0'));
            arr(r, 4) = "Деталь " + QString::number(i);
            arr(r, 5) = "01";
        }
        EXPECT_TRUE(SpecToExcel(arr, 1, bForming, bForming, "Кронштейн", folder.path(), nullptr));
        return frmBook::Shown();
    }

    desktop::MsgBoxRecorder boxes;
    QTemporaryDir folder;
    QString chosen;
    QStringList dialogs;
    excel::Application app;
};

TEST_F(BookWindow, TheWriterShowsTheWorkbookAsItsPrintedPages)
{
    frmBook* book = WriteAndShow(40);
    ASSERT_NE(book, nullptr) << "the application became visible";
    EXPECT_TRUE(book->isVisible());
    EXPECT_EQ(book->Caption(), "norwel1 — Маво 1.01");
    ASSERT_EQ(book->tsSheets->Count(), 1);
    EXPECT_EQ(book->tsSheets->TabCaption(1), "АБВГ.301121.001");
    const excel::render::DrawList list = excel::render::BuildDrawList(book->Sheet());
    ASSERT_GE(list.pages.size(), 2u) << "forty parts do not fit one page";
    ASSERT_EQ(book->PageImages().size(), list.pages.size());
    const QImage first = book->PageImages().front();
    EXPECT_EQ(first.width(), qRound(list.pages.front().width * 96 / 72.0));
    int dark = 0;
    for (int y = 0; y < first.height(); y += 2)
        for (int x = 0; x < first.width(); x += 2)
            dark += qGray(first.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 200) << "the page shows its texts";

    book->ZoomPercent(50);
    EXPECT_NEAR(book->PageImages().front().width(), first.width() / 2, 1);
    book->ZoomPercent(100);
    book->resize(1100, 800);
    forms::SaveScreenshot(*book, "frmBook");
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join('\n').toStdString();
}

TEST_F(BookWindow, AFormedSpecificationShowsItsPrintedSheets)
{
    frmBook* book = WriteAndShow(40, true);
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join('\n').toStdString();
    excel::Worksheet sheet = book->Sheet();
    EXPECT_EQ(goNorwel->StateOfDocument(&sheet), 2) << "formed for printing";
    const excel::render::DrawList list = excel::render::BuildDrawList(book->Sheet());
    ASSERT_GE(list.pages.size(), 2u);
    EXPECT_EQ(book->PageImages().size(), list.pages.size());
    book->resize(1100, 800);
    forms::SaveScreenshot(*book, "frmBook_formed");
}

TEST_F(BookWindow, TheSheetTabsShowEachSheetOfTheProjectWorkbook)
{
    gbDovrelDocSystem = true;
    frmBook* book = WriteAndShow(3);
    gbDovrelDocSystem = false;
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->Caption(), "Кронштейн.xlsx — Маво 1.01");
    ASSERT_EQ(book->tsSheets->Count(), 2);
    EXPECT_EQ(book->Sheet().Name(), "АБВГ.301121.001") << "the written sheet is the one shown";
    const int other = book->tsSheets->TabCaption(1) == "список" ? 1 : 2;
    book->tsSheets->SelectedItem(other);
    EXPECT_EQ(book->Sheet().Name(), "список");
    EXPECT_EQ(book->PageImages().size(), excel::render::BuildDrawList(book->Sheet()).pages.size());
}

TEST_F(BookWindow, SaveAsWritesAnXlsxWhoseTextsStayTexts)
{
    frmBook* book = WriteAndShow(3);
    ASSERT_NE(book, nullptr);
    chosen = QDir(folder.path()).filePath("Кронштейн");
    ASSERT_TRUE(book->mnuFileSaveAs_Click());
    const QString file = chosen + ".xlsx";
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(book->Book().FullName(), file);
    EXPECT_TRUE(book->Book().Saved());
    EXPECT_EQ(book->Caption(), "Кронштейн.xlsx — Маво 1.01");

    book->Sheet().Range("E20").setValue("добавлено");
    ASSERT_TRUE(book->mnuFileSave_Click()) << "saved where it is, no dialog";
    EXPECT_EQ(dialogs.size(), 1);

    excel::Application reader = excel::Application::Create();
    const excel::Workbook read = reader.Workbooks().Open(file, true);
    const excel::Worksheet sheet = read.Worksheets()("АБВГ.301121.001");
    EXPECT_TRUE(sheet.Range("F5").Value().IsText()) << "\"01\" stays a text";
    EXPECT_EQ(sheet.Range("F5").Text().toString(), "01");
    EXPECT_EQ(sheet.Range("E20").Text().toString(), "добавлено");
    reader.Quit();

    chosen.clear();
    EXPECT_FALSE(book->mnuFileSaveAs_Click()) << "a cancelled dialog writes nothing";
}

// A name that is a pipe, or a link to one, is refused by the window with the
// file and the reason, and the pipe stays as it was.
TEST_F(BookWindow, SavingOrExportingOntoAPipeSaysWhichFileAndWhy)
{
    frmBook* book = WriteAndShow(3);
    ASSERT_NE(book, nullptr);
    const QString pipe = QDir(folder.path()).filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString workbook = QDir(folder.path()).filePath("Кронштейн.xlsx");
    ASSERT_TRUE(QFile::link(pipe, workbook));
    chosen = workbook;
    EXPECT_FALSE(book->mnuFileSaveAs_Click());
    const QString exported = QDir(folder.path()).filePath("экспорт.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(exported).constData(), 0600), 0);
    chosen = exported;
    EXPECT_FALSE(book->mnuFileExport_Click());
    EXPECT_EQ(boxes.Prompts(),
              QStringList({"Книга не сохранена\r\nФайл " + workbook + " не может быть записан: это ссылка на " + pipe
                               + ", а там именованный канал, а не обычный файл",
                           "PDF не записан\r\nФайл " + exported
                               + " не может быть записан: это именованный канал, а не обычный файл"}));
    EXPECT_FALSE(QFileInfo(pipe).isFile());
    EXPECT_FALSE(QFileInfo(exported).isFile());
}

// A full disk: the window says so.
TEST_F(BookWindow, SavingOntoAFullDiskSaysTheDiskIsFull)
{
    MAVO_ON_A_SMALL_DISK();
    frmBook* book = WriteAndShow(3);
    ASSERT_NE(book, nullptr);
    (void)fs::FillDisk(folder.path());
    chosen = QDir(folder.path()).filePath("Кронштейн.xlsx");
    EXPECT_FALSE(book->mnuFileSaveAs_Click());
    EXPECT_EQ(boxes.Prompts(),
              QStringList{"Книга не сохранена\r\nФайл " + chosen + " не может быть записан: диск заполнен"});
    EXPECT_FALSE(QFileInfo::exists(chosen));
    EXPECT_EQ(QDir(folder.path()).entryList({"*.mavo-*"}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(BookWindow, PrintAndExportGiveThePagesOfTheRenderCommand)
{
    frmBook* book = WriteAndShow(40);
    ASSERT_NE(book, nullptr);
    const QString workbook = QDir(folder.path()).filePath("Кронштейн.xlsx");
    chosen = workbook;
    ASSERT_TRUE(book->mnuFileSaveAs_Click());

    ASSERT_TRUE(book->mnuFilePrint_Click());
    const QString printed = QDir(folder.path()).filePath("Кронштейн-АБВГ.301121.001.pdf");
    EXPECT_TRUE(QFileInfo(printed).isFile()) << "beside the workbook";

    chosen = QDir(folder.path()).filePath("экспорт");
    ASSERT_TRUE(book->mnuFileExport_Click());
    const QString exported = chosen + ".pdf";
    EXPECT_TRUE(QFileInfo(exported).isFile());
    EXPECT_EQ(dialogs.last(), "Экспорт в PDF|" + printed) << "the printed file's name is proposed";

    const QString rendered = QDir(folder.path()).filePath("render.pdf");
    QProcess command;
    command.start(QStringLiteral(MAVO_PROGRAM_DIR) + "/excel", {"render", workbook, "--pdf", rendered});
    ASSERT_TRUE(command.waitForFinished(60000));
    ASSERT_EQ(command.exitCode(), 0) << command.readAllStandardError().toStdString();
    const QString pages = PdfPages(rendered);
    if (pages.isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_TRUE(pages.contains(QRegularExpression("Pages: [2-9]"))) << pages.toStdString();
    EXPECT_EQ(PdfPages(exported), pages);
    EXPECT_EQ(PdfPages(printed), pages);
}

TEST_F(BookWindow, AnUnsavedWorkbookIsAskedAboutOnceWhenTheWindowCloses)
{
    frmBook* book = WriteAndShow(3);
    ASSERT_NE(book, nullptr);
    const QString question = "Сохранить изменения в книге «norwel1»?";

    boxes.Answer(desktop::vbCancel);
    EXPECT_FALSE(book->Unload(forms::vbFormControlMenu));
    EXPECT_EQ(boxes.Prompts(), QStringList{question});
    EXPECT_TRUE(book->IsLoaded()) << "Cancel keeps the window and the workbook";
    EXPECT_FALSE(RunningBookApplication().IsNothing());

    boxes.Clear();
    boxes.Answer(desktop::vbYes);
    chosen = QDir(folder.path()).filePath("при выходе.xlsx");
    EXPECT_TRUE(book->Unload(forms::vbFormControlMenu));
    EXPECT_EQ(boxes.Prompts(), QStringList{question}) << "one question, no second one from the application";
    EXPECT_TRUE(QFileInfo(chosen).isFile()) << "Yes saves a never-saved workbook under a chosen name";
    EXPECT_TRUE(RunningBookApplication().IsNothing()) << "closing the window closes the application";
    FlushDeletes();
    EXPECT_EQ(frmBook::Shown(), nullptr);
}

TEST_F(BookWindow, AnEndedSessionAsksNothingKeepsTheChangesInTheFileAndNamesNoNewOne)
{
    // Two workbooks with unsaved changes: one that has its file, one never saved.
    frmBook* book = WriteAndShow(3);
    ASSERT_NE(book, nullptr);
    const QString file = QDir(folder.path()).filePath("Кронштейн.xlsx");
    chosen = file;
    ASSERT_TRUE(book->mnuFileSaveAs_Click());
    book->Sheet().Range("E20").setValue("после сохранения");
    const excel::Workbook fresh = book->Book().Application().Workbooks().Add();
    fresh.Worksheets()(1).Range("A1").setValue("новая");
    ASSERT_FALSE(fresh.Saved());
    dialogs.clear();
    const QStringList before = QDir(folder.path()).entryList(QDir::Files);

    EXPECT_TRUE(book->Unload(forms::vbAppTaskManager));
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join('\n').toStdString();
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join('\n').toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), before) << "no new file";
    EXPECT_TRUE(RunningBookApplication().IsNothing());
    excel::Application reader = excel::Application::Create();
    const excel::Workbook read = reader.Workbooks().Open(file, true);
    EXPECT_EQ(read.Worksheets()("АБВГ.301121.001").Range("E20").Text().toString(), "после сохранения");
    reader.Quit();
}

TEST_F(BookWindow, TheApplicationsQuestionsGoThroughTheProgramsServices)
{
    excel::Application attached = ExcelHost::ExcelApplication();
    ASSERT_EQ(attached, app) << "the running application is attached";

    // An unsaved workbook closed with alerts on: the message service asks.
    const excel::Workbook book = attached.Workbooks().Add();
    book.Worksheets()(1).Range("A1").setValue("текст");
    boxes.Answer(desktop::vbNo);
    book.Close();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].IconName(), "question");
    EXPECT_EQ(boxes.Boxes()[0].title, "Microsoft Excel");

    // The save-as question is the program's save dialog; cancelled, False.
    chosen = QDir(folder.path()).filePath("книга.xlsx");
    EXPECT_EQ(attached.GetSaveAsFilename("Книга1", "Книга Microsoft Excel (*.xlsx),*.xlsx").toString(), chosen);
    chosen.clear();
    EXPECT_TRUE(attached.GetSaveAsFilename("Книга1", "Книга Microsoft Excel (*.xlsx),*.xlsx").IsBoolean());

    // Text widths in characters of the standard font, from the drawn fonts.
    const auto measure = ExcelHost::ProgramHooks().measurer;
    const double ten = measure("0123456789", "Arial", 10, false, false);
    EXPECT_GT(ten, 8);
    EXPECT_LT(ten, 14);
    EXPECT_GT(measure("0123456789", "Arial", 20, true, false), 1.8 * ten);
}

} // namespace
