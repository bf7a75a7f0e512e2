#pragma once
// Message boxes of the program as real dialogs.
#include "platform/desktop/MsgBox.h"

namespace forms {

// Shows the box modal over the active window and returns the answer (vbOK ...).
int ShowMsgBox(const desktop::MsgBoxRequest& request);

// Makes ShowMsgBox the presenter of desktop::MsgBox; the program calls it
// once its application object exists.
void InstallMsgBoxPresenter();

} // namespace forms
