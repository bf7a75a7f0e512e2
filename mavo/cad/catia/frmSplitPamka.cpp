#include "mavo/cad/catia/frmSplitPamka.h"

#include "platform/forms/Label.h"

#include <QProgressBar>

namespace {

using enum forms::ControlKind;
constexpr forms::FontSpec SansSerif{"MS Sans Serif", 8.25};
constexpr forms::FontSpec SansSerifBold{"MS Sans Serif", 9.75, true};

constexpr forms::ControlSpec SplitControls[] = {
    {Label, "Label1", -1, "", 120, 120, 7125, 375, "Пожалуйста, подождите. Идет обновление шаблонов рамок...", "", "",
     SansSerifBold, forms::AlignCenter},
    {Label, "lblState", -1, "", 120, 600, 7125, 315, "", "", "", SansSerif, forms::AlignCenter},
};

constexpr int kTwipsPerPixel = 15;

} // namespace

std::span<const forms::ControlSpec> frmSplitPamka::Controls() { return SplitControls; }

frmSplitPamka::frmSplitPamka() : forms::Form(QStringLiteral("frmSplitPamka"))
{
    Caption(QStringLiteral("Обновление шаблонов рамок"));
    BorderStyle(forms::vbBSNone);
    ShowInTaskbar(false);
    StartUpPosition(forms::vbStartUpScreen);
    ClientSize(7365, 1545); // twips
    setStyleSheet(QStringLiteral("frmSplitPamka { background-color: #E0E0E0; }"));

    const forms::BuiltControls built = forms::BuildControls(*this, Controls());
    Label1 = built.Get<forms::Label>("Label1");
    lblState = built.Get<forms::Label>("lblState");
    // The progress bar at the bottom, hidden until the copying starts.
    ProgressBar1 = new QProgressBar(forms::ContainerOf(this));
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(120 / kTwipsPerPixel, 1050 / kTwipsPerPixel, 7125 / kTwipsPerPixel,
                              315 / kTwipsPerPixel);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
}
