#pragma once
// Where the runs of a text box go: lines broken at spaces and line feeds,
// aligned in the box, turned for rotated texts. Everything is in points;
// fonts are measured at 72 dpi so that a size in points is a size in units.
#include "platform/excel/render/DrawList.h"

#include <QFont>
#include <QTransform>

namespace excel::render {

// Left and right of a text inside its cell, in points.
constexpr double kTextPadding = 1.5;

struct PlacedRun {
    int run = 0;     // index into the item's runs
    QString text;
    QPointF baseline; // start of the baseline, in the box's own frame
};

struct TextLayout {
    // Maps the box's own frame (x along the reading direction, y down the
    // lines, origin at its top-left) onto the paper.
    QTransform transform;
    QSizeF frame; // the size of that frame: the box, turned when rotated
    std::vector<PlacedRun> runs;
};

// The font of a run, sized for a device of dpi dots per inch (72: points).
QFont RunFont(const TextRun& run, double dpi = 72);
// The advance of the runs on one line, in points.
double RunsWidth(const std::vector<TextRun>& runs);
TextLayout LayOutText(const TextItem& item);

} // namespace excel::render
