#pragma once
// With MAVO_SCREENSHOTS=<folder> set, every window that is shown is saved
// there as <name>.png, so a person can look at what the tests showed.
#include <QString>

class QWidget;

namespace forms {

// Saves a picture of the widget as <folder>/<name>.png when
// MAVO_SCREENSHOTS names a folder; true when a file was written.
bool SaveScreenshot(QWidget& widget, const QString& name);

} // namespace forms
