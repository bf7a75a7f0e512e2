// How wide the name and note columns of a specification print: the room a
// line of the column has before it must continue on the next line.
#include "norwel/FormingSteps.h"
#include "norwel/clsNorwel.h"
#include "platform/excel/SheetOps.h"

namespace {

// The edit columns of the name and of the note in form A and form B.
constexpr int kSpaName = 5;  // E
constexpr int kSpaNote = 7;  // G
constexpr int kSpbName = 5;  // E
constexpr int kSpbNote = 16; // P

template <class Width>
double GroupPoints(std::pair<int, int> group, Width width)
{
    double points = 0;
    for (int c = group.first; c >= 1 && c <= group.second; ++c)
        points += excel::detail::ColumnWidthPoints(width(c));
    return points;
}

double SpaPoints(int editColumn)
{
    return GroupPoints(norwel::SpaPrintedGroup(editColumn), norwel::SpaGridWidth);
}

double SpbPoints(int editColumn)
{
    return GroupPoints(norwel::SpbPrintedGroup(editColumn), norwel::SpbGridWidth);
}

} // namespace

double clsNorwel::ColumnPrintedWidth(const QString& sFld, const QString& sFontName, double* fontSize)
{
    // The content cells print at the size the blank gives the whole sheet.
    if (fontSize)
        *fontSize = FontSizeByName(sFontName, 14, 12);
    if (sFld == QLatin1String("SP"))
        return std::min(SpaPoints(kSpaName), SpbPoints(kSpbName));
    if (sFld == QLatin1String("SP_PRMA"))
        return SpaPoints(kSpaNote);
    if (sFld == QLatin1String("SP_PRMB"))
        return SpbPoints(kSpbNote);
    return 0;
}
