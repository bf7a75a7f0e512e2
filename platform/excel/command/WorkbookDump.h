#pragma once
// The dump of a workbook: deterministic UTF-8 text for people and test
// diffs, and the description form that make-template reads back.
#include "platform/excel/Excel.h"

#include <QString>
#include <QStringList>

namespace excel::command {

// The workbook line, then the given sheets (all when empty) in tab order.
QString DumpWorkbook(const excel::Workbook& book, const QList<excel::Worksheet>& sheets);

} // namespace excel::command
