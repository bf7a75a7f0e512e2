#pragma once
// The group specification array (form B): one quantity column per
// execution, built from the sorted occurrence records, the documentation,
// kit and note lists; numbers the records on the way.
#include "mavo/specification/engine/SpecArray.h"
#include "platform/basic/StrArray2.h"

#include <QString>
#include <QStringList>

class clsOccu;

// Columns: 0 format, 1 zone, 2 position, 3 designation, 4 name, 5 to 14 the
// first ten executions, 15 note, 16 on the further executions; rows 0 to 3
// the headings. A failure shows "ArraySpBFromOccu : " and its description
// and leaves what was written. arrDoku (12 cells) and arrKomt (9 cells) are
// indexed (cell, row).
void ArraySpBFromOccu(SpecArray& arr, basic::StrArray2& arrDoku, basic::StrArray2& arrKomt,
                      const QStringList& arrNote);

// The quantity column of execution i (0 for the first of gsArrVar).
int QuantityColumnB(int execution);

// The position text of a new record ("-" for a blank, which keeps pos).
QString NextPozi(const QString& name, qint32& pos, qint32 step, bool asPrevious);
// " " for a record without a position before, "  " for a changed one.
QString PoziChangeMark(const clsOccu& rec, const QString& pos);
// Puts the wiring record's position after the "См. поз. " of the main-list
// record that seeText names, above lastRow.
void SeePoziFill(SpecArray& arr, int lastRow, const QString& seeText, const QString& pos);
// Blank rows of adapted items take the count of their execution columns
// into the note and an "X" in the column.
void AdaptedQuantityToNote(SpecArray& arr, int lastRow);
// Links detachable records and their substitutes: each one's note names the
// other's position. Works on form A (last column below 9) and form B.
void DetachableSubstitutePrimCorrection(SpecArray& arr, int lastRow);

// The measured quantity of a material record (volume, area, length, a
// quantity with a unit, the file name's entry, else the mass); unit
// receives its unit.
float RecordMaterialQuantity(int index, QString& unit);
// The "L=", "S=" or "V=" entry of the text's last bracket part as number,
// blank and unit; empty when there is none.
QString QuantityFromFileName(const QString& text);
// The number before the text's first blank; unit receives the rest.
float NumberAndUnit(const QString& text, QString& unit);
