// Name, document and path look-ups: item names taken apart into name,
// normative document and blank note, plural headings and singular names
// converted, ids found and project files found again. Apart from IDFromDB
// they read only the caches that setting the program folder loads.
#include "quorvanet/clsQuorvanet.h"

#include "platform/basic/Basic.h"
#include "platform/fs/Files.h"
#include "quorvanet/clsFunc.h"

#include <QSet>
#include <QVariant>
#include <limits>

using basic::CompareMethod;

namespace {

// Thrown where a rule of DocumByNaim points at a position the text lacks.
[[noreturn]] void InvalidCall()
{
    throw basic::BasicError(basic::errInvalidCall);
}

// A value read as a 32-bit id: a Null fails, a number beyond 32 bits
// overflows, a text must be a number of the locale (rounded as CLng does).
qint32 ToLong(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        throw basic::BasicError(94, QStringLiteral("Invalid use of Null"));
    if (value.typeId() == QMetaType::LongLong) {
        const qlonglong n = value.toLongLong();
        if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            throw basic::BasicError(basic::errOverflow);
        return qint32(n);
    }
    if (value.typeId() == QMetaType::Double)
        return basic::CLng(value.toDouble());
    return basic::CLng(basic::CDbl(value.toString()));
}

bool AllDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

qint32 clsQuorvanet::IDFromDB(const QString& tbl, const QString& fldID, const QString& fld, const QString& txt)
{
    if (txt.isEmpty())
        return -1;
    return Connected(QStringLiteral("IDFromDB"), qint32(-1), [&] {
        jet::Recordset rs = Query(QStringLiteral("SELECT ") + Fld(tbl, fldID) + QStringLiteral(" FROM ") + Tbl(tbl)
                                      + QStringLiteral(" WHERE ") + Fld(tbl, fld) + QStringLiteral(" = ?;"),
                                  {txt});
        return rs.AtEnd() ? -1 : ToLong(rs.Value(0));
    });
}

QString clsQuorvanet::OneToMany(const QString& strOne)
{
    const basic::StrArray2& names = m_names;
    for (int row = 0; row <= names.UBound(2); ++row) {
        const QString singular = names(0, row);
        if (singular.isEmpty())
            break;
        if (basic::TextEquals(singular, strOne))
            return names(1, row);
    }
    return strOne;
}

void clsQuorvanet::ManyToOne(QString& strMany)
{
    const basic::StrArray2& names = m_names;
    const int last = names.UBound(2);
    auto beginsWithPlural = [&](int row) {
        return strMany.startsWith(names(1, row) + QLatin1Char(' '));
    };
    int row = 0;
    while (row <= last && !beginsWithPlural(row))
        ++row;
    if (row > last)
        return;
    // Of neighbouring plurals that all begin the text, the last one is used.
    while (row < last && beginsWithPlural(row + 1))
        ++row;
    const QString plural = names(1, row) + QLatin1Char(' ');
    const QString singular = names(0, row) + QLatin1Char(' ');
    if (plural.size() == singular.size())
        strMany.replace(0, singular.size(), singular); // the leading heading only
    else
        strMany = basic::Replace(strMany, plural, singular);
}

QString clsQuorvanet::NameFromNaim(const QString& sNaim)
{
    if (sNaim.isEmpty())
        return QString();
    const QStringList words = basic::Split(sNaim, QStringLiteral(" "));
    int found = -1;
    QString candidate;
    for (int i = 0; i < words.size(); ++i) {
        candidate = i == 0 ? words.at(0) : candidate + QLatin1Char(' ') + words.at(i);
        const qint32 row = Func().FindTwoDimArray(m_names, candidate, 0);
        if (row >= 0)
            found = row; // a longer run of words wins
    }
    return found >= 0 ? m_names(0, found) : words.at(0);
}

QString clsQuorvanet::DocumFromLine(const QString& sLine)
{
    const QString line = basic::Replace(sLine, QStringLiteral(" "), QString());
    if (line.isEmpty())
        return QString();
    QString best;
    for (const QString& entry : m_documents) {
        const QString bare = basic::Replace(entry, QStringLiteral(" "), QString());
        if (basic::InStr(line, bare, CompareMethod::Text) > 0 && entry.size() > best.size())
            best = entry;
    }
    return best;
}

QString clsQuorvanet::DocumFromNaim(QString& sNaim, const QString& sNaTyDoc, QString* sZagotDlya)
{
    const auto byList = [this](const QString& text, QString& docum) {
        docum = DocumFromLine(text);
        return docum.isEmpty() ? 0 : 1;
    };
    // The document found in the name takes the spelling of the list.
    return DocumOfName(QStringLiteral("DocumFromNaim"), sNaim, sNaTyDoc, sZagotDlya, byList, true, {});
}

QString clsQuorvanet::DocumByNaim(QString& sNaim, const QStringList& arrStd, const QString& sNaTyDoc,
                                  QString* sZagotDlya)
{
    const auto byForm = [&](const QString& text, QString& docum) { return DocumByForm(text, arrStd, docum); };
    const auto headingRest = [&sNaim](QString& rest, int rule) {
        if (rule != 7)
            return;
        // A quoted maker's name after a heading's last word: that word is
        // already part of the item's own name.
        const int blank = basic::InStrRev(rest, QStringLiteral(" "));
        if (blank > 0) {
            const QString lastWord = basic::Mid(rest, blank + 1);
            if (basic::InStr(sNaim, lastWord) > 0)
                rest = basic::RTrim(basic::Left(rest, blank - 1));
        }
    };
    return DocumOfName(QStringLiteral("DocumByNaim"), sNaim, sNaTyDoc, sZagotDlya, byForm, false, headingRest);
}

QString clsQuorvanet::DocumOfName(const QString& member, QString& sNaim, const QString& sNaTyDoc,
                                  QString* sZagotDlya, const DocumFinder& find, bool spellAsListed,
                                  const std::function<void(QString& rest, int rule)>& headingRest)
{
    QString docum;
    return desktop::Guarded(Shown(member), docum, [&] {
        if (sNaim.isEmpty())
            return docum;
        const bool withHeading = !sNaTyDoc.isEmpty();
        TakeBlankNote(sNaim, sZagotDlya);
        int rule = find(sNaim, docum);
        if (rule > 0) {
            if (spellAsListed)
                sNaim = basic::Replace(sNaim, docum, docum, 1, -1, CompareMethod::Text);
            if (withHeading)
                sNaim = sNaTyDoc + QLatin1Char(' ') + sNaim;
        } else if (withHeading) {
            rule = find(sNaTyDoc, docum);
            if (rule > 0) {
                QString rest = basic::RTrim(basic::Replace(sNaTyDoc, docum, QString()));
                if (headingRest)
                    headingRest(rest, rule);
                sNaim = basic::Trim(rest + QLatin1Char(' ') + sNaim + QLatin1Char(' ') + docum);
            } else {
                sNaim = sNaTyDoc + QLatin1Char(' ') + sNaim;
            }
        }
        RemoveDocum(sNaim, docum);
        if (withHeading)
            ManyToOne(sNaim);
        return docum;
    });
}

QString clsQuorvanet::AbbrStanPlusName(const QString& sNaim, const QStringList& arrStd)
{
    return desktop::Guarded(desktop::OnError::Kept(), QString(), [&] {
        return basic::Raised(Func().AbbrStanOrg(sNaim, arrStd)) + NameFromNaim(sNaim);
    });
}

QString clsQuorvanet::FindPath(const QString& ffn, const QString& sDirProjects)
{
    if (ffn.isEmpty() || sDirProjects.isEmpty())
        return QString();
    const basic::StrArray2& paths = m_paths;
    const int last = paths.UBound(2);
    int row = 0;
    for (; row <= last; ++row) {
        const QString path = paths(1, row);
        if (!path.isEmpty() && basic::InStr(ffn, path, CompareMethod::Text) > 0)
            break;
    }
    if (row > last)
        return QString();
    QSet<int> visited;
    for (;;) {
        const QString candidate = sDirProjects + paths(1, row);
        if (fs::NormalFileExists(candidate))
            return candidate;
        visited.insert(row);
        const QString refer = paths(2, row);
        if (!AllDigits(refer))
            return QString();
        bool ok = false;
        const int next = refer.toInt(&ok) - 1;
        // A reference back to a row already tried would go round for ever.
        if (!ok || next < 0 || next > last || visited.contains(next))
            return QString();
        row = next;
    }
}

IclsFunc& clsQuorvanet::Func()
{
    if (!m_func)
        m_func = std::make_shared<clsFunc>();
    return *m_func;
}

void clsQuorvanet::TakeBlankNote(QString& sNaim, QString* sZagotDlya)
{
    const int p = basic::InStr(sNaim, Func().ZAGOTOV_DLYA(), CompareMethod::Text);
    if (p == 0)
        return;
    if (sZagotDlya)
        *sZagotDlya = basic::Mid(sNaim, p);
    sNaim = basic::RTrim(basic::Left(sNaim, p - 1));
}

void clsQuorvanet::RemoveDocum(QString& sNaim, const QString& docum)
{
    if (!docum.isEmpty())
        sNaim = basic::Replace(sNaim, docum, QString());
    sNaim = basic::RTrim(sNaim);
}

int clsQuorvanet::DocumByForm(const QString& text, const QStringList& arrStd, QString& docum)
{
    const int n = text.size();
    // From the last occurrence of `what` that lies wholly within the first
    // n - 1 characters; none there is a position the text lacks.
    auto fromLastWithin = [&](const QString& what, CompareMethod compare) {
        const int p = n > 1 ? basic::InStrRev(text, what, n - 1, compare) : 0;
        if (p == 0)
            InvalidCall();
        return basic::Trim(basic::Mid(text, p));
    };
    QString abbr;
    if (basic::Raised(Func().StandardProduct(text, arrStd, &abbr))) {
        docum = basic::Mid(text, basic::InStr(text, abbr));
        return 1;
    }
    if (basic::Like(text, QStringLiteral("* ТУ[ 0-9]*"))) {
        docum = basic::LTrim(basic::Mid(text, basic::InStr(text, QStringLiteral(" ТУ"))));
        return 2;
    }
    if (basic::Like(text, QStringLiteral("* ТУ"))) {
        const int lastBlank = basic::InStrRev(text, QStringLiteral(" "));
        const int blank = lastBlank > 1 ? basic::InStrRev(text, QStringLiteral(" "), lastBlank - 1) : 0;
        if (blank == 0)
            InvalidCall();
        docum = basic::LTrim(basic::Mid(text, blank));
        return 3;
    }
    if (basic::Like(text, QStringLiteral("*[! ]ТУ"))) {
        const int blank = basic::InStrRev(text, QStringLiteral(" "));
        if (blank == 0)
            InvalidCall();
        docum = basic::LTrim(basic::Mid(text, blank));
        return 4;
    }
    if (basic::Like(text, QStringLiteral("*[Фф]ирма*"))) {
        docum = fromLastWithin(QStringLiteral("фирма"), CompareMethod::Text);
        return 5;
    }
    if (basic::Like(text, QStringLiteral("*[Фф].*"))) {
        docum = fromLastWithin(QStringLiteral("ф."), CompareMethod::Text);
        return 6;
    }
    if (basic::Like(text, QStringLiteral("*?\""))) {
        docum = fromLastWithin(QStringLiteral("\""), CompareMethod::Binary);
        return 7;
    }
    return 0;
}
