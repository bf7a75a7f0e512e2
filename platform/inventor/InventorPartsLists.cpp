/*
 * Turns an assembly's BOM into the rows and cells of a drawing's parts lists and the item numbers
 * of its balloons, and writes cell edits back. A list stores a component reference and its own
 * cell texts per row. ShownOf matches those references to the current BOM by key and works out the
 * cells anew, so item numbers, quantities and properties come from the models. The handle classes
 * hold only ids, a row key or a column index, and look up the list again on each call through
 * FindList, then ShownRows. Edits go to the assembly, the component or the list, depending on the
 * column's property.
 */
#include "platform/inventor/InventorPartsLists.h"

#include "platform/inventor/DerivedContent.h"
#include "platform/inventor/DrawingLookup.h"
#include "platform/inventor/InventorComponents.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace inventor {

using namespace lookup;

namespace {

// These four are compared with a column's property, not with its title, so a retitled column keeps
// its meaning. They also serve as the titles of the default columns.
const QString kItem = QStringLiteral("ITEM");
const QString kQuantity = QStringLiteral("QTY");
const QString kPartNumber = QStringLiteral("PART NUMBER");
const QString kDescription = QStringLiteral("DESCRIPTION");

// A path as a drawing in `folder` writes it.
QString Written(const QString& folder, const QString& clean)
{
    // The inverse of ResolvedPath for the same folder: with the drawing in C:/work/drawings,
    // C:/work/parts/a.ipt is written as ..\parts\a.ipt on Windows.
    return QDir::toNativeSeparators(QDir(folder).relativeFilePath(clean));
}

// What names a row's component (a virtual component with the file that
// holds it, or a file) carried from a BOM row to a kept row or back, each
// path converted by `path`.
template <class To, class From, class Path>
To Carried(const From& from, Path path)
{
    To to;
    // Either virtualId and owner are set, or file alone; item, quantity and cell values are not
    // carried over.
    if (from.virtualId) {
        to.virtualId = from.virtualId;
        // An empty owner stands for the list's own model and must stay empty; run through a path
        // conversion it could come to name a folder.
        to.owner = from.owner.isEmpty() ? QString() : path(from.owner);
    } else {
        to.file = path(from.file);
    }
    return to;
}

// The BOM row's key of a row the list keeps.
QString KeptKey(const PartsListRowData& row, const QString& folder)
{
    // The temporary row has only its reference fields filled in, so Key() must depend on nothing
    // else for this key to equal that of the full BOM row.
    return Carried<BomRowData>(row, [&](const QString& path) { return ResolvedPath(folder, path); }).Key();
}

// A new row for the list to keep, with its path written relative to the drawing and no cell values
// of its own yet.
PartsListRowData Kept(const BomRowData& bom, const QString& folder)
{
    return Carried<PartsListRowData>(bom, [&](const QString& path) { return Written(folder, path); });
}

// The property sets of a BOM row's component; null when it cannot be had.
const PropertiesData* ComponentProperties(const BomRowData& row, const DocumentData& model, const ContentOf& content)
{
    // A file row takes the properties of its own document; a virtual component has no document, so
    // its properties sit in the definition inside the owning assembly.
    if (!row.virtualId) {
        const DocumentData* data = content(row.file);
        return data ? &data->properties : nullptr;
    }
    const DocumentData* owner = row.owner.isEmpty() ? &model : content(row.owner);
    if (!owner)
        return nullptr;
    // Several occurrences may share one virtual definition; the first with the right id is enough.
    for (const OccurrenceData& occurrence : owner->assembly.occurrences) {
        if (occurrence.virtualDefinition && occurrence.virtualDefinition->id == row.virtualId)
            return &occurrence.virtualDefinition->properties;
    }
    return nullptr;
}

// The four known properties are read from the BOM row or the component; any other column shows the
// text stored in the kept row. Missing properties or a row not kept yet give an empty cell, not an
// error.
QString CellText(const PartsListColumnData& column, int c, const BomRowData& bom, const PartsListRowData* kept,
                 const PropertiesData* properties)
{
    if (column.property == kItem)
        return bom.item;
    if (column.property == kQuantity)
        return bom.quantity;
    // Ids 2 and 14 must stay the same as those PartsListCell::Value writes, or an edited cell
    // would not show its new text.
    if (column.property == kPartNumber)
        return properties ? properties->designTracking.value(2) : QString();
    if (column.property == kDescription)
        return properties ? properties->designTracking.value(14) : QString();
    // Stored values are keyed by the 1-based column, so the cell at c = 4 is found under 5.
    // PartsListCell::Value inserts with the same offset.
    return kept ? kept->values.value(c + 1) : QString();
}

// The rows a list keeps for the rows it shows, in that order.
QList<PartsListRowData> KeptRows(const PartsListData& list, const QList<PartsListShownRow>& shown, const QString& folder)
{
    // Kept rows that match no shown row are not copied, so assigning the result to list.rows drops
    // them together with their values.
    QList<PartsListRowData> kept;
    for (const PartsListShownRow& row : shown)
        kept.append(row.stored >= 0 ? list.rows[row.stored] : Kept(row.bom, folder));
    return kept;
}

} // namespace

// Used when a list is added, which then has its own columns; a later change to the drawing's
// columns does not reach it.
QList<PartsListColumnData> PartsListColumnsOf(const DrawingData& drawing)
{
    if (!drawing.partsListColumns.isEmpty())
        return drawing.partsListColumns;
    return {{kItem, kItem}, {kQuantity, kQuantity}, {kPartNumber, kPartNumber}, {kDescription, kDescription}};
}

// Fails with kDeleted when the list's view is no longer on the sheet. The path is only resolved
// here; whether it names a loaded assembly is for the caller to check.
Result<QString> PartsListModel(const SheetData& sheet, const PartsListData& list, const QString& folder,
                               const QString& member)
{
    const auto view = std::find_if(sheet.views.begin(), sheet.views.end(),
                                   [&](const ViewData& candidate) { return candidate.id == list.view; });
    if (view == sheet.views.end())
        return Failure(kDeleted);
    if (view->model.isEmpty())
        return Failure(member + QStringLiteral(": the view shows no model"));
    return ResolvedPath(folder, view->model);
}

namespace {

// The rows a list shows of its assembly's BOM rows: the kept rows first in
// their order, then the rows it does not keep yet.
QList<PartsListShownRow> ShownOf(const PartsListData& list, const QString& folder, const DocumentData& assembly,
                                 const QList<BomRowData>& bom, const ContentOf& content)
{
    // Example: the BOM has A, B, C and the list keeps C, X, A. The result is C (stored 0), A
    // (stored 2), B (stored -1); X has no BOM row and is passed over, but stays in list.rows until
    // the rows are rewritten.
    QHash<QString, qsizetype> rowOfKey;
    rowOfKey.reserve(bom.size());
    for (qsizetype i = 0; i < bom.size(); ++i)
        rowOfKey.insert(bom[i].Key(), i); // a BOM counts a key on one row
    QList<bool> taken(bom.size(), false);
    QList<PartsListShownRow> shown;
    shown.reserve(bom.size());
    for (qsizetype k = 0; k < list.rows.size(); ++k) {
        const auto found = rowOfKey.constFind(KeptKey(list.rows[k], folder));
        // The taken check lets a BOM row show once even when two kept rows lead to the same key;
        // the first one wins.
        if (found == rowOfKey.cend() || taken[*found])
            continue;
        taken[*found] = true;
        shown.append({bom[*found], {}, k});
    }
    // Components that came into the BOM after the rows were last kept end up at the bottom, in BOM
    // order.
    for (qsizetype i = 0; i < bom.size(); ++i) {
        if (!taken[i])
            shown.append({bom[i], {}, -1});
    }
    // Cells are filled once the order is settled. Each row gets exactly one cell per column, which
    // is what lets SortedBy index cells by column without a check.
    for (PartsListShownRow& row : shown) {
        const PartsListRowData* kept = row.stored >= 0 ? &list.rows[row.stored] : nullptr;
        const PropertiesData* properties = ComponentProperties(row.bom, assembly, content);
        row.cells.reserve(list.columns.size());
        for (qsizetype c = 0; c < list.columns.size(); ++c)
            row.cells.append(CellText(list.columns[c], int(c), row.bom, kept, properties));
    }
    return shown;
}

// The rows in the order of the item numbers of column `c`, stable.
QList<PartsListShownRow> SortedBy(const QList<PartsListShownRow>& rows, qsizetype c)
{
    // ItemSorted yields row indexes in sorted order, comparing the cell texts of column c; the
    // rows themselves are copied afterwards.
    const std::vector<qsizetype> order = ItemSorted(rows.size(), [&rows, c](qsizetype i) -> const QString& {
        return rows[i].cells[c];
    });
    QList<PartsListShownRow> sorted;
    sorted.reserve(rows.size());
    for (const qsizetype i : order)
        sorted.append(rows[i]);
    return sorted;
}

// Serves both a model that is not loaded and one that is loaded but is not an assembly, so the
// message covers the two cases.
QString NoAssembly(const QString& member, const QString& model)
{
    return member + QStringLiteral(": '%1' is no loaded assembly").arg(QDir::toNativeSeparators(model));
}

} // namespace

// Works from plain data and a content lookup, without a session's kept results. PartsLists::Add
// relies on this for a list that is not on the sheet yet.
Result<QList<PartsListShownRow>> PartsListRowsOf(const SheetData& sheet, const PartsListData& list,
                                                 const QString& folder, const ContentOf& content,
                                                 const QString& member)
{
    auto model = PartsListModel(sheet, list, folder, member);
    if (!model)
        return model.Error();
    const DocumentData* assembly = content(model.Value());
    if (!assembly || assembly->kind != Kind::Assembly)
        return Failure(NoAssembly(member, model.Value()));
    // References inside the assembly are resolved from the assembly's own folder, not from the
    // drawing's.
    auto bom = BomRows(*assembly, QFileInfo(model.Value()).path(), content);
    if (!bom)
        return bom.Error();
    return ShownOf(list, folder, *assembly, bom.Value(), content);
}

// --- balloons

QString BalloonAssembly(const SheetData& sheet, const BalloonData& balloon, const QString& folder,
                        const ContentOf& content)
{
    const auto assemblyOf = [&](const ViewData& view) {
        if (view.model.isEmpty())
            return QString();
        const QString path = ResolvedPath(folder, view.model);
        const DocumentData* data = content(path);
        return data && data->kind == Kind::Assembly ? path : QString();
    };
    // A leader attached to a view of this sheet settles the matter: if that view shows no
    // assembly, the result is empty and no other view is tried. Only a balloon with no such view
    // falls through to the first view that shows an assembly.
    if (balloon.leader && balloon.leader->view) {
        for (const ViewData& view : sheet.views) {
            if (view.id == balloon.leader->view)
                return assemblyOf(view);
        }
    }
    for (const ViewData& view : sheet.views) {
        if (const QString path = assemblyOf(view); !path.isEmpty())
            return path;
    }
    return QString();
}

// A value with a file is matched by file alone; when that file has no row, the virtual name is not
// tried. Virtual components are matched by name, and the first row with that name wins.
std::optional<BomRowData> BalloonRow(const QList<BomRowData>& rows, const BalloonValueData& value,
                                     const QString& folder)
{
    if (!value.file.isEmpty()) {
        if (const BomRowData* row = BomRowOfFile(rows, ResolvedPath(folder, value.file)))
            return *row;
        return std::nullopt;
    }
    if (value.virtualName.isEmpty())
        return std::nullopt;
    for (const BomRowData& row : rows) {
        if (row.virtualId && row.virtualName == value.virtualName)
            return row;
    }
    return std::nullopt;
}

// Every failure on the way (no assembly, no BOM, no row) falls back to the number stored in the
// value, so a balloon always has something to show.
QString BalloonItem(const SheetData& sheet, const BalloonData& balloon, const BalloonValueData& value,
                    const QString& folder, const ContentOf& content)
{
    const QString assembly = BalloonAssembly(sheet, balloon, folder, content);
    if (assembly.isEmpty())
        return value.item;
    // The dereference relies on BalloonAssembly, which returns a path only after content gave a
    // document for it.
    const auto rows = BomRows(*content(assembly), QFileInfo(assembly).path(), content);
    if (!rows)
        return value.item;
    const auto row = BalloonRow(rows.Value(), value, folder);
    return row ? row->item : value.item;
}

// --- the handles

namespace {

// Raw pointers into the open document's data. They hold only while that data stays in place, so
// the handles store ids and call FindList again for each operation.
struct ListAt {
    OpenDocument* drawing = nullptr;
    SheetData* sheet = nullptr;
    PartsListData* list = nullptr;
    QString folder;
};

// Takes the sheet id before the list id, whereas the handles are built with the list first: in the
// row, cell and column handles m_id is the list and m_owner the sheet, hence the calls with
// m_owner, m_id.
Result<ListAt> FindList(const std::shared_ptr<Session>& session, const QString& document, qint64 sheet, qint64 list)
{
    auto open = cadsession::DocumentOf(session, document);
    if (!open)
        return open.Error();
    auto found = ElementIn(SheetIn(&open.Value()->data, sheet), &SheetData::partsLists, list);
    if (!found)
        return found.Error();
    // FindSheet needs no check here, since SheetIn has already found the same sheet.
    return ListAt{open.Value(), open.Value()->data.drawing.FindSheet(sheet), found.Value(),
                  DocumentFolder(*open.Value())};
}

// The same as PartsListRowsOf over the session, with the BOM the session
// keeps, and kept itself until the next change.
Result<const KeptPartsList*> ShownRows(const std::shared_ptr<Session>& session, const ListAt& at,
                                       const QString& member = QStringLiteral("PartsList"))
{
    // Ids of drawing, sheet and list together, such as D#3#12, so lists with equal ids on other
    // sheets or in other drawings do not share a result.
    const QString key = QStringLiteral("%1#%2#%3").arg(at.drawing->id).arg(at.sheet->id).arg(at.list->id);
    return KeptShownRows(session, key, [&]() -> Result<KeptPartsList> {
        auto model = PartsListModel(*at.sheet, *at.list, at.folder, member);
        if (!model)
            return model.Error();
        const QString id = LoadedDocumentId(session, model.Value());
        const OpenDocument* assembly = nullptr;
        // An empty id means the model is not loaded. The null result then leads to the NoAssembly
        // message, which names the file, instead of a lookup with an empty id.
        if (auto open = id.isEmpty() ? decltype(session->Document(id))(nullptr) : session->Document(id))
            assembly = open.Value();
        if (!assembly || assembly->data.kind != Kind::Assembly)
            return Failure(NoAssembly(member, model.Value()));
        auto bom = SessionBomRows(session, id);
        if (!bom)
            return bom.Error();
        KeptPartsList kept;
        kept.rows = ShownOf(*at.list, at.folder, assembly->data, bom.Value(), SessionContent(session));
        kept.model = id;
        // Notes which columns show item numbers, by 0-based index; there may be none, or several
        // if the drawing repeats the property.
        for (qsizetype c = 0; c < at.list->columns.size(); ++c) {
            if (at.list->columns[c].property == kItem)
                kept.itemColumns.append(c);
        }
        return kept;
    });
}

// The shown row of a key, or why not.
Result<PartsListShownRow> ShownRow(const std::shared_ptr<Session>& session, const ListAt& at, const QString& key)
{
    return KeptRow(ShownRows(session, at), key);
}

// A parts list with the shown row of a key, or why not.
struct RowAt {
    // The list and a copy of its row, found in one step so that an edit can use both.
    ListAt at;
    PartsListShownRow row;
};

// The row is found by key and not by position, so a handle still means the same component after a
// sort. Once the component leaves the BOM, the handle's calls fail.
Result<RowAt> FindRow(const std::shared_ptr<Session>& session, const QString& document, qint64 sheet, qint64 list,
                      const QString& key)
{
    auto at = FindList(session, document, sheet, list);
    if (!at)
        return at.Error();
    auto row = ShownRow(session, at.Value(), key);
    if (!row)
        return row.Error();
    return RowAt{at.Value(), row.Value()};
}

// The definition of a BOM row's component in the session: its document's,
// or the virtual definition in its assembly (`model` the list's).
Result<ComponentDefinition> RowDefinition(const std::shared_ptr<Session>& session, const BomRowData& row,
                                          const QString& model)
{
    // A virtual component lives in its owner, or in the list's model when the owner is empty; a
    // file row leads to the file itself.
    const QString path = row.virtualId ? (row.owner.isEmpty() ? model : row.owner) : row.file;
    const QString id = LoadedDocumentId(session, path);
    if (id.isEmpty())
        return Failure(QStringLiteral("Value: the file '%1' is not loaded").arg(QDir::toNativeSeparators(path)));
    return ComponentDefinition(session, id, row.virtualId);
}

} // namespace

Result<int> PartsListCell::Type() const
{
    // The list is looked up first, so a cell of a deleted list gives an error instead of its type.
    return FindList(m_session, m_document, m_owner, m_id).Map([](const auto&) { return kPartsListCellObject; });
}

Result<QString> PartsListCell::Value() const
{
    return FindRow(m_session, m_document, m_owner, m_id, m_key).Map([this](const RowAt& found) {
        return found.row.cells.value(m_column);
    });
}

// Sends the text to the place the column is read from: ITEM to the assembly's BOM, QTY to a
// virtual definition, PART NUMBER and DESCRIPTION to the component's properties, and any other
// column to the list itself. Edits of the first three kinds therefore show in other lists and
// balloons over the same models too.
Status PartsListCell::Value(const QString& value) const
{
    auto found = FindRow(m_session, m_document, m_owner, m_id, m_key);
    if (!found)
        return found.Error();
    const ListAt& at = found.Value().at;
    const PartsListColumnData& column = at.list->columns[m_column];
    const BomRowData& bom = found.Value().row.bom;
    auto model = PartsListModel(*at.sheet, *at.list, at.folder);
    if (!model)
        return model.Error();
    if (column.property == kItem) {
        const QString id = LoadedDocumentId(m_session, model.Value());
        if (auto assembly = m_session->Document(id); !assembly)
            return assembly.Error();
        return SetSessionItemNumber(m_session, id, m_key, value);
    }
    if (column.property == kQuantity) {
        // A file row's quantity follows from how often the component is placed, so there is no
        // number to set.
        if (!bom.virtualId)
            return Failure(QStringLiteral("Value: a file row counts its occurrences"));
        auto definition = RowDefinition(m_session, bom, model.Value());
        if (!definition)
            return definition.Error();
        return definition.Value().BOMQuantity(value);
    }
    if (column.property == kPartNumber || column.property == kDescription) {
        auto definition = RowDefinition(m_session, bom, model.Value());
        if (!definition)
            return definition.Error();
        // Set 3 with property 2 or 14 has to be the same data as designTracking in CellText.
        auto set = definition.Value().PropertySets().Item(3);
        if (!set)
            return set.Error();
        auto property = set.Value().Item(column.property == kPartNumber ? 2 : 14);
        if (!property)
            return property.Error();
        return property.Value().Value(value);
    }
    PartsListData& list = *at.list;
    qsizetype stored = found.Value().row.stored;
    // Keeping only the edited row would move it: with A, B, C shown and none kept, storing B alone
    // would make ShownOf list B, A, C. Keeping all three leaves the order alone, and B is then
    // stored at index 1.
    if (stored < 0) {
        // The list keeps every row it shows, so that the order stays as shown.
        auto rows = ShownRows(m_session, at);
        if (!rows)
            return rows.Error();
        const QList<PartsListShownRow> shown = rows.Value()->rows;
        list.rows = KeptRows(list, shown, at.folder);
        // KeptRows returns rows in shown order, so the position in shown is also the index in
        // list.rows. FindRow has just found this key among the shown rows, so stored is set here.
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (shown[i].bom.Key() == m_key)
                stored = i;
        }
    }
    // The 1-based key that CellText reads back.
    list.rows[stored].values.insert(m_column + 1, value);
    Changed();
    return Success();
}

Result<PartsListCell> PartsListRow::Item(int column) const
{
    auto found = FindRow(m_session, m_document, m_owner, m_id, m_key);
    if (!found)
        return found.Error();
    if (column < 1 || column > found.Value().at.list->columns.size())
        return Failure(QStringLiteral("Item: no column %1").arg(column));
    // The given column is 1-based and the cell's is 0-based: Item(1) makes a cell with column 0.
    return PartsListCell(m_session, m_document, m_id, m_owner, m_key, column - 1);
}

// A virtual row gives an empty list, which is a success; an error means that the row or its list
// could not be found.
Result<QList<DocumentDescriptor>> PartsListRow::ReferencedFiles() const
{
    auto found = FindRow(m_session, m_document, m_owner, m_id, m_key);
    if (!found)
        return found.Error();
    const BomRowData& bom = found.Value().row.bom;
    QList<DocumentDescriptor> files;
    if (!bom.virtualId)
        files.append(DocumentDescriptor(m_session, m_document, bom.file));
    return files;
}

// Counts the rows shown now, not those the list keeps; the two differ when the BOM has gained or
// lost components.
Result<int> PartsListRows::Count() const
{
    return FindList(m_session, m_document, m_owner, m_id).Map([this](const ListAt& at) {
        return ShownRows(m_session, at).Map([](const KeptPartsList* rows) { return int(rows->rows.size()); });
    });
}

Result<PartsListRow> PartsListRows::Item(int index) const
{
    auto at = FindList(m_session, m_document, m_owner, m_id);
    if (!at)
        return at.Error();
    auto rows = ShownRows(m_session, at.Value());
    if (!rows)
        return rows.Error();
    if (index < 1 || index > rows.Value()->rows.size())
        return Failure(QStringLiteral("Item: no row %1").arg(index));
    // The handle takes the row's key, so the index matters only at this moment; after a sort the
    // same index may give another row.
    return PartsListRow(m_session, m_document, m_id, m_owner, rows.Value()->rows[index - 1].bom.Key());
}

Result<PartsListColumnData*> PartsListColumn::Column() const
{
    return FindList(m_session, m_document, m_owner, m_id).Map([this](const ListAt& at) -> Result<PartsListColumnData*> {
        // A handle may outlive its column, so the index is checked against the current columns on
        // each use.
        if (m_index >= at.list->columns.size())
            return Failure(kDeleted);
        return &at.list->columns[m_index];
    });
}

Result<QString> PartsListColumn::Title() const { return Field(Column(), &PartsListColumnData::title); }
Status PartsListColumn::Title(const QString& title) const { return SetField(Column(), &PartsListColumnData::title, title); }

// Explicit instantiation, which places the template's member code for this type in this
// translation unit.
template class Elements<PartsListColumn>;


Result<QString> PartsList::Title() const { return Field(Element(), &PartsListData::title); }
Status PartsList::Title(const QString& title) const { return SetField(Element(), &PartsListData::title, title); }

// Sorts by the cell texts as shown and stores the order by rewriting the kept rows. The order is
// not a standing rule: components added to the BOM later appear at the end until the next sort.
Status PartsList::Sort(const QString& title) const
{
    auto at = FindList(m_session, m_document, m_owner, m_id);
    if (!at)
        return at.Error();
    PartsListData& list = *at.Value().list;
    // Matches the title, which can be edited, and not the property; if two columns have the same
    // title, the leftmost is used.
    const auto column = std::find_if(list.columns.begin(), list.columns.end(), [&](const PartsListColumnData& c) {
        return c.title.compare(title, Qt::CaseInsensitive) == 0;
    });
    if (column == list.columns.end())
        return Failure(QStringLiteral("Sort: no column titled '%1'").arg(title));
    auto rows = ShownRows(m_session, at.Value());
    if (!rows)
        return rows.Error();
    const qsizetype c = column - list.columns.begin();
    const QList<PartsListShownRow> sorted = SortedBy(rows.Value()->rows, c);
    // Rows already kept move with their stored values, and rows not kept yet become kept, since
    // otherwise they would fall back to the end.
    const QList<PartsListRowData> kept = KeptRows(list, sorted, at.Value().folder);
    // A sort that leaves the kept rows as they were does not mark the drawing as changed.
    if (kept != list.rows) {
        list.rows = kept;
        Changed();
    }
    return Success();
}

Result<Point2> PartsList::Position() const { return Field(Element(), &PartsListData::at); }

template class SheetElement<PartsList, PartsListData>;

Result<int> PartsList::Type() const { return Element().Map([](const auto&) { return kPartsListObject; }); }

Status PartsList::Delete() const
{
    auto at = FindList(m_session, m_document, m_owner, m_id);
    if (!at)
        return at.Error();
    QList<PartsListData>& lists = at.Value().sheet->partsLists;
    // Removes only the list and the texts stored in it; item numbers and properties set through
    // its cells live in the models and remain.
    lists.removeIf([this](const PartsListData& list) { return list.id == m_id; });
    Changed();
    return Success();
}

// Here m_id is the sheet's id, which PartsLists::Add uses to find the sheet.
PartsLists Sheet::PartsLists() const { return inventor::PartsLists(m_session, m_document, m_id); }

template class Elements<PartsList>;

Result<PartsList> PartsLists::Add(const DrawingView& view, Point2 at, int level) const
{
    if (level != kFirstLevelPartsList)
        return Failure(QStringLiteral("Add: unknown level %1").arg(level));
    auto document = Doc();
    if (!document)
        return document.Error();
    OpenDocument& open = *document.Value();
    auto sheet = SheetIn(&open.data, m_id);
    if (!sheet)
        return sheet.Error();
    // View ids are looked up on this sheet only, so the document is compared as well: another
    // drawing could have a view with the same id.
    if (view.DocumentId() != m_document || !FindById(sheet.Value()->views, view.Id()))
        return Failure(QStringLiteral("Add: the view is not on this sheet"));
    PartsListData list;
    list.view = view.Id();
    list.at = at;
    list.columns = PartsListColumnsOf(open.data.drawing);
    const QString folder = DocumentFolder(open);
    // The list has no id yet and is not on the sheet, so ShownRows cannot find it. Computing the
    // rows first also means that a view without a loaded assembly fails before anything is added.
    auto rows = PartsListRowsOf(*sheet.Value(), list, folder, SessionContent(m_session), QStringLiteral("Add"));
    if (!rows)
        return rows.Error();
    // All rows are kept from the start, which fixes the BOM's present order for this list.
    list.rows = KeptRows(list, rows.Value(), folder);
    return PartsList(m_session, m_document, Append(open.data, sheet.Value()->partsLists, list), m_id);
}

} // namespace inventor
