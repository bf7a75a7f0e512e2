#pragma once
// The error box of the engine's guarded procedures: the procedure's name, a
// colon and a blank (as the caller writes it), then the error's description.
#include "platform/desktop/MsgBox.h"

#include <QString>
#include <exception>

QString SpecErrorDescription(const std::exception& e);
void SpecErrorBox(const QString& head, const std::exception& e, int buttons = desktop::vbOKOnly);
