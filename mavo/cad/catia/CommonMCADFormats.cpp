#include "mavo/cad/catia/CommonMCADFormats.h"

#include <cmath>

std::array<std::array<double, 2>, kFormatsCount> gdArrFormatSizes;
std::array<QString, kFormatsCount> gsArrFormatNames;

namespace {

struct FormatRow {
    const char* name;
    double shortSide; // mm
    double longSide;  // mm
};

// The look-up returns the first match, so the order is part of the
// behaviour: A1 (594 x 841) comes before A4x4 (297 x 841).
constexpr FormatRow kFormats[kFormatsCount] = {
    {"A0", 841, 1189},   {"A1", 594, 841},    {"A2", 420, 594},    {"A3", 297, 420},    {"A4", 210, 297},
    {"A5", 148, 210},    {"A4x3", 297, 630},  {"A4x4", 297, 841},  {"A4x5", 297, 1051}, {"A4x6", 297, 1261},
    {"A4x7", 297, 1471}, {"A4x8", 297, 1682}, {"A4x9", 297, 1892}, {"A3x3", 420, 891},  {"A3x4", 420, 1189},
    {"A3x5", 420, 1486}, {"A3x6", 420, 1783}, {"A3x7", 420, 2080}, {"A2x3", 594, 1261}, {"A2x4", 594, 1682},
    {"A2x5", 594, 2102}, {"A1x3", 841, 1783}, {"A1x4", 841, 2378}, {"A0x2", 1189, 1682}, {"A0x3", 1189, 2523},
};

// The formats of the template list, in its order (A5 has none).
constexpr const char* kTemplateFormats[] = {
    "A0",   "A0x2", "A0x3", "A1",   "A1x3", "A1x4", "A2",   "A2x3", "A2x4", "A2x5", "A3",   "A3x3",
    "A3x4", "A3x5", "A3x6", "A3x7", "A4",   "A4x3", "A4x4", "A4x5", "A4x6", "A4x7", "A4x8", "A4x9",
};

constexpr double kTolerance = 2.0; // mm; a difference of exactly 2 does not match

bool Near(double size, double side) { return std::fabs(size - side) < kTolerance; }

} // namespace

void FormatsTableInit()
{
    for (int i = 0; i < kFormatsCount; ++i) {
        gsArrFormatNames[std::size_t(i)] = QString::fromLatin1(kFormats[i].name);
        gdArrFormatSizes[std::size_t(i)] = {kFormats[i].shortSide, kFormats[i].longSide};
    }
}

QString FormatBySize(double a, double b)
{
    if (a == 0 || b == 0)
        return QString();
    for (int i = 0; i < kFormatsCount; ++i) {
        const auto& [shortSide, longSide] = gdArrFormatSizes[std::size_t(i)];
        if ((Near(b, shortSide) && Near(a, longSide)) || (Near(a, shortSide) && Near(b, longSide)))
            return gsArrFormatNames[std::size_t(i)];
    }
    return QString();
}

QStringList TitleBlockNamesList()
{
    QStringList names{QString()};
    for (const char* format : kTemplateFormats) {
        const QString base = QStringLiteral("ESKD_") + QString::fromLatin1(format);
        // A4 is made only upright: its portrait pair fills the landscape places too.
        const bool a4 = qstrcmp(format, "A4") == 0;
        const std::array<const char*, 4> suffixes =
            a4 ? std::array<const char*, 4>{"v1", "v2", "v1", "v2"} : std::array<const char*, 4>{"h1", "v1", "h2", "v2"};
        for (const char* suffix : suffixes)
            names.append(base + QString::fromLatin1(suffix));
    }
    return names;
}
