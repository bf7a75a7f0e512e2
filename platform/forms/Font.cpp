#include "platform/forms/Font.h"

#include "platform/forms/Twips.h"

#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>

namespace forms {

QFont MakeFont(const QString& family, double points, bool bold, bool underline)
{
    QFont font;
    font.setFamilies({family, QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

QFont DefaultFont()
{
    return MakeFont(QStringLiteral("MS Sans Serif"), 8.25);
}

double TextWidth(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest * TwipsPerPixelX;
}

double TextHeight(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    return metrics.height() * (text.count(QLatin1Char('\n')) + 1) * TwipsPerPixelY;
}

QColor VbColor(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace forms
