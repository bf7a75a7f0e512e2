#pragma once
// The instructions of a drawing note and of a symbol instance as values:
// text lines of texts (text, height, underline), and the variable texts of
// a symbol in its definition's order. Reading an item's instructions gives
// a copy; only the item's Modify applies one.
#include "platform/proe/ProeModel.h"

namespace proe {

struct NoteInstructions {
    QList<TextLine> TextLines;
    bool IsDisplayed = true;
};

struct VariableText {
    QString Name;
    QString Value;
};

struct SymbolInstructions {
    QList<VariableText> TextValues;
    bool IsDisplayed = true;
};

} // namespace proe
