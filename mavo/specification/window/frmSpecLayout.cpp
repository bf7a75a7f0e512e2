// The panes of the specification window: what a resize moves and
// stretches, the layout for a splitter position and the splitter's drag.
#include "mavo/specification/window/frmSpec.h"

#include "mavo/specification/window/SpecWindowPlace.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"

#include <QTimer>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr quint32 kDragged = 0x404040;

// A width the control cannot take ends the layout, as the original's
// controls refuse it.
double Checked(double width)
{
    if (width < 0)
        throw std::range_error("negative width");
    return width;
}

} // namespace

void frmSpec::Form_Resize()
{
    if (!IsLoaded() || isMinimized())
        return;
    // A maximised window has the screen's size, whatever the minimum.
    if (!isMaximized() && (Width() < kSpecWinMinWidth || Height() < kSpecWinMinHeight)) {
        // Raised once the size that came in is settled; that resize lays
        // the panes out.
        QTimer::singleShot(0, this, [this] {
            if (IsLoaded() && !isMinimized() && !isMaximized())
                Move(Left(), Top(), std::max(Width(), kSpecWinMinWidth), std::max(Height(), kSpecWinMinHeight));
        });
        return;
    }
    const bool locked = desktop::LockWindowUpdate(hWnd());
    auto* fraOccu = Control<forms::Frame>("fraOccu");
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    auto* picSplitter = Control<forms::PictureBox>("picSplitter");
    auto* fgSpecA = Control<forms::FlexGrid>("fgSpec", 0);
    auto* fgSpecB = Control<forms::FlexGrid>("fgSpec", 1);
    auto* cmdMove0 = Control<forms::CommandButton>("cmdMove", 0);
    auto* cmdMove1 = Control<forms::CommandButton>("cmdMove", 1);
    auto* tsVars = Control<forms::TabStrip>("tsVars");

    const double r = (lvOccu->Width() + lvOccu->Left()) / fraOccu->Width();
    fraOccu->Move(fraOccu->Left(), fraOccu->Top(), ScaleWidth(),
                  std::max(0.0, ScaleHeight() - sbOccu->Height() - fraOccu->Top()));
    lvOccu->Height(std::max(0.0, fraOccu->Height() - lvOccu->Top()));
    fgSpecA->Height(lvOccu->Height());
    fgSpecB->Height(lvOccu->Height());
    Control<forms::CommandButton>("cmdStop")->Move(15, fraOccu->Top() + fraOccu->Height() + 50);
    lvOccu->Width(std::max(0.0, fraOccu->Width() * r - lvOccu->Left()));

    if (st.bEditData) {
        lvOccu->ColumnWidth(0, lvOccu->Width());
    } else {
        fgSpecA->Left(lvOccu->Width() + picSplitter->Width());
        fgSpecB->Left(fgSpecA->Left());
        forms::FlexGrid* shown = fgSpecA->Visible() ? fgSpecA : fgSpecB->Visible() ? fgSpecB : nullptr;
        if (shown) {
            if (isMaximized() || fraOccu->Width() - shown->Width() > shown->Left()) {
                shown->Left(fraOccu->Width() - shown->Width());
                // The list never gets a negative width, even beside a grid
                // wider than the frame.
                lvOccu->Width(std::max(0.0, fraOccu->Width() - shown->Width() - picSplitter->Width()));
            }
            (shown == fgSpecA ? fgSpecB : fgSpecA)->Left(shown->Left());
        }
        auto* lblOccu = Control<forms::Label>("lblOccu");
        lblOccu->Move(lvOccu->Left(), lblOccu->Top(), lvOccu->Width());
        Control<forms::Label>("lblSpec")->Left(fgSpecA->Left());
        tsVars->Width(std::max(0.0, lvOccu->Width() - tsVars->Left() - cmdMove0->Width()));
        auto* picSp = Control<forms::PictureBox>("picSp");
        picSp->Move(fgSpecA->Left(), picSp->Top(), fgSpecB->Width());
        cmdMove0->Left(lvOccu->Width() + lvOccu->Left() - cmdMove0->Width());
        cmdMove1->Left(cmdMove0->Left());
        picSplitter->Move(lvOccu->Left() + lvOccu->Width(), lvOccu->Top(), picSplitter->Width(), lvOccu->Height());
    }
    if (locked)
        desktop::LockWindowUpdate(0);
}

void frmSpec::ControlsSize(double& X)
{
    try {
        auto* lvOccu = Control<forms::ListView>("lvOccu");
        auto* picSplitter = Control<forms::PictureBox>("picSplitter");
        auto* fgSpecA = Control<forms::FlexGrid>("fgSpec", 0);
        auto* fgSpecB = Control<forms::FlexGrid>("fgSpec", 1);
        auto* cmdMove0 = Control<forms::CommandButton>("cmdMove", 0);
        auto* tsVars = Control<forms::TabStrip>("tsVars");
        cmdMove0->Left(lvOccu->Left() + X - cmdMove0->Width());
        Control<forms::CommandButton>("cmdMove", 1)->Left(cmdMove0->Left());
        lvOccu->Width(Checked(X));
        picSplitter->Left(X);
        auto* lblOccu = Control<forms::Label>("lblOccu");
        lblOccu->Move(lvOccu->Left(), lblOccu->Top(), lvOccu->Width());
        tsVars->Width(Checked(X - tsVars->Left() - cmdMove0->Width()));
        fgSpecA->Left(X + picSplitter->Width());
        fgSpecB->Left(fgSpecA->Left());
        Control<forms::Label>("lblSpec")->Left(fgSpecA->Left());
        auto* picSp = Control<forms::PictureBox>("picSp");
        picSp->Move(fgSpecA->Left(), picSp->Top(),
                    Checked(Control<forms::Frame>("fraOccu")->Width() - fgSpecB->Left()));
    } catch (...) {
        // The steps done so far stay.
    }
}

void frmSpec::picSplitter_MouseDown(int Button)
{
    if (Button == forms::vbLeftButton)
        st.bMoving = true;
}

void frmSpec::picSplitter_MouseMove(double X)
{
    if (!st.bMoving)
        return;
    auto* picSplitter = Control<forms::PictureBox>("picSplitter");
    picSplitter->BackColor(kDragged);
    const auto* fgSpecA = Control<forms::FlexGrid>("fgSpec", 0);
    const auto* fgSpecB = Control<forms::FlexGrid>("fgSpec", 1);
    const auto* tsVars = Control<forms::TabStrip>("tsVars");
    SplitterLimits limits;
    limits.frameWidth = Control<forms::Frame>("fraOccu")->Width();
    limits.splitterWidth = picSplitter->Width();
    limits.gridAVisible = fgSpecA->Visible();
    limits.gridAWidth = fgSpecA->Width();
    limits.gridBVisible = fgSpecB->Visible();
    limits.gridBWidth = fgSpecB->Width();
    limits.lblSpecWidth = Control<forms::Label>("lblSpec")->Width();
    limits.tabsLeft = tsVars->Left();
    // The whole first tab stays beside the list.
    limits.firstTabWidth = tsVars->Count() > 0 ? tsVars->TabWidth(1) : 0;
    picSplitter->Left(SplitterDragLeft(picSplitter->Left(), X, limits));
    picSplitter->raise();
}

void frmSpec::picSplitter_MouseUp(int Button)
{
    if (Button != forms::vbLeftButton)
        return;
    st.bMoving = false;
    auto* picSplitter = Control<forms::PictureBox>("picSplitter");
    picSplitter->BackColor(ButtonFace);
    double X = picSplitter->Left();
    ControlsSize(X);
}
