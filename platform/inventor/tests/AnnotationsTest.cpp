// The objects on a drawing's sheets beside its sketches: views with their
// labels, parents and models, dimensions, notes of both kinds and their
// attachments, balloons, the three kinds of tables, sketched symbols, the
// select set, and how the SVG draws them.
#include "platform/inventor/DocumentReader.h"
#include "platform/inventor/DocumentWriter.h"
#include "platform/inventor/InventorAnnotations.h"
#include "platform/inventor/InventorTables.h"
#include "platform/inventor/SheetSvg.h"
#include "platform/inventor/tests/AnnotatedDrawing.h"
#include "platform/inventor/tests/InventorTestHost.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace inventor {
namespace {

// Compares the data as well as the bytes: equal data shows that reading loses nothing, and equal
// bytes show that the written form is stable.
TEST(InventorAnnotationsFile, EveryElementGoesThroughWriteAndRead)
{
    const AnnotatedDrawing fixture;
    const QByteArray bytes = WriteDocument(fixture.data);
    // The last argument is only a name for messages; the bytes come from memory, and no such file
    // is opened.
    const auto again = ReadDocument(bytes, Kind::Drawing, "Чертеж.idw");
    ASSERT_TRUE(again) << qPrintable(again.Description());
    EXPECT_TRUE(again.Value() == fixture.data);
    EXPECT_EQ(WriteDocument(again.Value()), bytes) << "read then written gives the same bytes";
}

// Spoils one thing at a time in an otherwise good drawing and expects the reader to refuse it for
// that reason. WriteDocument writes the spoiled data without complaint, so the reader is what
// keeps these rules.
TEST(InventorAnnotationsFile, BrokenReferencesAndShapesAreRefused)
{
    const AnnotatedDrawing fixture;
    struct Case {
        const char* what;
        // Gets both sheets, so that a case can put an id of the second sheet into an object of the
        // first.
        std::function<void(SheetData&, SheetData&)> spoil;
        // Only a part of the message, since the full text also names the file and the place.
        const char* reason;
    };
    // Parents and attachments follow different rules. A parent must be another existing view, on
    // whichever sheet; a view that names itself gets the same answer as an unknown id. A leader or
    // a dimension must name a view of its own sheet, so the id of a real view from the second
    // sheet is still refused.
    const QList<Case> cases{
        {"a parent that is no view", [](SheetData& s, SheetData&) { s.views[1].parent = 9999; }, "no such parent view"},
        {"a view its own parent", [](SheetData& s, SheetData&) { s.views[1].parent = s.views[1].id; }, "no such parent view"},
        {"a leader on another sheet's view",
         [](SheetData& s, SheetData& t) { s.notes[1].leader->view = t.views[0].id; }, "no such view on the sheet"},
        {"a balloon on another sheet's view",
         [](SheetData& s, SheetData& t) { s.balloons[0].leader->view = t.views[0].id; }, "no such view on the sheet"},
        {"a dimension of another sheet's view",
         [](SheetData& s, SheetData& t) { s.dimensions[0].view = t.views[0].id; }, "no such view on the sheet"},
        {"an unknown dimension type", [](SheetData& s, SheetData&) { s.dimensions[0].type = 1; }, "unknown code 1"},
        {"a balloon without values", [](SheetData& s, SheetData&) { s.balloons[0].values.clear(); }, "a balloon without values"},
        {"a row short of a cell", [](SheetData& s, SheetData&) { s.tables[0].rows[0].cells.removeLast(); }, "not one cell a column"},
        {"an unknown tag in a hole cell",
         [](SheetData& s, SheetData&) { s.tables[1].rows[0].cells[0] = "<X/>"; }, "FormattedText: unknown tag '<X'"},
        {"an unknown tag in a label", [](SheetData& s, SheetData&) { s.views[0].label = "<Y>"; }, "FormattedText: unknown tag '<Y'"},
        {"a negative view size", [](SheetData& s, SheetData&) { s.views[0].size = {-1, 2}; }, "negative"},
        {"a zero scale", [](SheetData& s, SheetData&) { s.views[0].scale = 0; }, "not a positive number"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that no earlier damage can cause the refusal.
        DocumentData spoiled = fixture.data;
        c.spoil(spoiled.drawing.sheets[0], spoiled.drawing.sheets[1]);
        const auto read = ReadDocument(WriteDocument(spoiled), Kind::Drawing, "Чертеж.idw");
        // Fatal, because a document that was read after all has no refusal to compare with below.
        ASSERT_FALSE(read) << c.what;
        EXPECT_TRUE(read.Description().contains(QString::fromUtf8(c.reason))) << c.what << ": " << qPrintable(read.Description());
    }
    // What the writer never writes but a file may say.
    const QByteArray bytes = WriteDocument(fixture.data);
    // replace edits the array in place, so it works on a copy and the good bytes serve the next
    // two checks. It changes all three leader notes, though one general note with a leader is
    // enough for a refusal.
    EXPECT_FALSE(ReadDocument(QByteArray(bytes).replace("\"kind\":\"leader\"", "\"kind\":\"general\""), Kind::Drawing, "x.idw"))
        << "a general note with a leader";
    EXPECT_FALSE(ReadDocument(QByteArray(bytes).replace("\"kind\":\"hole\"", "\"kind\":\"parts\""), Kind::Drawing, "x.idw"))
        << "not a table kind of these";
    EXPECT_FALSE(ReadDocument(QByteArray(bytes).replace("\"via\":\"leaf\"", "\"via\":\"root\""), Kind::Drawing, "x.idw"));

    // A refused cell is named by its place.
    DocumentData cell = fixture.data;
    // The indices here count from 0 and the message counts from 1: sheet 0, table 1, row 0, cell 1
    // are reported as sheets[1].tables[2].rows[1].cells[2].
    cell.drawing.sheets[0].tables[1].rows[0].cells[1] = "<X/>";
    EXPECT_EQ(ReadDocument(WriteDocument(cell), Kind::Drawing, "x.idw").Description(),
              "x.idw: sheets[1].tables[2].rows[1].cells[2]: FormattedText: unknown tag '<X'");
}

// Gives each test a running host with the annotated drawing open and handles to its two sheets.
// The tests change the drawing through these handles, save it, and read the file at path again to
// see what was stored.
class InventorAnnotations : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test's body, so the tests may use the optionals
    // without checking them.
    void SetUp() override
    {
        ASSERT_TRUE(host.application);
        // Written before the drawing is opened, so that the views find their model in the
        // drawing's folder.
        host.WriteDocument("Плита.ipt", FixtureMaker::Part(300, "Сталь 3"));
        path = host.WriteDocument("Чертеж.idw", fixture.data);
        auto opened = host.application->Documents().Value().Open(path);
        ASSERT_TRUE(opened) << qPrintable(opened.Description());
        drawing = AsDrawing(opened.Value());
        // Items count from 1, while the lists in the fixture's data count from 0: Item(1) is
        // sheets[0].
        first = drawing->Sheets().Item(1).Value();
        second = drawing->Sheets().Item(2).Value();
    }

    // Members are destroyed in reverse order, so the drawing and sheet handles go before the host
    // they were obtained from.
    InventorTestHost host;
    AnnotatedDrawing fixture;
    QString path;
    std::optional<DrawingDocument> drawing;
    std::optional<Sheet> first, second;
};

// Reads the geometry of the views, changes the name and label of the projected one, follows a
// parent and a model, and finally checks the saved file.
TEST_F(InventorAnnotations, ViewsGiveTheirBoxLabelParentAndModel)
{
    const DrawingViews views = first->DrawingViews();
    ASSERT_EQ(views.Count().Value(), 2);
    const DrawingView a = views.Item(1).Value();
    // The fixture stores centre and size: 14 − 18 / 2 = 5 for the left edge and 18 + 12 / 2 = 24
    // for the top, with y growing upwards.
    EXPECT_DOUBLE_EQ(a.Left().Value(), 5) << "centre x − width / 2";
    EXPECT_DOUBLE_EQ(a.Top().Value(), 24) << "centre y + height / 2";
    EXPECT_DOUBLE_EQ(a.Width().Value(), 18);
    EXPECT_DOUBLE_EQ(a.Height().Value(), 12);
    EXPECT_DOUBLE_EQ(a.Scale().Value(), 0.5);
    EXPECT_EQ(a.ViewType().Value(), kStandardView);
    EXPECT_TRUE(a.ShowLabel().Value());
    // The call itself succeeds and holds an empty optional, so having no parent is an answer and
    // not an error.
    EXPECT_FALSE(a.ParentView().Value()) << "a base view has none";

    const DrawingView b = views.Item(2).Value();
    EXPECT_EQ(b.ViewType().Value(), kProjectedView);
    // The scale 0.5 is written as 1:2 where the tag <DrawingViewScale/> stands.
    EXPECT_EQ(b.Label().Text().Value(), "Б (1:2)") << "the name and the scale filled in";
    EXPECT_EQ(b.Label().Type().Value(), kDrawingViewLabelObject);
    EXPECT_EQ(b.Label().Parent().Value().Name().Value(), "Б");
    // Called with an argument these members write, and without one they read.
    ASSERT_TRUE(b.Name("Г"));
    ASSERT_TRUE(b.Label().FormattedText("<DrawingViewName/> ( <DrawingViewScale/> )"));
    // The text is worked out from the tags when asked for, so the new name "Г" shows without the
    // label being told of it.
    EXPECT_EQ(b.Label().Text().Value(), "Г ( 1:2 )");
    // A refused text leaves the label alone: the file saved below holds the one set before.
    EXPECT_EQ(b.Label().FormattedText("<Z/>").Description(), "FormattedText: unknown tag '<Z'");
    ASSERT_TRUE(b.ShowLabel(false));

    // A parent on another sheet is reached, and tells its own sheet.
    const DrawingView c = second->DrawingViews().Item(1).Value();
    const auto parent = c.ParentView().Value();
    ASSERT_TRUE(parent);
    // Handles compare by the object they stand for, not by the way they were reached.
    EXPECT_TRUE(*parent == a);
    EXPECT_EQ(parent->Parent().Value().Name().Value(), "Лист:1");
    EXPECT_EQ(c.Parent().Value().Name().Value(), "Лист:2");

    // The model, loaded with the drawing by reference.
    const QString model = QDir::toNativeSeparators(QFileInfo(path).dir().filePath("Плита.ipt"));
    EXPECT_EQ(a.ReferencedFile().Value().FullFileName().Value(), model);
    const DocumentDescriptor descriptor = a.ReferencedDocumentDescriptor().Value();
    EXPECT_EQ(descriptor.FullDocumentName().Value(), model);
    EXPECT_EQ(descriptor.FileStatus().Value(), kFileResolved);
    EXPECT_EQ(descriptor.ReferencedDocument().Value().DisplayName().Value(), "Плита.ipt");
    // Opening the drawing brought its model in as well, so the two documents are the drawing and
    // the plate.
    EXPECT_EQ(host.application->Documents().Value().Count().Value(), 2);

    // Saved and opened again: what was set stays.
    ASSERT_TRUE(drawing->Save());
    // Read straight from disk, past the session, so values held only in memory cannot pass.
    const auto again = ReadDocumentFile(path);
    ASSERT_TRUE(again) << qPrintable(again.Description());
    // The label is stored with its tags, not as the text "Г ( 1:2 )" that they produce.
    const ViewData& saved = again.Value().drawing.sheets[0].views[1];
    EXPECT_EQ(saved.name, "Г");
    EXPECT_EQ(saved.label, "<DrawingViewName/> ( <DrawingViewScale/> )");
    EXPECT_FALSE(saved.labelShown);
}

// The reader refuses a view whose parent does not exist. Deleting a sheet must therefore clear the
// parent in views elsewhere that pointed to it, or the saved drawing could not be opened again.
TEST_F(InventorAnnotations, DeletingTheSheetOfAParentViewKeepsTheFileReadable)
{
    ASSERT_TRUE(first->Delete());
    // With the first sheet gone, the former second sheet is Item(1).
    const DrawingView c = drawing->Sheets().Item(1).Value().DrawingViews().Item(1).Value();
    EXPECT_FALSE(c.ParentView().Value()) << "a base view now";
    ASSERT_TRUE(drawing->Save());
    const auto again = ReadDocumentFile(path);
    ASSERT_TRUE(again) << qPrintable(again.Description());
    // Zero is the stored form of no parent.
    EXPECT_EQ(again.Value().drawing.sheets[0].views[0].parent, 0);
}

// The descriptor still gives status and path when the file is gone, and only the step to the
// document itself fails.
TEST_F(InventorAnnotations, AMissingModelIsNamedButNotReached)
{
    // The model is removed first and the drawing closed after it, so that opening the drawing
    // again has to look for the file anew.
    ASSERT_TRUE(QFile::remove(QFileInfo(path).dir().filePath("Плита.ipt")));
    ASSERT_TRUE(host.application->Documents().Value().Item(1).Value().Close(true));
    const auto reopened = AsDrawing(host.application->Documents().Value().Open(path).Value());
    const DrawingView a = reopened->Sheets().Item(1).Value().DrawingViews().Item(1).Value();
    const DocumentDescriptor descriptor = a.ReferencedFile().Value();
    EXPECT_EQ(descriptor.FileStatus().Value(), kFileMissing);
    EXPECT_TRUE(descriptor.FullFileName().Value().endsWith("Плита.ipt"));
    // Only the beginning is compared, since the message goes on with a path that depends on the
    // test's folder.
    EXPECT_TRUE(descriptor.ReferencedDocument().Description().startsWith("ReferencedDocument: the file '"));
}

TEST(InventorAnnotationsVersion, VersionTenRefusesTheFullDocumentName)
{
    // Has its own host instead of the shared fixture, because the version is chosen when the host
    // is made.
    InventorTestHost host(true, 10);
    ASSERT_TRUE(host.application);
    const AnnotatedDrawing fixture;
    host.WriteDocument("Плита.ipt", FixtureMaker::Part(300));
    const auto drawing = AsDrawing(
        host.application->Documents().Value().Open(host.WriteDocument("Чертеж.idw", fixture.data)).Value());
    const DrawingView a = drawing->Sheets().Item(1).Value().DrawingViews().Item(1).Value();
    EXPECT_EQ(a.ReferencedDocumentDescriptor().Value().FullDocumentName().Description(),
              "FullDocumentName: not available in version 10");
    // FullFileName still works in version 10, so a caller has a way to the path there.
    EXPECT_TRUE(a.ReferencedFile().Value().FullFileName().Value().endsWith("Плита.ipt"));
}

// A leader note reaches its view either from the note or from its leaf node, and a caller must try
// both. The four notes cover no leader, attached by the note, attached by the leaf, and a leader
// attached to nothing.
TEST_F(InventorAnnotations, NotesHaveTwoCodesAndTwoWaysToTheirView)
{
    const DrawingNotes notes = first->DrawingNotes();
    // The notes come in the order the fixture appended them, which fixes the four indices below.
    ASSERT_EQ(notes.Count().Value(), 4);
    const DrawingNote general = notes.Item(1).Value();
    const DrawingNote viaNote = notes.Item(2).Value();
    const DrawingNote viaLeaf = notes.Item(3).Value();
    const DrawingNote loose = notes.Item(4).Value();
    EXPECT_EQ(general.Type().Value(), kGeneralNoteObject);
    EXPECT_EQ(viaNote.Type().Value(), kLeaderNoteObject);
    // Asking a general note for its leader is an error, while asking for its attached entity just
    // gives an empty answer.
    EXPECT_EQ(general.Leader().Description(), "Leader: a general note has no leader");
    EXPECT_FALSE(general.AttachedEntity().Value());

    const auto direct = viaNote.AttachedEntity().Value();
    ASSERT_TRUE(direct);
    // From the attached entity the view is found through the parent of its geometry.
    EXPECT_EQ(direct->Geometry().Parent().Value().Name().Value(), "А");
    // The leaf of a note attached by itself is empty, so an attachment is never reported on both
    // ways.
    EXPECT_FALSE(viaNote.Leader().Value().AllLeafNodes().Item(1).Value().AttachedEntity().Value());

    EXPECT_FALSE(viaLeaf.AttachedEntity().Value()) << "reached through the leaf only";
    const LeaderNodes leaves = viaLeaf.Leader().Value().AllLeafNodes();
    EXPECT_EQ(leaves.Count().Value(), 1);
    const auto leaf = leaves.Item(1).Value().AttachedEntity().Value();
    ASSERT_TRUE(leaf);
    EXPECT_EQ(leaf->Geometry().Parent().Value().Name().Value(), "Б");

    EXPECT_FALSE(loose.AttachedEntity().Value());
    // A loose note does have a leader with a leaf; only the attachment is empty, on both ways.
    EXPECT_FALSE(loose.Leader().Value().AllLeafNodes().Item(1).Value().AttachedEntity().Value());

    // The marks of a leader-note item, and a text written as the adapter writes it.
    const AttributeSet kesp = viaNote.AttributeSets().Item("Kesp").Value();
    // The calls unwrap in turn the result of Item, the attribute, the result of its value and the
    // stored variant, which is then read as a number.
    EXPECT_EQ(kesp.Item("OccuPosition").Value().Value().Value().toLongLong(), 3);
    ASSERT_TRUE(viaNote.AttributeSets().Add("KespFinishedPaths"));
    EXPECT_EQ(viaNote.Position().Value(), (Point2{30, 25}));
    // Plain text is turned into the formatted form: the line break becomes <Br/>, and the angle
    // brackets become &lt; and &gt;, so "<57>" is not taken for a tag.
    ASSERT_TRUE(viaLeaf.Text("X = 123 мм\nY = <57>"));
    EXPECT_EQ(viaLeaf.FormattedText().Value(), "X = 123 мм<Br/>Y = &lt;57&gt;");
    EXPECT_EQ(general.Parent().Value().Name().Value(), "Лист:1");
    ASSERT_TRUE(drawing->Save());
    const auto again = ReadDocumentFile(path);
    ASSERT_TRUE(again);
    // The set from the fixture and the one added above.
    EXPECT_EQ(again.Value().drawing.sheets[0].notes[1].attributeSets.size(), 2);
    EXPECT_EQ(again.Value().drawing.sheets[0].notes[2].text, "X = 123 мм<Br/>Y = &lt;57&gt;");
}

// Reads the dimension and the balloon's values, changes the balloon's numbers and overrides, and
// checks that the file keeps item and override as separate fields.
TEST_F(InventorAnnotations, DimensionsAndBalloonsAreWrittenBack)
{
    const DrawingDimension dimension = first->DrawingDimensions().Item(1).Value();
    EXPECT_EQ(dimension.Parent().Value().Name().Value(), "Лист:1");
    // The value 120 fills the tag, and the star after it is plain text.
    EXPECT_EQ(dimension.Text().Text().Value(), "120*");

    const Balloons balloons = first->Balloons();
    ASSERT_EQ(balloons.Count().Value(), 1);
    const Balloon balloon = balloons.Item(1).Value();
    EXPECT_EQ(balloon.Type().Value(), kBalloonObject);
    // A place past the end gives a failure with a message that names the place, not an empty item.
    EXPECT_EQ(balloons.Item(2).Description(), "Item: no balloon 2");
    const BalloonValueSets values = balloon.BalloonValueSets();
    ASSERT_EQ(values.Count().Value(), 2);
    const BalloonValueSet plate = values.Item(1).Value();
    const BalloonValueSet glue = values.Item(2).Value();
    EXPECT_EQ(plate.Value().Value(), "1") << "the item number without an override";
    EXPECT_EQ(glue.Value().Value(), "7*") << "the override";
    EXPECT_EQ(glue.ItemNumber().Value(), "7");
    const auto files = plate.ReferencedFiles().Value();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].FullFileName().Value().endsWith("Плита.ipt"));
    EXPECT_TRUE(glue.ReferencedFiles().Value().isEmpty()) << "a virtual component has no file";

    ASSERT_TRUE(plate.ItemNumber("8"));
    // The override hides the item number but does not replace it; "8" and "8 (2 шт.)" are both in
    // the file afterwards.
    ASSERT_TRUE(plate.OverrideValue("8 (2 шт.)"));
    // An empty override means none, so Value falls back to the item number "7".
    ASSERT_TRUE(glue.OverrideValue(""));
    EXPECT_EQ(glue.Value().Value(), "7");
    ASSERT_TRUE(drawing->Save());
    const auto again = ReadDocumentFile(path);
    ASSERT_TRUE(again);
    const BalloonData& saved = again.Value().drawing.sheets[0].balloons[0];
    EXPECT_EQ(saved.values[0].item, "8");
    EXPECT_EQ(saved.values[0].overrideValue, "8 (2 шт.)");
    EXPECT_EQ(saved.values[1].overrideValue, "");
}

// Builds a second table beside the fixture's, then moves its columns and rows about. Later indices
// depend on the earlier steps, so the order of the calls matters.
TEST_F(InventorAnnotations, CustomTablesAreBuiltAndRearranged)
{
    const CustomTables tables = first->CustomTables();
    ASSERT_EQ(tables.Count().Value(), 1);
    // The sheet keeps its tables in one list, and each collection shows just those of its own
    // kind.
    EXPECT_EQ(first->HoleTables().Count().Value(), 1);
    EXPECT_EQ(first->RevisionTables().Count().Value(), 1);
    const CustomTable existing = tables.Item(1).Value();
    EXPECT_EQ(existing.Type().Value(), kCustomTableObject);
    EXPECT_EQ(existing.AttributeSets().Item("KespTableProds").Value().Item(1).Value().Value().Value().toString(),
              "АБВГ.301000.000");
    // The leading blanks belong to the value and must survive writing and reading.
    EXPECT_EQ(existing.Rows().Item(2).Value().Item(1).Value().Value().Value(), "  -01");

    // Two columns and two rows take two titles, four cells, two widths and two heights.
    const CustomTable table =
        tables.Add("Таблица исполнений", {24, 20}, 2, 2, {"Обозначение", "<*>"}, {"А", "<*>", "  -01", "<*>"}, {5, 2},
                   {0.7, 0.7})
            .Value();
    EXPECT_EQ(tables.Count().Value(), 2);
    EXPECT_EQ(table.Position().Value(), (Point2{24, 20})) << "the top-left corner";
    ASSERT_TRUE(table.ShowTitle(false));
    const TableColumns columns = table.Columns();
    ASSERT_TRUE(columns.Item(1).Value().ValueHorizontalJustification(kCenterJustify));
    // Code 1 is not a known justification. The refusal leaves the centre setting in place, as the
    // saved column shows.
    EXPECT_EQ(columns.Item(1).Value().ValueHorizontalJustification(1).Description(),
              "ValueHorizontalJustification: unknown code 1");
    // Code after "Обозначение"; mass appended; the marker column goes.
    ASSERT_TRUE(columns.Add("Код", 1, false, 2.5));
    ASSERT_TRUE(columns.Add("Масса, кг", 0, true, 2.5));
    ASSERT_TRUE(columns.Item(3).Value().Delete());
    QStringList titles;
    for (int c = 1; c <= columns.Count().Value(); ++c)
        titles << columns.Item(c).Value().Title().Value();
    EXPECT_EQ(titles, (QStringList{"Обозначение", "Код", "Масса, кг"}));

    const TableRows rows = table.Rows();
    // Target 9 lies past the two rows, and the new row becomes the third, which is how it is found
    // below.
    const TableRow added = rows.Add(9, true, 0.7).Value();
    ASSERT_TRUE(added.Item(2).Value().Value("02"));
    EXPECT_EQ(added.Item(2).Value().Type().Value(), kCustomTableCellObject);
    // The new row goes to the front and pushes the others down: new, "А", "  -01". Deleting row 3
    // then removes "  -01".
    ASSERT_TRUE(rows.Item(3).Value().MoveTo(1));
    EXPECT_EQ(rows.Item(1).Value().Item(2).Value().Value().Value(), "02");
    EXPECT_EQ(rows.Item(2).Value().Item(1).Value().Value().Value(), "А");
    ASSERT_TRUE(rows.Item(3).Value().Delete());
    EXPECT_EQ(rows.Count().Value(), 2);
    // Three columns are left, so the fourth cell does not exist. The message speaks of the column
    // because a row has one cell for each.
    EXPECT_EQ(rows.Item(1).Value().Item(4).Description(), "Item: no column 4");
    ASSERT_TRUE(table.AttributeSets().Add("KespTableProds"));

    ASSERT_TRUE(drawing->Save());
    const auto again = ReadDocumentFile(path);
    ASSERT_TRUE(again) << qPrintable(again.Description());
    // A new table goes to the end of the shared list, behind the fixture's hole and revision
    // tables.
    const TableData& saved = again.Value().drawing.sheets[0].tables.last();
    EXPECT_FALSE(saved.showTitle);
    EXPECT_EQ(saved.columns[0].justify, kCenterJustify);
    // Cells of an added row start empty, and only the second was set.
    EXPECT_EQ(saved.rows[0].cells, (QStringList{"", "02", ""}));
    EXPECT_EQ(saved.attributeSets.size(), 1);
}

// Hole and revision tables have cells with formatted text, while a custom table's cells take plain
// values. Their columns can be renamed but not added.
TEST_F(InventorAnnotations, HoleAndRevisionTablesHoldTextObjects)
{
    const HoleTable holes = first->HoleTables().Item(1).Value();
    EXPECT_EQ(holes.Type().Value(), kHoleTableObject);
    EXPECT_EQ(holes.Title().Value(), "");
    const TableCell cell = holes.HoleTableRows().Item(1).Value().Item(2).Value();
    EXPECT_EQ(cell.Type().Value(), kHoleTableCellObject);
    // Text leaves the tags out and FormattedText keeps them.
    EXPECT_EQ(cell.Text().Value(), "12");
    EXPECT_EQ(cell.FormattedText().Value(), "<StyleOverride Bold='True'>12</StyleOverride>");
    ASSERT_TRUE(cell.FormattedText("<StyleOverride Bold='True'>14</StyleOverride>"));
    // The refused text changes nothing: the file below still holds the 14 set just before.
    EXPECT_EQ(cell.FormattedText("<Q>").Description(), "FormattedText: unknown tag '<Q'");
    EXPECT_EQ(holes.HoleTableColumns().Add("YDIM").Description(),
              "Add: only a custom table changes its columns and rows");
    ASSERT_TRUE(holes.HoleTableColumns().Item(1).Value().Title("Отв."));

    const RevisionTable revisions = first->RevisionTables().Item(1).Value();
    EXPECT_EQ(revisions.Type().Value(), kRevisionTableObject);
    EXPECT_EQ(revisions.RevisionTableRows().Item(1).Value().Item(1).Value().Type().Value(), kRevisionTableCellObject);
    ASSERT_TRUE(revisions.Title("Лист изменений"));
    // The same call that works on a hole cell is refused here, so code that goes through all
    // tables must tell the kinds apart.
    EXPECT_EQ(first->CustomTables().Item(1).Value().Rows().Item(1).Value().Item(1).Value().FormattedText("x").Description(),
              "FormattedText: a custom table's cell takes a Value");

    ASSERT_TRUE(drawing->Save());
    const auto again = ReadDocumentFile(path);
    ASSERT_TRUE(again);
    // In the file the kinds share one list, so the first hole table is tables[1] and the first
    // revision table is tables[2].
    EXPECT_EQ(again.Value().drawing.sheets[0].tables[1].rows[0].cells[1], "<StyleOverride Bold='True'>14</StyleOverride>");
    EXPECT_EQ(again.Value().drawing.sheets[0].tables[1].columns[0].title, "Отв.");
    EXPECT_EQ(again.Value().drawing.sheets[0].tables[2].title, "Лист изменений");
}

// A symbol's text belongs to a box of its definition's sketch, so the boxes are fetched from the
// definition and handed to the symbol.
TEST_F(InventorAnnotations, SymbolsTakeTheirPromptsAndSketchesTellTheirParent)
{
    const SketchedSymbol symbol = first->SketchedSymbols().Item(1).Value();
    const SketchedSymbolDefinitions definitions = drawing->SketchedSymbolDefinitions();
    ASSERT_EQ(definitions.Count().Value(), 1);
    const SketchedSymbolDefinition definition = definitions.Item("Шероховатость").Value();
    EXPECT_EQ(definitions.Item("Другое").Description(), "Item: no sketched symbol definition named 'Другое'");
    const TextBoxes boxes = definition.Sketch().TextBoxes();
    // Box 1 is the prompted one, "<Prompt>RA</Prompt>". Box 2 holds the plain text "Ra" and is
    // refused below.
    ASSERT_TRUE(symbol.SetPromptResultText(boxes.Item(1).Value(), "6,3"));
    EXPECT_EQ(symbol.GetResultText(boxes.Item(1).Value()).Value(), "6,3");
    EXPECT_EQ(symbol.SetPromptResultText(boxes.Item(2).Value(), "x").Description(),
              "SetPromptResultText: the text box is no prompted entry");
    EXPECT_EQ(symbol.Parent().Value().Name().Value(), "Лист:1");
    // The definition belongs to the drawing, not to a sheet, so it can be placed on the second
    // sheet too. The one string fills its one prompted box.
    const SketchedSymbol added = second->SketchedSymbols().Add(definition, {3, 3}, {"12,5"}).Value();
    EXPECT_EQ(added.GetResultText(boxes.Item(1).Value()).Value(), "12,5");
    EXPECT_EQ(second->SketchedSymbols().Add(definition, {3, 3}, {"a", "b"}).Description(),
              "Add: 2 strings for 1 prompted entries");

    // The parent of a sketch can be a sheet, a view or a symbol definition, so it comes as a
    // general object whose Type is asked before the matching accessor is used.
    const DrawingObject sheetParent = first->Sketches().Item(1).Value().Parent().Value();
    EXPECT_EQ(sheetParent.Type().Value(), kSheetSketchObject);
    EXPECT_EQ(sheetParent.Sheet()->Name().Value(), "Лист:1");
    const DrawingObject viewParent =
        first->DrawingViews().Item(1).Value().Sketches().Item(1).Value().Parent().Value();
    EXPECT_EQ(viewParent.Type().Value(), kDrawingViewObject);
    EXPECT_EQ(viewParent.View()->Parent().Value().Name().Value(), "Лист:1");
    EXPECT_EQ(definition.Sketch().Parent().Value().Type().Value(), kSketchedSymbolDefinitionObject);
}

// A select-set name's word says which of a sheet's lists its id is looked
// for in; an id of another kind's list names nothing.
TEST_F(InventorAnnotations, ASelectSetNameFindsTheObjectOfItsKindOnly)
{
    // The word "table" covers custom and revision tables alike, and the id decides the type. The
    // cases with nullopt mostly use ids that exist but belong to another list, so a search by id
    // alone would wrongly find them.
    const struct {
        QString name;
        std::optional<int> type;
    } cases[] = {
        {QStringLiteral("view:%1").arg(fixture.base), kDrawingViewObject},
        {QStringLiteral("balloon:%1").arg(fixture.balloon), kBalloonObject},
        {QStringLiteral("symbol:%1").arg(fixture.symbol), kSketchedSymbolObject},
        {QStringLiteral("table:%1").arg(fixture.custom), kCustomTableObject},
        {QStringLiteral("table:%1").arg(fixture.revision), kRevisionTableObject},
        {QStringLiteral("note:%1").arg(fixture.general), kGeneralNoteObject},
        {QStringLiteral("view:%1").arg(fixture.general), std::nullopt},
        {QStringLiteral("balloon:%1").arg(fixture.base), std::nullopt},
        {QStringLiteral("symbol:%1").arg(fixture.custom), std::nullopt},
        {QStringLiteral("titleblock:%1").arg(fixture.balloon), std::nullopt},
    };
    for (const auto& c : cases) {
        // The name is looked up directly, without anything being selected.
        const auto found = DrawingObject::Find(host.application->SessionOf(), drawing->DocumentId(), c.name);
        // Fatal, and it compares whether both are present first, so that the expected type can be
        // read below whenever an object was found.
        ASSERT_EQ(found.has_value(), c.type.has_value()) << qPrintable(c.name);
        if (found) {
            EXPECT_EQ(found->Type().Value(), *c.type) << qPrintable(c.name);
        }
    }
}

// Selects through one application, reads the set through a second one, deletes a selected object
// there, and looks at the set from the first again.
TEST_F(InventorAnnotations, TheSelectSetLivesInTheSessionAcrossProcesses)
{
    const SelectSet set = drawing->SelectSet();
    EXPECT_EQ(set.Count().Value(), 0);
    // Six names are tried and one of them, the title block, has no object; the five others are
    // selected in this order.
    for (const QString& name : {QStringLiteral("note:%1").arg(fixture.viaNote), QStringLiteral("sketch:%1").arg(fixture.viewSketch),
                                QStringLiteral("label:%1").arg(fixture.projected), QStringLiteral("table:%1").arg(fixture.hole),
                                QStringLiteral("titleblock:%1").arg(999), QStringLiteral("dimension:%1").arg(fixture.dimension)}) {
        const Status selected = set.Select(name);
        if (name.startsWith("titleblock"))
            EXPECT_EQ(selected.Description(), "Select: no object 'titleblock:999'");
        else
            EXPECT_TRUE(selected) << qPrintable(name);
    }
    // The part after the colon is no number, and the answer is the same as for an unknown id.
    EXPECT_EQ(set.Select("balloon:x").Description(), "Select: no object 'balloon:x'");
    EXPECT_TRUE(drawing->Saved().Value()) << "selecting is no content change";

    // Another process sees the same set, and the objects as their kinds.
    ASSERT_TRUE(host.application->Flush());
    // A second Application in the same test stands for the other process.
    const auto other = Application::Attach(host.faults);
    const auto seen = AsDrawing(*other->ActiveDocument().Value());
    const SelectSet seenSet = seen->SelectSet();
    ASSERT_EQ(seenSet.Count().Value(), 5);
    QList<int> types;
    for (int i = 1; i <= 5; ++i)
        types << seenSet.Item(i).Value()->Type().Value();
    // The types follow the order of selection, and the refused name left no gap. The last number
    // is the type code the fixture gave the dimension.
    EXPECT_EQ(types, (QList<int>{kLeaderNoteObject, kSketchObject, kDrawingViewLabelObject, kHoleTableObject, 117454848}));
    // Note, Sketch and Label each answer only for an object of their kind; for the table in item 4
    // Note is empty.
    const auto note = seenSet.Item(1).Value()->Note();
    ASSERT_TRUE(note);
    EXPECT_EQ(note->Text().Value(), "Смазка ЦИАТИМ-201");
    EXPECT_EQ(seenSet.Item(2).Value()->Sketch()->Parent().Value().Type().Value(), kDrawingViewObject);
    // The chain runs from the label to its view and on to the sheet of that view.
    EXPECT_EQ(seenSet.Item(3).Value()->Label()->Parent().Value().Parent().Value().Name().Value(), "Лист:1");
    EXPECT_FALSE(seenSet.Item(4).Value()->Note()) << "a table is no note";
    EXPECT_EQ(seenSet.Item(6).Description(), "Item: no selected object 6");

    // A deleted object leaves an empty item; Clear empties the set.
    ASSERT_TRUE(seen->Sheets().Item(1).Value().HoleTables().Item(1).Value().Delete());
    ASSERT_TRUE(other->Flush());
    // The deleted table keeps its place in the set, so the count stays 5 and the indices of the
    // other items do not move.
    EXPECT_EQ(set.Count().Value(), 5);
    ASSERT_TRUE(host.application->Documents());
    EXPECT_FALSE(set.Item(4).Value()) << "the hole table is gone";
    ASSERT_TRUE(set.Clear());
    EXPECT_EQ(set.Count().Value(), 0);
}

// Draws the first sheet from the data held in the session and looks for each object's group and
// text in the result.
TEST_F(InventorAnnotations, TheSvgDrawsEveryObjectOfTheSheet)
{
    const auto open = host.application->SessionOf()->Document(drawing->DocumentId());
    SheetSvgOptions options;
    options.documentName = "Чертеж.idw";
    // The folder in which the models are looked for; it decides between the file's name and
    // "missing" beside a view.
    options.folder = QFileInfo(path).path();
    const QString svg = QString::fromUtf8(SheetSvg(open.Value()->data.drawing, open.Value()->data.drawing.sheets[0], options));
    // The texts are the worked-out ones: "Б (1:2)" from the label's tags, "120*" from the
    // dimension, "1 7*" from the balloon's two values joined, where the override wins over the
    // item number, and "3,2" from the symbol's prompt.
    for (const char* name : {"data-name=\"View А\"", "data-name=\"View Б\"", "data-name=\"Dimension", "data-name=\"Note",
                             "data-name=\"Balloon", "data-name=\"Table Таблица исполнений\"", "data-name=\"Symbol Шероховатость\"",
                             ">→ Плита.ipt<", ">Б (1:2)<", ">120*<", ">1 7*<", ">3,2<", ">Поз. 4, 5 ставить на краску<"})
        EXPECT_TRUE(svg.contains(QString::fromUtf8(name))) << name;
    EXPECT_TRUE(svg.contains("<title>Чертеж.idw, Лист:1, A3 landscape, -, 1:2</title>")) << "the first base view's scale";
    // SVG paints later elements over earlier ones, so this order puts annotations on top of the
    // views. indexOf gives the first place of each word.
    EXPECT_LT(svg.indexOf("View А"), svg.indexOf("Dimension")) << "views, dimensions, notes, balloons, tables, symbols";
    EXPECT_LT(svg.indexOf("Dimension"), svg.indexOf("Note"));
    EXPECT_LT(svg.indexOf("Note"), svg.indexOf("Balloon"));
    EXPECT_LT(svg.indexOf("Balloon"), svg.indexOf("Table"));
    EXPECT_LT(svg.indexOf("Table"), svg.indexOf("Symbol"));
    // With a folder that does not hold the plate, the same drawing is still drawn, and its views
    // are marked as having no model.
    options.folder = QDir::tempPath() + "/nowhere";
    EXPECT_TRUE(QString::fromUtf8(SheetSvg(open.Value()->data.drawing, open.Value()->data.drawing.sheets[0], options))
                    .contains(">→ missing<"));
}

} // namespace
} // namespace inventor
