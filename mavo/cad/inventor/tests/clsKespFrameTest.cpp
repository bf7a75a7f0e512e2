// Frames on Inventor drawings from the generated template "PAMKA.idw":
// which frame a sheet carries, inserting and re-inserting one, the logo,
// deleting sheets and splitting the template, through the adapter on a
// stand-in session.
#include "mavo/cad/inventor/tests/KespDrawingTest.h"

#include "mavo/cad/catia/frmSplitPamka.h"
#include "mavo/common/modGlobals.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

using inventor::DocumentData;
using inventor::FixtureMaker;

class KespFrameTest : public KespDrawingTest {
protected:
    int Definitions() { return Drawing().TitleBlockDefinitions().Count().Value(); }
    QString BlockName(int sheet)
    {
        const auto block = SheetAt(sheet).TitleBlock().Value();
        return block ? block->Definition().Value().Name().Value() : QString();
    }
};

TEST_F(KespFrameTest, TheActiveSheetsCodesGiveFormatAndOrientation)
{
    struct Case {
        int size, orientation;
        const char* format;
        const char* orient;
    };
    const Case cases[] = {{9993, 10242, "A0", "h"}, {9997, 10243, "A4", "v"}, {9995, 10241, "A2", "h"},
                          {9990, 10243, "A3", "v"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        DocumentData data = FixtureMaker::Drawing(2);
        data.drawing.sheets[0].size = c.size;
        data.drawing.sheets[0].orientation = c.orientation;
        data.drawing.sheets[0].width = 30;
        data.drawing.sheets[0].height = 60;
        Open(QStringLiteral("Коды%1.idw").arg(++n), data);
        QString name = QStringLiteral("x"), size, orient;
        qint32 sheets = 0;
        EXPECT_FALSE(kesp.TitleBlockIsExist(name, size, orient, sheets, panel)) << "no title block";
        EXPECT_EQ(name, "");
        EXPECT_EQ(size, c.format);
        EXPECT_EQ(orient, c.orient);
        EXPECT_EQ(sheets, 2);
    }
    Insert(QStringLiteral("ESKD_A2v1"));
    QString name, size, orient;
    qint32 sheets = 0;
    EXPECT_TRUE(kesp.TitleBlockIsExist(name, size, orient, sheets, panel));
    EXPECT_EQ(name, "ESKD_A2v1");
    EXPECT_EQ(size, "A2");
    EXPECT_EQ(orient, "v");
}

TEST_F(KespFrameTest, InsertionPutsBorderTitleBlockAndPaperOnTheSheet)
{
    NewDrawing();
    goAttDoc->aOboz(QStringLiteral("АБВГ.1"));
    desktop::MsgBoxRecorder boxes;
    Insert(QStringLiteral("ESKD_A4v1"));
    EXPECT_TRUE(boxes.Boxes().empty());
    const inventor::Sheet sheet = SheetAt(1);
    EXPECT_EQ(sheet.Size().Value(), inventor::kA4SheetSize);
    EXPECT_EQ(sheet.Orientation().Value(), inventor::kPortraitOrientation);
    EXPECT_TRUE(sheet.Border().Value());
    EXPECT_EQ(BlockName(1), "ESKD_A4v1");
    EXPECT_EQ(Definitions(), 1) << "only the copied definition";
    EXPECT_EQ(desktop::LockedWindow(), 0);
    EXPECT_EQ(panel->Text(), "");
    EXPECT_EQ(Drawing().Saved().Value(), false);
    // The template drawing is closed again.
    EXPECT_EQ(host.application->Documents().Value().Count().Value(), 1);
}

TEST_F(KespFrameTest, AMultipleFormatGetsItsOwnPaperSoTheFrameStandsOnTheSheet)
{
    NewDrawing();
    Insert(QStringLiteral("ESKD_A4x3v1"));
    const inventor::Sheet sheet = SheetAt(1);
    EXPECT_EQ(sheet.Size().Value(), inventor::kUserSheetSize);
    EXPECT_NEAR(sheet.Width().Value(), 29.7, 1e-9);
    EXPECT_NEAR(sheet.Height().Value(), 63, 1e-9);
    EXPECT_EQ(BlockName(1), "ESKD_A4x3v1");
    Insert(QStringLiteral("ESKD_A3x3h2"));
    EXPECT_NEAR(sheet.Width().Value(), 89.1, 1e-9);
    EXPECT_NEAR(sheet.Height().Value(), 42, 1e-9);
    Insert(QStringLiteral("ESKD_A3h1"));
    EXPECT_EQ(sheet.Size().Value(), 9996) << "a base format takes the host's size again";
}

TEST_F(KespFrameTest, AMissingFrameOrNameIsRefused)
{
    NewDrawing();
    desktop::MsgBoxRecorder boxes;
    Insert(QStringLiteral("ESKD_A4h1"));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt, "Рамка ESKD_A4h1 не доступна");
    EXPECT_EQ(desktop::LockedWindow(), 0);
    Insert(QStringLiteral("ESKD_A3"));
    Insert(QString());
    kesp.TitleBlockInsert(*goAttDoc, QStringLiteral("/нет/PAMKA.idw"), QStringLiteral("ESKD_A3h1"), 0, false,
                          QString(), panel);
    ASSERT_EQ(boxes.Boxes().size(), 2u) << "a bad name is silent";
    EXPECT_EQ(boxes.Boxes()[1].prompt, "Рамка ESKD_A3h1 не доступна");
    EXPECT_FALSE(SheetAt(1).TitleBlock().Value());
    EXPECT_EQ(host.application->Documents().Value().Count().Value(), 1);
}

TEST_F(KespFrameTest, ANameOutsideTheListNeverLeavesTheTemplateFolder)
{
    NewDrawing();
    // A split copy under a crafted name beside the template folder.
    QTemporaryDir program;
    const QString pamka = program.filePath("PAMKA.idw");
    ASSERT_TRUE(QFile::copy(kPamka, pamka));
    QDir(program.path()).mkpath("PAMKA");
    QDir(program.path()).mkpath("other");
    ASSERT_TRUE(QFile::copy(kPamka, program.filePath("other/ESKD_A3h1.idw")));
    desktop::MsgBoxRecorder boxes;
    kesp.TitleBlockInsert(*goAttDoc, pamka, QStringLiteral("../other/ESKD_A3h1"), 0, false, QString(), panel);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt, "Рамка ../other/ESKD_A3h1 не доступна");
    EXPECT_FALSE(SheetAt(1).TitleBlock().Value());
}

TEST_F(KespFrameTest, ReinsertingADefinitionRenewsEverySheetThatUsesItAndFramesBareOnes)
{
    NewDrawing(4);
    goAttDoc->aOboz(QStringLiteral("АБВГ.3"));
    Insert(QStringLiteral("ESKD_A3h1"), 1);
    Insert(QStringLiteral("ESKD_A3h2"), 4); // sheet 2
    Insert(QStringLiteral("ESKD_A3h2"), 5); // sheet 3: sheet 2 uses it, so bare sheet 4 gets it too
    ASSERT_EQ(BlockName(4), "ESKD_A3h2");
    ASSERT_TRUE(SheetAt(4).TitleBlock().Value()->Delete());
    ASSERT_TRUE(SheetAt(4).Border().Value()->Delete());
    ASSERT_EQ(Definitions(), 2);
    Insert(QStringLiteral("ESKD_A3h2"), 4);
    for (int s = 2; s <= 4; ++s)
        EXPECT_EQ(BlockName(s), "ESKD_A3h2") << s;
    EXPECT_EQ(BlockName(1), "ESKD_A3h1");
    EXPECT_EQ(Shown(4, "OBOZ"), "АБВГ.3");
    EXPECT_TRUE(SheetAt(4).Border().Value());
    EXPECT_EQ(Definitions(), 2) << "the old definition was replaced";
    // A frame replaced everywhere leaves no unused ESKD_ definition behind.
    Insert(QStringLiteral("ESKD_A2h1"), 1);
    EXPECT_EQ(Definitions(), 2);
    EXPECT_TRUE(Drawing().TitleBlockDefinitions().Item(QStringLiteral("ESKD_A2h1")));
    EXPECT_FALSE(Drawing().TitleBlockDefinitions().Item(QStringLiteral("ESKD_A3h1")));
}

TEST_F(KespFrameTest, AddingSheetsNumbersThemAndRewritesEveryBlock)
{
    NewDrawing();
    goAttDoc->aOboz(QStringLiteral("АБВГ.4"));
    Insert(QStringLiteral("ESKD_A3h1"));
    Insert(QStringLiteral("ESKD_A3h2"), 2, true);
    Insert(QStringLiteral("ESKD_A3h1"), 2, true);
    ASSERT_EQ(Drawing().Sheets().Count().Value(), 3);
    EXPECT_EQ(Shown(3, "PAGE"), "3");
    EXPECT_EQ(Shown(1, "PAGE"), "1");
    EXPECT_EQ(Shown(2, "OBOZ"), "АБВГ.4");
    EXPECT_EQ(Shown(3, "OBOZ"), "АБВГ.4");
}

TEST_F(KespFrameTest, TheLogoGoesOnceIntoTheOrganisationField)
{
    QTemporaryDir dir;
    const QString logo = dir.filePath("logo.png");
    QImage image(40, 12, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(logo));
    NewDrawing();
    Insert(QStringLiteral("ESKD_A3h1"), 0, false, logo);
    Insert(QStringLiteral("ESKD_A3h1"), 0, false, logo);
    kesp.AttribsToTitleBlocks(*goAttDoc, logo);
    const inventor::TitleBlockDefinition definition =
        Drawing().TitleBlockDefinitions().Item(QStringLiteral("ESKD_A3h1")).Value();
    const inventor::SketchImages images = definition.Sketch().SketchImages();
    ASSERT_EQ(images.Count().Value(), 1);
    EXPECT_NEAR(images.Item(1).Value().Width().Value(), 4.95, 1e-9);
    EXPECT_NEAR(images.Item(1).Value().Height().Value(), 1.45, 1e-9);
    // A following-sheet form and a missing file get no logo.
    desktop::MsgBoxRecorder boxes;
    Insert(QStringLiteral("ESKD_A3h2"), 2, true, logo);
    EXPECT_EQ(Drawing().TitleBlockDefinitions().Item(QStringLiteral("ESKD_A3h2")).Value().Sketch().SketchImages().Count().Value(), 0);
    Insert(QStringLiteral("ESKD_A3h1"), 1, false, dir.filePath("нет.png"));
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(boxes.Boxes().back().prompt, "Файл логотипа не найден");
}

TEST_F(KespFrameTest, TechnicalRequirementsStayOnTheSheetTheyBelongTo)
{
    NewDrawing(2);
    Insert(QStringLiteral("ESKD_A3h1"), 1);
    Insert(QStringLiteral("ESKD_A3h2"), 2);
    ASSERT_TRUE(SheetAt(1).Activate());
    QStringList points{"Размеры для справок.", "Покрытие: грунт ГФ-021."};
    kesp.TT_Insert(points, 0, 0, 0, 0, 0, panel);
    ASSERT_EQ(SheetAt(1).Sketches().Count().Value(), 1);
    // Sheet 1 active; the frame goes on sheet 2, which has no requirements.
    Insert(QStringLiteral("ESKD_A3h2"), 2);
    EXPECT_EQ(SheetAt(1).Sketches().Count().Value(), 1) << "sheet 1 keeps its own";
    EXPECT_EQ(SheetAt(2).Sketches().Count().Value(), 0) << "no copy on the target";
    // Re-framing sheet 1 keeps its requirements, once.
    ASSERT_TRUE(SheetAt(2).Activate());
    Insert(QStringLiteral("ESKD_A3h1"), 1);
    int tt = 0;
    const inventor::DrawingSketches sketches = SheetAt(1).Sketches();
    for (int i = 1; i <= sketches.Count().Value(); ++i)
        tt += sketches.Item(i).Value().AttributeSets().NameIsUsed("TT").Value() ? 1 : 0;
    EXPECT_EQ(tt, 1);
    EXPECT_EQ(SheetAt(2).Sketches().Count().Value(), 0);
}

TEST_F(KespFrameTest, SheetDeletion)
{
    NewDrawing();
    goAttDoc->aOboz(QStringLiteral("АБВГ.5"));
    Insert(QStringLiteral("ESKD_A3h1"));
    qint32 appVer = 0, n = 0, active = 0;
    QString ffn;
    ASSERT_TRUE(kesp.IsDrawDoc(ffn, appVer, n, active));
    desktop::MsgBoxRecorder boxes;
    EXPECT_FALSE(kesp.FR_SheetIsDelete(0));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt, "Единственный лист не может быть удален");
    EXPECT_EQ(boxes.Boxes()[0].title, "Маво 1.01");

    Insert(QStringLiteral("ESKD_A3h2"), 2, true);
    Insert(QStringLiteral("ESKD_A3h2"), 2, true);
    ASSERT_TRUE(kesp.IsDrawDoc(ffn, appVer, n, active));
    ASSERT_EQ(n, 3);
    EXPECT_FALSE(kesp.FR_SheetIsDelete(9)) << "sheet 7 does not exist";
    EXPECT_TRUE(kesp.FR_SheetIsDelete(4)); // sheet 2
    ASSERT_EQ(Drawing().Sheets().Count().Value(), 2);
    EXPECT_EQ(Shown(2, "OBOZ"), "АБВГ.5") << "the blocks are rewritten from the record";
    // Deleting the last following sheet drops its definition.
    EXPECT_TRUE(kesp.FR_SheetIsDelete(2));
    EXPECT_EQ(Definitions(), 1);
}

TEST_F(KespFrameTest, SplitWritesAFileOnlyForTheNamesTheTemplateHolds)
{
    QTemporaryDir program;
    gsAppPath = program.path();
    frmSplitPamka::DonePauseMs = 0;
    desktop::MsgBoxRecorder boxes;
    kesp.IsAIOpen();
    kesp.SplitRAMKA();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt, "Не найден файл: " + QDir::toNativeSeparators(program.filePath("PAMKA.idw")));

    // A template of three definitions.
    DocumentData data = FixtureMaker::Drawing(0);
    data.drawing.activeSheet = 0;
    for (const char* name : {"ESKD_A3h1", "ESKD_A4v2", "Чужая"})
        FixtureMaker::AddDefinition(data, QString::fromUtf8(name));
    QFile::copy(host.WriteDocument("t.idw", data), program.filePath("PAMKA.idw"));
    kesp.SplitRAMKA();
    EXPECT_EQ(boxes.Boxes().size(), 1u) << (boxes.Boxes().size() > 1 ? boxes.Boxes()[1].prompt.toStdString() : "");
    const QStringList files = QDir(program.filePath("PAMKA")).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{"ESKD_A3h1.idw", "ESKD_A4v2.idw"}));
    const auto copy = inventor::AsDrawing(
        host.application->Documents().Value().Open(program.filePath("PAMKA/ESKD_A4v2.idw"), false).Value());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->TitleBlockDefinitions().Count().Value(), 1);
    EXPECT_EQ(copy->TitleBlockDefinitions().Item(1).Value().Name().Value(), "ESKD_A4v2");
    EXPECT_EQ(copy->Sheets().Count().Value(), 0);
    gsAppPath.clear();
}

} // namespace
