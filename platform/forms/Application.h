#pragma once
// The application object that windows need. Tests (which have no main of
// their own) call EnsureApplication before they make a window.
class QApplication;

namespace forms {

// The running QApplication; one is made (with no arguments) when there is none.
QApplication& EnsureApplication();

} // namespace forms
