#pragma once
// The cells of a title block as a table: each step names the cells,
// merged or not, and the formats that differ from the block's own. Every
// title block of the formed pages (first and following sheets, A4, A3 and
// the group specification) is laid by one walk over its table.
#include "norwel/EditLayout.h"
#include "platform/excel/Excel.h"

#include <QString>
#include <cstddef>

namespace norwel {

struct BlockCells {
    const char* cells;
    bool merge = true;
    SizePair size{};
    int hAlign = 0;    // xlLeft, xlCenter, xlRight, xlGeneral; 0 leaves it
    int wrap = -1;     // WrapText: 1 on, 0 off, -1 leaves it
    int shrink = -1;   // ShrinkToFit likewise
    bool date = false; // a date of the change block ("dd.mm.yy")
    bool noTopEdge = false;
};

// Lays the steps in order; a later step overrides an earlier one on the
// same cells. cells(address) gives the range of a step's address.
template <class Cells, std::size_t N>
void LayBlockCells(const Cells& cells, const BlockCells (&steps)[N], const QString& sFontName)
{
    for (const BlockCells& step : steps) {
        const excel::Range range = cells(step.cells);
        if (step.merge)
            range.Merge();
        if (step.size.isocpeur > 0)
            range.Font().setSize(SizeFor(sFontName, step.size));
        if (step.hAlign)
            range.setHorizontalAlignment(step.hAlign);
        if (step.wrap >= 0)
            range.setWrapText(step.wrap == 1);
        if (step.shrink >= 0)
            range.setShrinkToFit(step.shrink == 1);
        if (step.date)
            range.setNumberFormat(QStringLiteral("dd.mm.yy"));
        if (step.noTopEdge)
            range.Borders(excel::xlEdgeTop).setLineStyle(excel::xlNone);
    }
}

} // namespace norwel
