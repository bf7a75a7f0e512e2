// The sketches of a sheet: their names, edit mode and deletion, kept
// across another view of the session.
#include "platform/inventor/InventorDrawing.h"
#include "platform/inventor/tests/InventorTestHost.h"

#include <gtest/gtest.h>

namespace inventor {
namespace {

// Takes the sketches of a new drawing's sheet through their whole life: added, renamed, edited,
// read through a second view, and deleted. Text boxes can be changed only between Edit and
// ExitEdit, so each refusal is tried on the side of that boundary where only one reason for it is
// possible. The first view has to flush before the second attaches, or its changes might not be
// there to read.
TEST(InventorSheetSketches, AddedSketchesAreNamedEditedAndDeleted)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    const auto drawing = AsDrawing(host.application->Documents().Value().Add(kDrawingDocumentObject).Value());
    ASSERT_TRUE(drawing);
    const Sheet sheet = drawing->Sheets().Item(1).Value();
    const SheetSketches sketches = sheet.Sketches();
    EXPECT_EQ(sketches.Count().Value(), 0);
    const DrawingSketch first = sketches.Add().Value();
    const DrawingSketch second = sketches.Add().Value();
    EXPECT_EQ(first.Name().Value(), "Sketch1");
    EXPECT_EQ(second.Name().Value(), "Sketch2");
    // The new name carries no number, so Sketch2 is now the highest and the next sketch becomes
    // Sketch3.
    ASSERT_TRUE(first.Name("Технические требования"));
    EXPECT_EQ(sketches.Add().Value().Name().Value(), "Sketch3") << "one past the highest number";

    // Text boxes change only in edit mode.
    EXPECT_EQ(first.TextBoxes().AddFitted({1, 1}, "A").Description(), "AddFitted: the sketch is not in edit mode");
    EXPECT_EQ(first.ExitEdit().Description(), "ExitEdit: the sketch is not in edit mode");
    ASSERT_TRUE(first.Edit());
    const TextBox box = first.TextBoxes().AddFitted({30, 7.5}, "1. A<Br/>2. B").Value();
    ASSERT_TRUE(box.LineSpacingType(kMultipleSpacing));
    ASSERT_TRUE(box.LineSpacing(1.5));
    // Tried in edit mode, so the code itself is what is refused.
    EXPECT_EQ(box.LineSpacingType(99).Description(), "LineSpacingType: unknown code 99");
    EXPECT_EQ(box.LineSpacing(0).Description(), "LineSpacing: not above 0");
    ASSERT_TRUE(first.ExitEdit());
    // A valid spacing, refused only because editing has ended.
    EXPECT_FALSE(box.LineSpacing(2)) << "edit mode ended";

    // Another view of the session sees what this one made.
    ASSERT_TRUE(host.application->Flush());
    const auto other = Application::Attach(host.faults);
    const auto seen = AsDrawing(*other->ActiveDocument().Value());
    const SheetSketches seenSketches = seen->Sheets().Item(1).Value().Sketches();
    ASSERT_EQ(seenSketches.Count().Value(), 3);
    const DrawingSketch seenFirst = seenSketches.Item(1).Value();
    EXPECT_EQ(seenFirst.Name().Value(), "Технические требования");
    const TextBox seenBox = seenFirst.TextBoxes().Item(1).Value();
    EXPECT_EQ(seenBox.FormattedText().Value(), "1. A<Br/>2. B");
    EXPECT_EQ(seenBox.LineSpacingType().Value(), kMultipleSpacing);
    // Still 1.5: the refused 0 and the later refused 2 changed nothing.
    EXPECT_DOUBLE_EQ(seenBox.LineSpacing().Value(), 1.5);

    ASSERT_TRUE(second.Delete());
    EXPECT_EQ(second.Name().Description(), "The object has been deleted");
    EXPECT_EQ(second.Delete().Description(), "The object has been deleted");
    // Two of the three sketches are left, and the items close up, so 3 is now past the end.
    EXPECT_EQ(sketches.Count().Value(), 2);
    EXPECT_EQ(sketches.Item(3).Description(), "Item: no sketch 3");
}

} // namespace
} // namespace inventor
