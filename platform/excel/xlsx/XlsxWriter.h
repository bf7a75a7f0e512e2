#pragma once
// The workbook as an Office Open XML package. The same model always gives
// the same bytes: entries in a fixed order with a fixed time, styles and
// strings numbered by first use.
#include "platform/excel/ModelData.h"

#include <QByteArray>
#include <QString>

namespace excel::detail {

// The package of the workbook (a template's when asTemplate); an empty
// text on success, else the reason.
[[nodiscard]] QString WriteXlsx(const WorkbookData& book, bool asTemplate, QByteArray* package);
// Writes the package to the file through a temporary one, so that a
// failure leaves the old file as it was.
[[nodiscard]] QString SaveXlsx(const WorkbookData& book, const QString& fileName, bool asTemplate);

} // namespace excel::detail
