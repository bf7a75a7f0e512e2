#pragma once
// Format patterns of the original for numbers and dates; they write the
// separators of the current locale (Locale.h).
#include <QDateTime>
#include <QString>

namespace basic {

// Number patterns: "0" digit or zero, "#" digit or nothing, "." the decimal
// separator, "," between whole-part placeholders groups thousands, "%"
// multiplies by 100, "\x" and "..." are literal, up to three sections
// "positive;negative;zero". Rounds a half away from zero, as the original's
// Format does (unlike CLng and Round). Named: "General Number", "Fixed",
// "Standard", "Percent". An empty pattern gives CStr.
QString Format(double value, const QString& pattern);

// Date patterns: d dd ddd dddd, m mm mmm mmmm (minutes after h or before s),
// n nn, yy yyyy, h hh, s ss, AM/PM, "/" and ":" the locale's separators.
// Named: "General Date", "Long Date", "Short Date", "Long Time", "Short Time".
QString Format(const QDateTime& value, const QString& pattern);

// The general date form: date and time; the date alone at midnight, the
// time alone on day zero (30.12.1899).
QString GeneralDate(const QDateTime& value);

// The current local date and time in the general date form.
QString Now();
// Today in the short date form.
QString DateText();

} // namespace basic
