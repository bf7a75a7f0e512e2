#pragma once
// Symbol definitions (detail kind 2) with their groups, variable texts and
// entities (detail kind 6), and symbol instances (item kind 19, detail
// kind 3) with their instructions as values: the definition, the shown
// flag, the placement, the variable texts' values in definition order and
// the group choice (option 1 as defined, 3 an explicit list).
#include "platform/proe/Note.h"

namespace proe {

constexpr int kGroupsAsDefined = 1;
constexpr int kGroupsExplicit = 3;

// A named group of a definition, its sub-groups and its parent's name
// ("" for a top-level group).
struct SymbolGroup {
    QString Name;
    QString Parent;
    QList<SymbolGroup> SubGroups;
    bool operator==(const SymbolGroup& other) const;
};

struct DefinitionAttachment {
    int Type = 0; // 0 origin, 1 left, 2 right, 5 hole edge
    Point At{0, 0};
    static DefinitionAttachment Create(int type, const Point& at) { return {type, at}; }
};

// What a new definition is made from. The stand-in keeps the name, the
// height and the attachments; the options are taken and not stored.
struct DefinitionDescription {
    QString Name;
    double Height = 0;
    QVariant Leading;
    QVariant Option;
    std::optional<bool> FirstOption;
    std::optional<bool> SecondOption;
    QList<DefinitionAttachment> Attachments;
    static DefinitionDescription Create(const QString& name)
    {
        DefinitionDescription description;
        description.Name = name;
        return description;
    }
};

// A line, a circle or an arc of a definition.
struct EntityDescription {
    int Curve = kCurveLine; // 1 line, 4 circle, 7 arc
    Point Start{0, 0}, End{0, 0};
    Point Center{0, 0};
    double Radius = 0;
    double StartAngle = 0, EndAngle = 0; // degrees
    std::optional<int> Color;
    QString Group; // "a/b"; empty: shown always
};

class SymbolDefinition;

class Entity : public Handle {
public:
    Entity() = default;
    Entity(std::shared_ptr<Link> link, QString model, qint64 id) : Handle(std::move(link), std::move(model), -6, id) {}
    Result<qint64> ID() const;
    Result<EntityDescription> GetInstructions() const;
};

struct VariableText {
    QString Name;
    QString Value;
};

class SymbolInstructions {
public:
    static Result<SymbolInstructions> Create(const SymbolDefinition& definition);

    std::optional<SymbolDefinition> Definition() const;
    bool IsDisplayed = true;
    PlacementRecord Placement;
    QList<VariableText> TextValues; // in definition order
    int GroupOption = kGroupsAsDefined;
    QList<SymbolGroup> Groups; // option 3: the groups shown, sub-groups included

    // The choice of groups: option 1 clears the list.
    void SetGroups(int option, const QList<SymbolGroup>& groups)
    {
        GroupOption = option;
        Groups = option == kGroupsExplicit ? groups : QList<SymbolGroup>();
    }

private:
    friend class SymbolInstance;
    std::shared_ptr<Link> m_link;
    QString m_model;
    qint64 m_definition = 0;
};

// The handle kinds of definitions and their entities (no model item kind).
constexpr int kHandleDefinition = -3;
constexpr int kHandleEntity = -6;

class SymbolDefinition : public Item {
public:
    SymbolDefinition() = default;
    explicit SymbolDefinition(const Item& item) : Item(item) {}
    SymbolDefinition(std::shared_ptr<Link> link, QString model, qint64 id)
        : Item(std::move(link), std::move(model), kHandleDefinition, id)
    {
    }

    Result<qint64> ID() const;
    Result<DefinitionDescription> GetInstructions() const;
    // The top-level groups with their sub-groups.
    Result<QList<SymbolGroup>> ListGroups() const;
    Result<QStringList> VariableTexts() const;
    // Items of kind 6 (entities); other kinds give an empty list.
    Result<Sequence<Entity>> ListItems(int kind) const;
    Result<Entity> AddItem(const EntityDescription& entity) const;
    // A note of the definition.
    Result<Note> AddNote(const NoteInstructions& note) const;
    // Its instances and notes go with it.
    Status Delete() const;

private:
    Result<std::pair<OpenModel*, SymbolDefinitionData*>> Data(const char* member) const;
};

class SymbolInstance : public Item {
public:
    SymbolInstance() = default;
    explicit SymbolInstance(const Item& item) : Item(item) {}
    SymbolInstance(std::shared_ptr<Link> link, QString model, qint64 id)
        : Item(std::move(link), std::move(model), kItemSymbolInstance, id)
    {
    }
    Result<bool> IsDisplayed() const;
    Result<SymbolInstructions> GetInstructions(bool asNames = true) const;
    // A group that is not the definition's fails, and nothing changes.
    Status Modify(const SymbolInstructions& instructions) const;
    Status Delete() const;
    Status Show() const;
    // The groups shown (option 1: every group with the sub-groups shown);
    // only option 1 is taken.
    Result<QList<SymbolGroup>> ListGroups(int option) const;

private:
    Result<std::pair<OpenModel*, SymbolData*>> Data(const char* member, const QString& argument = QString()) const;
};

// What a drawing stores for instructions: the placement, the values in
// definition order, the group paths; or why not ("member: reason").
Result<SymbolData> StoredSymbol(const SessionState& state, const OpenModel& drawing,
                                const SymbolInstructions& instructions, SymbolData symbol, const QString& member);

// A group chosen by path: "a" or "a/b"; none when the definition has no
// such group.
std::optional<SymbolGroup> GroupAt(const SymbolDefinitionData& definition, const QString& path);
// The stored choice ("a", "a/b") of groups, or why a group is not the
// definition's.
Result<QStringList> GroupPaths(const SymbolDefinitionData& definition, const QList<SymbolGroup>& groups);

} // namespace proe
