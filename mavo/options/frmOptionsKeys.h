#pragma once
// The settings keys the options dialog edits, in the order Apply writes
// them: the control that shows each, how its value reads from the control,
// the value in force, and whether Apply reads the key back through the
// settings reader or the program-wide variable takes the written value.
#include <QString>
#include <functional>
#include <span>

enum class OptionShape {
    Check,       // chkBox(index): "1" or "0"
    ListIndex,   // combo box: the chosen item's index
    ListText,    // combo box: the chosen item's text
    OptionIndex, // option-button array: the chosen button's index
    Text,        // text box, or a value its own handler computes
};

struct OptionKey {
    QString key;
    OptionShape shape;
    QString control; // name of the control or control array
    int index;       // check-box index, else -1
    std::function<QString()> inForce;
    // Empty: Apply reads the key back through the reader; else the variable
    // takes the written text.
    std::function<void(const QString&)> take;
};

std::span<const OptionKey> OptionKeys();
// The toolbar style belongs to the Inventor add-in, which reads it from its
// own application's settings; the dialog reads and writes it there.
extern const QString gsKespAppName; // "Kesp"
QString KespBarStored();
const OptionKey* FindOptionKey(const QString& key);
