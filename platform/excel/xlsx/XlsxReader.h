#pragma once
// A workbook from an Office Open XML package, as far as the model holds
// it. Layers come back as xlsx resolves them: cell over row over column.
#include "platform/excel/ModelData.h"

#include <QByteArray>
#include <QString>

namespace excel::detail {

// Fills the sheets and the active sheet of book (which has none yet); an
// empty text on success, else the reason the package was refused.
[[nodiscard]] QString ReadXlsx(const QByteArray& package, const std::shared_ptr<WorkbookData>& book);

} // namespace excel::detail
