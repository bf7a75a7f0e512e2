#pragma once
// The group specification grid fgSpec(1): the records once per block of ten
// executions, each block under its own three header rows (execution number,
// litera, code), repeated positions in white, and the execution codes of the
// first block painted turned in the code strips picCode(0..9).
#include "platform/forms/ControlArray.h"

class SpecArray;
namespace basic {
class StrArray2;
}
namespace forms {
class FlexGrid;
class PictureBox;
}

// Writes arrSpB into fgSpec (set up by SpecGridsFormat) and keeps it at the
// top row and current row of the form-A grid fgSpecA, which is filled first
// and gives the header colour. arrVar is the executions table (cell,
// execution). bGridFill (mbGridUpdating) is set whenever the filling moves
// the cursor. A failure throws and leaves what was written.
void FillGridB(const SpecArray& arrSpB, forms::FlexGrid& fgSpec, const forms::FlexGrid& fgSpecA,
               const forms::ControlArray<forms::PictureBox>& picCode, const basic::StrArray2& arrVar,
               bool& bGridFill);
