// Renaming a drawing's objects: the order in which views are named, the
// rename pairs, the report's agreement with its count, the replacement of
// old names in texts, and the whole command on a drawing with views in and
// out of line, sections, letter notes and a letter symbol.
#include "mavo/cad/proe/tests/UldaTestSupport.h"

#include "mavo/common/modSettings.h"
#include "platform/desktop/MsgBox.h"
#include "platform/proe/Solid.h"

namespace {

using namespace ulda_fixtures;
using Access = clsUldaTestAccess;
using Pairs = QList<clsUlda::RenamePair>;

TEST(UldaRenameRules, ViewPositionsSortUnnamedFirstThenLeftToRightThenUpperFirst)
{
    // Cells: section, view index, X, Y. Rows of zeros are views left unnamed.
    Access::ViewPosTable table{{-1, 0, 340, 40}, {0, 1, 0, 0}, {-1, 2, 220, 40}, {1, 3, 340, 160},
                               {-1, 4, 465, 50}, {0, 5, 0, 0}, {-1, 6, 280, 40}, {-1, 7, 220, 100}};
    Access::ViewPosSort(table);
    QList<int> order;
    for (const auto& row : table)
        order.append(int(row[1]));
    ASSERT_EQ(order.size(), 8);
    EXPECT_EQ(QList<int>(order.begin() + 2, order.end()), (QList<int>{7, 2, 6, 3, 0, 4}));
    EXPECT_EQ(table[0][2] + table[1][2], 0) << "the unnamed rows come first";

    // One row and an empty table are left alone.
    Access::ViewPosTable one{{-1, 0, 5, 5}};
    Access::ViewPosSort(one);
    EXPECT_EQ(one[0][2], 5);
}

TEST(UldaRenameRules, CountPhraseAgreesWithTheCount)
{
    const struct {
        const char* count;
        const char* word;
    } cases[] = {{"1", " виду:"}, {"21", " виду:"}, {"101", " виду:"}, {"11", " видам:"},
                 {"111", " видам:"}, {"2", " видам:"}, {"5", " видам:"}, {"10", " видам:"}};
    for (const auto& c : cases)
        EXPECT_EQ(Access::CountPhrase(c.count, " виду:", " видам:", "А, Б"),
                  QStringLiteral("Назначены имена ") + c.count + c.word + " А, Б")
            << c.count;
}

class UldaRenameTexts : public ::testing::Test {
protected:
    // The replacement with the pairs given; the lines changed in place.
    QStringList Replace(const Pairs& pairs, QStringList lines, QString* report = nullptr)
    {
        clsUlda ulda;
        Access::RenamePairs(ulda) = pairs;
        QString replaced;
        Access::ReplaceInLines(ulda, lines, replaced);
        if (report)
            *report = replaced;
        return lines;
    }
};

TEST_F(UldaRenameTexts, NamesAsWordsAndDesignationsAreReplacedOnce)
{
    const Pairs pairs{{"А", "Б"}, {"Б", "В"}};
    const struct {
        const char* line;
        const char* expected;
    } cases[] = {
        {"Разрез А-А", "Разрез Б-Б"},
        {"вид А (2:1)", "вид Б (2:1)"},
        {"Разрезы А-А и Б-Б", "Разрезы Б-Б и В-В"}, // the inserted Б is not taken up by the pair Б
        {"сечение А - А, Б — Б", "сечение Б - Б, В — В"},
        {"Разрез А -А; вид Б.", "Разрез Б -Б; вид В."},
        {"плоск. А", "плоск. Б"},
        {"сеч. А", "сеч. Б"},
        {"поверхн. А", "поверхн. Б"},
        {"черт. А", "черт. А"}, // a lone letter after another abbreviation is no name
        {"черт. А, Б", "черт. Б, В"}, // only the letter followed by a blank has that rule
        {"А-А(2:1)", " Б-Б(2:1)"},     // found at the line's start, which then begins with a blank
        {"А вид", "А вид"},            // a name opening the line otherwise is not found
        {"ВА ДА А1", "ВА ДА А1"},      // parts of other words and names stay
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Replace(pairs, {c.line}), QStringList{c.expected}) << c.line;
}

TEST_F(UldaRenameTexts, TheReportNamesEveryPatternThatMatched)
{
    QString report;
    EXPECT_EQ(Replace({{"А", "Б"}, {"Б", "В"}}, {"Разрезы А-А и Б-Б", "вид А"}, &report),
              (QStringList{"Разрезы Б-Б и В-В", "вид Б"}));
    EXPECT_EQ(report, "А --> Б, Б --> В, А --> Б");

    // No pair, an empty pair, or a pair without a new name replaces nothing.
    for (const Pairs& pairs : {Pairs{}, Pairs{{}}, Pairs{{"А", ""}}}) {
        EXPECT_EQ(Replace(pairs, {"Разрез А-А", "вид  А  "}, &report), (QStringList{"Разрез А-А", "вид  А"}));
        EXPECT_EQ(report, "");
    }
}

TEST(UldaRenameRules, PairsFillTheEmptyRowFirstAndSkipEmptyPairs)
{
    clsUlda ulda;
    Access::PairAdd(ulda, "", "");
    EXPECT_EQ(Access::RenamePairs(ulda), (Pairs{{}}));
    Access::PairAdd(ulda, "A", "Б");
    Access::PairAdd(ulda, "", "");
    Access::PairAdd(ulda, "Б", "Б");
    EXPECT_EQ(Access::RenamePairs(ulda), (Pairs{{"A", "Б"}, {"Б", "Б"}}));
}

// A part with two cross sections (Б id 10, А id 11) and three datums, and
// its drawing. Sheet 1: the main view 2 with a view to its right (5) and
// one below it (6), both in line; out of line a section view of Б (7) and
// a plain view (8); in line with the main view, a section view of А (9).
// Sheet 2: the view 10. Letter notes with leaders К, К, Л and Н12, a
// letter note М without one, a letter symbol Л, a text note and a symbol
// citing the names.
proe::ModelData RenamePart()
{
    proe::ModelData part = KorpusPart();
    part.crossSections = {{10, QStringLiteral("Б")}, {11, QStringLiteral("А")}};
    part.datums = {{2, proe::kItemDatumPlane, QStringLiteral("FRONT"), true},
                   {3, proe::kItemDatumPlane, QStringLiteral("TOP"), true},
                   {12, proe::kItemDatumAxis, QStringLiteral("A_1"), true}};
    return part;
}

proe::AttachData LeaderToSurface(qint64 view)
{
    proe::RefData surface;
    surface.kind = proe::kItemSurface;
    surface.id = 7;
    surface.view = view;
    surface.at = proe::Point{100, 50};
    surface.root = QStringLiteral("korpus.prt");
    return {proe::kAttachParametric, {100, 50}, view, surface};
}

proe::NoteData FreeNote(qint64 id, const QStringList& lines, proe::Point at, qint64 view = 0)
{
    proe::NoteData note;
    note.id = id;
    for (const QString& line : lines)
        note.lines.append({{line}});
    note.attach = {proe::kAttachFree, at, view, std::nullopt};
    return note;
}

proe::ModelData RenameDrawing()
{
    proe::ModelData data = KorpusDrawing();
    const auto view = [](qint64 id, const char* name, int sheet, proe::Point a, proe::Point b, qint64 section = 0) {
        proe::ViewData v{id, QString::fromUtf8(name), sheet, QStringLiteral("korpus.prt"), 1, {{a, b}}, section};
        return v;
    };
    data.views = {view(2, "MAIN", 1, {60, 120}, {140, 200}),       view(5, "RIGHT", 1, {180, 120}, {260, 200}),
                  view(6, "TOP", 1, {60, 20}, {140, 100}),         view(7, "SEC_B", 1, {180, 20}, {260, 60}, 10),
                  view(8, "VID_E", 1, {250, 20}, {310, 60}),       view(9, "SEC_A", 1, {300, 120}, {380, 200}, 11),
                  view(10, "DETAIL", 2, {10, 10}, {80, 90})};
    data.notes = {data.notes[0]}; // the format table's cell
    data.notes.append(FreeNote(20, {"&xsec_name-&xsec_name"}, {220, 15}, 7));
    data.notes.append(FreeNote(21, {"&XSEC_NAME-&XSEC_NAME (1:2)"}, {340, 115}, 9));
    // Letters: a capital, alone or with 1 to 99; the last three are none.
    for (const auto& [id, letter] : {std::pair{22, "К"}, std::pair{23, "К"}, std::pair{24, "Л"}, std::pair{27, "Н12"},
                                     std::pair{28, "к"}, std::pair{29, "КЛ"}, std::pair{41, "Н0"}}) {
        proe::NoteData note = FreeNote(id, {letter}, {90.0 + double(id), 100});
        note.leaders = {LeaderToSurface(2)};
        data.notes.append(note);
    }
    data.notes.append(FreeNote(25, {"М"}, {150, 100}));
    data.notes.append(FreeNote(26, {"Разрез Б-Б", "Разрезы Б-Б и А-А", "плоск. Б", "черт. Б", "Б-Б(2:1)", "вид К"},
                               {30, 250}));
    proe::SymbolData symbol;
    symbol.id = 40;
    symbol.definition = 30;
    symbol.values = {QStringLiteral("Л")};
    symbol.groups = {QStringLiteral("1/9")};
    symbol.attach = {proe::kAttachFree, {250, 150}, 2, std::nullopt};
    symbol.leaders = {LeaderToSurface(2)};
    proe::SymbolData cites = symbol;
    cites.id = 42;
    cites.values = {QStringLiteral("см. вид К")};
    cites.leaders.clear();
    data.symbols = {symbol, cites};
    data.dimensions.clear();
    data.nextId = 100;
    return data;
}

class UldaRename : public UldaTest {
protected:
    UldaRename()
    {
        language = gsViewNameLanguage;
        gsViewNameLanguage = QStringLiteral("0");
        host.WriteModelFile(QStringLiteral("korpus.prt.2"), RenamePart());
        host.WriteModelFile(QStringLiteral("korpus.drw.4"), RenameDrawing());
        drawing = OpenDrawing();
        part = session.ModelFromFileName(QStringLiteral("korpus.prt")).Value().value();
    }
    ~UldaRename() override { gsViewNameLanguage = language; }

    // The user's selection in the session before the command.
    void SelectDatums(const QList<qint64>& ids)
    {
        const proe::SelectionBuffer buffer = session.SelectionBuffer().Value();
        for (const qint64 id : ids) {
            proe::Selection s;
            s.SelItem = *part.GetItemById(proe::kItemDatumPlane, id).Value();
            s.PathRoot = QStringLiteral("korpus.prt");
            ASSERT_TRUE(buffer.AddSelection(s));
        }
        Flush();
    }
    QString Run(QList<bool> what, qint32 first = 0, bool onlyNotes = false, qint32 color = -1,
                const QString& align = QStringLiteral("2"))
    {
        desktop::MsgBoxRecorder boxes;
        ulda.RE_Rename(what, first, onlyNotes, color, align, true, panel);
        AdapterFlush();
        prompts = boxes.Prompts();
        return prompts.isEmpty() ? QStringLiteral("<no box>") : prompts.last();
    }
    QString NoteText(qint64 id) { return ulda_fixtures::NoteText(drawing, id); }
    // The test's own view of the session after a drop, which lost it too.
    void Reattach()
    {
        connection = host.Connect();
        session = host.SessionOf(*connection);
        drawing = proe::Drawing::From(session.ModelFromFileName(QStringLiteral("korpus.drw")).Value().value()).Value();
        part = session.ModelFromFileName(QStringLiteral("korpus.prt")).Value().value();
    }
    QStringList SectionNames()
    {
        QStringList names;
        const proe::Sequence<proe::NamedItem> sections = part.ListCrossSections().Value();
        for (const proe::NamedItem& s : sections.Items())
            names.append(s.Name().Value());
        return names;
    }
    QString DatumName(qint64 id)
    {
        return proe::NamedItem(*part.GetItemById(proe::kItemFeature, id).Value()).Name().Value();
    }
    // The view-name notes: their text, instructions and point.
    QList<proe::Note> ViewNameNotes()
    {
        QList<proe::Note> notes;
        const auto layer = drawing.GetItemByName(proe::kItemLayer, QStringLiteral("HOLMAR_VN")).Value();
        if (!layer)
            return notes;
        const proe::Sequence<proe::Item> items = proe::Layer(*layer).ListItems().Value();
        for (const proe::Item& item : items.Items())
            if (item.Type().Value() == proe::kItemDetailNote)
                notes.append(proe::Note(item));
        return notes;
    }
    QList<std::pair<int, qint64>> Selected()
    {
        QList<std::pair<int, qint64>> items;
        const proe::Sequence<proe::Selection> contents = session.SelectionBuffer().Value().Contents().Value();
        for (const proe::Selection& s : contents.Items())
            items.append({s.SelItem ? s.SelItem->Type().Value() : -1, s.SelItem ? s.SelItem->ID().Value() : -1});
        return items;
    }

    QString language;
    proe::Drawing drawing;
    proe::Model part;
    QStringList prompts;
};

// A drawing whose free note 77 stands for the part's model note
// "HOLMAR_SEC", which cites the section Б.
class UldaRenameModelNote : public UldaTest {
protected:
    UldaRenameModelNote()
    {
        proe::ModelData part = KorpusPart();
        part.modelNotes = {{9, QStringLiteral("HOLMAR_SEC"), {QStringLiteral("Разрез Б-Б"), QStringLiteral("вид К")}}};
        host.WriteModelFile(QStringLiteral("korpus.prt.2"), part);
        proe::ModelData data = KorpusDrawing();
        data.notes.append(FreeNote(77, {"&HOLMAR_SEC"}, {100, 120}));
        data.nextId = 100;
        host.WriteModelFile(QStringLiteral("korpus.drw.4"), data);
        drawing = OpenDrawing();
    }
    QStringList ModelNoteLines()
    {
        const auto solid = drawing.GetCurrentSolid().Value();
        const auto note = solid ? solid->GetItemByName(proe::kItemModelNote, "HOLMAR_SEC").Value() : std::nullopt;
        return note ? proe::ModelNote(*note).Lines().Value() : QStringList{"<no note>"};
    }

    proe::Drawing drawing;
};

TEST_F(UldaRenameModelNote, ANoteStandingForAModelNoteHasTheModelNoteRenamed)
{
    ASSERT_TRUE(ulda.IsDrawDoc(panel));
    Access::RenamePairs(ulda) = {{"Б", "А"}};
    QString replaced;
    Access::ReplaceInNotes(ulda, ulda.ArrayNotesID(panel), replaced, panel);
    AdapterFlush();
    EXPECT_EQ(ModelNoteLines(), (QStringList{"Разрез А-А", "вид К"}));
    EXPECT_EQ(ulda_fixtures::NoteText(drawing, 77), "&HOLMAR_SEC") << "the reference stays";
    EXPECT_EQ(replaced, "Б --> А") << "the model note read back changed";

    // Nothing to replace: the model note and the report stay as they were.
    Access::RenamePairs(ulda) = {{"Д", "Е"}};
    replaced.clear();
    Access::ReplaceInNotes(ulda, ulda.ArrayNotesID(panel), replaced, panel);
    AdapterFlush();
    EXPECT_EQ(ModelNoteLines(), (QStringList{"Разрез А-А", "вид К"}));
    EXPECT_EQ(replaced, "");
}

TEST_F(UldaRename, TheWholeDrawingIsRenamedAndItsTextsCiteTheNewNames)
{
    SelectDatums({2, 3});
    const QString report = Run({true, true, true}, 0, false, 3, QStringLiteral("2"));

    // Views: the section Б (view 7) first, the plain view 8, the section А
    // in line with the main view (9), then sheet 2; the main view and the
    // two views in line with it carry no name.
    EXPECT_TRUE(report.startsWith("Назначены имена 4 видам: А, Б, В, Г\r\n"
                                  "\r\nНазначены имена 2 базам: Д, Е\r\n"
                                  "\r\nНазначены имена 5 объектам чертежа: Ж, Ж, И, К, И\r\n"
                                  "\r\nЗамены на поле чертежа: Б --> А"))
        << qPrintable(report);
    EXPECT_EQ(prompts.size(), 1) << qPrintable(prompts.join('\n'));
    EXPECT_EQ(SectionNames(), (QStringList{"А", "В"})) << "Б → А and А → В without a clash";

    const QList<proe::Note> notes = ViewNameNotes();
    ASSERT_EQ(notes.size(), 2);
    const proe::NoteInstructions first = notes[0].GetInstructions().Value();
    EXPECT_EQ(first.Lines(), (QList<proe::NoteTextLine>{{proe::NoteText{"Б", 0, true}}}));
    ASSERT_TRUE(first.Color);
    const proe::ColorRGB rgb = session.StdColorRGB(3).Value();
    EXPECT_EQ(*first.Color, (std::array<double, 3>{rgb.Red, rgb.Green, rgb.Blue}));
    EXPECT_EQ(first.Leader.ItemAttachment.Point, (proe::Point{310, 60 + 2 * 3.5})) << "above the right edge";
    ASSERT_TRUE(first.Leader.ItemAttachment.InView);
    EXPECT_EQ(first.Leader.ItemAttachment.InView->ItemId(), 8);
    EXPECT_EQ(NoteText(notes[1].ItemId()), "Г");

    EXPECT_EQ(DatumName(2), "Д");
    EXPECT_EQ(DatumName(3), "Е");
    EXPECT_EQ(DatumName(12), "A_1") << "not selected";

    // One letter map over notes and symbols; a note without a leader stays.
    EXPECT_EQ(NoteText(22), "Ж");
    EXPECT_EQ(NoteText(23), "Ж");
    EXPECT_EQ(NoteText(24), "И");
    EXPECT_EQ(NoteText(27), "К");
    EXPECT_EQ(NoteText(25), "М");
    EXPECT_EQ(NoteText(28) + NoteText(29) + NoteText(41), "кКЛН0");
    const auto symbol = drawing.GetItemById(proe::kItemSymbolInstance, 40).Value();
    EXPECT_EQ(proe::SymbolInstance(*symbol).GetInstructions().Value().TextValues.value(0).Value, "И");

    EXPECT_EQ(NoteText(26), "Разрез А-А|Разрезы А-А и В-В|плоск. А|черт. Б| А-А(2:1)|вид Ж");
    const auto cites = drawing.GetItemById(proe::kItemSymbolInstance, 42).Value();
    EXPECT_EQ(proe::SymbolInstance(*cites).GetInstructions().Value().TextValues.value(0).Value, "см. вид Ж");
    EXPECT_EQ(NoteText(20), "&xsec_name-&xsec_name");

    const auto selected = Selected();
    for (const std::pair<int, qint64>& item :
         {std::pair{proe::kItemDatumPlane, qint64(2)}, {proe::kItemDatumPlane, 3}, {proe::kItemDetailNote, 22},
          {proe::kItemDetailNote, 24}, {proe::kItemSymbolInstance, 40}, {proe::kItemDetailNote, notes[0].ItemId()}})
        EXPECT_TRUE(selected.contains(item)) << item.first << " " << item.second;
    EXPECT_EQ(ulda.RenamePairs().value(0), (clsUlda::RenamePair{"Б", "А"}));
}

// The connection goes when the view step takes the view list: the step
// says so, connects anew and runs again, ending as a run without the loss.
TEST_F(UldaRename, AViewStepRestartedAfterALostConnectionEndsAsAnUninterruptedOne)
{
    proe::ArmDrop(*host.Attach(), QStringLiteral("Drawing.List2DViews"), 2, proe::kConnectionLost);
    const QString report = Run({true, false, false});
    Reattach();
    ASSERT_TRUE(prompts.value(0).startsWith("RE_RenameViews: 1 ")) << qPrintable(prompts.join('\n'));
    EXPECT_TRUE(report.startsWith("Назначены имена 4 видам: А, Б, В, Г\r\n")) << qPrintable(report);
    EXPECT_EQ(SectionNames(), (QStringList{"А", "В"}));
    const QList<proe::Note> notes = ViewNameNotes();
    ASSERT_EQ(notes.size(), 2) << "every view-name note on its layer";
    EXPECT_EQ(NoteText(notes[0].ItemId()), "Б");
    EXPECT_EQ(NoteText(notes[1].ItemId()), "Г");
    int noteCount = 0;
    for (const proe::Item& item : drawing.ListDetailItems(proe::kDetailNote, 0).Value().Items())
        noteCount += proe::Note(item).SymbolDef().Value() ? 0 : 1;
    EXPECT_EQ(noteCount, int(RenameDrawing().notes.size()) + 2) << "no note beside the layer's";
    EXPECT_TRUE(ulda.RE_NotesDelete(panel, false));
}

// The connection goes when the letter step looks at the symbols, after it
// has renamed the notes: the run after the reconnection counts them, names
// the symbol and the texts cite the new letters.
TEST_F(UldaRename, ALetterStepRestartedAfterALostConnectionEndsAsAnUninterruptedOne)
{
    proe::ArmDrop(*host.Attach(), QStringLiteral("Drawing.GetDetailItem"), 1, proe::kConnectionLost);
    const QString report = Run({false, false, true});
    Reattach();
    ASSERT_TRUE(prompts.value(0).startsWith("RE_RenameOther: 1 ")) << qPrintable(prompts.join('\n'));
    EXPECT_TRUE(report.startsWith("Назначены имена 5 объектам чертежа: А, А, Б, В, Б\r\n")) << qPrintable(report);
    EXPECT_EQ(NoteText(22) + NoteText(23) + NoteText(24) + NoteText(27), "ААБВ");
    const auto symbol = drawing.GetItemById(proe::kItemSymbolInstance, 40).Value();
    EXPECT_EQ(proe::SymbolInstance(*symbol).GetInstructions().Value().TextValues.value(0).Value, "Б");
    EXPECT_EQ(NoteText(26).section('|', 5, 5), "вид А") << "the texts cite the new letters";
    EXPECT_EQ(ulda.RenamePairs().size(), 3);
}

TEST_F(UldaRename, ARepeatedRunKeepsOneSetOfViewNameNotes)
{
    Run({true, false, false});
    ASSERT_EQ(ViewNameNotes().size(), 2);
    // The sections now bear the names they get again: named without change.
    const QString report = Run({true, false, false});
    EXPECT_TRUE(report.startsWith("Назначены имена 4 видам: А, Б, В, Г\r\n")) << qPrintable(report);
    EXPECT_EQ(ViewNameNotes().size(), 2);
    EXPECT_EQ(SectionNames(), (QStringList{"А", "В"}));
    EXPECT_EQ(ulda.RenamePairs().value(0), (clsUlda::RenamePair{"А", "А"}));

    // With only notes the earlier notes stay, and the section views get
    // notes of their own.
    Run({false, false, false}, 0, true);
    EXPECT_EQ(ViewNameNotes().size(), 6);
    EXPECT_EQ(SectionNames(), (QStringList{"А", "В"}));
}

TEST_F(UldaRename, TheNameIndexRunsOnAcrossTheStepsAndStopsAtTheLastName)
{
    // No datum selected: the letter notes take the names after the views.
    QString report = Run({true, true, true});
    EXPECT_TRUE(report.startsWith("Назначены имена 4 видам: А, Б, В, Г\r\n"
                                  "\r\nБазы для переименования не найдены\r\n"
                                  "\r\nНазначены имена 5 объектам чертежа: Д, Д, Е, Ж, Е\r\n"))
        << qPrintable(report);

    // From the last-but-one name only two views are named, nothing else.
    report = Run({true, true, true}, 238);
    EXPECT_TRUE(report.startsWith("Назначены имена 2 видам: Ю9, Я9\r\n"
                                  "\r\nБазы для переименования не найдены\r\n"
                                  "\r\nЗаметки с выносками для переименования не найдены\r\n"))
        << qPrintable(report);
}

TEST_F(UldaRename, UserSelectedViewsAreTheOnesLeftUnnamed)
{
    const proe::SelectionBuffer buffer = session.SelectionBuffer().Value();
    proe::Selection pick;
    const proe::Sequence<proe::View> views = drawing.List2DViews().Value();
    pick.SelView2D = views.Item(3).Value(); // the section view of Б
    ASSERT_TRUE(buffer.AddSelection(pick));
    Flush();
    const QString report = Run({true, false, false}, 0, false, -1, QStringLiteral("0"));
    // All other views, the main view and the views in line with it
    // included, in naming order: 2 (100, 160), 6 (100, 60), 5, 8, 9, 10.
    EXPECT_TRUE(report.startsWith("Назначены имена 6 видам: А, Б, В, Г, Д, Е\r\n")) << qPrintable(report);
    EXPECT_EQ(SectionNames(), (QStringList{"Б", "Д"}));
    const QList<proe::Note> notes = ViewNameNotes();
    ASSERT_EQ(notes.size(), 5);
    const proe::NoteInstructions first = notes[0].GetInstructions().Value();
    EXPECT_EQ(first.Leader.ItemAttachment.Point, (proe::Point{60, 207})) << "above the main view's left edge";
    EXPECT_FALSE(first.Color) << "the default colour";
}

TEST_F(UldaRename, NothingAskedGivesAnEmptyReportAndNoReplacement)
{
    EXPECT_EQ(Run({false, false, false}), "");
    EXPECT_EQ(NoteText(26), "Разрез Б-Б|Разрезы Б-Б и А-А|плоск. Б|черт. Б|Б-Б(2:1)|вид К");
    EXPECT_EQ(SectionNames(), (QStringList{"Б", "А"}));

    Open(QStringLiteral("korpus.prt"));
    EXPECT_EQ(Run({true, true, true}), "<no box>") << "no drawing: nothing done, no report";
}

TEST_F(UldaRename, ADatumWhoseNewNameIsTakenKeepsItsTemporaryName)
{
    ASSERT_TRUE(proe::NamedItem(*part.GetItemById(proe::kItemDatumAxis, 12).Value()).Name("Д"));
    SelectDatums({2, 3});
    const QString report = Run({false, true, false}, 4);
    ASSERT_EQ(prompts.size(), 3);
    EXPECT_EQ(prompts[0], "База FRONT_Д переименована в Д не будет,\r\n"
                          "в связи с существованием другого объекта с именем Д.\r\n"
                          "Переименуйте объект Д и повторите операцию.");
    EXPECT_TRUE(prompts[1].startsWith("Не удалось заменить временное имя базы FRONT_Д на Д\r\n"));
    EXPECT_TRUE(report.startsWith("Назначены имена 2 базам: FRONT_Д, Е\r\n")) << qPrintable(report);
    EXPECT_EQ(DatumName(2), "FRONT_Д");
    EXPECT_EQ(DatumName(3), "Е");
}

TEST_F(UldaRename, CrossSectionNamesLoseTheirTemporaryPart)
{
    ASSERT_TRUE(ulda.IsDrawDoc());
    const auto rename = [&](const QString& first, const QString& second) {
        const proe::Sequence<proe::NamedItem> sections = part.ListCrossSections().Value();
        ASSERT_TRUE(sections.Item(0).Value().Name(first));
        ASSERT_TRUE(sections.Item(1).Value().Name(second));
        Flush();
    };
    rename("B_A", "A_C");
    EXPECT_FALSE(ulda.RE_DeleteUnderline(panel));
    AdapterFlush();
    EXPECT_EQ(SectionNames(), (QStringList{"A", "C"}));

    // Any name with "_" inside is cut; one that begins or ends with it stays.
    rename("SEC_2", "_X");
    ulda.RE_DeleteUnderline(panel);
    AdapterFlush();
    EXPECT_EQ(SectionNames(), (QStringList{"2", "_X"}));
    rename("Y_", "Z");
    ulda.RE_DeleteUnderline(panel);
    AdapterFlush();
    EXPECT_EQ(SectionNames(), (QStringList{"Y_", "Z"}));

    proe::View view = drawing.List2DViews().Value().Item(3).Value();
    EXPECT_FALSE(ulda.RE_SetXSecName(view, "Д", "NONE"));
    EXPECT_TRUE(ulda.RE_SetXSecName(view, "Д", "Z"));
    AdapterFlush();
    EXPECT_EQ(SectionNames(), (QStringList{"Y_", "Z_Д"}));
}

} // namespace
