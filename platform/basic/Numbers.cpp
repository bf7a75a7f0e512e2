#include "platform/basic/Numbers.h"

#include "platform/basic/BasicError.h"

#include <cmath>
#include <limits>

namespace basic {

namespace {

// std::nearbyint uses the default rounding mode, which is to-nearest-even.
double HalfEven(double value)
{
    return std::nearbyint(value);
}

template <class T>
T ToWhole(double value)
{
    if (std::isnan(value))
        throw BasicError(errOverflow);
    const double r = HalfEven(value);
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        throw BasicError(errOverflow);
    return T(r);
}

} // namespace

qint32 CLng(double value)
{
    return ToWhole<qint32>(value);
}

qint16 CInt(double value)
{
    return ToWhole<qint16>(value);
}

double Round(double value, int digits)
{
    if (digits < 0 || digits > 22)
        throw BasicError(errInvalidCall);
    if (digits == 0)
        return HalfEven(value);
    const double scale = std::pow(10.0, digits);
    const double scaled = value * scale;
    if (!std::isfinite(scaled))
        return value;
    return HalfEven(scaled) / scale;
}

double Fix(double value)
{
    return std::trunc(value);
}

double Int(double value)
{
    return std::floor(value);
}

} // namespace basic
