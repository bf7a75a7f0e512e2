#include "platform/excel/xlsx/FileColours.h"

#include "platform/excel/Colour.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace excel::detail {

namespace {

// Office's default scheme: lt1, dk1, lt2, dk2 (the file's theme order
// swaps light and dark), the six accents, the two link colours.
const std::vector<int> kDefaultTheme = {0xFFFFFF, 0x000000, 0xE7E6E6, 0x44546A, 0x4472C4, 0xED7D31,
                                        0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47, 0x0563C1, 0x954F72};

// A tint lightens (positive) or darkens (negative) the colour's luminance
// in HLS, as the file format defines it.
int Tinted(int rgb, double tint)
{
    if (tint == 0 || !std::isfinite(tint))
        return rgb;
    tint = std::clamp(tint, -1.0, 1.0);
    const double r = ((rgb >> 16) & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0, b = (rgb & 0xFF) / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    double h = 0, s = 0, l = (max + min) / 2;
    if (max != min) {
        const double d = max - min;
        s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
        h = max == r ? (g - b) / d + (g < b ? 6 : 0) : max == g ? (b - r) / d + 2 : (r - g) / d + 4;
        h /= 6;
    }
    l = tint < 0 ? l * (1 + tint) : l * (1 - tint) + tint;
    const auto hue = [](double p, double q, double t) {
        t = t < 0 ? t + 1 : t > 1 ? t - 1 : t;
        if (t < 1.0 / 6)
            return p + (q - p) * 6 * t;
        if (t < 0.5)
            return q;
        if (t < 2.0 / 3)
            return p + (q - p) * (2.0 / 3 - t) * 6;
        return p;
    };
    double rr = l, gg = l, bb = l;
    if (s != 0) {
        const double q = l < 0.5 ? l * (1 + s) : l + s - l * s, p = 2 * l - q;
        rr = hue(p, q, h + 1.0 / 3);
        gg = hue(p, q, h);
        bb = hue(p, q, h - 1.0 / 3);
    }
    const auto byte = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return (byte(rr) << 16) | (byte(gg) << 8) | byte(bb);
}

} // namespace

void FileColours::SetPalette(const QStringList& argb)
{
    m_palette.clear();
    for (const QString& colour : argb)
        m_palette.push_back(colour.right(6).toInt(nullptr, 16));
}

void FileColours::ReadTheme(const QByteArray& themePart)
{
    if (themePart.isEmpty())
        return;
    // The scheme lists dk1, lt1, dk2, lt2, accents and links; the theme
    // indexes of cells count lt1 first.
    static const QStringList kNames = {QStringLiteral("lt1"),      QStringLiteral("dk1"),      QStringLiteral("lt2"),
                                       QStringLiteral("dk2"),      QStringLiteral("accent1"),  QStringLiteral("accent2"),
                                       QStringLiteral("accent3"),  QStringLiteral("accent4"),  QStringLiteral("accent5"),
                                       QStringLiteral("accent6"),  QStringLiteral("hlink"),    QStringLiteral("folHlink")};
    std::vector<int> scheme = kDefaultTheme;
    QXmlStreamReader x(themePart);
    int current = -1;
    bool inScheme = false;
    while (!x.atEnd()) {
        const auto token = x.readNext();
        if (token == QXmlStreamReader::DTD)
            return; // no entities: a theme with a DTD is ignored
        if (token == QXmlStreamReader::EndElement && x.name() == u"clrScheme")
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == u"clrScheme") {
            inScheme = true;
            continue;
        }
        if (!inScheme)
            continue;
        const qsizetype named = kNames.indexOf(x.name().toString());
        if (named >= 0) {
            current = int(named);
        } else if (current >= 0 && x.name() == u"srgbClr") {
            scheme[size_t(current)] = x.attributes().value(QLatin1String("val")).toInt(nullptr, 16);
        } else if (current >= 0 && x.name() == u"sysClr") {
            scheme[size_t(current)] = x.attributes().value(QLatin1String("lastClr")).toInt(nullptr, 16);
        }
    }
    if (!x.hasError())
        m_theme = scheme;
}

int FileColours::Resolve(bool automatic, const QString& indexed, const QString& rgb, const QString& theme,
                         const QString& tint) const
{
    if (automatic)
        return Colour::Automatic().Code();
    const double shade = tint.toDouble();
    if (!indexed.isEmpty()) {
        const int i = indexed.toInt();
        if (i >= 0 && i < int(m_palette.size()))
            return Colour::Rgb(RrggbbToVb(Tinted(m_palette[size_t(i)], shade))).Code();
        // The default palette: 0 to 7 repeat the first eight of 8 to 63.
        if (i >= 8 && i <= 63)
            return Colour::Index(i - 7).Code();
        if (i >= 0 && i < 8)
            return Colour::Index(i + 1).Code();
        return Colour::Automatic().Code();
    }
    if (!theme.isEmpty()) {
        const std::vector<int>& scheme = m_theme.empty() ? kDefaultTheme : m_theme;
        const int i = theme.toInt();
        if (i >= 0 && i < int(scheme.size()))
            return Colour::Rgb(RrggbbToVb(Tinted(scheme[size_t(i)], shade))).Code();
        return Colour::Automatic().Code();
    }
    if (rgb.size() >= 6)
        return Colour::Rgb(RrggbbToVb(Tinted(rgb.right(6).toInt(nullptr, 16), shade))).Code();
    return Colour::Automatic().Code();
}

} // namespace excel::detail
