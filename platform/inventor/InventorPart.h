#pragma once
// A part's component definition as far as its material and mass go: the
// material library (the built-in materials, then the part's own
// additions), the part's material, chosen only from the library, and the
// mass properties (volume × density; kg, the centre in cm).
#include "platform/inventor/InventorDocuments.h"

namespace inventor {

class Materials : public Handle {
public:
    Result<int> Count() const;
    // 1-based, in library order.
    Result<MaterialData> Item(int index) const;
    Result<MaterialData> Item(const QString& name) const;
    // An error when the name is used or the density is not above 0.
    Result<MaterialData> Add(const QString& name, double density) const;

private:
    friend class PartComponentDefinition;
    using Handle::Handle;
};

class PartComponentDefinition : public Handle {
public:
    Result<MaterialData> Material() const;
    // A material of the library, else an error.
    Status Material(const QString& name) const;
    inventor::Materials Materials() const { return inventor::Materials(m_session, m_document); }
    // MassProperties.Mass (kg) and .CenterOfMass (cm).
    Result<double> Mass() const;
    Result<Point3> CenterOfMass() const;

private:
    friend std::optional<PartComponentDefinition> AsPartDefinition(const Document& document);
    using Handle::Handle;
    Result<PartData*> Part() const;
};

// The component definition of a part, none for another kind.
std::optional<PartComponentDefinition> AsPartDefinition(const Document& document);

// The materials every part offers, in library order.
const QList<MaterialData>& BuiltInMaterials();

} // namespace inventor
