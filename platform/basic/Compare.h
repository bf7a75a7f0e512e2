#pragma once
// Text comparison: exact (by UTF-16 code unit) or without regard to case,
// with case folding that covers Cyrillic.
#include <QString>

namespace basic {

enum class CompareMethod { Binary, Text };

// -1, 0 or 1.
int StrComp(const QString& a, const QString& b, CompareMethod compare = CompareMethod::Binary);

// Equal without regard to case.
bool TextEquals(const QString& a, const QString& b);

} // namespace basic
