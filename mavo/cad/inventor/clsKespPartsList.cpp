// The parts lists of the assembly drawing: the item numbers they show are
// read through a temporary parts list for each execution's view.
#include "mavo/cad/inventor/clsKesp.h"

void clsKesp::SP_PartsListsQuery(const inventor::DrawingDocument&, const basic::StrArray2&, const QString&,
                                 forms::StatusBar*)
{
}
