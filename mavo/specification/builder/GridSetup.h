#pragma once
// The set-up of the two specification grids, once per load of the window:
// columns, widths, header rows and cells, and the caption pictures over the
// headers (three of each form turned by 90 degrees); the code strips of the
// group grid; which grid shows; and the switch of the execution codes.
#include "platform/forms/ControlArray.h"

#include <QString>
#include <functional>

class QFont;
class CLogFont;
namespace forms {
class FlexGrid;
class PictureBox;
}

// The grids and the pictures that lie on them, as the window's control
// table makes them: picHeadA(0..6) on fgSpec(0), picHeadB(0..8) and
// picCode(0..9) on fgSpec(1).
struct SpecGrids {
    forms::FlexGrid& fgSpecA;
    forms::FlexGrid& fgSpecB;
    forms::ControlArray<forms::PictureBox> picHeadA;
    forms::ControlArray<forms::PictureBox> picHeadB;
    forms::ControlArray<forms::PictureBox> picCode;
};

// Sets up both grids in txtNaim's font, with lvOccu's top and height
// (twips), and shows the one that gsVariantSpec chooses.
void SpecGridsFormat(const SpecGrids& grids, const QFont& txtNaimFont, double listTop, double listHeight);

// fgSpec(0) shows form A exactly when gsVariantSpec is "0", fgSpec(1) the
// group form exactly when it is "1".
void SpecGridsVisible(forms::FlexGrid& fgSpecA, forms::FlexGrid& fgSpecB);

// Prints text centred in a box of width W and height H (twips) from the
// picture's top left, turned by rotation degrees (0 or 90, reading
// upwards), in the picture's own font. A line break starts the next line at
// the picture's left edge, one line lower.
void PrintCaption(forms::PictureBox& picture, CLogFont& moLogFont, const QString& text, double W, double H,
                  int rotation);

// The click of chkCodeView with its new value: outside the window's load
// and while the window shows, stores "ViewCodes" and, with more than one
// execution tab, rebuilds the grids through FillingSpecAndOccu.
void chkCodeView_Click(int value, bool mbLoad, bool windowVisible, int tsVarsCount,
                       const std::function<void()>& FillingSpecAndOccu);
