// Document types (table TDOCS): the type lists, the look-ups between a
// type's name and its code, and the order of the types.
#include "quorvanet/clsQuorvanet.h"

#include "platform/basic/Basic.h"
#include "quorvanet/ArrayRows.h"
#include "quorvanet/SortRows.h"

namespace {

constexpr int kRecordUb = 11; // cells 0 to 11 of a type record
constexpr int kWeightCell = 11;

// ADO's text for a move to the first row of an empty read, which the type
// list meets when no type fits its flags.
const char kNoCurrentRecord[] =
    "Either BOF or EOF is True, or the current record has been deleted. "
    "Requested operation requires a current record.";

// The row id that a type record or a caller gives as text.
qlonglong TypeId(const QString& sID)
{
    bool ok = false;
    const qlonglong id = basic::Trim(sID).toLongLong(&ok);
    if (!ok)
        throw basic::BasicError(basic::errTypeMismatch);
    return id;
}

// Rows l to h of type records in the order of their weights.
void SortByWeight(basic::StrArray2& arrTDoc, int l, int h)
{
    quorvanet::QuickSortRows(arrTDoc, kRecordUb, l, h, [&](int row) { return arrTDoc(kWeightCell, row); });
}

} // namespace

clsQuorvanet::DocTypeArray clsQuorvanet::DocTypeFromDB(const QString& fld, bool bForCAD, bool bForSpec, bool bForWordESKD,
                                         bool bforWordSPDS)
{
    const bool records = bForCAD && bForSpec;
    const DocTypeArray empty = records ? DocTypeArray(basic::StrArray2()) : DocTypeArray(QStringList());
    // WDOC compares as text: three characters below "3" are CAD documents,
    // longer weights above "2" and weights above "3" are specification types.
    QString where;
    if (records)
        where = QStringLiteral("WHERE SPDS = 0 ");
    else if (bForCAD)
        where = QStringLiteral("WHERE LEN(WDOC) = 3 AND WDOC < '3' ");
    else if (bForSpec || bForWordESKD)
        where = QStringLiteral("WHERE (LEN(WDOC) > 3 AND WDOC > '2') OR WDOC > '3' ");
    else if (bforWordSPDS)
        where = QStringLiteral("WHERE SPDS <> 0 ");
    return Connected(QStringLiteral("DocTypeFromDB"), empty, [&]() -> DocTypeArray {
        if (!records)
            Fld(QStringLiteral("TDOCS"), fld); // the listed column must be one of TDOCS
        jet::Recordset rs = Query(QStringLiteral("SELECT * FROM TDOCS ") + where + QStringLiteral("ORDER BY NUMB;"));
        if (rs.AtEnd())
            throw jet::JetError(QString::fromLatin1(kNoCurrentRecord));
        if (records) {
            basic::StrArray2 arr;
            for (int row = 0; !rs.AtEnd(); rs.MoveNext(), ++row) {
                const QString tdoc = FieldText(rs, QStringLiteral("TDOC"));
                QStringList cells(kRecordUb + 1);
                cells[0] = FieldText(rs, QStringLiteral("TDOC_ID"));
                cells[4] = FieldText(rs, QStringLiteral("CDOC"));
                cells[5] = tdoc;
                cells[6] = TextFromLineAndBreaks(tdoc, FieldText(rs, QStringLiteral("SP")));
                cells[7] = FieldText(rs, QStringLiteral("SDOC"));
                cells[9] = FieldText(rs, QStringLiteral("GDOC"));
                cells[10] = FieldText(rs, QStringLiteral("NUMB"));
                cells[kWeightCell] = FieldText(rs, QStringLiteral("WDOC"));
                quorvanet::PutRow(arr, row, cells);
            }
            return arr;
        }
        QStringList list;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            if (rs.IsNull(fld))
                continue;
            QString text = FieldText(rs, fld);
            QString none;
            // A name shared by several types gets its code, so that the
            // user can tell them apart and the code can be read back.
            if (RecordsCount(QStringLiteral("TDOCS"), QStringLiteral("TDOC"), text, none, none, none, none) > 1)
                text += QStringLiteral("   ") + FieldText(rs, QStringLiteral("CDOC"));
            list.append(text);
        }
        return list;
    });
}

QString clsQuorvanet::DocumCodeByDocumType(const QString& sTdoc, const QString& sCdoc)
{
    // A list entry of a shared name carries its code after three blanks.
    const int blanks = basic::InStr(sTdoc, QStringLiteral("   "));
    if (blanks > 0)
        return basic::Trim(basic::Mid(sTdoc, blanks));
    QString result;
    return Connected(QStringLiteral("DocumCodeByDocumType"), result, [&] {
        QString none;
        const qint32 count =
            RecordsCount(QStringLiteral("TDOCS"), QStringLiteral("TDOC"), sTdoc, none, none, none, none);
        if (count > 1)
            return sCdoc; // an ambiguous name leaves the caller's code
        if (count == 1) {
            jet::Recordset rs = Query(QStringLiteral("SELECT CDOC FROM TDOCS WHERE TDOC = ?;"), {sTdoc});
            if (rs.AtEnd())
                throw jet::JetError(QString::fromLatin1(kNoCurrentRecord));
            if (rs.IsNull(0))
                throw basic::BasicError(94, QStringLiteral("Invalid use of Null"));
            result = rs.Value(0).toString();
        }
        return result;
    });
}

QString clsQuorvanet::DocumTypeByDocumCode(const QString& sCdoc)
{
    QString result;
    if (sCdoc.isEmpty())
        return result; // no type has an empty code worth naming
    return Connected(QStringLiteral("DocumTypeByDocumCode"), result, [&] {
        jet::Recordset rs =
            Query(QStringLiteral("SELECT TDOC FROM TDOCS WHERE CDOC = ? ORDER BY TDOC_ID;"), {sCdoc});
        if (!rs.AtEnd()) {
            if (rs.IsNull(0))
                throw basic::BasicError(94, QStringLiteral("Invalid use of Null"));
            result = rs.Value(0).toString();
        }
        return result;
    });
}

void clsQuorvanet::SortTDocByWeight(basic::StrArray2& arrTDoc, qint32 l, qint32 h)
{
    desktop::Guarded(desktop::OnError::Kept(), [&] { SortByWeight(arrTDoc, l, h); });
}

qint32 clsQuorvanet::DocTypeShift(const QString& sID, const QString& sNumb, basic::StrArray2& arrTDocDB)
{
    qint32 result = 0;
    return Connected(QStringLiteral("DocTypeShift"), result, [&] {
        const QString update = QStringLiteral("UPDATE TDOCS SET NUMB = ? WHERE TDOC_ID = ?;");
        if (!sID.isEmpty() && !sNumb.isEmpty()) {
            result = Execute(update, {sNumb, TypeId(sID)});
            return result;
        }
        // Renumber every type in the standard order; the caller's array
        // stays sorted.
        const int last = arrTDocDB.UBound(2);
        SortByWeight(arrTDocDB, 0, last);
        for (int i = 0; i <= last; ++i) {
            const QString numb = QStringLiteral("%1").arg(qMin(i, 999), 3, 10, QLatin1Char('0'));
            result += Execute(update, {numb, TypeId(arrTDocDB(0, i))});
        }
        return result;
    });
}

qint32 clsQuorvanet::DocTypeShiftPair(const QString& sIdA, const QString& sNumbA, const QString& sIdB,
                                      const QString& sNumbB)
{
    // Two separate writes would leave two types with one number when the
    // second fails; the pair is one change.
    return Connected(QStringLiteral("DocTypeShift"), qint32(0), [&]() -> qint32 {
        if (sIdA.isEmpty() || sNumbA.isEmpty() || sIdB.isEmpty() || sNumbB.isEmpty())
            return 0;
        const QString update = QStringLiteral("UPDATE TDOCS SET NUMB = ? WHERE TDOC_ID = ?;");
        jet::Transaction transaction(Db());
        if (Execute(update, {sNumbA, TypeId(sIdA)}) != 1 || Execute(update, {sNumbB, TypeId(sIdB)}) != 1)
            return 0; // rolled back
        transaction.Commit();
        return 2;
    });
}
