/*
 * Turns the JSON bytes of a model, symbol or table template file into session data, or into an
 * error for that file. ReadModelFile picks the kind from the file name; ReadModel then checks the
 * format id, reads the common members and calls the reader of that kind. The helpers return values
 * or throw a Refusal, which the three byte-reading functions catch, so a refused file yields no
 * half-read model. One Ids object passes through the readers of a file and records each id with
 * its kind, which is how references are resolved once their targets are read.
 */
#include "platform/proe/ModelReader.h"

#include "platform/cadsession/Json.h"
#include "platform/cadsession/Files.h"
#include "platform/proe/ModelWriter.h"
#include "platform/proe/VersionedName.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <cmath>
#include <QSet>

namespace proe {
namespace {

using In = cadsession::JsonIn;
using Refusal = cadsession::JsonRefusal;

// Marked noreturn so that functions such as Code may end with a call to it and need no return
// value. The exception must be caught within this file: a new entry function that uses these
// helpers needs the same try and catch as ReadModel.
[[noreturn]] void Refuse(const In& in, const char* key, const QString& reason) { throw Refusal{in.Place(key), reason}; }

// Each list of the array under the key, in order, given to `take` with its
// place; a list of another size than `size` is refused as not `shape`.
template <class Take>
void EachTuple(const In& in, const char* key, qsizetype size, const char* shape, Take take)
{
    // The place given to `take` counts from 1, so the first list under "merges" is entry [1] in a
    // message although m is 0.
    const QJsonArray array = in.Array(key);
    for (qsizetype m = 0; m < array.size(); ++m) {
        const QString place = QStringLiteral("%1[%2]").arg(in.Place(key)).arg(m + 1);
        // An entry that is no array converts to an empty one, so it fails the size test below and
        // gets the same message as a list of the wrong length. `take` can therefore index up to
        // size - 1 without a test of its own.
        const QJsonArray values = array.at(m).toArray();
        if (values.size() != size)
            throw Refusal{place, QStringLiteral("not %1").arg(QLatin1String(shape))};
        take(values, place);
    }
}

// Returns the integer under the key if it is one of `allowed`. The fallback runs through the same
// test, so it has to be an allowed code itself: with {0, 1, 2} and fallback 0, an absent value
// gives 0 and a 3 is refused.
int Code(const In& in, const char* key, std::initializer_list<int> allowed, std::optional<int> fallback = std::nullopt)
{
    const int value = in.Integer(key, fallback);
    for (int code : allowed) {
        if (code == value)
            return value;
    }
    Refuse(in, key, QStringLiteral("code %1 not supported").arg(value));
}

// A scale of 0 is one the session leaves unset: a view's stands for its
// sheet's, a sheet's for 1.
double Scale(const In& in) { return in.NotNegative("scale", 1); }

// A whole number from 1, used for sheet numbers and for table rows and columns. The fallback is
// tested as well, so it must be at least 1; a caller for which 0 means "none" asks Has first, as
// ReadTable does for "fromFormat".
int Count(const In& in, const char* key, std::optional<int> fallback = std::nullopt)
{
    const int value = in.Integer(key, fallback);
    if (value < 1)
        Refuse(in, key, QStringLiteral("not a positive whole number"));
    return value;
}

// JSON numbers arrive as doubles, so the id is tested before the cast: 2.5 fails the floor test, 0
// and negatives fail the lower bound. The upper bound is 2^53, beyond which a double no longer
// holds each whole number and two different ids could become one.
qint64 IdValue(const QJsonValue& value, const QString& place)
{
    const double number = In::Finite(value, place);
    if (number != std::floor(number) || number < 1 || number > 9007199254740992.0)
        throw Refusal{place, QStringLiteral("not an id")};
    return static_cast<qint64>(number);
}

// Tests the form of each id only; whether it names something is for the caller to check against
// Ids. Duplicates are kept.
QList<qint64> IdList(const In& in, const char* key)
{
    QList<qint64> ids;
    const QJsonArray array = in.Array(key);
    for (qsizetype i = 0; i < array.size(); ++i)
        ids.append(IdValue(array.at(i), QStringLiteral("%1[%2]").arg(in.Place(key)).arg(i + 1)));
    return ids;
}

// Row heights or column widths, each above zero. An empty list passes here; ReadTable and
// ReadTableTemplate refuse it themselves.
QList<double> Sizes(const In& in, const char* key)
{
    QList<double> sizes;
    const QJsonArray array = in.Array(key);
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QString place = QStringLiteral("%1[%2]").arg(in.Place(key)).arg(i + 1);
        const double size = In::Finite(array.at(i), place);
        if (size <= 0)
            throw Refusal{place, QStringLiteral("not a positive number")};
        sizes.append(size);
    }
    return sizes;
}

QStringList Texts(const In& in, const char* key)
{
    QStringList texts;
    const QJsonArray array = in.Array(key);
    for (qsizetype i = 0; i < array.size(); ++i) {
        // toString on a value that is not a string gives an empty text, so without this test a
        // number in the list would silently turn into a blank entry.
        if (!array.at(i).isString())
            throw Refusal{QStringLiteral("%1[%2]").arg(in.Place(key)).arg(i + 1), QStringLiteral("not a text")};
        texts.append(array.at(i).toString());
    }
    return texts;
}

Point PointOf(const In& in, const char* key) { return in.Pair(key); }

// The ids of one file: unique, below nextId, and what kind each names.
class Ids {
public:
    // Enters the id of `in` under the kind and returns it. Kinds share one set of ids, so a table
    // and a note in the same file cannot both be 7.
    qint64 Take(const In& in, int kind)
    {
        const qint64 id = m_set.Take(in);
        m_kinds.insert(id, kind);
        return id;
    }
    // True when the id was taken under just this kind: with 7 taken as a table, asking for 7 as a
    // note gives false. The answer depends on what has been read so far, so ask only after the
    // list that holds the target.
    bool Is(qint64 id, int kind) const { return m_kinds.value(id, -1) == kind; }
    // Has to run after the last Take, as it compares with the highest id seen. With a highest id
    // of 12, a nextId of 12 is refused and 13 passes; otherwise the next new item would receive an
    // id already in use.
    void CheckNext(const In& top, qint64 next) const
    {
        if (m_set.Highest() >= next)
            Refuse(top, "nextId", QStringLiteral("not above the highest id %1").arg(m_set.Highest()));
    }

private:
    cadsession::IdSet m_set;
    QHash<qint64, int> m_kinds;
};

// Used for the parameters of a model and for those of a component; each call has its own set of
// names, so two components may use the same name.
QList<ParameterData> ReadParameters(const In& in)
{
    QList<ParameterData> parameters;
    cadsession::NameSet names; // case ignored
    for (const In& item : in.Items("parameters")) {
        item.Keys({"name", "type", "value"});
        ParameterData parameter;
        parameter.name = item.Text("name");
        // The set gets the upper-case form, which makes "Mass" and "MASS" the same name, while the
        // parameter keeps the spelling of the file.
        names.Take(item, parameter.name.toUpper());
        const QString type = item.Text("type");
        if (type == QLatin1String("text")) {
            parameter.type = ParamType::Text;
            parameter.text = item.Text("value");
        } else if (type == QLatin1String("bool")) {
            parameter.type = ParamType::Bool;
            parameter.boolean = item.Boolean("value");
        } else if (type == QLatin1String("double")) {
            parameter.type = ParamType::Double;
            parameter.number = item.Number("value");
        } else if (type == QLatin1String("int")) {
            // Int and double values share the `number` member, so `type` is what tells a reader of
            // the data which of the two it was.
            parameter.type = ParamType::Int;
            parameter.number = item.Integer("value");
        } else {
            Refuse(item, "type", QStringLiteral("not text, bool, double or int"));
        }
        parameters.append(parameter);
    }
    return parameters;
}

// A reference is a [kind, id] pair with an optional view, point and path. Nothing is looked up
// here, since the target may stand later in the file; CheckRef does that after the whole drawing
// is read.
RefData ReadRef(const In& in)
{
    in.Keys({"item", "view", "at", "path"});
    RefData ref;
    const QJsonArray item = in.Array("item");
    if (item.size() != 2)
        Refuse(in, "item", QStringLiteral("not [kind, id]"));
    // The integer check of JsonIn works on a named member, and an array element has no name.
    // Wrapping it in a one-member object lets the kind go through the same check, with the place
    // of "item" for the message.
    ref.kind = In(QJsonObject{{"k", item.at(0)}}, in.Place("item")).Integer("k");
    ref.id = IdValue(item.at(1), in.Place("item"));
    if (in.Has("view"))
        ref.view = in.Id("view");
    if (in.Has("at"))
        ref.at = PointOf(in, "at");
    if (in.Has("path")) {
        const In path = in.Child("path");
        path.Keys({"root", "ids"});
        ref.root = path.Text("root");
        // An empty root is how CheckRef recognises an item of the drawing itself. Accepting a path
        // without root would make it look for another model's item among the drawing's own ids.
        if (ref.root.isEmpty())
            Refuse(path, "root", QStringLiteral("empty"));
        ref.path = IdList(path, "ids");
    }
    return ref;
}

// One attachment point of a note or symbol, also used for each of its leaders. An absent view or
// target leaves the member at its default, which CheckAttach passes over.
AttachData ReadAttach(const In& in)
{
    in.Keys({"type", "at", "view", "to"});
    AttachData attach;
    attach.type = Code(in, "type", {kAttachFree, kAttachParametric, kAttachOffset});
    attach.at = PointOf(in, "at");
    if (in.Has("view"))
        attach.view = in.Id("view");
    if (in.Has("to"))
        attach.to = ReadRef(in.Child("to"));
    return attach;
}

QList<TextLine> ReadLines(const In& in)
{
    QList<TextLine> lines;
    const QJsonArray array = in.Array("lines");
    for (qsizetype l = 0; l < array.size(); ++l) {
        const QString place = QStringLiteral("%1[%2]").arg(in.Place("lines")).arg(l + 1);
        // Tested explicitly because toArray would turn a wrong value into an empty line without
        // any error. An empty list is allowed and gives a line without texts.
        if (!array.at(l).isArray())
            throw Refusal{place, QStringLiteral("not a list")};
        TextLine line;
        const QJsonArray texts = array.at(l).toArray();
        for (qsizetype t = 0; t < texts.size(); ++t) {
            // The place carries both positions: the first text of the second line ends in [2][1].
            const In text(texts.at(t), QStringLiteral("%1[%2]").arg(place).arg(t + 1));
            text.Keys({"text", "height", "underline"});
            TextData data;
            data.text = text.Text("text");
            data.height = text.NotNegative("height", 0);
            data.underline = text.Boolean("underline", false);
            line.append(data);
        }
        lines.append(line);
    }
    return lines;
}

// Reads a note of a drawing or a format. Its references (sheet, table, definition, view, items)
// are stored as given; CheckNotesAndTables and, for a drawing, CheckAttach compare them later.
NoteData ReadNote(const In& in, Ids& ids)
{
    in.Keys({"id", "sheet", "cellOf", "definition", "lines", "displayed", "justification", "color", "angle",
             "attach", "leaders"});
    NoteData note;
    note.id = ids.Take(in, kItemDetailNote);
    note.sheet = Count(in, "sheet", 1);
    // 0 stands for "not a table cell's note", and on the next line for "no definition". The later
    // checks rely on this and skip a reference that is 0.
    note.cellOf = in.Has("cellOf") ? in.Id("cellOf") : 0;
    note.definition = in.Has("definition") ? in.Id("definition") : 0;
    note.lines = ReadLines(in);
    note.displayed = in.Boolean("displayed", true);
    note.justification = Code(in, "justification", {0, 1, 2}, 0);
    if (in.Has("color")) {
        const auto color = in.Triple("color", "not a colour");
        // Each component must lie within 0 to 1, both ends included, so a colour written as 0 to
        // 255 is refused at its first component above 1.
        for (double component : color) {
            if (component < 0 || component > 1)
                Refuse(in, "color", QStringLiteral("components are 0 to 1"));
        }
        note.color = color;
    }
    note.angle = in.Number("angle", 0);
    note.attach = in.Has("attach") ? ReadAttach(in.Child("attach")) : AttachData{};
    for (const In& leader : in.Items("leaders"))
        note.leaders.append(ReadAttach(leader));
    return note;
}

// Reads a table of a drawing, or with `drawing` false one of a format, which has no "sheet" and no
// "fromFormat" member. Rows and columns come first because merges and cells are tested against
// their number.
TableData ReadTable(const In& in, Ids& ids, bool drawing)
{
    if (drawing)
        in.Keys({"id", "sheet", "fromFormat", "origin", "rows", "columns", "merges", "cells"});
    else
        in.Keys({"id", "origin", "rows", "columns", "merges", "cells"});
    TableData table;
    table.id = ids.Take(in, kItemTable);
    if (drawing) {
        table.sheet = Count(in, "sheet", 1);
        // 0 when the table does not come from a sheet's format; otherwise a sheet number from 1,
        // whose upper limit CheckNotesAndTables tests.
        table.fromFormat = in.Has("fromFormat") ? Count(in, "fromFormat") : 0;
    }
    table.origin = PointOf(in, "origin");
    table.rows = Sizes(in, "rows");
    table.columns = Sizes(in, "columns");
    if (table.rows.isEmpty() || table.columns.isEmpty())
        Refuse(in, "rows", QStringLiteral("a table has rows and columns"));
    const int rows = int(table.rows.size());
    const int columns = int(table.columns.size());
    EachTuple(in, "merges", 4, "[row1, column1, row2, column2]", [&](const QJsonArray& merge, const QString& place) {
        std::array<int, 4> cells{};
        for (int i = 0; i < 4; ++i) {
            const double value = In::Finite(merge.at(i), place);
            // The cast drops a fraction, so comparing back finds it: 1.5 becomes 1, differs, and
            // is refused.
            cells[i] = int(value);
            if (value != cells[i])
                throw Refusal{place, QStringLiteral("not a whole number")};
        }
        // A merge runs from its first cell down and to the right, within the table. With 3 rows
        // and 4 columns, [1, 2, 2, 4] passes, [2, 1, 1, 3] fails because row 2 comes after row 1,
        // and [1, 1, 4, 1] fails because there is no row 4. Equal corners, a single cell, pass.
        if (cells[0] < 1 || cells[1] < 1 || cells[2] < cells[0] || cells[3] < cells[1] || cells[2] > rows
            || cells[3] > columns)
            throw Refusal{place, QStringLiteral("outside the table")};
        table.merges.append(cells);
    });
    // Holds the row and column pairs seen so far, so that one position cannot be given two notes.
    QSet<std::pair<int, int>> taken;
    for (const In& item : in.Items("cells")) {
        item.Keys({"row", "column", "note"});
        CellData cell;
        cell.row = Count(item, "row");
        cell.column = Count(item, "column");
        if (cell.row > rows || cell.column > columns)
            Refuse(item, "row", QStringLiteral("outside the table"));
        if (taken.contains({cell.row, cell.column}))
            Refuse(item, "row", QStringLiteral("the cell is given twice"));
        taken.insert({cell.row, cell.column});
        // Only the id is kept: the notes are read after the tables, so whether this one exists and
        // belongs here is settled in CheckNotesAndTables.
        cell.note = item.Id("note");
        table.cells.append(cell);
    }
    return table;
}

// Reads one line, circle or arc, used in symbol definitions and in formats. The group is stored as
// a path text; ReadDefinitionBody checks that it exists.
EntityData ReadEntity(const In& in, Ids& ids)
{
    in.Keys({"id", "line", "circle", "arc", "width", "color", "group"});
    EntityData entity;
    entity.id = ids.Take(in, kDetailEntity + 100);
    // Counts the shape members present. Neither 0 nor 2 passes, so an entity with both "circle"
    // and "arc" is refused instead of one of them winning by order of the tests below.
    const int shapes = int(in.Has("line")) + int(in.Has("circle")) + int(in.Has("arc"));
    if (shapes != 1)
        Refuse(in, "line", QStringLiteral("one of line, circle and arc"));
    if (in.Has("line")) {
        const QJsonArray line = in.Array("line");
        if (line.size() != 2)
            Refuse(in, "line", QStringLiteral("not two points"));
        // The two points are list elements, so they are given names in a temporary object to let
        // Pair read and check them.
        const In ends(QJsonObject{{"a", line.at(0)}, {"b", line.at(1)}}, in.Place("line"));
        entity.curve = kCurveLine;
        entity.line = {ends.Pair("a"), ends.Pair("b")};
    } else {
        const bool circle = in.Has("circle");
        const In shape = in.Child(circle ? "circle" : "arc");
        if (circle)
            shape.Keys({"at", "r"});
        else
            shape.Keys({"at", "r", "start", "end"});
        entity.curve = circle ? kCurveCircle : kCurveArc;
        entity.at = PointOf(shape, "at");
        entity.radius = shape.Positive("r");
        if (!circle) {
            entity.start = shape.Number("start");
            entity.end = shape.Number("end");
        }
    }
    entity.width = in.NotNegative("width", 0);
    if (in.Has("color")) {
        // The colour stays unset when absent, which differs from colour 0; given, it must be 0 to
        // 17.
        entity.color = in.Integer("color");
        if (*entity.color < 0 || *entity.color > 17)
            Refuse(in, "color", QStringLiteral("not a standard colour"));
    }
    entity.group = in.Text("group", QString());
    return entity;
}

// Declared ahead because a group holds groups: ReadGroup calls ReadGroups for its children and
// that calls ReadGroup for each of them, down to groups without children.
QList<GroupData> ReadGroups(const In& in);

GroupData ReadGroup(const In& in)
{
    in.Keys({"name", "groups"});
    GroupData group;
    group.name = in.Text("name");
    // A '/' separates the levels of a path in HasGroup, so a name containing one could not be
    // reached by any path.
    if (group.name.isEmpty() || group.name.contains(QLatin1Char('/')))
        Refuse(in, "name", QStringLiteral("empty or with a '/'"));
    group.groups = ReadGroups(in);
    return group;
}

// The groups under "groups" (of a definition or of a group), each name once
// among them.
QList<GroupData> ReadGroups(const In& in)
{
    QList<GroupData> groups;
    QSet<QString> names;
    for (const In& child : in.Items("groups")) {
        groups.append(ReadGroup(child));
        // Tested within one level and with case kept: "A/X" and "B/X" may both exist, as may "x"
        // beside "X".
        if (names.contains(groups.last().name))
            Refuse(child, "name", QStringLiteral("used twice"));
        names.insert(groups.last().name);
    }
    return groups;
}

// Follows a path such as "A/B" down the tree: the head "A" is looked for at this level and the
// rest "B" among the groups of "A". A path that stops at an inner group is also found.
bool HasGroup(const QList<GroupData>& groups, const QString& path)
{
    const QString head = path.section(QLatin1Char('/'), 0, 0);
    const QString rest = path.section(QLatin1Char('/'), 1);
    for (const GroupData& group : groups) {
        // The first match settles the answer, even if the rest is not found below it; names are
        // unique within a level, so no sibling could match instead.
        if (group.name == head)
            return rest.isEmpty() || HasGroup(group.groups, rest);
    }
    return false;
}

// The members of a definition, in a drawing or in its own file.
void ReadDefinitionBody(const In& in, Ids& ids, SymbolDefinitionData& definition)
{
    // The body carries no id or sheet. For a definition in a drawing ReadDrawing sets both
    // beforehand, and tests the name against the other definitions afterwards.
    definition.name = in.Text("name");
    if (definition.name.isEmpty())
        Refuse(in, "name", QStringLiteral("empty"));
    definition.height = in.NotNegative("height", 0);
    definition.variableTexts = Texts(in, "variableTexts");
    for (const In& attach : in.Items("attachments")) {
        attach.Keys({"kind", "at"});
        definition.attachments.append({Code(attach, "kind", {0, 1, 2, 5}), PointOf(attach, "at")});
    }
    // Must come before the entities, whose group paths are looked up in this tree as they are
    // read.
    definition.groups = ReadGroups(in);
    for (const In& item : in.Items("entities")) {
        // The entity ids go into the caller's Ids. In a drawing they must thus differ from those
        // of its notes, tables and views; in a symbol file they are the only ones.
        definition.entities.append(ReadEntity(item, ids));
        const QString& group = definition.entities.last().group;
        if (!group.isEmpty() && !HasGroup(definition.groups, group))
            Refuse(item, "group", QStringLiteral("no group '%1'").arg(group));
    }
}

// The paper of a sheet or a format; a user paper has its own size.
void ReadPaper(const In& in, int& paper, int& orientation, double& width, double& height)
{
    paper = Code(in, "paper", {kPaperA4, kPaperA3, kPaperA2, kPaperA1, kPaperA0, kPaperUser});
    orientation = Code(in, "orientation", {kPortrait, kLandscape});
    // With another paper the width and height stay as the caller had them, and a file that gives
    // either one is refused, so there are no two sizes that could disagree.
    if (paper == kPaperUser) {
        width = in.Positive("width");
        height = in.Positive("height");
    } else if (in.Has("width") || in.Has("height")) {
        Refuse(in, "width", QStringLiteral("only a user paper has its own size"));
    }
}

// Reads one sheet; ReadDrawing checks its number against its position. Without "transform", m00
// and the origin keep the defaults of SheetData.
SheetData ReadSheet(const In& in)
{
    in.Keys({"number", "paper", "orientation", "width", "height", "transform", "scale", "format"});
    SheetData sheet;
    sheet.number = Count(in, "number");
    ReadPaper(in, sheet.paper, sheet.orientation, sheet.width, sheet.height);
    if (in.Has("transform")) {
        const In transform = in.Child("transform");
        transform.Keys({"m00", "origin"});
        sheet.m00 = transform.Number("m00");
        if (sheet.m00 == 0)
            Refuse(transform, "m00", QStringLiteral("zero"));
        sheet.origin = PointOf(transform, "origin");
    }
    sheet.scale = Scale(in);
    if (in.Has("format")) {
        const In format = in.Child("format");
        format.Keys({"name", "file"});
        // A sheet refers to its format by name and file. Only an empty name is refused here, and
        // the format's own file is not opened.
        sheet.format = FormatRefData{format.Text("name"), format.Text("file")};
        if (sheet.format->name.isEmpty())
            Refuse(format, "name", QStringLiteral("empty"));
    }
    return sheet;
}

// The references inside a drawing or format: cells and notes, symbols and
// definitions, views, layers.
void CheckNotesAndTables(const In& top, const ModelData& model, const Ids& ids, const QList<In>& tableIns,
                         const QList<In>& noteIns)
{
    // A format has no sheet list and counts as one sheet, so the sheet tests below work for both
    // kinds.
    const int sheets = model.kind == Kind::Drawing ? int(model.sheets.size()) : 1;
    // Notes already claimed by a cell. The loop over tables fills it and the loop over notes reads
    // it, so their order matters.
    QSet<qint64> cellNotes;
    for (qsizetype t = 0; t < model.tables.size(); ++t) {
        const TableData& table = model.tables[t];
        if (table.sheet > sheets)
            Refuse(tableIns[t], "sheet", QStringLiteral("no sheet %1").arg(table.sheet));
        if (table.fromFormat > sheets)
            Refuse(tableIns[t], "fromFormat", QStringLiteral("no sheet %1").arg(table.fromFormat));
        // `tableIns` and `noteIns` must hold the same entries in the same order as the model's
        // lists, since index t or c is used on both sides. The JSON side serves to name the place
        // of a refusal.
        const QList<In> cellIns = tableIns[t].Items("cells");
        for (qsizetype c = 0; c < table.cells.size(); ++c) {
            const NoteData* note = model.FindNote(table.cells[c].note);
            // Cell and note have to name each other, and one note serves one cell. If table 5 has
            // a cell with note 8, note 8 must exist with cellOf 5 and not have been claimed by an
            // earlier cell.
            if (!note || note->cellOf != table.id || cellNotes.contains(note->id))
                Refuse(cellIns[c], "note", QStringLiteral("no cell note %1 of this table").arg(table.cells[c].note));
            cellNotes.insert(note->id);
        }
    }
    for (qsizetype n = 0; n < model.notes.size(); ++n) {
        const NoteData& note = model.notes[n];
        if (note.sheet > sheets)
            Refuse(noteIns[n], "sheet", QStringLiteral("no sheet %1").arg(note.sheet));
        // The reverse direction: a note that says it belongs to a table but that no cell claimed
        // is refused. Together with the test above, a cell note has exactly one cell.
        if (note.cellOf && !cellNotes.contains(note.id))
            Refuse(noteIns[n], "cellOf", QStringLiteral("no cell of table %1 holds it").arg(note.cellOf));
        // The kind must be the same sum that ReadDrawing passes to Take for definitions. A format
        // takes no id of that kind, so a note there cannot name a definition.
        if (note.definition && !ids.Is(note.definition, kDetailSymbolDefinition + 100))
            Refuse(noteIns[n], "definition", QStringLiteral("no symbol definition %1").arg(note.definition));
    }
    (void)top;
}

void CheckRef(const In& in, const RefData& ref, const ModelData& model, const Ids& ids)
{
    if (ref.view && !model.FindView(ref.view))
        Refuse(in, "view", QStringLiteral("no view %1").arg(ref.view));
    // Looked up only without a root. A reference with a path points into another model, whose ids
    // are not in this set, so its item is left unchecked here.
    if (ref.root.isEmpty() && !ids.Is(ref.id, ref.kind))
        Refuse(in, "item", QStringLiteral("no item %1:%2 in this drawing").arg(ref.kind).arg(ref.id));
}

// Checks one attachment of a note or symbol, or one leader. View 0 and an absent target mean there
// is nothing to resolve. `in` must be the JSON of that same attachment, as its "to" child is
// opened when there is a target.
void CheckAttach(const In& in, const AttachData& attach, const ModelData& model, const Ids& ids)
{
    if (attach.view && !model.FindView(attach.view))
        Refuse(in, "view", QStringLiteral("no view %1").arg(attach.view));
    if (attach.to)
        CheckRef(in.Child("to"), *attach.to, model, ids);
}

// Works in two passes. The first reads the lists, with sheets before all that names a sheet and
// views before dimensions, and takes the ids. The second resolves notes, symbols and layers, which
// may point to items that stand later in the file.
void ReadDrawing(const In& top, ModelData& model, Ids& ids)
{
    model.textHeight = top.Positive("textHeight", 3.5);
    model.currentModel = top.Text("currentModel", QString());
    for (const In& item : top.Items("sheets")) {
        model.sheets.append(ReadSheet(item));
        // The entry was just appended, so the size is its expected number: the first must be 1,
        // the second 2. Hence a sheet number is in range if it is not above the size of the list,
        // which is the test used throughout.
        if (model.sheets.last().number != model.sheets.size())
            Refuse(item, "number", QStringLiteral("sheets are numbered 1, 2, … in order"));
    }
    if (model.sheets.isEmpty())
        Refuse(top, "sheets", QStringLiteral("a drawing has a sheet"));
    model.currentSheet = Count(top, "currentSheet", 1);
    if (model.currentSheet > model.sheets.size())
        Refuse(top, "currentSheet", QStringLiteral("no sheet %1").arg(model.currentSheet));
    QList<In> viewIns = top.Items("views");
    for (const In& item : viewIns) {
        item.Keys({"id", "name", "sheet", "model", "scale", "outline", "section"});
        ViewData view;
        // Views are entered under a negative number. A layer member's kind is read by IdValue and
        // is at least 1, so a layer cannot list a view.
        view.id = ids.Take(item, -2);
        view.name = item.Text("name");
        view.sheet = Count(item, "sheet", 1);
        if (view.sheet > model.sheets.size())
            Refuse(item, "sheet", QStringLiteral("no sheet %1").arg(view.sheet));
        view.model = item.Text("model", QString());
        view.section = item.Has("section") ? item.Id("section") : 0;
        view.scale = Scale(item);
        const QJsonArray outline = item.Array("outline");
        if (outline.size() != 2)
            Refuse(item, "outline", QStringLiteral("not two points"));
        // Wrapped under two names for the same reason as the ends of a line in ReadEntity.
        const In corners(QJsonObject{{"a", outline.at(0)}, {"b", outline.at(1)}}, item.Place("outline"));
        view.outline = {corners.Pair("a"), corners.Pair("b")};
        model.views.append(view);
    }
    const QList<In> tableIns = top.Items("tables");
    for (const In& item : tableIns)
        model.tables.append(ReadTable(item, ids, true));
    const QList<In> definitionIns = top.Items("symbolDefinitions");
    QSet<QString> definitionNames;
    for (const In& item : definitionIns) {
        item.Keys({"id", "sheet", "name", "height", "variableTexts", "attachments", "groups", "entities"});
        SymbolDefinitionData definition;
        definition.id = ids.Take(item, kDetailSymbolDefinition + 100);
        definition.sheet = Count(item, "sheet", 1);
        ReadDefinitionBody(item, ids, definition);
        // Definition names ignore case, unlike the group names inside them: "Weld" and "WELD" in
        // one drawing are refused.
        if (definitionNames.contains(definition.name.toUpper()))
            Refuse(item, "name", QStringLiteral("used twice"));
        definitionNames.insert(definition.name.toUpper());
        model.definitions.append(definition);
    }
    const QList<In> noteIns = top.Items("notes");
    for (const In& item : noteIns)
        model.notes.append(ReadNote(item, ids));
    const QList<In> symbolIns = top.Items("symbols");
    for (const In& item : symbolIns) {
        item.Keys({"id", "sheet", "definition", "displayed", "values", "groups", "attach", "leaders"});
        SymbolData symbol;
        symbol.id = ids.Take(item, kItemSymbolInstance);
        symbol.sheet = Count(item, "sheet", 1);
        // Kept as a bare id for now; the second pass needs the definition itself, because the
        // symbol's groups are looked up in it.
        symbol.definition = item.Id("definition");
        symbol.displayed = item.Boolean("displayed", true);
        symbol.values = Texts(item, "values");
        symbol.groups = Texts(item, "groups");
        symbol.attach = ReadAttach(item.Child("attach"));
        for (const In& leader : item.Items("leaders"))
            symbol.leaders.append(ReadAttach(leader));
        model.symbols.append(symbol);
    }
    const QList<In> dimensionIns = top.Items("dimensions");
    for (const In& item : dimensionIns) {
        item.Keys({"id", "view", "displayed", "texts"});
        DimensionData dimension;
        dimension.id = ids.Take(item, kItemDimension);
        dimension.view = item.Id("view");
        // Can be tested at once, as all views are in the model by now. Moving the dimensions ahead
        // of the views would refuse each of them.
        if (!model.FindView(dimension.view))
            Refuse(item, "view", QStringLiteral("no view %1").arg(dimension.view));
        dimension.displayed = item.Boolean("displayed", true);
        dimension.texts = Texts(item, "texts");
        model.dimensions.append(dimension);
    }
    const QList<In> layerIns = top.Items("layers");
    cadsession::NameSet layerNames; // case ignored
    for (const In& item : layerIns) {
        item.Keys({"id", "name", "items"});
        LayerData layer;
        layer.id = ids.Take(item, kItemLayer);
        layer.name = item.Text("name");
        layerNames.Take(item, layer.name.toUpper());
        EachTuple(item, "items", 2, "[kind, id]", [&](const QJsonArray& member, const QString& place) {
            // The kind passes through IdValue as well, so it is a whole number from 1. Whether the
            // pair exists is tested at the end, since a layer may list another layer that is read
            // after it.
            layer.items.append({IdValue(member.at(0), place), IdValue(member.at(1), place)});
        });
        model.layers.append(layer);
    }
    // References, now that every id is known.
    CheckNotesAndTables(top, model, ids, tableIns, noteIns);
    for (qsizetype n = 0; n < model.notes.size(); ++n) {
        // A note without "attach" has the default attachment, with nothing to resolve, so its own
        // JSON can stand in as the place.
        const In attach = noteIns[n].Has("attach") ? noteIns[n].Child("attach") : noteIns[n];
        CheckAttach(attach, model.notes[n].attach, model, ids);
        const QList<In> leaders = noteIns[n].Items("leaders");
        // ReadNote appended one leader for each entry of this list in order, so both sides have
        // the same length and index l names the same leader.
        for (qsizetype l = 0; l < leaders.size(); ++l)
            CheckAttach(leaders[l], model.notes[n].leaders[l], model, ids);
    }
    for (qsizetype s = 0; s < model.symbols.size(); ++s) {
        const SymbolData& symbol = model.symbols[s];
        const In& in = symbolIns[s];
        if (symbol.sheet > model.sheets.size())
            Refuse(in, "sheet", QStringLiteral("no sheet %1").arg(symbol.sheet));
        // The pointer leads into model.definitions, which no longer grows in this pass, so it
        // stays valid for the group lookups below.
        const SymbolDefinitionData* definition = model.FindDefinition(symbol.definition);
        if (!definition)
            Refuse(in, "definition", QStringLiteral("no symbol definition %1").arg(symbol.definition));
        for (const QString& group : symbol.groups) {
            // Each group is a path in the definition's tree, with case kept: "A/B" needs a group
            // "A" that holds a group "B".
            if (!HasGroup(definition->groups, group))
                Refuse(in, "groups", QStringLiteral("no group '%1' in %2").arg(group, definition->name));
        }
        CheckAttach(in.Child("attach"), symbol.attach, model, ids);
        const QList<In> leaders = in.Items("leaders");
        for (qsizetype l = 0; l < leaders.size(); ++l)
            CheckAttach(leaders[l], symbol.leaders[l], model, ids);
    }
    for (qsizetype l = 0; l < model.layers.size(); ++l) {
        for (const auto& member : model.layers[l].items) {
            // The id must exist under the kind given: [kind, 7] is refused if 7 was taken by an
            // item of a different kind, even though the id itself is in use.
            if (!ids.Is(member[1], int(member[0])))
                Refuse(layerIns[l], "items", QStringLiteral("no item %1:%2").arg(member[0]).arg(member[1]));
        }
    }
}

// Reads the paper, tables, notes and entities of a format. Notes come after the tables that name
// them, so the check of both waits for the end.
void ReadFormat(const In& top, ModelData& model, Ids& ids)
{
    ReadPaper(top, model.paper, model.orientation, model.width, model.height);
    const QList<In> tableIns = top.Items("tables");
    for (const In& item : tableIns)
        model.tables.append(ReadTable(item, ids, false));
    const QList<In> noteIns = top.Items("notes");
    for (const In& item : noteIns)
        model.notes.append(ReadNote(item, ids));
    for (const In& item : top.Items("entities"))
        model.entities.append(ReadEntity(item, ids));
    CheckNotesAndTables(top, model, ids, tableIns, noteIns);
}

// The lists that parts and assemblies have in common: model notes, cross sections and datums. Both
// readers call it first with the Ids of the file, so later items cannot reuse these ids.
void ReadSolidItems(const In& top, ModelData& model, Ids& ids)
{
    QSet<QString> noteNames;
    for (const In& item : top.Items("notes")) {
        item.Keys({"id", "name", "lines"});
        ModelNoteData note;
        note.id = ids.Take(item, kItemModelNote);
        note.name = item.Text("name", QString());
        // Several notes may go without a name, as CreateNote makes them; those that have one must
        // differ, case ignored.
        if (!note.name.isEmpty() && noteNames.contains(note.name.toUpper()))
            Refuse(item, "name", QStringLiteral("used twice"));
        noteNames.insert(note.name.toUpper());
        note.lines = Texts(item, "lines");
        model.modelNotes.append(note);
    }
    cadsession::NameSet sectionNames; // case ignored
    for (const In& item : top.Items("crossSections")) {
        item.Keys({"id", "name"});
        NamedItemData section{ids.Take(item, -3), item.Text("name")};
        sectionNames.Take(item, section.name.toUpper());
        model.crossSections.append(section);
    }
    for (const In& item : top.Items("datums")) {
        item.Keys({"id", "kind", "name", "visible"});
        DatumData datum;
        datum.kind = Code(item, "kind", {kItemDatumPlane, kItemDatumAxis});
        // The kind is read first because the id is entered under it, which keeps a plane's id from
        // passing as an axis.
        datum.id = ids.Take(item, datum.kind);
        datum.name = item.Text("name");
        // Stored as a code 0 or 1, not as a JSON boolean, and visible when absent.
        datum.visible = Code(item, "visible", {0, 1}, 1) == 1;
        model.datums.append(datum);
    }
}

// Reads the components after the shared items. Their child and parent lists are checked in a loop
// of their own at the end, as a component may name one that follows it.
void ReadAssembly(const In& top, ModelData& model, Ids& ids)
{
    ReadSolidItems(top, model, ids);
    const QList<In> componentIns = top.Items("components");
    for (const In& item : componentIns) {
        item.Keys({"id", "number", "model", "instance", "bulk", "visible", "children", "parents", "parameters"});
        ComponentData component;
        component.id = ids.Take(item, kItemFeature);
        // A feature numbered 0 is in the assembly without being one of its
        // listed components (the walks pass it over).
        component.number = item.Integer("number");
        if (component.number < 0)
            Refuse(item, "number", QStringLiteral("not a whole number from 0"));
        component.model = item.Text("model");
        if (component.model.isEmpty())
            Refuse(item, "model", QStringLiteral("empty"));
        const VersionedName name = VersionedName::Parse(component.model);
        const auto kind = KindOfExtension(name.Extension());
        // The model must be a plain file name of a part or an assembly. "bolt.prt.3" is refused
        // for its version, which leaves the file free of a tie to one saved version of the
        // component.
        if (name.version || !kind || (*kind != Kind::Part && *kind != Kind::Assembly))
            Refuse(item, "model", QStringLiteral("not a part or assembly file name without version"));
        component.instance = item.Text("instance", QString());
        component.bulk = item.Boolean("bulk", false);
        component.visible = item.Boolean("visible", true);
        component.children = IdList(item, "children");
        component.parents = IdList(item, "parents");
        component.parameters = ReadParameters(item);
        model.components.append(component);
    }
    for (qsizetype c = 0; c < model.components.size(); ++c) {
        // One loop covers both lists; `key` goes along so that a refusal names the list the bad id
        // came from. The lists are held by pointer, so they are not copied.
        for (const auto& [key, list] : {std::pair{"children", &model.components[c].children},
                                        std::pair{"parents", &model.components[c].parents}}) {
            for (qint64 id : *list) {
                if (!ids.Is(id, kItemFeature))
                    Refuse(componentIns[c], key, QStringLiteral("no component %1").arg(id));
            }
        }
    }
}

// Lists are read before what refers to them: materials before the current material, surfaces
// before edges. The references can then be tested on the spot, without a second pass.
void ReadPart(const In& top, ModelData& model, Ids& ids)
{
    ReadSolidItems(top, model, ids);
    model.volume = top.NotNegative("volume", 0);
    cadsession::NameSet names; // case ignored
    for (const In& item : top.Items("materials")) {
        item.Keys({"name", "density", "densityUnit"});
        MaterialData material{item.Text("name"), item.Number("density"), item.Text("densityUnit")};
        names.Take(item, material.name.toUpper());
        // Zero is allowed and gives the part a mass of 0, as the mass is volume times density.
        if (material.density < 0)
            Refuse(item, "density", QStringLiteral("negative"));
        model.materials.append(material);
    }
    model.material = top.Text("material", QString());
    // An empty name means that no material is set. The search ignores case, so "steel" finds
    // "STEEL"; the part keeps the spelling given in this member.
    if (!model.material.isEmpty() && !names.Contains(model.material.toUpper()))
        Refuse(top, "material", QStringLiteral("no material '%1' in the part").arg(model.material));
    const QList<In> surfaceIns = top.Items("surfaces");
    for (const In& item : surfaceIns) {
        item.Keys({"id", "owner"});
        SurfaceData surface;
        surface.id = ids.Take(item, kItemSurface);
        surface.owner = item.Has("owner") ? item.Id("owner") : 0;
        model.surfaces.append(surface);
    }
    for (const In& item : top.Items("edges")) {
        item.Keys({"id", "curve", "radius", "surfaces"});
        EdgeData edge;
        edge.id = ids.Take(item, kItemEdge);
        edge.curve = Code(item, "curve", {kCurveLine, kCurveCircle, kCurveArc});
        edge.radius = item.Number("radius", 0);
        // A circle or arc needs a radius above 0. A line may leave it out, which gives 0, but a
        // negative one is refused for it too.
        if (edge.radius < 0 || (edge.curve != kCurveLine && edge.radius == 0))
            Refuse(item, "radius", QStringLiteral("a circle or arc has a positive radius"));
        edge.surfaces = IdList(item, "surfaces");
        for (qint64 id : edge.surfaces) {
            if (!ids.Is(id, kItemSurface))
                Refuse(item, "surfaces", QStringLiteral("no surface %1").arg(id));
        }
        model.edges.append(edge);
    }
}

// The word for a format id in an error message, or an empty text for an id not known here. Top
// uses the empty text to tell a foreign file from one of another kind, so a new file kind has to
// be added here as well.
QString KindName(const QString& format)
{
    for (Kind kind : {Kind::Assembly, Kind::Part, Kind::Drawing, Kind::Format}) {
        if (format == FormatId(kind))
            return KindWord(kind);
    }
    if (format == QLatin1String("mavo-proe-symbol"))
        return QStringLiteral("symbol");
    if (format == QLatin1String("mavo-proe-table"))
        return QStringLiteral("table template");
    return QString();
}

// The top object of a file whose format id must be `format`; a file of
// ours of another kind is the wrong kind, not a broken file.
QJsonObject Top(const QByteArray& bytes, const QString& format)
{
    try {
        return cadsession::ReadTop(bytes, format);
    } catch (const Refusal& refusal) {
        // Only a refusal of the format id is looked into; another fault of the file goes on
        // unchanged. The bytes are parsed again because the refusal does not carry the id that was
        // found.
        if (refusal.place == QLatin1String("format")) {
            const QJsonObject object = QJsonDocument::fromJson(bytes).object();
            const QString other = KindName(object.value("format").toString());
            // A symbol file read as a table template gives "wrong kind: a symbol, not a table
            // template". For an unknown id the original refusal is thrown on.
            if (!other.isEmpty())
                throw Refusal{QString(), QStringLiteral("wrong kind: a %1, not a %2").arg(other, KindName(format))};
        }
        throw;
    }
}

} // namespace

// Reads a model of the expected kind; `file` serves only for the error text. Refusals from the
// whole depth of readers end in the catch below, so the caller gets a complete model or an error.
cadsession::Result<ModelData> ReadModel(const QByteArray& bytes, Kind kind, const QString& file)
{
    try {
        const In top(Top(bytes, FormatId(kind)), QString());
        ModelData model;
        model.kind = kind;
        Ids ids;
        // The members a kind may have are listed here, before any is read. A new member has to be
        // added to its kind's list as well as to its reader.
        switch (kind) {
        case Kind::Drawing:
            top.Keys({"format", "version", "name", "nextId", "parameters", "textHeight", "currentSheet",
                      "currentModel", "sheets", "views", "tables", "notes", "symbolDefinitions", "symbols",
                      "dimensions", "layers"});
            break;
        case Kind::Format:
            top.Keys({"format", "version", "name", "nextId", "parameters", "paper", "orientation", "width", "height",
                      "tables", "notes", "entities"});
            break;
        case Kind::Assembly:
            top.Keys({"format", "version", "name", "nextId", "parameters", "components", "notes", "crossSections",
                      "datums"});
            break;
        case Kind::Part:
            top.Keys({"format", "version", "name", "nextId", "parameters", "volume", "material", "materials",
                      "datums", "edges", "surfaces", "notes", "crossSections"});
            break;
        }
        model.name = top.Text("name");
        if (model.name.isEmpty())
            Refuse(top, "name", QStringLiteral("empty"));
        model.parameters = ReadParameters(top);
        switch (kind) {
        case Kind::Drawing: ReadDrawing(top, model, ids); break;
        case Kind::Format: ReadFormat(top, model, ids); break;
        case Kind::Assembly: ReadAssembly(top, model, ids); break;
        case Kind::Part: ReadPart(top, model, ids); break;
        }
        // Read and checked last, once the readers above have taken all ids of the file.
        model.nextId = top.Id("nextId");
        ids.CheckNext(top, model.nextId);
        return model;
    } catch (const Refusal& refusal) {
        return cadsession::JsonRefused(file, refusal);
    }
}

cadsession::Result<QByteArray> ReadFileBytes(const QString& path)
{
    return cadsession::ReadDocumentBytes(path, QStringLiteral(": cannot be read"));
}

// The kind comes from the extension, so a name that has none of the four fails before the disk is
// touched. Should the content be of another kind than the name says, the format id check in Top
// refuses it.
cadsession::Result<ModelData> ReadModelFile(const QString& path)
{
    const auto kind = KindOfExtension(VersionedName::Parse(QFileInfo(path).fileName()).Extension());
    if (!kind)
        return cadsession::Failure(path + QStringLiteral(": not a drawing, assembly, part or format"));
    auto bytes = ReadFileBytes(path);
    if (!bytes)
        return bytes.Error();
    return ReadModel(bytes.Value(), *kind, path);
}

// Reads a symbol definition kept in its own file, with the same body as one in a drawing. The
// definition's id and sheet are not in the file and keep their defaults here.
cadsession::Result<SymbolFileData> ReadSymbol(const QByteArray& bytes, const QString& file)
{
    try {
        const In top(Top(bytes, QStringLiteral("mavo-proe-symbol")), QString());
        top.Keys({"format", "version", "name", "nextId", "height", "variableTexts", "attachments", "groups",
                  "entities"});
        SymbolFileData symbol;
        Ids ids;
        ReadDefinitionBody(top, ids, symbol.definition);
        symbol.nextId = top.Id("nextId");
        ids.CheckNext(top, symbol.nextId);
        return symbol;
    } catch (const Refusal& refusal) {
        return cadsession::JsonRefused(file, refusal);
    }
}

// Reads the sizes of a table without cells or notes. It has no ids, so there is neither an Ids
// object nor a nextId to check.
cadsession::Result<TableTemplateData> ReadTableTemplate(const QByteArray& bytes, const QString& file)
{
    try {
        const In top(Top(bytes, QStringLiteral("mavo-proe-table")), QString());
        top.Keys({"format", "version", "name", "sizeType", "rows", "columns"});
        TableTemplateData table;
        table.name = top.Text("name");
        // 1 is the one size type accepted; a file with another is refused, so its sizes are not
        // taken for something they are not.
        table.sizeType = Code(top, "sizeType", {1});
        table.rows = Sizes(top, "rows");
        table.columns = Sizes(top, "columns");
        // One test for three members: an empty name or an empty column list is also reported at
        // "rows".
        if (table.name.isEmpty() || table.rows.isEmpty() || table.columns.isEmpty())
            Refuse(top, "rows", QStringLiteral("a table template has a name, rows and columns"));
        return table;
    } catch (const Refusal& refusal) {
        return cadsession::JsonRefused(file, refusal);
    }
}

} // namespace proe
