#include "platform/catia/CatiaMass.h"

#include "platform/cadsession/Files.h"
#include "platform/catia/DocumentReader.h"
#include "platform/catia/Session.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace catia {
namespace {

using cadsession::CleanPath;

// A product's mass: Σ count × component mass, each component the open
// document of its full name, else its file; a missing one adds 0.
Result<double> Mass(Session* session, const DocumentData& data, const QString& fullName, QSet<QString>& visiting);

Result<double> MassOfPath(Session* session, const QString& path, QSet<QString>& visiting)
{
    const QString cleaned = CleanPath(path);
    if (visiting.contains(cleaned))
        return Failure(QStringLiteral("Mass: the product contains itself (%1)").arg(QDir::toNativeSeparators(cleaned)));
    for (const OpenDocument& open : session ? session->State().documents : QList<OpenDocument>()) {
        if (!open.fullName.isEmpty() && CleanPath(open.fullName) == cleaned) {
            auto loaded = session->Document(open.id);
            if (!loaded)
                return loaded.Error();
            return Mass(session, loaded.Value()->data, cleaned, visiting);
        }
    }
    if (!QFileInfo::exists(cleaned))
        return 0.0;
    auto data = ReadDocumentFile(cleaned);
    if (!data)
        return Failure(QStringLiteral("Mass: ") + data.Description());
    return Mass(session, data.Value(), cleaned, visiting);
}

Result<double> Mass(Session* session, const DocumentData& data, const QString& fullName, QSet<QString>& visiting)
{
    switch (data.kind) {
    case Kind::Part:
        return data.part.volume * (data.part.material ? data.part.material->density : 1000.0);
    case Kind::Product: {
        const QString cleaned = fullName.isEmpty() ? QString() : CleanPath(fullName);
        visiting.insert(cleaned);
        double mass = 0;
        const QDir folder = fullName.isEmpty() ? QDir::current() : QFileInfo(fullName).dir();
        for (const ComponentData& component : data.product.components) {
            auto part = MassOfPath(session, folder.absoluteFilePath(component.document), visiting);
            if (!part)
                return part;
            mass += component.count * part.Value();
        }
        visiting.remove(cleaned);
        return mass;
    }
    default:
        return Failure(QStringLiteral("Mass: not a part or product"));
    }
}

} // namespace

Result<double> MassOf(Session* session, const DocumentData& data, const QString& fullName)
{
    QSet<QString> visiting;
    return Mass(session, data, fullName, visiting);
}

} // namespace catia
