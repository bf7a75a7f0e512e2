#include "platform/inventor/DerivedContent.h"

#include <QFileInfo>
#include <QHash>

namespace inventor {
namespace {

// Values of one session view, each map true while its stamp is the
// session's count of changes.
struct Derived {
    qint64 documentsStamp = -1;
    QHash<QString, QString> documentOfPath;
    qint64 walksStamp = -1;
    QHash<QString, QList<BomRowData>> walks; // "document#view", in browser order
    qint64 rowsStamp = -1;
    QHash<QString, QList<BomRowData>> rows; // the same numbered and sorted
    qint64 shownStamp = -1;
    QHash<QString, QList<PartsListShownRow>> shown;
};

Derived& DerivedOf(Session& session)
{
    std::shared_ptr<void>& slot = session.Derived();
    if (!slot)
        slot = std::make_shared<Derived>();
    return *std::static_pointer_cast<Derived>(slot);
}

// Empties `map` when its stamp is not `now`.
template <class Map>
Map& Current(qint64& stamp, Map& map, qint64 now)
{
    if (stamp != now) {
        map.clear();
        stamp = now;
    }
    return map;
}

} // namespace

QString LoadedDocumentId(const std::shared_ptr<Session>& session, const QString& clean)
{
    Derived& derived = DerivedOf(*session);
    if (derived.documentsStamp != session->DocumentChanges()) {
        derived.documentOfPath.clear();
        for (const OpenDocument& open : std::as_const(session->State().documents)) {
            if (open.fullName.isEmpty())
                continue;
            const QString clean = CleanPath(open.fullName);
            if (!derived.documentOfPath.contains(clean))
                derived.documentOfPath.insert(clean, open.id);
        }
        derived.documentsStamp = session->DocumentChanges();
    }
    return derived.documentOfPath.value(clean);
}

Result<QList<BomRowData>> SessionBomRows(const std::shared_ptr<Session>& session, const QString& document, int view)
{
    if (!session)
        return Failure(QStringLiteral("The object has been deleted"));
    auto open = session->Document(document);
    if (!open)
        return open.Error();
    Derived& derived = DerivedOf(*session);
    const qint64 now = session->Changes();
    const QString key = document + QLatin1Char('#') + QString::number(view);
    auto& rows = Current(derived.rowsStamp, derived.rows, now);
    if (const auto found = rows.constFind(key); found != rows.cend())
        return *found;
    const QString folder = QFileInfo(open.Value()->fullName).path();
    auto& walks = Current(derived.walksStamp, derived.walks, now);
    auto walk = walks.constFind(key);
    if (walk == walks.cend()) {
        auto walked = BomWalk(open.Value()->data, folder, SessionContent(session), view);
        if (!walked)
            return walked.Error();
        walk = walks.insert(key, std::move(walked.Value()));
    }
    // The walk may have loaded documents: the entry of this one stands.
    return *rows.insert(key, NumberedRows(*walk, open.Value()->data, folder, view));
}

Status SetSessionItemNumber(const std::shared_ptr<Session>& session, const QString& document, const QString& key,
                            const QString& item)
{
    auto rows = SessionBomRows(session, document);
    if (!rows)
        return rows.Error();
    auto open = session->Document(document);
    if (!open)
        return open.Error();
    if (const Status set = SetItemNumber(open.Value()->data, QFileInfo(open.Value()->fullName).path(), rows.Value(),
                                         key, item);
        !set)
        return set;
    Derived& derived = DerivedOf(*session);
    const bool walksStand = derived.walksStamp == session->Changes();
    session->ContentChanged(*open.Value());
    if (walksStand)
        derived.walksStamp = session->Changes();
    return Success();
}

Result<QList<PartsListShownRow>> KeptShownRows(const std::shared_ptr<Session>& session, const QString& list,
                                               const std::function<Result<QList<PartsListShownRow>>()>& compute)
{
    Derived& derived = DerivedOf(*session);
    auto& shown = Current(derived.shownStamp, derived.shown, session->Changes());
    if (const auto found = shown.constFind(list); found != shown.cend())
        return *found;
    auto rows = compute();
    if (!rows)
        return rows;
    // Computing may load documents, never change them: the stamp stands.
    Current(derived.shownStamp, derived.shown, session->Changes()).insert(list, rows.Value());
    return rows;
}

} // namespace inventor
