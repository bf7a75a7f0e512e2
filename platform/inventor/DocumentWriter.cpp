#include "platform/inventor/DocumentWriter.h"

#include "platform/cadsession/Json.h"

#include <QJsonArray>
#include <QJsonObject>

namespace inventor {
namespace {

using cadsession::PutList;

QJsonArray Pair(const Point2& point) { return {point[0], point[1]}; }
QJsonArray Triple(const Point3& point) { return {point[0], point[1], point[2]}; }
QJsonValue Id(qint64 id) { return QJsonValue(id); }

QJsonObject AttributeSet(const AttributeSetData& set)
{
    QJsonObject out{{"name", set.name}};
    PutList(out, "attributes", set.attributes, [](const AttributeData& attribute) {
        return QJsonObject{{"name", attribute.name},
                           {"type", attribute.type},
                           {"value", attribute.type == kIntegerType ? QJsonValue(attribute.number)
                                                                    : QJsonValue(attribute.text)}};
    });
    return out;
}

void PutNamedValues(QJsonObject& out, const char* key, const QMap<QString, QString>& values)
{
    if (values.isEmpty())
        return;
    QJsonObject object;
    for (auto it = values.begin(); it != values.end(); ++it)
        object.insert(it.key(), it.value());
    out.insert(QLatin1String(key), object);
}

void PutProperties(QJsonObject& out, const PropertiesData& properties)
{
    PutNamedValues(out, "summary", properties.summary);
    PutNamedValues(out, "documentSummary", properties.documentSummary);
    if (!properties.designTracking.isEmpty()) {
        QJsonObject tracking;
        for (auto it = properties.designTracking.begin(); it != properties.designTracking.end(); ++it)
            tracking.insert(QString::number(it.key()), it.value());
        out.insert("designTracking", tracking);
    }
    PutList(out, "custom", properties.custom,
            [](const PropertyData& property) { return QJsonObject{{"name", property.name}, {"value", property.value}}; });
}

void PutAttributeSets(QJsonObject& out, const QList<AttributeSetData>& sets) { PutList(out, "attributeSets", sets, AttributeSet); }

QJsonObject Sketch(const SketchData& sketch)
{
    QJsonObject out{{"id", Id(sketch.id)}};
    if (!sketch.name.isEmpty())
        out.insert("name", sketch.name);
    PutAttributeSets(out, sketch.attributeSets);
    PutList(out, "lines", sketch.lines, [](const LineData& line) {
        return QJsonObject{{"id", Id(line.id)}, {"from", Pair(line.from)}, {"to", Pair(line.to)}, {"weight", line.weight}};
    });
    PutList(out, "textBoxes", sketch.textBoxes, [](const TextBoxData& box) {
        QJsonObject item{{"id", Id(box.id)},
                         {"text", box.text},
                         {"at", Pair(box.at)},
                         {"justify", QJsonArray{box.horizontal, box.vertical}},
                         {"font", box.font}};
        if (box.size)
            item.insert("size", Pair(*box.size));
        if (box.spacingType != kSingleSpacing || box.spacing != 1)
            item.insert("spacing", QJsonArray{box.spacingType, box.spacing});
        if (box.rotation != 0)
            item.insert("rotation", box.rotation);
        return item;
    });
    PutList(out, "images", sketch.images, [](const ImageData& image) {
        return QJsonObject{{"id", Id(image.id)},
                           {"at", Pair(image.at)},
                           {"size", Pair(image.size)},
                           {"media", image.media},
                           {"data", QString::fromLatin1(image.data.toBase64())}};
    });
    return out;
}

void PutPrompts(QJsonObject& out, const QMap<qint64, QString>& results)
{
    if (results.isEmpty())
        return;
    QJsonObject prompts;
    for (auto it = results.begin(); it != results.end(); ++it)
        prompts.insert(QString::number(it.key()), it.value());
    out.insert("prompts", prompts);
}

QJsonObject Leader(const LeaderData& leader, bool withVia)
{
    QJsonObject out{{"to", Pair(leader.to)}};
    if (leader.view)
        out.insert("view", Id(leader.view));
    if (withVia && leader.viaLeaf)
        out.insert("via", "leaf");
    return out;
}

QJsonObject View(const ViewData& view)
{
    QJsonObject item{{"id", Id(view.id)},        {"name", view.name},   {"viewType", view.viewType},
                     {"centre", Pair(view.centre)}, {"size", Pair(view.size)}, {"scale", view.scale}};
    if (!view.model.isEmpty())
        item.insert("model", view.model);
    item.insert("label", QJsonObject{{"shown", view.labelShown}, {"text", view.label}});
    if (view.parent)
        item.insert("parent", Id(view.parent));
    PutList(item, "sketches", view.sketches, Sketch);
    return item;
}

QJsonObject Dimension(const DimensionData& dimension)
{
    QJsonObject item{{"id", Id(dimension.id)}, {"type", dimension.type}, {"value", dimension.value}, {"text", dimension.text}};
    if (dimension.view)
        item.insert("view", Id(dimension.view));
    if (dimension.from != Point2{} || dimension.to != Point2{}) {
        item.insert("from", Pair(dimension.from));
        item.insert("to", Pair(dimension.to));
    }
    return item;
}

QJsonObject Note(const NoteData& note)
{
    QJsonObject item{{"id", Id(note.id)},
                     {"kind", note.leader ? "leader" : "general"},
                     {"at", Pair(note.at)},
                     {"text", note.text}};
    if (note.leader)
        item.insert("leader", Leader(*note.leader, true));
    PutAttributeSets(item, note.attributeSets);
    return item;
}

QJsonObject Balloon(const BalloonData& balloon)
{
    QJsonObject item{{"id", Id(balloon.id)}, {"at", Pair(balloon.at)}};
    if (balloon.leader)
        item.insert("leader", Leader(*balloon.leader, false));
    PutList(item, "values", balloon.values, [](const BalloonValueData& value) {
        QJsonObject out;
        if (!value.file.isEmpty())
            out.insert("file", value.file);
        if (!value.virtualName.isEmpty())
            out.insert("virtual", value.virtualName);
        if (!value.item.isEmpty())
            out.insert("item", value.item);
        out.insert("override", value.overrideValue);
        return out;
    });
    return item;
}

QJsonObject Table(const TableData& table)
{
    static const char* const kKinds[] = {"custom", "hole", "revision"};
    QJsonObject item{{"id", Id(table.id)},
                     {"kind", kKinds[int(table.kind)]},
                     {"title", table.title},
                     {"showTitle", table.showTitle},
                     {"at", Pair(table.at)}};
    PutList(item, "columns", table.columns, [](const TableColumnData& column) {
        return QJsonObject{{"title", column.title}, {"justify", column.justify}, {"width", column.width}};
    });
    PutList(item, "rows", table.rows, [](const TableRowData& row) {
        return QJsonObject{{"height", row.height}, {"cells", QJsonArray::fromStringList(row.cells)}};
    });
    PutAttributeSets(item, table.attributeSets);
    return item;
}

void PutPartsListColumns(QJsonObject& out, const QList<PartsListColumnData>& columns)
{
    PutList(out, "partsListColumns", columns, [](const PartsListColumnData& column) {
        QJsonObject item{{"title", column.title}};
        if (!column.property.isEmpty())
            item.insert("property", column.property);
        return item;
    });
}

QJsonObject PartsList(const PartsListData& list)
{
    QJsonObject item{{"id", Id(list.id)}, {"view", Id(list.view)}, {"at", Pair(list.at)}, {"title", list.title}};
    PutPartsListColumns(item, list.columns);
    PutList(item, "rows", list.rows, [](const PartsListRowData& row) {
        QJsonObject out;
        if (row.virtualId)
            out.insert("virtual", Id(row.virtualId));
        else
            out.insert("file", row.file);
        if (!row.owner.isEmpty())
            out.insert("owner", row.owner);
        if (!row.values.isEmpty()) {
            QJsonObject values;
            for (auto it = row.values.begin(); it != row.values.end(); ++it)
                values.insert(QString::number(it.key()), it.value());
            out.insert("values", values);
        }
        return out;
    });
    return item;
}

QJsonObject Sheet(const SheetData& sheet)
{
    QJsonObject out{{"id", Id(sheet.id)}, {"name", sheet.name}, {"size", sheet.size}, {"orientation", sheet.orientation}};
    if (sheet.size == kUserSheetSize) {
        out.insert("width", sheet.width);
        out.insert("height", sheet.height);
    }
    if (sheet.excludeFromCount)
        out.insert("excludeFromCount", true);
    if (sheet.border)
        out.insert("border", QJsonObject{{"top", sheet.border->top},
                                         {"bottom", sheet.border->bottom},
                                         {"left", sheet.border->left},
                                         {"right", sheet.border->right}});
    if (sheet.titleBlock) {
        QJsonObject block{{"definition", Id(sheet.titleBlock->definition)}};
        PutPrompts(block, sheet.titleBlock->prompts);
        out.insert("titleBlock", block);
    }
    PutList(out, "sketches", sheet.sketches, Sketch);
    PutList(out, "dimensions", sheet.dimensions, Dimension);
    PutList(out, "notes", sheet.notes, Note);
    PutList(out, "symbols", sheet.symbols, [](const SymbolData& symbol) {
        QJsonObject item{{"id", Id(symbol.id)}, {"definition", Id(symbol.definition)}, {"at", Pair(symbol.at)}};
        PutPrompts(item, symbol.prompts);
        return item;
    });
    PutList(out, "views", sheet.views, View);
    PutList(out, "balloons", sheet.balloons, Balloon);
    PutList(out, "tables", sheet.tables, Table);
    PutList(out, "partsLists", sheet.partsLists, PartsList);
    return out;
}

QJsonValue Family(const std::optional<QString>& family) { return family ? QJsonValue(*family) : QJsonValue(); }

void PutPart(QJsonObject& out, const PartData& part)
{
    out.insert("material", part.material);
    PutList(out, "materials", part.materials, [](const MaterialData& material) {
        return QJsonObject{{"name", material.name}, {"density", material.density}};
    });
    out.insert("volume", part.volume);
    out.insert("centreOfMass", Triple(part.centreOfMass));
    out.insert("bomStructure", part.bomStructure);
    out.insert("family", Family(part.family));
    PutList(out, "derived", part.derived, [](const DerivedData& derived) {
        return QJsonObject{{"kind", derived.kind},
                           {"file", derived.file},
                           {"linked", derived.linked},
                           {"suppressed", derived.suppressed}};
    });
    PutList(out, "workPoints", part.workPoints, [](const WorkPointData& point) {
        QJsonObject item{{"id", Id(point.id)}, {"name", point.name}, {"at", Triple(point.at)}, {"visible", point.visible}};
        PutAttributeSets(item, point.attributeSets);
        return item;
    });
}

void PutAssembly(QJsonObject& out, const AssemblyData& assembly)
{
    out.insert("bomStructure", assembly.bomStructure);
    out.insert("family", Family(assembly.family));
    PutList(out, "occurrences", assembly.occurrences, [](const OccurrenceData& occurrence) {
        QJsonObject item{{"id", Id(occurrence.id)}, {"name", occurrence.name}, {"at", Triple(occurrence.at)}};
        if (occurrence.virtualDefinition) {
            const VirtualData& data = *occurrence.virtualDefinition;
            QJsonObject definition{{"id", Id(data.id)},
                                   {"displayName", data.displayName},
                                   {"bomQuantity", data.bomQuantity},
                                   {"mass", data.mass}};
            PutProperties(definition, data.properties);
            PutAttributeSets(definition, data.attributeSets);
            item.insert("virtual", definition);
        } else {
            item.insert("file", occurrence.file);
        }
        if (occurrence.bomStructure)
            item.insert("bomStructure", *occurrence.bomStructure);
        if (occurrence.suppressed)
            item.insert("suppressed", true);
        PutAttributeSets(item, occurrence.attributeSets);
        return item;
    });
    const BomData& bom = assembly.bom;
    if (bom.structuredView || bom.partsOnlyView || !bom.items.isEmpty()) {
        QJsonObject object{{"structuredView", bom.structuredView}, {"partsOnlyView", bom.partsOnlyView}};
        PutList(object, "items", bom.items, [](const BomItemData& item) {
            QJsonObject row{{"item", item.item}};
            if (item.virtualId)
                row.insert("virtual", Id(item.virtualId));
            else
                row.insert("file", item.file);
            return row;
        });
        out.insert("bom", object);
    }
    PutList(out, "browser", assembly.browser, [](const BrowserEntryData& entry) -> QJsonValue {
        if (entry.folder.isEmpty())
            return Id(entry.occurrence);
        QJsonArray nodes;
        for (qint64 node : entry.nodes)
            nodes.append(Id(node));
        return QJsonObject{{"folder", entry.folder}, {"nodes", nodes}};
    });
}

void PutDrawing(QJsonObject& out, const DrawingData& drawing)
{
    out.insert("activeSheet", drawing.activeSheet ? Id(drawing.activeSheet) : QJsonValue());
    PutList(out, "titleBlockDefinitions", drawing.titleBlockDefinitions, [](const TitleBlockDefinitionData& definition) {
        return QJsonObject{{"id", Id(definition.id)}, {"name", definition.name}, {"sketch", Sketch(definition.sketch)}};
    });
    PutList(out, "sketchedSymbolDefinitions", drawing.sketchedSymbolDefinitions,
            [](const SketchedSymbolDefinitionData& definition) {
                return QJsonObject{{"id", Id(definition.id)}, {"name", definition.name}, {"sketch", Sketch(definition.sketch)}};
            });
    PutList(out, "sheets", drawing.sheets, Sheet);
    PutPartsListColumns(out, drawing.partsListColumns);
}

} // namespace

QByteArray WriteDocument(const DocumentData& document)
{
    QJsonObject out = cadsession::JsonHeader(KindFormat(document.kind));
    out.insert("nextId", Id(document.nextId));
    out.insert("saves", Id(document.saves));
    if (!document.preview.isEmpty())
        out.insert("preview", QString::fromLatin1(document.preview.toBase64()));
    PutProperties(out, document.properties);
    PutAttributeSets(out, document.attributeSets);
    switch (document.kind) {
    case Kind::Part: PutPart(out, document.part); break;
    case Kind::Assembly: PutAssembly(out, document.assembly); break;
    case Kind::Drawing: PutDrawing(out, document.drawing); break;
    case Kind::None: break;
    }
    return cadsession::JsonBytes(out);
}

QByteArray WriteProject(const QString& name)
{
    QJsonObject out = cadsession::JsonHeader(QStringLiteral("mavo-inventor-project"));
    out.insert("name", name);
    return cadsession::JsonBytes(out);
}

} // namespace inventor
