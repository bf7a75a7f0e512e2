#pragma once
// The progress window of the Inventor adapter's long steps (renaming views,
// centres of mass): borderless, centred, not in the taskbar, with the
// hourglass pointer and one line of state. A member shows it modeless,
// writes its progress into lblState and unloads it when it ends.
#include "platform/forms/ControlSpec.h"
#include "platform/forms/Form.h"

#include <span>

namespace forms { class Label; }

class frmStatus : public forms::Form, public forms::DefaultInstance<frmStatus> {
    Q_OBJECT
public:
    frmStatus();

    static std::span<const forms::ControlSpec> Controls();

    forms::Label* lblState;
};
