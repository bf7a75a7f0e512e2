// The thumbnail viewer that the program ships and registers: a component
// with one class; the component list of the specification window asks it
// for the thumbnails of models.
#include "platform/com/ComClassTable.h"
#include "platform/com/ComServer.h"

namespace {

class DispThumbnailViewer final : public com::IObject {};

com::IObject* NewViewer() { return new DispThumbnailViewer; }

const com::ClassInfo kClasses[] = {
    {"ThumbnailViewer.DispThumbnailViewer", "{3C8E2F61-0D4B-4A7E-B5C2-91F6A0D7E348}", &NewViewer},
};

} // namespace

extern "C" {
int MavoDllRegisterServer(const char* libraryPath) { return com::RegisterClasses(kClasses, libraryPath); }
int MavoDllUnregisterServer() { return com::UnregisterClasses(kClasses); }
com::IObject* MavoDllCreateObject(const char* progId) { return com::CreateFromClasses(kClasses, progId); }
}
