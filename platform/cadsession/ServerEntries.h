#pragma once
// The three entries of a stand-in's library (ComServer.h) over its table of
// classes, written once for every stand-in:
//
//   const com::ClassInfo kClasses[] = {{"lib.clsA", "{...}", &NewA}};
//   CADSESSION_SERVER_ENTRIES(kClasses)
//
// at file scope, after the table.
#include "platform/com/ComClassTable.h"
#include "platform/com/ComServer.h"

#define CADSESSION_SERVER_ENTRIES(classes)                                                                     \
    extern "C" {                                                                                               \
    int MavoDllRegisterServer(const char* libraryPath) { return com::RegisterClasses(classes, libraryPath); } \
    int MavoDllUnregisterServer() { return com::UnregisterClasses(classes); }                                  \
    com::IObject* MavoDllCreateObject(const char* progId) { return com::CreateFromClasses(classes, progId); }  \
    }
