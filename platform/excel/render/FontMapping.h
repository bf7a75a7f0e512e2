#pragma once
// The families the pages are drawn with: the fonts a workbook names are
// mostly not installed on a Linux machine.
#include <QString>

namespace excel::render {

// The family drawn for a workbook's font name; `substituted` tells that the
// name is not one of the known ones and a fallback is used.
QString MappedFamily(const QString& name, bool* substituted);

} // namespace excel::render
