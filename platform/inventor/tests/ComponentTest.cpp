// Component definitions: mass, materials, work points, derived links and
// family flags, through the session's documents.
#include "platform/inventor/DemoProduct.h"
#include "platform/inventor/FixtureMaker.h"
#include "platform/inventor/InventorAssembly.h"
#include "platform/inventor/tests/InventorTestHost.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace inventor {
namespace {

ComponentDefinition DefinitionOf(const InventorTestHost& host, const QString& path)
{
    auto document = host.application->Documents().Value().Open(path);
    EXPECT_TRUE(document) << document.Description().toStdString();
    return document.Value().ComponentDefinition().Value();
}

TEST(InventorComponents, MassOfPartsAndOfTheDemoAssembly)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    auto models = WriteDemoModels(host.Path("Проекты/Кронштейн"));
    ASSERT_TRUE(models) << models.Description().toStdString();
    const auto documents = host.application->Documents().Value();
    const Document assembly = documents.Open(models.Value().execution00).Value();
    const Document plate = documents.ItemByName(host.Path("Проекты/Кронштейн/АБВГ.741234.001 Плита.ipt")).Value();

    const MassProperties plateMass = plate.ComponentDefinition().Value().MassProperties();
    EXPECT_DOUBLE_EQ(plateMass.Mass().Value(), 2.355) << "300 cm³ × 7.85 g/cm³";
    EXPECT_DOUBLE_EQ(plateMass.Volume().Value(), 300);
    EXPECT_DOUBLE_EQ(plateMass.CenterOfMass().Value().Y, 7.5);

    // Плита, 2 Ребро, Втулка, the phantom's 4 bolts, washers and nuts and
    // the latch; the reference Опора (500 cm³) and the weightless glue add nothing.
    const double expected = (300 * 7.85 + 2 * 32 * 7.85 + 25 * 7.85 + 4 * (3.2 + 0.42 + 1.4) * 7.85 + 10.2 * 7.85) / 1000;
    EXPECT_NEAR(assembly.ComponentDefinition().Value().MassProperties().Mass().Value(), expected, 1e-12);

    // A missing file adds nothing; a cycle is an error.
    DocumentData outer = FixtureMaker::Assembly();
    FixtureMaker::AddOccurrence(outer, "Нет:1", "Нет.ipt");
    const ComponentDefinition empty = DefinitionOf(host, host.WriteDocument("Пусто.iam", outer));
    EXPECT_EQ(empty.MassProperties().Mass().Value(), 0);
    DocumentData loop = FixtureMaker::Assembly();
    FixtureMaker::AddOccurrence(loop, "Сам:1", "Петля.iam");
    const ContentOf itself = [&loop](const QString& path) { return path.endsWith("/Петля.iam") ? &loop : nullptr; };
    EXPECT_EQ(MassOf(loop, "/p", itself).Description(), "MassProperties: '/p/Петля.iam' contains itself");
}

// In another program's view of the session no document has been read yet:
// the walk reads each part as it reaches it, while it reads the assembly's
// own content in place, and the figures are those of the view that opened it.
TEST(InventorComponents, MassInAViewThatReadsThePartsAsItGoes)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    auto models = WriteDemoModels(host.Path("Проекты/Кронштейн"));
    ASSERT_TRUE(models) << models.Description().toStdString();
    const Document assembly = host.application->Documents().Value().Open(models.Value().execution00).Value();
    const MassProperties here = assembly.ComponentDefinition().Value().MassProperties();
    const double mass = here.Mass().Value();
    const Point3d centre = here.CenterOfMass().Value();
    ASSERT_GT(mass, 0);
    ASSERT_TRUE(host.application->Flush());

    auto other = Application::Attach();
    ASSERT_TRUE(other);
    const auto& documents = other->SessionOf()->State().documents;
    const auto read = [&] {
        return std::count_if(documents.cbegin(), documents.cend(), [](const auto& open) { return open.loaded; });
    };
    const Document seen = other->Documents().Value().ItemByName(models.Value().execution00).Value();
    const MassProperties there = seen.ComponentDefinition().Value().MassProperties();
    const long before = read();
    EXPECT_DOUBLE_EQ(there.Mass().Value(), mass);
    const Point3d centreThere = there.CenterOfMass().Value();
    EXPECT_DOUBLE_EQ(centreThere.X, centre.X);
    EXPECT_DOUBLE_EQ(centreThere.Y, centre.Y);
    EXPECT_DOUBLE_EQ(centreThere.Z, centre.Z);
    EXPECT_GT(read(), before + 2) << "the parts were read during the walk";
}

TEST(InventorComponents, MaterialsComeFromTheLibraryThenThePart)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    const QString path = host.WriteDocument("Деталь.ipt", FixtureMaker::Part(100));
    const Document part = host.application->Documents().Value().Open(path).Value();
    const ComponentDefinition definition = part.ComponentDefinition().Value();
    EXPECT_EQ(definition.Material().Value().Name().Value(), "Default");
    EXPECT_EQ(definition.Material().Value().Density().Value(), 1.0);

    const Materials materials = part.Materials().Value();
    const int library = materials.Count().Value();
    EXPECT_EQ(library, int(MaterialLibrary().size()));
    EXPECT_EQ(materials.Item(1).Value().Name().Value(), "Сталь 3") << "library order";
    EXPECT_DOUBLE_EQ(materials.Item("АМг6").Value().Density().Value(), 2.64);
    EXPECT_FALSE(materials.Item("Сталь 99"));

    ASSERT_TRUE(definition.Material(materials.Item("Латунь Л63").Value()));
    EXPECT_DOUBLE_EQ(definition.MassProperties().Mass().Value(), 0.844);
    EXPECT_EQ(part.PropertySets().Item(3).Value().Item(10).Value().Value().Value(), "Латунь Л63");
    EXPECT_FALSE(part.Saved().Value());

    const auto added = materials.Add("Сталь особая", 7.7);
    ASSERT_TRUE(added);
    EXPECT_EQ(materials.Count().Value(), library + 1);
    EXPECT_EQ(materials.Item(library + 1).Value().Name().Value(), "Сталь особая");
    EXPECT_EQ(materials.Add("Сталь 3", 7).Description(), "Add: the material 'Сталь 3' already exists");
    EXPECT_FALSE(materials.Add("Пустота", 0));
    ASSERT_TRUE(definition.Material(added.Value()));

    // A material of another part's list is not this part's.
    const QString otherPath = host.WriteDocument("Другая.ipt", FixtureMaker::Part(1));
    const Document other = host.application->Documents().Value().Open(otherPath).Value();
    ASSERT_TRUE(other.Materials().Value().Add("Своя", 3));
    EXPECT_EQ(definition.Material(other.Materials().Value().Item("Своя").Value()).Description(),
              "Material: 'Своя' is not in the part's materials");

    ASSERT_TRUE(part.Save());
    auto document = host.application->Documents().Value().ItemByName(path).Value();
    ASSERT_TRUE(document.Close());
    const ComponentDefinition again = DefinitionOf(host, path);
    EXPECT_EQ(again.Material().Value().Name().Value(), "Сталь особая") << "stored, saved and read again";
    EXPECT_DOUBLE_EQ(again.MassProperties().Mass().Value(), 0.77);
}

TEST(InventorComponents, WorkPointsKeepTheOriginAndUniqueNames)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    const ComponentDefinition definition = DefinitionOf(host, host.WriteDocument("Деталь.ipt", FixtureMaker::Part(1)));
    const WorkPoints points = definition.WorkPoints().Value();
    EXPECT_EQ(points.Count().Value(), 1);
    const WorkPoint origin = points.Item(1).Value();
    EXPECT_EQ(origin.Name().Value(), "Center Point");
    EXPECT_EQ(origin.Delete().Description(), "Delete: the origin cannot be deleted");

    const WorkPoint first = points.AddFixed({1, 2, 3}).Value();
    const WorkPoint second = points.AddFixed({4, 5, 6}).Value();
    EXPECT_EQ(first.Name().Value(), "Work Point 1");
    EXPECT_EQ(second.Name().Value(), "Work Point 2");
    ASSERT_TRUE(first.Name("Центр масс:1"));
    EXPECT_EQ(second.Name("ЦЕНТР МАСС:1").Description(), "Name: the name 'ЦЕНТР МАСС:1' is already used")
        << "case ignored, Cyrillic folded";
    EXPECT_EQ(second.Name().Value(), "Work Point 2") << "the name stays";
    EXPECT_FALSE(second.Name("center point"));
    EXPECT_EQ(points.Item("центр масс:1").Value(), first);
    EXPECT_EQ(points.AddFixed({0, 0, 0}).Value().Name().Value(), "Work Point 1") << "the smallest free number";

    ASSERT_TRUE(first.AttributeSets().Add("Kesp").Value().Add("CenterOfMass", kIntegerType, 1));
    ASSERT_TRUE(first.Visible(false));
    EXPECT_EQ(first.Point().Value().Z, 3);
    ASSERT_TRUE(first.Delete());
    EXPECT_EQ(first.Name().Description(), "The object has been deleted");
    EXPECT_EQ(points.Count().Value(), 3);
}

TEST(InventorComponents, DerivedLinksAndFamilies)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    host.WriteDocument("Заготовки/Лист.ipt", FixtureMaker::Part(10));
    DocumentData part = FixtureMaker::Part(5);
    part.part.derived.append({"part", "Заготовки/Лист.ipt", true, false});
    part.part.derived.append({"part", "Заготовки/Нет.ipt", true, true});
    part.part.derived.append({"assembly", "Узел.iam", false, false});
    part.part.family = QStringLiteral("member");
    const ComponentDefinition definition = DefinitionOf(host, host.WriteDocument("Деталь.ipt", part));

    const DerivedComponents parts = definition.DerivedPartComponents().Value();
    ASSERT_EQ(parts.Count().Value(), 2);
    const DerivedComponent linked = parts.Item(1).Value();
    EXPECT_TRUE(linked.LinkedToFile().Value());
    EXPECT_FALSE(linked.SuppressLinkToFile().Value());
    EXPECT_EQ(linked.FileStatus().Value(), kFileResolved);
    EXPECT_EQ(linked.FullDocumentName().Value(), host.Path("Заготовки/Лист.ipt"));
    const DerivedComponent missing = parts.Item(2).Value();
    EXPECT_TRUE(missing.SuppressLinkToFile().Value());
    EXPECT_EQ(missing.FileStatus().Value(), kFileMissing);
    const DerivedComponents assemblies = definition.DerivedAssemblyComponents().Value();
    ASSERT_EQ(assemblies.Count().Value(), 1);
    EXPECT_FALSE(assemblies.Item(1).Value().LinkedToFile().Value());
    ASSERT_TRUE(linked.SuppressLinkToFile(true));
    EXPECT_TRUE(linked.SuppressLinkToFile().Value());

    EXPECT_TRUE(definition.IsiPartMember().Value());
    EXPECT_FALSE(definition.IsiPartFactory().Value());
    EXPECT_FALSE(definition.IsiAssemblyMember().Value());

    DocumentData factory = FixtureMaker::Assembly();
    factory.assembly.family = QStringLiteral("factory");
    const ComponentDefinition assembly = DefinitionOf(host, host.WriteDocument("Семейство.iam", factory));
    EXPECT_TRUE(assembly.IsiAssemblyFactory().Value());
    EXPECT_FALSE(assembly.IsiPartMember().Value());
    EXPECT_EQ(assembly.DerivedPartComponents().Value().Count().Value(), 0) << "empty for an assembly";
    EXPECT_EQ(assembly.Type().Value(), kAssemblyDefinitionObject);
    EXPECT_EQ(definition.Type().Value(), kPartDefinitionObject);
    EXPECT_EQ(assembly.Material().Description(), "Material: not a part");

    const Document drawing = host.application->Documents().Value().Add(kDrawingDocumentObject).Value();
    EXPECT_EQ(drawing.ComponentDefinitionsCount().Value(), 0);
    EXPECT_EQ(drawing.ComponentDefinition().Description(), "ComponentDefinition: a drawing has none");

    ASSERT_TRUE(host.application->SoftwareVersionMajor(10));
    EXPECT_EQ(linked.FullDocumentName().Description(), "FullDocumentName: not available in version 10");
}

} // namespace
} // namespace inventor
