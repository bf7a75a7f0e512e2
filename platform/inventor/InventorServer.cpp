// The stand-in's library: a program attached to the running session gets
// an application object that works on the session's files.
#include "platform/cadsession/ServerEntries.h"
#include "platform/inventor/DocumentAccess.h"
#include "platform/inventor/InventorApplication.h"

namespace {

com::IObject* NewApplication()
{
    // No object when no session runs; the attach then gives none.
    auto session = inventor::Session::Attach();
    return session ? new inventor::Application(std::move(session)) : nullptr;
}

// Works on files without a session.
com::IObject* NewDocumentAccess() { return new inventor::DocumentAccess(); }

const com::ClassInfo kClasses[] = {
    {inventor::kProgId, "{F39A93E1-AF04-4D23-920D-49020A3BD8E2}", &NewApplication},
    {inventor::kAccessProgId, "{64DFC966-F41A-4A8C-B622-1029F412C567}", &NewDocumentAccess},
};

} // namespace

CADSESSION_SERVER_ENTRIES(kClasses)
