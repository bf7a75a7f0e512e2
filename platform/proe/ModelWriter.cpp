/*
 * Turns model, symbol and table template data into JSON bytes. Pieces are built from the bottom
 * up: a point, reference or note becomes finished bytes that the caller nests in its own object,
 * while the Put functions add members to an object the caller has already begun. The public
 * writers start from a header naming the format, add the members for their kind of file and close
 * with a newline. No state is kept between calls. Many optional fields are left out at their
 * default, so whoever reads the file has to assume that same default.
 */
#include "platform/proe/ModelWriter.h"

#include "platform/cadsession/Json.h"
#include "platform/cadsession/JsonWriter.h"

namespace proe {
namespace {

using Object = cadsession::JsonObjectOut;
using Array = cadsession::JsonArrayOut;
using Text = cadsession::JsonText;

// A point is a two-element array, so {10, 2.5} becomes [10,2.5].
QByteArray Pair(const Point& point) { return Array().Add(point[0]).Add(point[1]).Bytes(); }

// An empty list gives an empty array, not a missing key. Callers that want the key left out, as
// for a component's children, test the list first.
QByteArray Ids(const QList<qint64>& ids)
{
    Array array;
    for (qint64 id : ids)
        array.Add(Text::Integer(id));
    return array.Bytes();
}

// `write` may be a function or a lambda, but takes one item and returns its finished JSON. The
// array is returned open rather than as bytes because AddList takes it in that form. Items keep
// their order.
template <class T, class Write>
Array List(const QList<T>& items, Write write)
{
    Array array;
    for (const T& item : items)
        array.Add(write(item));
    return array;
}

// The type decides which field holds the value; the other fields are not written. Double and Int
// share `number`, so the type word is what tells them apart: an Int 3 and a Double 3 have the same
// value and differ in "type".
QByteArray Parameter(const ParameterData& parameter)
{
    QByteArray value;
    switch (parameter.type) {
    case ParamType::Text: value = Text::String(parameter.text); break;
    case ParamType::Bool: value = Text::Boolean(parameter.boolean); break;
    case ParamType::Double:
    case ParamType::Int: value = Text::Number(parameter.number); break;
    }
    return Object().Add("name", parameter.name).Add("type", ParamTypeWord(parameter.type)).Add("value", value).Bytes();
}

// The item is the pair [kind, id]. A view of 0 means none and is left out.
QByteArray Ref(const RefData& ref)
{
    Object out;
    out.Add("item", Array().Add(Text::Integer(ref.kind)).Add(Text::Integer(ref.id)));
    if (ref.view)
        out.Add("view", ref.view);
    if (ref.at)
        out.Add("at", Pair(*ref.at));
    // The root decides whether there is a path at all. With a root, the ids are written even when
    // the list is empty; without one, they are not written.
    if (!ref.root.isEmpty())
        out.Add("path", Object().Add("root", ref.root).Add("ids", Ids(ref.path)));
    return out.Bytes();
}

// Serves both the main attachment and the leaders of notes and symbols, so a change here alters
// all of these.
QByteArray Attach(const AttachData& attach)
{
    Object out;
    out.Add("type", attach.type).Add("at", Pair(attach.at));
    if (attach.view)
        out.Add("view", attach.view);
    if (attach.to)
        out.Add("to", Ref(*attach.to));
    return out.Bytes();
}

// Nested arrays: lines outside, text runs inside. A line without runs stays as an empty array, so
// the lines after it keep their index.
QByteArray Lines(const QList<TextLine>& lines)
{
    Array out;
    for (const TextLine& line : lines) {
        Array texts;
        for (const TextData& text : line) {
            Object item;
            item.Add("text", text.text);
            // Height 0 means the run has none of its own and takes the model's text height, so the
            // key is left out.
            if (text.height != 0)
                item.Add("height", text.height);
            if (text.underline)
                item.Add("underline", true);
            texts.Add(item.Bytes());
        }
        out.Add(texts.Bytes());
    }
    return out.Bytes();
}

// Zero stands for "none" in cellOf and definition and for the default in justification and angle;
// these keys appear only when nonzero. `displayed` is written either way, so a hidden note is
// explicit in the file.
QByteArray Note(const NoteData& note)
{
    Object out;
    out.Add("id", note.id).Add("sheet", note.sheet).Add("lines", Lines(note.lines)).Add("displayed", note.displayed);
    out.Add("attach", Attach(note.attach));
    if (note.cellOf)
        out.Add("cellOf", note.cellOf);
    if (note.definition)
        out.Add("definition", note.definition);
    if (note.justification)
        out.Add("justification", note.justification);
    // Tests whether a color is set, not what it is: [0,0,0] is still written.
    if (note.color)
        out.Add("color", Array().Add((*note.color)[0]).Add((*note.color)[1]).Add((*note.color)[2]));
    if (note.angle != 0)
        out.Add("angle", note.angle);
    out.AddList("leaders", List(note.leaders, Attach));
    return out.Bytes();
}

// Shared by drawings and drawing formats. `drawing` adds the members that make sense only on a
// sheet; a format's table is written without them.
QByteArray Table(const TableData& table, bool drawing)
{
    Object out;
    out.Add("id", table.id).Add("origin", Pair(table.origin));
    out.Add("rows", Array::Numbers(table.rows)).Add("columns", Array::Numbers(table.columns));
    if (drawing) {
        out.Add("sheet", table.sheet);
        if (table.fromFormat)
            out.Add("fromFormat", table.fromFormat);
    }
    // The four numbers go out in stored order without names, so their position carries the meaning
    // and must not change.
    out.AddList("merges", List(table.merges, [](const std::array<int, 4>& merge) {
        return Array().Add(merge[0]).Add(merge[1]).Add(merge[2]).Add(merge[3]).Bytes();
    }));
    out.AddList("cells", List(table.cells, [](const CellData& cell) {
        return Object().Add("row", cell.row).Add("column", cell.column).Add("note", cell.note).Bytes();
    }));
    return out.Bytes();
}

// The key names the shape, and no curve code is written: "line", "circle" or "arc". Whatever is
// neither a line nor a circle takes the arc branch, so a new curve code needs its own branch
// before that one.
QByteArray Entity(const EntityData& entity)
{
    Object out;
    out.Add("id", entity.id);
    if (entity.curve == kCurveLine)
        out.Add("line", Array().Add(Pair(entity.line[0])).Add(Pair(entity.line[1])));
    else if (entity.curve == kCurveCircle)
        out.Add("circle", Object().Add("at", Pair(entity.at)).Add("r", entity.radius));
    else
        out.Add("arc", Object().Add("at", Pair(entity.at)).Add("r", entity.radius).Add("start", entity.start).Add("end", entity.end));
    if (entity.width != 0)
        out.Add("width", entity.width);
    // Presence is tested here as well, so a color whose value is 0 is kept, while a width of 0 is
    // dropped.
    if (entity.color)
        out.Add("color", *entity.color);
    if (!entity.group.isEmpty())
        out.Add("group", entity.group);
    return out.Bytes();
}

// Calls itself through List for the nested groups. The recursion ends at groups that have no
// subgroups, and its depth is that of the group tree.
QByteArray Group(const GroupData& group)
{
    Object out;
    out.Add("name", group.name);
    out.AddList("groups", List(group.groups, Group));
    return out.Bytes();
}

// The members of a definition, in a drawing or its own file.
void PutDefinition(Object& out, const SymbolDefinitionData& definition)
{
    // Neither id nor sheet is added here, because a symbol file has no place for them; Definition
    // adds both for a drawing.
    out.Add("name", definition.name);
    if (definition.height != 0)
        out.Add("height", definition.height);
    if (!definition.variableTexts.isEmpty())
        out.Add("variableTexts", Array::Strings(definition.variableTexts));
    out.AddList("attachments", List(definition.attachments, [](const DefinitionAttachData& attach) {
        return Object().Add("kind", attach.kind).Add("at", Pair(attach.at)).Bytes();
    }));
    out.AddList("groups", List(definition.groups, Group));
    out.AddList("entities", List(definition.entities, Entity));
}

// Sheet 1 is the default and is left out; a definition on sheet 2 gets "sheet": 2.
QByteArray Definition(const SymbolDefinitionData& definition)
{
    Object out;
    out.Add("id", definition.id);
    if (definition.sheet != 1)
        out.Add("sheet", definition.sheet);
    PutDefinition(out, definition);
    return out.Bytes();
}

// Here "groups" is a flat list of strings, unlike the nested objects a definition writes under the
// same key.
QByteArray Symbol(const SymbolData& symbol)
{
    Object out;
    out.Add("id", symbol.id).Add("sheet", symbol.sheet).Add("definition", symbol.definition);
    out.Add("displayed", symbol.displayed).Add("attach", Attach(symbol.attach));
    if (!symbol.values.isEmpty())
        out.Add("values", Array::Strings(symbol.values));
    if (!symbol.groups.isEmpty())
        out.Add("groups", Array::Strings(symbol.groups));
    out.AddList("leaders", List(symbol.leaders, Attach));
    return out.Bytes();
}

QByteArray Sheet(const SheetData& sheet)
{
    Object out;
    out.Add("number", sheet.number).Add("paper", sheet.paper).Add("orientation", sheet.orientation);
    out.Add("transform", Object().Add("m00", sheet.m00).Add("origin", Pair(sheet.origin))).Add("scale", sheet.scale);
    // Width and height belong to the user-defined paper size alone. For other paper codes they are
    // dropped, even if the struct holds values.
    if (sheet.paper == kPaperUser)
        out.Add("width", sheet.width).Add("height", sheet.height);
    if (sheet.format)
        out.Add("format", Object().Add("name", sheet.format->name).Add("file", sheet.format->file));
    return out.Bytes();
}

void PutDrawing(Object& out, const ModelData& model)
{
    out.Add("textHeight", model.textHeight).Add("currentSheet", model.currentSheet);
    // A missing key means that no current model is stored; note references then fall back to the
    // model of the first view.
    if (!model.currentModel.isEmpty())
        out.Add("currentModel", model.currentModel);
    out.AddList("sheets", List(model.sheets, Sheet));
    out.AddList("views", List(model.views, [](const ViewData& view) {
        Object item;
        item.Add("id", view.id).Add("name", view.name).Add("sheet", view.sheet).Add("scale", view.scale);
        item.Add("outline", Array().Add(Pair(view.outline[0])).Add(Pair(view.outline[1])));
        if (!view.model.isEmpty())
            item.Add("model", view.model);
        // Section 0 means the view shows no cross section.
        if (view.section)
            item.Add("section", view.section);
        return item.Bytes();
    }));
    // List passes one argument, so the lambda supplies the `drawing` flag.
    out.AddList("tables", List(model.tables, [](const TableData& table) { return Table(table, true); }));
    out.AddList("notes", List(model.notes, Note));
    out.AddList("symbolDefinitions", List(model.definitions, Definition));
    out.AddList("symbols", List(model.symbols, Symbol));
    out.AddList("dimensions", List(model.dimensions, [](const DimensionData& dimension) {
        Object item;
        item.Add("id", dimension.id).Add("view", dimension.view).Add("displayed", dimension.displayed);
        if (!dimension.texts.isEmpty())
            item.Add("texts", Array::Strings(dimension.texts));
        return item.Bytes();
    }));
    out.AddList("layers", List(model.layers, [](const LayerData& layer) {
        Object item;
        item.Add("id", layer.id).Add("name", layer.name);
        item.AddList("items", List(layer.items, [](const std::array<qint64, 2>& member) {
            return Array().Add(Text::Integer(member[0])).Add(Text::Integer(member[1])).Bytes();
        }));
        return item.Bytes();
    }));
}

// Parts and assemblies share notes, cross sections and datums. After that the two differ, and the
// assembly branch returns early.
void PutSolid(Object& out, const ModelData& model)
{
    out.AddList("notes", List(model.modelNotes, [](const ModelNoteData& note) {
        return Object().Add("id", note.id).Add("name", note.name).Add("lines", Array::Strings(note.lines)).Bytes();
    }));
    out.AddList("crossSections", List(model.crossSections, [](const NamedItemData& section) {
        return Object().Add("id", section.id).Add("name", section.name).Bytes();
    }));
    out.AddList("datums", List(model.datums, [](const DatumData& datum) {
        // Visibility is the number 1 or 0 here, whereas a component's "visible" is passed on as
        // stored.
        return Object().Add("id", datum.id).Add("kind", datum.kind).Add("name", datum.name).Add("visible", datum.visible ? 1 : 0).Bytes();
    }));
    // An assembly ends with its components, so volume, materials, edges and surfaces set on such a
    // model are not written. A member meant for both kinds has to go above this branch.
    if (model.kind == Kind::Assembly) {
        out.AddList("components", List(model.components, [](const ComponentData& component) {
            Object item;
            item.Add("id", component.id).Add("number", component.number).Add("model", component.model);
            item.Add("instance", component.instance).Add("bulk", component.bulk).Add("visible", component.visible);
            if (!component.children.isEmpty())
                item.Add("children", Ids(component.children));
            if (!component.parents.isEmpty())
                item.Add("parents", Ids(component.parents));
            item.AddList("parameters", List(component.parameters, Parameter));
            return item.Bytes();
        }));
        return;
    }
    out.Add("volume", model.volume);
    if (!model.material.isEmpty())
        out.Add("material", model.material);
    out.AddList("materials", List(model.materials, [](const MaterialData& material) {
        return Object().Add("name", material.name).Add("density", material.density).Add("densityUnit", material.densityUnit).Bytes();
    }));
    out.AddList("edges", List(model.edges, [](const EdgeData& edge) {
        Object item;
        item.Add("id", edge.id).Add("curve", edge.curve).Add("surfaces", Ids(edge.surfaces));
        if (edge.radius != 0)
            item.Add("radius", edge.radius);
        return item.Bytes();
    }));
    out.AddList("surfaces", List(model.surfaces, [](const SurfaceData& surface) {
        // Owner 0 is written as null instead of being left out, so the key is there for surfaces
        // without an owner too.
        return Object().Add("id", surface.id).Add("owner", surface.owner ? Text::Integer(surface.owner) : Text::Null()).Bytes();
    }));
}

// Returned as an open object so that the writer can go on adding members to it.
Object Header(const QString& format)
{
    Object out;
    out.Add("format", format).Add("version", cadsession::kFormatVersion);
    return out;
}

} // namespace

// Joins a fixed prefix and the kind's word. Symbols and table templates are not a Kind, so their
// writers spell out their ids.
QString FormatId(Kind kind) { return QStringLiteral("mavo-proe-") + KindWord(kind); }

// Name, nextId and parameters are common to all four kinds; the switch adds the rest. It has no
// default, so a new kind needs a case here or its file would hold the common members alone.
QByteArray WriteModel(const ModelData& model)
{
    Object out = Header(FormatId(model.kind));
    out.Add("name", model.name).Add("nextId", model.nextId);
    out.AddList("parameters", List(model.parameters, Parameter));
    switch (model.kind) {
    case Kind::Drawing: PutDrawing(out, model); break;
    case Kind::Format:
        out.Add("paper", model.paper).Add("orientation", model.orientation);
        // Same rule as for a drawing's sheets: the size is written for user-defined paper only.
        if (model.paper == kPaperUser)
            out.Add("width", model.width).Add("height", model.height);
        out.AddList("tables", List(model.tables, [](const TableData& table) { return Table(table, false); }));
        out.AddList("notes", List(model.notes, Note));
        out.AddList("entities", List(model.entities, Entity));
        break;
    case Kind::Assembly:
    case Kind::Part: PutSolid(out, model); break;
    }
    return out.Bytes() + '\n';
}

// The definition's members sit at the top level beside the header. Its id and sheet are not
// written, since they have meaning only inside a drawing; nextId comes from the file's data.
QByteArray WriteSymbol(const SymbolFileData& symbol)
{
    Object out = Header(QStringLiteral("mavo-proe-symbol"));
    out.Add("nextId", symbol.nextId);
    PutDefinition(out, symbol.definition);
    return out.Bytes() + '\n';
}

// A template holds sizes but no cells, and its rows and columns are written even when empty.
QByteArray WriteTableTemplate(const TableTemplateData& table)
{
    Object out = Header(QStringLiteral("mavo-proe-table"));
    out.Add("name", table.name).Add("sizeType", table.sizeType);
    out.Add("rows", Array::Numbers(table.rows)).Add("columns", Array::Numbers(table.columns));
    return out.Bytes() + '\n';
}

} // namespace proe
