// The technical requirements of a drawing: written as notes or tables and
// read back, where the blocks stand, the table templates, the dimensions
// marked with asterisks and the point references of the drawing's texts.
#include "mavo/cad/proe/tests/UldaTestSupport.h"

#include "mavo/cad/catia/CommonMCADTT.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "platform/desktop/MsgBox.h"
#include "quorvanet/clsFunc.h"

#include <cmath>

namespace {

using namespace ulda_fixtures;
using Access = clsUldaTestAccess;

class UldaTT : public UldaTest {
protected:
    void SetUp() override
    {
        goFunc = std::make_shared<clsFunc>();
        gsAppPath = host.Path(QStringLiteral("program"));
        gsObjectTT = QStringLiteral("1");
        gbTTIndentedLine = false;
    }
    void TearDown() override
    {
        goFunc.reset();
        gsObjectTT = QStringLiteral("0");
        UldaTest::TearDown();
    }

    void OpenWith(const std::function<void(proe::ModelData&)>& change)
    {
        proe::ModelData data = KorpusDrawing();
        data.nextId = 1000;
        change(data);
        OpenNewDrawing(data);
    }
    void WriteTemplate(const QString& name, double rowHeight)
    {
        host.Write(QStringLiteral("program/Tables/") + name + QStringLiteral(".tbl"),
                   proe::WriteTableTemplate({name, 1, {rowHeight}, {185}}));
    }
    // The drawing as the adapter left it.
    QList<std::array<qint64, 2>> LayerItems(const proe::ModelData& data)
    {
        for (const proe::LayerData& layer : data.layers) {
            if (layer.name == QLatin1String("HOLMAR_TT"))
                return layer.items;
        }
        return {};
    }
    QStringList ModelNoteNames()
    {
        QStringList names;
        const proe::ModelData part =
            AdapterModel(session.ModelFromFileName(QStringLiteral("korpus.prt")).Value()->ModelId());
        for (const proe::ModelNoteData& note : part.modelNotes)
            names.append(note.name);
        return names;
    }

    const QStringList items{QStringLiteral("Твердость 40...45 HRC."), QStringLiteral("Острые кромки притупить."),
                            QStringLiteral("Покрытие Хим.Окс.прм.")};
};

proe::NoteData FreeNote(qint64 id, proe::Point at, const QString& text)
{
    proe::NoteData note;
    note.id = id;
    note.lines = {{{text}}};
    note.attach.at = at;
    return note;
}

TEST_F(UldaTT, InsertedBlocksReadBackInBothModes)
{
    const struct {
        const char* objectTT;
        bool modelTT;
        int kind;
    } cases[] = {{"0", false, proe::kItemDetailNote}, {"0", true, proe::kItemDetailNote},
                 {"1", false, proe::kItemTable},      {"1", true, proe::kItemTable}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("ObjectTT ") + c.objectTT + (c.modelTT ? " in model notes" : ""));
        OpenWith([](proe::ModelData&) {});
        gsObjectTT = QLatin1String(c.objectTT);
        QStringList written = items;
        ASSERT_TRUE(ulda.TT_Insert(written, 2, 20, 5, 3, 7, false, 1.5, c.modelTT, panel));

        const proe::ModelData stored = AdapterDrawing();
        const auto members = LayerItems(stored);
        ASSERT_EQ(members.size(), 2) << "one object per block, the earlier note gone";
        for (const auto& member : members)
            EXPECT_EQ(member[0], c.kind);
        EXPECT_EQ(ModelNoteNames().contains(QStringLiteral("HOLMAR_TT2")), c.modelTT);
        EXPECT_EQ(ModelNoteNames().contains(QStringLiteral("HOLMAR_TT1")), c.modelTT)
            << "the part's own HOLMAR_TT1 goes when the rows are not kept in the model";

        QStringList read;
        qint32 rows1 = -1, rows2 = -1;
        double x1 = -1, y1 = -1, x2 = -1, y2 = -1;
        ASSERT_TRUE(ulda.TT_Read(read, false, rows1, rows2, x1, y1, x2, y2, panel));
        EXPECT_EQ(read, items);
        EXPECT_EQ(rows1, 2);
        EXPECT_EQ(rows2, 1);
        EXPECT_EQ((std::array{x1, y1, x2, y2}), (std::array<double, 4>{20, 5, 3, 7}));
        EXPECT_EQ(panel->Text(), "");
    }
}

TEST_F(UldaTT, OffsetsFollowTheSheetTransformAndClampAtZero)
{
    // Sheet 1 at half scale with its origin moved: paper = drawing / 2 + (10, 20).
    const auto drawingPoint = [](double x, double y) { return proe::Point{(x - 10) * 2, (y - 20) * 2}; };
    OpenWith([&](proe::ModelData& data) {
        data.sheets[0].m00 = 0.5;
        data.sheets[0].origin = {10, 20};
        data.notes.removeIf([](const proe::NoteData& n) { return n.id == 20; });
        proe::TableData block1;
        block1.id = 70;
        block1.origin = drawingPoint(420 - 193 + 20, 75 + 5);
        block1.rows = {5};
        block1.columns = {100};
        proe::TableData second = block1;
        second.id = 71;
        second.origin = drawingPoint(420 - 150, 60);
        // Attached to another item: not a block.
        proe::NoteData attached = FreeNote(72, drawingPoint(40, 40), QStringLiteral("x"));
        attached.attach.type = proe::kAttachOffset;
        attached.attach.to = proe::RefData{};
        attached.attach.to->kind = proe::kItemTable;
        attached.attach.to->id = 3;
        // Left of and below the block 2 anchor.
        const proe::NoteData block2 = FreeNote(73, drawingPoint(420 - 375 - 4, 10 - 3), QStringLiteral("y"));
        data.tables += {block1, second};
        data.notes += {attached, block2};
        data.layers[0].items = {{proe::kItemTable, 70}, {proe::kItemTable, 71}, {proe::kItemDetailNote, 72},
                                {proe::kItemDetailNote, 73}};
    });
    ASSERT_TRUE(ulda.IsDrawDoc());
    std::optional<proe::Item> o1, o2;
    double x1 = -1, y1 = -1, x2 = -1, y2 = -1;
    ASSERT_TRUE(Access::TT_ModelItems(ulda, o1, o2, x1, y1, x2, y2));
    ASSERT_TRUE(o1 && o2);
    EXPECT_EQ(o1->ItemId(), 70) << "the first table right of the line, the second ignored";
    EXPECT_EQ(o2->ItemId(), 73) << "the attached note is no block";
    EXPECT_EQ((std::array{x1, y1, x2, y2}), (std::array<double, 4>{20, 5, 0, 0}));

    // Only block 2 found: block 1's offsets stay as they came.
    OpenWith([&](proe::ModelData& data) { data.FindNote(20)->attach.at = {420 - 375 + 12.6, 10}; });
    ASSERT_TRUE(ulda.IsDrawDoc());
    o1.reset();
    o2.reset();
    x1 = 7;
    y1 = 8;
    ASSERT_TRUE(Access::TT_ModelItems(ulda, o1, o2, x1, y1, x2, y2));
    EXPECT_FALSE(o1);
    EXPECT_EQ((std::array{x1, y1, x2, y2}), (std::array<double, 4>{7, 8, 13, 0}));
}

TEST_F(UldaTT, TablesComeFromTheSpacingsTemplate)
{
    WriteTemplate(QStringLiteral("TT_12"), 0.12);
    const struct {
        double spacing;
        double rowHeight;
        double columnWidth;
    } cases[] = {{1.5, 0.12, 185}, {1.25, 0.1, 0.1}, {3, 0.1, 0.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spacing);
        OpenWith([](proe::ModelData&) {});
        QStringList written = items;
        ASSERT_TRUE(ulda.TT_Insert(written, 0, 0, 0, 0, 0, false, c.spacing, false, panel));
        const proe::ModelData stored = AdapterDrawing();
        const auto members = LayerItems(stored);
        ASSERT_EQ(members.size(), 1) << "block 1 empty: block 2 alone";
        const proe::TableData* table = stored.FindTable(members[0][1]);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->rows, QList<double>{c.rowHeight});
        EXPECT_EQ(table->columns, QList<double>{c.columnWidth});
        EXPECT_EQ(table->origin, (proe::Point{420 - 375, 10}));
    }
}

TEST_F(UldaTT, ATableOfTheSpacingIsReusedCutToOneCell)
{
    OpenWith([](proe::ModelData& data) {
        proe::TableData old;
        old.id = 70;
        old.origin = {300, 200};
        old.rows = {0.1234, 5};
        old.columns = {50, 60};
        data.tables.append(old);
        data.layers[0].items = {{proe::kItemTable, 70}};
    });
    QStringList written = items;
    ASSERT_TRUE(ulda.TT_Insert(written, 3, 0, 0, 0, 0, false, 1.5, false, panel));
    const proe::ModelData stored = AdapterDrawing();
    const auto members = LayerItems(stored);
    ASSERT_EQ(members.size(), 1);
    EXPECT_EQ(members[0][1], 70) << "the same table";
    const proe::TableData* table = stored.FindTable(70);
    EXPECT_EQ(table->rows, QList<double>{0.1234});
    EXPECT_EQ(table->columns, QList<double>{50});
    EXPECT_EQ(table->origin, (proe::Point{420 - 193, 75}));

    // Another spacing replaces it; with no template the new table is made
    // without one.
    QStringList again = items;
    ASSERT_TRUE(ulda.TT_Insert(again, 3, 0, 0, 0, 0, false, 2, false, panel));
    const proe::ModelData replaced = AdapterDrawing();
    EXPECT_FALSE(replaced.FindTable(70));
    ASSERT_EQ(LayerItems(replaced).size(), 1);
}

TEST_F(UldaTT, EmptyBlockOneWithNotesKeepsTheFirstNoteAsABlank)
{
    gsObjectTT = QStringLiteral("0");
    OpenWith([](proe::ModelData& data) {
        data.notes.append(FreeNote(74, {100, 20}, QStringLiteral("старый блок 2")));
        data.layers[0].items.append({proe::kItemDetailNote, 74});
    });
    QStringList written = items;
    ASSERT_TRUE(ulda.TT_Insert(written, 0, 0, 0, 0, 0, false, 1, false, panel));
    const proe::ModelData stored = AdapterDrawing();
    ASSERT_EQ(LayerItems(stored).size(), 2);
    const proe::NoteData* first = stored.FindNote(20);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->lines.size(), 1);
    EXPECT_EQ(first->lines[0][0].text, " ");
    EXPECT_EQ(stored.FindNote(74)->lines.size(), 3) << "block 2's three rows";
}

TEST_F(UldaTT, AnUnknownObjectKindWritesNothing)
{
    gsObjectTT = QStringLiteral("2");
    OpenWith([](proe::ModelData&) {});
    ASSERT_TRUE(ulda.IsDrawDoc());
    const proe::ModelData before = AdapterDrawing();
    QStringList written = items;
    EXPECT_FALSE(ulda.TT_Insert(written, 2, 0, 0, 0, 0, false, 1, false, panel));
    const proe::ModelData after = AdapterDrawing();
    EXPECT_EQ(after.notes, before.notes);
    EXPECT_EQ(after.tables, before.tables);
}

TEST_F(UldaTT, ModelNotesAreReadWhenTheLayerHoldsNoBlock)
{
    // Block 2 alone, kept in the model as the editor wrote it.
    QStringList written = items;
    QString sTT1, sTT2;
    ASSERT_TRUE(TT_TextBlocks(written, sTT1, sTT2, 0, 0, 0, 0, 0, 0));
    proe::ModelData part = KorpusPart();
    part.modelNotes = {{9, QStringLiteral("HOLMAR_TT2"), sTT2.split(QStringLiteral("<Br/>"))}};
    host.WriteModelFile(QStringLiteral("korpus.prt.2"), part);
    OpenWith([](proe::ModelData& data) { data.layers.clear(); });
    QStringList read;
    qint32 rows1 = -1, rows2 = -1;
    double x1 = 1, y1 = 2, x2 = 3, y2 = 4;
    ASSERT_TRUE(ulda.TT_Read(read, false, rows1, rows2, x1, y1, x2, y2, panel));
    EXPECT_EQ(read, items);
    EXPECT_EQ(rows1, 0);
    EXPECT_EQ(rows2, 3);
    EXPECT_EQ((std::array{x1, y1, x2, y2}), (std::array<double, 4>{1, 2, 3, 4})) << "no block object, no offsets";

    // A part document: nothing read, one empty item.
    Open(QStringLiteral("korpus.prt"));
    EXPECT_FALSE(ulda.TT_Read(read, false, rows1, rows2, x1, y1, x2, y2, panel));
    EXPECT_EQ(read, QStringList{QString()});
}

TEST_F(UldaTT, DimensionsEndingInAsterisks)
{
    const QList<QStringList> texts{
        {QStringLiteral("{0:@D}{1:*}")},    {QStringLiteral("Ø20"), QStringLiteral("  {1:**}  ")},
        {QStringLiteral("**}")},            {QStringLiteral("R5***}")},
        {QStringLiteral("12****}")},        {QStringLiteral("12*****}")},
        {QStringLiteral("A*")},             {QStringLiteral("B**}\n")},
    };
    OpenWith([&](proe::ModelData& data) {
        data.dimensions.clear();
        qint64 id = 50;
        for (const QStringList& text : texts)
            data.dimensions.append({id++, 2, true, text});
    });
    ASSERT_TRUE(ulda.IsDrawDoc());
    std::array<qint32, 4> counts{9, 9, 9, 9};
    EXPECT_EQ(Access::TT_DimensionCount(ulda, counts), texts.size());
    EXPECT_EQ(counts, (std::array<qint32, 4>{1, 2, 1, 1}));
}

TEST_F(UldaTT, ReferencesOfNotesTablesAndSymbols)
{
    OpenWith([](proe::ModelData& data) {
        data.notes.append(FreeNote(75, {50, 50}, QStringLiteral("См. пп. 3, 5-7")));
        data.notes.append(FreeNote(76, {50, 60}, QStringLiteral("по п. 5")));
        proe::NoteData hidden = FreeNote(77, {50, 70}, QStringLiteral("п. 13"));
        hidden.displayed = false;
        data.notes.append(hidden);
        data.notes.append(FreeNote(78, {50, 80}, QStringLiteral("Сп. 14")));
        // A title-block cell of the format and a cell of an ordinary table.
        data.notes.append(FreeNote(79, {0, 0}, QStringLiteral("п. 9")));
        data.notes.back().cellOf = 3;
        data.tables[0].cells.append({2, 1, 79});
        proe::TableData list;
        list.id = 80;
        list.origin = {20, 200};
        list.rows = {8};
        list.columns = {40, 40};
        list.cells = {{1, 2, 81}};
        data.tables.append(list);
        data.notes.append(FreeNote(81, {0, 0}, QStringLiteral("см. п. 2")));
        data.notes.back().cellOf = 80;
        // A definition's note and symbols shown and hidden.
        data.notes.append(FreeNote(82, {0, 0}, QStringLiteral("п. 11")));
        data.notes.back().definition = 30;
        proe::SymbolData shown;
        shown.id = 83;
        shown.definition = 30;
        shown.values = {QStringLiteral(" п. 4 ")};
        shown.attach.at = {250, 150};
        proe::SymbolData off = shown;
        off.id = 84;
        off.displayed = false;
        off.values = {QStringLiteral("п. 12")};
        data.symbols = {shown, off};
    });
    EXPECT_EQ(ulda.TT_FindReferences(panel), (QList<qint16>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(panel->Text(), "");

    OpenWith([](proe::ModelData& data) { data.symbols.clear(); });
    EXPECT_EQ(ulda.TT_FindReferences(panel), QList<qint16>{0});
}

TEST_F(UldaTT, ReferencesStopAt5001Numbers)
{
    OpenWith([](proe::ModelData& data) {
        for (int k = 0; k < 6; ++k) {
            data.notes.append(FreeNote(100 + k, {50, 50},
                                       QStringLiteral("п. %1-%2").arg(k * 1000 + 1).arg(k * 1000 + 1000)));
        }
    });
    const QList<qint16> found = ulda.TT_FindReferences(panel);
    ASSERT_EQ(found.size(), 5001);
    EXPECT_EQ(found.front(), 1);
    EXPECT_EQ(found.back(), 5001);
}

TEST_F(UldaTT, ALostConnectionWhileSearchingShowsTheStepAndSearchesAgain)
{
    OpenWith([](proe::ModelData& data) { data.notes.append(FreeNote(75, {50, 50}, QStringLiteral("пп. 3, 4"))); });
    proe::ArmDrop(*host.Attach(), QStringLiteral("Note.GetInstructions"), 1, proe::kConnectionLost);
    desktop::MsgBoxRecorder boxes;
    EXPECT_EQ(ulda.TT_FindReferences(panel), (QList<qint16>{3, 4}));
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_TRUE(boxes.Prompts()[0].startsWith(QStringLiteral("TT_FindReferences: 4 "))) << qPrintable(boxes.Prompts()[0]);
}

} // namespace
