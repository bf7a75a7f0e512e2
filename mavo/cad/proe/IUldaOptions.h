#pragma once
// What the options dialog asks of the Pro/ENGINEER adapter: the standard
// colour table with the colour combo, and its check of a model parameter
// name. The start-up sets the pointer when it makes the adapter, which then
// lives as long as the program; until then the colour combo stays empty and
// names get only the dialog's own checks.
#include "platform/basic/StrArray2.h"

#include <QString>

namespace forms {
class ImageCombo;
class Label;
} // namespace forms

class IUldaOptions {
public:
    virtual ~IUldaOptions() = default;
    // Fills arrStdColor (row 0 the colour name, row 1 its value as decimal
    // text, one column per colour), the combo ("По умолчанию" with key "-1",
    // then one item per colour keyed by its number) and the label's colours,
    // and selects sCurrColor.
    virtual void FillingProeColor(forms::ImageCombo& icColor, forms::Label& lblColor, basic::StrArray2& arrStdColor,
                                  const QString& sCurrColor) = 0;
    // With bEditParamName an invalid name is explained in a message first.
    virtual bool ParameterNameIsValid(const QString& sParamName, bool bEditParamName) = 0;
};

extern IUldaOptions* gpUldaOptions;
