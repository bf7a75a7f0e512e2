#pragma once
// The specification builder's order of calls when the records are sorted:
// sections, the sort into sections, grouping by line, then by name. Shared
// by the specification side's tests and benches.
#include "mavo/specification/engine/SpecSort.h"

inline void SortLikeTheBuilder()
{
    OccuSections();
    SortingOccuInToSect();
    OccuGroupByLine();
    OccuSortByName();
}
