// The adapter's sheet, view and layer helpers, its model files and its
// texts of notes and symbols, on a stand-in session of the test's own.
#include "mavo/cad/proe/tests/UldaTestSupport.h"

#include "platform/desktop/MsgBox.h"
#include "platform/proe/Solid.h"

#include <QFile>

namespace {

using namespace ulda_fixtures;
using Access = clsUldaTestAccess;

class UldaSheets : public UldaTest {};

TEST_F(UldaSheets, GeometryOfTheCurrentSheetWithItsTransform)
{
    const proe::Drawing drawing = OpenDrawing();
    Access::SheetBox box;
    Access::SheetGeometry(drawing, box, 1);
    EXPECT_EQ(box.scale, 1);
    EXPECT_EQ(box.width, 420);
    EXPECT_EQ(box.height, 297);
    EXPECT_EQ(box.corner, (proe::Point{420, 297}));
    EXPECT_EQ(box.textHeight, 3.5);

    // Sheet 0 is the current sheet: sheet 2, an A4 at m00 0.5 from (10, 20).
    ASSERT_TRUE(drawing.CurrentSheetNumber(2));
    Access::SheetGeometry(drawing, box, 0);
    EXPECT_EQ(box.scale, 2);
    EXPECT_EQ(box.xOrigin, 10);
    EXPECT_EQ(box.yOrigin, 20);
    EXPECT_EQ(box.width, 210) << "the paper of the sheet asked";
    EXPECT_EQ(box.height, 297);
    EXPECT_EQ(box.corner, (proe::Point{400, 554}));
    // A sheet the drawing does not have reaches the caller.
    EXPECT_THROW(Access::SheetGeometry(drawing, box, 3), basic::BasicError);
}

TEST_F(UldaSheets, ViewOutlinesAndViewsAtOnePlace)
{
    proe::ModelData data = KorpusDrawing();
    data.views.append({9, QStringLiteral("TWIN"), 2, QString(), 1, data.views[0].outline});
    data.views.append({10, QStringLiteral("NEAR"), 1, QString(), 1, {{{60, 120}, {220, 262}}}});
    host.WriteModelFile(QStringLiteral("korpus.drw.4"), data);
    const proe::Drawing drawing = OpenDrawing();
    const QList<proe::View> views = drawing.List2DViews().Value().Items();
    ASSERT_EQ(views.size(), 4);
    Access::ViewBox box;
    Access::ViewOutline(views[0], box);
    EXPECT_EQ(box.width, 160);
    EXPECT_EQ(box.height, 140);
    EXPECT_EQ(box.xc, 140);
    EXPECT_EQ(box.yc, 190);
    EXPECT_EQ((std::array{box.xTop, box.yTop, box.xLeft, box.yLeft, box.xBottom, box.yBottom, box.xRight, box.yRight}),
              (std::array<double, 8>{140, 260, 60, 190, 140, 120, 220, 190}));

    EXPECT_TRUE(Access::IsSameViewOutline(views[0], views[0]));
    EXPECT_FALSE(Access::IsSameViewOutline(views[0], views[2])) << "equal centres on another sheet";
    EXPECT_FALSE(Access::IsSameViewOutline(views[0], views[3])) << "on one sheet, the centre 1 mm higher";
    EXPECT_FALSE(Access::IsSameViewOutline(views[0], std::nullopt));
    EXPECT_FALSE(Access::IsSameViewOutline(std::nullopt, std::nullopt));
}

TEST_F(UldaSheets, ALayerIsFoundOrMadeOnce)
{
    const proe::Drawing drawing = OpenDrawing();
    ASSERT_TRUE(ulda.IsDrawDoc());
    desktop::MsgBoxRecorder boxes;
    const auto layers = [&] {
        AdapterFlush();
        return drawing.ListItems(proe::kItemLayer).Value().Items().size();
    };
    const auto found = Access::LayerGetOrCreate(ulda, "holmar_tt");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Name().Value(), "HOLMAR_TT");
    EXPECT_EQ(layers(), 1) << "the layer there is taken, none made";
    const auto made = Access::LayerGetOrCreate(ulda, "HOLMAR_VN");
    const auto again = Access::LayerGetOrCreate(ulda, "HOLMAR_VN");
    ASSERT_TRUE(made && again);
    EXPECT_TRUE(*made == *again);
    EXPECT_EQ(layers(), 2);
    EXPECT_TRUE(boxes.Boxes().empty());

    // A name the drawing cannot take.
    EXPECT_FALSE(Access::LayerGetOrCreate(ulda, "  "));
    EXPECT_EQ(boxes.Prompts(), QStringList({"Не доступен слой   "}));
}

TEST(UldaNoteLines, OneLineOfOneTextPerElement)
{
    const QList<proe::NoteTextLine> blank = Access::NoteTextLinesCreate({" "}, 0);
    ASSERT_EQ(blank.size(), 1);
    ASSERT_EQ(blank[0].size(), 1);
    EXPECT_EQ(blank[0][0].Text, " ");
    const QList<proe::NoteTextLine> two = Access::NoteTextLinesCreate({"1. Один", "2. Два"}, 0);
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[1][0].Text, "2. Два");
    EXPECT_TRUE(Access::NoteTextLinesCreate({"a", "b"}, 1).isEmpty());
}

class UldaFiles : public UldaTest {};

TEST_F(UldaFiles, RetrievalByKindWithVersions)
{
    ASSERT_TRUE(ulda.IsPEOpen());
    host.WriteModelFile(QStringLiteral("gear.prt.3"), Part(QStringLiteral("GEAR_3")));
    host.WriteModelFile(QStringLiteral("gear.prt.12"), Part(QStringLiteral("GEAR_12")));
    host.WriteModelFile(QStringLiteral("gear.prt.14"), Part(QStringLiteral("GEAR_14")));
    host.WriteModelFile(QStringLiteral("frame.ASM"), Assembly({}));
    desktop::MsgBoxRecorder boxes;

    const auto gear = Access::RetrieveModel(ulda, host.Path("gear.prt.12"));
    ASSERT_TRUE(gear);
    EXPECT_EQ(gear->Type().Value(), int(proe::Kind::Part));
    EXPECT_EQ(gear->Origin().Value(), host.Path("gear.prt.12")) << "that version, not the highest";
    EXPECT_EQ(gear->FullName().Value(), "GEAR_12");
    const auto frame = Access::RetrieveModel(ulda, host.Path("frame.ASM"));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Type().Value(), int(proe::Kind::Assembly));
    EXPECT_TRUE(boxes.Boxes().empty());

    EXPECT_FALSE(Access::RetrieveModel(ulda, host.Path("plan.dwg")));
    EXPECT_EQ(boxes.Prompts(), QStringList({"Не определен вид модели:\r\n" + host.Path("plan.dwg")}));
    boxes.Clear();
    EXPECT_FALSE(Access::RetrieveModel(ulda, host.Path("missing.drw")));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].prompt.startsWith("RetrieveModel: Retrieve: ")) << qPrintable(boxes.Boxes()[0].prompt);
    EXPECT_TRUE(boxes.Boxes()[0].prompt.endsWith("missing.drw: no such file"));
}

TEST_F(UldaFiles, ModelFilesByExtensionAndVersion)
{
    const struct {
        const char* name;
        bool solid;
    } cases[] = {{"a1.drw.3", true},  {"ESKD_A3h1.frm", true}, {"part.ipt", false}, {"/w/gear.PRT.12", true},
                 {"x.xpr", true},     {"x.XAS", true},         {"frame.asm", true}, {"notes.txt.2", false},
                 {"asm", false},      {"", false}};
    for (const auto& c : cases) {
        QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(ulda.IsProeSolid(name), c.solid) << c.name;
    }
    const struct {
        const char* name;
        const char* cut;
        const char* version;
    } versions[] = {{"a.prt.12", "a.prt", "12"}, {"a.prt", "a.prt", "kept"}, {"abc1", "abc1", "kept"},
                    {"x.y.prt.3", "x.y.prt", "3"}, {"a.prt.", "a.prt.", "kept"}};
    for (const auto& c : versions) {
        QString version = "kept";
        EXPECT_EQ(clsUlda::CutVersionNumber(QString::fromUtf8(c.name), version), QString::fromUtf8(c.cut)) << c.name;
        EXPECT_EQ(version, QString::fromUtf8(c.version)) << c.name;
    }
}

TEST_F(UldaFiles, OpeningAModelInSessionRetrievesNothing)
{
    ASSERT_TRUE(ulda.IsPEOpen());
    const proe::Model part = host.Retrieve(session, QStringLiteral("korpus.prt"));
    // A retrieval would lose the connection here, and the window with it.
    proe::ArmDrop(*host.Attach(), QStringLiteral("Session.Retrieve"), 1, proe::kConnectionLost);
    desktop::MsgBoxRecorder boxes;
    EXPECT_TRUE(ulda.OpenProeFile(host.Path("KORPUS.PRT.1")));
    AdapterFlush();
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join('\n'));
    const auto current = host.SessionOf(host.Connect()).CurrentModel().Value();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->ModelId(), part.ModelId());
}

TEST_F(UldaFiles, OpeningRetrievesAModelNotInSessionAndSaysWhatFails)
{
    ASSERT_TRUE(ulda.IsPEOpen());
    desktop::MsgBoxRecorder boxes;
    EXPECT_TRUE(ulda.OpenProeFile(host.Path("korpus.drw")));
    AdapterFlush();
    const auto current = host.SessionOf(host.Connect()).CurrentModel().Value();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->FileName().Value(), "korpus.drw");
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join('\n'));

    EXPECT_FALSE(ulda.OpenProeFile(QString()));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_FALSE(ulda.OpenProeFile(host.Path("gone.prt")));
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_TRUE(boxes.Boxes()[0].prompt.startsWith("RetrieveModel: "));
    EXPECT_EQ(boxes.Boxes()[1].prompt, "Не могу показать модель");
}

class UldaModelNotes : public UldaTest {
protected:
    UldaModelNotes()
    {
        OpenDrawing();
        EXPECT_TRUE(ulda.IsDrawDoc());
    }
    QStringList NoteLines(const QString& name)
    {
        AdapterFlush();
        const proe::Model part = session.ModelFromFileName(QStringLiteral("korpus.prt")).Value().value();
        const auto item = part.GetItemByName(proe::kItemModelNote, name).Value();
        return item ? proe::ModelNote(*item).Lines().Value() : QStringList{QStringLiteral("<none>")};
    }
};

TEST_F(UldaModelNotes, ReadWrittenShrunkGrownAndDeleted)
{
    std::optional<QStringList> lines;
    EXPECT_EQ(Access::TextSolidModelNote(ulda, "HOLMAR_TT1", lines, false),
              "1. HRC 40…45.\r\n2. Острые кромки притупить.\r\n3. *Размеры для справок.");
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->size(), 3);
    EXPECT_EQ(Access::TextSolidModelNote(ulda, "HOLMAR_TT2", lines, false), "");
    EXPECT_EQ(lines, QStringList{QString()});

    std::optional<QStringList> two = QStringList{"А", "Б"};
    EXPECT_EQ(Access::TextSolidModelNote(ulda, "HOLMAR_TT1", two, true), "");
    EXPECT_EQ(NoteLines("HOLMAR_TT1"), QStringList({"А", "Б"}));
    std::optional<QStringList> five = QStringList{"1", "2", "3", "4", "5"};
    Access::TextSolidModelNote(ulda, "HOLMAR_TT1", five, true);
    EXPECT_EQ(NoteLines("HOLMAR_TT1"), *five);

    // A missing note is made under its name; an empty variant deletes one
    // and changes nothing where there is none.
    std::optional<QStringList> made = QStringList{"Примечание"};
    Access::TextSolidModelNote(ulda, "HOLMAR_TT2", made, true);
    EXPECT_EQ(NoteLines("HOLMAR_TT2"), QStringList({"Примечание"}));
    std::optional<QStringList> none;
    Access::TextSolidModelNote(ulda, "HOLMAR_TT2", none, true);
    EXPECT_EQ(NoteLines("HOLMAR_TT2"), QStringList({"<none>"}));
    Access::TextSolidModelNote(ulda, "HOLMAR_TT3", none, true);
    EXPECT_EQ(NoteLines("HOLMAR_TT3"), QStringList({"<none>"}));
    EXPECT_EQ(NoteLines("HOLMAR_TT1"), *five);
    // An empty name does nothing, and reads as one empty element.
    std::optional<QStringList> unnamed = QStringList{"x"};
    EXPECT_EQ(Access::TextSolidModelNote(ulda, "", unnamed, false), "");
    EXPECT_EQ(unnamed, QStringList{QString()});
}

proe::NoteInstructions Note(const QList<QStringList>& lines)
{
    QList<proe::NoteTextLine> textLines;
    for (const QStringList& texts : lines) {
        proe::NoteTextLine line;
        for (const QString& text : texts)
            line.append(proe::NoteText{text});
        textLines.append(line);
    }
    return proe::NoteInstructions::Create(textLines);
}

TEST(UldaNoteTexts, ReadingStopsAtAReferenceAndSkipsLeadingEmptyLines)
{
    const struct {
        QList<QStringList> lines;
        QString result;
        QStringList texts;
    } cases[] = {
        {{{"1. Размеры ", "для справок."}, {"&HOLMAR_TT1"}, {"3. Не читается"}},
         "1. Размеры для справок.\r\n&HOLMAR_TT1", {"1. Размеры ", "для справок.", "&HOLMAR_TT1"}},
        {{{""}, {"А"}}, "А", {"", "А"}},
        {{{"А"}, {""}, {"Б"}}, "А\r\n\r\nБ", {"А", "", "Б"}},
        {{{"&", "x"}}, "&x", {"&", "x"}},
        {{{"см. &d12", "мм"}}, "см. &d12мм", {"см. &d12", "мм"}},
        {{{}}, "", {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result.toStdString());
        proe::NoteInstructions note = Note(c.lines);
        QStringList texts{"old"};
        EXPECT_EQ(Access::NoteTextLines(&note, texts, false), c.result);
        EXPECT_EQ(texts, c.texts);
    }
    proe::NoteInstructions empty;
    QStringList untouched{"old"};
    EXPECT_EQ(Access::NoteTextLines(&empty, untouched, false), "");
    EXPECT_EQ(untouched, QStringList{"old"});
    EXPECT_EQ(Access::NoteTextLines(nullptr, untouched, false), "");
}

TEST(UldaNoteTexts, WritingFillsTheTextsInOrder)
{
    proe::NoteInstructions note = Note({{"a", "b"}, {"c"}});
    QStringList texts{"1", "2", "3"};
    EXPECT_EQ(Access::NoteTextLines(&note, texts, true), "");
    EXPECT_EQ(note.Lines(), Note({{"1", "2"}, {"3"}}).Lines());
    // Instructions without a line get one from the first element.
    proe::NoteInstructions empty;
    QStringList one{"Новый"};
    Access::NoteTextLines(&empty, one, true);
    EXPECT_EQ(empty.Lines(), Note({{"Новый"}}).Lines());
    // Fewer elements than texts: written as far as the list reaches.
    QStringList short_{"x"};
    EXPECT_EQ(Access::NoteTextLines(&note, short_, true), "");
    EXPECT_EQ(note.Lines(), Note({{"x", "2"}, {"3"}}).Lines());
}

TEST(UldaSymbolTexts, ValuesReadAndWrittenInOrder)
{
    proe::SymbolInstructions symbol;
    symbol.TextValues = {{"POZ", "1"}, {"EDGE_ID", "12"}};
    QStringList values;
    EXPECT_EQ(Access::SymbolTextValues(&symbol, values, false), "1\r\n12");
    EXPECT_EQ(values, QStringList({"1", "12"}));
    QStringList one{"5"};
    Access::SymbolTextValues(&symbol, one, true);
    EXPECT_EQ(symbol.TextValues[0].Value, "5");
    EXPECT_EQ(symbol.TextValues[1].Value, "12") << "the array ran out";
    proe::SymbolInstructions none;
    EXPECT_EQ(Access::SymbolTextValues(&none, values, false), "");
    EXPECT_EQ(values, QStringList{QString()});
}

TEST(UldaViewNames, TheNameBeforeTheDash)
{
    const struct {
        const char* text;
        const char* name;
    } cases[] = {{"А-А", "А"},   {"А — А", "А"},      {"А (2:1)", "А"},     {"  Б1-Б1 (1:2) ", "Б1"},
                 {"Вид Г", "Вид Г"}, {" Д ", "Д"}, {"Е—Е (2:1)", "Е"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(Access::NameBeforeDash(QString::fromUtf8(c.text)), QString::fromUtf8(c.name)) << c.text;
}

} // namespace
