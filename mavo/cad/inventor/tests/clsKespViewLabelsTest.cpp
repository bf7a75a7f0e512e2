// Letter names and labels of drawing views, through the adapter on a
// stand-in session.
#include "mavo/cad/inventor/tests/KespDrawingTest.h"

#include "mavo/cad/inventor/frmStatus.h"
#include "platform/basic/BasicError.h"
#include "platform/basic/tests/TestTexts.h"
#include "platform/desktop/DesktopFake.h"
#include "platform/inventor/InventorAnnotations.h"

namespace kesp_view_labels {

using inventor::DocumentData;
using inventor::FixtureMaker;

class KespViewLabelsTest : public KespDrawingTest {
protected:
    // A view with its label shown, at a centre in cm.
    static qint64 View(DocumentData& data, qsizetype sheet, double x, double y, double scale = 1, qint64 parent = 0)
    {
        const qint64 id = FixtureMaker::AddView(data, sheet, QStringLiteral("V"), QString(), {x, y}, {2, 2}, scale);
        data.drawing.sheets[sheet].views.last().parent = parent;
        return id;
    }

    inventor::DrawingView ViewAt(int sheet, int index) { return SheetAt(sheet).DrawingViews().Item(index).Value(); }
    QString Name(int sheet, int index) { return ViewAt(sheet, index).Name().Value(); }
    QString Label(int sheet, int index) { return ViewAt(sheet, index).Label().FormattedText().Value(); }

    desktop::DesktopFake desktopFake;
};

TEST_F(KespViewLabelsTest, ScaleTagFollowsTheComparedScale)
{
    struct Case {
        const char* label;
        const char* showIf;
        double base, parent, scale;
        const char* result;
    };
    const Case cases[] = {
        {"<DrawingViewName/>", "0", 1, 0, 0.5, "<DrawingViewName/> ( <DrawingViewScale/> )"},
        {"<DrawingViewName/>", "0", 1, 0, 1, "<DrawingViewName/>"},
        {"<DrawingViewName/> ( <DrawingViewScale/> )", "0", 1, 0, 1, "<DrawingViewName/> "},
        {"  <DrawingViewName/> ( <DrawingViewScale/> )  ", "0", 2, 0, 1,
         "<DrawingViewName/> ( <DrawingViewScale/> )"},
        // The parent's scale is the one compared with "1".
        {"<DrawingViewName/>", "1", 1, 2, 2, "<DrawingViewName/>"},
        {"<DrawingViewName/>", "1", 2, 1, 2, "<DrawingViewName/> ( <DrawingViewScale/> )"},
        // Any other value compares with 0: the scale always shows.
        {"Вид", "2", 1, 1, 1, "( <DrawingViewScale/> )Вид"},
        // After the last name tag only.
        {"<DrawingViewName/>-<DrawingViewName/> (2)", "0", 1, 0, 2,
         "<DrawingViewName/>-<DrawingViewName/> ( <DrawingViewScale/> ) (2)"},
        {"( <DrawingViewScale/> )Вид", "0", 1, 0, 1, " Вид"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clsKesp::ViewLabelAndViewScale(U(c.label), U(c.showIf), c.base, c.parent, c.scale), U(c.result))
            << c.label << " / " << c.showIf << " / " << c.scale;
    }
}

TEST_F(KespViewLabelsTest, SheetNumberIsCutAndReplacedNeverDoubled)
{
    const std::pair<const char*, const char*> cut[] = {
        {"А-А (12)", "А-А"}, {"(5)", ""},           {"А (05)", "А (05)"},      {"А (0)", "А (0)"},
        {"А (12345)", "А (12345)"}, {" Б ( 3 ) ", "Б"}, {"Б (9999)", "Б"},   {"Вид (1) текст", "Вид (1) текст"},
    };
    for (const auto& [text, result] : cut)
        EXPECT_EQ(clsKesp::TextWithoutSheetNumber(U(text)), U(result)) << text;
    EXPECT_EQ(clsKesp::ViewLabelWithSheetNumber(U("Б (3)"), 4), U("Б (4)"));
    EXPECT_EQ(clsKesp::ViewLabelWithSheetNumber(U("<DrawingViewName/>"), 12), U("<DrawingViewName/> (12)"));
}

TEST_F(KespViewLabelsTest, ViewsAreNamedByColumnsFromTheLeftAndTopDownAcrossSheets)
{
    DocumentData data = FixtureMaker::Drawing(2); // A3 landscape: 42 × 29.7
    View(data, 0, 20, 10);   // 1: third
    View(data, 0, 10.4, 5);  // 2: second, the same rounded column as 3
    View(data, 0, 9.6, 20);  // 3: first, the upper one
    View(data, 0, 5, 5);     // 4: label hidden
    data.drawing.sheets[0].views.last().labelShown = false;
    View(data, 0, 0, 10);    // 5: on the left edge
    View(data, 0, 42, 10);   // 6: on the right edge
    View(data, 0, 30, 0);    // 7: on the bottom edge
    View(data, 1, 30, 10);   // sheet 2 goes on with the letters
    Open(QStringLiteral("Виды.idw"), data);

    desktop::MsgBoxRecorder boxes;
    kesp.RenameDrawingViews(QStringLiteral("0"), QStringLiteral("0"));
    EXPECT_EQ(Name(1, 3), U("А"));
    EXPECT_EQ(Name(1, 2), U("Б"));
    EXPECT_EQ(Name(1, 1), U("В"));
    EXPECT_EQ(Name(1, 4), U("V")) << "a hidden label is passed over";
    for (int v : {5, 6, 7})
        EXPECT_EQ(Name(1, v), U("??")) << v;
    EXPECT_EQ(Label(1, 5), U("<DrawingViewName/>")) << "an edge view's label stays";
    EXPECT_EQ(Name(2, 1), U("Г"));
    ASSERT_EQ(boxes.Prompts(), QStringList{U("Присвоены имена 4 видам. Имя последнего вида — Г.")});
    EXPECT_EQ(boxes.Boxes()[0].IconName(), "information");
    EXPECT_EQ(frmStatus::Existing(), nullptr) << "the progress window is closed";
    EXPECT_EQ(desktopFake.beeps, 1);

    // Latin letters on a second run.
    boxes.Clear();
    kesp.RenameDrawingViews(QStringLiteral("0"), QStringLiteral("1"));
    EXPECT_EQ(Name(1, 3), U("A"));
    EXPECT_EQ(Name(2, 1), U("D"));
}

TEST_F(KespViewLabelsTest, LabelsShowTheScaleAndTheParentsSheet)
{
    DocumentData data = FixtureMaker::Drawing(3);
    data.drawing.sheets[0].excludeFromCount = true;
    const qint64 onExcluded = View(data, 0, 10, 10, 2);
    const qint64 base = View(data, 1, 10, 10, 0.5); // the first view worked on: the reference scale
    View(data, 1, 20, 10, 0.5, base);                // parent on its own sheet, after an excluded one
    data.drawing.sheets[1].views.last().label = QStringLiteral("<DrawingViewName/> (7)");
    View(data, 2, 10, 10, 1, base);                  // parent on sheet 2, another scale
    View(data, 2, 20, 10, 0.5, onExcluded);          // parent on the excluded sheet 1
    Open(QStringLiteral("Листы.idw"), data);

    desktop::MsgBoxRecorder boxes;
    kesp.RenameDrawingViews(QStringLiteral("0"), QStringLiteral("0"));
    EXPECT_EQ(Label(1, 1), U("<DrawingViewName/>")) << "the excluded sheet is not worked on";
    EXPECT_EQ(Label(2, 1), U("<DrawingViewName/>"));
    EXPECT_EQ(Label(2, 2), U("<DrawingViewName/>")) << "an old number goes, no new one on the parent's own sheet";
    EXPECT_EQ(Label(3, 1), U("<DrawingViewName/> ( <DrawingViewScale/> ) (2)"));
    EXPECT_EQ(Label(3, 2), U("<DrawingViewName/> (1)"));
    EXPECT_EQ(ViewAt(3, 1).Label().Text().Value(), U("В ( 1:1 ) (2)"));
    EXPECT_EQ(boxes.Prompts(), QStringList{U("Присвоены имена 4 видам. Имя последнего вида — Г.")});

    // Against the parent's scale the same views show no scale but the one
    // whose parent differs.
    kesp.RenameDrawingViews(QStringLiteral("1"), QStringLiteral("0"));
    EXPECT_EQ(Label(3, 1), U("<DrawingViewName/> ( <DrawingViewScale/> ) (2)"));
    EXPECT_EQ(Label(3, 2), U("<DrawingViewName/> ( <DrawingViewScale/> ) (1)"));
    EXPECT_EQ(Label(2, 1), U("<DrawingViewName/> ( <DrawingViewScale/> )")) << "no parent: compared with 0";
}

TEST_F(KespViewLabelsTest, SummaryEndingsFollowTheNumberOfNames)
{
    const std::pair<int, const char*> cases[] = {
        {1, "Присвоены имена 1 виду. Имя последнего вида — А."},
        {11, "Присвоены имена 11 видам. Имя последнего вида — М."},
        {21, "Присвоены имена 21 виду. Имя последнего вида — Щ."},
        {240, "Присвоены имена 240 видам. Имя последнего вида — Я9."},
    };
    for (const auto& [count, summary] : cases) {
        DocumentData data = FixtureMaker::Drawing(1);
        for (int i = 0; i < count; ++i)
            View(data, 0, 2 + 2 * (i / 13), 28 - 2 * (i % 13));
        Open(QStringLiteral("Виды%1.idw").arg(count), data);
        desktop::MsgBoxRecorder boxes;
        kesp.RenameDrawingViews(QStringLiteral("0"), QStringLiteral("0"));
        EXPECT_EQ(boxes.Prompts(), QStringList{U(summary)}) << count;
    }
}

TEST_F(KespViewLabelsTest, NamesRunOutAfter240Views)
{
    DocumentData data = FixtureMaker::Drawing(1);
    for (int i = 0; i < 241; ++i)
        View(data, 0, 2 + 2 * (i / 13), 28 - 2 * (i % 13)); // by columns, each from the top
    Open(QStringLiteral("Много.idw"), data);
    desktop::MsgBoxRecorder boxes;
    kesp.RenameDrawingViews(QStringLiteral("0"), QStringLiteral("1"));
    EXPECT_EQ(Name(1, 1), U("A"));
    EXPECT_EQ(Name(1, 240), U("Z9"));
    EXPECT_EQ(Name(1, 241), U("V")) << "the 241st view is not touched";
    EXPECT_EQ(Label(1, 241), U("<DrawingViewName/>"));
    ASSERT_EQ(boxes.Boxes().size(), 1u) << "the warning, and no summary";
    EXPECT_TRUE(boxes.Boxes()[0].prompt.contains("240")) << boxes.Boxes()[0].prompt.toStdString();
    EXPECT_EQ(boxes.Boxes()[0].IconName(), "warning");
    EXPECT_EQ(frmStatus::Existing(), nullptr);
}

TEST_F(KespViewLabelsTest, RefusalsChangeNothing)
{
    DocumentData data = FixtureMaker::Drawing(1);
    View(data, 0, 10, 10);
    Open(QStringLiteral("Вид.idw"), data);
    desktop::MsgBoxRecorder boxes;
    EXPECT_THROW(kesp.RenameDrawingViews(QStringLiteral("0"), QStringLiteral("2")), basic::BasicError);
    EXPECT_EQ(Name(1, 1), U("V"));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(frmStatus::Existing(), nullptr);

    Open(QStringLiteral("Деталь.ipt"), FixtureMaker::Part(1));
    kesp.RenameDrawingViews(QStringLiteral("0"), QStringLiteral("0"));
    ASSERT_EQ(boxes.Prompts(), QStringList{U("Виды недоступны")});
    EXPECT_EQ(boxes.Boxes()[0].IconName(), "warning");

    DocumentData empty = FixtureMaker::Drawing(1);
    View(empty, 0, 0, 0);
    Open(QStringLiteral("Край.idw"), empty);
    boxes.Clear();
    kesp.RenameDrawingViews(QStringLiteral("0"), QStringLiteral("0"));
    EXPECT_EQ(boxes.Prompts(), QStringList{U("Видов для переименования не найдено")});
}

} // namespace kesp_view_labels
