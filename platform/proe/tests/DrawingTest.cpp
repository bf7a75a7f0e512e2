// Sheets with their formats and format tables, table cells and sizes,
// views; and the golden `inspect` and `svg` of a drawing's two sheets.
#include "platform/cadsession/tests/CommandRunner.h"
#include "platform/proe/Drawing.h"
#include "platform/proe/ModelReader.h"
#include "platform/proe/ModelWriter.h"
#include "platform/proe/SheetSvg.h"
#include "platform/proe/tests/ProeFixtures.h"
#include "platform/proe/tests/ProeTestHost.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace proe;
namespace fx = proe_fixtures;

// A host with the fixture drawing open and a second format, a4.frm, beside it on disk. The format
// file is written before the drawing is retrieved, so every test can retrieve it by name later
// without further setup.
struct DrawingFixture : fx::ConnectedDrawing {
    DrawingFixture()
    {
        host.WriteModelFile("a4.frm.1", fx::Format("ESKD_A4"));
        RetrieveDrawing(fx::Drawing());
    }
    // Lists the tables afresh on each call, so two calls around an edit can be compared. A table
    // whose id cannot be read counts as 0 instead of being skipped, which keeps the size equal to
    // the number of tables.
    QList<qint64> TableIds() const
    {
        QList<qint64> ids;
        for (const Table& table : drawing.ListTables().Value().Items())
            ids.append(table.ID().ValueOr(0));
        return ids;
    }
};

// One drawing goes through the whole sequence, so each step depends on the sheet numbers the step
// before it left. A step inserted in the middle shifts the numbers expected further down.
TEST(ProeDrawing, AddSheetCopiesTheFormatTablesAndReorderAndDeleteMoveItems)
{
    DrawingFixture f;
    EXPECT_EQ(f.drawing.NumberOfSheets().ValueOr(0), 2);
    // Sheet 2 is made current so that two things show: AddSheet leaves it current, and the later
    // reorder carries it along to number 1.
    ASSERT_TRUE(f.drawing.CurrentSheetNumber(2));
    EXPECT_EQ(f.drawing.AddSheet().ValueOr(0), 3);
    EXPECT_EQ(f.drawing.CurrentSheetNumber().ValueOr(0), 2) << "the current sheet stays";
    EXPECT_TRUE(f.drawing.IsModified().ValueOr(false));
    const SheetInfo third = f.drawing.GetSheetData(3).Value();
    EXPECT_EQ(third.SheetSize, kPaperA4) << "the last sheet's paper";
    EXPECT_EQ(f.drawing.GetSheetTransform(3).Value().m00, 0.5);
    // Sheet 2 has no format tables: nothing copied. Sheet 1's format to the end:
    ASSERT_TRUE(f.drawing.ReorderSheet(1, 3));
    // Moving 1 to the end turns the order 1, 2, 3 into 2, 3, 1. The formatted sheet is now the
    // last one, and the last sheet is what AddSheet copies from, so the next call has a format
    // table to copy.
    EXPECT_EQ(f.drawing.SheetFormat(3).Value().value_or("-"), "ESKD_A3h1");
    EXPECT_EQ(f.drawing.CurrentSheetNumber().ValueOr(0), 1) << "the current sheet moved with its items";
    EXPECT_EQ(f.drawing.AddSheet().ValueOr(0), 4);
    const QList<qint64> ids = f.TableIds();
    // The list holds the original table, now on sheet 3, followed by the copy on the new sheet 4.
    // The indexes below rely on that order.
    ASSERT_EQ(ids.size(), 2);
    EXPECT_GE(ids[1], 90) << "new ids";
    const Table copy = f.drawing.ListTables().Value().Item(1).Value();
    EXPECT_TRUE(copy.CheckIfIsFromFormat(4).ValueOr(false));
    // The fallback is the opposite of the expected answer, so a failed call fails the test instead
    // of passing as "no". The other ValueOr fallbacks of yes-or-no checks follow the same rule.
    EXPECT_FALSE(copy.CheckIfIsFromFormat(3).ValueOr(true));
    EXPECT_EQ(copy.GetText({1, 3}, 0).ValueOr({}), QStringList({"АБВГ.301234.005СБ"})) << "a merged cell's note";
    const qint64 copiedNote = copy.GetCellNoteId({1, 2}).Value().value_or(0);
    // The original table's cell note has id 4. The copy needs a note of its own, or editing one
    // table's text would change the other's.
    EXPECT_NE(copiedNote, 4);
    // The note's sheet is read from the session's own document. The pointer is used at once,
    // before the next edit of the drawing.
    const OpenModel* open = f.connection.LinkOf()->SessionOf()->Document(f.drawing.ModelId()).Value();
    EXPECT_EQ(open->data.FindNote(copiedNote)->sheet, 4) << "a cell note stands on its table's sheet";

    // This removes the original table with its sheet. The sheet behind it moves from 4 to 3, so
    // the copy is afterwards found on sheet 3, and asking for sheet 4 is refused.
    ASSERT_TRUE(f.drawing.DeleteSheet(3));
    EXPECT_EQ(f.drawing.NumberOfSheets().ValueOr(0), 3);
    EXPECT_EQ(f.TableIds(), QList<qint64>({ids[1]})) << "the table went with its sheet";
    EXPECT_TRUE(f.drawing.ListTables().Value().Item(0).Value().CheckIfIsFromFormat(3).ValueOr(false));
    EXPECT_EQ(f.drawing.GetSheetData(4).Description(), "GetSheetData: no sheet 4 (1..3)");
    // Three sheets are left: two deletions bring them down to one, and the next is refused because
    // a drawing keeps at least one sheet.
    for (int n = 0; n < 2; ++n)
        ASSERT_TRUE(f.drawing.DeleteSheet(1));
    EXPECT_EQ(f.drawing.DeleteSheet(1).Description(), "DeleteSheet: the only sheet cannot be deleted");
}

// Deleting a sheet has to clear the references that other items hold to what stood on it. The test
// plants such references, deletes the sheet, saves, and reads the file back.
TEST(ProeDrawing, WhatPointsAtDeletedItemsLetsGoSoTheSavedFileReads)
{
    DrawingFixture f;
    {
        // A note on sheet 2 pointing at a view and a note of sheet 1; the
        // layer also holds the table of sheet 1.
        auto open = f.connection.LinkOf()->SessionOf()->Document(f.drawing.ModelId());
        // A reference into the open document, not a copy: what is changed here is what DeleteSheet
        // works on and Save writes.
        ModelData& data = open.Value()->data;
        NoteData* scaled = data.FindNote(21);
        scaled->attach.view = 2;
        RefData to;
        to.kind = kItemDetailNote;
        to.id = 20;
        scaled->leaders = {{kAttachParametric, {1, 1}, 2, to}};
        data.layers[0].items.append({kItemTable, 3});
        // The reader has to accept the planted references while their targets still exist.
        // Otherwise a failure after the deletion could come from the setup.
        ASSERT_TRUE(ReadModel(WriteModel(data), Kind::Drawing, "before")) << "the fixture reads";
    }
    ASSERT_TRUE(f.drawing.DeleteSheet(1));
    ASSERT_TRUE(f.drawing.Save());
    // The check reads the saved file instead of the session, because a reference left to a deleted
    // item would matter to whoever opens that file next.
    const auto saved = ReadModelFile(f.drawing.Origin().ValueOr(""));
    ASSERT_TRUE(saved) << saved.Description().toStdString();
    const NoteData* scaled = saved.Value().FindNote(21);
    ASSERT_TRUE(scaled);
    // The note itself survives: it stood on sheet 2, which became sheet 1 when the first was
    // deleted.
    EXPECT_EQ(scaled->sheet, 1);
    EXPECT_EQ(scaled->attach.view, 0);
    // The leader is kept but loses its target, and its type falls back from parametric to free,
    // since a parametric leader needs something to hold on to.
    EXPECT_FALSE(scaled->leaders[0].to);
    EXPECT_EQ(scaled->leaders[0].type, kAttachFree);
    // The layer stays, now empty: both its note and the table added above stood on the deleted
    // sheet.
    EXPECT_TRUE(saved.Value().layers[0].items.isEmpty());
    EXPECT_TRUE(saved.Value().dimensions.isEmpty()) << "its view went";

    // A row that goes takes its cell note off the layer too.
    DrawingFixture g;
    const Table table = g.drawing.ListTables().Value().Item(0).Value();
    const Layer layer = g.drawing.CreateLayer("CELLS").Value();
    // Note 4 belongs to a cell in row 1 of the table, so deleting that row must also take it off
    // this layer.
    ASSERT_TRUE(layer.AddItem(*g.drawing.GetItemById(kItemDetailNote, 4).Value()));
    ASSERT_TRUE(table.DeleteRow(1, false));
    // The fallback is -1, so a failed count cannot be mistaken for an empty layer.
    EXPECT_EQ(layer.ListItems().Value().Count().ValueOr(-1), 0);
    ASSERT_TRUE(g.drawing.Save());
    EXPECT_TRUE(ReadModelFile(g.drawing.Origin().ValueOr("")));
}

// The current sheet is part of what clients share, but it is not an edit: a second client sees the
// switch while the drawing stays unmodified.
TEST(ProeDrawing, ASheetSwitchCrossesProcessesWithoutMarkingTheDrawing)
{
    DrawingFixture f;
    ASSERT_TRUE(f.drawing.CurrentSheetNumber(2));
    // The refused switch leaves sheet 2 current, which the second client confirms below.
    EXPECT_EQ(f.drawing.CurrentSheetNumber(3).Description(), "CurrentSheetNumber: no sheet 3 (1..2)");
    // The switch is flushed before the second client connects, so that what it reads is the state
    // shared between clients.
    ASSERT_TRUE(f.connection.LinkOf()->SessionOf()->Flush());
    const Connection other = f.host.Connect();
    const Drawing seen = Drawing::From(*f.host.SessionOf(other).ModelFromFileName("d.drw").Value()).Value();
    EXPECT_EQ(seen.CurrentSheetNumber().ValueOr(0), 2);
    EXPECT_FALSE(seen.IsModified().ValueOr(true));
}

TEST(ProeDrawing, SetSheetFormatReplacesTheFormatTables)
{
    DrawingFixture f;
    const Model format = f.host.Retrieve(f.session, "a4.frm");
    // QList::value gives 0 for an empty list, where an index would be out of range.
    const qint64 old = f.TableIds().value(0);
    ASSERT_TRUE(f.drawing.SetSheetFormat(1, format));
    const QList<qint64> ids = f.TableIds();
    ASSERT_EQ(ids.size(), 1);
    // There is one table before and one after, so the count alone would not show a replacement;
    // the changed id does.
    EXPECT_NE(ids[0], old);
    EXPECT_EQ(f.drawing.SheetFormat(1).Value().value_or("-"), "ESKD_A4");
    EXPECT_FALSE(f.drawing.SheetFormat(2).Value());
    const Table table = f.drawing.ListTables().Value().Item(0).Value();
    EXPECT_EQ(table.GetText({1, 2}, 0).ValueOr({}), QStringList({"Лист"}));
    EXPECT_EQ(table.SegmentSheet(0).ValueOr(0), 1);
    EXPECT_EQ(f.drawing.SetSheetFormat(1, f.drawing).Description(), "SetSheetFormat: the model is not a drawing format");
}

// A user paper carries its own width and height, while an ISO paper gets its size from the paper
// number. The test goes from one to the other and back, then checks that the reader refuses
// mixtures of the two.
TEST(ProeDrawing, AFormatOfAUserPaperGivesTheSheetItsSize)
{
    DrawingFixture f;
    ModelData multiple = fx::Format("ESKD_A4x3h1");
    multiple.paper = kPaperUser;
    multiple.width = 630;
    multiple.height = 297;
    // The whole model is compared after a round trip, so a size lost in writing or reading shows
    // here and not later as a wrong sheet.
    ASSERT_EQ(ReadModel(WriteModel(multiple), Kind::Format, QStringLiteral("f.frm")).Value(), multiple) << "the size read back";
    f.host.WriteModelFile("a4x3.frm.1", multiple);
    ASSERT_TRUE(f.drawing.SetSheetFormat(2, f.host.Retrieve(f.session, "a4x3.frm")));
    const SheetInfo user = f.drawing.GetSheetData(2).Value();
    // Paper, width and height go into one array so that a mismatch prints all three; the paper
    // number becomes a double to fit.
    EXPECT_EQ((std::array<double, 3>{double(user.SheetSize), user.Width, user.Height}),
              (std::array<double, 3>{kPaperUser, 630, 297}));
    ASSERT_TRUE(f.drawing.SetSheetFormat(2, f.host.Retrieve(f.session, "a4.frm")));
    // The width follows the paper of the format just set, 420 for A3, although the file is called
    // a4. The 630 of the format before must not linger.
    EXPECT_EQ(f.drawing.GetSheetData(2).Value().Width, 420) << "an A3 again, not the multiple's width";

    // A user paper needs its size; an ISO paper has none of its own.
    QByteArray bytes = WriteModel(multiple);
    // The written bytes are patched to get a file with a user paper and no width. If the writer's
    // spelling changed, the patch would find nothing and the check would fail, because the file
    // would still be valid.
    bytes.replace("\"width\":630", "\"width\":0");
    EXPECT_FALSE(ReadModel(bytes, Kind::Format, QStringLiteral("f.frm")));
    ModelData a3 = fx::Format();
    a3.width = 630;
    // The user paper lets the width be written. The patch below then changes only the paper
    // number, leaving an ISO paper with a width of its own.
    a3.paper = kPaperUser;
    QByteArray sized = WriteModel(a3);
    sized.replace("\"paper\":10", "\"paper\":6");
    EXPECT_FALSE(ReadModel(sized, Kind::Format, QStringLiteral("f.frm")));
}

// Size calls take a segment and an index, both from 0, while cells are row and column from 1. With
// three rows, index 2 is the last row's size, but cell {3, 3} is the last cell.
TEST(ProeDrawing, TableSizesAreZeroBasedAndCellsOneBased)
{
    DrawingFixture f;
    const Table table = f.drawing.ListTables().Value().Item(0).Value();
    EXPECT_EQ(table.GetRowCount().ValueOr(0), 3);
    EXPECT_EQ(table.GetColumnCount().ValueOr(0), 3);
    EXPECT_EQ(table.GetRowSize(0, 2).ValueOr(0), 8);
    EXPECT_EQ(table.GetColumnSize(0, 0).ValueOr(0), 20);
    EXPECT_EQ(table.GetColumnSize(0, 3).Description(), "GetColumnSize: no column 3 in segment 0");
    EXPECT_EQ(table.GetRowSize(1, 0).Description(), "GetRowSize: no row 0 in segment 1");
    EXPECT_EQ(table.GetText({0, 1}, 0).Description(), "GetText: cell 0, 1 outside the table");
    EXPECT_EQ(table.GetText({1, 1}, 1).Description(), "GetText: mode 1 not supported");
    // The fallback "?" tells a failed call from an empty cell, which gives an empty list and no
    // error.
    EXPECT_EQ(table.GetText({3, 3}, 0).ValueOr({"?"}), QStringList());
    // A cell without text has no note: the call succeeds with an empty value.
    EXPECT_FALSE(table.GetCellNoteId({3, 3}).Value());
    const auto views = f.drawing.List2DViews().Value();
    EXPECT_EQ(views.Count().ValueOr(0), 2);
    EXPECT_EQ(views.Item(0).Value().Name().ValueOr(""), "MAIN");
    EXPECT_FALSE(views.Item(1).Value().Model().Value()) << "an empty view";
    EXPECT_EQ(views.Item(1).Value().Outline().Value()[1], (Point{80, 90}));
    EXPECT_EQ(views.Item(1).Value().Sheet().ValueOr(0), 2);
    EXPECT_EQ(views.Item(1).Value().Scale().ValueOr(0), 2);
    EXPECT_EQ(views.Item(2).Description(), "Item: index 2 outside 0..1");
    EXPECT_FALSE(f.drawing.IsModified().ValueOr(true)) << "reading changes nothing";
}

// A table is one segment, 0: every member on a segment refuses another,
// and a refused move changes nothing.
TEST(ProeDrawing, ATableHasOneSegmentAndAnyOtherIsRefused)
{
    DrawingFixture f;
    const Table table = f.drawing.ListTables().Value().Item(0).Value();
    // Read before the refused move, so that the same call afterwards can show the table stayed
    // where it was.
    const Point origin = table.SegmentOrigin(0).ValueOr({});
    EXPECT_EQ(table.SegmentSheet(1).Description(), "SegmentSheet: no segment 1");
    EXPECT_EQ(table.SegmentOrigin(-1).Description(), "SegmentOrigin: no segment -1");
    EXPECT_EQ(table.MoveSegment(2, {0, 0}, false).Description(), "MoveSegment: no segment 2");
    EXPECT_EQ(table.SegmentOrigin(0).ValueOr({}), origin);
    EXPECT_FALSE(f.drawing.IsModified().ValueOr(true));
}

// Rows and columns are refused alike: by number from 1, and never the last.
TEST(ProeDrawing, RowsAndColumnsGoButNeverTheLastOne)
{
    DrawingFixture f;
    const auto made = f.drawing.CreateTable({1, {10, 20}, {5, 5}, {20, 30}});
    ASSERT_TRUE(made) << made.Description().toStdString();
    const Table table = made.Value();
    // One refusal to provoke: row chooses between DeleteRow and DeleteColumn. With two rows and
    // two columns, 0 and 3 lie just outside the valid 1..2 on either side.
    struct Case {
        bool row;
        int index;
        const char* refusal;
    };
    const Case cases[] = {
        {true, 0, "DeleteRow: no row 0"},
        {true, 3, "DeleteRow: no row 3"},
        {false, 0, "DeleteColumn: no column 0"},
        {false, 3, "DeleteColumn: no column 3"},
    };
    for (const Case& c : cases) {
        const Status deleted = c.row ? table.DeleteRow(c.index, false) : table.DeleteColumn(c.index, false);
        EXPECT_EQ(deleted.Description(), c.refusal) << c.index;
    }
    // Takes the second of two columns, which also shows that the refusals above removed nothing:
    // one is left, and that one must stay.
    ASSERT_TRUE(table.DeleteColumn(2, false));
    EXPECT_EQ(table.GetColumnCount().ValueOr(0), 1);
    EXPECT_EQ(table.DeleteColumn(1, false).Description(), "DeleteColumn: the last column cannot go");
    ASSERT_TRUE(table.DeleteRow(1, false));
    EXPECT_EQ(table.DeleteRow(1, false).Description(), "DeleteRow: the last row cannot go");
    EXPECT_EQ(table.GetRowCount().ValueOr(0), 1);
    EXPECT_EQ(table.GetColumnCount().ValueOr(0), 1);
}

TEST(ProeDrawing, TablesAreMadeRetrievedEditedAndDeleted)
{
    DrawingFixture f;
    ASSERT_TRUE(f.drawing.CurrentSheetNumber(2));
    // The new table goes to the current sheet, which is why sheet 2 was made current first; on
    // sheet 1 the check would prove nothing about the switch.
    const auto made = f.drawing.CreateTable({1, {0.1}, {0.1}, {20, 30}});
    ASSERT_TRUE(made) << made.Description().toStdString();
    EXPECT_EQ(made.Value().SegmentSheet(0).ValueOr(0), 2) << "on the current sheet";
    EXPECT_EQ(f.drawing.CreateTable({2, {1}, {1}, {0, 0}}).Description(), "CreateTable: size type 2 not supported");
    EXPECT_EQ(f.drawing.CreateTable({1, {}, {1}, {0, 0}}).Description(), "CreateTable: a table has rows and columns");

    fx::WriteFixture(f.host.Path("Tables/TT_12.tbl"), WriteTableTemplate(fx::TableTemplate()));
    // A second version of the same template, with two rows and one column. The two rows counted
    // below are its rows, so retrieving picked version 2 over the file without a number.
    fx::WriteFixture(f.host.Path("Tables/TT_12.tbl.2"), WriteTableTemplate({"TT_12", 1, {0.12, 5}, {185}}));
    // The name is given in lower case while the files are in upper case, so the lookup must not
    // depend on case.
    const auto retrieved = f.drawing.RetrieveTable({"tt_12", f.host.Path("Tables"), {40, 50}});
    ASSERT_TRUE(retrieved) << retrieved.Description().toStdString();
    const Table table = retrieved.Value();
    EXPECT_EQ(table.GetRowCount().ValueOr(0), 2) << "the highest version";
    EXPECT_EQ(table.SegmentOrigin(0).ValueOr({}), (Point{40, 50}));
    EXPECT_EQ(f.drawing.RetrieveTable({"TT_99", f.host.Path("Tables"), {0, 0}}).Description(),
              "RetrieveTable: no table 'TT_99' in " + f.host.Path("Tables"));

    ASSERT_TRUE(table.SetText({2, 1}, {"1. Текст", ""}));
    EXPECT_EQ(table.GetText({2, 1}, 0).ValueOr({}), QStringList({"1. Текст", " "})) << "an empty line is one blank";
    // Setting text gave the cell a note. Its id is kept to check at the end that the note goes
    // when the table does.
    const qint64 note = table.GetCellNoteId({2, 1}).Value().value_or(0);
    EXPECT_GT(note, 0);
    // Row 2 becomes row 1, so the text set at {2, 1} is now read at {1, 1}.
    ASSERT_TRUE(table.DeleteRow(1, false));
    EXPECT_EQ(table.GetText({1, 1}, 0).ValueOr({}), QStringList({"1. Текст", " "})) << "the cell moved up";
    EXPECT_EQ(table.DeleteRow(1, false).Description(), "DeleteRow: the last row cannot go");
    // The point is a position and not an offset: the table stood at {40, 50}, and a move to {0, 0}
    // puts it at the origin.
    ASSERT_TRUE(table.MoveSegment(0, {0, 0}, false));
    EXPECT_EQ(table.SegmentOrigin(0).ValueOr({}), (Point{0, 0}));

    const Layer layer = f.drawing.CreateLayer("HOLMAR_TT_2").Value();
    ASSERT_TRUE(layer.AddItem(table));
    ASSERT_TRUE(f.drawing.DeleteTable(table, false));
    // The handle outlives its table, and its calls then report the deletion.
    EXPECT_EQ(table.GetRowCount().Description(), "The object has been deleted");
    EXPECT_EQ(layer.ListItems().Value().Count().ValueOr(-1), 0) << "the layer lost it";
    EXPECT_FALSE(f.drawing.GetItemById(kItemDetailNote, note).Value()) << "its cell note went with it";
}

TEST(ProeDrawing, LayersDimensionsAndItemsByKindIdAndName)
{
    DrawingFixture f;
    // Layer names ignore case, here in the lookup and below in CreateLayer, which refuses a name
    // that differs from an existing one by case alone.
    const auto found = f.drawing.GetItemByName(kItemLayer, "holmar_tt").Value();
    ASSERT_TRUE(found);
    const Layer layer(*found);
    EXPECT_EQ(layer.Name().ValueOr(""), "HOLMAR_TT");
    const auto members = layer.ListItems().Value();
    ASSERT_EQ(members.Count().ValueOr(0), 1);
    EXPECT_EQ(members.Item(0).Value().Type().ValueOr(0), kItemDetailNote);
    EXPECT_EQ(members.Item(0).Value().ID().ValueOr(0), 20);
    EXPECT_EQ(f.drawing.CreateLayer("Holmar_TT").Description(), "CreateLayer: the layer 'HOLMAR_TT' exists");
    EXPECT_EQ(f.drawing.GetItemByName(7, "x").Description(), "GetItemByName: kind 7 not supported");
    // A name that is not found gives an empty value, whereas an unsupported kind is an error.
    EXPECT_FALSE(f.drawing.GetItemByName(kItemLayer, "none").Value());
    ASSERT_TRUE(layer.Delete());
    EXPECT_TRUE(f.drawing.GetItemById(kItemDetailNote, 20).Value()) << "deleting a layer leaves its members";
    EXPECT_EQ(layer.Name().Description(), "The object has been deleted");

    const auto dimensions = f.drawing.ListItems(kItemDimension).Value();
    ASSERT_EQ(dimensions.Count().ValueOr(0), 1);
    const Dimension dimension(dimensions.Item(0).Value());
    EXPECT_EQ(dimension.Texts().ValueOr({}), QStringList({"{0:@D}{1:*}"}));
    // With an argument Texts sets the lines, without one it reads them.
    ASSERT_TRUE(dimension.Texts({"{0:@D}{1:**}"}));
    EXPECT_EQ(dimension.Texts().ValueOr({}), QStringList({"{0:@D}{1:**}"}));
    EXPECT_TRUE(dimension.IsDisplayed().ValueOr(false));
    EXPECT_EQ(dimension.Sheet().ValueOr(0), 1) << "the sheet of its view MAIN";
    // The notes are 4, 20 and 21. The list covers both sheets and includes the note of a table
    // cell.
    EXPECT_EQ(f.drawing.ListItems(kItemDetailNote).Value().Count().ValueOr(0), 3);
    EXPECT_EQ(f.drawing.ListItems(3).Description(), "ListItems: kind 3 not supported");
    EXPECT_FALSE(f.drawing.GetCurrentSolid().Value()) << "the drawing's model is not in session";
}

// The connection drops at the third counted call. GetText does not count towards GetCellNote, so
// the calls for {1, 2}, {1, 3} and {1, 1} are the first, second and third.
TEST(ProeDrawing, ALostConnectionAtTheThirdCellNote)
{
    DrawingFixture f;
    f.host.faults->LoseConnection("Table.GetCellNote", 3, kConnectionLost);
    const Table table = f.drawing.ListTables().Value().Item(0).Value();
    EXPECT_TRUE(table.GetCellNoteId({1, 2}));
    EXPECT_TRUE(table.GetText({1, 2}, 0));
    EXPECT_TRUE(table.GetCellNoteId({1, 3}));
    EXPECT_EQ(table.GetCellNoteId({1, 1}).Error().Number, kConnectionLost);
    // After the drop, other members and other objects of the old connection fail with the same
    // error.
    EXPECT_EQ(table.GetRowCount().Error().Number, kConnectionLost);
    EXPECT_EQ(f.drawing.NumberOfSheets().Error().Number, kConnectionLost);
    const Connection again = f.host.Connect();
    const auto drawing = Drawing::From(*f.host.SessionOf(again).ModelFromFileName("d.drw").Value());
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing.Value().NumberOfSheets().ValueOr(0), 2);
}

TEST(ProeDrawing, TextWidthsFollowTheFixedMetrics)
{
    EXPECT_DOUBLE_EQ(TextWidth("—", 5) - TextWidth(" —", 5) + 0.5 * 5, 0) << "a blank is half the height";
    // Widths scale with the height: 0.8 + 0.6 + 0.6 is 2.0, so the three characters take 20 at
    // height 10.
    EXPECT_DOUBLE_EQ(TextWidth("A1.", 10), 10 * (0.8 + 0.6 + 0.6));
}

// The command's output of the fixture drawing against the files in golden/.
TEST(ProeDrawing, ATurnedNoteIsDrawnTurnedWithItsLinesAlongside)
{
    ModelData drawing = fx::Drawing();
    NoteData note;
    // The id is taken while the drawing still has its items, before the note list is replaced.
    note.id = drawing.NewId();
    note.lines = {{{QStringLiteral("Инв. № подл."), 2.5}}, {{QStringLiteral("второй"), 2.5}}};
    note.angle = 90;
    note.attach.at = {10, 20};
    drawing.notes = {note};
    drawing.tables.clear();
    const QString svg = QString::fromUtf8(SheetSvg(drawing, 1, QStringLiteral("d"), false));
    // SVG runs y downwards, so the note at {10, 20} is written at y = -20, and a turn of 90
    // becomes rotate(-90) about that same point.
    EXPECT_TRUE(svg.contains(QStringLiteral("x=\"10\" y=\"-20\"")) && svg.contains(QStringLiteral("rotate(-90 10 -20)")))
        << qPrintable(svg);
    // The line step is 1.6 × 2.5 = 4. Turned by 90 it runs along x, so the second line turns about
    // 10 + 4 = 14.
    EXPECT_TRUE(svg.contains(QStringLiteral("rotate(-90 14 -20)"))) << "the second line 1.6 heights to the right";
}

// A 3 × 3 table with rows 1–2 of columns 2–3 merged: no line runs through
// the merged cell, every other boundary is drawn once.
TEST(ProeDrawing, ATableIsDrawnWithoutLinesThroughItsMergedCells)
{
    ModelData drawing = fx::Drawing();
    drawing.notes.clear();
    drawing.symbols.clear();
    drawing.views.clear();
    TableData& table = drawing.tables.first();
    table.origin = {0, 0};
    table.rows = {10, 10, 10};
    table.columns = {10, 10, 10};
    // A merge is first row, first column, last row, last column.
    table.merges = {{{1, 2, 2, 3}}};
    const QString svg = QString::fromUtf8(SheetSvg(drawing, 1, QStringLiteral("d"), false));
    QStringList lines;
    static const QRegularExpression kLine(
        QStringLiteral("data-name=\"table \\d+\" x1=\"([-\\d.]+)\" y1=\"([-\\d.]+)\" x2=\"([-\\d.]+)\" y2=\"([-\\d.]+)\""));
    for (auto it = kLine.globalMatch(svg); it.hasNext();) {
        const auto m = it.next();
        lines << QStringLiteral("%1,%2-%3,%4").arg(m.captured(1), m.captured(2), m.captured(3), m.captured(4));
    }
    // Drawing order does not matter, so both lists are sorted. Duplicates stay in, so a boundary
    // drawn twice would fail the comparison.
    lines.sort();
    // y runs upwards on paper: row 1 lies between 20 and 30.
    QStringList expected = {QStringLiteral("0,30-30,30"), QStringLiteral("0,20-10,20"), QStringLiteral("0,10-30,10"),
                            QStringLiteral("0,0-30,0"),   QStringLiteral("0,0-0,30"),   QStringLiteral("10,0-10,30"),
                            QStringLiteral("20,0-20,10"), QStringLiteral("30,0-30,30")};
    // The merge shortens two lines: the boundary at y = 20 stops at x = 10, where the merged cell
    // begins, and the one at x = 20 exists only in row 3, from y = 0 to 10.
    expected.sort();
    EXPECT_EQ(lines, expected) << qPrintable(svg);
}

TEST(ProeDrawing, InspectAndSvgMatchTheGoldenFiles)
{
    const cadsession::CommandRunner command(QStringLiteral("proe"));
    const QString file = command.Path("golden.drw.1");
    ASSERT_TRUE(fx::WriteFixture(file, WriteModel(fx::Drawing())));
    // The format is written next to the drawing so that the command can find it.
    ASSERT_TRUE(fx::WriteFixture(command.Path("eskd_a3h1.frm.1"), WriteModel(fx::Format())));
    struct Case {
        QStringList args;
        const char* golden;
    };
    for (const Case& c : {Case{{"inspect", file}, "inspect.txt"}, Case{{"inspect", file, "--json"}, "inspect.json"},
                          Case{{"svg", file, "--ids"}, "sheet1.svg"},
                          Case{{"svg", file, "--sheet", "2", "--ids"}, "sheet2.svg"}}) {
        QByteArray out = command.Call(c.args).out.toUtf8();
        // The temporary directory differs from run to run, so its path is replaced by a fixed word
        // before the comparison.
        out.replace(command.root.Path().toUtf8(), "ROOT");
        const QString path = QStringLiteral("golden/") + c.golden;
        // With this variable set, the output overwrites the golden file and is then compared with
        // itself. Such a run passes whatever the output, so the changed files need reading before
        // they are kept.
        if (qEnvironmentVariableIsSet("MAVO_UPDATE_GOLDEN"))
            fx::WriteFixture(path, out);
        QFile golden(path);
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << c.golden;
        EXPECT_EQ(out.toStdString(), golden.readAll().toStdString()) << c.golden;
    }
}

} // namespace
