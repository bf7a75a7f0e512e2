#pragma once
// Keeping the name line and the section of the records of goArrOccu in
// step: the "СБ "/"ДЕ " type prefixes, the section a name line belongs to,
// the leading "—" of a record left out of the specification, and what a
// finished or detachable record hands on to its blank and its substitute.
#include <QString>

class clsOccu;
struct SpecWindowState;
namespace forms {
class StatusBar;
}

// Normalises the type prefixes and sets the section of records 1 to the
// last; a record that belongs to no section, and the blank it is made from,
// are left out. Empties the panels "rec" and "state" of sbOccu (may be
// null). A failure shows "RecordProcessing: " and its description and
// stops at that record.
void RecordProcessing(const SpecWindowState& st, forms::StatusBar* sbOccu);

// The section code of a name line: "2" or "3" by the designation or the
// prefix, else "6", "4" or "5" by the dictionaries and the standards, else
// "9".
QString SectByNaim(const SpecWindowState& st, const QString& sNaim);

// The name line taken into the specification (every leading "—" and the
// blanks after it gone) or left out of it (one "—" in front).
QString IncludeExclude(const QString& sNaim, bool bInclude);

// The records of execution sVar with the specification name sNaimForSpec
// that stand together around record i: how many of them are included;
// naimForSpecCount receives how many there are.
int CountInToSpec(int i, const QString& sVar, const QString& sNaimForSpec, int* naimForSpecCount = nullptr);

// Carries the count of record i's block over to the blank of record i and
// to its substitute (and the substitute's blank): their pieces, and whether
// they are included. The indexes found go to the three outputs (0 for
// none).
void ZagotOrSubstituteChange(int i, const QString& sVar, const QString& sDetachSect, const QString& sNaimForSpec,
                             int* iZagot = nullptr, int* iSubstitute = nullptr, int* iSubstZagot = nullptr);

// A record left out of the specification: its name line begins with "—".
bool IsExcluded(const clsOccu& rec);
// The name by which records are compared with one another (NaimLineSplit).
QString SpecName(const clsOccu& rec);
// The first record from 1 on of execution sVar whose file is ffn (exact
// comparisons); 0 for none or an empty ffn.
int RecordByFile(const QString& ffn, const QString& sVar);
