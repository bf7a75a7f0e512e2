#pragma once
// Numbers as the sheet shows them.
#include <QString>

namespace excel::detail {

// The General format: up to 15 significant digits, no trailing zeros, no
// group separator, the locale's decimal separator, exponent form outside
// 1e-9 to 1e15.
QString GeneralNumber(double value);
// "dd.mm.yy" of a date serial of the 1900 date system.
QString SerialDate(double serial);
// Whether a number format shows "dd.mm.yy", as another program may write
// it: with a locale prefix ("[$-409]"), escaped separators, in capitals.
bool IsDateFormat(const QString& format);
// The error values a cell shows and a formula writes, with their CVErr codes.
struct ErrorName {
    int code;
    const char* text;
};
extern const ErrorName kErrorNames[7];
// "#N/A", "#REF!" ... of a CVErr code; "#N/A" for a code that is none.
QString ErrorText(int code);

} // namespace excel::detail
