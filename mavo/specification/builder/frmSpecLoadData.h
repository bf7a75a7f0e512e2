#pragma once
// Steps of the specification load that need no window: the blank
// references of virtual components and the assembly drawing as the first
// documentation record.
#include "platform/basic/StrArray2.h"

#include <QString>

// The text holds a character other than "0": an execution number or a
// version worth showing ("01", not "00" or "000").
bool HoldsOtherThanZero(const QString& text);

// Every virtual component of goArrOccu gets the blank reference
// "(Заготовка для ...)" of the parts now made from it, in place of the one
// its name line holds, or behind its bare name; one from which nothing is
// made any more loses it.
void ZagotReferencesRenew();

// Documentation record 0 becomes the assembly drawing of element 0 of
// goArrOccu and execution 0 of gsArrVar unless a filed specification gave
// it a type; either way its type cells (0, 9, 10, 11) are those of the type
// "СБ" "Сборочный чертеж" of arrTDoc (type records (cell, row)), or "2",
// "1", "000", "1,1" when the table has none.
void DokuAssemblyDrawing(basic::StrArray2& arrDoku, const basic::StrArray2& arrTDoc);
