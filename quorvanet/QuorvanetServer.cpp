#include "platform/com/ComServer.h"

extern "C" {
int MavoDllRegisterServer(const char*) { return 1; }
int MavoDllUnregisterServer() { return 1; }
com::IObject* MavoDllCreateObject(const char*) { return nullptr; }
}
