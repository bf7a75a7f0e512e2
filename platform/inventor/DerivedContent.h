#pragma once
// What the stand-in derives from a session's content and keeps while that
// content stands, as the CAD system keeps its document table and each
// assembly's BOM between calls: a caller that asks row after row gets the
// answers without the assembly being walked again. Each is dropped at the
// next change of the session (a change of this process or another's flush
// picked up); a change of item numbers alone keeps the walks of the BOMs,
// which numbers do not decide, and a number written into an assembly whose
// numbers are all stored is set in place in the kept BOM and parts lists.
#include "platform/inventor/InventorBom.h"
#include "platform/inventor/InventorPartsLists.h"
#include "platform/inventor/InventorSession.h"

#include <QHash>

#include <functional>
#include <memory>

namespace inventor {

// The id of the loaded document whose file has that absolute cleaned path;
// "" for none (the first such document, as `LoadedDocument` finds it).
QString LoadedDocumentId(const std::shared_ptr<Session>& session, const QString& clean);

// The sorted rows of a view of the BOM of the session's assembly `document`.
Result<QList<BomRowData>> SessionBomRows(const std::shared_ptr<Session>& session, const QString& document,
                                         int view = kStructuredBomView);

// The row `key` of that view; an error when the BOM has no such row.
Result<BomRowData> SessionBomRow(const std::shared_ptr<Session>& session, const QString& document, int view,
                                 const QString& key);

// Stores the item number of the row `key` in the structured BOM of the
// session's assembly `document` (see SetItemNumber) and marks its content
// changed.
Status SetSessionItemNumber(const std::shared_ptr<Session>& session, const QString& document, const QString& key,
                            const QString& item);

// The rows a parts list shows, as kept: `model` the id of the assembly
// whose BOM they show, `itemColumns` the columns that show item numbers.
struct KeptPartsList {
    QList<PartsListShownRow> rows;
    QString model;
    QList<qsizetype> itemColumns;
    QHash<QString, qsizetype> at; // a row's BOM key → its place in `rows`
};

// The row `key` of rows kept with their places (`rows`, and `at` by key), or
// why not: kDeleted when they hold no such row.
template <class Kept>
auto KeptRow(const Result<Kept*>& kept, const QString& key) -> Result<std::decay_t<decltype(kept.Value()->rows[0])>>
{
    if (!kept)
        return kept.Error();
    const auto found = kept.Value()->at.constFind(key);
    if (found == kept.Value()->at.cend())
        return Failure(kDeleted);
    return kept.Value()->rows[*found];
}

// The rows a parts list shows (`list` the key of the drawing, sheet and
// list), computed by `compute` unless kept since the last change. The list
// stands until the next call into the session.
Result<const KeptPartsList*> KeptShownRows(const std::shared_ptr<Session>& session, const QString& list,
                                           const std::function<Result<KeptPartsList>()>& compute);

} // namespace inventor
