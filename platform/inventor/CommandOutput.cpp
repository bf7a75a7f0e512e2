/*
 * Prints what an Inventor session holds, as records of text fields or as one JSON object. The
 * status printers walk the session's documents and the sheets of its drawings, while PrintContent
 * and PrintModel go through the data of one document and fetch the models it refers to through the
 * `content` callback. Small word helpers are shared, so the text and JSON forms name things alike.
 * Records count from 1 in list order, whereas the data links its objects by id, so much of the
 * code turns ids into positions; a dash usually holds the place of an absent value.
 */
#include "platform/inventor/CommandOutput.h"

#include "platform/inventor/FormattedText.h"
#include "platform/inventor/InventorBom.h"
#include "platform/inventor/InventorAnnotations.h"
#include "platform/inventor/InventorPartsLists.h"
#include "platform/inventor/InventorSets.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace inventor {

using cadsession::kDone;
using cadsession::Number;
using cadsession::Out;
using cadsession::Print;

QString KindWord(Kind kind) { return InventorModel::KindName(kind); }

// A window outweighs the open count: a document with a window and two opens is "window", one
// without a window and with one open is "invisible", and one with neither is "reference".
QString HoldWord(const OpenDocument& document)
{
    if (document.state.window)
        return QStringLiteral("window");
    return document.state.opens > 0 ? QStringLiteral("invisible") : QStringLiteral("reference");
}

QString OrientationWord(int orientation)
{
    switch (orientation) {
    case kLandscapeOrientation: return QStringLiteral("landscape");
    case kPortraitOrientation: return QStringLiteral("portrait");
    default: return QStringLiteral("default");
    }
}

// Position counts from 1, so a sheet named Лист in second place is Лист:2. The name is built from
// the place in the list and changes when the sheets are reordered; PrintDrawing compares a wanted
// name with this form.
QString SheetName(const SheetData& sheet, qsizetype position) { return sheet.name + QLatin1Char(':') + QString::number(position); }

// `n` is an index from 0 and must be inside the list; the record shows n + 1. Being the active
// document is not enough for "active" here, it must have a window too.
void PrintDocument(const SessionState& state, qsizetype n)
{
    const OpenDocument& open = state.documents[n];
    Print({QStringLiteral("document"), QString::number(n + 1), KindWord(open.kind),
           open.unsaved ? QStringLiteral("unsaved") : QStringLiteral("saved"),
           open.id == state.active && open.state.window ? QStringLiteral("active") : QStringLiteral("-"),
           HoldWord(open), open.name, open.fullName.isEmpty() ? QStringLiteral("-") : open.fullName});
}

// The active document's number in the list, 0 without one.
qsizetype ActiveNumber(Application& application)
{
    const auto active = application.ActiveDocument();
    // Two cases end here: the request failed, or it succeeded and no document is active. 0 is free
    // to mean this since the printed numbers start at 1.
    if (!active || !active.Value())
        return 0;
    return application.SessionOf()->State().Number(active.Value()->DocumentId());
}

QString TitleBlockName(const DrawingData& drawing, const SheetData& sheet)
{
    const TitleBlockDefinitionData* definition =
        sheet.titleBlock ? drawing.FindDefinition(sheet.titleBlock->definition) : nullptr;
    return definition ? definition->name : QStringLiteral("-");
}

int PrintStatus(Application& application)
{
    const qsizetype active = ActiveNumber(application);
    const SessionState& state = application.SessionOf()->State();
    Print({QStringLiteral("session"), QStringLiteral("running"), QString::number(state.hostPid),
           state.visible ? QStringLiteral("visible") : QStringLiteral("hidden"), QString::number(state.extra.version),
           QString::number(state.documents.size()), QString::number(active),
           state.extra.projectsFolder.isEmpty() ? QStringLiteral("-") : state.extra.projectsFolder});
    for (qsizetype i = 0; i < state.extra.addins.size(); ++i)
        Print({QStringLiteral("addin"), QString::number(i + 1), state.extra.addins[i].name,
               state.extra.addins[i].activated ? QStringLiteral("on") : QStringLiteral("off")});
    qint64 reloads = 0;
    for (qsizetype n = 0; n < state.documents.size(); ++n) {
        PrintDocument(state, n);
        reloads += state.documents[n].state.reloads;
        // Only drawings have sheet records, so the data of other kinds is not asked for.
        if (state.documents[n].kind != Kind::Drawing)
            continue;
        // When the data cannot be had, the document record already printed stands alone, its
        // sheets are left out and the status still ends in kDone.
        const auto loaded = application.SessionOf()->Document(state.documents[n].id);
        if (!loaded)
            continue;
        const DrawingData& drawing = loaded.Value()->data.drawing;
        for (qsizetype s = 0; s < drawing.sheets.size(); ++s) {
            const SheetData& sheet = drawing.sheets[s];
            Print({QStringLiteral("sheet"), QString::number(n + 1), QString::number(s + 1), SheetName(sheet, s + 1),
                   QString::number(sheet.size), PaperName(sheet.size), OrientationWord(sheet.orientation),
                   Number(sheet.Width()), Number(sheet.Height()),
                   sheet.id == drawing.activeSheet ? QStringLiteral("active") : QStringLiteral("-"),
                   TitleBlockName(drawing, sheet)});
        }
    }
    const InventorExtra& extra = state.extra;
    Print({QStringLiteral("diagnostics"), QString::number(extra.commands2344), QString::number(extra.zooms),
           QString::number(extra.refreshes), QString::number(extra.updates), QString::number(extra.addinSwitches),
           QString::number(extra.opens.size()), QString::number(reloads), QString::number(extra.drops)});
    return kDone;
}

// Gives the same state as PrintStatus, but an absent file name or projects folder stays an empty
// string instead of a dash, and widths and heights stay numbers. The active flag of a document
// comes from ActiveNumber, so with no active document the 0 equals no n + 1 and every flag is
// false.
int PrintStatusJson(Application& application)
{
    const qsizetype active = ActiveNumber(application);
    const SessionState& state = application.SessionOf()->State();
    QJsonArray addins;
    for (const AddInEntry& addin : state.extra.addins)
        addins.append(QJsonObject{{"name", addin.name}, {"activated", addin.activated}});
    QJsonArray documents;
    qint64 reloads = 0;
    for (qsizetype n = 0; n < state.documents.size(); ++n) {
        const OpenDocument& open = state.documents[n];
        reloads += open.state.reloads;
        // The load result is handed on as it is, success or failure; the callback turns one sheet
        // into its object, using the number it is given both as a field and in the sheet's name.
        const QJsonArray sheets = cadsession::DrawingSheetsJson(
            application.SessionOf()->Document(open.id),
            [](const DrawingData& drawing, const SheetData& sheet, int number) {
                return QJsonObject{{"number", number},
                                   {"name", SheetName(sheet, number)},
                                   {"size", sheet.size},
                                   {"paper", PaperName(sheet.size)},
                                   {"orientation", OrientationWord(sheet.orientation)},
                                   {"width", sheet.Width()},
                                   {"height", sheet.Height()},
                                   {"active", sheet.id == drawing.activeSheet},
                                   {"titleBlock", TitleBlockName(drawing, sheet)}};
            });
        documents.append(QJsonObject{{"number", int(n + 1)},
                                     {"kind", KindWord(open.kind)},
                                     {"saved", !open.unsaved},
                                     {"active", active == n + 1},
                                     {"held", HoldWord(open)},
                                     {"displayName", open.name},
                                     {"fullFileName", open.fullName},
                                     {"sheets", sheets}});
    }
    const InventorExtra& extra = state.extra;
    return cadsession::PrintStatusJson(QStringLiteral("inventor"),
                                       {{"hostPid", QJsonValue(state.hostPid)},
                                        {"visible", state.visible},
                                        {"softwareVersion", extra.version},
                                        {"documentCount", int(state.documents.size())},
                                        {"activeDocument", int(active)},
                                        {"projectsFolder", extra.projectsFolder}},
                                       {{"addins", addins},
                                        {"documents", documents},
                                        {"diagnostics", QJsonObject{{"commands2344", QJsonValue(extra.commands2344)},
                                                                    {"zooms", QJsonValue(extra.zooms)},
                                                                    {"refreshes", QJsonValue(extra.refreshes)},
                                                                    {"updates", QJsonValue(extra.updates)},
                                                                    {"addinSwitches", QJsonValue(extra.addinSwitches)},
                                                                    {"opens", QJsonArray::fromStringList(extra.opens)},
                                                                    {"reloads", QJsonValue(reloads)},
                                                                    {"drops", QJsonValue(extra.drops)}}}});
}


namespace {

// One function serves both directions, as the six codes are all different; a code outside them is
// printed as its number, so it is not lost.
QString JustifyWord(int code)
{
    switch (code) {
    case kLeftJustify: return QStringLiteral("left");
    case kCenterJustify: return QStringLiteral("centre");
    case kRightJustify: return QStringLiteral("right");
    case kUpperJustify: return QStringLiteral("upper");
    case kMiddleJustify: return QStringLiteral("middle");
    case kLowerJustify: return QStringLiteral("lower");
    default: return QString::number(code);
    }
}

QString SetNames(const QList<AttributeSetData>& sets)
{
    QStringList names;
    for (const AttributeSetData& set : sets)
        names << set.name;
    return names.isEmpty() ? QStringLiteral("-") : names.join(QLatin1Char(','));
}

// `owner` is "document" or a label such as "note:12", made from the object's id and not from its
// printed position. A set without attributes prints nothing here.
void PrintAttributes(const QString& owner, const QList<AttributeSetData>& sets)
{
    for (const AttributeSetData& set : sets) {
        // An integer attribute has its value in `number`, any other type in `text`.
        for (const AttributeData& attribute : set.attributes)
            Print({QStringLiteral("attribute"), owner, set.name, attribute.name, QString::number(attribute.type),
                   attribute.type == kIntegerType ? QString::number(attribute.number) : attribute.text});
    }
}

// The second field is the group, 1 to 4, and the third identifies the property within it: a dash
// for the two summaries, whose key is the name itself, the stored numeric key for design tracking,
// and the position from 1 for custom properties.
void PrintProperties(const DocumentData& data)
{
    for (auto it = data.properties.summary.begin(); it != data.properties.summary.end(); ++it)
        Print({QStringLiteral("property"), "1", "-", it.key(), it.value()});
    for (auto it = data.properties.documentSummary.begin(); it != data.properties.documentSummary.end(); ++it)
        Print({QStringLiteral("property"), "2", "-", it.key(), it.value()});
    for (auto it = data.properties.designTracking.begin(); it != data.properties.designTracking.end(); ++it)
        Print({QStringLiteral("property"), "3", QString::number(it.key()), DesignTrackingName(it.key()), it.value()});
    for (qsizetype i = 0; i < data.properties.custom.size(); ++i)
        Print({QStringLiteral("property"), "4", QString::number(i + 1), data.properties.custom[i].name,
               data.properties.custom[i].value});
}

// Textbox and image records carry the sheet and sketch numbers but not `where`. Sketch 1 of a
// sheet and sketch 1 of a view on it give the same numbers, so such a record belongs to the sketch
// record printed last before it; keep that order.
void PrintSketch(const QString& s, const QString& where, int i, const SketchData& sketch)
{
    Print({QStringLiteral("sketch"), s, where, QString::number(i), sketch.name.isEmpty() ? QStringLiteral("-") : sketch.name,
           SetNames(sketch.attributeSets)});
    const QString si = QString::number(i);
    for (qsizetype j = 0; j < sketch.textBoxes.size(); ++j) {
        const TextBoxData& box = sketch.textBoxes[j];
        const Point2 size = box.size.value_or(Point2{0, 0});
        Print({QStringLiteral("textbox"), s, si, QString::number(j + 1), Number(box.at[0]), Number(box.at[1]),
               Number(size[0]), Number(size[1]), JustifyWord(box.horizontal), JustifyWord(box.vertical), box.text});
    }
    for (qsizetype j = 0; j < sketch.images.size(); ++j) {
        const ImageData& image = sketch.images[j];
        Print({QStringLiteral("image"), s, si, QString::number(j + 1), Number(image.at[0]), Number(image.at[1]),
               Number(image.size[0]), Number(image.size[1]), image.media, QString::number(image.data.size())});
    }
}

// The views, dimensions, notes, balloons, tables, parts lists and symbols
// of sheet `ss`; `folder` resolves the models, `content` gives them.
void PrintSheetObjects(const DrawingData& drawing, const SheetData& sheet, const QString& ss, const QString& folder,
                       const ContentOf& content)
{
    // Turns a view id into its place on one sheet, counted from 1, or a dash when the sheet has no
    // such view.
    const auto viewNumber = [](const SheetData& on, qint64 id) {
        for (qsizetype v = 0; v < on.views.size(); ++v) {
            if (on.views[v].id == id)
                return QString::number(v + 1);
        }
        return QStringLiteral("-");
    };
    for (qsizetype v = 0; v < sheet.views.size(); ++v) {
        const ViewData& view = sheet.views[v];
        // The parent may be on another sheet, so all sheets are searched: "2.3" is the third view
        // of the second sheet. A parent of 0 means none and is never matched.
        QString parent = QStringLiteral("-");
        for (qsizetype p = 0; p < drawing.sheets.size(); ++p) {
            if (const QString found = viewNumber(drawing.sheets[p], view.parent); view.parent && found != "-")
                parent = QString::number(p + 1) + QLatin1Char('.') + found;
        }
        TextContext context;
        context.viewName = view.name;
        context.viewScale = ScaleText(view.scale);
        // "loaded" says only that the model's file exists, not that it was opened. A relative path
        // is taken from the drawing's folder, an absolute one stays as it is.
        const QString state = view.model.isEmpty() ? QStringLiteral("-")
                              : QFileInfo(QDir(folder).absoluteFilePath(view.model)).isFile() ? QStringLiteral("loaded")
                                                                                               : QStringLiteral("missing");
        // The stored point is the centre, the printed one the left edge and the top, with y
        // growing upward: centre 10, 8 and size 4, 2 give 10 - 4 / 2 = 8 and 8 + 2 / 2 = 9. A
        // label that PlainText cannot convert is printed raw.
        Print({QStringLiteral("view"), ss, QString::number(v + 1), view.name, QString::number(view.viewType),
               Number(view.scale), Number(view.centre[0] - view.size[0] / 2), Number(view.centre[1] + view.size[1] / 2),
               Number(view.size[0]), Number(view.size[1]), view.labelShown ? QStringLiteral("label") : QStringLiteral("-"),
               PlainText(view.label, context).ValueOr(view.label), parent,
               view.model.isEmpty() ? QStringLiteral("-") : view.model, state});
        for (qsizetype i = 0; i < view.sketches.size(); ++i)
            PrintSketch(ss, QStringLiteral("view ") + QString::number(v + 1), int(i + 1), view.sketches[i]);
    }
    for (qsizetype i = 0; i < sheet.dimensions.size(); ++i) {
        const DimensionData& dimension = sheet.dimensions[i];
        Print({QStringLiteral("dimension"), ss, QString::number(i + 1), QString::number(dimension.type),
               Number(dimension.value), dimension.text});
    }
    for (qsizetype i = 0; i < sheet.notes.size(); ++i) {
        const NoteData& note = sheet.notes[i];
        // The leader's view is looked for on this sheet alone; a general note, or a leader whose
        // view is not here, gets a dash.
        Print({QStringLiteral("note"), ss, QString::number(i + 1),
               note.leader ? QStringLiteral("leader") : QStringLiteral("general"), Number(note.at[0]),
               Number(note.at[1]), note.leader ? viewNumber(sheet, note.leader->view) : QStringLiteral("-"),
               SetNames(note.attributeSets), note.text});
        PrintAttributes(QStringLiteral("note:%1").arg(note.id), note.attributeSets);
    }
    for (qsizetype i = 0; i < sheet.balloons.size(); ++i) {
        const BalloonData& balloon = sheet.balloons[i];
        // One record for each value, so a balloon that holds none leaves no record, though it
        // still uses up its number.
        for (qsizetype j = 0; j < balloon.values.size(); ++j) {
            const BalloonValueData& value = balloon.values[j];
            const QString component = !value.file.isEmpty()          ? value.file
                                      : !value.virtualName.isEmpty() ? value.virtualName
                                                                      : QStringLiteral("-");
            Print({QStringLiteral("balloon"), ss, QString::number(i + 1), QString::number(j + 1),
                   BalloonItem(sheet, balloon, value, folder, content),
                   value.overrideValue.isEmpty() ? QStringLiteral("-") : value.overrideValue, component});
        }
    }
    // Indexed by the table's kind with no range check, so the words must stay in the order of that
    // enumeration, and a new kind needs a word here.
    static const char* const kTableKinds[] = {"custom", "hole", "revision"};
    for (qsizetype i = 0; i < sheet.tables.size(); ++i) {
        const TableData& table = sheet.tables[i];
        const QString ti = QString::number(i + 1);
        Print({QStringLiteral("table"), ss, ti, QString::fromLatin1(kTableKinds[int(table.kind)]),
               table.title.isEmpty() ? QStringLiteral("-") : table.title, QString::number(table.columns.size()),
               QString::number(table.rows.size())});
        // Row 0 is the header, made from the column titles; the table's own rows start at 1.
        for (qsizetype c = 0; c < table.columns.size(); ++c)
            Print({QStringLiteral("cell"), ss, ti, QStringLiteral("0"), QString::number(c + 1), table.columns[c].title});
        for (qsizetype r = 0; r < table.rows.size(); ++r) {
            for (qsizetype c = 0; c < table.rows[r].cells.size(); ++c)
                Print({QStringLiteral("cell"), ss, ti, QString::number(r + 1), QString::number(c + 1),
                       table.rows[r].cells[c]});
        }
        PrintAttributes(QStringLiteral("table:%1").arg(table.id), table.attributeSets);
    }
    for (qsizetype k = 0; k < sheet.partsLists.size(); ++k) {
        const PartsListData& list = sheet.partsLists[k];
        // Parts lists carry on the numbering of the tables: after two tables the first list is 2 +
        // 0 + 1 = 3, so a table number is unique on its sheet.
        const QString ti = QString::number(sheet.tables.size() + k + 1);
        // Working out the rows can fail. The list then keeps its record, with a dash for the row
        // count, and its header cells, and the row loop does not start.
        const auto rows = PartsListRowsOf(sheet, list, folder, content);
        Print({QStringLiteral("table"), ss, ti, QStringLiteral("parts"),
               list.title.isEmpty() ? QStringLiteral("-") : list.title, QString::number(list.columns.size()),
               rows ? QString::number(rows.Value().size()) : QStringLiteral("-")});
        for (qsizetype c = 0; c < list.columns.size(); ++c)
            Print({QStringLiteral("cell"), ss, ti, QStringLiteral("0"), QString::number(c + 1), list.columns[c].title});
        for (qsizetype r = 0; rows && r < rows.Value().size(); ++r) {
            const QStringList& cells = rows.Value()[r].cells;
            for (qsizetype c = 0; c < cells.size(); ++c)
                Print({QStringLiteral("cell"), ss, ti, QString::number(r + 1), QString::number(c + 1), cells[c]});
        }
    }
    for (qsizetype i = 0; i < sheet.symbols.size(); ++i) {
        const SymbolData& symbol = sheet.symbols[i];
        QString name = QStringLiteral("-");
        for (const SketchedSymbolDefinitionData& definition : drawing.sketchedSymbolDefinitions) {
            if (definition.id == symbol.definition)
                name = definition.name;
        }
        Print({QStringLiteral("symbol"), ss, QString::number(i + 1), name, Number(symbol.at[0]), Number(symbol.at[1])});
    }
}

// The definitions are printed whichever sheet is asked for. `wanted` picks a sheet by number or by
// full name, "2" or "Лист:2"; empty takes all sheets, and a text that fits none prints no sheet
// and reports nothing.
void PrintDrawing(const DrawingData& drawing, const QString& wanted, const QString& folder, const ContentOf& content)
{
    for (qsizetype i = 0; i < drawing.titleBlockDefinitions.size(); ++i) {
        const TitleBlockDefinitionData& definition = drawing.titleBlockDefinitions[i];
        bool used = false;
        for (const SheetData& sheet : drawing.sheets)
            used = used || (sheet.titleBlock && sheet.titleBlock->definition == definition.id);
        int prompted = 0;
        for (const TextBoxData& box : definition.sketch.textBoxes)
            prompted += PromptOf(box.text) ? 1 : 0;
        Print({QStringLiteral("definition"), QString::number(i + 1), definition.name,
               used ? QStringLiteral("used") : QStringLiteral("unused"), QString::number(prompted),
               QString::number(definition.sketch.textBoxes.size()), QString::number(definition.sketch.lines.size()),
               QString::number(definition.sketch.images.size())});
    }
    for (qsizetype s = 0; s < drawing.sheets.size(); ++s) {
        const SheetData& sheet = drawing.sheets[s];
        const QString ss = QString::number(s + 1);
        if (!wanted.isEmpty() && wanted != ss && wanted != SheetName(sheet, s + 1))
            continue;
        Print({QStringLiteral("sheet"), ss, SheetName(sheet, s + 1), QString::number(sheet.size),
               OrientationWord(sheet.orientation), Number(sheet.Width()), Number(sheet.Height()),
               sheet.id == drawing.activeSheet ? QStringLiteral("active") : QStringLiteral("-"),
               sheet.border ? QStringLiteral("border") : QStringLiteral("-"), TitleBlockName(drawing, sheet),
               sheet.excludeFromCount ? QStringLiteral("excluded") : QStringLiteral("-")});
        // The prompt texts are in the shared definition, the answers in the sheet's own title
        // block under the box's id. `k` counts the prompted boxes alone, so the numbers run
        // without gaps, and a prompt with no answer prints an empty field.
        if (const TitleBlockDefinitionData* definition =
                sheet.titleBlock ? drawing.FindDefinition(sheet.titleBlock->definition) : nullptr) {
            int k = 0;
            for (const TextBoxData& box : definition->sketch.textBoxes) {
                if (const auto code = PromptOf(box.text))
                    Print({QStringLiteral("prompt"), ss, QString::number(++k), box.text,
                           sheet.titleBlock->prompts.value(box.id)});
            }
        }
        for (qsizetype i = 0; i < sheet.sketches.size(); ++i)
            PrintSketch(ss, QStringLiteral("sheet"), int(i + 1), sheet.sketches[i]);
        PrintSheetObjects(drawing, sheet, ss, folder, content);
    }
}


} // namespace

// The folder of `fullName` is the base for the relative model paths in a drawing. `sheet` is the
// `wanted` of PrintDrawing and has no effect for other kinds, which get properties and attributes
// alone.
void PrintContent(const DocumentData& data, const QString& fullName, const QString& sheet, const ContentOf& content)
{
    PrintProperties(data);
    PrintAttributes(QStringLiteral("document"), data.attributeSets);
    if (data.kind == Kind::Drawing)
        PrintDrawing(data.drawing, sheet, QFileInfo(fullName).path(), content);
}

// --- parts and assemblies

namespace {

// Looks at the first derived link alone. A file that is not there outweighs the flags: a
// suppressed link whose file is gone is "missing", not "suppressed".
QString LinkWord(const PartData& part, const QString& folder)
{
    if (part.derived.isEmpty())
        return QStringLiteral("-");
    const DerivedData& link = part.derived.first();
    if (!QFileInfo(ResolvedPath(folder, link.file)).isFile())
        return QStringLiteral("missing");
    if (link.suppressed)
        return QStringLiteral("suppressed");
    return link.linked ? QStringLiteral("linked") : QStringLiteral("-");
}

} // namespace

// Covers parts and assemblies; a drawing prints nothing. `bom` and `browser` add their records for
// an assembly and are ignored for a part.
void PrintModel(const DocumentData& data, const QString& fullName, const ContentOf& content, bool bom, bool browser)
{
    const QString folder = QFileInfo(fullName).path();
    // A mass that cannot be worked out shows as a dash, and the rest is still printed.
    const auto mass = MassOf(data, folder, content);
    const QString massText = mass ? Number(mass.Value().mass) : QStringLiteral("-");
    if (data.kind == Kind::Part) {
        const PartData& part = data.part;
        Print({QStringLiteral("part"), part.material, Number(DensityOf(part)), Number(part.volume), massText,
               QString::number(part.bomStructure), part.family.value_or(QStringLiteral("-")),
               part.derived.isEmpty() ? QStringLiteral("-") : part.derived.first().file, LinkWord(part, folder)});
        for (qsizetype i = 0; i < part.workPoints.size(); ++i) {
            const WorkPointData& point = part.workPoints[i];
            Print({QStringLiteral("workpoint"), QString::number(i + 1), point.name, Number(point.at[0]),
                   Number(point.at[1]), Number(point.at[2]),
                   point.visible ? QStringLiteral("visible") : QStringLiteral("hidden"), SetNames(point.attributeSets)});
            PrintAttributes(QStringLiteral("workpoint:%1").arg(point.id), point.attributeSets);
        }
        return;
    }
    if (data.kind != Kind::Assembly)
        return;
    // byId below points into this copy's occurrence list, so the list must not change until the
    // function ends; the as_const loops keep Qt from detaching it while it is walked.
    AssemblyData assembly = data.assembly;
    Print({QStringLiteral("assembly"), QString::number(assembly.bomStructure),
           assembly.family.value_or(QStringLiteral("-")), massText, QString::number(assembly.occurrences.size())});
    const QList<qint64> order = BrowserOrder(assembly);
    QHash<qint64, const OccurrenceData*> byId; // the first of an id, as a search finds it
    for (const OccurrenceData& occurrence : std::as_const(assembly.occurrences)) {
        if (!byId.contains(occurrence.id))
            byId.insert(occurrence.id, &occurrence);
    }
    for (qsizetype i = 0; i < order.size(); ++i) {
        // Used without a null check, so each id from BrowserOrder must be that of an occurrence in
        // this assembly.
        const OccurrenceData& occurrence = *byId.value(order[i]);
        const bool isVirtual = occurrence.virtualDefinition.has_value();
        // A virtual occurrence has no file, so `content` is not asked. StructureOf gets null both
        // for it and for a model that could not be had, and the state word tells the two apart.
        const DocumentData* definition = isVirtual ? nullptr : content(ResolvedPath(folder, occurrence.file));
        const QString state = isVirtual     ? QStringLiteral("virtual")
                              : definition ? QStringLiteral("loaded")
                                           : QStringLiteral("missing");
        Print({QStringLiteral("occurrence"), QString::number(i + 1), occurrence.name,
               isVirtual ? QStringLiteral("virtual") : occurrence.file,
               QString::number(StructureOf(occurrence, definition)), state, SetNames(occurrence.attributeSets)});
        PrintAttributes(QStringLiteral("occurrence:%1").arg(occurrence.id), occurrence.attributeSets);
        // A virtual component has attributes in two places, on the occurrence and on its
        // definition; each goes out under its own label and id.
        if (isVirtual)
            PrintAttributes(QStringLiteral("virtual:%1").arg(occurrence.virtualDefinition->id),
                            occurrence.virtualDefinition->attributeSets);
    }
    if (bom) {
        const auto rows = BomRows(data, folder, content);
        // The names of each owner's virtual definitions, the last of an id.
        QHash<QString, QHash<qint64, QString>> virtualNames;
        const QDir relative(folder);
        // When the rows cannot be worked out, an empty list takes their place and no bomrow is
        // printed.
        for (const BomRowData& row : rows ? rows.Value() : QList<BomRowData>()) {
            QString what;
            // 0 marks a row of a real file, shown from the assembly's folder: /a/b/parts/x.ipt
            // with folder /a/b becomes parts/x.ipt.
            if (!row.virtualId) {
                what = relative.relativeFilePath(row.file);
            } else {
                auto names = virtualNames.find(row.owner);
                // The owner's occurrences are searched at its first virtual row and the names kept
                // for later rows. The entry goes in before the owner is looked up, so one that
                // cannot be had is also asked for once only, and its rows get an empty name.
                if (names == virtualNames.end()) {
                    names = virtualNames.insert(row.owner, {});
                    const DocumentData* owner = row.owner.isEmpty() ? &data : content(row.owner);
                    const QList<OccurrenceData> none;
                    for (const OccurrenceData& occurrence : owner ? owner->assembly.occurrences : none) {
                        if (occurrence.virtualDefinition)
                            names->insert(occurrence.virtualDefinition->id, occurrence.virtualDefinition->displayName);
                    }
                }
                what = names->value(row.virtualId);
            }
            Print({QStringLiteral("bomrow"), row.item, row.quantity, what});
        }
    }
    if (browser) {
        // One counter runs through folders and their contents. Occurrence A, then folder F with B
        // and C, gives 1 A, 2 F, 3 B and 4 C, with level 1 for A and F and level 2 for B and C.
        int position = 0;
        // Unlike the occurrence loop, this bears an id with no occurrence and gives an empty name.
        const auto name = [&byId](qint64 id) {
            const OccurrenceData* occurrence = byId.value(id, nullptr);
            return occurrence ? occurrence->name : QString();
        };
        // Without a stored arrangement the browser is a flat list in the order found above, and
        // the loop after it has nothing to walk.
        if (assembly.browser.isEmpty()) {
            for (qint64 id : order)
                Print({QStringLiteral("browser"), QString::number(++position), QStringLiteral("1"),
                       QStringLiteral("occurrence"), name(id)});
        }
        for (const BrowserEntryData& entry : std::as_const(assembly.browser)) {
            // An empty folder name marks a single occurrence at the top level.
            if (entry.folder.isEmpty()) {
                Print({QStringLiteral("browser"), QString::number(++position), QStringLiteral("1"),
                       QStringLiteral("occurrence"), name(entry.occurrence)});
                continue;
            }
            Print({QStringLiteral("browser"), QString::number(++position), QStringLiteral("1"), QStringLiteral("folder"),
                   entry.folder});
            for (qint64 id : entry.nodes)
                Print({QStringLiteral("browser"), QString::number(++position), QStringLiteral("2"),
                       QStringLiteral("occurrence"), name(id)});
        }
    }
}

} // namespace inventor
