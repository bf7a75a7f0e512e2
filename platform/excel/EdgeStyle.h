#pragma once
// A grid edge as stored: one of the Office Open XML line styles and a
// colour, with the write stamp of its layer (0: not set at that layer).
#include <QtGlobal>

namespace excel::detail {

enum class EdgeStyle : quint8 {
    None,
    Thin,
    Medium,
    Dashed,
    Dotted,
    Thick,
    Double,
    Hair,
    MediumDashed,
    DashDot,
    MediumDashDot,
    DashDotDot,
    MediumDashDotDot,
    SlantDashDot,
};

// Which cells beside a grid edge hold it as a border of their own: the cell
// above it (as its bottom) or left of it (its right), the cell below (its
// top) or right of it (its left), or both. A border belongs to the cells on
// which it was set: a copy takes only the borders its cells hold, a page
// prints its top line only when its first row holds it, and the file writes
// each cell's own sides.
constexpr quint8 kOwnerBefore = 1;
constexpr quint8 kOwnerAfter = 2;
constexpr quint8 kOwnersBoth = 3;

struct Edge {
    quint64 stamp = 0;
    EdgeStyle style = EdgeStyle::None;
    int colour = -4105; // Colour code, automatic by default
    quint8 owners = kOwnersBoth;

    bool IsSet() const { return stamp != 0; }
    bool HasLine() const { return stamp != 0 && style != EdgeStyle::None; }
    // Whether a cell on that side holds the line.
    bool HeldBy(quint8 side) const { return HasLine() && (owners & side) != 0; }
};

// LineStyle and Weight as Excel reads them back from a stored style.
int LineStyleOf(EdgeStyle style);
int WeightOf(EdgeStyle style);
// The stored style of a LineStyle and Weight; false for values Excel
// refuses.
bool StyleOf(int lineStyle, int weight, EdgeStyle* style);

} // namespace excel::detail
