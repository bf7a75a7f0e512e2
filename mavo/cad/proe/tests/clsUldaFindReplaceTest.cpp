// Find and replace over a drawing's texts: the kinds and their counters,
// references, masks, the selection modes, stops and a lost connection; and
// the identifier lists the searches walk.
#include "mavo/cad/proe/tests/UldaTestSupport.h"

#include "mavo/common/modGlobals.h"
#include "platform/desktop/MsgBox.h"
#include "platform/proe/Solid.h"

namespace {

using namespace ulda_fixtures;
using Counts = clsUlda::FindCounts;
using Kinds = std::array<bool, clsUlda::kFindKinds>;

constexpr Kinds kAllKinds{true, true, true, true, true};

// The korpus drawing with "ГОСТ" in every kind of text: the format table's
// cell (note 4), a table of its own (11, note 12), the free note 20 twice,
// the symbol 40 (its HOLMAR_INFO text never searched), the dimension 50;
// a note "&G1" (22) for the drawing parameter and "&HOLMAR_TT1" (23) for
// the model's note, and on sheet 2 the note 21.
proe::ModelData GostDrawing()
{
    proe::ModelData data = KorpusDrawing();
    data.parameters = {{QStringLiteral("G1"), proe::ParamType::Text, QStringLiteral("ГОСТ 2.109"), false, 0}};
    data.notes[0].lines = {{{QStringLiteral("АБВГ ГОСТ 2.104")}}};
    AddTable(data, 11, 12, 1, {20, 200}, QStringLiteral("Болт ГОСТ 7798"));
    data.notes[1].lines = {{{QStringLiteral("1. По ГОСТ 1 и ГОСТ 2.")}}, {{QStringLiteral("2. Прочее.")}}};
    data.notes[2].lines = {{{QStringLiteral("Масштаб 1:2 ГОСТ")}}};
    proe::NoteData parameter;
    parameter.id = 22;
    parameter.lines = {{{QStringLiteral("&G1")}}};
    parameter.attach.at = {100, 100};
    proe::NoteData modelNote;
    modelNote.id = 23;
    modelNote.lines = {{{QStringLiteral("&HOLMAR_TT1")}}};
    modelNote.attach.at = {100, 120};
    data.notes.append(parameter);
    data.notes.append(modelNote);
    data.definitions[0].variableTexts = {QStringLiteral("POZ"), QStringLiteral("HOLMAR_INFO")};
    proe::SymbolData symbol;
    symbol.id = 40;
    symbol.definition = 30;
    symbol.values = {QStringLiteral("ГОСТ 9"), QStringLiteral("ГОСТ")};
    symbol.groups = {QStringLiteral("1/9")};
    symbol.attach = {proe::kAttachFree, {250, 150}, 2, std::nullopt};
    data.symbols = {symbol};
    data.dimensions = {{50, 2, true, {QStringLiteral("{0:@D}{1: ГОСТ}")}},
                       {51, 2, false, {QStringLiteral("{0:@D}{1: ГОСТ скрыт}")}}};
    data.nextId = 100;
    return data;
}

proe::ModelData GostPart()
{
    proe::ModelData part = KorpusPart();
    part.modelNotes = {{9, QStringLiteral("HOLMAR_TT1"), {QStringLiteral("1. Сталь по ГОСТ 1050.")}}};
    return part;
}

class UldaFindReplace : public UldaTest {
protected:
    UldaFindReplace()
    {
        host.WriteModelFile(QStringLiteral("korpus.prt.2"), GostPart());
        host.WriteModelFile(QStringLiteral("korpus.drw.4"), GostDrawing());
        drawing = OpenDrawing();
    }
    void Run(bool replace, const QString& find, const QString& replacement, const QList<bool>& sheets,
             Kinds kinds = kAllKinds, bool onlySelected = false, bool mask = false, bool selDim = false)
    {
        findIn = kinds;
        ulda.FT_FindReplace(replace, find, replacement, 0, false, mask, onlySelected, sheets, findIn, counts, selDim,
                            panel, nulls);
        AdapterFlush();
    }
    QString NoteText(qint64 id) { return ulda_fixtures::NoteText(drawing, id); }
    QStringList SymbolValues()
    {
        const auto items = drawing.ListDetailItems(3, 0).Value();
        QStringList values;
        const proe::SymbolInstructions instrs = proe::SymbolInstance(items.Item(0).Value()).GetInstructions().Value();
        for (const proe::VariableText& v : instrs.TextValues)
            values.append(v.Value);
        return values;
    }
    QStringList DimensionTexts(qint64 id)
    {
        return proe::Dimension(*drawing.GetItemById(proe::kItemDimension, id).Value()).Texts().Value();
    }
    QList<std::pair<int, qint64>> Selected()
    {
        QList<std::pair<int, qint64>> items;
        // As the program sees the session's selection.
        const proe::BaseSession own = clsUldaTestAccess::Connection(ulda)->Session().Value();
        const proe::Sequence<proe::Selection> contents = own.SelectionBuffer().Value().Contents().Value();
        for (const proe::Selection& s : contents.Items())
            items.append({s.SelItem ? s.SelItem->Type().Value() : -1, s.SelItem ? s.SelItem->ID().Value() : -1});
        return items;
    }

    proe::Drawing drawing;
    Kinds findIn{};
    Counts counts{};
    qint32 nulls = 0;
};

const QList<bool> kBothSheets{false, true, true};

TEST_F(UldaFindReplace, CountingVisitsEveryKindOnEverySheetAndSelectsTheHits)
{
    desktop::MsgBoxRecorder boxes;
    Run(false, QStringLiteral("ГОСТ"), QString(), kBothSheets);
    // format cell 1; own table 1; notes: 2 in note 20, 1 in 21, the
    // parameter's and the model note's 1 each; the symbol's POZ only; the
    // shown dimension only.
    EXPECT_EQ(counts[0], (std::array<int, 5>{1, 1, 5, 1, 1}));
    EXPECT_EQ(counts[1], (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(NoteText(20), "1. По ГОСТ 1 и ГОСТ 2.|2. Прочее.") << "counting changes nothing";
    EXPECT_EQ(NoteText(22), "&G1");
    EXPECT_EQ(DimensionTexts(50), QStringList{"{0:@D}{1: ГОСТ}"});
    EXPECT_EQ(Selected(), (QList<std::pair<int, qint64>>{{16, 4}, {16, 12}, {16, 20}, {16, 22}, {16, 23}, {19, 40},
                                                         {10, 50}, {16, 21}}))
        << "sheet by sheet, kind by kind";
    EXPECT_EQ(panel->Text(), "");
}

TEST_F(UldaFindReplace, ReplacingWritesEveryKindAndReferencesWhereTheyPoint)
{
    Run(true, QStringLiteral("ГОСТ"), QStringLiteral("ОСТ"), kBothSheets);
    EXPECT_EQ(counts[0], (std::array<int, 5>{1, 1, 5, 1, 1}));
    EXPECT_EQ(counts[1], counts[0]) << "every write read back changed";
    EXPECT_EQ(NoteText(4), "АБВГ ОСТ 2.104");
    EXPECT_EQ(NoteText(12), "Болт ОСТ 7798");
    EXPECT_EQ(NoteText(20), "1. По ОСТ 1 и ОСТ 2.|2. Прочее.");
    EXPECT_EQ(NoteText(21), "Масштаб 1:2 ОСТ");
    EXPECT_EQ(NoteText(22), "ОСТ 2.109") << "the parameter's text replaces the reference";
    EXPECT_EQ(NoteText(23), "&HOLMAR_TT1") << "the reference to the model's note stays";
    const auto solid = drawing.GetCurrentSolid().Value();
    ASSERT_TRUE(solid);
    const auto note = solid->GetItemByName(proe::kItemModelNote, "HOLMAR_TT1").Value();
    ASSERT_TRUE(note);
    EXPECT_EQ(proe::ModelNote(*note).Lines().Value(), QStringList{"1. Сталь по ОСТ 1050."});
    EXPECT_EQ(SymbolValues(), (QStringList{"ОСТ 9", "ГОСТ"})) << "HOLMAR_INFO is never searched";
    EXPECT_EQ(DimensionTexts(50), QStringList{"{0:@D}{1: ОСТ}"});
    EXPECT_EQ(DimensionTexts(51), QStringList{"{0:@D}{1: ГОСТ скрыт}"}) << "a dimension not shown is left";
}

// The runs after a reference were never read: the replacement writes the
// runs it read and leaves the rest, and the count stands.
TEST_F(UldaFindReplace, ANoteWithRunsAfterAReferenceIsReplacedAsFarAsItWasRead)
{
    proe::ModelData data = GostDrawing();
    data.notes[1].lines = {{{QStringLiteral("xa")}, {QStringLiteral("&xa")}, {QStringLiteral("ya")}}};
    drawing = OpenNewDrawing(data);
    desktop::MsgBoxRecorder boxes;
    Run(true, QStringLiteral("xa"), QStringLiteral("zz"), kBothSheets);
    EXPECT_EQ(NoteText(20), "zz&zzya");
    EXPECT_EQ(counts[0][2], 2);
    EXPECT_EQ(counts[1][2], 2) << "not taken back";
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join('\n'));
}

TEST_F(UldaFindReplace, AMaskCountsWholeRunsCaseSensitivelyAndNeverReplaces)
{
    findIn = {false, false, true, false, false};
    ulda.FT_FindReplace(true, QStringLiteral("*гост*"), QStringLiteral("x"), 1, false, true, false, kBothSheets,
                        findIn, counts, false, panel, nulls);
    EXPECT_EQ(counts[0][2], 0) << "case-sensitive whatever the compare mode";
    Run(true, QStringLiteral("*ГОСТ*"), QStringLiteral("x"), kBothSheets, {false, false, true, false, false}, false,
        true);
    EXPECT_EQ(counts[0][2], 4) << "note 20's first run once, 21, the parameter, the model note";
    EXPECT_EQ(counts[1][2], 0);
    EXPECT_EQ(NoteText(20), "1. По ГОСТ 1 и ГОСТ 2.|2. Прочее.");
}

TEST_F(UldaFindReplace, TheCurrentSheetAlone)
{
    ASSERT_TRUE(drawing.CurrentSheetNumber(2));
    Flush();
    Run(false, QStringLiteral("ГОСТ"), QString(), {true, false, false});
    EXPECT_EQ(counts[0], (std::array<int, 5>{0, 0, 1, 0, 0})) << "only note 21 of sheet 2";
}

TEST_F(UldaFindReplace, SelectedObjectsSetTheirKindsAndCountEmptyEntries)
{
    // The format table, the own table, the free note 20, the symbol, the
    // dimension, and a note that went since it was selected.
    const proe::SelectionBuffer buffer = session.SelectionBuffer().Value();
    const auto select = [&](int kind, qint64 id) {
        proe::Selection s;
        s.SelItem = *drawing.GetItemById(kind, id).Value();
        ASSERT_TRUE(buffer.AddSelection(s));
    };
    select(proe::kItemTable, 3);
    select(proe::kItemTable, 11);
    select(proe::kItemDetailNote, 20);
    select(proe::kItemSymbolInstance, 40);
    select(proe::kItemDimension, 50);
    select(proe::kItemDetailNote, 21);
    ASSERT_TRUE(proe::Note(*drawing.GetItemById(proe::kItemDetailNote, 21).Value()).Delete());
    Flush();
    ASSERT_TRUE(ulda.IsDrawDoc());
    const auto before = Selected();

    desktop::MsgBoxRecorder boxes;
    Run(true, QStringLiteral("ГОСТ"), QStringLiteral("ОСТ"), {false}, Kinds{}, true);
    EXPECT_EQ(boxes.Prompts(), QStringList());
    EXPECT_EQ(findIn, kAllKinds);
    EXPECT_EQ(counts[0], (std::array<int, 5>{1, 1, 2, 1, 1}));
    EXPECT_EQ(counts[1], counts[0]);
    EXPECT_EQ(nulls, 1);
    EXPECT_EQ(NoteText(12), "Болт ОСТ 7798");
    EXPECT_EQ(NoteText(22), "&G1") << "an object not selected is left";
    EXPECT_EQ(Selected(), before) << "the selection stays as the user made it";
}

TEST_F(UldaFindReplace, TheMessagesOfNothingToSearch)
{
    desktop::MsgBoxRecorder boxes;
    Run(false, QStringLiteral("ГОСТ"), QString(), {false}, kAllKinds, true);
    EXPECT_EQ(boxes.Prompts(), QStringList{"Нет выделенных объектов"});
    EXPECT_EQ(counts[0], (std::array<int, 5>{}));

    Open(QStringLiteral("korpus.prt"));
    Run(false, QStringLiteral("ГОСТ"), QString(), kBothSheets);
    EXPECT_EQ(boxes.Prompts(), (QStringList{"Нет выделенных объектов", "Должен быть активным чертеж"}));
    EXPECT_EQ(counts[0], (std::array<int, 5>{}));
}

TEST_F(UldaFindReplace, AStopLeavesTheCountersAsTheyCameAndTheTextsUnwritten)
{
    gbStop = true;
    Run(true, QStringLiteral("ГОСТ"), QStringLiteral("ОСТ"), kBothSheets);
    gbStop = false;
    EXPECT_EQ(counts[0], (std::array<int, 5>{}));
    EXPECT_EQ(NoteText(4), "АБВГ ГОСТ 2.104");
    EXPECT_TRUE(panel->Text().startsWith("Поиск  > Лист 1 > Таблицы форматов...  ID")) << panel->Text().toStdString();
}

// The connection goes while the third note is looked up: the note search
// says where, connects anew and starts over with the counters it came with,
// so nothing is counted twice.
TEST_F(UldaFindReplace, ALostConnectionInTheNoteSearchRestartsItWithoutCountingTwice)
{
    proe::ArmDrop(*host.Attach(), QStringLiteral("Drawing.GetItemById(16)"), 3, proe::kConnectionLost);
    desktop::MsgBoxRecorder boxes;
    Run(false, QStringLiteral("ГОСТ"), QString(), {false, true, false}, {false, false, true, false, false});
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt,
              QStringLiteral("FT_FindReplaceNoteText: 1 ") + proe::LostConnection(proe::kConnectionLost).Description);
    EXPECT_EQ(boxes.Boxes()[0].title, "Маво 1.01");
    EXPECT_EQ(counts[0][2], 4) << "notes 20 (two), 22 and 23 of sheet 1, once";
}

// The connection goes at each check point of the search of sheet 1: the
// member that notices says so (with the step's number where it numbers its
// steps), connects anew and starts again, so every hit counts once. Writes
// made before the loss stay; a replaced text is not found again. (The model
// note is left out: the part that holds it is shared by the drawings.)
TEST_F(UldaFindReplace, ALostConnectionAtEachCheckPointIsReportedAndTheSearchRestarts)
{
    const QString lost = proe::LostConnection(proe::kConnectionLost).Description;
    proe::ModelData data = GostDrawing();
    data.notes.removeIf([](const proe::NoteData& note) { return note.id == 23; });
    const std::array<int, 5> all{1, 1, 3, 1, 1};
    const struct {
        const char* member;
        int after;
        bool replace;
        const char* prompt;
        std::array<int, 5> found;
    } cases[] = {
        {"SelectionBuffer.Clear", 1, false, "FT_FindReplaceText: ", all},
        {"Drawing.ListTables", 1, false, "ArrayNotesID: 1 ", all},
        {"Table.GetCellNote", 1, false, "ArrayNotesID: 3 ", all},
        {"Drawing.ListDetailItems(1)", 1, false, "ArrayNotesID: 5 ", all},
        {"Drawing.GetItemById(16)", 1, false, "FT_FindReplaceNoteText: 1 ", all},
        {"Note.GetInstructions(True)", 1, false, "FT_FindReplaceNoteText: 2 ", all},
        {"Note.GetInstructions(False)", 1, false, "FT_FindReplaceNoteText: 3 ", all},
        // The format's cell is written before its read-back is lost.
        {"Note.GetInstructions(True)", 2, true, "FT_FindReplaceNoteText: 4 ", {0, 1, 3, 1, 1}},
        {"Drawing.ListDetailItems(3)", 1, false, "FT_FindReplaceSymbolText: ", all},
        {"Symbol.GetInstructions", 1, false, "FT_FindReplaceSymbolText: ", all},
        {"Symbol.GetInstructions", 2, true, "FT_FindReplaceSymbolText: ", {1, 1, 3, 0, 1}},
        // The dimensions pass over a failure: the regeneration notices.
        {"Drawing.ListItems(10)", 1, false, "FT_FindReplaceText: ", all},
        {"Drawing.Regenerate", 1, false, "FT_FindReplaceText: ", all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.member << " " << c.after);
        drawing = OpenNewDrawing(data);
        counts = {};
        proe::ArmDrop(*host.Attach(), QString::fromLatin1(c.member), c.after, proe::kConnectionLost);
        desktop::MsgBoxRecorder boxes;
        Run(c.replace, QStringLiteral("ГОСТ"), QStringLiteral("ОСТ"), {false, true, false});
        EXPECT_EQ(boxes.Prompts(), QStringList{QString::fromUtf8(c.prompt) + lost});
        EXPECT_EQ(counts[0], c.found);
        EXPECT_EQ(counts[1], (c.replace ? c.found : std::array<int, 5>{}));
        EXPECT_EQ(panel->Text(), "");
        // The test's own view of the session was lost too.
        connection = host.Connect();
        session = host.SessionOf(*connection);
    }
}

// In the selected-objects mode the search of the selection ends at the
// loss; the regeneration after it notices the loss too, and the run from the
// selection on counts each hit and each empty entry once.
TEST_F(UldaFindReplace, ALostConnectionInTheSelectionIsReportedAndTheRunRestarts)
{
    const proe::SelectionBuffer buffer = session.SelectionBuffer().Value();
    // The empty entry first, so that it is counted before the loss.
    for (const qint64 id : {21, 20}) {
        proe::Selection s;
        s.SelItem = *drawing.GetItemById(proe::kItemDetailNote, id).Value();
        ASSERT_TRUE(buffer.AddSelection(s));
    }
    ASSERT_TRUE(proe::Note(*drawing.GetItemById(proe::kItemDetailNote, 21).Value()).Delete());
    Flush();
    proe::ArmDrop(*host.Attach(), QStringLiteral("Item.Type"), 2, proe::kConnectionLost);
    const QString lost = proe::LostConnection(proe::kConnectionLost).Description;
    desktop::MsgBoxRecorder boxes;
    Run(false, QStringLiteral("ГОСТ"), QString(), {false}, Kinds{}, true);
    EXPECT_EQ(boxes.Prompts(),
              (QStringList{"FT_FindReplaceInSelected: " + lost, "FT_FindReplaceText: " + lost}));
    EXPECT_EQ(counts[0], (std::array<int, 5>{0, 0, 2, 0, 0}));
    EXPECT_EQ(nulls, 1);
}

TEST_F(UldaFindReplace, DimensionOverridesAreMarkedAndOnlyBodiesSearched)
{
    const struct {
        const char* line;
        bool selDim;
        const char* after;
        int found;
    } cases[] = {
        {"{0:@D}{1: мм}", false, "{0:@D}{1: см}", 1},
        {"{0:мм}{1:@O}", true, "{0:%%%%%см%%%%%}{1:@O}", 1},
        {"{0:Ø}{1:@O}", true, "{0:%%%%%Ø%%%%%}{1:@O}", 0},
        {"{0:%%%%%Ø%%%%%}{1:@O}", false, "{0:Ø}{1:@O}", 0},
        {"мм без скобок", false, "мм без скобок", 0},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        proe::ModelData data = KorpusDrawing();
        data.dimensions = {{50, 2, true, {QString::fromUtf8(c.line)}}};
        const QString name = QStringLiteral("dim%1.drw").arg(++i);
        host.WriteModelFile(name + QStringLiteral(".1"), data);
        drawing = proe::Drawing::From(Open(name)).Value();
        counts = {};
        Run(true, QStringLiteral("мм"), QStringLiteral("см"), {false, true, true}, {false, false, false, false, true},
            false, false, c.selDim);
        EXPECT_EQ(counts[0][4], c.found);
        EXPECT_EQ(DimensionTexts(50), QStringList{QString::fromUtf8(c.after)});
    }
}

class UldaIdLists : public UldaTest {};

TEST_F(UldaIdLists, NotesSymbolsAndDimensionsWithTheirSheets)
{
    proe::ModelData data = GostDrawing();
    proe::NoteData ofDefinition;
    ofDefinition.id = 24;
    ofDefinition.sheet = 2;
    ofDefinition.definition = 30;
    ofDefinition.lines = {{{QStringLiteral("POZ")}}};
    data.notes.append(ofDefinition);
    data.symbols.append(data.symbols[0]);
    data.symbols[1].id = 41;
    data.symbols[1].displayed = false;
    host.WriteModelFile(QStringLiteral("korpus.drw.4"), data);
    OpenDrawing();
    ASSERT_TRUE(ulda.IsDrawDoc());

    using N = std::array<qint64, 6>;
    const clsUlda::NotesIdList notes = ulda.ArrayNotesID(panel);
    EXPECT_EQ(notes, (clsUlda::NotesIdList{N{0, 4, 0, 3, 0, 1}, N{0, 0, 12, 11, 0, 1}, N{20, 0, 0, 0, 0, 1},
                                           N{22, 0, 0, 0, 0, 1}, N{23, 0, 0, 0, 0, 1}, N{21, 0, 0, 0, 0, 2},
                                           N{0, 0, 0, 0, 24, 2}}));
    EXPECT_EQ(ulda.ArraySymbolsID(panel), (clsUlda::ItemsIdList{{40, 1}})) << "the one not shown is left out";
    EXPECT_EQ(ulda.ArrayDimsID(panel), (clsUlda::ItemsIdList{{50, 1}}));
    EXPECT_EQ(panel->Text(), "");
}

TEST_F(UldaIdLists, WithoutTablesRecordZeroStaysEmpty)
{
    proe::ModelData data = KorpusDrawing();
    data.tables.clear();
    data.notes.removeIf([](const proe::NoteData& n) { return n.cellOf != 0; });
    data.dimensions.clear();
    host.WriteModelFile(QStringLiteral("korpus.drw.4"), data);
    OpenDrawing();
    ASSERT_TRUE(ulda.IsDrawDoc());
    const clsUlda::NotesIdList notes = ulda.ArrayNotesID(panel);
    ASSERT_EQ(notes.size(), 3);
    EXPECT_EQ(notes[0], (std::array<qint64, 6>{}));
    EXPECT_EQ(notes[1][0], 20);
    EXPECT_EQ(ulda.ArrayDimsID(panel), (clsUlda::ItemsIdList{{0, 0}}));
}

} // namespace
