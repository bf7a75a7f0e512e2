#include "platform/proe/Drawing.h"

#include "platform/proe/ModelReader.h"
#include "platform/proe/VersionedName.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace proe {
namespace {

// Renumbers the sheets and what stands on them by the map old -> new.
void MoveSheets(ModelData& drawing, const QList<int>& newNumber)
{
    const auto renumber = [&newNumber](int& sheet) {
        if (sheet >= 1 && sheet <= newNumber.size())
            sheet = newNumber[sheet - 1];
    };
    for (SheetData& sheet : drawing.sheets)
        renumber(sheet.number);
    std::sort(drawing.sheets.begin(), drawing.sheets.end(),
              [](const SheetData& a, const SheetData& b) { return a.number < b.number; });
    for (ViewData& view : drawing.views)
        renumber(view.sheet);
    for (TableData& table : drawing.tables) {
        renumber(table.sheet);
        if (table.fromFormat)
            renumber(table.fromFormat);
    }
    for (NoteData& note : drawing.notes)
        renumber(note.sheet);
    for (SymbolData& symbol : drawing.symbols)
        renumber(symbol.sheet);
    for (SymbolDefinitionData& definition : drawing.definitions)
        renumber(definition.sheet);
    renumber(drawing.currentSheet);
}

// Removes the format tables of a sheet with their cell notes.
void RemoveFormatTables(ModelData& drawing, int sheet)
{
    drawing.tables.removeIf([sheet](const TableData& table) { return table.fromFormat == sheet; });
    drawing.PruneReferences(); // and their cell notes
}

void CopyTables(ModelData& drawing, const QList<TableData>& tables, const QList<NoteData>& notes, int sheet)
{
    for (TableData table : tables) {
        const qint64 id = drawing.NewId();
        for (CellData& cell : table.cells) {
            for (const NoteData& source : notes) {
                if (source.id != cell.note)
                    continue;
                NoteData note = source;
                note.id = drawing.NewId();
                note.sheet = sheet;
                note.cellOf = id;
                note.leaders.clear();
                drawing.notes.append(note);
                cell.note = note.id;
            }
        }
        table.id = id;
        table.sheet = sheet;
        table.fromFormat = sheet;
        drawing.tables.append(table);
    }
}

} // namespace

void CopyFormatTables(ModelData& drawing, const ModelData& format, int sheet)
{
    CopyTables(drawing, format.tables, format.notes, sheet);
}

Result<Drawing> Drawing::From(const proe::Model& model)
{
    auto kind = model.Type();
    if (!kind)
        return kind.Error();
    if (kind.Value() != int(Kind::Drawing))
        return MemberFailure(QStringLiteral("Drawing"), QStringLiteral("the model is not a drawing"));
    return Drawing(model.LinkOf(), model.ModelId());
}

Result<OpenModel*> Drawing::Sheeted(const char* member, int sheet) const
{
    auto model = Enter(QStringLiteral("Drawing.") + QLatin1String(member));
    if (!model)
        return model.Error();
    if (sheet < 1 || sheet > model.Value()->data.sheets.size())
        return MemberFailure(QLatin1String(member), QStringLiteral("no sheet %1 (1..%2)").arg(sheet).arg(model.Value()->data.sheets.size()));
    return model;
}

Result<int> Drawing::NumberOfSheets() const
{
    auto model = Enter(QStringLiteral("Drawing.NumberOfSheets"));
    if (!model)
        return model.Error();
    return int(model.Value()->data.sheets.size());
}

Result<int> Drawing::CurrentSheetNumber() const
{
    auto model = Enter(QStringLiteral("Drawing.CurrentSheetNumber"));
    if (!model)
        return model.Error();
    return model.Value()->data.currentSheet;
}

Status Drawing::CurrentSheetNumber(int sheet) const
{
    auto model = Sheeted("CurrentSheetNumber", sheet);
    if (!model)
        return model.Error();
    const QString id = m_document;
    m_session->SessionChange([id, sheet](SessionState& state) { SetCurrentSheet(state, id, sheet); });
    return Success();
}

Result<int> Drawing::AddSheet() const
{
    auto model = Enter(QStringLiteral("Drawing.AddSheet"));
    if (!model)
        return model.Error();
    ModelData& drawing = model.Value()->data;
    SheetData sheet = drawing.sheets.last();
    const int last = sheet.number;
    sheet.number = last + 1;
    drawing.sheets.append(sheet);
    QList<TableData> tables;
    for (const TableData& table : drawing.tables) {
        if (table.fromFormat == last)
            tables.append(table);
    }
    CopyTables(drawing, tables, drawing.notes, sheet.number);
    m_session->ContentChanged(*model.Value());
    return sheet.number;
}

Status Drawing::ReorderSheet(int from, int to) const
{
    auto model = Sheeted("ReorderSheet", from);
    if (!model)
        return model.Error();
    ModelData& drawing = model.Value()->data;
    if (to < 1 || to > drawing.sheets.size())
        return MemberFailure(QStringLiteral("ReorderSheet"), QStringLiteral("no sheet %1 (1..%2)").arg(to).arg(drawing.sheets.size()));
    QList<int> order;
    for (int n = 1; n <= drawing.sheets.size(); ++n)
        order.append(n);
    order.move(from - 1, to - 1);
    QList<int> newNumber(order.size());
    for (qsizetype position = 0; position < order.size(); ++position)
        newNumber[order[position] - 1] = int(position + 1);
    MoveSheets(drawing, newNumber);
    m_session->ContentChanged(*model.Value());
    return Success();
}

Status Drawing::DeleteSheet(int sheet) const
{
    auto model = Sheeted("DeleteSheet", sheet);
    if (!model)
        return model.Error();
    ModelData& drawing = model.Value()->data;
    if (drawing.sheets.size() == 1)
        return MemberFailure(QStringLiteral("DeleteSheet"), QStringLiteral("the only sheet cannot be deleted"));
    drawing.views.removeIf([sheet](const ViewData& view) { return view.sheet == sheet; });
    drawing.tables.removeIf([sheet](const TableData& table) { return table.sheet == sheet; });
    drawing.notes.removeIf([sheet](const NoteData& note) { return note.sheet == sheet; });
    drawing.symbols.removeIf([sheet](const SymbolData& symbol) { return symbol.sheet == sheet; });
    drawing.sheets.removeIf([sheet](const SheetData& data) { return data.number == sheet; });
    QList<int> newNumber;
    for (int n = 1; n <= drawing.sheets.size() + 1; ++n)
        newNumber.append(n < sheet ? n : (n == sheet ? std::min(sheet, int(drawing.sheets.size())) : n - 1));
    MoveSheets(drawing, newNumber);
    drawing.PruneReferences();
    m_session->ContentChanged(*model.Value());
    return Success();
}

Status Drawing::SetSheetFormat(int sheet, const proe::Model& format) const
{
    auto model = Sheeted("SetSheetFormat", sheet);
    if (!model)
        return model.Error();
    auto source = m_session->Document(format.ModelId());
    if (!source)
        return source.Error();
    if (source.Value()->kind != Kind::Format)
        return MemberFailure(QStringLiteral("SetSheetFormat"), QStringLiteral("the model is not a drawing format"));
    const ModelData formatData = source.Value()->data;
    const QString file = QFileInfo(source.Value()->fullName).fileName();
    auto target = m_session->Document(m_document); // the format's load may have moved the list
    if (!target)
        return target.Error();
    ModelData& drawing = target.Value()->data;
    RemoveFormatTables(drawing, sheet);
    CopyFormatTables(drawing, formatData, sheet);
    SheetData* data = drawing.FindSheet(sheet);
    data->paper = formatData.paper;
    data->orientation = formatData.orientation;
    data->width = formatData.paper == kPaperUser ? formatData.width : 0;
    data->height = formatData.paper == kPaperUser ? formatData.height : 0;
    data->format = FormatRefData{formatData.name, file};
    m_session->ContentChanged(*target.Value());
    return Success();
}

Result<std::optional<QString>> Drawing::SheetFormat(int sheet) const
{
    auto model = Sheeted("SheetFormat", sheet);
    if (!model)
        return model.Error();
    const SheetData* data = model.Value()->data.FindSheet(sheet);
    return data->format ? std::optional<QString>(data->format->name) : std::nullopt;
}

Result<SheetInfo> Drawing::GetSheetData(int sheet) const
{
    auto model = Sheeted("GetSheetData", sheet);
    if (!model)
        return model.Error();
    const SheetData* data = model.Value()->data.FindSheet(sheet);
    const Point size = PaperSize(*data);
    return SheetInfo{data->paper, data->orientation, size[0], size[1]};
}

Result<SheetTransform> Drawing::GetSheetTransform(int sheet) const
{
    auto model = Sheeted("GetSheetTransform", sheet);
    if (!model)
        return model.Error();
    const SheetData* data = model.Value()->data.FindSheet(sheet);
    return SheetTransform{data->m00, data->origin};
}

Result<double> Drawing::GetSheetScale(int sheet, const QVariant&) const
{
    auto model = Sheeted("GetSheetScale", sheet);
    if (!model)
        return model.Error();
    return model.Value()->data.FindSheet(sheet)->scale;
}

Result<double> Drawing::TextHeight() const
{
    auto model = Enter(QStringLiteral("Drawing.TextHeight"));
    if (!model)
        return model.Error();
    return model.Value()->data.textHeight;
}

Status Drawing::Regenerate() const { return Counting(EnterOnly(QStringLiteral("Drawing.Regenerate")), &ProeExtra::regenerates); }

Status Drawing::RegenerateSheet(int sheet) const { return Counting(Sheeted("RegenerateSheet", sheet), &ProeExtra::regenerates); }

Result<Sequence<View>> Drawing::List2DViews() const
{
    return Listing<View>(QStringLiteral("Drawing.List2DViews"), &ModelData::views,
                         [this](const ViewData& view) { return View(m_link, m_document, view.id); });
}

Result<Sequence<Table>> Drawing::ListTables() const
{
    return Listing<Table>(QStringLiteral("Drawing.ListTables"), &ModelData::tables,
                          [this](const TableData& table) { return Table(m_link, m_document, table.id); });
}

namespace {

Status CheckSizes(const char* member, const QList<double>& columns, const QList<double>& rows)
{
    if (columns.isEmpty() || rows.isEmpty())
        return MemberFailure(QLatin1String(member), QStringLiteral("a table has rows and columns"));
    for (double size : columns + rows) {
        if (!(size > 0) || !std::isfinite(size))
            return MemberFailure(QLatin1String(member), QStringLiteral("sizes are positive"));
    }
    return Success();
}

} // namespace

Result<Table> Drawing::CreateTable(const TableCreateInstructions& instructions) const
{
    auto model = Enter(QStringLiteral("Drawing.CreateTable"));
    if (!model)
        return model.Error();
    if (instructions.SizeType != 1)
        return MemberFailure(QStringLiteral("CreateTable"), QStringLiteral("size type %1 not supported").arg(instructions.SizeType));
    if (const Status sizes = CheckSizes("CreateTable", instructions.ColumnData, instructions.RowHeights); !sizes)
        return sizes.Error();
    ModelData& drawing = model.Value()->data;
    TableData table;
    table.id = drawing.NewId();
    table.sheet = drawing.currentSheet;
    table.origin = instructions.Origin;
    table.rows = instructions.RowHeights;
    table.columns = instructions.ColumnData;
    drawing.tables.append(table);
    m_session->ContentChanged(*model.Value());
    return Table(m_link, m_document, table.id);
}

Result<Table> Drawing::RetrieveTable(const TableRetrieveInstructions& instructions) const
{
    auto model = Enter(QStringLiteral("Drawing.RetrieveTable"));
    if (!model)
        return model.Error();
    const QString folder = QString(instructions.Path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString file = HighestVersion(QDir(folder).filePath(instructions.Name + QStringLiteral(".tbl")));
    if (file.isEmpty())
        return MemberFailure(QStringLiteral("RetrieveTable"),
                             QStringLiteral("no table '%1' in %2").arg(instructions.Name, instructions.Path));
    auto bytes = ReadFileBytes(file);
    if (!bytes)
        return MemberFailure(QStringLiteral("RetrieveTable"), bytes.Description());
    auto read = ReadTableTemplate(bytes.Value(), file);
    if (!read)
        return MemberFailure(QStringLiteral("RetrieveTable"), read.Description());
    ModelData& drawing = model.Value()->data;
    TableData table;
    table.id = drawing.NewId();
    table.sheet = drawing.currentSheet;
    table.origin = instructions.Origin;
    table.rows = read.Value().rows;
    table.columns = read.Value().columns;
    drawing.tables.append(table);
    m_session->ContentChanged(*model.Value());
    return Table(m_link, m_document, table.id);
}

Status Drawing::DeleteTable(const Table& table, bool) const
{
    auto model = Enter(QStringLiteral("Drawing.DeleteTable"));
    if (!model)
        return model.Error();
    ModelData& drawing = model.Value()->data;
    const qint64 id = table.ItemId();
    if (table.ModelId() != m_document || !drawing.FindTable(id))
        return Failure(cadsession::kDeleted);
    drawing.tables.removeIf([id](const TableData& data) { return data.id == id; });
    drawing.PruneReferences(); // its cell notes go with it
    m_session->ContentChanged(*model.Value());
    return Success();
}

Result<Sequence<Item>> Drawing::ListItems(int kind) const
{
    auto model = Enter(QStringLiteral("Drawing.ListItems"), QString::number(kind));
    if (!model)
        return model.Error();
    const ModelData& drawing = model.Value()->data;
    QList<qint64> ids;
    switch (kind) {
    case kItemLayer: for (const LayerData& item : drawing.layers) ids.append(item.id); break;
    case kItemDimension: for (const DimensionData& item : drawing.dimensions) ids.append(item.id); break;
    case kItemTable: for (const TableData& item : drawing.tables) ids.append(item.id); break;
    case kItemDetailNote: for (const NoteData& item : drawing.notes) ids.append(item.id); break;
    case kItemSymbolInstance: for (const SymbolData& item : drawing.symbols) ids.append(item.id); break;
    default: return MemberFailure(QStringLiteral("ListItems"), QStringLiteral("kind %1 not supported").arg(kind));
    }
    return SequenceOf<Item>(ids, [&](qint64 id) { return Item(m_link, m_document, kind, id); });
}

Result<std::optional<Item>> Drawing::GetItemById(int kind, qint64 id) const
{
    auto model = Enter(QStringLiteral("Drawing.GetItemById"), QString::number(kind));
    if (!model)
        return model.Error();
    if (kind != kItemLayer && kind != kItemDimension && kind != kItemTable && kind != kItemDetailNote
        && kind != kItemSymbolInstance)
        return MemberFailure(QStringLiteral("GetItemById"), QStringLiteral("kind %1 not supported").arg(kind));
    if (!model.Value()->data.HasItem(kind, id))
        return std::optional<Item>();
    return std::optional<Item>(Item(m_link, m_document, kind, id));
}

Result<std::optional<Item>> Drawing::GetItemByName(int kind, const QString& name) const
{
    auto model = Enter(QStringLiteral("Drawing.GetItemByName"), QString::number(kind));
    if (!model)
        return model.Error();
    if (kind != kItemLayer)
        return MemberFailure(QStringLiteral("GetItemByName"), QStringLiteral("kind %1 not supported").arg(kind));
    for (const LayerData& layer : model.Value()->data.layers) {
        if (layer.name.compare(name, Qt::CaseInsensitive) == 0)
            return std::optional<Item>(Item(m_link, m_document, kind, layer.id));
    }
    return std::optional<Item>();
}

Result<Layer> Drawing::CreateLayer(const QString& name) const
{
    auto model = Enter(QStringLiteral("Drawing.CreateLayer"));
    if (!model)
        return model.Error();
    ModelData& drawing = model.Value()->data;
    if (name.trimmed().isEmpty())
        return MemberFailure(QStringLiteral("CreateLayer"), QStringLiteral("a layer has a name"));
    for (const LayerData& layer : drawing.layers) {
        if (layer.name.compare(name, Qt::CaseInsensitive) == 0)
            return MemberFailure(QStringLiteral("CreateLayer"), QStringLiteral("the layer '%1' exists").arg(layer.name));
    }
    LayerData layer;
    layer.id = drawing.NewId();
    layer.name = name;
    drawing.layers.append(layer);
    m_session->ContentChanged(*model.Value());
    return Layer(m_link, m_document, layer.id);
}


Result<std::optional<Model>> Drawing::GetCurrentSolid() const
{
    auto model = Enter(QStringLiteral("Drawing.GetCurrentSolid"));
    if (!model)
        return model.Error();
    const ModelData& drawing = model.Value()->data;
    const QString file = !drawing.currentModel.isEmpty() ? drawing.currentModel
                                                          : (drawing.views.isEmpty() ? QString() : drawing.views.first().model);
    const auto id = InSessionModel(m_session->State(), *model.Value(), file);
    return id ? std::optional<proe::Model>(proe::Model(m_link, *id)) : std::nullopt;
}

Result<Sequence<Model>> Drawing::ListModels() const
{
    auto model = Enter(QStringLiteral("Drawing.ListModels"));
    if (!model)
        return model.Error();
    QList<proe::Model> models;
    QStringList seen;
    for (const ViewData& view : model.Value()->data.views) {
        const auto id = InSessionModel(m_session->State(), *model.Value(), view.model);
        if (id && !seen.contains(*id)) {
            seen.append(*id);
            models.append(proe::Model(m_link, *id));
        }
    }
    return Sequence<proe::Model>(m_link, models);
}

Result<const ViewData*> View::Data(const char* member) const
{
    auto model = Enter(QStringLiteral("View.") + QLatin1String(member));
    if (!model)
        return model.Error();
    const ViewData* view = model.Value()->data.FindView(m_id);
    if (!view)
        return Failure(cadsession::kDeleted);
    return view;
}

Result<QString> View::Name() const
{
    auto view = Data("Name");
    return view ? Result<QString>(view.Value()->name) : view.Error();
}

Result<int> View::Sheet() const
{
    auto view = Data("Sheet");
    return view ? Result<int>(view.Value()->sheet) : view.Error();
}

Result<std::optional<Model>> View::Model() const
{
    auto view = Data("Model");
    if (!view)
        return view.Error();
    const auto id = InSessionModel(m_session->State(), *m_session->State().Find(m_document), view.Value()->model);
    return id ? std::optional<proe::Model>(proe::Model(m_link, *id)) : std::nullopt;
}

Result<QString> View::ModelName() const
{
    auto view = Data("ModelName");
    if (!view)
        return view.Error();
    const QString& file = view.Value()->model;
    if (file.isEmpty())
        return QString();
    const QString folder = QFileInfo(m_session->State().Find(m_document)->fullName).path();
    const QString path = CleanPath(QDir(folder).absoluteFilePath(QString(file).replace('\\', '/')));
    return QDir::toNativeSeparators(QDir(QFileInfo(path).path()).filePath(VersionedName::Parse(QFileInfo(path).fileName()).base));
}

Result<double> View::Scale() const
{
    auto view = Data("Scale");
    return view ? Result<double>(view.Value()->scale) : view.Error();
}

Status View::Refresh() const { return Counting(Data("Refresh"), &ProeExtra::repaints); }

Result<std::array<Point, 2>> View::Outline() const
{
    auto view = Data("Outline");
    return view ? Result<std::array<Point, 2>>(view.Value()->outline) : view.Error();
}

} // namespace proe
