#include "mavo/specification/window/RecordLineTexts.h"

#include "mavo/common/modCommon.h"

namespace {

const QString kZagotDlya = QStringLiteral("(Заготовка для");

} // namespace

QString LineCount(const QString& sText, qint32* lnCount)
{
    if (sText.isEmpty()) {
        if (lnCount)
            *lnCount = 0;
        return QStringLiteral("Текст отсутствует");
    }
    const qint32 n = qint32(sText.count(QLatin1String("\r\n"))) + 1;
    if (lnCount)
        *lnCount = n;
    if (n > 20)
        return QStringLiteral("Больше двадцати строк");
    // Russian agrees the noun with the number: 1, 2 to 4, 5 to 20.
    if (n == 1)
        return QStringLiteral("1 строка");
    if (n <= 4)
        return QStringLiteral("%1 строки").arg(n);
    return QStringLiteral("%1 строк").arg(n);
}

QString ZagotForOboz(const QString& str, QString* sOboz, QString* sWithOutZagotForOboz)
{
    if (sOboz)
        sOboz->clear();
    if (sWithOutZagotForOboz)
        sWithOutZagotForOboz->clear();
    const qsizetype open = str.indexOf(kZagotDlya);
    if (open < 0)
        return {};
    const qsizetype close = str.indexOf(u')', open + kZagotDlya.size());
    if (close < 0)
        return {};
    const QString part = str.mid(open, close - open + 1);
    if (sOboz)
        *sOboz = part.left(part.size() - 1).remove(kZagotDlya).trimmed();
    if (sWithOutZagotForOboz)
        *sWithOutZagotForOboz = DoubleSpacesRemove(QString(str).remove(open, part.size()));
    return part;
}
