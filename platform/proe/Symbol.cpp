/*
 * Reads and edits symbol definitions, their entities and the placed symbol instances inside a
 * drawing's model data. Handles keep ids, not pointers, so a member first looks its record up
 * again and returns the error when that fails. Groups live as a nested tree in the definition,
 * while an instance stores its chosen groups as slash-separated paths; GroupPaths turns groups
 * into paths and GroupAt turns them back. An instance's text values are stored by position, in the
 * order of the definition's variable texts, so both directions need the definition at hand.
 * StoredSymbol does the checking and conversion before Modify replaces anything.
 */
#include "platform/proe/Symbol.h"

namespace proe {

// Compares the whole tree beneath the group, since the sub-group lists are compared with this same
// operator. The order of sub-groups counts: two groups with the same sub-groups listed differently
// are unequal.
bool SymbolGroup::operator==(const SymbolGroup& other) const
{
    return Name == other.Name && Parent == other.Parent && SubGroups == other.SubGroups;
}

namespace {

// The entity of that id among the model's symbol definitions, or null.
const EntityData* EntityOf(const ModelData& data, qint64 id)
{
    // An entity handle carries no definition id, so all the definitions of the model are searched.
    // This relies on entity ids being unique across definitions, which AddItem keeps by drawing
    // them from the model's own NewId. The pointer returned points into the definition's list and
    // must not be held across a change to it.
    for (const SymbolDefinitionData& definition : data.definitions) {
        for (const EntityData& entity : definition.entities) {
            if (entity.id == id)
                return &entity;
        }
    }
    return nullptr;
}

// Copies the group with everything below it. Parent is the bare name of the group directly above,
// not a path: for a/b/c, the group c gets the parent "b".
SymbolGroup FromGroupData(const GroupData& group, const QString& parent)
{
    SymbolGroup result{group.name, parent, {}};
    for (const GroupData& sub : group.groups)
        result.SubGroups.append(FromGroupData(sub, group.name));
    return result;
}

// The path of the group named so under a parent named so, searched
// depth-first; empty when none.
QString FindGroupPath(const QList<GroupData>& groups, const SymbolGroup& wanted, const QString& parent, const QString& prefix)
{
    for (const GroupData& group : groups) {
        const QString path = prefix.isEmpty() ? group.name : prefix + QLatin1Char('/') + group.name;
        // Only the name and the direct parent's name decide the match; SubGroups is not compared.
        // Top-level groups are searched with an empty parent, the same value FromGroupData gives
        // them. For b inside a, the first pass builds the path "a", the recursion tests b with
        // parent "a" and returns "a/b".
        if (group.name == wanted.Name && parent == wanted.Parent)
            return path;
        if (const QString found = FindGroupPath(group.groups, wanted, group.name, path); !found.isEmpty())
            return found;
    }
    return QString();
}

// Copies the fields whatever the curve is. Those that do not belong to the curve hold what the
// stored record has, so a caller looks at Curve before using the others.
EntityDescription FromEntityData(const EntityData& entity)
{
    EntityDescription description;
    description.Curve = entity.curve;
    description.Start = entity.line[0];
    description.End = entity.line[1];
    description.Center = entity.at;
    description.Radius = entity.radius;
    description.StartAngle = entity.start;
    description.EndAngle = entity.end;
    description.Color = entity.color;
    description.Group = entity.group;
    return description;
}

} // namespace

// Goes down one tree level for each name in the path. For "a/b" it finds a among the top-level
// groups, moves to a's groups with parent "a", finds b there and returns it with its sub-groups. A
// name missing at its level ends the search with none, even if a group of that name exists
// elsewhere.
std::optional<SymbolGroup> GroupAt(const SymbolDefinitionData& definition, const QString& path)
{
    const QStringList names = path.split(QLatin1Char('/'));
    const QList<GroupData>* level = &definition.groups;
    QString parent;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const auto found = std::find_if(level->begin(), level->end(), [&](const GroupData& group) { return group.name == names[i]; });
        if (found == level->end())
            return std::nullopt;
        if (i + 1 == names.size())
            return FromGroupData(*found, parent);
        parent = found->name;
        level = &found->groups;
    }
    // Splitting yields at least one name, and the last name returns inside the loop, so control
    // does not normally get here.
    return std::nullopt;
}

// One group that is not found fails the whole call, so a caller gets either the complete choice or
// none of it. Paths keep the order of the groups given, and a repeated group is stored once.
// Sub-groups get no path of their own here; GroupAt brings them back with their parent.
Result<QStringList> GroupPaths(const SymbolDefinitionData& definition, const QList<SymbolGroup>& groups)
{
    QStringList paths;
    for (const SymbolGroup& group : groups) {
        const QString path = FindGroupPath(definition.groups, group, QString(), QString());
        if (path.isEmpty())
            return Failure(QStringLiteral("the group '%1' is not of the definition %2").arg(group.Name, definition.name));
        if (!paths.contains(path))
            paths.append(path);
    }
    return paths;
}

// The id is known from the handle, but it is returned only if the entity is still there, so a
// handle to a removed entity reports deletion instead of a stale number.
Result<qint64> Entity::ID() const
{
    auto model = Enter(QStringLiteral("Entity.ID"));
    if (!model)
        return model.Error();
    if (!EntityOf(model.Value()->data, m_id))
        return Failure(cadsession::kDeleted);
    return m_id;
}

Result<EntityDescription> Entity::GetInstructions() const
{
    auto model = Enter(QStringLiteral("Entity.GetInstructions"));
    if (!model)
        return model.Error();
    const EntityData* entity = EntityOf(model.Value()->data, m_id);
    if (!entity)
        return Failure(cadsession::kDeleted);
    return FromEntityData(*entity);
}

// Starts with one entry for each variable text, each with an empty value, so the caller fills in
// values without having to know the names. The link, model and definition id are remembered
// because Modify compares the last two with the instance's own.
Result<SymbolInstructions> SymbolInstructions::Create(const SymbolDefinition& definition)
{
    auto names = definition.VariableTexts();
    if (!names)
        return names.Error();
    SymbolInstructions instructions;
    instructions.m_link = definition.LinkOf();
    instructions.m_model = definition.ModelId();
    instructions.m_definition = definition.ItemId();
    for (const QString& name : names.Value())
        instructions.TextValues.append({name, QString()});
    return instructions;
}

std::optional<SymbolDefinition> SymbolInstructions::Definition() const
{
    // Definition id 0 means the instructions were made by default construction and belong to no
    // definition.
    if (!m_definition)
        return std::nullopt;
    return SymbolDefinition(m_link, m_model, m_definition);
}

Result<std::pair<OpenModel*, SymbolDefinitionData*>> SymbolDefinition::Data(const char* member) const
{
    return Entering("Definition", member, {}, [this](ModelData& data) { return data.FindDefinition(m_id); });
}

Result<qint64> SymbolDefinition::ID() const { return Once(Data("ID"), m_id); }

Result<DefinitionDescription> SymbolDefinition::GetInstructions() const
{
    auto definition = Data("GetInstructions");
    if (!definition)
        return definition.Error();
    const SymbolDefinitionData& data = *definition.Value().second;
    // Only the name, height and attachments come from the record; the other options of the
    // description keep their defaults.
    DefinitionDescription description = DefinitionDescription::Create(data.name);
    description.Height = data.height;
    for (const DefinitionAttachData& attachment : data.attachments)
        description.Attachments.append({attachment.kind, attachment.at});
    return description;
}

Result<QList<SymbolGroup>> SymbolDefinition::ListGroups() const
{
    auto definition = Data("ListGroups");
    if (!definition)
        return definition.Error();
    QList<SymbolGroup> groups;
    for (const GroupData& group : definition.Value().second->groups)
        groups.append(FromGroupData(group, QString()));
    return groups;
}

Result<QStringList> SymbolDefinition::VariableTexts() const { return FieldOf(Data("VariableTexts"), &SymbolDefinitionData::variableTexts); }

Result<Sequence<Entity>> SymbolDefinition::ListItems(int kind) const
{
    auto definition = Data("ListItems");
    if (!definition)
        return definition.Error();
    QList<Entity> entities;
    // The definition is entered before the kind is looked at, so an unknown kind gives an empty
    // sequence only when the definition itself can be reached.
    if (kind == kDetailEntity) {
        for (const EntityData& entity : definition.Value().second->entities)
            entities.append(Entity(m_link, m_document, entity.id));
    }
    return Sequence<Entity>(m_link, entities);
}

Result<Entity> SymbolDefinition::AddItem(const EntityDescription& entity) const
{
    auto definition = Data("AddItem");
    if (!definition)
        return definition.Error();
    auto [model, data] = definition.Value();
    // The checks all come before NewId and the append, so a refused description leaves the
    // definition as it was.
    if (entity.Curve != kCurveLine && entity.Curve != kCurveCircle && entity.Curve != kCurveArc)
        return MemberFailure(QStringLiteral("AddItem"), QStringLiteral("curve %1 not supported").arg(entity.Curve));
    // Written as a negated comparison so that a NaN radius is refused along with zero and negative
    // ones.
    if (entity.Curve != kCurveLine && !(entity.Radius > 0))
        return MemberFailure(QStringLiteral("AddItem"), QStringLiteral("a circle or an arc has a positive radius"));
    if (!entity.Group.isEmpty() && !GroupAt(*data, entity.Group))
        return MemberFailure(QStringLiteral("AddItem"), QStringLiteral("the group '%1' is not of the definition %2").arg(entity.Group, data->name));
    EntityData stored;
    stored.id = model->data.NewId();
    stored.curve = entity.Curve;
    // Only the fields the curve uses are stored: end points for a line, centre and radius for a
    // circle, and the two angles as well for an arc. Whatever else the caller filled in is
    // dropped.
    if (entity.Curve == kCurveLine) {
        stored.line = {entity.Start, entity.End};
    } else {
        stored.at = entity.Center;
        stored.radius = entity.Radius;
        if (entity.Curve == kCurveArc) {
            stored.start = entity.StartAngle;
            stored.end = entity.EndAngle;
        }
    }
    stored.color = entity.Color;
    stored.group = entity.Group;
    data->entities.append(stored);
    m_session->ContentChanged(*model);
    return Entity(m_link, m_document, stored.id);
}

Result<Note> SymbolDefinition::AddNote(const NoteInstructions& note) const
{
    auto definition = Data("AddNote");
    if (!definition)
        return definition.Error();
    auto [model, data] = definition.Value();
    // The note goes into the model's common note list, not into the definition; its definition id
    // is what ties it to this one. It takes the definition's sheet.
    NoteData stored;
    stored.id = model->data.NewId();
    stored.sheet = data->sheet;
    stored.definition = data->id;
    stored.lines = ToTextLines(note.Lines());
    stored.displayed = note.IsDisplayed;
    stored.color = note.Color;
    // Values outside 0 to 2 are pulled to the nearest end instead of refused: 5 becomes 2 and -1
    // becomes 0.
    stored.justification = std::clamp(note.Justification, 0, 2);
    stored.angle = note.TextAngle;
    stored.attach.at = note.Leader.ItemAttachment.Point;
    model->data.notes.append(stored);
    m_session->ContentChanged(*model);
    return Note(m_link, m_document, stored.id);
}

Status SymbolDefinition::Delete() const { return Removing(Data("Delete"), &ModelData::definitions, true); }

// An instance can be built from an item of another kind, whose id might match something unrelated.
// The kind is therefore checked first, and a wrong one counts as not found.
Result<std::pair<OpenModel*, SymbolData*>> SymbolInstance::Data(const char* member, const QString& argument) const
{
    return Entering("Symbol", member, argument, [this](ModelData& data) {
        return m_owner == kItemSymbolInstance ? data.FindSymbol(m_id) : nullptr;
    });
}

Result<bool> SymbolInstance::IsDisplayed() const { return FieldOf(Data("IsDisplayed"), &SymbolData::displayed); }

Result<SymbolInstructions> SymbolInstance::GetInstructions(bool) const
{
    auto symbol = Data("GetInstructions");
    if (!symbol)
        return symbol.Error();
    const auto [model, data] = symbol.Value();
    const SymbolDefinitionData* definition = model->data.FindDefinition(data->definition);
    SymbolInstructions instructions;
    instructions.m_link = m_link;
    instructions.m_model = m_document;
    instructions.m_definition = data->definition;
    instructions.IsDisplayed = data->displayed;
    instructions.Placement.ItemAttachment = FromAttachData(m_link, *model, data->attach);
    for (const AttachData& leader : data->leaders)
        instructions.Placement.Leaders.append(FromAttachData(m_link, *model, leader));
    // Stored values may be fewer than the variable texts, because StoredSymbol cuts trailing empty
    // ones. QList::value gives an empty string past the end, so each name still gets an entry.
    for (qsizetype i = 0; i < definition->variableTexts.size(); ++i)
        instructions.TextValues.append({definition->variableTexts[i], data->values.value(i)});
    // A non-empty path list marks an explicit choice; otherwise GroupOption keeps its default.
    if (!data->groups.isEmpty()) {
        instructions.GroupOption = kGroupsExplicit;
        for (const QString& path : data->groups) {
            // A stored path that no longer leads to a group is left out, and the rest are still
            // returned.
            if (const auto group = GroupAt(*definition, path))
                instructions.Groups.append(*group);
        }
    }
    return instructions;
}

// Takes the symbol by value and returns the altered copy, so fields not set here, such as the
// definition id, carry over and a failure leaves the caller's record untouched.
Result<SymbolData> StoredSymbol(const SessionState& state, const OpenModel& drawing, const SymbolInstructions& instructions,
                                SymbolData symbol, const QString& member)
{
    const SymbolDefinitionData* definition = drawing.data.FindDefinition(symbol.definition);
    if (!definition)
        return MemberFailure(member, QStringLiteral("the definition is not of this drawing"));
    if (instructions.GroupOption != kGroupsAsDefined && instructions.GroupOption != kGroupsExplicit)
        return MemberFailure(member, QStringLiteral("group option %1 not supported").arg(instructions.GroupOption));
    symbol.displayed = instructions.IsDisplayed;
    symbol.attach = ToAttachData(state, drawing, instructions.Placement.ItemAttachment);
    symbol.leaders.clear();
    for (const Attachment& leader : instructions.Placement.Leaders)
        symbol.leaders.append(ToAttachData(state, drawing, leader));
    symbol.values.clear();
    // Walks the definition's names, not the caller's list, so values land in definition order. A
    // name the caller omits gets an empty value, a name the definition lacks is ignored, and of
    // repeated names the last one wins.
    for (const QString& name : definition->variableTexts) {
        QString value;
        for (const VariableText& text : instructions.TextValues) {
            if (text.Name == name)
                value = text.Value;
        }
        symbol.values.append(value);
    }
    // Only trailing empties are cut, since a value's position says which text it belongs to. The
    // values "", "x", "" become "", "x".
    while (!symbol.values.isEmpty() && symbol.values.last().isEmpty())
        symbol.values.removeLast();
    // Cleared for both options, so going back to the groups as defined drops an earlier explicit
    // choice.
    symbol.groups.clear();
    if (instructions.GroupOption == kGroupsExplicit) {
        auto paths = GroupPaths(*definition, instructions.Groups);
        if (!paths)
            return MemberFailure(member, paths.Description());
        symbol.groups = paths.Value();
    }
    return symbol;
}

Status SymbolInstance::Modify(const SymbolInstructions& instructions) const
{
    auto symbol = Data("Modify");
    if (!symbol)
        return symbol.Error();
    const auto [model, data] = symbol.Value();
    // Values and groups only make sense for the definition they were made for, so the model and
    // the definition id must both match.
    if (instructions.m_model != m_document || instructions.m_definition != data->definition)
        return MemberFailure(QStringLiteral("Modify"), QStringLiteral("the instructions are of another definition"));
    auto changed = StoredSymbol(m_session->State(), *model, instructions, *data, QStringLiteral("Modify"));
    if (!changed)
        return changed.Error();
    return Replacing(*model, *data, changed.Value(), kItemSymbolInstance);
}

Status SymbolInstance::Delete() const { return Removing(Data("Delete"), &ModelData::symbols, true); }

Status SymbolInstance::Show() const { return Counting(Data("Show"), &ProeExtra::repaints); }

Result<QList<SymbolGroup>> SymbolInstance::ListGroups(int option) const
{
    auto symbol = Data("ListGroups");
    if (!symbol)
        return symbol.Error();
    if (option != 1)
        return MemberFailure(QStringLiteral("ListGroups"), QStringLiteral("option %1 not supported").arg(option));
    const auto [model, data] = symbol.Value();
    QList<SymbolGroup> groups;
    // With no explicit choice stored there are no paths, and the result is an empty list.
    for (const QString& path : data->groups) {
        if (const auto group = GroupAt(*model->data.FindDefinition(data->definition), path))
            groups.append(*group);
    }
    return groups;
}

} // namespace proe
