// Placing symbols as the user picks, the picks scripted in the session's
// answer queue: the keyword asked per kind, one symbol for a place on the
// sheet, the insertion point after each selection, the points each kind of
// symbol takes, the hole's edge asked again until it is round, the sign
// above a picked view, and the corner sign replaced without a pick.
#include "UldaSignsFixture.h"

#include "mavo/common/modGlobals.h"
#include "platform/desktop/MsgBox.h"

using namespace ulda_fixtures;
using proe::Point;

namespace {

// The symbols window as the driver sees it: its recount command.
class SymbolsWindow : public forms::Form {
    Q_OBJECT
public:
    SymbolsWindow() : forms::Form(QStringLiteral("frmSymsUlda")) {}
    Q_INVOKABLE void cmdRecount_Click(qint16 Index) { recounts.append(Index); }
    QList<qint16> recounts;
};

proe::AnswerData Answer(const char* what, Point at = {0, 0})
{
    proe::AnswerData answer;
    answer.what = QString::fromLatin1(what);
    answer.at = at;
    return answer;
}

// A pick of an item of the plate in its view.
proe::AnswerData PlatePick(int kind, qint64 id, Point at = {150, 200})
{
    proe::AnswerData answer = Answer("select", at);
    answer.pick.kind = kind;
    answer.pick.id = id;
    answer.pick.view = kPlateView;
    answer.pick.at = at;
    answer.pick.root = QStringLiteral("plita.prt");
    return answer;
}

proe::AnswerData ViewPick(qint64 view, Point at)
{
    proe::AnswerData answer = Answer("select", at);
    answer.pick.kind = -2;
    answer.pick.id = view;
    answer.pick.at = at;
    return answer;
}

} // namespace

class UldaSymbolDriver : public UldaSigns {
protected:
    UldaSymbolDriver()
    {
        saved = goFrmSymsUlda;
        goFrmSymsUlda = &window;
        OpenSigns();
    }
    ~UldaSymbolDriver() override { goFrmSymsUlda = saved; }

    proe::Session& StandIn() { return *connection->LinkOf()->SessionOf(); }
    void Queue(const QList<proe::AnswerData>& answers)
    {
        for (const proe::AnswerData& answer : answers)
            ASSERT_TRUE(proe::QueueAnswer(StandIn(), answer));
    }
    // The session's log as the adapter left it.
    const proe::ProeExtra& Extra()
    {
        AdapterFlush();
        (void)StandIn().Sync();
        return StandIn().State().extra;
    }
    // The asks since the test began: ask, keyword and answer.
    QStringList Asks()
    {
        QStringList asks;
        for (const proe::AskData& ask : Extra().asks)
            asks.append(QStringList{ask.ask, ask.keyword, ask.answer}.join(QLatin1Char('|')));
        return asks.mid(asksBefore);
    }
    void AsksFromNow() { asksBefore = int(Extra().asks.size()); }

    SymbolsWindow window;
    forms::Form* saved = nullptr;
    int asksBefore = 0;
};

TEST_F(UldaSymbolDriver, EndingTheFirstPickPlacesNothingAndTidiesUp)
{
    struct Case {
        int selType;
        const char* name;
        const char* ask; // none: the kind asks for nothing it knows
    };
    const QList<Case> cases = {
        {0, "HOLMAR_SURFACE_2", "NextMousePick||cancel"}, {1, "HOLMAR_SURFACE_2", "Select|axis|cancel"},
        {2, "HOLMAR_SURFACE_2", "Select|sldface|cancel"}, {3, "HOLMAR_HOLE", "Select|edge|cancel"},
        {4, "HOLMAR_MARK_MARK", "Select|draft_ent|cancel"}, {5, "HOLMAR_LEADER_NOTE", "Select|dtl_symbol|cancel"},
        {6, "HOLMAR_VIEW_ROTATED", "Select|dwg_view|cancel"}, {7, "HOLMAR_SURFACE_2", nullptr},
    };
    desktop::MsgBoxRecorder boxes;
    for (const Case& c : cases) {
        AsksFromNow();
        const qint64 regenerates = Extra().regenerates;
        const qint64 repaints = Extra().repaints;
        ulda.SYM_SymbolsAdd(c.selType, c.name, "0", "0", "0", "", "", nullptr, nullptr, false, panel);
        EXPECT_EQ(Asks(), c.ask ? QStringList{c.ask} : QStringList{}) << c.selType;
        EXPECT_EQ(panel->Text(), "");
        EXPECT_GT(Extra().regenerates, regenerates) << c.selType;
        EXPECT_GT(Extra().repaints, repaints) << c.selType;
    }
    EXPECT_TRUE(AdapterDrawing().symbols.isEmpty());
    EXPECT_EQ(window.recounts, QList<qint16>({0})) << "after holes only";
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));

    // Without a window to recount, holes end all the same.
    goFrmSymsUlda = nullptr;
    ulda.SYM_SymbolsAdd(3, "HOLMAR_HOLE");
    EXPECT_EQ(panel->Text(), "");
}

TEST_F(UldaSymbolDriver, APlaceOnTheSheetMakesOneSymbolWithoutLeader)
{
    Queue({Answer("pick", {100, 100}), Answer("pick", {200, 200})});
    AsksFromNow();
    QString direc = "0";
    ulda.SYM_SymbolsAdd(0, "HOLMAR_SURFACE_2", "A", "1", "0", "", kFive, &direc, nullptr, false, panel);
    const QList<proe::SymbolData> signs = SymbolsOf("HOLMAR_SURFACE_2");
    ASSERT_EQ(signs.size(), 1);
    EXPECT_EQ(signs[0].attach.type, proe::kAttachFree);
    EXPECT_TRUE(At(signs[0].attach.at, {100, 100}));
    EXPECT_EQ(AdapterDrawing().symbols.size(), 1) << "no leader, no direction sign";
    EXPECT_EQ(Asks(), QStringList({"NextMousePick||pick 100 100"}));
    EXPECT_EQ(Extra().answers.size(), 1) << "the second pick is not asked for";
}

TEST_F(UldaSymbolDriver, ALeaderAsksForTheInsertionPointAfterEachSelection)
{
    // Picked right of the insertion point: the shelf leaves to the right.
    Queue({PlatePick(proe::kItemSurface, 201), Answer("pick", {100, 100}), PlatePick(proe::kItemSurface, 201),
           Answer("cancel")});
    AsksFromNow();
    desktop::MsgBoxRecorder boxes;
    ulda.SYM_SymbolsAdd(2, "HOLMAR_SURFACE_1", "A", "1", "0", "", kFive, nullptr, nullptr, false, panel);
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));
    EXPECT_EQ(Asks(), QStringList({"Select|sldface|select 3:201", "MousePosition||last", "NextMousePick||pick 100 100",
                                   "Select|sldface|select 3:201", "MousePosition||last", "NextMousePick||cancel"}));
    ASSERT_EQ(SymbolsOf("HOLMAR_SURFACE_1").size(), 1) << "the ended insertion pick builds nothing";
    const QList<proe::SymbolData> leaders = SymbolsOf("HOLMAR_LEADER_20_R");
    ASSERT_EQ(leaders.size(), 1);
    EXPECT_TRUE(At(leaders[0].attach.at, {100, 100}));
    ASSERT_EQ(leaders[0].leaders.size(), 1);
    EXPECT_EQ(leaders[0].leaders[0].to->id, 201) << "to the surface picked";
    EXPECT_TRUE(Extra().selection.isEmpty()) << "the selection is cleared after each pick";
}

TEST_F(UldaSymbolDriver, EachKindTakesThePointsItNeeds)
{
    // A stamp at the insertion point turns to its leader's side, the
    // mouse position above it; a note goes left of an elbow picked left
    // of the selection.
    Queue({PlatePick(proe::kItemSurface, 201, {150, 200}), Answer("pick", {100, 100}), Answer("cancel")});
    ulda.SYM_SymbolsAdd(2, "HOLMAR_MARK_STAMP", "0", "1", "0", "", "A");
    const QList<proe::SymbolData> stamps = SymbolsOf("HOLMAR_MARK_STAMP_U");
    ASSERT_EQ(stamps.size(), 1);
    EXPECT_TRUE(At(stamps[0].attach.at, {100, 100}));

    Queue({PlatePick(proe::kItemSurface, 201, {150, 200}), Answer("pick", {100, 100}), Answer("cancel")});
    ulda.SYM_SymbolsAdd(2, "HOLMAR_LEADER_NOTE", "0", "1", "0", "", "Ra 3,2");
    const QList<proe::NoteData> notes = NotesOf("Ra 3,2");
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0].justification, 1);
    EXPECT_LT(notes[0].attach.at[0], 100) << "left of the elbow";
    // The shelf under the text 13.65 wide, 2 from the elbow: the even 16.
    EXPECT_EQ(SymbolsOf("HOLMAR_LEADER_16_R").size(), 1);

    // Without a leader the mouse position is the insertion point.
    Queue({PlatePick(proe::kItemSurface, 201, {150, 200}), Answer("move", {120, 130}), Answer("cancel")});
    QString direc;
    ulda.SYM_SymbolsAdd(2, "HOLMAR_SURFACE_2", "A", "0", "0", "", kFive, &direc);
    const QList<proe::SymbolData> signs = SymbolsOf("HOLMAR_SURFACE_2");
    ASSERT_EQ(signs.size(), 1);
    EXPECT_EQ(signs[0].attach.type, proe::kAttachOffset) << "on the surface";
    EXPECT_TRUE(At(signs[0].attach.at, {120, 130}));
}

TEST_F(UldaSymbolDriver, AHoleEdgeIsAskedForAgainUntilItIsRound)
{
    desktop::MsgBoxRecorder boxes;
    Queue({PlatePick(proe::kItemEdge, kStraightEdge), PlatePick(proe::kItemEdge, kHoleEdge),
           PlatePick(proe::kItemDatumAxis, kHoleAxis), Answer("cancel")});
    AsksFromNow();
    ulda.SYM_SymbolsAdd(3, "HOLMAR_HOLE", "2", "0", "0", "", "", nullptr, nullptr, false, panel);
    EXPECT_EQ(boxes.Prompts(), QStringList({"Выберите кромку отверстия"}));
    EXPECT_EQ(Asks(), QStringList({"Select|edge|select 2:104", "Select|edge|select 2:101", "Select|axis|select 4:110",
                                   "Select|edge|cancel"}));
    const QList<proe::SymbolData> holes = SymbolsOf("HOLMAR_HOLE");
    ASSERT_EQ(holes.size(), 1);
    EXPECT_EQ(holes[0].values, QStringList({"101"})) << "the round edge's";
    EXPECT_TRUE(holes[0].groups.contains("2/14"));
    EXPECT_EQ(holes[0].attach.type, proe::kAttachParametric);
    EXPECT_EQ(window.recounts, QList<qint16>({0}));
}

TEST_F(UldaSymbolDriver, AViewOfNoScaleSizesHolesAtItsSheetsScale)
{
    struct Case {
        double view, sheet;
        const char* size; // of Ø6.6 on paper
    };
    const QList<Case> cases = {{0.5, 2, "6"}, {0, 0.5, "6"}, {0, 0, "14"}};
    desktop::MsgBoxRecorder boxes;
    for (const Case& c : cases) {
        proe::ModelData drawing = SignDrawing();
        drawing.views[0].scale = c.view;
        drawing.sheets[0].scale = c.sheet;
        OpenSigns(drawing);
        Queue({PlatePick(proe::kItemEdge, kHoleEdge), PlatePick(proe::kItemDatumAxis, kHoleAxis), Answer("cancel")});
        ulda.SYM_SymbolsAdd(3, "HOLMAR_HOLE", "1");
        const QList<proe::SymbolData> holes = SymbolsOf("HOLMAR_HOLE");
        ASSERT_EQ(holes.size(), 1) << c.view << " " << c.sheet;
        EXPECT_TRUE(holes[0].groups.contains(QStringLiteral("1/") + c.size))
            << c.view << " " << c.sheet << ": " << holes[0].groups.join(",").toStdString();
    }
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));
}

TEST_F(UldaSymbolDriver, ARotatedViewSignGoesAboveTheViewWhereverItIsPicked)
{
    // The view spans (60, 120) to (220, 260).
    Queue({ViewPick(kPlateView, {100, 150}), ViewPick(kPlateView, {210, 250}), Answer("cancel")});
    ulda.SYM_SymbolsAdd(6, "HOLMAR_VIEW_ROTATED");
    const QList<proe::SymbolData> signs = SymbolsOf("HOLMAR_VIEW_ROTATED");
    ASSERT_EQ(signs.size(), 2);
    for (const proe::SymbolData& sign : signs) {
        EXPECT_TRUE(At(sign.attach.at, {140, 270}));
        EXPECT_EQ(sign.attach.view, kPlateView);
    }
    const proe::LayerData* layer = LayerNamed("HOLMAR_SYMBOLS");
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->items.size(), 2);
}

TEST_F(UldaSymbolDriver, AViewArrowEndsWhenNoChildViewNoteIsPicked)
{
    Queue({ViewPick(kPlateView, {230, 190}), Answer("cancel")});
    AsksFromNow();
    ulda.SYM_SymbolsAdd(6, "HOLMAR_VIEW_DIRECTION");
    EXPECT_EQ(Asks(), QStringList({"Select|dwg_view|select view:2", "Select|any_note|cancel"}));
    EXPECT_TRUE(AdapterDrawing().symbols.isEmpty());
}

TEST_F(UldaSymbolDriver, TheCornerSignIsReplacedWithoutAPick)
{
    desktop::MsgBoxRecorder boxes;
    Queue({PlatePick(proe::kItemSurface, 201)});
    AsksFromNow();
    QString direc = "0";
    QString other = "0";
    ulda.SYM_SymbolsAdd(2, "HOLMAR_SURFACE_CONER", "A", "1", "1", "", kFive, &direc, &other);
    QList<proe::SymbolData> signs = SymbolsOf("HOLMAR_SURFACE_CONER");
    ASSERT_EQ(signs.size(), 1);
    EXPECT_TRUE(At(signs[0].attach.at, {391.5, 277})) << "in the corner, no leader or contour";
    EXPECT_TRUE(signs[0].groups.contains("CONTOUR/0"));

    const qint64 regenerates = Extra().regenerates;
    ulda.SYM_SymbolsAdd(2, "HOLMAR_SURFACE_CONER", "B", "0", "0", "", kFive, &direc, &other);
    signs = SymbolsOf("HOLMAR_SURFACE_CONER");
    ASSERT_EQ(signs.size(), 1) << "the old one went";
    EXPECT_TRUE(signs[0].groups.contains("TYPE/B"));
    EXPECT_EQ(NotesOf(kFive).size(), 1);
    EXPECT_GT(Extra().regenerates, regenerates);

    ulda.SYM_SymbolsAdd(2, "HOLMAR_SURFACE_CONER", "B", "0", "0", "", kFive, &direc, &other, true);
    EXPECT_TRUE(SymbolsOf("HOLMAR_SURFACE_CONER").isEmpty());
    EXPECT_TRUE(NotesOf(kFive).isEmpty());
    EXPECT_FALSE(LayerNamed("HOLMAR_SURFACE_CONER"));
    EXPECT_TRUE(Asks().isEmpty());
    EXPECT_EQ(Extra().answers.size(), 1) << "the selection was never asked for";
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));
}

#include "clsUldaSymbolDriverTest.moc"
