#pragma once
// Component definitions of parts, assemblies and virtual components, with
// their mass, materials, work points, derived-part links and family flags.
//
// A document's definition has the document's id, so the occurrences of one
// file share the same definition; a virtual definition is the element of
// its assembly. A part's mass is volume × density / 1000 (kg from cm³ and
// g/cm³); an assembly's is the sum over its occurrences, phantoms in,
// reference occurrences out, virtual components by their own mass, a
// missing file adding nothing; a cycle is an error. Materials come from
// the built-in library, then the part's own additions.
#include "platform/inventor/InventorSets.h"
#include "platform/inventor/TransientObjects.h"

#include <functional>

namespace inventor {

// Definition types.
constexpr int kPartDefinitionObject = 83886592;
constexpr int kAssemblyDefinitionObject = 83887104;
constexpr int kVirtualDefinitionObject = 100675072;

// The built-in material library, in its order.
const QList<MaterialData>& MaterialLibrary();
// The library, then the part's own additions.
QList<MaterialData> MaterialsOf(const PartData& part);
// The density of the part's material; 1.0 when unknown.
double DensityOf(const PartData& part);

// The content of a file by its clean absolute path; null when it cannot be
// had (missing or unreadable).
using ContentOf = std::function<const DocumentData*(const QString& clean)>;
// The absolute clean path of a file written in a document of `folder`.
QString ResolvedPath(const QString& folder, const QString& file);

struct MassData {
    double mass = 0;   // kg
    double volume = 0; // cm³
    Point3 centre{};   // cm, mass-weighted
};
// The mass of a part or an assembly in `folder`; an error for a cycle.
Result<MassData> MassOf(const DocumentData& data, const QString& folder, const ContentOf& content);
// The BOM structure of an occurrence: its own setting, else its definition's.
int StructureOf(const OccurrenceData& occurrence, const DocumentData* definition);

// A ContentOf over the session's loaded documents (their content read on
// demand); files not loaded are not seen.
ContentOf SessionContent(const std::shared_ptr<Session>& session);
// A ContentOf over the session's loaded documents (when there is a
// session) that reads the other files, keeping what it read.
ContentOf FileContent(const std::shared_ptr<Session>& session);
// The id of the loaded document of a file (clean path); empty when none.
QString LoadedDocumentId(const SessionState& state, const QString& clean);

class ComponentDefinition;

class MassProperties : public Handle {
public:
    Result<double> Mass() const;
    Result<double> Volume() const;
    Result<Point3d> CenterOfMass() const;

private:
    friend class ComponentDefinition;
    using Handle::Handle;
    Result<MassData> Compute() const;
};

class Material : public Handle {
public:
    Result<QString> Name() const { return m_data.name; }
    Result<double> Density() const { return m_data.density; }

private:
    friend class Materials;
    friend class ComponentDefinition;
    Material(std::shared_ptr<Session> session, QString document, MaterialData data)
        : Handle(std::move(session), std::move(document)), m_data(std::move(data))
    {
    }
    MaterialData m_data;
};

// The materials a part can take: the library, then its own additions.
class Materials : public Handle {
public:
    Result<int> Count() const;
    Result<inventor::Material> Item(int index) const;
    Result<inventor::Material> Item(const QString& name) const;
    // A new material of the part; an error when the name is taken or the
    // density is not positive.
    Result<inventor::Material> Add(const QString& name, double density) const;

private:
    friend class Document;
    friend class ComponentDefinition;
    using Handle::Handle;
    Result<QList<MaterialData>> List() const;
};

class WorkPoint : public Handle {
public:
    Result<QString> Name() const;
    // Names compare with case ignored: a sibling's name is an error and the
    // name stays.
    Status Name(const QString& name) const;
    Result<bool> Visible() const;
    Status Visible(bool visible) const;
    Result<Point3d> Point() const;
    inventor::AttributeSets AttributeSets() const;
    // The origin cannot be deleted.
    Status Delete() const;

private:
    friend class WorkPoints;
    using Handle::Handle;
    Result<WorkPointData*> Find() const;
};

// Item 1 is the origin "Center Point"; points added are "Work Point N".
class WorkPoints : public Handle {
public:
    Result<int> Count() const;
    Result<WorkPoint> Item(int index) const;
    Result<WorkPoint> Item(const QString& name) const;
    Result<WorkPoint> AddFixed(const Point3d& at, bool construction = false) const;

private:
    friend class ComponentDefinition;
    using Handle::Handle;
};

// A derived part's link to its source.
class DerivedComponent : public Handle {
public:
    Result<bool> LinkedToFile() const;
    Result<bool> SuppressLinkToFile() const;
    Status SuppressLinkToFile(bool suppress) const;
    // ReferencedDocumentDescriptor.FullDocumentName; refused in version 10.
    Result<QString> FullDocumentName() const;
    // 49665 resolved, 49668 missing.
    Result<int> FileStatus() const;

private:
    friend class DerivedComponents;
    using Handle::Handle;
    Result<std::pair<DerivedData*, QString>> Find() const; // the link and its absolute path
};

class DerivedComponents : public Handle {
public:
    Result<int> Count() const;
    Result<DerivedComponent> Item(int index) const;

private:
    friend class ComponentDefinition;
    DerivedComponents(std::shared_ptr<Session> session, QString document, QString kind)
        : Handle(std::move(session), std::move(document)), m_kind(std::move(kind))
    {
    }
    QList<int> Indexes(const DocumentData& data) const;
    QString m_kind; // "part" or "assembly"
};

class Occurrences;
class BOM;

// The definition of a part, an assembly (id 0 in its document) or a virtual
// component (the virtual definition's id in its assembly).
class ComponentDefinition : public Handle {
public:
    ComponentDefinition() = default;
    ComponentDefinition(std::shared_ptr<Session> session, QString document, qint64 virtualId = 0)
        : Handle(std::move(session), std::move(document), virtualId)
    {
    }

    // 83886592 part, 83887104 assembly, 100675072 virtual.
    Result<int> Type() const;
    Result<int> BOMStructure() const;
    Status BOMStructure(int structure) const;
    inventor::MassProperties MassProperties() const;
    // A virtual definition's name; a document's display name.
    Result<QString> DisplayName() const;
    inventor::PropertySets PropertySets() const;
    inventor::AttributeSets AttributeSets() const;

    // Parts only.
    Result<inventor::Material> Material() const;
    // Only a material of the part's list; else an error.
    Status Material(const inventor::Material& material) const;
    Result<inventor::WorkPoints> WorkPoints() const;
    // ReferenceComponents; empty for an assembly.
    Result<DerivedComponents> DerivedPartComponents() const;
    Result<DerivedComponents> DerivedAssemblyComponents() const;
    Result<bool> IsiPartMember() const;
    Result<bool> IsiPartFactory() const;
    Result<bool> IsiAssemblyMember() const;
    Result<bool> IsiAssemblyFactory() const;

    // Assemblies only.
    Result<inventor::Occurrences> Occurrences() const;
    Result<inventor::BOM> BOM() const;

    // Virtual definitions only: the BOM quantity (text, "1" by default) and
    // the assembly's definition.
    Result<QString> BOMQuantity() const;
    Status BOMQuantity(const QString& quantity) const;
    Result<ComponentDefinition> Parent() const;

    qint64 VirtualId() const { return m_id; }

private:
    Result<DocumentData*> Content(Kind kind, const char* member) const;
    Result<VirtualData*> Virtual(const char* member) const;
};

} // namespace inventor
