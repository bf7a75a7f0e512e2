// The assembly browser put into specification order, with a folder per
// section from version 14 on.
#include "mavo/cad/inventor/tests/KespSpecTest.h"

namespace {

using inventor::DocumentData;
using inventor::FixtureMaker;

class KespBrowserTest : public KespSpecTest {
protected:
    // "Узел.iam": Гайка, —Клей, the folder "СТАРАЯ" (Болт, Деталь), Замена,
    // Винт; records in another order, a substitute first.
    void SetUp() override
    {
        KespSpecTest::SetUp();
        WriteUnit(true);
        clsOccu& substitute = Record("Винт:1", "Деталь.ipt");
        substitute.ThisSubstitute = true;
        substitute.Sect = "5";
        Record("Деталь:1", "Деталь.ipt").Sect = "3";
        Record("Болт:1", "Деталь.ipt").Sect = "4";
        Record("Гайка:1", "Деталь.ipt").Sect = "4";
        Record("—Клей:1").Sect = "0";
        Record("Болт:1", "Деталь.ipt", "А").Sect = "4";
    }

    void WriteUnit(bool withOldFolder)
    {
        host.WriteDocument("Деталь.ipt", FixtureMaker::Part(1));
        DocumentData unit = FixtureMaker::Assembly();
        QHash<QString, qint64> ids;
        for (const char* name : {"Гайка:1", "—Клей:1", "Болт:1", "Деталь:1", "Замена:1", "Винт:1"})
            ids[name] = FixtureMaker::AddOccurrence(unit, name, "Деталь.ipt");
        if (withOldFolder) {
            unit.assembly.browser = {{ids["Гайка:1"], {}, {}},
                                     {ids["—Клей:1"], {}, {}},
                                     {0, "СТАРАЯ", {ids["Болт:1"], ids["Деталь:1"]}},
                                     {ids["Замена:1"], {}, {}},
                                     {ids["Винт:1"], {}, {}}};
        }
        host.WriteDocument("Узел.iam", unit);
    }

    void Reorder(int version)
    {
        ASSERT_TRUE(host.application->SoftwareVersionMajor(version));
        const inventor::Document unit = host.application->Documents().Value().Open(host.Path("Узел.iam")).Value();
        kesp.SP_OccurienceReorder(unit.ComponentDefinition().Value(), "", sbOccu, version);
    }

    // The top node's entries after its two fixed ones: occurrence labels,
    // folders as "NAME[label,label]".
    QStringList Browser()
    {
        const inventor::Document unit = host.application->Documents().Value().ItemByName(host.Path("Узел.iam")).Value();
        const inventor::AssemblyNodeData top = inventor::AsAssembly(unit)->BrowserTopNode().Value();
        QStringList entries;
        for (qsizetype i = 2; i < top.nodes.size(); ++i) {
            const inventor::AssemblyNodeData& node = top.nodes[i];
            QStringList children;
            for (const inventor::AssemblyNodeData& child : node.nodes)
                children << child.label;
            entries << (node.type == inventor::kOccurrenceNodeObject ? node.label
                                                                       : node.label + "[" + children.join(",") + "]");
        }
        return entries;
    }
};

TEST_F(KespBrowserTest, RecordOrderThenExcludedThenOneFolderPerSection)
{
    desktop::MsgBoxRecorder boxes;
    Reorder(14);
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join("; ").toStdString();
    // The substitute's node is not placed, so it stays behind the placed
    // ones and gets no folder; the second record of "Болт:1" puts it into
    // its folder only once.
    EXPECT_EQ(Browser(), QStringList({" ДЕТАЛИ[Деталь:1]", " СТАНДАРТНЫЕ ИЗДЕЛИЯ[Болт:1,Гайка:1]",
                                      " НЕ ВКЛЮЧЕНЫ В СПЕЦИФИКАЦИЮ[—Клей:1]", "Замена:1", "Винт:1"}));
}

TEST_F(KespBrowserTest, BeforeVersion14OnlyTheOrderChanges)
{
    WriteUnit(false);
    desktop::MsgBoxRecorder boxes;
    Reorder(13);
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join("; ").toStdString();
    EXPECT_EQ(Browser(), QStringList({"Деталь:1", "Болт:1", "Гайка:1", "—Клей:1", "Замена:1", "Винт:1"}));
}

TEST_F(KespBrowserTest, ASinglePlacedNodeIsNotMovedButGetsItsFolder)
{
    goArrOccu.resize(1);
    Record("Замена:1", "Деталь.ipt").Sect = "2";
    Reorder(14);
    EXPECT_EQ(Browser(), QStringList({"Гайка:1", "—Клей:1", "Болт:1", "Деталь:1", " СБОРОЧНЫЕ ЕДИНИЦЫ[Замена:1]",
                                      "Винт:1"}));
}

TEST_F(KespBrowserTest, AStopWhileReadingLeavesTheOldFoldersRemoved)
{
    gbStop = true;
    Reorder(14);
    gbStop = false;
    EXPECT_EQ(Browser(), QStringList({"Гайка:1", "—Клей:1", "Болт:1", "Деталь:1", "Замена:1", "Винт:1"}));
}

} // namespace
