#include "mavo/cad/catia/CommonMCADTitleFit.h"

#include <QRegularExpression>

#include <cmath>

namespace {

constexpr double kCharacterWidth = 0.7; // × font
constexpr double kLinePitch = 1.4;      // × font
constexpr double kSmallestFont = 1.0;   // mm

// Half a millimetre kept clear of the cell's lines above and below, and
// the descenders below the last base line (the lines are centred on their
// capitals), on both sides.
constexpr double kClearance = 1.0;
constexpr double kDescent = 0.25; // × font

} // namespace

TitleCell TitleCellOf(const QString& sCode)
{
    // The name's part of graph 1 of the first-sheet form (the document
    // name has the lower part).
    if (sCode == QLatin1String("NAIM"))
        return {17, 3.5};
    return {};
}

QStringList TitleTextWrap(const QString& sText, double dWidth, double dFontSize)
{
    QStringList lines;
    const qsizetype fits = std::max<qsizetype>(1, qsizetype(std::floor(dWidth / (kCharacterWidth * dFontSize) + 1e-9)));
    for (const QString& given : sText.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        QString rest = given;
        while (rest.size() > fits) {
            qsizetype at = rest.lastIndexOf(QLatin1Char(' '), fits);
            if (at <= 0)
                at = rest.indexOf(QLatin1Char(' '), fits);
            if (at <= 0)
                break; // one word
            lines << rest.left(at);
            rest = rest.mid(at + 1);
        }
        lines << rest;
    }
    return lines;
}

double TitleTextFontToFit(const QString& sText, double dWidth, double dHeight, double dFontSize, int nMaxLines)
{
    const double room = dHeight - kClearance;
    for (int tenths = int(std::round(dFontSize * 10)); tenths > int(kSmallestFont * 10); --tenths) {
        const double font = tenths / 10.0;
        const qsizetype lines = TitleTextWrap(sText, dWidth, font).size();
        const double extent = font * (1 + 2 * kDescent) + kLinePitch * font * double(lines - 1);
        if ((nMaxLines <= 0 || lines <= nMaxLines) && extent <= room + 1e-9)
            return font;
    }
    return kSmallestFont;
}
