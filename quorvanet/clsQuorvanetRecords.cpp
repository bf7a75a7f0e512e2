// Counting, finding and deleting rows of any table of the schema, a
// document's row in DOCUS, and the check of a designation against the
// register through its cache.
#include "quorvanet/clsQuorvanet.h"

#include "quorvanet/IclsAttDoc.h"

#include <QScopeGuard>
#include <array>

namespace {

// "A = ? AND B = ?" for the columns that are named.
struct Condition {
    QString sql;
    QVariantList params;

    void Add(const QString& column, const QString& value)
    {
        if (!sql.isEmpty())
            sql += QStringLiteral(" AND ");
        sql += column + QStringLiteral(" = ?");
        params << value;
    }
};

// The id column read back by RecordsCount for the dictionaries whose
// callers need it; the table name is compared exactly.
QString IdColumnOf(const QString& tbl)
{
    if (tbl == u"DOCUMS")
        return QStringLiteral("DOCUM_ID");
    if (tbl == u"MATES")
        return QStringLiteral("MATE_ID");
    if (tbl == u"PRCHS")
        return QStringLiteral("PRCH_ID");
    return QString();
}

} // namespace

qint32 clsQuorvanet::RecordsCount(const QString& tbl, const QString& fld1, const QString& vlu1, const QString& fld2,
                                  const QString& vlu2, const QString& fld3, const QString& vlu3, qint32* rid)
{
    qint32 result = -1;
    if (vlu1.isEmpty())
        return result;
    // The box names the table, the column and the value after the description.
    return desktop::Guarded(Shown(QStringLiteral("RecordsCount"), tbl + fld1 + vlu1), result, [&] {
        const Bracket conn(*this);
        if (!conn.Ok())
            return result;
        Condition where;
        where.Add(Fld(tbl, fld1), vlu1);
        if (!fld2.isEmpty())
            where.Add(Fld(tbl, fld2), vlu2);
        if (!fld3.isEmpty())
            where.Add(Fld(tbl, fld3), vlu3);
        const QString from = QStringLiteral(" FROM ") + Tbl(tbl) + QStringLiteral(" WHERE ") + where.sql;
        result = Query(QStringLiteral("SELECT COUNT(*)") + from, where.params).Value(0).toInt();

        const QString idColumn = IdColumnOf(tbl);
        if (result == 1 && !idColumn.isEmpty()) {
            const jet::Recordset rs = Query(QStringLiteral("SELECT ") + Fld(tbl, idColumn) + from, where.params);
            const qint32 id = rs.Value(0).toInt();
            if (rid)
                *rid = id;
        }
        return result;
    });
}

bool clsQuorvanet::DocumentKey(const IclsAttDoc& attDoc, QString& where, QVariantList& params)
{
    if (!attDoc.aOboz().isEmpty()) {
        where = QStringLiteral("\"OBOZ\" = ?");
        params = {attDoc.aOboz()};
        return true;
    }
    if (!attDoc.aProj().isEmpty() && !attDoc.aFileAI().isEmpty()) {
        where = QStringLiteral("\"PROJ\" = ? AND \"FILEAI\" = ?");
        params = {attDoc.aProj(), attDoc.aFileAI()};
        return true;
    }
    return false;
}

qint32 clsQuorvanet::DocumIsExist(IclsAttDoc& attDoc, qint32* rid)
{
    qint32 result = -1;
    return Connected(QStringLiteral("DocumIsExist"), result, [&] {
        QString key;
        QVariantList params;
        if (!DocumentKey(attDoc, key, params))
            return result;
        const QString where = QStringLiteral(" FROM \"DOCUS\" WHERE ") + key + u';';
        result = Query(QStringLiteral("SELECT COUNT(*)") + where, params).Value(0).toInt();
        if (result == 1) {
            const jet::Recordset rs = Query(QStringLiteral("SELECT \"DOCU_ID\"") + where, params);
            const qint32 id = rs.Value(0).toInt();
            if (rid)
                *rid = id;
        } else if (result > 1) {
            // Duplicates of a document: all go, and the caller inserts it
            // anew. A caller that holds a transaction around this call and
            // its insert keeps the rows when the insert fails.
            Execute(QStringLiteral("DELETE") + where, params);
            result = 0;
        }
        return result;
    });
}

qint32 clsQuorvanet::RecordIsDelete(const QString& tbl, const QString& fld, qint32 rid)
{
    return DeleteWhereColumnIs(QStringLiteral("RecordIsDelete"), tbl, fld, rid);
}

qint32 clsQuorvanet::RecordDeleteByVal(const QString& tbl, const QString& fld, const QString& sVal)
{
    return DeleteWhereColumnIs(QStringLiteral("RecordDeleteByVal"), tbl, fld, sVal);
}

qint32 clsQuorvanet::DeleteWhereColumnIs(const QString& member, const QString& tbl, const QString& fld,
                                         const QVariant& value)
{
    return Connected(member, qint32(-1), [&] {
        return Execute(QStringLiteral("DELETE FROM ") + Tbl(tbl) + QStringLiteral(" WHERE ") + Fld(tbl, fld)
                           + QStringLiteral(" = ?;"),
                       {value});
    });
}

qint32 clsQuorvanet::RecordIsExist(const QString& tbl, const QString& fld, const QString& vlu)
{
    return Connected(QStringLiteral("RecordIsExist"), qint32(-1), [&] {
        return Query(QStringLiteral("SELECT COUNT(*) FROM ") + Tbl(tbl) + QStringLiteral(" WHERE ") + Fld(tbl, fld)
                         + QStringLiteral(" = ?;"),
                     {vlu})
            .Value(0)
            .toInt();
    });
}

qint32 clsQuorvanet::ObozIsRegistered(const QString& sBase)
{
    qint32 result = -1;
    return desktop::Guarded(Shown(QStringLiteral("ObozIsRegistreted")), result, [&] {
        if (m_registry.IsEmpty() || m_registry(4, 0).isEmpty())
            return result;
        result = 0;
        for (int row = 0; row <= m_registry.UBound(2); ++row) {
            if (m_registry(1, row) != sBase) // exact, case included
                continue;
            result = 1;
            if (!m_registry(4, row).isEmpty() && !m_registry(3, row).isEmpty())
                return 2;
        }
        return result;
    });
}

QString clsQuorvanet::RegisteredDesignation(const jet::Recordset& rs)
{
    const QString firm = FieldText(rs, QStringLiteral("FIRM"));
    const QString code = FieldText(rs, QStringLiteral("CODE"));
    const QString numb = FieldText(rs, QStringLiteral("NUMB"));
    if (firm.isEmpty() || code.isEmpty() || numb.isEmpty())
        return QString();
    return firm + u'.' + code + u'.' + numb;
}

void clsQuorvanet::RegistretedOboz()
{
    m_registry.Erase();
    QList<std::array<QString, 6>> rows;
    // The cache takes the rows read so far, also when the read fails.
    const auto fill = [&] {
        if (rows.isEmpty())
            return;
        m_registry.ReDim(5, int(rows.size()) - 1);
        for (int row = 0; row < rows.size(); ++row) {
            for (int col = 0; col < 6; ++col)
                m_registry(col, row) = rows[row][col];
        }
    };
    Connected(QStringLiteral("RegistretedOboz"), [&] {
        const auto filled = qScopeGuard(fill);
        if (!TableIsExist(QStringLiteral("REGISTRY")))
            return;
        for (jet::Recordset rs = Query(QStringLiteral("SELECT * FROM REGISTRY ORDER BY CODE, NUMB;")); !rs.AtEnd();
             rs.MoveNext()) {
            const QString oboz = RegisteredDesignation(rs);
            if (oboz.isEmpty())
                continue;
            rows.append({FieldText(rs, QStringLiteral("INDE")), oboz,
                         FieldText(rs, QStringLiteral("NAIM")), FieldText(rs, QStringLiteral("DESI")),
                         FieldText(rs, QStringLiteral("DATA")), FieldText(rs, QStringLiteral("REG_ID"))});
        }
    });
}
