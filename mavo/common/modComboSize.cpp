#include "mavo/common/modComboSize.h"

#include "platform/basic/Numbers.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

constexpr int ImageComboMinItems = 10;
constexpr int ComboMinItems = 9;
constexpr int DropTimerInterval = 30; // ms

// The widest item in the window's font, pixels, plus 50; without items the
// box's own width.
double WidestItemPixels(forms::Form& frm, forms::ComboBox& box)
{
    if (box.ListCount() == 0)
        return box.Width() / forms::TwipsPerPixelX;
    double widest = 0;
    for (int i = 0; i < box.ListCount(); ++i)
        widest = std::max(widest, frm.TextWidth(box.List(i)));
    return widest / forms::TwipsPerPixelX + 50;
}

void StartDropTimer(forms::Timer& timer)
{
    timer.Interval(DropTimerInterval);
    timer.Enabled(true);
}

double ScreenHeightTwips()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? forms::PixelsToTwipsY(screen->geometry().height()) : 0;
}

// Height of the list: the wanted pixels for the items, at most the room
// below the box (tops in twips, the box's container offset included).
// Whole pixels round halves to the even number, as the original converts.
void SetDropHeight(forms::Form& frm, forms::ComboBox& box, double containerTop)
{
    const int wanted = int(basic::Round(50 / 3.1 * box.ListCount()));
    const double below = 3.1 * box.Height() + box.Top() + containerTop + frm.Top();
    const int room = int(basic::Round((ScreenHeightTwips() - below) / forms::TwipsPerPixelY));
    box.DropListHeight(std::min(wanted, room));
}

} // namespace

void ImageComboDropWidth(forms::Form& frm, forms::ImageCombo& icCombo, forms::Timer& tmrTimer, float sngMaxWidth)
{
    double width = WidestItemPixels(frm, icCombo);
    // With a maximum the image combo's list takes exactly that width.
    if (sngMaxWidth > 0)
        width = double(sngMaxWidth) / forms::TwipsPerPixelX - 3;
    icCombo.DroppedWidth(int(basic::Round(width)));
    StartDropTimer(tmrTimer);
}

void ComboDropWidth(forms::Form& frm, forms::ComboBox& cboCombo, forms::Timer& tmrTimer, float sngMaxWidth)
{
    double width = WidestItemPixels(frm, cboCombo);
    if (sngMaxWidth > 0)
        width = std::min(width, double(sngMaxWidth) / forms::TwipsPerPixelX - 3);
    cboCombo.DroppedWidth(int(basic::Round(width)));
    StartDropTimer(tmrTimer);
}

void ImageComboDropHeight(forms::Form& frm, forms::ImageCombo& icCombo)
{
    if (icCombo.ListCount() < ImageComboMinItems)
        return;
    SetDropHeight(frm, icCombo, 0);
}

void ComboDropHeight(forms::Form& frm, forms::ComboBox& cboCombo)
{
    if (cboCombo.ListCount() < ComboMinItems)
        return;
    // The plain combo box lies in the frame fraTitle1 of its window.
    const auto* frame = frm.findChild<forms::Frame*>(QStringLiteral("fraTitle1"));
    SetDropHeight(frm, cboCombo, frame ? frame->Top() : 0);
}
