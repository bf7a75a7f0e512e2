/*
 * Turns the occurrences of an assembly into the rows of its bill of materials and answers the BOM,
 * view and row handles from them. BomWalk merges equal occurrences into counted rows, opening
 * phantom sub-assemblies and, in the parts-only view, every loaded sub-assembly. NumberedRows then
 * gives each row its stored or next free item number and sorts by it. SetItemNumber goes the other
 * way and stores the numbers of the rows in the assembly. A row handle holds a view and a row key,
 * not the row itself, so each call looks the row up again.
 */
#include "platform/inventor/InventorBom.h"

#include "platform/inventor/DerivedContent.h"

#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <algorithm>

namespace inventor {
namespace {


// Rows in order of first appearance with their counts.
struct Counted {
    QList<BomRowData> rows;
    // Row key to index in `rows`. The indexes stay right only while rows are appended, so nothing
    // may be removed or sorted until the counting is over.
    QHash<QString, qsizetype> rowOfKey;

    // A repeated key only raises the count, and the other fields stay those of the first row. The
    // count inside `row` is ignored in favour of the argument: A, B, A, each with 1, gives A with
    // 2 and then B with 1.
    void Count(const BomRowData& row, int count)
    {
        const QString key = row.Key();
        if (const auto known = rowOfKey.constFind(key); known != rowOfKey.cend()) {
            rows[*known].count += count;
            return;
        }
        // The size before the append is the index the new row is about to get.
        rowOfKey.insert(key, rows.size());
        rows.append(row);
        rows.last().count = count;
    }
};

// The state of one BomWalk, shared by its nested Walk calls. It is filled by position there, so
// the order of the fields matters. `content` is a reference and has to outlive the walk.
struct Collector {
    const ContentOf& content;
    bool partsOnly = false;
    // Paths of the sub-assemblies being opened right now, outermost first. The top assembly is not
    // among them, so a loop through it is noticed one level further down.
    QStringList chain;
    QHash<QString, const DocumentData*> loaded; // path -> content: a shared definition looked up once
    // What an opened sub-assembly counts, by its path: a definition placed
    // many times (at any depth) is walked once.
    QHash<QString, Counted> opened;

    const DocumentData* Content(const QString& path)
    {
        // A null answer is kept as well, so a file without content is asked for once per walk.
        auto found = loaded.find(path);
        if (found == loaded.end())
            found = loaded.insert(path, content(path));
        return *found;
    }

    // Adds the rows of one assembly to `into`. Relative occurrence files resolve against `folder`.
    // `owner` is the path of the opened assembly, empty for the top one, and tells apart virtual
    // components of different assemblies that share an id.
    Status Walk(const DocumentData& data, const QString& folder, const QString& owner, Counted& into)
    {
        const AssemblyData& assembly = data.assembly;
        QHash<qint64, const OccurrenceData*> byId;
        byId.reserve(assembly.occurrences.size());
        for (const OccurrenceData& occurrence : assembly.occurrences)
            if (!byId.contains(occurrence.id)) // the first of an id, as a search finds it
                byId.insert(occurrence.id, &occurrence);
        // Browser order decides which row appears first, and so the numbers that rows without a
        // stored one receive.
        for (qint64 id : BrowserOrder(assembly)) {
            const OccurrenceData* occurrence = byId.value(id, nullptr);
            if (!occurrence)
                continue;
            // A virtual component has no file to open, so reference and phantom structures both
            // simply leave it out. Its quantity is the definition's own text, whatever the count
            // becomes.
            if (occurrence->virtualDefinition) {
                const int structure = StructureOf(*occurrence, nullptr);
                if (structure == kReferenceBom || structure == kPhantomBom)
                    continue;
                BomRowData row;
                row.owner = owner;
                row.virtualId = occurrence->virtualDefinition->id;
                row.virtualName = occurrence->virtualDefinition->displayName;
                row.quantity = occurrence->virtualDefinition->bomQuantity;
                into.Count(row, 1);
                continue;
            }
            const QString path = ResolvedPath(folder, occurrence->file);
            const DocumentData* definition = Content(path);
            const int structure = StructureOf(*occurrence, definition);
            // A reference occurrence gives no row, and its contents are not opened either.
            if (structure == kReferenceBom)
                continue;
            // Without content the file cannot be opened, but unless it is reference or phantom it
            // still gets a row of its own.
            const bool assemblyFile = definition && definition->kind == Kind::Assembly;
            if (structure == kPhantomBom || (partsOnly && assemblyFile)) {
                // A phantom that is not a loaded assembly has nothing to pass up, so it vanishes
                // from the rows.
                if (!assemblyFile)
                    continue;
                // An assembly met again while it is still open would recurse without end.
                if (chain.contains(path))
                    return Failure(QStringLiteral("BOM: '%1' contains itself").arg(QDir::toNativeSeparators(path)));
                auto counted = opened.constFind(path);
                if (counted == opened.cend()) {
                    // Counted apart from `into`, so the result stands for one placing and can be
                    // reused for the next.
                    Counted inside;
                    chain.append(path);
                    const Status walked = Walk(*definition, QFileInfo(path).path(), path, inside);
                    // Taken off before the status is looked at, so the chain is balanced on
                    // failure too.
                    chain.removeLast();
                    if (!walked)
                        return walked;
                    // The nested walk may have added to `opened`, so the earlier iterator is
                    // replaced by the one from this insert.
                    counted = opened.insert(path, std::move(inside));
                }
                // Adds one placing's counts. If a phantom holds 4 bolts and is placed 3 times, the
                // bolt row reaches 12 although the phantom was walked once.
                for (const BomRowData& row : counted->rows)
                    into.Count(row, row.count);
                continue;
            }
            BomRowData row;
            row.file = path;
            into.Count(row, 1);
        }
        return Success();
    }
};

// True for text that is a whole number within 64 bits, without a leading plus. "12" and "-3" pass;
// "1.2", "A", "+5", an empty text and an overflowing number do not.
bool Whole(const QString& text, qint64& value)
{
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok && !text.startsWith('+');
}

// A file's path relative to `folder`; every number written stores every
// row's, so the answers under an absolute folder are kept.
QString RelativePath(const QString& folder, const QString& file)
{
    // A relative folder depends on the working directory, which can change, so its answer is not
    // kept.
    if (!QDir::isAbsolutePath(folder))
        return QDir(folder).relativeFilePath(file);
    // One table per thread, so no lock is needed.
    thread_local QHash<QString, QString> known;
    return KeptAnswer(known, folder, file, [&] { return QDir(folder).relativeFilePath(file); });
}

} // namespace

// Returns the answer for a folder and file from `known`, calling `answer` only on a miss. The
// result has to depend on nothing but these two, since a kept one is not checked again.
QString KeptAnswer(QHash<QString, QString>& known, const QString& folder, const QString& file,
                   const std::function<QString()>& answer)
{
    // The separator keeps pairs such as "a" + "bc" and "ab" + "c" apart.
    const QString key = folder + QLatin1Char('\n') + file;
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    // Bounds the memory by dropping the whole table. Callers hold copies, so they lose only speed.
    if (known.size() >= 65536)
        known.clear();
    return *known.insert(key, answer());
}

// Whole numbers come first, by value, then other texts by plain comparison: "2", "10", "1.1", "A".
bool ItemOrder(const QString& a, const QString& b)
{
    qint64 x = 0, y = 0;
    const bool wholeA = Whole(a, x);
    const bool wholeB = Whole(b, y);
    if (wholeA && wholeB)
        return x < y;
    if (wholeA != wholeB)
        return wholeA;
    return a < b;
}

// Gives the indexes in ItemOrder's order while parsing each text once instead of at each
// comparison. "10", "A", "2" gives 2, 0, 1. The comparison below has to stay in step with
// ItemOrder.
std::vector<qsizetype> ItemSorted(qsizetype count, const std::function<const QString&(qsizetype)>& item)
{
    struct Read {
        bool whole;
        qint64 value;
        // Points at the caller's string, so `item` must return references that stay valid until
        // the sort is done.
        const QString* text;
    };
    std::vector<Read> read;
    read.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const QString& text = item(i);
        qint64 value = 0;
        const bool whole = Whole(text, value);
        read.push_back({whole, value, &text});
    }
    std::vector<qsizetype> order(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i)
        order[size_t(i)] = i;
    // Stable, so rows with the same number keep the order they came in.
    std::stable_sort(order.begin(), order.end(), [&read](qsizetype a, qsizetype b) {
        const Read& x = read[size_t(a)];
        const Read& y = read[size_t(b)];
        if (x.whole && y.whole)
            return x.value < y.value;
        if (x.whole != y.whole)
            return x.whole;
        return *x.text < *y.text;
    });
    return order;
}

// Virtual ids are told apart by their owner; one with id 5 in the top assembly has the key
// "virtual:#5". An id of 0 marks a file row.
QString BomRowData::Key() const
{
    return virtualId ? QStringLiteral("virtual:%1#%2").arg(owner).arg(virtualId) : QStringLiteral("file:") + file;
}

Result<QList<BomRowData>> BomWalk(const DocumentData& assembly, const QString& folder, const ContentOf& content, int view)
{
    if (assembly.kind != Kind::Assembly)
        return Failure(QStringLiteral("BOM: not an assembly"));
    Collector collector{content, view == kPartsOnlyBomView, {}, {}, {}};
    Counted counted;
    if (const Status walked = collector.Walk(assembly, folder, QString(), counted); !walked)
        return walked.Error();
    QList<BomRowData> rows = std::move(counted.rows);
    // Only now are the counts final, so a file row's quantity is written here. Virtual rows keep
    // the text from their definition.
    for (BomRowData& row : rows) {
        if (!row.virtualId)
            row.quantity = QString::number(row.count);
    }
    return rows;
}

QList<BomRowData> NumberedRows(QList<BomRowData> rows, const DocumentData& assembly, const QString& folder, int view)
{
    // This view ignores stored numbers and counts 1, 2, 3 in the order of the walk.
    if (view == kPartsOnlyBomView) {
        for (qsizetype i = 0; i < rows.size(); ++i)
            rows[i].item = QString::number(i + 1);
        return rows;
    }
    // The first stored number of a row's file or virtual definition is its number.
    QHash<QString, QString> fileItems;
    QHash<qint64, QString> virtualItems;
    for (const BomItemData& item : assembly.assembly.bom.items) {
        if (item.virtualId) {
            if (!virtualItems.contains(item.virtualId))
                virtualItems.insert(item.virtualId, item.item);
        } else {
            // Resolved as in the walk, because the match with a row's file is by exact text.
            const QString path = ResolvedPath(folder, item.file);
            if (!fileItems.contains(path))
                fileItems.insert(path, item.item);
        }
    }
    for (BomRowData& row : rows) {
        if (row.virtualId) {
            // The stored ids belong to the top assembly; a virtual component from an opened
            // sub-assembly could have the same id by chance, so it is not matched.
            if (row.owner.isEmpty()) {
                if (const auto found = virtualItems.constFind(row.virtualId); found != virtualItems.cend()) {
                    row.item = *found;
                    row.stored = true;
                }
            }
        } else if (const auto found = fileItems.constFind(row.file); found != fileItems.cend()) {
            row.item = *found;
            row.stored = true;
        }
    }
    // New numbers continue after the highest whole stored number among the present rows. With 2, 7
    // and "A" stored, two new rows get 8 and 9; the gaps stay open.
    qint64 next = 0;
    for (const BomRowData& row : std::as_const(rows)) {
        qint64 value = 0;
        if (row.stored && Whole(row.item, value))
            next = std::max(next, value);
    }
    for (BomRowData& row : rows) {
        if (!row.stored)
            row.item = QString::number(++next);
    }
    const std::vector<qsizetype> order = ItemSorted(rows.size(), [&rows](qsizetype i) -> const QString& {
        return rows[i].item;
    });
    QList<BomRowData> sorted;
    sorted.reserve(rows.size());
    // The order names each index once, so moving the rows out is sound.
    for (const qsizetype i : order)
        sorted.append(std::move(rows[i]));
    return sorted;
}

Result<QList<BomRowData>> BomRows(const DocumentData& assembly, const QString& folder, const ContentOf& content, int view)
{
    auto walked = BomWalk(assembly, folder, content, view);
    if (!walked)
        return walked.Error();
    return NumberedRows(std::move(walked.Value()), assembly, folder, view);
}

// `file` must be written exactly as in the rows, that is, resolved. The pointer is into `rows` and
// lasts only as long as that list is unchanged.
const BomRowData* BomRowOfFile(const QList<BomRowData>& rows, const QString& file)
{
    for (const BomRowData& row : rows) {
        if (!row.virtualId && row.file == file)
            return &row;
    }
    return nullptr;
}

Status SetItemNumber(DocumentData& assembly, const QString& folder, const ContentOf& content, const QString& key,
                     const QString& item)
{
    auto rows = BomRows(assembly, folder, content);
    if (!rows)
        return rows.Error();
    return SetItemNumber(assembly, folder, rows.Value(), key, item);
}

// Stores the numbers of all rows, not just the changed one, so numbers that were merely assigned
// become fixed. With rows 1, 2, 3 and the third set to 10, the stored list is 1, 2, 10. Earlier
// entries without a row are dropped.
Status SetItemNumber(DocumentData& assembly, const QString& folder, const QList<BomRowData>& rows, const QString& key,
                     const QString& item)
{
    bool found = false;
    QList<BomItemData> items;
    for (const BomRowData& row : rows) {
        const QString number = row.Key() == key ? item : row.item;
        found = found || row.Key() == key;
        if (row.virtualId) {
            // Only virtual components of the top assembly are stored; one from an opened
            // sub-assembly is skipped, or refused when it is the row to change.
            if (row.owner.isEmpty())
                items.append({QString(), row.virtualId, number});
            else if (row.Key() == key)
                return Failure(QStringLiteral("ItemNumber: a virtual component inside a phantom keeps its number"));
            continue;
        }
        const QString written = folder.isEmpty() || folder == QLatin1String(".")
                                    ? QDir::toNativeSeparators(row.file)
                                    : RelativePath(folder, row.file);
        items.append({written, 0, number});
    }
    if (!found)
        return Failure(QStringLiteral("ItemNumber: the row is no longer in the BOM"));
    // Replaced only after every check, so a failure leaves the old numbers in place.
    assembly.assembly.bom.items = items;
    return Success();
}

namespace {

// The rows of a view of an assembly of the session, as it now stands.
Result<QList<BomRowData>> RowsOf(const std::shared_ptr<Session>& session, const QString& document, int view)
{
    return SessionBomRows(session, document, view);
}

} // namespace

Result<QList<BomRowData>> StructuredRowsOf(const std::shared_ptr<Session>& session, const QString& document)
{
    return RowsOf(session, document, kStructuredBomView);
}

// --- rows

Result<BomRowData> BOMRow::Row() const
{
    // Found by key, so the handle still means the same row after renumbering has moved it. `m_id`
    // holds the view type.
    return SessionBomRow(m_session, m_document, int(m_id), m_key);
}

Result<QString> BOMRow::ItemNumber() const { return Row().Map([](const BomRowData& row) { return row.item; }); }

Status BOMRow::ItemNumber(const QString& item) const
{
    if (m_id != kStructuredBomView)
        return Failure(QStringLiteral("ItemNumber: the parts-only view numbers itself"));
    if (item.isEmpty())
        return Failure(QStringLiteral("ItemNumber: an empty item number"));
    return Doc().Map([&](const auto&) { return SetSessionItemNumber(m_session, m_document, m_key, item); });
}

Result<QString> BOMRow::TotalQuantity() const
{
    return Row().Map([](const BomRowData& row) { return row.quantity; });
}

Status BOMRow::TotalQuantity(const QString& quantity) const
{
    auto row = Row();
    if (!row)
        return row.Error();
    // A file row's quantity comes from the walk and there is nowhere to store another one. A
    // virtual row's goes to its definition.
    if (!row.Value().virtualId)
        return Failure(QStringLiteral("TotalQuantity: a file row counts its occurrences"));
    auto definition = ComponentDefinitions(1);
    if (!definition)
        return definition.Error();
    return definition.Value().BOMQuantity(quantity);
}

// The row is looked up although the answer is fixed, so a failed lookup gives an error instead of
// 1.
Result<int> BOMRow::ComponentDefinitionsCount() const { return Row().Map([](const auto&) { return 1; }); }

Result<ComponentDefinition> BOMRow::ComponentDefinitions(int index) const
{
    auto row = Row();
    if (!row)
        return row.Error();
    if (index != 1)
        return Failure(QStringLiteral("ComponentDefinitions: no definition %1").arg(index));
    const BomRowData& data = row.Value();
    // A virtual definition lives in the assembly that owns it, a file row's in the file itself. An
    // empty path therefore means a virtual component of this very document.
    const QString path = data.virtualId ? data.owner : data.file;
    const QString id = path.isEmpty() ? m_document : LoadedDocumentId(m_session, path);
    if (id.isEmpty())
        return Failure(QStringLiteral("ComponentDefinitions: the file '%1' is missing").arg(QDir::toNativeSeparators(path)));
    return ComponentDefinition(m_session, id, data.virtualId);
}

Result<QStringList> BOMRow::ReferencedFiles() const
{
    auto row = Row();
    if (!row)
        return row.Error();
    if (row.Value().virtualId)
        return QStringList();
    return QStringList{QDir::toNativeSeparators(row.Value().file)};
}

// --- views

Result<int> BOMView::ViewType() const
{
    // The data is fetched only so that its error is passed on; the answer is the handle's own id.
    return Data().Map([&](const auto&) { return int(m_id); });
}

Result<int> BOMView::BOMRowsCount() const
{
    auto rows = RowsOf(m_session, m_document, int(m_id));
    if (!rows)
        return rows.Error();
    return int(rows.Value().size());
}

Result<BOMRow> BOMView::BOMRows(int index) const
{
    auto rows = RowsOf(m_session, m_document, int(m_id));
    if (!rows)
        return rows.Error();
    // Indexes start at 1. The handle gets the row's key rather than the index, as the index shifts
    // when numbers change.
    if (index < 1 || index > rows.Value().size())
        return Failure(QStringLiteral("BOMRows: no row %1").arg(index));
    return BOMRow(m_session, m_document, int(m_id), rows.Value()[index - 1].Key());
}

// --- the BOM

Result<bool> BOM::Flag(bool BomData::*flag) const
{
    auto data = Data();
    if (!data)
        return data.Error();
    return data.Value()->assembly.bom.*flag;
}

// Reports a change only when the value differs, so setting a flag to what it already is leaves the
// document unmarked.
Status BOM::SetFlag(bool BomData::*flag, bool enabled) const
{
    auto data = Data();
    if (!data)
        return data.Error();
    if (data.Value()->assembly.bom.*flag != enabled) {
        data.Value()->assembly.bom.*flag = enabled;
        Changed();
    }
    return Success();
}

Result<bool> BOM::StructuredViewEnabled() const { return Flag(&BomData::structuredView); }
Status BOM::StructuredViewEnabled(bool enabled) const { return SetFlag(&BomData::structuredView, enabled); }
Result<bool> BOM::PartsOnlyViewEnabled() const { return Flag(&BomData::partsOnlyView); }
Status BOM::PartsOnlyViewEnabled(bool enabled) const { return SetFlag(&BomData::partsOnlyView, enabled); }

// Lists only enabled views, structured first. With the structured view off, the parts-only view
// moves to the front, so a view's position does not tell its type.
Result<QList<int>> BOM::Views() const
{
    auto data = Data();
    if (!data)
        return data.Error();
    QList<int> views;
    if (data.Value()->assembly.bom.structuredView)
        views.append(kStructuredBomView);
    if (data.Value()->assembly.bom.partsOnlyView)
        views.append(kPartsOnlyBomView);
    return views;
}

Result<int> BOM::BOMViewsCount() const
{
    return Views().Map([](const auto& views) { return int(views.size()); });
}

Result<BOMView> BOM::BOMViews(int index) const
{
    return ItemAt(Views(), index, QStringLiteral("BOMViews: no view %1")).Map([this](const auto& view) {
        return BOMView(m_session, m_document, view);
    });
}

Result<BOM> ComponentDefinition::BOM() const
{
    // The namespace is spelled out because inside this class plain BOM names the method.
    return Content(Kind::Assembly, "BOM").Map([this](const auto&) { return inventor::BOM(m_session, m_document); });
}

} // namespace inventor
