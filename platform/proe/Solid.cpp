/*
 * Answers calls on a solid model and its features, materials, notes, datums, cross sections, edges
 * and surfaces from the ModelData held in the session. Handles carry the model's id and an item's
 * id or name, not pointers, so a member enters the model anew and looks its element up again; an
 * element gone in the meantime gives kDeleted. Writers check their input, change the data, then
 * call ContentChanged; a setter given the value already stored succeeds without that call. Mass is
 * worked out on request from volumes and material densities, down through the loaded components.
 */
#include "platform/proe/Solid.h"

#include "platform/proe/ModelReader.h"
#include "platform/proe/VersionedName.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

namespace proe {

namespace {

bool IsSolid(const ModelData& data) { return data.kind == Kind::Part || data.kind == Kind::Assembly; }

// The element of the item's id in one of the lists of the model that its
// member call entered, or why not: the entry's refusal, or the element gone.
template <class T>
Result<const T*> ElementOf(const Result<OpenModel*>& model, QList<T> ModelData::*list, qint64 id)
{
    // The entry's error goes out unchanged, so a caller can tell a model that could not be entered
    // from an element that is gone.
    if (!model)
        return model.Error();
    // The pointer leads into the model's own list and holds only until that list changes; callers
    // copy what they need from it at once.
    if (const T* element = FindById(model.Value()->data.*list, id))
        return element;
    return Failure(cadsession::kDeleted);
}

// The name of a model item by kind, or null for a kind without names.
const QString* ItemName(const ModelData& data, int kind, qint64 id)
{
    switch (kind) {
    case kItemFeature:
        if (const ComponentData* component = FindById(data.components, id))
            return &component->instance;
        // A feature id can belong to a component or to a datum, so an id that no component has is
        // looked for among the datums next.
        [[fallthrough]];
    case kItemDatumPlane:
    case kItemDatumAxis:
        for (const DatumData& datum : data.datums) {
            // Asked for as a feature, a datum of either kind will do; as a plane or an axis its
            // kind must match too, so an axis's id under kItemDatumPlane gives null.
            if (datum.id == id && (kind == kItemFeature || datum.kind == kind))
                return &datum.name;
        }
        return nullptr;
    case kItemModelNote:
        if (const ModelNoteData* note = FindById(data.modelNotes, id))
            return &note->name;
        return nullptr;
    default: return nullptr;
    }
}

// Under kItemFeature datums come before components. GetItemByName takes the first match in this
// order, so a datum wins over a component instance of the same name. A kind not handled here gives
// an empty list, which is why callers refuse such kinds beforehand.
QList<qint64> ItemIds(const ModelData& data, int kind)
{
    QList<qint64> ids;
    switch (kind) {
    case kItemFeature:
        for (const DatumData& datum : data.datums)
            ids.append(datum.id);
        for (const ComponentData& component : data.components)
            ids.append(component.id);
        break;
    case kItemDatumPlane:
    case kItemDatumAxis:
        for (const DatumData& datum : data.datums) {
            if (datum.kind == kind)
                ids.append(datum.id);
        }
        break;
    case kItemEdge: for (const EdgeData& edge : data.edges) ids.append(edge.id); break;
    case kItemSurface: for (const SurfaceData& surface : data.surfaces) ids.append(surface.id); break;
    case kItemModelNote: for (const ModelNoteData& note : data.modelNotes) ids.append(note.id); break;
    default: break;
    }
    return ids;
}

// Must be kept in step with the cases of ItemIds: a kind accepted here but not listed there would
// look like a model without such items instead of being refused.
bool ModelItemKind(int kind)
{
    return kind == kItemFeature || kind == kItemDatumPlane || kind == kItemEdge || kind == kItemSurface
           || kind == kItemDatumAxis || kind == kItemModelNote;
}

// Whether a name is held by a feature, a datum or a cross section of the
// model other than the item itself (names ignore case).
bool NameTaken(const ModelData& data, const QString& name, qint64 except)
{
    // The item itself is excepted by id in all three lists, so a change of case alone, "Top" to
    // "TOP", is no clash with its own name.
    const auto same = [&](const QString& other) { return other.compare(name, Qt::CaseInsensitive) == 0; };
    for (const DatumData& datum : data.datums) {
        if (datum.id != except && same(datum.name))
            return true;
    }
    for (const NamedItemData& section : data.crossSections) {
        if (section.id != except && same(section.name))
            return true;
    }
    for (const ComponentData& component : data.components) {
        if (component.id != except && same(component.instance))
            return true;
    }
    return false;
}

// A part is computed directly, an assembly by recursion over its components. The depth limit ends
// the recursion should an assembly contain itself, directly or through others; a model of another
// kind keeps the initial values.
MassProperty MassOf(Session* session, const OpenModel& model, int depth)
{
    MassProperty mass;
    const ModelData& data = model.data;
    if (data.kind == Kind::Part) {
        mass.Volume = data.volume;
        for (const MaterialData& material : data.materials) {
            // The emptiness test keeps a material without a name from matching a part that has no
            // current material. Without a match only the volume is filled in.
            if (material.name.compare(data.material, Qt::CaseInsensitive) == 0 && !data.material.isEmpty()) {
                mass.Density = DensityGramsPerCm3(material.density, material.densityUnit);
                // The volume is in mm³, so 1000 mm³ at 7.85 g/cm³ give 1000 × 7.85 × 1e-6 =
                // 0.00785 kg.
                mass.Mass = mass.Volume * mass.Density * 1e-6; // 1 g/cm³ is 1e-6 kg/mm³
            }
        }
    } else if (data.kind == Kind::Assembly && session && depth < 64) {
        // The sum runs over placements, not distinct models: a bolt placed four times counts four
        // times. Density is not set, since the parts may differ in material.
        for (const ComponentData& component : data.components) {
            const auto id = InSessionModel(session->State(), model, component.model);
            // A component whose model cannot be resolved or is not loaded adds nothing, so the
            // totals cover what is in session and can grow as more models are loaded.
            if (const OpenModel* loaded = id ? LoadedModel(*session, *id) : nullptr) {
                const MassProperty part = MassOf(session, *loaded, depth + 1);
                mass.Mass += part.Mass;
                mass.Volume += part.Volume;
            }
        }
    }
    return mass;
}

} // namespace

// The session is needed only to find the components of an assembly; a part is computed without it,
// and an assembly with a null session sums nothing.
MassProperty MassOfModel(Session* session, const OpenModel& model) { return MassOf(session, model, 0); }

double DensityGramsPerCm3(double value, const QString& unit)
{
    // Each factor turns one unit into g/cm³: 7850 kg/m^3 × 0.001 = 7.85. Keys have to be in lower
    // case and without blanks, because the unit is brought to that form before the comparison; an
    // entry written otherwise would never match.
    static const QList<std::pair<QString, double>> factors{
        {"g/mm^3", 1000},
        {"g/cm^3", 1},
        {"", 1000000},
        {"kg/mm^3", 1000000},
        {"kg/cm^3", 1000},
        {"kg/m^3", 0.001},
        {"lbfsec^2/in^4", 10686.9005316733},
        {"lbm/in^3", 27.6798985808516},
        {"slug/ft^3", 0.5153789065721118},
        {"tonne/mm^3", 999999999.9999999},
    };
    // "lbf sec^2/in^4" becomes "lbfsec^2/in^4" and finds its factor.
    QString key = unit.toLower();
    key.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    for (const auto& [name, factor] : factors) {
        if (name == key)
            return value * factor;
    }
    // A unit not in the table leaves the number as it is, which amounts to reading it as g/cm³.
    return value;
}

// Reads one material's name and density from either of two text forms, chosen by extension: "mtl"
// as blocks that start with "Name =", anything else line by line. The density keeps the file's own
// number and unit; conversion is left to DensityGramsPerCm3.
Result<MaterialData> ReadMaterialFile(const QString& path)
{
    auto bytes = ReadFileBytes(path);
    if (!bytes)
        return bytes.Error();
    const QString text = QString::fromUtf8(bytes.Value());
    const auto simplified = [](const QString& piece) { return QString(piece).replace('\r', ' ').replace('\n', ' ').simplified(); };
    const auto assignment = [&](const QString& piece, MaterialData& material) {
        // "value unit" after an "=" or as it stands.
        QString rest = simplified(piece);
        // "Default = 7.85 g/cm^3" is cut to "7.85 g/cm^3"; the first word is then the number and
        // all the rest the unit, so a unit with blanks in it stays whole.
        if (const qsizetype equals = rest.indexOf(QLatin1Char('=')); equals >= 0)
            rest = rest.mid(equals + 1).trimmed();
        const QString number = rest.section(QLatin1Char(' '), 0, 0);
        bool ok = false;
        material.density = number.toDouble(&ok);
        material.densityUnit = rest.section(QLatin1Char(' '), 1).trimmed();
        return ok;
    };
    MaterialData material;
    const QString extension = VersionedName::Parse(QFileInfo(path).fileName()).Extension().toLower();
    bool found = false;
    if (extension == QLatin1String("mtl")) {
        static const QRegularExpression name(QStringLiteral("Name\\s*=\\s*"), QRegularExpression::CaseInsensitiveOption);
        // Splitting at each "Name =" puts what precedes the first one into pieces[0], the
        // material's own head into pieces[1] and its parameters into the pieces from 2 on.
        const QStringList pieces = text.split(name);
        if (pieces.size() > 1) {
            // The name is the first word ahead of "PARAMETERS". If that word is absent the name
            // stays empty and the whole read fails at the end.
            const qsizetype parameters = pieces[1].indexOf(QLatin1String("PARAMETERS"), 0, Qt::CaseInsensitive);
            if (parameters >= 0)
                material.name = simplified(pieces[1].left(parameters)).section(QLatin1Char(' '), 0, 0);
            for (qsizetype i = 2; i < pieces.size() && !found; ++i) {
                if (!pieces[i].contains(QLatin1String("PTC_MASS_DENSITY"), Qt::CaseInsensitive))
                    continue;
                const qsizetype from = pieces[i].indexOf(QLatin1String("Default"), 0, Qt::CaseInsensitive);
                // Without "Default" the start is -1 and this result goes unused, as the next test
                // fails; without "Access" the text is taken to the end of the piece.
                const qsizetype to = pieces[i].indexOf(QLatin1String("Access"), from, Qt::CaseInsensitive);
                if (from >= 0)
                    found = assignment(pieces[i].mid(from, to < 0 ? -1 : to - from), material);
                // Only the first piece that mentions the density is tried; if it yields no number,
                // the read fails rather than going on to later pieces.
                break;
            }
        }
    } else {
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Shared by both loops, so that the density is looked for only below the MATERIAL line. If
        // there is no such line the index already stands at the end and the second loop does not
        // run.
        qsizetype i = 0;
        for (; i < lines.size(); ++i) {
            const qsizetype at = lines[i].indexOf(QLatin1String("MATERIAL"), 0, Qt::CaseInsensitive);
            if (at >= 0) {
                // 8 is the length of "MATERIAL": "MATERIAL STEEL" gives "STEEL".
                material.name = lines[i].mid(at + 8).simplified().section(QLatin1Char(' '), 0, 0);
                break;
            }
        }
        for (++i; i < lines.size() && !found; ++i) {
            // Unlike in the other form, a density line whose number does not parse leaves found
            // false and the search goes on with the next line.
            if (lines[i].contains(QLatin1String("MASS_DENSITY"), Qt::CaseInsensitive) && lines[i].contains(QLatin1Char('=')))
                found = assignment(lines[i], material);
        }
    }
    // Both values are required, even though RetrieveMaterial later puts its own name over the one
    // read.
    if (material.name.isEmpty() || !found)
        return Failure(QStringLiteral("%1: no material name and density").arg(QDir::toNativeSeparators(path)));
    return material;
}

Result<std::optional<Parameter>> Model::GetParam(const QString& name) const
{
    auto model = Enter(QStringLiteral("Model.GetParam"));
    if (!model)
        return model.Error();
    // Feature id 0 stands for the parameters of the model itself; Feature::GetParam passes its
    // component's id instead.
    return GetParameter(m_link, m_document, 0, model.Value()->data.parameters, name);
}

namespace {

// Shared by Model and Feature. The list passed must be the one inside the given model that belongs
// to the given feature id, 0 for the model, since the returned handle keeps only the ids and the
// name.
Result<Parameter> CreateParameter(const std::shared_ptr<Link>& link, Session& session, OpenModel& model, qint64 feature,
                                  QList<ParameterData>& parameters, const QString& name, const ParamValue& value)
{
    if (name.trimmed().isEmpty())
        return MemberFailure(QStringLiteral("CreateParam"), QStringLiteral("a parameter has a name"));
    for (const ParameterData& parameter : parameters) {
        if (parameter.name == name)
            return MemberFailure(QStringLiteral("CreateParam"), QStringLiteral("the parameter '%1' exists").arg(name));
    }
    // Appending can move the list's storage, so pointers to its earlier parameters must not be
    // used past this point.
    parameters.append(ToParameterData(name, value));
    session.ContentChanged(model);
    return Parameter(link, model.id, feature, name);
}

} // namespace

Result<Parameter> Model::CreateParam(const QString& name, const ParamValue& value) const
{
    auto model = Enter(QStringLiteral("Model.CreateParam"));
    if (!model)
        return model.Error();
    return CreateParameter(m_link, *m_session, *model.Value(), 0, model.Value()->data.parameters, name, value);
}

Result<Sequence<Item>> Model::ListItems(int kind) const
{
    auto model = Enter(QStringLiteral("Model.ListItems"), QString::number(kind));
    if (!model)
        return model.Error();
    if (!ModelItemKind(kind))
        return MemberFailure(QStringLiteral("ListItems"), QStringLiteral("kind %1 not supported").arg(kind));
    // The handles are built from ids copied out of the model, so later changes to its lists do not
    // disturb the sequence; a handle may then name an item that is gone.
    return SequenceOf<Item>(ItemIds(model.Value()->data, kind),
                            [&](qint64 id) { return Item(m_link, m_document, kind, id); });
}

Result<std::optional<Item>> Model::GetItemById(int kind, qint64 id) const
{
    auto model = Enter(QStringLiteral("Model.GetItemById"), QString::number(kind));
    if (!model)
        return model.Error();
    if (!ModelItemKind(kind))
        return MemberFailure(QStringLiteral("GetItemById"), QStringLiteral("kind %1 not supported").arg(kind));
    // An unknown id is an ordinary answer, an empty optional, while an unsupported kind is a
    // failure.
    if (!ItemIds(model.Value()->data, kind).contains(id))
        return std::optional<Item>();
    return std::optional<Item>(Item(m_link, m_document, kind, id));
}

Result<std::optional<Item>> Model::GetItemByName(int kind, const QString& name) const
{
    auto model = Enter(QStringLiteral("Model.GetItemByName"), QString::number(kind));
    if (!model)
        return model.Error();
    // Narrower than ModelItemKind: edges and surfaces can be listed and fetched by id, but
    // ItemName has no name for them, so a search by name is refused rather than always coming back
    // empty.
    if (kind != kItemFeature && kind != kItemDatumPlane && kind != kItemDatumAxis && kind != kItemModelNote)
        return MemberFailure(QStringLiteral("GetItemByName"), QStringLiteral("kind %1 not supported").arg(kind));
    const ModelData& data = model.Value()->data;
    for (qint64 id : ItemIds(data, kind)) {
        const QString* own = ItemName(data, kind, id);
        // Items without a name are passed over, so a search for an empty name finds nothing
        // instead of the first unnamed item.
        if (own && !own->isEmpty() && own->compare(name, Qt::CaseInsensitive) == 0)
            return std::optional<Item>(Item(m_link, m_document, kind, id));
    }
    return std::optional<Item>();
}

Result<MassProperty> Model::GetMassProperty(const QVariant& coordinateSystem) const
{
    auto model = Enter(QStringLiteral("Model.GetMassProperty"));
    if (!model)
        return model.Error();
    // An invalid or null variant means the default coordinate system. Any other value is refused,
    // as the computation below takes no account of one.
    if (coordinateSystem.isValid() && !coordinateSystem.isNull())
        return MemberFailure(QStringLiteral("GetMassProperty"), QStringLiteral("only the default coordinate system is supported"));
    if (!IsSolid(model.Value()->data))
        return MemberFailure(QStringLiteral("GetMassProperty"), QStringLiteral("the model is not a part or an assembly"));
    return MassOf(m_session.get(), *model.Value(), 0);
}

Result<ModelNote> Model::CreateNote(const QStringList& lines) const
{
    auto model = Enter(QStringLiteral("Model.CreateNote"));
    if (!model)
        return model.Error();
    ModelData& data = model.Value()->data;
    if (!IsSolid(data))
        return MemberFailure(QStringLiteral("CreateNote"), QStringLiteral("the model is not a part or an assembly"));
    // The note starts without a name; SetName lets several notes stay unnamed, so creating one
    // cannot clash.
    ModelNoteData note;
    note.id = data.NewId();
    note.lines = lines;
    data.modelNotes.append(note);
    m_session->ContentChanged(*model.Value());
    return ModelNote(Item(m_link, m_document, kItemModelNote, note.id));
}

Result<Sequence<NamedItem>> Model::ListCrossSections() const
{
    return Listing<NamedItem>(QStringLiteral("Model.ListCrossSections"), &ModelData::crossSections,
                              [this](const NamedItemData& section) {
                                  return NamedItem(Item(m_link, m_document, kHandleCrossSection, section.id));
                              });
}

// Two names are needed because the entry is made under the full member name while the refusal
// carries the short one; the setter of CurrentMaterial enters as "Model.SetCurrentMaterial" but
// fails as "CurrentMaterial".
Result<OpenModel*> Model::EnterPart(const char* member, const char* name) const
{
    auto model = Enter(QLatin1String(member));
    // The kind is tested only after a successful entry; a failed entry falls through and is
    // returned with its own error.
    if (model && model.Value()->data.kind != Kind::Part)
        return MemberFailure(QLatin1String(name), QStringLiteral("the model is not a part"));
    return model;
}

Result<std::optional<Material>> Model::CurrentMaterial() const
{
    auto model = EnterPart("Model.CurrentMaterial", "CurrentMaterial");
    if (!model)
        return model.Error();
    const ModelData& data = model.Value()->data;
    for (const MaterialData& material : data.materials) {
        // The handle takes the name as the material list spells it, not as the part's setting
        // does, because Material looks itself up by exact name.
        if (!data.material.isEmpty() && material.name.compare(data.material, Qt::CaseInsensitive) == 0)
            return std::optional<Material>(Material(m_link, m_document, material.name));
    }
    return std::optional<Material>();
}

Status Model::CurrentMaterial(const Material& material) const
{
    auto model = EnterPart("Model.SetCurrentMaterial", "CurrentMaterial");
    if (!model)
        return model.Error();
    ModelData& data = model.Value()->data;
    // The handle must belong to this very model and still be in its list; a material of the same
    // name from another part is refused. The part stores just the name, so accepting a foreign one
    // could leave it pointing at nothing or at a different density.
    const bool own = material.ModelId() == m_document
                     && std::any_of(data.materials.begin(), data.materials.end(),
                                    [&](const MaterialData& item) { return item.name == material.NameOf(); });
    if (!own)
        return MemberFailure(QStringLiteral("CurrentMaterial"), QStringLiteral("the material is not of this part"));
    // Setting the material that is already current is not reported as a change.
    if (data.material == material.NameOf())
        return Success();
    data.material = material.NameOf();
    m_session->ContentChanged(*model.Value());
    return Success();
}

Result<Sequence<Material>> Model::ListMaterials() const
{
    return Listing<Material>(QStringLiteral("Model.ListMaterials"), &ModelData::materials,
                             [this](const MaterialData& material) { return Material(m_link, m_document, material.name); });
}

Result<Material> Model::RetrieveMaterial(const QString& name) const
{
    auto model = EnterPart("Model.RetrieveMaterial", "RetrieveMaterial");
    if (!model)
        return model.Error();
    ModelData& data = model.Value()->data;
    const ProeExtra& extra = m_session->State().extra;
    const QString option = QString(extra.ConfigOption(QStringLiteral("pro_material_dir"))).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A relative folder is resolved against the session's working directory; an absolute one is
    // kept as it is.
    const QString folder = QDir(extra.workingDirectory).absoluteFilePath(option);
    QString file;
    for (const char* extension : {".mtl", ".mat"}) {
        // The first extension that yields a file wins, so ".mtl" is preferred to ".mat". Without
        // the option no file is looked for at all and the call fails just below, instead of
        // searching the working directory.
        if (file.isEmpty() && !option.isEmpty())
            file = HighestVersion(QDir(folder).filePath(name + QLatin1String(extension)));
    }
    if (file.isEmpty())
        return MemberFailure(QStringLiteral("RetrieveMaterial"),
                             QStringLiteral("no material '%1' in %2").arg(name, QDir::toNativeSeparators(folder)));
    // The file is read before the part is touched, so a failure leaves its materials as they were.
    auto read = ReadMaterialFile(file);
    if (!read)
        return MemberFailure(QStringLiteral("RetrieveMaterial"), read.Description());
    MaterialData material = read.Value();
    // The requested name in upper case replaces the one in the file: asking for "steel" gives the
    // material "STEEL", whatever the file calls itself.
    material.name = name.toUpper();
    // An entry of the same name in any case is dropped first, so that retrieving again refreshes
    // the density instead of adding a duplicate. The current material is not switched, but if it
    // bears this name the part's mass follows the new density.
    data.materials.removeIf([&](const MaterialData& item) { return item.name.compare(material.name, Qt::CaseInsensitive) == 0; });
    data.materials.append(material);
    m_session->ContentChanged(*model.Value());
    return Material(m_link, m_document, material.name);
}

Result<Sequence<Feature>> Model::ListFeaturesByType(bool visibleOnly, int type) const
{
    auto model = Enter(QStringLiteral("Model.ListFeaturesByType"));
    if (!model)
        return model.Error();
    // Components are the one feature type offered here; another type is a failure, so it cannot be
    // mistaken for a model that has none.
    if (type != kFeatureComponent)
        return MemberFailure(QStringLiteral("ListFeaturesByType"), QStringLiteral("type %1 not supported").arg(type));
    QList<Feature> features;
    for (const ComponentData& component : model.Value()->data.components) {
        if (!visibleOnly || component.visible)
            features.append(Feature(m_link, m_document, component.id));
    }
    return Sequence<Feature>(m_link, features);
}

Result<std::optional<Feature>> Model::GetFeatureById(qint64 id) const
{
    auto model = Enter(QStringLiteral("Model.GetFeatureById"));
    if (!model)
        return model.Error();
    // Looks among components only. A datum's id gives an empty optional here, though GetItemById
    // finds it under kItemFeature.
    if (!FindById(model.Value()->data.components, id))
        return std::optional<Feature>();
    return std::optional<Feature>(Feature(m_link, m_document, id));
}

Status Model::Regenerate() const { return Counting(Enter(QStringLiteral("Model.Regenerate")), &ProeExtra::regenerates); }

Result<QString> Material::Name() const
{
    auto model = Enter(QStringLiteral("Material.Name"));
    if (!model)
        return model.Error();
    // The name is the material's identity and is matched exactly. After "Steel" has been replaced
    // by "STEEL" through RetrieveMaterial, a handle made for "Steel" reports kDeleted.
    for (const MaterialData& material : model.Value()->data.materials) {
        if (material.name == m_name)
            return m_name;
    }
    return Failure(cadsession::kDeleted);
}

Result<MaterialProperty> Material::GetPropertyValue(int type) const
{
    auto model = Enter(QStringLiteral("Material.GetPropertyValue"));
    if (!model)
        return model.Error();
    if (type != kMaterialMassDensity)
        return MemberFailure(QStringLiteral("GetPropertyValue"), QStringLiteral("property %1 not supported").arg(type));
    for (const MaterialData& material : model.Value()->data.materials) {
        // Value and unit are given as stored, not converted to g/cm³ as they are for the mass.
        if (material.name == m_name)
            return MaterialProperty{material.density, material.densityUnit};
    }
    return Failure(cadsession::kDeleted);
}

// The common way in for Feature's members: gives the entered model together with the component, as
// writers need the model for ContentChanged. Both pointers are for use within the call, since a
// change to the component list can invalidate the second.
Result<std::pair<OpenModel*, ComponentData*>> Feature::Data(const char* member) const
{
    return Entering("Feature", member, {}, [this](ModelData& data) { return FindById(data.components, m_id); });
}

Result<int> Feature::Number() const { return FieldOf(Data("Number"), &ComponentData::number); }

Result<int> Feature::FeatType() const { return Once(Data("Type"), kFeatureComponent); }

Result<ComponentDescriptor> Feature::ModelDescr() const
{
    auto feature = Data("ModelDescr");
    if (!feature)
        return feature.Error();
    const auto [model, component] = feature.Value();
    // The component's reference is resolved against the folder of the assembly's file:
    // "parts\bolt.prt" in "C:/work/top.asm" becomes "C:/work/parts/bolt.prt". Backslashes are
    // turned first, because Qt's path functions work with forward slashes. The component's model
    // need not be loaded for this.
    const QString path = CleanPath(QDir(QFileInfo(model->fullName).path()).absoluteFilePath(QString(component->model).replace('\\', '/')));
    ComponentDescriptor descriptor;
    const auto kind = KindOfExtension(VersionedName::Parse(QFileInfo(path).fileName()).Extension());
    // An extension that names no known kind is described as a part.
    descriptor.Type = int(kind.value_or(Kind::Part));
    descriptor.FileName = QFileInfo(path).fileName();
    // The folder ends in a separator, so Path and FileName can be joined directly.
    descriptor.Path = QDir::toNativeSeparators(QFileInfo(path).path() + QLatin1Char('/'));
    descriptor.InstanceName = component->instance;
    return descriptor;
}

Result<bool> Feature::IsBulk() const { return FieldOf(Data("IsBulk"), &ComponentData::bulk); }

Result<bool> Feature::IsVisible() const { return FieldOf(Data("IsVisible"), &ComponentData::visible); }

Result<Sequence<Feature>> Feature::Related(const char* member, QList<qint64> ComponentData::*ids) const
{
    auto feature = Data(member);
    if (!feature)
        return feature.Error();
    // The ids are not checked against the component list here; one that no longer exists shows up
    // when a member of its handle is called and Data looks it up.
    return SequenceOf<Feature>(feature.Value().second->*ids, [this](qint64 id) { return Feature(m_link, m_document, id); });
}

Result<Sequence<Feature>> Feature::ListChildren() const { return Related("ListChildren", &ComponentData::children); }
Result<Sequence<Feature>> Feature::ListParents() const { return Related("ListParents", &ComponentData::parents); }

Result<std::optional<Parameter>> Feature::GetParam(const QString& name) const
{
    auto feature = Data("GetParam");
    if (!feature)
        return feature.Error();
    return GetParameter(m_link, m_document, m_id, feature.Value().second->parameters, name);
}

Result<Parameter> Feature::CreateParam(const QString& name, const ParamValue& value) const
{
    auto feature = Data("CreateParam");
    if (!feature)
        return feature.Error();
    return CreateParameter(m_link, *m_session, *feature.Value().first, m_id, feature.Value().second->parameters, name, value);
}

Result<std::pair<OpenModel*, ModelNoteData*>> ModelNote::Data(const char* member) const
{
    return Entering("ModelNote", member, {}, [this](ModelData& data) {
        // The handle's kind is checked as well as the id, so an item of another kind that happens
        // to carry a note's id is not taken for the note.
        return m_owner == kItemModelNote ? FindById(data.modelNotes, m_id) : nullptr;
    });
}

Result<QString> ModelNote::Name() const { return FieldOf(Data("Name"), &ModelNoteData::name); }

Status ModelNote::SetName(const QString& name) const
{
    auto note = Data("SetName");
    if (!note)
        return note.Error();
    const auto [model, data] = note.Value();
    for (const ModelNoteData& other : model->data.modelNotes) {
        // Names are unique among notes only, ignoring case, and datums or components do not count.
        // The empty name is exempt, so a note can be unnamed again, and skipping the note's own id
        // allows a change of case.
        if (other.id != data->id && !name.isEmpty() && other.name.compare(name, Qt::CaseInsensitive) == 0)
            return MemberFailure(QStringLiteral("SetName"), QStringLiteral("the note '%1' exists").arg(other.name));
    }
    if (data->name == name)
        return Success();
    data->name = name;
    m_session->ContentChanged(*model);
    return Success();
}

Result<QStringList> ModelNote::Lines() const { return FieldOf(Data("Lines"), &ModelNoteData::lines); }

Status ModelNote::Lines(const QStringList& lines) const
{
    auto note = Data("SetLines");
    if (!note)
        return note.Error();
    if (note.Value().second->lines == lines)
        return Success();
    note.Value().second->lines = lines;
    m_session->ContentChanged(*note.Value().first);
    return Success();
}

Status ModelNote::Delete() const { return Removing(Data("Delete"), &ModelData::modelNotes, false); }

// Gives the model and a pointer to the name inside it, whether the handle stands for a cross
// section or a datum, so that reading and renaming need no distinction of their own.
Result<std::pair<OpenModel*, QString*>> NamedItem::Data(const char* member) const
{
    // The handle's kind decides which list is searched and which prefix the entry gets:
    // "CrossSection.Name" or "Datum.Name".
    const bool section = m_owner == kHandleCrossSection;
    auto model = Enter((section ? QStringLiteral("CrossSection.") : QStringLiteral("Datum.")) + QLatin1String(member));
    if (!model)
        return model.Error();
    ModelData& data = model.Value()->data;
    QString* name = nullptr;
    if (section) {
        if (NamedItemData* item = FindById(data.crossSections, m_id))
            name = &item->name;
    } else {
        for (DatumData& datum : data.datums) {
            // A datum reached through a feature handle has kItemFeature as its kind and is
            // accepted by id alone; otherwise the kind must agree.
            if (datum.id == m_id && (datum.kind == m_owner || m_owner == kItemFeature))
                name = &datum.name;
        }
    }
    if (!name)
        return Failure(cadsession::kDeleted);
    return std::pair{model.Value(), name};
}

Result<QString> NamedItem::Name() const
{
    auto item = Data("Name");
    return item ? Result<QString>(*item.Value().second) : item.Error();
}

Status NamedItem::Name(const QString& name) const
{
    auto item = Data("SetName");
    if (!item)
        return item.Error();
    const auto [model, own] = item.Value();
    // Trimming serves this test only: a name of nothing but blanks is refused, while other names
    // are stored with their blanks.
    if (name.trimmed().isEmpty())
        return MemberFailure(QStringLiteral("Name"), QStringLiteral("a name is not empty"));
    // Wider than the check for notes: datums, cross sections and component instances share one set
    // of names, so a datum cannot take the name of a section.
    if (NameTaken(model->data, name, m_id))
        return MemberFailure(QStringLiteral("Name"), QStringLiteral("the name '%1' is taken in %2").arg(name, FileNameOf(model->fullName)));
    if (*own == name)
        return Success();
    *own = name;
    m_session->ContentChanged(*model);
    return Success();
}

Result<bool> NamedItem::Visible() const
{
    auto item = Data("Visible");
    if (!item)
        return item.Error();
    // Tested after the entry, so a cross section that is gone reports kDeleted rather than this
    // refusal.
    if (m_owner == kHandleCrossSection)
        return MemberFailure(QStringLiteral("Visible"), QStringLiteral("a cross section has no shown flag"));
    for (const DatumData& datum : item.Value().first->data.datums) {
        // The id alone is enough here, as Data has already matched the handle's kind.
        if (datum.id == m_id)
            return datum.visible;
    }
    return Failure(cadsession::kDeleted);
}

Status NamedItem::Regenerate() const { return Counting(Data("Regenerate"), &ProeExtra::regenerates); }

Result<int> Edge::CurveType() const
{
    return ElementOf(Enter(QStringLiteral("Edge.CurveType")), &ModelData::edges, m_id).Map([](const EdgeData* edge) {
        return edge->curve;
    });
}

Result<double> Edge::Radius() const
{
    const auto edge = ElementOf(Enter(QStringLiteral("Edge.Radius")), &ModelData::edges, m_id);
    // The lambda itself returns a Result, so a straight edge can be refused from inside Map; a
    // failed entry or a missing edge never reaches it.
    return edge.Map([this](const EdgeData* found) -> Result<double> {
        if (found->curve != kCurveCircle && found->curve != kCurveArc)
            return MemberFailure(QStringLiteral("Radius"), QStringLiteral("the edge is not circular"));
        return found->radius;
    });
}

Result<QList<Item>> Edge::Surfaces() const
{
    const auto edge = ElementOf(Enter(QStringLiteral("Edge.Surfaces")), &ModelData::edges, m_id);
    return edge.Map([this](const EdgeData* found) {
        QList<Item> surfaces;
        // The ids come from the edge's own record and are not checked against the model's surface
        // list.
        for (qint64 id : found->surfaces)
            surfaces.append(Item(m_link, m_document, kItemSurface, id));
        return surfaces;
    });
}

Result<std::optional<Item>> Surface::Owner() const
{
    const auto surface = ElementOf(Enter(QStringLiteral("Surface.Owner")), &ModelData::surfaces, m_id);
    return surface.Map([this](const SurfaceData* found) {
        // Owner id 0 means the surface belongs to no feature and gives an empty optional, not an
        // error.
        if (!found->owner)
            return std::optional<Item>();
        return std::optional<Item>(Item(m_link, m_document, kItemFeature, found->owner));
    });
}

} // namespace proe
