#include "mavo/specification/builder/GridFormB.h"

#include "mavo/common/CLogFont.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/builder/GridCells.h"
#include "mavo/specification/builder/GridSetup.h"
#include "mavo/specification/engine/ExecutionsTable.h"
#include "mavo/specification/engine/SpecArray.h"
#include "platform/basic/StrArray2.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/PictureBox.h"

#include <QRegularExpression>

using namespace spec_grid;

namespace {

constexpr int kHeaderRows = 4;
constexpr int kBlockSize = 10;
constexpr int kFirstQuantityCol = 5;
constexpr int kNoteCol = 15;

// The header rows of block k: execution number, litera and code of the
// executions 10k to 10k + 9; block 0 also paints the codes and writes the
// title row over the quantity columns.
void BlockHeader(forms::FlexGrid& fg, int k, const int (&rows)[3], const basic::StrArray2& arrVar,
                 const forms::ControlArray<forms::PictureBox>& picCode, CLogFont& moLogFont)
{
    const int last = arrVar.UBound(2);
    for (int l = 0; l < kBlockSize; ++l) {
        const int c = kFirstQuantityCol + l;
        const int e = kBlockSize * k + l;
        forms::PictureBox* strip = k == 0 ? picCode(l) : nullptr;
        // Every strip starts empty, so codes of executions no longer loaded
        // do not stay behind.
        if (strip) {
            strip->Cls();
            // The turned strip stands over the code row while codes are
            // shown; without them the row shows its blank cells.
            strip->Visible(gbViewCodes);
        }
        if (e > last || arrVar(6, e).isEmpty()) {
            for (int row : rows)
                fg.TextMatrix(row, c, QStringLiteral(" "));
        } else {
            const QString numb = arrVar(6, e);
            fg.TextMatrix(rows[0], c, e == 0 && ArrVarIsBaseNumber(numb) ? QStringLiteral("-") : numb);
            fg.TextMatrix(rows[1], c, arrVar(7, e));
            fg.TextMatrix(rows[2], c, gbViewCodes ? arrVar(5, e) : QStringLiteral(" "));
            if (strip && gbViewCodes)
                PrintCaption(*strip, moLogFont, arrVar(5, l), strip->Width(), strip->Height(), 90);
        }
        if (k == 0)
            fg.TextMatrix(0, c, c <= 8 ? QStringLiteral("Кол. на исполн.") : arrVar(4, 0) + QLatin1Char('-'));
    }
}

// A later block's header rows take the look of rows 1 to 3.
void LaterHeaderRows(forms::FlexGrid& fg, int h, const forms::FlexGrid& fgSpecA)
{
    fg.TextMatrix(h, 4, QStringLiteral("Обозн. исполн."));
    for (int n = 0; n < 3; ++n) {
        fg.RowHeight(h + n, fg.RowHeight(1 + n));
        fg.Row(h + n);
        for (int c : {0, 1, 2, 3, 4, kNoteCol}) {
            fg.Col(c);
            fg.CellBackColor(kHeaderBack);
            if (c == 4)
                fg.CellForeColor(fgSpecA.ForeColorFixed());
        }
    }
}

struct GroupState : FillState {
    QString prevPozi;
};

void RecordCells(forms::FlexGrid& fg, const SpecArray& arr, int i, int r, int k, int lastExecution, GroupState& s)
{
    static const QRegularExpression digit(QStringLiteral("[1-9]"));
    const QString pozi = arr(i, 2);
    const QString trimmed = pozi.trimmed();
    if (!trimmed.isEmpty()) {
        fg.Col(2);
        fg.TextMatrix(r, 2, trimmed);
        if (trimmed.contains(digit))
            fg.CellForeColor(trimmed != s.prevPozi ? PositionColor(pozi) : kWhite);
        s.prevPozi = trimmed;
    }
    const QString oboz = arr(i, 3);
    if (!oboz.isEmpty()) {
        fg.Col(3);
        if (s.sameBase && s.prevBase == s.base && ShortensDesignations(s.sect)) {
            const QString part = s.base.section(QLatin1Char(' '), 0, 0);
            fg.TextMatrix(r, 3, ShortenedDesignation(fg, oboz, s.base, part));
            s.sameBase = false;
        } else {
            fg.TextMatrix(r, 3, oboz);
        }
        fg.CellAlignment(forms::flexAlignLeftCenter);
        fg.CellForeColor(Fits(fg, oboz) ? kWindowText : kBlue);
    }
    const QString naim = arr(i, 4);
    if (!naim.isEmpty())
        NameCell(fg, r, naim, false);
    for (int l = 0; l < kBlockSize; ++l) {
        const int e = kBlockSize * k + l;
        if (e > lastExecution)
            break;
        const QString quantity = arr(i, k == 0 ? kFirstQuantityCol + l : e + 6);
        if (!quantity.isEmpty())
            fg.TextMatrix(r, kFirstQuantityCol + l, quantity);
    }
    if (!arr(i, kNoteCol).isEmpty())
        NoteCell(fg, r, kNoteCol, arr(i, kNoteCol), false);
}

} // namespace

void FillGridB(const SpecArray& arrSpB, forms::FlexGrid& fgSpec, const forms::FlexGrid& fgSpecA,
               const forms::ControlArray<forms::PictureBox>& picCode, const basic::StrArray2& arrVar,
               bool& bGridFill)
{
    forms::FlexGrid& fg = fgSpec;
    const int topA = fgSpecA.TopRow();
    const int rowA = fgSpecA.Row();
    if (!StartFilling(fg, kHeaderRows, arrSpB, bGridFill))
        return;
    CLogFont moLogFont;

    GroupState s;
    const int lastExecution = arrVar.UBound(2);
    int h = 0;          // the start row of the next block
    int blockRows = 0;  // the rows each later block adds
    int r = 0;
    for (int k = 0; k <= lastExecution / kBlockSize; ++k) {
        int rows[3] = {1, 2, 3};
        if (k > 0) {
            fg.Rows(fg.Rows() + blockRows);
            rows[0] = h;
            rows[1] = h + 1;
            rows[2] = h + 2;
            LaterHeaderRows(fg, h, fgSpecA);
        }
        BlockHeader(fg, k, rows, arrVar, picCode, moLogFont);

        s.emptyRows = 0;
        for (int i = k == 0 ? 0 : kHeaderRows; i <= arrSpB.UBoundRow(); ++i) {
            r = k == 0 ? i : i + h - 1;
            const QString oboz = arrSpB(i, 3);
            const QString naim = arrSpB(i, 4);
            const QString note = arrSpB(i, kNoteCol);
            if (k == 0 && r > kLastPreparedRow)
                fg.AddItem(arrSpB(i, 0), r);
            FormatCell(fg, r, arrSpB(i, 0), oboz, s, true);
            if (oboz.contains(QStringLiteral("Устанавливают ")) || !naim.isEmpty() || !note.isEmpty()) {
                fg.Row(r);
                if (IsSectionHeading(naim))
                    SectionHeading(fg, r, naim, s);
                else if (oboz.contains(QStringLiteral("Устанавливают ")))
                    MergedHeading(fg, r, oboz);
                else
                    RecordCells(fg, arrSpB, i, r, k, lastExecution, s);
            }
            if (naim.isEmpty() && oboz.isEmpty() && note.isEmpty()) {
                if (++s.emptyRows == 10)
                    break;
            } else {
                s.emptyRows = 0;
            }
        }
        h = r + 4 - s.emptyRows;
        if (k == 0)
            blockRows = h;
    }
    NotesAndPlace(fg, arrSpB, s, r, topA, rowA);
    bGridFill = false;
}
