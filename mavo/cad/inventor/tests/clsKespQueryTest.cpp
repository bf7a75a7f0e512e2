// The occurrence query over the executions: the assembly drawing of each
// execution, the executions table, the active document's kinds, a stop,
// and the demo product read end to end.
#include "mavo/cad/inventor/tests/KespAssemblyTest.h"

#include "platform/desktop/MsgBox.h"
#include "platform/inventor/DemoProduct.h"
#include "platform/inventor/InventorPartsLists.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

using inventor::DocumentData;
using inventor::FixtureMaker;

using KespQueryTest = KespAssemblyTest;

TEST_F(KespQueryTest, AssemblyDrawingOfAnExecutionIsFoundByItsDesignation)
{
    struct Case {
        const char* number;
        QStringList files;
        const char* found;
        const char* tried;
    } cases[] = {
        {"01", {"Б-01 СБ Узел.idw", "Б СБ Узел.idw"}, "Б-01 СБ Узел.idw", "Б-01 СБ"},
        {"01", {"Б СБ Узел.idw", "Б-02 СБ Узел.idw"}, "Б СБ Узел.idw", "Б СБ"},
        {"01", {"Б-01 СБ(2) Узел.idw"}, "Б-01 СБ(2) Узел.idw", "Б-01 СБ"},
        {"01", {"Б-01 СБ(12) Узел.idw"}, "Б-01 СБ(12) Узел.idw", "Б-01 СБ"},
        {"01", {"Б-01 СБ.idw", "Б-01 СБУзел.idw"}, "", "Б СБ"},
        {"001", {"Б-001 СБ Узел.idw"}, "Б-001 СБ Узел.idw", "Б-001 СБ"},
        {"01.02", {"Б-01.02 СБ Узел.idw", "Б СБ Узел.idw"}, "Б-01.02 СБ Узел.idw", "Б-01.02 СБ"},
        {"01.02", {"Б СБ Узел.idw"}, "", "Б-01.02 СБ"},
        {"00", {"Б-00 СБ Узел.idw", "Б СБ Узел.idw"}, "Б СБ Узел.idw", "Б СБ"},
        {"-1", {"Б СБ Узел.idw"}, "", ""},
        {"", {"Б СБ Узел.idw"}, "", ""},
        {"1а", {"Б СБ Узел.idw"}, "", ""},
        {"00", {"Б СБ Узел.IDW"}, "Б СБ Узел.IDW", "Б СБ"},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const QString folder = QStringLiteral("Сборки%1/").arg(++round);
        for (const QString& file : c.files)
            host.Write(folder + file, QByteArray());
        const QString assembly = host.Path(folder + "Б Узел.iam");
        QString tried = QStringLiteral("прежнее");
        const QString found = kesp.SP_FullFileNameVarDrawSB("Б", QString::fromUtf8(c.number), assembly, tried);
        EXPECT_EQ(found, *c.found ? host.Path(folder + QString::fromUtf8(c.found)) : QString());
        EXPECT_EQ(tried, QString::fromUtf8(c.tried));
    }
    // A designation is looked for as written, not as a pattern.
    host.Write("Скобки/Б1 СБ Узел.idw", QByteArray());
    QString tried;
    EXPECT_EQ(kesp.SP_FullFileNameVarDrawSB("Б[1]", "00", host.Path("Скобки/Б.iam"), tried), "");
    host.Write("Скобки/Б[1] СБ Узел.idw", QByteArray());
    EXPECT_EQ(kesp.SP_FullFileNameVarDrawSB("Б[1]", "00", host.Path("Скобки/Б.iam"), tried),
              host.Path("Скобки/Б[1] СБ Узел.idw"));
}

TEST_F(KespQueryTest, ExecutionsTableAndRecordZeroFromTheExecutionsDrawings)
{
    DocumentData top = FixtureMaker::Assembly(" АБВГ.000001.000 ", "Узел ");
    const QString top0 = Put("АБВГ.000001.000 Узел.iam", top);
    const QString top1 = Put("АБВГ.000001.000-01 Узел.iam", FixtureMaker::Assembly("АБВГ.000001.000-01", "Узел"));
    const QString draw0 = Put("АБВГ.000001.000 СБ Узел.idw", FixtureMaker::Drawing(1));
    const QString draw1 = Put("АБВГ.000001.000-01 СБ Узел.idw", FixtureMaker::Drawing(1));
    OpenModel("АБВГ.000001.000 Узел.iam", top);
    basic::StrArray2 arrVar = Executions({{QStringLiteral("А"), QStringLiteral("00"), top0},
                                          {QStringLiteral("Б"), QStringLiteral("01"), top1},
                                          {QStringLiteral("В"), QStringLiteral("x"), top1}});
    timer.Enabled(false);
    ASSERT_TRUE(Query(arrVar));
    EXPECT_EQ(vv, 3);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(arrVar(11, 0), draw0);
    EXPECT_EQ(arrVar(11, 1), draw1);
    EXPECT_EQ(Record(0).DrawPath, draw0) << "from execution 0 only";
    EXPECT_EQ(arrVar(9, 0), "АБВГ.000001.000");
    EXPECT_EQ(arrVar(10, 0), "Узел");
    EXPECT_EQ(arrVar(9, 1), "АБВГ.000001.000-01") << "an assembly that was not open is read too";
    // A number that names no drawing gives the execution none, not the
    // previous execution's.
    for (int cell = 11; cell <= 14; ++cell)
        EXPECT_EQ(arrVar(cell, 2), "") << cell;
    ASSERT_EQ(goArrOccu.size(), 2u) << "no components: record 1 stays new";
    EXPECT_EQ(Record(1).FileName, "");
    EXPECT_EQ(statePanel->Text(), "");
    EXPECT_EQ(recPanel->Text(), "");
    const auto opened = host.application->Documents().Value().ItemByName(top1);
    EXPECT_FALSE(opened) << "the assembly opened for reading is closed again";
}

TEST_F(KespQueryTest, ActiveDocumentOfAnotherKind)
{
    basic::StrArray2 arrVar = Executions({{QStringLiteral("А"), QStringLiteral("00"), QString()}});
    desktop::MsgBoxRecorder boxes;
    EXPECT_FALSE(Query(arrVar)) << "never attached: no active document";
    EXPECT_EQ(boxes.Prompts(), QStringList{"Должны быть активными сборочный чертеж или сборочная единица"});
    EXPECT_EQ(boxes.Boxes().at(0).IconName(), "warning");
    boxes.Clear();
    OpenModel("A.ipt", FixtureMaker::Part(1));
    EXPECT_FALSE(Query(arrVar));
    EXPECT_TRUE(boxes.Prompts().isEmpty());
    ASSERT_EQ(goArrOccu.size(), 2u);
    EXPECT_EQ(Record(1).FileName, "");
}

TEST_F(KespQueryTest, StopDuringTheSecondExecutionEndsTheQuery)
{
    PutPart("A.ipt");
    PutPart("B.ipt");
    DocumentData wires = FixtureMaker::Assembly();
    for (const char* pnum : {"ПВ1", "ПВ2"}) {
        inventor::OccurrenceData wire;
        wire.id = wires.NewId();
        wire.name = QString::fromUtf8(pnum);
        wire.virtualDefinition = inventor::VirtualData{};
        wire.virtualDefinition->id = wires.NewId();
        wire.virtualDefinition->properties.designTracking.insert(2, QString::fromUtf8(pnum));
        wires.assembly.occurrences.append(wire);
    }
    Put("Жгут.iam", wires);
    DocumentData top0 = FixtureMaker::Assembly();
    FixtureMaker::AddOccurrence(top0, "A:1", "A.ipt");
    DocumentData top1 = FixtureMaker::Assembly();
    FixtureMaker::AddOccurrence(top1, "A:1", "A.ipt");
    FixtureMaker::AddOccurrence(top1, "Жгут:1", "Жгут.iam");
    FixtureMaker::AddOccurrence(top1, "B:1", "B.ipt");
    const QString path0 = Put("Top0.iam", top0);
    const QString path1 = Put("Top1.iam", top1);
    OpenModel("Top0.iam", top0);
    basic::StrArray2 arrVar = Executions({{QStringLiteral("А"), QStringLiteral("00"), path0},
                                          {QStringLiteral("Б"), QStringLiteral("01"), path1},
                                          {QStringLiteral("В"), QStringLiteral("02"), path1}});
    // The Stop button is pressed while the message about the wires shows.
    desktop::SetMsgBoxPresenter([](const desktop::MsgBoxRequest&) {
        gbStop = true;
        return int(desktop::vbOK);
    });
    const bool result = Query(arrVar);
    desktop::SetMsgBoxPresenter(nullptr);
    EXPECT_TRUE(result);
    EXPECT_EQ(vv, 1);
    ASSERT_EQ(goArrOccu.size(), 5u);
    EXPECT_EQ(Record(1).FileName, "A.ipt");
    EXPECT_EQ(Record(1).VarNumb, "00");
    EXPECT_EQ(Record(2).FileName, "A.ipt") << "read before the stop";
    EXPECT_EQ(Record(3).VarNumb, "01");
    EXPECT_EQ(Record(3).FileName, "") << "after the stop a record keeps its identity only";
    EXPECT_EQ(Record(4).OccuID, 4);
}

// The demo product as the build makes it, read from its assembly drawing:
// the leader-note item, both executions and the parts lists' numbers.
TEST_F(KespQueryTest, DemoProductIsReadEndToEnd)
{
    const QString demo = QStringLiteral(MAVO_PROGRAM_DIR "/demo/inventor");
    ASSERT_TRUE(QFileInfo::exists(demo));
    QDirIterator files(demo, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QFile source(file);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        host.Write(QStringLiteral("Демо/") + QDir(demo).relativeFilePath(file), source.readAll());
    }
    const QString project = host.Path(QStringLiteral("Демо/Проекты/Кронштейн/"));
    ASSERT_TRUE(host.application->ProjectsFolder(host.Path(QStringLiteral("Демо/Проекты")) + QDir::separator()));
    const QString drawing = project + QStringLiteral("АБВГ.301000.000 СБ Кронштейн.idw");
    ASSERT_TRUE(host.application->Documents().Value().Open(drawing));
    ASSERT_TRUE(kesp.IsAIOpen());
    basic::StrArray2 arrVar = Executions(
        {{QStringLiteral("А"), QStringLiteral("00"), project + QStringLiteral("АБВГ.301000.000 Кронштейн.iam")},
         {QStringLiteral("Б"), QStringLiteral("01"), project + QStringLiteral("АБВГ.301000.000-01 Кронштейн.iam")}});
    for (int v = 0; v <= 1; ++v) {
        arrVar(0, v) = QString::number(v + 1);
        arrVar(1, v) = QStringLiteral("1");
        arrVar(3, v) = QStringLiteral("Кронштейн");
        arrVar(4, v) = QStringLiteral("АБВГ.301000.000");
    }
    desktop::MsgBoxRecorder boxes;
    ASSERT_TRUE(Query(arrVar, true));
    QStringList listing;
    for (size_t k = 1; k < goArrOccu.size(); ++k) {
        const clsOccu& r = Record(k);
        listing.append(QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                           .arg(k)
                           .arg(r.VarNumb, r.PoziOld(), r.LineNew, r.ObozNew, r.Pieces, r.Quantity(), r.DrawSize));
    }
    const QString out = listing.join('\n');
    if (qEnvironmentVariableIsSet("MAVO_DEMO_LISTING")) {
        QFile file(qEnvironmentVariable("MAVO_DEMO_LISTING"));
        if (file.open(QIODevice::WriteOnly))
            file.write(out.toUtf8());
    }
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join('\n').toStdString();
    ASSERT_GE(goArrOccu.size(), 2u);
    const clsOccu& grease = Record(1);
    EXPECT_TRUE(grease.ThisLeaderNote);
    EXPECT_EQ(grease.Mass, "0,01 кг");
    EXPECT_EQ(grease.VarNumb, "00");
    EXPECT_EQ(Record(0).DrawPath, drawing);
    EXPECT_EQ(arrVar(11, 1), drawing) << "both executions are on the group drawing";
    // Execution 00: the plate, two ribs, the bush, the latch, the glue and
    // the reference support, then the fastener set's twelve items; 01 has
    // four ribs and no latch. Blanks follow the parts made from them.
    QStringList files00, files01;
    for (size_t k = 2; k < goArrOccu.size(); ++k)
        if (!Record(k).ThisZagot)
            (Record(k).VarNumb == "00" ? files00 : files01).append(Record(k).LineNew);
    EXPECT_EQ(files00.size(), 19) << out.toStdString();
    EXPECT_EQ(files01.size(), 20) << out.toStdString();
    EXPECT_EQ(Record(2).LineNew, "АБВГ.741234.001 Плита:1") << out.toStdString();
    EXPECT_EQ(Record(3).DrawSize, "A4") << "the rib's own drawing";
    EXPECT_EQ(Record(2).PoziOld(), "1") << "the number the parts list shows";
    EXPECT_EQ(arrVar(9, 1), "АБВГ.301000.000-01");
    EXPECT_EQ(arrVar(10, 0), "Кронштейн");
}

} // namespace

namespace {

class KespPartsListQueryTest : public KespAssemblyTest {
protected:
    // An assembly of A twice and B whose BOM numbers them "5а" and "3", and
    // its drawing with one view of it, active.
    void SetUp() override
    {
        KespAssemblyTest::SetUp();
        PutPart("A.ipt");
        PutPart("B.ipt");
        DocumentData top = FixtureMaker::Assembly();
        FixtureMaker::AddOccurrence(top, "A:1", "A.ipt");
        FixtureMaker::AddOccurrence(top, "A:2", "A.ipt");
        FixtureMaker::AddOccurrence(top, "B:1", "B.ipt");
        top.assembly.bom.items = {{QStringLiteral("A.ipt"), 0, QStringLiteral("5а")},
                                  {QStringLiteral("B.ipt"), 0, QStringLiteral("3")}};
        path = Put("Top.iam", top);
    }
    void OpenDrawing(const QString& itemTitle)
    {
        DocumentData drawing = FixtureMaker::Drawing(1);
        FixtureMaker::AddView(drawing, 0, "А", "Top.iam", {20, 15}, {10, 10});
        drawing.drawing.partsListColumns = {{itemTitle, QStringLiteral("ITEM")},
                                            {QStringLiteral("PART NUMBER"), QStringLiteral("PART NUMBER")}};
        Open("Проекты/Проект/Top СБ.idw", drawing);
    }
    bool QueryDrawing()
    {
        arrVar = Executions({{QStringLiteral("А"), QStringLiteral("00"), path}});
        arrVar(0, 0) = QStringLiteral("1");
        arrVar(1, 0) = QStringLiteral("1");
        return Query(arrVar);
    }

    QString path;
    basic::StrArray2 arrVar;
};

TEST_F(KespPartsListQueryTest, ItemNumbersOfThePartsListBecomeTheOldOnes)
{
    OpenDrawing(QStringLiteral("Item"));
    desktop::MsgBoxRecorder boxes({desktop::vbOK, desktop::vbOK});
    ASSERT_TRUE(QueryDrawing());
    ASSERT_EQ(Files(), (QStringList{"A.ipt", "A.ipt", "B.ipt"}));
    EXPECT_EQ(Record(3).PoziOld(), "3");
    EXPECT_EQ(Record(3).Pozi, "3");
    EXPECT_EQ(Record(1).PoziOld(), "5а") << "kept as it stands after OK";
    EXPECT_EQ(Record(2).PoziOld(), "5а");
    const QString offered = "В Parts List номер позиции 5а не является натуральном числом.\r\n"
                            "При обновлении номеров позициий вместо 5а\r\n"
                            "будет использован номер позиции 5.\r\n"
                            "Или задайте номер позиции натуральным числом.";
    EXPECT_EQ(boxes.Prompts(), (QStringList{offered, offered})) << "once for each matching record";
    EXPECT_EQ(boxes.Boxes().at(0).Buttons(), (QList<int>{desktop::vbOK, desktop::vbCancel}));
    EXPECT_FALSE(gbStop);
    EXPECT_EQ(SheetAt(1).PartsLists().Count().Value(), 0) << "the temporary parts list is removed";
}

TEST_F(KespPartsListQueryTest, CancelStopsTheLoading)
{
    OpenDrawing(QStringLiteral("ITEM"));
    desktop::MsgBoxRecorder boxes({desktop::vbCancel});
    ASSERT_TRUE(QueryDrawing());
    EXPECT_TRUE(gbStop);
    EXPECT_EQ(boxes.Prompts().size(), 1);
    EXPECT_EQ(Record(1).PoziOld(), "");
    EXPECT_EQ(SheetAt(1).PartsLists().Count().Value(), 0);
}

TEST_F(KespPartsListQueryTest, MissingItemColumnOrViewIsReported)
{
    OpenDrawing(QStringLiteral("Поз."));
    desktop::MsgBoxRecorder boxes;
    ASSERT_TRUE(QueryDrawing());
    EXPECT_EQ(boxes.Prompts(),
              QStringList{"В Parts List не найден столбец \"ITEM\". Проверьте настройки и стиль Parts List."});
    EXPECT_EQ(Record(3).PoziOld(), "");
    boxes.Clear();
    arrVar = Executions({{QStringLiteral("А"), QStringLiteral("00"), path}});
    arrVar(0, 0) = QStringLiteral("1");
    arrVar(1, 0) = QStringLiteral("2");
    ASSERT_TRUE(Query(arrVar));
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << "a view that is not there passes the execution over";
}

} // namespace
