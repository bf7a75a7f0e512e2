// Change notices of the sibling change-notice program, which keeps them in
// ECO_CONT and ECO_ATTR of the same database; this library only reads them.
#include "quorvanet/clsQuorvanet.h"

#include "platform/basic/Compare.h"
#include "platform/basic/Like.h"

namespace {

// Between the notice number and the change number; the title block editor
// splits the text at the first run of three blanks.
const QString kSeparator = QStringLiteral("   ");

} // namespace

QString clsQuorvanet::LastEcoIzme(const QString& sOboz)
{
    QString result;
    return Connected(QStringLiteral("LastEcoIzme"), result, [&] {
        // The tables exist only where the change-notice program is installed.
        if (!TableIsExist(QStringLiteral("ECO_CONT")) || !TableIsExist(QStringLiteral("ECO_ATTR")))
            return result;
        // The columns other than ECO_ID and OBOZ are named without a table:
        // each lives in one of the two, whichever the program chose.
        jet::Recordset rs = Query(
            QStringLiteral("SELECT IZME, CODE, NUMB, NKIT, CKIT, YY FROM ECO_CONT INNER JOIN ECO_ATTR"
                           " ON ECO_CONT.ECO_ID = ECO_ATTR.ECO_ID"
                           " WHERE ECO_CONT.OBOZ = ? AND ISDATE(VYPD) = 0 ORDER BY IZME;"),
            {sOboz});
        // Every row replaces the text, so the last one, of the greatest
        // change number, is what remains.
        for (; !rs.AtEnd(); rs.MoveNext()) {
            if (sOboz.isEmpty())
                continue;
            result = NotiByParts(FieldText(rs, 1), FieldText(rs, 2), FieldText(rs, 3), FieldText(rs, 4),
                                 FieldText(rs, 5))
                + kSeparator + FieldText(rs, 0);
        }
        return result;
    });
}

QString clsQuorvanet::NotiByParts(const QString& sCode, const QString& sNumb, const QString& sNKit,
                                  const QString& sCKit, const QString& sYY)
{
    // A kit of more than one notice, by a comparison of the texts by code:
    // "2" and "10" are kits, "1", "0", "01" and "" are not.
    const QString kit = basic::StrComp(sCKit, QStringLiteral("1")) > 0
        ? QStringLiteral(".") + sNKit + QStringLiteral("/") + sCKit
        : QString();
    if (basic::Like(sCode, QStringLiteral("[А-Я][А-Я][А-Я][А-Я].#[А-Я]")))
        return sCode + QStringLiteral("-") + sNumb + kit;
    if (basic::Like(sCode, QStringLiteral("[А-Я][А-Я][А-Я][А-Я]")))
        return sCode + QStringLiteral(".") + sNumb + kit + QStringLiteral("-") + sYY;
    return QString();
}
