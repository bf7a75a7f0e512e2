// The library's entries for the registration tool and creation by ProgID.
#include "norwel/clsNorwel.h"
#include "platform/com/ComClassTable.h"

namespace {

com::IObject* NewNorwel() { return new clsNorwel; }

const com::ClassInfo kClasses[] = {
    {"norwel.clsNorwel", "{5A1C7E3B-7F52-4C1E-9D2B-6E0A4C8F1B27}", &NewNorwel},
};

} // namespace

MAVO_CLASS_TABLE_ENTRIES(kClasses)
