#pragma once
// The engine's text semantics, also callable directly so that they can be
// tested on their own: the comparison of text columns and the LIKE operator.
#include <QString>

struct sqlite3;

namespace jet {

// <0, 0, >0 as the text columns compare: without regard to case, Cyrillic
// letters folded like Latin ones.
int CompareText(const QString& a, const QString& b);

// The LIKE of the statements: '%' any run, '_' one character, "[...]" one
// character of a set or range, "[!...]" one character outside it. Case is
// ignored; a range holds the characters whose code lies between its ends,
// so "[А-Я]" takes "б" but not "Ё". An unclosed '[' stands for itself.
bool SqlLike(const QString& text, const QString& pattern);

// The collation that earlier builds declared on text columns. The library
// still knows it, so that a file not yet converted keeps working.
QString OldTextCollation();

// Installs the collation, LIKE and the functions on a new connection.
void RegisterSqlText(sqlite3* db);

} // namespace jet
