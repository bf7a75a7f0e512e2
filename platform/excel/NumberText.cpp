/*
 * Turns numbers, date serials and error codes into the text a sheet displays, and recognises one
 * date format code. Numbers are written with a point, trimmed, and only then given the locale's
 * separator, since trimming looks for the point. The separator is read from the current locale on
 * each call.
 */
#include "platform/excel/NumberText.h"

#include "platform/basic/Locale.h"
#include "platform/excel/ExcelConstants.h"

#include <QDate>
#include <cmath>

namespace excel::detail {
namespace {

QString WithLocaleSeparator(QString text)
{
    return text.replace(QLatin1Char('.'), basic::CurrentLocale().decimalSeparator);
}

// Drops trailing zeros of the fraction, and the point with them.
QString Trimmed(QString text)
{
    // Without a point the zeros belong to the value: "100" must stay whole.
    if (!text.contains(QLatin1Char('.')))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

QString GeneralNumber(double value)
{
    // Zero would otherwise take the exponent branch, being below 1e-9.
    if (value == 0)
        return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e15 || magnitude < 1e-9) {
        QString text = QString::number(value, 'E', 14);
        const qsizetype e = text.indexOf(QLatin1Char('E'));
        QString mantissa = Trimmed(text.left(e));
        const int exponent = text.mid(e + 1).toInt();
        return WithLocaleSeparator(mantissa) + QStringLiteral("E%1%2")
                                                   .arg(exponent < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                                                   .arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
    }
    // The decimals are chosen to leave 15 significant digits: 1234.5 has 4 before the point and
    // gets 11 decimals; 0.05 yields -1 and gets 16, as its leading zeros do not count.
    const int digitsBefore = int(std::floor(std::log10(magnitude))) + 1;
    const int decimals = std::max(0, 15 - digitsBefore);
    return WithLocaleSeparator(Trimmed(QString::number(value, 'f', decimals)));
}

QString SerialDate(double serial)
{
    // Flooring drops the time of day. Serial 59 counts from 31.12.1899 to 28.02.00, serial 61 from
    // 30.12.1899 to 01.03.00.
    const qint64 days = qint64(std::floor(serial));
    // The 1900 system counts a 29 February 1900 that never was.
    const QDate date = days >= 61 ? QDate(1899, 12, 30).addDays(days) : QDate(1899, 12, 31).addDays(days);
    return date.toString(QStringLiteral("dd.MM.yy"));
}

const ErrorName kErrorNames[7] = {
    {xlErrNull, "#NULL!"}, {xlErrDiv0, "#DIV/0!"}, {xlErrValue, "#VALUE!"}, {xlErrRef, "#REF!"},
    {xlErrName, "#NAME?"}, {xlErrNum, "#NUM!"},    {xlErrNA, "#N/A"},
};

QString ErrorText(int code)
{
    for (const ErrorName& error : kErrorNames)
        if (error.code == code)
            return QString::fromLatin1(error.text);
    return QStringLiteral("#N/A");
}

bool IsDateFormat(const QString& format)
{
    QString code = format;
    // Locale and calendar prefixes: "[$-409]", "[$-ru-RU]"; a currency
    // symbol ("[$€-407]") is not one.
    while (code.startsWith(QLatin1String("[$-"))) {
        // A prefix that is never closed makes the format no date.
        const qsizetype end = code.indexOf(QLatin1Char(']'));
        if (end < 0)
            return false;
        code.remove(0, end + 1);
    }
    code.remove(QLatin1Char('\\'));
    return code.compare(QLatin1String("dd.mm.yy"), Qt::CaseInsensitive) == 0;
}

} // namespace excel::detail
