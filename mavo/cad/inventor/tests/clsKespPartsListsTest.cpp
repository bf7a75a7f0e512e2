// The item numbers and virtual components' designations written through a
// temporary parts list of each execution's view, after the write-back.
#include "mavo/cad/inventor/tests/KespSpecTest.h"

#include "platform/inventor/InventorPartsLists.h"

namespace {

using inventor::DocumentData;
using inventor::FixtureMaker;

class KespPartsListsTest : public KespSpecTest {
protected:
    // "Узел.iam": Корпус, Крышка, the virtual "Клей" and the phantom "Набор"
    // with the virtual "Лента"; its drawing shows it in view 1 of sheet 1.
    void SetUp() override
    {
        KespSpecTest::SetUp();
        host.WriteDocument("Корпус.ipt", FixtureMaker::Part(1, "Default", "КОР.1", "Корпус"));
        host.WriteDocument("Крышка.ipt", FixtureMaker::Part(1, "Default", "КРЫ.1", "Крышка"));
        DocumentData set = FixtureMaker::Assembly();
        set.assembly.bomStructure = inventor::kPhantomBom;
        AddVirtual(set, "Лента", "ЛЕНТА.0");
        host.WriteDocument("Набор.iam", set);
        DocumentData unit = FixtureMaker::Assembly();
        FixtureMaker::AddOccurrence(unit, "Корпус:1", "Корпус.ipt");
        FixtureMaker::AddOccurrence(unit, "Крышка:1", "Крышка.ipt");
        AddVirtual(unit, "Клей", "КЛЕЙ.0");
        FixtureMaker::AddOccurrence(unit, "Набор:1", "Набор.iam", inventor::kPhantomBom);
        host.WriteDocument("Узел.iam", unit);
        DocumentData drawing = FixtureMaker::Drawing(1);
        FixtureMaker::AddView(drawing, 0, "Вид", "Узел.iam", {14, 18}, {10, 10});
        host.WriteDocument("АБВГ.1 СБ Узел.idw", drawing);

        const struct {
            const char* line;
            const char* file;
            const char* pozi;
            const char* obozOld;
            const char* obozNew;
        } records[] = {{"Корпус:1", "Корпус.ipt", "3", "КОР.1", "КОР.1"},
                       {"Крышка:1", "Крышка.ipt", "4", "КРЫ.1", "КРЫ.1"},
                       {"Клей:1", "", "5", "КЛЕЙ.0", "КЛЕЙ.1"},
                       {"Лента:1", "", "6", "ЛЕНТА.0", "ЛЕНТА.1"}};
        for (const auto& r : records) {
            clsOccu& rec = Record(QString::fromUtf8(r.line), QString::fromUtf8(r.file));
            rec.PoziOld(QString::number(&r - records + 1));
            rec.Pozi = QString::fromUtf8(r.pozi);
            rec.ObozOld = QString::fromUtf8(r.obozOld);
            rec.ObozNew = QString::fromUtf8(r.obozNew);
        }
        arrVar(0, 0) = "1";
        arrVar(1, 0) = "1";
        arrVar(5, 0) = "";
        arrVar(6, 0) = "00";
        arrVar(7, 0) = "О";
    }

    void UpdateLists(const QString& sTitlePnum = "PART NUMBER")
    {
        Open("АБВГ.1 СБ Узел.idw", OnDisk("АБВГ.1 СБ Узел.idw"));
        kesp.SP_PartsListsUpdate(Drawing(), arrVar, 0, 0, "Item", sTitlePnum, "DESCRIPTION", sbOccu);
    }

    // "item part-number description" of each row of a fresh parts list; the
    // host numbers the phantom's virtual row itself ("-").
    QStringList Rows()
    {
        const inventor::Sheet sheet = SheetAt(1);
        const inventor::PartsList list =
            sheet.PartsLists().Add(sheet.DrawingViews().Item(1).Value(), {100, 100}).Value();
        QStringList rows;
        const inventor::PartsListRows listRows = list.PartsListRows();
        for (int r = 1; r <= listRows.Count().Value(); ++r) {
            const inventor::PartsListRow row = listRows.Item(r).Value();
            const QString desc = row.Item(4).Value().Value().Value();
            rows << (desc == "Лента" ? "-" : row.Item(1).Value().Value().Value()) + " "
                        + row.Item(3).Value().Value().Value() + " " + desc;
        }
        EXPECT_TRUE(list.Delete());
        rows.sort();
        return rows;
    }

    basic::StrArray2 arrVar = Executions({"Узел.iam"});
};

TEST_F(KespPartsListsTest, ItemNumbersAndVirtualDesignationsAfterTheWriteBack)
{
    QString ffnAsseDoc;
    int v = 0;
    desktop::MsgBoxRecorder boxes;
    kesp.SP_OccurrencesUpdate(arrVar, ffnAsseDoc, v, true, false, sbOccu, 14, nullptr);
    // The phantom's virtual component got no part number from the
    // write-back, so the parts list must still know its row by the old one
    // to give it the new designation.
    EXPECT_EQ(goArrOccu[4]->ObozOld, "ЛЕНТА.0");
    UpdateLists();
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join("; ").toStdString();
    EXPECT_EQ(Rows(), QStringList({"- ЛЕНТА.1 Лента", "3 КОР.1 Корпус", "4 КРЫ.1 Крышка", "5 КЛЕЙ.1 Клей"}));
    EXPECT_EQ(SheetAt(1).DrawingViews().Item(1).Value().Name().Value(), "[Исп.=00][Лит.=О]");
    EXPECT_EQ(SheetAt(1).PartsLists().Count().Value(), 0) << "the temporary list is gone";
}

TEST_F(KespPartsListsTest, ExcludedAndUnknownRowsAndAMissingColumn)
{
    goArrOccu[1]->LineNew = "—Корпус:1";
    goArrOccu[3]->ObozOld = "ДРУГОЕ";
    desktop::MsgBoxRecorder boxes;
    UpdateLists("ОБОЗНАЧЕНИЕ");
    EXPECT_EQ(boxes.Prompts(),
              QStringList({"Parts List не обновлен. Не найден столбец \"ОБОЗНАЧЕНИЕ\". Проверьте настройки и стиль "
                           "Parts List."}));
    EXPECT_EQ(SheetAt(1).PartsLists().Count().Value(), 0);

    boxes.Clear();
    UpdateLists();
    EXPECT_TRUE(boxes.Prompts().isEmpty());
    // An excluded file row keeps its number; a virtual row no record knows
    // loses it.
    EXPECT_EQ(Rows(), QStringList({" КЛЕЙ.0 Клей", "- ЛЕНТА.1 Лента", "1 КОР.1 Корпус", "4 КРЫ.1 Крышка"}));
}

} // namespace
