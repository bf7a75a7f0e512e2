#include "mavo/cad/catia/CommonMCADFormats.h"
#include "mavo/drawing/frames/FrameDescription.h"
#include "platform/basic/tests/TestTexts.h"
#include "platform/catia/DocumentReader.h"
#include "platform/fs/tests/TestFiles.h"

#include <QDir>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const catia::ViewData* View(const catia::SheetData& sheet, int kind)
{
    for (const catia::ViewData& view : sheet.views) {
        if (view.kind == kind)
            return &view;
    }
    return nullptr;
}

int RunTool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(MAVO_PAMKA_GEN), arguments);
    return tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

// The template drawing as the build made it.
class FramePamka : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        FormatsTableInit();
        auto read = catia::ReadDocumentFile(QStringLiteral(MAVO_PAMKA));
        ASSERT_TRUE(read) << read.Description().toStdString();
        s_pamka = read.Value();
    }
    static catia::DocumentData s_pamka;
};

catia::DocumentData FramePamka::s_pamka;

} // namespace

TEST_F(FramePamka, SheetsAreTheDistinctTemplateNamesOnTheirPaper)
{
    QStringList names = TitleBlockNamesList().mid(1);
    names.removeDuplicates();
    QStringList sheets;
    for (const catia::SheetData& sheet : s_pamka.drawing.sheets)
        sheets.append(sheet.name);
    EXPECT_EQ(sheets, names);
    // ISO papers carry their codes; the multiples a user size of their own.
    const QMap<QString, std::tuple<int, int, double, double>> papers = {
        {"ESKD_A0h1", {catia::kPaperA0, 1, 1189, 841}},   {"ESKD_A1v2", {catia::kPaperA1, 0, 594, 841}},
        {"ESKD_A3h1", {catia::kPaperA3, 1, 420, 297}},    {"ESKD_A4v1", {catia::kPaperA4, 0, 210, 297}},
        {"ESKD_A4x3v2", {catia::kPaperUser, 0, 297, 630}}, {"ESKD_A0x3h1", {catia::kPaperUser, 1, 2523, 1189}},
    };
    for (const catia::SheetData& sheet : s_pamka.drawing.sheets) {
        EXPECT_EQ(sheet.scale, 1) << sheet.name.toStdString();
        EXPECT_EQ(sheet.orientation, sheet.name.contains(QLatin1Char('h')) ? 1 : 0) << sheet.name.toStdString();
        if (!papers.contains(sheet.name))
            continue;
        const auto& [code, orientation, width, height] = papers.value(sheet.name);
        EXPECT_EQ(sheet.paperSize, code) << sheet.name.toStdString();
        EXPECT_EQ(sheet.PaperWidth(), width) << sheet.name.toStdString();
        EXPECT_EQ(sheet.PaperHeight(), height) << sheet.name.toStdString();
    }
}

TEST_F(FramePamka, TheFrameIsInTheMainViewAndTheBackgroundViewIsEmpty)
{
    const QStringList form2 = {"OBOZ", "IZME", "IZML", "NDOC", "IZMD", "PAGE", "INPO", "INPD", "INVZ", "INDU", "INDD"};
    for (const catia::SheetData& sheet : s_pamka.drawing.sheets) {
        const std::string n = sheet.name.toStdString();
        const catia::ViewData* main = View(sheet, catia::kMainViewKind);
        const catia::ViewData* background = View(sheet, catia::kBackgroundViewKind);
        ASSERT_TRUE(main && background) << n;
        EXPECT_TRUE(background->lines.isEmpty() && background->texts.isEmpty() && background->pictures.isEmpty()) << n;
        EXPECT_TRUE(main->pictures.isEmpty()) << n;
        EXPECT_GT(main->lines.size(), 3) << n;
        QMap<QString, int> codes;
        for (const catia::TextData& text : main->texts) {
            EXPECT_NE(text.name, QLatin1String("HOLMAR_TT1")) << n;
            EXPECT_NE(text.name, QLatin1String("HOLMAR_TT2")) << n;
            if (FrameTitleCodes().contains(text.name)) {
                ++codes[text.name];
                EXPECT_TRUE(text.text.isEmpty()) << n << " " << text.name.toStdString();
            } else {
                EXPECT_FALSE(FrameTitleCodes().contains(text.name.toUpper())) << n;
                EXPECT_FALSE(text.text.isEmpty()) << n << " " << text.name.toStdString();
            }
        }
        const QStringList expected = sheet.name.endsWith(QLatin1Char('1')) ? FrameTitleCodes() : form2;
        EXPECT_EQ(codes.size(), expected.size()) << n;
        for (const QString& code : expected)
            EXPECT_EQ(codes.value(code), code == QLatin1String("OBOZ") ? 2 : 1) << n << " " << code.toStdString();
    }
}

TEST_F(FramePamka, RebuildsAreByteIdenticalAndSmallFixturesHoldTheirNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString again = dir.filePath(QStringLiteral("PAMKA.CATDrawing"));
    ASSERT_EQ(RunTool({QStringLiteral("--description"), QStringLiteral(MAVO_FRAMES_DESCRIPTION), QStringLiteral("--out"), again}), 0);
    EXPECT_EQ(ReadAll(again), ReadAll(QStringLiteral(MAVO_PAMKA)));

    const QString small = dir.filePath(QStringLiteral("small.CATDrawing"));
    ASSERT_EQ(RunTool({QStringLiteral("--description"), QStringLiteral(MAVO_FRAMES_DESCRIPTION), QStringLiteral("--out"), small,
                       QStringLiteral("--only"), QStringLiteral("ESKD_A3h1,ESKD_A4v1")}),
              0);
    auto read = catia::ReadDocumentFile(small);
    ASSERT_TRUE(read) << read.Description().toStdString();
    ASSERT_EQ(read.Value().drawing.sheets.size(), 2);
    EXPECT_EQ(read.Value().drawing.sheets[1].name, QStringLiteral("ESKD_A4v1"));

    EXPECT_EQ(RunTool({QStringLiteral("--description"), QStringLiteral(MAVO_FRAMES_DESCRIPTION), QStringLiteral("--out"), small,
                       QStringLiteral("--only"), QStringLiteral("ESKD_A5v1")}),
              1);
}

TEST_F(FramePamka, TheDemoDocuments)
{
    const QDir demo(QStringLiteral(MAVO_DEMO_DIR));
    auto part = catia::ReadDocumentFile(demo.filePath(U("АБВГ.123456.001 Корпус.CATPart")));
    ASSERT_TRUE(part) << part.Description().toStdString();
    EXPECT_EQ(part.Value().part.volume, 1.5e-6);
    ASSERT_TRUE(part.Value().part.material);
    EXPECT_EQ(part.Value().part.material->name, U("Сталь 45"));
    EXPECT_EQ(part.Value().part.material->density, 7850);

    auto product = catia::ReadDocumentFile(demo.filePath(U("АБВГ.123456.000 Сборка.CATProduct")));
    ASSERT_TRUE(product) << product.Description().toStdString();
    ASSERT_EQ(product.Value().product.components.size(), 1);
    EXPECT_EQ(product.Value().product.components[0].count, 2);

    auto drawing = catia::ReadDocumentFile(demo.filePath(U("АБВГ.123456.001 Корпус.CATDrawing")));
    ASSERT_TRUE(drawing) << drawing.Description().toStdString();
    const QList<catia::SheetData>& sheets = drawing.Value().drawing.sheets;
    ASSERT_EQ(sheets.size(), 2);
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        EXPECT_EQ(sheets[i].paperSize, catia::kPaperA3);
        EXPECT_EQ(sheets[i].orientation, 1);
        const catia::ViewData* background = View(sheets[i], catia::kBackgroundViewKind);
        ASSERT_TRUE(background);
        QMap<QString, QString> texts;
        for (const catia::TextData& text : background->texts)
            texts.insert(text.name, text.text);
        EXPECT_EQ(texts.value(QStringLiteral("PAGE")), QString::number(i + 1));
        EXPECT_EQ(texts.value(QStringLiteral("PAGS"), QStringLiteral("none")), i == 0 ? QStringLiteral("2") : QStringLiteral("none"));
        EXPECT_EQ(texts.value(QStringLiteral("OBOZ")), QString());
        EXPECT_EQ(texts.contains(QStringLiteral("NAIM")), i == 0) << "form 1 on sheet 1, form 2a on sheet 2";
    }
    const catia::ViewData* front = View(sheets[0], 1);
    ASSERT_TRUE(front);
    EXPECT_EQ(front->scale, 1);
    EXPECT_EQ(front->link.value_or(QString()), U("АБВГ.123456.001 Корпус.CATPart"));
    ASSERT_EQ(front->dimensions.size(), 2);
    EXPECT_EQ(front->dimensions[0].texts[0].after, QStringLiteral("*"));
    EXPECT_EQ(front->dimensions[1].texts[0].after, QStringLiteral("**"));
}
