#pragma once
// The specification order of the records of goArrOccu, as the window's
// rebuild makes it before the arrays are built: wiring references checked,
// sections, sorting and grouping, adapted assemblies first, then the main
// list, the wiring list and the records left out; and the links between a
// main record and its twin in the wiring list. Element 0 never moves.
#include "mavo/specification/engine/SpecSort.h"
#include "platform/basic/StrArray2.h"

#include <QString>

// A record listed under a wiring document that arrDoku (cell, row) no
// longer holds for its execution becomes an ordinary record.
void WiringReferencesCheck(const basic::StrArray2& arrDoku);

// Puts records 1 to the last into the specification order. bSort false
// first restores the order the model listed them in; when that fails,
// bSort becomes true and the records are sorted. A non-empty sNaimForSel
// with autosorting off leaves the sections unsorted, so that the record
// just edited or moved keeps its place. True when a wiring record is
// included. restoreModelOrder is the engine's SortingByOccuIndex unless a
// test hands in another.
bool RecordOrder(bool& bSort, const QString& sNaimForSel, bool (*restoreModelOrder)() = SortingByOccuIndex);

// Each included adapted assembly rises to the top of its section, above
// every record but an adapted assembly.
void AdaptedAssembliesFirst();
// The included records outside the wiring list, then the included wiring
// records, then every record left out, each class in its present order.
// True when the second class holds a record.
bool RecordClassesOrder();
// SeeItemIndex links each main record and each included wiring record of
// the same execution and specification name, both ways; the last match
// wins. Expects the order of RecordClassesOrder.
void CrossReferences();
