#pragma once
// The formulas the forming and the register write, in one workbook, for
// comparing our cached results with another program's.
#include "platform/excel/Application.h"

#include <QDir>

namespace bench {

// Writes DIR/formulas.xlsx and DIR/formulas-ours.tsv: one line per formula
// cell, "sheet<TAB>address<TAB>formula (A1)<TAB>the text we show".
void WriteFormulaSample(excel::Application& app, const QDir& dir);

} // namespace bench
