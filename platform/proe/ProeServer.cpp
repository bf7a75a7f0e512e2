// The stand-in's library: "proe.Connector", from which a program connects
// to the running session.
#include "platform/cadsession/ServerEntries.h"
#include "platform/proe/Connector.h"

namespace {

com::IObject* NewConnector() { return new proe::Connector(); }

const com::ClassInfo kClasses[] = {
    {proe::kConnectorProgId, "{5C0E7A91-3B2D-4F6A-9E14-8D27B1C4F0A6}", &NewConnector},
};

} // namespace

CADSESSION_SERVER_ENTRIES(kClasses)
