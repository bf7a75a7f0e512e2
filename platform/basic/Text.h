#pragma once
// Text functions with the original's conventions: positions are 1-based,
// 0 means "not found", Trim removes blanks (character 32) only.
#include "platform/basic/Compare.h"

#include <QStringList>

namespace basic {

int Len(const QString& s);

// Position of s2 in s1 from `start` (1-based), 0 when absent. An empty s1
// gives 0; an empty s2 gives start. start < 1 throws BasicError(5).
int InStr(const QString& s1, const QString& s2, CompareMethod compare = CompareMethod::Binary);
int InStr(int start, const QString& s1, const QString& s2, CompareMethod compare = CompareMethod::Binary);
// Last position of s2 that ends at or before `start` (-1 = the end of s1).
int InStrRev(const QString& s1, const QString& s2, int start = -1, CompareMethod compare = CompareMethod::Binary);

// Characters from `start` (1-based); length -1 = to the end. start < 1 or a
// negative length other than -1 throws BasicError(5).
QString Mid(const QString& s, int start, int length = -1);
QString Left(const QString& s, int n);  // n < 0 throws BasicError(5)
QString Right(const QString& s, int n); // n < 0 throws BasicError(5)

QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString Space(int n);

// As the original's Replace: the result starts at `start`, the text before
// it is dropped; count -1 = every occurrence.
QString Replace(const QString& s, const QString& find, const QString& repl, int start = 1, int count = -1,
                CompareMethod compare = CompareMethod::Binary);

// An empty text gives no elements; an empty delimiter gives the whole text.
QStringList Split(const QString& s, const QString& delimiter = QStringLiteral(" "), int limit = -1,
                  CompareMethod compare = CompareMethod::Binary);

// Character codes of the ANSI code page (windows-1251). Chr throws
// BasicError(5) outside 0..255; Asc of an empty text throws BasicError(5),
// a character the code page lacks gives 63 ("?").
QString Chr(int ansiCode);
int Asc(const QString& s);
// UTF-16 code units (0..65535).
QString ChrW(int code);
int AscW(const QString& s);

} // namespace basic
