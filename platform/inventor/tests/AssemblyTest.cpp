// Assemblies: occurrences, virtual components, the BOM with its item
// numbers and quantities, the assembly browser and saving with dependents.
#include "platform/inventor/DemoProduct.h"
#include "platform/inventor/DocumentReader.h"
#include "platform/inventor/FixtureMaker.h"
#include "platform/inventor/InventorBom.h"
#include "platform/inventor/tests/InventorTestHost.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace inventor {
namespace {

// "item\tquantity\tfile name or virtual name" per structured row.
QStringList RowsOf(const ComponentDefinition& assembly, int view = kStructuredBomView)
{
    const BOM bom = assembly.BOM().Value();
    EXPECT_TRUE(bom.StructuredViewEnabled(true));
    EXPECT_TRUE(bom.PartsOnlyViewEnabled(true));
    const BOMView bomView = bom.BOMViews(view == kStructuredBomView ? 1 : 2).Value();
    EXPECT_EQ(bomView.ViewType().Value(), view);
    QStringList rows;
    for (int r = 1; r <= bomView.BOMRowsCount().ValueOr(0); ++r) {
        const BOMRow row = bomView.BOMRows(r).Value();
        const QStringList files = row.ReferencedFiles().Value();
        const QString what = files.isEmpty() ? row.ComponentDefinitions(1).Value().DisplayName().Value()
                                             : QFileInfo(files.first()).fileName();
        rows << row.ItemNumber().Value() + "\t" + row.TotalQuantity().Value() + "\t" + what;
    }
    return rows;
}

QByteArray HashOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

TEST(InventorOccurrences, NamesVirtualComponentsAndDefinitions)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    host.WriteDocument("Ребро.ipt", FixtureMaker::Part(32, "Сталь 3"));
    DocumentData data = FixtureMaker::Assembly();
    FixtureMaker::AddOccurrence(data, "Ребро:1", "Ребро.ipt");
    FixtureMaker::AddOccurrence(data, "Ребро:2", "Ребро.ipt");
    FixtureMaker::AddOccurrence(data, "Нет:1", "Нет.ipt");
    const Document document = host.application->Documents().Value().Open(host.WriteDocument("Узел.iam", data)).Value();
    const Occurrences occurrences = document.ComponentDefinition().Value().Occurrences().Value();
    ASSERT_EQ(occurrences.Count().Value(), 3);
    const Occurrence first = occurrences.Item(1).Value();
    const Occurrence second = occurrences.Item(2).Value();
    EXPECT_EQ(first.Definition().Value(), second.Definition().Value()) << "one file, one definition";
    EXPECT_EQ(first.Definition().Value().Type().Value(), kPartDefinitionObject);
    EXPECT_EQ(first.FullFileName().Value(), host.Path("Ребро.ipt"));
    EXPECT_EQ(occurrences.Item(3).Value().Definition().Description(),
              "Definition: the file '" + host.Path("Нет.ipt") + "' is missing");

    EXPECT_EQ(second.Name("РЕБРО:1").Description(), "Name: the name 'РЕБРО:1' is already used");
    EXPECT_EQ(second.Name().Value(), "Ребро:2") << "the name stays";
    EXPECT_FALSE(second.Name(""));
    ASSERT_TRUE(second.Name("Ребро:7"));
    EXPECT_EQ(occurrences.ItemByName("ребро:7").Value(), second);

    const Occurrence glue = occurrences.AddVirtual("Клей", Matrix()).Value();
    EXPECT_EQ(glue.Name().Value(), "Клей:1");
    EXPECT_EQ(occurrences.AddVirtual("Клей", Matrix()).Value().Name().Value(), "Клей:2");
    ASSERT_TRUE(glue.Name("Клей:9"));
    EXPECT_EQ(occurrences.AddVirtual("Клей", Matrix()).Value().Name().Value(), "Клей:1") << "the smallest free n";
    const ComponentDefinition definition = glue.Definition().Value();
    EXPECT_EQ(definition.Type().Value(), kVirtualDefinitionObject);
    EXPECT_EQ(definition.DisplayName().Value(), "Клей");
    EXPECT_EQ(definition.BOMQuantity().Value(), "1");
    EXPECT_EQ(definition.Parent().Value(), document.ComponentDefinition().Value());
    EXPECT_EQ(glue.FullFileName().Value(), "");
    ASSERT_TRUE(definition.PropertySets().Item(3).Value().Item(2).Value().Value("Клей БФ-2"));
    ASSERT_TRUE(definition.AttributeSets().Add("Kesp").Value().Add("Quantity", kStringType, QString("0,05 кг")));
    ASSERT_TRUE(first.BOMStructure(kReferenceBom));
    EXPECT_EQ(first.BOMStructure().Value(), kReferenceBom);
    EXPECT_EQ(second.BOMStructure().Value(), kNormalBom) << "the definition's";
    EXPECT_FALSE(first.BOMStructure(4711));

    host.faults->Fail(QStringLiteral("Occurrences.AddVirtual"), QStringLiteral("AddVirtual: refused"));
    EXPECT_FALSE(occurrences.AddVirtual("Клей", Matrix()));

    ASSERT_TRUE(document.Save());
    const DocumentData saved = ReadDocumentFile(host.Path("Узел.iam")).Value();
    ASSERT_EQ(saved.assembly.occurrences.size(), 6);
    EXPECT_EQ(saved.assembly.occurrences[3].virtualDefinition->properties.designTracking.value(2), "Клей БФ-2");
    EXPECT_EQ(saved.assembly.occurrences[0].bomStructure, kReferenceBom);

    ASSERT_TRUE(host.application->SoftwareVersionMajor(10));
    EXPECT_EQ(first.FullDocumentName().Description(), "FullDocumentName: not available in version 10");
}

TEST(InventorBom, TheDemoExecutionsFlattenThePhantomAndLeaveTheReferenceOut)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    auto models = WriteDemoModels(host.Path("Проекты/Кронштейн"));
    ASSERT_TRUE(models);
    const auto documents = host.application->Documents().Value();
    const Document execution00 = documents.Open(models.Value().execution00).Value();
    const ComponentDefinition assembly = execution00.ComponentDefinition().Value();
    const BOM bom = assembly.BOM().Value();
    EXPECT_EQ(bom.BOMViewsCount().Value(), 0) << "the files leave both views off";

    EXPECT_EQ(RowsOf(assembly), (QStringList{"1\t1\tАБВГ.741234.001 Плита.ipt", "2\t2\tАБВГ.741234.002 Ребро.ipt",
                                             "3\t1\tАБВГ.711234.001 Втулка.ipt", "4\t4\tБолт М10х30 ГОСТ 7798-70.ipt",
                                             "5\t4\tШайба 10 ГОСТ 11371-78.ipt", "6\t4\tГайка М10 ГОСТ 5915-70.ipt",
                                             "7\t1\tФиксатор пружинный ФП-8.ipt", "8\t1\tКлей БФ-2 ГОСТ 12172-74"}));
    const Document execution01 = documents.Open(models.Value().execution01).Value();
    EXPECT_EQ(RowsOf(execution01.ComponentDefinition().Value()).mid(1, 1), QStringList{"2\t4\tАБВГ.741234.002 Ребро.ipt"});
    EXPECT_EQ(RowsOf(execution01.ComponentDefinition().Value()).size(), 7) << "no latch";

    // Only the enabled views exist.
    ASSERT_TRUE(bom.PartsOnlyViewEnabled(false));
    ASSERT_TRUE(bom.StructuredViewEnabled(false));
    EXPECT_EQ(bom.BOMViewsCount().Value(), 0);
    ASSERT_TRUE(bom.StructuredViewEnabled(true));
    ASSERT_EQ(bom.BOMViewsCount().Value(), 1);
    const BOMView view = bom.BOMViews(1).Value();
    EXPECT_EQ(view.ViewType().Value(), kStructuredBomView);

    // A virtual row's quantity is its definition's; a file row's is its count.
    const BOMRow glue = view.BOMRows(8).Value();
    EXPECT_EQ(glue.ComponentDefinitions(1).Value().Type().Value(), kVirtualDefinitionObject);
    ASSERT_TRUE(glue.TotalQuantity("0,05"));
    EXPECT_EQ(glue.TotalQuantity().Value(), "0,05");
    EXPECT_EQ(glue.ComponentDefinitions(1).Value().BOMQuantity().Value(), "0,05");
    EXPECT_EQ(view.BOMRows(2).Value().TotalQuantity("3").Description(),
              "TotalQuantity: a file row counts its occurrences");
    EXPECT_EQ(view.BOMRows(1).Value().ComponentDefinitions(1).Value(),
              documents.ItemByName(host.Path("Проекты/Кронштейн/АБВГ.741234.001 Плита.ipt"))
                  .Value()
                  .ComponentDefinition()
                  .Value());

    // A written number stores every number; rows sort by number, whole ones numerically.
    const BOMRow rib = view.BOMRows(2).Value();
    ASSERT_TRUE(rib.ItemNumber("10"));
    EXPECT_EQ(RowsOf(assembly).mid(0, 3), (QStringList{"1\t1\tАБВГ.741234.001 Плита.ipt", "3\t1\tАБВГ.711234.001 Втулка.ipt",
                                                       "4\t4\tБолт М10х30 ГОСТ 7798-70.ipt"}));
    EXPECT_EQ(RowsOf(assembly).last(), "10\t2\tАБВГ.741234.002 Ребро.ipt");
    EXPECT_EQ(rib.ItemNumber().Value(), "10") << "the row is found again by what it holds";
    ASSERT_TRUE(execution00.Save());
    const DocumentData saved = ReadDocumentFile(models.Value().execution00).Value();
    ASSERT_EQ(saved.assembly.bom.items.size(), 8);
    EXPECT_EQ(saved.assembly.bom.items[0].file, "АБВГ.741234.001 Плита.ipt");
    EXPECT_EQ(saved.assembly.bom.items[1].item, "10");
    EXPECT_EQ(saved.assembly.bom.items.last().virtualId, saved.assembly.occurrences[6].virtualDefinition->id);

    // The parts-only view lists parts of every level.
    EXPECT_EQ(RowsOf(assembly, kPartsOnlyBomView).size(), 8);
}

TEST(InventorBom, PhantomsInPhantomsAndAPartPlacedThreeTimes)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    host.WriteDocument("Винт.ipt", FixtureMaker::Part(1));
    host.WriteDocument("Шайба.ipt", FixtureMaker::Part(1));
    host.WriteDocument("Корпус.ipt", FixtureMaker::Part(1));
    DocumentData inner = FixtureMaker::Assembly();
    inner.assembly.bomStructure = kPhantomBom;
    FixtureMaker::AddOccurrence(inner, "Винт:1", "Винт.ipt");
    FixtureMaker::AddOccurrence(inner, "Шайба:1", "Шайба.ipt");
    FixtureMaker::AddOccurrence(inner, "Шайба:2", "Шайба.ipt", kReferenceBom);
    host.WriteDocument("Внутренний.iam", inner);
    DocumentData outer = FixtureMaker::Assembly();
    FixtureMaker::AddOccurrence(outer, "Внутренний:1", "Внутренний.iam");
    FixtureMaker::AddOccurrence(outer, "Внутренний:2", "Внутренний.iam");
    FixtureMaker::AddOccurrence(outer, "Винт:1", "Винт.ipt");
    host.WriteDocument("Внешний.iam", outer);
    DocumentData top = FixtureMaker::Assembly();
    FixtureMaker::AddOccurrence(top, "Корпус:1", "Корпус.ipt");
    FixtureMaker::AddOccurrence(top, "Внешний:1", "Внешний.iam", kPhantomBom);
    FixtureMaker::AddOccurrence(top, "Корпус:2", "Корпус.ipt");
    FixtureMaker::AddOccurrence(top, "Корпус:3", "Корпус.ipt");
    FixtureMaker::AddOccurrence(top, "Внешний:2", "Внешний.iam");
    const Document document = host.application->Documents().Value().Open(host.WriteDocument("Изделие.iam", top)).Value();
    // The phantom Внешний:1 gives its two phantom Внутренний (2 × Винт, 2 ×
    // Шайба, the reference washers out) and its own Винт; the normal
    // Внешний:2 is a row of its own.
    EXPECT_EQ(RowsOf(document.ComponentDefinition().Value()),
              (QStringList{"1\t3\tКорпус.ipt", "2\t3\tВинт.ipt", "3\t2\tШайба.ipt", "4\t1\tВнешний.iam"}));
    EXPECT_EQ(RowsOf(document.ComponentDefinition().Value(), kPartsOnlyBomView),
              (QStringList{"1\t3\tКорпус.ipt", "2\t6\tВинт.ipt", "3\t4\tШайба.ipt"}));
}

TEST(InventorBom, APhantomSharedAtEveryLevelCountsAllItsPlacements)
{
    // Level n holds level n+1 twice (as phantoms), a bolt and a glue: the
    // top counts 2^n of each of level n's.
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    host.WriteDocument("Болт.ipt", FixtureMaker::Part(1));
    constexpr int kLevels = 16;
    for (int n = kLevels; n >= 1; --n) {
        DocumentData level = FixtureMaker::Assembly();
        level.assembly.bomStructure = kPhantomBom;
        FixtureMaker::AddOccurrence(level, "Болт:1", "Болт.ipt");
        if (n < kLevels) {
            FixtureMaker::AddOccurrence(level, "Уровень:1", QStringLiteral("Уровень %1.iam").arg(n + 1));
            FixtureMaker::AddOccurrence(level, "Уровень:2", QStringLiteral("Уровень %1.iam").arg(n + 1));
        }
        host.WriteDocument(QStringLiteral("Уровень %1.iam").arg(n), level);
    }
    DocumentData top = FixtureMaker::Assembly();
    FixtureMaker::AddOccurrence(top, "Уровень:1", "Уровень 1.iam");
    const Document document = host.application->Documents().Value().Open(host.WriteDocument("Изделие.iam", top)).Value();
    EXPECT_EQ(RowsOf(document.ComponentDefinition().Value()),
              (QStringList{QStringLiteral("1\t%1\tБолт.ipt").arg((1 << kLevels) - 1)}));
    EXPECT_EQ(RowsOf(document.ComponentDefinition().Value(), kPartsOnlyBomView),
              (QStringList{QStringLiteral("1\t%1\tБолт.ipt").arg((1 << kLevels) - 1)}));
}

TEST(InventorAssemblyBrowser, ReorderFoldersAndTheVersionGate)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    host.WriteDocument("Деталь.ipt", FixtureMaker::Part(1));
    DocumentData data = FixtureMaker::Assembly();
    for (const char* name : {"Деталь:1", "Деталь:2", "Деталь:3", "Деталь:4"})
        FixtureMaker::AddOccurrence(data, name, "Деталь.ipt");
    const QString path = host.WriteDocument("Узел.iam", data);
    const Document document = host.application->Documents().Value().Open(path).Value();
    const AssemblyDocument assembly = *AsAssembly(document);
    EXPECT_FALSE(AsAssembly(host.application->Documents().Value().ItemByName(host.Path("Деталь.ipt")).Value()));
    const Occurrences occurrences = document.ComponentDefinition().Value().Occurrences().Value();
    const auto names = [&] {
        QStringList list;
        for (int i = 1; i <= occurrences.Count().Value(); ++i)
            list << occurrences.Item(i).Value().Name().Value();
        return list;
    };
    const auto labels = [&](const AssemblyNodeData& node) {
        QStringList list;
        for (const AssemblyNodeData& child : node.nodes)
            list << child.label + (child.nodes.isEmpty() ? QString() : "[" + QString::number(child.nodes.size()) + "]");
        return list;
    };
    const Occurrence o1 = occurrences.Item(1).Value(), o2 = occurrences.Item(2).Value(), o3 = occurrences.Item(3).Value(),
                     o4 = occurrences.Item(4).Value();
    EXPECT_EQ(assembly.BrowserPaneName().Value(), "AmBrowserArrangement");
    ASSERT_TRUE(assembly.Reorder(o1, true, o4));
    EXPECT_EQ(names(), (QStringList{"Деталь:4", "Деталь:1", "Деталь:2", "Деталь:3"}));
    ASSERT_TRUE(assembly.Reorder(o3, false, o1));
    EXPECT_EQ(names(), (QStringList{"Деталь:4", "Деталь:2", "Деталь:3", "Деталь:1"}));

    const BrowserFolder folder = assembly.AddBrowserFolder("ДЕТАЛИ", {o3, o2}).Value();
    EXPECT_EQ(labels(assembly.BrowserTopNode().Value()),
              (QStringList{"Представления", "Начало координат", "Деталь:4", "ДЕТАЛИ[2]", "Деталь:1"}))
        << "at the first one's place";
    EXPECT_EQ(assembly.BrowserTopNode().Value().nodes[2].type, kOccurrenceNodeObject);
    EXPECT_EQ(names(), (QStringList{"Деталь:4", "Деталь:3", "Деталь:2", "Деталь:1"}));
    EXPECT_EQ(assembly.BrowserFoldersCount().Value(), 1);
    EXPECT_EQ(assembly.Reorder(o4, true, o2).Description(), "Reorder: the occurrences are in different folders");
    EXPECT_FALSE(assembly.AddBrowserFolder("Ещё", {o2})) << "no longer at the top level";
    ASSERT_TRUE(assembly.Reorder(o3, true, o2));
    EXPECT_EQ(names(), (QStringList{"Деталь:4", "Деталь:2", "Деталь:3", "Деталь:1"}));

    ASSERT_TRUE(document.Save());
    EXPECT_EQ(ReadDocumentFile(path).Value().assembly.browser.size(), 3) << "the browser is part of the file";

    ASSERT_TRUE(host.application->SoftwareVersionMajor(13));
    EXPECT_EQ(assembly.BrowserFoldersCount().Value(), 0);
    EXPECT_EQ(assembly.AddBrowserFolder("Новая", {o4}).Description(), "AddBrowserFolder: not available in version 13");
    ASSERT_TRUE(host.application->SoftwareVersionMajor(14));
    ASSERT_TRUE(folder.Delete());
    EXPECT_EQ(labels(assembly.BrowserTopNode().Value()).mid(2),
              (QStringList{"Деталь:4", "Деталь:2", "Деталь:3", "Деталь:1"}));
    EXPECT_EQ(folder.Name().Description(), "The object has been deleted");
}

TEST(InventorAssemblySave, WritesDirtyDependentsBelowACleanSubAssemblyAndNothingElse)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    const QString bolt = host.WriteDocument("Болт.ipt", FixtureMaker::Part(1));
    const QString nut = host.WriteDocument("Гайка.ipt", FixtureMaker::Part(1));
    DocumentData sub = FixtureMaker::Assembly();
    FixtureMaker::AddOccurrence(sub, "Болт:1", "Болт.ipt");
    FixtureMaker::AddOccurrence(sub, "Гайка:1", "Гайка.ipt");
    const QString subPath = host.WriteDocument("Крепеж.iam", sub);
    DocumentData top = FixtureMaker::Assembly();
    FixtureMaker::AddOccurrence(top, "Крепеж:1", "Крепеж.iam");
    const QString topPath = host.WriteDocument("Изделие.iam", top);
    const QString other = host.WriteDocument("Чужая.ipt", FixtureMaker::Part(1));
    const auto documents = host.application->Documents().Value();
    const Document document = documents.Open(topPath).Value();
    const Document unrelated = documents.Open(other).Value();
    ASSERT_TRUE(unrelated.PropertySets().Item(3).Value().Item(2).Value().Value("не сохранять"));
    const Document boltDocument = documents.ItemByName(bolt).Value();
    ASSERT_TRUE(boltDocument.PropertySets().Item(3).Value().Item(2).Value().Value("АБВГ.000001"));
    const QByteArray subHash = HashOf(subPath), nutHash = HashOf(nut), otherHash = HashOf(other);

    ASSERT_TRUE(document.Save());
    EXPECT_EQ(ReadDocumentFile(bolt).Value().properties.designTracking.value(2), "АБВГ.000001");
    EXPECT_TRUE(boltDocument.Saved().Value());
    EXPECT_EQ(HashOf(subPath), subHash) << "the clean sub-assembly is passed through, not written";
    EXPECT_EQ(HashOf(nut), nutHash);
    EXPECT_EQ(HashOf(other), otherHash) << "a document the assembly does not reference";
    EXPECT_FALSE(unrelated.Saved().Value());
}

} // namespace
} // namespace inventor
