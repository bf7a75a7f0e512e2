#include "mavo/drawing/modTTWinPos.h"

#include "platform/basic/Numbers.h"
#include "platform/basic/Text.h"

#include <QStringList>

namespace {

bool AllDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

double BarTop(const QString& text, double fallback)
{
    return AllDigits(text) ? text.toDouble() : fallback;
}

QString Whole(double value)
{
    return QString::number(basic::Round(value), 'f', 0);
}

} // namespace

TTWinPos TTWinPosFromTexts(const QString& sWinPos, const QString& sUpperY, const QString& sUnderY,
                           double screenWidth, double screenHeight)
{
    TTWinPos pos;
    pos.splitUpperY = BarTop(sUpperY, kTTSplitUpperDefault);
    pos.splitUnderY = BarTop(sUnderY, kTTSplitUnderDefault);
    const QStringList parts = sWinPos.split(QLatin1Char(','));
    bool valid = parts.size() == 4;
    for (const QString& part : parts) {
        const QString p = basic::Trim(part);
        valid = valid && AllDigits(p) && !p.startsWith(QLatin1Char('0'));
    }
    if (valid) {
        pos.left = basic::Trim(parts.at(0)).toDouble();
        pos.top = basic::Trim(parts.at(1)).toDouble();
        pos.width = basic::Trim(parts.at(2)).toDouble();
        pos.height = basic::Trim(parts.at(3)).toDouble();
    } else {
        pos = TTWinPos();
        pos.left = (screenWidth - kTTWinWidth) / 2;
        pos.top = (screenHeight - kTTWinHeight) / 2;
    }
    return pos;
}

TTWinPosTexts TTWinPosToTexts(const TTWinPos& pos, bool maximised, double screenWidth, double screenHeight)
{
    double left = pos.left, top = pos.top, width = pos.width, height = pos.height;
    if (maximised) {
        width *= 0.9;
        height *= 0.9;
        left = (screenWidth - width) / 2;
        top = (screenHeight - height) / 2;
    }
    return {QStringList{Whole(left), Whole(top), Whole(width), Whole(height)}.join(QLatin1Char(',')),
            QString::number(pos.splitUpperY, 'f', 0), QString::number(pos.splitUnderY, 'f', 0)};
}

int TTFontSizeFromText(const QString& sSize)
{
    return sSize == QLatin1String("10") ? 10 : 8;
}

bool TTLayout(const TTLayoutIn& in, TTLayoutOut& out)
{
    const double SH = in.scaleHeight, SW = in.scaleWidth, S = in.statusHeight, G = in.groupsHeight;
    auto ok = [](const TTRect& r) { return r.width >= 0 && r.height >= 0; };

    out.trees = {0, in.treeTop, in.tabStripWidth, SH - in.treeTop - S};
    out.picCmd = {SW - in.picCmd.width, in.picCmd.top, in.picCmd.width, SH - in.picCmd.top - S};
    const double L = in.txtPoint.left;
    const double W = out.picCmd.left - L;

    TTRect under = in.splitUnder;
    TTRect upper = in.splitUpper;
    under.top = std::min(under.top, SH - S - G - 1110 - under.height);
    upper.top = std::min(upper.top, under.top - 1180 - upper.height);

    out.lvTextTT = {L, in.lvTextTT.top, W, upper.top - in.lvTextTT.top};
    out.lvTextTTColumn3 = W - in.lvTextTTColumn1 - in.lvTextTTColumn2 - 255;

    const double Y0 = upper.Bottom();
    out.splitUpper = {L, upper.top, W, upper.height};
    out.txtPoint = {L, Y0, W, under.top - Y0 - 10};
    out.picDBTop = Y0 + 50;
    out.fraDBTop = Y0 - in.picCmd.top;

    const double Y1 = under.Bottom();
    out.splitUnder = {L, under.top, W, under.height};
    out.lvPoints = {L, Y1, W, SH - Y1 - G - S};
    out.lvPointsColumn1 = W - 315;
    out.cmdColumn1 = {out.lvPoints.left + 30, Y1 + 30, in.cmdColumn1.width, in.cmdColumn1.height};
    out.cmdColumn0 = {out.cmdColumn1.Right(), Y1 + 30, out.lvPointsColumn1 - 60, in.cmdColumn1.height};
    out.picSettsTop = Y1 - in.picCmd.top;

    out.icGroups = {in.icGroups.left, out.lvPoints.Bottom(), 0, in.icGroups.height};
    out.chkReplace = {out.lvPoints.Right() - in.chkReplace.width,
                      out.icGroups.top + 0.3 * (in.icGroups.height - in.chkReplace.height), in.chkReplace.width,
                      in.chkReplace.height};
    out.icGroups.width = out.chkReplace.left - in.icGroups.left - in.chkReplace.width / 2;
    out.lblPointsCountLeft = out.lvPoints.left + 20;
    out.lblPointsCountTop = out.lvPoints.Bottom() + 50;

    return ok(out.trees) && ok(out.picCmd) && ok(out.lvTextTT) && ok(out.txtPoint) && ok(out.lvPoints)
        && ok(out.cmdColumn0) && ok(out.icGroups) && out.lvTextTTColumn3 >= 0 && out.lvPointsColumn1 >= 0;
}

double TTSplitDragTop(int index, double barTop, double barHeight, double y, double lvTextTTTop, double txtPointTop,
                      double splitUnderTop, double lvPointsBottom)
{
    const double top = barTop + y - 0.4 * barHeight;
    const double lowest = index == 0 ? lvTextTTTop + barHeight + 2840 : txtPointTop + barHeight + 1180;
    const double highest = index == 0 ? splitUnderTop - 1180 - barHeight : lvPointsBottom - 1110;
    if (top < lowest)
        return lowest;
    return top > highest ? highest : top;
}
