#include "mavo/specification/builder/GridFormA.h"

#include "mavo/common/modCommon.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/builder/GridCells.h"
#include "mavo/specification/engine/SpecArray.h"
#include "platform/basic/StrArray2.h"
#include "platform/forms/FlexGrid.h"

using namespace spec_grid;

namespace {

const QString kMissing = QStringLiteral("Отсутствуют");

// The heading the engine writes for execution j.
QString ExecutionHeading(const basic::StrArray2& arrVar, int j)
{
    return PrefixWithDash(arrVar(4, j), arrVar(6, j));
}

// A designation written before row i in the same section.
bool EarlierDesignation(const SpecArray& arr, int i)
{
    int k = i - 1;
    while (k >= 0) {
        if (!arr(k, 3).isEmpty())
            return true;
        --k;
        if (k < 0 || IsSectionHeading(arr(k, 4)))
            return false;
    }
    return false;
}

// The variable data: the heading awaited next and the litera and code rows
// of the execution whose heading came last.
struct Executions {
    QString nextHead;
    QString liteText;
    QString codeText;
    int j = 0;
};

void RecordCells(forms::FlexGrid& fg, const SpecArray& arr, int i, int r, FillState& s)
{
    const QString pozi = arr(i, 2);
    const QString trimmed = pozi.trimmed();
    if (!trimmed.isEmpty()) {
        fg.TextMatrix(r, 2, trimmed);
        fg.Row(r);
        fg.Col(2);
        fg.CellForeColor(PositionColor(pozi));
    }
    const QString oboz = arr(i, 3);
    if (!oboz.isEmpty()) {
        fg.Col(3);
        const bool repeated = s.sameBase && s.prevBase == s.base && ShortensDesignations(s.sect);
        if (repeated && EarlierDesignation(arr, i))
            fg.TextMatrix(r, 3, ShortenedDesignation(fg, oboz, s.base, s.base));
        else
            fg.TextMatrix(r, 3, oboz);
        if (repeated)
            s.sameBase = false;
        fg.CellAlignment(forms::flexAlignLeftCenter);
        if (Fits(fg, oboz)) {
            fg.CellForeColor(kWindowText);
        } else {
            fg.CellFontSize(9);
            fg.CellForeColor(kBlue);
        }
    }
    const QString naim = arr(i, 4);
    if (!naim.isEmpty())
        NameCell(fg, r, naim, true);
    if (!arr(i, 5).isEmpty())
        fg.TextMatrix(r, 5, arr(i, 5));
    if (!arr(i, 6).isEmpty())
        NoteCell(fg, r, 6, arr(i, 6), true);
}

} // namespace

void FillGridA(const SpecArray& arrSpA, forms::FlexGrid& fgSpec, const basic::StrArray2& arrVar, bool& bGridFill)
{
    forms::FlexGrid& fg = fgSpec;
    const int savedTop = fg.TopRow();
    const int savedRow = fg.Row();
    if (!StartFilling(fg, 1, arrSpA, bGridFill))
        return;

    FillState s;
    Executions ex;
    const int lastExecution = arrVar.UBound(2);
    int r = 0;
    for (int i = 0; i <= arrSpA.UBoundRow(); ++i) {
        r = i;
        const QString oboz = arrSpA(i, 3);
        const QString naim = arrSpA(i, 4);
        const QString note = arrSpA(i, 6);
        if (i > kLastPreparedRow)
            fg.AddItem(arrSpA(i, 0), r);
        FormatCell(fg, r, arrSpA(i, 0), oboz, s, false);

        if (oboz.contains(QStringLiteral("Устанавливают ")) || !naim.isEmpty() || !note.isEmpty()) {
            fg.Row(r);
            if (IsSectionHeading(naim)) {
                SectionHeading(fg, r, naim, s);
            } else if (oboz.contains(QStringLiteral("Устанавливают "))) {
                MergedHeading(fg, r, oboz);
            } else if (naim == QStringLiteral("для исполнений")) {
                MergedHeading(fg, r, QStringLiteral("Переменные данные для исполнений"));
                ex.j = 0;
                ex.nextHead = ExecutionHeading(arrVar, 0);
            } else if (naim == QStringLiteral("Различия исполнений")) {
                fg.Col(4);
                fg.CellAlignment(forms::flexAlignLeftCenter);
                fg.CellFontUnderline(false);
                fg.TextMatrix(r, 4, naim);
                ex.nextHead.clear();
            } else if (!naim.isEmpty() && naim == ex.nextHead) {
                fg.Col(4);
                // The execution before has no lines of its own, so its
                // placeholder stands where this heading goes. Written two
                // rows lower, the heading would lie under its own litera or
                // code row; it keeps its row and the placeholder moves up
                // into the empty row under the code row.
                if (fg.TextMatrix(r, 4) == kMissing) {
                    fg.TextMatrix(r, 4, QString());
                    if (fg.TextMatrix(r - 1, 4).isEmpty())
                        fg.TextMatrix(r - 1, 4, kMissing);
                }
                UnderlinedHeading(fg, r, 4, naim);
                ex.liteText = QStringLiteral("Лит. \"") + arrVar(7, ex.j) + QLatin1Char('"');
                ex.codeText = arrVar(5, ex.j);
                if (ex.j < lastExecution) {
                    ++ex.j;
                    ex.nextHead = ExecutionHeading(arrVar, ex.j);
                }
            } else if (!naim.isEmpty() && naim == ex.liteText) {
                UnderlinedHeading(fg, r, 4, naim);
            } else if (!naim.isEmpty() && naim == ex.codeText) {
                UnderlinedHeading(fg, r, 4, naim);
                fg.TextMatrix(r + 2, 4, kMissing);
            } else {
                RecordCells(fg, arrSpA, i, r, s);
            }
        }

        if (naim.isEmpty() && note.isEmpty()) {
            if (++s.emptyRows == 10) {
                // The two spare rows go.
                fg.RemoveItem(fg.Rows() - 1);
                fg.RemoveItem(fg.Rows() - 1);
                break;
            }
        } else {
            s.emptyRows = 0;
        }
    }
    NotesAndPlace(fg, arrSpA, s, r, savedTop, savedRow);
    bGridFill = false;
}

void AddNotes(forms::FlexGrid& fgSp, const SpecArray& Sp, int iNote, int& r)
{
    r = r + gnEmptyRowsBeteenSections[8] - 9;
    // More empty rows before the notes than the grid has left: the grid
    // grows to them instead of failing on the first insert.
    if (r > fgSp.Rows())
        fgSp.Rows(r);
    fgSp.Col(3);
    double width = fgSp.CellWidth();
    fgSp.Col(4);
    width += fgSp.CellWidth();
    fgSp.Col(3);
    for (int i = iNote; i <= Sp.UBoundRow(); ++i) {
        if (r > kLastPreparedRow)
            fgSp.AddItem(QString(), r);
        const QString text = Sp(i, 3);
        if (text.isEmpty())
            break;
        fgSp.Row(r);
        fgSp.CellAlignment(forms::flexAlignLeftCenter);
        fgSp.MergeCells(forms::flexMergeFree);
        fgSp.MergeRow(r, true);
        fgSp.TextMatrix(r, 3, text);
        fgSp.TextMatrix(r, 4, text);
        fgSp.CellForeColor(width - fgSp.TextWidth(text) >= kFitMargin ? kWindowText : kBlue);
        ++r;
    }
}

quint32 ForeColorBySect(const QString& sSect)
{
    static const struct {
        const char* sect;
        quint32 color;
    } colors[] = {
        {"1", Rgb(0, 217, 255)},  {"2", Rgb(102, 204, 51)}, {"3", Rgb(218, 218, 7)},
        {"4", Rgb(201, 76, 255)}, {"5", Rgb(0, 153, 255)},  {"6", Rgb(255, 153, 51)},
    };
    for (const auto& c : colors)
        if (sSect == QLatin1String(c.sect))
            return c.color;
    return 0;
}
