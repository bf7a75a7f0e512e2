// The component behind the active Inventor document, its mass and its
// material library, through the adapter on a stand-in session.
#include "mavo/cad/inventor/tests/KespDrawingTest.h"

#include "mavo/cad/inventor/frmStatus.h"
#include "platform/basic/Locale.h"
#include "platform/desktop/MsgBox.h"
#include "platform/inventor/InventorComponents.h"

#include <QDir>
#include <tuple>

namespace {

using inventor::DocumentData;
using inventor::FixtureMaker;

class KespComponentTest : public KespDrawingTest {
protected:
    // A drawing whose active sheet shows the model in a projected view
    // first, then in the base view.
    DocumentData DrawingOf(const QString& model, bool baseView = true)
    {
        DocumentData data = FixtureMaker::Drawing(1);
        inventor::ViewData base;
        base.id = data.NewId();
        base.model = model;
        inventor::ViewData projected = base;
        projected.id = data.NewId();
        projected.parent = base.id;
        if (!baseView)
            base.parent = projected.id;
        data.drawing.sheets[0].views = {projected, base};
        return data;
    }
};

TEST_F(KespComponentTest, ComponentOfEachKindOfActiveDocument)
{
    host.WriteDocument("АБВГ.1 Плита.ipt", FixtureMaker::Part(300, "Сталь 3", "АБВГ.1", "Плита "));
    host.WriteDocument("АБВГ.2 Узел.iam", FixtureMaker::Assembly("АБВГ.2", "Узел"));
    struct Case {
        const char* what;
        QString file;
        DocumentData data;
        const char* display;
        bool part, asse, found;
        const char* pnum;
        const char* desc;
    };
    const QString keep = QStringLiteral("прежний");
    const Case cases[] = {
        {"an active part keeps the caller's texts", "Деталь.ipt", FixtureMaker::Part(5, "Default", "ЧЕРТ.1"),
         "Деталь.ipt", false, false, true, "прежний", "прежний"},
        {"an active assembly", "Сборка.iam", FixtureMaker::Assembly("СБ.1"), "Сборка.iam", false, false, true,
         "прежний", "прежний"},
        {"a part's drawing", "Плита.idw", DrawingOf("АБВГ.1 Плита.ipt"), "АБВГ.1 Плита.ipt", true, false, true,
         "АБВГ.1", "Плита "},
        {"an assembly's drawing", "Узел.idw", DrawingOf("АБВГ.2 Узел.iam"), "АБВГ.2 Узел.iam", false, true, true,
         "АБВГ.2", "Узел"},
        {"only projected views", "Проекции.idw", DrawingOf("АБВГ.1 Плита.ipt", false), "", false, false, false,
         "прежний", "прежний"},
        {"a missing model", "Нет.idw", DrawingOf("Нет.ipt"), "", false, false, false, "прежний", "прежний"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.file, c.data);
        QString display, ffn = keep, pnum = keep, desc = keep, zagot = keep, zpnum = keep, zdesc = keep;
        bool part = true, asse = true;
        const auto found = kesp.ComponentAI(display, part, asse, ffn, pnum, desc, zagot, zpnum, zdesc);
        EXPECT_EQ(found.has_value(), c.found);
        EXPECT_EQ(display, QString::fromUtf8(c.display));
        EXPECT_EQ(part, c.part);
        EXPECT_EQ(asse, c.asse);
        EXPECT_EQ(pnum, QString::fromUtf8(c.pnum));
        EXPECT_EQ(desc, QString::fromUtf8(c.desc)) << "untrimmed";
        EXPECT_EQ(zagot, "") << "the blank's texts are emptied";
        if (c.part) {
            EXPECT_TRUE(ffn.endsWith("АБВГ.1 Плита.ipt"));
        }
        if (!c.found) {
            EXPECT_EQ(kesp.GetComponentMass(true), "") << "no component, no mass";
        }
    }
}

TEST_F(KespComponentTest, APartsDrawingGivesTheBlankThePartIsMadeFrom)
{
    host.WriteDocument("Заготовки/Лист 10.ipt",
                       FixtureMaker::Part(50, "Сталь 3", "Лист 10 ГОСТ 19903", "Лист"));
    DocumentData part = FixtureMaker::Part(20, "Сталь 3", "АБВГ.3 Пластина", "Пластина");
    part.part.derived = {{QStringLiteral("part"), QStringLiteral("Заготовки/Лист 10.ipt"), true, false}};
    host.WriteDocument("АБВГ.3 Пластина.ipt", part);
    DocumentData asse = FixtureMaker::Assembly("АБВГ.4");
    host.WriteDocument("АБВГ.4 Узел.iam", asse);
    struct Case {
        const char* model;
        QString zagot;
        const char *pnum, *desc;
    };
    const Case cases[] = {
        {"АБВГ.3 Пластина.ipt", QDir::toNativeSeparators(host.Path("Заготовки/Лист 10.ipt")), "Лист 10 ГОСТ 19903",
         "Лист"},
        {"АБВГ.4 Узел.iam", "", "", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Open(QStringLiteral("Заготовка%1.idw").arg(++n), DrawingOf(QString::fromUtf8(c.model)));
        QString name, ffn, pnum, desc, ffnZagot = "x", zagotPnum = "x", zagotDesc = "x";
        bool part = false, asse = false;
        ASSERT_TRUE(kesp.ComponentAI(name, part, asse, ffn, pnum, desc, ffnZagot, zagotPnum, zagotDesc));
        EXPECT_EQ(ffnZagot, c.zagot);
        EXPECT_EQ(zagotPnum, QString::fromUtf8(c.pnum));
        EXPECT_EQ(zagotDesc, QString::fromUtf8(c.desc));
    }
}

TEST_F(KespComponentTest, MassOfThePartWithItsUnit)
{
    struct Case {
        double volume;
        const char* material;
        bool onlyKg;
        const char* text;
    };
    const Case cases[] = {{300, "Сталь 3", false, "2,4 кг"},
                          {1.5, "Сталь 45", false, "12 г"},
                          {1.5, "Сталь 45", true, "0,012 кг"},
                          {0, "Сталь 45", false, ""}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString name = QStringLiteral("Масса%1.ipt").arg(++n);
        host.WriteDocument(name, FixtureMaker::Part(c.volume, QString::fromUtf8(c.material)));
        Open(QStringLiteral("Масса%1.idw").arg(n), DrawingOf(name));
        EXPECT_EQ(kesp.GetComponentMass(c.onlyKg), QString::fromUtf8(c.text));
        Open(name, FixtureMaker::Part(c.volume, QString::fromUtf8(c.material)));
        EXPECT_EQ(kesp.GetComponentMass(c.onlyKg), QString::fromUtf8(c.text)) << "the active part";
    }
}

TEST_F(KespComponentTest, MassOfAnAssemblyActiveOrOnItsDrawing)
{
    // Two parts of 2.355 kg and one of 11.8 g: 4.72 kg, shown as "4,7 кг".
    host.WriteDocument("Стойка.ipt", FixtureMaker::Part(300, "Сталь 3"));
    host.WriteDocument("Шайба.ipt", FixtureMaker::Part(1.5, "Сталь 45"));
    DocumentData unit = FixtureMaker::Assembly();
    FixtureMaker::AddOccurrence(unit, "Стойка:1", "Стойка.ipt");
    FixtureMaker::AddOccurrence(unit, "Стойка:2", "Стойка.ipt");
    FixtureMaker::AddOccurrence(unit, "Шайба:1", "Шайба.ipt");
    host.WriteDocument("Узел.iam", unit);

    Open(QStringLiteral("Узел.idw"), DrawingOf("Узел.iam"));
    EXPECT_EQ(kesp.GetComponentMass(true), "4,7 кг");
    Open(QStringLiteral("Узел.iam"), unit);
    EXPECT_EQ(kesp.GetComponentMass(false), "4,7 кг") << "the active assembly";
    Open(QStringLiteral("Пустой.iam"), FixtureMaker::Assembly());
    EXPECT_EQ(kesp.GetComponentMass(false), "") << "an empty assembly weighs nothing";
}

TEST_F(KespComponentTest, CentreOfMassMarksAreNumberedAndOldOnesOffered)
{
    Open(QStringLiteral("Вал.ipt"), FixtureMaker::Part(40, "Сталь 45"));
    const inventor::ComponentDefinition part = host.application->ActiveDocument().Value()->ComponentDefinition().Value();
    const inventor::Point3d centre = part.MassProperties().CenterOfMass().Value();
    const auto marks = [&] {
        QStringList found;
        const inventor::WorkPoints points = part.WorkPoints().Value();
        for (int i = 1; i <= points.Count().Value(); ++i) {
            const inventor::WorkPoint point = points.Item(i).Value();
            const auto set = point.AttributeSets().Item("Kesp");
            if (!set)
                continue;
            const inventor::Point3d at = point.Point().Value();
            EXPECT_EQ(std::tie(at.X, at.Y, at.Z), std::tie(centre.X, centre.Y, centre.Z));
            EXPECT_TRUE(point.Visible().Value());
            found << point.Name().Value() + "=" + set.Value().Item("CenterOfMass").Value().Value().Value().toString();
        }
        return found;
    };
    {
        desktop::MsgBoxRecorder boxes;
        kesp.CenterOfMass();
        ASSERT_EQ(boxes.Prompts(), QStringList({"В ЦМ модели создана новая рабочая точка \"Центр масс:1\".\r\n"
                                                "Для отображения ЦМ на чертеже включите видимость этой точки\r\n"
                                                "в дереве модели нужного вида."}));
        EXPECT_EQ(boxes.Boxes()[0].buttons, desktop::vbInformation);
    }
    EXPECT_EQ(marks(), QStringList({"Центр масс:1=1"}));
    {
        // Kept: the new mark takes the next number.
        desktop::MsgBoxRecorder boxes({desktop::vbNo});
        kesp.CenterOfMass();
        ASSERT_EQ(boxes.Prompts().size(), 2);
        EXPECT_EQ(boxes.Prompts()[0], "Найдена старая рабочая точка ЦМ — \"Центр масс:1\".\r\nУдалить ее?");
        EXPECT_EQ(boxes.Boxes()[0].buttons, desktop::vbQuestion | desktop::vbYesNo);
    }
    EXPECT_EQ(marks(), QStringList({"Центр масс:1=1", "Центр масс:2=2"}));
    {
        // Both deleted: the number is free again.
        desktop::MsgBoxRecorder boxes({desktop::vbYes, desktop::vbYes});
        kesp.CenterOfMass();
        EXPECT_EQ(boxes.Prompts().size(), 3);
    }
    EXPECT_EQ(marks(), QStringList({"Центр масс:1=1"}));
    EXPECT_EQ(part.WorkPoints().Value().Count().Value(), 2) << "the origin stays";
}

TEST_F(KespComponentTest, CentreOfMassWithoutAModel)
{
    const struct {
        const char* what;
        bool drawing;
        const char* prompt;
    } cases[] = {
        {"a drawing without a base view", true, "Не удалось создать рабочую точку в ЦМ модели."},
        {"a bare drawing", false, "Не удалось создать рабочую точку в ЦМ модели."},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.drawing) {
            host.WriteDocument("Ось.ipt", FixtureMaker::Part(10));
            Open(QStringLiteral("Ось%1.idw").arg(++n), DrawingOf("Ось.ipt", false));
        } else {
            NewDrawing();
        }
        desktop::MsgBoxRecorder boxes;
        kesp.CenterOfMass();
        EXPECT_EQ(boxes.Prompts(), QStringList{QString::fromUtf8(c.prompt)});
        EXPECT_EQ(frmStatus::Existing(), nullptr) << "the progress window is closed";
    }
}

TEST_F(KespComponentTest, DensityTextsLineUpWithTheSeparatorInForce)
{
    struct Case {
        double density;
        const char* comma;
        const char* point;
    };
    const Case cases[] = {{7.85, "  7,85", "  7.85"}, {2.7, "  2,70", "  2.70"}, {11, "11,00", "11.00"},
                          {0.5, "  0,50", "  0.50"},  {11.3, "11,30", "11.30"}, {7, "  7,00", "  7.00"},
                          {7.856, "  7,86", "  7.86"}};
    for (const Case& c : cases) {
        gsDecimalSep = QStringLiteral(",");
        EXPECT_EQ(DensityText(c.density), QString::fromUtf8(c.comma)) << c.density;
    }
    // Under a point separator the same texts line up with the point.
    basic::SetLocale(basic::Locale::English());
    gsDecimalSep = QStringLiteral(".");
    for (const Case& c : cases)
        EXPECT_EQ(DensityText(c.density), QString::fromUtf8(c.point)) << c.density;
    basic::SetLocale(basic::Locale::Russian());
    gsDecimalSep = QStringLiteral(",");
}

TEST_F(KespComponentTest, MaterialsOfThePartsLibrary)
{
    host.WriteDocument("Ось.ipt", FixtureMaker::Part(10, "Сталь 45"));
    Open(QStringLiteral("Ось.idw"), DrawingOf(QStringLiteral("Ось.ipt")));
    basic::StrArray2 sorted(1, 0);
    sorted(0, 0) = QStringLiteral("было");
    const basic::StrArray2 list = kesp.PartMateList(sorted);
    ASSERT_GE(list.UBound(2), 4);
    EXPECT_EQ(list(0, 0), "Сталь 3");
    EXPECT_EQ(list(1, 3), "  7,85");
    EXPECT_EQ(sorted.UBound(2), list.UBound(2));
    EXPECT_NE(sorted(0, 0), "было");
    EXPECT_EQ(kesp.DensityByMaterial(QStringLiteral("АМг6")), "2,64");
    EXPECT_EQ(kesp.DensityByMaterial(QStringLiteral("амг6")), "") << "case counts";
    EXPECT_EQ(kesp.MaterialByDensity(QStringLiteral("2,7")), "Алюминий");
    EXPECT_TRUE(kesp.MaterialIsCreate(QStringLiteral("Фторопласт"), QStringLiteral("2,2")));
    EXPECT_EQ(kesp.DensityByMaterial(QStringLiteral("Фторопласт")), "2,2");
    EXPECT_TRUE(kesp.PartMaterialUpdate(QStringLiteral("Фторопласт")));
    EXPECT_EQ(kesp.GetComponentMass(false), "22 г");
    desktop::MsgBoxRecorder boxes;
    EXPECT_FALSE(kesp.PartMaterialUpdate(QStringLiteral("Нет такого")));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].prompt.startsWith("PartMaterialUpdate: "));
    EXPECT_FALSE(kesp.PartMaterialUpdate(QString()));

    const auto part = kesp.ComponentAI();
    kesp.PartNumberUpdate(part, QStringLiteral("АБВГ.8"));
    EXPECT_EQ(kesp.PartNumberRead(part), "АБВГ.8");

    // Without a part the list is one empty row and the sorted copy stays.
    NewDrawing();
    sorted(0, 0) = QStringLiteral("было");
    const basic::StrArray2 none = kesp.PartMateList(sorted);
    EXPECT_EQ(none.UBound(2), 0);
    EXPECT_EQ(none(0, 0), "");
    EXPECT_EQ(sorted(0, 0), "было");
    EXPECT_EQ(kesp.DensityByMaterial(QStringLiteral("АМг6")), "");
}

} // namespace
