#pragma once
// The form-A specification array: one quantity column; the lines common to
// all executions first, then the variable data execution by execution, or
// a closing list of the executions when no line differs. Derived from the
// finished form-B array through an intermediate record list.
#include "mavo/specification/engine/SpecArray.h"

#include <QString>
#include <array>

// True when the form-A array has variable data for executions.
extern bool gbVariableDataA;

// Fields of a record of the intermediate list (one row per record).
enum IntermediateField : int {
    kFieldFormat = 0,
    kFieldZone = 1,
    kFieldPozi = 2,
    kFieldOboz = 3, // the note text of a notes line
    kFieldNaim = 4,
    kFieldQuantity = 5,
    kFieldNote = 6,
    kFieldVarNumb = 7, // empty for a line common to all executions
    kFieldVarCode = 8,
    kFieldInstall = 9,
    kFieldSect = 10,
};

// Builds the intermediate list from arrB, renumbers it when due and puts
// the form-A array into arrA; a failure shows "ArraySpAFromSpB: " and its
// description and leaves arrA as it was.
void ArraySpAFromSpB(const SpecArray& arrB, SpecArray& arrA);
// Lays the intermediate list out as the form-A array (columns 0 to 7); a
// failure shows "ArraySpA: " and gives an array without elements.
SpecArray ArraySpA(const SpecArray& list, qint16 substitutes);
// Renumbers the positions of the list in list order and writes the new
// numbers (and ConstData) back into the occurrence records.
void RenumberItemsA(SpecArray& list, qint16& substitutes);
// The next position for a record of the section; "" for a section that has
// no numbers. flags: a spare one and one per section "2" to "6".
QString NextPoziA(const QString& sect, qint32& counter, std::array<bool, 6>& flags);
