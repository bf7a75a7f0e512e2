// The technical-requirements store: groups and points of table TTS and the
// forty storages (columns ST00 to ST39, names in TTSTORS).
#include "quorvanet/clsQuorvanet.h"

#include "platform/basic/Basic.h"
#include "quorvanet/ArrayRows.h"
#include "quorvanet/LikeText.h"

namespace {

// Rows with these ids are reserved: point and storage reads and the clearing
// of a storage leave them alone.
constexpr qint32 kLastReservedId = 11;
constexpr int kStorageCount = 40;

// The storage column of a checked storage number, "ST" and two digits. Only
// a number from 0 to 39 names a column; anything else never reaches a
// statement.
QString StorageColumn(int number)
{
    if (number < 0 || number >= kStorageCount)
        throw jet::JetError(QStringLiteral("no such storage: %1 (storages are 0 to 39)").arg(number));
    return QStringLiteral("ST%1").arg(number, 2, 10, QLatin1Char('0'));
}

// A storage given as its two digits ("00" to "39").
QString StorageColumn(const QString& twoDigits)
{
    const bool digits = twoDigits.size() == 2 && twoDigits.at(0).isDigit() && twoDigits.at(1).isDigit()
        && twoDigits.at(0).unicode() < 128 && twoDigits.at(1).unicode() < 128;
    if (!digits)
        throw jet::JetError(QStringLiteral("no such storage: \"%1\" (storages are \"00\" to \"39\")").arg(twoDigits));
    return StorageColumn(twoDigits.toInt());
}

// The text of a column that must hold one; a Null there fails the read.
QString RequiredText(const jet::Recordset& rs, const QString& field)
{
    if (rs.IsNull(field))
        throw basic::BasicError(94, QStringLiteral("Invalid use of Null"));
    return rs.Value(field).toString();
}

// The empty result of a read: one row of empty texts.
basic::StrArray2 EmptyRow(int ubCol)
{
    return basic::StrArray2(ubCol, 0);
}

// The rows of a read as pairs (cell 0, cell 1) that readCells gives for
// each; one row of empty texts when the read has none.
template <class ReadCells>
basic::StrArray2 PairRows(jet::Recordset& rs, const ReadCells& readCells)
{
    basic::StrArray2 arr = EmptyRow(1);
    for (int row = 0; !rs.AtEnd(); rs.MoveNext(), ++row)
        quorvanet::PutRow(arr, row, readCells());
    return arr;
}

// The next row of a points array: the id, the text and the group code.
void AppendPoint(basic::StrArray2& arr, const QString& id, const QString& text, const QString& group)
{
    quorvanet::PutRow(arr, arr.IsEmpty() ? 0 : arr.UBound(2) + 1, {id, text, group});
}

} // namespace

basic::StrArray2 clsQuorvanet::TTGroups()
{
    return Connected(QStringLiteral("TTGroups"), basic::StrArray2(), [&] {
        jet::Recordset rs = Query(QStringLiteral(
            "SELECT GRP_NUMB, GRP_NAME FROM TTS WHERE (NOT ISNUMERIC(GRP_NAME)) AND (LEN(GRP_NAME)>0) "
            "AND (GRP_NAME IS NOT NULL) ORDER BY GRP_NUMB;"));
        return PairRows(rs, [&rs]() -> QStringList {
            return {RequiredText(rs, QStringLiteral("GRP_NUMB")), rs.Value(QStringLiteral("GRP_NAME")).toString()};
        });
    });
}

basic::StrArray2 clsQuorvanet::TTPointsFromDB(const QString& sGroup)
{
    return Connected(QStringLiteral("TTPointsFromDB"), basic::StrArray2(), [&] {
        jet::Recordset rs = Query(
            QStringLiteral("SELECT TT_ID, TT, GRP_NUMB FROM TTS WHERE TT_ID > %1 AND GRP_NUMB LIKE ? "
                           "ORDER BY TT;").arg(kLastReservedId),
            {quorvanet::LikeLiteral(sGroup) + QLatin1Char('%')});
        basic::StrArray2 arr;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            if (rs.IsNull(QStringLiteral("TT")))
                continue; // group rows and empty rows are no points
            AppendPoint(arr, FieldText(rs, QStringLiteral("TT_ID")), rs.Value(QStringLiteral("TT")).toString(),
                        rs.Value(QStringLiteral("GRP_NUMB")).toString());
        }
        return arr.IsEmpty() ? EmptyRow(2) : arr;
    });
}

qint32 clsQuorvanet::TTPointInToDB(const QString& txt, qint32& rid, const QString& sGrp)
{
    qint32 result = -1;
    return Connected(QStringLiteral("TTPointInToDB"), result, [&] {
        if (txt.isEmpty()) {
            result = Execute(QStringLiteral("DELETE FROM TTS WHERE TT_ID = ?;"), {rid});
        } else if (rid <= kLastReservedId) {
            QString none;
            if (RecordsCount(QStringLiteral("TTS"), QStringLiteral("TT"), txt, none, none, none, none) != 0)
                return result; // the text exists already, or the count failed
            result = Execute(QStringLiteral("INSERT INTO TTS (TT, GRP_NUMB) VALUES (?, ?);"), {txt, sGrp});
        } else {
            // A point's text is its second key: a change to the text of
            // another point would make two rows answer to one text.
            jet::Recordset rs = Query(
                QStringLiteral("SELECT COUNT(*) FROM TTS WHERE TT = ? AND TT_ID <> ?;"), {txt, rid});
            if (rs.Value(0).toLongLong() != 0)
                return result;
            rs.Close();
            result = Execute(QStringLiteral("UPDATE TTS SET TT = ? WHERE TT_ID = ?;"), {txt, rid});
        }
        if (rid == 0 && result == 1) {
            rid = IDFromDB(QStringLiteral("TTS"), QStringLiteral("TT_ID"), QStringLiteral("TT"), txt);
        }
        return result;
    });
}

basic::StrArray2 clsQuorvanet::TTStorageFromDB(qint16 iNumStor)
{
    return Connected(QStringLiteral("TTStorageFromDB"), basic::StrArray2(), [&] {
        const QString column = StorageColumn(iNumStor);
        jet::Recordset rs = Query(
            QStringLiteral("SELECT TT_ID, TT, GRP_NUMB FROM TTS WHERE %1 > 0 AND TT_ID > %2 ORDER BY %1, TT_ID;")
                .arg(column)
                .arg(kLastReservedId));
        basic::StrArray2 arr;
        for (; !rs.AtEnd(); rs.MoveNext())
            AppendPoint(arr, FieldText(rs, QStringLiteral("TT_ID")), RequiredText(rs, QStringLiteral("TT")),
                        RequiredText(rs, QStringLiteral("GRP_NUMB")));
        return arr.IsEmpty() ? EmptyRow(2) : arr;
    });
}

qint16 clsQuorvanet::TTPointsGroupChange(const basic::StrArray2& arrPoints)
{
    qint32 moved = 0;
    // A failure rolls back: nothing moved.
    return Connected(QStringLiteral("TTPointsGroupChange"), qint16(0), [&]() -> qint16 {
        if (arrPoints(1, 0).isEmpty())
            return 0;
        // All points move or none: a failure half way must not split the
        // selection between two groups.
        jet::Transaction transaction(Db());
        for (int row = 0; row <= arrPoints.UBound(2); ++row) {
            const QString text = arrPoints(1, row);
            if (text.isEmpty())
                break;
            moved += Execute(QStringLiteral("UPDATE TTS SET GRP_NUMB = ? WHERE TT = ?;"), {arrPoints(2, row), text});
        }
        const qint16 result = basic::CInt(moved);
        transaction.Commit();
        return result;
    });
}

qint16 clsQuorvanet::TTSaveStorageInToDB(const QStringList& arrTextTT, const QString& sNumStor)
{
    qint32 positioned = 0;
    // A failure rolls back: the storage keeps its former points.
    return Connected(QStringLiteral("TTSaveStorageInToDB"), qint16(0), [&]() -> qint16 {
        const QString column = StorageColumn(sNumStor);
        if (arrTextTT.isEmpty())
            throw basic::BasicError(basic::errSubscript); // a list never dimensioned
        // Clearing and filling are one change: a failure in between must not
        // leave the storage empty.
        jet::Transaction transaction(Db());
        Execute(QStringLiteral("UPDATE TTS SET %1 = 0 WHERE TT_ID > %2;").arg(column).arg(kLastReservedId));
        if (arrTextTT.at(0).isEmpty()) {
            transaction.Commit();
            return 0; // the storage is left empty
        }
        for (int j = 0; j < arrTextTT.size(); ++j)
            positioned += Execute(QStringLiteral("UPDATE TTS SET %1 = ? WHERE TT = ?;").arg(column),
                                  {j + 1, arrTextTT.at(j)});
        const qint16 result = basic::CInt(positioned);
        transaction.Commit();
        return result;
    });
}

basic::StrArray2 clsQuorvanet::TTStorageNameFromDB()
{
    // The system's text for this failure names the storage read.
    return Connected(QStringLiteral("TTStorageFromDB"), basic::StrArray2(), [&] {
        jet::Recordset rs = Query(QStringLiteral(
            "SELECT STOR_NUMB, STOR_NAME FROM TTSTORS WHERE STOR_NUMB LIKE 'ST%' ORDER BY STOR_NUMB;"));
        return PairRows(rs, [&rs]() -> QStringList {
            return {FieldText(rs, QStringLiteral("STOR_NUMB")), FieldText(rs, QStringLiteral("STOR_NAME"))};
        });
    });
}

qint16 clsQuorvanet::TTStorageNameUpdate(const QString& sStorKey, const QString& sStorName)
{
    return Connected(QStringLiteral("TTStorageNameUpdate"), qint16(0), [&] {
        const qint32 changed = Execute(
            QStringLiteral("UPDATE TTSTORS SET STOR_NAME = ? WHERE STOR_NUMB = ?;"), {sStorName, sStorKey});
        return basic::CInt(changed);
    });
}
