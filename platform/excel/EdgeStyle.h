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

struct Edge {
    quint64 stamp = 0;
    EdgeStyle style = EdgeStyle::None;
    int colour = -4105; // Colour code, automatic by default

    bool IsSet() const { return stamp != 0; }
    bool HasLine() const { return stamp != 0 && style != EdgeStyle::None; }
};

// LineStyle and Weight as Excel reads them back from a stored style.
int LineStyleOf(EdgeStyle style);
int WeightOf(EdgeStyle style);
// The stored style of a LineStyle and Weight; false for values Excel
// refuses.
bool StyleOf(int lineStyle, int weight, EdgeStyle* style);

} // namespace excel::detail
