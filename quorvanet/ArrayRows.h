#pragma once
// Filling the library's (cell, row) tables row by row.
#include "platform/basic/StrArray2.h"

#include <QStringList>

namespace quorvanet {

// Row `row` of arr made and filled with cells 0, 1 ...: row 0 dimensions arr
// anew, each further row is added keeping the rows before it.
inline void PutRow(basic::StrArray2& arr, int row, const QStringList& cells)
{
    const int ubCol = int(cells.size()) - 1;
    if (row == 0)
        arr.ReDim(ubCol, 0);
    else
        arr.ReDimPreserve(ubCol, row);
    for (int cell = 0; cell <= ubCol; ++cell)
        arr(cell, row) = cells.at(cell);
}

} // namespace quorvanet
