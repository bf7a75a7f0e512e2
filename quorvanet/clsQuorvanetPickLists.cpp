// Lists of values for the windows to pick from, and the loaders of the
// names and paths caches.
#include "quorvanet/clsQuorvanet.h"

#include "platform/basic/Basic.h"
#include "quorvanet/ArrayRows.h"

namespace {

const QString kAssemblies = QStringLiteral("Сборочные единицы");
const QString kParts = QStringLiteral("Детали");
const QString kComplexes = QStringLiteral("Комплексы");

// The statement of the designation lists of DOCUS. The forms are fixed texts
// (no caller value enters them) and are kept exactly as they have always
// been, odd spots included, since users know their lists by them: LX has
// five places after the firm code, so it never matches a long designation
// (15 characters) and excludes nothing from the long forms; and A5 is not
// bracketed as a whole, so "(NOT " A5 ")" in A6 negates only its first group
// (NOT binds before AND), which puts a base designation that LX or SX
// matches ("АБ1.234.000", "АБВГ.12345.000") into both lists.
QString DocusListStatement(const QString& sSect)
{
    const QString base = QStringLiteral("SELECT DOCU_ID, OBOZ, NAIM FROM DOCUS WHERE (OBOZ NOT LIKE '% %') AND ");
    const QString L = QStringLiteral("[А-Я][А-Я][А-Я][А-Я].[0-9][0-9][0-9][0-9][0-9][0-9].[0-9][0-9][0-9]");
    const QString LP = QStringLiteral("[А-Я][А-Я][А-Я][А-Я].7[123456][0-9][0-9][0-9][0-9].[0-9][0-9][0-9]");
    const QString LX = QStringLiteral("____._____.000");
    const QString SA = QStringLiteral("[а-яА-Я0-9][а-яА-Я0-9][1-6].[0-9][0-9][0-9].[0-9][0-9][0-9]");
    const QString SB = QStringLiteral("[а-яА-Я0-9][а-яА-Я0-9][7-9].[0-9][0-9][0-9].[0-9][0-9][0-9]");
    const QString SX = QStringLiteral("___.___.000");
    const QString A1 = "(OBOZ LIKE '" + L + "' AND OBOZ NOT LIKE '" + LP + "' AND OBOZ NOT LIKE '" + LX + "')";
    const QString A2 = "(OBOZ LIKE '" + LP + "' AND OBOZ NOT LIKE '" + LX + "')";
    const QString A3 = "(OBOZ LIKE '" + SA + "' AND OBOZ NOT LIKE '" + SX + "')";
    const QString A4 = "(OBOZ LIKE '" + SB + "' AND OBOZ NOT LIKE '" + SX + "')";
    const QString A5 = "(OBOZ LIKE '%[0-9].0' OR OBOZ LIKE '%[0-9].00' OR OBOZ LIKE '%[0-9].000' OR OBOZ LIKE "
                       "'%[0-9].0000') AND (OBOZ NOT LIKE '"
                       + LX + "') AND (OBOZ NOT LIKE '" + SX + "')";
    const QString A6 = "(NOT " + A1 + ") AND (NOT " + A5 + ") AND (NOT " + A3
                       + ") AND (OBOZ LIKE '%[0-9].[1-9]' OR OBOZ LIKE '%[0-9].[!А-Яа-яA-Za-z][!А-Яа-яA-Za-z]' OR "
                         "OBOZ LIKE '%[0-9].[!А-Яа-яA-Za-z][!А-Яа-яA-Za-z][!А-Яа-яA-Za-z]' OR OBOZ LIKE "
                         "'%[0-9].[!А-Яа-яA-Za-z][!А-Яа-яA-Za-z][!А-Яа-яA-Za-z][!А-Яа-яA-Za-z]')";
    const QString order = QStringLiteral(" ORDER BY OBOZ;");
    if (sSect == kAssemblies)
        return base + "NOT (" + A2 + " OR " + A6 + " OR " + A4 + ")" + order;
    if (sSect == kParts)
        return base + "NOT (" + A1 + " OR " + A5 + " OR " + A3 + ")" + order;
    // Any other section leaves the statement incomplete, and the engine refuses it.
    return base;
}

} // namespace

QString clsQuorvanet::FREQUENT_MATES() const
{
    return QStringLiteral("Часто используемые материалы...");
}

QString clsQuorvanet::INFREQUENT_MATES() const
{
    return QStringLiteral("Редко используемые материалы...");
}

QStringList clsQuorvanet::ExtractFromField(const QString& tbl, const QString& fld)
{
    return Connected(QStringLiteral("ExtractFromField"), QStringList(), [&] {
        QStringList result;
        const QString column = Fld(tbl, fld);
        jet::Recordset rs = Query(
            QStringLiteral("SELECT DISTINCT %1 FROM %2 ORDER BY %1").arg(column, Tbl(tbl)));
        for (; !rs.AtEnd(); rs.MoveNext()) {
            if (!rs.IsNull(0))
                result.append(FieldText(rs, 0));
        }
        rs.Close();
        if (result.isEmpty())
            result.append(QString());
        return result;
    });
}

QStringList clsQuorvanet::ExtractFrequent(const QString& tbl, const QString& fld, bool bFrequent)
{
    return Connected(QStringLiteral("ExtractFrequent"), QStringList(), [&] {
        QStringList result{bFrequent ? INFREQUENT_MATES() : FREQUENT_MATES()};
        const QString column = Fld(tbl, fld);
        jet::Recordset rs = Query(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3 = ? ORDER BY %1")
                                      .arg(column, Tbl(tbl), Fld(tbl, QStringLiteral("FREQUENT"))),
                                  {bFrequent});
        for (; !rs.AtEnd(); rs.MoveNext()) {
            if (!rs.IsNull(0))
                result.append(FieldText(rs, 0));
        }
        rs.Close();
        return result;
    });
}

void clsQuorvanet::AppendObozRow(basic::StrArray2& arrList, int& rows, const QString& id, const QString& oboz,
                                 const QString& naim)
{
    qint32 naimId = 0;
    const QString withBreaks =
        TextFromDBWidthCrLf(QStringLiteral("NAIMS"), QStringLiteral("NAIM"), QStringLiteral("SP"), naim, &naimId);
    quorvanet::PutRow(arrList, rows, {id.isNull() ? QString::number(naimId) : id, oboz, naim, withBreaks});
    ++rows;
}

void clsQuorvanet::ExtractObozNaim(basic::StrArray2& arrList, const QString& sSect, QString* sProj)
{
    Connected(QStringLiteral("ExtractObozNaim"), [&] {
        arrList.ReDim(3, 0);
        int rows = 0;
        bool registerRead = false;
        if (TableIsExist(QStringLiteral("REGISTRY"))) {
            QString sql = QStringLiteral("SELECT INDE, FIRM, CODE, NUMB, NAIM, DATA FROM REGISTRY");
            // CODE compares as text: a six-digit code counts as a part only
            // when it begins with 71 to 75 ("76xxxx" is greater than "76").
            if (sSect == kAssemblies)
                sql += QStringLiteral(" WHERE (CODE < '71' OR CODE > '76')");
            else if (sSect == kParts)
                sql += QStringLiteral(" WHERE NOT (CODE < '71' OR CODE > '76')");
            sql += QStringLiteral(" ORDER BY CODE, NUMB;");
            jet::Recordset rs = Query(sql);
            for (; !rs.AtEnd(); rs.MoveNext()) {
                registerRead = true;
                if (sProj)
                    *sProj = FieldText(rs, QStringLiteral("INDE"));
                const QString oboz = RegisteredDesignation(rs);
                if (oboz.isEmpty())
                    continue;
                AppendObozRow(arrList, rows, QString(), oboz, FieldText(rs, QStringLiteral("NAIM")));
            }
        }
        if (!registerRead) {
            if (sSect == kComplexes || sSect == kAssemblies || sSect.isEmpty())
                ExtractObozNaimFromDocus(arrList, kAssemblies);
            else if (sSect == kParts)
                ExtractObozNaimFromDocus(arrList, kParts);
        }
    });
}

void clsQuorvanet::ExtractObozNaimFromDocus(basic::StrArray2& arrList, const QString& sSect)
{
    Connected(QStringLiteral("ExtractObozNaimFromDocus"), [&] {
        arrList.ReDim(3, 0);
        int rows = 0;
        jet::Recordset rs = Query(DocusListStatement(sSect));
        for (; !rs.AtEnd(); rs.MoveNext())
            AppendObozRow(arrList, rows, FieldText(rs, QStringLiteral("DOCU_ID")), FieldText(rs, QStringLiteral("OBOZ")),
                          FieldText(rs, QStringLiteral("NAIM")));
    });
}

void clsQuorvanet::ExtractFromNAIMS()
{
    Connected(QStringLiteral("ExtractFromNAIMS"), [&] {
        jet::Recordset rs = Query(QStringLiteral(
            "SELECT DISTINCT NAIM, NAIMS FROM NAIMS WHERE (LEN(NAIM) > 0) AND (LEN(NAIMS) > 0) "
            "AND (NOT NAIM IS NULL) AND (NOT NAIMS IS NULL) ORDER BY NAIM;"));
        // The first row read replaces the cache; no row leaves it as it was.
        for (int row = 0; !rs.AtEnd(); rs.MoveNext(), ++row)
            quorvanet::PutRow(m_names, row, {FieldText(rs, 0), FieldText(rs, 1)});
    });
}

void clsQuorvanet::ExtractPaths()
{
    Connected(QStringLiteral("ExtractPaths"), [&] {
        jet::Recordset rs = Query(QStringLiteral("SELECT * FROM PATHS ORDER BY PATH_ID;"));
        m_paths.ReDim(2, 0);
        for (int row = 0; !rs.AtEnd(); rs.MoveNext(), ++row)
            quorvanet::PutRow(m_paths, row,
                              {FieldText(rs, QStringLiteral("PATH_ID")), FieldText(rs, QStringLiteral("PATH")),
                               FieldText(rs, QStringLiteral("REFER"))});
    });
}
