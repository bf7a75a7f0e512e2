#pragma once
// The stored place of the specification window and of its splitter, and
// the splitter's drag limits. All lengths are twips.
#include <QString>

// The window's default (and first-start) outer size.
constexpr double kSpecWinWidth = 13395;
constexpr double kSpecWinHeight = 13500;
// The smallest outer size a resize leaves.
constexpr double kSpecWinMinWidth = 13395;
constexpr double kSpecWinMinHeight = 9000;

struct SpecWinRect {
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const SpecWinRect&) const = default;
};

// "WindowPosition" as the load takes it: exactly four numbers joined by ","
// give left, top, width and height; anything else the default size centred
// on the screen.
SpecWinRect SpecWinPlaceFromSetting(const QString& sWindowPosition, double screenWidth, double screenHeight);

// "SpecLeft" as the load takes it: a number, else 0.85 of the frame's width.
double SpecLeftFromSetting(const QString& sSpecLeft, double frameWidth);

enum class SpecWinState { Normal, Minimized, Maximized };

struct SpecWinPlaceTexts {
    QString windowPosition, specLeft;
    bool operator==(const SpecWinPlaceTexts&) const = default;
};

// What the unload stores for the window's state. The place is written in
// whole twips, so that it reads back as four numbers whatever the decimal
// separator of the user's locale.
SpecWinPlaceTexts SpecWinPlaceToSettings(SpecWinState state, const SpecWinRect& window, double splitterLeft,
                                         double screenWidth, double screenHeight);

// What the splitter's drag limits read.
struct SplitterLimits {
    double frameWidth = 0;
    double splitterWidth = 0;
    bool gridAVisible = false;
    double gridAWidth = 0;
    bool gridBVisible = false;
    double gridBWidth = 0;
    double lblSpecWidth = 0;
    // The tab strip's left edge and the width of its first tab (0 without tabs).
    double tabsLeft = 0;
    double firstTabWidth = 0;
};

// The splitter's new left edge for the pointer at x inside it: a visible
// grid gets no more room than its width, the room right of the splitter
// stays at least lblSpec's width and 80, and, winning over both, the list
// keeps the first execution tab beside it.
double SplitterDragLeft(double splitterLeft, double x, const SplitterLimits& limits);
