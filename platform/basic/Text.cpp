#include "platform/basic/Text.h"

#include "platform/basic/BasicError.h"
#include "platform/fs/Ansi.h"

namespace basic {

namespace {

Qt::CaseSensitivity Cs(CompareMethod compare)
{
    return compare == CompareMethod::Text ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

} // namespace

int Len(const QString& s)
{
    return int(s.size());
}

int InStr(const QString& s1, const QString& s2, CompareMethod compare)
{
    return InStr(1, s1, s2, compare);
}

int InStr(int start, const QString& s1, const QString& s2, CompareMethod compare)
{
    if (start < 1)
        throw BasicError(errInvalidCall);
    if (s1.isEmpty())
        return 0;
    if (s2.isEmpty())
        return start;
    if (start > s1.size())
        return 0;
    return int(s1.indexOf(s2, start - 1, Cs(compare))) + 1;
}

int InStrRev(const QString& s1, const QString& s2, int start, CompareMethod compare)
{
    if (start == 0 || start < -1)
        throw BasicError(errInvalidCall);
    if (s1.isEmpty())
        return 0;
    if (start == -1)
        start = int(s1.size());
    if (s2.isEmpty())
        return start > s1.size() ? 0 : start;
    if (start > s1.size())
        return 0;
    const qsizetype from = start - s2.size();
    if (from < 0)
        return 0;
    return int(s1.lastIndexOf(s2, from, Cs(compare))) + 1;
}

QString Mid(const QString& s, int start, int length)
{
    if (start < 1 || length < -1)
        throw BasicError(errInvalidCall);
    if (start > s.size())
        return QString();
    return s.mid(start - 1, length);
}

QString Left(const QString& s, int n)
{
    if (n < 0)
        throw BasicError(errInvalidCall);
    return s.left(n);
}

QString Right(const QString& s, int n)
{
    if (n < 0)
        throw BasicError(errInvalidCall);
    return s.right(n);
}

QString LTrim(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == u' ')
        ++i;
    return s.mid(i);
}

QString RTrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    return s.left(n);
}

QString Trim(const QString& s)
{
    return LTrim(RTrim(s));
}

QString Space(int n)
{
    if (n < 0)
        throw BasicError(errInvalidCall);
    return QString(n, u' ');
}

QString Replace(const QString& s, const QString& find, const QString& repl, int start, int count,
                CompareMethod compare)
{
    if (start < 1 || count < -1)
        throw BasicError(errInvalidCall);
    if (start > s.size())
        return QString();
    const QString rest = s.mid(start - 1);
    if (find.isEmpty() || count == 0)
        return rest;
    QString out;
    qsizetype from = 0;
    int done = 0;
    while (count == -1 || done < count) {
        const qsizetype at = rest.indexOf(find, from, Cs(compare));
        if (at < 0)
            break;
        out += QStringView(rest).mid(from, at - from);
        out += repl;
        from = at + find.size();
        ++done;
    }
    out += QStringView(rest).mid(from);
    return out;
}

QStringList Split(const QString& s, const QString& delimiter, int limit, CompareMethod compare)
{
    if (limit < -1)
        throw BasicError(errInvalidCall);
    if (s.isEmpty() || limit == 0)
        return {};
    if (delimiter.isEmpty() || limit == 1)
        return {s};
    QStringList parts;
    qsizetype from = 0;
    while (limit == -1 || parts.size() < limit - 1) {
        const qsizetype at = s.indexOf(delimiter, from, Cs(compare));
        if (at < 0)
            break;
        parts.append(s.mid(from, at - from));
        from = at + delimiter.size();
    }
    parts.append(s.mid(from));
    return parts;
}

QString Chr(int ansiCode)
{
    if (ansiCode < 0 || ansiCode > 255)
        throw BasicError(errInvalidCall);
    return QString(fs::AnsiChar(static_cast<unsigned char>(ansiCode)));
}

int Asc(const QString& s)
{
    if (s.isEmpty())
        throw BasicError(errInvalidCall);
    const int code = fs::AnsiCode(s.at(0));
    return code < 0 ? '?' : code;
}

QString ChrW(int code)
{
    if (code < 0 || code > 0xFFFF)
        throw BasicError(errInvalidCall);
    return QString(QChar(char16_t(code)));
}

int AscW(const QString& s)
{
    if (s.isEmpty())
        throw BasicError(errInvalidCall);
    return s.at(0).unicode();
}

} // namespace basic
