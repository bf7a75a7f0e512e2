#include "mavo/cad/inventor/frmStatus.h"

#include "platform/forms/Label.h"

namespace {

using enum forms::ControlKind;
constexpr forms::FontSpec SansSerif{"MS Sans Serif", 8.25};

constexpr forms::ControlSpec StatusControls[] = {
    {Label, "lblState", -1, "", 180, 180, 2535, 255, "", "", "", SansSerif, 0},
};

} // namespace

std::span<const forms::ControlSpec> frmStatus::Controls() { return StatusControls; }

frmStatus::frmStatus() : forms::Form(QStringLiteral("frmStatus"))
{
    Caption(QStringLiteral("Переименование видов"));
    BorderStyle(forms::vbBSNone);
    ShowInTaskbar(false);
    StartUpPosition(forms::vbStartUpScreen);
    ClientSize(2880, 570); // twips
    MousePointer(forms::vbHourglass);
    const forms::BuiltControls built = forms::BuildControls(*this, Controls());
    lblState = built.Get<forms::Label>("lblState");
    lblState->MousePointer(forms::vbHourglass);
}
