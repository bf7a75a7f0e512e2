// The technical requirements in Inventor drawings, written and read back
// through the adapter on a stand-in session of the test's own.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/catia/CommonMCADTT.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "platform/desktop/MsgBox.h"
#include "platform/desktop/Windows.h"
#include "platform/forms/Form.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include "platform/inventor/FixtureMaker.h"
#include "platform/inventor/tests/InventorTestHost.h"
#include "quorvanet/clsFunc.h"

#include <gtest/gtest.h>

namespace {

using inventor::FixtureMaker;

class KespTTTest : public FormsTest {
protected:
    void SetUp() override
    {
        gdTTLineSpacing = 1; // as the settings reader leaves it
        goFunc = std::make_shared<clsFunc>();
        const QString path = host.WriteDocument("ТТ.idw", FixtureMaker::Drawing(1));
        ASSERT_TRUE(host.application->Documents().Value().Open(path));
        ASSERT_TRUE(kesp.IsAIOpen());
    }

    void TearDown() override
    {
        goFunc.reset();
        FormsTest::TearDown();
    }

    inventor::Sheet ActiveSheet()
    {
        return *inventor::AsDrawing(*host.application->ActiveDocument().Value())->Sheets().ActiveSheet().Value();
    }
    int SketchCount() { return ActiveSheet().Sketches().Count().ValueOr(-1); }

    struct Read {
        bool found = false;
        QStringList points;
        qint32 rows1 = -1, rows2 = -1;
        double x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    };
    Read ReadBack(bool check = false)
    {
        Read r;
        r.found = kesp.TT_Read(r.points, check, r.rows1, r.rows2, r.x1, r.y1, r.x2, r.y2, panel);
        return r;
    }

    inventor::InventorTestHost host;
    clsKesp kesp;
    forms::Form form{"frmTT"};
    forms::Panel* panel = (new forms::StatusBar(&form, "sbStatus"))->AddPanel("state");
};

const QStringList kTTPoints{"Размеры для справок.", "Сварные швы по ГОСТ 5264-80.", "Покрытие: грунт ГФ-021."};

TEST_F(KespTTTest, WrittenRequirementsReadBackWithTheirSplitAndOffsets)
{
    struct Case {
        const char* what;
        qint32 rows1;
        double x1, y1, x2, y2; // written, mm
        qint32 readRows1, readRows2;
        double readX1, readY1, readX2, readY2;
    };
    const Case cases[] = {
        {"all in block 2", 0, 0, 0, 7, 4, 0, 3, -1, -1, 7, 4},
        {"one row above", 1, 12, 3, 0, 0, 1, 2, 12, 3, 0, 0},
        {"more rows than points", 5, 0, 0, 0, 0, 3, -1, 0, 0, -1, -1},
        {"left of and below the anchors (block 1 stays block 1)", 2, -5, -2, -8, -1, 2, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList points = kTTPoints;
        desktop::MsgBoxRecorder boxes;
        kesp.TT_Insert(points, c.rows1, c.x1, c.y1, c.x2, c.y2, panel);
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(desktop::LockedWindow(), 0) << "the redrawing lock is released";
        EXPECT_EQ(SketchCount(), 1) << "a write replaces the sketch";
        const Read r = ReadBack();
        EXPECT_TRUE(r.found);
        EXPECT_EQ(r.points, kTTPoints);
        EXPECT_EQ(r.rows1, c.readRows1);
        EXPECT_EQ(r.rows2, c.readRows2);
        EXPECT_DOUBLE_EQ(r.x1, c.readX1);
        EXPECT_DOUBLE_EQ(r.y1, c.readY1);
        EXPECT_DOUBLE_EQ(r.x2, c.readX2);
        EXPECT_DOUBLE_EQ(r.y2, c.readY2);
    }
    const inventor::DrawingSketch sketch = ActiveSheet().Sketches().Item(1).Value();
    EXPECT_EQ(sketch.Name().Value(), "Технические требования");
    const inventor::AttributeSet set = sketch.AttributeSets().Item(1).Value();
    EXPECT_EQ(set.Name().Value(), "TT");
    EXPECT_EQ(set.Item(1).Value().Value().Value().toString(), "TT");
    const inventor::TextBox box = sketch.TextBoxes().Item(1).Value();
    EXPECT_EQ(box.HorizontalJustification().Value(), inventor::kLeftJustify) << "the text starts at its anchor";
    EXPECT_EQ(box.VerticalJustification().Value(), inventor::kLowerJustify);
    EXPECT_EQ(box.LineSpacingType().Value(), inventor::kMultipleSpacing);
}

// Guards the order of a write: the new sketch is made before the old one
// goes, so a text that cannot be written loses nothing and says so.
TEST_F(KespTTTest, AFailedWriteKeepsTheOldRequirementsAndIsReported)
{
    QStringList points = kTTPoints;
    kesp.TT_Insert(points, 1, 0, 0, 0, 0, panel);
    ASSERT_EQ(SketchCount(), 1);

    desktop::MsgBoxRecorder boxes;
    QStringList bad{"Шероховатость <Ra 3,2.", "Острые кромки притупить."};
    kesp.TT_Insert(bad, 1, 0, 0, 0, 0, panel);
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_EQ(boxes.Prompts()[0], "TT_Insert: FormattedText: unknown tag '<Ra'");
    EXPECT_EQ(desktop::LockedWindow(), 0);
    EXPECT_EQ(SketchCount(), 1);
    EXPECT_EQ(ReadBack().points, kTTPoints);
}

TEST_F(KespTTTest, NoDrawingNoRequirements)
{
    const Read none = ReadBack();
    EXPECT_FALSE(none.found) << "a drawing without the sketch";
    EXPECT_EQ(none.points, QStringList{QString()});

    ASSERT_TRUE(host.application->ActiveDocument().Value()->Close(true));
    desktop::MsgBoxRecorder boxes;
    QStringList points = kTTPoints;
    kesp.TT_Insert(points, 1, 0, 0, 0, 0, panel);
    EXPECT_EQ(boxes.Prompts(), QStringList{"Чертеж не доступен"});
    EXPECT_FALSE(ReadBack().found);
    EXPECT_EQ(panel->Text(), "Чертеж не доступен");
    EXPECT_EQ(kesp.TT_FindReferences(panel), QList<qint16>{0});
}

TEST_F(KespTTTest, ReferencesAreDistinctAndAscendingAcrossSymbolsNotesAndSketches)
{
    inventor::DocumentData data = FixtureMaker::Drawing(2);
    // A symbol whose prompted entry says "п. 9" on sheet 1; its plain label
    // names no point.
    inventor::SketchedSymbolDefinitionData definition;
    definition.id = data.NewId();
    definition.name = "Ссылка";
    definition.sketch.id = data.NewId();
    const qint64 prompted = FixtureMaker::AddTextBox(data, definition.sketch, "<Prompt>REF</Prompt>", {0, 0});
    FixtureMaker::AddTextBox(data, definition.sketch, "Рис. 4", {0, 1});
    data.drawing.sketchedSymbolDefinitions.append(definition);
    data.drawing.sheets[0].symbols.append({data.NewId(), definition.id, {5, 5}, {{prompted, "См. п. 9"}}});
    // Sheet sketches on both sheets, a view's sketch and two notes on sheet 2.
    const char* texts[2][2] = {{"Размер для справок, см. п. 3", "Рис. 1"}, {"Покрыть по пп. 5, 3", "См. п. 1-2"}};
    for (int s = 0; s < 2; ++s) {
        for (const char* text : texts[s]) {
            inventor::SketchData sketch;
            sketch.id = data.NewId();
            FixtureMaker::AddTextBox(data, sketch, QString::fromUtf8(text), {10, 10});
            data.drawing.sheets[s].sketches.append(sketch);
        }
    }
    inventor::ViewData view;
    view.id = data.NewId();
    view.name = "А";
    view.centre = {14, 18};
    inventor::SketchData viewSketch;
    viewSketch.id = data.NewId();
    FixtureMaker::AddTextBox(data, viewSketch, "Выполнить по пп. 11, 9", {0, -6});
    view.sketches.append(viewSketch);
    data.drawing.sheets[1].views.append(view);
    data.drawing.sheets[1].notes.append({data.NewId(), {20, 20}, "Сварку вести по п. 7", {}, {}});
    data.drawing.sheets[1].notes.append({data.NewId(), {20, 25}, "См. п. 3", {}, {}});
    ASSERT_TRUE(host.application->Documents().Value().Open(host.WriteDocument("Ссылки.idw", data)));
    EXPECT_EQ(kesp.TT_FindReferences(panel), QList<qint16>({1, 2, 3, 5, 7, 9, 11}));
    EXPECT_EQ(panel->Text(), "");

    ASSERT_TRUE(host.application->Documents().Value().Open(host.WriteDocument("Без ссылок.idw", FixtureMaker::Drawing(1))));
    EXPECT_EQ(kesp.TT_FindReferences(panel), QList<qint16>{0});
}

// A drawing of two sheets whose dimensions (value 120) carry these texts.
inventor::DocumentData KespStarredDrawing(const std::array<QStringList, 2>& texts)
{
    inventor::DocumentData data = FixtureMaker::Drawing(2);
    for (int s = 0; s < 2; ++s) {
        for (const QString& text : texts[s])
            data.drawing.sheets[s].dimensions.append({data.NewId(), 117454848, 120, text, 0, {}, {}});
    }
    return data;
}

TEST_F(KespTTTest, StarredDimensionsAreCountedOnEverySheetAndTheirStarsRemoved)
{
    const QString path = host.WriteDocument(
        "Размеры.idw", KespStarredDrawing({QStringList{"<DimensionValue/>*", "<DimensionValue/>", "Ø<DimensionValue/>**"},
                                           QStringList{"<DimensionValue/>****", "<DimensionValue/>*****"}}));
    ASSERT_TRUE(host.application->Documents().Value().Open(path));
    const auto drawing = inventor::AsDrawing(*host.application->ActiveDocument().Value());
    qint32 a1c = -1, a2c = -1, a3c = -1, a4c = -1;
    EXPECT_EQ(kesp.TT_DimensionsCount(*drawing, a1c, a2c, a3c, a4c, panel), 5);
    EXPECT_EQ(a1c, 1);
    EXPECT_EQ(a2c, 1);
    EXPECT_EQ(a3c, 0);
    EXPECT_EQ(a4c, 1) << "five stars mark no class";
    EXPECT_EQ(panel->Text(), "");

    EXPECT_EQ(kesp.TT_AllAsteriksRemove(), 4);
    const inventor::DimensionText first = drawing->Sheets().Item(1).Value().DrawingDimensions().Item(1).Value().Text();
    EXPECT_EQ(first.FormattedText().Value(), "<DimensionValue/>");
    EXPECT_EQ(first.Text().Value(), "120");
    EXPECT_EQ(kesp.TT_DimensionsCount(*drawing, a1c, a2c, a3c, a4c, panel), 5);
    EXPECT_EQ(a1c + a2c + a3c + a4c, 0);

    // Without starred dimensions nothing changes.
    ASSERT_TRUE(drawing->Save());
    EXPECT_EQ(kesp.TT_AllAsteriksRemove(), 0);
    EXPECT_TRUE(drawing->Saved().Value());
    ASSERT_TRUE(drawing->Close(true));
    ASSERT_TRUE(host.application->Documents().Value().Open(host.WriteDocument("Деталь.ipt", FixtureMaker::Part(1))));
    EXPECT_EQ(kesp.TT_AllAsteriksRemove(), 0) << "no drawing";
}

TEST(KespTTStars, DimensionTextsByTheirStarsBeforeTheBrace)
{
    const struct {
        const char* text;
        int stars;
    } cases[] = {
        {"120*}", 1}, {"120**}", 2}, {"120***}", 3}, {"120****}", 4}, {"120*****}", 0},
        {"120}", 0},  {"*}", 0},     {"120*", 0},    {"Ø20**}", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TT_DimensionStars(QString::fromUtf8(c.text)), c.stars) << c.text;

    qint32 a1c = -1, a2c = -1, a3c = -1, a4c = -1;
    EXPECT_EQ(TT_StarredCount({"", "120}", "5*}", "6**}", "7**}", "8****}"}, a1c, a2c, a3c, a4c), 5);
    EXPECT_EQ(a1c, 1);
    EXPECT_EQ(a2c, 2);
    EXPECT_EQ(a3c, 0);
    EXPECT_EQ(a4c, 1);
}

} // namespace
