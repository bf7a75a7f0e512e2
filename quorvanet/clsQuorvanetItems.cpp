// Standard items, purchased items and materials: the dictionary lists of the
// specification's sections, their sorts by standard, and the CAD material
// kept against a title-block material.
#include "quorvanet/clsQuorvanet.h"

#include "platform/basic/Basic.h"
#include "quorvanet/ArrayRows.h"
#include "quorvanet/IclsAttDoc.h"
#include "quorvanet/IclsFunc.h"
#include "quorvanet/LikeText.h"
#include "quorvanet/SortRows.h"

namespace {

constexpr int kItemUb = 4; // cells 0 to 4 of an item record

} // namespace

void clsQuorvanet::StanPrchMateFromDB(const QString& tbl, const QString& fld, const QString& fldCrLf,
                                      basic::StrArray2& arrRec, const QStringList& arrStd, bool bStan)
{
    desktop::Guarded(Shown(QStringLiteral("StanPrchMateFromDB")), [&] {
        // A standards list that was never dimensioned: arrRec stays as it was.
        if (arrStd.isEmpty())
            throw basic::BasicError(basic::errSubscript);
        arrRec.ReDim(kItemUb, 0);
        Bracket conn(*this);
        if (!conn.Ok())
            return;
        const QString name = Fld(tbl, fld);
        // The break list and the id are read by name below; both must exist.
        Fld(tbl, fldCrLf);
        Fld(tbl, fld + QStringLiteral("_ID"));
        // An item is standard when its name holds a chosen abbreviation with
        // a blank on each side; the abbreviation is matched as it is written.
        QStringList conditions;
        QVariantList params;
        for (const QString& s : arrStd) {
            conditions << name + QStringLiteral(" LIKE ?");
            params << QStringLiteral("% ") + quorvanet::LikeLiteral(s) + QStringLiteral(" %");
        }
        const QString standard = QLatin1Char('(') + conditions.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        QString where;
        if (bStan) {
            where = QStringLiteral(" WHERE ") + standard;
        } else if (tbl != QLatin1String("MATES")) {
            where = QStringLiteral(" WHERE NOT ") + standard; // a Null name meets neither
        } else {
            params.clear();
        }
        jet::Recordset rs = Query(QStringLiteral("SELECT * FROM ") + Tbl(tbl) + where + QStringLiteral(" ORDER BY ")
                                      + name + QLatin1Char(';'),
                                  params);
        int row = 0;
        for (; !rs.AtEnd(); rs.MoveNext()) {
            const QString text = FieldText(rs, fld);
            // Blanks for parts ("Заготовка ...") are no dictionary entries.
            if (text.isEmpty() || text.startsWith(QStringLiteral("Загот")))
                continue;
            quorvanet::PutRow(arrRec, row++,
                              {FieldText(rs, fld + QStringLiteral("_ID")), QString(), text,
                               TextFromLineAndBreaks(text, FieldText(rs, fldCrLf)),
                               fld == QLatin1String("MATE") ? FieldText(rs, QStringLiteral("UNIT")) : QString()});
        }
        rs.Close();
        conn.End();
        if (bStan)
            SortItemsByStan(arrRec, arrStd);
    });
}

void clsQuorvanet::SortByStan(basic::StrArray2& arrStan, const QStringList& arrStd)
{
    desktop::Guarded(desktop::OnError::Kept(), [&] { SortItemsByStan(arrStan, arrStd); });
}

void clsQuorvanet::SortByStandard(basic::StrArray2& arrStan, const QStringList& arrStd, qint16 ub1, qint16 l,
                                  qint16 h)
{
    desktop::Guarded(desktop::OnError::Kept(), [&] { SortItemsByStandard(arrStan, arrStd, ub1, l, h); });
}

void clsQuorvanet::SortByNaimBeforeStandart(basic::StrArray2& arrStan, const QStringList& arrStd, qint16 ub1,
                                            qint16 l, qint16 h)
{
    desktop::Guarded(desktop::OnError::Kept(), [&] { SortItemsByNaim(arrStan, arrStd, ub1, l, h); });
}

QString clsQuorvanet::StandardKey(const basic::StrArray2& arrStan, int row, const QStringList& arrStd)
{
    return basic::Raised(Func().StanForSort(arrStan(2, row), arrStd));
}

void clsQuorvanet::SortItemsByStan(basic::StrArray2& arrStan, const QStringList& arrStd)
{
    const int last = arrStan.UBound(2);
    if (last <= 0)
        return;
    const qint16 ub1 = basic::CInt(arrStan.UBound(1));
    SortItemsByStandard(arrStan, arrStd, ub1, 0, basic::CInt(last));
    // Items of one standard and number, in the order of their names.
    int first = 0;
    QString runKey = StandardKey(arrStan, 0, arrStd);
    for (int row = 1; row <= last + 1; ++row) {
        const QString key = row <= last ? StandardKey(arrStan, row, arrStd) : QString();
        if (row <= last && key == runKey)
            continue;
        SortItemsByNaim(arrStan, arrStd, ub1, basic::CInt(first), basic::CInt(row - 1));
        first = row;
        runKey = key;
    }
}

void clsQuorvanet::SortItemsByStandard(basic::StrArray2& arrStan, const QStringList& arrStd, int ub1, int l, int h)
{
    quorvanet::QuickSortRows(arrStan, ub1, l, h, [&](int row) { return StandardKey(arrStan, row, arrStd); });
}

void clsQuorvanet::SortItemsByNaim(basic::StrArray2& arrStan, const QStringList& arrStd, int ub1, int l, int h)
{
    quorvanet::QuickSortRows(arrStan, ub1, l, h, [&](int row) {
        return basic::Raised(Func().NaimBeforeStanForSort(arrStan(2, row), arrStd));
    });
}

QString clsQuorvanet::MateAIByObozMate(const QString& sMate, QString& sPartDens)
{
    sPartDens.clear();
    QString result;
    if (sMate.isEmpty())
        return result;
    return Connected(QStringLiteral("MateAIByObozMate"), result, [&] {
        // Only a count of none skips the read; a failed count (-1) goes on to it.
        const qint32 count =
            RecordsCount(QStringLiteral("MATES"), QStringLiteral("MATE"), sMate, QString(), QString(), QString(), QString());
        if (count != 0) {
            jet::Recordset rs =
                Query(QStringLiteral("SELECT MATEAI, DENSAI FROM MATES WHERE MATE = ? ORDER BY MATE_ID;"), {sMate});
            if (!rs.AtEnd()) {
                result = FieldText(rs, 0);
                sPartDens = FieldText(rs, 1);
            }
        }
        return result;
    });
}

qint32 clsQuorvanet::MateAIToDB(IclsAttDoc& attDoc)
{
    const QString partMate = attDoc.aPartMate();
    const QString mate = attDoc.aMateDB();
    const QString dens = attDoc.aPartDens();
    if (partMate.isEmpty() || mate.isEmpty())
        return -1;
    return Connected(QStringLiteral("MateAIToDB"), qint32(-1), [&] {
        // Only a material that MATES knows is changed; none is added.
        return Execute(QStringLiteral("UPDATE MATES SET MATEAI = ?, DENSAI = ? WHERE MATE = ?;"),
                       {partMate, dens, mate});
    });
}
