#pragma once
// The BOM of an assembly, the source of its item numbers: parts lists and
// balloons show what it holds.
//
// The structured rows are the first level: normal, purchased and
// inseparable occurrences count on the row of their file or virtual
// definition, phantom occurrences count their children instead
// (recursively), reference occurrences count nowhere. Rows are sorted by
// item number (whole numbers numerically), then by first appearance in
// browser order. Numbers not stored yet are 1…n in that order; once one is
// written, all are stored. A file row's quantity is its count; a virtual
// row's is its definition's BOMQuantity. The parts-only view lists the
// parts and virtual components of every level (phantoms flattened, normal
// sub-assemblies opened), numbered 1…n.
#include "platform/inventor/InventorAssembly.h"

#include <QHash>

#include <functional>
#include <vector>

namespace inventor {

constexpr int kStructuredBomView = 62465;
constexpr int kPartsOnlyBomView = 62466;

struct BomRowData {
    QString file;          // clean absolute path of a file row
    QString owner;         // a virtual row: the clean path of its assembly, "" for the BOM's own
    qint64 virtualId = 0;  // a virtual row: its definition
    QString virtualName;   // a virtual row: its definition's display name
    int count = 0;         // occurrences counted
    QString quantity;      // TotalQuantity
    QString item;          // ItemNumber
    bool stored = false;   // the item number is stored in the assembly

    // What identifies the row across calls.
    QString Key() const;
};

// The order of item numbers: whole numbers numerically and first, then texts.
bool ItemOrder(const QString& a, const QString& b);
// The places 0…count-1 sorted stably by the ItemOrder of `item(place)`, each
// number read once.
std::vector<qsizetype> ItemSorted(qsizetype count, const std::function<const QString&(qsizetype)>& item);
// What `answer` gives for a file under a folder, kept in `known` (one for
// each kind of answer and thread): every row and occurrence of a file asks
// again.
QString KeptAnswer(QHash<QString, QString>& known, const QString& folder, const QString& file,
                   const std::function<QString()>& answer);
// The rows of a view (62465 or 62466) of an assembly in `folder`, sorted;
// an error for a cycle.
Result<QList<BomRowData>> BomRows(const DocumentData& assembly, const QString& folder, const ContentOf& content,
                                  int view = kStructuredBomView);
// The same in two steps: the rows as the occurrences give them, in browser
// order with their counts, and those rows numbered and sorted by what the
// assembly stores. Numbers change nothing the first step decides.
Result<QList<BomRowData>> BomWalk(const DocumentData& assembly, const QString& folder, const ContentOf& content,
                                  int view = kStructuredBomView);
QList<BomRowData> NumberedRows(QList<BomRowData> walked, const DocumentData& assembly, const QString& folder,
                               int view = kStructuredBomView);
// The row of a file (clean absolute path); null when none.
const BomRowData* BomRowOfFile(const QList<BomRowData>& rows, const QString& file);
// Stores every structured row's number with `key`'s set to `item`.
Status SetItemNumber(DocumentData& assembly, const QString& folder, const ContentOf& content, const QString& key,
                     const QString& item);
// The same with the assembly's rows as they now stand.
Status SetItemNumber(DocumentData& assembly, const QString& folder, const QList<BomRowData>& rows, const QString& key,
                     const QString& item);

class BOMRow : public Handle {
public:
    Result<QString> ItemNumber() const;
    // Structured rows only; every number is stored from then on.
    Status ItemNumber(const QString& item) const;
    // The count of a file row, the BOMQuantity of a virtual one.
    Result<QString> TotalQuantity() const;
    // Virtual rows only: sets the definition's BOMQuantity.
    Status TotalQuantity(const QString& quantity) const;
    // ComponentDefinitions: one; an error when the row's file is not loaded.
    Result<int> ComponentDefinitionsCount() const;
    Result<ComponentDefinition> ComponentDefinitions(int index) const;
    // ReferencedFiles' full file names: none for a virtual row.
    Result<QStringList> ReferencedFiles() const;

private:
    friend class BOMView;
    friend class BalloonValueSet;
    BOMRow(std::shared_ptr<Session> session, QString document, int view, QString key)
        : Handle(std::move(session), std::move(document), view), m_key(std::move(key))
    {
    }
    Result<BomRowData> Row() const;
    QString m_key;
};

class BOMView : public Handle {
public:
    // 62465 structured, 62466 parts only.
    Result<int> ViewType() const;
    Result<int> BOMRowsCount() const;
    Result<BOMRow> BOMRows(int index) const;

private:
    friend class BOM;
    using Handle::Handle;
};

class BOM : public Handle {
public:
    Result<bool> StructuredViewEnabled() const;
    Status StructuredViewEnabled(bool enabled) const;
    Result<bool> PartsOnlyViewEnabled() const;
    Status PartsOnlyViewEnabled(bool enabled) const;
    // The enabled views: structured, then parts only.
    Result<int> BOMViewsCount() const;
    Result<BOMView> BOMViews(int index) const;

private:
    friend class ComponentDefinition;
    using Handle::Handle;
    Result<QList<int>> Views() const;
    Result<bool> Flag(bool BomData::*flag) const;
    Status SetFlag(bool BomData::*flag, bool enabled) const;
};

// The rows of a loaded assembly's structured view, as its parts lists and
// balloons number them.
Result<QList<BomRowData>> StructuredRowsOf(const std::shared_ptr<Session>& session, const QString& document);

} // namespace inventor
