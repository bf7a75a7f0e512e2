/*
 * Answers for a part's material library and for the mass that follows from it. The handles'
 * members start from PartOf, which refuses a document that is no part. The library is not stored
 * as a whole: lookups join the built-in materials with the part's own, while Add writes to the
 * part's own list alone. The part keeps its material by name, so Material resolves that name on
 * each read and Mass multiplies the density found by the volume.
 */
#include "platform/inventor/InventorPart.h"

namespace inventor {

namespace {

// The library of a part: the built-in materials, then its own.
QList<MaterialData> Library(const PartData& part) { return BuiltInMaterials() + part.materials; }

// Returns a copy, since callers pass a temporary library that is gone after the call. With equal
// names the first wins, so a built-in material comes before a part's own.
std::optional<MaterialData> Find(const QList<MaterialData>& library, const QString& name)
{
    for (const MaterialData& material : library) {
        if (material.name == name)
            return material;
    }
    return std::nullopt;
}

Result<PartData*> PartOf(Result<DocumentData*> data)
{
    if (!data)
        return data.Error();
    if (data.Value()->kind != Kind::Part)
        return Failure(QStringLiteral("ComponentDefinition: the document is no part"));
    return &data.Value()->part;
}

} // namespace

const QList<MaterialData>& BuiltInMaterials()
{
    // The order fixes the indexes that Item(int) takes, so a new entry here shifts the part's own
    // materials.
    static const QList<MaterialData> materials{
        {QStringLiteral("Default"), 1.0},      {QStringLiteral("Сталь 3"), 7.85},
        {QStringLiteral("Сталь 20"), 7.85},    {QStringLiteral("Сталь 45"), 7.85},
        {QStringLiteral("АМг6"), 2.64},        {QStringLiteral("Алюминий"), 2.7},
        {QStringLiteral("Латунь Л63"), 8.44},  {QStringLiteral("Свинец С1"), 11.34},
        {QStringLiteral("Капролон"), 1.15},
    };
    return materials;
}

Result<int> Materials::Count() const
{
    auto part = PartOf(Data());
    if (!part)
        return part.Error();
    return int(Library(*part.Value()).size());
}

Result<MaterialData> Materials::Item(int index) const
{
    auto part = PartOf(Data());
    if (!part)
        return part.Error();
    const QList<MaterialData> library = Library(*part.Value());
    // Indexes are 1-based: with nine built-in materials, 10 is the first of the part's own.
    if (index < 1 || index > library.size())
        return Failure(QStringLiteral("Item: no material %1").arg(index));
    return library[index - 1];
}

Result<MaterialData> Materials::Item(const QString& name) const
{
    auto part = PartOf(Data());
    if (!part)
        return part.Error();
    if (const auto material = Find(Library(*part.Value()), name))
        return *material;
    return Failure(QStringLiteral("Item: no material named '%1'").arg(name));
}

Result<MaterialData> Materials::Add(const QString& name, double density) const
{
    auto part = PartOf(Data());
    if (!part)
        return part.Error();
    if (name.trimmed().isEmpty() || Find(Library(*part.Value()), name))
        return Failure(QStringLiteral("Add: the material '%1' already exists").arg(name));
    // The negated comparison refuses NaN as well as 0 and negative values.
    if (!(density > 0))
        return Failure(QStringLiteral("Add: the density of '%1' is not above 0").arg(name));
    part.Value()->materials.append({name, density});
    Changed();
    return part.Value()->materials.last();
}

// A failed kind lookup gives nullopt just as another kind of document does.
std::optional<PartComponentDefinition> AsPartDefinition(const Document& document)
{
    const auto kind = document.DocumentKind();
    if (!kind || kind.Value() != Kind::Part)
        return std::nullopt;
    return PartComponentDefinition(document.SessionPointer(), document.DocumentId());
}

Result<PartData*> PartComponentDefinition::Part() const { return PartOf(Data()); }

Result<MaterialData> PartComponentDefinition::Material() const
{
    auto part = Part();
    if (!part)
        return part.Error();
    if (const auto material = Find(Library(*part.Value()), part.Value()->material))
        return *material;
    // A stored name that the library lacks still gives a material, with density 1.0, so Mass gets
    // a value.
    return MaterialData{part.Value()->material, 1.0};
}

Status PartComponentDefinition::Material(const QString& name) const
{
    auto part = Part();
    if (!part)
        return part.Error();
    if (!Find(Library(*part.Value()), name))
        return Failure(QStringLiteral("Material: no material named '%1' in the library").arg(name));
    part.Value()->material = name;
    Changed();
    return Success();
}

Result<double> PartComponentDefinition::Mass() const
{
    auto material = Material();
    if (!material)
        return material.Error();
    // Part() is unwrapped unchecked because Material() has just succeeded through it. cm³ times
    // g/cm³ gives grams, and 1000 makes them kg: 2000 cm³ at 7.85 is 15.7.
    return Part().Value()->volume * material.Value().density / 1000;
}

Result<Point3> PartComponentDefinition::CenterOfMass() const
{
    auto part = Part();
    if (!part)
        return part.Error();
    return part.Value()->centreOfMass;
}

} // namespace inventor
