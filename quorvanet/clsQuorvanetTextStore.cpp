// Texts with line breaks kept as one line plus the positions of the breaks:
// beside the text in its own table, or by the text's width mask in MASKS.
#include "quorvanet/clsQuorvanet.h"

#include "quorvanet/IclsFunc.h"

#include "platform/basic/Basic.h"

#include <QHash>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The five list columns of MASKS in the order of the masks cache; column 5
// of the cache holds the mask itself.
const QStringList& MaskListColumns()
{
    static const QStringList columns{QStringLiteral("SP"), QStringLiteral("SP_PRMA"), QStringLiteral("SP_PRMB"),
                                     QStringLiteral("PE"), QStringLiteral("VP")};
    return columns;
}

constexpr int kMaskKeyColumn = 5;
constexpr qint32 kErrObjectNotSet = 91; // the runtime's number for a missing object
constexpr int kMaskRowsMadeInAdvance = 2000; // highest row index the empty cache is made with

// Width classes of the printed characters. The lists are case-sensitive on
// purpose: lower-case Cyrillic т is narrow-wide "w", upper-case Т is "X".
const QHash<QChar, QChar>& WidthClasses()
{
    static const QHash<QChar, QChar> classes = [] {
        QHash<QChar, QChar> map;
        const auto add = [&map](const QString& chars, QChar cls) {
            for (const QChar c : chars)
                map.insert(c, cls);
        };
        add(QStringLiteral("23456789"), u'0');
        add(QStringLiteral("abcdefghknoprsuvyz") + QStringLiteral("абвгдеёзийклнопрсухцчьыъэюя"), u'x');
        add(QStringLiteral("m") + QStringLiteral("жмтфшщ"), u'w');
        add(QStringLiteral("jl'"), u'i');
        add(QStringLiteral("ABCDEFGHKLNOPQRSTUVYZ") + QStringLiteral("АБВГДЕЁЗИЙКЛНОПРСТУХЦЧЬЫЪЭЮЯ"), u'X');
        add(QStringLiteral("M") + QStringLiteral("ЖМФШЩ"), u'W');
        return map;
    }();
    return classes;
}

// The exact restore rule: the character at each position (counted in the
// text as it grows) becomes CR-LF. A list entry that is no positive number
// throws: the runtime's conversion or Left refuses it.
QString BreakExact(const QString& text, const QString& list)
{
    QString result = text;
    for (const QString& entry : basic::Split(list, QStringLiteral(","))) {
        const qint32 p = basic::CLng(basic::CDbl(entry));
        result = basic::Left(result, p - 1) + kCrLf + basic::Mid(result, p + 1);
    }
    return result;
}

// The trimming restore rule: both sides of the position trimmed of blanks.
QString BreakTrimmed(const QString& text, qint32 p)
{
    return basic::Trim(basic::Left(text, p - 1)) + kCrLf + basic::Trim(basic::Mid(text, p));
}

} // namespace

QString clsQuorvanet::WidthMask(const QString& s)
{
    const QHash<QChar, QChar>& classes = WidthClasses();
    QString mask = s;
    for (QChar& c : mask)
        c = classes.value(c, c);
    return mask;
}

void clsQuorvanet::MaskCacheEmpty()
{
    m_masks.ReDim(kMaskKeyColumn, kMaskRowsMadeInAdvance);
}

int clsQuorvanet::MaskCacheColumn(const QString& fld)
{
    return MaskListColumns().indexOf(fld); // exact spelling, as the cache is addressed
}

void clsQuorvanet::TextToLineAndBreaks(const QString& text, QString& line, QString& breaks)
{
    line.clear();
    breaks.clear();
    if (text.isEmpty())
        return;
    QStringList positions;
    for (int hit = basic::InStr(1, text, kCrLf); hit > 0; hit = basic::InStr(hit + 1, text, kCrLf))
        positions.append(QString::number(hit));
    breaks = positions.join(u',');
    line = QString(text).replace(kCrLf, QStringLiteral(" "));
}

QString clsQuorvanet::TextFromLineAndBreaks(const QString& line, const QString& breaks)
{
    if (line.isEmpty() || breaks.isEmpty())
        return line;
    QString result = line;
    for (const QString& entry : basic::Split(breaks, QStringLiteral(","))) {
        // No handler here: an entry that is no positive number goes back to
        // the calling member, whose handler reports it.
        const qint32 p = basic::CLng(basic::CDbl(entry));
        result = basic::Left(result, p - 1) + kCrLf + basic::LTrim(basic::Mid(result, p));
    }
    return result;
}

// ---- members -------------------------------------------------------------

qint32 clsQuorvanet::MaskToDB(const QString& str, const QString& fldBR)
{
    qint32 result = -1;
    return Connected(QStringLiteral("MaskToDB"), result, [&] {
        // Only the five list columns: any other column of MASKS, the key
        // itself included, would be overwritten with a break list.
        const int cacheColumn = MaskCacheColumn(fldBR);
        if (cacheColumn < 0)
            throw jet::JetError(QStringLiteral("no such break-list column: ") + fldBR);
        // The mask keeps the CR-LF pairs of the text, so its breaks are the text's.
        QString key;
        QString list;
        TextToLineAndBreaks(WidthMask(str), key, list);
        if (key.isEmpty())
            return 0; // no row can be keyed by an empty mask, and the cache never holds one
        const QString column = Fld(QStringLiteral("MASKS"), fldBR);
        result = Execute(QStringLiteral("UPDATE MASKS SET %1 = ? WHERE MASK = ?").arg(column), {list, key});
        if (result > 0) {
            if (m_func && !m_masks.IsEmpty()) {
                const qint32 row = m_func->FindTwoDimArray(m_masks, key, kMaskKeyColumn);
                if (row >= 0)
                    m_masks(cacheColumn, row) = list;
            }
        } else {
            result = 0; // what the member answers when the insert fails
            result = Execute(QStringLiteral("INSERT INTO MASKS (MASK, %1) VALUES (?, ?)").arg(column), {key, list});
            MaskCacheEmpty();
            if (result > 0)
                MaskArray();
        }
        return result;
    });
}

QString clsQuorvanet::StringWithBreak2(const QString& str, const QString& fld)
{
    // No box of its own: a failure (a damaged list, or no cache before the
    // program folder is set) is kept in the error value, and the text comes
    // back as it was given.
    return desktop::Guarded(desktop::OnError::Kept(), str, [&]() -> QString {
        if (str.isEmpty() || fld.isEmpty())
            return str;
        const int cacheColumn = MaskCacheColumn(fld);
        if (cacheColumn < 0)
            return str;
        if (!m_func || m_masks.IsEmpty())
            throw basic::BasicError(kErrObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
        const qint32 row = basic::Raised(m_func->FindTwoDimArray(m_masks, WidthMask(str), kMaskKeyColumn));
        if (row < 0)
            return str;
        const QString list = m_masks(cacheColumn, row);
        if (list.isEmpty())
            return str;
        return BreakExact(str, list);
    });
}

QString clsQuorvanet::StringWithBreak(const QString& str, const QString& fldBR)
{
    if (str.isEmpty())
        return str;
    return Connected(QStringLiteral("StringWithBreak"), str, [&] {
        const jet::Recordset rs = Query(
            QStringLiteral("SELECT %1 FROM MASKS WHERE MASK = ? LIMIT 1").arg(Fld(QStringLiteral("MASKS"), fldBR)),
            {WidthMask(str)});
        const QString list = rs.AtEnd() ? QString() : FieldText(rs, 0);
        return list.isEmpty() ? str : BreakExact(str, list);
    });
}

QString clsQuorvanet::TextFromDBWidthCrLf(const QString& tbl, const QString& fld1, const QString& fld2,
                                          const QString& txt, qint32* rid)
{
    QString result = txt;
    return Connected(QStringLiteral("TextFromDBWidthCrLf"), result, [&] {
        const QString table = Tbl(tbl);
        const QString idColumn = Fld(tbl, fld1 + QStringLiteral("_ID"));
        const QString textColumn = Fld(tbl, fld1);
        const QString listColumn = Fld(tbl, fld2);
        QString list;
        {
            jet::Recordset rs = Query(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %2 = ? LIMIT 1")
                                          .arg(idColumn, textColumn, listColumn, table),
                                      {txt});
            if (rs.AtEnd())
                return result;
            const qint32 id = basic::CLng(rs.Value(0).toDouble());
            if (rid)
                *rid = id;
            result = FieldText(rs, 1); // the stored spelling comes back
            list = FieldText(rs, 2);
        }
        if (list.isEmpty())
            return result;
        const int comma = list.indexOf(u',');
        if (comma < 0)
            return BreakTrimmed(result, basic::CInt(basic::CDbl(list)));
        result = BreakTrimmed(result, basic::CInt(basic::CDbl(list.left(comma))));
        if (comma + 1 < list.size()) {
            // Only two breaks are restored; a longer list gives its second entry.
            const QString second = list.mid(comma + 1).section(u',', 0, 0);
            const qint16 p2 = basic::CInt(basic::CDbl(second));
            if (p2 > result.size())
                result += kCrLf;
            else
                result = BreakTrimmed(result, p2);
        }
        return result;
    });
}

qint32 clsQuorvanet::TextInToDB(const QString& tbl, const QString& fld, const QString& fldCrLf, QString& txt,
                                const QString& sNumCrLf)
{
    qint32 result = -1;
    if (txt.isEmpty())
        return result;
    txt = basic::Trim(QString(txt).replace(kCrLf, QStringLiteral(" ")));
    if (txt.isEmpty())
        return result;
    return Connected(QStringLiteral("TextInToDB"), result, [&] {
        const QString table = Tbl(tbl);
        const QString textColumn = Fld(tbl, fld);
        const QString listColumn = Fld(tbl, fldCrLf);
        const qint32 count = RecordsCount(tbl, fld, txt, QString(), QString(), QString(), QString());
        if (count < 0)
            return 0;
        if (count == 0)
            result = InsertPair(table, textColumn, txt, listColumn, sNumCrLf);
        else
            // Duplicates all get the list, so whichever row a reader finds
            // first gives it back; no row is removed with its other columns.
            result = UpdateColumn(table, textColumn, txt, listColumn, sNumCrLf);
        return result;
    });
}

void clsQuorvanet::MaskArray()
{
    Connected(QStringLiteral("MaskArray"), [&] {
        jet::Recordset rs = Query(QStringLiteral(
            "SELECT * FROM MASKS WHERE (LEN(MASK) > 0) AND NOT (MASK IS NULL) ORDER BY MASK"));
        const QStringList& listColumns = MaskListColumns();
        int counter = 0;
        if (m_masks.IsEmpty())
            MaskCacheEmpty();
        for (; !rs.AtEnd(); rs.MoveNext()) {
            m_masks(kMaskKeyColumn, counter) = FieldText(rs, QStringLiteral("MASK"));
            for (int c = 0; c < listColumns.size(); ++c)
                m_masks(c, counter) = FieldText(rs, listColumns.at(c));
            ++counter;
            if (counter > m_masks.UBound(2)) // beyond the rows made in advance: one more at a time
                m_masks.ReDimPreserve(kMaskKeyColumn, counter);
        }
        rs.Close();
        // The highest row index equals the rows loaded, so the last row is empty.
        if (counter < m_masks.UBound(2))
            m_masks.ReDimPreserve(kMaskKeyColumn, counter);
    });
}
