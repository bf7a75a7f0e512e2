#pragma once
// The stored place of the technical-requirements window and its two
// splitter bars, the rules of its layout and of dragging a bar, and its font
// size. All positions and sizes are twips.
#include <QString>

// The window's smallest (and default) outer size, twips.
constexpr double kTTWinWidth = 14760;
constexpr double kTTWinHeight = 9690;
constexpr double kTTSplitUpperDefault = 3360;
constexpr double kTTSplitUnderDefault = 4560;

struct TTWinPos {
    double left = 0, top = 0, width = kTTWinWidth, height = kTTWinHeight;
    double splitUpperY = kTTSplitUpperDefault;
    double splitUnderY = kTTSplitUnderDefault;
};

// The stored texts of "TtWinPos", "TtSplitUpperY" and "TtSplitUnderY" as the
// window takes them. A bar's text must be digits only. The window's text
// must be four parts, each (trimmed) digits that do not begin with "0";
// otherwise the window is centred at its default size and both bars take
// their defaults, valid bar texts included.
TTWinPos TTWinPosFromTexts(const QString& sWinPos, const QString& sUpperY, const QString& sUnderY,
                           double screenWidth, double screenHeight);

struct TTWinPosTexts {
    QString winPos, splitUpperY, splitUnderY;
};

// What the window stores. A maximised window is stored as a normal window of
// nine tenths of its size, centred on the screen; every number is rounded,
// a half to the even number.
TTWinPosTexts TTWinPosToTexts(const TTWinPos& pos, bool maximised, double screenWidth, double screenHeight);

// "TtWinFontSize": 10 only for exactly "10", else 8.
int TTFontSizeFromText(const QString& sSize);

struct TTRect {
    double left = 0, top = 0, width = 0, height = 0;
    double Bottom() const { return top + height; }
    double Right() const { return left + width; }
};

// What the layout reads: the inner size of the window, the heights of the
// status bar and of the group combo, and the places the controls hold now.
struct TTLayoutIn {
    double scaleWidth = 0, scaleHeight = 0;
    double statusHeight = 0, groupsHeight = 0;
    double tabStripWidth = 0;
    double treeTop = 0;
    TTRect picCmd, lvTextTT, txtPoint, splitUpper, splitUnder, cmdColumn1, icGroups, chkReplace;
    double lvTextTTColumn1 = 0, lvTextTTColumn2 = 0;
};

// Where the layout puts them.
struct TTLayoutOut {
    TTRect trees, picCmd, lvTextTT, splitUpper, txtPoint, splitUnder, lvPoints, cmdColumn0, cmdColumn1, icGroups,
        chkReplace;
    double lvTextTTColumn3 = 0;
    double lvPointsColumn1 = 0;
    double picDBTop = 0, fraDBTop = 0, picSettsTop = 0;
    double lblPointsCountLeft = 0, lblPointsCountTop = 0;
};

// The layout of the inner window: the right-hand column at the right edge,
// the centre column between, the library list kept at least 1110 twips high
// and the point editor at least 1170. False when a size would be negative:
// the layout then ends without a change.
bool TTLayout(const TTLayoutIn& in, TTLayoutOut& out);

// The new top of a dragged bar (0 the upper, 1 the lower) for the pointer at
// y twips inside it: the pointer holds the bar at 0.4 of its height, and the
// bar stays between its limits (the lower limit winning).
double TTSplitDragTop(int index, double barTop, double barHeight, double y, double lvTextTTTop, double txtPointTop,
                      double splitUnderTop, double lvPointsBottom);
