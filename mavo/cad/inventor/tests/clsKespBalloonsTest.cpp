// The item numbers a sheet shows after renumbering: balloons, the item
// references in notes, sketch texts and custom tables.
#include "mavo/cad/inventor/tests/KespSpecTest.h"

#include "platform/inventor/InventorAnnotations.h"
#include "platform/inventor/InventorTables.h"

namespace {

using inventor::DocumentData;
using inventor::FixtureMaker;

class KespBalloonsTest : public KespSpecTest {
protected:
    // Корпус 3 → 8, Крышка 4 → 9, Вал → 10; "Исключ" is excluded from the
    // specification.
    void SetUp() override
    {
        KespSpecTest::SetUp();
        const struct {
            const char* line;
            const char* file;
            const char* oldPozi;
            const char* pozi;
        } records[] = {{"Корпус:1", "Корпус.ipt", "3", "8"},
                       {"Крышка:1", "Крышка.ipt", "4", "9"},
                       {"Вал:1", "Вал.ipt", "", "10"},
                       {"—Исключ:1", "Исключ.ipt", "5", "11"}};
        for (const auto& r : records) {
            clsOccu& rec = Record(QString::fromUtf8(r.line), QString::fromUtf8(r.file));
            rec.PoziOld(QString::fromUtf8(r.oldPozi));
            rec.Pozi = QString::fromUtf8(r.pozi);
        }
    }

    static inventor::BalloonValueData Value(const QString& file, const QString& item, const QString& shown)
    {
        inventor::BalloonValueData value;
        value.file = file;
        value.item = item;
        value.overrideValue = shown;
        return value;
    }
};

TEST_F(KespBalloonsTest, BalloonNumbersAndShownTexts)
{
    DocumentData drawing = FixtureMaker::Drawing(1);
    inventor::BalloonData balloon;
    balloon.id = drawing.NewId();
    balloon.values = {Value("Корпус.ipt", "3", "Поз. 3"), Value("Крышка.ipt", "4", "3 (4 шт.)"),
                      Value("Вал.ipt", "2", ""),          Value("Исключ.ipt", "5", "5 (1 шт.)"),
                      Value("", "6", "")};
    balloon.values.last().virtualName = "Клей";
    drawing.drawing.sheets[0].balloons = {balloon};
    Open("Чертеж.idw", drawing);

    qint32 b = 0, bc = 5;
    desktop::MsgBoxRecorder boxes;
    kesp.SP_BalloonUpdate(SheetAt(1), b, bc, sbOccu);
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join("; ").toStdString();
    EXPECT_EQ(b, 5);
    EXPECT_EQ(sbOccu->Panels("rec")->Text(), "5 / 5");

    const inventor::BalloonValueSets values = SheetAt(1).Balloons().Item(1).Value().BalloonValueSets();
    const struct {
        const char* what;
        const char* item;
        const char* shown;
    } expected[] = {{"the cited number follows", "8", "Поз. 8"},
                    {"the text after the bracket stays", "9", "9(4 шт.)"},
                    {"an empty shown text stays empty", "10", ""},
                    {"an excluded component is left", "5", "5 (1 шт.)"},
                    {"no file", "6", "Файл не определен"}};
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(expected[i - 1].what);
        const inventor::BalloonValueSet value = values.Item(i).Value();
        EXPECT_EQ(value.ItemNumber().Value(), QString::fromUtf8(expected[i - 1].item));
        EXPECT_EQ(value.OverrideValue().Value(), QString::fromUtf8(expected[i - 1].shown));
    }
}

TEST_F(KespBalloonsTest, ItemReferencesInNotesSketchesAndTables)
{
    DocumentData drawing = FixtureMaker::Drawing(1);
    inventor::SheetData& sheet = drawing.drawing.sheets[0];
    sheet.notes = {{drawing.NewId(), {30, 12}, "Поз. 3, 4 ставить на краску", std::nullopt, {}},
                   {drawing.NewId(), {30, 10}, "Окрасить эмалью", std::nullopt, {}}};
    inventor::SketchData sketch;
    sketch.id = drawing.NewId();
    sketch.name = "Sketch1";
    FixtureMaker::AddTextBox(drawing, sketch, "Детали поз. 4 и 3", {5, 5});
    sheet.sketches = {sketch};
    FixtureMaker::AddView(drawing, 0, "А", QString(), {14, 18}, {10, 10});
    inventor::SketchData viewSketch;
    viewSketch.id = drawing.NewId();
    viewSketch.name = "Sketch1";
    FixtureMaker::AddTextBox(drawing, viewSketch, "Поз. 3", {0, 0});
    sheet.views[0].sketches = {viewSketch};
    Open("Чертеж.idw", drawing);
    ASSERT_TRUE(SheetAt(1).CustomTables().Add("Таблица", {2, 28}, 2, 2, {"Поз. 3", "Примечание"},
                                               {"поз. 4", "Текст", "", "Поз.3"}));

    desktop::MsgBoxRecorder boxes;
    kesp.SP_ItemsRenumberInToDrawingTexts(SheetAt(1));
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join("; ").toStdString();
    const inventor::Sheet oSheet = SheetAt(1);
    EXPECT_EQ(oSheet.DrawingNotes().Item(1).Value().Text().Value(), "Поз. 8, 9 ставить на краску");
    EXPECT_EQ(oSheet.DrawingNotes().Item(2).Value().Text().Value(), "Окрасить эмалью");
    EXPECT_EQ(oSheet.Sketches().Item(1).Value().TextBoxes().Item(1).Value().Text().Value(), "Детали поз. 9 и 3")
        << "only the list right after the marker";
    EXPECT_EQ(oSheet.DrawingViews().Item(1).Value().Sketches().Item(1).Value().TextBoxes().Item(1).Value().Text().Value(),
              "Поз. 8");
    const inventor::CustomTable table = oSheet.CustomTables().Item(1).Value();
    EXPECT_EQ(table.Columns().Item(1).Value().Title().Value(), "Поз. 8");
    EXPECT_EQ(table.Rows().Item(1).Value().Item(1).Value().Value().Value(), "поз. 9");
    EXPECT_EQ(table.Rows().Item(2).Value().Item(2).Value().Value().Value(), "Поз.8");
    EXPECT_EQ(table.Rows().Item(1).Value().Item(2).Value().Value().Value(), "Текст");
}

} // namespace
