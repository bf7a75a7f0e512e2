// Position numbers on an assembly drawing: read into the records, written
// back with the new numbers, elbows of one leader restacked with the counts
// of their neighbours; and the number inside a position text.
#include "UldaTestSupport.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/desktop/MsgBox.h"
#include "quorvanet/clsFunc.h"

using namespace ulda_fixtures;
using proe::Point;

using Access = clsUldaTestAccess;

namespace {

proe::SymbolDefinitionData PoziDefinition(qint64 id, const QString& name, const QStringList& texts)
{
    proe::SymbolDefinitionData def;
    def.id = id;
    def.name = name;
    def.height = 5;
    def.variableTexts = texts;
    def.attachments = {{0, {0, 0}}};
    return def;
}

// A leader at the point, pointing at the first-level component.
proe::SymbolData PoziLeader(qint64 id, const Point& at, qint64 component)
{
    proe::SymbolData leader;
    leader.id = id;
    leader.definition = 30;
    leader.attach = {proe::kAttachFree, at, 2, std::nullopt};
    proe::RefData surface;
    surface.kind = proe::kItemSurface;
    surface.id = 7;
    surface.view = 2;
    surface.at = Point{180, 200};
    surface.root = QStringLiteral("reduktor.asm");
    surface.path = {component};
    leader.leaders = {{proe::kAttachParametric, {180, 200}, 2, surface}};
    return leader;
}

proe::SymbolData PoziOnLeader(qint64 id, qint64 definition, qint64 leader, const Point& at, const QStringList& values)
{
    proe::SymbolData symbol;
    symbol.id = id;
    symbol.definition = definition;
    symbol.values = values;
    proe::RefData to;
    to.kind = proe::kItemSymbolInstance;
    to.id = leader;
    symbol.attach = {proe::kAttachOffset, at, 0, to};
    return symbol;
}

} // namespace

class UldaPozi : public UldaTest {
protected:
    void SetUp() override
    {
        goFunc = std::make_shared<clsFunc>();
        gbStop = false;
        savedWidths = gsArrPoziSymbolWidth;
        gsArrPoziSymbolWidth.fill(QStringLiteral("3"));
        for (const char* name : {"vtulka", "shtift", "shaiba"})
            host.WriteModelFile(QString::fromLatin1(name) + QStringLiteral(".prt.1"),
                                proe_fixtures::Part(QString::fromLatin1(name).toUpper()));
        proe::ModelData assembly = proe_fixtures::Assembly({"korpus.prt", "vtulka.prt", "shtift.prt", "shaiba.prt"});
        // The bush sits between the pin (its child) and the washer (its parent).
        assembly.components[1].children = {14};
        assembly.components[1].parents = {15};
        host.WriteModelFile(QStringLiteral("reduktor.asm.1"), assembly);

        drawing = proe_fixtures::Drawing();
        drawing.definitions = {PoziDefinition(30, "HOLMAR_LEADER_0", {}),
                               PoziDefinition(31, "HOLMAR_ITEM_TEXT", {"POZ"}),
                               PoziDefinition(32, "HOLMAR_ITEM_ELBOW", {"POZ", "NAME"})};
        drawing.symbols = {PoziLeader(40, {150, 200}, 12), PoziOnLeader(41, 31, 40, {150, 200}, {"см. поз. 12"}),
                           PoziLeader(42, {100, 150}, 13), PoziOnLeader(43, 32, 42, {100, 150}, {"7", "VTULKA"}),
                           PoziOnLeader(44, 32, 42, {100, 150}, {"3", "SHTIFT"}),
                           PoziOnLeader(45, 32, 42, {100, 150}, {"12", "KORPUS"})};

        arrVar.ReDim(15, 0);
        arrVar(5, 0) = QStringLiteral("A");
        goArrOccu.clear();
        goArrOccu.push_back(std::make_unique<clsOccu>());
        const auto record = [](const char* name, const char* id, const char* pozi) {
            auto rec = std::make_unique<clsOccu>();
            rec->InstanceName = QString::fromLatin1(name);
            rec->Qualifier = QString::fromLatin1(id);
            rec->VarCode = QStringLiteral("A");
            rec->Pozi = QString::fromLatin1(pozi);
            goArrOccu.push_back(std::move(rec));
        };
        record("KORPUS", "12", "12");
        record("VTULKA", "13", "7");
        record("SHTIFT", "14", "3");
        record("SHAIBA", "15", "3");
    }
    void TearDown() override
    {
        gsArrPoziSymbolWidth = savedWidths;
        gbStop = false;
        goArrOccu.clear();
        goFunc.reset();
        UldaTest::TearDown();
    }

    // The drawing opened beside its assembly, as the adapter's current drawing.
    proe::Drawing OpenPozi()
    {
        host.Retrieve(session, QStringLiteral("reduktor.asm"));
        proe::Drawing d = OpenNewDrawing(drawing);
        EXPECT_TRUE(ulda.IsDrawDoc());
        return d;
    }
    void Run(bool update)
    {
        Access::ArrayPoziFromDraw(ulda, *clsUldaTestAccess::Drawing(ulda), arrVar, panel, update);
    }
    const proe::SymbolData& Symbol(qint64 id)
    {
        adapterDrawing = AdapterDrawing();
        const proe::SymbolData* symbol = adapterDrawing.FindSymbol(id);
        EXPECT_TRUE(symbol) << id;
        static const proe::SymbolData none;
        return symbol ? *symbol : none;
    }
    clsOccu& R(int r) { return *goArrOccu.at(size_t(r)); }

    proe::ModelData drawing;
    proe::ModelData adapterDrawing;
    basic::StrArray2 arrVar;
    std::array<QString, 16> savedWidths;
    QString savedAppPath;
};

TEST(UldaPoziText, NumberWithTheTextsAroundIt)
{
    goFunc = std::make_shared<clsFunc>();
    struct Case {
        const char* text;
        const char* number;
        const char* before;
        const char* after;
    };
    const QList<Case> cases = {
        {"12", "12", "", ""},
        {"12а", "12", "", "а"},
        {"12(4)", "12", "", "(4)"},
        {"см. поз. 12", "12", "см. поз. ", ""},
        {"Поз.3", "3", "поз.", ""},
        {"07", "", "", ""},
        {"???", "", "", ""},
        {"поз. 0", "", "", ""},
    };
    for (const Case& c : cases) {
        QString before = "x", after = "y";
        EXPECT_EQ(Access::PoziFromText(QString::fromUtf8(c.text), before, after), QString::fromUtf8(c.number))
            << c.text;
        EXPECT_EQ(before, QString::fromUtf8(c.before)) << c.text;
        EXPECT_EQ(after, QString::fromUtf8(c.after)) << c.text;
    }
    goFunc.reset();
}

TEST_F(UldaPozi, ReadingTakesTheNumbersShownByInstanceAndExecution)
{
    // The text symbol points at the housing, the elbows name their
    // components; a record of another execution keeps its number.
    drawing.symbols[1].values = {QStringLiteral("см. поз. 5")};
    drawing.symbols[5].values = {QStringLiteral("???"), QStringLiteral("SHAIBA")};
    R(4).VarCode = QStringLiteral("B");
    R(4).Pozi = QStringLiteral("9");
    OpenPozi();
    Run(false);
    EXPECT_EQ(R(1).PoziOld(), "5");
    EXPECT_EQ(R(2).PoziOld(), "7");
    EXPECT_EQ(R(3).PoziOld(), "3");
    EXPECT_EQ(R(4).PoziOld(), "") << "not of this execution";
    EXPECT_EQ(R(4).Pozi, "9");
    EXPECT_EQ(Symbol(41).values, QStringList({"см. поз. 5"})) << "reading changes no text";
}

TEST_F(UldaPozi, ReadingFindsUnknownNumbersEmpty)
{
    drawing.symbols[5].values = {QStringLiteral("???"), QStringLiteral("KORPUS")};
    drawing.symbols.removeAt(1);
    OpenPozi();
    Run(false);
    EXPECT_EQ(R(1).PoziOld(), "");
    EXPECT_EQ(R(1).Pozi, "");
}

TEST_F(UldaPozi, UpdatingKeepsTheTextAroundTheNumberAndElbowsInPlace)
{
    R(1).Pozi = QStringLiteral("15");
    R(3).Pozi = QStringLiteral("4");
    R(4).Pozi = QStringLiteral("8");
    drawing.symbols[4].values = {QStringLiteral("3(2)"), QStringLiteral("SHTIFT")};
    OpenPozi();
    Run(true);
    EXPECT_EQ(Symbol(41).values, QStringList({"см. поз. 15"}));
    EXPECT_EQ(Symbol(45).values, QStringList({"15", "KORPUS"}));
    EXPECT_EQ(Symbol(44).values, QStringList({"4(2)", "SHTIFT"})) << "the old count stays till the next update";
    EXPECT_EQ(Symbol(44).attach.at, Point({100, 150})) << "a changed elbow keeps its place";
    EXPECT_EQ(Symbol(45).attach.at, Point({100, 150}));
    EXPECT_EQ(Symbol(43).attach.at, Point({100, 140})) << "the unchanged one is stacked";
    EXPECT_EQ(R(1).PoziOld(), "15");
    EXPECT_EQ(R(3).PoziOld(), "4");
    EXPECT_EQ(R(4).PoziOld(), "") << "no symbol of its own";
}

TEST_F(UldaPozi, ElbowsOfOneLeaderStackInNumberOrderWithCounts)
{
    OpenPozi();
    Run(true);
    // 3, 7, 12 at 10, 20, 30 below the leader's point; the pin's number
    // is carried by two neighbours of the bush.
    EXPECT_EQ(Symbol(44).attach.at, Point({100, 140}));
    EXPECT_EQ(Symbol(43).attach.at, Point({100, 130}));
    EXPECT_EQ(Symbol(45).attach.at, Point({100, 120}));
    EXPECT_EQ(Symbol(44).values, QStringList({"3(2)", "SHTIFT"}));
    EXPECT_EQ(Symbol(43).values, QStringList({"7", "VTULKA"}));
    EXPECT_EQ(Symbol(45).values, QStringList({"12", "KORPUS"}));
    EXPECT_EQ(Symbol(41).values, QStringList({"см. поз. 12"}));
}

TEST_F(UldaPozi, DisplacedTextGoesBackOntoItsLeader)
{
    drawing.symbols[1].attach.at = {170, 210};
    OpenPozi();
    Run(false);
    EXPECT_EQ(Symbol(41).attach.at, Point({150, 200}));
    EXPECT_EQ(Symbol(41).values, QStringList({"см. поз. 12"}));
}

TEST_F(UldaPozi, SymbolThatDoesNotTakeTheTextLeavesTheRecords)
{
    // Both texts of this elbow share one name: the second overwrites the
    // first, so the number is not taken.
    drawing.definitions[2].variableTexts = {QStringLiteral("POZ"), QStringLiteral("POZ")};
    drawing.symbols.removeAt(1);
    R(1).PoziOld(QStringLiteral("12"));
    R(1).Pozi = QStringLiteral("15");
    OpenPozi();
    Run(true);
    EXPECT_EQ(R(1).PoziOld(), "12");
    EXPECT_EQ(R(1).Pozi, "15");
}

TEST_F(UldaPozi, LeadersWithTwoLinesAreNoPositionNumbers)
{
    drawing.symbols[0].leaders.append(drawing.symbols[0].leaders.front());
    R(1).Pozi = QStringLiteral("15");
    drawing.symbols.removeAt(5);
    OpenPozi();
    Run(true);
    EXPECT_EQ(Symbol(41).values, QStringList({"см. поз. 12"}));
}

TEST_F(UldaPozi, NewToOldByExactInstanceName)
{
    R(2).Pozi = QStringLiteral("8");
    EXPECT_EQ(ulda.PoziNewToOld(QStringLiteral("vtulka")), 0);
    EXPECT_EQ(R(2).PoziOld(), "");
    ulda.PoziNewToOld(QStringLiteral("VTULKA"));
    EXPECT_EQ(R(2).PoziOld(), "8");
}

TEST_F(UldaPozi, ParametricNumberIsALeaderWithTheTextOnIt)
{
    drawing.definitions.append(PoziDefinition(33, "HOLMAR_ITEM_LEADER", {}));
    drawing.symbols = {drawing.symbols.front()};
    OpenPozi();
    proe::Drawing& dwg = *clsUldaTestAccess::Drawing(ulda);
    const proe::SymbolInstance picked(*dwg.GetItemById(proe::kItemSymbolInstance, 40).Value());
    const proe::Selection surface = *picked.GetInstructions().Value().Placement.Leaders.front().AttachedGeometry;
    const proe::View view = dwg.List2DViews().Value().Items().front();
    desktop::MsgBoxRecorder boxes;
    ulda.SP_PoziPlaceParam(view, surface, {120, 220}, QStringLiteral("12"));
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));

    const proe::ModelData after = AdapterDrawing();
    ASSERT_EQ(after.symbols.size(), 3);
    const proe::SymbolData& leader = after.symbols[1];
    const proe::SymbolData& text = after.symbols[2];
    EXPECT_EQ(leader.definition, 33);
    EXPECT_EQ(leader.attach.type, proe::kAttachFree);
    EXPECT_EQ(leader.attach.at, Point({120, 220}));
    EXPECT_EQ(leader.attach.view, 2);
    ASSERT_EQ(leader.leaders.size(), 1);
    EXPECT_EQ(leader.leaders[0].type, proe::kAttachParametric);
    EXPECT_EQ(leader.leaders[0].to->path, QList<qint64>({12}));
    EXPECT_EQ(text.definition, 31);
    EXPECT_EQ(text.attach.type, proe::kAttachParametric);
    EXPECT_EQ(text.attach.to->id, leader.id);
    EXPECT_EQ(text.values, QStringList({"12"}));
}

TEST_F(UldaPozi, ParametricNumberWithoutTheLeaderDefinitionMakesNothing)
{
    savedAppPath = gsAppPath;
    gsAppPath = host.Path(QStringLiteral("program"));
    drawing.symbols = {drawing.symbols.front()};
    OpenPozi();
    desktop::MsgBoxRecorder boxes;
    ulda.SP_PoziPlaceParam(proe::View(), proe::Selection(), {120, 220}, QStringLiteral("12"));
    gsAppPath = savedAppPath;
    ASSERT_FALSE(boxes.Prompts().isEmpty());
    EXPECT_EQ(boxes.Prompts().last(), "Символ линии-выноски для номера позиции не доступен");
    EXPECT_FALSE(boxes.Prompts().join("\n").contains("Символ текста"));
    EXPECT_EQ(AdapterDrawing().symbols.size(), 1);
}

TEST_F(UldaPozi, ElbowGoesUnderTheLowestWithTheCountOfItsNeighbours)
{
    drawing.definitions.append(PoziDefinition(34, "HOLMAR_ITEM_ELBOW_0", {"POZ", "NAME"}));
    const QString savedCount = gsViewChildCount, savedPieces = gsViewPieces;
    gsViewChildCount = QStringLiteral("1");
    gsViewPieces = QStringLiteral("1");
    drawing.symbols[5].attach.at = {100, 120};
    OpenPozi();
    proe::Drawing& dwg = *clsUldaTestAccess::Drawing(ulda);
    proe::Selection lowest;
    lowest.SelItem = *dwg.GetItemById(proe::kItemSymbolInstance, 45).Value();
    desktop::MsgBoxRecorder boxes;
    const std::optional<proe::Selection> placed = Access::PoziPlace(ulda, lowest, QStringLiteral("SHAIBA"));
    gsViewPieces = QStringLiteral("0");
    const std::optional<proe::Selection> second = Access::PoziPlace(ulda, *placed, QStringLiteral("SHTIFT"));
    gsViewChildCount = savedCount;
    gsViewPieces = savedPieces;
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));
    ASSERT_TRUE(placed && second);

    const proe::SymbolData& elbow = Symbol(placed->SelItem->ItemId());
    EXPECT_EQ(elbow.definition, 34);
    EXPECT_EQ(elbow.values, QStringList({"3(2 шт.)", "SHAIBA"}));
    EXPECT_EQ(elbow.attach.type, proe::kAttachOffset);
    EXPECT_EQ(elbow.attach.to->id, 42) << "on the leader, not on the elbow above";
    EXPECT_EQ(elbow.attach.at, Point({100, 110}));
    const proe::SymbolData& next = Symbol(second->SelItem->ItemId());
    EXPECT_EQ(next.values, QStringList({"3(2)", "SHTIFT"}));
    EXPECT_EQ(next.attach.at, Point({100, 100}));
    EXPECT_EQ(R(4).PoziOld(), "3");
}

TEST_F(UldaPozi, ElbowNeedsALeaderAtTheTopOfItsChain)
{
    OpenPozi();
    proe::Drawing& dwg = *clsUldaTestAccess::Drawing(ulda);
    proe::Selection text;
    text.SelItem = *dwg.GetItemById(proe::kItemSymbolInstance, 41).Value();
    desktop::MsgBoxRecorder boxes;
    // The text symbol hangs on a leader, but no elbow definition of side 0
    // is there.
    savedAppPath = gsAppPath;
    gsAppPath = host.Path(QStringLiteral("program"));
    EXPECT_FALSE(Access::PoziPlace(ulda, text, QStringLiteral("KORPUS")));
    gsAppPath = savedAppPath;
    ASSERT_FALSE(boxes.Prompts().isEmpty());
    EXPECT_EQ(boxes.Prompts().last(), "Не доступен символ HOLMAR_ITEM_ELBOW_0");

    proe::Selection none;
    none.SelItem = *dwg.GetItemById(proe::kItemDetailNote, 20).Value();
    EXPECT_FALSE(Access::PoziPlace(ulda, none, QStringLiteral("KORPUS")));
    EXPECT_EQ(boxes.Prompts().last(), "Не определен символ полки с линией-выноской");
}

namespace {

proe::AnswerData PoziAnswer(const char* what, int kind = 0, qint64 id = 0, qint64 view = 0, Point at = {0, 0},
                            qint64 component = 0)
{
    proe::AnswerData answer;
    answer.what = QString::fromLatin1(what);
    answer.at = at;
    answer.pick.kind = kind;
    answer.pick.id = id;
    answer.pick.view = view;
    answer.pick.at = at;
    if (component) {
        answer.pick.root = QStringLiteral("reduktor.asm");
        answer.pick.path = {component};
    }
    return answer;
}

} // namespace

TEST_F(UldaPozi, PickedComponentsGetALeaderWithTheirNumberOnThePickedSide)
{
    drawing.definitions.append(PoziDefinition(35, "HOLMAR_ITEM_TEXT_R", {"POZ"}));
    drawing.definitions.append(PoziDefinition(36, "HOLMAR_ITEM_TEXT_L", {"POZ"}));
    drawing.symbols.clear();
    R(1).InstanceName = QStringLiteral("OTHER");
    OpenPozi();
    proe::Session& standIn = *connection->LinkOf()->SessionOf();
    // The bush picked right of its number, the housing (no record) left of it.
    for (const proe::AnswerData& answer :
         {PoziAnswer("select", proe::kItemSurface, 7, 2, {180, 200}, 13), PoziAnswer("pick", 0, 0, 0, {120, 220}),
          PoziAnswer("select", proe::kItemSurface, 7, 2, {100, 200}, 12), PoziAnswer("pick", 0, 0, 0, {160, 230})})
        ASSERT_TRUE(proe::QueueAnswer(standIn, answer));
    desktop::MsgBoxRecorder boxes;
    EXPECT_EQ(ulda.SP_PoziAdd(0, 0, -1, panel), 0);
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));
    EXPECT_EQ(panel->Text(), "");

    const proe::ModelData after = AdapterDrawing();
    ASSERT_EQ(after.symbols.size(), 4);
    const auto name = [&](const proe::SymbolData& s) { return after.FindDefinition(s.definition)->name; };
    EXPECT_TRUE(name(after.symbols[0]).endsWith("_R")) << qPrintable(name(after.symbols[0]));
    EXPECT_EQ(after.symbols[0].attach.at, Point({120, 220}));
    EXPECT_EQ(after.symbols[0].leaders.value(0).to->path, QList<qint64>({13}));
    EXPECT_EQ(name(after.symbols[1]), "HOLMAR_ITEM_TEXT_R");
    EXPECT_EQ(after.symbols[1].attach.to->id, after.symbols[0].id);
    EXPECT_EQ(after.symbols[1].values, QStringList({"7"}));
    EXPECT_TRUE(name(after.symbols[2]).endsWith("_L"));
    EXPECT_EQ(after.symbols[3].values, QStringList({"???"}));
    EXPECT_EQ(R(2).PoziOld(), "7");
}

TEST_F(UldaPozi, KindThreeHangsTheMountedComponentsUnderTheNewLeaderInNumberOrder)
{
    // The pin (3) and the washer (2) are mounted on the bush.
    proe::ModelData assembly = proe_fixtures::Assembly({"korpus.prt", "vtulka.prt", "shtift.prt", "shaiba.prt"});
    assembly.components[1].children = {14, 15};
    host.WriteModelFile(QStringLiteral("reduktor.asm.2"), assembly);
    R(4).Pozi = QStringLiteral("2");
    drawing.definitions.append(PoziDefinition(35, "HOLMAR_ITEM_TEXT_R", {"POZ"}));
    drawing.definitions.append(PoziDefinition(34, "HOLMAR_ITEM_ELBOW_R", {"POZ", "NAME"}));
    drawing.symbols.clear();
    OpenPozi();
    proe::Session& standIn = *connection->LinkOf()->SessionOf();
    for (const proe::AnswerData& answer :
         {PoziAnswer("select", proe::kItemSurface, 7, 2, {180, 200}, 13), PoziAnswer("pick", 0, 0, 0, {120, 220})})
        ASSERT_TRUE(proe::QueueAnswer(standIn, answer));
    const QString savedCount = gsViewChildCount;
    gsViewChildCount = QStringLiteral("0");
    desktop::MsgBoxRecorder boxes;
    ulda.SP_PoziAdd(3, 0, -1, panel);
    gsViewChildCount = savedCount;
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));

    const proe::ModelData after = AdapterDrawing();
    ASSERT_EQ(after.symbols.size(), 4) << "a leader, its number and two elbows";
    const proe::SymbolData& leader = after.symbols[0];
    EXPECT_EQ(after.symbols[1].values, QStringList({"7"}));
    const proe::SymbolData& first = after.symbols[2];
    const proe::SymbolData& second = after.symbols[3];
    EXPECT_EQ(first.definition, 34);
    EXPECT_EQ(first.values, QStringList({"2", "SHAIBA"}));
    EXPECT_EQ(second.values, QStringList({"3", "SHTIFT"}));
    for (const proe::SymbolData* elbow : {&first, &second}) {
        EXPECT_EQ(elbow->attach.type, proe::kAttachOffset);
        EXPECT_EQ(elbow->attach.to->id, leader.id) << "every elbow hangs on the leader";
    }
    EXPECT_EQ(first.attach.at, Point({120, 210})) << "a step under the leader";
    EXPECT_EQ(second.attach.at, Point({120, 200})) << "a step under the elbow above";
    EXPECT_EQ(R(2).PoziOld(), "7");
    EXPECT_EQ(R(3).PoziOld(), "3");
    EXPECT_EQ(R(4).PoziOld(), "2");
}

TEST_F(UldaPozi, ElbowOnAShelfOfAnotherViewIsRefused)
{
    drawing.definitions.append(PoziDefinition(34, "HOLMAR_ITEM_ELBOW_0", {"POZ", "NAME"}));
    OpenPozi();
    proe::Session& standIn = *connection->LinkOf()->SessionOf();
    for (const proe::AnswerData& answer :
         {PoziAnswer("select", proe::kItemSurface, 7, 2, {180, 200}, 15),
          PoziAnswer("select", proe::kItemSymbolInstance, 42, 8, {100, 150}),
          PoziAnswer("select", proe::kItemSurface, 7, 2, {180, 200}, 15),
          PoziAnswer("select", proe::kItemSymbolInstance, 45, 2, {100, 150})})
        ASSERT_TRUE(proe::QueueAnswer(standIn, answer));
    desktop::MsgBoxRecorder boxes;
    const QString savedCount = gsViewChildCount;
    gsViewChildCount = QStringLiteral("0");
    ulda.SP_PoziAdd(4, 0, -1, panel);
    gsViewChildCount = savedCount;
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_EQ(boxes.Prompts()[0], "Выноска должна указывать на этот же вид");
    const proe::ModelData after = AdapterDrawing();
    ASSERT_EQ(after.symbols.size(), 7) << "one elbow, for the second pick";
    EXPECT_EQ(after.symbols.back().values, QStringList({"3", "SHAIBA"}));
    EXPECT_EQ(after.symbols.back().attach.to->id, 42);
}

TEST_F(UldaPozi, DrawingUpdateRewritesTheNumbersOfTheCurrentDrawing)
{
    R(1).Pozi = QStringLiteral("15");
    OpenPozi();
    qint32 appVer = 0;
    ulda.SP_DrawingUpdate(arrVar, QString(), true, false, QString(), QString(), QString(), nullptr, appVer);
    EXPECT_EQ(Symbol(41).values, QStringList({"см. поз. 15"}));
    EXPECT_EQ(Symbol(45).values, QStringList({"15", "KORPUS"}));
    EXPECT_EQ(R(1).PoziOld(), "15");
    EXPECT_EQ(R(4).PoziOld(), "3") << "every record counts its number as shown";

    R(1).Pozi = QStringLiteral("16");
    ulda.SP_DrawingUpdate(arrVar, QString(), false, false, QString(), QString(), QString(), nullptr, appVer);
    EXPECT_EQ(Symbol(41).values, QStringList({"см. поз. 15"})) << "positions left as they are";
    EXPECT_EQ(R(1).PoziOld(), "16");
}
