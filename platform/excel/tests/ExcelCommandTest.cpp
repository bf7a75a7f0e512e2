// The command `excel` as a user runs it from the program folder: dump,
// render and make-template, their exit codes, and the templates the build
// made.
#include "platform/excel/tests/ModelFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

struct Result {
    int code = -1;
    QString out, err;
};

Result Excel(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(MAVO_PROGRAM_DIR "/excel"), args);
    Result r;
    if (!process.waitForFinished(60000))
        return r;
    r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

QString Text(const QString& file)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    return QString::fromUtf8(f.readAll());
}

// A description without its comment lines: what dump gives back.
QString WithoutComments(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeIf([](const QString& l) { return l.startsWith(QLatin1Char('#')); });
    return lines.join(QLatin1Char('\n'));
}

class ExcelCommandTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_F(ExcelCommandTest, DumpOfAFixtureEqualsItsExpectedText)
{
    // Two sheets; values of each kind, a formula, runs, a merge, edges of
    // several styles, a hidden column and row, a link, a view.
    sheet.setName(QStringLiteral("АБВГ(1)"));
    sheet.Range(QStringLiteral("A1")).setValue(QStringLiteral("Текст \"в кавычках\"\nи \\"));
    sheet.Range(QStringLiteral("B1")).setValue(0.1 + 0.2);
    sheet.Range(QStringLiteral("C1")).setValue(false);
    sheet.Range(QStringLiteral("D1")).setValue(1e20);
    sheet.Range(QStringLiteral("A2")).setFormula(QStringLiteral("=UPPER(A1)&\"-\""));
    sheet.Range(QStringLiteral("A3")).setValue(QStringLiteral("О1"));
    sheet.Range(QStringLiteral("A3")).Characters(2, 1).Font().setSubscript(true);
    sheet.Range(QStringLiteral("B3:C4")).Merge();
    sheet.Range(QStringLiteral("B3:C4")).setValue(QStringLiteral("Объединено"));
    sheet.Range(QStringLiteral("B3:C4")).Borders().setLineStyle(excel::xlContinuous);
    sheet.Range(QStringLiteral("B3:C4")).Borders(excel::xlEdgeBottom).setWeight(excel::xlThick);
    sheet.Range(QStringLiteral("A6:C6")).Borders(excel::xlEdgeBottom).setLineStyle(excel::xlDouble);
    sheet.Columns(5).setColumnWidth(0);
    sheet.Rows(5).setRowHeight(0);
    sheet.Range(QStringLiteral("F2")).Font().setColor(0x0000FF);
    sheet.Range(QStringLiteral("F2")).Interior().setColorIndex(36);
    app.ActiveWindow().setDisplayZeros(false);
    excel::Worksheet list = book.Worksheets().Add(excel::Worksheet(), sheet);
    list.setName(QStringLiteral("список"));
    list.Hyperlinks().Add(list.Range(QStringLiteral("A1")), QString(), QStringLiteral("'АБВГ(1)'!A1"), QString(),
                          QStringLiteral("АБВГ"));
    book.SaveAs(Path(QStringLiteral("fixture.xlsx")));

    const Result all = Excel({QStringLiteral("dump"), Path(QStringLiteral("fixture.xlsx"))});
    ASSERT_EQ(all.code, 0) << all.err.toStdString();
    EXPECT_EQ(all.out.toStdString(), Text(QStringLiteral("../tests/data/dump-fixture.txt")).toStdString());

    // --sheet keeps the workbook line and the chosen sheet only.
    const Result one = Excel({QStringLiteral("dump"), Path(QStringLiteral("fixture.xlsx")), QStringLiteral("--sheet"),
                              QStringLiteral("список")});
    ASSERT_EQ(one.code, 0);
    QStringList lines = one.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("workbook \"fixture.xlsx\" Sheets=2")));
    EXPECT_EQ(lines[1], QStringLiteral("sheet \"список\""));
    EXPECT_EQ(lines.filter(QStringLiteral("sheet ")).size(), 1);
}

TEST_F(ExcelCommandTest, MakeTemplateThenDumpGivesTheDescriptionBack)
{
    const QString description = QDir(QStringLiteral("../tests/data")).absoluteFilePath(QStringLiteral("template-description.txt"));
    const Result made = Excel({QStringLiteral("make-template"), description, Path(QStringLiteral("Шаблон.xltx"))});
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    const Result dumped = Excel({QStringLiteral("dump"), Path(QStringLiteral("Шаблон.xltx"))});
    ASSERT_EQ(dumped.code, 0);
    EXPECT_EQ(dumped.out.toStdString(), Text(description).toStdString());

    // A template opens as a new workbook named after it.
    const excel::Workbook added = app.Workbooks().Add(Path(QStringLiteral("Шаблон.xltx")));
    EXPECT_EQ(added.Name(), QStringLiteral("Шаблон1"));
    EXPECT_EQ(added.Worksheets()(2).Range(QStringLiteral("A1")).Text(), QStringLiteral("Файл"));
}

TEST_F(ExcelCommandTest, TheBuildMadeBothTemplatesFromTheirDescriptions)
{
    struct Case {
        const char* file;
        const char* description; // from this folder
    };
    const Case cases[] = {
        {"norwel.xltx", "../../../mavo/specification/engine/templates/norwel.txt"},
        {"Excel.xltx", "../../../norwel/templates/Excel.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = QStringLiteral(MAVO_PROGRAM_DIR "/") + QString::fromLatin1(c.file);
        ASSERT_TRUE(QFile::exists(file));
        const Result dumped = Excel({QStringLiteral("dump"), file});
        ASSERT_EQ(dumped.code, 0) << dumped.err.toStdString();
        EXPECT_EQ(dumped.out, WithoutComments(Text(QString::fromLatin1(c.description))));
    }
}

TEST_F(ExcelCommandTest, RenderWritesPngPagesOrOnePdfAndLogsSubstitutedFonts)
{
    sheet.Range(QStringLiteral("A1")).setValue(QStringLiteral("Первый"));
    sheet.Range(QStringLiteral("A1")).Font().setName(QStringLiteral("Courier"));
    sheet.Range(QStringLiteral("A80")).setValue(QStringLiteral("Второй")); // beyond one page of default rows
    book.Worksheets().Add(excel::Worksheet(), sheet).Range(QStringLiteral("B2")).setValue(QStringLiteral("Другой"));
    book.SaveAs(Path(QStringLiteral("pages.xlsx")));

    const Result png = Excel({QStringLiteral("render"), Path(QStringLiteral("pages.xlsx")), QStringLiteral("--png"),
                              Path(QStringLiteral("png")), QStringLiteral("--sheet"), QStringLiteral("Лист1"),
                              QStringLiteral("--dpi"), QStringLiteral("36")});
    ASSERT_EQ(png.code, 0) << png.err.toStdString();
    EXPECT_TRUE(png.err.contains(QStringLiteral("шрифт «Courier» заменён на DejaVu Sans")));
    EXPECT_EQ(QDir(Path(QStringLiteral("png"))).entryList(QDir::Files),
              (QStringList{QStringLiteral("Лист1-1.png"), QStringLiteral("Лист1-2.png")}));
    EXPECT_EQ(QImage(Path(QStringLiteral("png/Лист1-1.png"))).size(), QSize(298, 421)); // A4 at 36 dpi

    const Result pdf = Excel({QStringLiteral("render"), Path(QStringLiteral("pages.xlsx")), QStringLiteral("--pdf"),
                              Path(QStringLiteral("pages.pdf"))});
    ASSERT_EQ(pdf.code, 0) << pdf.err.toStdString();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {Path(QStringLiteral("pages.pdf"))});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))))
        << "two pages of the first sheet and one of the second";
}

TEST_F(ExcelCommandTest, RefusalsAndUsageErrorsHaveTheirExitCodes)
{
    sheet.Range(QStringLiteral("A1")).setValue(QStringLiteral("печатается")); // an empty sheet prints no page
    book.SaveAs(Path(QStringLiteral("book.xlsx")));
    QFile bad(Path(QStringLiteral("bad.txt")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("sheet \"Лист1\"\ncell A1 Font.Size=500\n");
    bad.close();
    QFile unknown(Path(QStringLiteral("unknown.txt")));
    ASSERT_TRUE(unknown.open(QIODevice::WriteOnly));
    unknown.write("sheet \"Лист1\"\nchart A1\n");
    unknown.close();
    // Pipes under the names of a workbook and of a description: read from
    // they would never end.
    const QString pipe = Path(QStringLiteral("pipe.xlsx"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString pipeText = Path(QStringLiteral("pipe.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipeText).constData(), 0600), 0);

    struct Case {
        QStringList args;
        int code;
        const char* message; // part of standard error
    };
    const QString book = Path(QStringLiteral("book.xlsx"));
    const Case cases[] = {
        {{}, 2, "usage:"},
        {{QStringLiteral("print"), book}, 2, "usage:"},
        {{QStringLiteral("render"), book}, 2, "usage:"},
        {{QStringLiteral("render"), book, QStringLiteral("--pdf"), Path(QStringLiteral("a.pdf")), QStringLiteral("--png"), dir.path()}, 2, "usage:"},
        {{QStringLiteral("render"), book, QStringLiteral("--png"), dir.path(), QStringLiteral("--dpi"), QStringLiteral("0")}, 2, "usage:"},
        {{QStringLiteral("make-template"), Path(QStringLiteral("bad.txt")), Path(QStringLiteral("out.xlsx"))}, 2, "usage:"},
        {{QStringLiteral("dump"), Path(QStringLiteral("missing.xlsx"))}, 1, "excel:"},
        {{QStringLiteral("dump"), Path(QStringLiteral("bad.txt"))}, 1, "excel:"},
        {{QStringLiteral("dump"), book, QStringLiteral("--sheet"), QStringLiteral("Нет")}, 1, "нет листа «Нет»"},
        {{QStringLiteral("make-template"), Path(QStringLiteral("bad.txt")), Path(QStringLiteral("out.xltx"))}, 1, "строка 2:"},
        {{QStringLiteral("make-template"), Path(QStringLiteral("unknown.txt")), Path(QStringLiteral("out.xltx"))}, 1, "строка 2: неизвестное слово «chart»"},
        {{QStringLiteral("render"), book, QStringLiteral("--pdf"), Path(QStringLiteral("no/such/dir/a.pdf"))}, 1, "a.pdf не может быть записан: нет папки"},
        {{QStringLiteral("dump"), pipe}, 1, "pipe.xlsx не может быть прочитан: это именованный канал, а не обычный файл"},
        {{QStringLiteral("make-template"), pipeText, Path(QStringLiteral("out.xltx"))}, 1, "pipe.txt не может быть прочитан: это именованный канал"},
        {{QStringLiteral("render"), book, QStringLiteral("--pdf"), pipe}, 1, "pipe.xlsx не может быть записан: это именованный канал"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const Result r = Excel(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("out.xltx")))) << "a refused description writes nothing";
}

// A cell at the last row and column, and a merge of a whole sheet: dump and
// render walk what is stored, so both end at once with the pages that hold
// something.
TEST_F(ExcelCommandTest, FarCellsAndWholeSheetMergesDumpAndRenderAtOnce)
{
    sheet.Range(QStringLiteral("A1")).setValue(QStringLiteral("начало"));
    sheet.Cells(1048576, 16384).setValue(QStringLiteral("конец"));
    sheet.Range(QStringLiteral("A1:C3")).Borders().setLineStyle(excel::xlContinuous);
    const excel::Worksheet merged = book.Worksheets().Add(excel::Worksheet(), sheet);
    merged.setName(QStringLiteral("всё"));
    merged.Range(QStringLiteral("A1")).setValue(QStringLiteral("одна ячейка"));
    merged.Cells().Merge();
    book.SaveAs(Path(QStringLiteral("far.xlsx")));

    const Result dumped = Excel({QStringLiteral("dump"), Path(QStringLiteral("far.xlsx"))});
    ASSERT_EQ(dumped.code, 0) << dumped.err.toStdString();
    EXPECT_TRUE(dumped.out.contains(QStringLiteral("\ncell XFD1048576 Value=\"конец\"\n")));
    EXPECT_TRUE(dumped.out.contains(QStringLiteral("\nedge A3:C3 Side=Bottom LineStyle=1 Weight=2\n")));
    EXPECT_TRUE(dumped.out.contains(QStringLiteral("\nmerge A1:XFD1048576\n")));

    const Result rendered = Excel({QStringLiteral("render"), Path(QStringLiteral("far.xlsx")), QStringLiteral("--png"),
                                   Path(QStringLiteral("pages"))});
    ASSERT_EQ(rendered.code, 0) << rendered.err.toStdString();
    EXPECT_EQ(QDir(Path(QStringLiteral("pages"))).entryList(QDir::Files).size(), 3)
        << "the first page and the far one, and the merged sheet's one";

}

} // namespace
