#pragma once
// The entries a library of ours exports so that the registration tool can
// register it and com::CreateObject can ask it for objects.
#include "platform/com/ComObject.h"

extern "C" {
// Writes the library's class registrations (ProgID -> class id -> libraryPath).
// Returns 0 on success.
int MavoDllRegisterServer(const char* libraryPath);
// Removes them. Returns 0 on success.
int MavoDllUnregisterServer();
// A new object of the class with this ProgID, or nullptr. The caller owns it.
com::IObject* MavoDllCreateObject(const char* progId);
}
