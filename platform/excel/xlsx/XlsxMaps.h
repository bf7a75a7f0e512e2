#pragma once
// One table per mapping between the model's values and the file's names,
// read in both directions by the writer and the reader.
#include "platform/excel/EdgeStyle.h"

#include <QString>
#include <optional>

namespace excel::detail {

QString EdgeStyleName(EdgeStyle style);
std::optional<EdgeStyle> EdgeStyleFromName(QStringView name);

// Alignment and underline constants (xlLeft, xlUnderlineStyleDouble ...)
// and their attribute values; empty for the default.
QString HorizontalName(int value);
int HorizontalFromName(QStringView name);
QString VerticalName(int value);
int VerticalFromName(QStringView name);
QString UnderlineName(int value);
int UnderlineFromName(QStringView name);

// Orientation (degrees or xlUpward ...) as textRotation, and back.
int TextRotation(int orientation);
int OrientationFromRotation(int rotation);
// ReadingOrder (xlContext ...) as readingOrder, and back.
int ReadingOrderCode(int readingOrder);
int ReadingOrderFromCode(int code);

// The built-in number formats the file names by id alone; -1 for others.
int BuiltinFormatId(const QString& format);
QString BuiltinFormat(int id);

// A number as the file writes it: the shortest text that reads back exact.
QString XmlNumber(double value);

// A sheet that hides zeros writes its one-section number formats with an
// empty zero section ("General" as "General;-General;"), and reads them
// back as they were.
QString ZeroHidingFormat(const QString& format);
QString ZeroShowingFormat(const QString& format);

// The model's characters of a file's column width (FileColumnWidth, in
// SheetOps.h, gives the file's width of the model's).
double ModelColumnWidth(double fileWidth);

} // namespace excel::detail
