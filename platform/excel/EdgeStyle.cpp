#include "platform/excel/EdgeStyle.h"

#include "platform/excel/ExcelConstants.h"

namespace excel::detail {

int LineStyleOf(EdgeStyle style)
{
    switch (style) {
    case EdgeStyle::None:
        return xlLineStyleNone;
    case EdgeStyle::Dashed:
    case EdgeStyle::MediumDashed:
        return xlDash;
    case EdgeStyle::Dotted:
        return xlDot;
    case EdgeStyle::Double:
        return xlDouble;
    case EdgeStyle::DashDot:
    case EdgeStyle::MediumDashDot:
        return xlDashDot;
    case EdgeStyle::DashDotDot:
    case EdgeStyle::MediumDashDotDot:
        return xlDashDotDot;
    case EdgeStyle::SlantDashDot:
        return xlSlantDashDot;
    default:
        return xlContinuous;
    }
}

int WeightOf(EdgeStyle style)
{
    switch (style) {
    case EdgeStyle::Hair:
        return xlHairline;
    case EdgeStyle::Medium:
    case EdgeStyle::MediumDashed:
    case EdgeStyle::MediumDashDot:
    case EdgeStyle::MediumDashDotDot:
    case EdgeStyle::SlantDashDot:
        return xlMedium;
    case EdgeStyle::Thick:
    case EdgeStyle::Double:
        return xlThick;
    default:
        return xlThin;
    }
}

bool StyleOf(int lineStyle, int weight, EdgeStyle* style)
{
    if (weight != xlHairline && weight != xlThin && weight != xlMedium && weight != xlThick)
        return false;
    const bool heavy = weight == xlMedium || weight == xlThick;
    switch (lineStyle) {
    case xlContinuous:
        *style = weight == xlHairline ? EdgeStyle::Hair
                 : weight == xlThin   ? EdgeStyle::Thin
                 : weight == xlMedium ? EdgeStyle::Medium
                                      : EdgeStyle::Thick;
        return true;
    case xlDash:
        *style = heavy ? EdgeStyle::MediumDashed : EdgeStyle::Dashed;
        return true;
    case xlDot:
        *style = EdgeStyle::Dotted;
        return true;
    case xlDashDot:
        *style = heavy ? EdgeStyle::MediumDashDot : EdgeStyle::DashDot;
        return true;
    case xlDashDotDot:
        *style = heavy ? EdgeStyle::MediumDashDotDot : EdgeStyle::DashDotDot;
        return true;
    case xlSlantDashDot:
        *style = EdgeStyle::SlantDashDot;
        return true;
    case xlDouble:
        *style = EdgeStyle::Double;
        return true;
    case xlLineStyleNone:
        *style = EdgeStyle::None;
        return true;
    default:
        return false;
    }
}

} // namespace excel::detail
