#pragma once
// Conversions to whole numbers and rounding as the original's language does
// them: a half goes to the even neighbour (banker's rounding).
#include <QtGlobal>

namespace basic {

// Round half to even; out of range throws BasicError(6, "Overflow").
qint32 CLng(double value);
qint16 CInt(double value);

// Round to `digits` decimals (0..22), a half to the even digit.
double Round(double value, int digits = 0);

// Fix drops the fraction (toward zero); Int goes down (toward -infinity).
double Fix(double value);
double Int(double value);

} // namespace basic
