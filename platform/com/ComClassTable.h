#pragma once
// What a library of ours needs to implement the entries of ComServer.h: a
// table of its classes, and the three entries on top of it.
//
//   const com::ClassInfo kClasses[] = {{"lib.clsA", "{...}", &NewA}};
//   MAVO_CLASS_TABLE_ENTRIES(kClasses)
#include "platform/com/ComObject.h"
#include "platform/com/ComServer.h"

#include <QString>
#include <span>

namespace com {

struct ClassInfo {
    const char* progId;
    const char* classId; // in braces
    IObject* (*create)();
};

// 0 on success; a failed write rolls nothing back and gives SELFREG_E_CLASS
// (ComLibrary.h), a missing library path E_INVALIDARG.
int RegisterClasses(std::span<const ClassInfo> classes, const char* libraryPath);
int UnregisterClasses(std::span<const ClassInfo> classes);
// Why the last of them in this process that failed could not write the
// registry ("…hive.lock cannot be made: Is a directory"), for the
// registration tool's message.
QString LastRegistrationFailure();
// The table that the last of them in this process was given (empty before
// the first): what a library's entry registered, for the registration tool
// to keep.
std::span<const ClassInfo> LastClassTable();
// The ProgID compares without regard to case. Whatever a constructor throws
// stays inside the library: the result is then nullptr.
IObject* CreateFromClasses(std::span<const ClassInfo> classes, const char* progId);

} // namespace com

// Defines the entries of ComServer.h on the table of classes; at namespace
// scope, once in the library.
#define MAVO_CLASS_TABLE_ENTRIES(classes)                                                                    \
    extern "C" {                                                                                             \
    int MavoDllRegisterServer(const char* libraryPath) { return com::RegisterClasses(classes, libraryPath); } \
    int MavoDllUnregisterServer() { return com::UnregisterClasses(classes); }                                \
    com::IObject* MavoDllCreateObject(const char* progId) { return com::CreateFromClasses(classes, progId); }  \
    }
