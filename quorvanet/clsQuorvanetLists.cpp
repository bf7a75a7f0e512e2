// The lists that the specification side keeps current while the user edits:
// normative documents, document names (with the register), purchased items,
// materials and names, the last three with their line breaks.
#include "quorvanet/clsQuorvanet.h"

#include "platform/basic/Basic.h"

namespace {

// A registered designation: four capital Cyrillic letters А-Я (Ё is not one
// of them), ".", six digits, "." and three digits, then anything.
bool IsRegisteredForm(const QString& oboz)
{
    return basic::Like(oboz, QStringLiteral("[А-Я][А-Я][А-Я][А-Я].######.###*"));
}

} // namespace

qint32 clsQuorvanet::InsertPair(const QString& table, const QString& keyColumn, const QVariant& key,
                                const QString& column, const QVariant& value)
{
    return Execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(table, keyColumn, column), {key, value});
}

qint32 clsQuorvanet::UpdateColumn(const QString& table, const QString& keyColumn, const QVariant& key,
                                  const QString& column, const QVariant& value)
{
    return Execute(QStringLiteral("UPDATE %1 SET %3 = ? WHERE %2 = ?").arg(table, keyColumn, column), {value, key});
}

qint32 clsQuorvanet::UpdateElseInsert(const QString& table, const QString& keyColumn, const QVariant& key,
                                      const QString& column, const QVariant& value)
{
    const qint32 changed = UpdateColumn(table, keyColumn, key, column, value);
    return changed != 0 ? changed : InsertPair(table, keyColumn, key, column, value);
}

qint32 clsQuorvanet::DocumToDB(const QString& sDocum, const QString& sDocumOld)
{
    qint32 result = -1;
    return Connected(QStringLiteral("DocumToDB"), result, [&] {
        const QString tbl = QStringLiteral("DOCUMS");
        const QString fld = QStringLiteral("DOCUM");
        qint32 rid = 0;
        const qint32 count = RecordsCount(tbl, fld, sDocum, QString(), QString(), QString(), QString(), &rid);
        if (sDocumOld.isEmpty()) {
            if (count == 0)
                result = Execute(QStringLiteral("INSERT INTO DOCUMS (DOCUM) VALUES (?)"), {sDocum});
            else if (count == 1)
                result = 1;
            else
                result = 0;
        } else {
            qint32 ridOld = 0;
            const qint32 countOld = RecordsCount(tbl, fld, sDocumOld, QString(), QString(), QString(), QString(), &ridOld);
            // Several entries of the old text: none of them changes. An empty
            // new text would wipe the entry out and, as a document found in
            // every name, spoil the look-ups: nothing is written.
            if (countOld == 1 && !sDocum.isEmpty())
                result = Execute(QStringLiteral("UPDATE DOCUMS SET DOCUM = ? WHERE DOCUM_ID = ?"), {sDocum, ridOld});
        }
        if (result == 1)
            m_documents = ExtractFromField(tbl, fld);
        return result;
    });
}

qint32 clsQuorvanet::DocsToDB(const basic::StrArray2& arrDocs, const QString& sCmpu, const QString& sUser)
{
    qint32 result = 0;
    if (arrDocs.IsEmpty() || arrDocs(0, 0).isEmpty())
        return result;
    return Connected(QStringLiteral("DocsToDB"), result, [&] {
        // The register is optional: without it the designations go to DOCUS only.
        const bool withRegistry = TableIsExist(QStringLiteral("REGISTRY"));
        for (int n = 0; n <= arrDocs.UBound(2); ++n) {
            const QString d = arrDocs(0, n);
            const QString naim = arrDocs(1, n);
            // An empty designation would match every document that has none.
            if (d.isEmpty())
                continue;
            const qint32 changed = Execute(QStringLiteral("UPDATE DOCUS SET NAIM = ? WHERE OBOZ = ?"), {naim, d});
            // Rows are added only where none matches: another row beside
            // two that match would add a duplicate with every call.
            if (changed == 1)
                ++result;
            else if (changed == 0)
                Execute(QStringLiteral("INSERT INTO DOCUS (OBOZ, NAIM, CMPU, USR, NOW) VALUES (?, ?, ?, ?, ?)"),
                        {d, naim, sCmpu, sUser, basic::Now()});
            if (withRegistry && IsRegisteredForm(d)) {
                const QString firm = basic::Mid(d, 1, 4);
                const QString code = basic::Mid(d, 6, 6);
                const QString numb = basic::Mid(d, 13, 3);
                jet::Recordset rs = Query(
                    QStringLiteral("SELECT COUNT(*) FROM REGISTRY WHERE FIRM = ? AND CODE = ? AND NUMB = ?"),
                    {firm, code, numb});
                const qint64 registered = rs.Value(0).toLongLong();
                rs.Close();
                // A row that exists keeps its name.
                if (registered == 0)
                    Execute(QStringLiteral("INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM, CMPU, USR, NOW) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                            {firm, code, numb, naim, sCmpu, sUser, basic::Now()});
            }
        }
        return result;
    });
}

qint32 clsQuorvanet::PrchMateToDB(const QStringList& arrPrch, const QStringList& arrMate)
{
    qint32 result = 0;
    const bool withPrch = !arrPrch.isEmpty() && !arrPrch.first().isEmpty();
    const bool withMate = !arrMate.isEmpty() && !arrMate.first().isEmpty();
    if (!withPrch && !withMate)
        return result;
    return Connected(QStringLiteral("PrchMateToDB"), result, [&] {
        const auto store = [this, &result](const QStringList& texts, const QString& tbl, const QString& fld) {
            for (const QString& text : texts) {
                QString line;
                QString breaks;
                TextToLineAndBreaks(text, line, breaks);
                const qint32 count = RecordsCount(tbl, fld, line, QString(), QString(), QString(), QString());
                if (count == 1) {
                    ++result; // its stored list stays as it is
                } else if (count == 0) { // no row beside duplicates, none after a failed count
                    if (InsertPair(tbl, fld, line, QStringLiteral("SP"), breaks) == 1)
                        ++result;
                }
            }
        };
        if (withPrch)
            store(arrPrch, QStringLiteral("PRCHS"), QStringLiteral("PRCH"));
        if (withMate)
            store(arrMate, QStringLiteral("MATES"), QStringLiteral("MATE"));
        return result;
    });
}

qint32 clsQuorvanet::RecordInToDB(const QString& tbl, const QString& fldText, const QString& fldCrLf,
                                  const QString& sMultiLine, qint32 rid)
{
    qint32 result = -1;
    return Connected(QStringLiteral("RecordInToDB"), result, [&] {
        const QString table = Tbl(tbl);
        const QString textColumn = Fld(tbl, fldText);
        const QString listColumn = Fld(tbl, fldCrLf);
        const QString idColumn = Fld(tbl, fldText + QStringLiteral("_ID"));
        MaskToDB(sMultiLine, QStringLiteral("SP"));
        QString line;
        QString breaks;
        TextToLineAndBreaks(sMultiLine, line, breaks);
        if (line.isEmpty()) {
            result = Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, idColumn), {rid});
        } else if (rid == 0) {
            result = UpdateElseInsert(table, textColumn, line, listColumn, breaks);
        } else if (rid > 0) {
            result = Execute(
                QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?").arg(table, textColumn, listColumn, idColumn),
                {line, breaks, rid});
        }
        return result;
    });
}

qint32 clsQuorvanet::FrequentToDB(const QString& tbl, const QString& fld, const QString& val, bool bFrequent)
{
    if (val.isEmpty())
        return 0;
    return Connected(QStringLiteral("FrequentToDB"), qint32(0), [&] {
        // Added only when no row holds the entry, not beside duplicates.
        return UpdateElseInsert(Tbl(tbl), Fld(tbl, fld), val, Fld(tbl, QStringLiteral("FREQUENT")), bFrequent);
    });
}
