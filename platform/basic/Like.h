#pragma once
// The Like operator: "*" any run, "?" one character, "#" one digit 0-9,
// "[a-z]" one character of a list or range, "[!...]" one character not in it.
// Ranges go by code point, so Ё (U+0401) lies outside А-Я.
#include "platform/basic/Compare.h"

namespace basic {

// Throws BasicError(93) for a pattern with an unclosed "[".
bool Like(const QString& text, const QString& pattern, CompareMethod compare = CompareMethod::Binary);
// A pattern that matches the text itself: "[", "?", "*" and "#" stand alone
// in brackets, where they mean themselves.
QString LikeLiteral(const QString& text);

} // namespace basic
