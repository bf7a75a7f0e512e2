#pragma once
// The executions table: one column of sixteen text cells per execution of the
// product being specified, indexed (cell, execution). Execution 0 stands for
// the specified assembly. The cell numbers are the contract with the CAD
// adapters and every reader, so they are named here once.
#include "platform/basic/StrArray2.h"

#include <QString>

namespace arrvar {
enum Cell : int {
    Sheet = 0,     // sheet of the assembly drawing that shows the execution
    View = 1,      // view on that sheet
    Pict = 2,      // figure number
    Proj = 3,      // project name
    Base = 4,      // base designation, one for all executions
    Code = 5,      // code that tells the executions apart
    Var = 6,       // execution number ("01", "001", "01.01"; "00" the base one)
    Lite = 7,      // litera
    Mass = 8,      // mass in kg without unit, "?" when unknown
    Pnum = 9,      // designation stored in the model
    Desc = 10,     // name stored in the model
    DrawFile = 11, // the assembly drawing: full file name,
    DrawOboz = 12, // its designation,
    DrawFormat = 13, // its format or formats,
    DrawNote = 14, // and the note of that format
    File = 15,     // full file name of the execution's assembly
};
inline constexpr int Cells = 16;
inline constexpr int LastCell = Cells - 1;
} // namespace arrvar

// The table replaced by one blank execution.
void ArrVarReset(basic::StrArray2& arrVar);

// Appends a blank execution, keeping every existing cell; returns its index.
// An empty table gets its first execution.
int ArrVarAppend(basic::StrArray2& arrVar);

// The number of executions (0 for an empty table).
int ArrVarCount(const basic::StrArray2& arrVar);

// Whether an execution number is the base execution's: "000", "00" or
// "00.00".
bool ArrVarIsBaseNumber(const QString& number);

// The designation of an execution: the base designation alone for the base
// execution, otherwise base, "-" and number.
QString ArrVarDesignation(const basic::StrArray2& arrVar, int execution);

// The base designation that a model's file name gives: the name without
// folder and extension, cut before its first blank, without its execution
// suffix. sVarNumb receives the suffix number, "00" when there is none.
QString ArrVarBaseFromFileName(const QString& ffn, QString& sVarNumb);
