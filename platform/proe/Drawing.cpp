#include "platform/proe/Drawing.h"

#include "platform/proe/ModelReader.h"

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
    QSet<qint64> gone;
    for (const TableData& table : drawing.tables) {
        if (table.fromFormat == sheet)
            gone.insert(table.id);
    }
    drawing.tables.removeIf([&gone](const TableData& table) { return gone.contains(table.id); });
    drawing.notes.removeIf([&gone](const NoteData& note) { return gone.contains(note.cellOf); });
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
    model.Value()->data.currentSheet = sheet;
    m_session->ContentChanged(*model.Value());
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
    QSet<qint64> gone;
    for (const ViewData& view : drawing.views) {
        if (view.sheet == sheet)
            gone.insert(view.id);
    }
    drawing.views.removeIf([sheet](const ViewData& view) { return view.sheet == sheet; });
    drawing.dimensions.removeIf([&gone](const DimensionData& dimension) { return gone.contains(dimension.view); });
    drawing.tables.removeIf([sheet](const TableData& table) { return table.sheet == sheet; });
    drawing.notes.removeIf([sheet](const NoteData& note) { return note.sheet == sheet; });
    drawing.symbols.removeIf([sheet](const SymbolData& symbol) { return symbol.sheet == sheet; });
    drawing.sheets.removeIf([sheet](const SheetData& data) { return data.number == sheet; });
    QList<int> newNumber;
    for (int n = 1; n <= drawing.sheets.size() + 1; ++n)
        newNumber.append(n < sheet ? n : (n == sheet ? std::min(sheet, int(drawing.sheets.size())) : n - 1));
    MoveSheets(drawing, newNumber);
    // What the layers list and is gone leaves them.
    for (LayerData& layer : drawing.layers) {
        layer.items.removeIf([&drawing](const std::array<qint64, 2>& item) {
            if (item[0] == kItemDetailNote)
                return !drawing.FindNote(item[1]);
            if (item[0] == kItemTable)
                return !drawing.FindTable(item[1]);
            return false;
        });
    }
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

Status Drawing::Regenerate() const
{
    if (const Status entered = EnterOnly(QStringLiteral("Drawing.Regenerate")); !entered)
        return entered;
    m_session->SessionChange([](SessionState& state) { ++state.extra.regenerates; });
    return Success();
}

Status Drawing::RegenerateSheet(int sheet) const
{
    auto model = Sheeted("RegenerateSheet", sheet);
    if (!model)
        return model.Error();
    m_session->SessionChange([](SessionState& state) { ++state.extra.regenerates; });
    return Success();
}

Result<Sequence<View>> Drawing::List2DViews() const
{
    auto model = Enter(QStringLiteral("Drawing.List2DViews"));
    if (!model)
        return model.Error();
    QList<View> views;
    for (const ViewData& view : model.Value()->data.views)
        views.append(View(m_link, m_document, view.id));
    return Sequence<View>(m_link, views);
}

Result<Sequence<Table>> Drawing::ListTables() const
{
    auto model = Enter(QStringLiteral("Drawing.ListTables"));
    if (!model)
        return model.Error();
    QList<Table> tables;
    for (const TableData& table : model.Value()->data.tables)
        tables.append(Table(m_link, m_document, table.id));
    return Sequence<Table>(m_link, tables);
}

Result<const ViewData*> View::Data(const char* member) const
{
    auto model = Enter(QStringLiteral("View.") + QLatin1String(member));
    if (!model)
        return model.Error();
    const ViewData* view = model.Value()->data.FindView(m_id);
    if (!view)
        return Failure(QStringLiteral("The object has been deleted"));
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
    if (view.Value()->model.isEmpty())
        return std::optional<proe::Model>();
    const OpenModel* drawing = m_session->State().Find(m_document);
    const QString path = CleanPath(QDir(QFileInfo(drawing->fullName).path()).absoluteFilePath(view.Value()->model));
    for (const OpenModel& model : m_session->State().documents) {
        if (CleanPath(FullFileNameOf(model.fullName)).compare(path, Qt::CaseInsensitive) == 0)
            return std::optional<proe::Model>(proe::Model(m_link, model.id));
    }
    return std::optional<proe::Model>();
}

Result<double> View::Scale() const
{
    auto view = Data("Scale");
    return view ? Result<double>(view.Value()->scale) : view.Error();
}

Result<std::array<Point, 2>> View::Outline() const
{
    auto view = Data("Outline");
    return view ? Result<std::array<Point, 2>>(view.Value()->outline) : view.Error();
}

Result<std::pair<OpenModel*, TableData*>> Table::Data(const char* member) const
{
    auto model = Enter(QStringLiteral("Table.") + QLatin1String(member));
    if (!model)
        return model.Error();
    TableData* table = model.Value()->data.FindTable(m_id);
    if (!table)
        return Failure(QStringLiteral("The object has been deleted"));
    return std::pair{model.Value(), table};
}

Result<const CellData*> Table::Cell(const OpenModel&, const TableData& table, const CellDescriptor& cell,
                                    const char* member) const
{
    if (cell.Row < 1 || cell.Row > table.rows.size() || cell.Column < 1 || cell.Column > table.columns.size())
        return MemberFailure(QLatin1String(member), QStringLiteral("cell %1, %2 outside the table").arg(cell.Row).arg(cell.Column));
    int row = cell.Row;
    int column = cell.Column;
    for (const auto& merge : table.merges) {
        if (row >= merge[0] && row <= merge[2] && column >= merge[1] && column <= merge[3]) {
            row = merge[0];
            column = merge[1];
        }
    }
    for (const CellData& data : table.cells) {
        if (data.row == row && data.column == column)
            return &data;
    }
    return static_cast<const CellData*>(nullptr);
}

Result<qint64> Table::ID() const
{
    auto table = Data("ID");
    return table ? Result<qint64>(m_id) : table.Error();
}

Result<int> Table::GetRowCount() const
{
    auto table = Data("GetRowCount");
    return table ? Result<int>(int(table.Value().second->rows.size())) : table.Error();
}

Result<int> Table::GetColumnCount() const
{
    auto table = Data("GetColumnCount");
    return table ? Result<int>(int(table.Value().second->columns.size())) : table.Error();
}

Result<double> Table::GetRowSize(int segment, int row) const
{
    auto table = Data("GetRowSize");
    if (!table)
        return table.Error();
    if (segment != 0 || row < 0 || row >= table.Value().second->rows.size())
        return MemberFailure(QStringLiteral("GetRowSize"), QStringLiteral("no row %1 in segment %2").arg(row).arg(segment));
    return table.Value().second->rows[row];
}

Result<double> Table::GetColumnSize(int segment, int column) const
{
    auto table = Data("GetColumnSize");
    if (!table)
        return table.Error();
    if (segment != 0 || column < 0 || column >= table.Value().second->columns.size())
        return MemberFailure(QStringLiteral("GetColumnSize"), QStringLiteral("no column %1 in segment %2").arg(column).arg(segment));
    return table.Value().second->columns[column];
}

Result<QStringList> Table::GetText(const CellDescriptor& cell, int mode) const
{
    auto table = Data("GetText");
    if (!table)
        return table.Error();
    if (mode != 0)
        return MemberFailure(QStringLiteral("GetText"), QStringLiteral("mode %1 not supported").arg(mode));
    auto found = Cell(*table.Value().first, *table.Value().second, cell, "GetText");
    if (!found)
        return found.Error();
    QStringList lines;
    if (const CellData* data = found.Value()) {
        if (const NoteData* note = table.Value().first->data.FindNote(data->note)) {
            for (const TextLine& line : note->lines) {
                QString text;
                for (const TextData& run : line)
                    text += run.text;
                lines.append(text);
            }
        }
    }
    return lines;
}

Result<std::optional<qint64>> Table::GetCellNoteId(const CellDescriptor& cell) const
{
    auto table = Data("GetCellNote");
    if (!table)
        return table.Error();
    auto found = Cell(*table.Value().first, *table.Value().second, cell, "GetCellNote");
    if (!found)
        return found.Error();
    return found.Value() ? std::optional<qint64>(found.Value()->note) : std::nullopt;
}

Result<bool> Table::CheckIfIsFromFormat(int sheet) const
{
    auto table = Data("CheckIfIsFromFormat");
    return table ? Result<bool>(table.Value().second->fromFormat != 0 && table.Value().second->fromFormat == sheet)
                 : table.Error();
}

Result<int> Table::SegmentSheet(int segment) const
{
    auto table = Data("SegmentSheet");
    if (!table)
        return table.Error();
    if (segment != 0)
        return MemberFailure(QStringLiteral("SegmentSheet"), QStringLiteral("no segment %1").arg(segment));
    return table.Value().second->sheet;
}

Result<Point> Table::SegmentOrigin(int segment) const
{
    auto table = Data("SegmentOrigin");
    if (!table)
        return table.Error();
    if (segment != 0)
        return MemberFailure(QStringLiteral("SegmentOrigin"), QStringLiteral("no segment %1").arg(segment));
    return table.Value().second->origin;
}

} // namespace proe
