// The demo product as proe-gen writes it: every file reads back, two runs
// write the same bytes, and the session retrieves the group drawing with
// both executions and what the specification reading relies on.
#include "platform/proe/Drawing.h"
#include "platform/proe/ModelReader.h"
#include "platform/proe/Parameter.h"
#include "platform/proe/Solid.h"
#include "platform/proe/Symbol.h"
#include "platform/proe/View.h"
#include "platform/proe/tests/ProeFixtures.h"
#include "platform/proe/tests/ProeTestHost.h"
#include "platform/proe/tool/ProeDemo.h"
#include "platform/proe/tool/ProeSymbols.h"

#include <QDirIterator>
#include <QMap>
#include <gtest/gtest.h>

namespace {

using namespace proe;
namespace fx = proe_fixtures;

QMap<QString, QByteArray> FilesUnder(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        files.insert(QDir(folder).relativeFilePath(path), file.readAll());
    }
    return files;
}

QString ParamText(const std::optional<Parameter>& parameter)
{
    return parameter ? parameter->Value().Value().StringValue : QStringLiteral("(none)");
}

TEST(ProeDemo, EveryModelReadsBackAndTwoRunsWriteTheSameBytes)
{
    fx::ProeTestHost host;
    const QString folder = host.Path("demo");
    ASSERT_TRUE(WriteDemo(folder).Ok());
    const QMap<QString, QByteArray> first = FilesUnder(folder);
    int models = 0;
    for (auto it = first.begin(); it != first.end(); ++it) {
        if (!it.key().endsWith(QStringLiteral(".1")))
            continue;
        ++models;
        const auto read = ReadModelFile(QDir(folder).filePath(it.key()));
        ASSERT_TRUE(read.Ok()) << read.Description().toStdString();
        EXPECT_EQ(WriteModel(read.Value()), it.value()) << it.key().toStdString();
    }
    EXPECT_EQ(models, 16); // the 14 of the group drawing and the two part drawings
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(WriteDemo(folder).Ok());
    EXPECT_EQ(FilesUnder(folder), first);
    EXPECT_TRUE(QFileInfo(QDir(folder).filePath(QStringLiteral("formats"))).isDir());
    EXPECT_TRUE(QFileInfo(QDir(folder).filePath(QStringLiteral("symbols"))).isDir());
}

class ProeDemoSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteDemo(host.Path("demo")).Ok());
        session = host.SessionOf(host.Connect());
        drawing = host.Retrieve(session, "demo/project/ab301234005_sb_reduktor.drw");
        ASSERT_TRUE(drawing.LinkOf());
    }
    Model InSession(const QString& fileName) const
    {
        const auto found = session.ModelFromFileName(fileName);
        EXPECT_TRUE(found && found.Value()) << fileName.toStdString();
        return found && found.Value() ? *found.Value() : Model();
    }
    static QList<Feature> Components(const Model& assembly)
    {
        const auto features = assembly.ListFeaturesByType(false, kFeatureComponent);
        return features ? features.Value().Items() : QList<Feature>();
    }

    fx::ProeTestHost host;
    BaseSession session;
    Model drawing;
};

TEST_F(ProeDemoSession, TheGroupDrawingEntersBothExecutionsWithAllTheirModels)
{
    QStringList names;
    const auto models = session.ListModels();
    for (const Model& model : models.Value().Items())
        names.append(model.FileName().ValueOr("?"));
    names.sort();
    EXPECT_EQ(names, QStringList({"ab301234001_korpus.prt", "ab301234002-01_kryshka.prt", "ab301234002_kryshka.prt",
                                  "ab301234003_val.prt", "ab301234004_prokladka.prt", "ab301234005-01_reduktor.asm",
                                  "ab301234005_reduktor.asm", "ab301234005_sb_reduktor.drw", "ab301234010_krepezh.asm",
                                  "ab685611001_zhgut.asm", "bolt_m8x30.prt", "dvigatel_air56.prt", "provod_mgshv.prt",
                                  "shaiba_8.prt"}));
    // Every component found its model: none is left without one.
    const auto assemblies = session.ListModelsByKind(int(Kind::Assembly));
    ASSERT_EQ(assemblies.Value().Count().ValueOr(0), 4);
    for (const Model& model : assemblies.Value().Items()) {
        for (const Feature& component : Components(model)) {
            const auto descriptor = component.ModelDescr();
            ASSERT_TRUE(descriptor.Ok()) << descriptor.Description().toStdString();
            const auto held = session.ModelForDescriptor(descriptor.Value());
            EXPECT_TRUE(held && held.Value()) << descriptor.Value().FileName.toStdString();
        }
    }

    const auto from = Drawing::From(drawing);
    ASSERT_TRUE(from.Ok()) << from.Description().toStdString();
    const Drawing& group = from.Value();
    const auto first = group.SheetFormat(1);
    ASSERT_TRUE(first.Ok()) << first.Description().toStdString();
    EXPECT_EQ(group.NumberOfSheets().ValueOr(0), 2);
    EXPECT_EQ(group.SheetFormat(1).Value().value_or(""), "ESKD_A3h1");
    EXPECT_EQ(group.SheetFormat(2).Value().value_or(""), "ESKD_A3h2");
    QStringList views;
    const auto list = group.List2DViews();
    for (const View& view : list.Value().Items()) {
        const auto model = view.Model().Value();
        views.append(QStringLiteral("%1 %2 %3").arg(view.Name().ValueOr("?")).arg(view.Sheet().ValueOr(0))
                         .arg(model ? model->FileName().ValueOr("?") : QStringLiteral("-")));
    }
    EXPECT_EQ(views, QStringList({"MAIN 1 ab301234005_reduktor.asm", "VAR01 2 ab301234005-01_reduktor.asm"}));
    // The title blocks came from the formats: the main block on sheet 1, the following sheets' block on sheet 2.
    QStringList shapes;
    const auto tables = group.ListTables();
    for (const Table& table : tables.Value().Items())
        shapes.append(QStringLiteral("%1×%2").arg(table.GetRowCount().ValueOr(0)).arg(table.GetColumnCount().ValueOr(0)));
    EXPECT_EQ(shapes, QStringList({"11×13", "4×7"}));
}

TEST_F(ProeDemoSession, TheExecutionsCarryTheirCodesAndTheSpecificationData)
{
    const Model execution00 = InSession("ab301234005_reduktor.asm");
    const Model execution01 = InSession("ab301234005-01_reduktor.asm");
    EXPECT_EQ(ParamText(execution00.GetParam("КОД_ИСПОЛНЕНИЯ").Value()), "00");
    EXPECT_EQ(ParamText(execution01.GetParam("КОД_ИСПОЛНЕНИЯ").Value()), "01");
    EXPECT_EQ(ParamText(execution01.GetParam("ОБОЗНАЧЕНИЕ").Value()), "АБВГ.301234.005-01");
    const QList<Feature> components = Components(execution00);
    ASSERT_EQ(components.size(), 8);
    EXPECT_EQ(Components(execution01).size(), 7); // no wire assembly

    // The two gaskets: the first with all six specification parameters, the second with none.
    const QStringList six{"РАЗДЕЛ_СПЕЦИФ", "ПРИМЕЧАНИЕ_СПЕЦИФ", "ОБОЗ_ДОК_ДЛЯ_ЭЛЕКТРОМОТАЖА", "ПУТЬ_К_ПТ_ВАРИАНТУ",
                          "НОМЕР_ПОЗ_КАК_ПРЕДЫДУЩИЙ", "ЭТО_ДОРАБАТЫВАЕМАЯ_СБОРКА"};
    for (const QString& name : six) {
        EXPECT_TRUE(components[3].GetParam(name).Value().has_value()) << name.toStdString();
        EXPECT_FALSE(components[4].GetParam(name).Value().has_value()) << name.toStdString();
    }
    EXPECT_EQ(ParamText(components[3].GetParam("РАЗДЕЛ_СПЕЦИФ").Value()), "ДЕ");
    EXPECT_EQ(components[3].ModelDescr().Value().FileName, components[4].ModelDescr().Value().FileName);

    // The phantom fastener set: four bolts and four washers from the library.
    const Model krepezh = InSession("ab301234010_krepezh.asm");
    EXPECT_EQ(ParamText(krepezh.GetParam("УСЛОВНАЯ_СБОРКА").Value()), "1");
    EXPECT_EQ(ParamText(InSession("ab301234005_reduktor.asm").GetParam("УСЛОВНАЯ_СБОРКА").Value()), "(none)");
    QStringList fasteners;
    for (const Feature& component : Components(krepezh))
        fasteners.append(component.ModelDescr().Value().FileName);
    EXPECT_EQ(fasteners, QStringList({"bolt_m8x30.prt", "bolt_m8x30.prt", "bolt_m8x30.prt", "bolt_m8x30.prt",
                                      "shaiba_8.prt", "shaiba_8.prt", "shaiba_8.prt", "shaiba_8.prt"}));
    EXPECT_TRUE(InSession("bolt_m8x30.prt").FullFileName().ValueOr("").contains("/demo/library/"));

    // The wire harness: a sub-assembly of its own design, its designation plain, two wire lengths.
    const Model zhgut = InSession("ab685611001_zhgut.asm");
    EXPECT_EQ(ParamText(zhgut.GetParam("НАИМЕНОВАНИЕ").Value()), "Жгут питания");
    EXPECT_EQ(ParamText(zhgut.GetParam("ОБОЗНАЧЕНИЕ").Value()), "АБВГ.685611.001");
    EXPECT_EQ(ParamText(components[6].GetParam("РАЗДЕЛ_СПЕЦИФ").Value()), "");
    QStringList lengths;
    for (const Feature& wire : Components(zhgut))
        lengths.append(ParamText(wire.GetParam("L").Value()));
    EXPECT_EQ(lengths, QStringList({"1500", "2500"}));
}

TEST_F(ProeDemoSession, StandardAndPurchasedItemsCarryTheirDocumentInTheNameAndThePhantomSetIsLeftOut)
{
    // Items made to a standard or specification have no designation of their own: the document that
    // defines them is part of the name.
    const QList<QPair<QString, QString>> items{{"bolt_m8x30.prt", "Болт М8-6gx30.58 ГОСТ 7798-70"},
                                               {"shaiba_8.prt", "Шайба 8 65Г ГОСТ 6402-70"},
                                               {"dvigatel_air56.prt", "Электродвигатель АИР56А4 ТУ 16-525.564-84"},
                                               {"provod_mgshv.prt", "Провод МГШВ 0,5 ТУ 16-505.437-82"}};
    for (const auto& [file, name] : items) {
        const Model model = InSession(file);
        EXPECT_EQ(ParamText(model.GetParam("ОБОЗНАЧЕНИЕ").Value()), "") << file.toStdString();
        EXPECT_EQ(ParamText(model.GetParam("НАИМЕНОВАНИЕ").Value()), name) << file.toStdString();
    }
    // The phantom set's own line carries no specification data in either execution, so only its
    // bolts and washers are listed.
    for (const char* execution : {"ab301234005_reduktor.asm", "ab301234005-01_reduktor.asm"}) {
        const QList<Feature> components = Components(InSession(execution));
        ASSERT_GT(components.size(), 5);
        EXPECT_EQ(components[5].ModelDescr().Value().FileName, "ab301234010_krepezh.asm");
        EXPECT_FALSE(components[5].GetParam("РАЗДЕЛ_СПЕЦИФ").Value().has_value()) << execution;
    }
}

TEST_F(ProeDemoSession, TheGroupDrawingRetrievesEverySymbolOfTheCatalogueWithItsGroups)
{
    // The session's "pro_symbol_dir" is ./symbols/ of the platform root.
    ASSERT_TRUE(WriteSymbolCatalogue(host.Path("symbols")).Ok());
    const QStringList names = SymbolCatalogueNames();
    for (const char* name : {"HOLMAR_LEADER_10", "HOLMAR_BY_CONTOUR", "HOLMAR_MARK_MARK", "HOLMAR_SURFACE_1",
                                "HOLMAR_SURFACE_CONER", "HOLMAR_SURFACE_DIRECTION", "HOLMAR_SURFACE_OTHER", "HOLMAR_HOLE",
                                "HOLMAR_VIEW_ROTATED", "HOLMAR_VIEW_UNFOLDED", "HOLMAR_VIEW_DIRECTION", "HOLMAR_VIEW_NAME",
                                "HOLMAR_ITEM_TEXT", "HOLMAR_ITEM_TEXT_L", "HOLMAR_ITEM_ELBOW", "HOLMAR_ITEM_LEADER"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;
    const Drawing group = Drawing::From(drawing).Value();
    for (const QString& name : names) {
        const auto retrieved = group.RetrieveSymbolDefinition(name.toLower(), QString());
        ASSERT_TRUE(retrieved.Ok() && retrieved.Value()) << name.toStdString() << " " << retrieved.Description().toStdString();
    }
    const auto groupsOf = [&group](const QString& name) {
        QStringList paths;
        const auto definition = group.RetrieveSymbolDefinition(name, QString()).Value();
        const auto groups = definition->ListGroups();
        for (const SymbolGroup& top : groups.Value()) {
            paths.append(top.Name);
            for (const SymbolGroup& sub : top.SubGroups)
                paths.append(top.Name + "/" + sub.Name);
        }
        return paths;
    };
    const QStringList hole = groupsOf("HOLMAR_HOLE");
    EXPECT_EQ(hole.size(), 9 + 9 * 30);
    EXPECT_TRUE(hole.contains("9/30"));
    EXPECT_EQ(groupsOf("HOLMAR_VIEW_DIRECTION"), QStringList({"10", "10/0", "10/90", "10/180", "10/270"}));
    EXPECT_EQ(groupsOf("HOLMAR_VIEW_NAME"), QStringList({"LEFT", "RIGHT"}));
    const QStringList roughness = groupsOf("HOLMAR_SURFACE_2");
    EXPECT_TRUE(roughness.contains("LENGHT/50") && roughness.contains("CONTOUR/1") && roughness.contains("TYPE/0"));
    EXPECT_FALSE(roughness.contains("LENGHT/51"));
    const auto elbow = group.RetrieveSymbolDefinition("HOLMAR_ITEM_ELBOW", QString()).Value();
    EXPECT_EQ(elbow->VariableTexts().Value().size(), 2);
    const auto holeSign = group.RetrieveSymbolDefinition("HOLMAR_HOLE", QString()).Value();
    EXPECT_EQ(holeSign->VariableTexts().Value(), QStringList({"EDGE_ID"}));
}

} // namespace
