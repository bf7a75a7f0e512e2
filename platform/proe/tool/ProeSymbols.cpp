/*
 * Builds a table of symbol definitions in memory and writes each one to a folder as a file of its
 * own. Catalogue makes the rows, Definition turns a row into the data of one symbol file, and
 * WriteSymbolCatalogue sends that through the symbol writer to disk. The name list and the written
 * files both come from the same table, so they cannot differ. Nothing is kept between calls: the
 * table is built anew on each one.
 */
#include "platform/proe/tool/ProeSymbols.h"

#include "platform/cadsession/Files.h"
#include "platform/proe/ModelWriter.h"

#include <QDir>

namespace proe {
namespace {

// One row of the table. The name serves twice, as the definition's name and as the stem of its
// file name; an empty list of texts or groups means that the definition has none.
struct Entry {
    QString name;
    QStringList texts;
    QList<GroupData> groups;
};

// A group whose sub-groups are `names`.
GroupData Group(const QString& name, const QStringList& names = {})
{
    // Two levels at most: the sub-groups made here have none of their own, and Definition looks no
    // deeper than this.
    GroupData group{name, {}};
    for (const QString& sub : names)
        group.groups.append({sub, {}});
    return group;
}

// Both ends are included when the step meets them: Numbers(2, 50, 2) gives the 25 texts "2", "4"
// to "50". The step must be above zero, or the loop would not come to its end.
QStringList Numbers(int from, int to, int step = 1)
{
    QStringList numbers;
    for (int n = from; n <= to; n += step)
        numbers.append(QString::number(n));
    return numbers;
}

// The rows in the order in which their files are written. The adapter finds definitions, groups
// and texts by these names, so their spelling must stay letter for letter as it is here and in the
// adapter.
QList<Entry> Catalogue()
{
    // The roughness signs: type, shelf length (even millimetres), drawn around the contour or not.
    const QList<GroupData> roughness{Group(QStringLiteral("TYPE"), Numbers(0, 2)),
                                     Group(QStringLiteral("LENGHT"), Numbers(2, 50, 2)),
                                     Group(QStringLiteral("CONTOUR"), Numbers(0, 1))};
    // Hole groups 1 to 9, each with its diameters up to 30.
    QList<GroupData> holes;
    // Nine groups of 30 sub-groups each, 270 in all, carried by the single HOLMAR_HOLE definition.
    for (const QString& group : Numbers(1, 9))
        holes.append(Group(group, Numbers(1, 30)));
    QList<Entry> entries;
    // The shelves without a side, which the adapter does not build.
    for (const QString& length : Numbers(2, 50, 2))
        entries.append({QStringLiteral("HOLMAR_LEADER_") + length, {}, {}});
    // These 18 rows follow the 25 leaders added above, which makes 43 files.
    entries.append({
        {QStringLiteral("HOLMAR_BY_CONTOUR"), {}, {}},
        {QStringLiteral("HOLMAR_MARK_MARK"), {}, {}},
        {QStringLiteral("HOLMAR_SURFACE_1"), {}, roughness},
        {QStringLiteral("HOLMAR_SURFACE_2"), {}, roughness},
        {QStringLiteral("HOLMAR_SURFACE_3"), {}, roughness},
        {QStringLiteral("HOLMAR_SURFACE_CONER"), {}, roughness},
        // The lay directions of the roughness sign, one group each.
        {QStringLiteral("HOLMAR_SURFACE_DIRECTION"), {},
         {Group(QStringLiteral("=")), Group(QStringLiteral("⊥")), Group(QStringLiteral("X")), Group(QStringLiteral("M")),
          Group(QStringLiteral("C")), Group(QStringLiteral("R")), Group(QStringLiteral("P"))}},
        {QStringLiteral("HOLMAR_SURFACE_OTHER"), {}, {}},
        {QStringLiteral("HOLMAR_HOLE"), {QStringLiteral("EDGE_ID")}, holes},
        {QStringLiteral("HOLMAR_VIEW_ROTATED"), {}, {}},
        {QStringLiteral("HOLMAR_VIEW_UNFOLDED"), {}, {}},
        {QStringLiteral("HOLMAR_VIEW_DIRECTION"), {QStringLiteral("NAME")},
         {Group(QStringLiteral("10"), {QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")})}},
        {QStringLiteral("HOLMAR_VIEW_NAME"), {QStringLiteral("NAME")},
         {Group(QStringLiteral("LEFT")), Group(QStringLiteral("RIGHT"))}},
        {QStringLiteral("HOLMAR_ITEM_TEXT"), {QStringLiteral("POZ")}, {}},
        {QStringLiteral("HOLMAR_ITEM_TEXT_L"), {QStringLiteral("POZ")}, {}},
        {QStringLiteral("HOLMAR_ITEM_TEXT_R"), {QStringLiteral("POZ")}, {}},
        {QStringLiteral("HOLMAR_ITEM_ELBOW"), {QStringLiteral("POZ"), QStringLiteral("NAME")}, {}},
        {QStringLiteral("HOLMAR_ITEM_LEADER"), {}, {}},
    });
    return entries;
}

// A definition of the entry: the origin attachment and one 10-mm line,
// in the first group's first sub-group when it has groups.
SymbolFileData Definition(const Entry& entry)
{
    SymbolFileData file;
    SymbolDefinitionData& definition = file.definition;
    definition.name = entry.name;
    definition.height = 5;
    definition.variableTexts = entry.texts;
    definition.attachments = {{0, {0, 0}}};
    definition.groups = entry.groups;
    EntityData line;
    // Taking the id from the file's own counter leaves nextId past it, so the counter never names
    // an id already in use.
    line.id = file.nextId++;
    line.line = {{{0, 0}, {10, 0}}};
    // The group is written as a path. HOLMAR_HOLE puts its line in "1/1" and HOLMAR_SURFACE_1 in
    // "TYPE/0"; HOLMAR_SURFACE_DIRECTION, whose groups have no sub-groups, uses "=" alone. Without
    // groups the line's group stays as it was made.
    if (!entry.groups.isEmpty()) {
        const GroupData& first = entry.groups.first();
        line.group = first.groups.isEmpty() ? first.name : first.name + QLatin1Char('/') + first.groups.first().name;
    }
    definition.entities = {line};
    return file;
}

} // namespace

QStringList SymbolCatalogueNames()
{
    QStringList names;
    for (const Entry& entry : Catalogue())
        names.append(entry.name);
    return names;
}

// Stops at the first file that cannot be saved and returns that reason; the files written before
// it stay in the folder. A folder that exists already is no failure, since mkpath succeeds on it.
cadsession::Status WriteSymbolCatalogue(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return cadsession::Failure(folder + QStringLiteral(": cannot make the folder"));
    for (const Entry& entry : Catalogue()) {
        const QString path = QDir(folder).filePath(entry.name + QStringLiteral(".sym.1"));
        if (const cadsession::Status saved = cadsession::SaveBytes(path, WriteSymbol(Definition(entry))); !saved)
            return saved;
    }
    return cadsession::Success();
}

} // namespace proe
