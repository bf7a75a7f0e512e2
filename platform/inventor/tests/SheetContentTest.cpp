// The sketches of a sheet (their names, edit mode and deletion, kept
// across another view of the session), its dimensions and its notes.
#include "platform/inventor/DocumentReader.h"
#include "platform/inventor/DocumentWriter.h"
#include "platform/inventor/FixtureMaker.h"
#include "platform/inventor/InventorDrawing.h"
#include "platform/inventor/tests/InventorTestHost.h"

#include <gtest/gtest.h>

namespace inventor {
namespace {

// Builds drawings in two ways, through the session's objects and as DocumentData from the
// fixtures, and checks that both give the same kind of sheet content. The sketch test adds and
// edits through one view, flushes, and reads the result through a second one. The other two tests
// first pass their data through the writer and the reader in memory, then open it from a file and
// go down from the drawing to its sheet and the items on it. Refused calls are checked by their
// text, which names the member and the reason.
TEST(InventorDrawingSketches, AddedSketchesAreNamedEditedAndDeleted)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    const auto drawing = AsDrawing(host.application->Documents().Value().Add(kDrawingDocumentObject).Value());
    ASSERT_TRUE(drawing);
    // A newly added drawing has one sheet, and items count from 1.
    const Sheet sheet = drawing->Sheets().Item(1).Value();
    const DrawingSketches sketches = sheet.Sketches();
    EXPECT_EQ(sketches.Count().Value(), 0);
    const DrawingSketch first = sketches.Add().Value();
    const DrawingSketch second = sketches.Add().Value();
    EXPECT_EQ(first.Name().Value(), "Sketch1");
    EXPECT_EQ(second.Name().Value(), "Sketch2");
    // Renamed before the third sketch is added, so Sketch2 is the only numbered name left. The
    // next number comes from it and the freed Sketch1 is not used again.
    ASSERT_TRUE(first.Name("Технические требования"));
    EXPECT_EQ(sketches.Add().Value().Name().Value(), "Sketch3") << "one past the highest number";

    // Text boxes change only in edit mode.
    EXPECT_EQ(first.TextBoxes().AddFitted({1, 1}, "A").Description(), "AddFitted: the sketch is not in edit mode");
    EXPECT_EQ(first.ExitEdit().Description(), "ExitEdit: the sketch is not in edit mode");
    // Edit and ExitEdit have to come in pairs around changes to text boxes; leaving a sketch that
    // is not being edited is refused as well.
    ASSERT_TRUE(first.Edit());
    const TextBox box = first.TextBoxes().AddFitted({30, 7.5}, "1. A<Br/>2. B").Value();
    ASSERT_TRUE(box.LineSpacingType(kMultipleSpacing));
    ASSERT_TRUE(box.LineSpacing(1.5));
    // Bad values are tried while edit mode is on, so the refusal is about the value and not about
    // the mode.
    EXPECT_EQ(box.LineSpacingType(99).Description(), "LineSpacingType: unknown code 99");
    EXPECT_EQ(box.LineSpacing(0).Description(), "LineSpacing: not above 0");
    ASSERT_TRUE(first.ExitEdit());
    // The spacing 2 is a valid value, so only the end of edit mode can be the reason for the
    // refusal.
    EXPECT_FALSE(box.LineSpacing(2)) << "edit mode ended";

    // Another view of the session sees what this one made.
    ASSERT_TRUE(host.application->Flush());
    // Attached after the flush, with the same fault plan as the first view. The drawing is found
    // as the active document, since it was added with a window.
    const auto other = Application::Attach(host.faults);
    const auto seen = AsDrawing(*other->ActiveDocument().Value());
    const DrawingSketches seenSketches = seen->Sheets().Item(1).Value().Sketches();
    ASSERT_EQ(seenSketches.Count().Value(), 3);
    const DrawingSketch seenFirst = seenSketches.Item(1).Value();
    EXPECT_EQ(seenFirst.Name().Value(), "Технические требования");
    const TextBox seenBox = seenFirst.TextBoxes().Item(1).Value();
    EXPECT_EQ(seenBox.FormattedText().Value(), "1. A<Br/>2. B");
    // The values set before the refused ones are still there: neither code 99 nor spacing 0 left a
    // trace.
    EXPECT_EQ(seenBox.LineSpacingType().Value(), kMultipleSpacing);
    EXPECT_DOUBLE_EQ(seenBox.LineSpacing().Value(), 1.5);

    // Three sketches become two, so item 3 no longer exists. The handle to the deleted one stays
    // usable as an object but refuses every call tried on it here.
    ASSERT_TRUE(second.Delete());
    EXPECT_EQ(second.Name().Description(), "The object has been deleted");
    EXPECT_EQ(second.Delete().Description(), "The object has been deleted");
    EXPECT_EQ(sketches.Count().Value(), 2);
    EXPECT_EQ(sketches.Item(3).Description(), "Item: no sketch 3");
}

TEST(InventorSheetTexts, DimensionsAndNotesGiveTheirTextsAndAreWrittenBack)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    DocumentData data = FixtureMaker::Drawing(1);
    // The measured value and its text are held apart: 120 replaces the DimensionValue tag and the
    // star is kept, which gives "120*" as plain text.
    data.drawing.sheets[0].dimensions.append({data.NewId(), 117454848, 120, "<DimensionValue/>*", 0, {}, {}});
    // The style tag appears only in the formatted text; the plain text is "Поз. 4".
    data.drawing.sheets[0].notes.append({data.NewId(), {30, 12}, "<StyleOverride Bold='True'>Поз. 4</StyleOverride>", {}, {}});
    // Checks the format by itself, without a session, so a failure here points to the writer or
    // the reader.
    const auto again = ReadDocument(WriteDocument(data), Kind::Drawing, "Чертеж.idw");
    ASSERT_TRUE(again) << qPrintable(again.Description());
    EXPECT_TRUE(again.Value() == data) << "the writer and the reader agree";

    const auto drawing = AsDrawing(host.application->Documents().Value().Open(host.WriteDocument("Чертеж.idw", data)).Value());
    const Sheet sheet = drawing->Sheets().Item(1).Value();
    ASSERT_EQ(sheet.DrawingDimensions().Count().Value(), 1);
    const DrawingDimension dimension = sheet.DrawingDimensions().Item(1).Value();
    EXPECT_EQ(dimension.Type().Value(), 117454848);
    const DimensionText text = dimension.Text();
    EXPECT_EQ(text.Type().Value(), kDimensionTextObject);
    EXPECT_EQ(text.Text().Value(), "120*");
    EXPECT_EQ(text.FormattedText().Value(), "<DimensionValue/>*");
    EXPECT_EQ(text.FormattedText("<X/>").Description(), "FormattedText: unknown tag '<X'");
    // An unknown tag was refused just before, so this accepted text is the change that leaves the
    // drawing unsaved.
    ASSERT_TRUE(text.FormattedText("<DimensionValue/>"));
    EXPECT_FALSE(drawing->Saved().Value());
    EXPECT_EQ(sheet.DrawingDimensions().Item(2).Description(), "Item: no dimension 2");

    const DrawingNote note = sheet.DrawingNotes().Item(1).Value();
    EXPECT_EQ(note.Type().Value(), kGeneralNoteObject);
    EXPECT_EQ(note.Text().Value(), "Поз. 4");
    EXPECT_EQ(note.Position().Value(), (Point2{30, 12}));
    EXPECT_EQ(sheet.DrawingNotes().Item(2).Description(), "Item: no note 2");

    // A note that says it is a leader note needs its leader.
    EXPECT_FALSE(ReadDocument(QByteArray(WriteDocument(data)).replace("\"general\"", "\"leader\""), Kind::Drawing,
                              "Чертеж.idw"));
}

TEST(InventorSheetTexts, SymbolsGiveTheirResultsAndViewsHaveSketchesOfTheirOwn)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    DocumentData data = FixtureMaker::Drawing(1);
    // The definition and its sketch each need an id of their own, and the sketch's is set
    // separately.
    SketchedSymbolDefinitionData definition{data.NewId(), "Шероховатость", {}};
    definition.sketch.id = data.NewId();
    // The returned box id is what a symbol's prompt results are keyed by. The first box asks for a
    // value and the second is plain text, one for each way a result is found.
    const qint64 prompted = FixtureMaker::AddTextBox(data, definition.sketch, "<Prompt>RA</Prompt>", {0, 0});
    const qint64 label = FixtureMaker::AddTextBox(data, definition.sketch, "<StyleOverride Bold='True'>Ra</StyleOverride>", {0, 1});
    data.drawing.sketchedSymbolDefinitions.append(definition);
    data.drawing.sheets[0].symbols.append({data.NewId(), definition.id, {5, 5}, {{prompted, "3,2"}}});
    data.drawing.sheets[0].views.append({data.NewId(), "А", {14, 18}, {}, 10501, 1, {}, true, "<DrawingViewName/>", 0, {}});
    const auto again = ReadDocument(WriteDocument(data), Kind::Drawing, "Чертеж.idw");
    ASSERT_TRUE(again) << qPrintable(again.Description());
    EXPECT_TRUE(again.Value() == data) << "the writer and the reader agree";
    // Each broken variant starts from a copy of the good data with one thing changed, so the
    // refusal can have only that cause. Here the symbol points to 999, which is no definition's
    // id.
    DocumentData orphan = data;
    orphan.drawing.sheets[0].symbols[0].definition = 999;
    EXPECT_FALSE(ReadDocument(WriteDocument(orphan), Kind::Drawing, "Чертеж.idw")) << "a symbol without its definition";
    DocumentData unprompted = data;
    // The label box exists in the definition but has no prompt, so a result stored for it must be
    // refused.
    unprompted.drawing.sheets[0].symbols[0].prompts = {{label, "x"}};
    EXPECT_FALSE(ReadDocument(WriteDocument(unprompted), Kind::Drawing, "Чертеж.idw")) << "a result for a plain box";

    const auto drawing = AsDrawing(host.application->Documents().Value().Open(host.WriteDocument("Чертеж.idw", data)).Value());
    const Sheet sheet = drawing->Sheets().Item(1).Value();
    const SketchedSymbol symbol = sheet.SketchedSymbols().Item(1).Value();
    EXPECT_EQ(symbol.Type().Value(), kSketchedSymbolObject);
    const SketchedSymbolDefinition used = symbol.Definition().Value();
    EXPECT_EQ(used.Name().Value(), "Шероховатость");
    const TextBoxes boxes = used.Sketch().TextBoxes();
    // For the prompting box the answer comes from the symbol, "3,2"; for the plain box it is the
    // box's own text without its tags, "Ra".
    EXPECT_EQ(symbol.GetResultText(boxes.Item(1).Value()).Value(), "3,2");
    EXPECT_EQ(symbol.GetResultText(boxes.Item(2).Value()).Value(), "Ra");
    EXPECT_EQ(sheet.SketchedSymbols().Item(2).Description(), "Item: no sketched symbol 2");

    const DrawingView view = sheet.DrawingViews().Item(1).Value();
    EXPECT_EQ(view.Name().Value(), "А");
    EXPECT_EQ(view.Type().Value(), kDrawingViewObject);
    // Sketch names are numbered within their owner, so the view's first is Sketch1.
    const DrawingSketch viewSketch = view.Sketches().Add().Value();
    EXPECT_EQ(viewSketch.Name().Value(), "Sketch1");
    ASSERT_TRUE(viewSketch.AttributeSets().Add("Метка"));
    ASSERT_TRUE(viewSketch.Edit());
    ASSERT_TRUE(viewSketch.TextBoxes().AddFitted({0, -6}, "Рис. 1"));
    ASSERT_TRUE(viewSketch.ExitEdit());
    EXPECT_EQ(view.Sketches().Count().Value(), 1);
    EXPECT_EQ(sheet.Sketches().Count().Value(), 0) << "the view's sketch is not the sheet's";
    // A symbol answers only for boxes of its own definition. The box must be asked about before
    // the sketch is deleted, while it still exists.
    EXPECT_EQ(symbol.GetResultText(viewSketch.TextBoxes().Item(1).Value()).Description(),
              "GetResultText: the text box is not of this sketched symbol");
    ASSERT_TRUE(viewSketch.Delete());
    EXPECT_EQ(view.Sketches().Count().Value(), 0);
}

} // namespace
} // namespace inventor
