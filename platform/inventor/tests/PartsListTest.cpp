// Parts lists and balloons over the BOM of the demo's execution 00: what a
// cell write changes, sorting, and the balloon numbers that follow the BOM.
#include "platform/inventor/DemoProduct.h"
#include "platform/inventor/DocumentReader.h"
#include "platform/inventor/FixtureMaker.h"
#include "platform/inventor/InventorPartsLists.h"
#include "platform/inventor/SheetSvg.h"
#include "platform/inventor/tests/InventorTestHost.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace inventor {
namespace {

const QString kGlue = QStringLiteral("Клей БФ-2 ГОСТ 12172-74");

class InventorPartsLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.application);
        auto written = WriteDemoModels(host.Path("Кронштейн"));
        ASSERT_TRUE(written);
        models = written.Value();
        DocumentData data = FixtureMaker::Drawing(1);
        data.drawing.partsListColumns = {{"Поз.", "ITEM"}, {"Кол.", "QTY"}, {"Обозначение", "PART NUMBER"},
                                         {"Наименование", "DESCRIPTION"}, {"Примечание", {}}};
        const qint64 view = FixtureMaker::AddView(data, 0, "А", "АБВГ.301000.000 Кронштейн.iam", {14, 18}, {18, 12}, 0.5);
        FixtureMaker::AddView(data, 0, "Б", "АБВГ.741234.002 Ребро.ipt", {34, 18}, {8, 12}, 0.5);
        BalloonData balloon;
        balloon.id = data.NewId();
        balloon.at = {26, 24};
        balloon.leader = LeaderData{{18, 20}, view, false};
        balloon.values = {{"АБВГ.741234.001 Плита.ipt", {}, "1", {}},
                          {{}, kGlue, "8", {}},
                          {"АБВГ.301900.000 Опора.ipt", {}, "5", {}}};
        data.drawing.sheets[0].balloons.append(balloon);
        path = host.WriteDocument("Кронштейн/Сборка.idw", data);
        const auto documents = host.application->Documents().Value();
        drawing = documents.Open(path).Value();
        assembly = documents.ItemByName(models.execution00).Value();
        sheet = *AsDrawing(drawing)->Sheets().ActiveSheet().Value();
    }

    // One row's cells joined by "|".
    static QString Cells(const PartsListRow& row, int columns)
    {
        QStringList cells;
        for (int c = 1; c <= columns; ++c)
            cells << row.Item(c).Value().Value().Value();
        return cells.join('|');
    }

    BalloonValueSet Value(int index) const
    {
        return sheet.Balloons().Item(1).Value().BalloonValueSets().Item(index).Value();
    }

    InventorTestHost host;
    DemoModels models;
    QString path;
    Document drawing, assembly;
    Sheet sheet;
};

TEST_F(InventorPartsLists, ShowTheBomAndWriteIntoItsComponents)
{
    EXPECT_EQ(PartsListColumnsOf(DrawingData()).size(), 4) << "ITEM, QTY, PART NUMBER, DESCRIPTION by default";
    const DrawingView view = sheet.DrawingViews().Item(1).Value();
    const PartsLists lists = sheet.PartsLists();
    EXPECT_EQ(lists.Add(view, {100, 100}, 46594).Description(), "Add: unknown level 46594");
    EXPECT_EQ(lists.Add(sheet.DrawingViews().Item(2).Value(), {100, 100}).Description(),
              "Add: '" + host.Path("Кронштейн/АБВГ.741234.002 Ребро.ipt") + "' is no loaded assembly");
    const PartsList list = lists.Add(view, {100, 100}, kFirstLevelPartsList).Value();
    EXPECT_EQ(list.Type().Value(), kPartsListObject);
    EXPECT_EQ(list.Position().Value(), (Point2{100, 100}));
    const PartsListColumns columns = list.PartsListColumns();
    ASSERT_EQ(columns.Count().Value(), 5);
    EXPECT_EQ(columns.Item(3).Value().Title().Value(), "Обозначение");
    const PartsListRows rows = list.PartsListRows();
    ASSERT_EQ(rows.Count().Value(), 8);
    EXPECT_EQ(Cells(rows.Item(1).Value(), 5), "1|1|АБВГ.741234.001|Плита|");
    EXPECT_EQ(Cells(rows.Item(2).Value(), 5), "2|2|АБВГ.741234.002|Ребро|");
    const PartsListRow glue = rows.Item(8).Value();
    EXPECT_EQ(Cells(glue, 5), "8|1||" + kGlue + "|");
    EXPECT_TRUE(glue.ReferencedFiles().Value().isEmpty()) << "a virtual row has no files";
    EXPECT_EQ(rows.Item(1).Value().ReferencedFiles().Value()[0].FullFileName().Value(),
              host.Path("Кронштейн/АБВГ.741234.001 Плита.ipt"));
    EXPECT_EQ(rows.Item(1).Value().Item(6).Description(), "Item: no column 6");
    EXPECT_EQ(glue.Item(1).Value().Type().Value(), kPartsListCellObject);

    // PART NUMBER of a virtual row goes to its definition; QTY only there.
    ASSERT_TRUE(glue.Item(3).Value().Value("АБВГ.301000.000-К"));
    ASSERT_TRUE(glue.Item(2).Value().Value("0,05"));
    EXPECT_EQ(rows.Item(2).Value().Item(2).Value().Value("3").Description(), "Value: a file row counts its occurrences");
    const Occurrences occurrences = assembly.ComponentDefinition().Value().Occurrences().Value();
    const ComponentDefinition virtualDefinition = occurrences.ItemByName(kGlue + ":1").Value().Definition().Value();
    EXPECT_EQ(virtualDefinition.PropertySets().Item(3).Value().Item(2).Value().Value().Value(), "АБВГ.301000.000-К");
    EXPECT_EQ(virtualDefinition.BOMQuantity().Value(), "0,05");
    // DESCRIPTION of a file row goes to the part; another column stays in the list.
    ASSERT_TRUE(rows.Item(2).Value().Item(4).Value().Value("Ребро усиленное"));
    const Document rib = host.application->Documents().Value().ItemByName(models.rib).Value();
    EXPECT_EQ(rib.PropertySets().Item(3).Value().Item(14).Value().Value().Value(), "Ребро усиленное");
    ASSERT_TRUE(rows.Item(2).Value().Item(5).Value().Value("см. ТУ"));
    EXPECT_FALSE(rib.Saved().Value());
    EXPECT_FALSE(assembly.Saved().Value());

    // ITEM sets the BOM's number, which the balloons show.
    ASSERT_TRUE(rows.Item(1).Value().Item(1).Value().Value("12"));
    EXPECT_EQ(Value(1).ItemNumber().Value(), "12");
    EXPECT_EQ(Value(1).Value().Value(), "12");
    EXPECT_EQ(Cells(rows.Item(1).Value(), 5), "12|1|АБВГ.741234.001|Плита|") << "the list keeps its order";
    const BOMView bom = [&] {
        const BOM b = assembly.ComponentDefinition().Value().BOM().Value();
        EXPECT_TRUE(b.StructuredViewEnabled(true));
        return b.BOMViews(1).Value();
    }();
    EXPECT_EQ(bom.BOMRows(8).Value().ItemNumber().Value(), "12") << "the BOM sorts by number";

    // A stable sort by a title, case ignored, whole numbers numerically.
    EXPECT_EQ(list.Sort("Нет").Description(), "Sort: no column titled 'Нет'");
    ASSERT_TRUE(list.Sort("ПОЗ."));
    EXPECT_EQ(Cells(rows.Item(8).Value(), 5), "12|1|АБВГ.741234.001|Плита|");
    EXPECT_EQ(Cells(rows.Item(1).Value(), 5), "2|2|АБВГ.741234.002|Ребро усиленное|см. ТУ");

    // Drawn as a grid of its rows as they stand.
    const auto open = host.application->SessionOf()->Document(drawing.DocumentId());
    ASSERT_TRUE(open);
    SheetSvgOptions options;
    options.folder = QFileInfo(path).path();
    options.content = SessionContent(host.application->SessionOf());
    const QString svg = QString::fromUtf8(SheetSvg(open.Value()->data.drawing, open.Value()->data.drawing.sheets[0], options));
    EXPECT_TRUE(svg.contains("data-name=\"Table PARTS LIST\"")) << svg.toStdString();
    EXPECT_TRUE(svg.contains("Ребро усиленное"));

    ASSERT_TRUE(drawing.Save());
    const DocumentData saved = ReadDocumentFile(path).Value();
    ASSERT_EQ(saved.drawing.sheets[0].partsLists.size(), 1);
    const PartsListData& kept = saved.drawing.sheets[0].partsLists[0];
    ASSERT_EQ(kept.rows.size(), 8);
    EXPECT_EQ(kept.rows[0].file, "АБВГ.741234.002 Ребро.ipt");
    EXPECT_EQ(kept.rows[0].values.value(5), "см. ТУ");
    EXPECT_EQ(kept.rows[7].file, "АБВГ.741234.001 Плита.ipt");
    EXPECT_EQ(ReadDocumentFile(models.execution00).Value().assembly.bom.items.size(), 8) << "the assembly saved with it";

    // Selected, it is a table object of the parts-list type.
    const SelectSet selection = drawing.SelectSet();
    ASSERT_TRUE(selection.Select(QStringLiteral("table:%1").arg(kept.id)));
    const auto selected = selection.Item(1).Value();
    ASSERT_TRUE(selected && selected->PartsList());
    EXPECT_EQ(selected->Type().Value(), kPartsListObject);
    EXPECT_EQ(selected->PartsList()->Title().Value(), "PARTS LIST");

    ASSERT_TRUE(list.Delete());
    EXPECT_EQ(lists.Count().Value(), 0);
    EXPECT_FALSE(selection.Item(1).Value()) << "deleted";
    EXPECT_EQ(rows.Count().Description(), "The object has been deleted");
}

TEST_F(InventorPartsLists, RowsTheListDoesNotHoldYetFollowAndKeepTheirPlace)
{
    const PartsList list = sheet.PartsLists().Add(sheet.DrawingViews().Item(1).Value(), {100, 100}).Value();
    const Occurrences occurrences = assembly.ComponentDefinition().Value().Occurrences().Value();
    ASSERT_TRUE(occurrences.AddVirtual("Герметик", Matrix()));
    ASSERT_TRUE(occurrences.AddVirtual("Грунт", Matrix()));
    const PartsListRows rows = list.PartsListRows();
    ASSERT_EQ(rows.Count().Value(), 10);
    ASSERT_TRUE(rows.Item(9).Value().Item(4).Value().Value("Герметик"));
    ASSERT_TRUE(rows.Item(10).Value().Item(4).Value().Value("Грунт"));
    EXPECT_EQ(Cells(rows.Item(9).Value(), 5), "9|1||Герметик|");
    // A value written into the last row leaves the one before it where it was.
    ASSERT_TRUE(rows.Item(10).Value().Item(5).Value().Value("по месту"));
    EXPECT_EQ(Cells(rows.Item(9).Value(), 5), "9|1||Герметик|");
    EXPECT_EQ(Cells(rows.Item(10).Value(), 5), "10|1||Грунт|по месту");
}

TEST_F(InventorPartsLists, RowsAskedRowAfterRowFollowEveryChangeOfTheirAssembly)
{
    const PartsList list = sheet.PartsLists().Add(sheet.DrawingViews().Item(1).Value(), {100, 100}).Value();
    const PartsListRows rows = list.PartsListRows();
    ASSERT_EQ(rows.Count().Value(), 8);
    // Numbers written row after row, each read back between the writes.
    for (int r = 1; r <= 8; ++r) {
        ASSERT_TRUE(rows.Item(r).Value().Item(1).Value().Value(QString::number(30 - r)));
        EXPECT_EQ(rows.Item(r).Value().Item(1).Value().Value().Value(), QString::number(30 - r));
    }
    EXPECT_EQ(Cells(rows.Item(1).Value(), 5), "29|1|АБВГ.741234.001|Плита|");
    EXPECT_EQ(Cells(rows.Item(2).Value(), 5), "28|2|АБВГ.741234.002|Ребро|");
    const BOM structured = assembly.ComponentDefinition().Value().BOM().Value();
    ASSERT_TRUE(structured.StructuredViewEnabled(true));
    const BOMView bom = structured.BOMViews(1).Value();
    EXPECT_EQ(bom.BOMRows(1).Value().ItemNumber().Value(), "22") << "the BOM sorted by the new numbers";
    EXPECT_EQ(Value(1).ItemNumber().Value(), "29") << "the balloon of the plate";

    // Another rib placed: its row counts it, the numbers stay.
    const Occurrences occurrences = assembly.ComponentDefinition().Value().Occurrences().Value();
    ASSERT_TRUE(occurrences.Add(models.rib, Matrix()));
    EXPECT_EQ(Cells(rows.Item(2).Value(), 5), "28|3|АБВГ.741234.002|Ребро|");
    EXPECT_EQ(bom.BOMRows(7).Value().TotalQuantity().Value(), "3");
    // The part's own designation changed: the row shows it.
    const Document rib = host.application->Documents().Value().ItemByName(models.rib).Value();
    ASSERT_TRUE(rib.PropertySets().Item(3).Value().Item(2).Value().Value("АБВГ.741234.002-01"));
    EXPECT_EQ(Cells(rows.Item(2).Value(), 5), "28|3|АБВГ.741234.002-01|Ребро|");
    // Every rib made a reference occurrence: the row goes.
    for (int i = occurrences.Count().Value(); i >= 1; --i) {
        const Occurrence occurrence = occurrences.Item(i).Value();
        if (occurrence.FullFileName().Value() == models.rib) {
            ASSERT_TRUE(occurrence.BOMStructure(kReferenceBom));
        }
    }
    ASSERT_EQ(rows.Count().Value(), 7);
    EXPECT_EQ(Cells(rows.Item(2).Value(), 5), "27|1|АБВГ.711234.001|Втулка|");
}

TEST_F(InventorPartsLists, NumbersWrittenOneAfterAnotherStandAsAFreshReadingGivesThem)
{
    const DrawingView view = sheet.DrawingViews().Item(1).Value();
    const PartsList list = sheet.PartsLists().Add(view, {100, 100}).Value();
    const PartsList other = sheet.PartsLists().Add(view, {100, 100}).Value();
    const BOM structured = assembly.ComponentDefinition().Value().BOM().Value();
    ASSERT_TRUE(structured.StructuredViewEnabled(true));
    const BOMView bom = structured.BOMViews(1).Value();
    const auto state = [&] {
        QStringList lines;
        for (int r = 1; r <= bom.BOMRowsCount().Value(); ++r) {
            const BOMRow row = bom.BOMRows(r).Value();
            lines << row.ItemNumber().Value() + '\t' + row.TotalQuantity().Value();
        }
        for (const PartsList& shown : {list, other}) {
            const PartsListRows rows = shown.PartsListRows();
            for (int r = 1; r <= rows.Count().Value(); ++r)
                lines << Cells(rows.Item(r).Value(), 5);
        }
        lines << Value(1).ItemNumber().Value() << Value(3).ItemNumber().Value();
        return lines;
    };
    // Equal numbers, numbers with a leading zero and texts among them: the
    // BOM sorts them as a reading from what is stored does.
    const QStringList numbers{"7", "3", "7", "01", "1", "2а", "10", "3"};
    const PartsListRows rows = list.PartsListRows();
    ASSERT_EQ(rows.Count().Value(), numbers.size());
    for (int r = 1; r <= numbers.size(); ++r) {
        ASSERT_TRUE(rows.Item(r).Value().Item(1).Value().Value(numbers[r - 1]));
        if (r == 4) {
            EXPECT_EQ(bom.BOMRows(1).Value().ItemNumber().Value(), "01");
        }
    }
    const QStringList written = state();
    EXPECT_EQ(written[0], "01\t4") << qPrintable(written.join('\n'));
    EXPECT_TRUE(written[7].startsWith("2а\t")) << "texts after the whole numbers";
    ASSERT_TRUE(list.Title("Спецификация")); // a change that drops everything kept
    EXPECT_EQ(state(), written);
}

TEST_F(InventorPartsLists, ABalloonsItemNumberIsItsBomRows)
{
    const BalloonValueSet plate = Value(1), glue = Value(2), support = Value(3);
    // A number written on a balloon sets the BOM.
    ASSERT_TRUE(glue.ItemNumber("20"));
    const BOMRow row = glue.ReferencedRow().Value();
    EXPECT_EQ(row.ItemNumber().Value(), "20");
    EXPECT_TRUE(row.ReferencedFiles().Value().isEmpty());
    EXPECT_EQ(row.ComponentDefinitions(1).Value().DisplayName().Value(), kGlue);
    EXPECT_EQ(plate.ReferencedRow().Value().ReferencedFiles().Value(),
              QStringList{host.Path("Кронштейн/АБВГ.741234.001 Плита.ipt")});
    const PartsList list = sheet.PartsLists().Add(sheet.DrawingViews().Item(1).Value(), {100, 100}).Value();
    EXPECT_EQ(list.PartsListRows().Item(8).Value().Item(1).Value().Value().Value(), "20");

    // A component the BOM leaves out keeps the balloon's own number.
    EXPECT_EQ(support.ReferencedRow().Description(), "ReferencedRow: the component is not in the BOM");
    EXPECT_EQ(support.ItemNumber().Value(), "5");
    ASSERT_TRUE(support.ItemNumber("—"));
    EXPECT_EQ(support.Value().Value(), "—");
    ASSERT_TRUE(plate.OverrideValue("Поз. 1"));
    EXPECT_EQ(plate.Value().Value(), "Поз. 1");

    ASSERT_TRUE(drawing.Save());
    const DocumentData saved = ReadDocumentFile(path).Value();
    EXPECT_EQ(saved.drawing.sheets[0].balloons[0].values[1].item, "20") << "kept for a reading without the BOM";
    EXPECT_EQ(saved.drawing.sheets[0].balloons[0].values[2].item, "—");
    const AssemblyData bom = ReadDocumentFile(models.execution00).Value().assembly;
    const auto stored = std::find_if(bom.bom.items.begin(), bom.bom.items.end(),
                                     [](const BomItemData& item) { return item.virtualId != 0; });
    ASSERT_NE(stored, bom.bom.items.end());
    EXPECT_EQ(stored->item, "20");
}

} // namespace
} // namespace inventor
