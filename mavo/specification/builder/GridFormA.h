#pragma once
// The form-A specification grid fgSpec(0): the rows of the form-A array
// with their look (section headings, wiring notes, the variable data of the
// executions, record cells whose over-long texts turn blue, repeated bases
// shown as blanks), the notes block below, and the section colours.
#include <QString>

class SpecArray;
namespace basic {
class StrArray2;
}
namespace forms {
class FlexGrid;
}

// Writes arrSpA into fgSpec (set up by SpecGridsFormat); arrVar is the
// executions table (cell, execution). The top row and the current row come
// back when the grid still has them. bGridFill (mbGridUpdating) is set
// whenever the filling moves the cursor, so the row-change handler keeps
// quiet. A failure throws and leaves what was written.
void FillGridA(const SpecArray& arrSpA, forms::FlexGrid& fgSpec, const basic::StrArray2& arrVar, bool& bGridFill);

// Writes the notes of Sp from array row iNote on into fgSp, one merged row
// over the designation and name columns each, starting
// gnEmptyRowsBeteenSections(8) - 9 rows below r; r ends one past the last
// note row written.
void AddNotes(forms::FlexGrid& fgSp, const SpecArray& Sp, int iNote, int& r);

// The text colour of a section code, &H00BBGGRR; 0 (black) for the others.
quint32 ForeColorBySect(const QString& sSect);
