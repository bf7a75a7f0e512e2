/*
 * Answers questions about the component definitions of open documents: mass, materials, work
 * points, derived links and BOM structure. Handles hold a session, a document and an id, and look
 * the data up again on each call, so a handle to something removed answers with an error. An id of
 * 0 means the document's own definition, or the origin among work points; other ids select a
 * virtual component or a stored item. Mass is computed by walking an assembly's occurrences, with
 * file content supplied by a ContentOf function, from the session alone or from the session and
 * then the disk. Setters check first, then write, then mark the document changed.
 */
#include "platform/inventor/InventorComponents.h"

#include "platform/inventor/DerivedContent.h"
#include "platform/inventor/DocumentReader.h"
#include "platform/inventor/InventorDocuments.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <cmath>
#include <map>

namespace inventor {
namespace {

// The origin is not among a part's stored work points, so its name is kept here. WorkPointNames
// puts it in every list of used names, which keeps other points from taking it.
const QString kOrigin = QStringLiteral("Center Point");

// `known`: the masses of the definitions computed so far, so that a
// sub-assembly placed many times is computed once.
Result<MassData> MassIn(const DocumentData& data, const QString& folder, const ContentOf& content, QStringList& chain,
                        QHash<QString, MassData>& known)
{
    // A part answers from its own data; an assembly adds up its occurrences recursively. `chain`
    // holds the files being walked from the top down to here and serves to find cycles, while
    // `known` holds finished results. An error in any sub-assembly ends the whole walk.
    MassData total;
    if (data.kind == Kind::Part) {
        total.volume = data.part.volume;
        // The library's densities are in g/cm³, so dividing by 1000 turns grams into kilograms for
        // a volume in cm³: a volume of 200 with density 7.85 gives 200 * 7.85 / 1000 = 1.57.
        total.mass = data.part.volume * DensityOf(data.part) / 1000;
        total.centre = data.part.centreOfMass;
        return total;
    }
    if (data.kind != Kind::Assembly)
        return Failure(QStringLiteral("MassProperties: a drawing has no mass"));
    // Sum of each part's centre times its mass, divided by the total mass at the end. A mass of 1
    // at x = 0 and one of 3 at x = 4 give a moment of 12 and a centre of 12 / 4 = 3.
    Point3 moment{};
    const auto add = [&](const MassData& part, const Point3& at) {
        total.mass += part.mass;
        total.volume += part.volume;
        // A definition's centre is in its own coordinates; adding the occurrence's position moves
        // it into this assembly's.
        for (int i = 0; i < 3; ++i)
            moment[i] += (at[i] + part.centre[i]) * part.mass;
    };
    for (const OccurrenceData& occurrence : data.assembly.occurrences) {
        if (occurrence.virtualDefinition) {
            // A virtual component has no file, so only the occurrence's own structure can make it
            // a reference; without one it counts as normal. It adds mass at the occurrence's
            // position, but no volume.
            if (StructureOf(occurrence, nullptr) != kReferenceBom)
                add({occurrence.virtualDefinition->mass, 0, {}}, occurrence.at);
            continue;
        }
        const QString path = ResolvedPath(folder, occurrence.file);
        // The check comes before the content is asked for, so the recursion ends on any cycle. The
        // starting document's path is not in the chain: an assembly that places itself is entered
        // once more and the error arises one level down.
        if (chain.contains(path))
            return Failure(QStringLiteral("MassProperties: '%1' contains itself").arg(QDir::toNativeSeparators(path)));
        const DocumentData* definition = content(path);
        // A file without content is passed over, not an error, so the total covers what could be
        // read. Reference occurrences are left out with everything below them.
        if (!definition || StructureOf(occurrence, definition) == kReferenceBom)
            continue;
        // What is kept is the definition's mass in its own coordinates, which does not depend on
        // where it is placed. Only the position differs from one occurrence to the next.
        if (const auto found = known.constFind(path); found != known.cend()) {
            add(*found, occurrence.at);
            continue;
        }
        chain.append(path);
        auto part = MassIn(*definition, QFileInfo(path).path(), content, chain, known);
        // Taken off before the result is looked at, so that the chain holds just the files above
        // this one. Left on, a second occurrence of the same file beside this one would be taken
        // for a cycle.
        chain.removeLast();
        if (!part)
            return part.Error();
        known.insert(path, part.Value());
        add(part.Value(), occurrence.at);
    }
    // Without mass there is nothing to divide by, and the centre keeps its initial value.
    if (total.mass > 0) {
        for (int i = 0; i < 3; ++i)
            total.centre[i] = moment[i] / total.mass;
    }
    return total;
}

// A name free among `used` (case ignored).
bool NameFree(const QStringList& used, const QString& name)
{
    for (const QString& other : used) {
        if (other.toCaseFolded() == name.toCaseFolded())
            return false;
    }
    return true;
}

// The order is that of WorkPoints::Item: the origin first, then the stored points. The name at
// place i therefore belongs to item i + 1.
QStringList WorkPointNames(const PartData& part)
{
    QStringList names{kOrigin};
    for (const WorkPointData& point : part.workPoints)
        names.append(point.name);
    return names;
}

// Relies on the structure constants being one unbroken run of numbers from kNormalBom to
// kInseparableBom.
bool ValidStructure(int structure) { return structure >= kNormalBom && structure <= kInseparableBom; }

// The BOM structure a part or an assembly keeps; null for a drawing.
int* StructureOf(DocumentData& data)
{
    if (data.kind == Kind::Part)
        return &data.part.bomStructure;
    if (data.kind == Kind::Assembly)
        return &data.assembly.bomStructure;
    return nullptr;
}

} // namespace

// One list for the whole process, built on first use and never changed; a part's own materials are
// kept in the part. The names are matched exactly against the name stored in a part, so changing
// one here cuts off the parts that use it and they fall back to density 1.0.
const QList<MaterialData>& MaterialLibrary()
{
    static const QList<MaterialData> library{
        {QStringLiteral("Сталь 3"), 7.85},      {QStringLiteral("Сталь 10"), 7.85},
        {QStringLiteral("Сталь 20"), 7.85},     {QStringLiteral("Сталь 45"), 7.85},
        {QStringLiteral("12Х18Н10Т"), 7.9},     {QStringLiteral("АМг6"), 2.64},
        {QStringLiteral("Алюминий"), 2.7},      {QStringLiteral("Д16"), 2.78},
        {QStringLiteral("Латунь Л63"), 8.44},   {QStringLiteral("Бронза БрАЖ9-4"), 7.6},
        {QStringLiteral("Медь М1"), 8.94},      {QStringLiteral("Свинец С1"), 11.34},
        {QStringLiteral("Капролон"), 1.15},     {QStringLiteral("Фторопласт-4"), 2.2},
        {QStringLiteral("Резина"), 1.3},
    };
    return library;
}

// The library comes first, so in a search by name a library material is found before a part's own
// of the same name.
QList<MaterialData> MaterialsOf(const PartData& part) { return MaterialLibrary() + part.materials; }

// A material name found neither in the library nor in the part gives 1.0 instead of an error, so
// mass can still be computed: a volume of 1000 then gives 1000 * 1.0 / 1000 = 1.
double DensityOf(const PartData& part)
{
    for (const MaterialData& material : MaterialsOf(part)) {
        if (material.name == part.material)
            return material.density;
    }
    return 1.0;
}

// Gives one spelling for each path, which the cycle check and the kept masses compare as text.
// Backslashes become slashes first, since Qt works with slashes on every platform; a relative name
// is then joined to the folder and "." and ".." are taken out. Folder "C:/work/asm" with
// "..\parts\a.ipt" gives "C:/work/parts/a.ipt".
QString ResolvedPath(const QString& folder, const QString& file)
{
    const auto resolve = [&] { return QDir::cleanPath(QDir(folder).absoluteFilePath(QString(file).replace('\\', '/'))); };
    // Under an absolute folder the path is the names' alone: every row and
    // occurrence of a file asks again, so the answers are kept.
    if (!QDir::isAbsolutePath(folder))
        return resolve();
    // One store per thread, so no lock is needed. Answers under a relative folder never get here:
    // they depend on the current directory, which can change between calls.
    thread_local QHash<QString, QString> known;
    return KeptAnswer(known, folder, file, resolve);
}

// The chain and the kept masses live for one call only, so the next call sees any change made to
// the documents in between.
Result<MassData> MassOf(const DocumentData& data, const QString& folder, const ContentOf& content)
{
    QStringList chain;
    QHash<QString, MassData> known;
    return MassIn(data, folder, content, chain, known);
}

// The occurrence's own structure wins over its definition's, and normal stands in when there is
// neither. Callers pass null for a virtual component, or when the file's content is not there.
int StructureOf(const OccurrenceData& occurrence, const DocumentData* definition)
{
    if (occurrence.bomStructure)
        return *occurrence.bomStructure;
    if (!definition)
        return kNormalBom;
    return definition->kind == Kind::Part ? definition->part.bomStructure : definition->assembly.bomStructure;
}

QString LoadedDocumentId(const SessionState& state, const QString& clean)
{
    const OpenDocument* open = LoadedDocument(state, clean);
    return open ? open->id : QString();
}

// The function returned holds the session, so it may outlive the caller's pointer. What it gives
// points into the session's own document and is not a copy; null means that no loaded document has
// the path or that its content could not be had.
ContentOf SessionContent(const std::shared_ptr<Session>& session)
{
    return [session](const QString& clean) -> const DocumentData* {
        const QString id = LoadedDocumentId(session, clean);
        if (id.isEmpty())
            return nullptr;
        auto open = session->Document(id);
        return open ? &open.Value()->data : nullptr;
    };
}

// A loaded document wins over the file on disk, even when that file was read before. The cache is
// shared by all copies of the function returned and lives as long as they do; a file read once is
// not read again, so later changes on disk are not seen through it.
ContentOf FileContent(const std::shared_ptr<Session>& session)
{
    auto cache = std::make_shared<std::map<QString, std::optional<DocumentData>>>();
    const ContentOf loaded = session ? SessionContent(session) : ContentOf();
    return [cache, loaded](const QString& clean) -> const DocumentData* {
        if (loaded) {
            if (const DocumentData* data = loaded(clean))
                return data;
        }
        // A failed read is kept too, as an empty optional, so a missing file is looked for only
        // once. The map must be one whose entries stay in place, as std::map's do: MassIn holds a
        // pointer to an assembly's content while reading its parts adds further entries.
        auto found = cache->find(clean);
        if (found == cache->end()) {
            std::optional<DocumentData> read;
            if (QFileInfo(clean).isFile()) {
                if (auto data = ReadDocumentFile(QDir::toNativeSeparators(clean)))
                    read = data.Value();
            }
            found = cache->emplace(clean, std::move(read)).first;
        }
        return found->second ? &*found->second : nullptr;
    };
}

// --- mass

Result<MassData> MassProperties::Compute() const
{
    auto document = Doc();
    if (!document)
        return document.Error();
    const OpenDocument& open = *document.Value();
    // A virtual component answers with its stored mass alone, without volume or a centre of its
    // own. Its structure is not asked here: one marked as reference still tells its mass, though
    // MassIn leaves it out of the assembly's total.
    if (m_id != 0) {
        for (const OccurrenceData& occurrence : open.data.assembly.occurrences) {
            if (occurrence.virtualDefinition && occurrence.virtualDefinition->id == m_id)
                return MassData{occurrence.virtualDefinition->mass, 0, {}};
        }
        return Failure(kDeleted);
    }
    // The content is read in place, not copied: reading the parts it uses
    // loads those documents' content into their own entries of the session,
    // which moves no entry, so this one stays where it is (the walk below
    // holds each sub-assembly's content the same way while it reads on).
    return MassOf(open.data, QFileInfo(open.fullName).path(), SessionContent(m_session));
}

// Nothing is kept between calls: Mass, Volume and CenterOfMass each walk the whole assembly anew.
// A caller that needs all three pays for three walks.
Result<double> MassProperties::Mass() const
{
    return Compute().Map([](const auto& mass) { return mass.mass; });
}

Result<double> MassProperties::Volume() const
{
    return Compute().Map([](const auto& mass) { return mass.volume; });
}

Result<Point3d> MassProperties::CenterOfMass() const
{
    return Compute().Map([](const auto& mass) { return Point3d{mass.centre[0], mass.centre[1], mass.centre[2]}; });
}

// --- materials

Result<QList<MaterialData>> Materials::List() const
{
    auto data = Data();
    if (!data)
        return data.Error();
    if (data.Value()->kind != Kind::Part)
        return Failure(QStringLiteral("Materials: not a part"));
    return MaterialsOf(data.Value()->part);
}

Result<int> Materials::Count() const
{
    return List().Map([](const auto& list) { return int(list.size()); });
}

Result<Material> Materials::Item(int index) const
{
    return ItemAt(List(), index, QStringLiteral("Item: no material %1")).Map([this](const auto& material) {
        return inventor::Material(m_session, m_document, material);
    });
}

// Names are compared exactly, letter case included, unlike those of work points.
Result<Material> Materials::Item(const QString& name) const
{
    auto list = List();
    if (!list)
        return list.Error();
    for (const MaterialData& material : list.Value()) {
        if (material.name == name)
            return inventor::Material(m_session, m_document, material);
    }
    return Failure(QStringLiteral("Item: no material '%1'").arg(name));
}

// The name must be free in the library as well as among the part's own materials, since both are
// in the list. Adding a material does not assign it to the part; ComponentDefinition::Material
// does that.
Result<Material> Materials::Add(const QString& name, double density) const
{
    auto list = List();
    if (!list)
        return list.Error();
    if (name.isEmpty())
        return Failure(QStringLiteral("Add: a material needs a name"));
    // Written as a negated comparison so that NaN fails as well: every comparison with NaN is
    // false. Infinity passes the first test and is caught by the second.
    if (!(density > 0) || !std::isfinite(density))
        return Failure(QStringLiteral("Add: the density of '%1' is not positive").arg(name));
    for (const MaterialData& material : list.Value()) {
        if (material.name == name)
            return Failure(QStringLiteral("Add: the material '%1' already exists").arg(name));
    }
    const MaterialData material{name, density};
    // The list above is a copy, so the new material goes into the document's own data. List has
    // just succeeded, which shows that the document is there and is a part.
    Data().Value()->part.materials.append(material);
    Changed();
    return inventor::Material(m_session, m_document, material);
}

// --- work points

Result<WorkPointData*> WorkPoint::Find() const
{
    auto data = Data();
    if (!data)
        return data.Error();
    for (WorkPointData& point : data.Value()->part.workPoints) {
        if (point.id == m_id)
            return &point;
    }
    return Failure(kDeleted);
}

// The origin (id 0) has no data of its own: it stands while the document is open.

Result<QString> WorkPoint::Name() const
{
    return m_id == 0 ? Data().Map([](const auto&) { return kOrigin; }) : Field(Find(), &WorkPointData::name);
}

Status WorkPoint::Name(const QString& name) const
{
    if (m_id == 0)
        return Failure(QStringLiteral("Name: the origin keeps its name"));
    auto point = Find();
    if (!point)
        return point.Error();
    QStringList others = WorkPointNames(Data().Value()->part);
    // The point's own name is taken out first, so that a change of letter case alone passes: "Work
    // Point 1" may become "work point 1". The origin's name stays in the list and is refused.
    others.removeOne(point.Value()->name);
    if (name.isEmpty() || !NameFree(others, name))
        return Failure(QStringLiteral("Name: the name '%1' is already used").arg(name));
    point.Value()->name = name;
    Changed();
    return Success();
}

Result<bool> WorkPoint::Visible() const
{
    return m_id == 0 ? Data().Map([](const auto&) { return true; }) : Field(Find(), &WorkPointData::visible);
}

Status WorkPoint::Visible(bool visible) const
{
    if (m_id == 0)
        return Failure(QStringLiteral("Visible: the origin is always shown"));
    return SetField(Find(), &WorkPointData::visible, visible);
}

Result<Point3d> WorkPoint::Point() const
{
    if (m_id == 0)
        return Data().Map([](const auto&) { return Point3d{}; });
    return Find().Map([](const WorkPointData* point) { return Point3d{point->at[0], point->at[1], point->at[2]}; });
}

AttributeSets WorkPoint::AttributeSets() const
{
    return inventor::AttributeSets(m_session, m_document, m_id, SetOwner::WorkPoint);
}

Status WorkPoint::Delete() const
{
    if (m_id == 0)
        return Failure(QStringLiteral("Delete: the origin cannot be deleted"));
    // Looks the point up only to report one already deleted; without this, removing nothing would
    // pass for success and mark the document changed.
    auto point = Find();
    if (!point)
        return point.Error();
    QList<WorkPointData>& points = Data().Value()->part.workPoints;
    points.removeIf([this](const WorkPointData& item) { return item.id == m_id; });
    Changed();
    return Success();
}

Result<int> WorkPoints::Count() const
{
    // The one added is the origin, which is not in the stored list.
    return Reading<int>(Data(), [&](auto& data) { return int(data.part.workPoints.size()) + 1; });
}

Result<WorkPoint> WorkPoints::Item(int index) const
{
    auto data = Data();
    if (!data)
        return data.Error();
    const QList<WorkPointData>& points = data.Value()->part.workPoints;
    // Index 1 is the origin and stored points start at 2, hence the shift by two. With 3 stored
    // points the valid indexes are 1 to 4, and index 4 gives points[2].
    if (index < 1 || index > points.size() + 1)
        return Failure(QStringLiteral("Item: no work point %1").arg(index));
    return WorkPoint(m_session, m_document, index == 1 ? 0 : points[index - 2].id);
}

Result<WorkPoint> WorkPoints::Item(const QString& name) const
{
    auto data = Data();
    if (!data)
        return data.Error();
    const QStringList names = WorkPointNames(data.Value()->part);
    // Letter case is ignored, as NameFree does when names are given, so at most one point should
    // match. The place in the list plus one is the index that the other Item expects.
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].toCaseFolded() == name.toCaseFolded())
            return Item(int(i + 1));
    }
    return Failure(QStringLiteral("Item: no work point '%1'").arg(name));
}

Result<WorkPoint> WorkPoints::AddFixed(const Point3d& at, bool) const
{
    auto data = Data();
    if (!data)
        return data.Error();
    DocumentData& document = *data.Value();
    const QStringList names = WorkPointNames(document.part);
    int n = 1;
    // Takes the lowest free number, not the one after the highest: with "Work Point 1" and "Work
    // Point 3" present, the new point becomes "Work Point 2".
    while (!NameFree(names, QStringLiteral("Work Point %1").arg(n)))
        ++n;
    WorkPointData point;
    point.name = QStringLiteral("Work Point %1").arg(n);
    point.at = {at.X, at.Y, at.Z};
    return WorkPoint(m_session, m_document, Append(document, document.part.workPoints, point));
}

// --- derived parts

QList<int> DerivedComponents::Indexes(const DocumentData& data) const
{
    QList<int> indexes;
    if (data.kind != Kind::Part)
        return indexes;
    for (qsizetype i = 0; i < data.part.derived.size(); ++i) {
        if (data.part.derived[i].kind == m_kind)
            indexes.append(int(i));
    }
    return indexes;
}

Result<int> DerivedComponents::Count() const
{
    return Reading<int>(Data(), [&](auto& data) { return int(Indexes(data).size()); });
}

Result<DerivedComponent> DerivedComponents::Item(int index) const
{
    // The id handed on is the place in the shared list plus one, not the index within the kind. In
    // a list of part, assembly, part, the second derived part is at place 2 and gets id 3, which
    // Find turns back into derived[2].
    return ItemAt(Data().Map([this](const DocumentData* data) { return Indexes(*data); }), index,
                  QStringLiteral("Item: no derived component %1"))
        .Map([this](int at) { return DerivedComponent(m_session, m_document, at + 1); });
}

// Gives the link's data, to read or change in place, along with the path of its file, resolved
// against the folder of the document that holds the link. The id is a place in the list, so one
// beyond its end counts as deleted.
Result<std::pair<DerivedData*, QString>> DerivedComponent::Find() const
{
    auto document = Doc();
    if (!document)
        return document.Error();
    QList<DerivedData>& derived = document.Value()->data.part.derived;
    if (m_id < 1 || m_id > derived.size())
        return Failure(kDeleted);
    DerivedData* link = &derived[m_id - 1];
    return std::pair{link, ResolvedPath(QFileInfo(document.Value()->fullName).path(), link->file)};
}

Result<bool> DerivedComponent::LinkedToFile() const
{
    return Find().Map([](const auto& link) { return link.first->linked; });
}

Result<bool> DerivedComponent::SuppressLinkToFile() const
{
    return Find().Map([](const auto& link) { return link.first->suppressed; });
}

Status DerivedComponent::SuppressLinkToFile(bool suppress) const
{
    return SetField(Find().Map([](const auto& link) { return link.first; }), &DerivedData::suppressed, suppress);
}

Result<QString> DerivedComponent::FullDocumentName() const
{
    return FullDocumentNameOr(Find().Map([](const auto& link) { return QDir::toNativeSeparators(link.second); }));
}

Result<int> DerivedComponent::FileStatus() const
{
    // Asks the disk on each call; whether the file is loaded in the session plays no part. A
    // folder of that name counts as missing.
    return Find().Map([](const auto& link) { return QFileInfo(link.second).isFile() ? kFileResolved : kFileMissing; });
}

// --- definitions

Result<DocumentData*> ComponentDefinition::Content(Kind kind, const char* member) const
{
    auto data = Data();
    if (!data)
        return data.Error();
    if (data.Value()->kind != kind || m_id != 0)
        return Failure(QStringLiteral("%1: not %2").arg(QLatin1String(member),
                                                        kind == Kind::Part ? QStringLiteral("a part")
                                                                           : QStringLiteral("an assembly")));
    return data.Value();
}

// Virtual definitions have no list of their own: they live inside the occurrences, and the first
// one with the id answers. The pointer leads into that occurrence, so it must not be kept across a
// change of the occurrences.
Result<VirtualData*> ComponentDefinition::Virtual(const char* member) const
{
    auto data = Data();
    if (!data)
        return data.Error();
    if (m_id == 0)
        return Failure(QStringLiteral("%1: not a virtual component").arg(QLatin1String(member)));
    for (OccurrenceData& occurrence : data.Value()->assembly.occurrences) {
        if (occurrence.virtualDefinition && occurrence.virtualDefinition->id == m_id)
            return &*occurrence.virtualDefinition;
    }
    return Failure(kDeleted);
}

Result<int> ComponentDefinition::Type() const
{
    if (m_id != 0)
        return Virtual("Type").Map([](const auto&) { return kVirtualDefinitionObject; });
    auto data = Data();
    if (!data)
        return data.Error();
    switch (data.Value()->kind) {
    case Kind::Part: return kPartDefinitionObject;
    case Kind::Assembly: return kAssemblyDefinitionObject;
    default: return Failure(QStringLiteral("ComponentDefinition: a drawing has none"));
    }
}

Result<int> ComponentDefinition::BOMStructure() const
{
    // The structure of a virtual component belongs to its occurrence, so its definition reports
    // normal whatever the occurrence says. Going through Virtual still makes a deleted one an
    // error.
    if (m_id != 0)
        return Virtual("BOMStructure").Map([](const auto&) { return kNormalBom; });
    auto data = Data();
    if (!data)
        return data.Error();
    if (const int* structure = StructureOf(*data.Value()))
        return *structure;
    return Failure(QStringLiteral("BOMStructure: a drawing has none"));
}

Status ComponentDefinition::BOMStructure(int structure) const
{
    if (m_id != 0)
        return Failure(QStringLiteral("BOMStructure: a virtual component's is set on its occurrence"));
    auto data = Data();
    if (!data)
        return data.Error();
    // The value and the kind of document are both checked before anything is written, so a refused
    // call leaves the document unchanged.
    if (!ValidStructure(structure))
        return Failure(QStringLiteral("BOMStructure: unknown structure %1").arg(structure));
    int* kept = StructureOf(*data.Value());
    if (!kept)
        return Failure(QStringLiteral("BOMStructure: a drawing has none"));
    *kept = structure;
    Changed();
    return Success();
}

MassProperties ComponentDefinition::MassProperties() const
{
    return inventor::MassProperties(m_session, m_document, m_id);
}

Result<QString> ComponentDefinition::DisplayName() const
{
    if (m_id != 0)
        return Field(Virtual("DisplayName"), &VirtualData::displayName);
    return Doc().Map([](const OpenDocument* document) { return document->name; });
}

PropertySets ComponentDefinition::PropertySets() const
{
    // The owner kind goes along with the id because the id alone does not tell whether the sets
    // belong to the document or to a virtual component in it.
    return inventor::PropertySets(m_session, m_document, m_id, m_id ? SetOwner::Virtual : SetOwner::Document);
}

AttributeSets ComponentDefinition::AttributeSets() const
{
    return inventor::AttributeSets(m_session, m_document, m_id, m_id ? SetOwner::Virtual : SetOwner::Document);
}

Result<Material> ComponentDefinition::Material() const
{
    auto data = Content(Kind::Part, "Material");
    if (!data)
        return data.Error();
    const PartData& part = data.Value()->part;
    return inventor::Material(m_session, m_document, {part.material, DensityOf(part)});
}

Status ComponentDefinition::Material(const inventor::Material& material) const
{
    // Only the name is stored; DensityOf finds the density again at each reading. That is why the
    // material must already be in this part's list: one brought from another part would leave a
    // name without a density, and mass would be computed with 1.0.
    return Changing(Content(Kind::Part, "Material"), [&](auto& data) -> Status {
        PartData& part = data.part;
        bool known = false;
        for (const MaterialData& item : MaterialsOf(part))
            known = known || item == material.m_data;
        if (!known)
            return Failure(QStringLiteral("Material: '%1' is not in the part's materials").arg(material.m_data.name));
        part.material = material.m_data.name;
        return Success();
    });
}

Result<WorkPoints> ComponentDefinition::WorkPoints() const
{
    // The kind is checked here, when the collection is handed out.
    return Content(Kind::Part, "WorkPoints").Map([this](const auto&) { return inventor::WorkPoints(m_session, m_document); });
}

Result<DerivedComponents> ComponentDefinition::DerivedPartComponents() const
{
    // Type is called for its errors alone: a closed document, a drawing or a deleted virtual
    // component. An assembly passes and gets a collection that is empty, since Indexes finds links
    // in parts only.
    return Type().Map([&](const auto&) { return DerivedComponents(m_session, m_document, QStringLiteral("part")); });
}

Result<DerivedComponents> ComponentDefinition::DerivedAssemblyComponents() const
{
    return Type().Map([&](const auto&) { return DerivedComponents(m_session, m_document, QStringLiteral("assembly")); });
}

namespace {

// A document of the other kind, or one with no family stored, answers false and not an error: an
// empty optional never equals a text. Only failing to get the document's data is an error.
Result<bool> FamilyIs(const Result<DocumentData*>& data, Kind kind, const char* family)
{
    if (!data)
        return data.Error();
    const DocumentData& document = *data.Value();
    const std::optional<QString>& flag = kind == Kind::Part ? document.part.family : document.assembly.family;
    return document.kind == kind && flag == QLatin1String(family);
}

} // namespace

Result<bool> ComponentDefinition::IsiPartMember() const { return FamilyIs(Data(), Kind::Part, "member"); }
Result<bool> ComponentDefinition::IsiPartFactory() const { return FamilyIs(Data(), Kind::Part, "factory"); }
Result<bool> ComponentDefinition::IsiAssemblyMember() const { return FamilyIs(Data(), Kind::Assembly, "member"); }
Result<bool> ComponentDefinition::IsiAssemblyFactory() const { return FamilyIs(Data(), Kind::Assembly, "factory"); }

Result<QString> ComponentDefinition::BOMQuantity() const
{
    return Reading<QString>(Virtual("BOMQuantity"), [&](auto& definition) { return definition.bomQuantity; });
}

Status ComponentDefinition::BOMQuantity(const QString& quantity) const
{
    // The quantity is text and is stored as given. It is the quantity that the BOM shows on the
    // virtual component's row.
    return Changing(Virtual("BOMQuantity"), [&](auto& definition) -> Status {
        definition.bomQuantity = quantity;
        return Success();
    });
}

Result<ComponentDefinition> ComponentDefinition::Parent() const
{
    // Leaving out the id gives the definition of the assembly that holds the virtual component. A
    // document's own definition has no parent here, so Virtual's error is the answer.
    return Virtual("Parent").Map([&](const auto&) { return ComponentDefinition(m_session, m_document); });
}

// --- the document's side

Result<ComponentDefinition> Document::ComponentDefinition() const
{
    auto document = Doc();
    if (!document)
        return document.Error();
    if (document.Value()->kind == Kind::Drawing)
        return Failure(QStringLiteral("ComponentDefinition: a drawing has none"));
    return inventor::ComponentDefinition(m_session, m_document);
}

Result<int> Document::ComponentDefinitionsCount() const
{
    // Agrees with ComponentDefinition above: none for a drawing, where that call fails, and one
    // for a part or an assembly.
    return Reading<int>(Doc(), [&](auto& document) { return document.kind == Kind::Drawing ? 0 : 1; });
}

Result<Materials> Document::Materials() const
{
    auto document = Doc();
    if (!document)
        return document.Error();
    if (document.Value()->kind != Kind::Part)
        return Failure(QStringLiteral("Materials: not a part"));
    return inventor::Materials(m_session, m_document);
}

} // namespace inventor
