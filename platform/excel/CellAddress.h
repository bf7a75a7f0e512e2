#pragma once
// A1 addresses: "A1", "$D$5", "A1:BK1", "$A:$Z", "A:B", "1:2".
#include "platform/excel/Rect.h"

#include <QString>

namespace excel::detail {

QString ColumnLetters(int column);
// 0 when the text is not letters of a column inside the sheet.
int ColumnNumber(QStringView letters);
// False for anything that is not an area inside the sheet.
bool ParseArea(QStringView text, Rect* rect);
QString AreaAddress(const Rect& rect, bool rowAbsolute = true, bool columnAbsolute = true);

} // namespace excel::detail
