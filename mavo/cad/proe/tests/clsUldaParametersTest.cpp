// The mass of the drawing's model and the model parameters that the title
// block and the specification read and write.
#include "mavo/cad/proe/tests/UldaTestSupport.h"

#include "mavo/cad/catia/CommonMCADMassScale.h"
#include "mavo/common/modAttrToModel.h"

namespace {

using namespace ulda_fixtures;
using Access = clsUldaTestAccess;

class UldaParameters : public UldaTest {
protected:
    void SetUp() override
    {
        gtArrAttrToModel.ReDim(3, kAttrToModelRows - 1);
        gtArrAttrToModel(kAttrToModelParam, 25) = QStringLiteral("ОБОЗНАЧЕНИЕ");
        gtArrAttrToModel(kAttrToModelParam, 26) = QStringLiteral("НАИМЕНОВАНИЕ");
        gtArrAttrToModel(kAttrToModelParam, 29) = QStringLiteral("ЛИТЕРА");
        gtArrAttrToModel(kAttrToModelParam, 3) = QStringLiteral("ИНВ НОМЕР"); // a blank: no parameter name
        gtArrAttrToModel(kAttrToModelParam, 4) = QStringLiteral("ЦЕНА");
    }

    QString Param(const proe::Model& model, const QString& name)
    {
        const auto parameter = model.GetParam(name).Value();
        return parameter ? parameter->Value().Value().StringValue : QStringLiteral("<none>");
    }
    void SetParam(const proe::Model& model, const QString& name, const QString& value)
    {
        const auto text = proe::ParamValue::CreateStringParamValue(value);
        if (const auto parameter = model.GetParam(name).Value())
            ASSERT_TRUE(parameter->Value(text));
        else
            ASSERT_TRUE(model.CreateParam(name, text));
    }

};

TEST_F(UldaParameters, MassOfTheDrawingsModel)
{
    OpenDrawing();
    std::optional<proe::Model> model;
    double density = 0, volume = 0;
    QString material = QStringLiteral("прежний");
    // 125000 mm³ of 7.85e-06 kg/mm³.
    EXPECT_EQ(ulda.GetComponentMass(false, model, density, volume, material), MassText(0.98125, false));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->FileName().Value(), "korpus.prt");
    EXPECT_DOUBLE_EQ(density, 7.85);
    EXPECT_DOUBLE_EQ(volume, 125000);
    EXPECT_EQ(material, "STEEL_45");
    EXPECT_EQ(ulda.GetComponentMass(true), MassText(0.98125, true));

    // The part itself current: without a model there is no mass.
    const proe::Model part = Open(QStringLiteral("korpus.prt"));
    std::optional<proe::Model> none;
    EXPECT_EQ(ulda.GetComponentMass(false, none, density, volume, material), "");
    EXPECT_FALSE(none);
}

TEST_F(UldaParameters, AModelWithoutMassStillGivesVolumeAndAnAssemblyNoMaterial)
{
    proe::ModelData bare = KorpusPart();
    bare.material.clear();
    bare.materials.clear();
    host.WriteModelFile(QStringLiteral("bare.prt.1"), bare);
    host.WriteModelFile(QStringLiteral("sborka.asm.1"), Assembly({QStringLiteral("korpus.prt")}));
    ASSERT_TRUE(ulda.IsPEOpen());
    std::optional<proe::Model> model = host.Retrieve(session, QStringLiteral("bare.prt"));
    double density = -1, volume = -1;
    QString material = QStringLiteral("прежний");
    EXPECT_EQ(ulda.GetComponentMass(false, model, density, volume, material), "");
    EXPECT_EQ(volume, 125000);
    EXPECT_EQ(density, 0);
    EXPECT_EQ(material, "");

    model = host.Retrieve(session, QStringLiteral("sborka.asm"));
    material = QStringLiteral("прежний");
    EXPECT_EQ(ulda.GetComponentMass(false, model, density, volume, material), MassText(0.98125, false));
    EXPECT_EQ(material, "");
}

TEST_F(UldaParameters, FieldTableRowsFromTheModel)
{
    const proe::Model part = host.Retrieve(session, QStringLiteral("korpus.prt"));
    SetParam(part, QStringLiteral("НАИМЕНОВАНИЕ"), QStringLiteral("  Корпус  "));
    SetParam(part, QStringLiteral("ЦЕНА"), QStringLiteral("Дюйм 1''"));
    gtArrAttrToModel(kAttrToModelValue, 3) = QStringLiteral("старое");
    gtArrAttrToModel(kAttrToModelValue, 29) = QStringLiteral("старое");
    QString oboz = QStringLiteral("x"), naim = QStringLiteral("x"), koli = QStringLiteral("x");
    ulda.ParametersFromModel(part, oboz, naim, koli);
    EXPECT_EQ(oboz, "АБВГ.301234.001");
    EXPECT_EQ(naim, "Корпус");
    EXPECT_EQ(koli, "");
    EXPECT_EQ(gtArrAttrToModel(kAttrToModelValue, 4), "Дюйм 1\"");
    EXPECT_EQ(gtArrAttrToModel(kAttrToModelValue, 3), "") << "an invalid name is cleared, not read";
    EXPECT_EQ(gtArrAttrToModel(kAttrToModelValue, 29), "") << "no such parameter";

    ulda.ParametersFromComponent(std::nullopt, oboz, naim, koli);
    EXPECT_EQ(oboz, "");
    EXPECT_EQ(naim, "");
}

TEST_F(UldaParameters, NameLineOfAModel)
{
    const proe::Model part = host.Retrieve(session, QStringLiteral("korpus.prt"));
    const struct {
        const char* oboz;
        const char* naim;
        const char* line;
    } cases[] = {
        {"{А.01}", "Болт", "Болт {А.01}"},
        {"А.01", "Болт", "А.01 Болт"},
        {"А.01", "", "А.01"},
        {"{А.01", "Болт", "{А.01 Болт"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SetParam(part, QStringLiteral("ОБОЗНАЧЕНИЕ"), QString::fromUtf8(c.oboz));
        SetParam(part, QStringLiteral("НАИМЕНОВАНИЕ"), QString::fromUtf8(c.naim));
        QString oboz, naim, code = QStringLiteral("x"), lite = QStringLiteral("x");
        bool phantom = true;
        EXPECT_EQ(ulda.ObozNaimFromModel(part, oboz, naim, code, lite, phantom), QString::fromUtf8(c.line));
        EXPECT_EQ(oboz, QString::fromUtf8(c.oboz));
        EXPECT_EQ(code, "");
        EXPECT_EQ(lite, "");
        EXPECT_FALSE(phantom);
    }
    SetParam(part, QStringLiteral("УСЛОВНАЯ_СБОРКА"), QStringLiteral("1"));
    SetParam(part, QStringLiteral("КОД_ИСПОЛНЕНИЯ"), QStringLiteral("01"));
    QString oboz, naim, code, lite;
    bool phantom = false;
    ulda.ObozNaimFromModel(part, oboz, naim, code, lite, phantom);
    EXPECT_TRUE(phantom);
    EXPECT_EQ(code, "01");
}

TEST_F(UldaParameters, WritingBackKeepsABlankForAnEmptyValue)
{
    const proe::Model part = host.Retrieve(session, QStringLiteral("korpus.prt"));
    Access::ObozNaimToModel(ulda, part, QString(), QStringLiteral("Корпус"));
    EXPECT_EQ(Param(part, QStringLiteral("ОБОЗНАЧЕНИЕ")), " ");
    EXPECT_EQ(Param(part, QStringLiteral("НАИМЕНОВАНИЕ")), "Корпус") << "created";
    EXPECT_EQ(Param(part, QStringLiteral("КОД_ИСПОЛНЕНИЯ")), "<none>");

    gtArrAttrToModel(kAttrToModelValue, 25) = QStringLiteral("АБВГ.301234.002");
    gtArrAttrToModel(kAttrToModelValue, 3) = QStringLiteral("12");
    gtArrAttrToModel(kAttrToModelValue, 4) = QString();
    Access::ParametersToModel(ulda, part);
    EXPECT_EQ(Param(part, QStringLiteral("ОБОЗНАЧЕНИЕ")), "АБВГ.301234.002");
    EXPECT_EQ(Param(part, QStringLiteral("ЦЕНА")), " ");
    EXPECT_EQ(gtArrAttrToModel(kAttrToModelValue, 4), " ");
    EXPECT_EQ(Param(part, QStringLiteral("ЛИТЕРА")), " ");
    EXPECT_EQ(Param(part, QStringLiteral("ИНВ НОМЕР")), "<none>");
}

} // namespace

namespace {

using namespace ulda_fixtures;

class UldaComponent : public UldaParameters {};

TEST_F(UldaComponent, TheDrawingsModelDescribed)
{
    OpenDrawing();
    QString name = QStringLiteral("прежнее"), ffn, pnum, desc;
    bool part = false, assembly = true;
    const std::optional<proe::Model> model = ulda.ComponentPE(name, part, assembly, ffn, pnum, desc);
    ASSERT_TRUE(model);
    EXPECT_EQ(name, "korpus.prt");
    EXPECT_EQ(ffn, host.Path(QStringLiteral("korpus.prt")));
    EXPECT_EQ(pnum, "АБВГ.301234.001");
    EXPECT_EQ(desc, "");
    EXPECT_TRUE(part);
    EXPECT_FALSE(assembly);

    // Without views: nothing, every output cleared but the display name.
    proe::ModelData empty = KorpusDrawing();
    empty.views.clear();
    empty.dimensions.clear();
    OpenNewDrawing(empty);
    name = QStringLiteral("прежнее");
    EXPECT_FALSE(ulda.ComponentPE(name, part, assembly, ffn, pnum, desc));
    EXPECT_EQ(name, "прежнее");
    EXPECT_EQ(ffn, "");
    EXPECT_EQ(pnum, "");
    EXPECT_FALSE(part);
}

} // namespace
