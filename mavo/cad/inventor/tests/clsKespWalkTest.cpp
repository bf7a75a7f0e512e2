// The walk over an assembly's levels through the occurrence query: one
// record per occurrence, phantoms flattened, wires totalled, virtual
// components and the "Kesp" sets of the occurrences.
#include "mavo/cad/inventor/tests/KespAssemblyTest.h"

#include "mavo/specification/engine/SpecItems.h"
#include "platform/basic/Format.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/TabStrip.h"

#include <random>

namespace {

using inventor::DocumentData;
using inventor::FixtureMaker;

class KespWalkTest : public KespAssemblyTest {
protected:
    // A phantom occurrence of an assembly file.
    static void AddPhantom(DocumentData& assembly, const QString& name, const QString& file)
    {
        FixtureMaker::AddOccurrence(assembly, name, file, inventor::kPhantomBom);
    }
    static inventor::OccurrenceData& AddVirtual(DocumentData& assembly, const QString& name, const QString& pnum,
                                                const QString& quantity)
    {
        inventor::OccurrenceData occurrence;
        occurrence.id = assembly.NewId();
        occurrence.name = name;
        inventor::VirtualData definition;
        definition.id = assembly.NewId();
        definition.displayName = name;
        definition.properties.designTracking.insert(2, pnum);
        definition.bomQuantity = quantity;
        occurrence.virtualDefinition = definition;
        assembly.assembly.occurrences.append(occurrence);
        return assembly.assembly.occurrences.last();
    }
    // Reads the active assembly as the one execution "00".
    void QueryTop(const QString& top)
    {
        basic::StrArray2 arrVar = Executions({{QStringLiteral("А"), QStringLiteral("00"), top}});
        ASSERT_TRUE(Query(arrVar));
    }
};

TEST_F(KespWalkTest, PhantomAssembliesAreListedAfterTheLevelWithoutEmptySlots)
{
    for (const char* part : {"A.ipt", "C.ipt", "D.ipt", "E.ipt", "X.ipt", "Y.ipt"})
        PutPart(QString::fromLatin1(part));
    struct Case {
        const char* what;
        bool nested;
        QStringList files;
    } cases[] = {
        {"A, B (phantom: C, D), E", false, {"A.ipt", "E.ipt", "C.ipt", "D.ipt"}},
        {"A, B (phantom: C, P (phantom: X, Y), D), E", true,
         {"A.ipt", "E.ipt", "C.ipt", "D.ipt", "X.ipt", "Y.ipt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentData inner = FixtureMaker::Assembly();
        FixtureMaker::AddOccurrence(inner, "X:1", "X.ipt");
        FixtureMaker::AddOccurrence(inner, "Y:1", "Y.ipt");
        Put("P.iam", inner);
        DocumentData phantom = FixtureMaker::Assembly();
        FixtureMaker::AddOccurrence(phantom, "C:1", "C.ipt");
        if (c.nested)
            AddPhantom(phantom, "P:1", "P.iam");
        FixtureMaker::AddOccurrence(phantom, "D:1", "D.ipt");
        const QString b = QStringLiteral("B%1.iam").arg(c.nested);
        Put(b, phantom);
        DocumentData top = FixtureMaker::Assembly();
        FixtureMaker::AddOccurrence(top, "A:1", "A.ipt");
        AddPhantom(top, "B:1", b);
        FixtureMaker::AddOccurrence(top, "E:1", "E.ipt");
        const QString name = QStringLiteral("Top%1.iam").arg(c.nested);
        OpenModel(name, top);
        QueryTop(host.Path("Проекты/Проект/" + name));
        EXPECT_EQ(Files(), c.files);
        for (size_t k = 1; k < goArrOccu.size(); ++k) {
            EXPECT_EQ(Record(k).OccuID, qint32(k));
            EXPECT_EQ(Record(k).VarNumb, "00");
        }
    }
}

TEST_F(KespWalkTest, APartPlacedThreeTimesIsReadOnceAndCopied)
{
    PutPart("A.ipt", 62.5);
    DocumentData top = FixtureMaker::Assembly();
    for (const char* name : {"A:1", "A:2", "A:3"})
        FixtureMaker::AddOccurrence(top, name, "A.ipt");
    OpenModel("Top.iam", top);
    QueryTop(host.Path("Проекты/Проект/Top.iam"));
    ASSERT_EQ(Files(), (QStringList{"A.ipt", "A.ipt", "A.ipt"}));
    EXPECT_EQ(Record(1).Density, basic::Format(7.85, "0.00")) << "62.5 cm³ of steel 3";
    for (size_t k = 2; k <= 3; ++k) {
        EXPECT_EQ(Record(k).Mass, Record(1).Mass);
        EXPECT_EQ(Record(k).Density, Record(1).Density);
        EXPECT_EQ(Record(k).Pieces, "1");
        EXPECT_EQ(Record(k).LineOld, QStringLiteral("A:%1").arg(k));
    }
    EXPECT_EQ(Record(1).ProjName, "Проект");
}

TEST_F(KespWalkTest, FirstRecordOfAFileIsReadTheOthersCopy)
{
    const QString a = PutPart("A.ipt");
    OpenModel("Top.iam", FixtureMaker::Assembly());
    goArrOccu.clear();
    for (int k = 0; k < 5; ++k)
        goArrOccu.push_back(std::make_unique<clsOccu>());
    basic::StrArray2 drawings(3, 0);
    qint16 position = 0;
    qint32 oc = 4, level = 0, version = 14;
    const auto build = [&](qint32 i, const QString& sVar) {
        return kesp.SP_OccurrencesQuery3(a, QString(), QString(), QStringLiteral("A:%1").arg(i), QString(), i,
                                         position, oc, false, kAttrNames, QString(), QString(), QString(),
                                         QString(), QStringLiteral("А"), sVar, QString(), drawings, false,
                                         QStringLiteral("1"), level, &statusBar, version);
    };
    EXPECT_TRUE(build(1, "00"));
    EXPECT_FALSE(build(2, "00"));
    EXPECT_TRUE(build(3, "01")) << "another execution reads the file again";
    EXPECT_FALSE(build(4, "01"));
    EXPECT_EQ(Record(2).OccuID, 2);
    EXPECT_EQ(Record(2).Mass, Record(1).Mass);
    EXPECT_EQ(recPanel->Text(), "4 / 4");
    EXPECT_EQ(statePanel->Text(), "Найдено  А  >  \"A:4\"...");
}

TEST_F(KespWalkTest, OnlyAPhantomStructureIsDescendedInto)
{
    PutPart("C.ipt");
    DocumentData sub = FixtureMaker::Assembly();
    FixtureMaker::AddOccurrence(sub, "C:1", "C.ipt");
    Put("S.iam", sub);
    DocumentData top = FixtureMaker::Assembly();
    for (int structure : {inventor::kNormalBom, inventor::kPurchasedBom, inventor::kReferenceBom,
                          inventor::kInseparableBom})
        FixtureMaker::AddOccurrence(top, QStringLiteral("S:%1").arg(structure), "S.iam", structure);
    OpenModel("Top.iam", top);
    QueryTop(host.Path("Проекты/Проект/Top.iam"));
    EXPECT_EQ(Files(), (QStringList{"S.iam", "S.iam", "S.iam", "S.iam"}));
}

TEST_F(KespWalkTest, AnOccurrenceWhoseFileIsMissingKeepsWhatCouldBeRead)
{
    PutPart("A.ipt");
    DocumentData top = FixtureMaker::Assembly();
    FixtureMaker::AddOccurrence(top, "Нет:1", "Нет.ipt");
    FixtureMaker::AddOccurrence(top, "A:1", "A.ipt");
    OpenModel("Top.iam", top);
    QueryTop(host.Path("Проекты/Проект/Top.iam"));
    ASSERT_EQ(Files(), (QStringList{"Нет.ipt", "A.ipt"}));
    EXPECT_EQ(Record(1).LineNew, "Нет:1");
    EXPECT_EQ(Record(1).Pieces, "") << "its document was not reached";
    EXPECT_EQ(Record(1).Mass, "");
    EXPECT_EQ(Record(2).Pieces, "1");
}

TEST_F(KespWalkTest, WiresOfATopLevelWireAssemblyAreTotalled)
{
    const auto harness = [&](const QString& second) {
        DocumentData wires = FixtureMaker::Assembly();
        AddVirtual(wires, "Провод:1", "ПВ3-0,75.01", "1500 мм");
        AddVirtual(wires, "Провод:2", second, "2500 мм");
        return wires;
    };
    Put("Жгут.iam", harness("ПВ3-0,75.02"));
    Put("Жгут2.iam", harness("МГТФ-0,5"));
    Put("Жгут3.iam", harness("ПВ3-0,75.02"));
    DocumentData phantom = FixtureMaker::Assembly();
    FixtureMaker::AddOccurrence(phantom, "Жгут 3", "Жгут3.iam");
    Put("Ф.iam", phantom);
    DocumentData top = FixtureMaker::Assembly();
    FixtureMaker::AddOccurrence(top, "Жгут 1", "Жгут.iam");
    FixtureMaker::AddOccurrence(top, "Жгут 2", "Жгут2.iam");
    AddPhantom(top, "Ф:1", "Ф.iam");
    OpenModel("Top.iam", top);
    desktop::MsgBoxRecorder boxes;
    QueryTop(host.Path("Проекты/Проект/Top.iam"));
    ASSERT_EQ(Files(), (QStringList{"Жгут.iam", "Жгут2.iam", "Жгут3.iam"}));
    EXPECT_EQ(Record(1).Lenght(), clsOccu::DimensionNormalize("4000 мм"));
    EXPECT_EQ(Record(1).LineOld, "ПВ3-0,75") << "the common part number without its suffix";
    EXPECT_EQ(Record(2).LineOld, "Жгут 2") << "different marks keep the assembly's own name";
    EXPECT_EQ(boxes.Prompts(), QStringList{"Сборка \"Жгут 2\" содержит провода или кабели разных марок"});
    EXPECT_EQ(boxes.Boxes().at(0).IconName(), "information");
    EXPECT_EQ(Record(3).LineOld, "Жгут 3") << "below the top level it is an ordinary subassembly";
    EXPECT_EQ(Record(3).Lenght(), "");
}

// The write-back finds each occurrence by the name the walk read: a wire
// assembly, whose line is its wires' mark, and an "ЭМ" occurrence, whose
// line lost the prefix, take the names their edited lines give them.
TEST_F(KespWalkTest, TheWriteBackFindsWireAssembliesAndEmOccurrencesByTheirOwnNames)
{
    DocumentData wires = FixtureMaker::Assembly();
    AddVirtual(wires, "Провод:1", "ПВ3-0,75.01", "1500 мм");
    AddVirtual(wires, "Провод:2", "ПВ3-0,75.02", "2500 мм");
    Put("Жгут.iam", wires);
    PutPart("A.ipt");
    DocumentData top = FixtureMaker::Assembly();
    FixtureMaker::AddOccurrence(top, "Жгут питания:1", "Жгут.iam");
    FixtureMaker::AddOccurrence(top, "ЭМ A:1", "A.ipt");
    OpenModel("Top.iam", top);
    basic::StrArray2 arrVar = Executions({{QStringLiteral("А"), QStringLiteral("00"), host.Path("Проекты/Проект/Top.iam")}});
    ASSERT_TRUE(Query(arrVar));
    ASSERT_EQ(Record(1).LineOld, "ПВ3-0,75");
    ASSERT_EQ(Record(2).LineOld, "A:1");
    Record(1).LineNew = "Жгут силовой:1";
    Record(2).LineNew = "АБВГ.1 A:1";
    QString ffnAsseDoc;
    int v = -1;
    desktop::MsgBoxRecorder boxes;
    kesp.SP_OccurrencesUpdate(arrVar, ffnAsseDoc, v, false, false, &statusBar, appVer, &timer);
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join("; ").toStdString();
    const inventor::Document document =
        host.application->Documents().Value().ItemByName(host.Path("Проекты/Проект/Top.iam")).Value();
    const inventor::Occurrences occurrences = document.ComponentDefinition().Value().Occurrences().Value();
    QStringList names;
    for (int i = 1; i <= occurrences.Count().Value(); ++i)
        names << occurrences.Item(i).Value().Name().Value();
    EXPECT_EQ(names, (QStringList{"Жгут силовой:1", "АБВГ.1 A:1"}));
    EXPECT_EQ(Record(1).OccuName, "Жгут силовой:1") << "a second write-back finds it again";
}

TEST_F(KespWalkTest, VirtualComponentsTakeTheirQuantityAndFinishedParts)
{
    const QString finished = PutPart("Готовая.ipt");
    DocumentData top = FixtureMaker::Assembly();
    AddVirtual(top, "Клей:1", "КЛ.01", "3");
    inventor::OccurrenceData& glue = AddVirtual(top, "Клей:2", "КЛ.02", "1");
    glue.virtualDefinition->attributeSets.append(
        {QStringLiteral("Kesp"), {{QStringLiteral("Quantity"), inventor::kStringType, 0, QStringLiteral("0,05 кг")}}});
    inventor::OccurrenceData& sheet = AddVirtual(top, "Лист:1", "Л.1", "1");
    sheet.virtualDefinition->attributeSets.append(
        {QStringLiteral("KespFinishedPaths"),
         {{QStringLiteral("Path1"), inventor::kStringType, 0, QStringLiteral(" Проект/Готовая.ipt ")},
          {QStringLiteral("Path2"), inventor::kStringType, 0, QStringLiteral("Проект/Нет.ipt")},
          {QStringLiteral("Note"), inventor::kStringType, 0, QStringLiteral("Проект/Готовая.ipt")}}});
    inventor::OccurrenceData& empty = AddVirtual(top, "Лист:2", "Л.2", "1");
    empty.virtualDefinition->attributeSets.append(
        {QStringLiteral("KespFinishedPaths"), {{QStringLiteral("Path1"), inventor::kStringType, 0, QStringLiteral("Проект/Нет.ipt")}}});
    OpenModel("Top.iam", top);
    QueryTop(host.Path("Проекты/Проект/Top.iam"));
    ASSERT_EQ(Files(), (QStringList{"<Virtual Component> 1", "<Virtual Component> 2", "<Virtual Component> 3",
                                    "<Virtual Component> 4"}));
    for (size_t k = 1; k <= 4; ++k)
        EXPECT_TRUE(Record(k).ThisVirtComp);
    EXPECT_EQ(Record(1).Pieces, "3") << "without a quantity of its own: the BOM row's";
    EXPECT_EQ(Record(1).Quantity(), "");
    EXPECT_EQ(Record(2).Quantity(), "0,05 кг");
    EXPECT_EQ(Record(2).Pieces, "") << "a quantity of its own leaves the pieces empty";
    EXPECT_EQ(Record(1).ProjName, "Проект") << "the execution's project";
    EXPECT_TRUE(Record(3).ThisZagot);
    EXPECT_EQ(Record(3).FinishedPaths(), QStringList{finished});
    EXPECT_FALSE(Record(4).ThisZagot);
    EXPECT_EQ(Record(4).FinishedPaths(), QStringList{QString()});
    EXPECT_FALSE(Record(1).ThisZagot);
    EXPECT_EQ(Record(1).FinishedPaths(), QStringList{QString()}) << "as a new record has them";
}

TEST_F(KespWalkTest, VirtualComponentInsidePhantomLosesItsSuffix)
{
    DocumentData phantom = FixtureMaker::Assembly();
    AddVirtual(phantom, "Клей:1", "ABC.01", "1");
    Put("Ф.iam", phantom);
    DocumentData top = FixtureMaker::Assembly();
    AddVirtual(top, "Клей:1", "ABC.01", "1");
    AddPhantom(top, "Ф:1", "Ф.iam");
    OpenModel("Top.iam", top);
    QueryTop(host.Path("Проекты/Проект/Top.iam"));
    ASSERT_EQ(goArrOccu.size(), 3u);
    EXPECT_EQ(Record(1).LineNew, "Клей:1");
    EXPECT_EQ(Record(1).ObozOld, "ABC.01");
    EXPECT_EQ(Record(2).LineNew, "ABC");
    EXPECT_EQ(Record(2).ObozOld, "ABC");
}

TEST_F(KespWalkTest, MissingKespSetIsCreatedAndKeptPositionsAreRead)
{
    PutPart("A.ipt");
    PutPart("B.ipt");
    DocumentData top = FixtureMaker::Assembly();
    FixtureMaker::AddOccurrence(top, "A:1", "A.ipt");
    FixtureMaker::AddOccurrence(top, "A:2", "A.ipt");
    top.assembly.occurrences[1].attributeSets.append(KespSet(QStringLiteral(" "), 17));
    FixtureMaker::AddOccurrence(top, "B:1", "B.ipt");
    inventor::AttributeSetData noPosition = KespSet();
    noPosition.attributes.append({QStringLiteral("PoziAsPrev"), inventor::kStringType, 0, QStringLiteral(" 4 ")});
    top.assembly.occurrences[2].attributeSets.append(noPosition);
    OpenModel("Top.iam", top);
    QueryTop(host.Path("Проекты/Проект/Top.iam"));
    EXPECT_EQ(Record(1).OccuPosition, 1);
    EXPECT_EQ(Record(2).OccuPosition, 17);
    EXPECT_EQ(Record(3).OccuPosition, 3);
    EXPECT_EQ(Record(3).PoziAsPrev, "4");

    const auto assembly = inventor::AsAssembly(*host.application->ActiveDocument().Value());
    const inventor::Occurrences occurrences = assembly->ComponentDefinition().Value().Occurrences().Value();
    const inventor::AttributeSet first = occurrences.Item(1).Value().AttributeSets().Item("Kesp").Value();
    EXPECT_EQ(first.Item("OccuPosition").Value().Value().Value().toLongLong(), 1);
    for (const char* name : {"SubstituteRelativePath", "PoziAsPrev", "ObozForWiring"})
        EXPECT_EQ(first.Item(QString::fromLatin1(name)).Value().Value().Value().toString(), " ") << name;
    const inventor::AttributeSet third = occurrences.Item(3).Value().AttributeSets().Item("Kesp").Value();
    EXPECT_EQ(third.Item("OccuPosition").Value().Value().Value().toLongLong(), 3) << "added to a set that lacked it";
}

TEST_F(KespWalkTest, WiringDesignationMustNameADocumentOfTheExecution)
{
    PutPart("A.ipt");
    PutPart("B.ipt");
    DocumentData top = FixtureMaker::Assembly();
    for (const char* name : {"A:1", "B:1"})
        FixtureMaker::AddOccurrence(top, QString::fromLatin1(name), QString::fromLatin1(name).left(1) + ".ipt");
    top.assembly.occurrences[0].attributeSets.append(KespSet());
    top.assembly.occurrences[0].attributeSets[0].attributes.append(
        {QStringLiteral("ObozForWiring"), inventor::kStringType, 0, QStringLiteral(" АБВГ.000002.000 Э4 ")});
    top.assembly.occurrences[1].attributeSets.append(KespSet());
    top.assembly.occurrences[1].attributeSets[0].attributes.append(
        {QStringLiteral("ObozForWiring"), inventor::kStringType, 0, QStringLiteral("АБВГ.000009.000 Э4")});
    OpenModel("Top.iam", top);
    auto* tabs = new forms::TabStrip(&form, "tsVars");
    tabs->AddTab("v0", "А");
    tabs->TabImage(1, "headsbordiswire");
    basic::StrArray2 arrDoku(11, 0);
    arrDoku(1, 0) = "00";
    arrDoku(2, 0) = "АБВГ.000002.000";
    arrDoku(4, 0) = "Э4";
    basic::StrArray2 arrVar = Executions({{QStringLiteral("А"), QStringLiteral("00"), host.Path("Проекты/Проект/Top.iam")}});
    QString ffnAsseDoc;
    ASSERT_TRUE(kesp.SP_OccurrencesQuery(goFunc.get(), arrVar, arrDoku, ffnAsseDoc, vv, kAttrNames, false, "1",
                                         "ITEM", &statusBar, appVer, &timer));
    EXPECT_EQ(Record(1).ObozForWiring, "АБВГ.000002.000 Э4");
    EXPECT_EQ(Record(1).LineOld, "ЭМ A:1");
    EXPECT_EQ(tabs->TabImage(1), "headsborwire");
    EXPECT_EQ(Record(2).ObozForWiringOld(), "") << "no document of the execution";
    EXPECT_EQ(Record(2).LineOld, "B:1");
}

TEST_F(KespWalkTest, PartDefinitionWithoutOccurrencesIsReported)
{
    PutPart("A.ipt");
    OpenModel("A.ipt", FixtureMaker::Part(1));
    goArrOccu.clear();
    goArrOccu.push_back(std::make_unique<clsOccu>());
    const auto part = host.application->ActiveDocument().Value()->ComponentDefinition().Value();
    desktop::MsgBoxRecorder boxes;
    QString parent;
    basic::StrArray2 drawings(3, 0), docs(11, 0);
    qint16 position = 0;
    qint32 oc = 0, level = -1, version = 14;
    kesp.SP_OccurrencesQuery2(part, QString(), QString(), goFunc.get(), parent, 1, position, oc, kAttrNames, docs,
                              QString(), QString(), QString(), QString(), drawings, false, QString(), level,
                              &statusBar, version);
    EXPECT_EQ(boxes.Prompts(), QStringList{"oParentCompDef.Type = kPartComponentDefinitionObject"});
    EXPECT_EQ(oc, 0);
    EXPECT_EQ(level, -1);
    EXPECT_EQ(goArrOccu.size(), 1u);
}

} // namespace
