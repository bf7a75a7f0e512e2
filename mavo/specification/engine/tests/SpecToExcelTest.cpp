// The specification written into a workbook: where it goes in the plain and
// the document-filing mode, the layout chosen by the array's form, and each
// formatting pass, on the real spreadsheet model and library.
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/SpecFormA.h"
#include "mavo/specification/engine/tests/SpecWorkbookFixture.h"
#include "norwel/IclsNorwel.h"
#include "platform/basic/tests/QtPrinters.h"
#include "quorvanet/IclsAttDoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using workbook_test::SpecWorkbookTest;

class WriteSpec : public SpecWorkbookTest {
protected:
    // The sheet the last run wrote: the active sheet of the running application.
    excel::Worksheet Written() const { return Running().ActiveSheet(); }
    QString Text(const excel::Worksheet& ws, int row, int col) const { return ws.Cells(row, col).Text().toString(); }
    static SpecArray SmallFormA()
    {
        return FormA({{"", "", "", "", "Детали"}, {"А4", "", "1", "АБВГ.301121.002", "Плита", "1"}});
    }
    // A project file on disk whose register holds the designation's sheet,
    // with a marker cell on it; designation empty: no sheet registered.
    void FileProject(const QString& file, const QString& oboz)
    {
        excel::Application app = excel::Application::Create();
        excel::Workbook book = app.Workbooks().Add();
        goNorwel->FindSPIS(book, gsExcelFontName);
        if (!oboz.isEmpty()) {
            const excel::Worksheet sheet = AddRegisteredSheet(book, oboz);
            goNorwel->Blank(gsExcelFontName, false, sheet);
            goNorwel->ColumnsWidthAndHead_SPA(gsExcelFontName, false);
            sheet.Range("D5").setValue("старое");
        }
        book.SaveAs(file);
        app.setDisplayAlerts(false);
        app.Quit();
    }
};

TEST_F(WriteSpec, PlainModeMakesANewWorkbookWithTheSheetNamedAfterTheDesignation)
{
    struct Case {
        bool withTemplate;
        QString izme;
        QString sheet;
        QString book;
    } cases[] = {
        {true, "", "АБВГ.301121.001", "norwel1"},
        {false, "", "АБВГ.301121.001", "Книга1"},
        {false, "3", "АБВГ.301121.001(3)", "Книга1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.book.toStdString() + " " + c.izme.toStdString());
        QTemporaryDir empty;
        gsAppPath = c.withTemplate ? QStringLiteral(MAVO_PROGRAM_DIR) : empty.path();
        ASSERT_EQ(QFileInfo::exists(QDir(MAVO_PROGRAM_DIR).filePath("norwel.xltx")), true);
        goAttDoc->aIzme(c.izme);
        presented.clear();
        ASSERT_TRUE(Write(SmallFormA(), false));
        const excel::Application app = Running();
        EXPECT_EQ(app.Workbooks().Count(), 1);
        EXPECT_EQ(app.ActiveWorkbook().Name(), c.book);
        EXPECT_TRUE(app.ActiveWorkbook().Path().isEmpty()) << "left unsaved";
        EXPECT_EQ(Written().Name(), c.sheet);
        EXPECT_EQ(Text(Written(), 3, 4), "АБВГ.301121.002");
        EXPECT_TRUE(app.Visible());
        EXPECT_EQ(app.ActiveWindow().Zoom(), 100);
        EXPECT_EQ(presented, QStringList{c.sheet}) << "shown once";
        EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join('\n').toStdString();
        // A second run writes into a workbook of its own.
        ASSERT_TRUE(Write(SmallFormA(), false));
        EXPECT_EQ(Running().Workbooks().Count(), 2);
        QuitAll();
    }
}

TEST_F(WriteSpec, TheLastColumnOfTheArrayChoosesTheLayout)
{
    struct Case {
        int lastCol;
        qint32 state;
    } cases[] = {{6, 1}, {15, 3}, {11, 3}, {7, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastCol);
        SpecArray arr(3, c.lastCol);
        const QStringList headings{"Формат", "Зона", "Поз.", "Обозначение", "Наименование", "Кол."};
        for (int k = 0; k < headings.size(); ++k)
            arr(0, k) = headings[k];
        if (c.lastCol == 6) {
            arr(0, 6) = "Приме-\nчание";
        } else {
            arr(0, 5) = "Кол. на исполн.";
            arr(0, c.lastCol) = "Примечание";
        }
        arr(2, 4) = QStringLiteral("Детали");
        ASSERT_TRUE(Write(arr, false));
        excel::Worksheet ws = Written();
        EXPECT_EQ(goNorwel->StateOfDocument(&ws), c.state);
        QuitAll();
    }
}

TEST_F(WriteSpec, SectionTitlesAreCentredAndUnderlinedAndOnlyTheWholeTitle)
{
    ASSERT_TRUE(Write(FormA({{"", "", "", "", "Документация"},
                             {"", "", "", "", "Детали"},
                             {"", "", "", "", "Детали крепления"},
                             {"", "", "", "", "Стандартные изделия"},
                             {"", "", "", "", "Детали"}}),
                      false));
    const excel::Worksheet ws = Written();
    for (int row : {2, 3, 5, 6}) {
        EXPECT_EQ(ws.Cells(row, 5).Font().Underline().toDouble(), excel::xlUnderlineStyleSingle) << row;
        EXPECT_EQ(ws.Cells(row, 5).HorizontalAlignment().toDouble(), excel::xlCenter) << row;
    }
    EXPECT_NE(ws.Cells(4, 5).Font().Underline().toDouble(), excel::xlUnderlineStyleSingle);
}

TEST_F(WriteSpec, NotesGetRaisedUnitsAndSymbolsStandRight)
{
    gsSymbolOriginal = QStringLiteral("О");
    ASSERT_TRUE(Write(FormA({{"", "", "1", "АБВГ.1", "Лист", "1", "2,5 м2 и 3 м2"},
                             {"", "", "2", "АБВГ.2", "Брус", "1", "0,1 м3"},
                             {"", "", "3", "АБВГ.3", "Вал", "1", "О"},
                             {"", "", "4", "АБВГ.4", "Ось", "1", "м"}}),
                      false));
    const excel::Worksheet ws = Written();
    const excel::Range first = ws.Cells(2, 7);
    EXPECT_TRUE(first.Characters(6, 1).Font().Superscript().toBool()) << "the 2 after the first м";
    EXPECT_FALSE(first.Characters(5, 1).Font().Superscript().toBool());
    EXPECT_FALSE(first.Characters(13, 1).Font().Superscript().toBool()) << "only the first unit";
    EXPECT_TRUE(ws.Cells(3, 7).Characters(6, 1).Font().Superscript().toBool());
    EXPECT_EQ(ws.Cells(4, 7).HorizontalAlignment().toDouble(), excel::xlRight);
    EXPECT_EQ(ws.Cells(5, 7).HorizontalAlignment().toDouble(), excel::xlLeft);
    EXPECT_EQ(ws.Cells(1, 7).HorizontalAlignment().toDouble(), excel::xlCenter) << "the heading";
}

TEST_F(WriteSpec, PositionSizesFollowTheFont)
{
    struct Case {
        QString font;
        double shortSize, longSize;
    } cases[] = {{"ISOCPEUR", 14, 12}, {"Arial", 12, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font.toStdString());
        gsExcelFontName = c.font;
        ASSERT_TRUE(Write(FormA({{"", "", "12", "АБВГ.1", "Вал", "1"}, {"", "", "101 ", "АБВГ.2", "Ось", "1"}}), false));
        const excel::Worksheet ws = Written();
        EXPECT_EQ(ws.Cells(2, 3).Font().Size().toDouble(), c.shortSize);
        EXPECT_EQ(ws.Cells(3, 3).Font().Size().toDouble(), c.longSize) << "trimmed, three characters";
        QuitAll();
    }
}

TEST_F(WriteSpec, RepeatedExecutionDesignationsShowOnlyTheirSuffix)
{
    ASSERT_TRUE(Write(FormA({{"", "", "", "", "Детали"},
                             {"А4", "", "1", "АБВГ.123456.001", "Плита", "1"},
                             {"А4", "", "2", "АБВГ.123456.001-01", "Плита", "1"},
                             {"А4", "", "3", "АБВГ.123456.001-02", "Плита", "1"},
                             {"А4", "", "4", "АБВГ.123456.002-01", "Ось", "1"},
                             {"", "", "", "", ""},
                             {"", "", "", "", "Стандартные изделия"},
                             {},
                             {"А4", "", "5", "АБВГ.123456.002-02", "Ось", "1"}}),
                      false));
    const excel::Worksheet ws = Written();
    const int keyLength = QStringLiteral("АБВГ.123456.001").size();
    for (int row : {4, 5}) {
        EXPECT_EQ(ws.Cells(row, 1).Font().ColorIndex().toDouble(), 2) << row;
        EXPECT_EQ(ws.Cells(row, 4).Characters(1, keyLength).Font().ColorIndex().toDouble(), 2) << row;
        EXPECT_NE(ws.Cells(row, 4).Characters(keyLength + 1, 3).Font().ColorIndex().toDouble(), 2) << row;
    }
    EXPECT_NE(ws.Cells(3, 1).Font().ColorIndex().toDouble(), 2) << "the base row stays";
    EXPECT_NE(ws.Cells(6, 1).Font().ColorIndex().toDouble(), 2) << "another base: shown whole";
    // A section title between: the format goes white, the designation stays whole.
    EXPECT_EQ(ws.Cells(10, 1).Font().ColorIndex().toDouble(), 2);
    EXPECT_NE(ws.Cells(10, 4).Characters(1, 1).Font().ColorIndex().toDouble(), 2);
}

TEST_F(WriteSpec, TwoGostLinesOfARolledMetalMakeAFraction)
{
    ASSERT_TRUE(Write(FormA({{"", "", "", "", "Материалы"},
                             {"", "", "", "", "Круг"},
                             {"", "", "", "", "В12 ГОСТ 2590-2006"},
                             {"", "", "", "", "Ст3 ГОСТ 535-2005", "0,5 кг"}}),
                      false));
    const excel::Worksheet ws = Written();
    EXPECT_EQ(ws.Cells(3, 5).HorizontalAlignment().toDouble(), excel::xlCenter);
    EXPECT_EQ(ws.Cells(4, 5).Font().Underline().toDouble(), excel::xlUnderlineStyleSingle);
    EXPECT_EQ(ws.Cells(4, 5).VerticalAlignment().toDouble(), excel::xlBottom);
    EXPECT_EQ(ws.Cells(5, 5).VerticalAlignment().toDouble(), excel::xlTop);
    EXPECT_NE(ws.Cells(5, 5).Font().Underline().toDouble(), excel::xlUnderlineStyleSingle);
}

TEST_F(WriteSpec, TheLetterOfAThreadSizeBecomesTheMultiplicationSign)
{
    const SpecArray arr = FormA({{"", "", "1", "", "Болт M10x1,25"}, {"", "", "2", "", "Гайка M10 х 1,25"}, {"", "", "3", "", "Шайба 10x2"}});
    gbReplaceXOnMultiplicationSign = false;
    ASSERT_TRUE(Write(arr, false));
    EXPECT_EQ(Text(Written(), 2, 5), "Болт M10x1,25");
    QuitAll();

    gbReplaceXOnMultiplicationSign = true;
    ASSERT_TRUE(Write(arr, false));
    const excel::Worksheet ws = Written();
    EXPECT_EQ(Text(ws, 2, 5), QString("Болт M10") + QChar(0x00D7) + "1,25");
    EXPECT_EQ(Text(ws, 3, 5), QString("Гайка M10 ") + QChar(0x00D7) + " 1,25") << "the Cyrillic letter";
    EXPECT_EQ(Text(ws, 4, 5), "Шайба 10x2") << "no M before it";
    const excel::Font sign = ws.Cells(2, 5).Characters(9, 1).Font();
    EXPECT_EQ(sign.Size().toDouble(), 20);
    EXPECT_FALSE(sign.Italic().toBool());
}

TEST_F(WriteSpec, TheNotesBlockAndTheVariableDataHeadingAreMerged)
{
    SetExecutions({{"00", "АБВГ.301121.001"}, {"01", "АБВГ.301121.001"}});
    gbVariableDataA = true;
    ASSERT_TRUE(Write(FormA({{"", "", "", "Переменные данные", "для исполнений"},
                             {"", "", "", "", "АБВГ.301121.001-01"},
                             {"", "", "", "Примечания.", ""},
                             {"", "", "", "1 Первое", ""},
                             {"", "", "", "", ""},
                             {"", "", "", "Не в блоке", ""}}),
                      false));
    gbVariableDataA = false;
    const excel::Worksheet ws = Written();
    EXPECT_EQ(ws.Range("D2").MergeArea().Address(), "$D$2:$E$2");
    EXPECT_EQ(Text(ws, 2, 4), "Переменные данные для исполнений");
    EXPECT_EQ(ws.Range("D2").Font().Underline().toDouble(), excel::xlUnderlineStyleSingle);
    EXPECT_EQ(ws.Cells(3, 5).Font().Underline().toDouble(), excel::xlUnderlineStyleSingle) << "the execution's heading";
    EXPECT_EQ(ws.Range("D4").MergeArea().Address(), "$D$4:$E$4");
    EXPECT_EQ(ws.Range("D5").MergeArea().Address(), "$D$5:$E$5");
    EXPECT_EQ(ws.Range("D7").MergeArea().Address(), "$D$7") << "the block ends at the empty row";
}

// Every execution's heading lines are marked, also when two executions
// share a litera: each litera is the one below its own designation.
TEST_F(WriteSpec, EachExecutionOfOneLiteraHasItsLiteraLineMarked)
{
    SetExecutions({{"00", "АБВГ.301121.001", "К0", "О"}, {"01", "АБВГ.301121.001", "К1", "О"}});
    gbVariableDataA = true;
    ASSERT_TRUE(Write(FormA({{"", "", "", "Переменные данные", "для исполнений"},
                             {"", "", "", "", "АБВГ.301121.001"},
                             {},
                             {"", "", "", "", "Лит. \"О\""},
                             {"", "", "1", "АБВГ.301121.002", "Плита", "1"},
                             {"", "", "", "", "АБВГ.301121.001-01"},
                             {},
                             {"", "", "", "", "Лит. \"О\""},
                             {"", "", "2", "АБВГ.301121.003", "Ребро", "2"}}),
                      false));
    gbVariableDataA = false;
    const excel::Worksheet ws = Written();
    for (int row : {3, 5, 7, 9}) {
        EXPECT_EQ(ws.Cells(row, 5).Font().Underline().toDouble(), excel::xlUnderlineStyleSingle) << row;
        EXPECT_EQ(ws.Cells(row, 5).HorizontalAlignment().toDouble(), excel::xlCenter) << row;
    }
    EXPECT_NE(ws.Cells(6, 5).Font().Underline().toDouble(), excel::xlUnderlineStyleSingle) << "a record's name";
}

TEST_F(WriteSpec, AFormattingPassStopsAfterTwentyOneEmptyRows)
{
    std::vector<QStringList> rows{{"", "", "12", "АБВГ.1", "Вал", "1"}};
    for (int i = 0; i < 21; ++i)
        rows.push_back({});
    rows.push_back({"", "", "12", "АБВГ.2", "Ось", "1"});
    ASSERT_TRUE(Write(FormA(rows), false));
    const excel::Worksheet ws = Written();
    EXPECT_EQ(ws.Cells(2, 3).Font().Size().toDouble(), 14);
    EXPECT_NE(ws.Cells(24, 3).Font().Size().toDouble(), 14) << "past the stop";
}

TEST_F(WriteSpec, FilingModeCreatesAndSavesTheProjectFileWithItsRegister)
{
    ASSERT_FALSE(QFileInfo::exists(ProjectFile()));
    ASSERT_TRUE(Write(SmallFormA(), true));
    EXPECT_TRUE(QFileInfo(ProjectFile()).isFile()) << "saved once, empty";
    const excel::Application app = Running();
    const excel::Workbook book = app.ActiveWorkbook();
    EXPECT_EQ(book.FullName(), ProjectFile());
    EXPECT_EQ(book.FileFormat(), 56) << "the format named under version 12";
    QStringList names;
    for (const excel::Worksheet& ws : book.Worksheets())
        names << ws.Name();
    EXPECT_TRUE(names.contains("список")) << names.join(',').toStdString();
    EXPECT_TRUE(names.contains("АБВГ.301121.001")) << names.join(',').toStdString();
    EXPECT_FALSE(goNorwel->SheetSpecByOboz(book, "АБВГ.301121.001", QString(), gsExcelFontName).IsNothing());
    EXPECT_EQ(Text(book.Worksheets()("АБВГ.301121.001"), 3, 4), "АБВГ.301121.002");
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join('\n').toStdString();
}

TEST_F(WriteSpec, FilingADocumentWhoseAttributesTheLoadDidNotReadSaysWhatToDo)
{
    goAttDoc->aOboz(QString());
    ASSERT_TRUE(Write(SmallFormA(), true));
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_TRUE(boxes.Prompts().first().startsWith("Документ в базу данных не добавлен"));
    EXPECT_TRUE(boxes.Prompts().first().contains("«Загрузка»")) << boxes.Prompts().first().toStdString();
    EXPECT_TRUE(boxes.Prompts().first().contains("загрузите спецификацию снова"));
}

TEST_F(WriteSpec, ARegisteredSpecificationIsOverwrittenOnlyAfterOk)
{
    FileProject(ProjectFile(), goAttDoc->aOboz());
    // The user's own application shows the workbook.
    excel::Application app = excel::Application::Create();
    app.setVisible(true);
    const excel::Workbook book = app.Workbooks().Open(ProjectFile());
    const excel::Worksheet sheet = book.Worksheets()("АБВГ.301121.001");

    boxes.Answer(desktop::vbCancel);
    EXPECT_FALSE(Write(SmallFormA(), true));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt, "Срецификация АБВГ.301121.001 содержит данные.\r\nПри продолжении все данные "
                                       "будут замещены.\r\n\r\nДля продолжения нажмите OK.");
    EXPECT_EQ(boxes.Boxes()[0].buttons & 7, desktop::vbOKCancel);
    EXPECT_EQ(sheet.Range("D5").Text().toString(), "старое") << "Cancel leaves the sheet untouched";
    EXPECT_EQ(app.Workbooks().Count(), 1) << "nothing else opened";

    boxes.Clear();
    boxes.Answer(desktop::vbOK);
    EXPECT_TRUE(Write(SmallFormA(), true));
    EXPECT_EQ(sheet.Range("D3").Text().toString(), "АБВГ.301121.002");
    EXPECT_EQ(sheet.Range("D5").Text().toString(), "");
}

TEST_F(WriteSpec, WithSideFilesAndNoRegisteredSheetThePersonChoosesTheWorkbook)
{
    FileProject(ProjectFile(), QString());
    FileProject(SideFile("2"), QString());
    ui.choice = PathCombine(folder, "Другой.xlsx");
    EXPECT_FALSE(Write(SmallFormA(), true));
    EXPECT_EQ(boxes.Prompts(), QStringList{"Файл не выбран. Cпецификация выведена не будет"});
    EXPECT_EQ(ui.calls, (QStringList{"activate|Выбор файла для вывода спецификации",
                                     "choose|Выбор файла для вывода спецификации|Microsoft Excel Files (*.xlsx)|*.xlsx|"
                                         + folder}));
    QuitAll();

    boxes.Clear();
    ui.choice = SideFile("2");
    ASSERT_TRUE(Write(SmallFormA(), true));
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join('\n').toStdString();
    const excel::Workbook side = Running().Workbooks().Open(SideFile("2"));
    EXPECT_FALSE(goNorwel->SheetSpecByOboz(side, goAttDoc->aOboz(), QString(), gsExcelFontName).IsNothing());
}

// A damaged project workbook is named with the reason and the place of the
// damage; nothing is written into it.
TEST_F(WriteSpec, ADamagedProjectWorkbookIsNamedWithItsReason)
{
    {
        QFile file(ProjectFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("PK\x03\x04 not the rest of a workbook");
    }
    EXPECT_FALSE(Write(SmallFormA(), true));
    ASSERT_EQ(boxes.Prompts().size(), 1);
    const QString expected = "Не доступен файл\r\n" + ProjectFile() + "\r\nФайл " + ProjectFile()
                             + " не может быть прочитан: файл повреждён (";
    EXPECT_TRUE(boxes.Prompts()[0].startsWith(expected)) << boxes.Prompts()[0].toStdString();
    QFile file(ProjectFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("PK\x03\x04 not the rest of a workbook"));
}

TEST_F(WriteSpec, ARegisteredSheetThatIsNoSpecificationIsRefused)
{
    FileProject(ProjectFile(), goAttDoc->aOboz());
    {
        excel::Application app = excel::Application::Create();
        const excel::Workbook book = app.Workbooks().Open(ProjectFile());
        excel::Worksheet sheet = book.Worksheets()("АБВГ.301121.001");
        goNorwel->Blank_VPA(sheet, gsExcelFontName, false);
        book.Save();
        app.Quit();
    }
    EXPECT_FALSE(Write(SmallFormA(), true));
    EXPECT_EQ(boxes.Prompts(), QStringList{"Это не спецификация!"});
    EXPECT_TRUE(Running().IsNothing()) << "an application that is not shown is quit";
}

TEST_F(WriteSpec, WithoutTheApplicationNothingIsWritten)
{
    registry::TempPlatformRoot unregistered;
    EXPECT_FALSE(Write(SmallFormA(), false));
    EXPECT_EQ(boxes.Prompts(), QStringList{"Нет доступа к MS Excel"});
}

TEST_F(WriteSpec, FormingIsCalledOnTheWrittenSheetAndItsFailureStopsNothing)
{
    // Until the library forms pages, Forming answers its failure; the sheet
    // stays the edit sheet and the run still succeeds.
    ASSERT_TRUE(Write(SmallFormA(), false, true));
    excel::Worksheet ws = Written();
    const qint32 state = goNorwel->StateOfDocument(&ws);
    EXPECT_TRUE(state == goNorwel->SPA_EDIT() || state == goNorwel->SPA_FORM()) << state;
    EXPECT_TRUE(Running().Visible());
}

TEST(ProjectFiles, FolderAndNameMeanThemselvesWhateverTheirCharacters)
{
    QTemporaryDir root;
    for (const QString& name : {QString("Про[е]кт#1?"), QString("Проект*"), QString("Проект")}) {
        SCOPED_TRACE(name.toStdString());
        const QString dir = QDir(root.path()).filePath(name);
        ASSERT_TRUE(QDir().mkpath(dir));
        for (const char* file : {"Кр[1].xlsx", "Кр[1]_2.xlsx", "Кр[1]_.xlsx", "Кр1_3.xlsx", "Кр[1]_4.xls",
                                 "Кр[1]абв.xlsx", "Другой_1.xlsx"}) {
            QFile f(QDir(dir).filePath(QString::fromUtf8(file)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        QStringList found = ProjXlsFiles(dir, "Кр[1]");
        ASSERT_FALSE(found.isEmpty());
        EXPECT_EQ(found.takeFirst(), QDir(dir).filePath("Кр[1].xlsx")) << "the project file first";
        found.sort();
        EXPECT_EQ(found, (QStringList{QDir(dir).filePath("Кр[1]_.xlsx"), QDir(dir).filePath("Кр[1]_2.xlsx")}));
        EXPECT_TRUE(IsProjXlsFile(dir, "Кр[1]", QDir(dir).filePath("КР[1]_2.XLSX"))) << "case aside";
        EXPECT_FALSE(IsProjXlsFile(dir, "Кр[1]", QDir(root.path()).filePath("Кр[1]_2.xlsx"))) << "another folder";
        EXPECT_FALSE(IsProjXlsFile(dir, "Кр?1?", QDir(dir).filePath("Кр[1]_2.xlsx")));
    }
}

} // namespace
