// Parameters of models and component features, component features and
// their models, mass properties and materials, model notes, cross
// sections, datums, edges and surfaces.
#include "platform/proe/Drawing.h"
#include "platform/proe/Solid.h"
#include "platform/proe/tests/ProeFixtures.h"
#include "platform/proe/tests/ProeTestHost.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace proe;
namespace fx = proe_fixtures;

struct SolidFixture : fx::ConnectedHost {
    Model assembly;
    Model part;

    SolidFixture()
    {
        host.WriteModelFile("korpus.prt.1", fx::Part());
        ModelData bare = fx::Part("AB301234004_PROKLADKA");
        bare.material.clear();
        bare.materials.clear();
        host.WriteModelFile("prokladka.prt.1", bare);
        ModelData data = fx::Assembly({"korpus.prt", "prokladka.prt", "korpus.prt", "missing.prt"});
        data.components[1].children = {14};
        data.components[2].parents = {13};
        data.components[2].visible = false;
        host.WriteModelFile("reduktor.asm.1", data);
        assembly = host.Retrieve(session, "reduktor.asm");
        part = *session.ModelFromFileName("korpus.prt").Value();
    }
    Feature FeatureOf(qint64 id) const { return *assembly.GetFeatureById(id).Value(); }
    QString CopyMaterials() const
    {
        const QString folder = host.Path("lib");
        for (const char* file : {"STEEL_45.mtl", "al/alum_d16t.mat"}) {
            QFile source(QStringLiteral("materials/") + QLatin1String(file));
            EXPECT_TRUE(source.open(QIODevice::ReadOnly)) << file;
            host.Write(QStringLiteral("lib/") + QLatin1String(file), source.readAll());
        }
        return folder;
    }
};

TEST(ProeParameters, TypedValuesRoundTripAndTextForms)
{
    SolidFixture f;
    struct Case {
        const char* name;
        ParamValue value;
        const char* text;
    } cases[] = {
        {"T", ParamValue::CreateStringParamValue("Корпус"), "Корпус"},
        {"B", ParamValue::CreateBoolParamValue(true), "True"},
        {"D", ParamValue::CreateDoubleParamValue(1.5), "1.5"},
        {"I", ParamValue::CreateIntParamValue(12), "12"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(f.part.CreateParam(c.name, c.value)) << c.name;
        const ParamValue read = f.part.GetParam(c.name).Value()->Value().Value();
        EXPECT_EQ(read.Type, c.value.Type) << c.name;
        EXPECT_EQ(read.StringValue, c.text) << c.name;
    }
    EXPECT_EQ(f.part.GetParam("D").Value()->Value().Value().DoubleValue, 1.5);
    EXPECT_TRUE(f.part.GetParam("B").Value()->Value().Value().BoolValue);
    EXPECT_EQ(f.part.GetParam("L").Value()->Value().Value().StringValue, "120") << "from the file";
    EXPECT_EQ(f.part.CreateParam("T", ParamValue::CreateStringParamValue("x")).Description(),
              "CreateParam: the parameter 'T' exists");
    EXPECT_FALSE(f.part.GetParam("t").Value()) << "names compare exactly; absent is none";

    const Parameter text = *f.part.GetParam("T").Value();
    ASSERT_TRUE(text.Value(ParamValue::CreateStringParamValue("Крышка")));
    EXPECT_EQ(text.Value().Value().StringValue, "Крышка");
    ASSERT_TRUE(text.Delete());
    EXPECT_EQ(text.Value().Description(), "The object has been deleted");
    EXPECT_TRUE(f.part.IsModified().ValueOr(false));

    // A feature's parameters are its own, not its model's.
    const Feature first = f.FeatureOf(12);
    EXPECT_EQ(first.GetParam("РАЗДЕЛ_СПЕЦИФ").Value()->Value().Value().StringValue, "ДЕ");
    EXPECT_FALSE(f.part.GetParam("РАЗДЕЛ_СПЕЦИФ").Value());
    ASSERT_TRUE(first.CreateParam("ПОЗИЦИЯ", ParamValue::CreateIntParamValue(3)));
    EXPECT_FALSE(f.FeatureOf(14).GetParam("ПОЗИЦИЯ").Value()) << "the same model in another feature";
    EXPECT_FALSE(f.part.GetParam("ПОЗИЦИЯ").Value());
    EXPECT_TRUE(f.assembly.IsModified().ValueOr(false));
}

TEST(ProeComponents, FeaturesRelationsAndTheirModels)
{
    SolidFixture f;
    EXPECT_EQ(f.assembly.ListFeaturesByType(false, kFeatureComponent).Value().Items().size(), 4);
    QList<qint64> visible;
    for (const Feature& feature : f.assembly.ListFeaturesByType(true, kFeatureComponent).Value().Items())
        visible.append(feature.ID().ValueOr(0));
    EXPECT_EQ(visible, QList<qint64>({12, 13, 15}));
    EXPECT_EQ(f.assembly.ListFeaturesByType(false, 917).Description(), "ListFeaturesByType: type 917 not supported");

    const Feature second = f.FeatureOf(13);
    EXPECT_EQ(second.Number().ValueOr(0), 2);
    EXPECT_EQ(second.ListChildren().Value().Items(), QList<Feature>({f.FeatureOf(14)}));
    EXPECT_EQ(f.FeatureOf(14).ListParents().Value().Items(), QList<Feature>({second}));
    const ComponentDescriptor descriptor = second.ModelDescr().Value();
    EXPECT_EQ(descriptor.FileName, "prokladka.prt");
    EXPECT_EQ(descriptor.InstanceName, "PROKLADKA");
    EXPECT_EQ(descriptor.Type, int(Kind::Part));
    EXPECT_EQ(f.session.ModelForDescriptor(descriptor).Value()->FullName().ValueOr(""), "AB301234004_PROKLADKA");
    EXPECT_FALSE(f.session.ModelForDescriptor(f.FeatureOf(15).ModelDescr().Value()).Value()) << "a missing file";
    EXPECT_FALSE(f.assembly.GetFeatureById(99).Value());
    EXPECT_EQ(*f.assembly.GetItemByName(kItemFeature, "korpus").Value(), Item(f.FeatureOf(12)));
}

TEST(ProeMass, PartsFromTheirMaterialAndAssembliesAsSums)
{
    SolidFixture f;
    const MassProperty part = f.part.GetMassProperty().Value();
    EXPECT_DOUBLE_EQ(part.Mass, 0.98125);
    EXPECT_DOUBLE_EQ(part.Density, 7.85);
    EXPECT_DOUBLE_EQ(part.Volume, 125000);
    const Model bare = *f.session.ModelFromFileName("prokladka.prt").Value();
    const MassProperty none = bare.GetMassProperty().Value();
    EXPECT_EQ(none.Mass, 0);
    EXPECT_EQ(none.Density, 0);
    const MassProperty sum = f.assembly.GetMassProperty().Value();
    EXPECT_DOUBLE_EQ(sum.Mass, 2 * 0.98125) << "korpus twice, prokladka 0, the missing file 0";
    EXPECT_EQ(sum.Density, 0);
    EXPECT_DOUBLE_EQ(sum.Volume, 3 * 125000);
    EXPECT_EQ(f.part.GetMassProperty(QVariant("CS0")).Description(),
              "GetMassProperty: only the default coordinate system is supported");
}

TEST(ProeMaterials, RetrieveFollowsTheCurrentOptionAndReadsBothFormats)
{
    SolidFixture f;
    const QString folder = f.CopyMaterials();
    ASSERT_TRUE(f.session.SetConfigOption("pro_material_dir", folder));
    EXPECT_EQ(f.part.RetrieveMaterial("ALUM_D16T").Description().left(35), "RetrieveMaterial: no material 'ALUM");
    const Material steel = f.part.RetrieveMaterial("steel_45").Value();
    EXPECT_EQ(steel.Name().ValueOr(""), "STEEL_45");
    EXPECT_EQ(steel.GetPropertyValue(kMaterialMassDensity).Value().Units, "kg/mm^3");

    ASSERT_TRUE(f.session.SetConfigOption("pro_material_dir", folder + "/al"));
    const Material alum = f.part.RetrieveMaterial("ALUM_D16T").Value();
    const MaterialProperty density = alum.GetPropertyValue(kMaterialMassDensity).Value();
    EXPECT_DOUBLE_EQ(density.Value, 2.78e-09);
    EXPECT_EQ(density.Units, "tonne/mm^3");
    EXPECT_EQ(f.part.ListMaterials().Value().Items().size(), 2);
    EXPECT_EQ(f.part.CurrentMaterial().Value()->NameOf(), "STEEL_45");
    ASSERT_TRUE(f.part.CurrentMaterial(alum));
    EXPECT_NEAR(f.part.GetMassProperty().Value().Density, 2.78, 1e-9);
    EXPECT_TRUE(f.part.IsModified().ValueOr(false));
    EXPECT_EQ(f.assembly.RetrieveMaterial("STEEL_45").Description(), "RetrieveMaterial: the model is not a part");
    EXPECT_EQ(f.assembly.CurrentMaterial().Description(), "CurrentMaterial: the model is not a part");
    EXPECT_EQ(f.assembly.CurrentMaterial(alum).Description(), "CurrentMaterial: the model is not a part");
    EXPECT_EQ(alum.GetPropertyValue(3).Description(), "GetPropertyValue: property 3 not supported");
}

TEST(ProeModelItems, NotesSectionsDatumsEdgesAndSurfaces)
{
    SolidFixture f;
    const ModelNote note = ModelNote(*f.part.GetItemByName(kItemModelNote, "holmar_tt1").Value());
    QStringList lines = note.Lines().Value();
    lines.append("2. Покрытие");
    EXPECT_EQ(note.Lines().Value().size(), 1) << "a copy";
    ASSERT_TRUE(note.Lines(lines));
    EXPECT_EQ(note.Lines().Value(), lines);
    const ModelNote made = f.assembly.CreateNote({"", "СБ"}).Value();
    ASSERT_TRUE(made.SetName("HOLMAR_SP_13"));
    EXPECT_EQ(made.SetName("holmar_sp_12").Description(), "SetName: the note 'HOLMAR_SP_12' exists");
    EXPECT_EQ(*f.assembly.GetItemByName(kItemModelNote, "HOLMAR_SP_13").Value(), Item(made));
    ASSERT_TRUE(made.Delete());
    EXPECT_FALSE(f.assembly.GetItemByName(kItemModelNote, "HOLMAR_SP_13").Value());

    const NamedItem section = f.part.ListCrossSections().Value().Item(0).Value();
    EXPECT_EQ(section.Name(QStringLiteral("FRONT")).Description(), "Name: the name 'FRONT' is taken in korpus.prt");
    EXPECT_EQ(section.Name().ValueOr(""), "A") << "the name kept";
    ASSERT_TRUE(section.Name("A_B"));
    const NamedItem datum(*f.part.GetItemByName(kItemDatumPlane, "front").Value());
    EXPECT_TRUE(datum.Visible().ValueOr(false));
    EXPECT_EQ(datum.Name("a_b").Description(), "Name: the name 'a_b' is taken in korpus.prt");
    ASSERT_TRUE(datum.Name("TOP"));

    const Edge edge(*f.part.GetItemById(kItemEdge, 5).Value());
    EXPECT_EQ(edge.CurveType().ValueOr(0), kCurveCircle);
    EXPECT_EQ(edge.Radius().ValueOr(0), 4.5);
    const QList<Item> surfaces = edge.Surfaces().Value();
    ASSERT_EQ(surfaces.size(), 2);
    EXPECT_FALSE(Surface(surfaces[0]).Owner().Value());
    EXPECT_EQ(Surface(surfaces[1]).Owner().Value()->ItemId(), 8) << "one owned surface: a thread edge";
    EXPECT_EQ(f.part.ListItems(kItemSurface).Value().Items().size(), 2);
    EXPECT_EQ(f.part.ListItems(kItemLayer).Description(), "ListItems: kind 8 not supported");
    EXPECT_FALSE(f.part.GetItemById(kItemEdge, 6).Value());

    const qint64 regenerates = f.connection.LinkOf()->SessionOf()->State().extra.regenerates;
    ASSERT_TRUE(f.part.Regenerate());
    EXPECT_EQ(f.connection.LinkOf()->SessionOf()->State().extra.regenerates, regenerates + 1);
}

} // namespace
