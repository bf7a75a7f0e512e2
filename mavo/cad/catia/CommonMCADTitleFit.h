#pragma once
// How a long text keeps inside its title-block cell, for every CAD adapter:
// wrapped at its blanks to the cell's width and, when the lines are then
// too many for the cell's height, written in a smaller font. Extents are
// estimated as the frames are laid out: 0.7 × font a character, the first
// line one font high and each further one 1.4 × font.
#include <QString>
#include <QStringList>

// The cell a multi-line title-block text stands in (mm), and the font its
// frame gives it; none (zero height) for a code without such a cell.
struct TitleCell {
    double height = 0;
    double fontSize = 0;
};
TitleCell TitleCellOf(const QString& sCode);

// The lines of sText (lines kept where it breaks them) wrapped at blanks to
// dWidth mm at dFontSize; a word longer than the width stays whole.
QStringList TitleTextWrap(const QString& sText, double dWidth, double dFontSize);

// The largest font size, at most dFontSize and in steps of 0.1 mm, at which
// sText wrapped to dWidth stands within dHeight and, with nMaxLines > 0, in
// at most that many lines; the smallest step (1 mm) when none does.
double TitleTextFontToFit(const QString& sText, double dWidth, double dHeight, double dFontSize, int nMaxLines = 0);
