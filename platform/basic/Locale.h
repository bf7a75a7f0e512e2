#pragma once
// The regional settings that the original read from the user's computer:
// separators and date forms used by Format, CStr, IsNumeric, CDbl and the
// date functions. The setting is process-wide and defaults to Russian.
#include <QChar>
#include <QLocale>
#include <QString>

namespace basic {

struct Locale {
    QChar decimalSeparator;
    QChar groupSeparator;
    QChar dateSeparator;
    QChar timeSeparator;
    QString shortDateFormat; // Qt date format, e.g. "dd.MM.yyyy"
    QString longTimeFormat;  // Qt time format, e.g. "H:mm:ss"
    QLocale::Language language = QLocale::Russian; // month and day names

    // ',' decimal, no-break space groups, "dd.MM.yyyy", "H:mm:ss".
    static Locale Russian();
    // '.' decimal, ',' groups, "M/d/yyyy", "h:mm:ss AP".
    static Locale English();
};

const Locale& CurrentLocale();
void SetLocale(const Locale& locale);

} // namespace basic
