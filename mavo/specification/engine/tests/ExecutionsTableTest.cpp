// The executions table: the designation of an execution, the base
// designation a model's file name gives, and growing and resetting the table
// without losing cells.
#include "mavo/specification/engine/ExecutionsTable.h"

#include <string>

#include <gtest/gtest.h>

namespace {

struct DesignationCase {
    const char* number;
    const char* designation;
};

TEST(ExecutionsTableDesignation, BaseExecutionHasNoSuffix)
{
    const DesignationCase cases[] = {
        {"00", "АБВГ.301000.000"},        {"000", "АБВГ.301000.000"},      {"00.00", "АБВГ.301000.000"},
        {"0", "АБВГ.301000.000-0"},       {"01", "АБВГ.301000.000-01"},    {"001", "АБВГ.301000.000-001"},
        {"01.01", "АБВГ.301000.000-01.01"}, {"", "АБВГ.301000.000-"}, {"0000", "АБВГ.301000.000-0000"},
    };
    basic::StrArray2 arrVar;
    ArrVarReset(arrVar);
    arrVar(arrvar::Base, 0) = QStringLiteral("АБВГ.301000.000");
    for (const auto& c : cases) {
        arrVar(arrvar::Var, 0) = QString::fromUtf8(c.number);
        EXPECT_EQ(ArrVarDesignation(arrVar, 0), QString::fromUtf8(c.designation)) << c.number;
        // The one rule for the base number that the grids and the forms ask too.
        EXPECT_EQ(ArrVarIsBaseNumber(QString::fromUtf8(c.number)), c.designation == std::string("АБВГ.301000.000"))
            << c.number;
    }
}

struct FileNameCase {
    const char* ffn;
    const char* base;
    const char* number;
};

TEST(ExecutionsTableFileName, BaseAndNumberFromTheFileName)
{
    const FileNameCase cases[] = {
        {"/p/Кронштейн/АБВГ.301000.000.iam", "АБВГ.301000.000", "00"},
        {"/p/АБВГ.301000.000-01.iam", "АБВГ.301000.000", "01"},
        {"/p/АБВГ.301000.000—001.iam", "АБВГ.301000.000", "001"},
        {"/p/АБВГ.301000.000-01.01.iam", "АБВГ.301000.000", "01.01"},
        {"/p/АБВГ.301000.000-02 Кронштейн.iam", "АБВГ.301000.000", "02"},
        {"/p/АБВГ.301000.000 Кронштейн.iam", "АБВГ.301000.000", "00"},
        {"C:\\Проекты\\АБВГ.301000.000-03.iam", "АБВГ.301000.000", "03"},
        {"/p/АБВГ.301000.000-04", "АБВГ.301000.000", "04"},
        {"/p/Кронштейн", "Кронштейн", "00"},
        {"/p/ABCD.301000.000-05.asm.3", "ABCD.301000.000", "05"},
        {"/p/ABCD.301000.000", "ABCD.301000.000", "00"},
    };
    for (const auto& c : cases) {
        QString number = QStringLiteral("stale");
        EXPECT_EQ(ArrVarBaseFromFileName(QString::fromUtf8(c.ffn), number), QString::fromUtf8(c.base)) << c.ffn;
        EXPECT_EQ(number, QString::fromUtf8(c.number)) << c.ffn;
    }
}

TEST(ExecutionsTableShape, AppendKeepsCellsAndResetBlanksThem)
{
    basic::StrArray2 arrVar;
    EXPECT_EQ(ArrVarCount(arrVar), 0);
    EXPECT_EQ(ArrVarAppend(arrVar), 0);
    EXPECT_EQ(arrVar.UBound(1), arrvar::LastCell);
    for (int cell = 0; cell < arrvar::Cells; ++cell)
        arrVar(cell, 0) = QString::number(cell);

    EXPECT_EQ(ArrVarAppend(arrVar), 1);
    EXPECT_EQ(ArrVarCount(arrVar), 2);
    for (int cell = 0; cell < arrvar::Cells; ++cell) {
        EXPECT_EQ(arrVar(cell, 0), QString::number(cell));
        EXPECT_TRUE(arrVar(cell, 1).isEmpty());
    }

    ArrVarReset(arrVar);
    EXPECT_EQ(ArrVarCount(arrVar), 1);
    for (int cell = 0; cell < arrvar::Cells; ++cell)
        EXPECT_TRUE(arrVar(cell, 0).isEmpty());
}

} // namespace
