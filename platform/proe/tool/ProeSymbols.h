#pragma once
// The program's symbol files: every symbol definition that the adapter
// retrieves by name rather than building it, with the groups, sub-groups
// and variable texts the adapter chooses and fills, as "NAME.sym.1".
#include "platform/cadsession/Result.h"

#include <QStringList>

namespace proe {

// The definition names the catalogue writes.
QStringList SymbolCatalogueNames();

cadsession::Status WriteSymbolCatalogue(const QString& folder);

} // namespace proe
