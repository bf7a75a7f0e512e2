#pragma once
// What parts and assemblies hold besides parameters: component features
// with their parameters and relations, model notes, cross sections,
// datums, edges and surfaces (no shape, only what is asked of them),
// materials and mass properties.
#include "platform/proe/BaseSession.h"
#include "platform/proe/DrawingItems.h"
#include "platform/proe/Parameter.h"

namespace proe {

// Mass kg, density g/cm³, volume mm³.
struct MassProperty {
    double Mass = 0;
    double Density = 0;
    double Volume = 0;
};

// The mass properties of a part, or of an assembly as the session holds
// it: the components in session summed (missing ones, or all without a
// session, 0).
MassProperty MassOfModel(Session* session, const OpenModel& model);

constexpr int kMaterialMassDensity = 26;

struct MaterialProperty {
    double Value = 0;
    QString Units;
};

class Material : public Handle {
public:
    Material() = default;
    Material(std::shared_ptr<Link> link, QString model, QString name)
        : Handle(std::move(link), std::move(model), -20), m_name(std::move(name))
    {
    }
    Result<QString> Name() const;
    // Property 26: the mass density with its unit as stored ("kg/mm^3").
    Result<MaterialProperty> GetPropertyValue(int type) const;
    const QString& NameOf() const { return m_name; }
    bool operator==(const Material& other) const { return Handle::operator==(other) && m_name == other.m_name; }

private:
    QString m_name;
};

// A component's model descriptor: the model file and the instance name.
struct ComponentDescriptor : ModelDescriptor {
    QString InstanceName;
};

// A component feature (type 89) of an assembly.
class Feature : public Item {
public:
    Feature() = default;
    explicit Feature(const Item& item) : Item(item) {}
    Feature(std::shared_ptr<Link> link, QString model, qint64 id) : Item(std::move(link), std::move(model), kItemFeature, id) {}
    Result<int> Number() const;
    Result<int> FeatType() const;
    // The component's model file and its instance name.
    Result<ComponentDescriptor> ModelDescr() const;
    Result<bool> IsBulk() const;
    Result<bool> IsVisible() const;
    Result<Sequence<Feature>> ListChildren() const;
    Result<Sequence<Feature>> ListParents() const;
    // Parameters of the feature, not of its model.
    Result<std::optional<Parameter>> GetParam(const QString& name) const;
    Result<Parameter> CreateParam(const QString& name, const ParamValue& value) const;

private:
    Result<std::pair<OpenModel*, ComponentData*>> Data(const char* member) const;
    // The features whose ids the component's list `ids` holds.
    Result<Sequence<Feature>> Related(const char* member, QList<qint64> ComponentData::*ids) const;
};

// A model note (kind 9): its name and lines.
class ModelNote : public Item {
public:
    ModelNote() = default;
    explicit ModelNote(const Item& item) : Item(item) {}
    Result<QString> Name() const;
    Status SetName(const QString& name) const;
    // A copy.
    Result<QStringList> Lines() const;
    Status Lines(const QStringList& lines) const;
    Status Delete() const;

private:
    Result<std::pair<OpenModel*, ModelNoteData*>> Data(const char* member) const;
};

// A cross section, a datum plane (1) or axis (4): names unique in the
// model; a taken name fails and the name is kept.
class NamedItem : public Item {
public:
    NamedItem() = default;
    explicit NamedItem(const Item& item) : Item(item) {}
    Result<QString> Name() const;
    Status Name(const QString& name) const;
    // Datums only: the first property, the shown flag.
    Result<bool> Visible() const;
    Status Regenerate() const;

private:
    Result<std::pair<OpenModel*, QString*>> Data(const char* member) const;
};

// The handle kind of a cross section (no model item kind of its own).
constexpr int kHandleCrossSection = -31;

// An edge (2): its curve, radius and two surfaces; a surface (3): its
// owner feature or none.
class Edge : public Item {
public:
    Edge() = default;
    explicit Edge(const Item& item) : Item(item) {}
    Result<int> CurveType() const;
    Result<double> Radius() const;
    Result<QList<Item>> Surfaces() const;
};

class Surface : public Item {
public:
    Surface() = default;
    explicit Surface(const Item& item) : Item(item) {}
    Result<std::optional<Item>> Owner() const;
};

// A material's density in g/cm³ from its value and unit text (unknown
// units leave the value as it is).
double DensityGramsPerCm3(double value, const QString& unit);
// A material file: ".mtl" ("Name = …", "PTC_MASS_DENSITY" … "Default =
// value unit") or ".mat" ("MATERIAL name", "MASS_DENSITY = value unit").
Result<MaterialData> ReadMaterialFile(const QString& path);

} // namespace proe
