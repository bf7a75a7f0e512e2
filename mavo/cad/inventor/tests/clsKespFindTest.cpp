// Find and replace in the texts of a drawing, through the adapter on a
// stand-in session.
#include "mavo/cad/inventor/tests/KespDrawingTest.h"

#include "platform/basic/tests/TestTexts.h"
#include "platform/inventor/InventorAnnotations.h"
#include "platform/inventor/InventorTables.h"

#include <QTimer>

namespace kesp_find {

using inventor::DocumentData;
using inventor::FixtureMaker;

constexpr int kAll = -1;

// A drawing of two sheets with "X1" once in every kind of object on
// sheet 1; the ids are kept for the tests.
struct SearchDrawing {
    DocumentData data = FixtureMaker::Drawing(2);
    qint64 sheetSketch = 0, spareSketch = 0, view = 0, viewSketch = 0, note = 0, leader = 0, symbol = 0, symbolBox = 0, balloon = 0;
    qint64 dimension = 0, titleBox = 0, custom = 0, custom2 = 0, hole = 0, revision = 0;

    SearchDrawing()
    {
        inventor::SheetData& sheet = data.drawing.sheets[0];
        inventor::SketchData own;
        own.id = sheetSketch = data.NewId();
        own.name = QStringLiteral("Sketch1");
        FixtureMaker::AddTextBox(data, own, U("X1 на листе"), {5, 5});
        sheet.sketches.append(own);
        inventor::SketchData spare;
        spare.id = spareSketch = data.NewId();
        spare.name = QStringLiteral("Sketch3");
        sheet.sketches.append(spare);

        view = FixtureMaker::AddView(data, 0, U("X1"), QString(), {14, 18}, {8, 8}, 1);
        inventor::ViewData& v = data.drawing.sheets[0].views.last();
        v.label = U("<DrawingViewName/> X1");
        inventor::SketchData viewOwn;
        viewOwn.id = viewSketch = data.NewId();
        viewOwn.name = QStringLiteral("Sketch2");
        FixtureMaker::AddTextBox(data, viewOwn, U("Рис. X1"), {0, -5});
        v.sketches.append(viewOwn);

        data.drawing.sheets[0].notes.append({note = data.NewId(), {30, 12}, U("Примечание X1"), {}, {}});
        data.drawing.sheets[0].notes.append({leader = data.NewId(), {30, 25},
                                             U("<StyleOverride Bold='True'>X1</StyleOverride>"),
                                             inventor::LeaderData{{18, 20}, view, false}, {}});

        inventor::SketchedSymbolDefinitionData definition{data.NewId(), U("Знак"), {}};
        definition.sketch.id = data.NewId();
        symbolBox = FixtureMaker::AddTextBox(data, definition.sketch, U("<Prompt>ЗН</Prompt>"), {0, 0});
        data.drawing.sketchedSymbolDefinitions.append(definition);
        data.drawing.sheets[0].symbols.append({symbol = data.NewId(), definition.id, {5, 20}, {{symbolBox, U("X1")}}});

        inventor::BalloonData b;
        b.id = balloon = data.NewId();
        b.at = {26, 24};
        b.values = {{{}, {}, U("3"), U("X1")}, {{}, {}, U("X1"), {}}};
        data.drawing.sheets[0].balloons.append(b);

        data.drawing.sheets[0].dimensions.append(
            {dimension = data.NewId(), 117454848, 120, U("<DimensionValue/> X1"), 0, {8, 12}, {20, 12}});

        const qint64 definitionId = FixtureMaker::AddDefinition(data, QStringLiteral("ESKD"));
        inventor::TitleBlockDefinitionData& tb = *data.drawing.FindDefinition(definitionId);
        titleBox = FixtureMaker::AddTextBox(data, tb.sketch, U("<Prompt>OBOZ</Prompt>"), {-6, 4});
        FixtureMaker::AddTextBox(data, tb.sketch, U("Лит."), {-6, 2});
        data.drawing.sheets[0].titleBlock = inventor::TitleBlockData{definitionId, {{titleBox, U("АБВГ.X1")}}};

        data.drawing.sheets[0].tables.append(Table(custom, inventor::TableKind::Custom, QString(), U("X1"), U("X1  a")));
        data.drawing.sheets[0].tables.append(Table(custom2, inventor::TableKind::Custom, QString(), U("Z"), U("a  b")));
        data.drawing.sheets[0].tables.append(
            Table(hole, inventor::TableKind::Hole, QString(), U("HOLE"), U("<StyleOverride Bold='True'>X1</StyleOverride>")));
        data.drawing.sheets[0].tables.append(Table(revision, inventor::TableKind::Revision, U("X1"), U("REV"), U("1")));
        qint64 other = 0;
        data.drawing.sheets[1].tables.append(Table(other, inventor::TableKind::Custom, QString(), U("Q"), U("q")));
    }

    inventor::TableData Table(qint64& id, inventor::TableKind kind, const QString& title, const QString& column,
                              const QString& cell)
    {
        inventor::TableData table;
        table.id = id = data.NewId();
        table.kind = kind;
        table.title = title;
        table.columns = {{column, inventor::kLeftJustify, 2}};
        table.rows = {{0.7, {cell}}};
        return table;
    }
};

class KespFindTest : public KespDrawingTest {
protected:
    void SetUp() override
    {
        KespDrawingTest::SetUp();
        gbStop = false;
        findIn.fill(true);
        for (auto& row : counts)
            row.fill(0);
    }
    void TearDown() override
    {
        gbStop = false;
        KespDrawingTest::TearDown();
    }

    void OpenSearchDrawing() { Open(QStringLiteral("Поиск.idw"), fixture.data); }

    // Every sheet of the drawing chosen, or the active one (kAll: all).
    void Run(bool replace, const QString& find, const QString& replacement, int sheet = kAll, bool selDim = false,
             bool onlySelected = false, int compare = 0)
    {
        QList<bool> sheets{sheet == 0, sheet == kAll || sheet == 1, sheet == kAll || sheet == 2};
        kesp.FT_FindReplaceText(replace, find, replacement, compare, false, false, onlySelected, sheets, findIn,
                                counts, selDim, panel, nulls);
    }
    void OnlyKinds(std::initializer_list<int> kinds)
    {
        findIn.fill(false);
        for (int k : kinds)
            findIn[k] = true;
    }
    std::pair<int, int> Count(int kind) const { return {counts[0][kind], counts[1][kind]}; }
    bool Saved() { return Drawing().Saved().Value(); }

    QString BoxText(const inventor::DrawingSketch& sketch) { return sketch.TextBoxes().Item(1).Value().FormattedText().Value(); }
    QString DimensionText() { return SheetAt(1).DrawingDimensions().Item(1).Value().Text().FormattedText().Value(); }
    inventor::TextBox SymbolBox()
    {
        return Drawing().SketchedSymbolDefinitions().Item(1).Value().Sketch().TextBoxes().Item(1).Value();
    }
    QString SymbolText() { return SheetAt(1).SketchedSymbols().Item(1).Value().GetResultText(SymbolBox()).Value(); }

    // The texts the panel shows from now on, each change once.
    const QStringList& WatchStatuses()
    {
        QObject::connect(&statusWatch, &QTimer::timeout, [this] {
            if (statuses.isEmpty() || statuses.last() != panel->Text())
                statuses.append(panel->Text());
        });
        statusWatch.start(0);
        return statuses;
    }

    SearchDrawing fixture;
    QTimer statusWatch;
    QStringList statuses;
    clsKesp::FindInKinds findIn{};
    clsKesp::FindReplaceCounts counts{};
    qint32 nulls = 0;
};

TEST_F(KespFindTest, FormattedTextIsReplacedOutsideItsTags)
{
    struct Case {
        const char* what;
        bool replace;
        const char* plain;
        const char* formatted;
        const char* find;
        const char* replacement;
        int compare;
        bool mask;
        const char* after;
        int found, replaced;
        bool result;
    };
    const Case cases[] = {
        {"the attribute in the tag stays", true, "Bold", "<StyleOverride Bold='True'>Bold</StyleOverride>", "Bold",
         "Жирный", 0, false, "<StyleOverride Bold='True'>Жирный</StyleOverride>", 1, 1, true},
        {"without regard to case", true, "Bold", "<StyleOverride Bold='True'>Bold</StyleOverride>", "bold", "x", 1,
         false, "<StyleOverride Bold='True'>x</StyleOverride>", 1, 1, true},
        {"a tag breaks the occurrence", true, "ab", "a<Br/>b", "ab", "x", 0, false, "a<Br/>b", 1, 0, false},
        {"occurrences before and after a tag", true, "x\r\nx", "x<Br/>x", "x", "y", 0, false, "y<Br/>y", 2, 2, true},
        {"an empty replacement skips nothing", true, "aa", "<StyleOverride Bold='True'>aa</StyleOverride>", "a", "",
         0, false, "<StyleOverride Bold='True'></StyleOverride>", 2, 2, true},
        {"counting alone", false, "Bold", "<StyleOverride Bold='True'>Bold</StyleOverride>", "Bold", "x", 0, false,
         "<StyleOverride Bold='True'>Bold</StyleOverride>", 1, 0, false},
        {"no tags: the plain counted replace", true, "Вал вал", "ВАЛ ВАЛ", "вал", "ось", 1, false, "ось ось", 2, 2,
         true},
        {"no tags, by mask: counted once, never replaced", true, "a*b", "a*b", "a*", "x", 0, true, "a*b", 1, 0, false},
        {"a pattern that does not occur literally counts nothing", true, "abc", "abc", "a*", "x", 0, true, "abc", 0,
         0, false},
        {"not found", true, "abc", "<Br/>abc", "z", "x", 0, false, "<Br/>abc", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString formatted = U(c.formatted);
        qint32 found = 10, replaced = 20;
        EXPECT_EQ(kesp.FT_FormatedTextReplaced(c.replace, U(c.plain), formatted, U(c.find), U(c.replacement), found,
                                               replaced, c.compare, false, c.mask),
                  c.result);
        EXPECT_EQ(formatted, U(c.after));
        EXPECT_EQ(found, 10 + c.found);
        EXPECT_EQ(replaced, 20 + c.replaced);
    }
}

TEST_F(KespFindTest, DimensionMarkingIsAddedAndTakenOffAlone)
{
    struct Case {
        const char* text;
        bool selDim;
        const char* after;
    };
    const Case cases[] = {
        {"<DimensionValue/> мм", true, "<DimensionValue/><StyleOverride FontSize='1,1'> мм</StyleOverride>"},
        {"<DimensionValue/><StyleOverride FontSize='1,1'> мм</StyleOverride>", false, "<DimensionValue/> мм"},
        {"<DimensionValue/><StyleOverride FontSize='1,1'> мм</StyleOverride>", true,
         "<DimensionValue/><StyleOverride FontSize='1,1'> мм</StyleOverride>"},
        {"<DimensionValue/>", true, "<DimensionValue/>"},
        {"<DimensionValue/>", false, "<DimensionValue/>"},
        {"Ø<DimensionValue></DimensionValue><StyleOverride FontSize='1.1'>*</StyleOverride>", false,
         "Ø<DimensionValue></DimensionValue>*"},
        // A font size of the user's own is no marking.
        {"<DimensionValue/><StyleOverride FontSize='1.5'> мм</StyleOverride>", false,
         "<DimensionValue/><StyleOverride FontSize='1.5'> мм</StyleOverride>"},
        {"<StyleOverride FontSize='1,1'>a</StyleOverride><DimensionValue/><StyleOverride FontSize='1,1'>b</StyleOverride>"
         "<StyleOverride Bold='True'>c</StyleOverride>",
         false, "a<DimensionValue/>b<StyleOverride Bold='True'>c</StyleOverride>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clsKesp::DimensionTextMarked(U(c.text), c.selDim), U(c.after)) << c.text << " / " << c.selDim;
}

TEST_F(KespFindTest, ReplacementReachesEveryKindOfObject)
{
    OpenSearchDrawing();
    Run(true, U("X1"), U("Y2"));
    for (int kind : {1, 2, 3, 4, 6, 7, 8, 9, 16, 17, 21, 23})
        EXPECT_EQ(Count(kind), std::make_pair(1, 1)) << kind;
    EXPECT_EQ(Count(0), std::make_pair(0, 0));
    EXPECT_EQ(Count(5), std::make_pair(2, 2));
    EXPECT_EQ(Count(14), std::make_pair(2, 2)) << "the totals of the three parts";
    EXPECT_EQ(Count(18), std::make_pair(1, 1));
    EXPECT_EQ(Count(22), std::make_pair(1, 1));
    EXPECT_EQ(panel->Text(), "") << "the panel is cleared at the end";

    const inventor::Sheet sheet = SheetAt(1);
    EXPECT_EQ(BoxText(sheet.Sketches().Item(1).Value()), U("Y2 на листе"));
    const inventor::DrawingView view = sheet.DrawingViews().Item(1).Value();
    EXPECT_EQ(BoxText(view.Sketches().Item(1).Value()), U("Рис. Y2"));
    EXPECT_EQ(view.Name().Value(), U("Y2"));
    EXPECT_EQ(view.Label().FormattedText().Value(), U("<DrawingViewName/> Y2"));
    EXPECT_EQ(sheet.DrawingNotes().Item(1).Value().FormattedText().Value(), U("Примечание Y2"));
    EXPECT_EQ(sheet.DrawingNotes().Item(2).Value().FormattedText().Value(),
              U("<StyleOverride Bold='True'>Y2</StyleOverride>"));
    EXPECT_EQ(SymbolText(), U("Y2"));
    const inventor::BalloonValueSets values = sheet.Balloons().Item(1).Value().BalloonValueSets();
    EXPECT_EQ(values.Item(1).Value().OverrideValue().Value(), U("Y2"));
    EXPECT_EQ(values.Item(2).Value().OverrideValue().Value(), U("")) << "an empty override is not searched";
    EXPECT_EQ(DimensionText(), U("<DimensionValue/> Y2"));
    const auto block = sheet.TitleBlock().Value();
    const inventor::TextBoxes boxes = block->Definition().Value().Sketch().TextBoxes();
    EXPECT_EQ(block->GetResultText(boxes.Item(1).Value()).Value(), U("АБВГ.Y2"));
    const inventor::CustomTable custom = sheet.CustomTables().Item(1).Value();
    EXPECT_EQ(custom.Columns().Item(1).Value().Title().Value(), U("Y2"));
    EXPECT_EQ(custom.Rows().Item(1).Value().Item(1).Value().Value().Value(), U("Y2 a")) << "written with one blank";
    EXPECT_EQ(custom.Title().Value(), U("")) << "a default title is written only when replaced in";
    EXPECT_EQ(sheet.HoleTables().Item(1).Value().Rows().Item(1).Value().Item(1).Value().FormattedText().Value(),
              U("<StyleOverride Bold='True'>Y2</StyleOverride>"));
    EXPECT_EQ(sheet.RevisionTables().Item(1).Value().Title().Value(), U("Y2"));
}

TEST_F(KespFindTest, FindingAloneLeavesTheDrawingAsItIs)
{
    fixture.data.drawing.sheets[0].dimensions.append(
        {fixture.data.NewId(), 117454848, 30, U("<DimensionValue/><StyleOverride FontSize='1.5'> X1</StyleOverride>"),
         0, {8, 14}, {20, 14}});
    fixture.data.drawing.sheets[0].dimensions.append(
        {fixture.data.NewId(), 117454848, 40, U("<DimensionValue/><StyleOverride FontSize='1,1'>*</StyleOverride>"), 0,
         {8, 16}, {20, 16}});
    OpenSearchDrawing();
    ASSERT_TRUE(Saved());
    Run(false, U("X1"), U("Y2"));
    EXPECT_EQ(Count(8), std::make_pair(2, 0));
    EXPECT_EQ(Count(5), std::make_pair(2, 0));
    EXPECT_EQ(Count(14), std::make_pair(2, 0));
    EXPECT_TRUE(Saved()) << "nothing was written, the dimensions' markings and font sizes included";

    // Marking is asked for: the own texts are marked, the user's font size kept inside.
    OnlyKinds({8});
    Run(false, U("X1"), U("Y2"), kAll, true);
    const inventor::DrawingDimensions dimensions = SheetAt(1).DrawingDimensions();
    EXPECT_EQ(dimensions.Item(1).Value().Text().FormattedText().Value(),
              U("<DimensionValue/><StyleOverride FontSize='1,1'> X1</StyleOverride>"));
    EXPECT_EQ(dimensions.Item(2).Value().Text().FormattedText().Value(),
              U("<DimensionValue/><StyleOverride FontSize='1,1'><StyleOverride FontSize='1.5'> X1</StyleOverride>"
                "</StyleOverride>"));
    EXPECT_EQ(dimensions.Item(3).Value().Text().FormattedText().Value(),
              U("<DimensionValue/><StyleOverride FontSize='1,1'>*</StyleOverride>"))
        << "marked once, not twice";

    // A replacing run without marking takes off this program's marking only.
    Run(true, U("X1"), U("Y2"));
    EXPECT_EQ(dimensions.Item(1).Value().Text().FormattedText().Value(), U("<DimensionValue/> Y2"));
    EXPECT_EQ(dimensions.Item(2).Value().Text().FormattedText().Value(),
              U("<DimensionValue/><StyleOverride FontSize='1.5'> Y2</StyleOverride>"));
    EXPECT_EQ(dimensions.Item(3).Value().Text().FormattedText().Value(), U("<DimensionValue/>*"));
}

TEST_F(KespFindTest, SheetNamesAreSearchedWithoutTheirPosition)
{
    OpenSearchDrawing();
    OnlyKinds({0});
    Run(false, U("Лист"), U("Чертеж"));
    EXPECT_EQ(Count(0), std::make_pair(2, 0));
    Run(false, U(":"), U("-"));
    EXPECT_EQ(Count(0), std::make_pair(2, 0)) << "the suffix is never searched";
    EXPECT_EQ(SheetAt(1).Name().Value(), U("Лист:1"));

    Run(true, U("Лист"), U("Чертеж"), 1);
    EXPECT_EQ(SheetAt(1).Name().Value(), U("Чертеж:1"));
    EXPECT_EQ(SheetAt(2).Name().Value(), U("Лист:2")) << "sheet 2 was not chosen";

    // The current-sheet mode works on the active sheet only.
    ASSERT_TRUE(SheetAt(2).Activate());
    Run(true, U("Лист"), U("Чертеж"), 0);
    EXPECT_EQ(SheetAt(2).Name().Value(), U("Чертеж:2"));
    EXPECT_EQ(Count(0), std::make_pair(4, 2));
}

TEST_F(KespFindTest, TablesShowDefaultTitlesAndCollapsedValues)
{
    OpenSearchDrawing();
    OnlyKinds({14, 15, 16, 17});
    const QStringList& statuses = WatchStatuses();
    const auto cell = [&] {
        return SheetAt(1).CustomTables().Item(2).Value().Rows().Item(1).Value().Item(1).Value().Value().Value();
    };
    Run(false, U("a b"), U("c d"), 1);
    EXPECT_EQ(Count(17), std::make_pair(1, 0)) << "blanks collapsed for the search";
    EXPECT_EQ(cell(), U("a  b")) << "not written when only found";
    EXPECT_TRUE(statuses.contains(U("Поиск Лист:1 > Custom Table 2..."))) << statuses.join("|").toStdString();
    EXPECT_TRUE(statuses.contains(U("Поиск Лист:1 > Custom Table 1 > X1...")));
    Run(true, U("a b"), U("c d"), 1);
    EXPECT_EQ(Count(17), std::make_pair(2, 1));
    EXPECT_EQ(cell(), U("c d"));

    Run(true, U("Table"), U("Список"), 1);
    EXPECT_EQ(SheetAt(1).CustomTables().Item(2).Value().Title().Value(), U("Custom Список 2"));
    Run(true, U("Table"), U("Список"), 2);
    EXPECT_EQ(SheetAt(2).CustomTables().Item(1).Value().Title().Value(), U("Custom Список 1"))
        << "the count starts afresh on every sheet";
}

TEST_F(KespFindTest, PartsListsAreCountedPerSheetAndWrittenThroughTheirCells)
{
    host.WriteDocument(U("Деталь.ipt"), FixtureMaker::Part(1, U("Default"), U("АБВГ.X1"), U("Деталь")));
    DocumentData unit = FixtureMaker::Assembly();
    FixtureMaker::AddOccurrence(unit, U("Деталь:1"), U("Деталь.ipt"));
    host.WriteDocument(U("Узел.iam"), unit);
    DocumentData data = FixtureMaker::Drawing(2);
    const auto list = [&](int sheet, const QString& title) {
        const qint64 view = FixtureMaker::AddView(data, sheet, U("А"), U("Узел.iam"), {14, 18}, {8, 8}, 1);
        inventor::PartsListData parts;
        parts.id = data.NewId();
        parts.view = view;
        parts.at = {100, 100};
        parts.title = title;
        parts.columns = {{U("Поз."), U("ITEM")}, {U("Обозначение"), U("PART NUMBER")}, {U("Примечание"), {}}};
        parts.rows = {{U("Деталь.ipt"), 0, {}, {{3, U("a  b")}}}};
        data.drawing.sheets[sheet].partsLists.append(parts);
        return parts.id;
    };
    list(0, QString());
    list(1, QString());
    const qint64 second = list(1, QString());
    Open(QStringLiteral("Спецификация.idw"), data);
    OnlyKinds({10, 11, 12, 13});
    const QStringList& statuses = WatchStatuses();

    Run(false, U("a b"), U("c d"), 2);
    EXPECT_EQ(Count(13), std::make_pair(2, 0)) << "blanks collapsed for the search";
    EXPECT_EQ(Count(10), std::make_pair(2, 0));
    EXPECT_TRUE(statuses.contains(U("Поиск Лист:2 > Parts List 2..."))) << statuses.join("|").toStdString();
    EXPECT_FALSE(statuses.contains(U("Поиск Лист:2 > Parts List 3..."))) << "sheet 1's list is not counted";
    const inventor::PartsList shown = SheetAt(2).PartsLists().Item(2).Value();
    EXPECT_EQ(shown.PartsListRows().Item(1).Value().Item(3).Value().Value().Value(), U("a  b"));

    Run(true, U("List"), U("Список"), 2);
    EXPECT_EQ(shown.Title().Value(), U("Parts Список 2"));
    EXPECT_EQ(SheetAt(1).PartsLists().Item(1).Value().Title().Value(), U("")) << "sheet 1 was not chosen";

    Run(true, U("X1"), U("Y2"), 1);
    EXPECT_EQ(Count(13), std::make_pair(3, 1));
    EXPECT_EQ(SheetAt(1).PartsLists().Item(1).Value().PartsListRows().Item(1).Value().Item(2).Value().Value().Value(),
              U("АБВГ.Y2"));

    // A selected parts list is met with its three parts.
    ASSERT_TRUE(Drawing().SelectSet().Select(QStringLiteral("table:%1").arg(second)));
    OnlyKinds({});
    Run(true, U("a b"), U("c d"), 0, false, true);
    for (int k : {10, 11, 12, 13})
        EXPECT_TRUE(findIn[k]) << k;
    EXPECT_EQ(shown.PartsListRows().Item(1).Value().Item(3).Value().Value().Value(), U("c d"));
}

TEST_F(KespFindTest, ARefusedPromptWriteIsNotCounted)
{
    OpenSearchDrawing();
    OnlyKinds({6, 9});
    host.faults->Fail(QStringLiteral("SetPromptResultText"), QStringLiteral("refused"));
    Run(true, U("X1"), U("Y2"), 1);
    EXPECT_EQ(Count(6), std::make_pair(1, 0)) << "found, and the replacement taken back";
    EXPECT_EQ(SymbolText(), U("X1"));
    EXPECT_EQ(Count(9), std::make_pair(1, 1)) << "the title block's write took";
}

TEST_F(KespFindTest, AWriteThatDoesNotTakeIsNotCountedAndAFailureEndsTheRun)
{
    OpenSearchDrawing();
    OnlyKinds({5});
    host.faults->Fail(QStringLiteral("FormattedText"), QStringLiteral("refused"));
    Run(true, U("X1"), U("Y2"), 1);
    EXPECT_EQ(Count(5), std::make_pair(2, 1)) << "the first note's text was refused";
    EXPECT_EQ(SheetAt(1).DrawingNotes().Item(1).Value().FormattedText().Value(), U("Примечание X1"));

    // The sketch goes while its text is searched: the run ends with its error box.
    OnlyKinds({1, 8});
    QTimer deleting;
    QObject::connect(&deleting, &QTimer::timeout, [&] {
        if (panel->Text().endsWith(U("Sketches Sheets > Sketch1...")) && SheetAt(1).Sketches().Count().Value() == 2) {
            ASSERT_TRUE(SheetAt(1).Sketches().Item(1).Value().Delete());
        }
    });
    deleting.start(0);
    desktop::MsgBoxRecorder boxes;
    Run(false, U("X1"), QString(), 1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].prompt.startsWith(U("FT_FindReplaceText: "))) << boxes.Boxes()[0].prompt.toStdString();
    EXPECT_EQ(boxes.Boxes()[0].buttons, desktop::vbOKOnly);
    EXPECT_EQ(panel->Text(), U("Поиск Лист:1 > Sketches Sheets > Sketch1...")) << "the panel keeps its last text";
    EXPECT_EQ(Count(8), std::make_pair(0, 0));
}

TEST_F(KespFindTest, AStopKeepsWhatWasWritten)
{
    OpenSearchDrawing();
    OnlyKinds({0});
    // The user stops as the search goes on after the first replacement.
    bool replacing = false;
    QTimer stop;
    QObject::connect(&stop, &QTimer::timeout, [&] {
        if (panel->Text().startsWith(U("Замена ")))
            replacing = true;
        else if (replacing && panel->Text().startsWith(U("Поиск ")))
            gbStop = true;
    });
    stop.start(0);
    Run(true, U("Лист"), U("Чертеж"));
    EXPECT_EQ(SheetAt(1).Name().Value(), U("Чертеж:1"));
    EXPECT_EQ(SheetAt(2).Name().Value(), U("Лист:2"));
    EXPECT_EQ(Count(0), std::make_pair(1, 1));
    EXPECT_EQ(panel->Text(), U("Поиск Лист:1 > Names Sheets...")) << "the panel keeps its last text";
}

TEST_F(KespFindTest, SelectedObjectsAreSearchedByTheirKinds)
{
    OpenSearchDrawing();
    const inventor::SelectSet selection = Drawing().SelectSet();
    desktop::MsgBoxRecorder boxes;
    Run(true, U("X1"), U("Y2"), 0, false, true);
    EXPECT_EQ(boxes.Prompts(), QStringList{U("Нет выделенных объектов")});
    EXPECT_EQ(Count(1), std::make_pair(0, 0));

    ASSERT_TRUE(selection.Select(QStringLiteral("sketch:%1").arg(fixture.sheetSketch)));
    ASSERT_TRUE(selection.Select(QStringLiteral("table:%1").arg(fixture.hole)));
    ASSERT_TRUE(selection.Select(QStringLiteral("view:%1").arg(fixture.view))) << "a kind not searched";
    ASSERT_TRUE(selection.Select(QStringLiteral("note:%1").arg(fixture.leader)));
    ASSERT_TRUE(selection.Select(QStringLiteral("balloon:%1").arg(fixture.balloon)));
    // A sketch deleted after it was selected leaves an empty element.
    ASSERT_TRUE(selection.Select(QStringLiteral("sketch:%1").arg(fixture.spareSketch)));
    ASSERT_TRUE(SheetAt(1).Sketches().Item(2).Value().Delete());
    OnlyKinds({});
    Run(true, U("X1"), U("Y2"), 0, false, true);
    EXPECT_EQ(boxes.Prompts().size(), 1);
    QList<int> met;
    for (int k = 0; k < clsKesp::kFindKinds; ++k) {
        if (findIn[k])
            met << k;
    }
    EXPECT_EQ(met, (QList<int>{1, 5, 7, 18, 19, 20, 21}));
    EXPECT_EQ(Count(1), std::make_pair(1, 1));
    EXPECT_EQ(Count(18), std::make_pair(1, 1));
    EXPECT_EQ(Count(5), std::make_pair(1, 1));
    EXPECT_EQ(Count(7), std::make_pair(2, 2)) << "an empty override gives way to the value";
    EXPECT_EQ(Count(3), std::make_pair(0, 0));
    EXPECT_EQ(nulls, 1);
    EXPECT_EQ(SheetAt(1).DrawingViews().Item(1).Value().Name().Value(), U("X1"));
    EXPECT_EQ(panel->Text(), "");
}

TEST_F(KespFindTest, RefusalsBeforeAnythingChanges)
{
    desktop::MsgBoxRecorder boxes;
    Open(QStringLiteral("Деталь.ipt"), FixtureMaker::Part(1));
    Run(true, U("X1"), U("Y2"));
    EXPECT_EQ(boxes.Prompts(), QStringList{U("Должен быть активным чертеж")});
    EXPECT_EQ(boxes.Boxes()[0].IconName(), "warning");
    qint32 active = -1;
    EXPECT_EQ(kesp.FT_SheetsList(active, panel), "");
    EXPECT_EQ(active, -1);

    NewDrawing(3);
    ASSERT_TRUE(SheetAt(2).Activate());
    EXPECT_EQ(kesp.FT_SheetsList(active, panel), "1, 2, 3");
    EXPECT_EQ(active, 2);
}

} // namespace kesp_find
