#pragma once
// The way from a row of a specification array to its record and back: the
// record a row belongs to (its first row, its texts joined over the
// continuation rows, the execution tab it belongs to), the first row of a
// record given by its texts, the full designation of a bare execution
// suffix, and the group heading above a record of the group array. Arrays
// are (row, column): column 0 format, 2 position, 3 designation, 4 name,
// and the note in column 6 (form A) or 15 (group form).
#include <QString>

class SpecArray;

// The note columns of form A and of the group form.
constexpr int kNoteColumnFormA = 6;
constexpr int kNoteColumnFormB = 15;

// "-01", "—001" or "-01.02": a designation that only names the execution,
// whose full designation stands in a row above (blanks around it ignored).
bool IsBareExecutionSuffix(const QString& sOboz);

// The first row of the record that array row nRow belongs to, with its
// position and designation (trimmed), its name and note joined by blanks
// over the continuation rows (a note equal to gsSymbolBorrow or
// gsSymbolOriginal counts as empty), and in nVar the tab (execution index
// + 1, executions of gsArrVar) the row belongs to; nVar stays as it was
// when no execution is found. A failure shows "FisrtRowRecFromSp: " and
// its description and answers the first row found so far.
int FisrtRowRecFromSp(const SpecArray& arrSp, int nRow, QString& sPozi, QString& sOboz, QString& sNaim,
                      QString& sPrim, int nColPrim, int& nVar);

// The first row of the record of arrSp with that designation (exact), a
// name that contains or is contained in sNaim, and that note (a note with
// "шт.", "См. поз. " or a unit such as кг or м3 matches any); 0 when none.
// sPozi is not compared. A non-empty sVarOboz (the heading of one
// execution in form A's variable data) skips the search there once it
// reaches "Переменные данные". A failure shows "FindFlexGridRow: " and its
// description and answers 0.
int FindFlexGridRow(const SpecArray& arrSp, const QString& sPozi, const QString& sOboz, const QString& sNaim,
                    const QString& sPrim, int nColPrim, const QString& sVarOboz);

// The full designation of row r whose designation is the bare suffix
// sMinusIsp: the nearest designation above (row 1 at the highest) that
// ends in a digit and a suffix, cut before that suffix, or that is longer
// than sMinusIsp, followed by sMinusIsp; sMinusIsp itself when none.
QString FindFullOboz(const SpecArray& arrSp, int r, const QString& sMinusIsp);

// The group heading above the record whose first row in the group array is
// R: the name lines without position or note above it (sHeadGroup, joined
// by CR LF) and, under a heading, the record's own name lines (sHeadSize);
// both empty when the record stands under no heading.
void HeadGroupOfRecord(const SpecArray& arrSpB, int R, QString& sHeadGroup, QString& sHeadSize);
