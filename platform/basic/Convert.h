#pragma once
// Tests and conversions between texts, numbers and dates under the current
// locale (Locale.h), and Val, which knows only the point.
#include <QDateTime>
#include <QString>

namespace basic {

// A text that converts to a number under the current locale: blanks around
// it, a leading sign, the locale's group separators in the whole part, the
// locale's decimal separator, an exponent (1E5), or &H / &O notation. The
// empty text is not numeric.
bool IsNumeric(const QString& s);
// Throws BasicError(13, "Type mismatch") when IsNumeric is false.
double CDbl(const QString& s);

// The number at the start of the text: blanks, tabs and line feeds anywhere
// are skipped, '.' is the only decimal separator, it stops at the first
// character that does not fit (Val("12,5") is 12); no number gives 0.
double Val(const QString& s);

// The implicit number-to-text of the original: up to 15 significant digits,
// the locale's decimal separator, exponent form for very large or small
// values ("1E-05", "1E+15").
QString CStr(double value);

// A date, a time, or both, in the locale's short date order (day, month,
// year for Russian; two-digit years 30-99 are 19xx, 00-29 20xx), with
// '.', '/' or '-' between the parts, or yyyy-MM-dd; a time H:mm[:ss]
// [AM|PM]. A time alone is on 30.12.1899, the original's day zero.
bool IsDate(const QString& s);
// Throws BasicError(13, "Type mismatch") when IsDate is false.
QDateTime CDate(const QString& s);

} // namespace basic
