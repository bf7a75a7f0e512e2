#include "mavo/cad/catia/CommonMCADMassScale.h"

#include "platform/basic/Convert.h"
#include "platform/basic/Format.h"

namespace {

struct MassBand {
    double from;         // kg, the band holds from <= m
    const char* kgPattern; // the form in kilograms
    double multiplier;   // kg to the band's own unit: m * multiplier / divisor,
    double divisor;      // both whole, so that no inexact factor moves a half
    const char* pattern;
    const char* unit;
};

// Bands in rising order; each one ends where the next begins, the last at
// 10 000 000 kg.
const MassBand kBands[] = {
    {0.0000001, "0.00000000", 1e6, 1, "0.00", " мг"},
    {0.000001, "0.0000000", 1e6, 1, "0.0", " мг"},
    {0.00001, "0.000000", 1e3, 1, "0.000", " г"},
    {0.0001, "0.00000", 1e3, 1, "0.00", " г"},
    {0.001, "0.0000", 1e3, 1, "0.0", " г"},
    {0.01, "0.000", 1e3, 1, "00", " г"},
    {0.1, "0.00", 1, 1, "0.00", " кг"},
    {1, "0.0", 1, 1, "0.0", " кг"},
    {10, "00", 1, 1, "00", " кг"},
    {100, "000", 1, 1e3, "0.00", " т"},
    {1000, "0000", 1, 1e3, "0.0", " т"},
    {10000, "00000", 1, 1e3, "00", " т"},
    {100000, "000000", 1, 1e6, "0.00", " кт"},
    {1000000, "0000000", 1, 1e6, "0.00", " кт"},
};
constexpr double kMassLimit = 10000000; // kg, no text from here on

} // namespace

QString MassText(double mass, bool bOnlyKg)
{
    // The band is judged on 15 significant digits, so that a mass computed
    // as 0.09999999999999999 kg counts as the 0.1 it stands for and does
    // not fall into the band below.
    const double m = QString::number(mass, 'g', 15).toDouble();
    if (!(m >= kBands[0].from) || m >= kMassLimit)
        return QString();
    const MassBand* band = &kBands[0];
    for (const MassBand& b : kBands) {
        if (m >= b.from)
            band = &b;
    }
    if (bOnlyKg)
        return basic::Format(m, QString::fromLatin1(band->kgPattern)) + QStringLiteral(" кг");
    return basic::Format(m * band->multiplier / band->divisor, QString::fromLatin1(band->pattern)) + QString::fromUtf8(band->unit);
}

QString ScaleText(double scale)
{
    if (scale == 0)
        return QString();
    if (scale == 1)
        return QStringLiteral("1 : 1");
    if (scale > 1)
        return basic::CStr(scale) + QStringLiteral(" : 1");
    return QStringLiteral("1 : ") + basic::CStr(1 / scale);
}
