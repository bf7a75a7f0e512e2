// The position references in a drawing's texts follow the new numbering when
// the drawings are updated: free notes, the cells of the tables that are not
// the format's and symbol texts, each kind by its option; numbers that trade
// places stay apart.
#include "mavo/cad/proe/tests/UldaTestSupport.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/desktop/MsgBox.h"
#include "quorvanet/clsFunc.h"

#include <tuple>

namespace {

using namespace ulda_fixtures;

// The korpus drawing citing positions 7, 9 and 3: the format's cell (note
// 4), a table of its own (11, its cell note 12), the free note 20 citing 7
// and 9 at once, the free note 21 on sheet 2, and a symbol's text.
proe::ModelData CitingDrawing()
{
    proe::ModelData data = KorpusDrawing();
    data.notes[0].lines = {{{QStringLiteral("поз. 7")}}};
    AddTable(data, 11, 12, 1, {20, 200}, QStringLiteral("см. поз. 7"));
    data.notes[1].lines = {{{QStringLiteral("1. См. поз. 7 и поз. 9.")}}, {{QStringLiteral("2. Прочее, поз. 3.")}}};
    data.notes[2].lines = {{{QStringLiteral("Поз. 9")}}};
    data.symbols = {proe_fixtures::Drawing().symbols.front()};
    data.symbols[0].values = {QStringLiteral("см. поз. 7")};
    data.symbols[0].leaders.clear();
    data.nextId = 100;
    return data;
}

class UldaPoziRenumber : public UldaTest {
protected:
    void SetUp() override
    {
        goFunc = std::make_shared<clsFunc>();
        gbStop = false;
        saved = std::make_tuple(gbPoziNotesUpdate, gbPoziSymbolsUpdate, gbPoziTablesUpdate);
        // 7 and 9 trade places, 3 becomes 4.
        goArrOccu.clear();
        goArrOccu.push_back(std::make_unique<clsOccu>());
        for (const auto& [name, shown, next] : {std::array<const char*, 3>{"KORPUS", "7", "9"},
                                                std::array<const char*, 3>{"VTULKA", "9", "7"},
                                                std::array<const char*, 3>{"SHTIFT", "3", "4"}}) {
            auto rec = std::make_unique<clsOccu>();
            rec->InstanceName = QString::fromLatin1(name);
            rec->PoziOld(QString::fromLatin1(shown));
            rec->Pozi = QString::fromLatin1(next);
            goArrOccu.push_back(std::move(rec));
        }
        arrVar.ReDim(15, 0);
        OpenNewDrawing(CitingDrawing());
    }
    void TearDown() override
    {
        std::tie(gbPoziNotesUpdate, gbPoziSymbolsUpdate, gbPoziTablesUpdate) = saved;
        goArrOccu.clear();
        goFunc.reset();
        UldaTest::TearDown();
    }
    void Options(bool notes, bool symbols, bool tables)
    {
        gbPoziNotesUpdate = notes;
        gbPoziSymbolsUpdate = symbols;
        gbPoziTablesUpdate = tables;
    }
    // What Execute runs after writing the models back: the drawing of the
    // session, with its position numbers.
    void DrawingUpdate()
    {
        qint32 appVer = 0;
        ulda.SP_DrawingUpdate(arrVar, QString(), true, false, QString(), QString(), QString(), nullptr, appVer);
    }
    // The texts of the notes, runs joined by "|", and of the symbol.
    QStringList Texts()
    {
        proe::ModelData data = AdapterDrawing();
        QStringList texts;
        for (const qint64 id : {4, 12, 20, 21}) {
            QStringList runs;
            for (const proe::TextLine& line : data.FindNote(id)->lines)
                for (const proe::TextData& run : line)
                    runs << run.text;
            texts << runs.join(u'|');
        }
        texts << data.FindSymbol(40)->values.join(u'|');
        return texts;
    }

    std::tuple<bool, bool, bool> saved;
    basic::StrArray2 arrVar;
};

const QStringList kAsCited{"поз. 7", "см. поз. 7", "1. См. поз. 7 и поз. 9.|2. Прочее, поз. 3.", "Поз. 9",
                           "см. поз. 7"};

TEST_F(UldaPoziRenumber, EachKindByItsOptionAndNeverTheFormatsCells)
{
    const struct {
        bool notes, symbols, tables;
        QStringList texts;
    } cases[] = {
        {false, false, false, kAsCited},
        {true, false, false,
         {"поз. 7", "см. поз. 7", "1. См. поз. 9 и поз. 7.|2. Прочее, поз. 4.", "Поз. 7", "см. поз. 7"}},
        {false, true, false, {"поз. 7", "см. поз. 7", kAsCited[2], "Поз. 9", "см. поз. 9"}},
        {false, false, true, {"поз. 7", "см. поз. 9", kAsCited[2], "Поз. 9", "см. поз. 7"}},
        {true, true, true,
         {"поз. 7", "см. поз. 9", "1. См. поз. 9 и поз. 7.|2. Прочее, поз. 4.", "Поз. 7", "см. поз. 9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.notes << c.symbols << c.tables);
        OpenNewDrawing(CitingDrawing());
        ASSERT_TRUE(ulda.IsDrawDoc());
        Options(c.notes, c.symbols, c.tables);
        desktop::MsgBoxRecorder boxes;
        ulda.SP_PoziRenumberInToDrawingTexts(panel);
        EXPECT_EQ(boxes.Prompts(), QStringList());
        EXPECT_EQ(Texts(), c.texts);
    }
}

// The drawing update renumbers the texts of a drawing without position
// symbols too; afterwards the records count their numbers as shown, so a
// second update finds nothing to change and 7 and 9 do not swap back.
TEST_F(UldaPoziRenumber, TheDrawingUpdateRenumbersOnceFromTheNumbersShown)
{
    Options(true, true, true);
    const QStringList renumbered{"поз. 7", "см. поз. 9", "1. См. поз. 9 и поз. 7.|2. Прочее, поз. 4.", "Поз. 7",
                                 "см. поз. 9"};
    // Without a status bar, as the drawing update allows.
    desktop::MsgBoxRecorder boxes;
    DrawingUpdate();
    EXPECT_EQ(boxes.Prompts(), QStringList());
    EXPECT_EQ(Texts(), renumbered);
    EXPECT_EQ(goArrOccu[1]->PoziOld(), "9");
    EXPECT_EQ(goArrOccu[2]->PoziOld(), "7");
    DrawingUpdate();
    EXPECT_EQ(Texts(), renumbered);
}

// Two executions with drawings of their own, both citing the housing's 7:
// the first drawing's position symbol of the housing is rewritten to 9,
// and still the second drawing's reference is renumbered from 7.
TEST_F(UldaPoziRenumber, EveryDrawingIsRenumberedFromTheNumbersAsRead)
{
    Options(true, false, false);
    proe::ModelData reduktor = proe_fixtures::Assembly({"../korpus.prt"});
    reduktor.components[0].instance = QStringLiteral("KORPUS");
    host.WriteModelFile(QStringLiteral("e1/reduktor.asm.1"), reduktor);
    reduktor.name = QStringLiteral("PRIVOD");
    host.WriteModelFile(QStringLiteral("e2/privod.asm.1"), reduktor);
    // Symbol 40 is the leader on the housing; 41 shows its number.
    proe::ModelData first = CitingDrawing();
    first.symbols = proe_fixtures::Drawing().symbols;
    proe::SymbolData number;
    number.id = 41;
    number.definition = 30;
    number.values = {QStringLiteral("7")};
    proe::RefData leader;
    leader.kind = proe::kItemSymbolInstance;
    leader.id = 40;
    number.attach = {proe::kAttachOffset, {250, 150}, 0, leader};
    first.symbols.append(number);
    first.currentModel = QStringLiteral("reduktor.asm");
    first.views[0].model = QStringLiteral("reduktor.asm");
    host.WriteModelFile(QStringLiteral("e1/reduktor.drw.1"), first);
    proe::ModelData second = CitingDrawing();
    second.name = QStringLiteral("PRIVOD");
    second.currentModel = QStringLiteral("privod.asm");
    second.views[0].model = QStringLiteral("privod.asm");
    host.WriteModelFile(QStringLiteral("e2/privod.drw.1"), second);
    Open(QStringLiteral("e1/reduktor.drw"));
    arrVar.ReDim(15, 1);
    arrVar(15, 0) = host.Path(QStringLiteral("e1/reduktor.asm"));
    arrVar(15, 1) = host.Path(QStringLiteral("e2/privod.asm"));

    desktop::MsgBoxRecorder boxes;
    DrawingUpdate();
    EXPECT_EQ(boxes.Prompts(), QStringList());
    EXPECT_EQ(arrVar(11, 1), host.Path(QStringLiteral("e2/privod.drw")));
    const auto drawing = [&](const char* file) {
        const proe::BaseSession own = clsUldaTestAccess::Connection(ulda)->Session().Value();
        const std::optional<proe::Model> model = own.ModelFromFileName(QString::fromLatin1(file)).Value();
        return model ? AdapterModel(model->ModelId()) : proe::ModelData();
    };
    proe::ModelData reduktorDrawing = drawing("reduktor.drw");
    proe::ModelData privodDrawing = drawing("privod.drw");
    ASSERT_TRUE(reduktorDrawing.FindSymbol(41) && reduktorDrawing.FindNote(20) && privodDrawing.FindNote(20));
    EXPECT_EQ(reduktorDrawing.FindSymbol(41)->values, QStringList({"9"}));
    EXPECT_EQ(reduktorDrawing.FindNote(20)->lines.value(0).value(0).text, "1. См. поз. 9 и поз. 7.");
    EXPECT_EQ(privodDrawing.FindNote(20)->lines.value(0).value(0).text, "1. См. поз. 9 и поз. 7.");
    EXPECT_EQ(goArrOccu[1]->PoziOld(), "9");
}

TEST_F(UldaPoziRenumber, ReadingTheDrawingRenumbersNothing)
{
    Options(true, true, true);
    ASSERT_TRUE(ulda.IsDrawDoc());
    clsUldaTestAccess::ArrayPoziFromDraw(ulda, *clsUldaTestAccess::Drawing(ulda), arrVar, panel, false);
    EXPECT_EQ(Texts(), kAsCited);
}

} // namespace
