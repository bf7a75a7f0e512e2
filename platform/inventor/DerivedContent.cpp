#include "platform/inventor/DerivedContent.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <vector>

namespace inventor {
namespace {

// The numbered rows of one view of an assembly's BOM.
struct NumberedBom {
    QList<BomRowData> rows;             // sorted unless `unsorted`
    QHash<QString, qsizetype> at;       // a row's key → its place in `rows`
    QHash<QString, qsizetype> appearance; // a row's key → its place in browser order
    bool unsorted = false;
    bool allStored = true; // every row's number is stored in the assembly
};

// Values of one session view, each map true while its stamp is the
// session's count of changes.
struct Derived {
    qint64 documentsStamp = -1;
    QHash<QString, QString> documentOfPath;
    qint64 walksStamp = -1;
    QHash<QString, QList<BomRowData>> walks; // "document#view", in browser order
    qint64 rowsStamp = -1;
    QHash<QString, NumberedBom> rows; // the same numbered
    qint64 shownStamp = -1;
    QHash<QString, KeptPartsList> shown;
    // Per assembly whose numbers this process stored: a row's key → its
    // entry in the assembly's stored numbers.
    qint64 itemsStamp = -1;
    QHash<QString, QHash<QString, qsizetype>> itemAt;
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

// Each row's BOM key (as `bom` finds a row's BOM row) → its place in `rows`.
template <class Row, class Bom>
QHash<QString, qsizetype> PlacesOf(const QList<Row>& rows, Bom bom)
{
    QHash<QString, qsizetype> at;
    at.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        at.insert(bom(rows[i]).Key(), i);
    return at;
}

QHash<QString, qsizetype> PlacesOf(const QList<BomRowData>& rows)
{
    return PlacesOf(rows, [](const BomRowData& row) -> const BomRowData& { return row; });
}

// Sorts the rows again after numbers set in place: by number, then browser
// order, as a numbering from the stored numbers sorts them.
void Sort(NumberedBom& bom)
{
    if (!bom.unsorted)
        return;
    // Browser order first, so that equal numbers keep it.
    std::vector<qsizetype> browser(static_cast<size_t>(bom.rows.size()), -1);
    for (qsizetype i = 0; i < bom.rows.size(); ++i)
        browser[size_t(bom.appearance.value(bom.rows[i].Key()))] = i;
    const std::vector<qsizetype> order = ItemSorted(bom.rows.size(), [&](qsizetype i) -> const QString& {
        return bom.rows[browser[size_t(i)]].item;
    });
    QList<BomRowData> sorted;
    sorted.reserve(bom.rows.size());
    for (const qsizetype o : order)
        sorted.append(std::move(bom.rows[browser[size_t(o)]]));
    bom.rows = std::move(sorted);
    bom.at = PlacesOf(bom.rows);
    bom.unsorted = false;
}

// The kept numbered rows of a view, computed when not kept.
Result<NumberedBom*> Numbered(const std::shared_ptr<Session>& session, const QString& document, int view)
{
    auto open = cadsession::DocumentOf(session, document);
    if (!open)
        return open.Error();
    Derived& derived = DerivedOf(*session);
    const qint64 now = session->Changes();
    const QString key = document + QLatin1Char('#') + QString::number(view);
    auto& rows = Current(derived.rowsStamp, derived.rows, now);
    if (const auto found = rows.find(key); found != rows.end())
        return &*found;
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
    NumberedBom bom;
    bom.appearance = PlacesOf(*walk);
    bom.rows = NumberedRows(*walk, open.Value()->data, folder, view);
    bom.at = PlacesOf(bom.rows);
    bom.allStored = view == kStructuredBomView
                    && std::all_of(bom.rows.cbegin(), bom.rows.cend(), [](const BomRowData& row) { return row.stored; });
    return &*rows.insert(key, std::move(bom));
}

// Sets the number of `key` where this process stored every number of the
// assembly and the BOM and lists are kept; false when they are not.
bool SetKeptItemNumber(Session& session, OpenDocument& open, const QString& key, const QString& item)
{
    Derived& derived = DerivedOf(session);
    const qint64 now = session.Changes();
    if (derived.rowsStamp != now || derived.itemsStamp != now)
        return false;
    const auto bom = derived.rows.find(open.id + QLatin1Char('#') + QString::number(kStructuredBomView));
    const auto items = derived.itemAt.constFind(open.id);
    if (bom == derived.rows.end() || !bom->allStored || items == derived.itemAt.cend())
        return false;
    const auto row = bom->at.constFind(key);
    const auto entry = items->constFind(key);
    QList<BomItemData>& stored = open.data.assembly.bom.items;
    if (row == bom->at.cend() || entry == items->cend() || *entry >= stored.size())
        return false;
    stored[*entry].item = item;
    bom->rows[*row].item = item;
    bom->unsorted = true;
    if (derived.shownStamp == now) {
        for (auto list = derived.shown.begin(); list != derived.shown.end();) {
            if (list->model != open.id) {
                ++list;
                continue;
            }
            const auto shown = list->at.constFind(key);
            // Rows a list does not keep yet follow the BOM's order, which
            // the number may change.
            const bool allKept = std::all_of(list->rows.cbegin(), list->rows.cend(),
                                             [](const PartsListShownRow& r) { return r.stored >= 0; });
            if (!allKept) {
                list = derived.shown.erase(list);
                continue;
            }
            if (shown != list->at.cend()) {
                PartsListShownRow& changed = list->rows[*shown];
                changed.bom.item = item;
                for (const qsizetype c : std::as_const(list->itemColumns))
                    changed.cells[c] = item;
            }
            ++list;
        }
    }
    session.ContentChanged(open);
    const qint64 after = session.Changes();
    for (qint64* stamp : {&derived.walksStamp, &derived.rowsStamp, &derived.shownStamp, &derived.itemsStamp}) {
        if (*stamp == now)
            *stamp = after;
    }
    return true;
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
    auto bom = Numbered(session, document, view);
    if (!bom)
        return bom.Error();
    Sort(*bom.Value());
    return bom.Value()->rows;
}

Result<BomRowData> SessionBomRow(const std::shared_ptr<Session>& session, const QString& document, int view,
                                 const QString& key)
{
    return KeptRow(Numbered(session, document, view), key);
}

Status SetSessionItemNumber(const std::shared_ptr<Session>& session, const QString& document, const QString& key,
                            const QString& item)
{
    auto open = cadsession::DocumentOf(session, document);
    if (!open)
        return open.Error();
    if (auto bom = Numbered(session, document, kStructuredBomView); !bom)
        return bom.Error();
    if (SetKeptItemNumber(*session, *open.Value(), key, item))
        return Success();
    auto rows = SessionBomRows(session, document);
    if (!rows)
        return rows.Error();
    if (const Status set = SetItemNumber(open.Value()->data, QFileInfo(open.Value()->fullName).path(), rows.Value(),
                                         key, item);
        !set)
        return set;
    Derived& derived = DerivedOf(*session);
    const qint64 now = session->Changes();
    const bool walksStand = derived.walksStamp == now;
    // The stored numbers are now one entry a row, in the rows' order, the
    // rows of virtual components inside phantoms left out.
    auto& itemAt = Current(derived.itemsStamp, derived.itemAt, now);
    QHash<QString, qsizetype>& entries = itemAt[document];
    entries.clear();
    qsizetype entry = 0;
    for (const BomRowData& row : std::as_const(rows.Value())) {
        if (!row.virtualId || row.owner.isEmpty())
            entries.insert(row.Key(), entry++);
    }
    session->ContentChanged(*open.Value());
    if (walksStand)
        derived.walksStamp = session->Changes();
    derived.itemsStamp = session->Changes();
    return Success();
}

Result<const KeptPartsList*> KeptShownRows(const std::shared_ptr<Session>& session, const QString& list,
                                           const std::function<Result<KeptPartsList>()>& compute)
{
    Derived& derived = DerivedOf(*session);
    auto& shown = Current(derived.shownStamp, derived.shown, session->Changes());
    if (const auto found = shown.constFind(list); found != shown.cend())
        return &*found;
    auto rows = compute();
    if (!rows)
        return rows.Error();
    KeptPartsList& kept = rows.Value();
    kept.at = PlacesOf(kept.rows, [](const PartsListShownRow& row) -> const BomRowData& { return row.bom; });
    // Computing may load documents, never change them: the stamp stands.
    return &*Current(derived.shownStamp, derived.shown, session->Changes()).insert(list, std::move(kept));
}

} // namespace inventor
