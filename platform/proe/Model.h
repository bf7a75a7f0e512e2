#pragma once
// A model in session, of any kind. Its two names: `Origin` the absolute
// path with version, `FullFileName` folder + "name.ext" without;
// `FileName` "name.ext" and "FullName" the model name stored in the file.
#include "platform/proe/Parameter.h"

#include <QVariant>

namespace proe {

class Item;
class Feature;
class Material;
class ModelNote;
class NamedItem;
struct MassProperty;

class Model : public Handle {
public:
    Model() = default;
    Model(std::shared_ptr<Link> link, QString id) : Handle(std::move(link), std::move(id)) {}

    Result<int> Type() const;
    Result<QString> Origin() const;
    Result<QString> FileName() const;
    Result<QString> FullFileName() const;
    Result<QString> FullName() const;
    Result<bool> IsModified() const;
    // Writes "name.ext.(N+1)" beside the highest version and moves Origin
    // there; an unmodified model writes nothing. A failed save keeps Origin
    // and the mark.
    Status Save() const;
    Status Display() const;
    // Drops the model and its unsaved changes, closes its window, and takes
    // the dependents nothing else holds; a model another holds stays.
    Status Erase() const;

    // Parameters by name (exact); none when absent. A taken name fails.
    Result<std::optional<Parameter>> GetParam(const QString& name) const;
    Result<Parameter> CreateParam(const QString& name, const ParamValue& value) const;

    // Items of a part or an assembly: 0 features (components and datums),
    // 1 datum planes, 2 edges, 3 surfaces, 4 datum axes, 9 model notes; none
    // (no error) when absent. Names ignore case.
    Result<Sequence<Item>> ListItems(int kind) const;
    Result<std::optional<Item>> GetItemById(int kind, qint64 id) const;
    Result<std::optional<Item>> GetItemByName(int kind, const QString& name) const;
    // A part: volume × its material's density; no material: mass 0. An
    // assembly: the sums of its components in session (missing ones 0),
    // density 0. Only the default coordinate system (an empty argument).
    Result<MassProperty> GetMassProperty(const QVariant& coordinateSystem = QVariant()) const;
    // A model note without name (kind 9).
    Result<ModelNote> CreateNote(const QStringList& lines) const;
    Result<Sequence<NamedItem>> ListCrossSections() const;
    // A part's material: none without; set one of its materials.
    Result<std::optional<Material>> CurrentMaterial() const;
    Status CurrentMaterial(const Material& material) const;
    Result<Sequence<Material>> ListMaterials() const;
    // Reads "name.mtl" or "name.mat" (highest version) from the current
    // "pro_material_dir" into the part's materials.
    Result<Material> RetrieveMaterial(const QString& name) const;
    // Component features (type 89) in feature order; `visibleOnly` leaves
    // out the hidden ones.
    Result<Sequence<Feature>> ListFeaturesByType(bool visibleOnly, int type) const;
    Result<std::optional<Feature>> GetFeatureById(qint64 id) const;
    // Counted; moves nothing.
    Status Regenerate() const;

private:
    // Enters `member` of a part; "name: the model is not a part" for
    // another kind.
    Result<OpenModel*> EnterPart(const char* member, const char* name) const;
};

} // namespace proe
