// Roughness signs: the sign with its direction sign, finish note, text and
// other sign at offsets times the sheet's scale, the shelf as long as they
// need up to 50, the leader on the picked side; the corner sign placed in
// the corner or where the user moved it, read back, and deleted with what
// hangs on it.
#include "UldaSignsFixture.h"

#include "platform/desktop/MsgBox.h"

using namespace ulda_fixtures;
using Access = clsUldaTestAccess;
using proe::Point;

namespace {

// The same string names the corner sign's symbol and its layer, so SymbolsOf and LayerNamed both
// take it exactly as spelled here.
const QString kCorner = QStringLiteral("HOLMAR_SURFACE_CONER");
// Every character counts 2.8 at sheet scale 1, so 10 give 28 and 22 give 61.6. The expected
// shelves and offsets below are worked out from these widths; changing a length means recomputing
// them.
const QString kTen = QString(10, QChar(0x0428));        // 28 wide
const QString kTwentyTwo = QString(22, QChar(0x0428)); // 61.6

} // namespace

// The constructor opens a drawing with the sign definitions. Tests that loop over cases call
// OpenSigns again to start from a fresh drawing, except where piling up signs does no harm.
class UldaRoughness : public UldaSigns {
protected:
    UldaRoughness() { OpenSigns(); }

    // A corner sign placed as the driver places it, replacing the one there.
    void CornerPlace(const QString& type, const QString& finish, const QString& text, QString direc, QString other)
    {
        // The look-up takes non-const pointers, so it works on copies and the callers' constants
        // stay as they are.
        QString t = type, f = finish, x = text;
        // The old sign has to go before the new one is added: the call with true deletes it and
        // returns where it stood, or {0, 0} when there was none. That place is the only trace of a
        // move by the user, and it is handed on as the last argument below.
        const Point old = ulda.SYM_SymbolConerData(kCorner, &t, &f, &x, &direc, &other, true);
        ulda.SYM_SymbolAddSurf(kCorner, t, f, x, direc, "0", "0", &other, std::nullopt, std::nullopt, old);
    }
    proe::SymbolData Corner()
    {
        // A wrong count is reported without ending the helper, since it must return a value;
        // value(0) then gives a default SymbolData for an empty list instead of reading out of
        // range.
        const QList<proe::SymbolData> signs = SymbolsOf(kCorner);
        EXPECT_EQ(signs.size(), 1);
        return signs.value(0);
    }
    // The user drags the corner sign by the offset.
    void Drag(double dx, double dy)
    {
        // The placement is changed in a copy of the instructions and reaches the sign only through
        // Modify. A failing ASSERT leaves just this helper, so the calling test still runs on.
        const proe::SymbolInstance sign(*testDrawing.GetItemById(proe::kItemSymbolInstance, Corner().id).Value());
        proe::SymbolInstructions instrs = sign.GetInstructions().Value();
        instrs.Placement.ItemAttachment.Point[0] += dx;
        instrs.Placement.ItemAttachment.Point[1] += dy;
        ASSERT_TRUE(sign.Modify(instrs));
        Flush();
    }
};

TEST_F(UldaRoughness, SatellitesHangOnTheSignAtOffsetsTimesTheSheetScale)
{
    Sheet(2); // k = 2
    desktop::MsgBoxRecorder boxes;
    // Both must be variables: SYM_SymbolAddSurf writes "0" into them when the direction sign or
    // the other sign cannot be made. Finding "1" again afterwards means that both were placed.
    QString direc = "1";
    QString other = "1";
    // Of the two flags after the direction, the first asks for the leader and the second for the
    // contour, which shows up as CONTOUR/1 and as the dX of 1 in the offsets below.
    ulda.SYM_SymbolAddSurf("HOLMAR_SURFACE_2", "B", kTen, kFive, direc, "0", "1", &other, std::nullopt,
                           Point{100, 100});
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));
    EXPECT_EQ(direc, "1");
    EXPECT_EQ(other, "1");

    const QList<proe::SymbolData> signs = SymbolsOf("HOLMAR_SURFACE_2");
    ASSERT_EQ(signs.size(), 1);
    const proe::SymbolData& sign = signs[0];
    EXPECT_EQ(sign.attach.type, proe::kAttachFree) << "no selection";
    EXPECT_TRUE(At(sign.attach.at, {100, 100}));
    // Text 7 wide, direction 5 and other sign 9 make 21, more than the
    // finish's 14 + 1: the even 22.
    for (const char* group : {"TYPE/B", "LENGHT/22", "CONTOUR/1"})
        EXPECT_TRUE(sign.groups.contains(group)) << group << ": " << sign.groups.join(",").toStdString();

    // The id comparison ties each part to this very sign; attach.to is tested first because it is
    // dereferenced.
    const auto onSign = [&](const proe::AttachData& attach) {
        return attach.type == proe::kAttachOffset && attach.to && attach.to->id == sign.id;
    };
    // dX is 1 for the contour, the notes are raised by half the text height.
    const proe::SymbolData direction = SymbolsOf("HOLMAR_SURFACE_DIRECTION").value(0);
    EXPECT_TRUE(onSign(direction.attach));
    // The offset is (1, 1) times the scale of 2, which gives 100 + 2 on both axes.
    EXPECT_TRUE(At(direction.attach.at, {102, 102}));
    EXPECT_TRUE(direction.groups.contains("1"));
    const proe::NoteData finish = NotesOf(kTen).value(0);
    EXPECT_TRUE(onSign(finish.attach));
    // The offset is (2, 2.75) before scaling, so 100 + 4 and 100 + 5.5.
    EXPECT_TRUE(At(finish.attach.at, {104, 105.5}));
    EXPECT_EQ(finish.justification, 0);
    const proe::NoteData text = NotesOf(kFive).value(0);
    EXPECT_TRUE(onSign(text.attach));
    // The contour's 1 and the direction sign's 5 make 6, times 2 is 12. Without a direction sign
    // the 5 would drop out.
    EXPECT_TRUE(At(text.attach.at, {112, 105.5})) << "after the direction sign";
    const proe::SymbolData otherSign = SymbolsOf("HOLMAR_SURFACE_OTHER").value(0);
    EXPECT_TRUE(onSign(otherSign.attach));
    // 1 + 5 + the text's 7 + 4.5, half of the other sign's 9, make 17.5; times 2 that is 35.
    EXPECT_TRUE(At(otherSign.attach.at, {135, 102})) << "after the text";

    const proe::LayerData* layer = LayerNamed("HOLMAR_SURFACE_2");
    ASSERT_TRUE(layer);
    // The five are the sign, the direction sign, the finish, the text and the other sign.
    EXPECT_EQ(layer->items.size(), 5) << "the whole ensemble";
}

TEST_F(UldaRoughness, ShelfTakesTheWiderOfFinishAndLineUpToFifty)
{
    // An empty direc and "0" both mean that no direction sign is wanted.
    struct Case {
        QString finish, text, direc, other;
        const char* shelf;
        double otherX; // 0: no other sign
    };
    // The needed length is rounded up to an even number: 29 becomes 30, 19 becomes 20 and 23
    // becomes 24, while 14 stays 14. Anything beyond 50 is cut to 50.
    const QList<Case> cases = {
        {kTen, "", "", "0", "30", 0},    // 28 + 1
        {kTwentyTwo, "", "", "0", "50", 0}, // 62.6, over the longest shelf
        {"", kFive, "1", "0", "20", 0},  // 5 + 14
        {"", kFive, "0", "0", "14", 0},  // "0": no direction sign
        {"", kFive, "", "1", "24", 118.5}, // 14 + 9
        {"", "", "", "1", "0", 104.5},   // the other sign alone makes no shelf
        {"", "", "", "0", "0", 0},
    };
    desktop::MsgBoxRecorder boxes;
    for (const Case& c : cases) {
        // The case is const, and the call needs variables it can write its result to.
        QString direc = c.direc;
        QString other = c.other;
        ulda.SYM_SymbolAddSurf("HOLMAR_SURFACE_2", "A", c.finish, c.text, direc, "0", "0", &other, std::nullopt,
                               Point{100, 100});
        // The drawing is not reopened between cases, so the signs pile up on one spot and the
        // newest is taken from the end of the list.
        const QList<proe::SymbolData> all = SymbolsOf("HOLMAR_SURFACE_2");
        ASSERT_FALSE(all.isEmpty());
        EXPECT_TRUE(all.last().groups.contains(QStringLiteral("LENGHT/") + c.shelf))
            << c.shelf << ": " << all.last().groups.join(",").toStdString();
        if (c.otherX) {
            // The other sign is placed by its middle: 100 + 14 + 4.5 after the text, 100 + 4.5
            // when it stands alone.
            EXPECT_TRUE(At(SymbolsOf("HOLMAR_SURFACE_OTHER").last().attach.at, {c.otherX, 101})) << c.shelf;
        }
    }
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));
}

TEST_F(UldaRoughness, SignsThatCannotBeMadeAreReportedBack)
{
    // Only the two satellite definitions are taken out. The main sign can still be made, so the
    // test sees a partial failure and not a refused call.
    proe::ModelData drawing = SignDrawing();
    drawing.definitions.removeIf([](const proe::SymbolDefinitionData& d) {
        return d.name == QLatin1String("HOLMAR_SURFACE_DIRECTION") || d.name == QLatin1String("HOLMAR_SURFACE_OTHER");
    });
    OpenSigns(drawing);
    desktop::MsgBoxRecorder boxes;
    QString direc = "1";
    QString other = "1";
    ulda.SYM_SymbolAddSurf("HOLMAR_SURFACE_2", "A", "", kFive, direc, "0", "0", &other, std::nullopt, Point{100, 100});
    // The failures must be known before the shelf is measured: with both flags still "1" the sum
    // would be 5 + 14 + 9 = 28, not the 14 expected below.
    EXPECT_EQ(direc, "0");
    EXPECT_EQ(other, "0");
    EXPECT_TRUE(boxes.Prompts().contains("Символ HOLMAR_SURFACE_DIRECTION не доступен"));
    EXPECT_TRUE(boxes.Prompts().contains("Символ HOLMAR_SURFACE_OTHER не доступен"));
    const QList<proe::SymbolData> signs = SymbolsOf("HOLMAR_SURFACE_2");
    ASSERT_EQ(signs.size(), 1);
    EXPECT_TRUE(signs[0].groups.contains("LENGHT/14")) << "the text alone";
    EXPECT_TRUE(At(NotesOf(kFive).value(0).attach.at, {100, 102.75})) << "no room kept for a direction sign";

    // Without a place there is no sign.
    boxes.Clear();
    // The arguments after direc are left to their defaults, so no position is given. The failure
    // arrives as a message box headed by the method's name, and the count of signs stays at one.
    ulda.SYM_SymbolAddSurf("HOLMAR_SURFACE_2", "A", "", kFive, direc);
    EXPECT_EQ(boxes.Prompts(),
              QStringList({"SYM_SymbolAddSurf: Object variable or With block variable not set"}));
    EXPECT_EQ(SymbolsOf("HOLMAR_SURFACE_2").size(), 1);
}

TEST_F(UldaRoughness, LeaderLeavesOnTheSideOfThePick)
{
    desktop::MsgBoxRecorder boxes;
    // The second row has the same x as the sign's place, 100, and so checks the boundary: only a
    // pick further right gives the R leader.
    struct Case {
        Point picked;
        const char* leader;
        Point sign;
        Point text;
    };
    // The shelf of 14 needs an elbow of 20: the sign moves left by 19 for a
    // pick on the right, 1 to the right else; what hangs on it goes along.
    const QList<Case> cases = {
        {{150, 90}, "HOLMAR_LEADER_20_R", {81, 100}, {84, 102.75}},
        {{100, 150}, "HOLMAR_LEADER_20_L", {101, 100}, {104, 102.75}},
    };
    for (const Case& c : cases) {
        OpenSigns();
        QString direc;
        // The note pick is the same in both rows, yet the leader changes, so the side follows
        // c.picked and not the pick's own point. A null other is allowed and means no other sign.
        ulda.SYM_SymbolAddSurf("HOLMAR_SURFACE_1", "A", "", kFive, direc, "1", "0", nullptr, NotePick({150, 200}),
                               Point{100, 100}, std::nullopt, c.picked, 3);
        AdapterFlush();
        const proe::ModelData after = AdapterDrawing();
        const QList<proe::SymbolData> signs = SymbolsOf("HOLMAR_SURFACE_1");
        const QList<proe::SymbolData> leaders = SymbolsOf(c.leader);
        ASSERT_EQ(signs.size(), 1) << c.leader;
        ASSERT_EQ(leaders.size(), 1) << c.leader;
        // The leader takes the requested point itself; the sign is the one that gives way, to 100
        // - 19 or 100 + 1, with its text 3 further right.
        EXPECT_TRUE(At(leaders[0].attach.at, {100, 100}));
        ASSERT_EQ(leaders[0].leaders.size(), 1);
        EXPECT_EQ(leaders[0].leaders[0].to->id, 20) << "to the picked object";
        EXPECT_EQ(signs[0].attach.type, proe::kAttachOffset);
        EXPECT_EQ(signs[0].attach.to->id, leaders[0].id) << "the sign hangs on the leader";
        EXPECT_TRUE(At(signs[0].attach.at, c.sign)) << c.leader;
        EXPECT_TRUE(At(NotesOf(kFive).value(0).attach.at, c.text)) << c.leader;
        const proe::LayerData* layer = LayerNamed("HOLMAR_SURFACE_1");
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->items.size(), 3) << "sign, text and leader";
    }
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));
}

TEST_F(UldaRoughness, CornerSignGoesIntoTheCornerOrStaysWhereTheUserMovedIt)
{
    desktop::MsgBoxRecorder boxes;
    QString t = "0", f, x, d = "0", o = "0";
    // {0, 0} stands for "no earlier place", and SYM_SymbolAddSurf then uses the corner position.
    EXPECT_TRUE(At(ulda.SYM_SymbolConerData(kCorner, &t, &f, &x, &d, &o, true), {0, 0})) << "none yet";
    const proe::LayerData* layer = LayerNamed(kCorner);
    ASSERT_TRUE(layer) << "the look-up leaves the layer";
    EXPECT_TRUE(layer->items.isEmpty());

    // The A3 sheet's corner (420, 297), less 4.5 + 14 + 10 and 9 + 1 + 10.
    CornerPlace("A", "", kFive, "", "0");
    const Point nominal{391.5, 277};
    EXPECT_TRUE(At(Corner().attach.at, nominal));
    EXPECT_TRUE(At(NotesOf(kFive).value(0).attach.at, {396, 279.75})) << "the text went along";

    struct Case {
        double dx, dy;
        Point at;
    };
    // A dragged place is kept when it lies further in, or no more than 5 past the nominal one.
    // Beyond that, to the right or upwards, the sign returns to the nominal place: 391.5 + 20 is
    // too far, 391.5 + 3 is not.
    const QList<Case> drags = {
        {-20, 0, {371.5, 277}},  // kept
        {20, 0, nominal},        // pulled back
        {3, 3, {394.5, 280}},    // within 5: kept
        {0, 10, nominal},        // pulled down
    };
    for (const Case& c : drags) {
        // Each drag needs a fresh drawing, or the place kept from the row before would be its
        // starting point.
        OpenSigns();
        CornerPlace("A", "", kFive, "", "0");
        Drag(c.dx, c.dy);
        // Placing again is what applies the rule: the look-up returns the dragged place, deletes
        // the old sign with its text, and the new sign is put where that place allows.
        CornerPlace("A", "", kFive, "", "0");
        EXPECT_TRUE(At(Corner().attach.at, c.at)) << c.dx << ", " << c.dy;
        EXPECT_EQ(NotesOf(kFive).size(), 1) << "the old text went";
    }
    // Just the new sign and its text are left, so the deleted ones are off the layer too.
    EXPECT_EQ(LayerNamed(kCorner)->items.size(), 2);

    // The other sign alone: a shelf of 0, placed as if 9 long.
    OpenSigns();
    CornerPlace("A", "", "", "", "1");
    // 420 less 4.5 + 9 + 10 is 396.5; the height is the same as with a text.
    EXPECT_TRUE(At(Corner().attach.at, {396.5, 277}));
    EXPECT_TRUE(At(SymbolsOf("HOLMAR_SURFACE_OTHER").value(0).attach.at, {396.5 + 4.5 + 4.5, 278}));
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));
}

TEST_F(UldaRoughness, CornerSignReadsBackWhatItShows)
{
    desktop::MsgBoxRecorder boxes;
    CornerPlace("B", kTen, kFive, "2", "1");
    QString type = "0", finish, text, direc = "0", other = "0";
    // With false the values shown are written to the variables and the sign stays; the place is
    // returned in both modes.
    const Point at = ulda.SYM_SymbolConerData(kCorner, &type, &finish, &text, &direc, &other, false, panel);
    EXPECT_EQ(at, Corner().attach.at);
    EXPECT_EQ(type, "B");
    EXPECT_EQ(finish, kTen);
    EXPECT_EQ(text, kFive);
    EXPECT_EQ(direc, "2");
    EXPECT_EQ(other, "1");
    EXPECT_EQ(panel->Text(), "");
    EXPECT_EQ(SymbolsOf(kCorner).size(), 1) << "reading deletes nothing";

    // A single note is the finish when it stands above half the sign.
    struct Case {
        QString finish, text;
        QString readFinish, readText;
    };
    // "kept" is put in beforehand to show that a missing note leaves its variable untouched and
    // does not empty it. Callers must therefore preset what they want to see for a missing note.
    const QList<Case> cases = {{kTen, "", kTen, "kept"}, {"", kFive, "kept", kFive}};
    for (const Case& c : cases) {
        OpenSigns();
        CornerPlace("A", c.finish, c.text, "", "0");
        // The read of the previous row has overwritten these, so they are set again for each case.
        finish = "kept";
        text = "kept";
        other = "0";
        ulda.SYM_SymbolConerData(kCorner, &type, &finish, &text, &direc, &other);
        EXPECT_EQ(finish, c.readFinish);
        EXPECT_EQ(text, c.readText);
        EXPECT_EQ(other, "0") << "no other sign";
    }
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));
}

TEST_F(UldaRoughness, DeletingTheCornerSignTakesWhatHangsOnItAndTheEmptyLayer)
{
    desktop::MsgBoxRecorder boxes;
    // The second pass puts an item on the layer that does not hang on the sign, to tell apart
    // emptying the layer and removing it.
    for (const bool foreign : {false, true}) {
        OpenSigns();
        CornerPlace("B", kTen, kFive, "2", "1");
        // A sign of another kind elsewhere stays.
        QString none;
        ulda.SYM_SymbolAddSurf("HOLMAR_SURFACE_2", "A", "", "", none, "0", "0", nullptr, std::nullopt,
                               Point{50, 50});
        if (foreign) {
            // CornerPlace has already made the layer, so this fetches the existing one.
            const std::optional<proe::Layer> layer = Access::LayerGetOrCreate(ulda, kCorner);
            ASSERT_TRUE(layer->AddItem(*Dwg().GetItemById(proe::kItemDetailNote, 20).Value()));
        }
        // The place is taken before the deletion, since afterwards only the return value can tell
        // it.
        const Point placed = Corner().attach.at;
        QString t = "0", f, x, d = "0", o = "0";
        EXPECT_EQ(ulda.SYM_SymbolConerData(kCorner, &t, &f, &x, &d, &o, true, panel), placed);
        EXPECT_EQ(t, "0") << "deleting reads nothing";
        EXPECT_TRUE(SymbolsOf(kCorner).isEmpty());
        EXPECT_TRUE(SymbolsOf("HOLMAR_SURFACE_DIRECTION").isEmpty());
        EXPECT_TRUE(SymbolsOf("HOLMAR_SURFACE_OTHER").isEmpty());
        EXPECT_TRUE(NotesOf(kTen).isEmpty());
        EXPECT_TRUE(NotesOf(kFive).isEmpty());
        EXPECT_EQ(SymbolsOf("HOLMAR_SURFACE_2").size(), 1) << "not on the layer";
        const proe::LayerData* layer = LayerNamed(kCorner);
        // The layer goes only when the deletion leaves it empty. A look-up that finds no sign does
        // leave an empty layer behind, as the corner test above shows.
        EXPECT_EQ(layer != nullptr, foreign);
        if (layer) {
            const QList<std::array<qint64, 2>> kept{{proe::kItemDetailNote, 20}};
            EXPECT_EQ(layer->items, kept);
        }
        EXPECT_EQ(panel->Text(), "");
    }
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));
}
