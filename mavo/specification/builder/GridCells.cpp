#include "mavo/specification/builder/GridCells.h"

#include "mavo/common/modCommon.h"
#include "mavo/specification/builder/GridFormA.h"
#include "mavo/specification/engine/SpecArray.h"
#include "mavo/specification/engine/SpecNaimLine.h"
#include "platform/forms/FlexGrid.h"

#include <QStringList>

namespace spec_grid {

bool StartFilling(forms::FlexGrid& fg, int keptRows, const SpecArray& arr, bool& bGridFill)
{
    bGridFill = true;
    fg.Rows(keptRows);
    fg.Rows(kPreparedRows);
    bGridFill = false;
    if (arr.UBoundCol() <= 0)
        return false;
    bGridFill = true;
    return true;
}

bool IsSectionHeading(const QString& name)
{
    return SectTitles().contains(name);
}

void NotesAndPlace(forms::FlexGrid& fg, const SpecArray& arr, const FillState& s, int r, int top, int row)
{
    // The first row that opens the notes, also when it lies below the ten
    // empty rows that ended the filling (many empty rows before the notes).
    int notesRow = 0;
    for (int i = 0; i <= arr.UBoundRow() && notesRow == 0; ++i)
        if (arr(i, 3).contains(QStringLiteral("Примечани")))
            notesRow = i;
    if (notesRow > 0) {
        // The notes keep their distance from the last filled row also when
        // the array ends before ten empty rows do (form A's ends with its
        // own notes rows, which count as empty there).
        r += 10 - s.emptyRows;
        AddNotes(fg, arr, notesRow, r);
    }
    if (top < fg.Rows())
        fg.TopRow(top);
    if (row < fg.Rows())
        fg.Row(row);
}

bool ShortensDesignations(const QString& sect)
{
    return sect == QStringLiteral("Сборочные единицы") || sect == QStringLiteral("Комплексы")
           || sect == QStringLiteral("Детали");
}

bool Fits(const forms::FlexGrid& fg, const QString& text)
{
    return fg.CellWidth() - fg.TextWidth(text) >= kFitMargin;
}

void FormatCell(forms::FlexGrid& fg, int r, const QString& format, const QString& oboz, FillState& s, bool group)
{
    if (oboz.isEmpty())
        return;
    if (group) {
        fg.Col(0);
        fg.Row(r);
    }
    if (oboz.contains(QLatin1Char(' '))) {
        fg.TextMatrix(r, 0, format);
        return;
    }
    QString base, version, rest;
    s.base = ObozSplit(oboz, base, version, rest);
    if (s.base != s.prevBase) {
        fg.TextMatrix(r, 0, format);
        s.prevBase = s.base;
    } else if (!s.base.isEmpty()) {
        fg.TextMatrix(r, 0, group && s.base.contains(QLatin1Char(' ')) ? format : QString());
        s.sameBase = true;
    }
}

void UnderlinedHeading(forms::FlexGrid& fg, int r, int col, const QString& text)
{
    fg.Col(col);
    fg.CellAlignment(forms::flexAlignCenterCenter);
    fg.CellFontUnderline(true);
    fg.TextMatrix(r, col, text);
}

void SectionHeading(forms::FlexGrid& fg, int r, const QString& name, FillState& s)
{
    s.sect = name;
    UnderlinedHeading(fg, r, 4, name);
}

void MergedHeading(forms::FlexGrid& fg, int r, const QString& text)
{
    fg.MergeCells(forms::flexMergeFree);
    fg.MergeRow(r, true);
    UnderlinedHeading(fg, r, 3, text);
    fg.TextMatrix(r, 4, text);
}

QString ShortenedDesignation(const forms::FlexGrid& fg, const QString& oboz, const QString& base, const QString& part)
{
    QString run(base.size(), QLatin1Char(' '));
    const double width = fg.TextWidth(part);
    while (fg.TextWidth(run) < width)
        run += QLatin1Char(' ');
    QString shortened = oboz;
    if (!part.isEmpty())
        shortened.replace(part, run, Qt::CaseSensitive);
    return shortened;
}

namespace {

// The two lines of a standard-item group heading read as one: the upper one
// sits on the line between them, which disappears, the lower one under it.
void TwoLineHeading(forms::FlexGrid& fg, int r)
{
    const QString gost = QStringLiteral("ГОСТ");
    if (r < 2 || !fg.TextMatrix(r, 2).isEmpty() || !fg.TextMatrix(r - 1, 2).isEmpty()
        || !fg.TextMatrix(r, 4).contains(gost) || !fg.TextMatrix(r - 1, 4).contains(gost))
        return;
    fg.Row(r - 2);
    fg.CellAlignment(forms::flexAlignCenterCenter);
    fg.Row(r - 1);
    fg.CellAlignment(forms::flexAlignCenterBottom);
    fg.CellFontUnderline(true);
    fg.CellBorder(kWhite, 0, 0, 0, 1, 0, 0);
    fg.Row(r);
    fg.CellAlignment(forms::flexAlignCenterTop);
}

} // namespace

void NameCell(forms::FlexGrid& fg, int r, const QString& name, bool sized)
{
    fg.Col(4);
    fg.TextMatrix(r, 4, name);
    fg.CellAlignment(forms::flexAlignLeftCenter);
    fg.CellFontUnderline(false);
    if (Fits(fg, name)) {
        fg.CellForeColor(kWindowText);
    } else {
        fg.CellForeColor(kBlue);
        if (sized)
            fg.CellFontSize(9);
    }
    if (name == QLatin1String("?")) {
        fg.CellForeColor(kRed);
        fg.CellFontBold(true);
        fg.CellFontSize(15);
    }
    TwoLineHeading(fg, r);
}

void NoteCell(forms::FlexGrid& fg, int r, int col, const QString& note, bool formA)
{
    fg.Col(col);
    fg.TextMatrix(r, col, note);
    fg.CellAlignment(forms::flexAlignLeftCenter);
    if (!fg.TextMatrix(r, 0).isEmpty() && (note == QLatin1String("1") || note == QLatin1String("0")))
        fg.CellAlignment(forms::flexAlignRightCenter);
    const bool marked = !Fits(fg, note) || (formA && note == QStringLiteral("по указанию"));
    fg.CellForeColor(marked ? kBlue : kWindowText);
    if (marked && formA)
        fg.CellFontSize(9);
}

quint32 PositionColor(const QString& untrimmed)
{
    if (untrimmed.contains(QLatin1String("  ")))
        return kRed;
    if (untrimmed.contains(QLatin1Char(' ')))
        return kSilver;
    return kWindowText;
}

} // namespace spec_grid
