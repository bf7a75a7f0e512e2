#include "mavo/specification/engine/SpecNaimLine.h"

#include "mavo/common/modCommon.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/Like.h"
#include "platform/basic/Text.h"

#include <array>

using namespace basic;

namespace {

const QString kZagot = QStringLiteral("(Заготовка для");
const QString kDash = QStringLiteral("—");

// Views of the literals: the lookups run for every row of a specification
// and compare without building a text.
struct Section {
    QStringView code;
    QStringView title;
};
const std::array<Section, 8> kSections{{
    {u"0", u"Документация"},
    {u"1", u"Комплексы"},
    {u"2", u"Сборочные единицы"},
    {u"3", u"Детали"},
    {u"4", u"Стандартные изделия"},
    {u"5", u"Прочие изделия"},
    {u"6", u"Материалы"},
    {u"7", u"Комплекты"},
}};

void DropExclusion(QString& line)
{
    while (line.startsWith(kDash))
        line = Mid(line, 2);
}

bool HasSectPrefix(const QString& line)
{
    return Like(line, QStringLiteral("[СД][БЕ] ?*"));
}

} // namespace

QString SectTitle(const QString& sect)
{
    for (const Section& s : kSections)
        if (sect == s.code)
            return s.title.toString();
    return QString();
}

const QStringList& SectTitles()
{
    static const QStringList titles = [] {
        QStringList list;
        for (const Section& s : kSections)
            list.append(s.title.toString());
        return list;
    }();
    return titles;
}

QString SectByTitle(const QString& title)
{
    for (const Section& s : kSections)
        if (title == s.title)
            return s.code.toString();
    return QString();
}

QString NaimLineSplit(QString line, QString& sBrace, QString& sBracket, QString& sZagot)
{
    sBrace.clear();
    sBracket.clear();
    sZagot.clear();
    DropExclusion(line);
    const int colon = InStrRev(line, QStringLiteral(":"));
    if (colon == 1)
        return QString();
    if (colon > 1)
        line = Left(line, colon - 1);
    if (HasSectPrefix(line))
        line = Trim(Mid(line, 4));

    const int zagot = InStr(line, kZagot);
    if (zagot > 1) {
        const int close = InStr(zagot, line, QStringLiteral(")"));
        if (close > 0) {
            sZagot = Trim(Mid(line, zagot, close - zagot + 1));
            line = RTrim(Left(line, zagot - 1)) + Mid(line, close + 1);
        } else {
            sZagot = Trim(Mid(line, zagot));
            line = RTrim(Left(line, zagot - 1));
        }
    }
    if (line.isEmpty())
        return QString();

    const int open = InStr(line, QStringLiteral("["));
    if (open > 1) {
        const QString rest = Mid(line, open + 1);
        const int close = InStr(rest, QStringLiteral("]"));
        sBracket = close > 0 ? Left(rest, close - 1) : rest;
        line = RTrim(Left(line, open - 1));
    }

    line = Trim(line);
    if (line.endsWith(u'}')) {
        const int brace = InStrRev(line, QStringLiteral("{"));
        if (brace > 0) {
            const QString part = Mid(line, brace);
            sBrace = part;
            sBrace.remove(u'{').remove(u'}');
            line = Trim(Replace(line, part, QString()));
        }
    }
    return line + sZagot;
}

QString NaimFromNaimLine(QString line, QString& sBrace, QString& sBracket, QString& sZagot, QString& sTail)
{
    sBrace.clear();
    sBracket.clear();
    DropExclusion(line);
    if (HasSectPrefix(line))
        line = Mid(line, 4);

    const int colon = InStrRev(line, QStringLiteral(":"));
    if (colon > 1) {
        sTail = Mid(line, colon);
        line = Left(line, colon - 1);
    }
    const int open = InStrRev(line, QStringLiteral("["));
    if (open > 1) {
        const QString rest = Trim(Mid(line, open + 1));
        const int close = InStr(rest, QStringLiteral("]"));
        sBracket = close > 0 ? Left(rest, close - 1) : rest;
        line = Trim(Left(line, open - 1));
    }
    const int zagot = InStr(line, kZagot);
    if (zagot > 1) {
        sZagot = Trim(Mid(line, zagot));
        line = Trim(Left(line, zagot - 1));
    }
    line = Trim(line);
    if (line.endsWith(u'}')) {
        const int brace = InStrRev(line, QStringLiteral("{"));
        if (brace > 0) {
            sBrace = Mid(line, brace);
            line = Trim(Left(line, brace - 1));
        }
    }
    TextJoinLines(line);
    return line;
}

QString NaimFromNaimLine(const QString& line)
{
    QString brace, bracket, zagot, tail;
    return NaimFromNaimLine(line, brace, bracket, zagot, tail);
}

QString SectByOboz(QString oboz)
{
    if (oboz.isEmpty())
        return QStringLiteral("9");
    if (gbObozRecognition
        && (Like(oboz, QStringLiteral("*#[-—]###")) || Like(oboz, QStringLiteral("*#[-—]##"))
            || Like(oboz, QStringLiteral("*#[-—]##.##")))) {
        int dash = InStrRev(oboz, QStringLiteral("-"));
        if (dash == 0)
            dash = InStrRev(oboz, kDash);
        oboz = Left(oboz, dash - 1);
    }
    if (Like(oboz, QStringLiteral("[А-Я][А-Я][А-Я][А-Я].######.###")))
        return Like(oboz, QStringLiteral("[А-Я][А-Я][А-Я][А-Я].7[123456]####.###")) ? QStringLiteral("3")
                                                                                     : QStringLiteral("2");
    if (Like(oboz, QStringLiteral("[А-Яа-я0-9][А-Яа-я0-9][1-6].###.###")))
        return QStringLiteral("2");
    for (const char16_t* p : {u"*?#.#", u"*?#.##", u"*?#.###", u"*?#.####"}) {
        if (!Like(oboz, QString::fromUtf16(p)))
            continue;
        for (const char16_t* z : {u"*?#.0", u"*?#.00", u"*?#.000"})
            if (Like(oboz, QString::fromUtf16(z)))
                return QStringLiteral("2");
        return QStringLiteral("3");
    }
    if (oboz == QStringLiteral("СБ "))
        return QStringLiteral("2");
    if (oboz == QStringLiteral("ДЕ "))
        return QStringLiteral("3");
    return QStringLiteral("9");
}

QString ZagotDlyaFromFinishedPaths(int nZagot, QString& sList)
{
    clsOccu& zagot = *goArrOccu.at(size_t(nZagot));
    const QStringList paths = zagot.FinishedPaths();
    if (paths.isEmpty() || paths.first().isEmpty())
        return QString();
    zagot.ThisZagot = false;
    constexpr int kMaxDesignations = 101;
    QStringList list;
    for (size_t k = 1; k < goArrOccu.size(); ++k) {
        if (int(k) == nZagot || !goArrOccu[k])
            continue;
        const clsOccu& rec = *goArrOccu[k];
        if (rec.VarNumb != zagot.VarNumb || rec.FullFileName.isEmpty() || !paths.contains(rec.FullFileName))
            continue;
        zagot.ThisZagot = true;
        const QString bare = NaimFromNaimLine(rec.LineNew);
        const int blank = InStr(bare, QStringLiteral(" "));
        const QString oboz = blank > 0 ? Left(bare, blank - 1) : bare;
        if (!list.contains(oboz) && list.size() < kMaxDesignations)
            list.append(oboz);
    }
    if (list.isEmpty())
        return QString();
    sList = list.join(QStringLiteral(", "));
    return QStringLiteral("(Заготовка для ") + sList + QStringLiteral(")");
}

QString ZagotDlyaRebuild(const QString& line, const QString& sNew, const QString& sOld, const QString& sSep,
                         basic::StrArray2* parts)
{
    const int zagot = InStr(line, kZagot);
    // A line without a blank part has nothing to rebuild.
    if (zagot <= 1)
        return line;
    const QString head = Left(line, zagot - 1);
    const int close = InStr(zagot, line, QStringLiteral(")"));
    const QString part = close > 0 ? Mid(line, zagot, close - zagot + 1) : Mid(line, zagot);
    const QString tail = close > 0 ? Mid(line, close + 1) : QString();
    QString list = part;
    list = Trim(list.remove(kZagot).remove(u')'));

    // Pieces with the separator that ended each one ("," or "или").
    struct Piece {
        QString oboz;
        QString sepBefore; // as written between it and the designation before
        QString sepAfter;  // the raw separator that ended it
    };
    std::vector<Piece> pieces;
    QString pendingSep;
    QString lastSep;
    int from = 0;
    while (from <= list.size()) {
        const int comma = list.indexOf(u',', from);
        const int ili = list.indexOf(QStringLiteral("или"), from);
        int at = -1;
        QString sep;
        if (comma >= 0 && (ili < 0 || comma < ili)) {
            at = comma;
            sep = QStringLiteral(",");
        } else if (ili >= 0) {
            at = ili;
            sep = QStringLiteral("или");
        }
        const QString oboz = list.mid(from, at < 0 ? -1 : at - from).trimmed();
        if (!sep.isEmpty())
            lastSep = sep;
        if (!Trim(oboz).isEmpty()) {
            pieces.push_back({Trim(oboz) == sOld ? sNew : Trim(oboz), pendingSep, sep});
            pendingSep.clear();
        }
        if (at < 0)
            break;
        pendingSep = sep;
        from = at + sep.size();
    }
    if (!pieces.empty() && pieces.back().sepAfter.isEmpty())
        pieces.back().sepAfter = lastSep;
    if (sOld.isEmpty() && !sNew.isEmpty())
        pieces.push_back({sNew, QStringLiteral(" "), QString()});

    auto written = [&](const QString& raw) {
        if (!sSep.isEmpty())
            return sSep + QStringLiteral(" ");
        if (raw == QStringLiteral(","))
            return QStringLiteral(", ");
        if (raw == QStringLiteral("или"))
            return QStringLiteral(" или ");
        return raw;
    };
    QString joined;
    for (size_t i = 0; i < pieces.size(); ++i)
        joined += (i > 0 ? written(pieces[i].sepBefore) : QString()) + pieces[i].oboz;

    if (parts) {
        parts->Erase();
        if (!pieces.empty()) {
            parts->ReDim(1, int(pieces.size()) - 1);
            for (size_t i = 0; i < pieces.size(); ++i) {
                const bool added = i + 1 == pieces.size() && sOld.isEmpty() && !sNew.isEmpty();
                (*parts)(0, int(i)) = added ? QString() : (sSep.isEmpty() ? pieces[i].sepAfter : sSep);
                (*parts)(1, int(i)) = pieces[i].oboz;
            }
        }
    }
    const QString newPart = joined.isEmpty() ? QString() : QStringLiteral("(Заготовка для ") + joined + QStringLiteral(")");
    return head + newPart + tail;
}
