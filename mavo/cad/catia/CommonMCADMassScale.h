#pragma once
// The text forms of a model's mass and of a drawing scale that every CAD
// adapter writes into title blocks.
#include <QString>

// The mass (kg) as a number and a unit chosen by its size (" мг", " г",
// " кг", " т", " кт"), or always in kilograms with bOnlyKg; "" for no mass,
// a negative one, one below 0.0000001 kg or one of 10 000 000 kg and more.
QString MassText(double mass, bool bOnlyKg);

// "1 : 1", "N : 1" for an enlargement, "1 : N" for a reduction; "" for 0.
QString ScaleText(double scale);
