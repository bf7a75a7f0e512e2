#pragma once
// Geometry of windows and controls is kept in twips, as the original's code
// reads and writes it; the screen has 15 twips per pixel in x and in y.
#include <cmath>

namespace forms {

constexpr int TwipsPerPixelX = 15;
constexpr int TwipsPerPixelY = 15;

// Twips to whole pixels, halves away from zero (as the window system rounds).
inline int TwipsToPixelsX(double twips) { return int(std::lround(twips / TwipsPerPixelX)); }
inline int TwipsToPixelsY(double twips) { return int(std::lround(twips / TwipsPerPixelY)); }
inline double PixelsToTwipsX(int pixels) { return double(pixels) * TwipsPerPixelX; }
inline double PixelsToTwipsY(int pixels) { return double(pixels) * TwipsPerPixelY; }

// The twips last set, given back while the pixel value they made is
// unchanged, so that code reads back exactly what it set (1300 twips are
// 86.67 pixels).
struct ExactTwips {
    double value = 0;
    int pixels = 0;
    bool set = false;

    double Read(int pixelsNow, int twipsPerPixel) const
    {
        return set && pixels == pixelsNow ? value : double(pixelsNow) * twipsPerPixel;
    }
};

} // namespace forms
