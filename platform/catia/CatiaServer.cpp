// The stand-in's library: a program attached to the running session gets
// an application object that works on the session's files.
#include "platform/catia/CatiaSession.h"
#include "platform/catia/ICatiaApplication.h"
#include "platform/com/ComClassTable.h"
#include "platform/com/ComServer.h"

namespace {

class CatiaApplication final : public catia::ICatiaApplication {
public:
    bool Visible() const override { return catia::SessionVisible(); }
    void Visible(bool visible) override { catia::SetSessionVisible(visible); }
};

com::IObject* NewApplication() { return new CatiaApplication; }

const com::ClassInfo kClasses[] = {
    {catia::kProgId, "{87A1D3C2-5B64-4E0F-A1C9-3D72E6B0F415}", &NewApplication},
};

} // namespace

extern "C" {
int MavoDllRegisterServer(const char* libraryPath) { return com::RegisterClasses(kClasses, libraryPath); }
int MavoDllUnregisterServer() { return com::UnregisterClasses(kClasses); }
com::IObject* MavoDllCreateObject(const char* progId) { return com::CreateFromClasses(kClasses, progId); }
}
