#include "mavo/specification/window/SpecWindowPlace.h"

#include <QStringList>
#include <cmath>
#include <optional>

namespace {

std::optional<double> Number(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString Whole(double twips) { return QString::number(std::llround(twips)); }

} // namespace

SpecWinRect SpecWinPlaceFromSetting(const QString& sWindowPosition, double screenWidth, double screenHeight)
{
    const QStringList parts = sWindowPosition.split(QLatin1Char(','));
    if (parts.size() == 4) {
        const auto left = Number(parts[0]), top = Number(parts[1]), width = Number(parts[2]),
                   height = Number(parts[3]);
        if (left && top && width && height)
            return {*left, *top, *width, *height};
    }
    return {(screenWidth - kSpecWinWidth) * 0.5, (screenHeight - kSpecWinHeight) * 0.5, kSpecWinWidth,
            kSpecWinHeight};
}

double SpecLeftFromSetting(const QString& sSpecLeft, double frameWidth)
{
    return Number(sSpecLeft).value_or(0.85 * frameWidth);
}

SpecWinPlaceTexts SpecWinPlaceToSettings(SpecWinState state, const SpecWinRect& window, double splitterLeft,
                                         double screenWidth, double screenHeight)
{
    SpecWinRect place = window;
    double specLeft = splitterLeft;
    switch (state) {
    case SpecWinState::Minimized:
        place = {(screenWidth - kSpecWinWidth) * 0.5, (screenHeight - kSpecWinHeight) * 0.5, kSpecWinWidth,
                 kSpecWinHeight};
        specLeft = 0.85 * window.width;
        break;
    case SpecWinState::Maximized:
        place.width = 0.9 * window.width;
        place.height = 0.9 * window.height;
        place.left = (screenWidth - place.width) * 0.5;
        place.top = (screenHeight - place.height) * 0.5;
        specLeft = 0.9 * splitterLeft;
        break;
    case SpecWinState::Normal:
        break;
    }
    return {QStringList{Whole(place.left), Whole(place.top), Whole(place.width), Whole(place.height)}.join(
                QLatin1Char(',')),
            QString::number(specLeft)};
}

double SplitterDragLeft(double splitterLeft, double x, const SplitterLimits& l)
{
    const double F = l.frameWidth, S = l.splitterWidth;
    double b = splitterLeft + x - 0.4 * S;
    if (l.gridAVisible && b < F - l.gridAWidth - S)
        b = F - l.gridAWidth - S;
    else if (l.gridBVisible && b < F - l.gridBWidth - S)
        b = F - l.gridBWidth - S;
    else if (b > F - l.lblSpecWidth - S - 80)
        b = F - l.lblSpecWidth - S - 80;
    if (l.tabsLeft + l.firstTabWidth > b)
        b = l.tabsLeft + l.firstTabWidth;
    return b;
}
