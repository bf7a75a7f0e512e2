#pragma once
// The name box rule of the sections dialog and the specification window:
// the user may change only where a name breaks into lines. Any other edit
// is taken back; a changed break is stored for the name column and the
// specification rebuilt (Inventor mode).
#include <QString>

namespace forms {
class TextBoxBase;
}
class ISpecForm;

// What one released key makes of the box: nothing, the text taken back, or
// a new text whose breaks are to be stored. Positions count CR-LF as two.
struct NameKeyUp {
    enum Outcome { None, Restored, Changed } outcome = None;
    QString text;
    int caret = 0;
};
// text and caret: the box after the key.
NameKeyUp NameKeyUpRule(const QString& text, int caret, const QString& sInitialText, int KeyCode);

// Applies the rule to the box; on a changed break stores it ("SP") and, in
// the Inventor mode, has the specification window rebuild with its chosen
// component kept. sOboz is not used. The answer says what became of the box.
NameKeyUp::Outcome TextBoxKeyUp(forms::TextBoxBase& oTextBox, const QString& sInitialText, int KeyCode, int Shift,
                  ISpecForm* specForm, const QString& sOboz = QString());
