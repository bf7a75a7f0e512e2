#include "platform/excel/Colour.h"

#include "platform/excel/ExcelConstants.h"
#include "platform/excel/ExcelErrors.h"

#include <climits>

namespace excel::detail {
namespace {

// Index 1 to 56 as RRGGBB: the indexed colours 8 to 63 of the default
// Office Open XML palette.
constexpr int kPalette[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000,
    0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF,
    0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000,
    0x008080, 0x0000FF, 0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966,
    0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,
};

} // namespace

int RrggbbToVb(int rgb) { return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16); }

int PaletteColor(int index) { return index >= 1 && index <= 56 ? RrggbbToVb(kPalette[index - 1]) : 0; }

int Colour::VbColor() const
{
    if (IsRgb())
        return m_code;
    if (IsIndex())
        return PaletteColor(PaletteIndex());
    return IsNone() ? 0xFFFFFF : 0;
}

int Colour::ColorIndex() const
{
    if (!IsRgb())
        return IsIndex() ? PaletteIndex() : m_code;
    const int r = m_code & 0xFF, g = (m_code >> 8) & 0xFF, b = (m_code >> 16) & 0xFF;
    int best = 1;
    int bestDistance = INT_MAX;
    for (int i = 1; i <= 56; ++i) {
        const int c = PaletteColor(i);
        const int dr = (c & 0xFF) - r, dg = ((c >> 8) & 0xFF) - g, db = ((c >> 16) & 0xFF) - b;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

Colour LineColourOfIndex(int index)
{
    if (index == 0 || index == xlColorIndexAutomatic)
        return Colour::Automatic();
    if (index >= 1 && index <= 56)
        return Colour::Index(index);
    Raise(Fault::BadValue);
}

} // namespace excel::detail
