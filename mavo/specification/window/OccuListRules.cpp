#include "mavo/specification/window/OccuListRules.h"

#include "mavo/specification/engine/clsOccu.h"
#include "quorvanet/IclsFunc.h"

#include <algorithm>
#include <cmath>

namespace {

QString SectKey(const QString& sSect)
{
    static const char* const keys[][2] = {{"2", "sbor"}, {"3", "deta"}, {"4", "stan"}, {"5", "prch"},
                                          {"6", "mate"}, {"7", "komt"}, {"9", "othe"}};
    for (const auto& k : keys)
        if (sSect == QLatin1String(k[0]))
            return QLatin1String(k[1]);
    return {};
}

// The original's InStr(text, part) > 0: nothing is found in an empty text.
bool Holds(const QString& text, const QString& part) { return !text.isEmpty() && text.contains(part); }

} // namespace

QString IconKeyBySect(const QString& sSect, const QString& sFileName, const QString& sFullFileName,
                      const QString& sDirPj)
{
    const QString key = SectKey(sSect);
    if (sFileName.contains(QLatin1String("<Virtual Component>")))
        return QStringLiteral("vc") + key;
    if (sFileName.contains(QLatin1String("{Leader Note}")))
        return QStringLiteral("ln") + key;
    if (sFileName.isEmpty())
        return QStringLiteral("nocomp") + key;
    if (sFullFileName.startsWith(sDirPj, Qt::CaseInsensitive))
        return key;
    return key + QStringLiteral("_adop");
}

QString OccuIconKey(const clsOccu& rec, const QString& sDirPj)
{
    QString key = IconKeyBySect(rec.Sect, rec.FileName, rec.FullFileName, sDirPj);
    if (!rec.ThisVirtComp && (rec.ThisZagot || rec.ThisSubstitute))
        key += QStringLiteral("_lock");
    return key;
}

bool OccuCheckState(const clsOccu& rec, bool bForWiring)
{
    const bool included = !rec.LineNew.startsWith(QChar(0x2014)) && rec.Sect != QLatin1String("9");
    return included && (!bForWiring || rec.ForWiring());
}

double PoziColumnWidth(double width, const QString& text)
{
    const qsizetype L = text.size();
    if ((L == 3 || L == 4) && width < 550)
        return 550;
    if (L >= 5 && width < 700)
        return 700;
    return width;
}

bool TextIsEmpty(const QString& text)
{
    QString rest = text;
    rest.remove(QLatin1String("\r\n"));
    rest.remove(u' ');
    return rest.isEmpty();
}

OccuKind OccuKindOfKey(const QString& key)
{
    const auto has = [&](const char* part) { return key.contains(QLatin1String(part)); };
    OccuKind k;
    k.sb = has("sbor");
    k.de = has("deta");
    k.st = has("stan");
    k.pr = has("prch");
    k.ma = has("mate");
    k.ot = has("othe");
    k.vc = has("vc");
    k.ln = has("ln");
    k.lock = has("_lock");
    return k;
}

std::array<SectionButton, 6> SectionButtons(const OccuKind& k, bool S, bool R, bool Z, bool U, bool nameHasEqual)
{
    return {{
        {k.sb, (k.sb || (!R && !S && !k.ln)) && !Z},
        {k.de, (k.de || ((nameHasEqual || !S) && !R && !k.ln)) && !Z},
        {k.st, k.st || S},
        {k.pr, ((((!R || k.ma) && !S) || k.pr || k.ot) && !U) || Z},
        {k.ma, (((k.de || k.sb || k.st) && !R) || k.ma || k.pr || S || k.ot) && !U && !Z},
        {k.ot, ((!R && !S) || k.ot || k.pr || k.ma) && !Z},
    }};
}

QString SectionCaption(const QString& caption, bool on)
{
    if (on)
        return caption.toUpper();
    const QString lower = caption.toLower();
    return lower.left(2).toUpper() + lower.mid(2);
}

QString ThreadSizeOfFileName(const QString& sFileName, IclsFunc& func)
{
    const QStringList pieces = sFileName.split(u'M');
    if (pieces.size() != 2)
        return {};
    const QString number = func.ExtractRealNumber(pieces.at(1));
    return number.isEmpty() ? QString() : QStringLiteral("M") + number;
}

QStringList StanPickerEntries(const basic::StrArray2& arrStan, const QString& sStanWithNumb, const QString& sThread)
{
    QStringList entries;
    for (int row = 0; row <= arrStan.UBound(2); ++row) {
        const QString& text = arrStan(2, row);
        if (Holds(text, sStanWithNumb) && (sThread.isEmpty() || Holds(text, sThread)))
            entries << text;
    }
    return entries;
}

int RowUnderPointer(int topIndex, int yPixels, int rowHeightPixels, int count)
{
    const int below = rowHeightPixels > 0 ? yPixels / rowHeightPixels : 0;
    return std::clamp(std::max(topIndex, 1) + below, 1, std::max(count, 1));
}

int LastIndexAfterCheck(int topIndex, double listHeight, double rowHeight, int count)
{
    if (topIndex < 1)
        return 0;
    const long long rows = std::llround(rowHeight);
    const long long fit = rows > 0 ? std::llround(listHeight) / rows : 0;
    return int(std::min<long long>(topIndex + fit - 3, count));
}
