/*
 * Keeps the content of a model consistent and turns its codes into sizes, file words and text.
 * Lists in ModelData refer to each other by id rather than by pointer, so a removal leaves
 * dangling ids until PruneReferences clears them, and a move reaches attached items only through
 * MoveOffsetItems. Handle::Replacing calls the two in that order after it has stored the changed
 * item, then reports the content change. HasItem is the test both layers and attachments are
 * pruned by. The functions for papers, parameters and kinds are plain look-ups without state.
 */
#include "platform/proe/ProeModel.h"

#include "platform/cadsession/SessionState.h"

#include <QLocale>

#include <algorithm>

namespace proe {
namespace {

// The model kinds: their words in records and in the manifest, and their
// file extensions.
struct KindRow {
    Kind kind;
    const char* word;
    const char* extension;
};
// Read in both directions: from a kind to its word or extension, and back. A new kind needs its
// row here, or neither direction knows it.
const KindRow kKinds[] = {
    {Kind::Assembly, "assembly", "asm"},
    {Kind::Part, "part", "prt"},
    {Kind::Drawing, "drawing", "drw"},
    {Kind::Format, "format", "frm"},
};

} // namespace

// QList compares its elements with this same operator, so the comparison descends into nested
// groups and ends at those with no subgroups.
bool GroupData::operator==(const GroupData& other) const { return name == other.name && groups == other.groups; }

// Searches by the sheet's number, not by its place in the list; with a duplicate number the first
// wins. The pointer goes into `sheets`, so it holds only until that list changes.
SheetData* ModelData::FindSheet(int number)
{
    for (SheetData& sheet : sheets) {
        if (sheet.number == number)
            return &sheet;
    }
    return nullptr;
}

QString ParamTypeWord(ParamType type)
{
    switch (type) {
    case ParamType::Text: return QStringLiteral("text");
    case ParamType::Bool: return QStringLiteral("bool");
    case ParamType::Double: return QStringLiteral("double");
    case ParamType::Int: return QStringLiteral("int");
    }
    return QString();
}

double TextLineHeight(const TextLine& line, double fallback)
{
    double height = 0;
    for (const TextData& run : line)
        height = std::max(height, run.height);
    return height > 0 ? height : fallback;
}

QString ParameterText(const ParameterData& parameter)
{
    switch (parameter.type) {
    case ParamType::Text: return parameter.text;
    case ParamType::Bool: return parameter.boolean ? QStringLiteral("True") : QStringLiteral("False");
    // The shortest digits that read back as the same double: 1.5 gives "1.5" and 2.0 gives "2",
    // with a point as decimal sign whatever the locale.
    case ParamType::Double: return QString::number(parameter.number, 'g', QLocale::FloatingPointShortest);
    // An int is kept in the double `number`; the cast drops the fraction and avoids an exponent in
    // the text.
    case ParamType::Int: return QString::number(qint64(parameter.number));
    }
    return QString();
}

bool ModelData::HasItem(int kind, qint64 id) const
{
    // The cast only gives access to the finders that have no const form; nothing is changed
    // through it.
    ModelData& data = const_cast<ModelData&>(*this);
    switch (kind) {
    case kItemLayer: return data.FindLayer(id);
    case kItemDimension: return data.FindDimension(id);
    case kItemTable: return data.FindTable(id);
    case kItemDetailNote: return data.FindNote(id);
    case kItemSymbolInstance: return data.FindSymbol(id);
    // Planes and axes share one list, so the kind must match as well as the id.
    case kItemDatumPlane:
    case kItemDatumAxis:
        return std::any_of(datums.begin(), datums.end(), [&](const DatumData& datum) { return datum.id == id && datum.kind == kind; });
    // A datum also counts as a feature: a plane with id 7 is found as (kItemDatumPlane, 7) and as
    // (kItemFeature, 7), but not as (kItemDatumAxis, 7).
    case kItemFeature:
        return FindById(data.components, id) || std::any_of(datums.begin(), datums.end(), [id](const DatumData& datum) { return datum.id == id; });
    case kItemEdge: return FindById(data.edges, id);
    case kItemSurface: return FindById(data.surfaces, id);
    case kItemModelNote: return FindById(data.modelNotes, id);
    case -3: return FindById(data.definitions, id); // a symbol definition's handle
    case -6: // an entity of a definition
        return std::any_of(definitions.begin(), definitions.end(), [id](const SymbolDefinitionData& definition) {
            return std::any_of(definition.entities.begin(), definition.entities.end(),
                               [id](const EntityData& entity) { return entity.id == id; });
        });
    default: return false;
    }
}

// The order matters: items are removed first, and only then are layers and attachments checked, so
// these also let go of what was removed in the steps before them.
void ModelData::PruneReferences()
{
    for (TableData& table : tables)
        table.cells.removeIf([this](const CellData& cell) { return !FindNote(cell.note); });
    // A cell note lives only while its table exists and one of that table's cells still names it.
    // A note with `cellOf` 0 is no cell note and stays.
    notes.removeIf([this](const NoteData& note) {
        if (!note.cellOf)
            return false;
        const TableData* table = FindTable(note.cellOf);
        return !table || std::none_of(table->cells.begin(), table->cells.end(),
                                      [&note](const CellData& cell) { return cell.note == note.id; });
    });
    dimensions.removeIf([this](const DimensionData& dimension) { return !FindView(dimension.view); });
    // A definition's notes and instances go with it.
    notes.removeIf([this](const NoteData& note) { return note.definition && !FindDefinition(note.definition); });
    symbols.removeIf([this](const SymbolData& symbol) { return !FindDefinition(symbol.definition); });
    for (LayerData& layer : layers)
        layer.items.removeIf([this](const std::array<qint64, 2>& item) { return !HasItem(int(item[0]), item[1]); });
    // A lost view is merely cleared, while a lost item makes the attachment free. `at` is kept in
    // both cases, so the note or symbol stays where it was. A reference with a root points into
    // another model, which cannot be checked here, and is left alone.
    const auto loosen = [this](AttachData& attach) {
        if (attach.view && !FindView(attach.view))
            attach.view = 0;
        if (attach.to && attach.to->view && !FindView(attach.to->view))
            attach.to->view = 0;
        if (attach.to && attach.to->root.isEmpty() && !HasItem(attach.to->kind, attach.to->id)) {
            attach.to.reset();
            attach.type = kAttachFree;
        }
    };
    for (NoteData& note : notes) {
        loosen(note.attach);
        for (AttachData& leader : note.leaders)
            loosen(leader);
    }
    for (SymbolData& symbol : symbols) {
        loosen(symbol.attach);
        for (AttachData& leader : symbol.leaders)
            loosen(leader);
    }
}

// Notes and symbols move by their own attach point; leaders stay. Each item moves at most once, so
// a ring of offsets ends too.
void ModelData::MoveOffsetItems(int kind, qint64 id, const Point& delta)
{
    if (delta == Point{0, 0})
        return;
    // Starts with the item the caller has already moved, so that it is not shifted a second time.
    QList<std::array<qint64, 2>> moved{{kind, id}};
    const auto follows = [&moved](const AttachData& attach) {
        return attach.type == kAttachOffset && attach.to && attach.to->root.isEmpty() &&
               moved.contains(std::array<qint64, 2>{attach.to->kind, attach.to->id});
    };
    const auto move = [&](AttachData& attach, int itemKind, qint64 itemId) {
        const std::array<qint64, 2> item{itemKind, itemId};
        if (moved.contains(item) || !follows(attach))
            return false;
        attach.at = {attach.at[0] + delta[0], attach.at[1] + delta[1]};
        moved.append(item);
        return true;
    };
    // Until no item follows one that moved.
    for (bool any = true; any;) {
        any = false;
        for (NoteData& note : notes)
            any = move(note.attach, kItemDetailNote, note.id) || any;
        for (SymbolData& symbol : symbols)
            any = move(symbol.attach, kItemSymbolInstance, symbol.id) || any;
    }
}

Point PaperSize(const SheetData& sheet)
{
    Point size{sheet.width, sheet.height};
    switch (sheet.paper) {
    case kPaperA4: size = {210, 297}; break;
    case kPaperA3: size = {297, 420}; break;
    case kPaperA2: size = {420, 594}; break;
    case kPaperA1: size = {594, 841}; break;
    case kPaperA0: size = {841, 1189}; break;
    // A user paper returns before the turn below: its width and height are taken as given,
    // whatever the orientation. An A3 in landscape goes from 297 x 420 to 420 x 297.
    default: return size;
    }
    // The table gives portrait; landscape turns it.
    if (sheet.orientation == kLandscape)
        std::swap(size[0], size[1]);
    return size;
}

QString PaperName(int paper)
{
    switch (paper) {
    case kPaperA4: return QStringLiteral("A4");
    case kPaperA3: return QStringLiteral("A3");
    case kPaperA2: return QStringLiteral("A2");
    case kPaperA1: return QStringLiteral("A1");
    case kPaperA0: return QStringLiteral("A0");
    default: return QStringLiteral("user");
    }
}

QString KindWord(Kind kind) { return cadsession::KindWord(kKinds, kind, &KindRow::word); }
QString KindExtension(Kind kind) { return cadsession::KindWord(kKinds, kind, &KindRow::extension); }

std::optional<Kind> KindOfExtension(const QString& extension)
{
    // Letter case is ignored for extensions, so "PRT" gives Part.
    return cadsession::KindWhere(kKinds, &KindRow::extension, extension, Qt::CaseInsensitive);
}

std::optional<Kind> KindOfWord(const QString& word) { return cadsession::KindWhere(kKinds, &KindRow::word, word); }

} // namespace proe
