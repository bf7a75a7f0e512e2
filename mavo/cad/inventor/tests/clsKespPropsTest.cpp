// Component properties into the occurrence records, and the BOM quantity of
// virtual components, through the adapter on a stand-in session.
#include "mavo/cad/inventor/tests/KespOccuTest.h"

#include "platform/inventor/InventorAssembly.h"
#include "platform/inventor/InventorComponents.h"

namespace {

using inventor::DocumentData;
using inventor::FixtureMaker;

class KespPropsTest : public KespOccuTest {
protected:
    // A part with set-3 properties and the custom properties given.
    DocumentData PartWith(QList<inventor::PropertyData> custom)
    {
        DocumentData data = FixtureMaker::Part(10, QStringLiteral("Сталь 45"), QStringLiteral("АБВГ.1 Вал"),
                                               QStringLiteral("Вал"));
        data.properties.designTracking[37] = QStringLiteral("СН-5");
        data.properties.custom = std::move(custom);
        return data;
    }
};

TEST_F(KespPropsTest, DesignTrackingPositionsGoToTheOutputsAndTheRecord)
{
    const inventor::Document part = Load(QStringLiteral("Вал.ipt"), PartWith({}));
    qint32 i = AddRecord();
    QString pnum = "x", snum = "x", desc = "x";
    kesp.SP_OccuPropertySets(part, i, kAttrNames, pnum, snum, desc);
    EXPECT_EQ(pnum, "АБВГ.1 Вал");
    EXPECT_EQ(snum, "СН-5");
    EXPECT_EQ(desc, "Вал");
    EXPECT_EQ(Record(i).Material, "Сталь 45");

    // A virtual component's definition is read the same way.
    DocumentData assembly = FixtureMaker::Assembly();
    inventor::OccurrenceData glue;
    glue.id = assembly.NewId();
    glue.name = QStringLiteral("Клей:1");
    glue.virtualDefinition = inventor::VirtualData{};
    glue.virtualDefinition->id = assembly.NewId();
    glue.virtualDefinition->displayName = QStringLiteral("Клей");
    glue.virtualDefinition->properties.designTracking = {{2, "ОСТ 1"}, {14, "Клей БФ-2"}};
    assembly.assembly.occurrences.append(glue);
    const inventor::Document asse = Load(QStringLiteral("Узел.iam"), assembly);
    const auto occurrence = inventor::AsAssembly(asse)->ComponentDefinition().Value().Occurrences().Value().Item(1);
    const inventor::ComponentDefinition definition = occurrence.Value().Definition().Value();
    qint32 v = AddRecord();
    kesp.SP_OccuPropertySets(definition, v, kAttrNames, pnum, snum, desc);
    EXPECT_EQ(pnum, "ОСТ 1");
    EXPECT_EQ(desc, "Клей БФ-2");
    EXPECT_EQ(snum, "");
}

TEST_F(KespPropsTest, CustomPropertiesFeedEveryListThatNamesThem)
{
    struct Case {
        const char* what;
        QList<inventor::PropertyData> custom;
        std::array<QString, 5> names;
        const char *length, *width, *height, *area, *volume;
    };
    const std::array<QString, 5> defaults{"L,PL,G_L", "Width", "Height", "Area", "Volume"};
    const Case cases[] = {
        {"each list its own property",
         {{"PL", "120 mm"}, {"Width", "30.50 mm"}, {"Height", "4"}, {"Area", "12 mm2"}, {"Volume", "8 mm^3"}},
         defaults, "120 мм", "30.5 мм", "4", "12 mm2", "8 mm^3"},
        {"one property in two lists",
         {{"Width", "25"}},
         {"L", "Width", "Width,H", "Area", "Volume"}, "было", "25", "25", "было", "было"},
        {"names compare with case kept",
         {{"width", "25"}, {"l", "10"}},
         defaults, "было", "было", "было", "было", "было"},
        {"no custom properties", {}, defaults, "было", "было", "было", "было", "было"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const inventor::Document part = Load(QStringLiteral("%1.ipt").arg(QString::fromUtf8(c.what)), PartWith(c.custom));
        qint32 i = AddRecord();
        clsOccu& r = Record(i);
        r.Lenght(QStringLiteral("было"));
        r.Width(QStringLiteral("было"));
        r.Height(QStringLiteral("было"));
        r.Area = r.Volume = QStringLiteral("было");
        QString pnum, snum, desc;
        desktop::MsgBoxRecorder boxes;
        kesp.SP_OccuPropertySets(part, i, c.names, pnum, snum, desc);
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(r.Lenght(), QString::fromUtf8(c.length));
        EXPECT_EQ(r.Width(), QString::fromUtf8(c.width));
        EXPECT_EQ(r.Height(), QString::fromUtf8(c.height));
        EXPECT_EQ(r.Area, QString::fromUtf8(c.area));
        EXPECT_EQ(r.Volume, QString::fromUtf8(c.volume));
    }
}

TEST_F(KespPropsTest, AWrongUnitOfAreaOrVolumeWarnsAndKeepsTheValue)
{
    struct Case {
        const char* name;
        const char* value;
        const char* warning; // "" for none
    };
    const Case cases[] = {
        {"Area", "12.5 mm^2", ""},
        {"Area", "0,4 м2", ""},
        {"Area", "12 MM2", "площади"},
        {"Area", "12 mm", "площади"},
        {"Area", "", "площади"},
        {"Volume", "3 мм3", ""},
        {"Volume", "3 mm^3", ""},
        {"Volume", "3 mm2", "объема"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        const inventor::Document part =
            Load(QStringLiteral("Деталь%1.ipt").arg(++n), PartWith({{c.name, QString::fromUtf8(c.value)}}));
        qint32 i = AddRecord();
        Record(i).LineOld = QStringLiteral("Пластина АБВГ.2");
        QString pnum, snum, desc;
        desktop::MsgBoxRecorder boxes;
        kesp.SP_OccuPropertySets(part, i, kAttrNames, pnum, snum, desc);
        EXPECT_EQ(QString::fromUtf8(c.name) == "Area" ? Record(i).Area : Record(i).Volume, QString::fromUtf8(c.value));
        EXPECT_EQ(pnum, "АБВГ.1 Вал") << "the reading goes on";
        if (!*c.warning) {
            EXPECT_TRUE(boxes.Boxes().empty());
            continue;
        }
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].prompt, QStringLiteral("Для составной части\r\nПластина АБВГ.2\r\nв таблице "
                                                          "параметров не правильно задана ед. измерения %1.\r\nМогут "
                                                          "быть получены неправильные результаты")
                                               .arg(QString::fromUtf8(c.warning)));
        EXPECT_EQ(boxes.Boxes()[0].IconName(), "information");
        EXPECT_EQ(boxes.Boxes()[0].Buttons(), QList<int>{desktop::vbOK});
    }
}

TEST_F(KespPropsTest, PartNumberOfAFileWithoutTheSession)
{
    const QString file = host.WriteDocument(QStringLiteral("Круг.ipt"), PartWith({}));
    QString desc = "x";
    EXPECT_EQ(kesp.GetPartNumber(file, desc), "АБВГ.1 Вал");
    EXPECT_EQ(desc, "Вал");
    desc = "x";
    EXPECT_EQ(kesp.GetPartNumber(host.Path(QStringLiteral("Нет.ipt")), desc), "");
    EXPECT_EQ(desc, "");
}

TEST_F(KespPropsTest, BomQuantityOfAVirtualComponentReadAndWritten)
{
    host.WriteDocument(QStringLiteral("Вал.ipt"), PartWith({}));
    DocumentData data = FixtureMaker::Assembly();
    FixtureMaker::AddOccurrence(data, QStringLiteral("Вал:1"), QStringLiteral("Вал.ipt"));
    for (const char* name : {"Клей", "Краска"}) {
        inventor::OccurrenceData occurrence;
        occurrence.id = data.NewId();
        occurrence.name = QString::fromUtf8(name) + QStringLiteral(":1");
        occurrence.virtualDefinition = inventor::VirtualData{};
        occurrence.virtualDefinition->id = data.NewId();
        occurrence.virtualDefinition->displayName = QString::fromUtf8(name);
        occurrence.virtualDefinition->bomQuantity = QString::fromUtf8(name) == "Клей" ? "2" : "7";
        data.assembly.occurrences.append(occurrence);
    }
    const inventor::Document asse = Load(QStringLiteral("Узел.iam"), data);
    const inventor::Occurrences occurrences =
        inventor::AsAssembly(asse)->ComponentDefinition().Value().Occurrences().Value();
    const auto definition = [&](int k) { return occurrences.Item(k).Value().Definition().Value(); };

    EXPECT_EQ(kesp.SP_ItemQuantityBOM(asse, definition(2)), "2");
    EXPECT_EQ(kesp.SP_ItemQuantityBOM(asse, definition(3)), "7");
    EXPECT_EQ(kesp.SP_ItemQuantityBOM(asse, definition(2), QStringLiteral("3")), "");
    EXPECT_EQ(kesp.SP_ItemQuantityBOM(asse, definition(2)), "3");
    EXPECT_EQ(kesp.SP_ItemQuantityBOM(asse, definition(3)), "7") << "only the matching row is written";
    // A part's definition is never a virtual component's row.
    EXPECT_EQ(kesp.SP_ItemQuantityBOM(asse, definition(1)), "");
    EXPECT_EQ(kesp.SP_ItemQuantityBOM(asse, definition(1), QStringLiteral("5")), "");
}

} // namespace
