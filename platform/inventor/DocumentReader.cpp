/*
 * Turns the JSON bytes of a part, assembly or drawing into DocumentData and checks them on the
 * way. ReadDocumentFile loads the bytes, ReadDocument picks the reader for the kind, and that one
 * calls the smaller readers for sketches, views, tables and the like. A broken rule throws a
 * Refusal with its place from whatever depth, and the public functions catch it and return a
 * failed result, so no half-read document gets out. One id set goes through the whole document, to
 * be compared with nextId at the end. Order matters: definitions come before the sheets that use
 * them, and a sheet's views before the items that point at them.
 */
#include "platform/inventor/DocumentReader.h"

#include "platform/cadsession/Files.h"
#include "platform/inventor/FormattedText.h"

#include <QJsonArray>
#include <algorithm>
#include <tuple>
#include <QSet>
#include <cmath>

namespace inventor {
namespace {

using In = cadsession::JsonIn;
using Ids = cadsession::IdSet;
using Refusal = cadsession::JsonRefusal;

Point2 At2(const In& in, const char* key) { return in.Pair(key); }

// Checks a value that has already been read; the key only gives the place for the refusal. A pair
// of codes can therefore be checked in two calls under one key.
void OneOf(const In& in, const char* key, int value, std::initializer_list<int> allowed)
{
    for (int code : allowed) {
        if (code == value)
            return;
    }
    throw Refusal{in.Place(key), QStringLiteral("unknown code %1").arg(value)};
}

// The fallback goes through the same check as a value from the file. Parts and assemblies fall
// back to the normal structure; an occurrence passes no fallback, as it calls this only when the
// key is there.
int BomStructure(const In& in, const char* key, std::optional<int> fallback)
{
    const int value = in.Integer(key, fallback);
    OneOf(in, key, value, {kNormalBom, kPhantomBom, kReferenceBom, kPurchasedBom, kInseparableBom});
    return value;
}

// The text is checked but returned unchanged, with its markup. A fallback is checked too, so a
// default text must also be well formed.
QString Formatted(const In& in, const char* key, std::optional<QString> fallback = std::nullopt)
{
    const QString text = in.Text(key, std::move(fallback));
    if (const cadsession::Status checked = CheckFormattedText(text); !checked)
        throw Refusal{in.Place(key), checked.Description()};
    return text;
}

// Set names are collected per owner and attribute names per set, so two sets may each have an
// attribute of the same name.
QList<AttributeSetData> ReadAttributeSets(const In& in)
{
    QList<AttributeSetData> sets;
    cadsession::NameSet setNames;
    for (const In& set : in.Items("attributeSets")) {
        set.Keys({"name", "attributes"});
        AttributeSetData data;
        data.name = set.Text("name");
        setNames.Take(set, data.name);
        cadsession::NameSet names;
        for (const In& attribute : set.Items("attributes")) {
            attribute.Keys({"name", "type", "value"});
            AttributeData value;
            value.name = attribute.Text("name");
            names.Take(attribute, value.name);
            value.type = attribute.Integer("type");
            OneOf(attribute, "type", value.type, {kIntegerType, kStringType});
            if (value.type == kIntegerType) {
                const double number = attribute.Number("value");
                // JSON numbers arrive as doubles, which cannot hold all whole numbers beyond 2^53.
                // The limit also keeps the cast below within qint64. So 3.0 is read as 3, and 3.5
                // is refused.
                if (number != std::floor(number) || std::abs(number) > 9007199254740992.0)
                    throw Refusal{attribute.Place("value"), QStringLiteral("not a whole number")};
                value.number = static_cast<qint64>(number);
            } else {
                value.text = attribute.Text("value");
            }
            data.attributes.append(value);
        }
        sets.append(data);
    }
    return sets;
}

// Only names present in the file enter the map, so a property that is missing can be told from one
// with an empty text. A missing object gives an empty map.
QMap<QString, QString> ReadNamedValues(const In& in, const char* key, std::initializer_list<const char*> names)
{
    QMap<QString, QString> values;
    if (!in.Has(key))
        return values;
    const In object = in.Child(key);
    object.Keys(names);
    for (const char* name : names) {
        if (object.Has(name))
            values.insert(QString::fromLatin1(name), object.Text(name));
    }
    return values;
}

// The texts of an object under the key whose keys are whole numbers,
// written plainly ("2", not "02"), each one that `fits` takes; another key is
// refused as `unfit`. A missing key is an empty map.
template <class Fits>
QMap<int, QString> ReadNumberedTexts(const In& in, const char* key, Fits fits, const char* unfit)
{
    QMap<int, QString> texts;
    if (!in.Has(key))
        return texts;
    const In numbered = in.Child(key);
    // The keys are not known beforehand, so the raw object is walked and the checks on keys and
    // texts are made by hand.
    const QJsonObject object = numbered.Object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool ok = false;
        const int number = it.key().toInt(&ok);
        // Printing the number again and comparing catches other spellings. Without this "2" and
        // "02" would both land on entry 2, and one text would replace the other. `fits` is asked
        // only about a key that passed.
        if (!ok || QString::number(number) != it.key() || !fits(number))
            throw Refusal{numbered.Place(it.key()), QString::fromLatin1(unfit)};
        if (!it.value().isString())
            throw Refusal{numbered.Place(it.key()), QStringLiteral("not a text")};
        texts.insert(number, it.value().toString());
    }
    return texts;
}

// Serves whole documents and virtual components alike. It does not check the keys of `in`, so each
// caller must list these four among its own.
PropertiesData ReadProperties(const In& in)
{
    PropertiesData properties;
    // The names here and in the next line are the ones AccessDocument::PropertyValue looks up. A
    // name changed in one place only would make that property read as empty.
    properties.summary = ReadNamedValues(in, "summary", {"Title", "Subject", "Author", "Keywords", "Comments"});
    properties.documentSummary = ReadNamedValues(in, "documentSummary", {"Category", "Manager", "Company"});
    // Position 10, the material, is computed from the part.
    properties.designTracking = ReadNumberedTexts(
        in, "designTracking", [](int position) { return position >= 1 && position <= 40 && position != 10; },
        "not a writable position");
    cadsession::NameSet names;
    for (const In& property : in.Items("custom")) {
        property.Keys({"name", "value"});
        PropertyData data{property.Text("name"), property.Text("value", QString())};
        // Custom names are compared as written, unlike occurrence and work point names, which are
        // case-folded first. The list keeps the file's order, because PropertyValue finds a custom
        // property by its position.
        names.Take(property, data.name);
        properties.custom.append(data);
    }
    return properties;
}

LineData ReadLine(const In& in, Ids& ids)
{
    in.Keys({"id", "from", "to", "weight"});
    LineData line;
    line.id = ids.Take(in);
    line.from = At2(in, "from");
    line.to = At2(in, "to");
    line.weight = in.NotNegative("weight", 0.035);
    return line;
}

// Position and id are read for each box; size, justification and spacing keep the defaults of
// TextBoxData when their keys are missing.
TextBoxData ReadTextBox(const In& in, Ids& ids)
{
    in.Keys({"id", "text", "at", "size", "justify", "spacing", "font", "rotation"});
    TextBoxData box;
    box.id = ids.Take(in);
    box.text = Formatted(in, "text", QString());
    box.at = At2(in, "at");
    // The size is optional, and a box without one differs from a box of size 0 by 0, which is
    // accepted.
    if (in.Has("size")) {
        box.size = in.Pair("size", "not a size");
        if ((*box.size)[0] < 0 || (*box.size)[1] < 0)
            throw Refusal{in.Place("size"), QStringLiteral("negative")};
    }
    if (in.Has("justify")) {
        // The horizontal code comes first, the vertical one second. Each is checked against its
        // own list, and a refusal names the same key for both.
        const auto justify = in.Pair("justify", "not two codes");
        box.horizontal = int(justify[0]);
        box.vertical = int(justify[1]);
        OneOf(in, "justify", box.horizontal, {kLeftJustify, kCenterJustify, kRightJustify});
        OneOf(in, "justify", box.vertical, {kUpperJustify, kMiddleJustify, kLowerJustify});
    }
    // A code followed by its value. The value must be above zero for all three codes, single
    // spacing included.
    if (in.Has("spacing")) {
        const auto spacing = in.Pair("spacing", "not a code and a value");
        box.spacingType = int(spacing[0]);
        OneOf(in, "spacing", box.spacingType, {kSingleSpacing, kMultipleSpacing, kExactSpacing});
        box.spacing = spacing[1];
        if (box.spacing <= 0)
            throw Refusal{in.Place("spacing"), QStringLiteral("not a positive number")};
    }
    // The font size must be above zero, whereas a line weight may be zero. The rotation is taken
    // as it stands, without being brought into a range.
    box.font = in.Positive("font", 0.35);
    box.rotation = in.Number("rotation", 0.0);
    return box;
}

ImageData ReadImage(const In& in, Ids& ids)
{
    in.Keys({"id", "at", "size", "media", "data"});
    ImageData image;
    image.id = ids.Take(in);
    image.at = At2(in, "at");
    image.size = in.Pair("size", "not a size");
    std::tie(image.media, image.data) = cadsession::ReadPicture(in, "media", "data");
    return image;
}

// Used for sheets, views and the definitions of title blocks and symbols. All of them draw on the
// document's one id set, and prompts later refer to the text boxes by these ids.
SketchData ReadSketch(const In& in, Ids& ids)
{
    in.Keys({"id", "name", "attributeSets", "lines", "textBoxes", "images"});
    SketchData sketch;
    sketch.id = ids.Take(in);
    sketch.name = in.Text("name", QString());
    sketch.attributeSets = ReadAttributeSets(in);
    for (const In& line : in.Items("lines"))
        sketch.lines.append(ReadLine(line, ids));
    for (const In& box : in.Items("textBoxes"))
        sketch.textBoxes.append(ReadTextBox(box, ids));
    for (const In& image : in.Items("images"))
        sketch.images.append(ReadImage(image, ids));
    return sketch;
}

// The results of a definition's prompted entries by text box id, under
// "prompts".
QMap<qint64, QString> ReadPrompts(const In& in, const SketchData& definition)
{
    QMap<qint64, QString> results;
    if (!in.Has("prompts"))
        return results;
    const In prompts = in.Child("prompts");
    const QJsonObject object = prompts.Object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // A key that is no number gives 0 here. The comparison below settles it: "abc" becomes 0,
        // which prints as "0" and differs from the key; "07" fails in the same way.
        const qint64 box = it.key().toLongLong();
        bool prompted = false;
        // The id must belong to a text box of this very definition, and its text must contain a
        // prompt. Prompts without an entry in the file are not reported.
        for (const TextBoxData& candidate : definition.textBoxes)
            prompted = prompted || (candidate.id == box && PromptOf(candidate.text));
        if (!prompted || QString::number(box) != it.key())
            throw Refusal{prompts.Place(it.key()), QStringLiteral("no prompted entry of the definition")};
        if (!it.value().isString())
            throw Refusal{prompts.Place(it.key()), QStringLiteral("not a text")};
        results.insert(box, it.value().toString());
    }
    return results;
}

// The seven object types of dimensions.
constexpr std::initializer_list<int> kDimensionTypes{117454848, 117456896, 117474560, 117474816,
                                                     117475072, 117475328, 117484800};

// Sees only the views already added to the sheet, so it must not be asked before the sheet's views
// are read.
bool HasView(const SheetData& sheet, qint64 id)
{
    return std::any_of(sheet.views.begin(), sheet.views.end(), [id](const ViewData& view) { return view.id == id; });
}

// A leader under `key`; its view must be one of the sheet's.
std::optional<LeaderData> ReadLeader(const In& in, const char* key, const SheetData& sheet, bool withVia)
{
    if (!in.Has(key))
        return std::nullopt;
    const In leader = in.Child(key);
    // Notes pass true and balloons false. A balloon's leader has no "via", so the default "note"
    // below applies and viaLeaf stays false.
    if (withVia)
        leader.Keys({"to", "view", "via"});
    else
        leader.Keys({"to", "view"});
    LeaderData data;
    data.to = At2(leader, "to");
    // The view is optional; without one data.view keeps its default and nothing is looked up.
    if (leader.Has("view")) {
        data.view = leader.Id("view");
        if (!HasView(sheet, data.view))
            throw Refusal{leader.Place("view"), QStringLiteral("no such view on the sheet")};
    }
    const QString via = withVia ? leader.Text("via", QStringLiteral("note")) : QStringLiteral("note");
    if (via != QLatin1String("note") && via != QLatin1String("leaf"))
        throw Refusal{leader.Place("via"), QStringLiteral("not note or leaf")};
    data.viaLeaf = via == QLatin1String("leaf");
    return data;
}

// The parent is only read here, not looked up, since it may stand on a sheet that has not been
// read yet. ReadDrawing checks the parents once all sheets are there.
ViewData ReadView(const In& item, Ids& ids)
{
    item.Keys({"id", "name", "viewType", "centre", "size", "scale", "model", "label", "parent", "sketches"});
    ViewData view;
    view.id = ids.Take(item);
    view.name = item.Text("name", QString());
    view.viewType = item.Integer("viewType", view.viewType);
    OneOf(item, "viewType", view.viewType, {10501, 10502});
    view.centre = At2(item, "centre");
    if (item.Has("size")) {
        view.size = item.Pair("size", "not a size");
        if (view.size[0] < 0 || view.size[1] < 0)
            throw Refusal{item.Place("size"), QStringLiteral("negative")};
    }
    view.scale = item.Positive("scale", 1.0);
    view.model = item.Text("model", QString());
    // A label object without "shown" counts as shown, and without "text" it keeps the default text
    // of ViewData. With no label object at all both defaults stay.
    if (item.Has("label")) {
        const In label = item.Child("label");
        label.Keys({"shown", "text"});
        view.labelShown = label.Boolean("shown", true);
        view.label = Formatted(label, "text", view.label);
    }
    if (item.Has("parent"))
        view.parent = item.Id("parent");
    for (const In& sketch : item.Items("sketches"))
        view.sketches.append(ReadSketch(sketch, ids));
    return view;
}

// Dimensions, notes and balloons of a sheet whose views are read.
void ReadAnnotations(const In& in, Ids& ids, SheetData& sheet)
{
    for (const In& item : in.Items("dimensions")) {
        item.Keys({"id", "type", "view", "from", "to", "value", "text"});
        DimensionData dimension;
        dimension.id = ids.Take(item);
        // The default type comes from DimensionData and is checked like a type from the file, so
        // it must be one of the listed codes.
        dimension.type = item.Integer("type", dimension.type);
        OneOf(item, "type", dimension.type, kDimensionTypes);
        if (item.Has("view")) {
            dimension.view = item.Id("view");
            if (!HasView(sheet, dimension.view))
                throw Refusal{item.Place("view"), QStringLiteral("no such view on the sheet")};
        }
        if (item.Has("from"))
            dimension.from = At2(item, "from");
        if (item.Has("to"))
            dimension.to = At2(item, "to");
        // The value is taken as stored; it is not measured from the two points, either of which
        // may be missing.
        dimension.value = item.Number("value", 0.0);
        dimension.text = Formatted(item, "text", dimension.text);
        sheet.dimensions.append(dimension);
    }
    for (const In& item : in.Items("notes")) {
        item.Keys({"id", "kind", "at", "text", "leader", "attributeSets"});
        // The kind is not kept in the note. It is only compared with the leader below, and after
        // reading, the presence of a leader is what marks a leader note.
        const QString kind = item.Text("kind", QStringLiteral("general"));
        if (kind != QLatin1String("general") && kind != QLatin1String("leader"))
            throw Refusal{item.Place("kind"), QStringLiteral("not general or leader")};
        NoteData note;
        note.id = ids.Take(item);
        note.at = At2(item, "at");
        note.text = Formatted(item, "text", QString());
        note.leader = ReadLeader(item, "leader", sheet, true);
        // Refuses both mismatches at once: kind "leader" without a leader, and kind "general" with
        // one.
        if (note.leader.has_value() != (kind == QLatin1String("leader")))
            throw Refusal{item.Place("leader"), QStringLiteral("a leader note has a leader, a general note none")};
        note.attributeSets = ReadAttributeSets(item);
        sheet.notes.append(note);
    }
    for (const In& item : in.Items("balloons")) {
        item.Keys({"id", "at", "leader", "values"});
        BalloonData balloon;
        balloon.id = ids.Take(item);
        balloon.at = At2(item, "at");
        balloon.leader = ReadLeader(item, "leader", sheet, false);
        for (const In& value : item.Items("values")) {
            value.Keys({"file", "virtual", "item", "override"});
            // Both together are refused, but neither is accepted and leaves both texts empty. Rows
            // of a parts list are stricter and need exactly one.
            if (value.Has("file") && value.Has("virtual"))
                throw Refusal{value.Place("file"), QStringLiteral("a file or a virtual component, not both")};
            BalloonValueData data;
            data.file = value.Text("file", QString());
            data.virtualName = value.Text("virtual", QString());
            data.item = value.Text("item", QString());
            data.overrideValue = value.Text("override", QString());
            balloon.values.append(data);
        }
        if (balloon.values.isEmpty())
            throw Refusal{item.Place("values"), QStringLiteral("a balloon without values")};
        sheet.balloons.append(balloon);
    }
}

// Columns are read before rows, since each row is measured against the number of columns.
TableData ReadTable(const In& item, Ids& ids)
{
    item.Keys({"id", "kind", "title", "showTitle", "at", "columns", "rows", "attributeSets"});
    TableData table;
    table.id = ids.Take(item);
    const QString kind = item.Text("kind");
    if (kind == QLatin1String("hole"))
        table.kind = TableKind::Hole;
    else if (kind == QLatin1String("revision"))
        table.kind = TableKind::Revision;
    else if (kind != QLatin1String("custom"))
        throw Refusal{item.Place("kind"), QStringLiteral("not custom, hole or revision")};
    table.title = item.Text("title", QString());
    table.showTitle = item.Boolean("showTitle", true);
    table.at = At2(item, "at");
    for (const In& column : item.Items("columns")) {
        column.Keys({"title", "justify", "width"});
        TableColumnData data;
        data.title = column.Text("title", QString());
        data.justify = column.Integer("justify", kLeftJustify);
        OneOf(column, "justify", data.justify, {kLeftJustify, kCenterJustify, kRightJustify});
        data.width = column.Positive("width", 2.0);
        table.columns.append(data);
    }
    for (const In& row : item.Items("rows")) {
        row.Keys({"height", "cells"});
        TableRowData data;
        data.height = row.Positive("height", 0.7);
        const QJsonArray cells = row.Array("cells");
        // A table of three columns refuses a row of two or four cells, so code that walks the
        // cells by column number finds one for each column.
        if (cells.size() != table.columns.size())
            throw Refusal{row.Place("cells"), QStringLiteral("not one cell a column")};
        for (qsizetype c = 0; c < cells.size(); ++c) {
            // Built only when a cell is refused, so good cells cost no string work. Cells are
            // counted from 1 here: c = 0 gives "[1]".
            const auto where = [&row, c] { return QStringLiteral("%1[%2]").arg(row.Place("cells")).arg(c + 1); };
            if (!cells[c].isString())
                throw Refusal{where(), QStringLiteral("not a text")};
            const QString text = cells[c].toString();
            // Cells of hole and revision tables hold formatted text and must be well formed; those
            // of a custom table are stored as they are.
            if (table.kind != TableKind::Custom) {
                if (const cadsession::Status checked = CheckFormattedText(text); !checked)
                    throw Refusal{where(), checked.Description()};
            }
            data.cells.append(text);
        }
        table.rows.append(data);
    }
    table.attributeSets = ReadAttributeSets(item);
    return table;
}

// Reads the columns set for the whole drawing as well as those of a single parts list. It accepts
// an empty list; ReadPartsList refuses one itself.
QList<PartsListColumnData> ReadPartsListColumns(const In& in)
{
    QList<PartsListColumnData> columns;
    for (const In& column : in.Items("partsListColumns")) {
        column.Keys({"title", "property"});
        PartsListColumnData data;
        data.title = column.Text("title");
        data.property = column.Text("property", QString());
        // The empty entry allows a column without a property. Its cells are then given by the rows
        // themselves, under "values".
        static const QStringList kProperties{"", "ITEM", "QTY", "PART NUMBER", "DESCRIPTION"};
        if (!kProperties.contains(data.property))
            throw Refusal{column.Place("property"), QStringLiteral("not ITEM, QTY, PART NUMBER or DESCRIPTION")};
        columns.append(data);
    }
    return columns;
}

// The view is required here, unlike in a leader or a dimension. The columns must be complete
// before the rows, because the check on a row's values looks them up.
PartsListData ReadPartsList(const In& item, Ids& ids, const SheetData& sheet)
{
    item.Keys({"id", "view", "at", "title", "partsListColumns", "rows"});
    PartsListData list;
    list.id = ids.Take(item);
    list.view = item.Id("view");
    if (!HasView(sheet, list.view))
        throw Refusal{item.Place("view"), QStringLiteral("no such view on the sheet")};
    list.at = At2(item, "at");
    list.title = item.Text("title", QString());
    list.columns = ReadPartsListColumns(item);
    if (list.columns.isEmpty())
        throw Refusal{item.Place("partsListColumns"), QStringLiteral("a parts list without columns")};
    for (const In& row : item.Items("rows")) {
        row.Keys({"file", "virtual", "owner", "values"});
        PartsListRowData data;
        // Equal answers mean both or neither, and each is refused: a row stands for exactly one
        // component.
        if (row.Has("file") == row.Has("virtual"))
            throw Refusal{row.Place("file"), QStringLiteral("a file or a virtual component")};
        data.file = row.Text("file", QString());
        // The id is read but not looked up, as a drawing holds no virtual definitions of its own.
        if (row.Has("virtual"))
            data.virtualId = row.Id("virtual");
        data.owner = row.Text("owner", QString());
        // Only the columns of no property hold values of their own.
        data.values = ReadNumberedTexts(
            row, "values",
            [&list](int column) {
                // Keys are column numbers from 1, and the range is tested before the list is
                // indexed. With the columns ITEM, one without a property, and QTY, only the key
                // "2" is accepted.
                return column >= 1 && column <= list.columns.size() && list.columns[column - 1].property.isEmpty();
            },
            "no column of values");
        list.rows.append(data);
    }
    return list;
}

// Needs the drawing for its title block and symbol definitions, which must all be read before the
// first sheet.
SheetData ReadSheet(const In& in, Ids& ids, const DrawingData& drawing)
{
    in.Keys({"id", "name", "size", "orientation", "width", "height", "excludeFromCount", "border", "titleBlock",
             "sketches", "dimensions", "notes", "symbols", "views", "balloons", "tables", "partsLists"});
    SheetData sheet;
    sheet.id = ids.Take(in);
    sheet.name = in.Text("name");
    sheet.size = in.Integer("size");
    OneOf(in, "size", sheet.size, {kUserSheetSize, 9993, 9994, 9995, 9996, 9997});
    sheet.orientation = in.Integer("orientation", kDefaultOrientation);
    OneOf(in, "orientation", sheet.orientation, {kDefaultOrientation, kLandscapeOrientation, kPortraitOrientation});
    // A user size must bring both measures, each above zero. With one of the other size codes a
    // width or height is refused, so the two cannot contradict each other.
    if (sheet.size == kUserSheetSize) {
        sheet.width = in.Positive("width");
        sheet.height = in.Positive("height");
    } else if (in.Has("width") || in.Has("height")) {
        throw Refusal{in.Place("width"), QStringLiteral("only a user size has its own width and height")};
    }
    sheet.excludeFromCount = in.Boolean("excludeFromCount", false);
    if (in.Has("border")) {
        const In border = in.Child("border");
        border.Keys({"top", "bottom", "left", "right"});
        sheet.border = BorderData{border.NotNegative("top"), border.NotNegative("bottom"),
                                  border.NotNegative("left"), border.NotNegative("right")};
    }
    if (in.Has("titleBlock")) {
        const In block = in.Child("titleBlock");
        block.Keys({"definition", "prompts"});
        TitleBlockData data;
        data.definition = block.Id("definition");
        // The sheet stores only the definition's id and the prompt results. The definition must be
        // found first, because its sketch tells which text boxes take a prompt.
        const TitleBlockDefinitionData* definition = drawing.FindDefinition(data.definition);
        if (!definition)
            throw Refusal{block.Place("definition"), QStringLiteral("no such title block definition")};
        data.prompts = ReadPrompts(block, definition->sketch);
        sheet.titleBlock = data;
    }
    for (const In& sketch : in.Items("sketches"))
        sheet.sketches.append(ReadSketch(sketch, ids));
    for (const In& item : in.Items("symbols")) {
        item.Keys({"id", "definition", "at", "prompts"});
        SymbolData symbol;
        symbol.id = ids.Take(item);
        symbol.definition = item.Id("definition");
        // The lambda reads symbol.definition through a reference, so the id has to be set before
        // the search starts.
        const auto definition = std::find_if(drawing.sketchedSymbolDefinitions.begin(),
                                             drawing.sketchedSymbolDefinitions.end(),
                                             [&](const auto& candidate) { return candidate.id == symbol.definition; });
        if (definition == drawing.sketchedSymbolDefinitions.end())
            throw Refusal{item.Place("definition"), QStringLiteral("no such sketched symbol definition")};
        symbol.at = At2(item, "at");
        symbol.prompts = ReadPrompts(item, definition->sketch);
        sheet.symbols.append(symbol);
    }
    // Must come before the annotations and the parts lists: both look up their views in
    // sheet.views and would refuse good files if it were still empty.
    for (const In& item : in.Items("views"))
        sheet.views.append(ReadView(item, ids));
    ReadAnnotations(in, ids, sheet);
    for (const In& item : in.Items("tables"))
        sheet.tables.append(ReadTable(item, ids));
    for (const In& item : in.Items("partsLists"))
        sheet.partsLists.append(ReadPartsList(item, ids, sheet));
    return sheet;
}

// Works in the order of dependence: columns, title block definitions, symbol definitions, sheets,
// then the links that need all sheets, which are parent views and the active sheet.
void ReadDrawing(const In& in, Ids& ids, DrawingData& drawing)
{
    in.Keys({"format", "version", "nextId", "saves", "preview", "summary", "documentSummary", "designTracking", "custom",
             "attributeSets", "activeSheet", "titleBlockDefinitions", "sketchedSymbolDefinitions", "sheets",
             "partsListColumns"});
    drawing.partsListColumns = ReadPartsListColumns(in);
    for (const In& item : in.Items("titleBlockDefinitions")) {
        item.Keys({"id", "name", "sketch"});
        TitleBlockDefinitionData definition;
        definition.id = ids.Take(item);
        definition.name = item.Text("name");
        // The name is looked up among the definitions read so far, before this one is added, so it
        // cannot clash with itself. Symbols are compared only with symbols and may share a name
        // with a title block.
        if (definition.name.isEmpty() || drawing.FindDefinition(definition.name))
            throw Refusal{item.Place("name"), QStringLiteral("empty or used twice")};
        definition.sketch = ReadSketch(item.Child("sketch"), ids);
        drawing.titleBlockDefinitions.append(definition);
    }
    for (const In& item : in.Items("sketchedSymbolDefinitions")) {
        item.Keys({"id", "name", "sketch"});
        SketchedSymbolDefinitionData definition;
        definition.id = ids.Take(item);
        definition.name = item.Text("name");
        if (definition.name.isEmpty()
            || std::any_of(drawing.sketchedSymbolDefinitions.begin(), drawing.sketchedSymbolDefinitions.end(),
                           [&](const auto& other) { return other.name == definition.name; }))
            throw Refusal{item.Place("name"), QStringLiteral("empty or used twice")};
        definition.sketch = ReadSketch(item.Child("sketch"), ids);
        drawing.sketchedSymbolDefinitions.append(definition);
    }
    // ReadSheet only reads from the drawing and returns the sheet by value, so the list grows
    // after each call and not during it.
    for (const In& sheet : in.Items("sheets"))
        drawing.sheets.append(ReadSheet(sheet, ids, drawing));
    // A view's parent may stand on another sheet.
    QSet<qint64> views;
    // as_const keeps the range loop from detaching Qt's shared list, which could copy it.
    for (const SheetData& sheet : std::as_const(drawing.sheets)) {
        for (const ViewData& view : sheet.views)
            views.insert(view.id);
    }
    for (const SheetData& sheet : std::as_const(drawing.sheets)) {
        for (const ViewData& view : sheet.views) {
            // A parent of 0 means none. If the views are 5 and 6, view 6 may name 5, but neither 6
            // itself nor an unknown 9.
            if (view.parent && (view.parent == view.id || !views.contains(view.parent)))
                throw Refusal{QStringLiteral("view %1").arg(view.id), QStringLiteral("no such parent view")};
        }
    }
    // A drawing without sheets is accepted, but then it must not name an active one. Returning
    // here skips the lookup below, which needs a sheet.
    if (drawing.sheets.isEmpty()) {
        if (in.Has("activeSheet"))
            throw Refusal{in.Place("activeSheet"), QStringLiteral("no such sheet")};
        return;
    }
    drawing.activeSheet = in.Id("activeSheet");
    if (!drawing.FindSheet(drawing.activeSheet))
        throw Refusal{in.Place("activeSheet"), QStringLiteral("no such sheet")};
}

// A missing key gives a default point. Work points call Triple themselves and so go without this
// fallback.
Point3 At3(const In& in, const char* key) { return in.Has(key) ? in.Triple(key) : Point3{}; }

// No value means that the document is neither a member nor a factory; an empty text is refused
// like any other unknown word.
std::optional<QString> Family(const In& in)
{
    if (!in.Has("family"))
        return std::nullopt;
    const QString family = in.Text("family");
    if (family != QLatin1String("member") && family != QLatin1String("factory"))
        throw Refusal{in.Place("family"), QStringLiteral("not member or factory")};
    return family;
}

void ReadPart(const In& in, Ids& ids, PartData& part)
{
    in.Keys({"format", "version", "nextId", "saves", "preview", "summary", "documentSummary", "designTracking", "custom",
             "attributeSets", "material", "materials", "volume", "centreOfMass", "bomStructure", "family", "derived",
             "workPoints"});
    // The name is not looked up in the materials below, so it may be one that has no density
    // listed here.
    part.material = in.Text("material", QStringLiteral("Default"));
    for (const In& material : in.Items("materials")) {
        material.Keys({"name", "density"});
        part.materials.append({material.Text("name"), material.Positive("density")});
    }
    part.volume = in.NotNegative("volume", 0.0);
    part.centreOfMass = At3(in, "centreOfMass");
    part.bomStructure = BomStructure(in, "bomStructure", kNormalBom);
    part.family = Family(in);
    for (const In& derived : in.Items("derived")) {
        derived.Keys({"kind", "file", "linked", "suppressed"});
        // A source counts as linked and not suppressed unless the file says otherwise. The kind
        // and the file have no defaults.
        DerivedData data{derived.Text("kind"), derived.Text("file"), derived.Boolean("linked", true),
                         derived.Boolean("suppressed", false)};
        if (data.kind != QLatin1String("part") && data.kind != QLatin1String("assembly"))
            throw Refusal{derived.Place("kind"), QStringLiteral("not part or assembly")};
        if (data.file.isEmpty())
            throw Refusal{derived.Place("file"), QStringLiteral("empty")};
        part.derived.append(data);
    }
    cadsession::NameSet names; // case ignored
    for (const In& point : in.Items("workPoints")) {
        point.Keys({"id", "name", "at", "visible", "attributeSets"});
        WorkPointData data;
        data.id = ids.Take(point);
        data.name = point.Text("name");
        // Only the compared name is folded; the work point keeps its own spelling. "Axis" and
        // "axis" therefore count as one name.
        names.Take(point, data.name.toCaseFolded());
        data.at = point.Triple("at");
        data.visible = point.Boolean("visible", true);
        data.attributeSets = ReadAttributeSets(point);
        part.workPoints.append(data);
    }
}

// Runs in three steps that build on each other: occurrences first, then the bill of materials,
// which refers to virtual definitions, then the browser, which refers to occurrences.
void ReadAssembly(const In& in, Ids& ids, AssemblyData& assembly)
{
    in.Keys({"format", "version", "nextId", "saves", "preview", "summary", "documentSummary", "designTracking", "custom",
             "attributeSets", "bomStructure", "family", "occurrences", "bom", "browser"});
    assembly.bomStructure = BomStructure(in, "bomStructure", kNormalBom);
    assembly.family = Family(in);
    cadsession::NameSet names; // case ignored
    // Ids of the virtual definitions, not of the occurrences that hold them. Items of the bill of
    // materials are checked against this set.
    QSet<qint64> virtuals;
    for (const In& item : in.Items("occurrences")) {
        item.Keys({"id", "name", "file", "virtual", "at", "bomStructure", "suppressed", "attributeSets"});
        OccurrenceData occurrence;
        occurrence.id = ids.Take(item);
        occurrence.name = item.Text("name");
        names.Take(item, occurrence.name.toCaseFolded());
        // An occurrence has exactly one source; both or neither is refused. Other code can then
        // take a missing virtual definition to mean that there is a file.
        if (item.Has("virtual") == item.Has("file"))
            throw Refusal{item.Place("file"), QStringLiteral("either a file or a virtual definition")};
        if (item.Has("file")) {
            occurrence.file = item.Text("file");
            if (occurrence.file.isEmpty())
                throw Refusal{item.Place("file"), QStringLiteral("empty")};
        } else {
            const In definition = item.Child("virtual");
            definition.Keys({"id", "displayName", "summary", "documentSummary", "designTracking", "custom",
                             "bomQuantity", "mass", "attributeSets"});
            VirtualData data;
            // The definition has an id of its own, taken from the same set as the occurrence's.
            // With occurrence 4 and definition 5, an item of the bill of materials must name 5.
            data.id = ids.Take(definition);
            virtuals.insert(data.id);
            data.displayName = definition.Text("displayName");
            data.properties = ReadProperties(definition);
            // The quantity is kept as text and not checked as a number.
            data.bomQuantity = definition.Text("bomQuantity", QStringLiteral("1"));
            data.mass = definition.NotNegative("mass", 0.0);
            data.attributeSets = ReadAttributeSets(definition);
            occurrence.virtualDefinition = data;
        }
        occurrence.at = At3(item, "at");
        // Without the key the occurrence keeps the default of OccurrenceData; it is not given the
        // normal structure as a part or an assembly would be.
        if (item.Has("bomStructure"))
            occurrence.bomStructure = BomStructure(item, "bomStructure", std::nullopt);
        occurrence.suppressed = item.Boolean("suppressed", false);
        occurrence.attributeSets = ReadAttributeSets(item);
        assembly.occurrences.append(occurrence);
    }
    if (in.Has("bom")) {
        const In bom = in.Child("bom");
        bom.Keys({"structuredView", "partsOnlyView", "items"});
        assembly.bom.structuredView = bom.Boolean("structuredView", false);
        assembly.bom.partsOnlyView = bom.Boolean("partsOnlyView", false);
        for (const In& item : bom.Items("items")) {
            item.Keys({"file", "virtual", "item"});
            BomItemData data;
            if (item.Has("virtual") == item.Has("file"))
                throw Refusal{item.Place("file"), QStringLiteral("either a file or a virtual definition")};
            if (item.Has("virtual")) {
                data.virtualId = item.Id("virtual");
                // Works only because all occurrences have been read by now. A file, in contrast,
                // is stored without being compared with the occurrences.
                if (!virtuals.contains(data.virtualId))
                    throw Refusal{item.Place("virtual"), QStringLiteral("no such virtual definition")};
            } else {
                data.file = item.Text("file");
            }
            data.item = item.Text("item");
            assembly.bom.items.append(data);
        }
    }
    // The known ids and, below, those already placed: together they show whether the browser holds
    // each occurrence exactly once.
    QSet<qint64> occurrences;
    for (const OccurrenceData& occurrence : std::as_const(assembly.occurrences))
        occurrences.insert(occurrence.id);
    QSet<qint64> placed;
    // `where` spells the place, only for a refusal.
    const auto place = [&](const QJsonValue& value, const auto& where) {
        if (!value.isDouble() || !std::isfinite(value.toDouble()))
            (void)In::Finite(value, where()); // refuses it
        const qint64 id = static_cast<qint64>(value.toDouble());
        // The last test catches fractions: 12.5 is cut to 12, which no longer equals the value, so
        // it is refused even if occurrence 12 exists.
        if (!occurrences.contains(id) || placed.contains(id) || double(id) != value.toDouble())
            throw Refusal{where(), QStringLiteral("no occurrence, or one placed twice")};
        placed.insert(id);
        return id;
    };
    // An entry is either a number, the id of an occurrence, or an object, a folder with such
    // numbers. Folders do not nest, because `place` refuses a node that is not a number.
    const QJsonArray browser = in.Array("browser");
    for (qsizetype i = 0; i < browser.size(); ++i) {
        const auto where = [&in, i] { return QStringLiteral("%1[%2]").arg(in.Place("browser")).arg(i + 1); };
        BrowserEntryData entry;
        if (browser[i].isObject()) {
            // The array element is wrapped by hand with its own place, so refusals inside the
            // folder also tell which browser entry they mean.
            const In folder(browser[i], where());
            folder.Keys({"folder", "nodes"});
            entry.folder = folder.Text("folder");
            if (entry.folder.isEmpty())
                throw Refusal{folder.Place("folder"), QStringLiteral("empty")};
            const QJsonArray nodes = folder.Array("nodes");
            for (qsizetype n = 0; n < nodes.size(); ++n)
                entry.nodes.append(
                    place(nodes[n], [&folder, n] { return QStringLiteral("%1[%2]").arg(folder.Place("nodes")).arg(n + 1); }));
        } else {
            entry.occurrence = place(browser[i], where);
        }
        assembly.browser.append(entry);
    }
    // `placed` holds only known ids, each once, so comparing the sizes is enough. With occurrences
    // 3, 5 and 8, a browser placing 3 and 8 is refused. An empty browser is accepted whatever the
    // occurrences.
    if (!browser.isEmpty() && placed.size() != occurrences.size())
        throw Refusal{in.Place("browser"), QStringLiteral("not every occurrence is placed")};
}

// The picture of the document that thumbnails show.
QByteArray ReadPreview(const In& in)
{
    const QString data = in.Text("preview");
    // Four base64 characters stand for three bytes, so the size is estimated before decoding and a
    // huge text is not decoded for nothing. Padding is counted as data: 8 characters ending in
    // "==" give 6, though they hold 4 bytes.
    if (data.size() / 4 * 3 > cadsession::kMaxPictureBytes)
        throw Refusal{in.Place("preview"), QStringLiteral("picture larger than 16 MiB")};
    const auto decoded = QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The file names no media type for the preview, so the bytes themselves must show the format.
    // The first test guards the second, which needs decoded data.
    if (!decoded || cadsession::PictureMedia(*decoded).isEmpty())
        throw Refusal{in.Place("preview"), QStringLiteral("not a PNG, JPEG, BMP or GIF picture in base64")};
    return *decoded;
}

} // namespace

// `file` only names the document in the error; nothing is read from it. The try block spans the
// whole reading, so the helpers can throw without cleaning up.
cadsession::Result<DocumentData> ReadDocument(const QByteArray& bytes, Kind kind, const QString& file)
{
    try {
        if (kind == Kind::None)
            throw Refusal{QString(), QStringLiteral("not an Inventor document")};
        // The caller's kind decides which format the bytes are read as. The empty text is the
        // place of the top object.
        const In top(cadsession::ReadTop(bytes, KindFormat(kind)), QString());
        DocumentData document;
        document.kind = kind;
        Ids ids;
        // The reader of the kind also lists the top-level keys shared by all kinds, which are read
        // after the switch. A new shared key must therefore be added to all three lists.
        switch (kind) {
        case Kind::Part: ReadPart(top, ids, document.part); break;
        case Kind::Assembly: ReadAssembly(top, ids, document.assembly); break;
        case Kind::Drawing: ReadDrawing(top, ids, document.drawing); break;
        case Kind::None: break;
        }
        document.properties = ReadProperties(top);
        document.attributeSets = ReadAttributeSets(top);
        if (top.Has("preview"))
            document.preview = ReadPreview(top);
        document.saves = top.Integer("saves", 0);
        if (document.saves < 0)
            throw Refusal{top.Place("saves"), QStringLiteral("negative")};
        // Must follow the switch, where the ids are taken, or Highest would be too low. If the
        // highest id is 41, nextId has to be 42 or more, so that the next object does not get an
        // id already in use.
        document.nextId = top.Id("nextId");
        if (document.nextId <= ids.Highest())
            throw Refusal{top.Place("nextId"), QStringLiteral("not above every id")};
        return document;
    } catch (const Refusal& refusal) {
        return cadsession::JsonRefused(file, refusal);
    }
}

// For callers that need only the document; the bytes are dropped on return.
cadsession::Result<DocumentData> ReadDocumentFile(const QString& path)
{
    QByteArray bytes;
    return ReadDocumentFile(path, bytes);
}

// Also hands the raw bytes to the caller. They are empty if the kind is unknown or the file cannot
// be read, but they are filled when the content is refused, as they are stored before it is
// parsed.
cadsession::Result<DocumentData> ReadDocumentFile(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    const Kind kind = KindOfPath(path);
    if (kind == Kind::None)
        return cadsession::Failure(path + QStringLiteral(": not an Inventor document"));
    auto read = cadsession::ReadDocumentBytes(path);
    if (!read)
        return read.Error();
    bytes = std::move(read.Value());
    return ReadDocument(bytes, kind, path);
}

// A project file holds nothing but its name besides format and version. Refusals become a failed
// result in the same way as for documents.
cadsession::Result<QString> ReadProject(const QByteArray& bytes, const QString& file)
{
    try {
        const In top(cadsession::ReadTop(bytes, QStringLiteral("mavo-inventor-project")), QString());
        top.Keys({"format", "version", "name"});
        return top.Text("name");
    } catch (const Refusal& refusal) {
        return cadsession::JsonRefused(file, refusal);
    }
}

} // namespace inventor
