#pragma once
// The input boxes that ask for a record's quantity: a natural number of
// pieces, or a real number with a unit of length, area, volume or mass for
// a material. A rejected answer is explained in a box with Retry and Cancel;
// Cancel (or an empty answer) gives no quantity.
#include <QString>

#include <optional>

struct MaterialQuantityTexts {
    QString noNumber;   // no number in the answer
    QString noUnit;     // a number without a unit
    QString badUnit;    // a unit that is no unit of measure
    // Retry offers the first default again (true), or the rejected answer
    // (the number alone after a missing unit).
    bool retryWithFirstDefault = false;
};

// The natural number found in the answer, as the functions object extracts
// it ("3 шт" gives "3").
std::optional<QString> AskNaturalQuantity(const QString& prompt, const QString& title, const QString& defaultText,
                                          const QString& notNatural);
// The number, one blank and the unit in lower case ("5 КГ" gives "5 кг").
std::optional<QString> AskMaterialQuantity(const QString& prompt, const QString& title, const QString& defaultText,
                                           const MaterialQuantityTexts& texts);
