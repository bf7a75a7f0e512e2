#pragma once
// Lines of a specification's name and note columns as long as the printed
// column allows: a line that would not fit continues on the next line of
// its column, broken at a blank, as a specification is written by hand.
// The room of a column and the width of a text come from a measure; the
// program's measure is that of the printed pages (the widths of the formed
// grid, the texts in the document font at the size they print at).
#include <QString>
#include <QStringList>
#include <functional>

struct SpecLineMeasure {
    // The room of a line of the column that a break-list key names ("SP",
    // "SP_PRMA", "SP_PRMB"), in points; 0 or less: no limit.
    std::function<double(const QString& key)> room;
    // The printed width of a text in that column, in points.
    std::function<double(const QString& text, const QString& key)> width;
};

// The measure in use; an empty one (the default before the printed one can
// be made) keeps every line as it is.
void SetSpecLineMeasure(SpecLineMeasure measure);
// The measure of the printed pages, from the document library's formed
// grid and the fonts the pages are drawn with; empty when either is out of
// reach (no library object, no font engine).
SpecLineMeasure PrintedLineMeasure();

// The line as lines that each fit the column: words go on a line while it
// fits; a word wider than the column stands alone on its line (the printed
// cell shrinks it). A line that fits, and any line while no measure is in
// use, comes back as it is.
QStringList FitToColumn(const QString& line, const QString& key);
