#pragma once
// The program's dialogs as real windows: message boxes, input boxes, the
// common file dialog and the beep.
namespace forms {

// Makes this library the presenter of desktop::MsgBox, InputBox, FileDialog
// and Beep; the program calls it once its application object exists.
void InstallDialogPresenters();

// Qt's own texts of the standard dialogs (the file dialog's buttons,
// labels and columns) in Russian, as the program speaks; without the
// translation files they stay as Qt ships them. Part of the above.
void InstallStandardDialogTranslation();

} // namespace forms
