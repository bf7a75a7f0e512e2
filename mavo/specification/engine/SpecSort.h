#pragma once
// Putting the records of goArrOccu into specification order: grouping by
// section, the sorts inside the sections, the manual block moves, the
// reading order, and the rewriting of item-number references in texts.
// Element 0 (the assembly itself) never moves. Text keys compare by
// character code.
#include "platform/basic/StrArray2.h"

#include <QString>
#include <QStringList>

// The seven record sorts of a range first..last (inclusive).
void OccuSortByLine(int first, int last);
void OccuSortByDocument(int first, int last);
void OccuSortByStandardName(int first, int last, const QStringList& arrStd);
void OccuSortByStandard(int first, int last, const QStringList& arrStd);
void OccuSortNameBeforeStandard(int first, int last, const QStringList& arrStd);
void OccuSortNameBeforeDocument(int first, int last);
void OccuSortByQualifier(int first, int last);

// Sorts inside the sections by their rules and the sorting settings;
// expects the array grouped by OccuSections.
void SortingOccuInToSect();
// Puts the record with OccuPosition k at index k; false when there is no
// component record or on an error.
bool SortingByOccuIndex();
// Stable grouping by section code: "2" to "7", then "9", then the records
// of any other code (each reported in a message).
void OccuSections();
// Stable grouping of equal bare names, records with an empty name first.
void OccuGroupByLine();
// Orders each run of equal bare names by QualifierForSort.
void OccuSortByName();

// Swap a block of records with the block above or below it.
void OccuBlockMoveUp(int blockLength, int prevFirst, int prevLast, int blockLast);
void OccuBlockMoveDown(int blockLength, int nextFirst, int nextLast, int blockFirst);
// The specification window's move buttons: the block of the selected
// record's name moves past the neighbouring block of one name inside its
// section; false when it stands at the section's edge.
bool OccuBlockMove(int selected, bool up);

// Rewrites the item numbers after "поз." and "Поз." in the text: to the
// replacement when it is not empty, else from the records' old numbers to
// their new ones. True when a reference was rewritten.
bool SP_ItemsReplace(QString& text, const QString& replacement);

// Sorts rows first..last of a table indexed (column, row) by the whole
// number in one column (0 for a text that is no number).
void QuickSortRowsByColumn(basic::StrArray2& table, int first, int last, int column);
