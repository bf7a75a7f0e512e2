#pragma once
// The words of the dump form that the dump writes and make-template reads:
// one line per item, a keyword, an address, and Key=value pairs.
#include "platform/excel/FormatStore.h"

#include <QString>
#include <QStringView>

namespace excel::command {

// The key of a format property on a line, given whether its colour is a
// palette index ("Font.ColorIndex") or RGB ("Font.Color").
QString FormatKey(detail::Prop p, bool rgbColour = false);
// A text in double quotes with \", \\ and \n escaped.
QString Quoted(const QString& text);
// A number with a point and up to 15 significant digits.
QString Number(double value);
QString Boolean(bool value);

} // namespace excel::command
