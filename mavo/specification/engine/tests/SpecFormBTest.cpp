// The group specification array (form B), case by case against golden
// dumps in tests/data (one line per non-empty row, cells separated by "|").
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/SpecArrayText.h"
#include "mavo/specification/engine/SpecFormB.h"
#include "mavo/specification/engine/tests/EngineTestDb.h"
#include "platform/basic/Locale.h"
#include "platform/basic/tests/TestTexts.h"
#include "platform/desktop/MsgBox.h"

#include <gtest/gtest.h>

namespace {

using engine_test::Dump;
using engine_test::ExpectGolden;

class FormB : public engine_test::EngineTest, protected engine_test::SpecLists {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        SetExecutions({{"00", "АБВГ.301121.001", "К0", "О"}, {"01", "АБВГ.301121.001", "К1", "О1"}});
    }
    void Build()
    {
        boxes.Clear();
        ArraySpBFromOccu(arr, doku, komt, notes);
        EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join('\n').toStdString();
    }
    static void AddDoku(basic::StrArray2& d, int row, const QString& numb, const QString& ver, const QString& code,
                        const QString& name, const QString& format, const QString& note = {})
    {
        if (d.UBound(2) < row)
            d.ReDimPreserve(11, row);
        d(1, row) = numb;
        d(3, row) = ver;
        d(4, row) = code;
        d(5, row) = name;
        d(7, row) = format;
        d(8, row) = note;
    }

    desktop::MsgBoxRecorder boxes;
    SpecArray arr;
};

TEST_F(FormB, TheSizeFollowsTheListsAndAnEmptyBuildHasNoHeadings)
{
    AddOccu("АБВГ.301122.001 Корпус", "2");
    Build();
    EXPECT_EQ(arr.UBoundRow(), 24);
    EXPECT_EQ(arr.UBoundCol(), 15);

    goArrOccu.resize(1);
    Build();
    EXPECT_EQ(arr.UBoundRow(), 0);
    EXPECT_EQ(Dump(arr), "");
}

TEST_F(FormB, HeadingRowsCarryEveryExecutionAndTheEleventhGoesPastTheNote)
{
    std::vector<engine_test::Execution> executions;
    for (int e = 0; e < 11; ++e)
        executions.push_back({e == 0 ? QString("00.00") : QString("%1").arg(e, 2, 10, QChar('0')), "АБВГ.301121.001",
                              "К" + QString::number(e), e == 1 ? "О1" : ""});
    SetExecutions(executions);
    gbViewCodes = true;
    AddOccu("АБВГ.301122.001 Корпус", "2", "10");
    AddOccu("АБВГ.301122.002 Рама", "2", "00.00");
    Build();
    EXPECT_EQ(arr.UBoundCol(), 16);
    ExpectGolden("formb_headings", arr);
}

TEST_F(FormB, PositionsFollowReserveAndStepAndCarryTheirChangeMarks)
{
    gnItemsReserveBeteenSections[1] = 2;
    gnItemsStepBeteenRecords[2] = 2;
    gnFirstItem = 1;
    for (int i = 1; i <= 7; ++i) {
        clsOccu& rec = AddOccu(QString("АБВГ.30112%1.001 Узел %1").arg(i), "2");
        if (i == 2)
            rec.PoziOld("2");  // unchanged: no mark
        if (i == 3)
            rec.PoziOld("9");  // changed: two blanks
    }
    AddOccu("АБВГ.711141.001 Вал", "3");
    AddOccu("АБВГ.711141.002 Ось", "3");
    Build();
    ExpectGolden("formb_positions", arr);
    EXPECT_EQ(goArrOccu[8]->Pozi, "10") << "after 7, a reserve of 2";
    EXPECT_EQ(goArrOccu[9]->Pozi, "12") << "the step of the details";
}

TEST_F(FormB, OneDesignationInTwoExecutionsSharesARowAndAPosition)
{
    AddOccu("АБВГ.301122.001 Корпус [Сварной]", "2", "00", "2");
    AddOccu("АБВГ.301122.001 Корпус [Сварной]", "2", "00", "1");
    AddOccu("АБВГ.301122.001 Корпус [Сварной]", "2", "01", "3");
    AddOccu("АБВГ.301122.001 Корпус [Литой]", "2", "01", "1");
    Build();
    ExpectGolden("formb_merge", arr);
    EXPECT_EQ(goArrOccu[3]->Pozi, "1");
    EXPECT_EQ(goArrOccu[4]->Pozi, "1") << "another note, a new row, the same designation keeps its number";
}

TEST_F(FormB, BlanksOfOneMaterialListTheirFinishedPartsOnOneRow)
{
    SetExecutions({{"00", "АБВГ.301121.001"}});
    AddOccu("Пруток Круг 20 (Заготовка для 12)", "5");
    AddOccu("Пруток Круг 20 (Заготовка для 14)", "5");
    Build();
    ExpectGolden("formb_blank_one_execution", arr);

    SetExecutions({{"00", "АБВГ.301121.001"}, {"01", "АБВГ.301121.001"}});
    goArrOccu[2]->VarNumb = "01";
    Build();
    ExpectGolden("formb_blank_two_executions", arr);
}

TEST_F(FormB, DetachableAndSubstituteNotesNameEachOthersPositions)
{
    clsOccu& det = AddOccu("АБВГ.711141.001 Вал", "3", "00", "1");
    det.ThisDetachable = true;
    det.FullFileName = "/p/val.ipt";
    det.SubstitutePath = "/p/val2.ipt";
    clsOccu& det2 = AddOccu("АБВГ.711141.001 Вал", "3", "00", "1");
    det2.ThisDetachable = true;
    det2.FullFileName = "/p/val.ipt";
    det2.SubstitutePath = "/p/val2.ipt";
    clsOccu& sub = AddOccu("АБВГ.711141.002 Вал упрочненный", "3", "00", "2");
    sub.ThisSubstitute = true;
    sub.FullFileName = "/p/val2.ipt";
    sub.DetachablePath = "/p/val.ipt";
    Build();
    ExpectGolden("formb_detachable", arr);
}

TEST_F(FormB, AWiringGroupRefersBackToTheMainList)
{
    AddOccu("АБВГ.711141.001 Вал", "3").SeeItemIndex = 2;
    clsOccu& wired = AddOccu("АБВГ.711141.001 Вал", "3");
    wired.ObozForWiring = "АБВГ.301121.001Э3";
    wired.SeeItemIndex = 1;
    gnItemsReserveBeteenSections[5] = 3;
    Build();
    ExpectGolden("formb_wiring", arr);
    EXPECT_EQ(goArrOccu[2]->Pozi, "5") << "after 1, a reserve of 3";
}

TEST_F(FormB, APartWithoutDrawingGetsItsLengthLineOnce)
{
    clsOccu& plate = AddOccu("АБВГ.711141.003 Пластина 5 мм:1", "3");
    plate.Lenght("250 mm");
    plate.Mass = "0,4 кг";
    gsMassForDetaLessDrawing = "1";
    gsSymbolBorrow = "З";
    gsSymbolOriginal = "О";
    Build();
    ExpectGolden("formb_bch", arr);
    EXPECT_EQ(plate.LineNew, "АБВГ.711141.003 Пластина 5 мм L = 250 мм:1");
    Build();
    ExpectGolden("formb_bch_again", arr);
    EXPECT_EQ(plate.LineNew, "АБВГ.711141.003 Пластина 5 мм L = 250 мм:1") << "recognised, not added again";
    plate.Lenght("300 mm");
    Build();
    EXPECT_EQ(plate.LineNew, "АБВГ.711141.003 Пластина 5 мм L = 300 мм:1");
}

TEST_F(FormB, APartWithoutDrawingKeepsItsNameWhenItsSizesAreRenewed)
{
    // Guards the size line of a one-line name: renewing the two numbers
    // must not take the name's own number for the length.
    clsOccu& plate = AddOccu("АБВГ.711141.004 Пластина 5 мм:1", "3");
    plate.Lenght("250 mm");
    plate.Width("100 mm");
    Build();
    EXPECT_EQ(plate.LineNew, "АБВГ.711141.004 Пластина 5 мм 250 X 100:1");
    EXPECT_EQ(arr(8, 4), "250 X 100");
    Build();
    EXPECT_EQ(plate.LineNew, "АБВГ.711141.004 Пластина 5 мм 250 X 100:1") << "recognised, not added again";
    plate.Width("120 mm");
    Build();
    EXPECT_EQ(plate.LineNew, "АБВГ.711141.004 Пластина 5 мм 250 X 120:1");
    EXPECT_EQ(arr(7, 4), "Пластина 5 мм 250 X 120");
}

TEST_F(FormB, MaterialQuantitiesAreSummedPerExecutionWithTheUnitOnce)
{
    gbGroupMate = false;
    for (int i = 0; i < 3; ++i)
        AddOccu("Лист Б-ПН-2 ГОСТ 19903-74", "6").Area = "0,5 м2";
    AddOccu("Лист Б-ПН-2 ГОСТ 19903-74", "6", "01").Area = "2 м2";
    AddOccu("Лента 0,5х20 ГОСТ 503-81", "6").FullFileName = "/p/Лента [S=0,25 м2].ipt";
    Build();
    ExpectGolden("formb_materials", arr);
}

TEST(FormBNumbers, AMassOrAreaTakesEitherDecimalSeparatorInEitherLocale)
{
    struct Case {
        const char* text;
        float number;
        const char* unit;
    };
    const Case cases[] = {
        {"2.5 кг", 2.5F, "кг"}, {"2,5 кг", 2.5F, "кг"}, {"12 г", 12, "г"}, {".5 м2", 0.5F, "м2"}, {"кг", 0, ""},
    };
    const basic::Locale saved = basic::CurrentLocale();
    for (const basic::Locale& locale : {basic::Locale::Russian(), basic::Locale::English()}) {
        basic::SetLocale(locale);
        for (const Case& c : cases) {
            QString unit;
            EXPECT_FLOAT_EQ(NumberAndUnit(QString::fromUtf8(c.text), unit), c.number) << c.text;
            EXPECT_EQ(unit, QString::fromUtf8(c.unit)) << c.text;
        }
    }
    basic::SetLocale(saved);
}

TEST_F(FormB, AMaterialMassWithADecimalPointIsSummedLikeOneWithAComma)
{
    gbGroupMate = false;
    AddOccu("Проволока 1,0 ГОСТ 3282-74", "6").Mass = "2.5 кг";
    AddOccu("Проволока 1,0 ГОСТ 3282-74", "6").Mass = "0,5 кг";
    AddOccu("Лист Б-ПН-2 ГОСТ 19903-74", "6").Area = "0.5 м2";
    Build();
    EXPECT_EQ(arr(7, 4), "Проволока 1,0 ГОСТ 3282-74");
    EXPECT_EQ(arr(7, 5), "3");
    EXPECT_EQ(arr(7, kNoteColumnB), "кг");
    EXPECT_EQ(arr(8, 4), "Лист Б-ПН-2 ГОСТ 19903-74");
    EXPECT_EQ(arr(8, 5), "50");
    EXPECT_EQ(arr(8, kNoteColumnB), "дм2");
}

TEST_F(FormB, StandardItemsOfOneStandardGoUnderOneHeading)
{
    AddOccu("Болт М12х40 ГОСТ 7798-70", "4", "00", "4");
    AddOccu("Болт М12х60 ГОСТ 7798-70", "4", "00", "2");
    AddOccu("Болт М8х30 ГОСТ 7798-70", "4", "00", "6");
    AddOccu("Гайка М12-6Н.5 ГОСТ 5915-70", "4", "00", "6");
    AddOccu("Шайба 12 65Г ГОСТ 6402-70", "4", "00", "6");
    Build();
    ExpectGolden("formb_group_standards", arr);
}

TEST_F(FormB, DocumentationKitsAndNotesComeFromTheLists)
{
    goArrOccu[0]->DrawSize = "A2";
    AddDoku(doku, 0, "", "", "СБ", "Сборочный чертеж", "");
    AddDoku(doku, 1, "", "", "Э3", "Схема электрическая принципиальная", "A4x3", "Прим.");
    AddDoku(doku, 2, "00", "", "ПЭ3", "Перечень элементов", "A4");
    AddDoku(doku, 3, "01", "", "ПЭ3", "Перечень элементов", "A4");
    AddOccu("АБВГ.301122.001 Корпус", "2");
    komt.ReDim(8, 1);
    komt(3, 0) = "A4";
    komt(4, 0) = "АБВГ.323111.001";
    komt(5, 0) = "Комплект ЗИП";
    komt(6, 0) = "1";
    komt(8, 0) = "1";
    komt(1, 1) = "01";
    komt(4, 1) = "АБВГ.323111.001";
    komt(5, 1) = "Комплект ЗИП";
    komt(6, 1) = "2";
    notes = QStringList{"1 Размеры для справок.", "2 Покрытие Хим.Окс.", "3 Маркировать."};
    Build();
    ExpectGolden("formb_lists", arr);
    EXPECT_EQ(doku(7, 0), "A2") << "the assembly drawing takes the assembly's format";
    EXPECT_EQ(notes[1], "2 Покрытие Хим.Окс.") << "the window's list keeps its own texts";
}

TEST_F(FormB, TheAssemblyDrawingIsWrittenWithItsCodeOnceAndFormatsInCyrillic)
{
    // Pro/ENGINEER's drawing designation carries the code without a blank,
    // Inventor's with one; drawings give Latin formats.
    for (const QString& drawOboz : {QString("АБВГ.301121.001СБ"), QString("АБВГ.301121.001 СБ")}) {
        SCOPED_TRACE(drawOboz.toStdString());
        goArrOccu.resize(1);
        goArrOccu[0]->DrawOboz = drawOboz;
        goArrOccu[0]->DrawSize = "A3";
        doku.ReDim(11, 0);
        AddDoku(doku, 0, "", "", "СБ", "Сборочный чертеж", "");
        AddDoku(doku, 1, "", "", "Э3", "Схема электрическая принципиальная", "A4x3");
        AddOccu("АБВГ.301122.001 Корпус", "2");
        Build();
        QStringList documents, formats;
        bool multiple = false;
        for (int r = 1; r <= arr.UBoundRow(); ++r) {
            if (arr(r, 3).contains(" СБ") || arr(r, 3).contains("Э3"))
                documents << arr(r, 3);
            if (!arr(r, 0).isEmpty())
                formats << arr(r, 0);
            for (int c = 0; c <= arr.UBoundCol(); ++c)
                multiple = multiple || arr(r, c).startsWith("*) А4х3");
        }
        EXPECT_EQ(documents, QStringList({"АБВГ.301121.001 СБ", "АБВГ.301121.001 Э3"}));
        EXPECT_EQ(formats, QStringList({"А3", "*)", "А4"}));
        EXPECT_TRUE(multiple) << "a multiple format goes to the note";
    }
}

TEST_F(FormB, ASpecificationLongerThanItsFirstEstimateIsBuiltWhole)
{
    gnEmptyRowsBeteenRecords.fill(6);
    for (int i = 1; i <= 6; ++i)
        AddOccu(QString("АБВГ.30112%1.001 Узел с очень длинным наименованием %1").arg(i), "2");
    for (int i = 1; i <= 6; ++i)
        StoreBreaks(QString("Узел с очень\r\nдлинным\r\nнаименованием %1").arg(i));
    Build();
    EXPECT_GT(arr.UBoundRow(), 48) << "the estimate was 6 x 8 rows";
    ExpectGolden("formb_long", arr);
    EXPECT_EQ(goArrOccu[6]->Pozi, "6") << "every record numbered";
}

TEST_F(FormB, ARecordOfNoExecutionWritesNoQuantity)
{
    AddOccu("АБВГ.301122.001 Корпус", "2", "01", "2");
    AddOccu("АБВГ.301122.002 Рама", "2", "07", "5");
    Build();
    EXPECT_EQ(arr(7, 6), "2");
    EXPECT_EQ(arr(8, 4), "Рама");
    for (int c = 5; c <= 14; ++c)
        EXPECT_EQ(arr(8, c), "") << "column " << c;
    EXPECT_EQ(goArrOccu[2]->Pozi, "2") << "it is still numbered";
}

TEST_F(FormB, OriginalAndBorrowedDetailsAreMarkedOncePerBaseDesignation)
{
    gbMarkOriginalAndBorrow = true;
    gbFindPartDraw = true;
    SetExecutions({{"00", "АБВГ.301121.001", "", "", "РЦ-100"}});
    clsOccu& own = AddOccu("АБВГ.711141.001 Вал [Сталь 45]", "3");
    own.ProjName = "РЦ-100";
    own.DrawPath = "/p/val.idw";
    own.DrawSize = "A3";
    own.DrawPrim = "Прим. чертежа";
    clsOccu& version = AddOccu("АБВГ.711141.001-01 Вал", "3");
    version.ProjName = "РЦ-100";
    version.DrawPath = "/p/val.idw";
    AddOccu("АБВГ.711141.002 Ось", "3").ProjName = "НС-40";
    Build();
    EXPECT_EQ(arr(7, 0), "А3") << "the format from the drawing";
    EXPECT_EQ(arr(7, 15), "0");
    EXPECT_EQ(arr(8, 15), "Прим. чертежа");
    EXPECT_EQ(arr(9, 15), "Сталь 45");
    EXPECT_EQ(arr(10, 3), "АБВГ.711141.001-01");
    EXPECT_EQ(arr(10, 15), "") << "one base designation is marked once";
    EXPECT_EQ(arr(11, 15), "1") << "another project: borrowed";
}

TEST(FormBPasses, AdaptedBlankRowsTakeTheirCountIntoTheNote)
{
    SpecArray b(8, 16);
    b(5, 2) = "- ";
    b(5, 6) = "3";
    b(5, 15) = "шт.";
    b(6, 2) = "4";
    b(6, 5) = "2";
    b(6, 15) = "шт.";
    AdaptedQuantityToNote(b, 8);
    EXPECT_EQ(b(5, 15), "3 шт.");
    EXPECT_EQ(b(5, 6), "X");
    EXPECT_EQ(b(6, 15), "шт.") << "only blank rows";
    EXPECT_EQ(b(6, 5), "2");
}

TEST_F(FormB, AFailureShowsItsBoxAndKeepsWhatWasWritten)
{
    AddOccu("Болт М12х40 ГОСТ 7798-70", "4", "00", "4");
    AddOccu("Болт М12х40 ГОСТ 7798-70", "4", "00", "много");
    ArraySpBFromOccu(arr, doku, komt, notes);
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_TRUE(boxes.Prompts()[0].startsWith("ArraySpBFromOccu : ")) << boxes.Prompts()[0].toStdString();
    EXPECT_EQ(goArrOccu[1]->Pozi, "1");
    EXPECT_FALSE(Dump(arr).empty());
}

} // namespace
