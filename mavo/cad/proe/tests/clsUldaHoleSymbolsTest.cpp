// Hole symbols: the size on paper of a hole's edge, thread edges through the
// thread table, and the work on whole hole groups (select, delete, update);
// the symbol definitions of a drawing listed with their symbols and deleted;
// the view-direction arrow named after its child view; marks, stamps and
// leader notes.
#include "UldaTestSupport.h"

#include "platform/desktop/MsgBox.h"

using namespace ulda_fixtures;
using Access = clsUldaTestAccess;

namespace {

constexpr qint64 kHoleDef = 70;
// This id has to match the one definition KorpusDrawing() already holds, HOLMAR_ITEM_TEXT_R.
// Symbols given this definition sit among the hole symbols to show that other definitions are
// passed over.
constexpr qint64 kItemDef = 30;
constexpr qint64 kHoleLayer = 80;

// A plate with plain, thread and straight edges: 101 Ø6.6, 103 a thread
// edge of M10, 104 straight, 105 a thread edge of 7.5 (no such thread),
// 106 Ø9.
proe::ModelData Plate()
{
    proe::ModelData part = proe_fixtures::Part(QStringLiteral("AB301234009_PLITA"));
    // Surface 203 is the only one with a nonzero second field, and both thread edges, 103 and 105,
    // border it. An edge between 201 and 202 counts as plain whatever its size.
    part.surfaces = {{201, 0}, {202, 0}, {203, 300}};
    // The third field is the radius, so 3.3 stands for Ø6.6 and 3.75 for 7.5. Edge 103 names
    // surface 203 second and edge 105 names it first, so a thread has to be recognised from either
    // side of the edge.
    part.edges = {{101, proe::kCurveCircle, 3.3, {201, 202}},
                  {103, proe::kCurveArc, 5, {201, 203}},
                  {104, proe::kCurveLine, 0, {201, 202}},
                  {105, proe::kCurveCircle, 3.75, {203, 202}},
                  {106, proe::kCurveCircle, 4.5, {201, 202}}};
    part.nextId = 400;
    return part;
}

// Builds a symbol from a path such as "2/14": the part before the slash is the hole group and the
// whole path its size sub-group, which gives the groups "2" and "2/14".
proe::SymbolData HoleSymbol(qint64 id, const QString& group, const QString& edge, qint64 definition = kHoleDef)
{
    proe::SymbolData symbol;
    symbol.id = id;
    symbol.definition = definition;
    // The edge id as text is the symbol's tie to the plate. An id that Plate() lacks, such as
    // "999", makes a symbol whose edge is gone.
    symbol.values = {edge};
    // The group shown with its size sub-group, as the group choice leaves them.
    symbol.groups = {group.section(QLatin1Char('/'), 0, 0), group};
    symbol.attach = {proe::kAttachFree, {100, 100}, 2, std::nullopt};
    return symbol;
}

// A drawing of the plate with the hole definition (groups 1 to 4 with their
// size sub-groups) and the hole symbols given, all on the layer.
proe::ModelData PlateDrawing(const QList<proe::SymbolData>& symbols)
{
    proe::ModelData drawing = KorpusDrawing();
    drawing.currentModel = QStringLiteral("plita.prt");
    // The first view has to show the plate, because MainView() hands out this view and its scale
    // turns a model diameter into a size on paper.
    drawing.views[0].model = QStringLiteral("plita.prt");
    proe::SymbolDefinitionData hole;
    hole.id = kHoleDef;
    hole.name = QStringLiteral("HOLMAR_HOLE");
    hole.height = 5;
    hole.variableTexts = {QStringLiteral("ID")};
    hole.attachments = {{1, {0, 0}}};
    // Each group gets the same four sizes. A test that updates symbols needs edges whose size is
    // among them: 101 gives 14 and 103 gives 17 at the default scale.
    QList<proe::GroupData> sizes;
    for (const char* size : {"14", "17", "18", "22"})
        sizes.append({QString::fromLatin1(size), {}});
    for (const char* group : {"1", "2", "3", "4"})
        hole.groups.append({QString::fromLatin1(group), sizes});
    drawing.definitions.append(hole);
    drawing.symbols = symbols;
    // The layer is added even when no symbols are given, so such a drawing starts with an empty
    // HOLMAR_HOLE layer. Symbols of other definitions go on it too, which decides whether it can
    // become empty.
    proe::LayerData layer{kHoleLayer, QStringLiteral("HOLMAR_HOLE"), {}};
    for (const proe::SymbolData& symbol : symbols)
        layer.items.append({proe::kItemSymbolInstance, symbol.id});
    drawing.layers.append(layer);
    return drawing;
}

// Columns 0..groups, each with its counter and 1000 diameter cells.
clsUlda::HoleTable Holes(const QList<double>& counters)
{
    // The column index is the group number, so column 0 belongs to no group and four counters
    // cover groups 1 to 3. A counter of -1 marks a group; an update or delete pass then takes one
    // off for each symbol it handles, so three symbols turn -1 into -4.
    clsUlda::HoleTable table;
    for (const double counter : counters) {
        QList<double> column(1001, 0);
        column[0] = counter;
        table.append(column);
    }
    return table;
}

// Tests here open a drawing with OpenPlate(), call the adapter object ulda, then read the result
// back through AdapterDrawing(). Edges and views passed to ulda come from its own drawing, by way
// of Access, and not from the separate session object of the test.
class UldaHoleSymbols : public UldaDrawingTest {
protected:
    // The plate has to be on disk before a drawing is opened, since the drawing refers to it by
    // file name.
    UldaHoleSymbols() { host.WriteModelFile(QStringLiteral("plita.prt.1"), Plate()); }

    // With two overloads a bare {} would be ambiguous, so tests without symbols pass an explicitly
    // typed empty list.
    void OpenPlate(const QList<proe::SymbolData>& symbols) { OpenPlate(PlateDrawing(symbols)); }
    void OpenPlate(const proe::ModelData& drawing) { OpenTestDrawing(drawing); }
    QStringList GroupsOf(qint64 symbol)
    {
        const proe::SymbolData* data = AdapterDrawing().FindSymbol(symbol);
        // A missing symbol gives a text no group can equal, so a comparison fails with a readable
        // message instead of reading through a null pointer.
        return data ? data->groups : QStringList{QStringLiteral("<deleted>")};
    }
    // The result points into the drawing passed in. Keep that model in a local variable while the
    // layer's items are read; a temporary is only good for a test against null.
    static const proe::LayerData* LayerNamed(const proe::ModelData& drawing, const char* name = "HOLMAR_HOLE")
    {
        for (const proe::LayerData& layer : drawing.layers) {
            if (layer.name == QLatin1String(name))
                return &layer;
        }
        return nullptr;
    }
    // The plate's edge as the adapter's session holds it.
    std::optional<proe::Edge> Edge(qint64 id)
    {
        // The plate is found by file name among the models of the drawing. The result is empty
        // when it is not there; the id itself must be one that Plate() defines, as the item is
        // used without a check.
        const auto models = Access::Drawing(ulda)->ListModels().Value();
        for (const proe::Model& model : models.Items()) {
            if (model.FileName().Value() == QLatin1String("plita.prt"))
                return proe::Edge(*model.GetItemById(proe::kItemEdge, id).Value());
        }
        return std::nullopt;
    }
    std::optional<proe::View> MainView() { return Access::Drawing(ulda)->List2DViews().Value().Items().front(); }
};

// Symbols 71, 73 and 76 in group 2 (71 and 76 on the same edge), 72 in group
// 1 on an edge that is gone, 74 in the unmarked group 3, 77 in group 4 past
// the table, 75 of another definition.
QList<proe::SymbolData> Groups()
{
    // Groups 1 to 3 hold five symbols of the hole definition: 72 in group 1, then 71, 73 and 76 in
    // group 2, and 74 in group 3. The totals expected by the tests below follow from this count.
    return {HoleSymbol(71, "2/14", "101"), HoleSymbol(72, "1/14", "999"), HoleSymbol(73, "2/14", "103"),
            HoleSymbol(74, "3/14", "101"),  HoleSymbol(75, "1/9", "101", kItemDef), HoleSymbol(76, "2/14", "101"),
            HoleSymbol(77, "4/14", "101")};
}

} // namespace

TEST(UldaHoleSizeText, WholeOrHalfUnitsDoubledUpToThirty)
{
    // A value is rounded to a whole number unless it is exactly a half, then doubled. So 6.6
    // becomes 7 and gives 14, not 13 from the nearer 6.5; 7.26 becomes 7 and gives 14; 7.5 stays
    // and gives 15. 16 would give 32 and is held at 30.
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {6.6, "14"}, {4.5, "9"}, {11, "22"}, {16, "30"}, {15, "30"}, {7.5, "15"}, {7.75, "16"}, {7.26, "14"},
        {8.5, "17"}, {0.2, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Access::HoleSizeText(c.v), c.text) << c.v;
}

TEST_F(UldaHoleSymbols, SizeSubGroupsAtTheViewScale)
{
    proe::ModelData drawing = PlateDrawing({});
    // Half scale separates the two results: the text follows the size on paper while d keeps the
    // model diameter. Edge 106 is 9 in the model and 4.5 on paper, which doubles to 9 by
    // coincidence; edge 101 is 6.6 and 3.3, rounded to 3 and doubled to 6.
    drawing.views[0].scale = 0.5;
    OpenPlate(drawing);
    desktop::MsgBoxRecorder boxes;
    double d = -1;
    EXPECT_EQ(Access::SYM_SymbolHoleSubGroupByEdge(ulda, Edge(106), MainView(), d), "9") << "4.5 on paper";
    EXPECT_DOUBLE_EQ(d, 9);
    EXPECT_EQ(Access::SYM_SymbolHoleSubGroupByEdge(ulda, Edge(101), MainView(), d), "6") << "3.3 to 3";
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));
}

TEST_F(UldaHoleSymbols, ThreadEdgesTakeTheHoleDiameterTimesTenThousand)
{
    OpenPlate(QList<proe::SymbolData>{});
    desktop::MsgBoxRecorder boxes;
    double d = 0;
    // The arc measures 10, the thread table answers 8.5 for it, and doubling gives 17. The
    // diameter comes back as 8.5 times 10000, which keeps a thread apart from a plain hole of 8.5
    // in the table of diameters.
    EXPECT_EQ(Access::SYM_SymbolHoleSubGroupByEdge(ulda, Edge(103), MainView(), d), "17") << "M10's hole is 8.5";
    EXPECT_DOUBLE_EQ(d, 85000);
    // Without a row in the table the measured 7.5 stands in for the hole, yet the factor still
    // applies: the edge remains a thread edge.
    EXPECT_EQ(Access::SYM_SymbolHoleSubGroupByEdge(ulda, Edge(105), MainView(), d), "15") << "no row: as measured";
    EXPECT_DOUBLE_EQ(d, 75000);

    // A value none of the edges has shows whether the calls write to d at all.
    d = 5;
    EXPECT_EQ(Access::SYM_SymbolHoleSubGroupByEdge(ulda, Edge(104), MainView(), d), "");
    EXPECT_EQ(Access::SYM_SymbolHoleSubGroupByEdge(ulda, std::nullopt, MainView(), d), "");
    EXPECT_DOUBLE_EQ(d, 5) << "a straight or missing edge leaves the diameter";
    EXPECT_TRUE(boxes.Boxes().empty());
    // Called directly, EdgeDiameter() differs from the sub-group look-up for the same straight
    // edge: it shows the prompt it was given, returns false and sets the diameter to 0.
    EXPECT_FALSE(Access::EdgeDiameter(Edge(104), QStringLiteral("Выберите окружность"), d));
    EXPECT_DOUBLE_EQ(d, 0);
    EXPECT_EQ(boxes.Prompts(), QStringList{"Выберите окружность"});
}

TEST_F(UldaHoleSymbols, HoleSymbolsCarryTheirGroupSizeAndEdge)
{
    OpenPlate(QList<proe::SymbolData>{});
    desktop::MsgBoxRecorder boxes;
    const proe::Selection axis = NotePick({150, 200});
    // Edge 103 yields size 17, so the symbol has to show both "2" and "2/17" and carry "103" as
    // its value, the same shape that HoleSymbol() builds.
    ulda.SYM_SymbolAddHole("HOLMAR_HOLE", "2", Edge(103), axis);
    ulda.SYM_SymbolAddHole("HOLMAR_HOLE", "1", Edge(104), axis);
    ulda.SYM_SymbolAddHole("HOLMAR_HOLE", "1", std::nullopt, axis);
    AdapterFlush();
    proe::ModelData after = AdapterDrawing();
    ASSERT_EQ(after.symbols.size(), 2) << "no edge, no symbol";
    EXPECT_EQ(after.symbols[0].values, QStringList{"103"});
    EXPECT_EQ(after.symbols[0].groups, QStringList({"2", "2/17"}));
    EXPECT_EQ(after.symbols[0].attach.type, proe::kAttachParametric);
    EXPECT_EQ(after.symbols[1].values, QStringList{"104"}) << "a straight edge still gets its symbol";
    // The layer began empty because no symbols were given, so its two items can only come from the
    // two symbols just made.
    const proe::LayerData* layer = LayerNamed(after);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->items.size(), 2);
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));
}

TEST_F(UldaHoleSymbols, UpdateRenamesSubGroupsAndCollectsDistinctDiameters)
{
    OpenPlate(Groups());
    desktop::MsgBoxRecorder boxes;
    // Groups 1 and 2 are marked, group 3 is not, and there is no column for group 4, so symbol 77
    // has nowhere to be counted.
    clsUlda::HoleTable holes = Holes({0, -1, -1, 0});
    qint32 marked = -1;
    // The return value counts symbols in all groups the table covers, marked or not, and so is 5.
    // The second argument counts only those in marked groups: 72 plus 71, 73 and 76 make 4. It
    // starts at -1 to show that the call sets it.
    EXPECT_EQ(ulda.SYM_SymbolHoleData(holes, marked, panel), 5) << "groups 1 to 3 of the hole definition";
    EXPECT_EQ(marked, 4);
    EXPECT_EQ(holes[2][0], -4);
    // Symbols 71 and 76 share edge 101, so 6.6 is stored once while the counter still falls for
    // both. The thread of 73 is stored in its multiplied form, and the 0 after it ends the list.
    EXPECT_EQ(holes[2].mid(1, 3), QList<double>({6.6, 85000, 0})) << "each diameter once, in the order met";
    EXPECT_EQ(holes[1][0], -2);
    EXPECT_EQ(holes[1][1], 0) << "a symbol whose edge is gone records no other symbol's diameter";
    EXPECT_EQ(holes[3], Holes({0, 0, 0, 0})[3]) << "unmarked";
    // Edge 101 already matches size 14, so this symbol keeps its groups; 73 started as 2/14 too
    // and moves to 17 because its edge is the M10 thread.
    EXPECT_EQ(GroupsOf(71), QStringList({"2", "2/14"}));
    EXPECT_EQ(GroupsOf(73), QStringList({"2", "2/17"})) << "the thread's hole on paper";
    EXPECT_EQ(GroupsOf(74), QStringList({"3", "3/14"}));
    EXPECT_EQ(panel->Text(), "");
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));
}

TEST_F(UldaHoleSymbols, DeleteAndSelectActOnMarkedGroupsOnly)
{
    OpenPlate(Groups());
    clsUlda::HoleTable holes = Holes({0, 0, -1, 0});
    qint32 marked = 0;
    // The last two flags are select and delete, in that order; with both left out the call
    // updates. The result still covers groups 1 to 3, including the two symbols that are not
    // deleted.
    EXPECT_EQ(ulda.SYM_SymbolHoleData(holes, marked, panel, false, true), 5);
    EXPECT_EQ(marked, 3);
    EXPECT_EQ(holes[2][0], -4);
    AdapterFlush();
    proe::ModelData after = AdapterDrawing();
    for (const qint64 id : {71, 73, 76})
        EXPECT_FALSE(after.FindSymbol(id)) << id;
    for (const qint64 id : {72, 74, 75, 77})
        EXPECT_TRUE(after.FindSymbol(id)) << id;
    EXPECT_TRUE(LayerNamed(after)) << "other items stay on it";

    // Select mode empties the buffer first and changes no counter.
    const proe::SelectionBuffer buffer = session.SelectionBuffer().Value();
    ASSERT_TRUE(buffer.AddSelection(proe::Selection{*testDrawing.GetItemById(proe::kItemDetailNote, 21).Value(),
                                                    std::nullopt, std::nullopt, QString(), {}}));
    Flush();
    holes = Holes({0, -1, 0, 0});
    // Group 2 is gone by now, so only 72 and 74 are left in groups 1 to 3. With both flags set, 72
    // must be selected and still exist afterwards.
    EXPECT_EQ(ulda.SYM_SymbolHoleData(holes, marked, panel, true, true), 2) << "select wins over delete";
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(holes, Holes({0, -1, 0, 0}));
    AdapterFlush();
    const QList<proe::Selection> selected = session.SelectionBuffer().Value().Contents().Value().Items();
    ASSERT_EQ(selected.size(), 1);
    // Symbol 72 refers to the missing edge 999. Selecting needs only its group, not its edge.
    EXPECT_EQ(selected[0].SelItem->ItemId(), 72);
    EXPECT_TRUE(AdapterDrawing().FindSymbol(72));
}

TEST_F(UldaHoleSymbols, LayerGoesWhenItIsOrBecomesEmpty)
{
    proe::ModelData drawing = PlateDrawing({HoleSymbol(71, "2/14", "101"), HoleSymbol(73, "2/14", "103")});
    OpenPlate(drawing);
    // Both symbols are in group 2, so the one marked column empties the whole layer, and its
    // counter goes from -1 to -3.
    clsUlda::HoleTable holes = Holes({0, 0, -1});
    qint32 marked = 0;
    EXPECT_EQ(ulda.SYM_SymbolHoleData(holes, marked, panel, false, true), 2);
    EXPECT_EQ(holes[2][0], -3);
    EXPECT_FALSE(LayerNamed(AdapterDrawing())) << "every item went";

    drawing.layers.clear();
    drawing.symbols.clear();
    // The drawing now has neither symbols nor layer, while holes still carries the mark left by
    // the delete pass. Both totals must come back as 0 rather than keep earlier values.
    OpenPlate(drawing);
    EXPECT_EQ(ulda.SYM_SymbolHoleData(holes, marked, panel), 0);
    EXPECT_EQ(marked, 0);
    EXPECT_FALSE(LayerNamed(AdapterDrawing())) << "made by the look-up and deleted again";
}

namespace {

// Definitions A (the hole definition, three symbols, two shown) and B (no
// symbols), and C of one symbol when asked.
proe::ModelData DefinitionsDrawing(bool withC)
{
    proe::ModelData drawing = PlateDrawing({HoleSymbol(71, "2/14", "101"), HoleSymbol(72, "2/14", "101"),
                                            HoleSymbol(73, "2/14", "101")});
    // One hidden symbol makes the total differ from the number shown, 3 against 2, so the two
    // count columns cannot be confused.
    drawing.symbols[1].displayed = false;
    drawing.layers.clear();
    // PlateDrawing() appends the hole definition after the one from KorpusDrawing(). Swapping them
    // puts the hole definition in row 0, the order the tests rely on.
    std::swap(drawing.definitions[0], drawing.definitions[1]);
    if (withC) {
        proe::SymbolDefinitionData c;
        c.id = 85;
        c.name = QStringLiteral("HOLMAR_MARK");
        c.height = 5;
        c.attachments = {{0, {0, 0}}};
        drawing.definitions.append(c);
        proe::SymbolData mark = HoleSymbol(86, "", "", 85);
        // This definition has no variable texts or groups, so the value and groups that
        // HoleSymbol() fills in have to go.
        mark.values.clear();
        mark.groups.clear();
        drawing.symbols.append(mark);
    }
    return drawing;
}

// The first index is the field and the second the row. Fields 0 and 1 count all symbols and those
// shown, 2 marks the symbols for deletion, 4 marks the definition, and 5 and 6 hold its id and
// name.
QStringList Row(const basic::StrArray2& table, int row)
{
    QStringList cells;
    for (int field = 0; field <= 6; ++field)
        cells << table(field, row);
    return cells;
}

} // namespace

TEST_F(UldaHoleSymbols, DefinitionsAreListedWithTheirSymbolsAndDeletedAsMarked)
{
    OpenPlate(DefinitionsDrawing(false));
    desktop::MsgBoxRecorder boxes;
    basic::StrArray2 defs;
    ulda.SYM_SymbolDefData(defs, panel);
    // UBound gives the last index, so 1 means two rows.
    ASSERT_EQ(defs.UBound(2), 1);
    EXPECT_EQ(Row(defs, 0), QStringList({"3", "2", "", "", "", "70", "HOLMAR_HOLE"}));
    EXPECT_EQ(Row(defs, 1), QStringList({"0", "0", "", "", "", "30", "HOLMAR_ITEM_TEXT_R"}));
    EXPECT_EQ(panel->Text(), "");

    // B marked for deletion only: A's counts grow by its symbols again.
    defs(4, 1) = "1";
    // The delete pass adds to the counts already in the table instead of starting from zero: 3 and
    // 2 become 6 and 4. A handled mark is cleared, so the same table can be passed again.
    ulda.SYM_SymbolDefData(defs, panel, true);
    EXPECT_EQ(Row(defs, 0).mid(0, 2), QStringList({"6", "4"}));
    EXPECT_EQ(defs(4, 1), "");
    EXPECT_FALSE(AdapterDrawing().FindDefinition(kItemDef));

    // A marked in both: its symbols go, then A itself.
    defs(2, 0) = "1";
    defs(4, 0) = "1";
    ulda.SYM_SymbolDefData(defs, panel, true);
    proe::ModelData after = AdapterDrawing();
    EXPECT_TRUE(after.symbols.isEmpty());
    EXPECT_FALSE(after.FindDefinition(kHoleDef));
    EXPECT_EQ(defs(4, 0), "");
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));
}

TEST_F(UldaHoleSymbols, DeletePassWithAShorterTableStopsAtItsLastRow)
{
    // The drawing gained definitions since the listing: its one row (names
    // compared without case) is all that is searched.
    OpenPlate(DefinitionsDrawing(true));
    desktop::MsgBoxRecorder boxes;
    // The arguments are upper bounds: seven fields and one row, against three definitions in the
    // drawing. Definitions 30 and 85 find no row, and symbol 86 must survive.
    basic::StrArray2 defs(6, 0);
    defs(0, 0) = "0";
    defs(1, 0) = "0";
    defs(2, 0) = "1";
    defs(5, 0) = "70";
    defs(6, 0) = "holmar_hole";
    ulda.SYM_SymbolDefData(defs, panel, true);
    EXPECT_EQ(defs.UBound(2), 0);
    proe::ModelData after = AdapterDrawing();
    for (const qint64 id : {71, 72, 73})
        EXPECT_FALSE(after.FindSymbol(id)) << id;
    EXPECT_TRUE(after.FindSymbol(86));
    EXPECT_EQ(after.definitions.size(), 3) << "no definition was marked";
    EXPECT_TRUE(boxes.Boxes().empty());

    // No drawing: the listing pass answers one row of zero counts.
    Open(QStringLiteral("korpus.prt"));
    ulda.SYM_SymbolDefData(defs, panel);
    EXPECT_EQ(defs.UBound(2), 0);
    EXPECT_EQ(Row(defs, 0), QStringList({"0", "0", "", "", "", "", ""}));
}

TEST_F(UldaHoleSymbols, ViewArrowsNameTheChildViewWithItsSheet)
{
    proe::ModelData drawing = PlateDrawing({});
    proe::SymbolDefinitionData arrow;
    arrow.id = 91;
    arrow.name = QStringLiteral("HOLMAR_VIEW_DIRECTION");
    arrow.height = 5;
    arrow.variableTexts = {QStringLiteral("ID")};
    arrow.attachments = {{0, {0, 0}}};
    // The sub-groups are the directions the arrow can take; the pick to the right of the view has
    // to choose 180.
    arrow.groups = {{QStringLiteral("10"), {{"0", {}}, {"90", {}}, {"180", {}}, {"270", {}}}}};
    // One call makes two symbols, the arrow and the text naming the view, so both definitions have
    // to be in the drawing.
    proe::SymbolDefinitionData label = arrow;
    label.id = 92;
    label.name = QStringLiteral("HOLMAR_VIEW_NAME");
    label.variableTexts = {QStringLiteral("NAME")};
    label.groups = {{QStringLiteral("LEFT"), {}}, {QStringLiteral("RIGHT"), {}}};
    drawing.definitions << arrow << label;
    proe::NoteData name;
    name.id = 22;
    name.sheet = 2;
    // Only the letter before the dash may reach the label. The note's sheet, 2, gives the number
    // in brackets, so the result is "Б(2)".
    name.lines = {{{QStringLiteral("Б - Б повёрнуто")}}};
    name.attach.at = {40, 95};
    drawing.notes.append(name);
    drawing.nextId = 200;
    OpenPlate(drawing);
    desktop::MsgBoxRecorder boxes;

    const QList<proe::View> views = Access::Drawing(ulda)->List2DViews().Value().Items();
    const proe::Selection onView = NotePick({230, 190});
    proe::Selection onNote;
    // The view is left unset at first to reach the first prompt. The main view then leads to the
    // second prompt, as it is no child view, and only views[1] is accepted.
    onNote.SelItem = *Access::Drawing(ulda)->GetItemById(proe::kItemDetailNote, 22).Value();

    ulda.SYM_SymbolAddView("HOLMAR_VIEW_DIRECTION", onView, onNote);
    onNote.SelView2D = views[0];
    ulda.SYM_SymbolAddView("HOLMAR_VIEW_DIRECTION", onView, onNote);
    EXPECT_EQ(boxes.Prompts(), QStringList({"Заметка не привязана к виду", "Должно быть указано имя дочернего вида"}));
    AdapterFlush();
    EXPECT_TRUE(AdapterDrawing().symbols.isEmpty()) << "nothing made";

    boxes.Clear();
    onNote.SelView2D = views[1];
    ulda.SYM_SymbolAddView("HOLMAR_VIEW_DIRECTION", onView, onNote);
    AdapterFlush();
    const proe::ModelData after = AdapterDrawing();
    ASSERT_EQ(after.symbols.size(), 2);
    EXPECT_EQ(after.symbols[0].values, QStringList{"22"}) << "the name note's id";
    EXPECT_EQ(after.symbols[0].groups, QStringList({"10", "10/180"})) << "right of the view";
    // The arrow stores the id of the name note, whereas this second symbol stores the finished
    // text.
    EXPECT_EQ(after.symbols[1].values, QStringList{"Б(2)"}) << "the child view is on sheet 2";
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));
}

TEST_F(UldaHoleSymbols, StampsTurnToTheirLeaderAndCarryTheirText)
{
    OpenPlate(QList<proe::SymbolData>{});
    desktop::MsgBoxRecorder boxes;
    const proe::Selection object = NotePick({150, 200});
    // The two calls differ in text and in the last point: 80 lies below 100 and 130 above it,
    // which chooses between the plain definition and the one ending in "_U".
    ulda.SYM_SymbolAddMark("HOLMAR_MARK_STAMP", "A", object, proe::Point{100, 100}, proe::Point{100, 80});
    ulda.SYM_SymbolAddMark("HOLMAR_MARK_STAMP", "B", object, proe::Point{100, 100}, proe::Point{100, 130});
    AdapterFlush();
    proe::ModelData after = AdapterDrawing();
    ASSERT_EQ(after.symbols.size(), 2);
    EXPECT_EQ(after.FindDefinition(after.symbols[0].definition)->name, "HOLMAR_MARK_STAMP") << "straight below";
    const proe::SymbolDefinitionData* up = after.FindDefinition(after.symbols[1].definition);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->name, "HOLMAR_MARK_STAMP_U");
    std::optional<proe::Point> a, b;
    for (const proe::NoteData& note : after.notes) {
        // value() answers an empty default for a missing line or text, so a note without lines is
        // simply passed over.
        const QString text = note.lines.value(0).value(0).text;
        if (text == QLatin1String("A"))
            a = note.attach.at;
        if (text == QLatin1String("B"))
            b = note.attach.at;
    }
    ASSERT_TRUE(a && b);
    EXPECT_DOUBLE_EQ((*a)[0], 100);
    EXPECT_DOUBLE_EQ((*b)[0], 100);
    // With height h, one text stands at y + 1 and the other at y - (h - 1). The difference is h
    // whatever y is, so the check needs no fixed position.
    EXPECT_DOUBLE_EQ((*a)[1] - (*b)[1], up->height) << "one unit up, against the height less one down";
    const proe::LayerData* layer = LayerNamed(after, "HOLMAR_MARK");
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->items.size(), 4) << "signs and notes";
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));
}

TEST_F(UldaHoleSymbols, LeaderNotesGoLeftOfTheElbowForAPickOnTheRight)
{
    OpenPlate(QList<proe::SymbolData>{});
    desktop::MsgBoxRecorder boxes;
    const proe::Selection object = NotePick({150, 200});

    // Without a pick there is no side to choose and nothing to point at, so only the free note at
    // {100, 100} is made.
    ulda.SYM_SymbolAddNote("HOLMAR_LEADER_NOTE", "0", "Свободно", object, std::nullopt, {100, 100}, -1);
    AdapterFlush();
    QList<proe::NoteData> notes = NotesOf("Свободно");
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0].justification, 0) << "no pick: the left-aligned note stays";
    EXPECT_EQ(notes[0].attach.type, proe::kAttachFree);
    EXPECT_TRUE(AdapterDrawing().symbols.isEmpty()) << "no leader";

    // The pick at x = 200 lies right of the elbow at x = 100, so the text goes to the left, with
    // another justification and an offset attachment.
    ulda.SYM_SymbolAddNote("HOLMAR_LEADER_NOTE", "0", "Справа", object, proe::Point{200, 100}, {100, 100}, -1);
    AdapterFlush();
    notes = NotesOf("Справа");
    ASSERT_EQ(notes.size(), 1) << "the first note went";
    EXPECT_EQ(notes[0].justification, 1);
    EXPECT_EQ(notes[0].attach.type, proe::kAttachOffset);
    EXPECT_LT(notes[0].attach.at[0], 98) << "centred left of the elbow";
    proe::ModelData after = AdapterDrawing();
    // The earlier call left no symbol, so the single one here is this note's leader. Only the
    // start and the "_R" ending of its definition name are fixed; the part between them is left
    // open.
    ASSERT_EQ(after.symbols.size(), 1);
    const QString leader = after.FindDefinition(after.symbols[0].definition)->name;
    EXPECT_TRUE(leader.startsWith("HOLMAR_LEADER_") && leader.endsWith("_R")) << qPrintable(leader);
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));
}
