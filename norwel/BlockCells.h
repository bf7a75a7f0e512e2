#pragma once
// The cells of a title block as a table: each step names the cells,
// merged or not, and the formats that differ from the block's own. Every
// title block of the formed pages (first and following sheets, A4, A3 and
// the group specification) is laid by one walk over its table.
#include "norwel/EditLayout.h"
#include "norwel/FormingSteps.h"
#include "platform/excel/Excel.h"

#include <QString>
#include <span>
#include <utility>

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
    int vAlign = 0; // xlTop, xlCenter, xlBottom; 0 leaves it
};

// Lays the steps in order; a later step overrides an earlier one on the
// same cells. cells(address) gives the range of a step's address.
template <class Cells>
void LayBlockCells(const Cells& cells, std::span<const BlockCells> steps, const QString& sFontName)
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
        if (step.vAlign)
            range.setVerticalAlignment(step.vAlign);
    }
}

// A text or a record's property into a cell.
struct CellText {
    const char* cell;
    const char* text;
};

// A run of rows merged the same way: each row from first to last, each
// pattern ("AD%1:AE%1") with the row's number, in order.
struct RowMerges {
    int first;
    int last;
    const char* columns[3] = {};
};

// A first page's title block: the rows it inserts and their formats, the
// cells it lays before and after the signature rows, its texts and the
// record's properties, and where the name, the organisation, the signature
// rows and the litera stand. The long surnames' merges come where each
// form has always made them: first of the later merges, or last.
struct FirstBlock {
    const char* insertedRows;
    const char* block;
    const char* margin; // the margin cells, which show only with the accounting fields
    std::span<const std::pair<const char*, double>> heights;
    std::span<const BlockCells> cells;
    std::span<const RowMerges> rowMerges;
    ChangeColumns changeColumns; // of the change block's heading row 31
    std::span<const CellText> texts;
    std::span<const CellText> properties;
    const char* approvalCell; // the approval sheet's designation under "Утвержден"; nullptr: alone
    const char* nameCells;
    bool signaturesFirst;
    std::span<const BlockCells> laterCells; // the organisation's among them
    const char* firmCells;
    int roleColumn, surnameColumn, dateColumn, longSurnameLastColumn;
    int literaColumn;
};

// A following sheet's title block in the rows inserted for it (addresses
// of its page's rows): its cells, the change row shown while the change
// replaces the sheet (the change's number, the sheet, the document, the
// date), the change block's heading row where it writes one, the
// designation, "Лист" and the sheet number.
struct NextBlock {
    std::span<const BlockCells> cells;
    std::array<const char*, 4> changeRow;
    const char* headingRow; // a cell of the row; nullptr: the headings come with the rows
    const ChangeColumns* headingColumns;
    const char* obozCell;
    const char* sheetCell;
    const char* numberCell;
};

} // namespace norwel
