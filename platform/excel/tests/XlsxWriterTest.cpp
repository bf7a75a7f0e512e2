// The package as written: its parts, their key elements, and the bytes
// staying the same from one save to the next.
#include "PackageFixture.h"

#include "platform/fs/tests/FullDisk.h"

#include <QFile>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

using excel::detail::PackageLimits;
using excel::detail::UnzipEntries;

class XlsxWriterTest : public ModelTest {
protected:
    QByteArray SaveBytes(const QString& name)
    {
        const QString path = dir.filePath(name);
        book.SaveAs(path);
        return FileBytes(path);
    }

    static QByteArray FileBytes(const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }

    std::map<QString, QByteArray> Parts(const QString& name)
    {
        std::map<QString, QByteArray> parts;
        QString error;
        EXPECT_TRUE(UnzipEntries(SaveBytes(name), PackageLimits(), &parts, &error)) << error.toStdString();
        for (const auto& [part, bytes] : parts) {
            if (!part.endsWith(".xml") && !part.endsWith(".rels"))
                continue;
            QXmlStreamReader xml(bytes);
            while (!xml.atEnd())
                xml.readNext();
            EXPECT_FALSE(xml.hasError()) << part.toStdString() << ": " << xml.errorString().toStdString();
        }
        return parts;
    }

    QTemporaryDir dir;
};

TEST_F(XlsxWriterTest, WritesTheWorkbookParts)
{
    sheet.setName("Спецификация");
    book.Worksheets().Add(excel::Worksheet(), sheet).setName("Лист регистрации");
    sheet.Activate();
    sheet.Range("B2").setValue("текст");
    sheet.Range("C2").setValue(2.5);
    sheet.Range("D2").setValue(true);
    sheet.Range("E2").setValue("текст");
    sheet.Range("F2").setFormula("=C2*2");
    sheet.Range("G2").setFormula("=Z9");
    const auto parts = Parts("book.xlsx");

    for (const char* name : {"[Content_Types].xml", "_rels/.rels", "docProps/app.xml", "xl/workbook.xml",
                             "xl/_rels/workbook.xml.rels", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml",
                             "xl/styles.xml", "xl/sharedStrings.xml"})
        EXPECT_EQ(parts.count(QString::fromLatin1(name)), 1u) << name;
    EXPECT_EQ(parts.count("docProps/core.xml"), 0u);
    // LibreOffice rounds the row heights of a file from Excel down to whole
    // pixels; the package names its own program so that they stay exact.
    EXPECT_FALSE(parts.at("docProps/app.xml").contains("<Application>Microsoft")) << parts.at("docProps/app.xml").constData();
    const QString workbook = QString::fromUtf8(parts.at("xl/workbook.xml"));
    EXPECT_TRUE(workbook.indexOf("Спецификация") < workbook.indexOf("Лист регистрации"));
    EXPECT_TRUE(parts.at("[Content_Types].xml").contains("spreadsheetml.sheet.main+xml"));
    const QByteArray strings = parts.at("xl/sharedStrings.xml");
    EXPECT_TRUE(strings.contains("count=\"2\" uniqueCount=\"1\"")) << strings.constData();
    const QByteArray data = parts.at("xl/worksheets/sheet1.xml");
    EXPECT_TRUE(data.contains("<c r=\"B2\" t=\"s\"><v>0</v></c>")) << data.constData();
    EXPECT_TRUE(data.contains("<c r=\"C2\"><v>2.5</v></c>"));
    EXPECT_TRUE(data.contains("<c r=\"D2\" t=\"b\"><v>1</v></c>"));
    EXPECT_TRUE(data.contains("<c r=\"F2\"><f>C2*2</f><v>5</v></c>"));
    EXPECT_TRUE(data.contains("<c r=\"G2\" t=\"str\"><f>Z9</f><v></v></c>")) << data.constData();
    EXPECT_TRUE(data.contains("tabSelected=\"1\""));
}

TEST_F(XlsxWriterTest, ATemplateCarriesTheTemplateType)
{
    const auto parts = Parts("norwel.xltx");
    EXPECT_TRUE(parts.at("[Content_Types].xml").contains("spreadsheetml.template.main+xml"));
    EXPECT_EQ(book.Name(), "norwel.xltx");
    EXPECT_EQ(book.FileFormat(), 54);
}

TEST_F(XlsxWriterTest, WritesFormatsMergesAndSizes)
{
    sheet.Range("B2:C3").Font().setBold(true);
    sheet.Range("B2").Borders(excel::xlEdgeBottom).setLineStyle(excel::xlContinuous);
    sheet.Range("F32:J32").Merge();
    sheet.Columns(3).setColumnWidth(4.5);
    sheet.Rows(1).setRowHeight(43);
    sheet.Rows(5).Font().setItalic(true);
    sheet.Columns("E").Interior().setColorIndex(6);
    const auto parts = Parts("formats.xlsx");
    const QByteArray data = parts.at("xl/worksheets/sheet1.xml");
    const QByteArray styles = parts.at("xl/styles.xml");
    EXPECT_TRUE(data.contains("<mergeCell ref=\"F32:J32\"/>")) << data.constData();
    EXPECT_TRUE(data.contains("<row r=\"1\" ht=\"43\" customHeight=\"1\"")) << data.constData();
    EXPECT_TRUE(data.contains("customWidth=\"1\""));
    // Row 5 meets the filled column E: the cell is written with both.
    EXPECT_TRUE(data.contains("<row r=\"5\" s=")) << data.constData();
    EXPECT_TRUE(data.contains("<c r=\"E5\" s=")) << data.constData();
    EXPECT_TRUE(styles.contains("<b/>"));
    EXPECT_TRUE(styles.contains("<bottom style=\"thin\"><color auto=\"1\"/></bottom>")) << styles.constData();
    EXPECT_TRUE(styles.contains("<fgColor indexed=\"13\"/>"));
    EXPECT_TRUE(styles.contains("<name val=\"Arial\"/>"));
}

TEST_F(XlsxWriterTest, EachCellWritesTheBordersItHolds)
{
    // The frame of a page from row 38: its top line is row 38's top, not
    // row 37's bottom, so that a page from row 38 prints it.
    sheet.Range("C38:D39").Borders().setLineStyle(excel::xlContinuous);
    sheet.Range("C38:D39").Borders().setWeight(excel::xlThick);
    sheet.Range("C37").setValue(QStringLiteral("Копировал:"));
    const auto parts = Parts("owned.xlsx");
    const QString data = QString::fromUtf8(parts.at("xl/worksheets/sheet1.xml"));
    const QString styles = QString::fromUtf8(parts.at("xl/styles.xml"));
    const auto styleOf = [&](const char* cell) {
        const QRegularExpression re(QStringLiteral("<c r=\"%1\" s=\"(\\d+)\"").arg(QLatin1String(cell)));
        const QRegularExpressionMatch m = re.match(data);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    const QStringList xfs = styles.section(QStringLiteral("<cellXfs"), 1).section(QStringLiteral("</cellXfs>"), 0, 0)
                                .split(QStringLiteral("<xf "));
    const QStringList borders =
        styles.section(QStringLiteral("<borders"), 1).section(QStringLiteral("</borders>"), 0, 0).split(QStringLiteral("<border>"));
    const auto borderOf = [&](const char* cell) {
        const int xf = styleOf(cell);
        const QRegularExpression id(QStringLiteral("borderId=\"(\\d+)\""));
        const int b = xf + 1 < xfs.size() ? id.match(xfs[xf + 1]).captured(1).toInt() : 0;
        return b + 1 < borders.size() ? borders[b + 1] : QString();
    };
    EXPECT_TRUE(borderOf("C38").contains(QStringLiteral("<top style=\"thick\">"))) << borderOf("C38").toStdString();
    EXPECT_FALSE(borderOf("C37").contains(QStringLiteral("<bottom style"))) << borderOf("C37").toStdString();
    EXPECT_TRUE(borderOf("C39").contains(QStringLiteral("<bottom style=\"thick\">")));

    // Read back, the line is row 38's still: a copy of row 37 brings none.
    ASSERT_TRUE(QFile::copy(dir.filePath("owned.xlsx"), dir.filePath("owned-read.xlsx")));
    const excel::Workbook read = app.Workbooks().Open(dir.filePath("owned-read.xlsx"));
    const excel::Worksheet ws = read.Worksheets()(1);
    EXPECT_EQ(ws.Range("C38").Borders(excel::xlEdgeTop).Weight(), basic::Variant(excel::xlThick));
    ws.Rows(37).Copy(ws.Rows(50));
    EXPECT_EQ(ws.Range("C50").Borders(excel::xlEdgeBottom).LineStyle(), basic::Variant(excel::xlLineStyleNone));
    EXPECT_EQ(ws.Range("C38").Borders(excel::xlEdgeBottom).Weight(), basic::Variant(excel::xlThick))
        << "an inner line of the frame, held by both rows";
}

TEST_F(XlsxWriterTest, ASheetThatHidesZerosWritesFormatsThatHideThem)
{
    sheet.Range("A1").setFormulaR1C1(QStringLiteral("=IF(R2C1=\"Зам.\",R2C2,)"));
    sheet.Range("B1").setNumberFormat(QStringLiteral("dd.mm.yy"));
    sheet.Range("B1").setValue(0.0);
    sheet.Range("C1").setNumberFormat(QStringLiteral("@"));
    sheet.Range("C1").setValue(QStringLiteral("0"));
    app.ActiveWindow().setDisplayZeros(false);
    const auto parts = Parts("zeros.xlsx");
    const QByteArray styles = parts.at("xl/styles.xml");
    EXPECT_TRUE(styles.contains("formatCode=\"General;-General;\"")) << styles.constData();
    EXPECT_TRUE(styles.contains("formatCode=\"dd.mm.yy;-dd.mm.yy;\"")) << styles.constData();
    EXPECT_TRUE(parts.at("xl/worksheets/sheet1.xml").contains("showZeros=\"0\""));
    ASSERT_TRUE(QFile::copy(dir.filePath("zeros.xlsx"), dir.filePath("zeros-read.xlsx")));
    const excel::Workbook read = app.Workbooks().Open(dir.filePath("zeros-read.xlsx"));
    const excel::Worksheet ws = read.Worksheets()(1);
    EXPECT_EQ(ws.Range("A1").NumberFormat().toString(), QStringLiteral("General")) << "read back as it was given";
    EXPECT_EQ(ws.Range("B1").NumberFormat().toString(), QStringLiteral("dd.mm.yy"));
    EXPECT_EQ(ws.Range("C1").NumberFormat().toString(), QStringLiteral("@"));
    EXPECT_EQ(ws.Range("B1").Text().toString(), QString());
    EXPECT_EQ(ws.Range("C1").Text().toString(), QStringLiteral("0")) << "a text stays shown";
}

TEST_F(XlsxWriterTest, TheSameWorkbookGivesTheSameBytes)
{
    sheet.Range("A1:Z40").Borders().setLineStyle(excel::xlContinuous);
    sheet.Range("A1").setValue("заголовок");
    sheet.Range("A1").Characters(1, 3).Font().setSuperscript(true);
    const QByteArray first = SaveBytes("a.xlsx");
    const QByteArray second = SaveBytes("b.xlsx");
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(first, second);
}

TEST_F(XlsxWriterTest, AStrayValueInTheLastCellAddsItsOwnRowAndNothingElse)
{
    // Rows that hold no cell but still must be written: one edged from
    // above row 1, a taller one, a hidden one, a formatted one.
    sheet.Range("B1").Borders(excel::xlEdgeTop).setLineStyle(excel::xlContinuous);
    sheet.Rows(4).setRowHeight(30);
    sheet.Rows(6).setRowHeight(0);
    sheet.Rows(8).Font().setBold(true);
    sheet.Range("C10").setValue("значение");
    sheet.Range("C11:D12").Borders().setLineStyle(excel::xlDashDot);
    const QString plain = QString::fromUtf8(Parts("plain.xlsx").at("xl/worksheets/sheet1.xml"));
    sheet.Cells(1048576, 16384).setValue(QStringLiteral("далеко"));
    QString stray = QString::fromUtf8(Parts("stray.xlsx").at("xl/worksheets/sheet1.xml"));
    const QRegularExpression last(QStringLiteral("<row r=\"1048576\"[^>]*><c r=\"XFD1048576\".*?</c></row>"));
    ASSERT_TRUE(last.match(stray).hasMatch()) << stray.toStdString();
    stray.remove(last);
    EXPECT_EQ(stray, plain);
    for (const char* row : {"<row r=\"1\"", "<row r=\"4\"", "<row r=\"6\"", "<row r=\"8\"", "<row r=\"12\""})
        EXPECT_TRUE(plain.contains(QLatin1String(row))) << row;
}

// Rows formatted as a whole and holding no cells, alike but for when they
// were written against a column's format and lines: each row's cells read
// back from the file as the model shows them.
TEST_F(XlsxWriterTest, RowsFormattedAlikeKeepTheirOwnRecencyAgainstTheColumns)
{
    const auto rowBold = [&](int r) { sheet.Rows(r).Font().setBold(true); };
    const auto rowLine = [&](int r) { sheet.Rows(r).Borders(excel::xlEdgeBottom).setLineStyle(excel::xlDashDot); };
    for (const int r : {5, 9})
        rowBold(r);
    for (const int r : {13, 17})
        rowLine(r);
    sheet.Columns(3).Font().setBold(false);
    sheet.Columns(3).Borders(excel::xlInsideHorizontal).setLineStyle(excel::xlContinuous);
    for (const int r : {7, 11, 300000})
        rowBold(r);
    for (const int r : {15, 19, 300002})
        rowLine(r);
    struct Shown {
        basic::Variant bold, line;
        bool operator==(const Shown&) const = default;
    };
    const int rows[] = {5, 7, 9, 11, 13, 15, 17, 19, 300000, 300002};
    const auto shown = [&](const excel::Worksheet& ws) {
        std::vector<Shown> all;
        for (const int r : rows)
            for (const int c : {2, 3, 4})
                all.push_back({ws.Cells(r, c).Font().Bold(), ws.Cells(r, c).Borders(excel::xlEdgeBottom).LineStyle()});
        return all;
    };
    const std::vector<Shown> model = shown(sheet);
    ASSERT_NE(model[1], model[4]) << "C5 and C7 differ";
    ASSERT_NE(model[13], model[16]) << "C13 and C15 differ";
    const QString path = dir.filePath("alike.xlsx");
    book.SaveAs(path);
    book.Close(false);
    const excel::Workbook read = app.Workbooks().Open(path);
    const std::vector<Shown> file = shown(read.Worksheets()(1));
    for (size_t i = 0; i < model.size(); ++i)
        EXPECT_EQ(file[i], model[i]) << "row " << rows[i / 3] << ", column " << i % 3 + 2;
}

TEST_F(XlsxWriterTest, RefusedNamesAndFailedSavesRaise1004)
{
    EXPECT_EQ(ErrorOf([&] { book.SaveAs(dir.filePath("book.xls")); }), 1004);
    EXPECT_EQ(ErrorOf([&] { book.SaveAs(dir.filePath("book.xlsx"), 43); }), 1004);
    SaveBytes("kept.xlsx");
    // A folder stands where the file would go: nothing is written, and the
    // workbook keeps the name of its last save.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.xlsx"));
    EXPECT_EQ(ErrorOf([&] { book.SaveAs(dir.filePath("taken.xlsx")); }), 1004);
    EXPECT_EQ(book.Name(), "kept.xlsx");
    EXPECT_EQ(book.FileFormat(), 51);
    book.SaveAs(dir.filePath("old.xlsx"), 56);
    EXPECT_EQ(book.FileFormat(), 56);
}

} // namespace

namespace {

TEST_F(XlsxWriterTest, WritesThePageSetUpAndThePictures)
{
    sheet.setName("Лист 1");
    sheet.Range("C107").setValue(1);
    excel::PageSetup page = sheet.PageSetup();
    page.setPrintArea("$A:$Z");
    page.setLeftMargin(0);
    page.setCenterHorizontally(true);
    page.setOrientation(excel::xlLandscape);
    page.setZoom(98);
    sheet.HPageBreaks().Add(sheet.Rows(38));
    const QString png = PictureFile(dir.filePath("logo.png"));
    sheet.Shapes().AddPicture(png, false, true, 18, 25.5, 36, 12.75).setName("LOGO");
    const auto parts = Parts("page.xlsx");

    EXPECT_TRUE(parts.at("xl/workbook.xml")
                    .contains("<definedName name=\"_xlnm.Print_Area\" localSheetId=\"0\">'Лист 1'!$A:$Z</definedName>"));
    const QByteArray data = parts.at("xl/worksheets/sheet1.xml");
    EXPECT_TRUE(data.contains("<printOptions horizontalCentered=\"1\"/>"));
    EXPECT_TRUE(data.contains("<pageMargins left=\"0\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\""));
    EXPECT_TRUE(data.contains("<pageSetup paperSize=\"9\" scale=\"98\" orientation=\"landscape\"/>"));
    EXPECT_TRUE(data.contains("<brk id=\"37\" max=\"16383\" man=\"1\"/>")) << data.constData();
    EXPECT_TRUE(data.contains("<drawing r:id=\"rId1\"/>"));
    EXPECT_TRUE(parts.at("xl/worksheets/_rels/sheet1.xml.rels").contains("Target=\"../drawings/drawing1.xml\""));
    const QByteArray drawing = parts.at("xl/drawings/drawing1.xml");
    // 18 pt into column A (8.43 characters, 48 pt) and 25.5 pt: row 3 at 0.
    EXPECT_TRUE(drawing.contains("<xdr:from><xdr:col>0</xdr:col><xdr:colOff>228600</xdr:colOff><xdr:row>2</xdr:row>"
                                 "<xdr:rowOff>0</xdr:rowOff></xdr:from>"))
        << drawing.constData();
    EXPECT_TRUE(drawing.contains("name=\"LOGO\""));
    EXPECT_TRUE(parts.at("xl/drawings/_rels/drawing1.xml.rels").contains("Target=\"../media/image1.png\""));
    EXPECT_EQ(parts.at("xl/media/image1.png").left(4), QByteArray("\x89PNG"));
    const QByteArray types = parts.at("[Content_Types].xml");
    EXPECT_TRUE(types.contains("<Default Extension=\"png\" ContentType=\"image/png\"/>"));
    EXPECT_TRUE(types.contains("/xl/drawings/drawing1.xml"));
}

} // namespace

#include <csignal>
#include <sys/resource.h>

namespace {

TEST_F(XlsxWriterTest, AFailingSaveLeavesTheOldFileAsItWas)
{
    sheet.Range("A1").setValue("первая версия");
    const QString path = dir.filePath("book.xlsx");
    const QByteArray before = SaveBytes("book.xlsx");
    ASSERT_FALSE(before.isEmpty());

    // A file-size limit below the new package makes the write fail midway,
    // even for a user whom permissions do not stop.
    for (int r = 1; r <= 6000; ++r)
        sheet.Cells(r, 2).setValue(QStringLiteral("строка %1 с текстом").arg(r));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit low = saved;
    low.rlim_cur = 16 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
    const int number = ErrorOf([&] { book.Save(); });
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);

    EXPECT_EQ(number, 1004);
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_FALSE(book.Saved());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"book.xlsx"}) << "no temporary file is left";
}

TEST_F(XlsxWriterTest, AWorkbookSavedOnAFullDiskLeavesTheFileBefore)
{
    MAVO_ON_A_SMALL_DISK();
    sheet.Range("B2").setValue("было");
    const QString path = dir.filePath("book.xlsx");
    const QByteArray bytes = SaveBytes("book.xlsx");
    ASSERT_FALSE(bytes.isEmpty());
    const QString filler = fs::FillDisk(dir.path());

    sheet.Range("B2").setValue("стало");
    EXPECT_THROW(book.SaveAs(path), basic::BasicError);
    EXPECT_EQ(FileBytes(path), bytes);
    QFile::remove(filler);
}

// Half of a surrogate pair (a name cut between the two halves) comes back
// as it was written, never as a "?"; a whole pair stays the character.
TEST_F(XlsxWriterTest, HalfASurrogatePairReadsBackAsItWasWritten)
{
    const QString high = QStringLiteral("Корпус ") + QChar(0xD83D) + QStringLiteral(" А?");
    const QString low = QChar(0xDE00) + QStringLiteral("Крышка");
    const QString pair = QStringLiteral("Знак ") + QChar(0xD83D) + QChar(0xDE00);
    sheet.Range("A1").setValue(high);
    sheet.Range("A2").setValue(low);
    sheet.Range("A3").setValue(pair);
    sheet.Range("A4").setFormula(QStringLiteral("=\"") + high + QStringLiteral("\""));
    const QString path = dir.filePath("names.xlsx");
    book.SaveAs(path);
    book.Close(false);
    const excel::Workbook read = app.Workbooks().Open(path);
    const excel::Worksheet ws = read.Worksheets()(1);
    EXPECT_EQ(ws.Range("A1").Value().toString(), high);
    EXPECT_EQ(ws.Range("A2").Value().toString(), low);
    EXPECT_EQ(ws.Range("A3").Value().toString(), pair);
    EXPECT_EQ(ws.Range("A4").Value().toString(), high);
}

} // namespace
