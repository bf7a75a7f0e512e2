#pragma once
// A Pro/ENGINEER session hosted by the test's own process under a
// temporary platform root whose folder is the working directory, and a
// Connection to it through the connector with the test's fault plan.
#include "platform/cadsession/tests/TestHost.h"
#include "platform/proe/Connector.h"
#include "platform/proe/Drawing.h"
#include "platform/proe/ModelWriter.h"
#include "platform/registry/PlatformRoot.h"

#include <QDir>

namespace proe_fixtures {

class ProeTestHost : public cadsession::TestHost<proe::ProeModel> {
public:
    ProeTestHost()
        : TestHost(true, [](proe::SessionState& state) {
              state.extra.workingDirectory = registry::PlatformPath(QString()) + QLatin1Char('/');
              state.extra.config = {{QStringLiteral("pro_symbol_dir"), QStringLiteral("./symbols/")}};
          })
    {
    }

    proe::Connection Connect() const
    {
        auto connection = proe::Connector(faults).Connect({}, {}, {}, {});
        return *connection.Value();
    }
    proe::BaseSession SessionOf(const proe::Connection& connection) const { return connection.Session().Value(); }
    QString WriteModelFile(const QString& name, const proe::ModelData& model) const
    {
        return Write(name, proe::WriteModel(model));
    }
    proe::Model Retrieve(const proe::BaseSession& session, const QString& name) const
    {
        auto descriptor = proe::ModelDescriptor::CreateFromFileName(Path(name));
        auto model = session.Retrieve(descriptor.Value(), proe::RetrieveModelOptions::Create());
        return model ? model.Value() : proe::Model();
    }
};

// The set-up of a test on one program's connection: the host, the
// connection and its session object.
struct ConnectedHost {
    ProeTestHost host;
    proe::Connection connection = host.Connect();
    proe::BaseSession session = host.SessionOf(connection);
};

// A connection with the test's drawing "d.drw" retrieved: the test writes
// the other files the drawing needs first.
struct ConnectedDrawing : ConnectedHost {
    proe::Drawing drawing;

    // Writes `data` as "d.drw.1" and retrieves it.
    void RetrieveDrawing(const proe::ModelData& data)
    {
        host.WriteModelFile(QStringLiteral("d.drw.1"), data);
        drawing = proe::Drawing::From(host.Retrieve(session, QStringLiteral("d.drw"))).Value();
    }
};

} // namespace proe_fixtures
