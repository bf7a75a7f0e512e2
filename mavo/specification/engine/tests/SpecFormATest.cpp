// The form-A array, derived from form-B arrays, against golden dumps.
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/SpecFormA.h"
#include "mavo/specification/engine/SpecFormB.h"
#include "mavo/specification/engine/SpecSort.h"
#include "mavo/specification/engine/tests/EngineTestDb.h"
#include "mavo/specification/tests/SortLikeTheBuilder.h"
#include "platform/desktop/MsgBox.h"

#include <gtest/gtest.h>

namespace {

using engine_test::Dump;
using engine_test::ExpectGolden;

class FormA : public engine_test::EngineTest, protected engine_test::SpecLists {
protected:
    // The builder's road: sorting, form B, then form A from it; no box on
    // the way.
    void Build()
    {
        boxes.Clear();
        SortLikeTheBuilder();
        ArraySpBFromOccu(arrB, doku, komt, notes);
        ArraySpAFromSpB(arrB, arrA);
        EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join('\n').toStdString();
    }
    static void Executions(const QStringList& numbers)
    {
        std::vector<engine_test::Execution> executions;
        for (const QString& n : numbers)
            executions.push_back({n, "АБВГ.301121.001"});
        SetExecutions(executions);
    }
    // The executions list that closes a single-mode form A.
    static QStringList ListRows(const SpecArray& a)
    {
        QStringList rows;
        bool in = false;
        for (int r = 0; r <= a.UBoundRow(); ++r) {
            const QString text = a(r, 4);
            if (text == "по сборочному чертежу")
                break;
            if (in && !text.isEmpty())
                rows << text;
            in = in || text == "Различия исполнений";
        }
        return rows;
    }

    // Form A of two executions ("00", "01") in the variant mode, derived from
    // a form-B array written by hand: cells by row and column, the rest
    // empty.
    struct FormBCell {
        int row, col;
        const char* text;
    };
    void FromHandWrittenFormB(int lastRow, std::initializer_list<FormBCell> cells)
    {
        Executions({"00", "01"});
        SpecArray b(lastRow, 15);
        for (const FormBCell& cell : cells)
            b(cell.row, cell.col) = QString::fromUtf8(cell.text);
        gsVariantSpec = "1";
        ArraySpAFromSpB(b, arrA);
    }

    desktop::MsgBoxRecorder boxes;
    SpecArray arrB, arrA;
};

TEST_F(FormA, LinesEqualInEveryExecutionGiveTheSingleModeWithTheExecutionsList)
{
    Executions({"00", "01", "02", "03", "05"});
    for (const char* numb : {"00", "01", "02", "03", "05"}) {
        AddOccu("АБВГ.301122.001 Корпус", "2", numb);
        AddOccu("Болт М12х40 ГОСТ 7798-70", "4", numb, "4");
    }
    gbGroupStan = false;
    Build();
    EXPECT_FALSE(gbVariableDataA);
    ExpectGolden("forma_single", arrA);
}

TEST_F(FormA, TheExecutionsListRunsFromToAndJoinsTwoWithAnd)
{
    const struct {
        QStringList numbers;
        QStringList rows;
    } cases[] = {
        {{"00", "01"}, {"АБВГ.301121.001 и", "АБВГ.301121.001-01"}},
        {{"00", "01", "02", "03", "05"}, {"от АБВГ.301121.001", "до АБВГ.301121.001-03,", "АБВГ.301121.001-05"}},
        {{"00", "02", "04"}, {"АБВГ.301121.001,", "АБВГ.301121.001-02,", "АБВГ.301121.001-04"}},
        {{"00", "01", "02"}, {"от АБВГ.301121.001", "до АБВГ.301121.001-02"}},
        {{"00", "02", "03"}, {"АБВГ.301121.001,", "от АБВГ.301121.001-02", "до АБВГ.301121.001-03"}},
        {{"00", "01", "03"}, {"АБВГ.301121.001,", "АБВГ.301121.001-01,", "АБВГ.301121.001-03"}},
    };
    SpecArray list(0, kFieldSect);
    list(0, kFieldNaim) = "Корпус";
    list(0, kFieldSect) = "2";
    gbVariableDataA = false;
    for (const auto& c : cases) {
        Executions(c.numbers);
        EXPECT_EQ(ListRows(ArraySpA(list, 0)), c.rows) << c.numbers.join(',').toStdString();
    }
}

TEST_F(FormA, OnlyMaterialsCompareTheirQuantitiesAsNumbers)
{
    FromHandWrittenFormB(12, {
        {4, 4, "Детали"},
        {6, 2, "1"},
        {6, 3, "АБВГ.711141.001"},
        {6, 4, "Вал"},
        {6, 5, "1,5"},
        {6, 6, "1,50"},
        {8, 4, "Материалы"},
        {10, 2, "2"},
        {10, 4, "Лист Б-ПН-2 ГОСТ 19903-74"},
        {10, 5, "1,5"},
        {10, 6, "1,50"},
        {10, 15, "м2"},
    });
    EXPECT_TRUE(gbVariableDataA);
    ExpectGolden("forma_numeric_materials", arrA);
}

TEST_F(FormA, AVariableLineWhoseNameContinuesKeepsTheQuantitiesOfItsFirstRow)
{
    // The quantities stand on the record's first row, not on the rows that
    // continue its name: the line stays one execution's, with its quantity.
    FromHandWrittenFormB(10, {
        {4, 4, "Прочие изделия"},
        {6, 2, "8"},
        {6, 4, "Фиксатор пружинный"},
        {6, 5, "1"},
        {7, 4, "ФП-8"},
    });
    EXPECT_TRUE(gbVariableDataA);
    bool found = false;
    for (int r = 0; r <= arrA.UBoundRow(); ++r) {
        if (arrA(r, 4) != "Фиксатор пружинный ФП-8")
            continue;
        found = true;
        EXPECT_EQ(arrA(r, 5), "1");
    }
    EXPECT_TRUE(found) << Dump(arrA);
    EXPECT_NE(Dump(arrA).find("Переменные данные"), std::string::npos) << Dump(arrA);
}

TEST_F(FormA, AnXOutsideTheDocumentationLeavesTheQuantityEmpty)
{
    Executions({"00", "01"});
    doku.ReDim(11, 0);
    doku(4, 0) = "СБ";
    doku(5, 0) = "Сборочный чертеж";
    clsOccu& sub = AddOccu("АБВГ.301122.002 Рама", "2", "00", "1");
    sub.ThisSubstitute = true;
    clsOccu& sub1 = AddOccu("АБВГ.301122.002 Рама", "2", "01", "1");
    sub1.ThisSubstitute = true;
    Build();
    EXPECT_EQ(arrB(7, 5), "X");
    ExpectGolden("forma_x", arrA);
}

TEST_F(FormA, TheInstallationLineAndTheNotesAreCarriedOver)
{
    Executions({"00"});
    AddOccu("АБВГ.711141.001 Вал", "3");
    AddOccu("АБВГ.711141.002 Ось", "3").ObozForWiring = "АБВГ.301121.001Э3";
    notes = QStringList{"1 Размеры для справок.", "2 Маркировать."};
    Build();
    ExpectGolden("forma_install_notes", arrA);
}

TEST_F(FormA, VariableDataAreRenumberedAndTheNumbersGoBackIntoTheRecords)
{
    Executions({"00", "01"});
    AddOccu("АБВГ.301122.001 Корпус", "2", "00");
    AddOccu("АБВГ.301122.001 Корпус", "2", "01");
    AddOccu("АБВГ.711141.001 Вал", "3", "00");
    AddOccu("АБВГ.711141.003 Шкив", "3", "00", "1");
    AddOccu("АБВГ.711141.003 Шкив", "3", "01", "2");
    AddOccu("АБВГ.711141.002 Ось", "3", "01");
    gsVariantSpec = "0";
    gnItemsReserveBeteenSections[1] = 5;
    Build();
    EXPECT_TRUE(gbVariableDataA);
    ExpectGolden("forma_variable", arrA);
    const struct {
        int index;
        QString pozi;
        bool constData;
    } expected[] = {{1, "1", true}, {2, "1", true}, {3, "2", false}, {4, "3", false}, {5, "3", false}, {6, "4", false}};
    for (const auto& e : expected) {
        EXPECT_EQ(goArrOccu[size_t(e.index)]->Pozi, e.pozi) << e.index;
        EXPECT_EQ(goArrOccu[size_t(e.index)]->ConstData, e.constData) << e.index;
    }
}

TEST_F(FormA, StandardItemsOfOneStandardKeepTheirHeadingInFormA)
{
    Executions({"00"});
    AddOccu("Болт М12х40 ГОСТ 7798-70", "4", "00", "4");
    AddOccu("Болт М12х60 ГОСТ 7798-70", "4", "00", "2");
    AddOccu("Гайка М12-6Н.5 ГОСТ 5915-70", "4", "00", "6");
    Build();
    ExpectGolden("forma_group_standards", arrA);
}

TEST_F(FormA, AListOfOneRecordStillGivesItsArray)
{
    // Sized six rows a record from the last record written, the array of a
    // one-record list has room for its titles only and grows for the rest.
    Executions({"00"});
    SpecArray list(0, kFieldSect);
    list(0, kFieldPozi) = "1";
    list(0, kFieldOboz) = "АБВГ.711141.001";
    list(0, kFieldNaim) = "Вал";
    list(0, kFieldQuantity) = "1";
    list(0, kFieldSect) = "3";
    gbVariableDataA = false;
    const SpecArray a = ArraySpA(list, 0);
    EXPECT_TRUE(boxes.Prompts().isEmpty());
    EXPECT_EQ(a(4, 3), "АБВГ.711141.001");
    EXPECT_EQ(a(4, 4), "Вал");
}

TEST(NextPoziA, TheFirstNumberIsTheFirstItemAndEachSectionKeepsItsStep)
{
    gnFirstItem = 3;
    gnItemsStepBeteenRecords = {1, 1, 2, 1, 1, 1};
    qint32 counter = gnFirstItem;
    std::array<bool, 6> flags{};
    EXPECT_EQ(NextPoziA("3", counter, flags), "3");
    EXPECT_EQ(NextPoziA("3", counter, flags), "5");
    EXPECT_EQ(NextPoziA("2", counter, flags), "6");
    EXPECT_EQ(NextPoziA("0", counter, flags), "");
    EXPECT_EQ(NextPoziA("7", counter, flags), "");
    EXPECT_EQ(counter, 6);
}

} // namespace
