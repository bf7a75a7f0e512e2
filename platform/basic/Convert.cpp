#include "platform/basic/Convert.h"

#include "platform/basic/BasicError.h"
#include "platform/basic/Locale.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace basic {

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

std::optional<double> ParseRadix(const QString& digits, int radix)
{
    if (digits.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qulonglong v = digits.toULongLong(&ok, radix);
    if (!ok || v > 0xFFFFFFFFull)
        return std::nullopt;
    // As the original: up to 16 bits is a signed 16-bit value, up to 32
    // bits a signed 32-bit value (so &HFFFF is -1).
    if (v <= 0xFFFF)
        return double(qint16(quint16(v)));
    return double(qint32(quint32(v)));
}

std::optional<double> ParseLocaleNumber(const QString& text)
{
    const Locale& loc = CurrentLocale();
    qsizetype b = 0, e = text.size();
    while (b < e && IsBlank(text.at(b)))
        ++b;
    while (e > b && IsBlank(text.at(e - 1)))
        --e;
    const QString s = text.mid(b, e - b);
    if (s.isEmpty())
        return std::nullopt;
    if (s.startsWith(u'&') && s.size() > 2) {
        const QChar kind = s.at(1).toUpper();
        if (kind == u'H')
            return ParseRadix(s.mid(2), 16);
        if (kind == u'O')
            return ParseRadix(s.mid(2), 8);
        return std::nullopt;
    }
    QString plain; // the number in C form
    qsizetype i = 0;
    if (s.at(i) == u'+' || s.at(i) == u'-')
        plain += s.at(i++);
    int digits = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            plain += c;
            ++digits;
        } else if (c == loc.groupSeparator && digits > 0) {
            // grouping is only cosmetic
        } else {
            break;
        }
        ++i;
    }
    if (i < s.size() && s.at(i) == loc.decimalSeparator) {
        plain += u'.';
        ++i;
        while (i < s.size() && s.at(i).unicode() >= '0' && s.at(i).unicode() <= '9') {
            plain += s.at(i++);
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < s.size() && QStringLiteral("eEdD").contains(s.at(i))) {
        plain += u'e';
        ++i;
        if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-'))
            plain += s.at(i++);
        int expDigits = 0;
        while (i < s.size() && s.at(i).unicode() >= '0' && s.at(i).unicode() <= '9') {
            plain += s.at(i++);
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

int ExpandYear(const QString& digits)
{
    const int y = digits.toInt();
    if (digits.size() > 2)
        return y;
    return y < 30 ? 2000 + y : 1900 + y;
}

std::optional<QDate> ParseDatePart(const QString& s)
{
    static const QRegularExpression parts(QStringLiteral("^(\\d{1,4})[./-](\\d{1,2})(?:[./-](\\d{1,4}))?$"));
    const QRegularExpressionMatch m = parts.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    const QString a = m.captured(1), b = m.captured(2), c = m.captured(3);
    if (a.size() == 4 || a.size() == 3) { // year first: yyyy-MM-dd
        if (c.isEmpty() || c.size() > 2)
            return std::nullopt;
        const QDate d(a.toInt(), b.toInt(), c.toInt());
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    const QString& fmt = CurrentLocale().shortDateFormat;
    const bool monthFirst = fmt.indexOf(u'M') < fmt.indexOf(u'd');
    const int day = (monthFirst ? b : a).toInt();
    const int month = (monthFirst ? a : b).toInt();
    const int year = c.isEmpty() ? QDate::currentDate().year() : ExpandYear(c);
    if (c.size() == 3)
        return std::nullopt;
    const QDate d(year, month, day);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

std::optional<QTime> ParseTimePart(const QString& s)
{
    static const QRegularExpression parts(
        QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?(?:\\s*([AaPp][Mm]))?$"));
    const QRegularExpressionMatch m = parts.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    int h = m.captured(1).toInt();
    const QString ampm = m.captured(4).toUpper();
    if (!ampm.isEmpty()) {
        if (h < 1 || h > 12)
            return std::nullopt;
        h = (h % 12) + (ampm == u"PM" ? 12 : 0);
    }
    const QTime t(h, m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

std::optional<QDateTime> ParseDateTime(const QString& text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    const qsizetype blank = s.indexOf(u' ');
    const QString first = blank < 0 ? s : s.left(blank);
    const QString rest = blank < 0 ? QString() : s.mid(blank + 1).trimmed();
    if (const auto time = ParseTimePart(s))
        return QDateTime(QDate(1899, 12, 30), *time);
    const auto date = ParseDatePart(first);
    if (!date)
        return std::nullopt;
    if (rest.isEmpty())
        return QDateTime(*date, QTime(0, 0));
    const auto time = ParseTimePart(rest);
    if (!time)
        return std::nullopt;
    return QDateTime(*date, *time);
}

// The value a conversion found; finding none is the language's type mismatch.
template <class T>
T OrTypeMismatch(const std::optional<T>& value)
{
    if (!value)
        throw BasicError(errTypeMismatch);
    return *value;
}

} // namespace

bool IsNumeric(const QString& s)
{
    return ParseLocaleNumber(s).has_value();
}

double CDbl(const QString& s)
{
    return OrTypeMismatch(ParseLocaleNumber(s));
}

double Val(const QString& s)
{
    // Collect the characters that fit, skipping white space anywhere.
    QString kept;
    for (const QChar c : s) {
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        kept += c;
    }
    if (kept.startsWith(u'&') && kept.size() > 1) {
        const QChar kind = kept.at(1).toUpper();
        const int radix = kind == u'H' ? 16 : (kind == u'O' ? 8 : 0);
        if (radix == 0)
            return 0;
        QString digits;
        for (qsizetype i = 2; i < kept.size(); ++i) {
            bool ok = false;
            QString(kept.at(i)).toInt(&ok, radix);
            if (!ok)
                break;
            digits += kept.at(i);
        }
        return ParseRadix(digits, radix).value_or(0);
    }
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eEdD][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(kept);
    if (!m.hasMatch())
        return 0;
    QString c = m.captured(0);
    c.replace(u'd', u'e').replace(u'D', u'e');
    const double v = c.toDouble();
    return std::isfinite(v) ? v : 0;
}

QString CStr(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    QString s = QString::asprintf("%.15G", value);
    s.replace(u'.', CurrentLocale().decimalSeparator);
    return s;
}

bool IsDate(const QString& s)
{
    return ParseDateTime(s).has_value();
}

QDateTime CDate(const QString& s)
{
    return OrTypeMismatch(ParseDateTime(s));
}

} // namespace basic
