#include "quorvanet/clsFunc.h"

#include "platform/basic/BasicError.h"
#include "platform/basic/Format.h"
#include "platform/basic/Like.h"
#include "platform/basic/Locale.h"
#include "platform/basic/Numbers.h"
#include "platform/basic/Text.h"
#include "platform/desktop/Guarded.h"

#include <cmath>
#include <span>

using basic::InStr;
using basic::Left;
using basic::Mid;
using basic::Trim;

namespace {

constexpr int kBufferLength = 512;

// Stores `out` into an optional by-reference output.
void Put(QString* target, const QString& out)
{
    if (target)
        *target = out;
}

// A standards list never dimensioned has no bounds to walk.
void RequireDimensioned(const QStringList& arrStd)
{
    if (arrStd.isEmpty())
        throw basic::BasicError(basic::errSubscript);
}

bool RefersTo(const QString& sNaim, const QString& standard)
{
    return basic::Like(sNaim, u'*' + basic::LikeLiteral(standard) + QStringLiteral("*#*"));
}

// The first standard of arrStd that sNaim refers to, or the empty text.
QString FirstStandard(const QString& sNaim, const QStringList& arrStd)
{
    RequireDimensioned(arrStd);
    for (const QString& standard : arrStd) {
        if (RefersTo(sNaim, standard))
            return standard;
    }
    return QString();
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Single precision after every step: the quantity is a float throughout.
float Step(float value, double factor)
{
    return float(double(value) * factor);
}

// Rounded up to `decimals`: the half-to-even rounding, one unit of the last
// decimal more when the value lay above it.
float RoundUp(float value, int decimals)
{
    float r = float(basic::Round(value, decimals));
    if (value > r)
        r = float(double(r) + std::pow(10.0, -decimals));
    return r;
}

struct UnitStep {
    const char16_t* from;
    const char16_t* to;
    double factor;
};

// Applies the first step of `ladder` whose unit is `unit`; false when the
// unit has no step, which ends the ladder.
bool ApplyStep(float& value, QString& unit, std::span<const UnitStep> ladder)
{
    for (const UnitStep& s : ladder) {
        if (unit == QStringView(s.from)) {
            unit = QString::fromUtf16(s.to);
            value = Step(value, s.factor);
            return true;
        }
    }
    return false;
}

bool ApplyStep(float& value, QString& unit, std::initializer_list<UnitStep> ladder)
{
    return ApplyStep(value, unit, std::span<const UnitStep>(ladder.begin(), ladder.size()));
}

// The units of areas and of volumes: a step up while the value reaches the
// ratio of neighbouring units below the metre, a step down while it is 1 or less.
struct PowerUnits {
    const char16_t* suffix;
    float ratio;
    UnitStep up[4];
    UnitStep down[4];
};

const PowerUnits kPowerUnits[] = {
    {u"м2", 100,
     {{u"мм2", u"см2", 0.01}, {u"см2", u"дм2", 0.01}, {u"дм2", u"м2", 0.01}, {u"м2", u"км2", 0.000001}},
     {{u"км2", u"м2", 1000000.0}, {u"м2", u"дм2", 100.0}, {u"дм2", u"см2", 100.0}, {u"см2", u"мм2", 100.0}}},
    {u"м3", 1000,
     {{u"мм3", u"см3", 0.001}, {u"см3", u"дм3", 0.001}, {u"дм3", u"м3", 0.001}, {u"м3", u"км3", 0.000000001}},
     {{u"км3", u"м3", 1000000000.0}, {u"м3", u"дм3", 1000.0}, {u"дм3", u"см3", 1000.0}, {u"см3", u"мм3", 1000.0}}},
};

void MoveToReadableUnit(float& val, QString& unit)
{
    for (const PowerUnits& units : kPowerUnits) {
        if (!unit.endsWith(QStringView(units.suffix)))
            continue;
        if (val >= 1) {
            while (val >= units.ratio && ApplyStep(val, unit, units.up)) {
            }
        } else {
            while (val <= 1 && ApplyStep(val, unit, units.down)) {
            }
        }
        return;
    }
    if (val < 0.1f) {
        while (val <= 1
               && ApplyStep(val, unit, {{u"мм", u"мкм", 1000.0}, {u"см", u"мм", 10.0}, {u"м", u"см", 100.0},
                                        {u"км", u"м", 1000.0}, {u"г", u"мг", 1000.0}, {u"кг", u"г", 1000.0},
                                        {u"т", u"кг", 1000.0}})) {
        }
    } else {
        while (val >= 10 && unit == u"мм")
            ApplyStep(val, unit, {{u"мм", u"см", 0.1}});
        while (val >= 100
               && ApplyStep(val, unit, {{u"см", u"м", 0.01}, {u"м", u"км", 0.001}, {u"г", u"кг", 0.001},
                                        {u"кг", u"т", 0.001}})) {
        }
    }
}

} // namespace

com::IObject* clsFunc::Create()
{
    return new clsFunc();
}

clsFunc::clsFunc()
{
    Class_Initialize();
}

void clsFunc::Class_Initialize()
{
    m_buffer = basic::Space(kBufferLength);
}

QString clsFunc::ZAGOTOV_DLYA() const
{
    return QStringLiteral(" (Заготовка для ");
}

QString clsFunc::FormatedMaterialQuantity(float val, QString& sUnit, bool bLenOnlyMetr)
{
    if (val == 0 || sUnit.isEmpty())
        return QString();

    QString unit = sUnit;
    const std::pair<char16_t, char16_t> latin[] = {{u'm', u'м'}, {u'k', u'к'}, {u'c', u'с'},
                                                   {u'g', u'г'}, {u'd', u'д'}, {u't', u'т'}};
    for (const auto& [from, to] : latin)
        unit.replace(QChar(from), QChar(to));
    unit.remove(u'^');

    MoveToReadableUnit(val, unit);

    if (bLenOnlyMetr) {
        const struct {
            const char16_t* unit;
            double factor;
            int decimals; // -1: no rounding up
            const char* pattern;
        } toMetres[] = {
            {u"мкм", 0.000001, -1, "0.000000"}, {u"мм", 0.001, 3, "0.000"}, {u"см", 0.01, 2, "0.00"},
            {u"дм", 0.1, 1, "0.0"},             {u"км", 1000.0, -1, "0"},
        };
        for (const auto& m : toMetres) {
            if (unit == QStringView(m.unit)) {
                val = Step(val, m.factor);
                if (m.decimals >= 0)
                    val = RoundUp(val, m.decimals);
                sUnit = QStringLiteral("м");
                return basic::Format(val, QString::fromLatin1(m.pattern));
            }
        }
    }

    QString text;
    if (unit == u"мм" || unit == u"г")
        text = basic::Format(RoundUp(val, 0), QStringLiteral("0"));
    else if (unit == u"см")
        text = basic::Format(RoundUp(val, 1), QStringLiteral("0.0"));
    else if (val < 10)
        text = basic::Format(RoundUp(val, 2), QStringLiteral("0.00"));
    else
        text = basic::Format(RoundUp(val, 1), QStringLiteral("0.0"));

    if (basic::CurrentLocale().decimalSeparator == u',') {
        // Three whole digits need no fraction; a fraction of zeros goes.
        if (Mid(text, 4, 1) == u",")
            text = Left(text, 3);
        const int comma = InStr(text, QStringLiteral(","));
        if (comma > 0 && Mid(text, comma + 1).count(u'0') == text.size() - comma)
            text = Left(text, comma - 1);
    }
    sUnit = unit;
    return text;
}

bool clsFunc::StandardProduct(const QString& sNaim, const QStringList& arrStd, QString* sStan)
{
    return desktop::Guarded(desktop::OnError::Kept(), false, [&] {
        RequireDimensioned(arrStd);
        for (const QString& standard : arrStd) {
            Put(sStan, standard);
            if (RefersTo(sNaim, standard))
                return true;
        }
        Put(sStan, QString());
        return false;
    });
}

QString clsFunc::AbbrStanOrg(const QString& sNaim, const QStringList& arrStd)
{
    return desktop::Guarded(desktop::OnError::Kept(), QString(), [&] { return FirstStandard(sNaim, arrStd); });
}

QString clsFunc::StandardWithNumber(const QString& sNaim, const QStringList& arrStd)
{
    return desktop::Guarded(desktop::OnError::Kept(), QString(), [&] {
        const QString s = FirstStandard(sNaim, arrStd);
        if (s.isEmpty())
            return QString();
        const int p = InStr(sNaim, u' ' + s);
        return p > 0 ? Mid(sNaim, p + 1) : QString();
    });
}

QString clsFunc::BaseOboz(const QString& sObozIsp, QString* sBase, QString* sIsp, QString* sDocCode)
{
    Put(sBase, QString());
    Put(sIsp, QString());
    Put(sDocCode, QString());
    if (sObozIsp.isEmpty())
        return QString();

    const int b = InStr(sObozIsp, QStringLiteral(" "));
    static const QStringList executionPatterns = {
        QStringLiteral("*#[-—]##.## *"), QStringLiteral("*#[-—]### *"), QStringLiteral("*#[-—]## *"),
        QStringLiteral("*#[-—]##.##"),   QStringLiteral("*#[-—]###"),   QStringLiteral("*#[-—]##"),
    };
    bool hasExecution = false;
    for (const QString& pattern : executionPatterns)
        hasExecution = hasExecution || basic::Like(sObozIsp, pattern);

    if (!hasExecution) {
        if (b > 0) {
            Put(sBase, Left(sObozIsp, b - 1));
            QString code = Trim(Mid(sObozIsp, b));
            if (code.contains(QStringLiteral("-УД")))
                code = QStringLiteral("УД");
            Put(sDocCode, code);
        } else {
            Put(sBase, sObozIsp);
        }
        return sObozIsp;
    }

    // The execution mark is the last hyphen (else dash) before the blank. A
    // designation that begins with its blank has nothing before it to search.
    const int limit = b > 0 ? b - 1 : int(sObozIsp.size());
    int m = 0;
    if (limit > 0) {
        m = basic::InStrRev(sObozIsp, QStringLiteral("-"), limit);
        if (m == 0)
            m = basic::InStrRev(sObozIsp, QStringLiteral("—"), limit);
    }
    if (m == 0) {
        if (b > 0) {
            Put(sBase, Left(sObozIsp, b - 1));
            Put(sDocCode, Trim(Mid(sObozIsp, b)));
        }
        return sObozIsp;
    }
    const QString base = Left(sObozIsp, m - 1);
    Put(sBase, base);
    if (b == 0) {
        Put(sIsp, Mid(sObozIsp, m + 1));
        return base;
    }
    const QString code = Trim(Mid(sObozIsp, b));
    Put(sDocCode, code);
    Put(sIsp, Trim(Mid(sObozIsp, m + 1, b - m - 1)));
    return base + u' ' + code;
}

QString clsFunc::ExtractNaturalNumber(const QString& sStr, QString* sPrefix, QString* sSuffix)
{
    Put(sPrefix, QString());
    Put(sSuffix, QString());
    if (sStr.isEmpty())
        return QString();
    qsizetype start = 0;
    while (start < sStr.size() && !(sStr.at(start) >= u'1' && sStr.at(start) <= u'9'))
        ++start;
    if (start == sStr.size()) {
        Put(sPrefix, sStr);
        Put(sSuffix, sStr);
        return QString();
    }
    qsizetype end = start;
    while (end < sStr.size() && IsDigit(sStr.at(end)))
        ++end;
    Put(sPrefix, sStr.left(start));
    Put(sSuffix, sStr.mid(end));
    // The digits are collected in the work buffer, which bounds their count.
    return sStr.mid(start, qMin<qsizetype>(end - start, m_buffer.size()));
}

QString clsFunc::ExtractRealNumber(const QString& sStr, QString* sUnit, QString* sPrefix, QString* sSuffix)
{
    Put(sUnit, QString());
    Put(sPrefix, QString());
    Put(sSuffix, QString());
    if (sStr.isEmpty())
        return QString();
    const auto isSeparator = [](QChar c) { return c == u'.' || c == u','; };
    qsizetype start = 0;
    while (start < sStr.size() && !((sStr.at(start) >= u'1' && sStr.at(start) <= u'9') || isSeparator(sStr.at(start))))
        ++start;
    if (start == sStr.size()) {
        Put(sPrefix, sStr);
        Put(sSuffix, sStr);
        return QString();
    }
    QString number;
    bool hasSeparator = false;
    qsizetype end = start;
    if (isSeparator(sStr.at(end))) {
        number = QStringLiteral("0,");
        hasSeparator = true;
        ++end;
    }
    for (; end < sStr.size(); ++end) {
        const QChar c = sStr.at(end);
        if (IsDigit(c)) {
            number += c;
        } else if (isSeparator(c) && !hasSeparator) {
            number += u',';
            hasSeparator = true;
        } else {
            break;
        }
    }
    number.truncate(m_buffer.size()); // collected in the work buffer
    Put(sPrefix, sStr.left(start));
    Put(sSuffix, sStr.mid(end));

    if (number.endsWith(u','))
        number.chop(1);
    else if (number.contains(u',')) {
        while (number.endsWith(u'0'))
            number.chop(1);
        if (number.endsWith(u','))
            number.chop(1);
    }

    // The unit follows the characters the number took from sStr (a leading
    // "0" written before ".5" is not one of them).
    const QString rest = Trim(sStr.mid(end));
    const auto like = [&rest](const char16_t* pattern) { return basic::Like(rest, QString::fromUtf16(pattern)); };
    QString unit;
    if (like(u"[mмkкcс][mм]^[23]*"))
        unit = Left(rest, 4);
    else if (like(u"[mм]^[23]*") || like(u"[mмkкcс][mм][23]*"))
        unit = Left(rest, 3);
    else if (like(u"[mмkкcс][mм]*") || like(u"[mм][23]*") || like(u"[mмkк][gг]*"))
        unit = Left(rest, 2);
    else if (like(u"tn*"))
        unit = Left(rest, 2);
    else if (like(u"[mмgгт]*"))
        unit = Left(rest, 1);
    else
        unit = rest;
    Put(sUnit, unit);
    return number;
}

qint32 clsFunc::FindTwoDimArray(const basic::StrArray2& arr2D, const QString& strFind, qint32 indFind)
{
    return desktop::Guarded(desktop::OnError::Kept(), qint32(-1), [&] {
        for (int row = 0; row <= arr2D.UBound(2); ++row) {
            if (basic::TextEquals(arr2D(indFind, row), strFind))
                return qint32(row);
        }
        return qint32(-1);
    });
}

void clsFunc::StrCon(QString& sRezult, const QString& str0, const QString& Str1, const QString& Str2,
                     const QString& Str3, const QString& Str4, const QString& Str5, const QString& Str6,
                     const QString& Str7, const QString& Str8, const QString& Str9, const QString& Str10,
                     const QString& Str11, const QString& Str12, const QString& str13)
{
    // Overwrites in place, never changing the length of sRezult.
    const auto overwrite = [&sRezult](qsizetype at, const QString& text) {
        const qsizetype n = qMin(text.size(), sRezult.size() - at);
        if (n > 0)
            sRezult.replace(at, n, text.left(n));
    };
    overwrite(0, m_buffer);
    qsizetype at = 0;
    for (const QString* s : {&str0, &Str1, &Str2, &Str3, &Str4, &Str5, &Str6, &Str7, &Str8, &Str9, &Str10, &Str11,
                             &Str12, &str13}) {
        if (s->isEmpty())
            break;
        overwrite(at, *s);
        at += s->size();
    }
}

QString clsFunc::StanForSort(const QString& sNaim, const QStringList& arrStd, QString* sStanWithNumb,
                             QString* sNameBeforeStan, QString* sStanNumb)
{
    return desktop::Guarded(desktop::OnError::Kept(), QString(), [&] {
        Put(sNameBeforeStan, QString());
        Put(sStanNumb, QString());
        const QString s = FirstStandard(sNaim, arrStd);
        const int p = InStr(sNaim, s);

        QString t;
        if (p != 0) {
            Put(sNameBeforeStan, Trim(Left(sNaim, p - 1)));
            Put(sStanNumb, Trim(Mid(sNaim, p)));
            int q = 0;
            QString mark;
            for (const QString& candidate : {QStringLiteral("-"), QStringLiteral("—"), QStringLiteral(":")}) {
                q = InStr(p + 1, sNaim, candidate);
                if (q > 0) {
                    mark = candidate;
                    break;
                }
            }
            if (q > 0) {
                t = Trim(Mid(sNaim, p, q - p + 1));
                t.replace(u' ' + mark, mark).replace(mark + u' ', mark);
            } else {
                t = Trim(Mid(sNaim, p));
            }
        }

        QString n, a = t;
        for (const QString& standard : arrStd) {
            if (InStr(t, standard) > 0) {
                n = QString(t).remove(standard);
                a = standard;
                break;
            }
        }
        if (n.endsWith(u'-') || n.endsWith(u'—') || n.endsWith(u':'))
            n = Trim(n.chopped(1));
        Put(sStanWithNumb, Trim(a + u' ' + n));

        const QString number = Trim(n);
        if (number.isEmpty())
            return QString();
        // Right-aligned in 25 characters (a longer number keeps its first 25),
        // then the abbreviation over the first characters.
        QString key = number.size() >= 25 ? number.left(25) : basic::Space(25 - int(number.size())) + number;
        key.replace(0, qMin<qsizetype>(a.size(), 25), a.left(25));
        return key;
    });
}

QString clsFunc::NumbersKey(QString w)
{
    QString prefix, suffix;
    QString number = ExtractNaturalNumber(w, &prefix, &suffix);
    if (!prefix.isEmpty())
        w = prefix;
    while (!number.isEmpty()) {
        // Ten digits keep numbers comparable as texts; more do not fit.
        if (number.size() > 10)
            throw basic::BasicError(basic::errOverflow);
        w += QString(10 - number.size(), u'0') + number;
        if (!suffix.startsWith(u','))
            w += QStringLiteral(",0000000000");
        if (suffix.isEmpty())
            break;
        const QString rest = suffix;
        number = ExtractNaturalNumber(rest, &prefix, &suffix);
        if (!prefix.isEmpty())
            w += prefix;
    }
    return w;
}

QString clsFunc::NaimBeforeStanForSort(const QString& sNaim, const QStringList& arrStd)
{
    return desktop::Guarded(desktop::OnError::Kept(), QString(), [&] {
        const QString s = FirstStandard(sNaim, arrStd);
        if (s.isEmpty())
            return QString();
        return NumbersKey(Trim(Left(sNaim, InStr(sNaim, s) - 1)));
    });
}

QString clsFunc::NaimBeforeDocumForSort(const QString& sNaim)
{
    return desktop::Guarded(desktop::OnError::Kept(), QString(), [&] { return NumbersKey(sNaim); });
}
