#include "platform/proe/ModelWriter.h"

#include "platform/cadsession/Json.h"

#include <QJsonArray>
#include <QJsonObject>

namespace proe {
namespace {

using cadsession::PutList;

QJsonArray Pair(const Point& point) { return {point[0], point[1]}; }
QJsonValue Id(qint64 id) { return QJsonValue(id); }

QJsonArray Numbers(const QList<double>& values)
{
    QJsonArray array;
    for (double value : values)
        array.append(value);
    return array;
}

QJsonArray Ids(const QList<qint64>& ids)
{
    QJsonArray array;
    for (qint64 id : ids)
        array.append(Id(id));
    return array;
}

QJsonObject Parameter(const ParameterData& parameter)
{
    QJsonValue value;
    switch (parameter.type) {
    case ParamType::Text: value = parameter.text; break;
    case ParamType::Bool: value = parameter.boolean; break;
    case ParamType::Double:
    case ParamType::Int: value = parameter.number; break;
    }
    return {{"name", parameter.name}, {"type", ParamTypeWord(parameter.type)}, {"value", value}};
}

QJsonObject Ref(const RefData& ref)
{
    QJsonObject out{{"item", QJsonArray{ref.kind, Id(ref.id)}}};
    if (ref.view)
        out.insert("view", Id(ref.view));
    if (ref.at)
        out.insert("at", Pair(*ref.at));
    if (!ref.root.isEmpty())
        out.insert("path", QJsonObject{{"root", ref.root}, {"ids", Ids(ref.path)}});
    return out;
}

QJsonObject Attach(const AttachData& attach)
{
    QJsonObject out{{"type", attach.type}, {"at", Pair(attach.at)}};
    if (attach.view)
        out.insert("view", Id(attach.view));
    if (attach.to)
        out.insert("to", Ref(*attach.to));
    return out;
}

QJsonArray Lines(const QList<TextLine>& lines)
{
    QJsonArray out;
    for (const TextLine& line : lines) {
        QJsonArray texts;
        for (const TextData& text : line) {
            QJsonObject item{{"text", text.text}};
            if (text.height != 0)
                item.insert("height", text.height);
            if (text.underline)
                item.insert("underline", true);
            texts.append(item);
        }
        out.append(texts);
    }
    return out;
}

QJsonObject Note(const NoteData& note)
{
    QJsonObject out{{"id", Id(note.id)}, {"sheet", note.sheet}, {"lines", Lines(note.lines)},
                    {"displayed", note.displayed}, {"attach", Attach(note.attach)}};
    if (note.cellOf)
        out.insert("cellOf", Id(note.cellOf));
    if (note.definition)
        out.insert("definition", Id(note.definition));
    if (note.justification)
        out.insert("justification", note.justification);
    if (note.color)
        out.insert("color", QJsonArray{(*note.color)[0], (*note.color)[1], (*note.color)[2]});
    if (note.angle != 0)
        out.insert("angle", note.angle);
    PutList(out, "leaders", note.leaders, Attach);
    return out;
}

QJsonObject Table(const TableData& table, bool drawing)
{
    QJsonObject out{{"id", Id(table.id)}, {"origin", Pair(table.origin)}, {"rows", Numbers(table.rows)},
                    {"columns", Numbers(table.columns)}};
    if (drawing) {
        out.insert("sheet", table.sheet);
        if (table.fromFormat)
            out.insert("fromFormat", table.fromFormat);
    }
    PutList(out, "merges", table.merges, [](const std::array<int, 4>& merge) {
        return QJsonArray{merge[0], merge[1], merge[2], merge[3]};
    });
    PutList(out, "cells", table.cells, [](const CellData& cell) {
        return QJsonObject{{"row", cell.row}, {"column", cell.column}, {"note", Id(cell.note)}};
    });
    return out;
}

QJsonObject Entity(const EntityData& entity)
{
    QJsonObject out{{"id", Id(entity.id)}};
    if (entity.curve == kCurveLine)
        out.insert("line", QJsonArray{Pair(entity.line[0]), Pair(entity.line[1])});
    else if (entity.curve == kCurveCircle)
        out.insert("circle", QJsonObject{{"at", Pair(entity.at)}, {"r", entity.radius}});
    else
        out.insert("arc", QJsonObject{{"at", Pair(entity.at)}, {"r", entity.radius}, {"start", entity.start},
                                      {"end", entity.end}});
    if (entity.width != 0)
        out.insert("width", entity.width);
    if (!entity.group.isEmpty())
        out.insert("group", entity.group);
    return out;
}

QJsonObject Group(const GroupData& group)
{
    QJsonObject out{{"name", group.name}};
    PutList(out, "groups", group.groups, Group);
    return out;
}

// The members of a definition, in a drawing or its own file.
void PutDefinition(QJsonObject& out, const SymbolDefinitionData& definition)
{
    out.insert("name", definition.name);
    if (definition.height != 0)
        out.insert("height", definition.height);
    if (!definition.variableTexts.isEmpty())
        out.insert("variableTexts", QJsonArray::fromStringList(definition.variableTexts));
    PutList(out, "attachments", definition.attachments, [](const DefinitionAttachData& attach) {
        return QJsonObject{{"kind", attach.kind}, {"at", Pair(attach.at)}};
    });
    PutList(out, "groups", definition.groups, Group);
    PutList(out, "entities", definition.entities, Entity);
}

QJsonObject Definition(const SymbolDefinitionData& definition)
{
    QJsonObject out{{"id", Id(definition.id)}};
    if (definition.sheet != 1)
        out.insert("sheet", definition.sheet);
    PutDefinition(out, definition);
    return out;
}

QJsonObject Symbol(const SymbolData& symbol)
{
    QJsonObject out{{"id", Id(symbol.id)}, {"sheet", symbol.sheet}, {"definition", Id(symbol.definition)},
                    {"displayed", symbol.displayed}, {"attach", Attach(symbol.attach)}};
    if (!symbol.values.isEmpty())
        out.insert("values", QJsonArray::fromStringList(symbol.values));
    if (!symbol.groups.isEmpty())
        out.insert("groups", QJsonArray::fromStringList(symbol.groups));
    PutList(out, "leaders", symbol.leaders, Attach);
    return out;
}

QJsonObject Sheet(const SheetData& sheet)
{
    QJsonObject out{{"number", sheet.number},
                    {"paper", sheet.paper},
                    {"orientation", sheet.orientation},
                    {"transform", QJsonObject{{"m00", sheet.m00}, {"origin", Pair(sheet.origin)}}},
                    {"scale", sheet.scale}};
    if (sheet.paper == kPaperUser) {
        out.insert("width", sheet.width);
        out.insert("height", sheet.height);
    }
    if (sheet.format)
        out.insert("format", QJsonObject{{"name", sheet.format->name}, {"file", sheet.format->file}});
    return out;
}

void PutDrawing(QJsonObject& out, const ModelData& model)
{
    out.insert("textHeight", model.textHeight);
    out.insert("currentSheet", model.currentSheet);
    if (!model.currentModel.isEmpty())
        out.insert("currentModel", model.currentModel);
    PutList(out, "sheets", model.sheets, Sheet);
    PutList(out, "views", model.views, [](const ViewData& view) {
        QJsonObject item{{"id", Id(view.id)}, {"name", view.name}, {"sheet", view.sheet}, {"scale", view.scale},
                         {"outline", QJsonArray{Pair(view.outline[0]), Pair(view.outline[1])}}};
        if (!view.model.isEmpty())
            item.insert("model", view.model);
        return item;
    });
    PutList(out, "tables", model.tables, [](const TableData& table) { return Table(table, true); });
    PutList(out, "notes", model.notes, Note);
    PutList(out, "symbolDefinitions", model.definitions, Definition);
    PutList(out, "symbols", model.symbols, Symbol);
    PutList(out, "dimensions", model.dimensions, [](const DimensionData& dimension) {
        QJsonObject item{{"id", Id(dimension.id)}, {"view", Id(dimension.view)}, {"displayed", dimension.displayed}};
        if (!dimension.texts.isEmpty())
            item.insert("texts", QJsonArray::fromStringList(dimension.texts));
        return item;
    });
    PutList(out, "layers", model.layers, [](const LayerData& layer) {
        QJsonObject item{{"id", Id(layer.id)}, {"name", layer.name}};
        PutList(item, "items", layer.items,
                [](const std::array<qint64, 2>& member) { return QJsonArray{Id(member[0]), Id(member[1])}; });
        return item;
    });
}

void PutSolid(QJsonObject& out, const ModelData& model)
{
    PutList(out, "notes", model.modelNotes, [](const ModelNoteData& note) {
        return QJsonObject{{"id", Id(note.id)}, {"name", note.name}, {"lines", QJsonArray::fromStringList(note.lines)}};
    });
    PutList(out, "crossSections", model.crossSections,
            [](const NamedItemData& section) { return QJsonObject{{"id", Id(section.id)}, {"name", section.name}}; });
    PutList(out, "datums", model.datums, [](const DatumData& datum) {
        return QJsonObject{{"id", Id(datum.id)}, {"kind", datum.kind}, {"name", datum.name}, {"visible", datum.visible ? 1 : 0}};
    });
    if (model.kind == Kind::Assembly) {
        PutList(out, "components", model.components, [](const ComponentData& component) {
            QJsonObject item{{"id", Id(component.id)}, {"number", component.number}, {"model", component.model},
                             {"instance", component.instance}, {"bulk", component.bulk}, {"visible", component.visible}};
            if (!component.children.isEmpty())
                item.insert("children", Ids(component.children));
            if (!component.parents.isEmpty())
                item.insert("parents", Ids(component.parents));
            PutList(item, "parameters", component.parameters, Parameter);
            return item;
        });
        return;
    }
    out.insert("volume", model.volume);
    if (!model.material.isEmpty())
        out.insert("material", model.material);
    PutList(out, "materials", model.materials, [](const MaterialData& material) {
        return QJsonObject{{"name", material.name}, {"density", material.density}, {"densityUnit", material.densityUnit}};
    });
    PutList(out, "edges", model.edges, [](const EdgeData& edge) {
        QJsonObject item{{"id", Id(edge.id)}, {"curve", edge.curve}, {"surfaces", Ids(edge.surfaces)}};
        if (edge.radius != 0)
            item.insert("radius", edge.radius);
        return item;
    });
    PutList(out, "surfaces", model.surfaces, [](const SurfaceData& surface) {
        return QJsonObject{{"id", Id(surface.id)}, {"owner", surface.owner ? Id(surface.owner) : QJsonValue()}};
    });
}

} // namespace

QString FormatId(Kind kind) { return QStringLiteral("mavo-proe-") + KindWord(kind); }

QByteArray WriteModel(const ModelData& model)
{
    QJsonObject out = cadsession::JsonHeader(FormatId(model.kind));
    out.insert("name", model.name);
    out.insert("nextId", Id(model.nextId));
    PutList(out, "parameters", model.parameters, Parameter);
    switch (model.kind) {
    case Kind::Drawing: PutDrawing(out, model); break;
    case Kind::Format:
        out.insert("paper", model.paper);
        out.insert("orientation", model.orientation);
        PutList(out, "tables", model.tables, [](const TableData& table) { return Table(table, false); });
        PutList(out, "notes", model.notes, Note);
        PutList(out, "entities", model.entities, Entity);
        break;
    case Kind::Assembly:
    case Kind::Part: PutSolid(out, model); break;
    }
    return cadsession::JsonBytes(out);
}

QByteArray WriteSymbol(const SymbolFileData& symbol)
{
    QJsonObject out = cadsession::JsonHeader(QStringLiteral("mavo-proe-symbol"));
    out.insert("nextId", Id(symbol.nextId));
    PutDefinition(out, symbol.definition);
    return cadsession::JsonBytes(out);
}

QByteArray WriteTableTemplate(const TableTemplateData& table)
{
    QJsonObject out = cadsession::JsonHeader(QStringLiteral("mavo-proe-table"));
    out.insert("name", table.name);
    out.insert("sizeType", table.sizeType);
    out.insert("rows", Numbers(table.rows));
    out.insert("columns", Numbers(table.columns));
    return cadsession::JsonBytes(out);
}

} // namespace proe
