/*
 * Reads and edits the property sets and attribute sets of a document and of items inside it,
 * through handles that hold no pointers into the content. A handle keeps the session, the
 * document, the owner's kind and id, and a number or name, and looks its target up again on each
 * use. Attributes are found link by link, from Attribute to AttributeSet to AttributeSets to
 * AttributeSetsOf; properties go through PropertiesIn to PropertiesOf. A link that has gone ends
 * in kDeleted. The methods are const because they change the document, not the handle.
 */
#include "platform/inventor/InventorSets.h"

#include "platform/cadsession/FindById.h"

#include <cmath>

namespace inventor {
namespace {

// The order is part of the interface: a property's position is its index here plus one, so "Title"
// is 1 and "Comments" is 5. Values are stored under the name, so renaming an entry would lose
// sight of stored values.
const QStringList& SummaryNames()
{
    static const QStringList names{QStringLiteral("Title"), QStringLiteral("Subject"), QStringLiteral("Author"),
                                   QStringLiteral("Keywords"), QStringLiteral("Comments")};
    return names;
}

const QStringList& DocumentSummaryNames()
{
    static const QStringList names{QStringLiteral("Category"), QStringLiteral("Manager"), QStringLiteral("Company")};
    return names;
}

// A set's number is its index here plus one. Sets 1 to 3 have fixed names; set 4, "Custom", takes
// its names from the document.
const QStringList kSetNames{QStringLiteral("Summary"), QStringLiteral("Document Summary"),
                            QStringLiteral("Design Tracking"), QStringLiteral("Custom")};

// The fixed names of sets 1-3 (position order).
QStringList FixedNames(int set)
{
    if (set == 1)
        return SummaryNames();
    if (set == 2)
        return DocumentSummaryNames();
    // Everything but 1 and 2 ends up here, so callers must rule out the custom set first. Index 0
    // holds position 1.
    QStringList names;
    for (int position = 1; position <= 40; ++position)
        names.append(DesignTrackingName(position));
    return names;
}

// The item of that name, or none.
template <class T>
T* ByName(QList<T>& items, const QString& name)
{
    // The comparison is exact, case included. The pointer leads into the list and holds only until
    // the list is next changed.
    for (T& item : items) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

// The item of that name, or why not.
template <class T>
Result<T*> Named(Result<QList<T>*> items, const QString& name)
{
    if (!items)
        return items.Error();
    if (T* item = ByName(*items.Value(), name))
        return item;
    // Serves handles given out earlier: the name existed then, so its absence now means the item
    // was deleted. NameAt, which serves a caller's own index or name, reports "Item: no ..."
    // instead.
    return Failure(kDeleted);
}

// The attributes of a set looked up, or why not.
Result<QList<AttributeData>*> AttributesOf(const Result<AttributeSetData*>& set)
{
    return set.Map([](AttributeSetData* found) { return &found->attributes; });
}

// The name of item `index` (1-based) or `name` of a list of named elements
// looked up (attribute sets, attributes), or why not: the lookup's error, or
// Item's refusal that calls the element `what`.
template <class T>
Result<QString> NameAt(const Result<QList<T>*>& items, int index, const char* what)
{
    if (!items)
        return items.Error();
    // With two items, 0 and 3 are refused and 2 reads element 1. The size is checked first because
    // QList does not accept an index out of range.
    if (index < 1 || index > items.Value()->size())
        return Failure(QStringLiteral("Item: no %1 %2").arg(QLatin1String(what)).arg(index));
    return (*items.Value())[index - 1].name;
}

template <class T>
Result<QString> NameAt(const Result<QList<T>*>& items, const QString& name, const char* what)
{
    if (!items)
        return items.Error();
    if (!ByName(*items.Value(), name))
        return Failure(QStringLiteral("Item: no %1 named '%2'").arg(QLatin1String(what), name));
    return name;
}

template <class T>
Result<bool> NameUsed(const Result<QList<T>*>& items, const QString& name)
{
    return items.Map([&](QList<T>* found) { return ByName(*found, name) != nullptr; });
}

// A value of the attribute's type, or the reason it is not.
std::optional<QString> Checked(int type, const QVariant& value, AttributeData& into)
{
    // Returns nothing on success and otherwise a phrase that callers put after "the value of ...
    // is". `into` is written only once the value has passed.
    if (type == kIntegerType) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        const bool numeric = value.typeId() != QMetaType::QString && value.typeId() != QMetaType::Bool;
        // 2.5 differs from its floor and NaN differs from itself, so both fail; infinity equals
        // its floor and is caught by the bound. The bound is 2^53, up to which a double holds
        // every whole number exactly.
        if (!ok || !numeric || number != std::floor(number) || std::abs(number) > 9007199254740992.0)
            return QStringLiteral("not a whole number");
        into.number = static_cast<qint64>(number);
        // The field of the other type is emptied, so an attribute never carries two values.
        into.text.clear();
        return std::nullopt;
    }
    if (type == kStringType) {
        // No conversion takes place: the number 5 is refused here, not stored as "5".
        if (value.typeId() != QMetaType::QString)
            return QStringLiteral("not a text");
        into.text = value.toString();
        into.number = 0;
        return std::nullopt;
    }
    return QStringLiteral("unknown value type %1").arg(type);
}

} // namespace

QString DesignTrackingName(int position)
{
    switch (position) {
    case 2: return QStringLiteral("Part Number");
    case 10: return QStringLiteral("Material");
    case 14: return QStringLiteral("Description");
    case 37: return QStringLiteral("Stock Number");
    // The number keeps each of these names distinct, so looking a name up in FixedNames leads back
    // to a single position: 7 gives "Design Tracking 7".
    default: return QStringLiteral("Design Tracking %1").arg(position);
    }
}

namespace {

// The attribute sets of the item of that id, or none.
template <class T>
QList<AttributeSetData>* SetsById(QList<T>& items, qint64 id)
{
    T* item = cadsession::FindById(items, id);
    return item ? &item->attributeSets : nullptr;
}

} // namespace

// The kind decides which lists are searched, and `owner` is compared only within them; for the
// document itself it is ignored. The pointer leads into `data`, and null means that no such owner
// exists.
QList<AttributeSetData>* AttributeSetsOf(DocumentData& data, SetOwner kind, qint64 owner)
{
    switch (kind) {
    case SetOwner::Document: return &data.attributeSets;
    case SetOwner::Virtual:
        for (OccurrenceData& occurrence : data.assembly.occurrences) {
            // Only virtual components have this definition, so it is tested before use. The id
            // compared is the definition's own, not that of the occurrence, which is a separate
            // owner with its own sets.
            if (occurrence.virtualDefinition && occurrence.virtualDefinition->id == owner)
                return &occurrence.virtualDefinition->attributeSets;
        }
        return nullptr;
    case SetOwner::Occurrence:
        return SetsById(data.assembly.occurrences, owner);
    case SetOwner::WorkPoint:
        return SetsById(data.part.workPoints, owner);
    case SetOwner::Sketch:
        // Sketches live in three places: on a sheet, on a view of a sheet, and one in each title
        // block definition. A sketch stored anywhere else would not be found.
        for (SheetData& sheet : data.drawing.sheets) {
            if (QList<AttributeSetData>* sets = SetsById(sheet.sketches, owner))
                return sets;
            for (ViewData& view : sheet.views) {
                if (QList<AttributeSetData>* sets = SetsById(view.sketches, owner))
                    return sets;
            }
        }
        for (TitleBlockDefinitionData& definition : data.drawing.titleBlockDefinitions) {
            if (definition.sketch.id == owner)
                return &definition.sketch.attributeSets;
        }
        return nullptr;
    case SetOwner::Note:
        for (SheetData& sheet : data.drawing.sheets) {
            if (QList<AttributeSetData>* sets = SetsById(sheet.notes, owner))
                return sets;
        }
        return nullptr;
    case SetOwner::Table:
        for (SheetData& sheet : data.drawing.sheets) {
            if (QList<AttributeSetData>* sets = SetsById(sheet.tables, owner))
                return sets;
        }
        return nullptr;
    }
    // Reached only by a value outside the enumeration, which a cast from a number can produce.
    return nullptr;
}

// Only documents and virtual components have properties. Any other kind gives null, which
// PropertiesIn reports as kDeleted.
PropertiesData* PropertiesOf(DocumentData& data, SetOwner kind, qint64 owner)
{
    if (kind == SetOwner::Document)
        return &data.properties;
    if (kind == SetOwner::Virtual) {
        for (OccurrenceData& occurrence : data.assembly.occurrences) {
            if (occurrence.virtualDefinition && occurrence.virtualDefinition->id == owner)
                return &occurrence.virtualDefinition->properties;
        }
    }
    return nullptr;
}

// --- property sets

Result<int> PropertySets::Count() const
{
    // The number is constant and matches kSetNames; Data() is asked only so that its error comes
    // through.
    return Data().Map([&](const auto&) { return 4; });
}

Result<PropertySet> PropertySets::Item(int index) const
{
    // Asked before the range check, so a failing document is reported as such and not as a wrong
    // index.
    if (auto data = Data(); !data)
        return data.Error();
    if (index < 1 || index > 4)
        return Failure(QStringLiteral("Item: no property set %1").arg(index));
    return PropertySet(m_session, m_document, m_id, SetOwner(m_owner), index);
}

Result<PropertySet> PropertySets::Item(const QString& name) const
{
    const qsizetype index = kSetNames.indexOf(name);
    if (index < 0)
        return Failure(QStringLiteral("Item: no property set named '%1'").arg(name));
    // "Custom" is at index 3 and becomes set 4. The overload taking a number then checks the
    // document.
    return Item(int(index + 1));
}

// The properties of a set's owner in the document's content, or why not.
Result<PropertiesData*> PropertiesIn(const Result<DocumentData*>& data, SetOwner owner, qint64 id)
{
    if (!data)
        return data.Error();
    // The pointer leads into the document's content, so it is used at once and not kept in a
    // handle.
    if (PropertiesData* properties = PropertiesOf(*data.Value(), owner, id))
        return properties;
    return Failure(kDeleted);
}

Result<QString> PropertySet::Name() const
{
    // Item hands out only sets 1 to 4, which keeps this index within the list.
    return Data().Map([&](const auto&) { return kSetNames[m_set - 1]; });
}

Result<int> PropertySet::Count() const
{
    auto data = Data();
    if (!data)
        return data.Error();
    // The fixed sets count their names, 5, 3 and 40, whether or not a value was ever stored.
    if (m_set < 4)
        return int(FixedNames(m_set).size());
    const PropertiesData* properties = PropertiesOf(*data.Value(), SetOwner(m_owner), m_id);
    if (!properties)
        return Failure(kDeleted);
    return int(properties->custom.size());
}

Result<Property> PropertySet::Item(int index) const
{
    return Reading<Property>(Properties(), [&](const PropertiesData& properties) -> Result<Property> {
        const qsizetype count = m_set < 4 ? FixedNames(m_set).size() : properties.custom.size();
        if (index < 1 || index > count)
            return Failure(QStringLiteral("Item: no property %1").arg(index));
        // The key of a fixed property is its position as text, that of a custom one its name.
        // Item(2) of set 1 gets the key "2", which Property reads as "Subject". A custom handle
        // keeps its target when properties before it go.
        return PropertyHandle(m_set < 4 ? QString::number(index) : properties.custom[index - 1].name);
    });
}

Result<Property> PropertySet::Item(const QString& name) const
{
    return Reading<Property>(Properties(), [&](const PropertiesData& properties) -> Result<Property> {
        if (m_set < 4) {
            const qsizetype index = FixedNames(m_set).indexOf(name);
            if (index >= 0)
                return PropertyHandle(QString::number(index + 1));
        } else {
            for (const PropertyData& property : properties.custom) {
                if (property.name == name)
                    return PropertyHandle(name);
            }
        }
        return Failure(QStringLiteral("Item: no property named '%1'").arg(name));
    });
}

// Each refusal returns before the append and before Changed(), so a rejected call neither alters
// the document nor marks it as changed.
Result<Property> PropertySet::Add(const QString& name, const QString& value) const
{
    return Reading<Property>(Properties(), [&](PropertiesData& properties) -> Result<Property> {
        if (m_set != 4)
            return Failure(QStringLiteral("Add: only the custom set takes new properties"));
        if (name.isEmpty())
            return Failure(QStringLiteral("Add: a property needs a name"));
        // Names must stay unique, since the name is the only key by which a custom property is
        // found again.
        for (const PropertyData& property : properties.custom) {
            if (property.name == name)
                return Failure(QStringLiteral("Add: the property '%1' already exists").arg(name));
        }
        properties.custom.append({name, value});
        Changed();
        return PropertyHandle(name);
    });
}

Result<PropertiesData*> PropertySet::Properties() const { return PropertiesIn(Data(), SetOwner(m_owner), m_id); }

Property PropertySet::PropertyHandle(const QString& key) const
{
    return Property(m_session, m_document, m_id, SetOwner(m_owner), m_set, key);
}

Result<QString> Property::Name() const
{
    // The key "1" of a fixed set is index 0 of its names; a custom key is the name itself.
    return Data().Map([&](const auto&) { return m_set < 4 ? FixedNames(m_set)[m_key.toInt() - 1] : m_key; });
}

Result<QString> Property::Value() const
{
    // Kept apart from the properties because the material below is read from the document's
    // content.
    const auto data = Data();
    const auto found = PropertiesIn(data, SetOwner(m_owner), m_id);
    return Reading<QString>(found, [&](const PropertiesData& properties) -> Result<QString> {
        switch (m_set) {
        // A property that was never set has no entry, and value() then gives an empty string, not
        // an error.
        case 1: return properties.summary.value(FixedNames(1)[m_key.toInt() - 1]);
        case 2: return properties.documentSummary.value(FixedNames(2)[m_key.toInt() - 1]);
        case 3:
            // Position 10, "Material", is not stored with the others but taken from the part.
            // Assemblies, drawings and virtual components give an empty text.
            if (m_key.toInt() == 10)
                return SetOwner(m_owner) == SetOwner::Document && data.Value()->kind == Kind::Part
                           ? data.Value()->part.material
                           : QString();
            return properties.designTracking.value(m_key.toInt());
        default:
            for (const PropertyData& property : properties.custom) {
                if (property.name == m_key)
                    return property.value;
            }
            return Failure(kDeleted);
        }
    });
}

Status Property::Value(const QString& value) const
{
    return Changing(PropertiesIn(Data(), SetOwner(m_owner), m_id), [&](PropertiesData& properties) -> Status {
        switch (m_set) {
        case 1: properties.summary.insert(FixedNames(1)[m_key.toInt() - 1], value); break;
        case 2: properties.documentSummary.insert(FixedNames(2)[m_key.toInt() - 1], value); break;
        case 3:
            if (m_key.toInt() == 10)
                return Failure(QStringLiteral("Value: the property 'Material' is read-only"));
            properties.designTracking.insert(m_key.toInt(), value);
            break;
        default: {
            // Only an existing custom property takes a value. A name that has gone is an error and
            // is not created again; that is left to Add.
            PropertyData* property = ByName(properties.custom, m_key);
            if (!property)
                return Failure(kDeleted);
            property->value = value;
        }
        }
        return Success();
    });
}

// --- attribute sets

Result<QList<AttributeSetData>*> AttributeSets::Sets() const
{
    auto data = Data();
    if (!data)
        return data.Error();
    // The starting point of all attribute access. A null here means the owner has left the
    // document, which is not the same as an owner with an empty list.
    QList<AttributeSetData>* sets = AttributeSetsOf(*data.Value(), SetOwner(m_owner), m_id);
    if (!sets)
        return Failure(kDeleted);
    return sets;
}

Result<int> AttributeSets::Count() const
{
    return Reading<int>(Sets(), [&](auto& sets) { return int(sets.size()); });
}

Result<AttributeSet> AttributeSets::Item(int index) const
{
    // The index is turned into a name at once, so the handle still means the same set after an
    // earlier one is deleted and the positions shift.
    return NameAt(Sets(), index, "attribute set").Map([this](const QString& name) { return SetHandle(name); });
}

Result<AttributeSet> AttributeSets::Item(const QString& name) const
{
    return NameAt(Sets(), name, "attribute set").Map([this](const QString& found) { return SetHandle(found); });
}

Result<bool> AttributeSets::NameIsUsed(const QString& name) const { return NameUsed(Sets(), name); }

AttributeSet AttributeSets::SetHandle(const QString& name) const
{
    return AttributeSet(m_session, m_document, m_id, SetOwner(m_owner), name);
}

Result<AttributeSet> AttributeSets::Add(const QString& name) const
{
    auto sets = Sets();
    if (!sets)
        return sets.Error();
    if (name.isEmpty())
        return Failure(QStringLiteral("Add: an attribute set needs a name"));
    if (ByName(*sets.Value(), name))
        return Failure(QStringLiteral("Add: the attribute set '%1' already exists").arg(name));
    // Appending may move the list's elements, so pointers to other sets taken before this line no
    // longer hold. The handle is built from the name and is not affected.
    sets.Value()->append({name, {}});
    Changed();
    return SetHandle(name);
}

Result<AttributeSetData*> AttributeSet::Find() const
{
    // Goes through a temporary AttributeSets for the same owner, so errors of the document and of
    // the owner arrive here unchanged.
    return Named(AttributeSets(m_session, m_document, m_id, SetOwner(m_owner)).Sets(), m_name);
}

Result<QString> AttributeSet::Name() const
{
    // The name is known already; the lookup is there so that a deleted set gives an error and not
    // its old name.
    return Find().Map([&](const auto&) { return m_name; });
}

Result<int> AttributeSet::Count() const
{
    return Reading<int>(Find(), [&](auto& set) { return int(set.attributes.size()); });
}

Result<Attribute> AttributeSet::Item(int index) const
{
    return NameAt(AttributesOf(Find()), index, "attribute").Map([this](const QString& name) { return AttributeHandle(name); });
}

Result<Attribute> AttributeSet::Item(const QString& name) const
{
    return NameAt(AttributesOf(Find()), name, "attribute").Map([this](const QString& found) { return AttributeHandle(found); });
}

Result<bool> AttributeSet::NameIsUsed(const QString& name) const { return NameUsed(AttributesOf(Find()), name); }

Attribute AttributeSet::AttributeHandle(const QString& name) const
{
    // Passes both names on: the set's and the attribute's. In Attribute `m_set` is therefore the
    // set's name, while in Property it is a number.
    return Attribute(m_session, m_document, m_id, SetOwner(m_owner), m_name, name);
}

Result<Attribute> AttributeSet::Add(const QString& name, int valueType, const QVariant& value) const
{
    auto set = Find();
    if (!set)
        return set.Error();
    if (name.isEmpty())
        return Failure(QStringLiteral("Add: an attribute needs a name"));
    if (ByName(set.Value()->attributes, name))
        return Failure(QStringLiteral("Add: the attribute '%1' already exists").arg(name));
    AttributeData attribute;
    attribute.name = name;
    attribute.type = valueType;
    // The attribute is completed and checked before it joins the list, so a refused value leaves
    // no half-made entry. 2.5 for an integer attribute "n" gives "Add: the value of 'n' is not a
    // whole number".
    if (const auto reason = Checked(valueType, value, attribute))
        return Failure(QStringLiteral("Add: the value of '%1' is %2").arg(name, *reason));
    set.Value()->attributes.append(attribute);
    Changed();
    return AttributeHandle(name);
}

Status AttributeSet::Delete() const
{
    // Matching by name is enough because Add refuses a second set of the same name. The attributes
    // are stored inside the set and go with it.
    return Removing(AttributeSets(m_session, m_document, m_id, SetOwner(m_owner)).Sets(),
                    [this](const AttributeSetData& set) { return set.name == m_name; });
}

Result<AttributeData*> Attribute::Find() const
{
    // Walks the whole chain anew, so a missing document, owner, set or attribute each shows up as
    // an error here.
    return Named(AttributesOf(AttributeSet(m_session, m_document, m_id, SetOwner(m_owner), m_set).Find()), m_name);
}

Result<QString> Attribute::Name() const
{
    return Find().Map([&](const auto&) { return m_name; });
}

Result<int> Attribute::ValueType() const
{
    return Reading<int>(Find(), [&](auto& attribute) { return attribute.type; });
}

Result<QVariant> Attribute::Value() const
{
    auto attribute = Find();
    if (!attribute)
        return attribute.Error();
    const AttributeData& data = *attribute.Value();
    // The type tells which of the two fields holds the value, since Checked empties the other one.
    return data.type == kIntegerType ? QVariant(data.number) : QVariant(data.text);
}

Status Attribute::Value(const QVariant& value) const
{
    return Changing(Find(), [&](auto& attribute) -> Status {
        // Works on a copy that keeps the name and type, and puts it back only when the value has
        // passed. The type is fixed when the attribute is added: an integer attribute refuses the
        // text "5".
        AttributeData changed = attribute;
        if (const auto reason = Checked(changed.type, value, changed))
            return Failure(QStringLiteral("Value: the value of '%1' is %2").arg(m_name, *reason));
        attribute = changed;
        return Success();
    });
}

Status Attribute::Delete() const
{
    auto attributes = AttributeSet(m_session, m_document, m_id, SetOwner(m_owner), m_set).Find().Map(
        [](AttributeSetData* set) { return &set->attributes; });
    // The name is compared only within the set found above, so attributes of the same name in
    // other sets stay.
    return Removing(attributes, [this](const AttributeData& a) { return a.name == m_name; });
}

} // namespace inventor
