// The library's entries: registration of its three classes and the
// factory that makes them by ProgID.
#include "platform/com/ComClassTable.h"
#include "quorvanet/clsAttDoc.h"
#include "quorvanet/clsFunc.h"
#include "quorvanet/clsQuorvanet.h"

namespace {

com::IObject* NewAttDoc() { return new clsAttDoc; }
com::IObject* NewQuorvanet() { return new clsQuorvanet; }
com::IObject* NewFunc() { return new clsFunc; }

const com::ClassInfo kClasses[] = {
    {"quorvanet.clsAttDoc", "{B5760B1C-F1ED-4BC4-90F0-FE54D54B10E3}", &NewAttDoc},
    {"quorvanet.clsQuorvanet", "{4976B51C-B026-4767-8B30-7B418A5FA6E5}", &NewQuorvanet},
    // The functions class has no fixed identifier of its own elsewhere;
    // this one is the library's, kept stable from release to release.
    {"quorvanet.clsFunc", "{E67449EF-1294-4AF6-A1D0-EF13E8A06DFA}", &NewFunc},
};

} // namespace

MAVO_CLASS_TABLE_ENTRIES(kClasses)
