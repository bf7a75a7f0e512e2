// The command on parts and assemblies: `inspect` with the BOM and the
// browser, and `refs`, on the demo's models.
#include "platform/cadsession/tests/CommandRunner.h"
#include "platform/inventor/DemoProduct.h"

#include <gtest/gtest.h>

namespace inventor {
namespace {

TEST(InventorModelCommand, InspectGivesTheDemoBomAndBrowserAndRefsItsFiles)
{
    cadsession::CommandRunner inventor(QStringLiteral("inventor"));
    const auto models = WriteDemoModels(inventor.Path("Проекты/Кронштейн"));
    ASSERT_TRUE(models);
    const cadsession::CommandOutcome inspected =
        inventor.Call({"inspect", models.Value().execution00, "--bom", "--browser"});
    ASSERT_EQ(inspected.code, 0) << inspected.err.toStdString();
    EXPECT_EQ(QString(inspected.out).replace(inventor.root.Path(), "ROOT").toStdString(), R"(document	assembly	АБВГ.301000.000 Кронштейн.iam	ROOT/Проекты/Кронштейн/АБВГ.301000.000 Кронштейн.iam	file	saved	1
property	3	2	Part Number	АБВГ.301000.000
property	3	14	Description	Кронштейн
assembly	51970	-	3.291348	8
occurrence	1	АБВГ.741234.001 Плита:1	АБВГ.741234.001 Плита.ipt	51970	loaded	-
occurrence	2	АБВГ.741234.002 Ребро:1	АБВГ.741234.002 Ребро.ipt	51970	loaded	-
occurrence	3	АБВГ.741234.002 Ребро:2	АБВГ.741234.002 Ребро.ipt	51970	loaded	-
occurrence	4	АБВГ.711234.001 Втулка:1	АБВГ.711234.001 Втулка.ipt	51970	loaded	-
occurrence	5	Крепеж:1	Крепеж.iam	51971	loaded	-
occurrence	6	Фиксатор пружинный ФП-8:1	Покупные/Фиксатор пружинный ФП-8.ipt	51973	loaded	-
occurrence	7	Клей БФ-2 ГОСТ 12172-74:1	virtual	51970	virtual	-
attribute	virtual:8	Kesp	Quantity	14595	0,05 кг
occurrence	8	АБВГ.301900.000 Опора:1	АБВГ.301900.000 Опора.ipt	51972	loaded	-
bomrow	1	1	АБВГ.741234.001 Плита.ipt
bomrow	2	2	АБВГ.741234.002 Ребро.ipt
bomrow	3	1	АБВГ.711234.001 Втулка.ipt
bomrow	4	4	Стандартные/Болт М10х30 ГОСТ 7798-70.ipt
bomrow	5	4	Стандартные/Шайба 10 ГОСТ 11371-78.ipt
bomrow	6	4	Стандартные/Гайка М10 ГОСТ 5915-70.ipt
bomrow	7	1	Покупные/Фиксатор пружинный ФП-8.ipt
bomrow	8	1	Клей БФ-2 ГОСТ 12172-74
browser	1	1	occurrence	АБВГ.741234.001 Плита:1
browser	2	1	occurrence	АБВГ.741234.002 Ребро:1
browser	3	1	occurrence	АБВГ.741234.002 Ребро:2
browser	4	1	occurrence	АБВГ.711234.001 Втулка:1
browser	5	1	occurrence	Крепеж:1
browser	6	1	occurrence	Фиксатор пружинный ФП-8:1
browser	7	1	occurrence	Клей БФ-2 ГОСТ 12172-74:1
browser	8	1	occurrence	АБВГ.301900.000 Опора:1
)");

    const QString plate = inventor.Path("Проекты/Кронштейн/АБВГ.741234.001 Плита.ipt");
    const cadsession::CommandOutcome part = inventor.Call({"inspect", plate});
    EXPECT_TRUE(part.out.contains("part\tСталь 3\t7.85\t300\t2.355\t51970\t-\tЗаготовки/Лист 10 ГОСТ 19903-2015.ipt\tlinked\n"))
        << part.out.toStdString();

    const cadsession::CommandOutcome refs = inventor.Call({"refs", plate});
    EXPECT_EQ(refs.out, "reference\t1\t" + inventor.Path("Проекты/Кронштейн/Заготовки/Лист 10 ГОСТ 19903-2015.ipt")
                            + "\tok\t-\n");
    EXPECT_EQ(inventor.Call({"refs", inventor.Path("нет.iam")}).err,
              "inventor: cannot read '" + inventor.Path("нет.iam") + "'\n");
}

} // namespace
} // namespace inventor
