#pragma once
// The progress window of the splitting of the frame template drawing:
// borderless, centred, not in the taskbar, with the fixed request to wait,
// the current step and a progress bar that shows once the copying starts.
#include "platform/forms/ControlSpec.h"
#include "platform/forms/Form.h"

#include <span>

class QProgressBar;
namespace forms { class Label; }

class frmSplitPamka : public forms::Form, public forms::DefaultInstance<frmSplitPamka> {
    Q_OBJECT
public:
    frmSplitPamka();

    static std::span<const forms::ControlSpec> Controls();

    // How long the message of success stays, ms.
    static inline int DonePauseMs = 5000;

    forms::Label* Label1;
    forms::Label* lblState;
    QProgressBar* ProgressBar1;
};
