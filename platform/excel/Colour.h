#pragma once
// A colour as stored: automatic, none (fills only), an index of the
// 56-colour palette, or RGB. Packed into one int for the format entries.
#include <QtGlobal>

namespace excel::detail {

class Colour {
public:
    static Colour Automatic() { return Colour(kAutomatic); }
    static Colour None() { return Colour(kNone); }
    // 1 to 56.
    static Colour Index(int index) { return Colour(-index); }
    // VB's RGB long: red + 256 green + 65536 blue.
    static Colour Rgb(int vbColor) { return Colour(vbColor & 0xFFFFFF); }
    static Colour FromCode(int code) { return Colour(code); }

    int Code() const { return m_code; }
    bool IsAutomatic() const { return m_code == kAutomatic; }
    bool IsNone() const { return m_code == kNone; }
    bool IsIndex() const { return m_code < 0 && m_code >= -56; }
    bool IsRgb() const { return m_code >= 0; }
    int PaletteIndex() const { return IsIndex() ? -m_code : 0; }

    // VB's RGB long of the colour (automatic reads black).
    int VbColor() const;
    // The palette index: its own, the lowest with exactly that RGB, else the
    // nearest; automatic and none give their constants.
    int ColorIndex() const;

    bool operator==(const Colour&) const = default;

private:
    static constexpr int kAutomatic = -4105;
    static constexpr int kNone = -4142;
    explicit Colour(int code) : m_code(code) {}
    int m_code;
};

// A ColorIndex written to a font or a border: 0 and xlColorIndexAutomatic
// are automatic, 1 to 56 the palette's; another raises 1004.
Colour LineColourOfIndex(int index);

// The default palette: VB's RGB long of index 1 to 56.
int PaletteColor(int index);

// A file's RRGGBB as VB's RGB long (red in the low byte).
int RrggbbToVb(int rgb);

} // namespace excel::detail
