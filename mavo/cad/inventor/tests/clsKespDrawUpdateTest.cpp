// The assembly drawing update: which drawing each execution gets, the range
// of executions a drawing shows (and so its executions table), the leader
// notes that stand for items, and when the new item numbers become the old.
#include "mavo/cad/inventor/tests/KespSpecTest.h"

#include "platform/inventor/InventorAnnotations.h"

#include <QDir>

namespace {

using inventor::DocumentData;
using inventor::FixtureMaker;

class KespDrawUpdateTest : public KespSpecTest {
protected:
    // Executions of "АБВГ.1" numbered as given, their assemblies in folder.
    basic::StrArray2 Product(const QString& folder, const QStringList& numbers)
    {
        QStringList assemblies;
        for (qsizetype v = 0; v < numbers.size(); ++v)
            assemblies << (folder.isEmpty() ? QString() : folder + "/") + "Узел" + QString::number(v) + ".iam";
        basic::StrArray2 arrVar = Executions(assemblies);
        for (int v = 0; v < numbers.size(); ++v) {
            arrVar(4, v) = "АБВГ.1";
            arrVar(6, v) = numbers[v];
            arrVar(11, v) = "прежний";
        }
        return arrVar;
    }

    void Update(basic::StrArray2& arrVar, bool bItemsUpdate, bool bTableProdsUpdate)
    {
        appVer = 0;
        kesp.SP_DrawingUpdate(arrVar, QString(), bItemsUpdate, bTableProdsUpdate, "ITEM", "PART NUMBER",
                              "DESCRIPTION", sbOccu, appVer);
    }

    qint32 appVer = 0; // what the last update gave back

    bool HasExecutionsTable(const QString& drawing)
    {
        const inventor::Document document =
            host.application->Documents().Value().ItemByName(host.Path(drawing)).Value();
        std::optional<inventor::CustomTable> table;
        return kesp.TableProdsExist(inventor::AsDrawing(document)->Sheets().Item(1).Value(), table);
    }
};

TEST_F(KespDrawUpdateTest, EachExecutionFindsItsDrawingAndEachDrawingItsRange)
{
    const struct {
        const char* what;
        const char* folder;
        QStringList drawings;
        QStringList numbers;
        QStringList found;     // cell 11 after the run, by drawing index (-1: kept)
        QList<bool> tables;    // an executions table on each drawing
    } cases[] = {
        {"one group drawing", "Группа", {"АБВГ.1 СБ Сборка.idw"}, {"00", "01", "02"}, {"0", "0", "0"}, {true}},
        {"a drawing each", "Каждый", {"АБВГ.1 СБ База.idw", "АБВГ.1-01 СБ Один.idw", "АБВГ.1-02 СБ Два.idw"},
         {"00", "01", "02"}, {"0", "1", "2"}, {false, false, false}},
        {"0 and 1 on the base drawing, 2 on its own", "Раздел", {"АБВГ.1 СБ База.IDW", "АБВГ.1-02 СБ Два.idw"},
         {"00", "01", "02"}, {"0", "0", "1"}, {true, false}},
        {"a dotted number looks for its own drawing only", "Точка", {"АБВГ.1 СБ База.idw"}, {"00", "01.02"},
         {"0", "-1"}, {false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = QString::fromUtf8(c.folder);
        ASSERT_TRUE(QDir().mkpath(host.Path(folder)));
        for (const QString& drawing : c.drawings)
            host.WriteDocument(folder + "/" + drawing, FixtureMaker::Drawing(1));
        basic::StrArray2 arrVar = Product(folder, c.numbers);
        desktop::MsgBoxRecorder boxes;
        Update(arrVar, false, true);
        for (int v = 0; v < c.numbers.size(); ++v) {
            const int d = c.found[v].toInt();
            EXPECT_EQ(arrVar(11, v), d < 0 ? "прежний" : host.Path(folder + "/" + c.drawings[d])) << v;
        }
        for (qsizetype d = 0; d < c.drawings.size(); ++d)
            EXPECT_EQ(HasExecutionsTable(folder + "/" + c.drawings[d]), c.tables[d]) << d;
        EXPECT_EQ(appVer, 14) << "the caller receives the version of the Inventor that holds the drawings";
    }
}

TEST_F(KespDrawUpdateTest, ADesignationIsMatchedAsWrittenNotAsAPattern)
{
    host.WriteDocument("АБВГ.1 СБ Узел.idw", FixtureMaker::Drawing(1));
    basic::StrArray2 arrVar = Product("", {"00"});
    arrVar(4, 0) = "АБВГ*";
    Update(arrVar, false, true);
    EXPECT_EQ(arrVar(11, 0), "прежний");
    arrVar(4, 0) = "АБВГ.1";
    Update(arrVar, false, true);
    EXPECT_EQ(arrVar(11, 0), host.Path("АБВГ.1 СБ Узел.idw"));
}

TEST_F(KespDrawUpdateTest, AnExecutionNumberOfNoKnownFormEndsTheRun)
{
    host.WriteDocument("АБВГ.1 СБ Узел.idw", FixtureMaker::Drawing(1));
    clsOccu& rec = Record("Корпус:1", "Корпус.ipt");
    rec.Pozi = "8";
    basic::StrArray2 arrVar = Product("", {"1А"});
    sbOccu->Panels("state")->Text("занято");
    desktop::MsgBoxRecorder boxes;
    Update(arrVar, true, true);
    EXPECT_EQ(boxes.Prompts(), QStringList({"SP_DrawingUpdate: Type mismatch"}));
    EXPECT_EQ(sbOccu->Panels("state")->Text(), "");
    EXPECT_EQ(rec.PoziOld(), "") << "not a complete run";
}

TEST_F(KespDrawUpdateTest, OnlyACompleteRunMakesTheNewItemNumbersTheOldOnes)
{
    host.WriteDocument("АБВГ.1 СБ Узел.idw", FixtureMaker::Drawing(1));
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "stopped" : "complete");
        goArrOccu.resize(1);
        clsOccu& rec = Record("Корпус:1", "Корпус.ipt");
        rec.PoziOld("3");
        rec.Pozi = "8";
        basic::StrArray2 arrVar = Product("", {"00"});
        gbStop = stop;
        Update(arrVar, true, false);
        gbStop = false;
        EXPECT_EQ(rec.PoziOld(), stop ? "3" : "8");
    }
}

TEST_F(KespDrawUpdateTest, LeaderNoteItemsOfTheSheetGetTheirPlaceNumberAndQuantity)
{
    DocumentData drawing = FixtureMaker::Drawing(2);
    const QString kLine = "Клей БФ-2: X = 10 мм  Y = 20 мм";
    const auto leaderNote = [&](inventor::Point2 at) {
        inventor::NoteData note{drawing.NewId(), at, "5", inventor::LeaderData{{5, 5}, 0, false}, {}};
        note.attributeSets = {{"Kesp", {{"OccuNaim", inventor::kStringType, 0, kLine}}}};
        return note;
    };
    drawing.drawing.sheets[0].notes = {leaderNote({12.3, 4.06})};
    drawing.drawing.sheets[1].notes = {leaderNote({1, 1})};
    host.WriteDocument("АБВГ.1 СБ Узел.idw", drawing);
    clsOccu& glue = Record(kLine);
    glue.ThisLeaderNote = true;
    glue.ShIndex = 1;
    glue.Pozi = "7";
    glue.Mass = "0,01 кг";
    glue.OccuPosition = 6;

    basic::StrArray2 arrVar = Product("", {"00"});
    desktop::MsgBoxRecorder boxes;
    Update(arrVar, true, false);
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join("; ").toStdString();
    const QString kMoved = "Клей БФ-2: X = 123 мм  Y = 41 мм";
    EXPECT_EQ(glue.LineOld, kMoved);
    const inventor::DrawingNote note = SheetAt(1).DrawingNotes().Item(1).Value();
    EXPECT_EQ(note.Text().Value(), "7");
    const inventor::AttributeSet set = note.AttributeSets().Item("Kesp").Value();
    EXPECT_EQ(set.Item("OccuNaim").Value().Value().Value().toString(), kMoved);
    EXPECT_EQ(set.Item("OccuPosition").Value().Value().Value().toLongLong(), 6);
    EXPECT_EQ(set.Item("OccuKoli").Value().Value().Value().toString(), "0,01 кг");

    const inventor::DrawingNote other = SheetAt(2).DrawingNotes().Item(1).Value();
    EXPECT_EQ(other.Text().Value(), "5") << "no leader-note record on sheet 2";
    EXPECT_EQ(other.AttributeSets().Item("Kesp").Value().Item("OccuNaim").Value().Value().Value().toString(), kLine);
}

TEST_F(KespDrawUpdateTest, LeaderNotesWhoseRecordsHaveNoItemNumberKeepTheirTextAndAreNamed)
{
    // A material without a position and an excluded record, as the demo's grease.
    const QString kTexts[] = {"Смазка ЦИАТИМ-201 ГОСТ 6267-74", "Клей БФ-2 ГОСТ 12172-74"};
    const QString kLines[] = {"{Leader Note}: X = 300 мм  Y = 120 мм", "Клей БФ-2: X = 10 мм  Y = 20 мм"};
    const QString kPozi[] = {QString(), QString("—")};
    DocumentData drawing = FixtureMaker::Drawing(1);
    for (int i = 0; i < 2; ++i) {
        inventor::NoteData note{drawing.NewId(), {30, 12.0 + i}, kTexts[i], inventor::LeaderData{{18, 16}, 0, false}, {}};
        note.attributeSets = {{"Kesp", {{"OccuNaim", inventor::kStringType, 0, kLines[i]}}}};
        drawing.drawing.sheets[0].notes.append(note);
        clsOccu& rec = Record(kLines[i]);
        rec.ThisLeaderNote = true;
        rec.ShIndex = 1;
        rec.Pozi = kPozi[i];
    }
    host.WriteDocument("АБВГ.1 СБ Узел.idw", drawing);

    basic::StrArray2 arrVar = Product("", {"00"});
    desktop::MsgBoxRecorder boxes;
    Update(arrVar, true, false);
    ASSERT_EQ(boxes.Prompts().size(), 1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(SheetAt(1).DrawingNotes().Item(i + 1).Value().Text().Value(), kTexts[i]);
        EXPECT_TRUE(boxes.Prompts().first().contains(kTexts[i])) << boxes.Prompts().first().toStdString();
    }
}

} // namespace
