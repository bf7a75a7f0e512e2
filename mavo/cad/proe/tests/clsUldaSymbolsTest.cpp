// Symbol definitions built in code, found by name or copied from the
// program's symbol files, the groups a symbol shows, symbols and notes made
// and attached on the drawing, and the leader they hang on.
#include "UldaTestSupport.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "platform/basic/Convert.h"
#include "platform/desktop/MsgBox.h"
#include "platform/proe/ModelWriter.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

using namespace ulda_fixtures;
using Access = clsUldaTestAccess;
using proe::Point;

namespace {

struct Attached {
    int kind;
    Point at;
    bool operator==(const Attached&) const = default;
};

struct Line {
    Point from, to;
    std::optional<int> color;
    bool operator==(const Line&) const = default;
};

void PrintTo(const Attached& a, std::ostream* out) { *out << a.kind << "@(" << a.at[0] << ", " << a.at[1] << ")"; }
void PrintTo(const Line& l, std::ostream* out)
{
    *out << "(" << l.from[0] << ", " << l.from[1] << ")-(" << l.to[0] << ", " << l.to[1] << ") colour "
         << (l.color ? std::to_string(*l.color) : std::string("none"));
}

bool Near(const Point& a, const Point& b) { return std::abs(a[0] - b[0]) < 1e-4 && std::abs(a[1] - b[1]) < 1e-4; }

QList<Attached> AttachmentsOf(const proe::SymbolDefinition& def)
{
    QList<Attached> result;
    const proe::DefinitionDescription description = def.GetInstructions().Value();
    for (const proe::DefinitionAttachment& a : description.Attachments)
        result.append({a.Type, a.At});
    return result;
}

QList<proe::EntityDescription> EntitiesOf(const proe::SymbolDefinition& def)
{
    QList<proe::EntityDescription> result;
    const proe::Sequence<proe::Entity> entities = def.ListItems(proe::kDetailEntity).Value();
    for (const proe::Entity& entity : entities.Items())
        result.append(entity.GetInstructions().Value());
    return result;
}

QList<Line> LinesOf(const proe::SymbolDefinition& def)
{
    QList<Line> result;
    for (const proe::EntityDescription& e : EntitiesOf(def)) {
        if (e.Curve == proe::kCurveLine)
            result.append({e.Start, e.End, e.Color});
    }
    return result;
}

bool SameAttachments(const QList<Attached>& got, const QList<Attached>& want)
{
    if (got.size() != want.size())
        return false;
    for (qsizetype i = 0; i < got.size(); ++i) {
        if (got[i].kind != want[i].kind || !Near(got[i].at, want[i].at))
            return false;
    }
    return true;
}

bool SameLines(const QList<Line>& got, const QList<Line>& want)
{
    if (got.size() != want.size())
        return false;
    for (qsizetype i = 0; i < got.size(); ++i) {
        if (!Near(got[i].from, want[i].from) || !Near(got[i].to, want[i].to) || got[i].color != want[i].color)
            return false;
    }
    return true;
}

proe::SymbolFileData SymbolFile(const QString& name, double height = 5,
                                const QList<proe::GroupData>& groups = {})
{
    proe::SymbolFileData symbol;
    symbol.definition.name = name;
    symbol.definition.height = height;
    symbol.definition.attachments = {{0, {0, 0}}};
    symbol.definition.variableTexts = {QStringLiteral("ID")};
    symbol.definition.groups = groups;
    proe::EntityData line;
    line.id = 2;
    line.line = {{{0, 0}, {4, 0}}};
    symbol.definition.entities = {line};
    symbol.nextId = 10;
    return symbol;
}

} // namespace

class UldaSymbols : public UldaDrawingTest {
protected:
    UldaSymbols()
    {
        // The session's symbol folder without a trailing separator, as a
        // configuration may give it.
        EXPECT_TRUE(session.SetConfigOption(QStringLiteral("pro_symbol_dir"), host.Path(QStringLiteral("symbols"))));
        QDir().mkpath(host.Path(QStringLiteral("symbols")));
        QDir().mkpath(host.Path(QStringLiteral("program/symbols")));
        savedAppPath = gsAppPath;
        gsAppPath = host.Path(QStringLiteral("program"));
        savedWidths = gsArrPoziSymbolWidth;
        gsArrPoziSymbolWidth.fill(QStringLiteral("3"));
        testDrawing = OpenDrawing();
        EXPECT_TRUE(ulda.IsDrawDoc());
    }
    ~UldaSymbols() override
    {
        gsAppPath = savedAppPath;
        gsArrPoziSymbolWidth = savedWidths;
    }

    void SessionSymbol(const QString& file, const proe::SymbolFileData& symbol)
    {
        host.Write(QStringLiteral("symbols/") + file, proe::WriteSymbol(symbol));
    }
    void ProgramSymbol(const QString& file, const proe::SymbolFileData& symbol)
    {
        host.Write(QStringLiteral("program/symbols/") + file, proe::WriteSymbol(symbol));
    }
    int DefinitionCount() { return int(Dwg().ListDetailItems(proe::kDetailSymbolDefinition, 0).Value().Items().size()); }
    proe::View MainView()
    {
        const proe::Sequence<proe::View> views = Dwg().List2DViews().Value();
        return views.Items().front();
    }
    // A pick of the drawing's note in the main view.
    proe::Selection Pick() { return NotePick(Point{150, 200}); }
    static proe::Selection Of(const proe::Item& item)
    {
        proe::Selection selection;
        selection.SelItem = item;
        return selection;
    }

    QString savedAppPath;
    std::array<QString, 16> savedWidths;
};

TEST_F(UldaSymbols, BuiltDefinitionsPerNameAtTheSheetScale)
{
    Sheet(2); // m00 0.5, so k = 2
    const double h = 8 * std::tan(3.14159 / 3) * 2;
    struct Case {
        const char* name;
        std::function<std::optional<proe::SymbolDefinition>(clsUlda&, const QString&)> build;
        QList<Attached> attachments;
        QList<Line> lines;
    };
    const auto leader = [](qint32 colour) {
        return [colour](clsUlda& u, const QString& n) { return Access::SymbolLeaderDefCreate(u, n, colour); };
    };
    const auto mark = [](clsUlda& u, const QString& n) { return Access::SymbolMarkDefCreate(u, n); };
    const QList<Line> triangle = {{{0, 0}, {32, 0}, 2}, {{32, 0}, {16, h}, 2}, {{16, h}, {0, 0}, 2}};
    const QList<Case> cases = {
        {"HOLMAR_LEADER_12_R", leader(3), {{0, {24, 0}}, {1, {0, 0}}, {2, {24, 0}}}, {{{0, 0}, {24, 0}, 3}}},
        {"HOLMAR_LEADER_12_L", leader(-1), {{0, {0, 0}}, {1, {0, 0}}, {2, {24, 0}}}, {{{0, 0}, {24, 0}, std::nullopt}}},
        {"HOLMAR_LEADER_0_R", leader(3), {{0, {0, 0}}}, {}},
        {"HOLMAR_LEADER_0", leader(3), {{0, {0, 0}}}, {}},
        {"HOLMAR_MARK_STAMP", mark, {{0, {16, 0}}, {1, {0, 0}}, {2, {32, 0}}}, triangle},
        {"HOLMAR_MARK_STAMP_L", mark, {{0, {0, 0}}, {1, {0, 0}}, {2, {32, 0}}}, triangle},
        {"HOLMAR_MARK_STAMP_R", mark, {{0, {32, 0}}, {1, {0, 0}}, {2, {32, 0}}}, triangle},
        {"HOLMAR_MARK_STAMP_U", mark, {{0, {16, h}}, {1, {16, h}}, {2, {16, h}}}, triangle},
        {"HOLMAR_LEADER_TWO_0_L",
         [](clsUlda& u, const QString& n) { return Access::SymbolLeaderDefCreate2(u, n, -1); },
         {{0, {0, 0}}, {1, {0, 0}}, {2, {0, 0}}},
         {{{0, 0}, {0, 0}, std::nullopt}}},
        {"HOLMAR_EDGE", [](clsUlda& u, const QString& n) { return Access::SymbolHoleEdgeDefCreate(u, n); },
         {{5, {0, 0}}}, {{{0, 0}, {0, 0.4}, std::nullopt}}},
        {"HOLMAR_NOTE_TOP_R", [](clsUlda& u, const QString& n) { return Access::SymbolNoteDefCreate(u, n); },
         {{0, {0.4, 0}}, {1, {0, 0}}, {2, {0.4, 0}}}, {{{0, 0}, {0.4, 0}, std::nullopt}}},
    };
    desktop::MsgBoxRecorder boxes;
    for (const Case& c : cases) {
        const auto def = c.build(ulda, QString::fromUtf8(c.name));
        ASSERT_TRUE(def) << c.name;
        EXPECT_EQ(def->GetInstructions().Value().Name, c.name);
        EXPECT_TRUE(SameAttachments(AttachmentsOf(*def), c.attachments))
            << c.name << ": " << testing::PrintToString(AttachmentsOf(*def));
        EXPECT_TRUE(SameLines(LinesOf(*def), c.lines)) << c.name << ": " << testing::PrintToString(LinesOf(*def));
    }
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));
}

TEST_F(UldaSymbols, BuildersRefuseNamesTheyDoNotDraw)
{
    desktop::MsgBoxRecorder boxes;
    const int before = DefinitionCount();
    EXPECT_FALSE(Access::SymbolLeaderDefCreate(ulda, "HOLMAR_LEADER_X_L", 1)) << "no number, no definition";
    EXPECT_FALSE(Access::SymbolMarkDefCreate(ulda, "HOLMAR_MARK_SIGN"));
    EXPECT_EQ(DefinitionCount(), before) << "nothing made";
    EXPECT_ANY_THROW(Access::SymbolLeaderDefCreate(ulda, "HOLMAR_LEADER", 1)) << "too few parts reach the caller";

    // A name of both kinds is a marking: a circle and an arc, one attachment.
    const auto marking = Access::SymbolMarkDefCreate(ulda, "HOLMAR_STAMP_MARK");
    ASSERT_TRUE(marking);
    EXPECT_TRUE(SameAttachments(AttachmentsOf(*marking), {{0, {8, 0}}}));
    const QList<proe::EntityDescription> items = EntitiesOf(*marking);
    ASSERT_EQ(items.size(), 2) << "one circle per call";
    EXPECT_EQ(items[0].Curve, proe::kCurveCircle);
    EXPECT_DOUBLE_EQ(items[0].Radius, 14);
    EXPECT_EQ(items[0].Color, 2);
    EXPECT_EQ(items[1].Curve, proe::kCurveArc);
    EXPECT_FALSE(items[1].Color);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(UldaSymbols, LookUpTakesTheDrawingsThenBuildsThenRetrieves)
{
    desktop::MsgBoxRecorder boxes;
    // Files that would answer every name, to show they are not asked first.
    SessionSymbol("holmar_item_text_r.sym", SymbolFile("HOLMAR_ITEM_TEXT_R", 9));
    SessionSymbol("holmar_leader_14_l.sym", SymbolFile("HOLMAR_LEADER_14_L", 9));
    SessionSymbol("holmar_leader_12_l.sym", SymbolFile("HOLMAR_LEADER_12_L", 9));
    SessionSymbol("HOLMAR_LEADER_1234_L.sym", SymbolFile("HOLMAR_LEADER_1234_L", 9));
    SessionSymbol("HOLMAR_MARK_MARK.sym", SymbolFile("HOLMAR_MARK_MARK", 9));

    const auto held = Access::SymbolDefGetOrLoad(ulda, "holmar_item_text_r", -1);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->ItemId(), 30) << "the drawing's own, case-free";
    const auto built = Access::SymbolDefGetOrLoad(ulda, "HOLMAR_LEADER_14_L", -1);
    ASSERT_TRUE(built);
    EXPECT_EQ(AttachmentsOf(*built).size(), 3) << "built, not the file's";
    const auto stamp = Access::SymbolDefGetOrLoad(ulda, "HOLMAR_MARK_STAMP_U", -1);
    ASSERT_TRUE(stamp);
    EXPECT_EQ(LinesOf(*stamp).size(), 3);

    // Patterns are case-sensitive and of one to three digits: the session's file.
    for (const char* name : {"holmar_leader_12_l", "HOLMAR_LEADER_1234_L", "HOLMAR_MARK_MARK"}) {
        const auto retrieved = Access::SymbolDefGetOrLoad(ulda, name, -1);
        ASSERT_TRUE(retrieved) << name;
        EXPECT_EQ(retrieved->GetInstructions().Value().Height, 9) << name;
    }
    const int count = DefinitionCount();
    EXPECT_EQ(Access::SymbolDefGetOrLoad(ulda, "HOLMAR_LEADER_14_L", -1)->ItemId(), built->ItemId());
    EXPECT_EQ(DefinitionCount(), count) << "found again, not made twice";
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(UldaSymbols, ProgramFileOfTheNewestVersionIsCopiedIntoTheSessionFolder)
{
    desktop::MsgBoxRecorder boxes;
    ProgramSymbol("HOLMAR_ITEM_TEXT.sym.2", SymbolFile("HOLMAR_ITEM_TEXT", 2));
    ProgramSymbol("HOLMAR_ITEM_TEXT.sym.10", SymbolFile("HOLMAR_ITEM_TEXT", 10));
    ProgramSymbol("HOLMAR_VIEW_NAME.sym", SymbolFile("HOLMAR_VIEW_NAME", 6));
    const auto text = Access::SymbolDefGetOrLoad(ulda, "HOLMAR_ITEM_TEXT", -1);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetInstructions().Value().Height, 10);
    // Inside the folder, though its option has no trailing separator.
    EXPECT_TRUE(QFileInfo::exists(host.Path("symbols/holmar_item_text.sym.10")));
    EXPECT_FALSE(QFileInfo::exists(host.Path("symbolsholmar_item_text.sym.10")));
    const auto name = Access::SymbolDefGetOrLoad(ulda, "HOLMAR_VIEW_NAME", -1);
    ASSERT_TRUE(name);
    EXPECT_TRUE(QFileInfo::exists(host.Path("symbols/holmar_view_name.sym")));

    // The session's own file goes before the program's.
    ProgramSymbol("HOLMAR_SURFACE_OTHER.sym", SymbolFile("HOLMAR_SURFACE_OTHER", 4));
    SessionSymbol("holmar_surface_other.sym.3", SymbolFile("HOLMAR_SURFACE_OTHER", 3));
    const auto other = Access::SymbolDefGetOrLoad(ulda, "HOLMAR_SURFACE_OTHER", -1);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->GetInstructions().Value().Height, 3);
    EXPECT_FALSE(QFileInfo::exists(host.Path("symbols/holmar_surface_other.sym"))) << "nothing copied";
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));

    EXPECT_FALSE(Access::SymbolDefGetOrLoad(ulda, "HOLMAR_NOWHERE", -1));
    const QString folder = host.Path("program/symbols") + QDir::separator();
    EXPECT_EQ(boxes.Prompts(),
              QStringList({"В папке:\r\n" + folder + "\r\nне найден символ:\r\nHOLMAR_NOWHERE"}));
}

TEST_F(UldaSymbols, HostileDefinitionNamesReachNoFile)
{
    desktop::MsgBoxRecorder boxes;
    // Beside the program's symbol folder, a file a crafted name would reach,
    // and one the copy would overwrite beside the session's folder.
    host.Write("program/secret.sym", proe::WriteSymbol(SymbolFile("SECRET")));
    host.Write("program/kept.sym", proe::WriteSymbol(SymbolFile("KEPT")));
    host.Write("kept.sym", "kept");
    for (const char* name : {"../secret", "..\\secret", "../kept", "a/b", ".."}) {
        EXPECT_FALSE(Access::SymbolDefGetOrLoad(ulda, name, -1)) << name;
    }
    EXPECT_EQ(boxes.Boxes().size(), 5u) << "each refused with the missing-symbol message";
    EXPECT_FALSE(QFileInfo::exists(host.Path("secret.sym")));
    EXPECT_EQ(QDir(host.Path("symbols")).entryList(QDir::Files), QStringList());
    QFile kept(host.Path("kept.sym"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "kept");
}

TEST_F(UldaSymbols, ElbowCopiesTakeTheShelfsAttachmentsAndItems)
{
    desktop::MsgBoxRecorder boxes;
    EXPECT_FALSE(Access::ElbowDefCopy(ulda, "HOLMAR_ITEM_ELBOW_R"));
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Prompts()[1], "Символ полки для номера позиции не доступен");
    boxes.Clear();

    proe::SymbolFileData elbow = SymbolFile("HOLMAR_ITEM_ELBOW");
    elbow.definition.attachments = {{0, {0, 0}}, {1, {0, 0}}, {2, {6, 0}}};
    proe::EntityData second;
    second.id = 3;
    second.line = {{{6, 0}, {6, 2}}};
    elbow.definition.entities.append(second);
    SessionSymbol("holmar_item_elbow.sym", elbow);
    const auto copy = Access::ElbowDefCopy(ulda, "holmar_item_elbow_r");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetInstructions().Value().Name, "HOLMAR_ITEM_ELBOW_R");
    EXPECT_EQ(AttachmentsOf(*copy), QList<Attached>({{0, {0, 0}}, {1, {0, 0}}, {2, {6, 0}}}));
    EXPECT_TRUE(SameLines(LinesOf(*copy), {{{0, 0}, {4, 0}, std::nullopt}, {{6, 0}, {6, 2}, std::nullopt}}));
    EXPECT_EQ(Access::ElbowDefCopy(ulda, "HOLMAR_ITEM_ELBOW_R")->ItemId(), copy->ItemId()) << "made once";
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(UldaSymbols, GroupChoiceFallsBackOnlyForTheFirstPair)
{
    const QList<proe::GroupData> groups = {
        {QStringLiteral("TYPE"), {{QStringLiteral("A"), {}}, {QStringLiteral("B"), {}}}},
        {QStringLiteral("LENGHT"), {{QStringLiteral("10"), {}}, {QStringLiteral("20"), {}}}},
        {QStringLiteral("CONTOUR"), {{QStringLiteral("0"), {}}, {QStringLiteral("1"), {}}}},
        {QStringLiteral("10"), {}},
    };
    SessionSymbol("holmar_surface_2.sym", SymbolFile("HOLMAR_SURFACE_2", 5, groups));
    const auto def = Access::SymbolDefGetOrLoad(ulda, "HOLMAR_SURFACE_2", -1);
    ASSERT_TRUE(def);
    const auto names = [](const proe::SymbolInstructions& i) {
        QStringList result;
        for (const proe::SymbolGroup& g : i.Groups)
            result.append(g.Name);
        return result;
    };
    struct Case {
        const char* text;
        QStringList pairs;
        bool chosen;
        QStringList shown;
    };
    const QList<Case> cases = {
        {"", {"NOPE", "B"}, true, {"TYPE", "B"}},
        {"", {"TYPE", "Z"}, true, {"TYPE", "A"}},
        {"", {"", "B", "", "20"}, false, {}},
        {"", {"", "", "NOPE", "1"}, false, {}},
        {"", {"", "", "LENGHT", "20", "CONTOUR", ""}, true, {"LENGHT", "20", "CONTOUR"}},
        {"", {"TYPE", "A", "NOPE", "1", "CONTOUR", "1"}, true, {"TYPE", "A", "CONTOUR", "1"}},
        {"12", {"TYPE", "B"}, true, {"10"}},
    };
    for (const Case& c : cases) {
        proe::SymbolInstructions instrs = proe::SymbolInstructions::Create(*def).Value();
        const auto p = [&](int i) { return c.pairs.value(i); };
        EXPECT_EQ(Access::SymbolGroupsSelect(&instrs, c.text, p(0), p(1), p(2), p(3), p(4), p(5)), c.chosen)
            << c.pairs.join(",").toStdString();
        EXPECT_EQ(instrs.GroupOption, c.chosen ? proe::kGroupsExplicit : proe::kGroupsAsDefined);
        EXPECT_EQ(names(instrs), c.shown) << c.pairs.join(",").toStdString();
    }
    // A definition without groups.
    const auto bare = Access::SymbolDefGetOrLoad(ulda, "HOLMAR_LEADER_0", -1);
    ASSERT_TRUE(bare);
    proe::SymbolInstructions none = proe::SymbolInstructions::Create(*bare).Value();
    EXPECT_FALSE(Access::SymbolGroupsSelect(&none, "", "TYPE", "A", "", "", "", ""));
    EXPECT_EQ(none.GroupOption, proe::kGroupsAsDefined);
}

TEST(UldaSymbolGroups, NamesOfTheGroupsShown)
{
    using Names = Access::GroupNames;
    Names result = QStringLiteral("stale");
    Access::SymbolGroupNames(nullptr, result);
    EXPECT_EQ(result, Names(QString()));
    const QList<proe::SymbolGroup> none;
    Access::SymbolGroupNames(&none, result);
    EXPECT_EQ(result, Names(QString()));
    const proe::SymbolGroup angle{"10", "", {{"90", "10", {}}}};
    const QList<proe::SymbolGroup> one = {angle};
    Access::SymbolGroupNames(&one, result);
    EXPECT_EQ(result, Names(QStringLiteral("10"))) << "one group: its name as a text";
    const QList<proe::SymbolGroup> shown = {angle, {"90", "10", {}}};
    Access::SymbolGroupNames(&shown, result);
    EXPECT_EQ(result, Names(std::array<QStringList, 2>{QStringList{"10"}, QStringList{"90"}}));
    const QList<proe::SymbolGroup> parents = {angle, {"TYPE", "", {{"A", "TYPE", {}}}}};
    Access::SymbolGroupNames(&parents, result);
    EXPECT_EQ(result, Names(std::array<QStringList, 2>{QStringList{""}, QStringList{""}})) << "no group qualifies";
}

TEST(UldaSymbolGroups, ElbowLengthOfATextAndEvenNumbers)
{
    const std::array<QString, 16> saved = gsArrPoziSymbolWidth;
    gsArrPoziSymbolWidth.fill(QStringLiteral("3"));
    const QList<std::pair<QString, QString>> lengths = {
        {"7", "6"}, {"12", "10"}, {"105", "12"}, {"12(4 шт.)", "30"}, {"???", "16"}, {"A", "8"}, {"", "4"}};
    for (const auto& [text, length] : lengths)
        EXPECT_EQ(Access::PoziElbowLength(text), length) << text.toStdString();
    for (int digit = 0; digit < 10; ++digit)
        gsArrPoziSymbolWidth[std::size_t(digit)] = basic::CStr(2.5);
    EXPECT_EQ(Access::PoziElbowLength("111"), "10") << "10.5 rounds to the even 10";
    EXPECT_EQ(Access::PoziElbowLength("1"), "6") << "5.5 rounds to 6";
    gsArrPoziSymbolWidth = saved;

    const QList<std::pair<QString, QString>> evens = {
        {"", "0"},  {"abc", "0"}, {"3", "4"}, {"4", "4"}, {"-3", "-2"}, {basic::CStr(2.5), "2"},
        {basic::CStr(3.2), "4"}, {"1E12", "0"}, {"2147483647", "0"}, {"2147483646", "2147483646"}};
    for (const auto& [text, even] : evens)
        EXPECT_EQ(Access::EvenNumberText(text), even) << text.toStdString();
}

TEST_F(UldaSymbols, SymbolsAreAttachedByTheirNameAndSelection)
{
    for (const char* name : {"HOLMAR_VIEW_ROTATED", "HOLMAR_SURFACE_1", "HOLMAR_BY_CONTOUR", "HOLMAR_MARK",
                             "HOLMAR_HOLE", "HOLMAR_SURFACE_3"})
        SessionSymbol(QString::fromLatin1(name) + ".sym", SymbolFile(name, 5));
    const proe::Selection pick = Pick();
    struct Case {
        bool selected;
        const char* name;
        const char* leader;
        int type;
        bool inView;
        int leaders;
    };
    const QList<Case> cases = {
        {false, "HOLMAR_HOLE", "1", proe::kAttachFree, false, 0},
        {false, "HOLMAR_SURFACE_3", "1", proe::kAttachFree, false, 0},
        {true, "HOLMAR_VIEW_ROTATED", "0", proe::kAttachFree, true, 0},
        {true, "HOLMAR_SURFACE_1", "0", proe::kAttachFree, false, 0},
        {true, "HOLMAR_SURFACE_1", "1", proe::kAttachFree, true, 1},
        {true, "HOLMAR_BY_CONTOUR", "", proe::kAttachFree, true, 1},
        {true, "HOLMAR_MARK_STAMP", "1", proe::kAttachFree, true, 1},
        {true, "HOLMAR_MARK", "1", proe::kAttachOffset, false, 0},
        {true, "HOLMAR_HOLE", "0", proe::kAttachParametric, false, 0},
        {true, "HOLMAR_SURFACE_3", "1", proe::kAttachOffset, false, 0},
    };
    desktop::MsgBoxRecorder boxes;
    for (const Case& c : cases) {
        double height = 0;
        const auto symbol = Access::SYM_SymbolCreate(ulda, c.selected ? std::optional(pick) : std::nullopt, c.name,
                                                     {120, 180}, c.leader, {}, height);
        ASSERT_TRUE(symbol) << c.name;
        const proe::PlacementRecord placement = symbol->GetInstructions().Value().Placement;
        EXPECT_EQ(placement.ItemAttachment.Type, c.type) << c.name << " " << c.leader;
        EXPECT_EQ(placement.ItemAttachment.InView.has_value(), c.inView) << c.name << " " << c.leader;
        EXPECT_EQ(placement.Leaders.size(), c.leaders) << c.name << " " << c.leader;
        if (placement.Leaders.size() == 1) {
            EXPECT_EQ(placement.Leaders[0].Type, proe::kAttachParametric);
        }
        if (c.name != QLatin1String("HOLMAR_MARK_STAMP")) {
            EXPECT_EQ(height, 5) << c.name;
        }
    }
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));

    double height = 0;
    EXPECT_FALSE(Access::SYM_SymbolCreate(ulda, pick, "HOLMAR_NOWHERE", {0, 0}, "0", {}, height));
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Prompts()[1], "Символ HOLMAR_NOWHERE не доступен");
}

TEST_F(UldaSymbols, NewSymbolsShowTheGroupsChosen)
{
    const QList<proe::GroupData> groups = {
        {QStringLiteral("TYPE"), {{QStringLiteral("A"), {}}, {QStringLiteral("B"), {}}}},
        {QStringLiteral("CONTOUR"), {{QStringLiteral("0"), {}}, {QStringLiteral("1"), {}}}}};
    SessionSymbol("holmar_surface_2.sym", SymbolFile("HOLMAR_SURFACE_2", 5, groups));
    double height = 0;
    const auto subOnly = Access::SYM_SymbolCreate(ulda, std::nullopt, "HOLMAR_SURFACE_2", {0, 0}, "0",
                                                  {"", "B", "", "1"}, height);
    ASSERT_TRUE(subOnly);
    EXPECT_EQ(subOnly->GetInstructions().Value().GroupOption, proe::kGroupsAsDefined) << "sub-groups alone choose nothing";
    const auto second = Access::SYM_SymbolCreate(ulda, std::nullopt, "HOLMAR_SURFACE_2", {0, 0}, "0",
                                                 {"", "", "CONTOUR", "1"}, height);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->ListGroups(1).Value().size(), 2) << "a second pair alone chooses";

    // A move onto a new attachment keeps them.
    const auto stamp = Access::SYM_SymbolCreate(ulda, std::nullopt, "HOLMAR_MARK_STAMP", {50, 50}, "0", {}, height);
    ASSERT_TRUE(stamp);
    Access::SymbolOffsetAttach(ulda, Of(*stamp), *second, {5, 5});
    const proe::SymbolInstructions moved = second->GetInstructions().Value();
    EXPECT_EQ(moved.Placement.ItemAttachment.Type, proe::kAttachOffset);
    EXPECT_EQ(second->ListGroups(1).Value().size(), 2);
    EXPECT_TRUE(Access::IsAttachedToDef(moved.Placement.ItemAttachment, "holmar_mark_stamp")) << "case-free";
    EXPECT_FALSE(Access::IsAttachedToDef(moved.Placement.ItemAttachment, "HOLMAR_MARK"));
    EXPECT_FALSE(Access::IsAttachedToDef(std::nullopt, "HOLMAR_MARK_STAMP"));
}

TEST_F(UldaSymbols, OffsetNotesAreRaisedByTheirLines)
{
    const double th = Dwg().TextHeight().Value();
    const proe::Selection pick = Pick();
    struct Case {
        const char* text;
        double heightIn;
        double raise; // in text heights
    };
    const QList<Case> cases = {
        {"Один", 0, 0.5}, {"", 0, 0.5}, {"Один\r\nДва", 0, 2}, {"1\r\n2\r\n3", 0, 3.5}, {"Один\r\nДва", 1, 0}};
    for (const Case& c : cases) {
        double width = 0, height = c.heightIn;
        const auto note = Access::SYM_NoteOffsetCreate(ulda, pick, {100, 100}, c.text, 2, width, height);
        ASSERT_TRUE(note) << c.text;
        const proe::Attachment at = note->GetInstructions().Value().Leader.ItemAttachment;
        EXPECT_EQ(at.Type, proe::kAttachOffset);
        EXPECT_NEAR(at.Point[1], 100 + c.raise * th * 2, 1e-9) << c.text;
        EXPECT_NEAR(at.Point[0], 100, 1e-9);
    }
}

TEST_F(UldaSymbols, NoteExtentsAreTheWidestLineAndTheSumOfHeights)
{
    double width = 0, height = 0;
    const auto note = Access::SYM_NoteFreeCreate(ulda, {100, 100}, "ab\r\nabcdef", 2, width, height);
    ASSERT_TRUE(note);
    const auto line = [&](int i) {
        const auto e = note->LineEnvelope(i).Value();
        return std::pair{e[0][1][0] - e[0][0][0], e[0][0][1] - e[1][0][1]};
    };
    double w = 0, h = 0;
    Access::NoteExtents(note, w, h);
    EXPECT_GT(line(1).first, line(0).first);
    EXPECT_DOUBLE_EQ(w, line(1).first) << "the second, longer line";
    EXPECT_DOUBLE_EQ(h, line(0).second + line(1).second);
    EXPECT_DOUBLE_EQ(width, w / 2) << "sheet measures";
    EXPECT_DOUBLE_EQ(height, h / 2);
    Access::NoteExtents(std::nullopt, w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);

    // No scale: the note is made, its measure fails with the message.
    desktop::MsgBoxRecorder boxes;
    EXPECT_TRUE(Access::SYM_NoteFreeCreate(ulda, {10, 10}, "x", 0, width, height));
    EXPECT_EQ(boxes.Prompts(), QStringList({"SYM_NoteFreeCreate: Division by zero"}));
}

TEST_F(UldaSymbols, MovedNotesKeepTheirReferences)
{
    double width = 0, height = 0;
    const auto note = Access::SYM_NoteFreeCreate(ulda, {100, 100}, "&G1", 1, width, height);
    ASSERT_TRUE(note);
    desktop::MsgBoxRecorder boxes;
    Access::NoteOffsetAttach(ulda, Pick(), *note, 2);
    const proe::NoteInstructions moved = note->GetInstructions(true).Value();
    EXPECT_EQ(moved.Lines()[0][0].Text, "&G1") << "the reference, not its value";
    EXPECT_EQ(moved.Leader.ItemAttachment.Type, proe::kAttachOffset);
    EXPECT_EQ(moved.Leader.ItemAttachment.Point, Point({100, 100}));
    EXPECT_EQ(moved.Justification, 2);
    EXPECT_TRUE(boxes.Boxes().empty());
    Access::NoteOffsetAttach(ulda, Pick(), *note, 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u) << "only a free note moves to an offset";
    EXPECT_TRUE(boxes.Prompts()[0].startsWith("NoteOffsetAttach: "));
}

TEST_F(UldaSymbols, SymbolsGoBesideTheNearestSideOfTheView)
{
    // The main view: (60, 120) to (220, 260), centre (140, 190), h / w = 0.875.
    struct Case {
        Point picked;
        const char* angle;
        Point at;
    };
    const QList<Case> cases = {
        {{220, 190}, "180", {228, 190}}, {{180, 225}, "180", {228, 190}}, {{180, 226}, "270", {140, 268}},
        {{180, 154}, "90", {140, 112}},  {{180, 155}, "180", {228, 190}}, {{140, 191}, "270", {140, 268}},
        {{140, 190}, "90", {140, 112}},  {{70, 190}, "0", {52, 190}},     {{100, 225}, "0", {52, 190}},
        {{100, 226}, "270", {140, 268}}, {{100, 154}, "90", {140, 112}},
    };
    const proe::View view = MainView();
    for (const Case& c : cases) {
        QString angle;
        const Point at = Access::ViewSidePosition(ulda, view, c.picked, angle);
        EXPECT_EQ(angle, c.angle) << c.picked[0] << ", " << c.picked[1];
        EXPECT_EQ(at, c.at) << c.picked[0] << ", " << c.picked[1];
    }
}

TEST_F(UldaSymbols, LeadersAreNamedByShelfAndSide)
{
    const std::optional<proe::Layer> layer = Dwg().CreateLayer("HOLMAR_LEADER_NOTE").Value();
    desktop::MsgBoxRecorder boxes;
    Point pt{150, 200};
    const auto leader = ulda.SYM_HolmarLeaderAdd(Pick(), pt, layer, "12", "L", 3);
    ASSERT_TRUE(leader);
    const proe::SymbolInstance symbol(*leader->SelItem);
    const proe::SymbolInstructions instrs = symbol.GetInstructions().Value();
    EXPECT_EQ(instrs.Definition()->GetInstructions().Value().Name, "HOLMAR_LEADER_12_L");
    EXPECT_EQ(LinesOf(*instrs.Definition()), QList<Line>({{{0, 0}, {12, 0}, 3}})) << "the elbow colour";
    EXPECT_EQ(instrs.Placement.ItemAttachment.Type, proe::kAttachFree);
    EXPECT_EQ(instrs.Placement.ItemAttachment.Point, Point({150, 200}));
    EXPECT_TRUE(instrs.Placement.ItemAttachment.InView);
    ASSERT_EQ(instrs.Placement.Leaders.size(), 1);
    EXPECT_EQ(instrs.Placement.Leaders[0].Type, proe::kAttachParametric);
    EXPECT_TRUE(symbol.IsDisplayed().Value());
    EXPECT_EQ(layer->ListItems().Value().Items().size(), 1);

    const auto zero = ulda.SYM_HolmarLeaderAdd(Pick(), pt, std::nullopt, "", "", -1);
    ASSERT_TRUE(zero);
    EXPECT_EQ(proe::SymbolInstance(*zero->SelItem).GetInstructions().Value().Definition()->GetInstructions().Value().Name,
              "HOLMAR_LEADER_0");
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join("\n"));

    // Two letters are no side: the name stays without one and is looked for
    // in the files.
    EXPECT_FALSE(ulda.SYM_HolmarLeaderAdd(Pick(), pt, std::nullopt, "12", "LR", -1));
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Prompts()[1], "Символ HOLMAR_LEADER_12 не доступен");
}

TEST_F(UldaSymbols, LeadersHangOnTheContourCircle)
{
    SessionSymbol("holmar_by_contour.sym", SymbolFile("HOLMAR_BY_CONTOUR", 6));
    Sheet(2);
    desktop::MsgBoxRecorder boxes;
    const int before = DefinitionCount();
    Point pt{150, 200};
    const auto circleOnly = ulda.SYM_HolmarLeaderAdd(Pick(), pt, std::nullopt, "", "L", -1, true);
    ASSERT_TRUE(circleOnly);
    EXPECT_EQ(DefinitionCount(), before + 1) << "the circle's definition only, no leader's";
    EXPECT_EQ(pt, Point({150, 200}));

    const auto circle = ulda.SYM_HolmarLeaderAdd(Pick(), pt, std::nullopt, "12", "L", -1, true);
    ASSERT_TRUE(circle);
    const proe::SymbolInstance circleSymbol(*circle->SelItem);
    EXPECT_EQ(circleSymbol.GetInstructions().Value().Definition()->GetInstructions().Value().Name, "HOLMAR_BY_CONTOUR");
    EXPECT_EQ(pt, Point({150 + 6 * 0.5 * 2, 200})) << "moved by half the circle at the sheet's scale";
    // The leader symbol hangs at an offset from the circle.
    const proe::Sequence<proe::Item> symbols = Dwg().ListItems(proe::kItemSymbolInstance).Value();
    const proe::SymbolInstance last(symbols.Items().back());
    const proe::SymbolInstructions hung = last.GetInstructions().Value();
    EXPECT_EQ(hung.Definition()->GetInstructions().Value().Name, "HOLMAR_LEADER_12_L");
    EXPECT_EQ(hung.Placement.ItemAttachment.Type, proe::kAttachOffset);
    EXPECT_TRUE(Access::IsAttachedToDef(hung.Placement.ItemAttachment, "HOLMAR_BY_CONTOUR"));

    Point unmoved{150, 200};
    ASSERT_TRUE(ulda.SYM_HolmarLeaderAdd(Pick(), unmoved, std::nullopt, "12", "LR", -1, true));
    EXPECT_EQ(unmoved, Point({150, 200})) << "no side, no move";
}
