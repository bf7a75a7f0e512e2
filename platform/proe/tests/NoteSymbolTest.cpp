// Notes and their instructions (copies, references, envelopes), symbol
// instances with placements and group choices, symbol definitions from
// code and from files, and the identity of these items across clients.
#include "platform/proe/Drawing.h"
#include "platform/proe/ModelReader.h"
#include "platform/proe/ModelWriter.h"
#include "platform/proe/tests/ProeFixtures.h"
#include "platform/proe/tests/ProeTestHost.h"

#include <gtest/gtest.h>

namespace {

using namespace proe;
namespace fx = proe_fixtures;

// Runs of one line are joined with nothing between them, lines with '|', so a whole note can be
// compared as one string. The result does not show where one run ends and the next begins.
QString Joined(const QList<NoteTextLine>& lines)
{
    QStringList texts;
    for (const NoteTextLine& line : lines) {
        QString text;
        for (const NoteText& run : line)
            text += run.Text;
        texts.append(text);
    }
    return texts.join(QLatin1Char('|'));
}

// Adds a note made of references to the shared drawing, and an assembly that can answer them. The
// new ids must stay clear of the fixtures' own: Assembly() uses 30 to 32 and hands out new ids
// from 40, so 33 and 34 are free, and Drawing() leaves 22 free between its notes and its
// definition.
struct NoteFixture : fx::ConnectedDrawing {
    NoteFixture()
    {
        ModelData data = fx::Drawing();
        // Section 34 is the one named Б that is added to the assembly below. The note's attachment
        // carries 2, the id of this first view. Assembly() also has a section named A, so reading
        // Б shows that the view's own section was taken.
        data.views[0].section = 34;
        NoteData refs;
        refs.id = 22;
        refs.lines = {{{QStringLiteral("&G1")}}, {{QStringLiteral("Разрез &xsec_name-&xsec_name")}},
                      {{QStringLiteral("&НАИМЕНОВАНИЕ, &missing")}}, {{QStringLiteral("&HOLMAR_TT1")}}};
        refs.attach = {kAttachFree, {30, 200}, 2, std::nullopt};
        data.notes.append(refs);
        ModelData assembly = fx::Assembly({});
        assembly.parameters.append({QStringLiteral("НАИМЕНОВАНИЕ"), ParamType::Text, QStringLiteral("Редуктор"), false, 0});
        assembly.modelNotes.append({33, QStringLiteral("HOLMAR_TT1"), {QStringLiteral("1. Н14")}});
        assembly.crossSections.append({34, QStringLiteral("Б")});
        // Written before RetrieveDrawing, because the drawing names reduktor.asm both as its
        // current model and in its main view.
        host.WriteModelFile("reduktor.asm.1", assembly);
        RetrieveDrawing(data);
    }
    // This helper and the next look the item up anew on each call and dereference the result at
    // once, so the id has to exist. After a deletion the tests call GetItemById directly, where an
    // empty result can be checked.
    Note NoteOf(qint64 id) const { return Note(*drawing.GetItemById(kItemDetailNote, id).Value()); }
    SymbolInstance SymbolOf(qint64 id) const { return SymbolInstance(*drawing.GetItemById(kItemSymbolInstance, id).Value()); }
    SymbolDefinition DefinitionNamed(const QString& name) const
    {
        // value_or turns "not found" into a default-constructed definition, so callers check
        // ItemId() before relying on the rest. The call is more than a lookup: a definition found
        // in a file is copied into the drawing, which then counts as modified.
        return drawing.RetrieveSymbolDefinition(name, ".\\").Value().value_or(SymbolDefinition());
    }
};

TEST(ProeNotes, InstructionsAreCopiesThatOnlyModifyApplies)
{
    NoteFixture f;
    const Note note = f.NoteOf(20);
    NoteInstructions copy = note.GetInstructions().Value();
    copy.SetTextLines({{{"changed"}}});
    copy.Justification = 2;
    EXPECT_EQ(Joined(note.GetInstructions().Value().TextLines().Value()), "1. *Размеры для справок.|2. См. поз. 3");
    // ValueOr(true) makes a failed query fail this check too; the opposite check after Modify
    // falls back to false for the same reason.
    EXPECT_FALSE(f.drawing.IsModified().ValueOr(true)) << "a copy changed nothing";

    copy.SetTextLines({{{"1."}, {""}}, {{"2."}}});
    copy.InsertLine(1, {{"между"}});
    copy.RemoveLine(2);
    ASSERT_TRUE(note.Modify(copy));
    const NoteInstructions after = note.GetInstructions().Value();
    EXPECT_EQ(Joined(after.TextLines().Value()), "1. |между") << "an empty run is stored as one blank";
    // This was set on the copy before the check that nothing had changed. One Modify carries text
    // and justification together.
    EXPECT_EQ(after.Justification, 2);
    EXPECT_TRUE(f.drawing.IsModified().ValueOr(false));

    copy.Justification = 4;
    EXPECT_EQ(note.Modify(copy).Description(), "Modify: justification 4 not supported");
    ASSERT_TRUE(note.Delete());
    EXPECT_EQ(note.GetInstructions().Description(), "The object has been deleted");
    EXPECT_FALSE(f.drawing.GetItemById(kItemDetailNote, 20).Value()) << "and the layer let go";
    // Note 20 is the sole member of this layer in the fixture, so a count of 0 proves that the
    // deletion took it out. The fallback -1 keeps a failed count apart from an empty layer.
    EXPECT_EQ(Layer(*f.drawing.GetItemByName(kItemLayer, "HOLMAR_TT").Value()).ListItems().Value().Count().ValueOr(-1), 0);
}

TEST(ProeNotes, ReferencesStayAsNamesOrResolve)
{
    NoteFixture f;
    const Note note = f.NoteOf(22);
    // The argument true asks for the names as stored, false for their values. In the second line
    // the hyphen ends the name, so both occurrences are replaced and the hyphen stays: Б-Б. In the
    // third line the comma ends a name in the same way, and *** stands where no value was found.
    EXPECT_EQ(Joined(note.GetInstructions(true).Value().TextLines().Value()),
              "&G1|Разрез &xsec_name-&xsec_name|&НАИМЕНОВАНИЕ, &missing|&HOLMAR_TT1");
    EXPECT_EQ(Joined(note.GetInstructions(false).Value().TextLines().Value()),
              "ГОСТ 2.109|Разрез Б-Б|Редуктор, ***|&HOLMAR_TT1")
        << "drawing parameter, the view's section, the model's parameter, unknown; a model note's name stays";
}

TEST(ProeNotes, EnvelopesFollowTheTextMetricsAndJustification)
{
    NoteFixture f;
    NoteInstructions dash = NoteInstructions::Create({{{"—", 5}}, {{" —", 5}}, {{"12", 0}}});
    dash.Leader.ItemAttachment = Attachment::Free({100, 50});
    const Note left = f.drawing.CreateDetailItem(dash).Value();
    const auto first = left.LineEnvelope(0).Value();
    const auto second = left.LineEnvelope(1).Value();
    const auto third = left.LineEnvelope(2).Value();
    EXPECT_DOUBLE_EQ(first[0][1][0] - first[0][0][0], 5);
    EXPECT_DOUBLE_EQ((second[0][1][0] - second[0][0][0]) - (first[0][1][0] - first[0][0][0]), 2.5) << "0.5 × height";
    EXPECT_DOUBLE_EQ(first[0][0][1] - first[1][0][1], 5) << "row 0 upper, row 1 lower";
    EXPECT_DOUBLE_EQ(first[1][0][1], 50) << "the anchor is the first line's base";
    EXPECT_DOUBLE_EQ(second[1][0][1], 50 - 8) << "pitch 1.6 × height";
    EXPECT_DOUBLE_EQ(third[0][0][1] - third[1][0][1], 3.5) << "height 0: the drawing's text height";
    // Each digit takes 0.6 × height, so the two are 2 × 0.6 × 3.5 = 4.2 wide.
    EXPECT_DOUBLE_EQ(third[0][1][0] - third[0][0][0], 3.5 * 1.2);
    EXPECT_EQ(left.LineEnvelope(3).Description(), "LineEnvelope: no line 3 (0..2)");

    // Each CreateDetailItem below makes a further note from the altered description. With the
    // anchor at x = 100 and a width of 5, justification 1 puts the left edge at 100 - 2.5 = 97.5,
    // and justification 2 puts the right edge at 100.
    dash.Justification = 1;
    const auto centred = f.drawing.CreateDetailItem(dash).Value().LineEnvelope(0).Value();
    EXPECT_DOUBLE_EQ(centred[0][0][0], 97.5);
    dash.Justification = 2;
    const auto right = f.drawing.CreateDetailItem(dash).Value().LineEnvelope(0).Value();
    EXPECT_DOUBLE_EQ(right[0][1][0], 100);
    EXPECT_EQ(left.Sheet().ValueOr(0), 1) << "new notes on the current sheet";
}

TEST(ProeNotes, CellNotesAndDefinitionNotesAreListedOnTheirSheets)
{
    NoteFixture f;
    const Table table = f.drawing.ListTables().Value().Item(0).Value();
    // The fixture's table joins columns 2 and 3 of row 1 and files the note under column 2, so
    // asking for column 3 has to lead to the same note.
    const Note cell = *table.GetCellNote({1, 3}).Value();
    EXPECT_EQ(cell.ID().ValueOr(0), 4) << "the merged cell's note";
    EXPECT_FALSE(table.GetCellNote({2, 1}).Value());
    QList<qint64> ids;
    for (const Item& item : f.drawing.ListDetailItems(kDetailNote, 1).Value().Items())
        ids.append(item.ID().ValueOr(0));
    EXPECT_EQ(ids, QList<qint64>({4, 20, 22}));
    // Sheet 0 stands for all sheets: the three notes above and note 21 on sheet 2.
    EXPECT_EQ(f.drawing.ListDetailItems(kDetailNote, 0).Value().Items().size(), 4);
    EXPECT_EQ(f.drawing.ListDetailItems(kDetailEntity, 0).Description(), "ListDetailItems: kind 6 not supported");

    const SymbolDefinition definition = SymbolDefinition(f.drawing.ListDetailItems(kDetailSymbolDefinition, 0).Value().Item(0).Value());
    const Note own = definition.AddNote(NoteInstructions::Create({{{"\\POZ\\"}}})).Value();
    EXPECT_EQ(own.SymbolDef().Value()->ItemId(), definition.ItemId());
    EXPECT_FALSE(cell.SymbolDef().Value());
    EXPECT_EQ(f.drawing.ListDetailItems(kDetailNote, 1).Value().Items().size(), 4);
    // A cell note deleted leaves its cell empty.
    ASSERT_TRUE(cell.Delete());
    // A failed read would give "?", so an empty list can only mean an empty cell.
    EXPECT_EQ(table.GetText({1, 2}, 0).ValueOr({"?"}), QStringList());
}

TEST(ProeSymbols, PlacementValuesAndGroupChoice)
{
    NoteFixture f;
    const SymbolDefinition item = f.DefinitionNamed("holmar_item_text_r");
    ASSERT_EQ(item.ItemId(), 30) << "the drawing's own, found case-free";
    // Create prepares one text value for each variable text of the definition, already named, so
    // only the value is left to fill in.
    SymbolInstructions made = SymbolInstructions::Create(item).Value();
    ASSERT_EQ(made.TextValues.size(), 1);
    EXPECT_EQ(made.TextValues[0].Name, "POZ");
    made.TextValues[0].Value = "7";
    // Offset from the leader symbol 40, as a position number hangs on it.
    Selection leader;
    leader.SelItem = f.SymbolOf(40);
    // Symbol 40 stands at {250, 150}, so the new symbol sits 10 to the right and 10 up. This
    // distance is what is kept when symbol 40 moves later.
    made.Placement.ItemAttachment = Attachment::Offset(leader, {260, 160});
    // CreateDetailItem uses the current sheet, so the sheet is switched before the call and
    // switched back after it. The label created further down therefore goes to sheet 1.
    ASSERT_TRUE(f.drawing.CurrentSheetNumber(2));
    const SymbolInstance symbol = f.drawing.CreateDetailItem(made).Value();
    ASSERT_TRUE(f.drawing.CurrentSheetNumber(1));
    EXPECT_EQ(f.drawing.ListDetailItems(kDetailSymbolInstance, 2).Value().Items().size(), 1) << "on the current sheet";

    SymbolInstructions read = symbol.GetInstructions().Value();
    EXPECT_EQ(read.Definition()->ItemId(), 30);
    EXPECT_EQ(read.TextValues[0].Value, "7");
    EXPECT_EQ(read.Placement.ItemAttachment.Type, kAttachOffset);
    ASSERT_TRUE(read.Placement.ItemAttachment.AttachedGeometry);
    EXPECT_EQ(read.Placement.ItemAttachment.AttachedGeometry->SelItem, std::optional<Item>(f.SymbolOf(40)));
    EXPECT_EQ(read.GroupOption, kGroupsAsDefined);
    EXPECT_TRUE(symbol.ListGroups(1).Value().isEmpty());

    // Group option 3: a group and one of its sub-groups.
    const QList<SymbolGroup> groups = item.ListGroups().Value();
    ASSERT_EQ(groups.size(), 1);
    // The sub-group is passed beside its group, not instead of it. SetGroups changes only the
    // local instructions; the symbol follows with Modify.
    read.SetGroups(kGroupsExplicit, {groups[0], groups[0].SubGroups[0]});
    ASSERT_TRUE(symbol.Modify(read));
    const QList<SymbolGroup> shown = symbol.ListGroups(1).Value();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].Name, "9");
    EXPECT_EQ(shown[1].Parent, "1");
    EXPECT_EQ(symbol.GetInstructions().Value().GroupOption, kGroupsExplicit);

    read.SetGroups(kGroupsExplicit, {SymbolGroup{"LEFT", "", {}}});
    EXPECT_EQ(symbol.Modify(read).Description(), "Modify: the group 'LEFT' is not of the definition HOLMAR_ITEM_TEXT_R");
    EXPECT_EQ(symbol.ListGroups(1).Value().size(), 2) << "nothing changed";

    // The leader symbol moves: what hangs on it at an offset goes along,
    // and what hangs on that in turn.
    Selection onSymbol;
    onSymbol.SelItem = symbol;
    NoteInstructions label = NoteInstructions::Create({{{QStringLiteral("A")}}});
    label.Leader.ItemAttachment = Attachment::Offset(onSymbol, {262, 165});
    const Note note = f.drawing.CreateDetailItem(label).Value();
    SymbolInstructions moved = f.SymbolOf(40).GetInstructions().Value();
    // The move from {250, 150} is +10, -5. The symbol goes from {260, 160} to {270, 155}, and the
    // label hanging on that symbol from {262, 165} to {272, 160}.
    moved.Placement.ItemAttachment.Point = {260, 145};
    ASSERT_TRUE(f.SymbolOf(40).Modify(moved));
    EXPECT_EQ(symbol.GetInstructions().Value().Placement.ItemAttachment.Point, Point({270, 155}));
    EXPECT_EQ(note.GetInstructions().Value().Leader.ItemAttachment.Point, Point({272, 160}));
    // Read again before the change, because the local label still holds the point from before the
    // move.
    label = note.GetInstructions().Value();
    label.Leader.ItemAttachment.Point = {280, 160};
    ASSERT_TRUE(note.Modify(label));
    EXPECT_EQ(symbol.GetInstructions().Value().Placement.ItemAttachment.Point, Point({270, 155})) << "not the other way";

    // The leader symbol goes: the offset lets go and the symbol is free.
    ASSERT_TRUE(f.SymbolOf(40).Delete());
    EXPECT_EQ(symbol.GetInstructions().Value().Placement.ItemAttachment.Type, kAttachFree);
    // The definition goes with its instances.
    ASSERT_TRUE(item.Delete());
    EXPECT_EQ(symbol.IsDisplayed().Description(), "The object has been deleted");
    // Symbol 40 was deleted before, so the instance that went with the definition was the last
    // one.
    EXPECT_TRUE(f.drawing.ListItems(kItemSymbolInstance).Value().Items().isEmpty());
}

TEST(ProeSymbols, DefinitionsBuiltInCodeWithEntitiesAndUniqueNames)
{
    NoteFixture f;
    DefinitionDescription description = DefinitionDescription::Create("HOLMAR_LEADER_10_R");
    description.Attachments = {DefinitionAttachment::Create(0, {10, 0}), DefinitionAttachment::Create(1, {0, 0})};
    const SymbolDefinition leader = f.drawing.CreateDetailItem(description).Value();
    EntityDescription line;
    line.Start = {0, 0};
    line.End = {10, 0};
    const Entity entity = leader.AddItem(line).Value();
    EntityDescription circle;
    // The radius is left unset, which is refused. The list check that follows shows that a refused
    // entity leaves nothing behind in the definition.
    circle.Curve = kCurveCircle;
    EXPECT_EQ(leader.AddItem(circle).Description(), "AddItem: a circle or an arc has a positive radius");
    EXPECT_EQ(leader.ListItems(kDetailEntity).Value().Items(), QList<Entity>({entity}));
    EXPECT_EQ(entity.GetInstructions().Value().End, Point({10, 0}));
    EXPECT_FALSE(entity.GetInstructions().Value().Color) << "no colour given: the default";
    // 0 is a colour of its own; only an unset value means the default.
    line.Color = 0;
    const Entity yellow = leader.AddItem(line).Value();
    EXPECT_EQ(yellow.GetInstructions().Value().Color, 0);
    EXPECT_EQ(leader.GetInstructions().Value().Attachments.size(), 2);
    // Names are compared without regard to case, and the message quotes the stored spelling, not
    // the one just asked for.
    description.Name = "holmar_leader_10_r";
    EXPECT_EQ(f.drawing.CreateDetailItem(description).Description(),
              "CreateDetailItem: the symbol definition 'HOLMAR_LEADER_10_R' exists");
    EXPECT_EQ(f.DefinitionNamed("HOLMAR_LEADER_10_R").ItemId(), leader.ItemId());
}

TEST(ProeSymbols, RetrievedDefinitionsComeFromTheSymbolFolderThenTheDrawingsFolder)
{
    NoteFixture f;
    SymbolFileData hole = fx::Symbol();
    // Versions are compared as numbers: 10 beats 2, although "10" sorts before "2" as text. The
    // height tells which file was read, 5 for version 2 and 7 for version 10.
    f.host.Write("symbols/holmar_hole.sym.2", WriteSymbol(hole));
    hole.definition.height = 7;
    f.host.Write("symbols/HOLMAR_HOLE.sym.10", WriteSymbol(hole));
    SymbolFileData view = fx::Symbol();
    view.definition.name = "HOLMAR_VIEW_NAME";
    f.host.Write("holmar_view_name.sym", WriteSymbol(view));
    // A lone brace is not a readable symbol. The lookup then ends with an empty result, just as
    // for a name that has no file.
    f.host.Write("symbols/HOLMAR_BROKEN.sym", "{");

    const SymbolDefinition retrieved = f.DefinitionNamed("Holmar_Hole");
    ASSERT_TRUE(retrieved.ItemId());
    EXPECT_EQ(retrieved.GetInstructions().Value().Height, 7) << "the highest version, case-free";
    // Drawing() hands out new ids from 90, while the file's own ids stay below 30, so this shows
    // that the copy was numbered anew.
    EXPECT_GE(retrieved.ItemId(), 90) << "a copy with the drawing's ids";
    EXPECT_EQ(retrieved.VariableTexts().Value(), QStringList({"EDGE_ID"}));
    EXPECT_EQ(retrieved.ListGroups().Value()[0].SubGroups.size(), 2);
    // The second lookup has to return the first copy; otherwise each retrieval would add another
    // definition of the same name.
    EXPECT_EQ(f.DefinitionNamed("HOLMAR_HOLE").ItemId(), retrieved.ItemId()) << "found again in the drawing";
    EXPECT_TRUE(f.DefinitionNamed("HOLMAR_VIEW_NAME").ItemId()) << "from the drawing's folder";
    EXPECT_FALSE(f.drawing.RetrieveSymbolDefinition("HOLMAR_BROKEN", ".\\").Value());
    EXPECT_FALSE(f.drawing.RetrieveSymbolDefinition("HOLMAR_NONE", ".\\").Value()) << "none, no error";
    EXPECT_TRUE(f.drawing.IsModified().ValueOr(false));
}

TEST(ProeNotes, AReadBackWithResolvedReferencesIsItsOwnCheckPoint)
{
    NoteFixture f;
    const Note note = f.NoteOf(22);
    // The loss is set for the second call counted under this name, argument included: the first
    // read with false passes and the second one fails.
    f.host.faults->LoseConnection("Note.GetInstructions(False)", 2, kConnectionLost);
    EXPECT_TRUE(note.GetInstructions(false));
    EXPECT_TRUE(note.GetInstructions(true)) << "the read as names is not counted";
    const auto second = note.GetInstructions(false);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.Error().Number, kConnectionLost);
    // Built from the link and the ids, because SymbolOf would first call GetItemById on the lost
    // connection and dereference what it returns.
    EXPECT_EQ(SymbolInstance(note.LinkOf(), note.ModelId(), 40).GetInstructions().Error().Number, kConnectionLost)
        << "every later call of the old epoch";
}

TEST(ProeSymbols, ItemsKeepTheirIdentityAcrossClientsSavesAndDeletions)
{
    NoteFixture f;
    const Note note = f.NoteOf(22);
    NoteInstructions changed = note.GetInstructions().Value();
    changed.AppendLine({{"ещё"}});
    ASSERT_TRUE(note.Modify(changed));
    ASSERT_TRUE(f.NoteOf(20).Delete()) << "another item's deletion";
    ASSERT_TRUE(f.connection.LinkOf()->SessionOf()->Flush());

    const Connection other = f.host.Connect();
    const Drawing seen = Drawing::From(*f.host.SessionOf(other).ModelFromFileName("d.drw").Value()).Value();
    EXPECT_EQ(seen, f.drawing) << "two lookups give equal drawings";
    const Note again(*seen.GetItemById(kItemDetailNote, 22).Value());
    EXPECT_EQ(again, note);
    // Note 22 has four lines, so the appended one is field 4 counted from 0, and section() returns
    // everything from there to the end.
    EXPECT_EQ(Joined(again.GetInstructions().Value().TextLines().Value()).section('|', 4), "ещё");
    EXPECT_TRUE(note.GetInstructions()) << "the first handle stays valid";

    ASSERT_TRUE(f.drawing.Save());
    // Erase follows Save, so the drawing retrieved next comes from the saved file, and both the
    // kept ids and the deletion of note 20 must have gone through it.
    ASSERT_TRUE(f.drawing.Erase());
    const Drawing back = Drawing::From(f.host.Retrieve(f.session, "d.drw")).Value();
    EXPECT_TRUE(back.GetItemById(kItemDetailNote, 22).Value()) << "ids survive save, erase and retrieve";
    EXPECT_TRUE(back.GetItemById(kItemSymbolInstance, 40).Value());
    EXPECT_FALSE(back.GetItemById(kItemDetailNote, 20).Value());
}

} // namespace
