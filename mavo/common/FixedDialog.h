#pragma once
// The window style of the program's fixed dialogs: a fixed dialog border,
// no minimise or maximise button, no entry in the task bar.
#include "platform/forms/Form.h"

inline void FixedDialog(forms::Form& dialog)
{
    dialog.BorderStyle(forms::vbFixedDialog);
    dialog.MinButton(false);
    dialog.MaxButton(false);
    dialog.ShowInTaskbar(false);
}
