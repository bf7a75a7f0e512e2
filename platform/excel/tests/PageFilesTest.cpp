// The printed pages as files: PDFs read back with poppler's tools, PNGs by
// their pixels, and the printer behind PrintOut and PrintPreview. With
// MAVO_PRINT_SAMPLES=<folder> the sample workbooks are also saved there, for
// a person to render and look at.
#include "platform/excel/render/FontMapping.h"
#include "platform/excel/render/DrawListBuilder.h"
#include "platform/excel/render/PageFiles.h"
#include "platform/excel/render/PdfPrinter.h"
#include "platform/excel/tests/GuiApplication.h"
#include "platform/excel/tests/ModelFixture.h"
#include "platform/excel/tests/PrintSamples.h"
#include "platform/fs/tests/FullDisk.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// What a poppler tool prints; the test fails when it cannot run.
QString RunTool(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed (poppler-utils installed?): "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
};

// pdftotext -bbox: the words of each page with their boxes, points from the
// page's top-left corner.
std::vector<std::vector<Word>> WordsOf(const QString& pdf)
{
    const QString html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    std::vector<std::vector<Word>> pages;
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (const QString& page : html.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1)) {
        pages.emplace_back();
        for (auto it = word.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            pages.back().push_back({m.captured(5).replace(QStringLiteral("&quot;"), QStringLiteral("\"")),
                                    m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                    m.captured(4).toDouble()});
        }
    }
    return pages;
}

class PageFilesTest : public ModelTest {
protected:
    void SetUp() override
    {
        EnsureGuiApplication();
        ModelTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }

    // Renders the book's sheets into one PDF as the command does.
    QString Pdf(const excel::Workbook& workbook, const QString& name)
    {
        const QString samples = qEnvironmentVariable("MAVO_PRINT_SAMPLES");
        std::vector<excel::render::DrawPage> pages;
        for (const excel::Worksheet& s : workbook.Worksheets()) {
            const auto list = excel::render::BuildDrawList(s);
            pages.insert(pages.end(), list.pages.begin(), list.pages.end());
            if (!samples.isEmpty()) {
                EXPECT_EQ(excel::render::WritePngs(list.pages, QDir(samples).filePath(name + QLatin1Char('-') + s.Name()),
                                                   96, nullptr),
                          QString());
            }
        }
        const QString file = dir.filePath(name + QStringLiteral(".pdf"));
        EXPECT_EQ(excel::render::WritePdf(pages, file, name), QString());
        if (!samples.isEmpty()) {
            workbook.SaveAs(QDir(samples).filePath(name + QStringLiteral(".xlsx")));
            QFile::copy(file, QDir(samples).filePath(name + QStringLiteral(".pdf")));
        }
        return file;
    }

    excel::Workbook Specification()
    {
        const samples::Grid g = samples::SpecificationA4();
        samples::FramedPages(sheet, g, QStringLiteral("АБВГ.123456.001"));
        samples::AddLogo(sheet, g, dir.path());
        return book;
    }

    QTemporaryDir dir;
};

TEST_F(PageFilesTest, SampleDocumentsPrintTheirPagesPaperAndTexts)
{
    struct Page {
        const char* size;   // as pdfinfo names it
        const char* format; // the word after "Формат" under the frame
        QString marker;     // a text of that page only
    };
    // The A4 specification; the A3 ledger; the group specification with its
    // registration sheet.
    const QString a4 = Pdf(Specification(), QStringLiteral("specification"));

    excel::Workbook ledger = app.Workbooks().Add();
    samples::FramedPages(ledger.Worksheets()(1), samples::LedgerA3(), QStringLiteral("АБВГ.123456.100"));
    const QString a3 = Pdf(ledger, QStringLiteral("ledger"));

    excel::Workbook group = app.Workbooks().Add();
    samples::FramedPages(group.Worksheets()(1), samples::GroupA4Landscape(), QStringLiteral("АБВГ.123456.002"));
    samples::RegistrationSheet(group.Worksheets().Add(excel::Worksheet(), group.Worksheets()(1)));
    const QString spb = Pdf(group, QStringLiteral("group"));

    // Qt writes the paper in whole points; pdfinfo still names it.
    const char* a4Size = "595 x 842 pts (A4)";
    struct Sample {
        QString pdf;
        std::vector<Page> pages;
    };
    const Sample cases[] = {
        {a4, {{a4Size, "А4", QStringLiteral("Лист 1")}, {a4Size, "А4", QStringLiteral("Лист 2")}, {a4Size, "А4", QStringLiteral("Лист 3")}}},
        {a3, {{"1191 x 842 pts (A3)", "А3", QStringLiteral("Лист 1")}, {"1191 x 842 pts (A3)", "А3", QStringLiteral("Лист 2")}}},
        {spb, {{"842 x 595 pts (A4)", "А4", QStringLiteral("Лист 1")}, {"842 x 595 pts (A4)", "А4", QStringLiteral("Лист 2")},
               {a4Size, "А4", QStringLiteral("регистрации")}}},
    };
    for (const Sample& sample : cases) {
        SCOPED_TRACE(sample.pdf.toStdString());
        const int count = int(sample.pages.size());
        const QString info = RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                             QString::number(count + 1), sample.pdf});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(count)))) << info.toStdString();
        const auto words = WordsOf(sample.pdf);
        ASSERT_EQ(int(words.size()), count);
        for (int p = 0; p < count; ++p) {
            SCOPED_TRACE(p + 1);
            const Page& expected = sample.pages[size_t(p)];
            EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page\\s+%1 size:\\s+%2")
                                                             .arg(p + 1)
                                                             .arg(QRegularExpression::escape(QLatin1String(expected.size))))))
                << info.toStdString();
            const double height = QString::fromLatin1(expected.size).section(QLatin1Char(' '), 2, 2).toDouble();
            auto atBottom = [&](const QString& text) {
                return std::any_of(words[size_t(p)].begin(), words[size_t(p)].end(), [&](const Word& w) {
                    return w.text == text && w.yMin >= height - 20 && w.yMax <= height;
                });
            };
            EXPECT_TRUE(atBottom(QStringLiteral("Копировал:")));
            EXPECT_TRUE(atBottom(QStringLiteral("Формат")));
            EXPECT_TRUE(atBottom(QString::fromUtf8(expected.format)));
            const QStringList marker = expected.marker.split(QLatin1Char(' '));
            EXPECT_TRUE(std::any_of(words[size_t(p)].begin(), words[size_t(p)].end(),
                                    [&](const Word& w) { return w.text == marker.back(); }));
        }
    }
    // The registration sheet's own title, and the rotated captions kept as text.
    const auto words = WordsOf(spb);
    ASSERT_EQ(words.size(), 3u);
    QStringList last;
    for (const Word& w : words[2])
        last << w.text;
    EXPECT_TRUE(last.join(QLatin1Char(' ')).contains(QStringLiteral("Лист регистрации изменений")));
    EXPECT_TRUE(last.contains(QStringLiteral("аннулированных")));

    // Both families are embedded (Qt subsets them without the name tag that
    // pdffonts reads as "sub").
    const QString fonts = RunTool(QStringLiteral("pdffonts"), {a4});
    bool substituted = false;
    const QString drafting = excel::render::MappedFamily(QStringLiteral("ISOCPEUR"), &substituted);
    for (const QString& family : {drafting, QStringLiteral("LiberationSans")}) {
        SCOPED_TRACE(family.toStdString());
        const QStringList lines = fonts.split(QLatin1Char('\n')).filter(family);
        ASSERT_FALSE(lines.isEmpty()) << fonts.toStdString();
        for (const QString& line : lines)
            EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("Identity-H\\s+yes\\s"))))
                << line.toStdString();
    }
}

TEST_F(PageFilesTest, TheFrameIsDrawnWhereTheGridPutsIt)
{
    const QString pdf = Pdf(Specification(), QStringLiteral("specification"));
    const QString png = dir.filePath(QStringLiteral("page"));
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"), QStringLiteral("1"),
                                     QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), pdf, png});
    QImage image(png + QStringLiteral("-1.png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(414, 585)); // 595 x 842 points at 50 dpi

    // The page is centred at zoom 100: the frame's left line (column C) and
    // right line (after Z) at their points, here at 50 dpi.
    const double width = sheet.Range(QStringLiteral("A1:Z1")).Width();
    const double offset = (595.28 - width) / 2;
    const double framePoints[] = {offset + sheet.Range(QStringLiteral("C1")).Left(), offset + width};
    const int top = qRound(50 * 50 / 72.0), bottom = qRound(700 * 50 / 72.0);
    for (double x : framePoints) {
        SCOPED_TRACE(x);
        const int px = int(x * 50 / 72);
        int darkest = 0;
        for (int dx = -1; dx <= 1; ++dx) {
            int dark = 0;
            for (int y = top; y < bottom; ++y)
                dark += qGray(image.pixel(px + dx, y)) < 128;
            darkest = std::max(darkest, dark);
        }
        EXPECT_GE(darkest, (bottom - top) * 9 / 10) << "a dark column at the frame line";
    }
    int darkPixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkPixels += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(darkPixels, 2000) << "not blank";
}

TEST_F(PageFilesTest, PngPagesHaveThePaperSizeAtTheirDpiAndShowThePicture)
{
    Specification();
    const auto list = excel::render::BuildDrawList(sheet);
    ASSERT_EQ(list.pages.size(), 3u);
    QStringList written;
    ASSERT_EQ(excel::render::WritePngs(list.pages, dir.filePath(QStringLiteral("Лист1")), 72, &written), QString());
    ASSERT_EQ(written.size(), 3);
    EXPECT_TRUE(written[2].endsWith(QStringLiteral("Лист1-3.png")));
    const QImage first(written[0]);
    EXPECT_EQ(first.size(), QSize(595, 842));
    // The logo's yellow stripe in the middle of its box on page 1 only.
    const QRectF logo = list.pages[0].pictures.at(0).rect;
    EXPECT_EQ(QColor(first.pixel(logo.center().toPoint())), QColor(240, 200, 0));
    EXPECT_TRUE(list.pages[1].pictures.empty());

    const QString refused = excel::render::WritePngs(list.pages, dir.filePath(QStringLiteral("no/such/folder/x")), 72, nullptr);
    EXPECT_FALSE(refused.isEmpty());
}

TEST_F(PageFilesTest, ThePrinterWritesAPdfBesideTheWorkbookAndRefusesOtherPrinters)
{
    Specification();
    sheet.setName(QStringLiteral("АБВГ"));
    std::vector<size_t> previewed;
    excel::Host host;
    host.printer = excel::render::PdfPrinter(
        [&](const excel::Worksheet&, const excel::render::DrawList& list) { previewed.push_back(list.pages.size()); });
    app.setHost(host);
    app.setDefaultFilePath(dir.path());

    struct Case {
        QString printer;
        bool prints;
    };
    const Case cases[] = {{QString(), true}, {QStringLiteral("Adobe PDF on Ne00:"), true}, {QStringLiteral("HP LaserJet"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printer.toStdString());
        const QString expected = dir.filePath(book.Name() + QStringLiteral("-АБВГ.pdf"));
        QFile::remove(expected);
        EXPECT_EQ(excel::render::PrintFileName(sheet), expected);
        EXPECT_EQ(ErrorOf([&] { sheet.PrintOut(1, c.printer); }), c.prints ? 0 : 1004);
        EXPECT_EQ(QFile::exists(expected), c.prints);
    }

    // Saved, the workbook prints beside itself under its base name.
    const QString folder = dir.filePath(QStringLiteral("проект"));
    ASSERT_TRUE(QDir().mkpath(folder));
    book.SaveAs(QDir(folder).filePath(QStringLiteral("Проект.xlsx")));
    sheet.PrintOut();
    QFile pdf(QDir(folder).filePath(QStringLiteral("Проект-АБВГ.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");

    sheet.PrintPreview();
    EXPECT_EQ(previewed, std::vector<size_t>{3});
}

TEST_F(PageFilesTest, WithoutAPrinterPrintingIsOnlyRecorded)
{
    sheet.Range(QStringLiteral("A1")).setValue(QStringLiteral("x"));
    sheet.PrintOut();
    sheet.PrintPreview();
    EXPECT_EQ(app.HostLog(), (QStringList{QStringLiteral("printer: Лист1"), QStringLiteral("preview: Лист1")}));
}

} // namespace

namespace {

// The workbook and its printed pages go only into regular files: a name that
// is a pipe, or a link to one, is refused with the file and the reason, and a
// link to a regular file is written through and stays a link.
TEST_F(PageFilesTest, TheWorkbookAndItsPdfAreWrittenOnlyIntoRegularFiles)
{
    Specification();
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString workbook = dir.filePath(QStringLiteral("Кронштейн.xlsx"));
    const QString pdf = dir.filePath(QStringLiteral("Кронштейн.pdf"));
    ASSERT_TRUE(QFile::link(pipe, workbook));
    ASSERT_TRUE(QFile::link(pipe, pdf));
    const QString refusal = QStringLiteral("не может быть записан: это ссылка на %1, а там именованный канал").arg(pipe);

    QString raised;
    try {
        book.SaveAs(workbook);
    } catch (const basic::BasicError& e) {
        raised = e.Description;
    }
    EXPECT_TRUE(raised.contains(QStringLiteral("Файл %1 ").arg(workbook) + refusal)) << raised.toStdString();
    const auto list = excel::render::BuildDrawList(sheet);
    const QString refused = excel::render::WritePdf(list.pages, pdf, QStringLiteral("Кронштейн"));
    EXPECT_TRUE(refused.contains(QStringLiteral("Файл %1 ").arg(pdf) + refusal)) << refused.toStdString();
    EXPECT_TRUE(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile()) << "the pipe stays a pipe";

    // A link to a file outside the folder: written through, the link stays.
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("elsewhere.pdf"));
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ASSERT_TRUE(QFile::remove(pdf));
    ASSERT_TRUE(QFile::link(target, pdf));
    EXPECT_EQ(excel::render::WritePdf(list.pages, pdf, QStringLiteral("Кронштейн")), QString());
    EXPECT_TRUE(QFileInfo(pdf).isSymLink());
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("%PDF"));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.mavo-*")}, QDir::Files | QDir::Hidden), QStringList());
}

// Opening never waits on a pipe, and a damaged workbook says so and where.
TEST_F(PageFilesTest, AWorkbookThatCannotBeReadSaysWhy)
{
    const QString pipe = dir.filePath(QStringLiteral("Проект.xlsx"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString damaged = dir.filePath(QStringLiteral("Повреждённый.xlsx"));
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("это не архив");
    }
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {pipe, QStringLiteral("Файл %1 не может быть прочитан: это именованный канал, а не обычный файл").arg(pipe)},
        {damaged, QStringLiteral("Файл %1 не может быть прочитан: файл повреждён (not a zip package").arg(damaged)},
    };
    for (const auto& c : cases) {
        QString raised;
        try {
            (void)app.Workbooks().Open(c.path, false);
        } catch (const basic::BasicError& e) {
            raised = e.Description;
        }
        EXPECT_TRUE(raised.startsWith(c.message)) << raised.toStdString();
    }
}

// A disk with a few kilobytes left: the workbook and the PDF say that the
// disk is full, the old files stay and no temporary is left beside them.
TEST_F(PageFilesTest, AFullDiskIsNamedAndTheOldFilesStay)
{
    MAVO_ON_A_SMALL_DISK();
    Specification();
    const QString workbook = dir.filePath(QStringLiteral("Кронштейн.xlsx"));
    const QString pdf = dir.filePath(QStringLiteral("Кронштейн.pdf"));
    for (const QString& path : {workbook, pdf}) {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const QString filler = fs::FillDisk(dir.path());
    QFile(filler).resize(QFileInfo(filler).size() - 8192); // a few kilobytes left

    QString raised;
    try {
        book.SaveAs(workbook);
    } catch (const basic::BasicError& e) {
        raised = e.Description;
    }
    EXPECT_EQ(raised, QStringLiteral("Файл %1 не может быть записан: диск заполнен").arg(workbook));
    EXPECT_EQ(excel::render::WritePdf(excel::render::BuildDrawList(sheet).pages, pdf, QStringLiteral("Кронштейн")),
              QStringLiteral("Файл %1 не может быть записан: диск заполнен").arg(pdf));
    for (const QString& path : {workbook, pdf}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("old"));
    }
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.mavo-*")}, QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
