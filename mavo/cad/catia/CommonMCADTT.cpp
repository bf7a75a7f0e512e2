#include "mavo/cad/catia/CommonMCADTT.h"

#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/SpecItems.h"
#include "platform/basic/Text.h"
#include "platform/desktop/MsgBox.h"

#include <algorithm>

namespace {

const QString kBr = QStringLiteral("<Br/>");
const QString kCrLf = QStringLiteral("\r\n");
const QString kRowStart = QStringLiteral("   "); // three blanks open every point's row
constexpr int kMaxStars = 4;

// The editor's list shows a line break as blank, pilcrow, blank.
QString ListBreak() { return QLatin1Char(' ') + basic::Chr(182) + QLatin1Char(' '); }

// Five blanks before every continuation row, none under TTIndentedLine.
QString ContinuationIndent() { return gbTTIndentedLine ? QString() : basic::Space(5); }

QString Quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// The star level (1 to 4) of a starred point, 0 for any other text.
int StarLevel(const QString& sItem)
{
    const int m = StarsCount(sItem);
    if (m < 1 || m > kMaxStars)
        return 0;
    const QString rest = sItem.mid(m);
    return rest.startsWith(QStringLiteral("Размер")) || rest.startsWith(QStringLiteral(" Размер")) ? m : 0;
}

int LevelCount(int level, int a1c, int a2c, int a3c, int a4c)
{
    const int counts[kMaxStars] = {a1c, a2c, a3c, a4c};
    return counts[level - 1];
}

} // namespace

int TT_RowsCount(const QString& sText)
{
    const QString text = basic::Trim(sText);
    return text.isEmpty() ? 0 : int(text.split(kBr).size());
}

QString TT_TextAssemble(const QStringList& arrTextTT, const QString& sBr)
{
    const QString indent = ContinuationIndent();
    const qsizetype n = arrTextTT.size() - 1;
    QString text;
    try {
        if (n == 0 && !arrTextTT[0].isEmpty()) {
            QString t = arrTextTT[0];
            t.replace(ListBreak(), sBr).replace(sBr, sBr + indent);
            text = kRowStart + t;
        } else {
            int k = 0;
            for (qsizetype j = 0; j <= n; ++j) {
                QString t = arrTextTT[j];
                if (t.isEmpty())
                    continue;
                t.replace(ListBreak(), sBr).replace(sBr, sBr + indent);
                ++k;
                if (k == 1) {
                    // The first point's continuation rows stand one indent
                    // deeper, under its text once the number is put in front.
                    text = kRowStart + t.replace(sBr, sBr + indent);
                    continue;
                }
                if (k == 2)
                    text = kRowStart + QStringLiteral("1. ") + basic::Trim(text) + sBr;
                text += kRowStart + QString::number(k) + QStringLiteral(". ") + t;
                if (j != n)
                    text += sBr;
            }
        }
        // Empty points at the end leave a separator behind; with it go the
        // outer blanks of the whole text.
        if (!sBr.isEmpty() && text.endsWith(sBr)) {
            text.chop(sBr.size());
            text = basic::Trim(text);
        }
        // Lettered sub-points ("а) ") stand five blanks in.
        for (int code = 224; code <= 255; ++code) {
            const QString subPoint = basic::Chr(code) + QStringLiteral(") ");
            text.replace(sBr + subPoint, sBr + basic::Space(5) + subPoint);
        }
    } catch (...) {
    }
    return text;
}

bool TT_TextBlocks(QStringList& arrTextTT, QString& sTT1, QString& sTT2, int nDimsCount, int a1c, int a2c,
                   int a3c, int a4c, int iRowsCount1)
{
    for (QString& item : arrTextTT)
        item = TT_ItemCheck(item, nDimsCount, a1c, a2c, a3c, a4c);
    const QString s = TT_TextAssemble(arrTextTT, kBr);
    if (s.isEmpty())
        return false;
    const int g = TT_RowsCount(s);
    if (iRowsCount1 == 0) {
        sTT2 = s;
    } else if (iRowsCount1 > 0 && iRowsCount1 < g) {
        int p = 0;
        for (int row = 1; row <= iRowsCount1; ++row)
            p = basic::InStr(p + 1, s, kBr);
        sTT1 = basic::RTrim(basic::Left(s, p - 1));
        sTT2 = basic::RTrim(basic::Mid(s, p + int(kBr.size())));
    } else {
        sTT1 = s;
    }
    return true;
}

QStringList TT_TextToItems(const QString& sTT1, const QString& sTT2, bool bCheckDimAster, int nDimsCount, int a1c,
                           int a2c, int a3c, int a4c)
{
    QString text = !sTT1.isEmpty() && !sTT2.isEmpty() ? sTT1 + kBr + sTT2 : sTT1.isEmpty() ? sTT2 : sTT1;
    if (text.isEmpty())
        return QStringList{QString()};
    // The doubled indent of the first point goes first, so that it goes whole.
    text = basic::Trim(text.replace(kBr + basic::Space(10), kBr));
    text = basic::Trim(text.replace(kBr + basic::Space(5), kBr));
    QStringList items = text.split(kBr + kRowStart);
    if (items.size() >= 2) {
        for (QString& item : items) {
            // A ". " within the first four characters ends the point's number.
            const int p = basic::InStr(item, QStringLiteral(". "));
            if (p >= 5)
                continue;
            item = basic::Trim(p == 0 ? item : basic::Mid(item, p + 2));
            if (bCheckDimAster)
                item = TT_ItemCheck(item, nDimsCount, a1c, a2c, a3c, a4c);
        }
    }
    TT_DimsCheckReport(items, a1c, a2c, a3c, a4c);
    return items;
}

QString TT_ItemCheck(const QString& sItem, int nDimsCount, int a1c, int a2c, int a3c, int a4c)
{
    const int level = StarLevel(sItem);
    if (level == 0)
        return sItem;
    const int count = LevelCount(level, a1c, a2c, a3c, a4c);
    if (nDimsCount == 0 || count == 0) {
        const QString question = nDimsCount == 0 ? QStringLiteral("Исключить из техничеких требований пункт: ")
                                                 : QStringLiteral("Исключить из ТТ пункт: ");
        const QString prompt = QStringLiteral("Внимание! Размеры для пункта ") + Quoted(sItem) +
                               QStringLiteral(" не найдены.") + kCrLf + kCrLf + question + Quoted(sItem) +
                               QStringLiteral(" ?");
        if (desktop::MsgBox(prompt, desktop::vbYesNo | desktop::vbExclamation) == desktop::vbYes)
            return QString();
        return sItem;
    }
    QString item = sItem;
    const QString singular = QStringLiteral("*Размер");
    const QString plural = QStringLiteral("*Размеры");
    if (count > 1 && item.contains(singular) && !item.contains(plural))
        item.replace(singular, plural);
    else if (count == 1 && item.contains(plural))
        item.replace(plural, singular);
    return item;
}

QString TT_DimsCheckReport(const QStringList& arrTextTT, int a1c, int a2c, int a3c, int a4c)
{
    QString report;
    for (int level = 1; level <= kMaxStars; ++level) {
        qsizetype found = -1;
        for (qsizetype i = 0; i < arrTextTT.size() && found < 0; ++i) {
            if (StarLevel(arrTextTT[i]) == level)
                found = i;
        }
        const bool hasPoint = found >= 0;
        const bool hasDims = LevelCount(level, a1c, a2c, a3c, a4c) > 0;
        if (hasPoint == hasDims)
            continue;
        if (!report.isEmpty())
            report += kCrLf;
        if (hasPoint)
            report += kCrLf + QStringLiteral("Не найдены размеры для пункта ТТ: ") +
                      Quoted(QString::number(found + 1) + QStringLiteral(". ") + arrTextTT[found]);
        else
            report += kCrLf + QStringLiteral("Отсутствует пункт ТТ для размеров, помеченных ") +
                      Quoted(QString(level, QLatin1Char('*')));
    }
    if (report.isEmpty())
        return QString();
    const QString message = QStringLiteral("Внимание!") + kCrLf + report;
    desktop::MsgBox(message, desktop::vbExclamation);
    return message;
}

QList<qint16> TT_ReferencesSorted(std::span<qint16> numbers)
{
    if (numbers.empty() || numbers[0] <= 0)
        return {0};
    const int count = int(std::find(numbers.begin(), numbers.end(), qint16(0)) - numbers.begin());
    IntArraySort(numbers, 0, count - 1);
    return QList<qint16>(numbers.begin(), numbers.begin() + count);
}

int StarsCount(const QString& sText)
{
    int n = 0;
    while (n < sText.size() && sText[n] == QLatin1Char('*'))
        ++n;
    return n;
}

int TT_DimensionStars(const QString& sText)
{
    if (!sText.endsWith(QLatin1Char('}')))
        return 0;
    qsizetype at = sText.size() - 2;
    int stars = 0;
    while (at >= 0 && sText[at] == QLatin1Char('*')) {
        ++stars;
        --at;
    }
    return at >= 0 && stars <= kMaxStars ? stars : 0;
}

namespace {

// Here block 1 stands, and its offsets are measured, 2 mm higher than its
// base point: clear of the top line of the graphs (74 mm).
constexpr double kTT1Bottom = kTTBlock1Up + 2;
// The blocks' width, the title block's; the frame's lines and the gap that
// block 1 keeps to them.
constexpr double kTTWidth = 185;
constexpr double kFrameLeft = 20;
constexpr double kFrameRight = 5;
constexpr double kTTGap = 2;

} // namespace

TTBlockPlace TT_BlockPlace(int block, double W, double dXoffset, double dYoffset)
{
    if (block == 2)
        return {W - kTTBlock2FromRight + dXoffset, kTTBlock2Up + dYoffset, kTTWidth};
    TTBlockPlace place;
    place.x = std::max(W - kTTBlock1FromRight + dXoffset, kFrameLeft + kTTGap);
    place.y = kTT1Bottom + dYoffset;
    place.width = std::max(0.0, std::min(kTTWidth, W - kFrameRight - kTTGap - place.x));
    return place;
}

void TT_BlockOffsets(int block, double W, double x, double y, double& dXoffset, double& dYoffset)
{
    dXoffset = std::max(0.0, x - (W - (block == 2 ? kTTBlock2FromRight : kTTBlock1FromRight)));
    dYoffset = std::max(0.0, y - (block == 2 ? kTTBlock2Up : kTT1Bottom));
}
