#include "platform/basic/Format.h"

#include "platform/basic/Convert.h"
#include "platform/basic/Locale.h"

#include <QList>
#include <QRegularExpression>
#include <cmath>

namespace basic {

namespace {

// ---- numbers -------------------------------------------------------------

QStringList Sections(const QString& pattern)
{
    QStringList sections{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'"')
            quoted = !quoted;
        if (!quoted && c == u'\\' && i + 1 < pattern.size()) {
            sections.last() += c;
            sections.last() += pattern.at(++i);
            continue;
        }
        if (!quoted && c == u';')
            sections.append(QString());
        else
            sections.last() += c;
    }
    return sections;
}

struct Item {
    enum Kind { Zero, Hash, Point, Literal } kind;
    QString text; // Literal
};

struct Section {
    QList<Item> items;
    bool grouping = false;
    bool percent = false;
};

Section ParseSection(const QString& s)
{
    Section sec;
    bool seenPoint = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u'"') {
            const qsizetype close = s.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? s.size() : close;
            sec.items.append(Item{Item::Literal, s.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == u'\\' && i + 1 < s.size()) {
            sec.items.append(Item{Item::Literal, QString(s.at(++i))});
        } else if (c == u'0') {
            sec.items.append(Item{Item::Zero, {}});
        } else if (c == u'#') {
            sec.items.append(Item{Item::Hash, {}});
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            sec.items.append(Item{Item::Point, {}});
        } else if (c == u',' && !seenPoint) {
            sec.grouping = true;
        } else {
            if (c == u'%')
                sec.percent = true;
            sec.items.append(Item{Item::Literal, QString(c)});
        }
    }
    return sec;
}

// |value| as whole digits and exactly `decimals` fraction digits, rounded a
// half away from zero on the 15-digit decimal form of the value (so 2.675
// rounds to 2.68 though its binary value lies a little below).
void Digits(double value, int decimals, QString& whole, QString& fraction)
{
    const QString e = QString::asprintf("%.14e", std::fabs(value)); // d.dddddddddddddde±XX
    const qsizetype ePos = e.indexOf(u'e');
    QString digits = e.left(1) + e.mid(2, ePos - 2);
    int point = e.mid(ePos + 1).toInt() + 1; // digits before the point
    if (point < 0) {
        digits.prepend(QString(-point, u'0'));
        point = 0;
    }
    const qsizetype keep = point + decimals;
    if (digits.size() < keep + 1)
        digits.append(QString(keep + 1 - digits.size(), u'0'));
    const bool up = digits.at(keep) >= u'5';
    digits.truncate(keep);
    if (up) {
        qsizetype i = keep - 1;
        for (; i >= 0; --i) {
            if (digits[i] == u'9') {
                digits[i] = u'0';
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        if (i < 0) {
            digits.prepend(u'1');
            ++point;
        }
    }
    whole = digits.left(point);
    fraction = digits.mid(point);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
}

QString Group(const QString& whole, QChar separator)
{
    QString out;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += separator;
        out += whole.at(i);
    }
    return out;
}

QString FormatSection(double value, const Section& sec, bool minus)
{
    const Locale& loc = CurrentLocale();
    if (sec.percent)
        value *= 100;
    qsizetype pointAt = -1;
    int wholeZeros = 0, wholeSlots = 0, fracSlots = 0, fracMin = 0;
    for (qsizetype i = 0; i < sec.items.size(); ++i) {
        const Item& it = sec.items[i];
        if (it.kind == Item::Point) {
            pointAt = i;
        } else if (it.kind == Item::Zero || it.kind == Item::Hash) {
            if (pointAt < 0) {
                ++wholeSlots;
                wholeZeros += it.kind == Item::Zero;
            } else {
                ++fracSlots;
                if (it.kind == Item::Zero)
                    fracMin = fracSlots;
            }
        }
    }
    QString whole, fraction;
    Digits(value, fracSlots, whole, fraction);
    while (fraction.size() > fracMin && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (whole == u"0" && wholeZeros == 0)
        whole.clear();
    while (whole.size() < wholeZeros)
        whole.prepend(u'0');
    const bool nonZero = whole.contains(QRegularExpression(QStringLiteral("[1-9]")))
                         || fraction.contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (sec.grouping)
        whole = Group(whole, loc.groupSeparator);

    QString out;
    if (minus && nonZero)
        out += u'-';
    // Whole part: literals before the first placeholder lead, the digits go
    // into the last whole placeholder (all that do not fit go into it too).
    int wholeSeen = 0;
    qsizetype fracDigit = 0;
    bool pastPoint = false;
    for (const Item& it : sec.items) {
        switch (it.kind) {
        case Item::Literal:
            out += it.text;
            break;
        case Item::Zero:
        case Item::Hash:
            if (!pastPoint) {
                if (++wholeSeen == wholeSlots)
                    out += whole;
            } else if (fracDigit < fraction.size()) {
                out += fraction.at(fracDigit++);
            }
            break;
        case Item::Point:
            if (wholeSlots == 0)
                out += whole;
            pastPoint = true;
            out += loc.decimalSeparator;
            break;
        }
    }
    return out;
}

// ---- dates -----------------------------------------------------------------

QString Capitalized(QString s)
{
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

// An AM/PM or A/P marker at pattern[i]: the half of the day is written in
// the case of the marker's first letter. The marker's length, 0 for none.
qsizetype AppendHalfDay(const QString& pattern, qsizetype i, const QTime& time, QString& out)
{
    static const struct {
        QStringView marker, am, pm;
    } kMarkers[] = {{u"AM/PM", u"AM", u"PM"}, {u"A/P", u"A", u"P"}};
    for (const auto& m : kMarkers) {
        if (pattern.mid(i, m.marker.size()).compare(m.marker, Qt::CaseInsensitive) != 0)
            continue;
        const QString mark = (time.hour() >= 12 ? m.pm : m.am).toString();
        out += pattern.at(i).isUpper() ? mark : mark.toLower();
        return m.marker.size();
    }
    return 0;
}

} // namespace

QString Format(double value, const QString& pattern)
{
    if (pattern.isEmpty())
        return CStr(value);
    if (pattern.compare(u"General Number", Qt::CaseInsensitive) == 0) {
        QString s = QString::asprintf("%.15G", value);
        return s.replace(u'.', CurrentLocale().decimalSeparator);
    }
    if (pattern.compare(u"Fixed", Qt::CaseInsensitive) == 0)
        return Format(value, QStringLiteral("0.00"));
    if (pattern.compare(u"Standard", Qt::CaseInsensitive) == 0)
        return Format(value, QStringLiteral("#,##0.00"));
    if (pattern.compare(u"Percent", Qt::CaseInsensitive) == 0)
        return Format(value, QStringLiteral("0.00%"));

    const QStringList sections = Sections(pattern);
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return FormatSection(-value, ParseSection(sections[1]), false);
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return FormatSection(0, ParseSection(sections[2]), false);
    return FormatSection(value, ParseSection(sections[0]), value < 0);
}

QString GeneralDate(const QDateTime& value)
{
    const Locale& loc = CurrentLocale();
    const QLocale ql(loc.language);
    const QString date = ql.toString(value.date(), loc.shortDateFormat);
    const QString time = ql.toString(value.time(), loc.longTimeFormat);
    if (value.date() == QDate(1899, 12, 30))
        return time;
    if (value.time() == QTime(0, 0))
        return date;
    return date + u' ' + time;
}

QString Format(const QDateTime& value, const QString& pattern)
{
    const Locale& loc = CurrentLocale();
    const QLocale ql(loc.language);
    const QString named = pattern.toLower();
    if (named.isEmpty() || named == u"general date")
        return GeneralDate(value);
    if (named == u"short date")
        return ql.toString(value.date(), loc.shortDateFormat);
    if (named == u"long date")
        return ql.toString(value.date(), QLocale::LongFormat);
    if (named == u"long time")
        return ql.toString(value.time(), loc.longTimeFormat);
    if (named == u"short time")
        return value.time().toString(QStringLiteral("HH:mm"));

    const bool twelve = pattern.contains(QStringLiteral("AM/PM"), Qt::CaseInsensitive)
                        || pattern.contains(QStringLiteral("A/P"), Qt::CaseInsensitive);
    QString out;
    bool lastWasHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        const QChar lc = c.toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == lc)
            ++run;
        if (c == u'"') {
            const qsizetype close = pattern.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (c == u'\\' && i + 1 < pattern.size()) {
            out += pattern.at(i + 1);
            i += 2;
            continue;
        }
        if (const qsizetype marker = AppendHalfDay(pattern, i, value.time(), out)) {
            i += marker;
            continue;
        }
        bool hour = false;
        if (lc == u'd') {
            const QDate d = value.date();
            if (run == 1) out += QString::number(d.day());
            else if (run == 2) out += QStringLiteral("%1").arg(d.day(), 2, 10, QChar(u'0'));
            else if (run == 3) out += ql.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else if (run == 4) out += ql.dayName(d.dayOfWeek(), QLocale::LongFormat);
            else if (run == 5) out += ql.toString(d, loc.shortDateFormat);
            else out += ql.toString(d, QLocale::LongFormat);
        } else if (lc == u'm') {
            // Minutes right after an hour or right before seconds.
            qsizetype next = i + run;
            while (next < pattern.size() && !pattern.at(next).isLetter())
                ++next;
            const bool minutes = run <= 2 && (lastWasHour || (next < pattern.size() && pattern.at(next).toLower() == u's'));
            const int n = minutes ? value.time().minute() : value.date().month();
            if (run == 1) out += QString::number(n);
            else if (run == 2) out += QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
            else if (run == 3) out += Capitalized(ql.standaloneMonthName(n, QLocale::ShortFormat));
            else out += Capitalized(ql.standaloneMonthName(n, QLocale::LongFormat));
        } else if (lc == u'n') {
            const int n = value.time().minute();
            out += run == 1 ? QString::number(n) : QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
        } else if (lc == u'y') {
            const int y = value.date().year();
            if (run == 1) out += QString::number(value.date().dayOfYear());
            else if (run <= 3) out += QStringLiteral("%1").arg(y % 100, 2, 10, QChar(u'0'));
            else out += QString::number(y);
        } else if (lc == u'h') {
            int h = value.time().hour();
            if (twelve) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += run == 1 ? QString::number(h) : QStringLiteral("%1").arg(h, 2, 10, QChar(u'0'));
            hour = true;
        } else if (lc == u's') {
            const int s = value.time().second();
            out += run == 1 ? QString::number(s) : QStringLiteral("%1").arg(s, 2, 10, QChar(u'0'));
        } else if (c == u'/') {
            out += QString(run, loc.dateSeparator);
        } else if (c == u':') {
            out += QString(run, loc.timeSeparator);
        } else {
            out += pattern.mid(i, run);
        }
        if (c.isLetter())
            lastWasHour = hour;
        i += run;
    }
    return out;
}

QString Now()
{
    return GeneralDate(QDateTime::currentDateTime());
}

QString DateText()
{
    const Locale& loc = CurrentLocale();
    return QLocale(loc.language).toString(QDate::currentDate(), loc.shortDateFormat);
}

} // namespace basic
