#pragma once
// The electronic duplicate of a document: a PDF in the folder "ДУБЛИКАТЫ"
// of the project, named by the document's designation without its
// execution suffix, optionally a text in round brackets, a blank and the
// document's name.
#include <QString>

// The duplicates' folder of a project folder, joined by one separator
// whether or not the project folder ends with one; empty without a project
// folder.
QString DuplicateFolder(const QString& sDirPj);

// The full path of the duplicate of the record with that position,
// designation (a full designation) and name (its lines joined by blanks);
// empty when there is none. A file "B(…) N.pdf" is preferred to "B N.pdf",
// B being the designation cut before its last "-" (else its last "—"); a
// record without a position takes a file of any name. The designation and
// the name are literal texts: their "*", "?" and "[" mean themselves, and a
// text with a path separator or ".." finds nothing. Only a regular ".pdf"
// file directly in the folder is taken, the first by name.
QString DuplicateLookup(const QString& sDirPj, const QString& sPozi, const QString& sOboz, const QString& sNaim);
